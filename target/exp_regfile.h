// Expansion of operations between register files and of field extraction: GETF becomes two
// shifts.
#ifndef VYQ_TARGET_EXP_REGFILE_H
#define VYQ_TARGET_EXP_REGFILE_H

#include "irv7n/irv7n_ir.h"
#include "target/exp_frame.h"

// GETFs and GETFd; always 1.
int exp_ExpandGETFBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd);

#endif
