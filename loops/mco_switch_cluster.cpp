// Switch clusters and what the expansion decides over them: joining, copying and deleting
// clusters, dark zones and dark ranges, jump tables, shift masks, ranges, power-of-two clusters,
// and the run preparation of the search-tree nodes.
#include <algorithm>
#include <cstring>

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "loops/mco_switch.h"
#include "loops/mco_switch_int.h"
#include "support/arith/fpa.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/scr.h"

const bool mco_ClusterKindCompound[MCO_CLUSTER_KIND_COUNT] = {
#define MCO_CLUSTER(name, compound) compound != 0,
#include "loops/mco_switch_kind.def"
};
const char* const mco_ClusterKindName[MCO_CLUSTER_KIND_COUNT] = {
#define MCO_CLUSTER(name, compound) #name,
#include "loops/mco_switch_kind.def"
};

mco_Selector_r mco_Sel = {32, nullptr, true};
mco_DarkZones_r mco_DarkZones;
unsigned mco_ClusterID = 0;

static bool IsOption(const char* key)
{
    return scr_GetBoolOptionWithDefault(key, 0) != 0;
}

// ---- Values of the selector's width ------------------------------------------------------------

int64_t mco_Wrap(int64_t v)
{
    unsigned w = mco_Sel.width;
    if (w >= 64) return v;
    uint64_t m = (1ull << w) - 1;
    uint64_t u = (uint64_t)v & m;
    if (u >> (w - 1)) u |= ~m;
    return (int64_t)u;
}

int64_t mco_Span(int64_t low, int64_t high)
{
    return mco_Wrap((int64_t)((uint64_t)high - (uint64_t)low));
}

int64_t mco_MinValue()
{
    return mco_Sel.width >= 64 ? INT64_MIN : -(int64_t)(1ull << (mco_Sel.width - 1));
}

int64_t mco_MaxValue()
{
    return mco_Sel.width >= 64 ? INT64_MAX : (int64_t)((1ull << (mco_Sel.width - 1)) - 1);
}

bool mco_Follows(int64_t prev_high, int64_t low)
{
    return prev_high != mco_MaxValue() && prev_high + 1 == low;
}

// A span that fits 0..limit-1 without wrapping: the signed difference of the two values.
static bool SpanBelow(int64_t low, int64_t high, int64_t limit)
{
    int64_t s = mco_Span(low, high);
    return low <= high && s >= 0 && s < limit;
}

// ---- The cluster pool --------------------------------------------------------------------------

// Clusters come in blocks of 32; a deleted one goes back to the free list, and the blocks live
// until the procedure is done.
static std::vector<std::unique_ptr<mco_Cluster_r[]>> ClusterBlocks;
static std::vector<mco_Cluster_r*> FreeClusters;

void mco_InitClusterPool()
{
    ClusterBlocks.clear();
    FreeClusters.clear();
}

void mco_DeleteClusterPool()
{
    FreeClusters.clear();
    ClusterBlocks.clear();
}

mco_Cluster_r* mco_NewCluster(mco_ClusterKind_t kind, int64_t low, int64_t high)
{
    if (FreeClusters.empty()) {
        ClusterBlocks.emplace_back(new mco_Cluster_r[32]);
        for (int i = 31; i >= 0; i--)
            FreeClusters.push_back(&ClusterBlocks.back()[i]);
    }
    mco_Cluster_r* c = FreeClusters.back();
    FreeClusters.pop_back();
    c->kind = kind;
    c->low = low;
    c->high = high;
    c->counter = 0.0;
    c->target = nullptr;
    c->members.clear();
    c->back = 0;
    c->base = nullptr;
    c->has_high_part = false;
    c->high_part = 0;
    c->id = mco_ClusterID++;
    return c;
}

mco_Cluster_r* mco_NewRangeCluster(int64_t low, int64_t high, double counter, void* target,
                                   unsigned back)
{
    mco_Cluster_r* c = mco_NewCluster(MCO_CLUSTER_RANGE, low, high);
    c->counter = counter;
    c->target = target;
    c->back = back;
    return c;
}

void mco_DeleteCluster(mco_Cluster_r* c)
{
    for (mco_Cluster_r* m : c->members)
        mco_DeleteCluster(m);
    c->members.clear();
    FreeClusters.push_back(c);
}

void mco_DeleteListOfClusters(mco_ClusterList_t& list)
{
    for (mco_Cluster_r* c : list)
        mco_DeleteCluster(c);
    list.clear();
}

