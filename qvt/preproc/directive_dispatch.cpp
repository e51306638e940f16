// Directive dispatch and conditional compilation. A directive consumes its whole logical line:
// the newline is a stop token for everything read inside it, so no error recovery runs past it.
#include "qvt/preproc/directive_dispatch.h"

#include <cstring>

#include "qvt/constfold/const_ints.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/expr/pp_expr.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_constant.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/include_search.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/white_space.h"
#include "qvt/preproc/directive_files.h"
#include "qvt/preproc/macro_defs.h"
#include "qvt/preproc/pp_assert.h"
#include "qvt/preproc/pp_output.h"
#include "qvt/preproc/pp_pragma.h"
#include "qvt/preproc/pp_predef.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

a_pp_if_stack_entry* pp_if_stack = nullptr;
long long size_pp_if_stack = 0;
long long pp_if_stack_depth = -1;
int some_error_in_curr_directive = 0;
a_source_position pos_of_curr_directive;

static const char* const directive_names[ppd_count] = {
#define DIRECTIVE(e, name) name,
#include "qvt/preproc/directive_kinds.def"
};

constexpr long long pp_if_stack_increment = 30;

void skip_to_end_of_directive()
{
    while (curr_token != tok_newline && curr_token != tok_end_of_source) {
        get_token();
    }
}

static an_error_severity extra_text_severity()
{
    return strict_ansi_mode ? (an_error_severity)strict_ansi_discretionary_severity : es_warning;
}

void check_end_of_directive(int severe)
{
    if (curr_token != tok_newline && curr_token != tok_end_of_source) {
        if (severe) {
            if (!some_error_in_curr_directive) {
                pos_diagnostic(es_discretionary_error, ec_extra_text_in_pp_directive, &pos_curr_token);
            }
        } else if (!pcc_preprocessing_mode) {
            pos_diagnostic(extra_text_severity(), ec_extra_text_in_pp_directive, &pos_curr_token);
        }
        skip_to_end_of_directive();
    }
}

// The scanner gives numbers as pp-numbers here; one of decimal digits only is the digit
// sequence that #line and the line-marker form expect.
static void take_digit_sequence()
{
    if ((curr_token != tok_pp_number && curr_token != tok_int_constant) || start_of_curr_token == nullptr) {
        return;
    }
    for (const char* p = start_of_curr_token; p <= end_of_curr_token; ++p) {
        if (*p < '0' || *p > '9') {
            return;
        }
    }
    curr_token = tok_digit_sequence;
}

static a_pp_directive_kind identify_dir_keyword()
{
    some_error_in_curr_directive = 0;
    do_not_put_curr_line_in_pp_output = 1;
    exp_digit_sequence = 1;
    get_token();
    take_digit_sequence();
    exp_digit_sequence = 0;
    pos_of_curr_directive = pos_curr_token;
    if (curr_token == tok_newline || curr_token == tok_end_of_source) {
        return ppd_null;
    }
    if (curr_token == tok_digit_sequence) {
        return ppd_line_marker;
    }
    if (curr_token != tok_identifier) {
        return ppd_bad;
    }
    size_t length = (size_t)len_of_curr_token;
    for (unsigned k = 0; k < ppd_count; ++k) {
        const char* name = directive_names[k];
        if (name[0] != '\0' && strlen(name) == length && memcmp(name, start_of_curr_token, length) == 0) {
            if (k == ppd_warning && strict_ansi_mode) {
                return ppd_bad;
            }
            return (a_pp_directive_kind)k;
        }
    }
    return ppd_bad;
}

static void push_pp_if()
{
    if (pp_if_stack_depth + 1 >= size_pp_if_stack) {
        long long size = size_pp_if_stack + pp_if_stack_increment;
        pp_if_stack = static_cast<a_pp_if_stack_entry*>(
            realloc_buffer(pp_if_stack, (size_t)size_pp_if_stack * sizeof(a_pp_if_stack_entry),
                           (size_t)size * sizeof(a_pp_if_stack_entry)));
        size_pp_if_stack = size;
    }
    ++pp_if_stack_depth;
    pp_if_stack[pp_if_stack_depth].position = pos_of_curr_directive;
    pp_if_stack[pp_if_stack_depth].else_seen = 0;
}

void raise_ifg_state_to_not_guarded()
{
    if (get_ifg_state() < ifg_not_guarded) {
        set_ifg_state(ifg_not_guarded);
    }
}

// An #elif, #else or #endif of the outermost group of the file spoils a guard being read.
static int outermost_group_of_file()
{
    return pp_if_stack_depth == base_pp_if_stack_depth + 1;
}

