// Attributes of optimiser operations beyond their plain fields: inheriting objects and alignment,
// call signatures, field constants of bit-field operations, inverse names and lock/check lists.
#define VYQ_FRIMO32_PER_BUILD // operation names are tested by this build's numbers
#include "irv7n/irv7nopt_attrs.h"

#include <cstring>

#include "dataflow/dfa_constargs.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/list.h"
#include "support/pending.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_object.h"

#define N(x) IRV7N_OP_##x

static_assert(sizeof(irv7nopt_Signature_r) == 48, "a signature is a 48-byte unit");

// ---- Inheritance -------------------------------------------------------------------------------

static bool irv7nopt_IsLoadStore(unsigned n)
{
    return (irv7n_OperNameAttrTable[n].flags & (IRV7N_ATTR_LOAD | IRV7N_ATTR_STORE)) != 0;
}

// Loads, stores and the array-unit moves.
static bool irv7nopt_IsMemOper(unsigned n) { return irv7nopt_IsLoadStore(n) || (n >= N(MOVAUB) && n <= N(MOVAQP)); }

static bool irv7nopt_CarriesObj(unsigned n)
{
    return (n >= N(CALL) && n <= N(IINVOKEDq)) || (n >= N(LDGDB_TEST) && n <= N(LDAPQx_TEST)) ||
           irv7nopt_IsMemOper(n) || n == N(RDWROBJ_OP);
}

void irv7nopt_InheritOperObj(irv7n_Oper_r* dst, const irv7n_Oper_r* src)
{
    unsigned s = irv7n_GetOperName(src), d = irv7n_GetOperName(dst);
    if (!irv7nopt_CarriesObj(s) || !irv7nopt_CarriesObj(d)) return;
    irv7nopt_SetOperObj(dst, irv7nopt_GetOperObj(src));
    if (s >= N(CALL) && s <= N(IINVOKEDq)) return;
    if (d >= N(CALL) && d <= N(IINVOKEDq)) return;
    irv7nopt_SetOperObjOffset(dst, irv7nopt_GetOperObjOffset(src));
    void* fict = irv7nopt_GetOperFictObj(src);
    irv7nopt_SetOperFictObj(dst, fict);
    irv7nopt_SetOperFictObjOffset(dst, fict != nullptr ? irv7nopt_GetOperFictObjOffset(src) : -1);
}

// alignInfo: bits 24-28 of the second half of word 4.
enum : uint64_t { IRV7NOPT_ALIGN_MASK = 31ull << 24 };

void irv7nopt_InheritOperAlign(irv7n_Oper_r* dst, const irv7n_Oper_r* src)
{
    if (!irv7nopt_IsMemOper(irv7n_GetOperName(src)) || !irv7nopt_IsMemOper(irv7n_GetOperName(dst))) return;
    dst->specAttrs[4] = (dst->specAttrs[4] & ~IRV7NOPT_ALIGN_MASK) | (src->specAttrs[4] & IRV7NOPT_ALIGN_MASK);
}

static bool irv7nopt_IsVectParamName(unsigned n)
{
    switch (n) {
    case N(PSHUFH): case N(PSHUFW): case N(PINSH): case N(PEXTRH_V2M): case N(PEXTRH_V3P):
    case N(PSLLQH): case N(PSLLQL): case N(PSRLQH): case N(PSRLQL): case N(PLOG): case N(QPLOG):
    case N(QPLOG_LT3): case N(QPCEXT): case N(QPTBL):
        return true;
    default:
        return false;
    }
}

void irv7nopt_InheritVectOperProp(const irv7n_Oper_r* src, irv7n_Oper_r* dst)
{
    if (!irv7nopt_IsVectParamName(irv7n_GetOperName(src)) || !irv7nopt_IsVectParamName(irv7n_GetOperName(dst)))
        return;
    // The parameter is the first byte of word 0: its most significant byte.
    dst->specAttrs[0] = (dst->specAttrs[0] & ~(255ull << 56)) | (src->specAttrs[0] & (255ull << 56));
    dst->specAttrs[4] = (dst->specAttrs[4] & ~IRV7NOPT_ALIGN_MASK) | (src->specAttrs[4] & IRV7NOPT_ALIGN_MASK);
}

// ---- Signatures --------------------------------------------------------------------------------

struct irv7nopt_SigUnit_r {
    void* obj;
    irv7n_Layout_r* layout;
    irv7n_Layout_r* layout2;
};
static_assert(sizeof(irv7nopt_SigUnit_r) == 24, "a signature entry is a 24-byte unit");

