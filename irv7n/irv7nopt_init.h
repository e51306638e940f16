// The irv7n optimiser base as the main flow starts and ends it, and the register tables of a
// procedure brought up to date.
#ifndef VYQ_IRV7N_IRV7NOPT_INIT_H
#define VYQ_IRV7N_IRV7NOPT_INIT_H

// The irv7n component, the peephole tables, the context pairs and use_g0_in_opers.
void irv7nopt_Init();
// Frees the peephole data and the load/store name groups.
void irv7nopt_Done();
// Brings the register tables of the kinds listed (closed by 18) up to date.
void irv7nopt_CorrectProcRegTbls(void* proc, ...);

#endif