static void record_guard(int negative, const char* name, size_t length)
{
    set_ifg_state(ifg_inside_guard);
    an_include_file_history* h = curr_ise != nullptr ? curr_ise->include_history : nullptr;
    if (h == nullptr) {
        return;
    }
    h->flags |= negative ? ifh_skip_if_defined : ifh_skip_unless_defined;
    char* copy = static_cast<char*>(alloc_primary_file_scope_il(length + 1));
    memcpy(copy, name, length);
    copy[length] = '\0';
    h->guard_macro_name = copy;
}

static const char* skip_blanks(const char* p)
{
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    return p;
}

// "#if !defined ( NAME )" and "#if defined(NAME)" as the file's first directive, read from the
// raw characters after "if"; the form without parentheses is not taken as a guard.
static void check_for_if_defined_include_guard()
{
    const char* p = skip_blanks(curr_char_loc);
    int negative = *p == '!';
    if (negative) {
        p = skip_blanks(p + 1);
    }
    if (strncmp(p, "defined", 7) != 0) {
        set_ifg_state(ifg_not_guarded);
        return;
    }
    p = skip_blanks(p + 7);
    if (*p != '(') {
        set_ifg_state(ifg_not_guarded);
        return;
    }
    p = skip_blanks(p + 1);
    const char* name = p;
    while (*p != ' ' && *p != '\t' && *p != ')' && *p != '\0') {
        ++p;
    }
    size_t length = (size_t)(p - name);
    p = skip_blanks(p);
    if (*p != ')') {
        set_ifg_state(ifg_not_guarded);
        return;
    }
    p = skip_blanks(p + 1);
    a_symbol* macro = nullptr;
    a_symbol_locator locator;
    if (!(p[0] == '\0' && p[1] == (char)lec_end_of_line) || !is_valid_identifier(name, length, &macro, &locator)) {
        set_ifg_state(ifg_not_guarded);
        return;
    }
    record_guard(negative, name, length);
}

// Evaluates the #if or #elif expression after the current token; 1 when it is true.
static int evaluate_pp_condition()
{
    int saved_fetch = fetch_pp_tokens;
    int saved_expand = expand_macros;
    a_constant* c = local_constant();
    fetch_pp_tokens = 0;
    expand_macros = 1;
    in_pp_if_expression = 1;
    get_token();
    scan_pp_expression(c);
    in_pp_if_expression = 0;
    int value = 0;
    if (c->kind != ck_error) {
        value = cmplit_integer_constant(c, 0) != 0;
    } else {
        some_error_in_curr_directive = 1;
    }
    fetch_pp_tokens = saved_fetch;
    expand_macros = saved_expand;
    release_local_constant(&c);
    return value;
}

static void skip_to_endif(int may_enter);

static void proc_if()
{
    an_ifg_state state = get_ifg_state();
    if (state == ifg_nothing_yet) {
        check_for_if_defined_include_guard();
    } else if (state == ifg_after_guard_endif) {
        set_ifg_state(ifg_not_guarded);
    }
    int value = evaluate_pp_condition();
    push_pp_if();
    if (!value) {
        skip_to_endif(1);
    }
}

void check_reserved_name(const char* text, size_t length)
{
    if (variadic_macros_allowed && length == 11 && memcmp(text, "__VA_ARGS__", 11) == 0) {
        pos_error(ec_VA_ARGS_not_allowed, &pos_curr_token);
    } else if (va_opt_enabled && length == 10 && memcmp(text, "__VA_OPT__", 10) == 0) {
        pos_error(ec_VA_OPT_not_allowed, &pos_curr_token);
    }
}

static void proc_ifdef(int is_ifdef)
{
    int value = 0;
    get_token();
    if (curr_token != tok_identifier) {
        int digit_start = start_of_curr_token != nullptr && *start_of_curr_token >= '0' && *start_of_curr_token <= '9';
        if ((strict_ansi_mode && strict_ansi_error_severity == es_error) || !digit_start) {
            syntax_error(ec_exp_identifier);
            some_error_in_curr_directive = 1;
        } else {
            pos_warning(ec_exp_identifier, &error_position);
            skip_to_end_of_directive();
        }
    } else {
        const char* name = start_of_curr_token;
        size_t length = (size_t)len_of_curr_token;
        an_ifg_state state = get_ifg_state();
        if (state == ifg_nothing_yet) {
            record_guard(!is_ifdef, name, length);
        } else if (state == ifg_after_guard_endif) {
            set_ifg_state(ifg_not_guarded);
        }
        check_reserved_name(name, length);
        // VYQ_PENDING("record_symbol_reference"): cross-reference records come with the
        // reference listing; a macro tested here is not recorded as referenced yet.
        int defined = find_defined_macro(locator_for_curr_id.header) != nullptr;
        value = is_ifdef ? defined : !defined;
        get_token();
        check_end_of_directive(0);
    }
    push_pp_if();
    if (!value) {
        skip_to_endif(1);
    }
}

