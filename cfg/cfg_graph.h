// Control-flow graph of one procedure and the loop-tree graph that hangs off it: the user part of
// graph, node and edge records over the generic graph, their kinds and flag bits, temporary slots.
#ifndef VYQ_CFG_CFG_GRAPH_H
#define VYQ_CFG_CFG_GRAPH_H

#include <cstddef>
#include <cstdint>

#include "support/graph.h"
#include "support/list.h"
#include "support/mem_manager.h"

struct arr_Array_t;
struct hash_Table_r;

// ---- Kinds
// ---------------------------------------------------------------------------------------
enum cfg_GraphType_t : unsigned int {
    CFG_GRAPH_CONTROL = 1,
    CFG_GRAPH_LOOP_TREE = 2,
};

// Spaces of a control-flow graph; a loop tree has the single space CFG_SPACE_LOOP.
enum cfg_Space_t : int {
    CFG_SPACE_CONTROL = 0,
    CFG_SPACE_DOM = 1,
    CFG_SPACE_PDOM = 2,
    CFG_SPACE_DJ = 3,
    CFG_SPACE_RDJ = 4,
    CFG_SPACE_COUNT = 5,
    CFG_SPACE_LOOP = 0,
    CFG_LOOP_SPACE_COUNT = 1,
};
extern const char* const cfg_SpaceNameArray[CFG_SPACE_COUNT];
extern const char* const cfg_LoopSpaceNameArray[CFG_LOOP_SPACE_COUNT];

// Index of the tree levels and of the dominance questions.
enum cfg_TreeType_t : int {
    CFG_TREE_DOM = 0,
    CFG_TREE_PDOM = 1,
};

enum cfg_DJGraphType_t : int {
    CFG_DJ_GRAPH = 0,
    CFG_RDJ_GRAPH = 1,
};

enum cfg_NodeType_t : unsigned int {
    CFG_NODE_NONE = 0,
    CFG_NODE_START = 1,
    CFG_NODE_STOP = 2,
    CFG_NODE_IF = 3,
    CFG_NODE_SIMPLE = 4,
    CFG_NODE_RETURN = 5,
    CFG_NODE_SWITCH = 6,
    CFG_NODE_HYPER = 7,
    CFG_NODE_TMP = 8,
    CFG_NODE_KIND9 = 9,
};

enum cfg_EdgeType_t : unsigned int {
    CFG_EDGE_NONE = 0,
    CFG_EDGE_RETURN = 1,
    CFG_EDGE_SIMPLE = 2,
    CFG_EDGE_SWITCH = 3,
    CFG_EDGE_IF = 4,
    CFG_EDGE_UCF = 5,
    CFG_EDGE_TMP = 6,
    CFG_EDGE_HYPER = 7,
    CFG_EDGE_KIND8 = 8,
};

// Temperature of a node (two bits).
enum cfg_NodeT_t : unsigned int {
    CFG_NODE_T_NONE = 0,
    CFG_NODE_T_NOT_HOT = 1,
    CFG_NODE_T_HOT = 2,
};

// Temporary attribute slots; CFG_TEMP_ATTR_NONE answers a request when both are taken.
enum cfg_TempAttr_t : int {
    CFG_TEMP_ATTR_0 = 0,
    CFG_TEMP_ATTR_1 = 1,
    CFG_TEMP_ATTR_NONE = 3,
};

// Graph states (bits of the graph's state register).
enum : int {
    CFG_GRAPH_STATE_DOM = 0,
    CFG_GRAPH_STATE_PDOM = 1,
    CFG_GRAPH_STATE_DJ = 2,
    CFG_GRAPH_STATE_RDJ = 3,
    CFG_GRAPH_STATE_COUNT = 4,
};

