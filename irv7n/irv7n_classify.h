// Classification of irv7n operations and names: access classes of loads and stores, inverted
// compares, side effects, homogeneous formats, resources, quad-extended forms, system registers.
#ifndef VYQ_IRV7N_IRV7N_CLASSIFY_H
#define VYQ_IRV7N_IRV7N_CLASSIFY_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

// 0 integer GD, 1 floating GD, 2 integer plain, 3 floating plain, 4 AP, 5 any other.
typedef int irv7n_ContextClass_t;

irv7n_ContextClass_t irv7n_GetNameContextClass(unsigned name);
bool irv7n_IsContextsEqualModuloFloat(irv7n_ContextClass_t c1, irv7n_ContextClass_t c2);
irv7n_ContextClass_t irv7n_GetContextClassFSibling(irv7n_ContextClass_t c);
// The compare with the opposite answer on exchanged arguments; 0 for none.
unsigned irv7n_GetOperNameInverted(unsigned name);
bool irv7n_IsCmpSigned(const irv7n_Oper_r* oper);
bool irv7n_IsOperWithSideEffects(const irv7n_Oper_r* oper);
bool irv7n_IsOperHomogeneous(const irv7n_Oper_r* oper);
bool irv7n_IsOperFloatIntConv(const irv7n_Oper_r* oper);
bool irv7n_IsNotOperUseResource(unsigned name);
bool irv7n_IsOperSupported(unsigned name);
bool irv7n_IsOperDefQx(const irv7n_Oper_r* oper);
bool irv7n_IsOperUseQx(const irv7n_Oper_r* oper);
bool irv7n_IsOperDefUseSysRegPart(const irv7n_Oper_r* oper, unsigned r, uint64_t use_mask,
                                  uint64_t def_mask);
// A memory access's volatile mark (word 5 bit 63 of its attributes).
bool irv7n_IsOperVolatileAccess(const irv7n_Oper_r* oper);
void irv7n_SetOperVolatileAccess(irv7n_Oper_r* oper, bool on);
// A load of a known constant in read-only data (word 5 bit 62 of a load's attributes); marking
// any other operation is an internal error.
bool irv7n_IsOperConstLoad(const irv7n_Oper_r* oper);
void irv7n_SetOperConstLoad(irv7n_Oper_r* oper);

#endif
