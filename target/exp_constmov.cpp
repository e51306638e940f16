// Expansion of moves of constants and symbol addresses that SPARC cannot set in one instruction:
// SETHI with OR or XOR of the low part, 64-bit sequences, low bits folded into the users, and
// floating constants loaded from read-only data.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/exp_constmov.h"

#include <vector>

#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_construct.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_construct.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/names.h"
#include "support/ui_message.h"
#include "target/mdes.h"
#include "target/mdes_opers.h"
#include "target/symtab.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

#define N(x) IRV7N_OP_##x

// Parts of an address literal as the assembly writer prints them.
enum exp_LitPart_t : unsigned {
    EXP_LIT_HI = 16,
    EXP_LIT_LO = 17,
    EXP_LIT_HH = 18,
    EXP_LIT_HM = 19,
    EXP_LIT_LM = 20,
};

static irv7n_Operand_r exp_LitPart(const irv7n_Operand_r* lit, unsigned part, unsigned format)
{
    irv7n_Operand_r a = *lit;
    a.next = nullptr;
    a.cachedObj = -1;
    a.descr &= ~(1u << 31);
    irv7n_SetOperandType(&a, part);
    irv7n_SetOperandFormat(&a, format);
    return a;
}

static irv7n_Oper_r* exp_Made(irv7n_Oper_r* macro, irv7n_Oper_r* op)
{
    exp_InheriteOperAttrAfterExpand(macro, op);
    return op;
}

static irv7n_Oper_r* exp_Sethi(irv7n_Oper_r* macro, const irv7n_Operand_r& arg, const irv7n_Operand_r& res)
{
    return exp_Made(macro, exp_NewOper(N(SETHI), &arg, nullptr, 1, &res));
}

static irv7n_Oper_r* exp_Binary(irv7n_Oper_r* macro, unsigned name, const irv7n_Operand_r& a, irv7n_Oper_r* da,
                                const irv7n_Operand_r& b, irv7n_Oper_r* db, const irv7n_Operand_r& res)
{
    irv7n_Operand_r args[2] = {a, b};
    irv7n_Oper_r* defs[2] = {da, db};
    return exp_Made(macro, exp_NewOper(name, args, defs, 2, &res));
}

[[noreturn]] static void exp_RefuseScheduled(exp_PhaseData_t pd)
{
    ui_UserError("Слишком много стекового пространства в процедуре %s\n"_koi8,
                 pd.proc != nullptr ? wuq_GetProcNameString(pd.proc) : "");
}

// One use of the move whose immediate takes the low bits, and the argument it takes them in.
struct exp_PushSite_r {
    irv7n_Oper_r* user;
    irv7n_Operand_r* arg;
    irv7n_Operand_r value;
};

