// The code generator's state as the optimiser base asks for it: whether final scheduling has
// begun, after which registers no longer map stably to variables.
#ifndef VYQ_TARGET_CGV7NOPT_PENDING19_H
#define VYQ_TARGET_CGV7NOPT_PENDING19_H

int cgv7nopt_IsFinalSched();

#endif