mco_Cluster_r* mco_CopyCluster(const mco_Cluster_r* c)
{
    mco_Cluster_r* r = mco_NewCluster(c->kind, c->low, c->high);
    r->counter = c->counter;
    if (c->kind == MCO_CLUSTER_RANGE) {
        r->target = c->target;
        r->back = c->back;
    }
    for (const mco_Cluster_r* m : c->members)
        r->members.push_back(mco_CopyCluster(m));
    return r;
}

mco_ClusterList_t mco_CopyClustersList(const mco_ClusterList_t& list)
{
    mco_ClusterList_t r;
    r.reserve(list.size());
    for (const mco_Cluster_r* c : list)
        r.push_back(mco_CopyCluster(c));
    return r;
}

void mco_SortClustersByConsts(mco_ClusterList_t& list)
{
    std::stable_sort(list.begin(), list.end(), [](const mco_Cluster_r* a, const mco_Cluster_r* b) {
        return a->low < b->low;
    });
}

void mco_SortClustersByCounters(mco_ClusterList_t& list)
{
    std::stable_sort(list.begin(), list.end(), [](const mco_Cluster_r* a, const mco_Cluster_r* b) {
        return fpa_IsGrt(a->counter, b->counter) != 0;
    });
}

mco_Cluster_r* mco_JoinClusters(mco_Cluster_r* const* first, size_t n, int* count,
                                mco_ClusterKind_t kind)
{
    mco_Cluster_r* r = mco_NewCluster(kind, first[0]->low, first[n - 1]->high);
    double sum = 0.0;
    for (size_t i = 0; i < n; i++) {
        mco_Cluster_r* c = first[i];
        sum = fpa_Add(sum, c->counter);
        switch (c->kind) {
        case MCO_CLUSTER_RANGE:
        case MCO_CLUSTER_LEAKY_SHIFT_MASK:
        case MCO_CLUSTER_LEAKY_SHIFT_MASK_EXT:
        case MCO_CLUSTER_POW2:
            r->members.push_back(c);
            break;
        case MCO_CLUSTER_DARK_RANGE:
            if (kind == MCO_CLUSTER_DARK_RANGE) {
                for (mco_Cluster_r* m : c->members)
                    r->members.push_back(m);
                c->members.clear();
                mco_DeleteCluster(c);
            } else {
                r->members.push_back(c);
            }
            break;
        default:
            VYQ_ICE("switch cluster kind cannot be joined");
        }
    }
    mco_SortClustersByConsts(r->members);
    r->counter = sum;
    if (count != nullptr) *count = (int)r->members.size() - 1;
    return r;
}

void* mco_GetAnyClusterSingleCaseNode(const mco_Cluster_r* c)
{
    while (c->kind != MCO_CLUSTER_RANGE) {
        VYQ_CHECK(!c->members.empty(), "switch cluster without members");
        c = c->members.front();
    }
    return c->target;
}

unsigned mco_GetAnyClusterLastBack(const mco_Cluster_r* c)
{
    while (c->kind != MCO_CLUSTER_RANGE)
        c = c->members.back();
    return c->back;
}

void mco_CalcClusterDepthRec(const mco_ClusterList_t& list, std::vector<void*>& targets)
{
    for (const mco_Cluster_r* c : list) {
        if (c->kind != MCO_CLUSTER_RANGE) {
            mco_CalcClusterDepthRec(c->members, targets);
        } else if (std::find(targets.begin(), targets.end(), c->target) == targets.end()) {
            targets.push_back(c->target);
        }
    }
}

void mco_SetAnyClusterCaseNode(mco_Cluster_r* c, void* target)
{
    if (c->kind == MCO_CLUSTER_RANGE) c->target = target;
    for (mco_Cluster_r* m : c->members)
        mco_SetAnyClusterCaseNode(m, target);
}

void mco_SetAnyClusterIsBack(mco_Cluster_r* c, unsigned back)
{
    if (c->kind == MCO_CLUSTER_RANGE) c->back = back;
    for (mco_Cluster_r* m : c->members)
        mco_SetAnyClusterIsBack(m, back);
}

bool mco_IsClusterRange12(const mco_Cluster_r* c)
{
    return c->kind == MCO_CLUSTER_RANGE && c->low == 1 && c->high == 2;
}

// ---- Dark zones --------------------------------------------------------------------------------

