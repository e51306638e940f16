// Value profiles and operation renumbering: a procedure's value-profile table is keyed by
// operation numbers, so renumbering an operation moves its entry to the new number.
#ifndef VYQ_PROFILE_PROF_VPROF_RENUM_H
#define VYQ_PROFILE_PROF_VPROF_RENUM_H

// Tells the procedure's value-profile table that the operation is now numbered new_num.
void prof_CorrectVprofTable(void* proc, void* oper, int new_num);

#endif
