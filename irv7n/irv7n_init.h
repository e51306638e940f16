// The start and end of the irv7n component as the main flow calls them.
// Start-up fills the operation tables and makes the IR pool; the end frees what start-up made.
#ifndef VYQ_IRV7N_IRV7N_INIT_H
#define VYQ_IRV7N_IRV7N_INIT_H

// Once per process, from irv7nopt_Init.
void irv7n_Init();
// Frees the constant tables and the exception-handling data.
void irv7n_Finish();

#endif
