// The built-in optimisation lines, each a concatenation of fixed segments of command texts.
#include "compiler/gos_line_builtin.h"

#include "support/scr.h"

namespace {

// When a command of a segment is part of the line being built.
enum gos_CommandCond_t : int {
    GOS_CMD_ALWAYS,
    GOS_CMD_NOT_MINIMAL,  // not in the minimal line's first segment
    GOS_CMD_NEW_ERPS_WUQ, // only when new_erps_wuq is set: the wuq-level erps
    GOS_CMD_OLD_ERPS,     // only when new_erps_wuq is not set: the irv7n-level erps
    GOS_CMD_NESTING2,     // only when exclude_nesting2 is not set
    GOS_CMD_AUTOPAR,      // only when apply_autopar is set
    GOS_CMD_NOT_FRIMO32,  // the vectoriser's loop phases, which the 32-bit compiler lacks
};

struct gos_Command_r {
    const char* text;
    gos_CommandCond_t cond;
};

} // namespace

// The common head of every line: 14 commands.
static const gos_Command_r gos_CommonHeadCommands[] = {
    {"options", GOS_CMD_ALWAYS},
    {"rename_params", GOS_CMD_ALWAYS},
    {"ret_args", GOS_CMD_ALWAYS},
    {"canon_loops", GOS_CMD_ALWAYS},
    {"exit_to_return", GOS_CMD_ALWAYS},
    {"infloops", GOS_CMD_ALWAYS},
    {"ucf", GOS_CMD_ALWAYS},
    {"nodes_sizes", GOS_CMD_ALWAYS},
    {"df", GOS_CMD_ALWAYS},
    {"dug_context", GOS_CMD_ALWAYS},
    {"dug", GOS_CMD_ALWAYS},
    {"asm_warnings", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"lda_options", GOS_CMD_ALWAYS},
};
// The predicate tail of the default and parallel lines: 5 commands.
static const gos_Command_r gos_PredicateTailCommands[] = {
    {"dom", GOS_CMD_ALWAYS},
    {"ppg", GOS_CMD_ALWAYS},
    {"dom_del", GOS_CMD_ALWAYS},
    {"regions_del", GOS_CMD_ALWAYS},
    {"if_conv_simple", GOS_CMD_ALWAYS},
};
// The first segment, on wuq, ending with the translation to irv7n: 26 commands.
static const gos_Command_r gos_SegmentWUQCommands[] = {
    {"init_gos", GOS_CMD_ALWAYS},
    {"tailrec", GOS_CMD_ALWAYS},
    {"objs_attrs", GOS_CMD_ALWAYS},
    {"canon_loops", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"switch", GOS_CMD_ALWAYS},
    {"clear", GOS_CMD_ALWAYS},
    {"infloops", GOS_CMD_ALWAYS},
    {"ptr_opt", GOS_CMD_ALWAYS},
    {"objs_attrs", GOS_CMD_ALWAYS},
    {"lscp", GOS_CMD_ALWAYS},
    {"dfa_ptrs", GOS_CMD_NOT_MINIMAL},
    {"loc_struct_decomp", GOS_CMD_ALWAYS},
    {"rem_loc_objs", GOS_CMD_ALWAYS},
    {"loc_structs_unite", GOS_CMD_ALWAYS},
    {"tls", GOS_CMD_ALWAYS},
    {"peephole_wuq", GOS_CMD_ALWAYS},
    {"exp_vars", GOS_CMD_ALWAYS},
    {"erps_wuq", GOS_CMD_NEW_ERPS_WUQ},
    {"btr_final", GOS_CMD_ALWAYS},
    {"lsxt", GOS_CMD_ALWAYS},
    {"addrcounter_move", GOS_CMD_ALWAYS},
    {"context_to_opers", GOS_CMD_ALWAYS},
    {"objs_attrs( is_final=T)", GOS_CMD_ALWAYS},
    {"rem_loc_objs", GOS_CMD_ALWAYS},
    {"wuq_to_irv7n", GOS_CMD_ALWAYS},
};
// The rest of the minimal line: 31 commands.
static const gos_Command_r gos_SegmentMinimalCommands[] = {
    {"peephole", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"vect_expand", GOS_CMD_ALWAYS},
    {"expand_middle(is_opt_line = T)", GOS_CMD_ALWAYS},
    {"sle( optim_level=1)", GOS_CMD_ALWAYS},
    {"asr", GOS_CMD_ALWAYS},
    {"valnum", GOS_CMD_ALWAYS},
    {"gcp", GOS_CMD_ALWAYS},
    {"valnum_del", GOS_CMD_ALWAYS},
    {"lda", GOS_CMD_ALWAYS},
    {"arr_pad_collect", GOS_CMD_ALWAYS},
    {"lda_abstract", GOS_CMD_ALWAYS},
    {"expand_vso", GOS_CMD_ALWAYS},
    {"peephole( groupA=T, rule_level=1, late_opts=T)", GOS_CMD_ALWAYS},
    {"loc_array_dce", GOS_CMD_ALWAYS},
    {"canon_control", GOS_CMD_ALWAYS},
    {"glob_to_gr", GOS_CMD_ALWAYS},
    {"restore_calls_bregs", GOS_CMD_ALWAYS},
    {"markhot_cfglink", GOS_CMD_ALWAYS},
    {"elim_sxt( final_opts=T)", GOS_CMD_ALWAYS},
    {"expand_macro", GOS_CMD_ALWAYS},
    {"dep", GOS_CMD_ALWAYS},
    {"back_end_init", GOS_CMD_ALWAYS},
    {"long_branch", GOS_CMD_ALWAYS},
    {"schedule_code", GOS_CMD_ALWAYS},
    {"arr_pad_opt", GOS_CMD_ALWAYS},
    {"ret_args_del", GOS_CMD_ALWAYS},
    {"code_gen", GOS_CMD_ALWAYS},
    {"code_print", GOS_CMD_ALWAYS},
    {"back_end_close", GOS_CMD_ALWAYS},
    {"options( clear=T)", GOS_CMD_ALWAYS},
};
// The optimisations of the default line: 132 commands.
static const gos_Command_r gos_SegmentSparcO3Commands[] = {
    {"nesting( prob=-1.000000)", GOS_CMD_ALWAYS},
    {"peephole( late_opts=F rule_level=1 groupA=F)", GOS_CMD_ALWAYS},
    {"peephole_light_open", GOS_CMD_ALWAYS},
    {"conars", GOS_CMD_ALWAYS},
    {"reroll", GOS_CMD_ALWAYS},
    {"gcpd", GOS_CMD_ALWAYS},
    {"loc_array_dce", GOS_CMD_ALWAYS},
    {"llcm", GOS_CMD_ALWAYS},
    {"elim_sxt", GOS_CMD_ALWAYS},
    {"range_if_opt", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"markhot_local", GOS_CMD_ALWAYS},
    {"black_hole", GOS_CMD_ALWAYS},
    {"prop_cmp_vals", GOS_CMD_ALWAYS},
    {"undercond_break", GOS_CMD_ALWAYS},
    {"loop2scalar", GOS_CMD_ALWAYS},
    {"elim_redn_phi", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"pdom", GOS_CMD_ALWAYS},
    {"invup_restrict", GOS_CMD_ALWAYS},
    {"asr", GOS_CMD_ALWAYS},
    {"fusion", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"peeling", GOS_CMD_ALWAYS},
    {"nesting( prob=0.001)", GOS_CMD_NESTING2},
    {"u2s", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"sle( optim_level=3)", GOS_CMD_ALWAYS},
    {"lda", GOS_CMD_ALWAYS},
    {"loop_macro(peeling=F loop2scalar=F rtmd=F split_index=T split_condition=F group_lu=T lu=T "
     "indvarsrm=F exp_int_var=F peephole=F canon_control=F)",
     GOS_CMD_ALWAYS},
    {"rpred", GOS_CMD_ALWAYS},
    {"linv( linv_step=0)", GOS_CMD_ALWAYS},
    {"peephole", GOS_CMD_ALWAYS},
    {"valnum( mem=T)", GOS_CMD_ALWAYS},
    {"if_opt", GOS_CMD_ALWAYS},
    {"gcp_simple", GOS_CMD_ALWAYS},
    {"valnum_del", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"lda", GOS_CMD_ALWAYS},
    {"loop_interchange", GOS_CMD_ALWAYS},
    {"rivie", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"sle( optim_level=3)", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"linv( linv_step=0)", GOS_CMD_ALWAYS},
    {"elim_redn_phi", GOS_CMD_ALWAYS},
    {"llcm", GOS_CMD_ALWAYS},
    {"peephole_light_close", GOS_CMD_ALWAYS},
    {"vect_canon", GOS_CMD_ALWAYS},
    {"vect_idiom", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"lda_exact", GOS_CMD_ALWAYS},
    {"alignopt", GOS_CMD_ALWAYS},
    {"vect_acycl", GOS_CMD_NOT_FRIMO32},
    {"vect_unroll", GOS_CMD_NOT_FRIMO32},
    {"vect", GOS_CMD_NOT_FRIMO32},
    {"unroll_simple( is_restricted_size=F, is_vect=T)", GOS_CMD_ALWAYS},
    {"maw( maw_level=2)", GOS_CMD_ALWAYS},
    {"vect_expand", GOS_CMD_ALWAYS},
    {"vect_finish", GOS_CMD_ALWAYS},
    {"unropt", GOS_CMD_ALWAYS},
    {"vect_peephole", GOS_CMD_ALWAYS},
    {"break_chains", GOS_CMD_ALWAYS},
    {"dug_clear", GOS_CMD_ALWAYS},
    {"peephole( late_opts=F rule_level=1 groupA=F)", GOS_CMD_ALWAYS},
    {"peephole_light_open", GOS_CMD_ALWAYS},
    {"asr", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"shift_counters", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"peephole_float", GOS_CMD_ALWAYS},
    {"elim_redn_phi", GOS_CMD_ALWAYS},
    {"convolve_loops", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"dug", GOS_CMD_ALWAYS},
    {"elim_redn_phi", GOS_CMD_ALWAYS},
    {"valnum", GOS_CMD_ALWAYS},
    {"gcp", GOS_CMD_ALWAYS},
    {"pre", GOS_CMD_ALWAYS},
    {"valnum_del", GOS_CMD_ALWAYS},
    {"locrea", GOS_CMD_ALWAYS},
    {"linv( linv_step=0)", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"dug_clear", GOS_CMD_ALWAYS},
    {"erps", GOS_CMD_OLD_ERPS},
    {"dce", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_AUTOPAR},
    {"dug_clear", GOS_CMD_AUTOPAR},
    {"peephole( rule_level=1)", GOS_CMD_AUTOPAR},
    {"float_indvarsrm", GOS_CMD_AUTOPAR},
    {"indvarsrm( to_base=T)", GOS_CMD_AUTOPAR},
    {"rvrp", GOS_CMD_AUTOPAR},
    {"dug_clear", GOS_CMD_AUTOPAR},
    {"peephole( rule_level=1)", GOS_CMD_AUTOPAR},
    {"peephole_float", GOS_CMD_AUTOPAR},
    {"canon_loops_light", GOS_CMD_AUTOPAR},
    {"lda", GOS_CMD_AUTOPAR},
    {"parallel_nests", GOS_CMD_AUTOPAR},
    {"lda_del", GOS_CMD_AUTOPAR},
    {"expand_middle(is_opt_line = T)", GOS_CMD_ALWAYS},
    {"sle( optim_level=3)", GOS_CMD_ALWAYS},
    {"loc_array_dce", GOS_CMD_ALWAYS},
    {"expand_vso", GOS_CMD_ALWAYS},
    {"lda", GOS_CMD_ALWAYS},
    {"lda_abstract", GOS_CMD_ALWAYS},
    {"strred", GOS_CMD_ALWAYS},
    {"strred_add", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"dug_clear", GOS_CMD_ALWAYS},
    {"peephole_light_close", GOS_CMD_ALWAYS},
    {"peephole( late_opts=F rule_level=1 groupA=T)", GOS_CMD_ALWAYS},
    {"prop_cmp_vals", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"indvarsrm( to_base=F)", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"llcm", GOS_CMD_ALWAYS},
    {"locrea", GOS_CMD_ALWAYS},
    {"bitopt", GOS_CMD_ALWAYS},
    {"convolve_loops", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"addropt", GOS_CMD_ALWAYS},
    {"valnum", GOS_CMD_ALWAYS},
    {"gcp", GOS_CMD_ALWAYS},
    {"linv( linv_step=0)", GOS_CMD_ALWAYS},
    {"valnum_del", GOS_CMD_ALWAYS},
    {"dug_context_del", GOS_CMD_ALWAYS},
    {"rivie", GOS_CMD_ALWAYS},
    {"simple_softpipe", GOS_CMD_ALWAYS},
    {"ir_base_done", GOS_CMD_ALWAYS},
};
// The optimisations of the O2 line: 109 commands.
static const gos_Command_r gos_SegmentSparcO2Commands[] = {
    {"nesting( prob=-1.000000)", GOS_CMD_ALWAYS},
    {"peephole( late_opts=F rule_level=1 groupA=F)", GOS_CMD_ALWAYS},
    {"peephole_light_open", GOS_CMD_ALWAYS},
    {"vect_expand", GOS_CMD_ALWAYS},
    {"conars", GOS_CMD_ALWAYS},
    {"loc_array_dce", GOS_CMD_ALWAYS},
    {"llcm", GOS_CMD_ALWAYS},
    {"elim_sxt", GOS_CMD_ALWAYS},
    {"range_if_opt", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"markhot_local", GOS_CMD_ALWAYS},
    {"undercond_break", GOS_CMD_ALWAYS},
    {"loop2scalar(no_loop_macro=T)", GOS_CMD_ALWAYS},
    {"elim_redn_phi", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"pdom", GOS_CMD_ALWAYS},
    {"u2s(is_simple=T)", GOS_CMD_ALWAYS},
    {"invup_restrict", GOS_CMD_ALWAYS},
    {"asr", GOS_CMD_ALWAYS},
    {"gsr", GOS_CMD_ALWAYS},
    {"fusion", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"peeling", GOS_CMD_ALWAYS},
    {"nesting( prob=0.001)", GOS_CMD_NESTING2},
    {"u2s", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"sle( optim_level=2)", GOS_CMD_ALWAYS},
    {"lda", GOS_CMD_ALWAYS},
    {"rpred", GOS_CMD_ALWAYS},
    {"linv( linv_step=1)", GOS_CMD_ALWAYS},
    {"peephole", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"lda", GOS_CMD_ALWAYS},
    {"loop_macro( collapsing=F loop2scalar=F linv=F rtmd=F lu=F group_lu=F peeling=F split_index=F "
     "split_ineq=F split_condition=F indvarsrm=F exp_int_var=F peephole=F canon_control=F)",
     GOS_CMD_ALWAYS},
    {"valnum( mem=T)", GOS_CMD_ALWAYS},
    {"if_opt", GOS_CMD_ALWAYS},
    {"gcp_simple", GOS_CMD_ALWAYS},
    {"valnum_del", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"lda", GOS_CMD_ALWAYS},
    {"loop_interchange", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"sle( optim_level=2)", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"linv( linv_step=2)", GOS_CMD_ALWAYS},
    {"elim_redn_phi", GOS_CMD_ALWAYS},
    {"llcm", GOS_CMD_ALWAYS},
    {"asr", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"dug", GOS_CMD_ALWAYS},
    {"elim_redn_phi", GOS_CMD_ALWAYS},
    {"locrea", GOS_CMD_ALWAYS},
    {"linv( linv_step=3)", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"dug_clear", GOS_CMD_ALWAYS},
    {"erps", GOS_CMD_OLD_ERPS},
    {"dce", GOS_CMD_ALWAYS},
    {"expand_middle(is_opt_line = T)", GOS_CMD_ALWAYS},
    {"sle( optim_level=2)", GOS_CMD_ALWAYS},
    {"loc_array_dce", GOS_CMD_ALWAYS},
    {"expand_vso", GOS_CMD_ALWAYS},
    {"lda", GOS_CMD_ALWAYS},
    {"lda_abstract", GOS_CMD_ALWAYS},
    {"strred", GOS_CMD_ALWAYS},
    {"strred_add", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"dug_clear", GOS_CMD_ALWAYS},
    {"peephole_light_close", GOS_CMD_ALWAYS},
    {"peephole( late_opts=F rule_level=1 groupA=T)", GOS_CMD_ALWAYS},
    {"prop_cmp_vals", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"indvarsrm( to_base=F)", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"llcm", GOS_CMD_ALWAYS},
    {"addropt", GOS_CMD_ALWAYS},
    {"valnum", GOS_CMD_ALWAYS},
    {"gcp", GOS_CMD_ALWAYS},
    {"linv( linv_step=4)", GOS_CMD_ALWAYS},
    {"valnum_del", GOS_CMD_ALWAYS},
    {"dug_context_del", GOS_CMD_ALWAYS},
    {"rivie", GOS_CMD_ALWAYS},
    {"ir_base_done", GOS_CMD_ALWAYS},
    {"dom", GOS_CMD_ALWAYS},
    {"ppg", GOS_CMD_ALWAYS},
    {"dom_del", GOS_CMD_ALWAYS},
    {"regions_del", GOS_CMD_ALWAYS},
    {"if_conv_simple", GOS_CMD_ALWAYS},
    {"dep_del", GOS_CMD_ALWAYS},
    {"canon_control", GOS_CMD_ALWAYS},
    {"restore_calls_bregs", GOS_CMD_ALWAYS},
    {"invup_restrict_del", GOS_CMD_ALWAYS},
    {"dep", GOS_CMD_ALWAYS},
    {"prefetch", GOS_CMD_ALWAYS},
    {"dep_del", GOS_CMD_ALWAYS},
    {"markhot_cfglink", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"dug_clear", GOS_CMD_ALWAYS},
    {"dep_del", GOS_CMD_ALWAYS},
    {"peephole( late_opts=T, rule_level=1, groupA=T)", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"elim_sxt( final_opts=T)", GOS_CMD_ALWAYS},
    {"elim_sxt_final", GOS_CMD_ALWAYS},
    {"movopt", GOS_CMD_ALWAYS},
    {"dep", GOS_CMD_ALWAYS},
    {"elim_redn_pref", GOS_CMD_ALWAYS},
    {"expr_baln", GOS_CMD_ALWAYS},
};
// The optimisations of the parallel line: 97 commands.
static const gos_Command_r gos_SegmentSparcO3PrlCommands[] = {
    {"nesting( prob=-1.000000)", GOS_CMD_ALWAYS},
    {"peephole( late_opts=F rule_level=1 groupA=F)", GOS_CMD_ALWAYS},
    {"peephole_light_open", GOS_CMD_ALWAYS},
    {"vect_expand", GOS_CMD_ALWAYS},
    {"conars", GOS_CMD_ALWAYS},
    {"reroll", GOS_CMD_ALWAYS},
    {"loc_array_dce", GOS_CMD_ALWAYS},
    {"llcm", GOS_CMD_ALWAYS},
    {"elim_sxt", GOS_CMD_ALWAYS},
    {"range_if_opt", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"markhot_local", GOS_CMD_ALWAYS},
    {"black_hole", GOS_CMD_ALWAYS},
    {"prop_cmp_vals", GOS_CMD_ALWAYS},
    {"undercond_break", GOS_CMD_ALWAYS},
    {"loop2scalar", GOS_CMD_ALWAYS},
    {"elim_redn_phi", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"invup_restrict", GOS_CMD_ALWAYS},
    {"pdom", GOS_CMD_ALWAYS},
    {"asr", GOS_CMD_ALWAYS},
    {"fusion", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"peeling", GOS_CMD_ALWAYS},
    {"nesting( prob=0.001)", GOS_CMD_NESTING2},
    {"u2s", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"sle( optim_level=3)", GOS_CMD_ALWAYS},
    {"lda", GOS_CMD_ALWAYS},
    {"loop_macro( lu=T peeling=T loop2scalar=T rtmd=F split_index=T split_condition=F)",
     GOS_CMD_ALWAYS},
    {"valnum( mem=T)", GOS_CMD_ALWAYS},
    {"gcp_simple", GOS_CMD_ALWAYS},
    {"valnum_del", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"lda", GOS_CMD_ALWAYS},
    {"loop_interchange", GOS_CMD_ALWAYS},
    {"rivie", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"sle( optim_level=3)", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"linv", GOS_CMD_ALWAYS},
    {"elim_redn_phi", GOS_CMD_ALWAYS},
    {"llcm", GOS_CMD_ALWAYS},
    {"peephole_light_close", GOS_CMD_ALWAYS},
    {"break_chains", GOS_CMD_ALWAYS},
    {"dug_clear", GOS_CMD_ALWAYS},
    {"peephole( late_opts=F rule_level=1 groupA=F)", GOS_CMD_ALWAYS},
    {"peephole_light_open", GOS_CMD_ALWAYS},
    {"asr", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"shift_counters", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"peephole_float", GOS_CMD_ALWAYS},
    {"elim_redn_phi", GOS_CMD_ALWAYS},
    {"convolve_loops", GOS_CMD_ALWAYS},
    {"lda_del", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"dug", GOS_CMD_ALWAYS},
    {"elim_redn_phi", GOS_CMD_ALWAYS},
    {"valnum", GOS_CMD_ALWAYS},
    {"gcp", GOS_CMD_ALWAYS},
    {"pre", GOS_CMD_ALWAYS},
    {"valnum_del", GOS_CMD_ALWAYS},
    {"locrea", GOS_CMD_ALWAYS},
    {"linv", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"dug_clear", GOS_CMD_ALWAYS},
    {"erps", GOS_CMD_OLD_ERPS},
    {"dce", GOS_CMD_ALWAYS},
    {"expand_middle(is_opt_line = T)", GOS_CMD_ALWAYS},
    {"sle( optim_level=3)", GOS_CMD_ALWAYS},
    {"loc_array_dce", GOS_CMD_ALWAYS},
    {"expand_vso", GOS_CMD_ALWAYS},
    {"lda", GOS_CMD_ALWAYS},
    {"lda_abstract", GOS_CMD_ALWAYS},
    {"strred", GOS_CMD_ALWAYS},
    {"strred_add", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"dug_clear", GOS_CMD_ALWAYS},
    {"peephole_light_close", GOS_CMD_ALWAYS},
    {"peephole( late_opts=F rule_level=1 groupA=T)", GOS_CMD_ALWAYS},
    {"prop_cmp_vals", GOS_CMD_ALWAYS},
    {"forks", GOS_CMD_ALWAYS},
    {"indvarsrm( to_base=F)", GOS_CMD_ALWAYS},
    {"locrea", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"bitopt", GOS_CMD_ALWAYS},
    {"convolve_loops", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"addropt", GOS_CMD_ALWAYS},
    {"valnum", GOS_CMD_ALWAYS},
    {"gcp", GOS_CMD_ALWAYS},
    {"valnum_del", GOS_CMD_ALWAYS},
    {"dug_context_del", GOS_CMD_ALWAYS},
    {"rivie", GOS_CMD_ALWAYS},
    {"simple_softpipe", GOS_CMD_ALWAYS},
    {"ir_base_done", GOS_CMD_ALWAYS},
};
// Late optimisations after the predicate tail: 25 commands.
static const gos_Command_r gos_SegmentSparcPredctCommands[] = {
    {"dep_del", GOS_CMD_ALWAYS},
    {"canon_control", GOS_CMD_ALWAYS},
    {"restore_calls_bregs", GOS_CMD_ALWAYS},
    {"invup_restrict_del", GOS_CMD_ALWAYS},
    {"peephole_float", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"dug_clear", GOS_CMD_ALWAYS},
    {"valnum_del", GOS_CMD_ALWAYS},
    {"dep", GOS_CMD_ALWAYS},
    {"prefetch", GOS_CMD_ALWAYS},
    {"dep_del", GOS_CMD_ALWAYS},
    {"markhot_cfglink", GOS_CMD_ALWAYS},
    {"rvrp", GOS_CMD_ALWAYS},
    {"dug_clear", GOS_CMD_ALWAYS},
    {"dep_del", GOS_CMD_ALWAYS},
    {"peephole( late_opts=T, rule_level=1, groupA=T)", GOS_CMD_ALWAYS},
    {"canon_control", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"elim_sxt( final_opts=T)", GOS_CMD_ALWAYS},
    {"elim_sxt_final", GOS_CMD_ALWAYS},
    {"movopt", GOS_CMD_ALWAYS},
    {"dep", GOS_CMD_ALWAYS},
    {"elim_redn_pref", GOS_CMD_ALWAYS},
    {"expr_baln", GOS_CMD_ALWAYS},
    {"comb_opers", GOS_CMD_ALWAYS},
};
// The back end, in every line but the minimal one: 17 commands.
static const gos_Command_r gos_SegmentSparcFinalCommands[] = {
    {"addr_mov_opt", GOS_CMD_ALWAYS},
    {"ess", GOS_CMD_ALWAYS},
    {"expand_macro( is_opt=F)", GOS_CMD_ALWAYS},
    {"dce", GOS_CMD_ALWAYS},
    {"dep_del", GOS_CMD_ALWAYS},
    {"movopt", GOS_CMD_ALWAYS},
    {"dep", GOS_CMD_ALWAYS},
    {"back_end_init", GOS_CMD_ALWAYS},
    {"gsh", GOS_CMD_ALWAYS},
    {"elim_antideps", GOS_CMD_ALWAYS},
    {"long_branch", GOS_CMD_ALWAYS},
    {"schedule_code", GOS_CMD_ALWAYS},
    {"ret_args_del", GOS_CMD_ALWAYS},
    {"code_gen", GOS_CMD_ALWAYS},
    {"code_print", GOS_CMD_ALWAYS},
    {"back_end_close", GOS_CMD_ALWAYS},
    {"options( clear=T)", GOS_CMD_ALWAYS},
};