// Procedure states (bits of the wuq procedure's state register) that the graph library reads.
enum : int {
    CFG_PROC_STATE_BLOCKS = 0,
    CFG_PROC_STATE_IRV7N = 1,
    CFG_PROC_STATE_GLOBAL_ENTRIES = 2,
    CFG_PROC_STATE_LANDING_PADS = 3,
    CFG_PROC_STATE_CFG_BUILT = 6,
    CFG_PROC_STATE_UCF_EDGES = 7,
    CFG_PROC_STATE_LOOP_TREE = 8,
    CFG_PROC_STATE_PROFILE = 9,
    CFG_PROC_STATE_ZERO_PROFILE = 11,
    CFG_PROC_STATE_RELINK = 18,
    CFG_PROC_STATE_OPER_NUMBERING = 20, // the procedure's operations carry compact numbers
    CFG_PROC_STATE_NODE_OPER_NUMBERING = 21, // one node's operations carry them
    CFG_PROC_STATE_LDA = 22,
    CFG_PROC_STATE_IRV7N_BOUND = 28,
    CFG_PROC_STATE_REGIONS = 32, // scheduling regions are valid
    CFG_PROC_STATE_DEAD_ALLOWED = 61,
    // The loop dependence analysis keeps a record for the procedure (its loops get their own).
    CFG_PROC_STATE_LDA_DATA = 71,
};

// Kinds of transformation announced to the correctors.
enum cfg_TransformType_t : int {
    CFG_TRANSFORM_DELETE_UNREACH_EDGE = 0,
    CFG_TRANSFORM_DELETE_UNREACH_NODE = 1,
    CFG_TRANSFORM_DELETE_OPER = 2,
    CFG_TRANSFORM_JOIN_NODE = 3,
    CFG_TRANSFORM_DELETE_LOOP = 4,
    CFG_TRANSFORM_MAKE_BRANCH_DG = 5,
    CFG_TRANSFORM_DELETE_OPER_DEPS = 6,
    CFG_TRANSFORM_DELETE_OPER_DG = 7,
    CFG_TRANSFORM_MERGE_EDGES = 8,
    CFG_TRANSFORM_INSERT_NODE_ON_EDGE = 9,
    CFG_TRANSFORM_DELETE_NODE = 10,
    CFG_TRANSFORM_NEW_NODE = 11,
    CFG_TRANSFORM_DELETE_EDGE = 12,
    CFG_TRANSFORM_EXCLUDE_LOOP = 13,
    CFG_TRANSFORM_CHANGE_OUTER_LOOP = 14,
    CFG_TRANSFORM_COUNT = 15,
};
typedef void (*cfg_TransformCorrector_t)(void* first, void* second);

// IR level of a graph's operations.
enum : unsigned int {
    CFG_IR_WUQ = 0,
    CFG_IR_IRV7N = 2,
};

// ---- Records
// ------------------------------------------------------------------------------------- A temporary
// slot: pointer or integer, as the borrower decides.
union cfg_TempSlot_u {
    void* ref;
    int64_t num;
    double real;
};
static_assert(sizeof(cfg_TempSlot_u) == 8, "temporary slots are eight bytes");

// User part of a control-flow graph or of a loop tree.
struct cfg_Graph_r {
    void* proc;      // owning wuq procedure
    void* start;     // entry node; in a loop tree the root loop
    void* stop;      // exit node
    void* loop_tree; // loop tree of a control-flow graph; the control-flow graph of a loop tree
    uint32_t flags;  // CFG_GRAPH_FLAG_*
    hash_Table_r* llc_table;
    arr_Array_t* luc_array;
    mem_Pool_r* ext_pool; // node extension records
    void* ir_data;        // the procedure's irv7n once switched
    unsigned char states[1];
    uint8_t temp_taken[2];
    uint16_t size_limits[3];
    uint16_t kept_block_size_limit;
    arr_Array_t* dj_df_table;
    arr_Array_t* rdj_df_table;
    void* pred_path_info;
    arr_Array_t* dom_reach;
    list_Unit_r* correctors[CFG_TRANSFORM_COUNT];
};

// Graph flag word.
#define CFG_GRAPH_FLAG_KIND_SHIFT 30
#define CFG_GRAPH_FLAG_IR_SHIFT 27
#define CFG_GRAPH_FLAG_IR_MASK (7u << 27)
#define CFG_GRAPH_FLAG_CALL_WEIGHT_ON (1u << 26)
#define CFG_GRAPH_FLAG_JOIN_WEIGHT_SHIFT 10
#define CFG_GRAPH_FLAG_JOIN_WEIGHT_MASK (0xFFFFu << 10)
#define CFG_GRAPH_FLAG_LLC (1u << 8)

#define CFG_NO_SIZE_LIMIT 65535u
#define CFG_DEFAULT_JOIN_WEIGHT 30u