void mco_ClearDarkZones()
{
    mco_DarkZones.zones.clear();
    mco_DarkZones.by_low.clear();
    mco_DarkZones.by_high.clear();
    mco_DarkZones.marker[0].clear();
    mco_DarkZones.marker[1].clear();
}

void mco_InsertRangeToDarkZone(int64_t low, int64_t high, int marker)
{
    if (IsOption("expsw_disable_dark_zones")) return;
    unsigned k = (unsigned)mco_DarkZones.zones.size();
    mco_DarkZones.zones.push_back({low, high, true});
    mco_DarkZones.by_low.emplace(low, k);
    mco_DarkZones.by_high.emplace(high, k);
    if (marker >= 0) mco_DarkZones.marker[marker].push_back(k);
}

void mco_InsertClusterToDarkZone(const mco_Cluster_r* c, int marker)
{
    if (c->kind == MCO_CLUSTER_RANGE) {
        mco_InsertRangeToDarkZone(c->low, c->high, marker);
        return;
    }
    for (const mco_Cluster_r* m : c->members)
        mco_InsertClusterToDarkZone(m, marker);
}

void mco_InsertClustersListToDarkZone(const mco_ClusterList_t& list, int marker)
{
    for (const mco_Cluster_r* c : list)
        mco_InsertClusterToDarkZone(c, marker);
}

static void EraseIndex(std::unordered_multimap<int64_t, unsigned>& table, int64_t key, unsigned k)
{
    auto [b, e] = table.equal_range(key);
    for (auto it = b; it != e; ++it) {
        if (it->second == k) {
            table.erase(it);
            return;
        }
    }
}

void mco_ClearDarkZonesByMarker(int marker)
{
    for (unsigned k : mco_DarkZones.marker[marker]) {
        mco_DarkZone_r& z = mco_DarkZones.zones[k];
        if (!z.live) continue;
        z.live = false;
        EraseIndex(mco_DarkZones.by_low, z.low, k);
        EraseIndex(mco_DarkZones.by_high, z.high, k);
    }
    mco_DarkZones.marker[marker].clear();
}

void mco_ForgetDarkZonesMarker(int marker)
{
    mco_DarkZones.marker[marker].clear();
}

// Walks the chain gap by gap rather than asking again for each gap: a switch with thousands of
// zones would otherwise nest as deep as its chain is long.
bool mco_IsRangeDarkZone(int64_t a, int64_t b)
{
    for (;;) {
        auto lo = mco_DarkZones.by_low.find(a);
        auto hi = mco_DarkZones.by_high.find(b);
        if (lo == mco_DarkZones.by_low.end() || hi == mco_DarkZones.by_high.end()) return false;
        const mco_DarkZone_r& z1 = mco_DarkZones.zones[lo->second];
        const mco_DarkZone_r& z2 = mco_DarkZones.zones[hi->second];
        if (lo->second == hi->second || mco_Follows(z1.high, z2.low)) return true;
        if (z1.high >= z2.low || z1.high == mco_MaxValue() || z2.low == mco_MinValue())
            return false;
        a = z1.high + 1;
        b = z2.low - 1;
    }
}

bool mco_IsJustDarkZoneBetweenClusters(const mco_Cluster_r* c1, const mco_Cluster_r* c2)
{
    if (mco_Follows(c1->high, c2->low)) return true;
    if (c1->high >= c2->low || c1->high == mco_MaxValue()) return false;
    return mco_IsRangeDarkZone(c1->high + 1, c2->low - 1);
}

static void* RangeTarget(const mco_Cluster_r* c)
{
    if (c->kind != MCO_CLUSTER_RANGE && c->kind != MCO_CLUSTER_DARK_RANGE) return nullptr;
    return mco_GetAnyClusterSingleCaseNode(c);
}

void mco_UniteRangesByDarkZonesToDarkRanges(mco_ClusterList_t& list)
{
    if (!mco_NeedSwitchOptimization || list.empty()) return;
    mco_ClusterList_t out;
    out.reserve(list.size());
    mco_Cluster_r* cur = list[0];
    for (size_t i = 1; i < list.size(); i++) {
        mco_Cluster_r* next = list[i];
        void* t1 = RangeTarget(cur);
        void* t2 = RangeTarget(next);
        if (t1 != nullptr && t1 == t2 && mco_IsJustDarkZoneBetweenClusters(cur, next)) {
            mco_Cluster_r* pair[2] = {cur, next};
            cur = mco_JoinClusters(pair, 2, nullptr, MCO_CLUSTER_DARK_RANGE);
        } else {
            out.push_back(cur);
            cur = next;
        }
    }
    out.push_back(cur);
    list.swap(out);
}

