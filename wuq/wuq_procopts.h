// Per-procedure settings from the options store and from the optimize attribute: the copy of the
// command line into a new procedure and what each accepted attribute text does to it.
#ifndef VYQ_WUQ_WUQ_PROCOPTS_H
#define VYQ_WUQ_WUQ_PROCOPTS_H

// Copies the command line's per-procedure settings (the optimisation level excepted).
void wuq_ApplyGlobalOptionsToProc(void* proc);
// Called by the translators once a whole module is built; nothing to do.
void wuq_BlockGlobalOptionsAfterBuildWUQ();
// 1 when the text may be given to the optimize attribute, else 0.
unsigned int wuq_IsAttrOptimizeSupported(const char* text);
// Changes the procedure's settings as one optimize-attribute text asks; unknown texts do nothing.
void wuq_ApplyAttrOptimizeToProc(void* proc, const char* text);

#endif