// User part of a control-flow node.
struct cfg_Node_r {
    double counter;   // -1.0 unknown
    void* first_oper; // block start
    void* last_oper;  // block end
    void* loop;       // innermost loop record
    void* phi_list;   // first phi of the def-use graph at the node
    void* ext;        // cfg_NodeExt_r, irv7n procedures only
    cfg_TempSlot_u temp[2];
    int32_t levels[2]; // by cfg_TreeType_t
    uint32_t flags;    // kind in the top four bits, CFG_NODE_FLAG_*
    uint32_t switch_word;
};

#define CFG_NODE_KIND_SHIFT 28
#define CFG_NODE_IPA_CLASS_SHIFT 24
#define CFG_NODE_IPA_CLASS_MASK (0xFu << 24)
#define CFG_NODE_FLAG_LOOP_HEAD (1u << 23)
#define CFG_NODE_FLAG_GLOBAL_ENTRY (1u << 22)
#define CFG_NODE_FLAG_CALL (1u << 21)
#define CFG_NODE_JOIN_ATTR_SHIFT 18
#define CFG_NODE_JOIN_ATTR_MASK (7u << 18)
#define CFG_NODE_FLAG_NEVER_EXEC (1u << 16)
// The same bit as the graph's relinking and clean-up read it: leave the node's edge forms alone.
#define CFG_NODE_FLAG_KEEP_FORM (1u << 16)
#define CFG_NODE_FLAG_MARK15 (1u << 15)
#define CFG_NODE_FLAG_KEEP_BRANCH (1u << 13)
#define CFG_NODE_FLAG_EXT_LIST (1u << 12)
#define CFG_NODE_FLAG_MARK11 (1u << 11)
// Bit 11 as the fall-through layout reads it: a fall-through joins nodes of equal sections.
#define CFG_NODE_FLAG_SECTION (1u << 11)
#define CFG_NODE_TEMPERATURE_SHIFT 9
#define CFG_NODE_TEMPERATURE_MASK (3u << 9)
#define CFG_NODE_FLAG_FALSE_EDGE (1u << 8)
#define CFG_NODE_FLAG_BLACK_HOLE (1u << 6)
// A node that only a UCF edge reaches survives garbage collection with it.
#define CFG_NODE_FLAG_KEEP_UCF (1u << 5)
#define CFG_NODE_FLAG_MARK4 (1u << 4)
#define CFG_NODE_FLAG_MARK3 (1u << 3)
#define CFG_NODE_FLAG_DEAD (1u << 2)
#define CFG_NODE_FLAG_LANDING_PAD (1u << 1)

// Join attribute values.
enum : unsigned int {
    CFG_JOIN_ATTR_NONE = 0,
    CFG_JOIN_ATTR_UNCOND = 1,
    CFG_JOIN_ATTR_CLEARED_ON_COPY = 2,
    CFG_JOIN_ATTR_NEVER = 3,
    CFG_JOIN_ATTR_ASM = 4,
};

// Switch word: alternatives of the node's irv7n switch table in bits 31-21.
#define CFG_NODE_SWITCH_ALTS_SHIFT 21
#define CFG_NODE_SWITCH_ALTS_MASK (0x7FFu << 21)

// Node extension record (irv7n procedures only).
struct cfg_NodeExt_r {
    list_Unit_r* items; // (item, value) pairs, valid with CFG_NODE_FLAG_EXT_LIST
    void* switch_table;
    uint64_t spare;
};
static_assert(sizeof(cfg_NodeExt_r) == 24, "the extension record is three words");

// User part of an edge of space CONTROL.
struct cfg_Edge_r {
    double counter; // -1.0 unknown
    double prob;    // -1.0 unknown
    void* oper;     // what realises the edge in its source block, or null
    cfg_TempSlot_u temp[2];
    int32_t work_num; // -1 at creation
    uint32_t flags;   // kind in the top byte, CFG_EDGE_FLAG_*
};

#define CFG_EDGE_KIND_SHIFT 24
#define CFG_EDGE_FLAG_BACK (1u << 23)
#define CFG_EDGE_FLAG_REGION_BREAK (1u << 22)
#define CFG_EDGE_FLAG_FALL_CANDIDATE (1u << 21)
#define CFG_EDGE_FLAG_FICT (1u << 20)
#define CFG_EDGE_FLAG_DEAD (1u << 19)
#define CFG_EDGE_FLAG_NO_FALL (1u << 18)
#define CFG_EDGE_SWITCH_NUM_SHIFT 7
#define CFG_EDGE_SWITCH_NUM_MASK (0x7FFu << 7)
#define CFG_EDGE_SWITCH_DEFAULT 1024u
// What cfg_InitEdge clears.
#define CFG_EDGE_INIT_CLEAR_MASK 0x00FFFF80u

