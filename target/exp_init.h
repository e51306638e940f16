// The start of the macro-operation expansion component.
// There is nothing to set up.
#ifndef VYQ_TARGET_EXP_INIT_H
#define VYQ_TARGET_EXP_INIT_H

// Nothing to set up.
void exp_Init();

#endif