// The options that choose commands, read once per line built.
struct gos_SegmentConds_r {
    bool minimal;
    bool new_erps_wuq;
    bool exclude_nesting2;
    bool apply_autopar;
};

static gos_SegmentConds_r gos_ReadSegmentConds(bool minimal)
{
    return {minimal, scr_GetBoolOptionWithDefault("new_erps_wuq", 0) != 0,
            scr_GetBoolOptionWithDefault("exclude_nesting2", 0) != 0,
            scr_GetBoolOptionWithDefault("apply_autopar", 0) != 0};
}

static bool gos_IsCommandTaken(gos_CommandCond_t cond, const gos_SegmentConds_r& conds)
{
    switch (cond) {
    case GOS_CMD_ALWAYS:
        return true;
    case GOS_CMD_NOT_MINIMAL:
        return !conds.minimal;
    case GOS_CMD_NEW_ERPS_WUQ:
        return conds.new_erps_wuq;
    case GOS_CMD_OLD_ERPS:
        return !conds.new_erps_wuq;
    case GOS_CMD_NESTING2:
        return !conds.exclude_nesting2;
    case GOS_CMD_AUTOPAR:
        return conds.apply_autopar;
    case GOS_CMD_NOT_FRIMO32:
#ifdef VYQ_FRIMO32
        return false;
#else
        return true;
#endif
    }
    return true;
}