static irv7nopt_Signature_r* irv7nopt_Sig(void* sig) { return (irv7nopt_Signature_r*)sig; }

void* irv7nopt_NewSignature(void* ir, void* callClass)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    irv7nopt_Signature_r* s = (irv7nopt_Signature_r*)mem_NewEntry(r->sigPool);
    std::memset(s, 0, sizeof *s);
    s->owner = ir;
    s->callClass = callClass;
    s->args = list_New(r->sigListPool);
    s->results = list_New(r->sigListPool);
    return s;
}

static irv7n_Layout_r* irv7nopt_CopyLayout(irv7n_IR_r* r, const irv7n_Layout_r* from)
{
    irv7n_Layout_r* l = (irv7n_Layout_r*)mem_NewEntry(r->sigLayoutPool);
    if (from != nullptr) *l = *from;
    else std::memset(l, 0, sizeof *l);
    return l;
}

static void* irv7nopt_Append(void* sig, list_Unit_r* list, void* obj, const irv7n_Layout_r* layout,
                             const irv7n_Layout_r* layout2)
{
    irv7n_IR_r* r = irv7n_GetIRRec(irv7nopt_Sig(sig)->owner);
    irv7nopt_SigUnit_r* e = (irv7nopt_SigUnit_r*)mem_NewEntry(r->sigEntryPool);
    e->obj = obj;
    e->layout = irv7nopt_CopyLayout(r, layout);
    e->layout2 = irv7nopt_CopyLayout(r, layout2);
    list_InsRefDir(list, 0, e);
    return sig;
}

void* irv7nopt_AppendSignatureArg(void* sig, void* obj, const irv7n_Layout_r* layout,
                                  const irv7n_Layout_r* layout2)
{
    return irv7nopt_Append(sig, irv7nopt_Sig(sig)->args, obj, layout, layout2);
}

void* irv7nopt_AppendSignatureRes(void* sig, void* obj, const irv7n_Layout_r* layout,
                                  const irv7n_Layout_r* layout2)
{
    VYQ_CHECK(layout != nullptr, "signature result without its layout");
    return irv7nopt_Append(sig, irv7nopt_Sig(sig)->results, obj, layout, layout2);
}

static irv7nopt_SigEntry_t irv7nopt_EntryAt(list_Unit_r* u)
{
    if (u == nullptr) return {nullptr, nullptr, nullptr};
    irv7nopt_SigUnit_r* e = (irv7nopt_SigUnit_r*)list_GetRef(u);
    return {e->layout, e->layout2, e->obj};
}

irv7nopt_SigEntry_t irv7nopt_GetSignatureFirstArg(void* sig)
{
    irv7nopt_Signature_r* s = irv7nopt_Sig(sig);
    s->argCursor = list_First(s->args);
    return irv7nopt_EntryAt(s->argCursor);
}

irv7nopt_SigEntry_t irv7nopt_GetSignatureNextArg(void* sig)
{
    irv7nopt_Signature_r* s = irv7nopt_Sig(sig);
    if (s->argCursor != nullptr) s->argCursor = s->argCursor->next;
    return irv7nopt_EntryAt(s->argCursor);
}

irv7nopt_SigEntry_t irv7nopt_GetSignatureFirstRes(void* sig)
{
    irv7nopt_Signature_r* s = irv7nopt_Sig(sig);
    s->resCursor = list_First(s->results);
    return irv7nopt_EntryAt(s->resCursor);
}

irv7nopt_SigEntry_t irv7nopt_GetSignatureNextRes(void* sig)
{
    irv7nopt_Signature_r* s = irv7nopt_Sig(sig);
    if (s->resCursor != nullptr) s->resCursor = s->resCursor->next;
    return irv7nopt_EntryAt(s->resCursor);
}

void* irv7nopt_GetSignatureCallClass(void* sig) { return irv7nopt_Sig(sig)->callClass; }

void* irv7nopt_CopySignature(void* ir, void* sig)
{
    if (sig == nullptr) return nullptr;
    void* copy = irv7nopt_NewSignature(ir, irv7nopt_Sig(sig)->callClass);
    for (irv7nopt_SigEntry_t e = irv7nopt_GetSignatureFirstArg(sig); e.layout != nullptr;
         e = irv7nopt_GetSignatureNextArg(sig))
        irv7nopt_AppendSignatureArg(copy, e.obj, e.layout, e.layout2);
    for (irv7nopt_SigEntry_t e = irv7nopt_GetSignatureFirstRes(sig); e.layout != nullptr;
         e = irv7nopt_GetSignatureNextRes(sig))
        irv7nopt_AppendSignatureRes(copy, e.obj, e.layout, e.layout2);
    return copy;
}

