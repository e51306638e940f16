// The optimiser support package: start, procedure deletion, loop pragmas and the small
// per-procedure clean-ups run before the lines.
#ifndef VYQ_COMPILER_BUILTINS_OPT_INIT_H
#define VYQ_COMPILER_BUILTINS_OPT_INIT_H

// Nothing to set up.
void opt_Init();
// Deletes the procedure with its analyses, graph and irv7n; with delete_obj its function object
// too, else the object is marked as having no body.
void opt_DeleteProc(void* proc, unsigned int delete_obj);
// Attaches the loop pragmas of the procedure to the loops of its graph, once.
void opt_ProcessPragmasForProc(void* proc);
// Calls of "getenv" whose result is used, replaced by zero.
void opt_SetNoEnvInProc(void* proc);
// Minimum and maximum patterns recognised.
void opt_MinMaxRecognition(void* proc);
// Boolean computations turned into integer ones.
void opt_Bool2Int(void* proc);

#endif