// ---- Module state
// --------------------------------------------------------------------------------
extern int cfg_Options;          // 1 with "cfg_trace"
extern int cfg_IsCurrentProcWUQ; // the graph now being built is on wuq
extern mem_Pool_r* cfg_GraphPool;

// ---- Record access
// -------------------------------------------------------------------------------
inline cfg_Graph_r* cfg_GetGraphRec(const void* graph)
{
    return (cfg_Graph_r*)graph;
}
inline cfg_Node_r* cfg_GetNodeRec(const void* node)
{
    return (cfg_Node_r*)node;
}
inline cfg_Edge_r* cfg_GetEdgeRec(const void* edge)
{
    return (cfg_Edge_r*)edge;
}

// ---- Graph fields
// --------------------------------------------------------------------------------
inline void* cfg_GetGraphProc(const void* g)
{
    return cfg_GetGraphRec(g)->proc;
}
inline void cfg_SetGraphProc(void* g, void* proc)
{
    cfg_GetGraphRec(g)->proc = proc;
}
inline void* cfg_GetGraphStart(const void* g)
{
    return cfg_GetGraphRec(g)->start;
}
inline void cfg_SetGraphStart(void* g, void* node)
{
    cfg_GetGraphRec(g)->start = node;
}
inline void* cfg_GetGraphStop(const void* g)
{
    return cfg_GetGraphRec(g)->stop;
}
inline void cfg_SetGraphStop(void* g, void* node)
{
    cfg_GetGraphRec(g)->stop = node;
}
inline void* cfg_GetGraphLoopTree(const void* g)
{
    return cfg_GetGraphRec(g)->loop_tree;
}
inline void cfg_SetGraphLoopTree(void* g, void* tree)
{
    cfg_GetGraphRec(g)->loop_tree = tree;
}
inline cfg_GraphType_t cfg_GetGraphType(const void* g)
{
    return (cfg_GraphType_t)(cfg_GetGraphRec(g)->flags >> CFG_GRAPH_FLAG_KIND_SHIFT);
}
inline unsigned cfg_GetGraphIRType(const void* g)
{
    return (cfg_GetGraphRec(g)->flags & CFG_GRAPH_FLAG_IR_MASK) >> CFG_GRAPH_FLAG_IR_SHIFT;
}
inline void cfg_SetGraphIRType(void* g, unsigned ir)
{
    cfg_Graph_r* r = cfg_GetGraphRec(g);
    r->flags = (r->flags & ~CFG_GRAPH_FLAG_IR_MASK) |
               ((ir << CFG_GRAPH_FLAG_IR_SHIFT) & CFG_GRAPH_FLAG_IR_MASK);
}
inline unsigned cfg_IsGraphCallWeightOn(const void* g)
{
    return (cfg_GetGraphRec(g)->flags & CFG_GRAPH_FLAG_CALL_WEIGHT_ON) != 0;
}
inline void cfg_SetGraphCallWeightOn(void* g, unsigned v)
{
    cfg_Graph_r* r = cfg_GetGraphRec(g);
    r->flags = v ? (r->flags | CFG_GRAPH_FLAG_CALL_WEIGHT_ON)
                 : (r->flags & ~CFG_GRAPH_FLAG_CALL_WEIGHT_ON);
}
inline unsigned cfg_IsLLCEnabled(const void* g)
{
    return (cfg_GetGraphRec(g)->flags & CFG_GRAPH_FLAG_LLC) != 0;
}
inline unsigned cfg_GetGraphState(const void* g, int state)
{
    return (cfg_GetGraphRec(g)->states[0] >> state) & 1u;
}
inline void cfg_SetGraphState(void* g, int state, unsigned v)
{
    cfg_Graph_r* r = cfg_GetGraphRec(g);
    r->states[0] =
        (unsigned char)(v ? (r->states[0] | (1u << state)) : (r->states[0] & ~(1u << state)));
}

