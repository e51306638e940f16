// Dependence edges between irv7n operations: the edge record in the operation graph's dependence
// space, and making, testing, deleting, copying and moving edges, with the must-flow view.
#define VYQ_FRIMO32_PER_BUILD // the call and return names differ in frimo
#include "target/cda_edges.h"
#include "target/cda_constr.h"

#include <vector>

#include "cfg/cfg_graph.h"
#include "compiler/vusko_irtype.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_spaces.h"
#include "irv7n/irv7nopt_utils.h"
#include "irv7n/metair_level.h"
#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/mem_manager.h"

enum : int { CDA_SPACE = 0, CDA_DF_SPACE = 1 };

irv7n_Oper_r* cda_GetDepSource(const void* edge)
{
    return (irv7n_Oper_r*)graph_GetEdgeNode(edge, GRAPH_DIR_PRED);
}

irv7n_Oper_r* cda_GetDepDest(const void* edge)
{
    return (irv7n_Oper_r*)graph_GetEdgeNode(edge, GRAPH_DIR_SUCC);
}

static void ResetDelays(void* edge)
{
    cda_GetDep(edge)->delay[0] = CDA_DELAY_NONE;
    cda_GetDep(edge)->delay[1] = CDA_DELAY_NONE;
}

static void* NewDep(irv7n_Oper_r* from, irv7n_Oper_r* to, unsigned depClass, unsigned resource)
{
    void* edge = graph_MakeEdgeInStdSpace(from, to, CDA_SPACE);
    cda_Dep_r* d = cda_GetDep(edge);
    d->reserved = 0;
    d->depClass = (uint8_t)depClass;
    d->resource = (uint8_t)resource;
    ResetDelays(edge);
    return edge;
}

unsigned cda_GetResourceByRegKind(unsigned kind)
{
    if (kind >= 1 && kind <= 10 && kind != 7 && kind != 9) return CDA_RES_REG;
    if (kind == 7 || kind == 11 || kind == 12) return CDA_RES_PREDCT;
    VYQ_ICE("register kind without a resource");
}

void* cda_MakeDep(irv7n_Oper_r* from, irv7n_Oper_r* to, const char*)
{
    return NewDep(from, to, CDA_DEP_PLAIN, CDA_RES_NONE);
}

void* cda_MakeDepFlow(irv7n_Oper_r* from, irv7n_Oper_r* to, unsigned resource, const char*)
{
    return NewDep(from, to, CDA_DEP_FLOW, resource);
}

void cda_MakeDepFlowReg(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    NewDep(from, to, CDA_DEP_FLOW, CDA_RES_REG);
}

void cda_MakeDepFlowPredct(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    NewDep(from, to, CDA_DEP_FLOW, CDA_RES_PREDCT);
}

void* cda_MakeDepAnti(irv7n_Oper_r* from, irv7n_Oper_r* to, unsigned resource)
{
    return NewDep(from, to, CDA_DEP_ANTI, resource);
}

void* cda_MakeDepAntiReg(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    return NewDep(from, to, CDA_DEP_ANTI, CDA_RES_REG);
}

void* cda_MakeDepOut(irv7n_Oper_r* from, irv7n_Oper_r* to, unsigned resource)
{
    return NewDep(from, to, CDA_DEP_OUTPUT, resource);
}

void* cda_MakeDepControl(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    return NewDep(from, to, CDA_DEP_CONTROL, CDA_RES_STRICT);
}

void cda_MakeDepControlCorr(void* branch, void* oper)
{
    cda_MakeDepControl((irv7n_Oper_r*)branch, (irv7n_Oper_r*)oper);
}

void* cda_SetDepResourceType(void* edge, unsigned resource, const char*)
{
    cda_GetDep(edge)->resource = (uint8_t)resource;
    return edge;
}

// ---- Tests
// ---------------------------------------------------------------------------------------
enum : unsigned { ANY_CLASS = 256, ANY_RESOURCE = 256 };
static unsigned IsDepExist(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned depClass, unsigned resource)
{
    for (void* e = irv7nopt_GetOperFirstCFSucc(a); e != nullptr; e = irv7nopt_GetOperNextCFSucc(e))
        if (cda_GetDepDest(e) == b && (depClass == ANY_CLASS || cda_GetDepClass(e) == depClass) &&
            (resource == ANY_RESOURCE || cda_GetDepResource(e) == resource))
            return 1;
    return 0;
}