// ---- Field constants and inverse names ---------------------------------------------------------

uint32_t irv7nopt_CompileGetfConst(unsigned a, unsigned b, unsigned flag, unsigned size)
{
    return (b % 64) | ((a % 64) << 6) | ((flag != 0) << 12) | (((size / 8) % 8) << 13);
}

uint32_t irv7nopt_CompileGetfzConst(unsigned a, unsigned b, unsigned flag, unsigned code)
{
    return (b % 64) | ((a % 64) << 6) | ((flag != 0) << 12) | ((code % 8) << 13);
}

uint32_t irv7nopt_CompileInsfConst(unsigned a, unsigned b) { return (b % 64) | ((a % 64) << 6); }

void irv7nopt_SplitGetfzConst(unsigned name, uint32_t value, unsigned* a, unsigned* b,
                              unsigned* flag, unsigned* last, unsigned* code)
{
    unsigned m = name == N(GETFZs) ? 32 : name == N(GETFZd) ? 64 : 0;
    *a = m ? ((value >> 6) & 63) % m : 0;
    *b = m ? (value & 63) % m : 0;
    *last = m ? (*a + *b + m - 1) % m : 0;
    *flag = (value >> 12) & 1;
    *code = (value >> 13) & 7;
}

uint32_t irv7nopt_CompileSxtConst(unsigned size, unsigned other, unsigned isSigned)
{
    uint32_t v = size == 8 ? 0 : size == 16 ? 1 : size == 32 ? 2 : other;
    return v + (isSigned == 0 ? 4 : 0);
}

unsigned irv7nopt_GetInverseOperName(unsigned name)
{
    static const unsigned pairs[][2] = {
        {N(ADDs), N(SUBs)},     {N(ADDd), N(SUBd)},     {N(ADDCCs), N(SUBCCs)}, {N(ADDCCd), N(SUBCCd)},
        {N(FADDs), N(FSUBs)},   {N(FADDd), N(FSUBd)},   {N(FMULs), N(FDIVs)},   {N(FMULd), N(FDIVd)},
        {N(FMULx), N(FDIVx)},   {N(PADDB), N(PSUBB)},   {N(PADDH), N(PSUBH)},   {N(PADDW), N(PSUBW)},
        {N(PFADDS), N(PFSUBS)},
    };
    for (const auto& p : pairs) {
        if (p[0] == name) return p[1];
        if (p[1] == name) return p[0];
    }
    VYQ_ICE("no inverse for the operation name");
}

// ---- Queries -----------------------------------------------------------------------------------

// The guarding predicate argument of op, or null.
static irv7n_Operand_r* irv7nopt_GuardArg(irv7n_Oper_r* op)
{
    if (!irv7n_IsOperGuarded(op)) return nullptr;
    return irv7n_GetOperArg(op, irv7n_GetOperPredctPos(op));
}

// Whether the operation writes a predicate into the predicate argument's register.
static bool irv7nopt_DefinesPredct(const irv7n_Oper_r* def, const irv7n_Operand_r* p)
{
    const irv7n_Operand_r* r = def->resultsList;
    return r != nullptr && irv7n_IsOperandPredct(r) && irv7n_IsArgsEQ(r, p);
}

irv7n_Oper_r* irv7nopt_GetOperBranchDFPredctOper(irv7n_Oper_r* op)
{
    irv7n_Operand_r* p = irv7nopt_GuardArg(op);
    if (p == nullptr) return nullptr;
    if (p->descr >> 31) return (irv7n_Oper_r*)graph_GetEdgeNode(p, GRAPH_DIR_PRED);
    list_Unit_r* defs = irv7nopt_FindOperNearestDUPredsOpers(op, nullptr);
    irv7n_Oper_r* found = nullptr;
    for (list_Unit_r* u = defs != nullptr ? list_First(defs) : nullptr; u != nullptr; u = u->next) {
        auto* d = (irv7n_Oper_r*)list_GetRef(u);
        if (irv7n_GetOperName(d) == IRV7N_OP_ASM_GNU) {
            found = nullptr;
            break;
        }
        if (!irv7nopt_DefinesPredct(d, p)) continue;
        if (found != nullptr && found != d) {
            found = nullptr;
            break;
        }
        found = d;
    }
    if (defs != nullptr) list_DeleteDir(defs, 0);
    return found;
}