// ---- Node fields
// ---------------------------------------------------------------------------------
inline cfg_NodeType_t cfg_GetNodeType(const void* n)
{
    return (cfg_NodeType_t)(cfg_GetNodeRec(n)->flags >> CFG_NODE_KIND_SHIFT);
}
inline void cfg_SetNodeType(void* n, cfg_NodeType_t kind)
{
    cfg_Node_r* r = cfg_GetNodeRec(n);
    r->flags = (r->flags & ~(0xFu << CFG_NODE_KIND_SHIFT)) | ((kind & 0xFu) << CFG_NODE_KIND_SHIFT);
}
inline double cfg_GetNodeCounter(const void* n)
{
    return cfg_GetNodeRec(n)->counter;
}
inline void cfg_SetNodeCounter(void* n, double c)
{
    cfg_GetNodeRec(n)->counter = c;
}
inline void* cfg_GetNodeFirstOper(const void* n)
{
    return cfg_GetNodeRec(n)->first_oper;
}
inline void* cfg_GetNodeLastOper(const void* n)
{
    return cfg_GetNodeRec(n)->last_oper;
}
inline void* cfg_GetNodeLoop(const void* n)
{
    return cfg_GetNodeRec(n)->loop;
}
inline void cfg_SetNodeLoop(void* n, void* loop)
{
    cfg_GetNodeRec(n)->loop = loop;
}
inline int cfg_GetNodeTreeLevel(const void* n, cfg_TreeType_t tree)
{
    return cfg_GetNodeRec(n)->levels[tree];
}
inline void cfg_SetNodeTreeLevel(void* n, cfg_TreeType_t tree, int level)
{
    cfg_GetNodeRec(n)->levels[tree] = level;
}
inline unsigned cfg_GetNodeFlag(const void* n, uint32_t bit)
{
    return (cfg_GetNodeRec(n)->flags & bit) != 0;
}
inline void cfg_SetNodeFlag(void* n, uint32_t bit, unsigned v)
{
    cfg_Node_r* r = cfg_GetNodeRec(n);
    r->flags = v ? (r->flags | bit) : (r->flags & ~bit);
}
inline unsigned cfg_IsNodeLoopHead(const void* n)
{
    return cfg_GetNodeFlag(n, CFG_NODE_FLAG_LOOP_HEAD);
}
inline unsigned cfg_IsNodeGlobalEntry(const void* n)
{
    return cfg_GetNodeFlag(n, CFG_NODE_FLAG_GLOBAL_ENTRY);
}
inline unsigned cfg_IsNodeCallMark(const void* n)
{
    return cfg_GetNodeFlag(n, CFG_NODE_FLAG_CALL);
}
inline unsigned cfg_IsNodeNeverExecuted(const void* n)
{
    return cfg_GetNodeFlag(n, CFG_NODE_FLAG_NEVER_EXEC);
}
inline unsigned cfg_IsNodeBlackHole(const void* n)
{
    return cfg_GetNodeFlag(n, CFG_NODE_FLAG_BLACK_HOLE);
}
inline unsigned cfg_IsNodeLandingPad(const void* n)
{
    return cfg_GetNodeFlag(n, CFG_NODE_FLAG_LANDING_PAD);
}
inline unsigned cfg_GetNodeJoinAttr(const void* n)
{
    return (cfg_GetNodeRec(n)->flags & CFG_NODE_JOIN_ATTR_MASK) >> CFG_NODE_JOIN_ATTR_SHIFT;
}
inline void cfg_SetNodeJoinAttr(void* n, unsigned v)
{
    cfg_Node_r* r = cfg_GetNodeRec(n);
    r->flags = (r->flags & ~CFG_NODE_JOIN_ATTR_MASK) |
               ((v << CFG_NODE_JOIN_ATTR_SHIFT) & CFG_NODE_JOIN_ATTR_MASK);
}
inline cfg_NodeT_t cfg_GetNodeTemperature(const void* n)
{
    return (cfg_NodeT_t)((cfg_GetNodeRec(n)->flags & CFG_NODE_TEMPERATURE_MASK) >>
                         CFG_NODE_TEMPERATURE_SHIFT);
}
inline void cfg_SetNodeTemperature(void* n, cfg_NodeT_t t)
{
    cfg_Node_r* r = cfg_GetNodeRec(n);
    r->flags = (r->flags & ~CFG_NODE_TEMPERATURE_MASK) |
               ((t << CFG_NODE_TEMPERATURE_SHIFT) & CFG_NODE_TEMPERATURE_MASK);
}
inline unsigned cfg_GetNodeIPAClass(const void* n)
{
    return (cfg_GetNodeRec(n)->flags & CFG_NODE_IPA_CLASS_MASK) >> CFG_NODE_IPA_CLASS_SHIFT;
}
inline void cfg_SetNodeIPAClass(void* n, unsigned v)
{
    cfg_Node_r* r = cfg_GetNodeRec(n);
    r->flags = (r->flags & ~CFG_NODE_IPA_CLASS_MASK) |
               ((v << CFG_NODE_IPA_CLASS_SHIFT) & CFG_NODE_IPA_CLASS_MASK);
}
inline unsigned cfg_GetNodeSwitchAltsNum(const void* n)
{
    return cfg_GetNodeRec(n)->switch_word >> CFG_NODE_SWITCH_ALTS_SHIFT;
}
inline void cfg_SetNodeSwitchAltsNum(void* n, unsigned v)
{
    cfg_Node_r* r = cfg_GetNodeRec(n);
    r->switch_word = (r->switch_word & ~CFG_NODE_SWITCH_ALTS_MASK) |
                     ((v << CFG_NODE_SWITCH_ALTS_SHIFT) & CFG_NODE_SWITCH_ALTS_MASK);
}
inline cfg_NodeExt_r* cfg_GetNodeExt(const void* n)
{
    return (cfg_NodeExt_r*)cfg_GetNodeRec(n)->ext;
}
inline void* cfg_GetNodeGraph(const void* n)
{
    return graph_GetNodeGraph(n);
}

