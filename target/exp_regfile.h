// Expansion of operations between register files, of field extraction, of format joins and of byte
// swaps (through the node's stack slots where no direct move does it).
#ifndef VYQ_TARGET_EXP_REGFILE_H
#define VYQ_TARGET_EXP_REGFILE_H

#include "irv7n/irv7n_ir.h"
#include "target/exp_frame.h"

// GETFs and GETFd; always 1.
int exp_ExpandGETFBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd);
// A JOINFMT into a 32-bit floating register; 0 (left as it is) for any other result.
int exp_ExpandJoinFmt(irv7n_Oper_r* op, exp_PhaseData_t pd);

// FGETI (float to integer bits) and ISETF (the reverse): the direct moves of sorin and sorin+,
// else a store to the node's stack slot and a load from it; each returns 1.
int exp_ExpandFGETIBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd);
int exp_ExpandISETFBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd);
// An ISETF whose uses are all FGETI, or the reverse: the value stays in its register file, copied
// once and then into each use's result, the uses removed (1); 0 (nothing changed) when a use has
// another format, the value is 128-bit or a def-use graph is kept.
int exp_OptimizeFGETIISETF(irv7n_Oper_r* op, exp_PhaseData_t pd);


// The stack slots of 32- and 64-bit values that the moves through memory and the byte swaps of one
// node share: the node walk and the expansion of a single operation start without them.
void exp_ResetNodeStackSlots();
// BSWAP16, BSWAP32, BSWAP64: a store to the node's slot and a load of it through the little-endian
// primary address space (ASI 0x88); 1.
int exp_ExpandV9BSWAP(irv7n_Oper_r* op, exp_PhaseData_t pd);

#endif