list_Unit_r* irv7nopt_FindOperNearestDUPredsOpers(irv7n_Oper_r* op, irv7nopt_DUFollow_t follow)
{
    void* ir = graph_GetNodeGraph(op);
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    if (r->duNodePool == nullptr) return nullptr;
    unsigned m = graph_NewMarker(ir);
    list_Unit_r* work = list_New(nullptr);
    list_Unit_r* result = nullptr;
    list_InsRefDir(work, 0, op);
    while (list_Unit_r* u = list_First(work)) {
        void* x = list_GetRef(u);
        list_RemoveDir(u, 0);
        for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, 2); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
            if (follow != nullptr && !follow(e)) continue;
            void* s = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
            if (graph_IsNodeMarked(s, m)) continue;
            graph_MarkNode(s, m);
            // A node not from the operation pool is a merge point of the def-use graph.
            if (mem_GetEntryPool(s) != r->opersPool) {
                list_InsRefDir(work, 0, s);
            } else {
                if (result == nullptr) result = list_New(nullptr);
                list_InsRefDir(result, 0, s);
            }
        }
    }
    list_DeleteDir(work, 0);
    graph_FreeMarker(ir, m);
    return result;
}

irv7n_Oper_r* irv7nopt_GetOperBranchPredctReperOper(irv7n_Oper_r* op, irv7nopt_DUFollow_t follow)
{
    irv7n_Operand_r* p = irv7nopt_GuardArg(op);
    if (p == nullptr) return nullptr;
    if (p->descr >> 31) return (irv7n_Oper_r*)graph_GetEdgeNode(p, GRAPH_DIR_PRED);
    list_Unit_r* defs = irv7nopt_FindOperNearestDUPredsOpers(op, follow);
    irv7n_Oper_r* found = nullptr;
    for (list_Unit_r* u = defs != nullptr ? list_First(defs) : nullptr; u != nullptr && found == nullptr; u = u->next) {
        auto* d = (irv7n_Oper_r*)list_GetRef(u);
        if (irv7nopt_DefinesPredct(d, p)) {
            found = d;
        } else if (irv7n_GetOperName(d) == IRV7N_OP_ASM_GNU) {
            irv7n_Search_t s;
            for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(d, &s); a != nullptr; a = irv7n_GetOperNextArgList(&s))
                if (irv7n_IsOperandPredct(a) && irv7n_IsArgsEQ(a, p)) found = d;
        }
    }
    if (defs != nullptr) list_DeleteDir(defs, 0);
    return found;
}

void* irv7nopt_GetBranchPredctDef(irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    if (n == IRV7N_OP_ENTER || n == IRV7N_OP_BEGPROC) return nullptr;
    irv7n_Operand_r* p = irv7nopt_GuardArg(op);
    return p != nullptr ? dfa_GetArgDUFPred(op, p, nullptr) : nullptr;
}

static bool irv7nopt_UsesGOT(irv7n_Oper_r* op, int depth)
{
    bool isLoad = (irv7n_OperNameAttrTable[irv7n_GetOperName(op)].flags & IRV7N_ATTR_LOAD) != 0;
    const irv7n_Operand_r* reg = nullptr;
    const irv7n_Operand_r* lit = nullptr;
    for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next) {
        if (irv7n_IsArgGOTReg(a)) reg = a;
        if (irv7n_GetOperandType(a) == IRV7N_OPND_LIT_ADDR) lit = a;
        if (isLoad && depth < 8 && (a->descr >> 31)) {
            irv7n_Oper_r* def = (irv7n_Oper_r*)graph_GetEdgeNode(a, GRAPH_DIR_PRED);
            unsigned n = irv7n_GetOperName(def);
            if ((n == N(ADDs) || n == N(ADDd)) && irv7nopt_UsesGOT(def, depth + 1)) return true;
        }
    }
    return reg != nullptr && lit != nullptr && irv7n_GetOperandLitKind(lit) == 4;
}

int irv7nopt_IsOperUsesGOTReg(irv7n_Oper_r* op) { return irv7nopt_UsesGOT(op, 0); }

static bool irv7nopt_IsArrayObj(const void* obj)
{
    const void* cls = obj != nullptr ? ((const wuq_Obj_r*)obj)->cls : nullptr;
    return cls != nullptr && wuq_GetClassName(cls) == WUQ_CLASS_ARRAY;
}

int irv7nopt_FindOperIndexDim(const irv7n_Oper_r* op, void** arrayObj, unsigned* dim)
{
    *arrayObj = nullptr;
    *dim = 0;
    void* obj = irv7nopt_GetOperFictObj(op);
    if (!irv7nopt_IsArrayObj(obj)) obj = irv7nopt_GetOperObj(op);
    if (!irv7nopt_IsArrayObj(obj)) return 0;
    *dim = wuq_FindClassArrayDimNumber(((const wuq_Obj_r*)obj)->cls);
    *arrayObj = obj;
    return 1;
}

