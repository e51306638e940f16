// Preprocessor operators and feature tests. Their values become the text of the special macro
// (or the current token, for defined), so an operator met while an argument is pre-expanded
// behaves as the same operator met in the source.
#include "qvt/preproc/macro_operators.h"

#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_const_value.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/include_search.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/quoted_literals.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_lookahead.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/white_space.h"
#include "qvt/preproc/directive_dispatch.h"
#include "qvt/preproc/directive_files.h"
#include "qvt/preproc/macro_buffers.h"
#include "qvt/preproc/macro_defs.h"
#include "qvt/preproc/macro_expand.h"
#include "qvt/preproc/macro_feature_tests.h"
#include "qvt/preproc/macro_invocation.h"
#include "qvt/preproc/pp_pragma.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/types/target_config.h"
#include "support/ice.h"

a_token_kind make_pp_int_constant(long value)
{
    clear_constant(&const_for_curr_token, ck_integer);
    int long_kind = C_dialect == C_dialect_cplusplus || std_version < 199901;
    set_integer_constant(&const_for_curr_token, value, long_kind ? ik_long : targ_intmax_kind);
    return tok_int_constant;
}

static void set_scratch_text(a_macro_arg* scratch, const char* text)
{
    size_t n = strlen(text);
    expand_arg_raw_text(n + 2, scratch);
    memcpy(scratch->raw_text, text, n);
    scratch->raw_length = n;
    scratch->raw_text[n] = '\0';
    scratch->raw_text[n + 1] = (char)lec_end_of_macro_text;
}

static int spelled(const char* name)
{
    size_t n = strlen(name);
    return curr_token == tok_identifier && (size_t)(end_of_curr_token - start_of_curr_token + 1) == n &&
           memcmp(start_of_curr_token, name, n) == 0;
}

a_token_kind scan_defined_operator()
{
    if (!in_pp_if_expression) {
        return tok_identifier;
    }
    const a_source_position at = pos_curr_token;
    int saved_expand = expand_macros;
    expand_macros = 0;
    int found = 0;
    check_for_following_parenthesis(&found, 1);
    if (!found) {
        expand_macros = saved_expand;
        return tok_identifier;
    }
    int parenthesized = *curr_char_loc == '(';
    if (parenthesized) {
        get_token();
    }
    get_token();
    long value = 0;
    if (curr_token != tok_identifier) {
        // The token read in place of the operand is the expression scanner's next one.
        pos_error(ec_exp_identifier, &pos_curr_token);
        some_error_in_curr_directive = 1; // the #if line's value is the error constant
        unget_token();
    } else {
        if (variadic_macros_allowed && spelled("__VA_ARGS__")) {
            pos_error(ec_VA_ARGS_not_allowed, &pos_curr_token);
        } else if (va_opt_enabled && spelled("__VA_OPT__")) {
            pos_error(ec_VA_OPT_not_allowed, &pos_curr_token);
        }
        value = find_defined_macro(locator_for_curr_id.header) != nullptr;
        // VYQ_PENDING("record_symbol_reference"): macro references are not recorded yet.
        if (parenthesized) {
            get_token();
            if (curr_token != tok_rparen) {
                pos_error(ec_exp_rparen, &pos_curr_token);
                some_error_in_curr_directive = 1;
                unget_token();
            }
        }
    }
    expand_macros = saved_expand;
    make_pp_int_constant(value);
    curr_token = tok_int_constant;
    pos_curr_token = at;
    error_position = at;
    return tok_int_constant;
}

int scan_has_include(int is_next)
{
    const a_source_position at = pos_curr_token;
    if (is_next && processing_primary_source_file()) {
        pos_warning(ec_has_include_next_in_primary_source_file, &at);
        is_next = 0;
    }
    get_token();
    if (curr_token != tok_lparen) {
        pos_error(ec_exp_lparen, &pos_curr_token);
        return 0;
    }
    if (!get_header_name()) {
        pos_error(ec_exp_file_name, &pos_curr_token);
        return 0;
    }
    int angle = start_of_curr_token != nullptr && *start_of_curr_token == '<';
    unsigned length = 0;
    const char* extracted = extract_header_name(0, &length);
    char name[4096];
    size_t n = length < sizeof name ? length : sizeof name - 1;
    memcpy(name, extracted, n);
    name[n] = '\0';
    get_token();
    if (curr_token != tok_rparen) {
        pos_error(ec_exp_rparen, &pos_curr_token);
        return 0;
    }
    if (is_next && name[0] == '/') {
        pos_warning(ec_absolute_file_name_in_has_include_next, &at);
    }
    return header_can_be_found(name, angle, is_next);
}

