// The loop dependence analysis' per-loop record as the loop tree hands it over: returning a
// record that a loop no longer owns.
#ifndef VYQ_LOOPS_LDA_CINFO_H
#define VYQ_LOOPS_LDA_CINFO_H

// Returns the record to its pool; null is ignored.
void lda_DeleteLoopCinfo(void* cinfo);

#endif