static mco_Cluster_r* DarkRangeToRange(mco_Cluster_r* c)
{
    if (c->kind != MCO_CLUSTER_DARK_RANGE) {
        mco_ConvertDarkRangesToRanges(c->members);
        return c;
    }
    const mco_Cluster_r* first = c->members.front();
    mco_Cluster_r* r = mco_NewRangeCluster(c->low, c->high, c->counter,
                                           mco_GetAnyClusterSingleCaseNode(first), first->back);
    mco_DeleteCluster(c);
    return r;
}

void mco_ConvertDarkRangesToRanges(mco_ClusterList_t& list)
{
    for (mco_Cluster_r*& c : list)
        c = DarkRangeToRange(c);
}

// ---- Jump tables -------------------------------------------------------------------------------

bool mco_IsSegmentDensityAndMaxLengthSuitable(const mco_ClusterList_t& list, size_t first,
                                              size_t last)
{
    int64_t lo = list[first]->low, hi = list[last]->high;
    if (!SpanBelow(lo, hi, MCO_JUMP_TABLE_MAX_SPAN)) return false;
    double span = (double)mco_Span(lo, hi) + 1.0;
    return (double)(last - first + 1) / span >= mco_JumpTblMinDensity;
}

// Whether the cluster continues its predecessor as one compare: the next value to one target.
static bool Continues(const mco_Cluster_r* prev, const mco_Cluster_r* c)
{
    return prev->kind == MCO_CLUSTER_RANGE && c->kind == MCO_CLUSTER_RANGE &&
           mco_Follows(prev->low, c->low) && prev->target == c->target;
}

bool mco_IsTreeBetterThanJumpTblForClustersSegment(const mco_ClusterList_t& list, size_t first,
                                                   size_t last, int min_size)
{
    int compares = 0;
    for (size_t i = first; i <= last; i++) {
        if (list[i]->kind == MCO_CLUSTER_CONST_ARRAY) return false;
        if (i == first || !Continues(list[i - 1], list[i])) compares++;
    }
    return compares < min_size;
}

static bool HasConstArray(const mco_ClusterList_t& list, size_t first, size_t last)
{
    for (size_t i = first; i <= last; i++)
        if (list[i]->kind == MCO_CLUSTER_CONST_ARRAY) return true;
    return false;
}

static bool IsInnermostLoopNode(void* node);

static bool IsJumpTableSegment(const mco_ClusterList_t& list, size_t i, size_t j, int m)
{
    return !HasConstArray(list, i, j) && !mco_IsClusterSegmentSuitableForShiftMask(list, i, j) &&
           !mco_IsTreeBetterThanJumpTblForClustersSegment(list, i, j, m);
}

// Replaces each chosen segment [first, end[first]] that passes the test by one cluster of the
// kind; one pass over the list.
template <class Test>
static void JoinSegments(mco_ClusterList_t& list, const std::vector<size_t>& end,
                         mco_ClusterKind_t kind, Test test)
{
    mco_ClusterList_t out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size();) {
        size_t j = end[i];
        if (j > i && test(i, j)) {
            out.push_back(mco_JoinClusters(&list[i], j - i + 1, nullptr, kind));
        } else {
            for (size_t k = i; k <= j; k++)
                out.push_back(list[k]);
        }
        i = j + 1;
    }
    list.swap(out);
}