// The literal at the current token, destringized into scratch: prefix, quotes (and a raw
// string's delimiters) left out, the backslash of \" and \\ dropped.
static void copy_pragma_string(a_macro_arg* scratch)
{
    const char* p = start_of_curr_token;
    const char* end = end_of_curr_token; // the closing quote
    int flags = scan_encoding_prefix(p);
    int raw = 0;
    if (flags >= 0) {
        while (*p != '"') {
            raw |= *p == 'R';
            ++p;
        }
    }
    ++p; // the opening quote
    if (raw) {
        const char* open = strchr(p, '(');
        VYQ_CHECK(open != nullptr && open < end, "copy_pragma_string");
        size_t delimiter = (size_t)(open - p);
        VYQ_CHECK(end - delimiter - 1 >= open && end[-(long)delimiter - 1] == ')', "copy_pragma_string");
        end = end - delimiter - 1;
        p = open + 1;
    }
    size_t capacity = (size_t)(end - p) + 2;
    expand_arg_raw_text(capacity, scratch);
    a_source_position first;
    conv_line_loc_to_source_pos(p, &first);
    scratch->raw_map.count = 0;
    add_entry_to_macro_text_map(&scratch->raw_map, 0, first.seq, first.column, first.macro_invocation);
    size_t w = 0;
    for (; p < end; ++p) {
        if (*p == '\\' && p + 1 < end && (p[1] == '"' || p[1] == '\\')) {
            ++p;
            a_source_position at;
            conv_line_loc_to_source_pos(p, &at);
            add_entry_to_macro_text_map(&scratch->raw_map, w, at.seq, at.column, at.macro_invocation);
        }
        scratch->raw_text[w++] = *p;
    }
    scratch->raw_length = w;
    scratch->raw_text[w] = '\0';
    scratch->raw_text[w + 1] = (char)lec_end_of_macro_text;
    add_entry_to_macro_text_map(&scratch->raw_map, w + 2, 0, 0, 0);
}

void scan_pragma_operator(int* ok, a_pragma_kind_description** description)
{
    *ok = 0;
    *description = nullptr;
    const a_source_position at = pos_curr_token;
    int saved_fetch = fetch_pp_tokens;
    fetch_pp_tokens = 1;
    get_token();
    if (curr_token != tok_lparen) {
        pos_error(ec_exp_lparen, &pos_curr_token);
    } else if (get_token() != tok_string_literal) {
        pos_error(ec_exp_string_literal, &pos_curr_token);
    } else {
        a_macro_arg* scratch = alloc_macro_arg();
        copy_pragma_string(scratch);
        char* after = end_of_curr_token + 1;
        a_registered_pointer after_record;
        register_pointer(&after_record, &after);
        VYQ_CHECK(delete_source_from_loc == nullptr, "scan_pragma_string");
        int saved_expand = expand_macros;
        expand_macros = 0;
        a_source_line_modif* m = add_source_line_modif(start_of_curr_token, after - start_of_curr_token,
                                                       scratch->raw_text,
                                                       scratch->raw_text + scratch->raw_length + 1);
        m->flags |= slm_stop_skip;
        m->text_map = scratch->raw_map;
        m->text_map.may_grow = 0;
        curr_char_loc = scratch->raw_text;
        a_source_position name_position = null_source_position;
        *description = look_up_pragma_id(&name_position);
        record_pragma(*description, &at, &name_position, 0, 1);
        rem_source_line_modif(m);
        free_source_line_modif(&m);
        free_macro_arg(scratch);
        expand_macros = saved_expand;
        curr_char_loc = after;
        registered_pointers = after_record.next;
        get_token();
        if (curr_token != tok_rparen) {
            pos_error(ec_exp_rparen, &pos_curr_token);
            curr_char_loc = start_of_curr_token;
        } else {
            *ok = 1;
        }
    }
    fetch_pp_tokens = saved_fetch;
    if (!*ok && curr_token != tok_end_of_source) {
        curr_token = tok_error;
    }
}

// __is_identifier: "1" when the parenthesized token is an identifier.
static const char* scan_is_identifier()
{
    get_token();
    if (curr_token != tok_lparen) {
        pos_error(ec_exp_lparen, &pos_curr_token);
        return "0";
    }
    int saved_expand = expand_macros;
    int saved_directive = in_preprocessing_directive;
    int saved_if = in_pp_if_expression;
    int saved_fetch = fetch_pp_tokens;
    expand_macros = 0;
    in_preprocessing_directive = 0;
    in_pp_if_expression = 0;
    fetch_pp_tokens = 0;
    get_token();
    int is_identifier = curr_token == tok_identifier;
    expand_macros = saved_expand;
    in_preprocessing_directive = saved_directive;
    in_pp_if_expression = saved_if;
    fetch_pp_tokens = saved_fetch;
    get_token();
    if (curr_token != tok_rparen) {
        pos_error(ec_exp_rparen, &pos_curr_token);
    }
    return is_identifier ? "1" : "0";
}