unsigned cda_IsOpersDepExist(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    return IsDepExist(a, b, ANY_CLASS, ANY_RESOURCE);
}

unsigned cda_IsOpersDepExistByType(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned resource)
{
    return IsDepExist(a, b, ANY_CLASS, resource);
}

unsigned cda_IsOpersFlowDepExistSimple(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    return IsDepExist(a, b, CDA_DEP_FLOW, ANY_RESOURCE);
}

unsigned cda_IsOpersOutputDepExist(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    return IsDepExist(a, b, CDA_DEP_OUTPUT, ANY_RESOURCE);
}

unsigned cda_IsOpersAntiDepExist(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    return IsDepExist(a, b, CDA_DEP_ANTI, ANY_RESOURCE);
}

unsigned cda_IsOpersCFDepExistSimple(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    return IsDepExist(a, b, CDA_DEP_CONTROL, ANY_RESOURCE);
}

unsigned cda_IsOpersDepAntiPredctOrReg(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    return IsDepExist(a, b, CDA_DEP_ANTI, CDA_RES_PREDCT) |
           IsDepExist(a, b, CDA_DEP_ANTI, CDA_RES_REG);
}

static unsigned IsDepExistMarked(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned depClass,
                                 unsigned marked, int marker)
{
    if (marked != 0 && marker == -32) return 0;
    for (void* e = irv7nopt_GetOperFirstCFSucc(a); e != nullptr;
         e = irv7nopt_GetOperNextCFSucc(e)) {
        if (cda_GetDepDest(e) != b || cda_GetDepClass(e) != depClass) continue;
        bool bears = marker != -32 && graph_IsEdgeMarked(e, (unsigned)marker);
        if (marked != 0 ? bears : !bears) return 1;
    }
    return 0;
}

unsigned cda_IsOpersFlowDepExist(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned marked, int marker)
{
    return IsDepExistMarked(a, b, CDA_DEP_FLOW, marked, marker);
}

unsigned cda_IsOpersCFDepExist(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned marked, int marker)
{
    return IsDepExistMarked(a, b, CDA_DEP_CONTROL, marked, marker);
}

unsigned cda_IsOperAllPredsMarked(irv7n_Oper_r* op, unsigned marker)
{
    for (void* e = irv7nopt_GetOperFirstCFPred(op); e != nullptr; e = irv7nopt_GetOperNextCFPred(e))
        if (!graph_IsNodeMarked(cda_GetDepSource(e), marker)) return 0;
    return 1;
}

// ---- Deleting
// --------------------------------------------------------------------------------------
void cda_DeleteOpersDep(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    for (void *e = irv7nopt_GetOperFirstCFSucc(a), *next; e != nullptr; e = next) {
        next = irv7nopt_GetOperNextCFSucc(e);
        if (cda_GetDepDest(e) == b) graph_DeleteEdge(e);
    }
}

static irv7n_Oper_r* NodeFirstOper(irv7n_Oper_r* op)
{
    VYQ_CHECK(op->block != nullptr, "dependence tie outside a block");
    return (irv7n_Oper_r*)cfg_GetNodeFirstOper(op->block);
}
static irv7n_Oper_r* NodeLastOper(irv7n_Oper_r* op)
{
    VYQ_CHECK(op->block != nullptr, "dependence tie outside a block");
    return (irv7n_Oper_r*)cfg_GetNodeLastOper(op->block);
}

void cda_DeleteAllFlowDepsBetweenOpers(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    for (void *e = irv7nopt_GetOperFirstCFSucc(a), *next; e != nullptr; e = next) {
        next = irv7nopt_GetOperNextCFSucc(e);
        if (cda_GetDepDest(e) == b && cda_GetDepClass(e) == CDA_DEP_FLOW) graph_DeleteEdge(e);
    }
    if (irv7nopt_GetOperFirstCFSucc(a) == nullptr) cda_MakeDepControl(a, NodeLastOper(a));
    if (irv7nopt_GetOperFirstCFPred(b) == nullptr) cda_MakeDepControl(NodeFirstOper(a), b);
}

void cda_DeleteNodeAllDeps(irv7n_Oper_r* op)
{
    graph_DeleteEdgesInSpace(op, GRAPH_DIR_SUCC, CDA_SPACE);
    graph_DeleteEdgesInSpace(op, GRAPH_DIR_PRED, CDA_SPACE);
}

