// Operation conflict tests: whether two irv7n operations may touch the same memory or must keep
// their order for another reason (1 conflict, 0 proved independent), with the wrappers' switches.
#define VYQ_FRIMO32_PER_BUILD // the tests go by operation names, which frimo numbers differently
#include "target/cda_conflict.h"

#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_ir.h"
#include "target/cda_pending34.h"
#include "target/cda_rules.h"

static const char* const kCDA = "Control Dependence Analysis";

static irv7n_OperName_t Name(const irv7n_Oper_r* op)
{
    return irv7n_GetOperName(op);
}
static bool IsIn(const irv7n_Oper_r* op, irv7n_OperName_t first, irv7n_OperName_t last)
{
    return irv7n_IsOperNameIn(Name(op), first, last);
}
static bool IsLoad(const irv7n_Oper_r* op)
{
    return (irv7n_OperNameAttrTable[Name(op)].flags & IRV7N_ATTR_LOAD) != 0;
}
static bool IsStore(const irv7n_Oper_r* op)
{
    return (irv7n_OperNameAttrTable[Name(op)].flags & IRV7N_ATTR_STORE) != 0;
}
static bool IsLoadOrStore(const irv7n_Oper_r* op)
{
    return IsLoad(op) || IsStore(op);
}
static bool IsCall(const irv7n_Oper_r* op)
{
    return IsIn(op, IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq);
}
static bool IsArrayMove(const irv7n_Oper_r* op)
{
    return IsIn(op, IRV7N_OP_MOVAUB, IRV7N_OP_MOVAQP);
}
static bool IsArrayAccess(const irv7n_Oper_r* op)
{
    return IsIn(op, IRV7N_OP_LDAAB, IRV7N_OP_LDAAQP) || IsIn(op, IRV7N_OP_STAAB, IRV7N_OP_STAAQP);
}
static bool IsAsm(const irv7n_Oper_r* op)
{
    return Name(op) == IRV7N_OP_ASM_GNU;
}
static bool IsVolatileAccess(const irv7n_Oper_r* op)
{
    return IsLoadOrStore(op) && irv7n_IsOperVolatileAccess(op);
}
static bool WritesSP(const irv7n_Oper_r* op)
{
    for (const irv7n_Operand_r* r = op->resultsList; r != nullptr; r = r->next)
        if (irv7n_IsArgSPReg(r)) return true;
    return false;
}
static bool IsTouchLoad(const irv7n_Oper_r* op)
{
    const irv7n_Operand_r* r = op->resultsList;
    return IsLoad(op) && r != nullptr && irv7n_GetOperandType(r) == IRV7N_OPND_GLOBAL &&
           r->value.reg.regNum == 0;
}

// A call that may not return leaves by a long jump: the stores and calls before it must be
// done, and no access may be moved across it unless the call allows it.
static bool IsConnectedByLongjmp(const irv7n_Oper_r* a, const irv7n_Oper_r* b)
{
    return IsCall(a) && !ipa_IsOperCallAlwaysReturn(a) && (IsStore(b) || IsCall(b));
}
static bool IsProhibitBreakDepth(const irv7n_Oper_r* a, const irv7n_Oper_r* b)
{
    // VYQ_PENDING("call memory mode"): calls do not carry the mode yet, so none allows accesses
    // to be moved across it.
    return IsCall(a) && !ipa_IsOperCallAlwaysReturn(a) && IsLoadOrStore(b);
}

unsigned cda_IsOpersConflictSimple(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned* kind, unsigned)
{
    if (kind != nullptr) *kind = 0;
    void* oa = irv7nopt_GetOperObj(a);
    void* ob = irv7nopt_GetOperObj(b);
    if (oa != nullptr && ob != nullptr && oa != ob) return 0;
    // VYQ_PENDING("cda_IsOperContextKnownObj"): no access knows its object and offset exactly
    // yet, and the proofs by bases, switch tables and address classes need the object facts and
    // the def-use graph; until then the pair may conflict.
    return 1;
}

static unsigned Independent(const char** reason, const char* why)
{
    if (reason != nullptr && why != nullptr) *reason = why;
    return 0;
}
static unsigned Forced(unsigned* kind)
{
    if (kind != nullptr) *kind = 1;
    return 1;
}

