// Dependence edges between irv7n operations: the edge record in the operation graph's dependence
// space, and making, testing, deleting, copying and moving edges, with the must-flow view.
#ifndef VYQ_TARGET_CDA_EDGES_H
#define VYQ_TARGET_CDA_EDGES_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"
#include "support/graph.h"
#include "support/list.h"

// Why one operation must come before another. 1 is not used.
enum cda_DepClass_t : unsigned {
    CDA_DEP_PLAIN = 0,
    CDA_DEP_OUTPUT = 2,
    CDA_DEP_FLOW = 3,
    CDA_DEP_ANTI = 4,
    CDA_DEP_CONTROL = 5,
};

// Through what the order is kept.
enum cda_ResourceType_t : unsigned {
    CDA_RES_NONE = 0,
    CDA_RES_REG = 1,
    CDA_RES_PREDCT = 2,
    CDA_RES_MEMORY = 3,
    CDA_RES_STRICT = 4,
    CDA_RES_CONSTR_ORDER = 8,
};

// A delay cache holding this has not been computed for the edge's current pair.
inline constexpr uint8_t CDA_DELAY_NONE = 255;

// The user data of an edge of space 0.
struct cda_Dep_r {
    uint16_t reserved;
    uint8_t depClass;
    uint8_t resource;
    uint8_t delay[2]; // per variant, in half-cycles; CDA_DELAY_NONE when not computed
};
static_assert(sizeof(cda_Dep_r) == 6, "the dependence record is six bytes");

inline cda_Dep_r* cda_GetDep(void* edge)
{
    return (cda_Dep_r*)edge;
}
inline unsigned cda_GetDepClass(const void* edge)
{
    return ((const cda_Dep_r*)edge)->depClass;
}
inline unsigned cda_GetDepResource(const void* edge)
{
    return ((const cda_Dep_r*)edge)->resource;
}
irv7n_Oper_r* cda_GetDepSource(const void* edge);
irv7n_Oper_r* cda_GetDepDest(const void* edge);

// The state of a must-flow walk: the current edge, null at the end.
struct cda_DepSearch_t {
    irv7n_Operand_r* edge;
};

// The resource of a register kind: 1 for the data registers, 2 for predicates and condition
// codes; any other kind is an internal error.
unsigned cda_GetResourceByRegKind(unsigned kind);

// Makers: every call makes a new edge, reserved word 0, both delays not computed.
void* cda_MakeDep(irv7n_Oper_r* from, irv7n_Oper_r* to, const char* text);
void* cda_MakeDepFlow(irv7n_Oper_r* from, irv7n_Oper_r* to, unsigned resource, const char* text);
void cda_MakeDepFlowReg(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_MakeDepFlowPredct(irv7n_Oper_r* from, irv7n_Oper_r* to);
void* cda_MakeDepAnti(irv7n_Oper_r* from, irv7n_Oper_r* to, unsigned resource);
void* cda_MakeDepAntiReg(irv7n_Oper_r* from, irv7n_Oper_r* to);
void* cda_MakeDepOut(irv7n_Oper_r* from, irv7n_Oper_r* to, unsigned resource);
void* cda_MakeDepControl(irv7n_Oper_r* from, irv7n_Oper_r* to);
// The control-flow corrector told that a branch replaces an operation.
void cda_MakeDepControlCorr(void* branch, void* oper);
void* cda_SetDepResourceType(void* edge, unsigned resource, const char* text);

// Tests: 1 when an edge a -> b passes the condition. With marked non-zero an edge passes only
// when it bears the marker (and -32, no marker, answers 0); with marked 0 only when it does not.
unsigned cda_IsOpersDepExist(irv7n_Oper_r* a, irv7n_Oper_r* b);
unsigned cda_IsOpersDepExistByType(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned resource);
unsigned cda_IsOpersFlowDepExistSimple(irv7n_Oper_r* a, irv7n_Oper_r* b);
unsigned cda_IsOpersOutputDepExist(irv7n_Oper_r* a, irv7n_Oper_r* b);
unsigned cda_IsOpersAntiDepExist(irv7n_Oper_r* a, irv7n_Oper_r* b);
unsigned cda_IsOpersCFDepExistSimple(irv7n_Oper_r* a, irv7n_Oper_r* b);
unsigned cda_IsOpersDepAntiPredctOrReg(irv7n_Oper_r* a, irv7n_Oper_r* b);
unsigned cda_IsOpersFlowDepExist(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned marked, int marker);
unsigned cda_IsOpersCFDepExist(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned marked, int marker);
unsigned cda_IsOperAllPredsMarked(irv7n_Oper_r* op, unsigned marker);

// Deleting edges.
void cda_DeleteOpersDep(irv7n_Oper_r* a, irv7n_Oper_r* b);
// Then ties a left without successors to its node's last operation and b left without
// predecessors to the first operation of a's node.
void cda_DeleteAllFlowDepsBetweenOpers(irv7n_Oper_r* a, irv7n_Oper_r* b);
void cda_DeleteNodeAllDeps(irv7n_Oper_r* op);
void cda_MakeDepControlForOperIfNotDeps(irv7n_Oper_r* op);

// Moving one end of edges of from onto to, and copying them; every edge touched has its delays
// not computed again.
void cda_MoveOperDepSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_MoveOperDepPreds(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_MoveOperControlSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_MoveOperControlPreds(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_MoveOperOutputSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_MoveOperOutputPreds(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_MoveOperAntiPreds(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_MoveOperAllSuccsExceptFlow(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_CopyOperDepPreds(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_CopyOperDepSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_CopyOperControlPreds(irv7n_Oper_r* from, irv7n_Oper_r* to);
void cda_CopyOperControlSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to);
void* cda_CopyDep(void* edge, irv7n_Oper_r* a, irv7n_Oper_r* b);

// Must-flow edges: an argument that refers to its definer is the edge.
irv7n_Operand_r* cda_GetOperArgMustFlowDep(irv7n_Oper_r* op, irv7n_Operand_r* arg);
irv7n_Operand_r* cda_GetMustFlowDepArg(irv7n_Operand_r* edge);
irv7n_Operand_r* cda_GetOperFirstMustFlowDepSucc(irv7n_Oper_r* op, cda_DepSearch_t* search);
irv7n_Operand_r* cda_GetOperNextMustFlowDepSucc(cda_DepSearch_t* search);
irv7n_Operand_r* cda_MakeOpersMustFlowDep(irv7n_Oper_r* def, irv7n_Oper_r* use,
                                          irv7n_Operand_r* arg);
void cda_DeleteOpersMustFlowDep(irv7n_Operand_r* edge);
void cda_MoveOperMustFlowDeps(irv7n_Oper_r* from, irv7n_Oper_r* to);

// 1 when no operation between a and b (one block, a first) lies on a dependence path from a to
// b; the operations b depends on go to the front of the list when one is given.
unsigned cda_CanJoinOpers(irv7n_Oper_r* a, irv7n_Oper_r* b, list_Unit_r* list);
// One step along the dependences in the operation's node: down (dir 0) to just before its
// earliest successor, up (dir 1) to just after its latest predecessor; the node is renumbered
// first unless keepNumbering is set, and always afterwards.
void cda_MoveUpOrDownOper(irv7n_Oper_r* op, graph_Dir_t dir, unsigned keepNumbering);
// Calls, returns and the reads and writes of system registers through RD and WR.
unsigned cda_IsOperNotIncludedInMinCDA(irv7n_Oper_r* op);

#endif