// VYQ_PENDING("irv7nopt_GetOperPdefName"): the peephole rules that name predicate definitions
// are not built, so no operation has one.
static unsigned irv7nopt_GetOperPdefName(const irv7n_Oper_r*) { return 0; }

int irv7nopt_IsOperGoodForPdef(const irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    if (!mdes_GetOperNameOperandsDescr(n)->hasResult || (n >= N(LDGDB_TEST) && n <= N(LDAPQx_TEST)) ||
        (n >= N(PDEFs) && n <= N(PDEFOBJ)) || n == N(WR))
        return 0;
    return irv7nopt_GetOperPdefName(op) != 0;
}

irv7n_Oper_r* irv7nopt_MakePdefForOper(irv7n_Oper_r* op)
{
    VYQ_CHECK(irv7nopt_GetOperPdefName(op) != 0, "predicate definition for an unfit operation");
    VYQ_PENDING("irv7nopt_MakePdefForOper");
}

int irv7nopt_IsOperDefineDimNum(irv7n_Oper_r* op, int* dim, void** arrayObj)
{
    irv7n_Operand_r* r = op->resultsList;
    if (!mdes_GetOperNameOperandsDescr(irv7n_GetOperName(op))->hasResult || r == nullptr ||
        irv7n_GetOperandType(r) != IRV7N_OPND_VIRT_INT)
        return 0;
    void* ir = irv7n_GetEntryIR(op);
    irv7nopt_RegInfo_r* e = irv7nopt_GetAlignedRegInfo(ir, irv7n_GetOperandReg(r));
    if (e->arr_obj == nullptr) return 0;
    if (dim != nullptr) *dim = irv7nopt_GetVirtRegDimNum(ir, irv7n_GetOperandReg(r));
    if (arrayObj != nullptr) *arrayObj = e->arr_obj;
    return 1;
}

irv7n_Operand_r* irv7nopt_GetAAOperArgAmCond(irv7n_Oper_r* op)
{
    int pos = 1, guard = irv7n_GetOperPredctPos(op);
    for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next, pos++)
        if (irv7n_IsOperandPredct(a) && pos != guard) return a;
    return nullptr;
}

int irv7nopt_IsOperWriteAAD0(const irv7n_Oper_r* op)
{
    unsigned number = 1;
    irv7n_GetOperAAUReg(op, nullptr, &number);
    return number == 0;
}

enum : uint32_t { IRV7NOPT_OPER_MODE_SPEC = 1u << 19 };

void irv7nopt_ResetOperModeSpec(irv7n_Oper_r* op) { op->operFlags &= ~IRV7NOPT_OPER_MODE_SPEC; }

void irv7nopt_SetOpersModeSpec(irv7n_Oper_r*, irv7n_Oper_r*) {}

// ---- Lock and check lists ----------------------------------------------------------------------

static void irv7nopt_AddToList(irv7n_Oper_r* op, list_Unit_r** list, irv7n_Oper_r* other)
{
    if (*list == nullptr) *list = list_New(irv7n_GetIRRec(irv7n_GetEntryIR(op))->listPool);
    list_InsRefDir(*list, 0, other);
}

static void irv7nopt_RemoveFromList(list_Unit_r* list, irv7n_Oper_r* other, bool all)
{
    if (list == nullptr) return;
    list_Unit_r* u = list_First(list);
    while (u != nullptr) {
        list_Unit_r* next = u->next;
        if (list_GetRef(u) == other) {
            list_RemoveDir(u, 0);
            if (!all) return;
        }
        u = next;
    }
}

void irv7nopt_AddOper2LdLockList(irv7n_Oper_r* op, irv7n_Oper_r* other) { irv7nopt_AddToList(op, &op->ldLockList, other); }
void irv7nopt_AddOper2LdCheckList(irv7n_Oper_r* op, irv7n_Oper_r* other) { irv7nopt_AddToList(op, &op->ldCheckList, other); }
void irv7nopt_RmOperFromLdLockList(irv7n_Oper_r* op, irv7n_Oper_r* other) { irv7nopt_RemoveFromList(op->ldLockList, other, true); }
void irv7nopt_RmOperFromLdCheckList(irv7n_Oper_r* op, irv7n_Oper_r* other) { irv7nopt_RemoveFromList(op->ldCheckList, other, false); }
