// What the files of the switch expansion share: the settings, clusters, search nodes and dark
// zones, and the operations on them that more than one file uses.
#ifndef VYQ_LOOPS_MCO_SWITCH_INT_H
#define VYQ_LOOPS_MCO_SWITCH_INT_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

enum mco_ClusterKind_t : unsigned {
#define MCO_CLUSTER(name, compound) MCO_CLUSTER_##name,
#include "loops/mco_switch_kind.def"
    MCO_CLUSTER_KIND_COUNT
};
extern const bool mco_ClusterKindCompound[MCO_CLUSTER_KIND_COUNT];
extern const char* const mco_ClusterKindName[MCO_CLUSTER_KIND_COUNT];

struct mco_Cluster_r;
typedef std::vector<mco_Cluster_r*> mco_ClusterList_t;

// A set of selector values tested as one unit. Bounds are values of the selector's width,
// sign-extended to 64 bits; a range names its target, a compound cluster its members in
// ascending order of their low bounds.
struct mco_Cluster_r {
    mco_ClusterKind_t kind;
    int64_t low;
    int64_t high;
    double counter;
    void* target;
    mco_ClusterList_t members;
    unsigned back;
    mco_Cluster_r* base; // an extension's leaky mask
    bool has_high_part;
    int64_t high_part;
    unsigned id;
};

// A run of clusters decided at one control-flow node of the search tree.
struct mco_BSTNode_r {
    void* node;
    void* selector;
    mco_ClusterList_t run;
    bool leaf_only;
    bool hoisted_default;
    bool default_unreachable;
    bool has_high_part;
    int64_t high_part;
    bool normalised;
};

// Values that cannot reach the point of the search being built, each zone low..high entered
// under marker 0, 1 or none (-1).
struct mco_DarkZone_r {
    int64_t low;
    int64_t high;
    bool live;
};
struct mco_DarkZones_r {
    std::vector<mco_DarkZone_r> zones;
    std::unordered_multimap<int64_t, unsigned> by_low;
    std::unordered_multimap<int64_t, unsigned> by_high;
    std::vector<unsigned> marker[2];
};

// ---- Settings, read for every procedure that has switches ----
extern int mco_NeedSwitchOptimization;
extern int mco_IsCodeSizeSavingModeEnable;
extern int mco_BSTMaxLeafSize;
extern int mco_JumpTblMinSize;
extern int mco_JumpTblAddToMinSize;
extern double mco_JumpTblMinDensity;
extern double mco_TblBypassPortion;
extern int mco_Pow2MinSize;
extern int mco_ShiftMaskMaxTargNum;
extern int mco_ShiftMaskMinCMPNum[6];
extern int mco_LeakyShiftMaskAdditionalMinSize;
extern double mco_HoistingProb;
extern int mco_HoistingMaxNum;
extern double mco_HoistingAddOperFactor;
extern std::vector<double> mco_HoistingThresholdProbArray;
// Entry i: the percentage 100 (1 - (1 - mco_HoistingProb)^(i+1)), for i < mco_HoistingMaxNum.
void mco_CalcHoistingThresholds();
extern int mco_MinNumOfClustersForSwHi;
extern int mco_IsProfile;
extern unsigned mco_ClusterID;

// The selector of the switch being expanded: its width (8 to 64 bits) and class.
struct mco_Selector_r {
    unsigned width;
    void* cls;
    bool is_signed;
};
extern mco_Selector_r mco_Sel;
extern mco_DarkZones_r mco_DarkZones;

// ---- Values of the selector's width ----
int64_t mco_Wrap(int64_t v);                      // v taken modulo the width, read as signed
int64_t mco_Span(int64_t low, int64_t high);      // high - low modulo the width, read as signed
bool mco_Follows(int64_t prev_high, int64_t low); // low = prev_high + 1 without wrapping
int64_t mco_MinValue();
int64_t mco_MaxValue();

// ---- Clusters (mco_switch_cluster.cpp) ----
void mco_InitClusterPool();
void mco_DeleteClusterPool();
mco_Cluster_r* mco_NewCluster(mco_ClusterKind_t kind, int64_t low, int64_t high);
mco_Cluster_r* mco_NewRangeCluster(int64_t low, int64_t high, double counter, void* target,
                                   unsigned back);
void mco_DeleteCluster(mco_Cluster_r* c);
void mco_DeleteListOfClusters(mco_ClusterList_t& list);
mco_Cluster_r* mco_CopyCluster(const mco_Cluster_r* c);
mco_ClusterList_t mco_CopyClustersList(const mco_ClusterList_t& list);
// One new cluster of the kind over the n clusters from first on, which become its members (a
// dark range joined into a dark range gives its own members); count gets the members less one.
mco_Cluster_r* mco_JoinClusters(mco_Cluster_r* const* first, size_t n, int* count,
                                mco_ClusterKind_t kind);
