// Operation conflict tests: whether two irv7n operations may touch the same memory or must keep
// their order for another reason (1 conflict, 0 proved independent), with the wrappers' switches.
#define VYQ_FRIMO32_PER_BUILD // the tests go by operation names, which frimo numbers differently
#include "target/cda_conflict.h"

#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "target/cda_opertests.h"
#include "target/cda_pending34.h"
#include "target/cda_rules.h"

static const char* const kCDA = "Control Dependence Analysis";

static bool IsArrayMove(const irv7n_Oper_r* op)
{
    return cda_IsOperIn(op, IRV7N_OP_MOVAUB, IRV7N_OP_MOVAQP);
}
static bool IsArrayAccess(const irv7n_Oper_r* op)
{
    return cda_IsOperIn(op, IRV7N_OP_LDAAB, IRV7N_OP_LDAAQP) ||
           cda_IsOperIn(op, IRV7N_OP_STAAB, IRV7N_OP_STAAQP);
}
static bool IsVolatileAccess(const irv7n_Oper_r* op)
{
    return cda_IsOperMemAccess(op) && irv7n_IsOperVolatileAccess(op);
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
    return cda_IsOperLoad(op) && r != nullptr && irv7n_GetOperandType(r) == IRV7N_OPND_GLOBAL &&
           r->value.reg.regNum == 0;
}

// A call that may not return leaves by a long jump: the stores and calls before it must be
// done, and no access may be moved across it unless the call allows it.
static bool IsConnectedByLongjmp(const irv7n_Oper_r* a, const irv7n_Oper_r* b)
{
    return cda_IsOperCall(a) && !ipa_IsOperCallAlwaysReturn(a) &&
           (cda_IsOperStore(b) || cda_IsOperCall(b));
}
static bool IsProhibitBreakDepth(const irv7n_Oper_r* a, const irv7n_Oper_r* b)
{
    // VYQ_PENDING("call memory mode"): calls do not carry the mode yet, so none allows accesses
    // to be moved across it.
    return cda_IsOperCall(a) && !ipa_IsOperCallAlwaysReturn(a) && cda_IsOperMemAccess(b);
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
    if (IsVolatileAccess(a) && (IsVolatileAccess(b) || cda_IsOperCall(b) || cda_IsOperAsm(b)))
        return Forced(kind);
    if (IsVolatileAccess(b) && (IsVolatileAccess(a) || cda_IsOperCall(a) || cda_IsOperAsm(a)))
        return Forced(kind);
    if ((irv7n_IsOperWithSideEffects(a) && !IsVolatileAccess(a)) ||
        (irv7n_IsOperWithSideEffects(b) && !IsVolatileAccess(b)))
        return Forced(kind);
    // VYQ_PENDING("memory-barrier mark"): no access carries it yet.
    // VYQ_PENDING("lda_IsAAOpersMustBeBound"): without loop dependence analysis two array
    // accesses stay bound.
    if (IsArrayAccess(a) && IsArrayAccess(b)) return Forced(kind);
    if ((cda_IsOperMemAccess(a) && WritesSP(b)) || (cda_IsOperMemAccess(b) && WritesSP(a)))
        return 1;
    // VYQ_PENDING("unroll iteration numbers"): the unroller does not number its copies yet.
    // Inline assembly touches memory only when its clobbers say so; two statements keep their
    // order through memory only when both do.
    if (cda_IsOperAsm(a) && cda_IsOperAsm(b))
        return cda_IsAsmClobberingMemory(a) && cda_IsAsmClobberingMemory(b) ? 1 : Independent(reason, kCDA);
    if (cda_IsOperAsm(a) || cda_IsOperAsm(b))
        return cda_IsAsmClobberingMemory(cda_IsOperAsm(a) ? a : b) ? 1 : Independent(reason, kCDA);
    bool loadA = cda_IsOperLoad(a) || IsArrayMove(a), loadB = cda_IsOperLoad(b) || IsArrayMove(b);
    if (loadA && loadB) return Independent(reason, kCDA);
    if ((IsArrayMove(a) && cda_IsOperStore(b)) || (IsArrayMove(b) && cda_IsOperStore(a))) {
        void* oa = irv7nopt_GetOperObj(a);
        void* ob = irv7nopt_GetOperObj(b);
        if (oa != nullptr && ob != nullptr && oa != ob) return Independent(reason, kCDA);
        // VYQ_PENDING("loops of the accesses"): the two are not known to share a loop.
    }
    // VYQ_PENDING("cda_IsOpersIndependentByConstFlag"), VYQ_PENDING("dfo_IsOpersConfReconciledBy
    // SRTMD"): neither proves a pair independent yet.
    if (((cda_IsOperLoad(a) && cda_IsOperStore(b)) || (cda_IsOperStore(a) && cda_IsOperLoad(b)) ||
         (cda_IsOperStore(a) && cda_IsOperStore(b))) &&
        simple != 0 && cda_IsOpersConflictSimple(a, b, kind, byDefs) == 0)
        return Independent(reason, "cda_IsOpersConflictSimple");
    if (kind != nullptr && *kind != 0) return 1;
    if ((IsTouchLoad(a) && cda_IsOperStore(b)) || (IsTouchLoad(b) && cda_IsOperStore(a)))
        return Independent(reason, kCDA);
    auto memoryish = [](const irv7n_Oper_r* o) {
        return IsArrayMove(o) || cda_IsOperLoad(o) || cda_IsOperStore(o) || cda_IsOperCall(o) ||
               cda_IsOperAsm(o);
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
