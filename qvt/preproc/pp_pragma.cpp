// #pragma. The kinds are a table built once per compilation for its language modes; with -E
// a pragma is copied to the output as it stands (except the two that only direct the
// preprocessor), without becoming a pending pragma.
#include "qvt/preproc/pp_pragma.h"

#include <cstring>

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/include_search.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/directive_dispatch.h"
#include "qvt/preproc/pp_output.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/symbols/sym_macro_push.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"
#include "support/pending.h"

a_pragma_kind_description* pragma_description_for_pragma_kind[pk_last];
a_pragma_kind_description* pragma_kind_descriptions = nullptr;

namespace {

// The language modes that know a kind.
enum a_pragma_when : unsigned char {
    pw_always,
    pw_cplusplus,
    pw_pack,
    pw_stdc,
    pw_gcc,
    pw_push_macro,
};

struct a_pragma_kind_row {
    a_pragma_kind kind;
    const char* name;
    a_pragma_when when;
    a_pragma_binding_kind binding;
    unsigned char handler;
    unsigned flags;
    unsigned char severity;
};

const a_pragma_kind_row pragma_kind_rows[] = {
#define PRAGMA_KIND(e, kind, name, when, binding, handler, flags, severity) \
    {e, name, when, binding, handler, flags, severity},
#include "qvt/preproc/pp_pragma_kinds.def"
};

int kind_is_known(a_pragma_when when)
{
    switch (when) {
    case pw_always: return 1;
    case pw_cplusplus: return C_dialect == C_dialect_cplusplus;
    case pw_pack: return pragma_pack_enabled;
    case pw_stdc:
        return (C_dialect != C_dialect_cplusplus && std_version > 199900) ||
               (C_dialect == C_dialect_cplusplus && (std_version > 201102 || implicit_microsoft_cpp11_mode)) ||
               fixed_point_enabled;
    case pw_gcc: return gnu_mode && gnu_version > 40199;
    case pw_push_macro: return clang_mode || (gnu_mode && gnu_version > 40402);
    }
    return 0;
}

a_pragma_kind_description* add_pragma_kind_description(a_pragma_kind kind, a_pragma_binding_kind binding,
                                                        unsigned char handler, unsigned flags, unsigned char severity)
{
    VYQ_CHECK(pragma_description_for_pragma_kind[kind] == nullptr, "add_pragma_kind_description: duplicate kind");
    VYQ_CHECK(binding != pb_next_construct || (flags & (pkf_D | pkf_S)), "bad next_construct binding");
    VYQ_CHECK(!((flags & pkf_P) && (flags & pkf_K)), "flags not valid when fetching pp-tokens");
    VYQ_CHECK(binding != pb_preproc_immediate || (flags & pkf_P), "preproc_immediate needs pp-tokens");
    auto* d = static_cast<a_pragma_kind_description*>(alloc_fe(sizeof(a_pragma_kind_description)));
    d->next = nullptr;
    d->kind = kind;
    d->binding = binding;
    d->handler = handler;
    d->flags = flags;
    d->severity = severity;
    pragma_description_for_pragma_kind[kind] = d;
    if (!(flags & pkf_Q)) {
        d->next = pragma_kind_descriptions;
        pragma_kind_descriptions = d;
    }
    return d;
}

int name_is(const char* name, const char* text, size_t length)
{
    return strlen(name) == length && memcmp(name, text, length) == 0;
}

const char* skip_blanks(const char* p)
{
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    return p;
}

// The raw text after the pragma's name is exactly "system_header" up to the end of the line.
int is_gcc_system_header()
{
    const char* p = skip_blanks(curr_char_loc);
    if (strncmp(p, "system_header", 13) != 0) {
        return 0;
    }
    p = skip_blanks(p + 13);
    return p[0] == '\0';
}

void once_pragma()
{
    if (curr_ise != nullptr && (curr_ise->flags & ise_is_include_file)) {
        set_ifg_state(ifg_pragma_once);
        if (curr_ise->include_history != nullptr) {
            curr_ise->include_history->flags |= ifh_once_only;
        }
    }
    get_token();
}

void pass_pragma_to_output(const a_pragma_kind_description* d)
{
    VYQ_CHECK(generate_pp_output, "pass_directive_to_output: no output");
    int saved_expand = expand_macros;
    int saved_fetch = fetch_pp_tokens;
    if (d != nullptr) {
        expand_macros = (d->flags & pkf_M) != 0;
        fetch_pp_tokens = (d->flags & pkf_P) != 0 || !(d->flags & pkf_K);
    }
    do_not_put_curr_line_in_pp_output = 0;
    pass_pp_directive_to_output = 1;
    skip_to_end_of_directive();
    pass_pp_directive_to_output = 0;
    expand_macros = saved_expand;
    fetch_pp_tokens = saved_fetch;
}

} // namespace

const char* pragma_ids[pk_last];