void mco_SortClustersByConsts(mco_ClusterList_t& list);
void mco_SortClustersByCounters(mco_ClusterList_t& list);
void* mco_GetAnyClusterSingleCaseNode(const mco_Cluster_r* c);
unsigned mco_GetAnyClusterLastBack(const mco_Cluster_r* c);
void mco_CalcClusterDepthRec(const mco_ClusterList_t& list, std::vector<void*>& targets);
void mco_SetAnyClusterCaseNode(mco_Cluster_r* c, void* target);
void mco_SetAnyClusterIsBack(mco_Cluster_r* c, unsigned back);
bool mco_IsClusterRange12(const mco_Cluster_r* c);

// Dark zones.
void mco_ClearDarkZones();
void mco_InsertRangeToDarkZone(int64_t low, int64_t high, int marker);
void mco_InsertClusterToDarkZone(const mco_Cluster_r* c, int marker);
void mco_InsertClustersListToDarkZone(const mco_ClusterList_t& list, int marker);
void mco_ClearDarkZonesByMarker(int marker);
void mco_ForgetDarkZonesMarker(int marker);
bool mco_IsRangeDarkZone(int64_t a, int64_t b);
bool mco_IsJustDarkZoneBetweenClusters(const mco_Cluster_r* c1, const mco_Cluster_r* c2);
void mco_UniteRangesByDarkZonesToDarkRanges(mco_ClusterList_t& list);
void mco_ConvertDarkRangesToRanges(mco_ClusterList_t& list);

// Groupings of a value-sorted list.
void mco_FindJumpTables(mco_ClusterList_t& list, void* switch_node);
bool mco_IsSegmentDensityAndMaxLengthSuitable(const mco_ClusterList_t& list, size_t first,
                                              size_t last);
bool mco_IsTreeBetterThanJumpTblForClustersSegment(const mco_ClusterList_t& list, size_t first,
                                                   size_t last, int min_size);
void mco_FindShiftMasksClusters(mco_ClusterList_t& list);
bool mco_IsClusterSegmentSuitableForShiftMask(const mco_ClusterList_t& list, size_t first,
                                              size_t last);
void mco_ReduceSubInShiftMasks(mco_ClusterList_t& list);
void mco_UnitePointsIntoRanges(mco_ClusterList_t& list);
void mco_FindConstArray(mco_ClusterList_t& list);
// Member groups of a shift mask by target, hottest group first.
struct mco_TargetGroup_r {
    void* target;
    mco_ClusterList_t members;
    double total;
};
std::vector<mco_TargetGroup_r> mco_MakeShiftMasksClusterTargetsList(const mco_Cluster_r* c);
// Appends the cluster to the group of its target (a new group at the end).
void mco_AddToTargetGroup(std::vector<mco_TargetGroup_r>& groups, mco_Cluster_r* c);
// Larger total first; equal totals keep their order.
void mco_SortTargetGroups(std::vector<mco_TargetGroup_r>& groups);

// Power-of-two clusters and the window cost model.
mco_Cluster_r* mco_TryCollectPow2Cluster(mco_ClusterList_t& list);
int mco_CalcIfNodesForClusters(const mco_ClusterList_t& list, int* counter);

// Unites the switch's case targets that compute the same thing and go on to the same places.
void mco_SwitchTargetsUnion(void* switch_node);

// Leaky shift masks.
int mco_CountDarkGapsInClustersList(const mco_ClusterList_t& list);
// From a list of one target sorted by counters: the new mask, put first, or null.
mco_Cluster_r* mco_FindLeakyShiftMasksCluster(mco_ClusterList_t& list, bool threshold);
void mco_ReduceSubInLeakyShiftMasks(mco_ClusterList_t& list);

// Hoisting: the hot clusters to test first, in test order (empty for none); their values leave
// the value-sorted list and become dark for the rest of the switch.
mco_ClusterList_t mco_HoistHotTargets(mco_ClusterList_t& list, void* switch_node, void* dflt);
int mco_CalcNumOfAddOpers(const mco_Cluster_r* c);

// Run preparation and leaf sizes.
bool mco_IsClustersListGoodForSingleBSTLeaf(const mco_ClusterList_t& list);
bool mco_SimpleCheckForMaxSizeOfBSTLeafNode(const mco_BSTNode_r* n);
std::vector<mco_TargetGroup_r> mco_ExcludeRangeClustersFromBSTNodeByTargets(mco_BSTNode_r* n);
void mco_InsertClustersToBSTNode(mco_ClusterList_t& list, mco_BSTNode_r* n);
bool mco_DecomposeClustersOfType(mco_ClusterList_t& list, mco_ClusterKind_t kind, bool sort);
void mco_FindHighPartsForClustersList(mco_ClusterList_t& list);
mco_ClusterList_t mco_PartionClustersList(mco_ClusterList_t& list, double x);

#endif
