// Switch expansion: the driver and its settings, the expansion of one switch into a chain of
// search-tree nodes, the fork and leaf builders with their range, table and bit tests, and the
// preparation that the point "clear" runs.
#include "loops/mco_switch.h"

#include <algorithm>
#include <deque>

#include "cfg/cfg_build.h"
#include "cfg/cfg_convert.h"
#include "cfg/cfg_delete.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopcorrect.h"
#include "cfg/cfg_looptree.h"
#include "compiler/vusko_options.h"
#include "ipa/ipa_strset.h"
#include "loops/mco_switch_int.h"
#include "profile/prof_correct.h"
#include "support/arith/fpa.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/pending.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "support/ui_message.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procflags.h"
#include "wuq/wuq_struct.h"

// Procedure states the driver reads.
enum : int {
    MCO_PROC_STATE_REAL_PROFILE = 10,
    MCO_PROC_STATE_HAS_SWITCH = 46,
};

int mco_NeedSwitchOptimization = 1;
int mco_IsCodeSizeSavingModeEnable = 0;
int mco_BSTMaxLeafSize = 3;
int mco_JumpTblMinSize = 6;
int mco_JumpTblAddToMinSize = 0;
double mco_JumpTblMinDensity = 0.1;
double mco_TblBypassPortion = 0.05;
int mco_Pow2MinSize = 3;
int mco_ShiftMaskMaxTargNum = 3;
int mco_ShiftMaskMinCMPNum[6] = {0, 3, 4, 6, 8, 9};
int mco_LeakyShiftMaskAdditionalMinSize = 2;
double mco_HoistingProb = 0.2;
int mco_HoistingMaxNum = 5;
double mco_HoistingAddOperFactor = 3.0;
std::vector<double> mco_HoistingThresholdProbArray;
int mco_MinNumOfClustersForSwHi = 3;
int mco_IsProfile = 0;

static std::deque<mco_BSTNode_r> BSTNodes;

static bool IsOption(const char* key)
{
    return scr_GetBoolOptionWithDefault(key, 0) != 0;
}

// ---- Settings ----------------------------------------------------------------------------------

// An integer setting outside its range would divide by zero or hand a fork fewer than two
// clusters further on; it is the user's error, named with its range.
static int ReadInt(const char* key, long dflt, long low, long high)
{
    long v = scr_GetIntOptionWithDefault(key, dflt);
    if (v < low || v > high)
        ui_UserError(ui_Text("option \"%s\" is %ld; it must lie in %ld..%ld",
                             "параметр \"%s\" равен %ld; допустимы значения %ld..%ld"_koi8),
                     key, v, low, high);
    return (int)v;
}

static double ReadFloat(const char* key, double dflt, double low, double high)
{
    double v = scr_GetFloatOptionWithDefault(key, dflt);
    if (!(v >= low && v <= high))
        ui_UserError(ui_Text("option \"%s\" is %g; it must lie in %g..%g",
                             "параметр \"%s\" равен %g; допустимы значения %g..%g"_koi8),
                     key, v, low, high);
    return v;
}

static void InitSwitchOptimizations(void* proc)
{
    BSTNodes.clear();
    mco_InitClusterPool();
    mco_ClearDarkZones();
    unsigned level = wuq_GetProcOptimizeLevel(proc);
    if (level == 7) {
        mco_NeedSwitchOptimization =
            mco_NeedSwitchOptimization && scr_GetBoolOptionWithDefault("optimize_switch", 0);
        mco_IsCodeSizeSavingModeEnable = scr_GetBoolOptionWithDefault("size_saving_mode", 0) != 0;
        if (vusko_IsOptDisabled("MCO_SWITCH")) mco_NeedSwitchOptimization = 0;
    } else {
        mco_IsCodeSizeSavingModeEnable = level == 2;
        mco_NeedSwitchOptimization = mco_NeedSwitchOptimization && level > 1;
    }
    mco_BSTMaxLeafSize = ReadInt("switch_leaf_max_size", 3, 1, 1024);
    mco_JumpTblMinSize = ReadInt("jump_tbl_min_size", 6, 1, MCO_JUMP_TABLE_MAX_SPAN);
    mco_JumpTblAddToMinSize =
        ReadInt("jump_tbl_add_to_min_size_for_innermost", 0, 0, MCO_JUMP_TABLE_MAX_SPAN);
    mco_JumpTblMinDensity =
        ReadFloat("jump_tbl_min_density", mco_IsCodeSizeSavingModeEnable ? 0.4 : 0.1, 0.0, 1.0);
    mco_TblBypassPortion = ReadFloat("jump_tbl_bypass_init_prob", 0.05, 0.0, 1.0);
    // The power-of-two share divides by 10 less this size.
    mco_Pow2MinSize = ReadInt("pow2_min_size", 3, 1, 9);
    mco_ShiftMaskMaxTargNum = ReadInt("shift_mask_max_targ_num", 3, 1, 5);
    static const char* const cmp_keys[6] = {nullptr,
                                            "shift_mask_min_cmp_num_1",
                                            "shift_mask_min_cmp_num_2",
                                            "shift_mask_min_cmp_num_3",
                                            "shift_mask_min_cmp_num_4",
                                            "shift_mask_min_cmp_num_5"};
    static const int cmp_dflt[6] = {0, 3, 4, 6, 8, 9};
    for (int i = 1; i <= 5; i++)
        mco_ShiftMaskMinCMPNum[i] = ReadInt(cmp_keys[i], cmp_dflt[i], 1, 64);
    mco_LeakyShiftMaskAdditionalMinSize = ReadInt("leaky_shift_mask_additional_min_size", 2, 1, 64);
    mco_HoistingProb = ReadFloat("switch_hoisting_prob", 0.2, 0.0, 1.0);
    mco_HoistingMaxNum = ReadInt("switch_hoisting_max_num", 5, 0, 64);
    mco_HoistingAddOperFactor = ReadFloat("switch_hoisting_add_oper_factor", 3.0, 0.0, 1e6);
    mco_MinNumOfClustersForSwHi = ReadInt("switch_min_num_of_clusters_for_swhi", 3, 1, 1 << 20);
    mco_IsProfile = wuq_GetProcState(proc, CFG_PROC_STATE_PROFILE) != 0;
    mco_CalcHoistingThresholds();
}

