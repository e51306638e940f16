// Dependence delays and earliest times: the delay of an edge in half-cycles, cached per variant in
// the edge, the earliest and latest times of a stretch of operations, and reachability marking.
#ifndef VYQ_TARGET_CDA_DELAY_H
#define VYQ_TARGET_CDA_DELAY_H

#include "irv7n/irv7n_ir.h"
#include "support/graph.h"

// The largest delay kept in an edge: the cache byte's 255 means "not computed", and a larger
// delay must not wrap to a small one.
inline constexpr unsigned CDA_DELAY_MAX = 254;

// Reads the delay options again; the first delay computation reads them on its own.
void cda_ReadDelayOptions();
// The edge's delay in half-cycles for variant 0 or (any other value) 1, computed once per variant.
unsigned cda_CalcDepDelayClust(void* edge, unsigned variant);
// The cache byte alone (255 when not computed).
unsigned cda_CalcDepDelayClustFast(void* edge, unsigned variant);
// The ordering delay between two operations, in cycles.
unsigned cda_CalcCFDelayPredSucc(const irv7n_Oper_r* pred, const irv7n_Oper_r* succ);
// The data delay from a definer to a user without an edge, in cycles.
unsigned cda_CalcDFDepDelay(irv7n_Oper_r* def, irv7n_Oper_r* use);
// The extra delay the back edge of the operation's single-node loop asks of its latest time.
unsigned cda_CalcOperDelayForBackEdges(irv7n_Oper_r* op);

// A delay of an edge for a timing pass, in half-cycles.
typedef int (*cda_DelayFunc_t)(void* edge, unsigned variant);
// Earliest and latest times of first through last (one chain, first before last); edges bearing
// marker are skipped (-32: none).
void cda_MarkOpersTimesFastInternal(irv7n_Oper_r* first, irv7n_Oper_r* last, int marker,
                                    unsigned backEdges, cda_DelayFunc_t delay);
void cda_MarkOpersTimesFastWithUserFunc(irv7n_Oper_r* first, irv7n_Oper_r* last, int marker,
                                        cda_DelayFunc_t delay);
// The earliest times alone with the edges' own delays; the third argument is not read.
void cda_MarkOpersEarlyTimesFast(irv7n_Oper_r* first, irv7n_Oper_r* last, void* unused);
// Marks with the walk marker every operation reached from op over dependence edges in direction
// dir (0 successors, 1 predecessors), not op itself; stop is marked but not walked through.
void cda_MarkReachableOpers(irv7n_Oper_r* op, irv7n_Oper_r* stop, int edgeMarker,
                            unsigned succMarker, unsigned predMarker, graph_Dir_t dir);

#endif