// ---- Edge fields
// ---------------------------------------------------------------------------------
inline cfg_EdgeType_t cfg_GetEdgeType(const void* e)
{
    return (cfg_EdgeType_t)(cfg_GetEdgeRec(e)->flags >> CFG_EDGE_KIND_SHIFT);
}
inline void cfg_SetEdgeType(void* e, cfg_EdgeType_t kind)
{
    cfg_Edge_r* r = cfg_GetEdgeRec(e);
    r->flags = (r->flags & 0x00FFFFFFu) | ((kind & 0xFFu) << CFG_EDGE_KIND_SHIFT);
}
inline double cfg_GetEdgeCounter(const void* e)
{
    return cfg_GetEdgeRec(e)->counter;
}
inline void cfg_SetEdgeCounter(void* e, double c)
{
    cfg_GetEdgeRec(e)->counter = c;
}
inline double cfg_GetEdgeProb(const void* e)
{
    return cfg_GetEdgeRec(e)->prob;
}
inline void cfg_SetEdgeProb(void* e, double p)
{
    cfg_GetEdgeRec(e)->prob = p;
}
inline void* cfg_GetEdgeOper(const void* e)
{
    return cfg_GetEdgeRec(e)->oper;
}
inline void cfg_SetEdgeOper(void* e, void* oper)
{
    cfg_GetEdgeRec(e)->oper = oper;
}
inline unsigned cfg_GetEdgeFlag(const void* e, uint32_t bit)
{
    return (cfg_GetEdgeRec(e)->flags & bit) != 0;
}
inline void cfg_SetEdgeFlag(void* e, uint32_t bit, unsigned v)
{
    cfg_Edge_r* r = cfg_GetEdgeRec(e);
    r->flags = v ? (r->flags | bit) : (r->flags & ~bit);
}
inline unsigned cfg_IsEdgeBack(const void* e)
{
    return cfg_GetEdgeFlag(e, CFG_EDGE_FLAG_BACK);
}
inline unsigned cfg_IsEdgeFict(const void* e)
{
    return cfg_GetEdgeFlag(e, CFG_EDGE_FLAG_FICT);
}
inline unsigned cfg_IsEdgeDead(const void* e)
{
    return cfg_GetEdgeFlag(e, CFG_EDGE_FLAG_DEAD);
}
inline unsigned cfg_IsEdgeRegionBreak(const void* e)
{
    return cfg_GetEdgeFlag(e, CFG_EDGE_FLAG_REGION_BREAK);
}
inline unsigned cfg_GetEdgeSwitchNum(const void* e)
{
    return (cfg_GetEdgeRec(e)->flags & CFG_EDGE_SWITCH_NUM_MASK) >> CFG_EDGE_SWITCH_NUM_SHIFT;
}
inline void cfg_SetEdgeSwitchNum(void* e, unsigned v)
{
    cfg_Edge_r* r = cfg_GetEdgeRec(e);
    r->flags = (r->flags & ~CFG_EDGE_SWITCH_NUM_MASK) |
               ((v << CFG_EDGE_SWITCH_NUM_SHIFT) & CFG_EDGE_SWITCH_NUM_MASK);
}
inline void* cfg_GetEdgeSource(const void* e)
{
    return graph_GetEdgeNode(e, GRAPH_DIR_PRED);
}
inline void* cfg_GetEdgeTarget(const void* e)
{
    return graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
}