void mco_CalcHoistingThresholds()
{
    mco_HoistingThresholdProbArray.assign((size_t)mco_HoistingMaxNum, 0.0);
    double b = 100.0, c = 0.0;
    for (int i = 0; i < mco_HoistingMaxNum; i++) {
        c = fpa_Add(c, fpa_Mul(b, mco_HoistingProb));
        b = fpa_Sub(b, fpa_Mul(b, mco_HoistingProb));
        mco_HoistingThresholdProbArray[(size_t)i] = c;
    }
}

static void FinishSwitchOptimizations()
{
    BSTNodes.clear();
    mco_ClearDarkZones();
    mco_DeleteClusterPool();
    mco_HoistingThresholdProbArray.clear();
}

// ---- Operations --------------------------------------------------------------------------------

static void* LexBlock = nullptr; // the lexical block of the switch being expanded
static void* CurProc = nullptr;

// Operations made one after another from `last` on, then linked to the former successor.
struct Chain {
    wuq_Oper_r* next;
    void* last;
};
static Chain ChainAfter(void* at)
{
    return {wuq_AsOper(at)->next, at};
}
static void* Put(Chain& c, void* op)
{
    if (wuq_IsOperLexBlockRequired(op)) wuq_AsOper(op)->lex_block = LexBlock;
    c.last = op;
    return op;
}
static void Close(Chain& c)
{
    wuq_LinkOpers(c.last, c.next);
}

static void* Const(int64_t v, void* cls)
{
    return wuq_MakeConstIntHost(cls, (uint64_t)v);
}

static void* NewVirtVar(void* cls, void* proc)
{
    wuq_Obj_r* v = wuq_AsObj(wuq_NewVirtObj(cls, proc));
    v->marks_d |= WUQ_OBJD_WRITTEN | WUQ_OBJD_READ;
    return v;
}

// The selector read again in the node: a new READ of its object first in the block, or a copy
// of the constant.
static void* CopyOperSelectorReading(void* sel, void* node)
{
    wuq_Oper_r* x = wuq_AsOper(sel);
    Chain c = ChainAfter(cfg_GetNodeFirstOper(node));
    void* r;
    if (x->name == WUQ_OPER_READ && (x->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0) {
        r = Put(c, wuq_MakeOperRead(x->arg1, 1, c.last));
    } else {
        VYQ_CHECK(x->name == WUQ_OPER_CONST, "switch selector neither read nor const");
        r = Put(c, wuq_MakeOperConst(x->arg1, c.last));
    }
    Close(c);
    return r;
}

static void* OutEdge(void* node)
{
    return cfg_GetNodeFirstSucc(node);
}

static void SetBack(void* edge, unsigned b)
{
    cfg_SetEdgeFlag(edge, CFG_EDGE_FLAG_BACK, b);
}

static double Known(double x)
{
    return fpa_IsGrt(x, 0.0) ? x : 0.0;
}

// ---- Node conversions --------------------------------------------------------------------------

static void* DefaultEdge(void* node)
{
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
        wuq_LabelEntry_r* l = (wuq_LabelEntry_r*)cfg_GetEdgeOper(e);
        if (l != nullptr && l->case_value == nullptr) return e;
    }
    return nullptr;
}

// The switch node keeps only its default edge, ended by a plain END; the edge keeps its counter.
static void* SwitchToEnd(void* node)
{
    void* d = DefaultEdge(node);
    VYQ_CHECK(d != nullptr, "switch without a default edge");
    double counter = cfg_GetEdgeCounter(d), prob = cfg_GetEdgeProb(d);
    cfg_ConvertNode2Simple(node, d, 0, nullptr);
    cfg_SetNodeType(node, CFG_NODE_SIMPLE);
    cfg_SetEdgeType(d, CFG_EDGE_SIMPLE);
    cfg_SetEdgeCounter(d, counter);
    cfg_SetEdgeProb(d, prob);
    wuq_AsOper(cfg_GetNodeLastOper(node))->lex_block = LexBlock;
    return d;
}

static void ExpandTrivialSwitch(void* node)
{
    void* d = SwitchToEnd(node);
    if (mco_IsProfile) {
        cfg_SetEdgeCounter(d, Known(cfg_GetNodeCounter(node)));
        cfg_SetEdgeProb(d, fpa_IsZero(cfg_GetEdgeCounter(d)) ? 0.0 : 1.0);
    }
}

// Every search node reads the selector again, so it must be a plain read of a variable or a
// constant; anything else, and a volatile read (which must happen once), is kept in a new
// variable first.
static void* Switch2Simple(void* node)
{
    wuq_Oper_r* sw = wuq_AsOper(cfg_GetNodeLastOper(node));
    wuq_Oper_r* sel = wuq_AsOper(sw->arg1);
    void* obj = nullptr;
    void* k = nullptr;
    if (sel == sw->prev && sel->name == WUQ_OPER_CONST) {
        k = sel->arg1;
    } else if (sel == sw->prev && sel->name == WUQ_OPER_READ &&
               (sel->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0 &&
               (sel->flags & WUQ_OPER_FLAG_VOLATILE) == 0) {
        obj = sel->arg1;
    } else {
        obj = NewVirtVar(sel->cls, CurProc);
        Chain c = ChainAfter(sw->prev);
        Put(c, wuq_MakeOperWrite(obj, 1, sel, c.last));
        Close(c);
    }
    SwitchToEnd(node);
    wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(node));
    Chain c = ChainAfter(end->prev);
    void* x =
        Put(c, obj != nullptr ? wuq_MakeOperRead(obj, 1, c.last) : wuq_MakeOperConst(k, c.last));
    Close(c);
    return x;
}

// ---- Search nodes ------------------------------------------------------------------------------

