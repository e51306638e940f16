// Operation conflict tests: whether two irv7n operations may touch the same memory or must keep
// their order for another reason (1 conflict, 0 proved independent), with the wrappers' switches.
#ifndef VYQ_TARGET_CDA_CONFLICT_H
#define VYQ_TARGET_CDA_CONFLICT_H

#include "irv7n/irv7n_ir.h"

// The core. kind (may be null) becomes 1 when the order is forced whatever the memory analysis
// says; reason (may be null) names the test that proved independence.
unsigned cda_IsOpersConflictInternal(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned* kind,
                                     unsigned memoryOnly, unsigned inLoop, unsigned byDefs,
                                     unsigned simple, const char** reason);
unsigned cda_IsOpersConflict(irv7n_Oper_r* a, irv7n_Oper_r* b);
unsigned cda_IsOpersConflictFast(irv7n_Oper_r* a, irv7n_Oper_r* b);
unsigned cda_IsOpersConflictMemory(irv7n_Oper_r* a, irv7n_Oper_r* b);
unsigned cda_IsOpersConflictLocal(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned byDefs);
// By objects and offsets alone.
unsigned cda_IsOpersConflictSimple(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned* kind,
                                   unsigned byDefs);
// The memory test of the def-use graph: 1 dependent, 0 independent; kind is required.
unsigned cda_IsOpersDepByMemory(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned* kind);

#endif