void pragma_one_time_init()
{
    // VYQ_PENDING("precompiled headers"): curr_token_pragmas is saved with a header once
    // headers are written.
}

void pragma_init()
{
    for (a_pragma_kind_description*& d : pragma_description_for_pragma_kind) {
        d = nullptr;
    }
    pragma_kind_descriptions = nullptr;
    for (const a_pragma_kind_row& row : pragma_kind_rows) {
        pragma_ids[row.kind] = row.name;
    }
    pragma_ids[pk_none] = "none";
    pragma_ids[pk_inline_template] = "inline_template";
    int expand_in_loop_pragmas = !qvt_callback_IsBoolOptionSet("fe.no_expand_macros_in_pragma");
    for (const a_pragma_kind_row& row : pragma_kind_rows) {
        if (!kind_is_known(row.when)) {
            continue;
        }
        unsigned flags = row.flags & ~pkf_M_unless_option;
        if ((row.flags & pkf_M_unless_option) && expand_in_loop_pragmas) {
            flags |= pkf_M;
        }
        add_pragma_kind_description(row.kind, row.binding, row.handler, flags, row.severity);
    }
}

a_pragma_kind_description* look_up_pragma_id(a_source_position* name_position)
{
    get_token();
    *name_position = pos_curr_token;
    if (curr_token != tok_identifier) {
        return nullptr;
    }
    const char* name = start_of_curr_token;
    size_t length = (size_t)len_of_curr_token;
    check_reserved_name(name, length);
    for (a_pragma_kind_description* d = pragma_kind_descriptions; d != nullptr; d = d->next) {
        if (!name_is(pragma_ids[d->kind], name, length)) {
            continue;
        }
        if (d->kind == pk_gcc && strncmp(skip_blanks(curr_char_loc), "diagnostic", 10) == 0) {
            VYQ_CHECK(d->next != nullptr && d->next->kind == pk_gcc_diagnostic, "look_up_pragma_id: GCC");
            return d->next;
        }
        return d;
    }
    return nullptr;
}

// The pending pragma of a recognised kind. Those of the preprocessor-immediate kinds run at
// once and none survives; the others wait for the parser.
static void enter_pending_pragma(const a_pragma_kind_description* d)
{
    switch (d->kind) {
    case pk_once:
        once_pragma();
        return;
    case pk_hdrstop:
    case pk_no_pch:
        return; // they act only while a precompiled header's prefix is read
    case pk_push_macro:
        push_macro_pragma(nullptr);
        return;
    case pk_pop_macro:
        pop_macro_pragma(nullptr);
        return;
    default:
        // The IL entries of the immediate kinds and the pending pragmas of the others come
        // with pending pragmas.
        VYQ_PENDING("enter_pending_pragma");
    }
}

void proc_pragma(const a_source_position* position)
{
    (void)position;
    int passing = generate_pp_output;
    a_source_position name_position;
    a_pragma_kind_description* d = look_up_pragma_id(&name_position);
    a_pragma_kind kind = d != nullptr ? d->kind : pk_none;
    if (do_preprocessing_only && generate_pp_output) {
        if (kind == pk_push_macro || kind == pk_pop_macro) {
            enter_pending_pragma(d);
            return;
        }
        if (kind == pk_once) {
            once_pragma();
        }
        int system_header = kind == pk_gcc && is_gcc_system_header();
        pass_pragma_to_output(d);
        if (kind == pk_once || system_header) {
            do_not_put_curr_line_in_pp_output = 1;
        }
        return;
    }
    if (passing && kind != pk_push_macro && kind != pk_pop_macro) {
        do_not_put_curr_line_in_pp_output = 0;
        pass_pp_directive_to_output = 1;
    }
    if (d == nullptr) {
        if (!do_preprocessing_only) {
            pos_warning(ec_unrecognized_pragma, &name_position);
        }
    } else if (!do_preprocessing_only || d->binding == pb_preproc_immediate) {
        enter_pending_pragma(d);
    }
    skip_to_end_of_directive();
    pass_pp_directive_to_output = 0;
}

void record_pragma(const a_pragma_kind_description* d, const a_source_position* position,
                   const a_source_position* name_position, int ends_at_parenthesis, int from_operator)
{
    (void)position;
    (void)from_operator;
    if (!do_preprocessing_only || (d != nullptr && d->binding == pb_preproc_immediate)) {
        if (d != nullptr) {
            enter_pending_pragma(d);
            return;
        }
        pos_warning(ec_unrecognized_pragma, name_position);
    }
    if (ends_at_parenthesis) {
        flush_to_closing_paren();
    } else {
        skip_to_end_of_directive();
    }
}

void process_immediate_pragmas()
{
    // VYQ_PENDING("pending pragmas"): no pending pragma is made yet, so none waits here.
}

int tuvo_process_immediate_caching_pragmas()
{
    // VYQ_PENDING("pending pragmas"): no pragma is turned into tokens yet.
    return 0;
}