static mco_BSTNode_r* CreateBSTNode(void* node, void* sel, mco_ClusterList_t run, bool leaf_only,
                                    bool normalised, bool parent_has_hp, int64_t parent_hp)
{
    BSTNodes.push_back({});
    mco_BSTNode_r* n = &BSTNodes.back();
    n->node = node;
    n->selector = sel;
    n->run = std::move(run);
    n->leaf_only = leaf_only;
    n->hoisted_default = false;
    n->default_unreachable = false;
    n->normalised = normalised;
    n->has_high_part = false;
    n->high_part = 0;
    if (normalised) {
        // A normalised selector has had the parent's part taken off; the run must follow it even
        // when its first cluster (a power-of-two cluster) carries none.
        n->has_high_part = parent_has_hp;
        n->high_part = parent_hp;
        return n;
    }
    const mco_Cluster_r* f = n->run.front();
    if (!f->has_high_part) return n;
    bool same = true;
    if (leaf_only) {
        for (const mco_Cluster_r* c : n->run)
            same = same && c->has_high_part && c->high_part == f->high_part;
    } else {
        const mco_Cluster_r* l = n->run.back();
        same = l->has_high_part && l->high_part == f->high_part;
    }
    n->has_high_part = same;
    n->high_part = f->high_part;
    return n;
}

static void NormalizeSelectorOfBSTNode(mco_BSTNode_r* n)
{
    wuq_Oper_r* x = wuq_AsOper(n->selector);
    void* v = NewVirtVar(x->cls, CurProc);
    Chain c = ChainAfter(x);
    void* k = Put(c, wuq_MakeOperConst(Const(n->high_part, x->cls), c.last));
    void* d = Put(c, wuq_MakeOperSub(x, k, c.last));
    Put(c, wuq_MakeOperWrite(v, 1, d, c.last));
    n->selector = Put(c, wuq_MakeOperRead(v, 1, c.last));
    Close(c);
}

// The power-of-two tests look at the bits of the value itself, so their clusters keep their own
// constants.
static void NormalizeAllConstsOfCluster(mco_Cluster_r* c, int64_t hp)
{
    if (c->kind == MCO_CLUSTER_POW2) return;
    c->low = mco_Wrap(c->low - hp);
    c->high = mco_Wrap(c->high - hp);
    for (mco_Cluster_r* m : c->members)
        NormalizeAllConstsOfCluster(m, hp);
}

// Whether the node's tests run on the selector less its high part; the selector is rebased the
// first time.
static bool Normalize(mco_BSTNode_r* n)
{
    if (!n->has_high_part) return false;
    if (!n->normalised && (int)n->run.size() < mco_MinNumOfClustersForSwHi) return false;
    if (!n->normalised) {
        NormalizeSelectorOfBSTNode(n);
        n->normalised = true;
    }
    return true;
}

// ---- Fork --------------------------------------------------------------------------------------

static void MakeForkNodeOfSearchTree(mco_BSTNode_r* n, std::deque<mco_BSTNode_r*>& work)
{
    size_t count = n->run.size();
    VYQ_CHECK(count >= 2, "switch fork with fewer than two clusters");
    void* node = n->node;
    double c = Known(cfg_GetNodeCounter(node));
    void* d = OutEdge(node);
    void* t = cfg_GetEdgeTarget(d);
    unsigned b = cfg_IsEdgeBack(d);
    double k = Known(fpa_Sub(c, cfg_GetEdgeCounter(d)));
    Normalize(n);
    size_t pivot;
    double left = 0.0;
    double half = fpa_Mul(k, 0.5);
    if (mco_IsProfile && fpa_IsNotZero(k) && fpa_IsNotZero(half)) {
        double sum = 0.0;
        pivot = 0;
        for (;; pivot++) {
            if (pivot == count - 1) {
                pivot--;
                break;
            }
            sum = fpa_Add(sum, n->run[pivot]->counter);
            if (fpa_IsGeq(sum, half)) break;
        }
        left = fpa_Min(sum, k);
    } else {
        pivot = (count - 1) / 2;
    }
    mco_Cluster_r* pc = n->run[pivot];
    wuq_Oper_r* x = wuq_AsOper(n->selector);
    int64_t p = n->normalised ? mco_Wrap(pc->high - n->high_part) : pc->high;
    Chain ch = ChainAfter(x);
    void* kp = Put(ch, wuq_MakeOperConst(Const(p, x->cls), ch.last));
    void* cmp = Put(ch, wuq_MakeOperCmp(WUQ_OPER_SGT_I, x, kp, ch.last));
    Close(ch);
    void* r = cfg_Simple2If(node, t, cmp, 1, cmp, -1.0);
    double h = 0.0;
    if (mco_IsProfile) {
        double dc = cfg_GetEdgeCounter(d);
        h = fpa_Mul(Known(dc), 0.5);
        if (fpa_IsNotZero(h) || fpa_IsZero(dc)) {
            cfg_SetEdgeCounter(d, h);
            cfg_SetEdgeCounter(r, h);
        } else {
            pc->counter = 0.0;
            for (mco_Cluster_r* m : pc->members)
                m->counter = 0.0;
            left = 0.0;
            k = c;
            h = 0.0;
            cfg_SetEdgeCounter(d, 0.0);
            cfg_SetEdgeProb(d, 0.0);
            cfg_SetEdgeCounter(r, c);
            cfg_SetEdgeProb(r, 1.0);
        }
    }
    SetBack(d, b);
    SetBack(r, b);
    auto child = [&](void* edge, double counter, size_t first, size_t last) {
        void* m = cfg_InsertNewNodeOnEdge(edge);
        void* sel = CopyOperSelectorReading(n->selector, m);
        if (mco_IsProfile) {
            cfg_SetNodeCounter(m, counter);
            cfg_SetEdgeCounter(edge, counter);
            cfg_SetEdgeProb(edge, fpa_IsZero(c) ? 0.0 : fpa_Div(counter, c));
        }
        mco_ClusterList_t run(n->run.begin() + (long)first, n->run.begin() + (long)last + 1);
        mco_BSTNode_r* ch = CreateBSTNode(m, sel, std::move(run), false, n->normalised,
                                          n->has_high_part, n->high_part);
        ch->default_unreachable = n->default_unreachable;
        work.push_front(ch);
    };
    child(d, fpa_Add(left, h), 0, pivot);
    child(r, fpa_Add(Known(fpa_Sub(k, left)), h), pivot + 1, count - 1);
    n->run.clear();
}

// ---- Leaf tests --------------------------------------------------------------------------------