unsigned cda_IsOpersConflictInternal(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned* kind,
                                     unsigned memoryOnly, unsigned inLoop, unsigned byDefs,
                                     unsigned simple, const char** reason)
{
    if (kind != nullptr) *kind = 0;
    // VYQ_PENDING("prefetched mark"): the mark has no reader yet, so no access is passed over as
    // prefetched.
    if (cda_IsOperPole(a) || cda_IsOperPole(b)) return Forced(kind);
    if (IsVolatileAccess(a) && (IsVolatileAccess(b) || IsCall(b) || IsAsm(b))) return Forced(kind);
    if (IsVolatileAccess(b) && (IsVolatileAccess(a) || IsCall(a) || IsAsm(a))) return Forced(kind);
    if ((irv7n_IsOperWithSideEffects(a) && !IsVolatileAccess(a)) ||
        (irv7n_IsOperWithSideEffects(b) && !IsVolatileAccess(b)))
        return Forced(kind);
    // VYQ_PENDING("memory-barrier mark"): no access carries it yet.
    // VYQ_PENDING("lda_IsAAOpersMustBeBound"): without loop dependence analysis two array
    // accesses stay bound.
    if (IsArrayAccess(a) && IsArrayAccess(b)) return Forced(kind);
    if ((IsLoadOrStore(a) && WritesSP(b)) || (IsLoadOrStore(b) && WritesSP(a))) return 1;
    // VYQ_PENDING("unroll iteration numbers"): the unroller does not number its copies yet.
    if (IsAsm(a) || IsAsm(b))
        // VYQ_PENDING("inline-assembly clobbers"): every statement is taken to clobber memory.
        return 1;
    bool loadA = IsLoad(a) || IsArrayMove(a), loadB = IsLoad(b) || IsArrayMove(b);
    if (loadA && loadB) return Independent(reason, kCDA);
    if ((IsArrayMove(a) && IsStore(b)) || (IsArrayMove(b) && IsStore(a))) {
        void* oa = irv7nopt_GetOperObj(a);
        void* ob = irv7nopt_GetOperObj(b);
        if (oa != nullptr && ob != nullptr && oa != ob) return Independent(reason, kCDA);
        // VYQ_PENDING("loops of the accesses"): the two are not known to share a loop.
    }
    // VYQ_PENDING("cda_IsOpersIndependentByConstFlag"), VYQ_PENDING("dfo_IsOpersConfReconciledBy
    // SRTMD"): neither proves a pair independent yet.
    if (((IsLoad(a) && IsStore(b)) || (IsStore(a) && IsLoad(b)) || (IsStore(a) && IsStore(b))) &&
        simple != 0 && cda_IsOpersConflictSimple(a, b, kind, byDefs) == 0)
        return Independent(reason, "cda_IsOpersConflictSimple");
    if (kind != nullptr && *kind != 0) return 1;
    if ((IsTouchLoad(a) && IsStore(b)) || (IsTouchLoad(b) && IsStore(a)))
        return Independent(reason, kCDA);
    auto memoryish = [](const irv7n_Oper_r* o) {
        return IsArrayMove(o) || IsLoad(o) || IsStore(o) || IsCall(o) || IsAsm(o);
    };
    if (!memoryish(a) || !memoryish(b)) return Independent(reason, kCDA);
    // VYQ_PENDING("ipa_IsOpersConflict"), VYQ_PENDING("dfa_IsOpersConflictInLoop"): without
    // the memory analysis every remaining pair may conflict.
    (void)inLoop;
    unsigned r = 1;
    if (memoryOnly == 0) {
        if (IsProhibitBreakDepth(a, b) || IsProhibitBreakDepth(b, a)) return Forced(kind);
        if (IsConnectedByLongjmp(a, b) || IsConnectedByLongjmp(b, a)) return Forced(kind);
    }
    // VYQ_PENDING("cda_IsOpersIndependentByAutoObjs"): the object facts it needs are not kept.
    return r;
}

unsigned cda_IsOpersConflict(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    const char* reason = nullptr;
    return cda_IsOpersConflictInternal(a, b, nullptr, 0, 0, 0, 1, &reason);
}
unsigned cda_IsOpersConflictFast(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    const char* reason = nullptr;
    return cda_IsOpersConflictInternal(a, b, nullptr, 0, 0, 0, 0, &reason);
}
unsigned cda_IsOpersConflictMemory(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    const char* reason = nullptr;
    return cda_IsOpersConflictInternal(a, b, nullptr, 1, 0, 0, 1, &reason);
}
unsigned cda_IsOpersConflictLocal(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned byDefs)
{
    const char* reason = nullptr;
    return cda_IsOpersConflictInternal(a, b, nullptr, 0, 1, byDefs, 1, &reason);
}

unsigned cda_IsOpersDepByMemory(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned* kind)
{
    *kind = 0;
    if (irv7n_IsOperWithSideEffects(a) || irv7n_IsOperWithSideEffects(b)) return 1;
    if (IsConnectedByLongjmp(a, b) || IsConnectedByLongjmp(b, a)) return 1;
    // VYQ_PENDING("ipa_IsOpersConflict"), VYQ_PENDING("cda_IsOpersIndependentByAutoObjs"):
    // without the memory analysis and the object facts the pair is dependent.
    return 1;
}
