// Switch tables: a table symbol of one relocated entry per case, each pointing at a label of
// the case's block entry, placed where its procedure's code can reach it.
#ifndef VYQ_IRV7N_IRV7N_SWITCH_H
#define VYQ_IRV7N_IRV7N_SWITCH_H

#include "irv7n/irv7n_ir.h"

struct arr_Array_t;

// 1 absolute entries, 2 entries relative to the table (position-independent code).
typedef unsigned irv7n_SwitchTableMode_t;

irv7n_SwitchTableMode_t irv7n_GetSwitchTableMode();
// The size of one entry: a code address of the build.
unsigned irv7n_GetSwitchTableEntrySize();
int irv7n_CreateSwitchTable(void* ir, int entries, irv7n_SwitchTableMode_t mode);
// targets: block entries in table order; a null element stands for the default target.
void irv7n_FillSwitchTable(int table, arr_Array_t* targets, irv7n_Oper_r* default_target,
                           irv7n_SwitchTableMode_t mode);
void irv7n_DeleteSwitchTable(int table);

#endif
