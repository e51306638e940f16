// Predecessor sets, back edges moved to the stop node, and small node questions.
#include "cfg/cfg_predset.h"

#include <algorithm>
#include <vector>

#include "cfg/cfg_content.h"
#include "cfg/cfg_contentv7n.h"
#include "cfg/cfg_edge.h"
#include "irv7n/metair_level.h"
#include "support/arith/fpa.h"
#include "support/array.h"
#include "support/graph.h"
#include "support/ice.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_oper.h"

list_Unit_r* cfg_MoveBackEdgesToStop(void* graph)
{
    void* stop = cfg_GetGraphStop(graph);
    std::vector<void*> back;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e))
            if (cfg_IsEdgeBack(e) && cfg_GetEdgeTarget(e) != stop) back.push_back(e);
    list_Unit_r* moved = nullptr;
    for (void* e : back) {
        moved = list_InsRefs(moved, e, cfg_GetEdgeTarget(e));
        cfg_ChangeEdgeSucc(e, stop);
    }
    return moved;
}

list_Unit_r* cfg_RestoreBackEdges(list_Unit_r* moved)
{
    for (list_Unit_r* u = moved; u != nullptr; u = u->next)
        cfg_ChangeEdgeSucc(list_GetRef(u), list_GetRef2(u));
    if (moved != nullptr) list_DeleteDir(moved, 0);
    return nullptr;
}

static int NodeNum(const void* n)
{
    return graph_GetNodeNumber(n, GRAPH_NUM_NODE);
}

cfg_TempAttr_t cfg_MakeNodesPredSets(void* graph, cfg_TempAttr_t* sizeSlot)
{
    cfg_TempAttr_t setSlot = cfg_AllocNewTempAttr(graph);
    cfg_TempAttr_t countSlot = cfg_AllocNewTempAttr(graph);
    VYQ_CHECK(setSlot != CFG_TEMP_ATTR_NONE && countSlot != CFG_TEMP_ATTR_NONE,
              "no free temporary slots");
    *sizeSlot = countSlot;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        cfg_GetNodeRec(n)->temp[setSlot].ref = nullptr;
        cfg_GetNodeRec(n)->temp[countSlot].num = 0;
    }
    // A node is ready once every predecessor over an edge without the back flag is done; the
    // marker counts nothing, so the edges still to come are counted per node in the size slot
    // until the node's set is made.
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e))
            if (!cfg_IsEdgeBack(e)) cfg_GetNodeRec(cfg_GetEdgeTarget(e))->temp[countSlot].num--;
    std::vector<void*> ready{cfg_GetGraphStart(graph)};
    std::vector<void*> members;
    while (!ready.empty()) {
        void* n = ready.back();
        ready.pop_back();
        members.assign(1, n);
        for (void* e = cfg_GetNodeFirstPred(n); e != nullptr; e = cfg_GetNextPred(e)) {
            if (cfg_IsEdgeBack(e)) continue;
            cfg_Node_r* p = cfg_GetNodeRec(cfg_GetEdgeSource(e));
            void** set = (void**)arr_GetElems((arr_Array_t*)p->temp[setSlot].ref);
            members.insert(members.end(), set, set + p->temp[countSlot].num);
        }
        std::sort(members.begin(), members.end(),
                  [](void* a, void* b) { return NodeNum(a) < NodeNum(b); });
        members.erase(std::unique(members.begin(), members.end()), members.end());
        arr_Array_t* arr = arr_NewArray(ARR_TYPE_REF, 0, (int)members.size() + 1, ARR_INIT_ZERO);
        std::copy(members.begin(), members.end(), (void**)arr_GetElems(arr));
        cfg_GetNodeRec(n)->temp[setSlot].ref = arr;
        cfg_GetNodeRec(n)->temp[countSlot].num = (int64_t)members.size();
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            if (cfg_IsEdgeBack(e)) continue;
            void* t = cfg_GetEdgeTarget(e);
            if (++cfg_GetNodeRec(t)->temp[countSlot].num == 0) ready.push_back(t);
        }
    }
    // Nodes never reached keep no set.
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        if (cfg_GetNodeRec(n)->temp[setSlot].ref == nullptr)
            cfg_GetNodeRec(n)->temp[countSlot].num = 0;
    return setSlot;
}