static int missing_pp_if()
{
    if (pp_if_stack_depth <= base_pp_if_stack_depth) {
        pos_error(ec_missing_pp_if, &error_position);
        skip_to_end_of_directive();
        return 1;
    }
    return 0;
}

static void spoil_guard_at_outermost_group()
{
    if (outermost_group_of_file()) {
        an_ifg_state state = get_ifg_state();
        if (state != ifg_not_guarded && state != ifg_pragma_once) {
            set_ifg_state(ifg_not_guarded);
        }
    }
}

static void proc_elif(int skip)
{
    if (missing_pp_if()) {
        return;
    }
    if (pp_if_stack[pp_if_stack_depth].else_seen) {
        pos_error(ec_pp_else_already_appeared, &error_position);
        skip_to_end_of_directive();
        return;
    }
    spoil_guard_at_outermost_group();
    if (skip) {
        skip_to_end_of_directive();
        skip_to_endif(0);
    }
}

static void proc_else(int skip)
{
    if (missing_pp_if()) {
        return;
    }
    if (pp_if_stack[pp_if_stack_depth].else_seen) {
        if (C_dialect == C_dialect_old_c) {
            pos_warning(ec_pp_else_already_appeared, &error_position);
        } else {
            diagnostic(es_discretionary_error, ec_pp_else_already_appeared);
        }
        skip_to_end_of_directive();
        return;
    }
    spoil_guard_at_outermost_group();
    pp_if_stack[pp_if_stack_depth].else_seen = 1;
    get_token();
    check_end_of_directive(0);
    if (skip) {
        skip_to_endif(0);
    }
}

static void proc_endif()
{
    if (missing_pp_if()) {
        return;
    }
    if (outermost_group_of_file()) {
        an_ifg_state state = get_ifg_state();
        if (state == ifg_inside_guard) {
            set_ifg_state(ifg_after_guard_endif);
        } else if (state != ifg_pragma_once) {
            set_ifg_state(ifg_not_guarded);
        }
    }
    --pp_if_stack_depth;
    get_token();
    check_end_of_directive(0);
}

// The groups nested in the skipped one are pushed and popped here without recursion, so that
// no depth of nesting can exhaust the stack; only the skipped group itself may be entered.
static void skip_to_endif(int may_enter)
{
    check_end_of_directive(1);
    int saved_skip = currently_in_pp_if_skip;
    long long own = pp_if_stack_depth; // the group being skipped
    fetch_pp_tokens = 1;
    currently_in_pp_if_skip = 1;
    expand_macros = 0;
    in_preprocessing_directive = 0;
    for (;;) {
        while (curr_token != tok_sharp && curr_token != tok_end_of_source) {
            get_token();
        }
        if (curr_token == tok_end_of_source) {
            some_error_in_curr_directive = 1;
            currently_in_pp_if_skip = saved_skip;
            in_preprocessing_directive = 1;
            return;
        }
        in_preprocessing_directive = 1;
        int enterable = may_enter && pp_if_stack_depth == own;
        a_pp_directive_kind kind = identify_dir_keyword();
        switch (kind) {
        case ppd_if:
        case ppd_ifdef:
        case ppd_ifndef:
            skip_to_end_of_directive();
            push_pp_if();
            break;
        case ppd_elif:
            if (pp_if_stack[pp_if_stack_depth].else_seen) {
                pos_error(ec_pp_else_already_appeared, &error_position);
                skip_to_end_of_directive();
            } else {
                spoil_guard_at_outermost_group();
            }
            if (enterable) {
                if (evaluate_pp_condition()) {
                    currently_in_pp_if_skip = saved_skip;
                    return;
                }
                check_end_of_directive(1);
            }
            break;
        case ppd_else:
            proc_else(0);
            if (enterable) {
                currently_in_pp_if_skip = saved_skip;
                return;
            }
            break;
        case ppd_endif:
            proc_endif();
            if (pp_if_stack_depth < own) {
                currently_in_pp_if_skip = saved_skip;
                return;
            }
            break;
        case ppd_bad:
            if (strict_ansi_mode) {
                pos_warning(ec_bad_pp_directive_keyword, &error_position);
                some_error_in_curr_directive = 1;
            }
            break;
        default:
            break;
        }
        in_preprocessing_directive = 0;
        if (curr_token == tok_sharp) {
            get_token(); // "# #": the second "#" begins nothing
        }
    }
}