a_token_kind operator_macro_invocation(a_symbol* macro, a_macro_arg* scratch, int* token_made, int* restart,
                                       int* produced_token)
{
    *token_made = 0;
    *restart = 0;
    *produced_token = 0;
    if (macro == defined_macro_symbol) {
        *token_made = 1;
        return scan_defined_operator();
    }
    if (macro == Pragma_macro_symbol) {
        if (macro_depth > 1) {
            // Met while an argument is pre-expanded: it acts when the expansion is read.
            *token_made = 1;
            return tok_identifier;
        }
        delete_source_from_loc = nullptr;
        int ok = 0;
        a_pragma_kind_description* description = nullptr;
        scan_pragma_operator(&ok, &description);
        if (!ok) {
            *token_made = 1;
            return curr_token;
        }
        *restart = 1;
        return tok_error;
    }
    if (macro == has_include_symbol || macro == has_include_next_symbol) {
        if (C_dialect == C_dialect_cplusplus && std_version >= 202002 && strict_ansi_mode && !in_pp_if_expression &&
            macro == has_include_symbol) {
            pos_diagnostic((an_error_severity)strict_ansi_discretionary_severity, ec_has_include_not_in_if,
                           &pos_curr_token);
            *token_made = 1;
            return tok_identifier;
        }
        set_scratch_text(scratch, scan_has_include(macro == has_include_next_symbol) ? "1" : "0");
        return tok_error;
    }
    if (macro == is_identifier_symbol) {
        set_scratch_text(scratch, scan_is_identifier());
        return tok_error;
    }
    VYQ_ICE("macro_invocation: unknown special macro");
}

const char* clang_feature_test_id(const a_macro_arg* arg, const char** attr_namespace, int namespace_allowed,
                                  const a_source_position* position)
{
    static char identifier_buffer[64];
    static char namespace_buffer[64];
    if (attr_namespace != nullptr) {
        *attr_namespace = nullptr;
    }
    const char* text = clang_mode && clang_version < 30300 ? arg->expanded_text : arg->raw_text;
    const char* id = nullptr;
    size_t id_length = 0;
    int namespaces = 0;
    for (const char* p = text;;) {
        if (*p == ' ') {
            ++p;
        } else if (*p == '\0') {
            if ((unsigned char)p[1] == lec_end_of_macro_text) {
                break;
            }
            p += 2;
        } else if (is_id_char[char_table_index(*p)]) {
            if (id != nullptr) {
                pos_diagnostic(es_discretionary_error, ec_feature_test_macro_req_id, position);
                return nullptr;
            }
            id = p;
            while (is_id_char[char_table_index(*p)]) {
                ++p;
            }
            id_length = (size_t)(p - id);
        } else if (namespace_allowed && p[0] == ':' && p[1] == ':') {
            if (id == nullptr) {
                pos_diagnostic(es_discretionary_error, ec_missing_attr_namespace, position);
                return nullptr;
            }
            if (++namespaces > 1) {
                pos_diagnostic(es_discretionary_error, ec_multiple_attr_namespaces, position);
                return nullptr;
            }
            size_t n = id_length < sizeof namespace_buffer ? id_length : sizeof namespace_buffer - 1;
            memcpy(namespace_buffer, id, n);
            namespace_buffer[n] = '\0';
            if (attr_namespace != nullptr) {
                *attr_namespace = namespace_buffer;
            }
            id = nullptr;
            p += 2;
        } else {
            break;
        }
    }
    if (id == nullptr) {
        pos_diagnostic(es_discretionary_error, ec_feature_test_macro_req_id, position);
        return nullptr;
    }
    if (id_length >= sizeof identifier_buffer) {
        id_length = sizeof identifier_buffer - 1;
    }
    if (!namespace_allowed && id_length >= 5 && id_length <= 63 && id[0] == '_' && id[1] == '_' &&
        id[id_length - 1] == '_' && id[id_length - 2] == '_') {
        memcpy(identifier_buffer, id + 2, id_length - 4);
        identifier_buffer[id_length - 4] = '\0';
        return identifier_buffer;
    }
    memcpy(identifier_buffer, id, id_length);
    identifier_buffer[id_length] = '\0';
    return identifier_buffer;
}

void feature_test_macro_text(a_symbol* macro, const a_macro_arg_set* args, a_macro_arg* scratch)
{
    const char* value = "0";
    if (args->count == 1) {
        a_source_position at = pos_curr_token;
        const a_macro_arg* arg = macro_arg_number(args, 1);
        if (arg->raw_map.count > 0) {
            at = a_source_position{arg->raw_map.entries[0].seq, arg->raw_map.entries[0].column, 0, 0, 0};
        }
        const char* attr_namespace = nullptr;
        const char* id = clang_feature_test_id(arg, &attr_namespace, macro == has_cpp_attribute_symbol, &at);
        if (id != nullptr) {
            value = feature_test_value(macro, id, attr_namespace);
        }
    }
    set_scratch_text(scratch, value);
}