void cda_MakeDepControlForOperIfNotDeps(irv7n_Oper_r* op)
{
    if (irv7nopt_GetOperFirstCFPred(op) == nullptr) cda_MakeDepControl(NodeFirstOper(op), op);
    if (irv7nopt_GetOperFirstCFSucc(op) == nullptr) cda_MakeDepControl(op, NodeLastOper(op));
}

// ---- Moving and copying
// ----------------------------------------------------------------------------
enum : unsigned { ALL_CLASSES = ~0u, NOT_FLOW = ~(1u << CDA_DEP_FLOW) };

// dir GRAPH_DIR_SUCC moves the sources of from's successor edges, GRAPH_DIR_PRED the destinations
// of its predecessor edges.
static void MoveEdges(irv7n_Oper_r* from, irv7n_Oper_r* to, graph_Dir_t dir, unsigned classes)
{
    for (void *e = graph_GetNodeFirstEdgeInSpace(from, dir, CDA_SPACE), *next; e != nullptr;
         e = next) {
        next = graph_GetEdgeNextInSpace(e, dir);
        if (((classes >> cda_GetDepClass(e)) & 1u) == 0) continue;
        graph_ChangeEdgeNode(e, dir == GRAPH_DIR_SUCC ? GRAPH_DIR_PRED : GRAPH_DIR_SUCC, to);
        ResetDelays(e);
    }
}

void cda_MoveOperDepSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    MoveEdges(from, to, GRAPH_DIR_SUCC, ALL_CLASSES);
}
void cda_MoveOperDepPreds(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    MoveEdges(from, to, GRAPH_DIR_PRED, ALL_CLASSES);
}
void cda_MoveOperControlSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    MoveEdges(from, to, GRAPH_DIR_SUCC, 1u << CDA_DEP_CONTROL);
}
void cda_MoveOperControlPreds(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    MoveEdges(from, to, GRAPH_DIR_PRED, 1u << CDA_DEP_CONTROL);
}
void cda_MoveOperOutputSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    MoveEdges(from, to, GRAPH_DIR_SUCC, 1u << CDA_DEP_OUTPUT);
}
void cda_MoveOperOutputPreds(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    MoveEdges(from, to, GRAPH_DIR_PRED, 1u << CDA_DEP_OUTPUT);
}
void cda_MoveOperAntiPreds(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    MoveEdges(from, to, GRAPH_DIR_PRED, 1u << CDA_DEP_ANTI);
}
void cda_MoveOperAllSuccsExceptFlow(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    MoveEdges(from, to, GRAPH_DIR_SUCC, NOT_FLOW);
}

static void ResetAllDelays(irv7n_Oper_r* op, graph_Dir_t dir)
{
    for (void* e = graph_GetNodeFirstEdgeInSpace(op, dir, CDA_SPACE); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, dir))
        ResetDelays(e);
}

void cda_CopyOperDepPreds(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    ResetAllDelays(from, GRAPH_DIR_PRED);
    graph_CopyPredsInSpace(from, to, CDA_SPACE);
}

void cda_CopyOperDepSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    ResetAllDelays(from, GRAPH_DIR_SUCC);
    graph_CopySuccsInSpace(from, to, CDA_SPACE);
}

void* cda_CopyDep(void* edge, irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    void* copy = graph_MakeEdgeInStdSpace(a, b, CDA_SPACE);
    *cda_GetDep(copy) = *cda_GetDep(edge);
    ResetDelays(copy);
    return copy;
}

void cda_CopyOperControlPreds(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    for (void* e = irv7nopt_GetOperFirstCFPred(from); e != nullptr;
         e = irv7nopt_GetOperNextCFPred(e))
        if (cda_GetDepClass(e) == CDA_DEP_CONTROL && cda_GetDepSource(e) != to)
            cda_CopyDep(e, cda_GetDepSource(e), to);
}

void cda_CopyOperControlSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    for (void* e = irv7nopt_GetOperFirstCFSucc(from); e != nullptr;
         e = irv7nopt_GetOperNextCFSucc(e))
        if (cda_GetDepClass(e) == CDA_DEP_CONTROL && cda_GetDepDest(e) != to)
            cda_CopyDep(e, to, cda_GetDepDest(e));
}

// ---- Must-flow edges
// -------------------------------------------------------------------------------
static int MustFlowSpace()
{
    return metair_IRType == VUSKO_IR_TYPE_WUQ ? 0 : CDA_DF_SPACE;
}

