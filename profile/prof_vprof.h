// Value profiles of a procedure: the table of value counters kept per profiled operation.
// Only its destruction is provided so far.
#ifndef VYQ_PROFILE_PROF_VPROF_H
#define VYQ_PROFILE_PROF_VPROF_H

// Destroys a procedure's value-profile table and its entries; null does nothing.
void prof_VProfDestroyTable(void* table);

#endif
