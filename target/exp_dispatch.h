// The SPARC macro-operation dispatch: which expansion replaces an operation in which phase, the
// walk over a node's operations, the drivers of a procedure and queries about operations.
#ifndef VYQ_TARGET_EXP_DISPATCH_H
#define VYQ_TARGET_EXP_DISPATCH_H

#include "irv7n/irv7n_ir.h"
#include "target/exp_frame.h"

// 1 when the operation was expanded (and removed) or rewritten, else 0.
int exp_ExpandSparcMacroOper(irv7n_Oper_r* op, exp_PhaseData_t pd);
// Every operation of the node; always 1.
int exp_ExpandNodeSparcMacroOpers(void* node, exp_PhaseData_t pd);
// The node walk's body: the operations from first up to (not including) stop.
void exp_ExpandOperChainSparcMacroOpers(irv7n_Oper_r* first, irv7n_Oper_r* stop, exp_PhaseData_t pd);

// Whether the final expansion will still replace the operation (asked by the code generator).
bool exp_IsOperWillBeFinalExpanded(const irv7n_Oper_r* op);
// Whether the operation has a use and every use is FGETI (ISETF).
bool exp_IsOperHasOnlyFGETISuccs(irv7n_Oper_r* op);
bool exp_IsOperHasOnlyISETFSuccs(irv7n_Oper_r* op);

// A single operation made after the procedure's expansion; the dispatch's result.
int exp_ExpandOper(irv7n_Oper_r* op);

// The procedure's drivers, exp_ExpandMacroOpers and exp_ExpandMacroOpersMiddle, are declared with
// the other back-end phases in target/cgv7nopt_phases.h.

#endif
