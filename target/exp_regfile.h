// Expansion of operations between register files, of field extraction and of format joins: GETF
// becomes two shifts, a join of 32-bit floating halves FMERGE32.
#ifndef VYQ_TARGET_EXP_REGFILE_H
#define VYQ_TARGET_EXP_REGFILE_H

#include "irv7n/irv7n_ir.h"
#include "target/exp_frame.h"

// GETFs and GETFd; always 1.
int exp_ExpandGETFBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd);
// A JOINFMT into a 32-bit floating register; 0 (left as it is) for any other result.
int exp_ExpandJoinFmt(irv7n_Oper_r* op, exp_PhaseData_t pd);

// FGETI (float to integer bits) and ISETF (the reverse) by the direct moves of sorin and sorin+;
// each returns 1.
int exp_ExpandFGETIBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd);
int exp_ExpandISETFBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd);

#endif