void mco_FindJumpTables(mco_ClusterList_t& list, void* switch_node)
{
    if (IsOption("expsw_disable_jump_tbl")) return;
    size_t n = list.size();
    int m = mco_JumpTblMinSize;
    if (IsInnermostLoopNode(switch_node)) m += mco_JumpTblAddToMinSize;
    if (n == 0 || n < (size_t)m) return;
    if (mco_IsSegmentDensityAndMaxLengthSuitable(list, 0, n - 1) &&
        IsJumpTableSegment(list, 0, n - 1, m)) {
        mco_Cluster_r* t = mco_JoinClusters(list.data(), n, nullptr, MCO_CLUSTER_JUMP_TABLE);
        list.assign(1, t);
        return;
    }
    if (!mco_NeedSwitchOptimization) return;
    // The fewest segments covering i..n-1; on ties the most segments of at least m clusters,
    // then the longest first segment. A segment spans at most 1024 values and the list is sorted
    // with distinct values, so only the ends within that span are tried: the ends beyond it
    // could never be chosen, and the tie rule sees the same candidates in the same order.
    std::vector<int> cnt(n), big(n);
    std::vector<size_t> end(n);
    cnt[n - 1] = 1;
    big[n - 1] = 0;
    end[n - 1] = n - 1;
    size_t jmax = n - 1;
    for (size_t i = n - 1; i-- > 0;) {
        cnt[i] = cnt[i + 1] + 1;
        end[i] = i;
        big[i] = big[i + 1];
        while (jmax > i && !SpanBelow(list[i]->low, list[jmax]->high, MCO_JUMP_TABLE_MAX_SPAN))
            jmax--;
        for (size_t j = jmax; j > i; j--) {
            if (!mco_IsSegmentDensityAndMaxLengthSuitable(list, i, j)) continue;
            int c = 1 + (j == n - 1 ? 0 : cnt[j + 1]);
            int b = (j == n - 1 ? 0 : big[j + 1]) + (j - i + 1 >= (size_t)m ? 1 : 0);
            if (c < cnt[i] || (c == cnt[i] && b > big[i])) {
                cnt[i] = c;
                big[i] = b;
                end[i] = j;
            }
        }
    }
    JoinSegments(list, end, MCO_CLUSTER_JUMP_TABLE, [&](size_t i, size_t j) {
        return j - i + 1 >= (size_t)m && IsJumpTableSegment(list, i, j, m);
    });
}

// ---- Shift masks -------------------------------------------------------------------------------

bool mco_IsClusterSegmentSuitableForShiftMask(const mco_ClusterList_t& list, size_t first,
                                              size_t last)
{
    if (IsOption("expsw_disable_shift_masks") && IsOption("expsw_disable_leaky_shift_masks"))
        return false;
    if (first == last || !SpanBelow(list[first]->low, list[last]->high, 64)) return false;
    std::vector<void*> targets;
    int compares = 0;
    for (size_t i = first; i <= last; i++) {
        const mco_Cluster_r* c = list[i];
        if (c->kind == MCO_CLUSTER_CONST_ARRAY) return false;
        if (i == first || !Continues(list[i - 1], c)) compares++;
        void* t = mco_GetAnyClusterSingleCaseNode(c);
        if (std::find(targets.begin(), targets.end(), t) == targets.end()) targets.push_back(t);
        if ((int)targets.size() > mco_ShiftMaskMaxTargNum) return false;
    }
    return compares >= mco_ShiftMaskMinCMPNum[targets.size()];
}

void mco_FindShiftMasksClusters(mco_ClusterList_t& list)
{
    if (IsOption("expsw_disable_shift_masks") || !mco_NeedSwitchOptimization || list.empty())
        return;
    size_t n = list.size();
    std::vector<int> cnt(n);
    std::vector<size_t> end(n);
    cnt[n - 1] = 1;
    end[n - 1] = n - 1;
    std::vector<void*> targets;
    for (size_t i = n - 1; i-- > 0;) {
        cnt[i] = cnt[i + 1] + 1;
        end[i] = i;
        targets.clear();
        size_t j = i;
        for (; j < n; j++) {
            const mco_Cluster_r* c = list[j];
            if (c->kind != MCO_CLUSTER_RANGE || !SpanBelow(list[i]->low, c->low, 64)) break;
            if (std::find(targets.begin(), targets.end(), c->target) == targets.end())
                targets.push_back(c->target);
            if ((int)targets.size() > mco_ShiftMaskMaxTargNum) break;
        }
        for (size_t k = j - 1; k > i && k < n; k--) {
            int c = 1 + (k == n - 1 ? 0 : cnt[k + 1]);
            if (c < cnt[i]) {
                cnt[i] = c;
                end[i] = k;
            }
        }
    }
    JoinSegments(list, end, MCO_CLUSTER_SHIFT_MASK, [&](size_t i, size_t j) {
        return mco_IsClusterSegmentSuitableForShiftMask(list, i, j);
    });
    mco_ReduceSubInShiftMasks(list);
}

// A mask whose low bound drops to 0 tests the values from 0 on; that is sound only while no
// cluster before it in the list holds any of them, since a leaf may test the mask first and send
// a value outside its members to the default.
void mco_ReduceSubInShiftMasks(mco_ClusterList_t& list)
{
    size_t i = 0;
    while (i < list.size() && list[i]->low < 0)
        i++;
    for (; i < list.size(); i++) {
        mco_Cluster_r* c = list[i];
        if (c->kind != MCO_CLUSTER_SHIFT_MASK || c->high >= 64) return;
        if (i > 0 && list[i - 1]->high >= 0) return;
        if (c->high - c->low >= 32 || c->high < 32) {
            c->low = 0;
            return;
        }
    }
}

