// The end of the irv7n component as the main flow calls it.
// It frees the constant tables and the exception-handling data.
#ifndef VYQ_IRV7N_IRV7N_INIT_H
#define VYQ_IRV7N_IRV7N_INIT_H

// Frees the constant tables and the exception-handling data.
void irv7n_Finish();

#endif
