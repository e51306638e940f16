// The translation into irv7n as the main flow sees it: its start, the procedures it skips and
// the layout of the module objects.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_INIT_H
#define VYQ_WUQ2V7N_WUQ2V7N_INIT_H

// The SPARC part and the source-position conversion of irv7n.
void wuq2v7n_Init();
// Whether no code is generated for the procedure (a mark of its object).
unsigned int wuq2v7n_IsProcShouldSkipCodeGen(void* proc);
// Lays out the objects of the module for code generation, then stops on delayed errors.
void wuq2v7n_LayoutModuleObjs(void* module);

#endif