// The compare that holds for the cluster's values: EQ_I for one value, else the unsigned
// ULE_I (x - low, high - low), which cannot wrap; with `var` the rebased value is kept in a new
// variable, the index of tables and masks.
static void* MakeCheckingOpersForRange(const mco_Cluster_r* c, void* sel, void** var)
{
    wuq_Oper_r* x = wuq_AsOper(sel);
    void* cls = x->cls;
    Chain ch = ChainAfter(x);
    void* y = x;
    if (c->low != 0 && c->low != c->high) {
        void* k = Put(ch, wuq_MakeOperConst(Const(c->low, cls), ch.last));
        y = Put(ch, wuq_MakeOperSub(x, k, ch.last));
    }
    if (var != nullptr) {
        *var = NewVirtVar(cls, CurProc);
        Put(ch, wuq_MakeOperWrite(*var, 1, y, ch.last));
    }
    void* cmp;
    if (c->low == c->high) {
        void* k = Put(ch, wuq_MakeOperConst(Const(c->low, cls), ch.last));
        cmp = Put(ch, wuq_MakeOperCmp(WUQ_OPER_EQ_I, y, k, ch.last));
    } else {
        void* k = Put(ch, wuq_MakeOperConst(Const(mco_Span(c->low, c->high), cls), ch.last));
        cmp = Put(ch, wuq_MakeOperCmp(WUQ_OPER_ULE_I, y, k, ch.last));
    }
    Close(ch);
    return cmp;
}

// The share of the remaining default counter that flows into the cluster's range, with the
// counters of the in-range edge and of the default edge that follow from it.
static double CorrectClusterDefaultEdges(const mco_Cluster_r* c, void* node, void* in, void* out,
                                         double* remaining)
{
    if (!mco_IsProfile) return 0.0;
    double h;
    if (c->kind == MCO_CLUSTER_POW2) {
        int n = (int)c->members.size() + (mco_IsClusterRange12(c->members.front()) ? 1 : 0);
        h = n > 10 ? 0.1
                   : 1.0 - (0.5 +
                            0.4 * (double)(n - mco_Pow2MinSize) / (double)(10 - mco_Pow2MinSize));
    } else {
        double s = (double)mco_Span(c->low, c->high) + 1.0;
        double n = (double)c->members.size();
        h = fpa_Div(fpa_Mul(1.0 - mco_TblBypassPortion, s - n), s);
    }
    double d = fpa_Mul(h, *remaining);
    if (fpa_IsZero(d)) d = 0.0;
    *remaining = fpa_Sub(*remaining, d);
    if (fpa_IsZero(*remaining)) *remaining = 0.0;
    double nc = Known(cfg_GetNodeCounter(node));
    double t = fpa_Min(fpa_Add(c->counter, d), nc);
    double p = fpa_IsZero(nc) ? 0.0 : fpa_Div(t, nc);
    cfg_SetEdgeCounter(in, t);
    cfg_SetEdgeProb(in, p);
    double q = cfg_IsEdgeAlwaysZero(out) ? 0.0 : fpa_Sub(1.0, p);
    cfg_SetEdgeProb(out, q);
    cfg_SetEdgeCounter(out, fpa_Mul(q, nc));
    return d;
}

// The case class of a table switch: the index is zero-extended to 32 bits when narrower, so that
// a table of more than half the width's values is never indexed by a negative number, and
// truncated to 32 bits when wider (it is below 1024).
static void* TableIndexClass()
{
    if (mco_Sel.width == 32) return mco_Sel.cls;
    if (mco_Sel.width > 32 && mco_Sel.is_signed) return wuq_SInt32Class;
    return wuq_UInt32Class;
}

static void* MakeCaseEdge(mco_Cluster_r* m, void* sw_node, double* acc, void* prev, int64_t base)
{
    int64_t v = mco_Wrap(m->low - base);
    // The graph marks a switch's default with the alternative number 1024.
    VYQ_CHECK(v >= 0 && v < MCO_JUMP_TABLE_MAX_SPAN, "table case beyond the jump-table span");
    double counter = -1.0;
    if (mco_IsProfile) {
        counter = fpa_IsZero(m->counter) ? 0.0 : m->counter;
        double a = fpa_Add(*acc, counter);
        double q = fpa_IsNotZero(a) && fpa_IsNotZero(counter)
                       ? fpa_Div(Known(cfg_GetNodeCounter(sw_node)), a)
                       : 0.0;
        if (q < 1.0) {
            m->counter = 0.0;
            counter = 0.0;
        } else {
            *acc = a;
        }
    }
    void* after = prev != nullptr ? cfg_GetEdgeOper(prev) : nullptr;
    void* e =
        cfg_AddSwEdge(sw_node, m->target, after, Const(v, TableIndexClass()), counter, nullptr);
    SetBack(e, m->back);
    return e;
}

// The jump table in the new node m behind the range test: a table switch on the index.
static void* BuildJumpTable(mco_Cluster_r* c, void* m, void* var, void* t, unsigned b, double d)
{
    Chain ch = ChainAfter(wuq_AsOper(cfg_GetNodeLastOper(m))->prev);
    void* idx = Put(ch, wuq_MakeOperRead(var, 1, ch.last));
    if (mco_Sel.width != 32)
        idx = Put(ch, wuq_MakeOperIntConv(idx, TableIndexClass(),
                                          mco_Sel.width > 32 && mco_Sel.is_signed, ch.last));
    Close(ch);
    cfg_Simple2Switch(m, idx, nullptr);
    wuq_Oper_r* sw = wuq_AsOper(cfg_GetNodeLastOper(m));
    sw->flags |= MCO_SWITCH_FLAG_TABLE;
    sw->lex_block = LexBlock;
    double acc = d;
    void* prev = nullptr;
    for (mco_Cluster_r* mem : c->members) {
        VYQ_CHECK(mem->kind == MCO_CLUSTER_RANGE && mem->low == mem->high,
                  "jump-table member not a single case");
        prev = MakeCaseEdge(mem, m, &acc, prev, c->low);
    }
    double dc = -1.0;
    if (mco_IsProfile) {
        double mc = Known(cfg_GetNodeCounter(m));
        dc = d;
        if (!fpa_IsZero(acc) && !fpa_IsOne(fpa_Div(mc, acc))) dc = fpa_Add(d, fpa_Sub(mc, acc));
        dc = Known(dc);
    }
    void* e = cfg_AddSwEdge(m, t, cfg_GetEdgeOper(prev), nullptr, dc, nullptr);
    SetBack(e, b);
    return e;
}

