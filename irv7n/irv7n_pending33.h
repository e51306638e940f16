// Operation facts the data-flow analysis reads that the low-level IR does not record yet.
#ifndef VYQ_IRV7N_IRV7N_PENDING33_H
#define VYQ_IRV7N_IRV7N_PENDING33_H

// Whether the load carries the constant-load mark (the top bit of its memory attribute word:
// it reads an object that holds a constant, such as an entry of a literal pool).
int irv7nopt_IsOperConstLoad(const void* load);

#endif
