// Per-pass attribute slots of a procedure's operations, each with an entry pool that goes with
// the slot, and the wide-instruction records the code generator keeps in issue order.
#ifndef VYQ_IRV7N_IRV7N_TEMPATTR_H
#define VYQ_IRV7N_IRV7N_TEMPATTR_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

struct list_Unit_r;

// A slot number, 0 to 5.
typedef int irv7n_OperTempAttr_t;
inline constexpr int IRV7N_TEMP_ATTR_SLOTS = 6;

// More than six slots in use at once is an internal error.
irv7n_OperTempAttr_t irv7n_AllocOperTempAttrWithPool(void* ir, unsigned entry_size, bool clear);
irv7n_OperTempAttr_t irv7n_AllocOperTempAttr(void* ir, bool clear);
void irv7n_FreeOperTempAttr(void* ir, irv7n_OperTempAttr_t slot);
void* irv7n_NewOperTempAttrEntry(irv7n_Oper_r* oper, irv7n_OperTempAttr_t slot);
void irv7n_DeleteOperTempAttrEntry(irv7n_Oper_r* oper, irv7n_OperTempAttr_t slot);
void irv7n_CreateIROpersTempAttrEntries(void* ir, irv7n_OperTempAttr_t slot);
inline void* irv7n_GetOperTempAttrEntry(const irv7n_Oper_r* oper, irv7n_OperTempAttr_t slot)
{
    return oper->tempAttrEntries[slot];
}

// WI word: tickKind 30-31, fake 29.
struct irv7n_WI_r {
    uint32_t tickNum;
    uint32_t word;
    irv7n_Oper_r* oper;
};
list_Unit_r* irv7n_GetIRWIList(void* ir);
irv7n_WI_r* irv7n_NewFakeWI(void* ir, irv7n_Oper_r* oper);
irv7n_WI_r* irv7n_NewRealWI(void* ir, uint32_t tick, unsigned kind);
void irv7n_SetWITickNum(irv7n_WI_r* wi, uint32_t tick);
void irv7n_AppendOperToWI(irv7n_WI_r* wi, irv7n_Oper_r* oper);
bool irv7n_IsWIFake(const irv7n_WI_r* wi);
unsigned irv7n_GetWITickKind(const irv7n_WI_r* wi);

#endif
