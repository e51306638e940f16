// The start of the global scheduler.
// There is nothing to set up.
#ifndef VYQ_TARGET_GSH_INIT_H
#define VYQ_TARGET_GSH_INIT_H

// Nothing to set up.
void gsh_Init();

#endif
