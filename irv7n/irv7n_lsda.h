// Exception tables of procedures: landing pads with their actions, call sites and the type
// table, and the language-specific data area written in the layout the C++ run-time reads.
#ifndef VYQ_IRV7N_IRV7N_LSDA_H
#define VYQ_IRV7N_IRV7N_LSDA_H

#include <cstdint>

struct list_Unit_r;
struct symtab_CodeWriter_t;
struct irv7n_LSDA_r;
struct irv7n_LP_r;
struct irv7n_CallSite_r;

void irv7n_InitException();
void irv7n_FinishException();
irv7n_LSDA_r* irv7n_CreateLSDA();
void irv7n_DeleteLSDA(irv7n_LSDA_r* lsda);

int irv7n_GetLSDALPStart(const irv7n_LSDA_r* lsda);
int irv7n_GetLSDALSDAStartSym(const irv7n_LSDA_r* lsda);
unsigned irv7n_GetLSDALSDAStartEncoding(const irv7n_LSDA_r* lsda);
int irv7n_GetLSDAPersonalitySym(const irv7n_LSDA_r* lsda);
unsigned irv7n_GetLSDAPersonalityEncoding(const irv7n_LSDA_r* lsda);
bool irv7n_IsLSDANeedInCode(const irv7n_LSDA_r* lsda);
// 0 when the table does not hold the symbol.
int irv7n_GetLSDATypeNumber(const irv7n_LSDA_r* lsda, int sym);

irv7n_LP_r* irv7n_CreateLP(irv7n_LSDA_r* lsda);
void irv7n_AppendLPActionCleanup(irv7n_LP_r* lp);
void irv7n_AppendLPActionCatch(irv7n_LP_r* lp, int sym);
list_Unit_r* irv7n_AppendLPActionFilter(irv7n_LP_r* lp);
void irv7n_AppendLPActionFilterListElem(irv7n_LP_r* lp, list_Unit_r* list, int sym);
int irv7n_GetLPSym(const irv7n_LP_r* lp);
irv7n_LP_r* irv7n_CloneLP(irv7n_LP_r* lp);

irv7n_CallSite_r* irv7n_CreateCSForInvoke(irv7n_LSDA_r* lsda, irv7n_LP_r* lp, int begin_sym,
                                          int end_sym);
irv7n_CallSite_r* irv7n_CreateCSForThrowCall(irv7n_LSDA_r* lsda, int begin_sym, int end_sym);

void irv7n_WriteLSDA(irv7n_LSDA_r* lsda, const symtab_CodeWriter_t* writer);

#endif
