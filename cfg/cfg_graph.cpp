// Control-flow graph records over the generic graph: making graphs, nodes and edges, their
// extension records, temporary slots and the small queries every graph phase shares.
#include "cfg/cfg_graph.h"

#include <cstring>

#include "cfg/cfg_build.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_switchv7n.h"
#include "support/array.h"
#include "support/graph_walk.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/pending.h"
#include "support/scr.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_module.h"

const char* const cfg_SpaceNameArray[CFG_SPACE_COUNT] = {"CONTROL", "DOM", "PDOM", "DJ", "RDJ"};
const char* const cfg_LoopSpaceNameArray[CFG_LOOP_SPACE_COUNT] = {"LOOP"};

int cfg_Options = 0;
int cfg_IsCurrentProcWUQ = 0;
mem_Pool_r* cfg_GraphPool = nullptr;
static unsigned cfg_CounterRangeCheck = 0;

// Pool modes of the graphs' own node and edge pools: a second attribute slot.
#define CFG_POOL_ATTRS 2
#define CFG_EXT_PER_BLOCK 32

// ---- Module
// --------------------------------------------------------------------------------------

void cfg_Init()
{
    // VYQ_PENDING("wuq_InitPackSemantic"): optional until whole-program packing exists; the "cfg"
    // semantic (version 0, procedure state 6) is registered once the persistence offers it.
    list_Unit_r* refs = wuq_ContextInfo.proc_copy_correctors;
    list_Func_t corr = (list_Func_t)&cfg_CorrectionProcRefCFGraph;
    if (refs != nullptr && list_FindFunc(list_First(refs), corr) == nullptr)
        list_SetFunc(list_InsertDir(refs, 0), corr);
    cfg_Options = scr_GetBoolOptionWithDefault("cfg_trace", 0) ? 1 : 0;
    if (cfg_TransformCorrectorsListPool == nullptr)
        cfg_TransformCorrectorsListPool = list_NewPool(0);
}

void cfg_Finish() {}

void cfg_EnableCounterRangeCheck()
{
    cfg_CounterRangeCheck = 1;
}

unsigned cfg_IsCounterRangeCheckEnabled()
{
    return cfg_CounterRangeCheck;
}

void cfg_SetCurrentProcWUQ(int flag)
{
    cfg_IsCurrentProcWUQ = flag;
}

// ---- Graphs
// --------------------------------------------------------------------------------------

void* cfg_InitGraph(cfg_GraphType_t kind, unsigned keptBlockSizeLimit)
{
    if (cfg_GraphPool == nullptr) cfg_GraphPool = graph_NewGraphPool(sizeof(cfg_Graph_r), 0, 1);
    bool control = kind == CFG_GRAPH_CONTROL;
    if (!control) kind = CFG_GRAPH_LOOP_TREE;
    void* graph = control
                      ? graph_NewGraph(cfg_GraphPool, CFG_SPACE_COUNT, 1, 1, 0, sizeof(cfg_Edge_r),
                                       sizeof(cfg_Node_r), CFG_POOL_ATTRS, CFG_POOL_ATTRS)
                      : graph_NewGraph(cfg_GraphPool, CFG_LOOP_SPACE_COUNT, 1, 1, 0, 8,
                                       sizeof(cfg_Loop_r), CFG_POOL_ATTRS, CFG_POOL_ATTRS);
    graph_SetGraphSpaceNames(graph, control ? cfg_SpaceNameArray : cfg_LoopSpaceNameArray);
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    std::memset(g, 0, sizeof *g);
    g->flags = (kind << CFG_GRAPH_FLAG_KIND_SHIFT) |
               (CFG_DEFAULT_JOIN_WEIGHT << CFG_GRAPH_FLAG_JOIN_WEIGHT_SHIFT);
    for (uint16_t& limit : g->size_limits)
        limit = (uint16_t)CFG_NO_SIZE_LIMIT;
    g->kept_block_size_limit = (uint16_t)keptBlockSizeLimit;
    g->states[0] = 0;
    return graph;
}

