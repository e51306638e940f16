// Leaky shift masks: the clusters of one target that fit into a window of 64 values are decided
// by one bit test, and the other values of the window go on to the leaf's later tests.
#include <algorithm>

#include "loops/mco_switch_int.h"
#include "support/arith/fpa.h"
#include "support/scr.h"

int mco_CountDarkGapsInClustersList(const mco_ClusterList_t& list)
{
    int n = 0;
    for (size_t i = 1; i < list.size(); i++)
        n += mco_IsJustDarkZoneBetweenClusters(list[i - 1], list[i]) ? 1 : 0;
    return n;
}

// A window of at most 64 values that grows to take clusters.
struct Window {
    bool empty;
    int64_t low;
    int64_t high;
    bool Fits(const mco_Cluster_r* c) const
    {
        if (empty) return mco_Span(c->low, c->high) >= 0 && mco_Span(c->low, c->high) < 64;
        int64_t lo = std::min(low, c->low), hi = std::max(high, c->high);
        __int128 d = (__int128)hi - lo;
        return d >= 0 && d < 64;
    }
    void Take(const mco_Cluster_r* c)
    {
        low = empty ? c->low : std::min(low, c->low);
        high = empty ? c->high : std::max(high, c->high);
        empty = false;
    }
};

static bool IsSkipped(const mco_Cluster_r* c)
{
    return c->kind == MCO_CLUSTER_LEAKY_SHIFT_MASK || c->kind == MCO_CLUSTER_LEAKY_SHIFT_MASK_EXT ||
           c->kind == MCO_CLUSTER_POW2;
}

// The separate compares of a selection sorted by value.
static int SeparateCompares(mco_ClusterList_t sel)
{
    mco_SortClustersByConsts(sel);
    return (int)sel.size() - mco_CountDarkGapsInClustersList(sel);
}

mco_Cluster_r* mco_FindLeakyShiftMasksCluster(mco_ClusterList_t& list, bool threshold)
{
    if (scr_GetBoolOptionWithDefault("expsw_disable_leaky_shift_masks", 0)) return nullptr;
    Window w = {true, 0, 0};
    std::vector<char> taken(list.size(), 0);
    mco_ClusterList_t sel;
    double t = 0.0;
    bool first = true;
    size_t i = 0;
    // The hottest clusters that fit, down to a tenth of the hottest.
    for (; i < list.size(); i++) {
        const mco_Cluster_r* c = list[i];
        if (IsSkipped(c)) continue;
        if (first) {
            t = fpa_Mul(0.1, c->counter);
            first = false;
        }
        if (threshold && fpa_IsLes(c->counter, t)) break;
        if (!w.Fits(c)) break;
        w.Take(c);
        sel.push_back(list[i]);
        taken[i] = 1;
    }
    if (SeparateCompares(sel) < mco_ShiftMaskMinCMPNum[1] - 1) return nullptr;
    // Then colder ones that still fit.
    for (; i < list.size(); i++) {
        const mco_Cluster_r* c = list[i];
        if (IsSkipped(c) || taken[i]) continue;
        if (!w.Fits(c)) break;
        w.Take(c);
        sel.push_back(list[i]);
        taken[i] = 1;
    }
    if (SeparateCompares(sel) < mco_ShiftMaskMinCMPNum[1]) return nullptr;
    mco_SortClustersByConsts(sel);
    mco_Cluster_r* m =
        mco_JoinClusters(sel.data(), sel.size(), nullptr, MCO_CLUSTER_LEAKY_SHIFT_MASK);
    mco_ClusterList_t out;
    out.reserve(list.size() - sel.size() + 1);
    out.push_back(m);
    for (size_t k = 0; k < list.size(); k++)
        if (!taken[k]) out.push_back(list[k]);
    list.swap(out);
    mco_SortClustersByCounters(list);
    return m;
}

void mco_ReduceSubInLeakyShiftMasks(mco_ClusterList_t& list)
{
    for (mco_Cluster_r* c : list) {
        if (c->kind == MCO_CLUSTER_HOISTED_DEFAULT) mco_ReduceSubInLeakyShiftMasks(c->members);
        if (c->kind != MCO_CLUSTER_LEAKY_SHIFT_MASK || c->low <= 0 || c->high >= 64) continue;
        // A value below the old low bound fails every mask and goes on to the next tests.
        if (c->high - c->low >= 32 || c->high < 32) c->low = 0;
    }
}