// ---- Edge iteration in space CONTROL
// -------------------------------------------------------------
inline void* cfg_GetNodeFirstSucc(const void* n)
{
    return graph_GetNodeFirstEdgeInSpace(n, GRAPH_DIR_SUCC, CFG_SPACE_CONTROL);
}
inline void* cfg_GetNodeFirstPred(const void* n)
{
    return graph_GetNodeFirstEdgeInSpace(n, GRAPH_DIR_PRED, CFG_SPACE_CONTROL);
}
inline void* cfg_GetNextSucc(const void* e)
{
    return graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC);
}
inline void* cfg_GetNextPred(const void* e)
{
    return graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED);
}

// ---- Module
// --------------------------------------------------------------------------------------
void cfg_Init();
void cfg_Finish();
void cfg_EnableCounterRangeCheck();
unsigned cfg_IsCounterRangeCheckEnabled();
void cfg_SetCurrentProcWUQ(int flag);

// ---- Graphs
// -------------------------------------------------------------------------------------- Any kind
// other than CFG_GRAPH_CONTROL makes a loop tree.
void* cfg_InitGraph(cfg_GraphType_t kind, unsigned keptBlockSizeLimit);
void cfg_DeleteIsolatedGraph(void* graph);
int cfg_SaveCurEdgeNum(void* graph);
void cfg_RestoreCurEdgeNum(void* graph, int num);
void* cfg_GetProcLoopTree(void* proc);
void cfg_CorrectionProcRefLoopTree(void* proc, void* newProc);
void cfg_CorrectionProcRefCFGraph(void* proc, void* newProc);
unsigned cfg_GetCallOperJoinWeight(void* graph);
void cfg_SetCallOperJoinWeight(void* graph, unsigned weight);
void cfg_SetLLCTable(void* graph, hash_Table_r* table);
void cfg_SetLUCArray(void* graph, arr_Array_t* array);
void cfg_SetLLCEnabled(void* graph, unsigned flag);
void cfg_SetGraphNodesDomFrontTbl(void* graph, arr_Array_t* table, cfg_DJGraphType_t kind);
void* cfg_GetGraphFirstReturnNode(void* graph);
void* cfg_GetGraphNextReturnNode(void* node);

// ---- Nodes
// ---------------------------------------------------------------------------------------
void* cfg_InitNode(void* graph);
void cfg_CreateNodesExtPool(void* graph);
void cfg_InitNodesExtendedPart(void* proc);
cfg_NodeExt_r* cfg_GetNodeExtCopy(void* node, void* graph);
void cfg_DeleteNodeExt(void* node);
// 0 stop and temporary nodes, 2 a global entry, else 1.
int cfg_GetNodeLabelType(void* node);
void* cfg_GetNodeRealLoop(void* node);
int cfg_IsLoopInBlackhole(void* loop, int walkFlag);

// ---- Edges
// --------------------------------------------------------------------------------------- Only
// space CONTROL; another space is an internal compiler error.
void* cfg_InitEdge(void* from, void* to, cfg_Space_t space);
int cfg_IsNotEdgeBackFunc(void* edge);
int cfg_IsEdgeAlwaysZero(void* edge);
void* cfg_GetFirstSuccExUCF(void* node);
void* cfg_GetNextSuccExUCF(void* edge);
void* cfg_GetFirstPredExUCF(void* node);
int cfg_GetNodePredsNumberExUCF(void* node);

// ---- Temporary slots
// -----------------------------------------------------------------------------
cfg_TempAttr_t cfg_AllocNewTempAttr(void* graph);
void cfg_FreeTempAttr(void* graph, cfg_TempAttr_t slot);
void cfg_InitEdgeTempAttrs(void* edge);

// The correctors that every graph edit announces itself to.
#include "cfg/cfg_corrector.h"

#endif
