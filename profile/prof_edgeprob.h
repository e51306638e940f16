// An edge's probability recomputed from its counter after a graph edit, and the consequences for
// the other edges of its source.
#ifndef VYQ_PROFILE_PROF_EDGEPROB_H
#define VYQ_PROFILE_PROF_EDGEPROB_H

// The probability becomes the edge's counter over its source's counter, clamped to 0..1 (0 when
// the edge is never taken). 0 when that is unknown or unchanged; otherwise 1, and a probability
// of 1 gives the edge the source's counter and the source's other edges 0, while a probability
// of 0 at a source with at most two edges gives the edge counter 0 and the other edge
// probability 1 with the source's counter.
int prof_UpdateEdgeProbabilityAndCounter(void* edge);

#endif
