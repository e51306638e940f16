// The start and end of the inline assembly parser.
// There is nothing to set up or release.
#ifndef VYQ_WUQ2V7N_IAS_INIT_H
#define VYQ_WUQ2V7N_IAS_INIT_H

// Nothing to set up.
void ias_Init();
// Nothing to release.
void ias_Finish();

#endif