static void* BuiltChecksForShiftMaskCluster(const mco_Cluster_r* c, void* edge, void* bits,
                                            void* var, void* mask_cls)
{
    bool single = IsOption("no_shift_mask_for_single_case");
    for (const mco_TargetGroup_r& g : mco_MakeShiftMasksClusterTargetsList(c)) {
        void* node = cfg_InsertNewNodeOnEdge(edge);
        Chain ch = ChainAfter(wuq_AsOper(cfg_GetNodeLastOper(node))->prev);
        void* cmp;
        double s = 0.0;
        int pattern;
        if (single && g.members.size() == 1) {
            const mco_Cluster_r* m = g.members.front();
            void* cls = wuq_AsObj(var)->cls;
            void* rd = Put(ch, wuq_MakeOperRead(var, 1, ch.last));
            void* k = Put(ch, wuq_MakeOperConst(Const(m->low - c->low, cls), ch.last));
            cmp = Put(ch, wuq_MakeOperCmp(WUQ_OPER_EQ_I, rd, k, ch.last));
            s = m->counter;
            pattern = 1;
        } else {
            uint64_t mask = 0;
            for (const mco_Cluster_r* m : g.members) {
                for (int64_t v = m->low;; v++) {
                    mask |= 1ull << (uint64_t)(v - c->low);
                    if (v == m->high || v == mco_MaxValue()) break;
                }
                s = fpa_Add(s, m->counter);
            }
            s = fpa_Min(s, Known(cfg_GetNodeCounter(node)));
            void* rd = Put(ch, wuq_MakeOperRead(bits, 1, ch.last));
            void* km = Put(ch, wuq_MakeOperConst(Const((int64_t)mask, mask_cls), ch.last));
            void* a = Put(ch, wuq_MakeOperArith2(WUQ_OPER_AND, rd, km, ch.last));
            void* z = Put(ch, wuq_MakeOperConst(Const(0, mask_cls), ch.last));
            cmp = Put(ch, wuq_MakeOperCmp(WUQ_OPER_EQ_I, a, z, ch.last));
            pattern = 0;
        }
        Close(ch);
        void* e = cfg_Simple2If(node, g.target, cmp, pattern, cmp, s);
        SetBack(e, mco_GetAnyClusterLastBack(g.members.back()));
        edge = cfg_GetIfNodeComplementEdge(node, e);
    }
    return edge;
}

// The shift mask in the new node m behind the range test: bits := 1 << index, then one test per
// target; returns the edge of the values that no mask holds.
static void* BuildShiftMask(const mco_Cluster_r* c, void* m, void* var)
{
    void* mask_cls = mco_Span(c->low, c->high) < 32 ? wuq_UInt32Class : wuq_UInt64Class;
    Chain ch = ChainAfter(wuq_AsOper(cfg_GetNodeLastOper(m))->prev);
    void* idx = Put(ch, wuq_MakeOperRead(var, 1, ch.last));
    void* one = Put(ch, wuq_MakeOperConst(Const(1, mask_cls), ch.last));
    if (!wuq_IsClassesEQ3(wuq_AsOper(idx)->cls, mask_cls))
        idx = Put(ch, wuq_MakeOperIntConv(idx, mask_cls, 0, ch.last));
    void* sll = Put(ch, wuq_MakeOperArith2(WUQ_OPER_SLL, one, idx, ch.last));
    void* bits = NewVirtVar(mask_cls, CurProc);
    Put(ch, wuq_MakeOperWrite(bits, 1, sll, ch.last));
    Close(ch);
    return BuiltChecksForShiftMaskCluster(c, OutEdge(m), bits, var, mask_cls);
}

// The selector's own value in front of a test that looks at its bits, when the node's selector
// had its high part taken off.
static void* RawSelector(void* sel, bool normalised, int64_t hp)
{
    if (!normalised) return sel;
    wuq_Oper_r* x = wuq_AsOper(sel);
    Chain ch = ChainAfter(x);
    void* k = Put(ch, wuq_MakeOperConst(Const(hp, x->cls), ch.last));
    void* r = Put(ch, wuq_MakeOperAdd(x, k, ch.last));
    Close(ch);
    return r;
}

// x AND (x - 1) = 0 in the node: the new edge, taken for a power of two (or zero), leads to t.
static void* BuildCheckingPow2Node(void* sel, void* node, void* t)
{
    wuq_Oper_r* x = wuq_AsOper(sel);
    Chain ch = ChainAfter(x);
    void* one = Put(ch, wuq_MakeOperConst(Const(1, x->cls), ch.last));
    void* dec = Put(ch, wuq_MakeOperSub(x, one, ch.last));
    void* a = Put(ch, wuq_MakeOperArith2(WUQ_OPER_AND, x, dec, ch.last));
    void* z = Put(ch, wuq_MakeOperConst(Const(0, x->cls), ch.last));
    void* cmp = Put(ch, wuq_MakeOperCmp(WUQ_OPER_EQ_I, a, z, ch.last));
    Close(ch);
    return cfg_Simple2If(node, t, cmp, 1, cmp, 0.0);
}

// The mask test in a new node on *edge: *edge becomes the edge to the cluster's target and
// *fallout the edge of the values outside the mask.
static void BuildPow2ClusterNode(const mco_Cluster_r* c, void* sel, bool normalised, int64_t hp,
                                 void** edge, void** fallout)
{
    void* node = cfg_InsertNewNodeOnEdge(*edge);
    *fallout = OutEdge(node);
    void* x = RawSelector(CopyOperSelectorReading(sel, node), normalised, hp);
    int64_t mask = 0;
    for (const mco_Cluster_r* m : c->members) {
        mask |= m->low;
        if (m->high == 2) mask |= m->high;
    }
    void* cls = wuq_AsOper(x)->cls;
    Chain ch = ChainAfter(x);
    void* km = Put(ch, wuq_MakeOperConst(Const(mask, cls), ch.last));
    void* a = Put(ch, wuq_MakeOperArith2(WUQ_OPER_AND, x, km, ch.last));
    void* z = Put(ch, wuq_MakeOperConst(Const(0, cls), ch.last));
    void* cmp = Put(ch, wuq_MakeOperCmp(WUQ_OPER_EQ_I, a, z, ch.last));
    Close(ch);
    double cnt = fpa_Min(c->counter, Known(cfg_GetNodeCounter(node)));
    *edge = cfg_Simple2If(node, mco_GetAnyClusterSingleCaseNode(c), cmp, 0, cmp, cnt);
    SetBack(*edge, mco_GetAnyClusterLastBack(c));
}