void mco_AddToTargetGroup(std::vector<mco_TargetGroup_r>& groups, mco_Cluster_r* c)
{
    void* t = mco_GetAnyClusterSingleCaseNode(c);
    auto g = std::find_if(groups.begin(), groups.end(),
                          [t](const mco_TargetGroup_r& x) { return x.target == t; });
    if (g == groups.end()) {
        groups.push_back({t, {}, 0.0});
        g = groups.end() - 1;
    }
    g->members.push_back(c);
    g->total = fpa_Add(g->total, c->counter);
}

void mco_SortTargetGroups(std::vector<mco_TargetGroup_r>& groups)
{
    std::stable_sort(
        groups.begin(), groups.end(),
        [](const mco_TargetGroup_r& a, const mco_TargetGroup_r& b) { return a.total > b.total; });
}

std::vector<mco_TargetGroup_r> mco_MakeShiftMasksClusterTargetsList(const mco_Cluster_r* c)
{
    std::vector<mco_TargetGroup_r> groups;
    for (mco_Cluster_r* m : c->members)
        mco_AddToTargetGroup(groups, m);
    mco_SortTargetGroups(groups);
    return groups;
}

// ---- Ranges ------------------------------------------------------------------------------------

void mco_UnitePointsIntoRanges(mco_ClusterList_t& list)
{
    if (IsOption("expsw_disable_ranges")) return;
    mco_ClusterList_t out;
    out.reserve(list.size());
    size_t open = 0, n = list.size();
    auto close = [&](size_t first, size_t last) {
        if (last == first) {
            out.push_back(list[first]);
            return;
        }
        mco_Cluster_r* a = list[first];
        double sum = 0.0;
        for (size_t k = first; k <= last; k++)
            sum = fpa_Add(sum, list[k]->counter);
        out.push_back(mco_NewRangeCluster(a->low, list[last]->high, sum, a->target, a->back));
        for (size_t k = first; k <= last; k++)
            mco_DeleteCluster(list[k]);
    };
    for (size_t i = 0; i < n; i++) {
        mco_Cluster_r* c = list[i];
        if (c->kind != MCO_CLUSTER_RANGE) {
            if (open < i) close(open, i - 1);
            out.push_back(c);
            open = i + 1;
            continue;
        }
        if (open < i) {
            mco_Cluster_r* p = list[i - 1];
            if (c->target == list[open]->target && c->low != mco_MinValue() &&
                mco_Follows(p->high, c->low))
                continue;
            close(open, i - 1);
        }
        open = i;
    }
    if (open < n) close(open, n - 1);
    list.swap(out);
}

// ---- Power-of-two clusters and the window cost
// ---------------------------------------------------

static bool IsPow2Point(const mco_Cluster_r* c)
{
    return c->kind == MCO_CLUSTER_RANGE && c->low == c->high && c->low > 0 &&
           (c->low & (c->low - 1)) == 0;
}

int mco_CalcIfNodesForClusters(const mco_ClusterList_t& list, int* counter)
{
    if (counter != nullptr) *counter = 0;
    if (list.empty()) return 0;
    int64_t w = list[0]->low;
    int k = 0, cost = 0;
    auto outside = [&](int64_t v) {
        __int128 d = (__int128)v - w;
        return d >= 64 || d < 0;
    };
    for (const mco_Cluster_r* c : list) {
        k++;
        if (k == 2 && counter != nullptr) (*counter)++;
        if (outside(c->low)) {
            cost += k == 2 ? 1 : 2;
            k = 1;
            w = c->low;
        }
        if (outside(c->high) && w != c->low) {
            cost += k == 2 ? 1 : 2;
            k = 1;
            w = c->low;
        }
    }
    cost += k == 1 ? 1 : 2;
    return cost;
}

