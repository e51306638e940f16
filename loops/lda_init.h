// The start and end of loop dependence analysis.
// Its pools and options.
#ifndef VYQ_LOOPS_LDA_INIT_H
#define VYQ_LOOPS_LDA_INIT_H

// The pools and the print and solver options.
void lda_Init();
// Frees the pool.
void lda_Done();

#endif