static bool LeadsToOneTarget(const mco_Cluster_r* c)
{
    if (c->kind == MCO_CLUSTER_RANGE) return true;
    std::vector<void*> targets;
    mco_CalcClusterDepthRec(c->members, targets);
    return targets.size() == 1;
}

// ---- Leaf --------------------------------------------------------------------------------------

static void MakeLeafNodeOfSearchTree(mco_BSTNode_r* n)
{
    if (Normalize(n)) {
        for (mco_Cluster_r* c : n->run)
            NormalizeAllConstsOfCluster(c, n->high_part);
    }
    void* s = n->node;
    void* q = OutEdge(s);
    void* t = cfg_GetEdgeTarget(q);
    unsigned b = cfg_IsEdgeBack(q);
    double r = Known(cfg_GetEdgeCounter(q));
    if (n->hoisted_default) {
        double sum = 0.0;
        for (const mco_Cluster_r* c : n->run)
            sum = fpa_Add(sum, c->counter);
        r = Known(fpa_Sub(cfg_GetNodeCounter(s), sum));
    }
    void* x = n->selector;
    void* prev_fallout = nullptr;
    size_t count = n->run.size();
    for (size_t i = 0; i < count; i++) {
        mco_Cluster_r* c = n->run[i];
        bool last = i + 1 == count;
        if (last && n->default_unreachable && LeadsToOneTarget(c)) {
            void* target = mco_GetAnyClusterSingleCaseNode(c);
            const mco_Cluster_r* inner = c;
            while (inner->kind != MCO_CLUSTER_RANGE)
                inner = inner->members.front();
            cfg_ChangeEdgeSucc(q, target);
            SetBack(q, inner->back);
            if (i > 0 && prev_fallout != nullptr && prev_fallout != q) {
                cfg_ChangeEdgeSucc(prev_fallout, target);
                SetBack(prev_fallout, inner->back);
            }
            if (i == 0 && mco_IsProfile) cfg_SetEdgeCounter(q, cfg_GetNodeCounter(s));
            break;
        }
        void* fallout = q;
        switch (c->kind) {
        case MCO_CLUSTER_RANGE: {
            void* cmp = MakeCheckingOpersForRange(c, x, nullptr);
            void* e = cfg_Simple2If(s, c->target, cmp, 1, cmp, 0.0);
            if (mco_IsProfile) {
                double sc = Known(cfg_GetNodeCounter(s));
                double g = fpa_Min(c->counter, sc);
                double p = fpa_IsZero(sc) ? 0.0 : fpa_Div(g, sc);
                cfg_SetEdgeCounter(e, g);
                cfg_SetEdgeProb(e, p);
                cfg_SetEdgeProb(q, fpa_Sub(1.0, p));
                cfg_SetEdgeCounter(q, fpa_Mul(fpa_Sub(1.0, p), sc));
                if (cfg_IsEdgeAlwaysZero(q)) {
                    cfg_SetEdgeCounter(e, sc);
                    cfg_SetEdgeProb(e, 1.0);
                    cfg_SetEdgeCounter(q, 0.0);
                    cfg_SetEdgeProb(q, 0.0);
                }
            }
            SetBack(e, c->back);
            break;
        }
        case MCO_CLUSTER_JUMP_TABLE:
        case MCO_CLUSTER_SHIFT_MASK:
        case MCO_CLUSTER_LEAKY_SHIFT_MASK: {
            void* var = nullptr;
            void* cmp = MakeCheckingOpersForRange(c, x, &var);
            void* e = cfg_Simple2If(s, t, cmp, 1, cmp, 0.0);
            double d = CorrectClusterDefaultEdges(c, s, e, q, &r);
            void* m = cfg_InsertNewNodeOnEdge(e);
            if (c->kind == MCO_CLUSTER_JUMP_TABLE) {
                fallout = BuildJumpTable(c, m, var, t, b, d);
            } else {
                fallout = BuildShiftMask(c, m, var);
                SetBack(fallout, b);
            }
            break;
        }
        case MCO_CLUSTER_POW2: {
            void* e = BuildCheckingPow2Node(RawSelector(x, n->normalised, n->high_part), s, t);
            CorrectClusterDefaultEdges(c, s, e, q, &r);
            BuildPow2ClusterNode(c, x, n->normalised, n->high_part, &e, &fallout);
            SetBack(fallout, b);
            break;
        }
        default:
            VYQ_ICE("switch leaf given a cluster it cannot test");
        }
        SetBack(q, b);
        prev_fallout = fallout;
        if (last) break;
        if (n->default_unreachable && i + 2 == count &&
            (n->run[i + 1]->kind == MCO_CLUSTER_RANGE || LeadsToOneTarget(n->run[i + 1])))
            continue;
        s = cfg_InsertNewNodeOnEdge(q);
        x = CopyOperSelectorReading(x, s);
        q = OutEdge(s);
        if (c->kind == MCO_CLUSTER_LEAKY_SHIFT_MASK || c->kind == MCO_CLUSTER_POW2) {
            // Values that fail the bit test go on to the next tests.
            cfg_ChangeEdgeSucc(fallout, s);
            if (mco_IsProfile)
                cfg_SetNodeCounter(
                    s, fpa_Add(Known(cfg_GetNodeCounter(s)), Known(cfg_GetEdgeCounter(fallout))));
            SetBack(fallout, 0);
        }
    }
    for (mco_Cluster_r* c : n->run)
        mco_DeleteCluster(c);
    n->run.clear();
}

// ---- Expansion of one switch -------------------------------------------------------------------