int cfg_IsNodeInPredSet(void* a, void* b, cfg_TempAttr_t setSlot, cfg_TempAttr_t sizeSlot)
{
    cfg_Node_r* r = cfg_GetNodeRec(b);
    if (r->temp[setSlot].ref == nullptr) return 0;
    void** set = (void**)arr_GetElems((arr_Array_t*)r->temp[setSlot].ref);
    void** end = set + r->temp[sizeSlot].num;
    void** at =
        std::lower_bound(set, end, a, [](void* x, void* y) { return NodeNum(x) < NodeNum(y); });
    return at != end && *at == a;
}

void cfg_FreeNodesPredSets(void* graph, cfg_TempAttr_t setSlot, cfg_TempAttr_t sizeSlot)
{
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        cfg_Node_r* r = cfg_GetNodeRec(n);
        if (r->temp[setSlot].ref != nullptr) arr_DeleteArray((arr_Array_t*)r->temp[setSlot].ref);
        r->temp[setSlot].ref = nullptr;
        r->temp[sizeSlot].num = 0;
    }
    cfg_FreeTempAttr(graph, setSlot);
    cfg_FreeTempAttr(graph, sizeSlot);
}

int cfg_IsIfNodeRedundant(void* node)
{
    void* first = cfg_GetNodeFirstSucc(node);
    if (first == nullptr) return 0;
    void* second = cfg_GetNextSucc(first);
    return second != nullptr && cfg_GetEdgeTarget(first) == cfg_GetEdgeTarget(second);
}

void* cfg_GetNodeReturnOper(void* node)
{
    return cfg_GetNodeLastOper(node);
}

void cfg_CorrectNodeOutEdgesProbs(void* node)
{
    double sum = 0.0;
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        sum = fpa_Add(sum, cfg_GetEdgeProb(e));
    if (!fpa_IsGrt(sum, 0.0)) return;
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        cfg_SetEdgeProb(e, fpa_Div(cfg_GetEdgeProb(e), sum));
}

void* cfg_SkipEdgeEmptyPreds(void* edge)
{
    // A ring of empty nodes each entered once would lead the walk round for ever; no walk that
    // ends takes more steps than the graph has nodes.
    int steps =
        edge != nullptr ? graph_GetNodesNumber(cfg_GetNodeGraph(cfg_GetEdgeSource(edge))) : 0;
    while (edge != nullptr) {
        void* src = cfg_GetEdgeSource(edge);
        if (!cfg_IsNodeEmpty(src)) return edge;
        void* pred = cfg_GetNodeFirstPred(src);
        if (pred == nullptr || cfg_GetNextPred(pred) != nullptr || --steps < 0) return nullptr;
        edge = pred;
    }
    return nullptr;
}

// ---- Last action point -------------------------------------------------------------------------

// Whether a wuq operation belongs to the run of control operations that ends its block. The
// meta IR counts as control at the wuq level the block ends (RETVAL, RET, END, BRANCH, SWITCH,
// STOP) and the block starts ENTER and START, never CALL or INVOKE; the run takes INVOKE as well.
// A block start never gets here: the scan stops at the block's first operation.
static bool IsActionRunOperWUQ(void* oper)
{
    wuq_OperName_t name = wuq_GetOperName(oper);
    return wuq_IsOperNameBlockEnd(name) || name == WUQ_OPER_INVOKE;
}

// Scans back from the node's last operation over the run; *run gets its earliest operation or
// null. Returns the operation the scan stopped at.
static void* ScanActionRun(void* node, void** run)
{
    if (metair_IRType != VUSKO_IR_TYPE_WUQ) return cfg_ScanActionRunIRV7N(node, run);
    void* first = cfg_GetNodeFirstOper(node);
    void* x = cfg_GetNodeLastOper(node);
    *run = nullptr;
    while (x != nullptr && x != first && IsActionRunOperWUQ(x)) {
        *run = x;
        x = wuq_AsOper(x)->prev;
    }
    return x;
}

void* cfg_FindLastActionPoint(void* node)
{
    void* run;
    ScanActionRun(node, &run);
    return run;
}

void* cfg_FindLastActionPointPrev(void* node)
{
    void* run;
    return ScanActionRun(node, &run);
}