mco_Cluster_r* mco_TryCollectPow2Cluster(mco_ClusterList_t& list)
{
    if (IsOption("expsw_disable_pow2_masks")) return nullptr;
    int points = 0;
    for (const mco_Cluster_r* c : list)
        points += IsPow2Point(c) ? 1 : 0;
    if (points < mco_Pow2MinSize - 1) return nullptr;
    mco_ClusterList_t powers, rest;
    double psum = 0.0, rsum = 0.0;
    for (mco_Cluster_r* c : list) {
        if (IsPow2Point(c) || mco_IsClusterRange12(c)) {
            powers.push_back(c);
            psum = fpa_Add(psum, c->counter);
        } else {
            rest.push_back(c);
            rsum = fpa_Add(rsum, c->counter);
        }
    }
    if ((int)powers.size() < mco_Pow2MinSize) return nullptr;
    mco_ClusterList_t sorted = list;
    mco_SortClustersByConsts(sorted);
    int old_cost = mco_CalcIfNodesForClusters(sorted, nullptr);
    mco_SortClustersByConsts(rest);
    int new_cost = mco_CalcIfNodesForClusters(rest, nullptr) + 2;
    if (!(new_cost < old_cost || (new_cost == old_cost && fpa_IsGrt(psum, 0.5 * rsum))))
        return nullptr;
    mco_SortClustersByConsts(powers);
    mco_Cluster_r* p = mco_JoinClusters(powers.data(), powers.size(), nullptr, MCO_CLUSTER_POW2);
    mco_ClusterList_t out;
    out.reserve(list.size() - powers.size() + 1);
    out.push_back(p);
    for (mco_Cluster_r* c : list)
        if (!(IsPow2Point(c) || mco_IsClusterRange12(c))) out.push_back(c);
    list.swap(out);
    return p;
}

// ---- Run preparation and leaf sizes ------------------------------------------------------------

bool mco_IsClustersListGoodForSingleBSTLeaf(const mco_ClusterList_t& list)
{
    if (IsOption("expsw_disable_pow2_masks") || !mco_NeedSwitchOptimization || list.empty())
        return false;
    size_t n = list.size();
    std::vector<std::pair<void*, int>> groups;
    std::vector<char> candidate(n, 0);
    int candidates = 0, others = 0;
    for (size_t i = 0; i < n; i++) {
        const mco_Cluster_r* c = list[i];
        void* t = mco_GetAnyClusterSingleCaseNode(c);
        int64_t v = c->low;
        bool cand =
            c->kind == MCO_CLUSTER_RANGE && c->low == c->high && v > 0 && (v & (v - 1)) == 0;
        if (cand && i > 0 && mco_GetAnyClusterSingleCaseNode(list[i - 1]) == t &&
            mco_Follows(list[i - 1]->low, v)) {
            bool zero_before =
                i > 1 && list[i - 2]->low == 0 && mco_GetAnyClusterSingleCaseNode(list[i - 2]) == t;
            cand = v == 2 && !zero_before;
        }
        if (cand && i + 1 < n && mco_GetAnyClusterSingleCaseNode(list[i + 1]) == t &&
            mco_Follows(v, list[i + 1]->low)) {
            bool three_after = i + 2 < n && list[i + 2]->low == 3 &&
                               mco_GetAnyClusterSingleCaseNode(list[i + 2]) == t;
            cand = v == 1 && !three_after;
        }
        if (!cand) {
            others++;
            continue;
        }
        candidate[i] = 1;
        candidates++;
        auto g = std::find_if(groups.begin(), groups.end(),
                              [t](const std::pair<void*, int>& x) { return x.first == t; });
        if (g == groups.end())
            groups.push_back({t, 1});
        else
            g->second++;
    }
    if (candidates < mco_Pow2MinSize) return false;
    int g = 0;
    for (auto& x : groups)
        g += x.second >= mco_Pow2MinSize ? 1 : 0;
    if (g == 0 || g + others / 64 > mco_BSTMaxLeafSize) return false;
    mco_ClusterList_t copy;
    for (size_t i = 0; i < n; i++) {
        void* t = mco_GetAnyClusterSingleCaseNode(list[i]);
        auto grp = std::find_if(groups.begin(), groups.end(),
                                [t](const std::pair<void*, int>& x) { return x.first == t; });
        bool in_group = candidate[i] && grp != groups.end() && grp->second >= mco_Pow2MinSize;
        if (!in_group) copy.push_back(mco_CopyCluster(list[i]));
    }
    mco_UnitePointsIntoRanges(copy);
    int k = 0;
    int cost = mco_CalcIfNodesForClusters(copy, &k);
    mco_DeleteListOfClusters(copy);
    return g + cost - k <= mco_BSTMaxLeafSize;
}

static const void* LeafItem(const mco_Cluster_r* c)
{
    if (c->kind == MCO_CLUSTER_RANGE || c->kind == MCO_CLUSTER_DARK_RANGE)
        return mco_GetAnyClusterSingleCaseNode(c);
    return c;
}