// Leaf candidate steps: the node's ranges regrouped by target, power-of-two clusters and dark
// ranges made per group; the node becomes a leaf when few enough tests are left.
static void DecideLeafOrFork(mco_BSTNode_r* n, bool tree, std::deque<mco_BSTNode_r*>& work)
{
    std::vector<mco_TargetGroup_r> groups = mco_ExcludeRangeClustersFromBSTNodeByTargets(n);
    for (mco_TargetGroup_r& g : groups) {
        if (mco_Cluster_r* p = mco_TryCollectPow2Cluster(g.members))
            mco_InsertClusterToDarkZone(p, 1);
        mco_SortClustersByCounters(g.members);
        // VYQ_PENDING("mco_TryAddClustersToLeakyShiftMasks"): optional, a mask takes no
        // extensions, nor is one found by a sliding window; the clusters it leaves are tested
        // one by one.
        mco_FindLeakyShiftMasksCluster(g.members, true);
        mco_ClearDarkZonesByMarker(1);
        mco_InsertClustersListToDarkZone(g.members, 0);
    }
    mco_ClearDarkZonesByMarker(0);
    for (mco_TargetGroup_r& g : groups) {
        g.total = 0.0;
        for (const mco_Cluster_r* c : g.members)
            g.total = fpa_Add(g.total, c->counter);
    }
    mco_SortTargetGroups(groups);
    mco_ClusterList_t l;
    for (mco_TargetGroup_r& g : groups) {
        mco_SortClustersByConsts(g.members);
        mco_UniteRangesByDarkZonesToDarkRanges(g.members);
        mco_SortClustersByCounters(g.members);
        // A group's values are dark for the groups after it: they are tested first.
        mco_InsertClustersListToDarkZone(g.members, 0);
        l.insert(l.end(), g.members.begin(), g.members.end());
    }
    bool leaf = n->run.size() + l.size() <= (size_t)mco_BSTMaxLeafSize || !tree;
    if (leaf) {
        mco_ReduceSubInLeakyShiftMasks(l);
        mco_ConvertDarkRangesToRanges(l);
        // The values this leaf decides stay dark for the rest of the switch.
        mco_ForgetDarkZonesMarker(0);
        mco_FindHighPartsForClustersList(l);
    } else {
        mco_DecomposeClustersOfType(l, MCO_CLUSTER_LEAKY_SHIFT_MASK, false);
        mco_DecomposeClustersOfType(l, MCO_CLUSTER_POW2, false);
        mco_DecomposeClustersOfType(l, MCO_CLUSTER_DARK_RANGE, false);
        mco_ClearDarkZonesByMarker(0);
    }
    mco_InsertClustersToBSTNode(l, n);
    if (leaf) {
        MakeLeafNodeOfSearchTree(n);
    } else {
        mco_SortClustersByConsts(n->run);
        MakeForkNodeOfSearchTree(n, work);
    }
}

// The chain of search nodes from the switch node on: the partition's clusters first, then the
// main list's, each node reached by the default edge of the one before.
static std::deque<mco_BSTNode_r*> MakeBSTNodesListByClusterLists(mco_ClusterList_t& hoisted,
                                                                 mco_ClusterList_t& part,
                                                                 mco_ClusterList_t& main, void* s,
                                                                 void* x)
{
    std::deque<mco_BSTNode_r*> work;
    void* c = s;
    // A search node for the list at c; when more follow, the next node of the chain on c's
    // default edge, which the list's values no longer reach.
    auto link = [&](mco_ClusterList_t& list, bool leaf_only, bool more) {
        if (list.empty()) return;
        double sum = 0.0;
        for (const mco_Cluster_r* k : list)
            sum = fpa_Add(sum, k->counter);
        work.push_front(CreateBSTNode(c, x, std::move(list), leaf_only, false, false, 0));
        list.clear();
        if (!more) return;
        void* e = OutEdge(c);
        c = cfg_InsertNewNodeOnEdge(e);
        if (mco_IsProfile) {
            double v = Known(fpa_Sub(cfg_GetNodeCounter(cfg_GetEdgeSource(e)), sum));
            cfg_SetNodeCounter(c, v);
            cfg_SetEdgeCounter(e, v);
        }
        x = CopyOperSelectorReading(x, c);
    };
    link(hoisted, true, !part.empty() || !main.empty());
    // The partition comes in counter order; its node is ordered, and a fork splits it by value.
    mco_SortClustersByConsts(part);
    link(part, false, !main.empty());
    link(main, false, false);
    return work;
}

// Selectors wider than 64 bits: one equality test per case, in case order.
static void ExpandByEqualities(void* s)
{
    struct Case {
        void* value;
        void* target;
        double counter;
        unsigned back;
    };
    std::vector<Case> cases;
    for (void* e = cfg_GetNodeFirstSucc(s); e != nullptr; e = cfg_GetNextSucc(e)) {
        wuq_LabelEntry_r* l = (wuq_LabelEntry_r*)cfg_GetEdgeOper(e);
        if (l->case_value != nullptr)
            cases.push_back(
                {l->case_value, cfg_GetEdgeTarget(e), cfg_GetEdgeCounter(e), cfg_IsEdgeBack(e)});
    }
    void* x = Switch2Simple(s);
    for (size_t i = 0; i < cases.size(); i++) {
        wuq_Oper_r* xo = wuq_AsOper(x);
        Chain ch = ChainAfter(xo);
        void* k = Put(ch, wuq_MakeOperConst(cases[i].value, ch.last));
        void* cmp = Put(ch, wuq_MakeOperCmp(WUQ_OPER_EQ_I, xo, k, ch.last));
        Close(ch);
        double cnt =
            mco_IsProfile ? fpa_Min(Known(cases[i].counter), Known(cfg_GetNodeCounter(s))) : 0.0;
        void* e = cfg_Simple2If(s, cases[i].target, cmp, 1, cmp, cnt);
        SetBack(e, cases[i].back);
        if (i + 1 == cases.size()) break;
        s = cfg_InsertNewNodeOnEdge(cfg_GetIfNodeComplementEdge(s, e));
        x = CopyOperSelectorReading(x, s);
    }
}