irv7n_Operand_r* cda_GetOperArgMustFlowDep(irv7n_Oper_r*, irv7n_Operand_r* arg)
{
    return (arg->descr >> 31) != 0 ? arg : nullptr;
}

irv7n_Operand_r* cda_GetMustFlowDepArg(irv7n_Operand_r* edge)
{
    return edge;
}

irv7n_Operand_r* cda_GetOperFirstMustFlowDepSucc(irv7n_Oper_r* op, cda_DepSearch_t* search)
{
    search->edge =
        (irv7n_Operand_r*)graph_GetNodeFirstEdgeInSpace(op, GRAPH_DIR_SUCC, MustFlowSpace());
    return search->edge;
}

irv7n_Operand_r* cda_GetOperNextMustFlowDepSucc(cda_DepSearch_t* search)
{
    if (search->edge != nullptr)
        search->edge = (irv7n_Operand_r*)graph_GetEdgeNextInSpace(search->edge, GRAPH_DIR_SUCC);
    return search->edge;
}

static void MakeResultFlowDep(irv7n_Oper_r* def, irv7n_Oper_r* use)
{
    irv7n_Operand_r* res = irv7nopt_GetOperRes(def, 1);
    VYQ_CHECK(res != nullptr, "must-flow definer without a result");
    cda_MakeDepFlow(def, use, cda_GetResourceByRegKind(irv7n_GetOperandType(res)), nullptr);
}

irv7n_Operand_r* cda_MakeOpersMustFlowDep(irv7n_Oper_r* def, irv7n_Oper_r* use,
                                          irv7n_Operand_r* arg)
{
    MakeResultFlowDep(def, use);
    return irv7nopt_MakeDFEdge(def, use, arg);
}

static void DeleteFirstFlowPred(irv7n_Oper_r* use, irv7n_Oper_r* def)
{
    for (void* e = irv7nopt_GetOperFirstCFPred(use); e != nullptr;
         e = irv7nopt_GetOperNextCFPred(e))
        if (cda_GetDepClass(e) == CDA_DEP_FLOW && cda_GetDepSource(e) == def) {
            graph_DeleteEdge(e);
            return;
        }
}

void cda_DeleteOpersMustFlowDep(irv7n_Operand_r* edge)
{
    DeleteFirstFlowPred(irv7nopt_GetEdgeUseOper(edge), irv7nopt_GetEdgeDefOper(edge));
    irv7nopt_DeleteDepDF(edge);
}

void cda_MoveOperMustFlowDeps(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    std::vector<irv7n_Operand_r*> collected;
    cda_DepSearch_t s;
    for (irv7n_Operand_r* e = cda_GetOperFirstMustFlowDepSucc(from, &s); e != nullptr;
         e = cda_GetOperNextMustFlowDepSucc(&s))
        if (irv7nopt_GetEdgeUseOper(e) != to) collected.push_back(e);
    // The reverse of the successor-list order.
    for (size_t i = collected.size(); i-- > 0;) {
        irv7n_Operand_r* e = collected[i];
        irv7n_Oper_r* use = irv7nopt_GetEdgeUseOper(e);
        int n = irv7nopt_GetOperArgNum(use, e);
        DeleteFirstFlowPred(use, from);
        irv7nopt_ReplaceOperArg(e, to);
        irv7n_Operand_r* a = irv7nopt_GetOperArg(use, n);
        MakeResultFlowDep(to, use);
        // The replacement keeps an argument that was an edge an edge, now from to.
        if ((a->descr >> 31) == 0) irv7nopt_MakeDFEdge(to, use, a);
    }
}

