// Hoisting of hot switch targets: with a measured profile the hottest targets are tested one
// after another before any search tree, as long as the share they take pays for their tests.
#include <algorithm>

#include "cfg/cfg_graph.h"
#include "loops/mco_switch_int.h"
#include "support/arith/fpa.h"
#include "support/scr.h"

int mco_CalcNumOfAddOpers(const mco_Cluster_r* c)
{
    while (c->kind == MCO_CLUSTER_HOISTED_DEFAULT && !c->members.empty())
        c = c->members.front();
    switch (c->kind) {
    case MCO_CLUSTER_LEAKY_SHIFT_MASK:
    case MCO_CLUSTER_POW2:
        return 2;
    case MCO_CLUSTER_LEAKY_SHIFT_MASK_EXT:
    case MCO_CLUSTER_DARK_RANGE:
        return 1;
    case MCO_CLUSTER_RANGE:
        return c->low == c->high ? 0 : 1;
    default:
        return 1;
    }
}

static void FillSubRanges(const mco_Cluster_r* c, std::vector<const mco_Cluster_r*>& out)
{
    if (c->kind == MCO_CLUSTER_RANGE) {
        out.push_back(c);
        return;
    }
    for (const mco_Cluster_r* m : c->members)
        FillSubRanges(m, out);
}

// Every value of a hoisted cluster is decided before the rest of the switch: dark for it. A dark
// range gives way to its members: its gaps were dark only for the groups hotter than its own,
// and the hoisted tests run in counter order, not group order.
static void ReMarkDarkRanges(mco_ClusterList_t& list)
{
    mco_ClusterList_t out;
    for (mco_Cluster_r* c : list) {
        if (c->kind != MCO_CLUSTER_HOISTED_DEFAULT) mco_InsertClusterToDarkZone(c, -1);
        if (c->kind != MCO_CLUSTER_DARK_RANGE) {
            out.push_back(c);
            continue;
        }
        out.insert(out.end(), c->members.begin(), c->members.end());
        c->members.clear();
        mco_DeleteCluster(c);
    }
    list.swap(out);
}

// Takes out of the value-sorted list every cluster whose value lies in a range of the hoisted
// clusters; one forward walk over both.
static void ExcludeHoistedRangesFromClustersList(const mco_ClusterList_t& h, mco_ClusterList_t& l)
{
    std::vector<const mco_Cluster_r*> ranges;
    for (const mco_Cluster_r* c : h)
        if (c->kind != MCO_CLUSTER_HOISTED_DEFAULT) FillSubRanges(c, ranges);
    std::stable_sort(
        ranges.begin(), ranges.end(),
        [](const mco_Cluster_r* a, const mco_Cluster_r* b) { return a->low < b->low; });
    mco_ClusterList_t out;
    out.reserve(l.size());
    size_t r = 0;
    for (mco_Cluster_r* c : l) {
        while (r < ranges.size() && ranges[r]->high < c->low)
            r++;
        if (r < ranges.size() && ranges[r]->low <= c->low && c->low <= ranges[r]->high) {
            mco_DeleteCluster(c);
            continue;
        }
        out.push_back(c);
    }
    l.swap(out);
}

mco_ClusterList_t mco_HoistHotTargets(mco_ClusterList_t& list, void* s, void* e)
{
    mco_ClusterList_t none;
    int n = mco_HoistingMaxNum;
    double sc = cfg_GetNodeCounter(s);
    if (scr_GetBoolOptionWithDefault("expsw_disable_hoisting", 0) || n == 0 ||
        !mco_NeedSwitchOptimization || !fpa_IsGrt(sc, 0.0) || list.empty())
        return none;
    mco_ClusterList_t q = mco_CopyClustersList(list);
    mco_UnitePointsIntoRanges(q);
    // VYQ_PENDING("mco_TryToInsertDefaultToHoistedClustersList"): optional, the default is never
    // hoisted among the hot targets; it stays the search tree's fall-through.
    // Groups by target, hottest first; only so many can give a hoisted test.
    std::vector<mco_TargetGroup_r> groups;
    for (mco_Cluster_r* c : q)
        mco_AddToTargetGroup(groups, c);
    q.clear();
    mco_SortTargetGroups(groups);
    size_t keep = (size_t)((double)n / mco_HoistingProb);
    mco_ClusterList_t h;
    for (size_t i = 0; i < groups.size(); i++) {
        mco_ClusterList_t& g = groups[i].members;
        if (i >= keep) {
            mco_DeleteListOfClusters(g);
            continue;
        }
        if (mco_Cluster_r* p = mco_TryCollectPow2Cluster(g)) mco_InsertClusterToDarkZone(p, 1);
        // VYQ_PENDING("mco_FindLeakyShiftMasksCluster"): optional, no leaky masks are hoisted.
        mco_SortClustersByConsts(g);
        mco_UniteRangesByDarkZonesToDarkRanges(g);
        mco_SortClustersByCounters(g);
        mco_ClearDarkZonesByMarker(1);
        mco_InsertClustersListToDarkZone(g, 0);
        h.insert(h.end(), g.begin(), g.end());
    }
    mco_ClearDarkZonesByMarker(0);
    mco_SortClustersByCounters(h);
    // The number of tests that pays: the share won against the threshold and the extra
    // operations of the tests, weighted by the share that still reaches them.
    std::vector<double> p((size_t)n, 0.0), w((size_t)n, 0.0), g((size_t)n, 0.0);
    std::vector<int> o((size_t)n, 0);
    double cum = 0.0;
    for (int i = 0; i < n && i < (int)h.size(); i++) {
        cum = fpa_Add(cum, h[(size_t)i]->counter);
        p[(size_t)i] = fpa_Div(cum, sc);
        o[(size_t)i] = mco_CalcNumOfAddOpers(h[(size_t)i]);
    }
    double wsum = 0.0, best = -1.0;
    int b = -1;
    for (int i = 0; i < n; i++) {
        wsum += o[(size_t)i] * (1.0 - p[(size_t)i]);
        w[(size_t)i] = wsum;
        g[(size_t)i] = 100.0 * p[(size_t)i] - mco_HoistingThresholdProbArray[(size_t)i] -
                       mco_HoistingAddOperFactor * w[(size_t)i];
        if (g[(size_t)i] >= best) {
            best = g[(size_t)i];
            b = i;
        }
    }
    if (b < 0 || best <= 0.0) {
        mco_DeleteListOfClusters(h);
        return none;
    }
    for (int i = b + 1; i < n; i++) {
        double left = 1.0 - p[(size_t)i - 1];
        // Nothing is left to win once the earlier tests take every execution.
        if (left <= 0.0) break;
        double gain = (p[(size_t)i] - p[(size_t)i - 1]) / left -
                      (w[(size_t)i] - w[(size_t)i - 1]) * mco_HoistingAddOperFactor / 100.0;
        if (gain < mco_HoistingProb) break;
        b = i;
    }
    b = std::min(b, (int)h.size() - 1);
    for (size_t i = (size_t)b + 1; i < h.size(); i++)
        mco_DeleteCluster(h[i]);
    h.resize((size_t)b + 1);
    ReMarkDarkRanges(h);
    ExcludeHoistedRangesFromClustersList(h, list);
    (void)e;
    return h;
}
