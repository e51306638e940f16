// The frame layout of a procedure's variable stack objects. The objects keep their order of
// creation, so a layout repeated on the same procedure gives the same frame.
#define VYQ_FRIMO32_PER_BUILD // the stack bias and slot alignment differ by build
#include "compiler/builtins/opt_vso.h"

#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_vso.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

static constexpr uint32_t VsoExpandedBit = 1u << 4;
// The literal kind of the integer constants the optimiser's constructors make (frame offsets).
static constexpr unsigned FrameOffsetLitKind = 11;

bool opt_IsVSOExpanded(const void* proc)
{
    return (wuq_AsProc(proc)->flags2 & VsoExpandedBit) != 0;
}

void opt_SetVSOExpanded(void* proc, unsigned v)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    p->flags2 = v ? p->flags2 | VsoExpandedBit : p->flags2 & ~VsoExpandedBit;
}

int32_t opt_TakeFrameSlot(int32_t* low, uint32_t size, uint32_t align)
{
    int64_t m =
        (int64_t)(align < OPT_MAX_SLOT_ALIGN ? (align == 0 ? 1 : align) : OPT_MAX_SLOT_ALIGN) - 1;
    int64_t d = *low;
    // Below the lowest used byte: the used depth rounded up to the alignment, plus the size,
    // rounded up again so that the slot starts aligned.
    int64_t o = -((size + m + ((m - d) & ~m)) & ~m);
    VYQ_CHECK(o >= INT32_MIN, "frame larger than 2 GB");
    *low = (int32_t)o;
    return (int32_t)o + OPT_STACK_BIAS;
}

// An address literal of a stack object becomes the 64-bit offset of the object's byte from the
// frame pointer; the operand keeps its place, its links and its assembly and call marks.
static void RewriteOperand(void* ir, irv7n_Operand_r* a)
{
    int n = irv7n_GetOperandVSO(a);
    VYQ_CHECK(irv7n_GetVSOSize(ir, n) != 0, "operand names a deleted stack object");
    uint64_t addend = 0;
    irv7n_GetLitAddrSymAddend(a, &addend);
    int64_t pos = (int64_t)(int32_t)irv7n_GetVSOOffset(ir, n) + (int64_t)addend;
    a->value.constant = const_MakeIntConst(64, (uint64_t)pos);
    irv7n_SetOperandType(a, IRV7N_OPND_CONST);
    irv7n_SetOperandFormat(a, 8);
    irv7n_SetOperandLitKind(a, FrameOffsetLitKind);
}

static void RewriteLayouts(void* ir, void* first)
{
    for (wuq_Obj_r* x = wuq_AsObj(first); x != nullptr; x = wuq_AsObj(x->next)) {
        irv7n_Layout_r* l = (irv7n_Layout_r*)x->llir_layout;
        if (l == nullptr || l->locKind != IRV7N_LOC_VSO) continue;
        int n = (int)irv7n_GetLayoutStackVSO(l);
        VYQ_CHECK(irv7n_IsNotVSONull(ir, n), "layout names no stack object");
        l->locKind = IRV7N_LOC_FRAME;
        l->size = (int32_t)irv7n_GetVSOSize(ir, n);
        l->loc2 = 0;
        irv7n_SetLayoutStack(l, (int32_t)irv7n_GetVSOOffset(ir, n), nullptr);
    }
}

void opt_ExpandVSO(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    void* ir = p->irv7n;
    VYQ_CHECK(ir != nullptr, "stack objects of an untranslated proc");
    if (opt_IsVSOExpanded(proc)) return;
    uint32_t* summary = irv7n_GetIRRec(ir)->layoutProc;
    int32_t low = (int32_t)summary[IRV7N_LP_LOCALS_LOW];
    // The object's offset field holds its frame position from here on: the operands and
    // layouts below read it, so no table of positions is needed.
    for (int n = irv7n_GetFirstVSO(ir); n != -1; n = irv7n_GetNextVSO(ir, n)) {
        uint32_t size = irv7n_GetVSOSize(ir, n);
        if (size == 0) continue;
        uint32_t align = irv7n_GetVSOAlign(ir, n);
        VYQ_CHECK(align <= 16, "stack object aligned above 16");
        irv7n_SetVSOOffset(ir, n, (uint32_t)opt_TakeFrameSlot(&low, size, align));
    }
    for (irv7n_Oper_r* o = irv7n_GetIRRec(ir)->firstOper; o != nullptr; o = o->next) {
        // An additional operand both read and written is met twice; once rewritten it no
        // longer names the object.
        irv7n_Search_t s;
        for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(o, &s); a != nullptr;
             a = irv7n_GetOperNextArgList(&s))
            if (irv7n_IsOperandLitAddrVSO(a)) RewriteOperand(ir, a);
        for (irv7n_Operand_r* a = irv7n_GetOperFirstResList(o, &s); a != nullptr;
             a = irv7n_GetOperNextResList(&s))
            if (irv7n_IsOperandLitAddrVSO(a)) RewriteOperand(ir, a);
    }
    RewriteLayouts(ir, p->first_user_obj);
    RewriteLayouts(ir, p->first_virt_obj);
    RewriteLayouts(ir, p->first_param);
    summary[IRV7N_LP_LOCALS_LOW] = (uint32_t)low;
    opt_SetVSOExpanded(proc, 1);
}