int exp_TryPushConstLowBits(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    if (!pd.is_dug) return 0;
    irv7n_Operand_r* r = op->resultsList;
    irv7n_Operand_r* c = op->argsList;
    if (r == nullptr || c == nullptr) return 0;
    bool addr = irv7n_GetOperandType(c) == IRV7N_OPND_LIT_ADDR;
    // A floating image is no address part.
    if (!addr && const_GetType(c->value.constant) == const_TYPE_FLOAT) return 0;
    uint64_t low = addr ? 0 : const_GetIntConstZExtValue(c->value.constant) & 0x3FF;
    irv7n_Reg_r reg = irv7n_GetOperandReg(r);
    std::vector<exp_PushSite_r> sites;
    bool failed = false;
    int uses = 0;
    for (int space = 1; space <= 2 && space < graph_GetNodeSpacesNumber(op); space++) {
        for (void* e = graph_GetNodeFirstEdgeInSpace(op, GRAPH_DIR_SUCC, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
            uses++;
            void* node = space == 1 ? (void*)irv7nopt_GetEdgeUseOper((irv7n_Operand_r*)e)
                                    : graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
            // A phi among the uses: the value must stay whole.
            if (graph_GetNodeGraph(node) != graph_GetNodeGraph(op)) return 0;
            irv7n_Oper_r* u = (irv7n_Oper_r*)node;
            unsigned name = irv7n_GetOperName(u);
            uint32_t flags = irv7n_OperNameAttrTable[name].flags;
            bool load = (flags & IRV7N_ATTR_LOAD) != 0, store = (flags & IRV7N_ATTR_STORE) != 0;
            bool add = (name == N(ADDs) || name == N(ADDd)) && irv7n_GetOperandFormat(r) == 4;
            irv7n_Operand_r* a1 = irv7n_GetOperArg(u, 1);
            irv7n_Operand_r* a2 = irv7n_GetOperNumArgs(u) >= 2 ? irv7n_GetOperArg(u, 2) : nullptr;
            bool first = a1 != nullptr && (space == 1 ? a1 == (irv7n_Operand_r*)e
                                                      : irv7n_GetOperandReg(a1) == reg);
            bool stored = store && irv7n_GetOperNumArgs(u) >= 3 &&
                          irv7n_GetOperandType(irv7n_GetOperArg(u, 3)) < IRV7N_OPND_CONST &&
                          irv7n_GetOperandReg(irv7n_GetOperArg(u, 3)) == reg;
            if (!(load || store || add) || !first || stored || a2 == nullptr ||
                irv7n_GetOperandType(a2) != IRV7N_OPND_CONST) {
                failed = true;
                continue;
            }
            int64_t f = const_GetIntConstSExtValue(a2->value.constant);
            if (addr) {
                if (f != 0) {
                    failed = true;
                    continue;
                }
                sites.push_back({u, a2, irv7n_Operand_r{}});
                continue;
            }
            int64_t sum = (int64_t)low + f;
            unsigned width = mdes_GetOperNameOperandsDescr(name)->args[1].immWidth;
            if (width == 0) width = 13;
            if (sum < -(1ll << (width - 1)) || sum >= (1ll << (width - 1))) return 0;
            sites.push_back({u, a2, exp_MakeConstArg((uint64_t)sum, 4)});
        }
    }
    if (failed || uses == 0) return 0;
    for (exp_PushSite_r& s : sites) {
        irv7n_Operand_r v = addr ? exp_LitPart(c, EXP_LIT_LO, irv7n_GetOperandFormat(s.arg)) : s.value;
        if (!addr) irv7n_SetOperandFormat(&v, irv7n_GetOperandFormat(s.arg));
        irv7nopt_ChangeOperArg(s.user, s.arg, irv7nopt_NewTempOperand(pd.ir, &v), 0);
    }
    return 1;
}

int exp_ExpandMovS(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    irv7n_Operand_r* s = op->argsList;
    irv7n_Operand_r* res = op->resultsList;
    if (s == nullptr || res == nullptr || !irv7n_IsOperandConst(s)) return 0;
    unsigned t = irv7n_GetOperandType(s);
    bool addr = t == IRV7N_OPND_LIT_ADDR;
    if (!addr && t != IRV7N_OPND_CONST) return 0;
    uint64_t v = 0;
    if (!addr) {
        void* c = s->value.constant;
        if (const_GetType(c) == const_TYPE_FLOAT) {
            v = const_GetBinaryLow32(c);
            if (v == 0) return 0;
        } else {
            int64_t sv = const_GetIntConstSExtValue(c);
            if (sv >= -2048 && sv <= 2047) return 0;
            v = (uint64_t)sv & 0xFFFFFFFFull;
        }
    }
#ifdef VYQ_FRIMO32
    // frimo's registers are 32 bits wide: the sequence writes the result itself.
    const bool single = true;
    const unsigned f = 4, orName = N(ORs);
    irv7n_Operand_r target = exp_RegInFormat(res, 4);
#else
    // A result written more than once gets the value in a register of its own that a move
    // copies; once scheduled nothing may copy, so the result register itself is written.
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    bool single = irv7nopt_GetRegDefsCount(ir, irv7n_GetOperandReg(res)) == 1 || pd.is_scheduled;
    const unsigned f = 8, orName = N(ORd);
    irv7n_Operand_r target = single ? exp_RegInFormat(res, 8) : exp_NewVReg(ir, 8);
#endif
    irv7n_Operand_r hi = addr ? exp_LitPart(s, EXP_LIT_HI, 4) : exp_MakeConstArg(v >> 10, 4);
    irv7n_Oper_r* last = exp_Sethi(op, hi, target);
    if (!exp_TryPushConstLowBits(op, pd)) {
        if (addr) last = exp_Binary(op, orName, target, last, exp_LitPart(s, EXP_LIT_LO, f), nullptr, target);
        else if (v & 0x3FF)
            last = exp_Binary(op, orName, target, last, exp_MakeConstArg(v & 0x3FF, f), nullptr, target);
    }
    if (f == 4 || pd.is_scheduled) {
        exp_MoveUses(op, last, pd);
        return 1;
    }
    irv7n_Operand_r view = exp_RegInFormat(&target, 8);
    irv7n_Operand_r g = single ? exp_RegInFormat(res, 4) : exp_RegInFormat(&target, 4);
    irv7n_Oper_r* getfmt = exp_Made(op, exp_NewOper(N(GETFMT), &view, &last, 1, &g));
    last = getfmt;
    if (!single) {
        irv7n_Operand_r r4 = exp_RegInFormat(res, 4);
        last = exp_Made(op, exp_NewOper(N(MOVs), &g, &getfmt, 1, &r4));
    }
    exp_MoveUses(op, last, pd);
    return 1;
}

int exp_ExpandV9ConstMovD(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    irv7n_Operand_r* s = op->argsList;
    irv7n_Operand_r* res = op->resultsList;
    if (s == nullptr || res == nullptr) return 0;
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    uint64_t v = const_GetIntConstZExtValue(s->value.constant);
    if (const_GetSize(s->value.constant) < 64) v = (uint64_t)const_GetIntConstSExtValue(s->value.constant);
    int64_t sv = (int64_t)v;
    irv7n_Operand_r r = exp_RegInFormat(res, 8);
    irv7n_Oper_r* last;
    if (sv >= -4096 && sv <= 4095) return 0;
    if (v <= 0xFFFFFFFFull) {
        last = exp_Sethi(op, exp_MakeConstArg((v & 0xFFFFFFFFull) >> 10, 4), r);
        if (v & 0x3FF) last = exp_Binary(op, N(ORd), r, last, exp_MakeConstArg(v & 0x3FF, 8), nullptr, r);
    } else if (sv >= INT32_MIN && sv < 0) {
        last = exp_Sethi(op, exp_MakeConstArg((~v & 0xFFFFFFFFull) >> 10, 4), r);
        uint64_t k = (uint64_t)((int64_t)(v & 0x3FF) - 1024);
        last = exp_Binary(op, N(XORd), r, last, exp_MakeConstArg(k, 8), nullptr, r);
    } else {
        if (pd.is_scheduled) exp_RefuseScheduled(pd);
        bool fits45 = sv >= -(1ll << 44) && sv < (1ll << 44);
        irv7n_Operand_r t1 = exp_NewVReg(ir, 8);
        irv7n_Oper_r* high;
        if (fits45) {
            // The upper word is a move of its own, expanded in its turn (a single move below 2^44).
            irv7n_Operand_r up = exp_MakeConstArg(v >> 32, 8);
            high = exp_Made(op, exp_NewOper(N(MOVd), &up, nullptr, 1, &t1));
        } else {
            high = exp_Sethi(op, exp_MakeConstArg(v >> 42, 4), t1);
            if ((v >> 32) & 0x3FF) {
                irv7n_Operand_r t1b = exp_NewVReg(ir, 8);
                high = exp_Binary(op, N(ORd), t1, high, exp_MakeConstArg((v >> 32) & 0x3FF, 8), nullptr, t1b);
                t1 = t1b;
            }
        }
        irv7n_Operand_r t2 = exp_NewVReg(ir, 8);
        irv7n_Oper_r* shl = exp_Binary(op, N(SHLd), t1, high, exp_MakeConstArg(32, 8), nullptr, t2);
        uint64_t w = v & 0xFFFFFFFFull;
        irv7n_Operand_r lw = exp_ZeroReg(ir, 8);
        irv7n_Oper_r* lowDef = nullptr;
        if (w != 0) {
            lw = exp_NewVReg(ir, 8);
            lowDef = exp_Sethi(op, exp_MakeConstArg(w >> 10, 4), lw);
            if (v & 0x3FF) {
                irv7n_Operand_r t4 = exp_NewVReg(ir, 8);
                lowDef = exp_Binary(op, N(ORd), lw, lowDef, exp_MakeConstArg(v & 0x3FF, 8), nullptr, t4);
                lw = t4;
            }
        }
        last = exp_Binary(op, N(ORd), t2, shl, lw, lowDef, r);
    }
    exp_MoveUses(op, last, pd);
    return 1;
}

int exp_ExpandV9AddrLitMovD(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    irv7n_Operand_r* L = op->argsList;
    irv7n_Operand_r* res = op->resultsList;
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    unsigned R = irv7n_GetOperandLitKind(L);
    unsigned M = mdes_sparc_GetCodeModel();
    void* c = L->value.constant;
    uint64_t off = const_GetIntConstZExtValue(const_GetAddrOffset(c));
    irv7n_Operand_r r = exp_RegInFormat(res, 8);
    irv7n_Oper_r* last;
    if (R != 0 || M != 1 || off == 0) {
        if (R == 4 || M == 1) {
            last = exp_Sethi(op, exp_LitPart(L, EXP_LIT_HI, 4), r);
            if (!exp_TryPushConstLowBits(op, pd))
                last = exp_Binary(op, N(ORd), r, last, exp_LitPart(L, EXP_LIT_LO, 8), nullptr, r);
        } else {
            if (pd.is_scheduled) exp_RefuseScheduled(pd);
            irv7n_Operand_r t1 = exp_NewVReg(ir, 8), t2 = exp_NewVReg(ir, 8), t3 = exp_NewVReg(ir, 8);
            irv7n_Operand_r t4 = exp_NewVReg(ir, 8), t5 = exp_NewVReg(ir, 8);
            irv7n_Oper_r* o1 = exp_Sethi(op, exp_LitPart(L, EXP_LIT_HH, 4), t1);
            irv7n_Oper_r* o2 = exp_Binary(op, N(ORd), t1, o1, exp_LitPart(L, EXP_LIT_HM, 8), nullptr, t2);
            irv7n_Oper_r* o3 = exp_Binary(op, N(SHLd), t2, o2, exp_MakeConstArg(32, 8), nullptr, t3);
            irv7n_Oper_r* o4 = exp_Sethi(op, exp_LitPart(L, EXP_LIT_LM, 4), t4);
            irv7n_Oper_r* o5 = exp_Binary(op, N(ORd), t4, o4, exp_LitPart(L, EXP_LIT_LO, 8), nullptr, t5);
            last = exp_Binary(op, N(ADDd), t3, o3, t5, o5, r);
        }
    } else {
        if (pd.is_scheduled) exp_RefuseScheduled(pd);
        // The bare symbol is a move of its own (the SETHI and OR pair); the offset is added.
        irv7n_Operand_r bare = *L;
        bare.next = nullptr;
        bare.descr &= ~(1u << 31);
        bare.value.constant = const_MakeAddrConst(const_GetSize(c), const_GetAddrBase(c),
                                                  const_MakeIntConst(const_GetSize(const_GetAddrOffset(c)), 0),
                                                  const_GetAddrBaseType(c));
        irv7n_Operand_r t = exp_NewVReg(ir, 8);
        irv7n_Oper_r* mov = exp_Made(op, exp_NewOper(N(MOVd), &bare, nullptr, 1, &t));
        irv7n_Operand_r k = exp_MakeConstArg(off, 8);
        irv7n_Oper_r* kdef = nullptr;
        if ((int64_t)off < -4096 || (int64_t)off > 4095) {
            irv7n_Operand_r tk = exp_NewVReg(ir, 8);
            kdef = exp_Made(op, exp_NewOper(N(MOVd), &k, nullptr, 1, &tk));
            k = tk;
        }
        last = exp_Binary(op, N(ADDd), t, mov, k, kdef, r);
    }
    exp_MoveUses(op, last, pd);
    return 1;
}

// ---- Floating moves ----------------------------------------------------------------------------

// The constant's bytes as the target stores them: big-endian, whatever the host's order.
static void exp_ConstTargetImage(const void* c, unsigned bytes, unsigned char* out)
{
    uint64_t v = const_GetBinaryLow32(c);
    if (bytes == 8) v |= const_GetBinaryHi32(c) << 32;
    for (unsigned i = 0; i < bytes; i++)
        out[i] = (unsigned char)(v >> (8 * (bytes - 1 - i)));
}

// A static ".LCO.<n>" object of the module with its read-only data symbol, laid out at it.
static wuq_Obj_r* exp_NewLCOObj(exp_PhaseData_t pd, void* cls, int* symOut)
{
    VYQ_CHECK(pd.proc != nullptr && pd.ir != nullptr, "read-only constant outside a procedure");
    uint64_t bytes = wuq_GetClassDataSize(cls);
    unsigned align = (unsigned)wuq_GetClassAlign(cls);
    void* module = wuq_AsObj(wuq_AsProc(pd.proc)->proc_obj)->owner;
    const char* name = names_GenUniqName(".LCO.");
    wuq_Obj_r* obj = wuq_AsObj(wuq_NewStaticVirtObj(name, cls, module, WUQ_SCOPE_MODULE));
    int sym = symtab_CreateSymObj(name, symtab_GetBaseSectionByCat(SYMTAB_SEC_RODATA), 0, 0, (int64_t)bytes, align);
    irv7n_Layout_r* l = irv7n_NewLayout(irv7n_GetIRRec(pd.ir)->layoutsPool, ".LCO. constant");
    l->locKind = IRV7N_LOC_SYM;
    l->loc = (uint32_t)sym;
    l->loc2 = 0;
    l->size = (int32_t)bytes;
    l->align = (int32_t)align;
    obj->llir_layout = l;
    obj->marks_a |= WUQ_OBJA_CONST;
    *symOut = sym;
    return obj;
}

// The constant's image at the offset of the symbol's data.
static void exp_PutConstImage(int sym, uint64_t offset, const void* c, unsigned bytes)
{
    unsigned char image[8];
    exp_ConstTargetImage(c, bytes, image);
    symtab_PutSymScalarValue(sym, offset, image, bytes);
}

void* exp_NewReadOnlyConstObj(exp_PhaseData_t pd, void* c, unsigned bytes)
{
    VYQ_CHECK(bytes == 4 || bytes == 8, "read-only constant of another size");
    bool isFloat = const_GetType(c) == const_TYPE_FLOAT;
    void* cls = bytes == 4 ? (isFloat ? wuq_Float32Class : wuq_UInt32Class)
                           : (isFloat ? wuq_Float64Class : wuq_UInt64Class);
    int sym = 0;
    wuq_Obj_r* obj = exp_NewLCOObj(pd, cls, &sym);
    exp_PutConstImage(sym, 0, c, bytes);
    // Initialised read-only data whose value is the constant.
    obj->marks_a = (obj->marks_a & ~WUQ_OBJA_DEF_MASK) | (WUQ_OBJ_DEFINED_INIT << WUQ_OBJA_DEF_SHIFT);
    obj->def.ref = c;
    return obj;
}

// A register move the machine description cannot issue, in 32-bit halves joined again.
static int exp_ExpandFMOVInHalves(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    irv7n_Operand_r* s = op->argsList;
    irv7n_Operand_r* res = op->resultsList;
    unsigned f = irv7n_GetOperandFormat(res);
    VYQ_CHECK(f == 8 && irv7n_GetOperandFormat(s) == 8, "floating move in halves of another size");
    irv7n_Oper_r* ds = (s->descr >> 31) ? irv7nopt_GetEdgeDefOper(s) : nullptr;
    irv7n_Oper_r* m[2];
    irv7n_Operand_r out[2];
    for (int h = 0; h < 2; h++) {
        // The low half first, as the join reads it first.
        irv7n_Operand_r half = exp_RegHalf(s, f, h == 1);
        irv7n_Operand_r t;
        irv7nopt_InitNewVirtRegArg(ir, &t, 4, 1);
        irv7n_Oper_r* g = exp_NewOper(N(GETFMT), &half, &ds, 1, &t);
        exp_InheriteOperAttrAfterExpand(op, g);
        out[h] = exp_RegHalf(res, f, h == 1);
        m[h] = exp_NewOper(N(FMOVs), &t, &g, 1, &out[h]);
        exp_InheriteOperAttrAfterExpand(op, m[h]);
    }
    irv7n_Operand_r r = exp_RegInFormat(res, f);
    irv7n_Oper_r* j = exp_NewOper(N(JOINFMT), out, m, 2, &r);
    exp_InheriteOperAttrAfterExpand(op, j);
    exp_MoveUses(op, j, pd);
    return 1;
}

int exp_ExpandFMOVBySparcMdes(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    irv7n_Operand_r* a = op->argsList;
    VYQ_CHECK(a != nullptr && op->resultsList != nullptr, "floating move without operands");
    if (!irv7n_IsOperandConst(a)) {
        if (mdes_IsOperSupported(irv7n_GetOperName(op))) return 0;
        return exp_ExpandFMOVInHalves(op, pd);
    }
    VYQ_CHECK(irv7n_GetOperandType(a) == IRV7N_OPND_CONST, "floating move of an address");
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    unsigned f = irv7n_GetOperandFormat(op->resultsList);
    pd.ir = ir;
    void* obj = exp_NewReadOnlyConstObj(pd, a->value.constant, f);
    irv7n_Operand_r r = exp_RegInFormat(op->resultsList, f);
    irv7n_Oper_r* rd = metair_MakeOperReadFromObjPart(obj, 0, f, irv7nopt_NewTempOperand(ir, &r), 1, 0,
                                                      exp_GlobPrevOper, nullptr);
    exp_GlobPrevOper = rd;
    irv7n_SetOperConstLoad(rd);
    exp_InheriteOperAttrAfterExpand(op, rd);
    exp_MoveUses(op, rd, pd);
    return 1;
}

// ---- Arrays of floating constants --------------------------------------------------------------

// The array of count floating elements of bytes each that a chunk of collected moves reads.
static wuq_Obj_r* exp_CreateConstArrayObj(unsigned bytes, size_t count, exp_PhaseData_t pd, int* sym)
{
    return exp_NewLCOObj(pd, wuq_NewClassArray(wuq_FindClassFloat(bytes), count), sym);
}

// The array's address computed right after the entry operation, its own moves expanded.
static irv7n_Oper_r* exp_MakeArrayAddrRead(wuq_Obj_r* arr, irv7n_Oper_r* entry, exp_PhaseData_t pd)
{
    exp_BeforeExpand(entry, pd);
    irv7n_Oper_r* addr = metair_MakeOperMemObjAddr(arr, 0, entry);
    exp_AfterExpand(entry, pd, 0);
    return addr;
}

// The move becomes a load of element i of the array whose address addr computes; the element
// gets the move's constant.
static void exp_SubstFMOVByLoad(irv7n_Oper_r* fmov, irv7n_Oper_r* addr, size_t i, wuq_Obj_r* arr, int sym,
                                exp_PhaseData_t pd)
{
    irv7n_Operand_r* lit = fmov->argsList;
    unsigned bytes = irv7n_GetOperandFormat(lit);
    int64_t offset = (int64_t)i * bytes;
    irv7n_Operand_r args[2] = {exp_RegInFormat(addr->resultsList, irv7n_GetOperandFormat(addr->resultsList)),
                               exp_MakeConstArg((uint64_t)offset, 8)};
    // A data-flow link joins operations of one node only.
    bool sameNode = irv7nopt_GetBlockBeg(addr) == irv7nopt_GetBlockBeg(fmov);
    irv7n_Oper_r* defs[2] = {sameNode ? addr : nullptr, nullptr};
    irv7n_Operand_r r = exp_RegInFormat(fmov->resultsList, irv7n_GetOperandFormat(fmov->resultsList));
    irv7n_Oper_r* ld = irv7nopt_MakeOperInternal(bytes == 4 ? N(FLDW) : N(FLDD), args, defs, 2, &r, 1, nullptr, fmov);
    irv7nopt_SetOperObj(ld, arr);
    irv7nopt_SetOperObjOffset(ld, (int)offset);
    irv7n_SetOperConstLoad(ld);
    exp_InheriteOperAttrAfterExpand(fmov, ld);
    exp_MoveUses(fmov, ld, pd);
    exp_PutConstImage(sym, (uint64_t)offset, lit->value.constant, bytes);
}

void exp_OptimizeFloatConstsUsage(exp_PhaseData_t pd, irv7n_Oper_r* entry)
{
    // Single-precision constants go 1024 to an array, the others 64.
    const struct {
        exp_FConstList_t* list;
        size_t chunk;
    } lists[2] = {{(exp_FConstList_t*)pd.fconsts32, 1024}, {(exp_FConstList_t*)pd.fconsts64, 64}};
    for (const auto& l : lists) {
        if (l.list == nullptr) continue;
        for (size_t from = 0; from < l.list->size(); from += l.chunk) {
            size_t n = l.list->size() - from < l.chunk ? l.list->size() - from : l.chunk;
            unsigned bytes = irv7n_GetOperandFormat((*l.list)[from]->argsList);
            int sym = 0;
            wuq_Obj_r* arr = exp_CreateConstArrayObj(bytes, n, pd, &sym);
            irv7n_Oper_r* addr = exp_MakeArrayAddrRead(arr, entry, pd);
            for (size_t i = 0; i < n; i++) {
                irv7n_Oper_r* fmov = (*l.list)[from + i];
                VYQ_CHECK(irv7n_GetOperandFormat(fmov->argsList) == bytes, "constants of two sizes in one array");
                exp_BeforeExpand(fmov, pd);
                exp_SubstFMOVByLoad(fmov, addr, i, arr, sym, pd);
                exp_AfterExpand(fmov, pd, 1);
            }
        }
    }
}
