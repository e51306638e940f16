// Operands of objects by their layouts and of addresses: registers, frame and stack locations,
// globals (plain, through the global offset table, thread-local), address sums, and wide loads
// and stores split into halves.
#define VYQ_FRIMO32_PER_BUILD // operation names and pointer widths are this build's
#include "wuq2v7n/wuq2v7n_address.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_vso.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/scr.h"
#include "target/mdes_opers.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_object.h"
#include "wuq2v7n/wuq2v7n_driver.h"
#include "wuq2v7n/wuq2v7n_info.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_operand.h"
#include "wuq2v7n/wuq2v7n_prim.h"
#include "wuq2v7n/wuq2v7n_sparc_hooks.h"
#include "wuq2v7n/wuq2v7n_translators.h"

#ifdef VYQ_FRIMO32
static constexpr unsigned PTR = 4, GOT_LOAD = IRV7N_OP_LDGDW;
#else
static constexpr unsigned PTR = 8, GOT_LOAD = IRV7N_OP_LDD;
#endif

// Register numbers of the frame: in and local 6 the frame pointer, 15 the global offset table's
// address; out 6 the stack pointer.
enum : int { FP_REG = 6, GOT_REG = 15, SP_REG = 6 };

static irv7n_Operand_r PtrLit(int64_t v) { return wuq2v7n_IntLit((uint64_t)v, PTR); }

static irv7n_Operand_r AddrLit(int sym, int64_t offset, unsigned sub_kind)
{
    irv7n_Operand_r x;
    wuq2v7n_InitLitAddr(&x, wuq2v7n_MakeAddrConst(sym, offset));
    irv7n_SetOperandFormat(&x, PTR);
    irv7n_SetOperandLitKind(&x, sub_kind);
    return x;
}

static const irv7n_Layout_r* LayoutOf(const void* obj) { return (const irv7n_Layout_r*)((const wuq_Obj_r*)obj)->llir_layout; }

static void InitAddrGlob(irv7n_Operand_r* pair, int sym, int64_t offset)
{
    wuq2v7n_Info_r& I = wuq2v7n_Info;
    if (symtab_IsSymTLSOrAliasTLS(sym)) {
        wuq2v7n_sparc_InitAddrTLS(&pair[0], sym);
        pair[1] = PtrLit(offset);
        return;
    }
    if (scr_GetBoolOptionWithDefault("pic", 0)) {
        // The slot load must not take the facts of the access being translated: they are
        // parked around it and put back.
        uint32_t is_volatile = I.ld.is_volatile;
        I.ld.is_volatile = 0;
        wuq2v7n_MemFacts_r parked = I.ld;
        if (I.layout_obj != nullptr) {
            I.ld_saved = wuq2v7n_SavedFacts_r{I.ld.obj, I.ld.offset, I.ld.oper, I.ld.split, I.ld.split_part, 1};
            I.ld = wuq2v7n_MemFacts_r{nullptr, -1, nullptr, -1, nullptr, 0, -1, 0, 0};
            I.ld.obj = wuq2v7n_CreateObjForGOT(I.layout_obj);
            I.ld.offset = 0;
        }
        irv7n_Operand_r src[2] = {wuq2v7n_RegOperand(IRV7N_OPND_IN_LOCAL, GOT_REG, PTR), AddrLit(sym, 0, 4)};
        irv7n_Operand_r base;
        wuq2v7n_MakeOper(GOT_LOAD, src, nullptr, &base, 0, WUQ2V7N_GUARD_KEEP);
        if (I.layout_obj != nullptr) {
            I.ld = parked;
            I.ld_saved.saved = 0;
        }
        I.ld.is_volatile = is_volatile;
        pair[0] = base;
        pair[1] = PtrLit(offset);
        return;
    }
    pair[0] = AddrLit(sym, offset, 0);
    pair[1] = PtrLit(0);
}

int wuq2v7n_InitOperandsByLayout(const irv7n_Layout_r* layout, irv7n_Operand_r* ops)
{
    unsigned kind = layout->locKind;
    if (kind >= 1 && kind <= 17) {
        ops[0] = wuq2v7n_RegOperand(kind, (int)layout->loc, (unsigned)((layout->size + 3) / 4 * 4));
        return 1;
    }
    if (kind == 19) {
        // The layouts name no base other than 0, 1 (the frame pointer) and 2 (the stack pointer);
        // any other is taken as the frame pointer.
        ops[0] = layout->loc2 == 2 ? wuq2v7n_RegOperand(IRV7N_OPND_OUT, SP_REG, PTR) : wuq2v7n_RegOperand(IRV7N_OPND_IN_LOCAL, FP_REG, PTR);
        ops[1] = PtrLit((int32_t)layout->loc);
        return 2;
    }
    if (kind == 20) {
        ops[0] = wuq2v7n_RegOperand(IRV7N_OPND_IN_LOCAL, FP_REG, PTR);
        ops[1] = AddrLit(irv7n_GetVSOSym(wuq2v7n_Info.ir, (int)layout->loc), 0, 5);
        return 2;
    }
    InitAddrGlob(ops, (int)layout->loc, layout->loc2);
    return 2;
}