void cfg_DeleteIsolatedGraph(void* graph)
{
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    if (g->ext_pool != nullptr) {
        mem_DeletePool(g->ext_pool);
        g->ext_pool = nullptr;
    }
    // A loop tree's linear coding goes with the tree.
    if (cfg_IsLLCEnabled(graph)) {
        hash_DeleteTable(g->llc_table);
        arr_DeleteArray(g->luc_array);
        g->llc_table = nullptr;
        g->luc_array = nullptr;
        cfg_SetLLCEnabled(graph, 0);
    }
    // Edges of the trees' own pools are freed one by one; the standard pools go whole.
    graph_DeleteIsolatedGraph(graph, 0);
}

int cfg_SaveCurEdgeNum(void* graph)
{
    return graph_GetGraphCurEdgeNum(graph);
}

void cfg_RestoreCurEdgeNum(void* graph, int num)
{
    graph_SetGraphCurEdgeNum(graph, num);
}

void* cfg_GetProcLoopTree(void* proc)
{
    void* graph = ((wuq_Proc_r*)proc)->cfg;
    return graph != nullptr ? cfg_GetGraphLoopTree(graph) : nullptr;
}

void cfg_CorrectionProcRefLoopTree(void* proc, void* newProc)
{
    void* tree = cfg_GetProcLoopTree(proc);
    if (tree != nullptr) cfg_SetGraphProc(tree, newProc);
}

void cfg_CorrectionProcRefCFGraph(void* proc, void* newProc)
{
    void* graph = ((wuq_Proc_r*)proc)->cfg;
    if (graph == nullptr) return;
    cfg_LinkGraphWithSource(graph, newProc, nullptr);
}

unsigned cfg_GetCallOperJoinWeight(void* graph)
{
    return (cfg_GetGraphRec(graph)->flags & CFG_GRAPH_FLAG_JOIN_WEIGHT_MASK) >>
           CFG_GRAPH_FLAG_JOIN_WEIGHT_SHIFT;
}

void cfg_SetCallOperJoinWeight(void* graph, unsigned weight)
{
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    g->flags = (g->flags & ~CFG_GRAPH_FLAG_JOIN_WEIGHT_MASK) |
               ((weight << CFG_GRAPH_FLAG_JOIN_WEIGHT_SHIFT) & CFG_GRAPH_FLAG_JOIN_WEIGHT_MASK);
}

void cfg_SetLLCTable(void* graph, hash_Table_r* table)
{
    cfg_GetGraphRec(graph)->llc_table = table;
}

void cfg_SetLUCArray(void* graph, arr_Array_t* array)
{
    cfg_GetGraphRec(graph)->luc_array = array;
}

void cfg_SetLLCEnabled(void* graph, unsigned flag)
{
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    g->flags = flag ? (g->flags | CFG_GRAPH_FLAG_LLC) : (g->flags & ~CFG_GRAPH_FLAG_LLC);
}

void cfg_SetGraphNodesDomFrontTbl(void* graph, arr_Array_t* table, cfg_DJGraphType_t kind)
{
    if (kind == CFG_DJ_GRAPH)
        cfg_GetGraphRec(graph)->dj_df_table = table;
    else
        cfg_GetGraphRec(graph)->rdj_df_table = table;
}

void* cfg_GetGraphFirstReturnNode(void* graph)
{
    void* stop = cfg_GetGraphStop(graph);
    if (stop == nullptr) return nullptr;
    void* e = cfg_GetNodeFirstPred(stop);
    return e != nullptr ? cfg_GetEdgeSource(e) : nullptr;
}

void* cfg_GetGraphNextReturnNode(void* node)
{
    void* e = cfg_GetNodeFirstSucc(node);
    if (e == nullptr) return nullptr;
    void* next = cfg_GetNextPred(e);
    return next != nullptr ? cfg_GetEdgeSource(next) : nullptr;
}

