// Debugging information of the compiled unit, written from the front ends' IL.
// Active only when debug output is on.
#ifndef VYQ_TARGET_DBGN_H
#define VYQ_TARGET_DBGN_H

// The tables that map wuq entities to front-end IL entities (with debug output on).
void dbgn_Init();
// Writes the debug information for the C/C++ or the Fortran front end's IL.
void dbgn_WriteDebugInfo();
// Frees the tables (with debug output on).
void dbgn_Finish();
// Forgets the debug-information reference kept for a wuq procedure or other entity.
void dbgn_RemoveWuqRef(void* entity);

#endif
