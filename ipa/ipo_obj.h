// Access attributes of objects (address used, fake address, read, written) and the context
// object and offset of every operation, as later phases read them to decide what they may do.
#ifndef VYQ_IPA_IPO_OBJ_H
#define VYQ_IPA_IPO_OBJ_H

#include <cstdint>

// 1: address operations feeding further pointer arithmetic may still count as the object's
// own accesses (the unused-but-set warnings); 0: the conservative rule.
void ipo_SetObjAttrsWarningsMode(unsigned mode);
// Context objects and access attributes of the whole module, from scratch.
void ipo_SetObjsAddrUsed();
// Clears and recomputes the attributes of the procedure's automatic and static objects from its
// operations, with the context objects as they stand; fake_as_write counts fake addresses as
// writes.
void ipo_SetProcObjsAccessAttrs(void* proc, unsigned fake_as_write);
// Context object and offset of every operation of the procedure.
void ipo_SetProcContextOpersObj(void* proc);
// Null context object and offset -1 in every operation of the procedure.
void ipo_ClearProcContextOpersObj(void* proc);

// The object an operation touches (null when it cannot be told) and the byte offset in it (-1
// when unknown).
void* ipo_GetOperContextObj(const void* oper);
int64_t ipo_GetOperContextOffset(const void* oper);

#endif
