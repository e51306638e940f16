// Thin loop profiles as loops are copied: the deep copy of a loop's thin profile into the pools
// of the procedure that receives it.
#ifndef VYQ_PROFILE_PROF_THINPROF_H
#define VYQ_PROFILE_PROF_THINPROF_H

#include "support/mem_manager.h"

// A new record from the four pools (record, tables of 10, 40 and 80 doubles) repeating the
// given record's known entries.
void* prof_ThinProfCopy(void* rec, mem_Pool_r* recs, mem_Pool_r* tab10, mem_Pool_r* tab40,
                        mem_Pool_r* tab80);

#endif
