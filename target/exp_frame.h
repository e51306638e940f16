// The frame of the macro-operation expansion: the settings of one run, the bookkeeping of the
// operations an expansion creates and removes, attribute inheritance and small operand helpers.
#ifndef VYQ_TARGET_EXP_FRAME_H
#define VYQ_TARGET_EXP_FRAME_H

#include <cstdint>
#include <vector>

#include "irv7n/irv7n_ir.h"

enum exp_PhaseNums_t : unsigned {
    EXP_PHASE_FINAL = 0,
    EXP_PHASE_MIDDLE = 1,
    EXP_PHASE_OPER = 3,
};

// The settings of one expansion run, passed by value so no routine changes its caller's copy.
struct exp_PhaseData_t {
    exp_PhaseNums_t phase_num;
    unsigned is_opt;
    unsigned is_opt_line;
    unsigned is_dug;
    unsigned is_dep_graph;
    unsigned is_scheduled;
    unsigned is_regs_allocated;
    unsigned is_ppg;
    unsigned is_cfg_relink;
    unsigned is_pdom;
    unsigned is_profile;
    unsigned is_collect_fconsts;
    unsigned is_profile_changed;
    // The floating-constant moves collected for arrays of constants (exp_FConstList_t*), 32-bit
    // literals and the others; null when none are collected.
    void* fconsts32;
    void* fconsts64;
    void* cfg;
    void* proc;
    void* du_graph;
    void* ir;
};

// A list of collected floating-constant moves, in the order met.
typedef std::vector<irv7n_Oper_r*> exp_FConstList_t;

// Module state shared by the expansions while a frame is open or a node is walked.
extern irv7n_Oper_r* exp_GlobPrevOper;
extern irv7n_Oper_r* exp_Next2Process;
extern unsigned exp_NeedCorrectProfile;

// Fills the settings from the procedure's state (graph may be null: then only ir is known).
exp_PhaseData_t exp_PreparePhase(exp_PhaseNums_t phase, unsigned is_opt, unsigned is_opt_line,
                                 void* graph, void* ir);
void exp_DonePhase(exp_PhaseData_t pd);

// The frame around one macro operation; new operations are placed after exp_GlobPrevOper.
void exp_BeforeExpand(irv7n_Oper_r* macro, exp_PhaseData_t pd);
// Removes the macro operation when remove is set and hands the created ones to the dispatch.
void exp_AfterExpand(irv7n_Oper_r* macro, exp_PhaseData_t pd, unsigned remove);

// Every operation made from the macro operation inherits its marks.
void exp_InheriteOperAttrAfterExpand(irv7n_Oper_r* old_op, irv7n_Oper_r* new_op);

// The data-flow uses (and, with a def-use graph, the def-use successors) of from's result become
// uses of to's result.
void exp_MoveUses(irv7n_Oper_r* from, irv7n_Oper_r* to, exp_PhaseData_t pd);

// Operations made without moving constants into registers: the expansion's sequences are final.
// defs holds one defining operation (or null) per argument; data-flow edges tie them.
irv7n_Oper_r* exp_NewOper(unsigned name, const irv7n_Operand_r* args, irv7n_Oper_r* const* defs,
                          int nargs, const irv7n_Operand_r* res);

// Operand records (values, not temporaries).
irv7n_Operand_r exp_MakeConstArg(uint64_t value, unsigned format);
// The register of a viewed in another format.
irv7n_Operand_r exp_RegInFormat(const irv7n_Operand_r* a, unsigned format);
irv7n_Operand_r exp_NewVReg(void* ir, unsigned format);
// The register of a viewed as the high or low half of its group of the format, in half of it.
irv7n_Operand_r exp_RegHalf(const irv7n_Operand_r* a, unsigned format, bool high);
irv7n_Operand_r exp_ZeroReg(void* ir, unsigned format);
// The 32-bit twin of a 64-bit move or float operation; NULL_OP otherwise.
unsigned exp_GetOperHalfOperName(const irv7n_Oper_r* op);

// A 128-bit register move in 64-bit halves: format reads of the source's halves, ADDd of zero
// into the result's halves and a JOINFMT of the result; the caller removes the move. 1.
int exp_ExpandMovq(irv7n_Oper_r* op, exp_PhaseData_t pd);
// A move of a 128-bit literal: 64-bit constant moves of its low and high halves into the result's
// halves and their JOINFMT, after the move, which the caller removes; 1. Option "find_lit_movq"
// makes meeting one an internal error.
int exp_ExpandLitMovq(irv7n_Oper_r* op, exp_PhaseData_t pd);

#endif