// ---- Nodes
// ---------------------------------------------------------------------------------------

static cfg_NodeExt_r* cfg_NewNodeExt(void* graph)
{
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    if (g->ext_pool == nullptr) cfg_CreateNodesExtPool(graph);
    cfg_NodeExt_r* ext = (cfg_NodeExt_r*)mem_NewEntry(g->ext_pool);
    std::memset(ext, 0, sizeof *ext);
    return ext;
}

void* cfg_InitNode(void* graph)
{
    void* node = graph_InitNode(graph, nullptr);
    cfg_Node_r* n = cfg_GetNodeRec(node);
    std::memset(n, 0, sizeof *n);
    n->counter = -1.0;
    void* proc = cfg_GetGraphProc(graph);
    if (proc != nullptr && wuq_GetProcState(proc, CFG_PROC_STATE_IRV7N))
        n->ext = cfg_NewNodeExt(graph);
    cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_NEW_NODE, node, nullptr);
    return node;
}

void cfg_CreateNodesExtPool(void* graph)
{
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    if (g->ext_pool == nullptr)
        g->ext_pool = mem_NewPoolFixed(sizeof(cfg_NodeExt_r), CFG_EXT_PER_BLOCK);
}

void cfg_InitNodesExtendedPart(void* proc)
{
    void* graph = ((wuq_Proc_r*)proc)->cfg;
    if (graph == nullptr) return;
    cfg_CreateNodesExtPool(graph);
    for (void* node = graph_GetFirstNode(graph); node != nullptr; node = graph_GetNextNode(node))
        cfg_GetNodeRec(node)->ext = cfg_NewNodeExt(graph);
}

cfg_NodeExt_r* cfg_GetNodeExtCopy(void* node, void* graph)
{
    cfg_NodeExt_r* ext = cfg_GetNodeExt(node);
    if (ext == nullptr) return nullptr;
    cfg_NodeExt_r* copy = cfg_NewNodeExt(graph);
    copy->switch_table = ext->switch_table;
    return copy;
}

void cfg_DeleteNodeExt(void* node)
{
    cfg_Node_r* n = cfg_GetNodeRec(node);
    cfg_NodeExt_r* ext = (cfg_NodeExt_r*)n->ext;
    if (ext == nullptr) return;
    if (ext->items != nullptr) list_DeleteDir(ext->items, 0);
    // A node's table is its own: a copied switch node gets a new one (cfg_CopyIRV7NSwitchTable).
    if (ext->switch_table != nullptr) cfg_DropNodeSwitchTable(node);
    mem_Pool_r* pool = mem_GetEntryPool(ext);
    if (pool != nullptr && (pool->flags & MEM_FLAG_FIXED) != 0) mem_FreeEntry(ext);
    n->ext = nullptr;
    cfg_SetNodeFlag(node, CFG_NODE_FLAG_EXT_LIST, 0);
}

int cfg_GetNodeLabelType(void* node)
{
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    if (kind == CFG_NODE_STOP || kind == CFG_NODE_TMP) return 0;
    return cfg_IsNodeGlobalEntry(node) ? 2 : 1;
}

// The loop's parent in the loop tree, or null for the root.
static void* cfg_GetParentLoop(void* loop)
{
    void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP);
    return e != nullptr ? graph_GetEdgeNode(e, GRAPH_DIR_PRED) : nullptr;
}

void* cfg_GetNodeRealLoop(void* node)
{
    void* loop = cfg_GetNodeLoop(node);
    return loop != nullptr && cfg_GetParentLoop(loop) != nullptr ? loop : nullptr;
}

int cfg_IsLoopInBlackhole(void* loop, int walkFlag)
{
    void* head = cfg_GetLoopHead(loop);
    if (head != nullptr && cfg_IsNodeBlackHole(head)) return 1;
    list_Unit_r* nodes = cfg_MakeLoopRPONodeList(loop, walkFlag);
    int found = 0;
    for (list_Unit_r* u = list_First(nodes); u != nullptr && !found; u = u->next)
        found = cfg_IsNodeBlackHole(list_GetRef(u)) != 0;
    list_DeleteDir(nodes, 0);
    return found;
}