bool mco_SimpleCheckForMaxSizeOfBSTLeafNode(const mco_BSTNode_r* n)
{
    std::vector<const void*> items;
    for (const mco_Cluster_r* c : n->run) {
        const void* it = LeafItem(c);
        if (std::find(items.begin(), items.end(), it) != items.end()) continue;
        items.push_back(it);
        if ((int)items.size() > mco_BSTMaxLeafSize) return false;
    }
    return true;
}

std::vector<mco_TargetGroup_r> mco_ExcludeRangeClustersFromBSTNodeByTargets(mco_BSTNode_r* n)
{
    std::vector<mco_TargetGroup_r> groups;
    mco_ClusterList_t stay;
    for (mco_Cluster_r* c : n->run) {
        if (c->kind != MCO_CLUSTER_RANGE && c->kind != MCO_CLUSTER_DARK_RANGE) {
            stay.push_back(c);
            continue;
        }
        mco_AddToTargetGroup(groups, c);
    }
    n->run.swap(stay);
    mco_SortTargetGroups(groups);
    return groups;
}

void mco_InsertClustersToBSTNode(mco_ClusterList_t& list, mco_BSTNode_r* n)
{
    for (mco_Cluster_r* c : n->run) {
        auto at = std::find_if(list.begin(), list.end(), [c](const mco_Cluster_r* e) {
            return fpa_IsGrt(c->counter, e->counter) != 0;
        });
        list.insert(at, c);
    }
    n->run.swap(list);
    list.clear();
}

static bool DecomposeInto(mco_ClusterList_t& list, mco_ClusterKind_t kind, bool sort)
{
    bool found = false;
    mco_ClusterList_t out;
    out.reserve(list.size());
    for (mco_Cluster_r* c : list) {
        if (c->kind == kind) {
            found = true;
            if (sort) mco_SortClustersByCounters(c->members);
            for (mco_Cluster_r* m : c->members)
                out.push_back(m);
            c->members.clear();
            mco_DeleteCluster(c);
            continue;
        }
        if (c->kind == MCO_CLUSTER_HOISTED_DEFAULT) DecomposeInto(c->members, kind, sort);
        out.push_back(c);
    }
    list.swap(out);
    return found;
}

bool mco_DecomposeClustersOfType(mco_ClusterList_t& list, mco_ClusterKind_t kind, bool sort)
{
    return DecomposeInto(list, kind, sort);
}

void mco_FindHighPartsForClustersList(mco_ClusterList_t& list)
{
    if (IsOption("expsw_disable_swhi") || !mco_NeedSwitchOptimization || list.empty() ||
        mco_Sel.width < 14)
        return;
    const int64_t mask = ~(int64_t)4095;
    for (mco_Cluster_r* c : list) {
        if (c->kind == MCO_CLUSTER_POW2) continue;
        int64_t lo = c->low, hi = c->high;
        c->has_high_part = false;
        if (lo >= 4096 && hi >= 4096 && (lo & mask) == (hi & mask)) {
            c->has_high_part = true;
            c->high_part = lo & mask;
        } else if (lo <= -4097 && hi <= -4097 && ((lo & mask) | 4095) == ((hi & mask) | 4095)) {
            c->has_high_part = true;
            c->high_part = (lo & mask) | 4095;
        }
    }
}

mco_ClusterList_t mco_PartionClustersList(mco_ClusterList_t& list, double x)
{
    mco_ClusterList_t part;
    if (!IsOption("expsw_enable_partion") || list.empty()) return part;
    mco_SortClustersByCounters(list);
    size_t k = 0;
    if (!fpa_IsGeq(list.back()->counter, x) && !fpa_IsLeq(list.front()->counter, x)) {
        while (k < list.size() && fpa_IsGeq(list[k]->counter, x))
            part.push_back(list[k++]);
        list.erase(list.begin(), list.begin() + (long)k);
    }
    // The rest goes on to a search tree, whose forks split a run ordered by value, whether or
    // not anything was split off.
    mco_SortClustersByConsts(list);
    return part;
}

// ---- Loops -------------------------------------------------------------------------------------

// A loop of the tree that has a parent and no nested loop.
static bool IsInnermostLoopNode(void* node)
{
    void* loop = cfg_GetNodeLoop(node);
    if (loop == nullptr || cfg_GetLoopOuterLoop(loop) == nullptr) return false;
    return graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP) == nullptr;
}