int wuq2v7n_GetObjRegOperand(void* obj, irv7n_Operand_r* ops)
{
    wuq2v7n_Info.layout_obj = obj;
    const irv7n_Layout_r* layout = LayoutOf(obj);
    int n = wuq2v7n_InitOperandsByLayout(layout, ops);
    wuq2v7n_Info.layout_obj = nullptr;
    if ((((const wuq_Obj_r*)obj)->marks_a & WUQ_OBJA_PARAM) && layout->byRef) {
        wuq2v7n_InitAddrByRef(ops, n, obj);
        n = 2;
    }
    return n;
}

int wuq2v7n_GetObjAddrOperands(void* obj, irv7n_Operand_r* ops) { return wuq2v7n_GetObjRegOperand(obj, ops); }

void wuq2v7n_InitAddrByRef(irv7n_Operand_r* pair, int count, void* obj)
{
    if (count != 1) {
        if (obj != nullptr) {
            wuq2v7n_Info.ld.obj = wuq2v7n_CreateFictObj(obj, "#param_by_ref.");
            wuq2v7n_Info.ld.offset = 0;
        }
        irv7n_Operand_r base;
        wuq2v7n_MakeLoadRaw(&pair[0], &pair[1], nullptr, 0, &base);
        pair[0] = base;
    }
    pair[1] = PtrLit(0);
}

void wuq2v7n_GetOperPtrAddrOperands(void* oper, irv7n_Operand_r* pair)
{
    wuq2v7n_GetOperResSingleOperand(oper, &pair[0]);
    pair[1] = PtrLit(0);
}

int wuq2v7n_GetObjSym(const void* obj) { return (int)LayoutOf(obj)->loc; }

bool wuq2v7n_IsObjLayoutReg(const void* obj)
{
    const irv7n_Layout_r* l = LayoutOf(obj);
    unsigned k = l->locKind;
    return k == 1 || k == 2 || ((k == 3 || k == 4 || k == 5 || k == 8) && !l->byRef);
}

bool wuq2v7n_IsObjLayoutMem(const void* obj)
{
    const irv7n_Layout_r* l = LayoutOf(obj);
    return l->locKind == 19 || l->locKind == 20 || l->locKind == 21 || l->byRef;
}

void wuq2v7n_MakeAddrGlob(irv7n_Operand_r* result, int sym, int64_t offset)
{
    irv7n_Operand_r pair[2];
    InitAddrGlob(pair, sym, offset);
    wuq2v7n_MakePADD(&pair[0], &pair[1], result, 0);
}

irv7n_Operand_r* wuq2v7n_AddrToOperand(irv7n_Operand_r* pair, irv7n_Operand_r* result)
{
    wuq2v7n_MakePADD(&pair[0], &pair[1], result, 0);
    return pair;
}

void wuq2v7n_AddOffsetToAddrOperands(irv7n_Operand_r* pair, int64_t offset)
{
    irv7n_Operand_r off = pair[1], lit = PtrLit(offset);
    wuq2v7n_MakeIADD(&off, &lit, &pair[1], 0);
}

void wuq2v7n_SplitLD(unsigned wide, const irv7n_Operand_r* pair, irv7n_Operand_r* result, unsigned given,
                     unsigned half)
{
    wuq2v7n_Info_r& I = wuq2v7n_Info;
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(wide);
    if (!given) wuq2v7n_InitScratch(result, 0, d->res.format, (d->floatMask & 0x10) != 0);
    irv7n_Operand_r addr;
    wuq2v7n_MakePADD(&pair[0], &pair[1], &addr, 0);
    unsigned size = mdes_GetOperNameOperandsDescr(half)->res.format;
    irv7n_Operand_r h0, h1;
    wuq2v7n_MakeHalfOperand(result, &h0, 0);
    wuq2v7n_MakeHalfOperand(result, &h1, 1);
    irv7n_Operand_r src0[2] = {addr, PtrLit(0)};
    wuq2v7n_MakeOper(half, src0, nullptr, &h0, 1, WUQ2V7N_GUARD_KEEP);
    wuq2v7n_SetObjTreatAsAggregate(I.ld.obj);
    if (I.ld.offset != -1) I.ld.offset += (int32_t)size;
    irv7n_Operand_r src1[2] = {addr, PtrLit(size)};
    wuq2v7n_MakeOper(half, src1, nullptr, &h1, 1, WUQ2V7N_GUARD_KEEP);
}

void wuq2v7n_SplitST(unsigned, const irv7n_Operand_r* triple, unsigned half, unsigned guard)
{
    wuq2v7n_Info_r& I = wuq2v7n_Info;
    irv7n_Operand_r v0, v1, addr;
    wuq2v7n_MakeHalfOperand(&triple[2], &v0, 0);
    wuq2v7n_MakeHalfOperand(&triple[2], &v1, 1);
    wuq2v7n_MakePADD(&triple[0], &triple[1], &addr, 0);
    unsigned size = irv7n_GetOperNameAccessSize((irv7n_OperName_t)half);
    irv7n_Operand_r src0[3] = {addr, PtrLit(0), v0};
    wuq2v7n_MakeOper(half, src0, nullptr, nullptr, 1, guard);
    wuq2v7n_SetObjTreatAsAggregate(I.st.obj);
    if (I.st.offset != -1) I.st.offset += (int32_t)size;
    irv7n_Operand_r src1[3] = {addr, PtrLit(size), v1};
    wuq2v7n_MakeOper(half, src1, nullptr, nullptr, 1, guard);
}

void wuq2v7n_FreeScratch(irv7n_Operand_r*, void*) {}

void wuq2v7n_MarkOperandAsObjAdress(irv7n_Operand_r*, void*) {}
