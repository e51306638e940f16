// The back-end phases that the optimisation lines run on a procedure's irv7n form: macro
// expansion, global scheduling, the dependence graph, code generation and printing.
#ifndef VYQ_TARGET_CGV7NOPT_PHASES_H
#define VYQ_TARGET_CGV7NOPT_PHASES_H

// Macro-operation expansion and global scheduling.
void exp_ExpandMacroOpers(void* graph, unsigned is_opt);
void exp_ExpandMacroOpersMiddle(void* graph, unsigned is_opt_line);
void gsh_MakeGlobalSchedForProc(void* proc);

// Dependence graph.
void cda_ConstrProcDepGraphFast(void* proc, unsigned mode);
void cda_DeleteProcDepGraph(void* proc);

// Code generator, per procedure.
void cgv7nopt_CloseBackEnd(void* ir);
void cgv7nopt_GenerateCode4IR(void* ir);
void cgv7nopt_InitBackEnd(void* ir);
void cgv7nopt_RebuildLongBranches(void* ir);
void cgv7nopt_ScheduleESB4IR(void* ir);

// Prints a procedure as assembly text.
void cgkmdes_PrintProc(void* ir, unsigned mode);

#endif
