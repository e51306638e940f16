// Memory-access constructors: loads and stores of variables and of address pairs, the address
// operands of an object's layout, global-offset-table loads and thread-local address sequences.
#ifndef VYQ_IRV7N_IRV7NOPT_MEMACCESS_H
#define VYQ_IRV7N_IRV7NOPT_MEMACCESS_H

#include "irv7n/irv7n_ir.h"

// The base and offset of the part of obj at byte offset `offset`, into the two records of pair,
// for objects in a frame slot, a virtual stack object or static data; other layouts write
// nothing. Returns 2.
int irv7nopt_InitOperandsByObjectPart(void* ir, irv7n_Operand_r* pair, const void* obj, int offset);
// The operands of obj from its layout: one register operand (answer 1) for a register-held
// object, else the base and offset of the whole object as above (answer 2).
int irv7nopt_InitOperandsByObject(void* ir, irv7n_Operand_r* operands, const void* obj);
// The global-offset-table load of a static object's address after `after`: pair gets [offset
// constant, the loaded address]; defs (may be null) [none, the load]. Returns the load.
irv7n_Oper_r* irv7nopt_InitOperandsByObjPIC(const void* obj, int offset, irv7n_Operand_r* pair,
                                            irv7n_Oper_r** defs, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperAddrLoad(const void* obj, irv7n_Oper_r* after);

// Loads. Each returns the last operation made; a signed 8- or 16-bit access is followed by a
// GETFs that sign-extends it (not with allowExtension 0). res null gives a new register.
irv7n_Oper_r* irv7nopt_MakeOperLoad(irv7n_Operand_r* base, void* obj, unsigned bytes, irv7n_Oper_r* def,
                                    irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperLoadSxt(const irv7n_Operand_r* addr, irv7n_Operand_r* res, void* obj,
                                       irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperSizeLoad(const irv7n_Operand_r* addr, irv7n_Oper_r* const* defs,
                                        irv7n_Operand_r* res, void* obj, unsigned bits, unsigned allowExtension,
                                        unsigned floating, unsigned spare, irv7n_Oper_r* after);
// Stores; a constant value is first moved into a (never floating) register.
irv7n_Oper_r* irv7nopt_MakeOperStore(irv7n_Operand_r* base, irv7n_Operand_r* value, void* obj, unsigned bytes,
                                     irv7n_Oper_r* def, irv7n_Oper_r* after);
// addr: three records, the first two the address operands; the value is copied into the third.
irv7n_Oper_r* irv7nopt_MakeOperSizeStore(irv7n_Operand_r* addr, void* obj, unsigned bits,
                                         const irv7n_Operand_r* value, irv7n_Oper_r* def, unsigned floating,
                                         unsigned spare, irv7n_Oper_r* after);
// STD or STW (by the value's format 8 or 4) to address zero.
irv7n_Oper_r* irv7nopt_MakeOperStoreToNULL(irv7n_Operand_r* value, irv7n_Oper_r* def, irv7n_Oper_r* after);
// The value record is copied and left to the caller.
irv7n_Oper_r* irv7nopt_MakeOperWriteToObjPart(void* obj, int offset, unsigned bytes, const irv7n_Operand_r* value,
                                              irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOperMoveAddr(const void* obj, irv7n_Oper_r* after);
// An operand holding the address of a load or store: its one address argument, or the result of
// an ADD of its two placed before it; null otherwise.
irv7n_Operand_r* irv7nopt_CalcMOpAddr(irv7n_Oper_r* memop);
irv7n_Oper_r* irv7nopt_MakeRdWrObjOper(void* obj, irv7n_Oper_r* after);

int irv7nopt_GetObjSymbolIndex(const void* obj);
// The symbol of that name, or a new undefined global function symbol.
int irv7nopt_CreateProcSymbolIndex(const char* name);

// The address of the thread-local variable of symbol sym: general dynamic under "pic", initial
// exec otherwise. out gets the operand record holding the address; returns the last operation.
irv7n_Oper_r* irv7nopt_InitAddrTLS(irv7n_Operand_r** out, int sym, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_InitAddrTLSPIC(irv7n_Operand_r** out, int sym, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_InitAddrTLSnoPIC(irv7n_Operand_r** out, int sym, irv7n_Oper_r* after);

#endif