void verify_that_all_pp_ifs_were_closed()
{
    while (pp_if_stack_depth > base_pp_if_stack_depth) {
        pos_error(ec_missing_endif, &pp_if_stack[pp_if_stack_depth].position);
        --pp_if_stack_depth;
    }
}

static void proc_warning()
{
    skip_white_space();
    const char* text = curr_char_loc;
    str_warning(ec_warning_directive, text);
    get_token();
    skip_to_end_of_directive();
}

static void pass_directive_line_to_output()
{
    do_not_put_curr_line_in_pp_output = 0;
    pass_pp_directive_to_output = 1;
    get_token();
    skip_to_end_of_directive();
    pass_pp_directive_to_output = 0;
}

void pp_directive(int* result)
{
    if (tuvo_preprocess_fortran) {
        VYQ_CHECK(do_preprocessing_only && generate_pp_output, "pp_directive: Fortran without -E");
        if (start_of_curr_token != curr_source_line) {
            return;
        }
    }
    a_source_position saved_error_position = error_position;
    int saved_fetch = fetch_pp_tokens;
    int saved_expand = expand_macros;
    int saved_concatenation = do_string_literal_concatenation;
    in_preprocessing_directive = 1;
    fetch_pp_tokens = 1;
    expand_macros = 0;
    actual_include_was_suppressed = 0;
    do_string_literal_concatenation = 0;
    push_lexical_state_stack();
    ++curr_stop_token_stack_entry->stop[tok_newline];
    a_pp_directive_kind kind = identify_dir_keyword();
    // The precompiled-header prefix and header stop: VYQ_PENDING("precompiled headers") -- no
    // header is built or used, so every directive is executed.
    if (strict_ansi_mode && (kind == ppd_line_marker || kind == ppd_ident || kind == ppd_assert ||
                             kind == ppd_unassert || kind == ppd_include_next)) {
        diagnostic((an_error_severity)strict_ansi_discretionary_severity, ec_nonstd_pp_directive);
    }
    int include_result = 0;
    switch (kind) {
    case ppd_if: proc_if(); break;
    case ppd_ifdef: proc_ifdef(1); break;
    case ppd_ifndef: proc_ifdef(0); break;
    case ppd_elif: proc_elif(1); break;
    case ppd_else: proc_else(1); break;
    case ppd_endif: proc_endif(); break;
    case ppd_include: proc_include(0, &include_result); break;
    case ppd_include_next: proc_include(1, &include_result); break;
    case ppd_define: proc_define(); break;
    case ppd_undef: proc_undef(); break;
    case ppd_line: proc_line(0); break;
    case ppd_line_marker: proc_line(1); break;
    case ppd_error: proc_error();
    case ppd_pragma: proc_pragma(&pos_of_curr_directive); break;
    case ppd_null: break;
    case ppd_ident:
        if (generate_pp_output) {
            pass_directive_line_to_output();
        } else {
            // VYQ_PENDING("enter_pending_pragma"): #ident reaches the IL with pending pragmas.
            skip_to_end_of_directive();
        }
        break;
    case ppd_assert: proc_assert(); break;
    case ppd_unassert: proc_unassert(); break;
    case ppd_warning: proc_warning(); break;
    case ppd_bad:
        diagnostic(es_discretionary_error, ec_bad_pp_directive_keyword);
        some_error_in_curr_directive = 1;
        break;
    default:
        VYQ_ICE("pp_directive: bad pp directive code");
    }
    if (kind != ppd_if && kind != ppd_ifdef && kind != ppd_ifndef && kind != ppd_else && kind != ppd_endif &&
        kind != ppd_include && kind != ppd_include_next) {
        raise_ifg_state_to_not_guarded();
    }
    if (curr_token != tok_newline && curr_token != tok_end_of_source) {
        if (!some_error_in_curr_directive) {
            pos_diagnostic(es_discretionary_error, ec_extra_text_in_pp_directive, &pos_curr_token);
        }
        skip_to_end_of_directive();
    }
    --curr_stop_token_stack_entry->stop[tok_newline];
    pop_lexical_state_stack();
    in_preprocessing_directive = 0;
    fetch_pp_tokens = saved_fetch;
    expand_macros = saved_expand;
    do_string_literal_concatenation = saved_concatenation;
    error_position = saved_error_position;
    process_immediate_pragmas();
    *result = tuvo_process_immediate_caching_pragmas();
}

void directives_one_time_init()
{
    pp_if_stack = nullptr;
    size_pp_if_stack = 0;
}

void directives_trans_unit_init()
{
    pp_if_stack_depth = -1;
    base_pp_if_stack_depth = -1;
    currently_in_pp_if_skip = 0;
    some_error_in_curr_directive = 0;
}