template <size_t N>
static void gos_AddSegment(gos_Line_r* line, const gos_Command_r (&commands)[N], bool minimal)
{
    gos_SegmentConds_r conds = gos_ReadSegmentConds(minimal);
    for (const gos_Command_r& c : commands)
        if (gos_IsCommandTaken(c.cond, conds)) gos_AddLineCommand(line, c.text);
}

static void gos_SegmentWUQ(gos_Line_r* line, unsigned int minimal)
{
    gos_AddSegment(line, gos_SegmentWUQCommands, minimal != 0);
}
static void gos_SegmentCommonHead(gos_Line_r* line)
{
    gos_AddSegment(line, gos_CommonHeadCommands, false);
}
static void gos_SegmentPredicateTail(gos_Line_r* line)
{
    gos_AddSegment(line, gos_PredicateTailCommands, false);
}
static void gos_SegmentMinimal(gos_Line_r* line)
{
    gos_AddSegment(line, gos_SegmentMinimalCommands, true);
}
static void gos_SegmentSparcO3(gos_Line_r* line)
{
    gos_AddSegment(line, gos_SegmentSparcO3Commands, false);
}
static void gos_SegmentSparcO2(gos_Line_r* line)
{
    gos_AddSegment(line, gos_SegmentSparcO2Commands, false);
}
static void gos_SegmentSparcO3Prl(gos_Line_r* line)
{
    gos_AddSegment(line, gos_SegmentSparcO3PrlCommands, false);
}
static void gos_SegmentSparcPredct(gos_Line_r* line)
{
    gos_AddSegment(line, gos_SegmentSparcPredctCommands, false);
}
static void gos_SegmentSparcFinal(gos_Line_r* line)
{
    gos_AddSegment(line, gos_SegmentSparcFinalCommands, false);
}

void gos_LineSparcMinimal(gos_Keeper_r*, gos_Line_r* line)
{
    gos_SegmentWUQ(line, 1);
    gos_SegmentCommonHead(line);
    gos_SegmentMinimal(line);
}

void gos_LineSparcO2(gos_Keeper_r*, gos_Line_r* line)
{
    gos_SegmentWUQ(line, 0);
    gos_SegmentCommonHead(line);
    gos_SegmentSparcO2(line);
    gos_SegmentSparcFinal(line);
}

void gos_LineSparcBase(gos_Keeper_r*, gos_Line_r* line)
{
    gos_SegmentWUQ(line, 0);
    gos_SegmentCommonHead(line);
    gos_SegmentSparcO3(line);
    gos_SegmentPredicateTail(line);
    gos_SegmentSparcPredct(line);
    gos_SegmentSparcFinal(line);
}

// No first segment: the procedures this line is for were cut out of procedures already in
// the low-level form.
void gos_LineSparcPrl(gos_Keeper_r*, gos_Line_r* line)
{
    gos_SegmentCommonHead(line);
    gos_SegmentSparcO3Prl(line);
    gos_SegmentPredicateTail(line);
    gos_SegmentSparcPredct(line);
    gos_SegmentSparcFinal(line);
}