static void ExpandSwitch(void* s)
{
    bool tree = !IsOption("expsw_disable_search_tree");
    mco_ClearDarkZones();
    wuq_Oper_r* sw = wuq_AsOper(cfg_GetNodeLastOper(s));
    LexBlock = sw->lex_block;
    void* cls = wuq_AsOper(sw->arg1)->cls;
    unsigned width = (unsigned)wuq_GetClassDataBitSize(cls);
    if (wuq_GetClassName(cls) != WUQ_CLASS_INT || width == 0 || width > 64) {
        if (DefaultEdge(s) != nullptr && cfg_GetNextSucc(cfg_GetNodeFirstSucc(s)) == nullptr)
            ExpandTrivialSwitch(s);
        else
            ExpandByEqualities(s);
        return;
    }
    mco_Sel = {width, cls, wuq_IsClassSigned(cls) != 0};
    mco_ClusterList_t main;
    for (void* e = cfg_GetNodeFirstSucc(s); e != nullptr; e = cfg_GetNextSucc(e)) {
        wuq_LabelEntry_r* l = (wuq_LabelEntry_r*)cfg_GetEdgeOper(e);
        if (l == nullptr || l->case_value == nullptr) continue;
        void* k = l->case_value;
        int64_t v = wuq_IsClassSigned(wuq_GetConstClass(k)) ? wuq_GetConstIntSExtValue(k)
                                                            : (int64_t)wuq_GetConstIntZExtValue(k);
        main.push_back(mco_NewRangeCluster(mco_Wrap(v), mco_Wrap(v), cfg_GetEdgeCounter(e),
                                           cfg_GetEdgeTarget(e), cfg_IsEdgeBack(e)));
    }
    if (main.empty()) {
        ExpandTrivialSwitch(s);
        return;
    }
    mco_SortClustersByConsts(main);
    bool single = false;
    mco_ClusterList_t hoisted;
    if (wuq_GetProcState(CurProc, MCO_PROC_STATE_REAL_PROFILE))
        hoisted = mco_HoistHotTargets(main, s, DefaultEdge(s));
    else
        single = mco_IsClustersListGoodForSingleBSTLeaf(main);
    if (!single) {
        // VYQ_PENDING("mco_FindConstArray"): optional and off unless "expsw_enable_constarr" is
        // given; stores of constants stay ordinary cases.
        mco_FindJumpTables(main, s);
        mco_FindShiftMasksClusters(main);
    }
    mco_UnitePointsIntoRanges(main);
    mco_UniteRangesByDarkZonesToDarkRanges(main);
    mco_ClusterList_t part;
    if (!single) part = mco_PartionClustersList(main, 0.1 * Known(cfg_GetNodeCounter(s)));
    void* x = Switch2Simple(s);
    mco_FindHighPartsForClustersList(hoisted);
    mco_FindHighPartsForClustersList(part);
    mco_FindHighPartsForClustersList(main);
    std::deque<mco_BSTNode_r*> work = MakeBSTNodesListByClusterLists(hoisted, part, main, s, x);
    while (!work.empty()) {
        mco_BSTNode_r* n = work.back();
        work.pop_back();
        if (n->leaf_only)
            MakeLeafNodeOfSearchTree(n);
        else if (!mco_NeedSwitchOptimization) {
            if ((int)n->run.size() > mco_BSTMaxLeafSize && tree)
                MakeForkNodeOfSearchTree(n, work);
            else
                MakeLeafNodeOfSearchTree(n);
        } else if (tree && !mco_SimpleCheckForMaxSizeOfBSTLeafNode(n))
            MakeForkNodeOfSearchTree(n, work);
        else
            DecideLeafOrFork(n, tree, work);
    }
}

// ---- Driver ------------------------------------------------------------------------------------

static std::vector<void*> CollectSwitchNodes(void* graph)
{
    std::vector<void*> r;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        if (cfg_GetNodeType(n) == CFG_NODE_SWITCH) r.push_back(n);
    std::reverse(r.begin(), r.end());
    return r;
}

void mco_OptimizeProcSwitchStatements(void* proc)
{
    // Every procedure starts from the optimising form: a procedure whose own level turned it off
    // must not turn it off for the procedures compiled after it.
    mco_NeedSwitchOptimization = 1;
    const char* name = wuq_GetProcNameString(proc);
    hash_Table_r* set = ipa_NewStringSet();
    if (scr_IsOptionExists("mco_switch_excl")) {
        ipa_ParseExcludeStringOption(set, "mco_switch_excl");
        mco_NeedSwitchOptimization = ipa_IsStringInSet(set, name) ? 0 : 1;
    } else if (scr_IsOptionExists("mco_switch_incl")) {
        ipa_ParseExcludeStringOption(set, "mco_switch_incl");
        mco_NeedSwitchOptimization = ipa_IsStringInSet(set, name) ? 1 : 0;
    }
    hash_DeleteTable(set);
    if (!wuq_GetProcState(proc, MCO_PROC_STATE_HAS_SWITCH)) return;
    void* graph = ((wuq_Proc_r*)proc)->cfg;
    if (graph == nullptr) return;
    CurProc = proc;
    InitSwitchOptimizations(proc);
    bool expanded = false, unknown_iters = false;
    for (void* node : CollectSwitchNodes(graph)) {
        wuq_Oper_r* sw = wuq_AsOper(cfg_GetNodeLastOper(node));
        if ((sw->flags & MCO_SWITCH_FLAG_TABLE) != 0) continue;
        void* loop = cfg_GetNodeLoop(node);
        mco_SwitchTargetsUnion(node);
        ExpandSwitch(node);
        expanded = true;
        // The root of the loop tree stands for the procedure, not for a loop.
        if (loop != nullptr && cfg_GetLoopOuterLoop(loop) != nullptr && !cfg_IsLoopItersKnown(loop))
            unknown_iters = true;
    }
    if (expanded) {
        if (void* tree = cfg_GetGraphLoopTree(graph)) {
            void* root = cfg_GetLoopTreeRoot(tree);
            cfa_CorrectLoopSubTree(root);
            cfa_MarkLoopMembers(root);
        }
        if (mco_IsProfile && unknown_iters) prof_CorrectProcProfile(proc);
    }
    FinishSwitchOptimizations();
    CurProc = nullptr;
}

void mco_InsertEmptyNodeOnBackDefEdge(void* proc)
{
    void* graph = ((wuq_Proc_r*)proc)->cfg;
    if (graph == nullptr) return;
    for (void* node : CollectSwitchNodes(graph)) {
        void* d = DefaultEdge(node);
        if (d != nullptr && (cfg_GetEdgeTarget(d) == node || cfg_IsEdgeBack(d)))
            cfg_InsertNewNodeOnEdge(d);
    }
}