// ---- Edges
// ---------------------------------------------------------------------------------------

void* cfg_InitEdge(void* from, void* to, cfg_Space_t space)
{
    VYQ_CHECK(space == CFG_SPACE_CONTROL, "control-flow edge in another space");
    void* edge = graph_MakeEdgeInSpace(nullptr, from, to, CFG_SPACE_CONTROL);
    cfg_Edge_r* e = cfg_GetEdgeRec(edge);
    e->counter = -1.0;
    e->prob = -1.0;
    e->oper = nullptr;
    e->temp[0].num = 0;
    e->temp[1].num = 0;
    e->work_num = -1;
    // A unit taken back from the free list still holds its former edge's kind and low bits;
    // a new edge starts with none of them.
    e->flags = 0;
    return edge;
}

int cfg_IsNotEdgeBackFunc(void* edge)
{
    return !cfg_IsEdgeBack(edge);
}

int cfg_IsEdgeAlwaysZero(void* edge)
{
    void* loop = cfg_GetNodeLoop(cfg_GetEdgeSource(edge));
    // The cheap test first: the exit question needs the loop walks.
    if (loop != nullptr && cfg_IsLoopItersAccuracyFail(loop) && cfg_IsEdgeLoopExit(edge, loop))
        return 1;
    if (cfg_IsEdgeDead(edge)) {
        void* proc = cfg_GetGraphProc(graph_GetNodeGraph(cfg_GetEdgeSource(edge)));
        if (proc == nullptr || !wuq_GetProcState(proc, CFG_PROC_STATE_DEAD_ALLOWED)) return 1;
    }
    return cfg_IsNodeNeverExecuted(cfg_GetEdgeTarget(edge)) ? 1 : 0;
}

static void* cfg_SkipUCF(void* edge, graph_Dir_t dir)
{
    while (edge != nullptr && cfg_GetEdgeType(edge) == CFG_EDGE_UCF)
        edge = graph_GetEdgeNextInSpace(edge, dir);
    return edge;
}

void* cfg_GetFirstSuccExUCF(void* node)
{
    return cfg_SkipUCF(cfg_GetNodeFirstSucc(node), GRAPH_DIR_SUCC);
}

void* cfg_GetNextSuccExUCF(void* edge)
{
    return cfg_SkipUCF(cfg_GetNextSucc(edge), GRAPH_DIR_SUCC);
}

void* cfg_GetFirstPredExUCF(void* node)
{
    return cfg_SkipUCF(cfg_GetNodeFirstPred(node), GRAPH_DIR_PRED);
}

int cfg_GetNodePredsNumberExUCF(void* node)
{
    int n = 0;
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
        if (cfg_GetEdgeType(e) != CFG_EDGE_UCF) n++;
    return n;
}

// ---- Temporary slots
// -----------------------------------------------------------------------------

cfg_TempAttr_t cfg_AllocNewTempAttr(void* graph)
{
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    for (int slot = 0; slot < 2; slot++)
        if (!g->temp_taken[slot]) {
            g->temp_taken[slot] = 1;
            return (cfg_TempAttr_t)slot;
        }
    return CFG_TEMP_ATTR_NONE;
}

void cfg_FreeTempAttr(void* graph, cfg_TempAttr_t slot)
{
    if (slot == CFG_TEMP_ATTR_0 || slot == CFG_TEMP_ATTR_1)
        cfg_GetGraphRec(graph)->temp_taken[slot] = 0;
}

void cfg_InitEdgeTempAttrs(void* edge)
{
    cfg_Edge_r* e = cfg_GetEdgeRec(edge);
    e->temp[0].num = 0;
    e->temp[1].num = 0;
}
