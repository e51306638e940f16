// Decisions about symbols for the translation into irv7n: thread-local models, address locality,
// sections of entities derived from a symbol, and constructor and destructor registration.
#ifndef VYQ_IRV7N_IRV7N_SYMBOLS_H
#define VYQ_IRV7N_IRV7N_SYMBOLS_H

// 1 global-dynamic, 2 local-dynamic, 3 initial-exec, 4 local-exec.
typedef unsigned symtab_TlsModel_t;
// 1 constructor, 2 constructor with a priority, 3 destructor, 4 destructor with a priority.
typedef unsigned irv7n_InitFunc_t;

symtab_TlsModel_t irv7n_CalcTLSModelWithThreshold(unsigned flag);
bool irv7n_IsSymLocalInExecUnitForAddr(int sym);
// Not supported: an internal error.
bool irv7n_IsSymLocalInExecUnitForCall(int sym);
int irv7n_CreateSectionForDerivedEntity(unsigned category, int sym);
void irv7n_AddInitFunc(int sym, irv7n_InitFunc_t kind, int priority);
void irv7n_InitConstr();
void irv7n_FinishConstr();

#endif