// ---- Whole operations
// ------------------------------------------------------------------------------
unsigned cda_CanJoinOpers(irv7n_Oper_r* a, irv7n_Oper_r* b, list_Unit_r* list)
{
    hash_Table_r* fwd = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    hash_Table_r* bwd = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    unsigned created;
    hash_AddRef(fwd, a, &created);
    hash_AddRef(bwd, b, &created);
    unsigned answer = 1;
    for (irv7n_Oper_r *x = a->next, *y = b->prev; answer != 0 && x != b && y != a;
         x = x->next, y = y->prev) {
        for (void* e = irv7nopt_GetOperFirstCFPred(x); e != nullptr;
             e = irv7nopt_GetOperNextCFPred(e))
            if (hash_FindRef(fwd, cda_GetDepSource(e)) != nullptr) {
                if (hash_FindRef(bwd, x) != nullptr)
                    answer = 0;
                else
                    hash_AddRef(fwd, x, &created);
                break;
            }
        if (answer == 0) break;
        for (void* e = irv7nopt_GetOperFirstCFSucc(y); e != nullptr;
             e = irv7nopt_GetOperNextCFSucc(e))
            if (hash_FindRef(bwd, cda_GetDepDest(e)) != nullptr) {
                if (hash_FindRef(fwd, y) != nullptr)
                    answer = 0;
                else {
                    hash_AddRef(bwd, y, &created);
                    if (list != nullptr) list_InsRef(list, y);
                }
                break;
            }
    }
    for (hash_Entry_r* e = hash_GetFirstEntry(fwd); answer != 0 && e != nullptr;
         e = hash_GetNextEntry(e))
        if (hash_FindRef(bwd, e->key.ref) != nullptr) answer = 0;
    hash_DeleteTable(fwd);
    hash_DeleteTable(bwd);
    return answer;
}

unsigned cda_IsOperNotIncludedInMinCDA(irv7n_Oper_r* op)
{
    switch (irv7n_GetOperName(op)) {
    case IRV7N_OP_CALL:
    case IRV7N_OP_ICALL:
    case IRV7N_OP_ICALLDd:
    case IRV7N_OP_ICALLDq:
    case IRV7N_OP_TAIL_CALL:
    case IRV7N_OP_TAIL_CALL_FP:
    case IRV7N_OP_ITAIL_CALL:
    case IRV7N_OP_ITAIL_CALL_FP:
    case IRV7N_OP_INVOKE:
    case IRV7N_OP_IINVOKE:
    case IRV7N_OP_IINVOKEDd:
    case IRV7N_OP_IINVOKEDq:
    case IRV7N_OP_RETURN:
    case IRV7N_OP_IRET:
    case IRV7N_OP_TAIL_RETURN:
    case IRV7N_OP_LEAF_RETURN:
        return 1;
    case IRV7N_OP_WR:
        return op->resultsList != nullptr &&
               irv7n_GetOperandType(op->resultsList) == IRV7N_OPND_SYSTEM;
    case IRV7N_OP_RD:
        return op->argsList != nullptr && irv7n_GetOperandType(op->argsList) == IRV7N_OPND_SYSTEM;
    default:
        return 0;
    }
}

// ---- Moving one step
// ---------------------------------------------------------------------------------
static void RenumberNode(void* node)
{
    irv7n_Oper_r* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    int n = 0;
    for (irv7n_Oper_r* x = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node); x != nullptr; x = x->next) {
        cda_SetOperCompactNum(x, n++);
        if (x == last) break;
    }
}

void cda_MoveUpOrDownOper(irv7n_Oper_r* op, graph_Dir_t dir, unsigned keepNumbering)
{
    void* node = op->block;
    VYQ_CHECK(node != nullptr, "dependence move outside a block");
    if (keepNumbering == 0) RenumberNode(node);
    irv7n_Oper_r* target = op;
    if (dir == GRAPH_DIR_SUCC) {
        irv7n_Oper_r* best = nullptr;
        for (void* e = irv7nopt_GetOperFirstCFSucc(op); e != nullptr; e = irv7nopt_GetOperNextCFSucc(e))
            if (best == nullptr || cda_GetOperCompactNum(cda_GetDepDest(e)) < cda_GetOperCompactNum(best))
                best = cda_GetDepDest(e);
        if (best != nullptr) target = best;
    } else {
        irv7n_Oper_r* best = nullptr;
        for (void* e = irv7nopt_GetOperFirstCFPred(op); e != nullptr; e = irv7nopt_GetOperNextCFPred(e))
            if (best == nullptr || cda_GetOperCompactNum(cda_GetDepSource(e)) > cda_GetOperCompactNum(best))
                best = cda_GetDepSource(e);
        if (best != nullptr) target = best->next;
    }
    if (target != op && target != nullptr && target != op->next) {
        cfg_Node_r* rec = cfg_GetNodeRec(node);
        if (rec->first_oper == op) rec->first_oper = op->next;
        if (rec->last_oper == op) rec->last_oper = op->prev;
        irv7n_Oper_r* before = target->prev;
        irv7nopt_LinkOpers(op->prev, op->next);
        irv7nopt_LinkOpers(before, op);
        irv7nopt_LinkOpers(op, target);
        if (rec->first_oper == target) rec->first_oper = op;
    }
    RenumberNode(node);
}
