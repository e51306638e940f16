// Macro invocation. The expansion replaces the invocation's text through a line modification
// and the scanner reads on from its start; an argument is pre-expanded by splicing its raw text
// in place of its delimiter and scanning it there, which re-enters the scanner (so the nesting
// is bounded). Places held across anything that can move a buffer are registered pointers or
// fields the fix-up routine knows.
#include "qvt/preproc/macro_invocation.h"

#include <cstdio>
#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/il/il_header.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lex_symbol_seam.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/quoted_literals.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_cache.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/white_space.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/preproc/macro_buffers.h"
#include "qvt/preproc/macro_defs.h"
#include "qvt/preproc/macro_expand.h"
#include "qvt/preproc/macro_operators.h"
#include "qvt/preproc/pp_pragma.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"
#include "support/pending.h"

char* delete_source_from_loc = nullptr;
char* arg_get_token_start_of_curr_token = nullptr;
int num_macro_invocations_in_process = 0;
int in_macro_arg_list = 0;
long long macro_name_modif_seq = 0;
int single_param_macro = 0;
unsigned long counter_macro_number = 0;

a_symbol* line_macro_symbol = nullptr;
a_symbol* file_macro_symbol = nullptr;
a_symbol* base_file_macro_symbol = nullptr;
a_symbol* defined_macro_symbol = nullptr;
a_symbol* stdc_macro_symbol = nullptr;
int stdc_value = 0;
a_symbol* Pragma_macro_symbol = nullptr;
a_symbol* counter_macro_symbol = nullptr;
a_symbol* timestamp_macro_symbol = nullptr;
a_symbol* include_level_symbol = nullptr;
a_symbol* has_include_symbol = nullptr;
a_symbol* has_include_next_symbol = nullptr;
a_symbol* is_identifier_symbol = nullptr;
a_symbol* has_feature_symbol = nullptr;
a_symbol* has_extension_symbol = nullptr;
a_symbol* has_attribute_symbol = nullptr;
a_symbol* has_cpp_attribute_symbol = nullptr;
a_symbol* has_builtin_symbol = nullptr;
a_symbol* date_macro_symbol = nullptr;
a_symbol* time_macro_symbol = nullptr;

// The text of a pure deletion: a modification whose text ends before it starts.
static char pure_deletion_text[2] = {'\0', (char)lec_end_of_macro_text};

// The name of the macro being invoked, kept while a look-ahead reads further lines.
static char* saved_name_buffer;
static size_t saved_name_capacity;

static int in_line_buffer(const char* place)
{
    return place >= curr_source_line && place < after_end_of_curr_source_line;
}

int tuvo_get_macro_depth()
{
    return macro_depth;
}

a_source_line_modif* add_deletion_modif(char* place, long long length)
{
    return add_source_line_modif(place, length, pure_deletion_text + 1, pure_deletion_text);
}

void record_pending_deletion()
{
    char* from = delete_source_from_loc;
    if (from == nullptr || curr_char_loc <= from || (*from == '\n' && has_nested_source_line_modif(from))) {
        return;
    }
    // Only within one text: the scanner restarts the deletion whenever it changes text.
    if (in_line_buffer(from) != in_line_buffer(curr_char_loc)) {
        return;
    }
    add_deletion_modif(from, curr_char_loc - from);
}

void restart_pending_deletion()
{
    delete_source_from_loc = curr_char_loc;
}

// Where the text at place came from: its own position in the line, else its origin.
static void origin_of(const char* place, unsigned* seq, unsigned short* column, unsigned* invocation)
{
    a_source_position pos;
    conv_line_loc_to_source_pos(place, &pos);
    *seq = pos.seq;
    *column = pos.column;
    *invocation = pos.macro_invocation;
    if (!in_line_buffer(place) && pos.alt_seq != 0) {
        *seq = pos.alt_seq;
        *column = pos.alt_column;
    }
}

// ---- Token texts -----------------------------------------------------------------------------

long long length_for_curr_token_save(int not_first, int white_space_before)
{
    long long n = end_of_curr_token - start_of_curr_token + 1;
    if (not_first && !pcc_preprocessing_mode) {
        n += 2;
    }
    if (white_space_before) {
        n += 1;
    }
    if (curr_token_is_inert_macro) {
        n += 2;
    }
    return n;
}

void add_curr_token_text_to_buffer(int not_first, int white_space_before, char* destination)
{
    // VYQ_PENDING("revert_raw_string_adjustments"): a raw string literal is copied as the line
    // reader left it (splices joined), the same characters the literal stands for.
    char* d = destination;
    if (not_first && !pcc_preprocessing_mode) {
        *d++ = '\0';
        *d++ = (char)lec_token_boundary;
    }
    if (white_space_before) {
        *d++ = ' ';
    }
    if (curr_token_is_inert_macro) {
        *d++ = '\0';
        *d++ = (char)lec_inert_name;
    }
    size_t n = (size_t)(end_of_curr_token - start_of_curr_token + 1);
    memcpy(d, start_of_curr_token, n);
}

// The offset of the token's spelling within what add_curr_token_text_to_buffer writes.
static size_t spelling_offset(int not_first, int white_space_before)
{
    return (not_first && !pcc_preprocessing_mode ? 2 : 0) + (white_space_before ? 1 : 0) +
           (curr_token_is_inert_macro ? 2 : 0);
}

a_token_kind arg_get_token(int* white_space_before)
{
    skip_white_space();
    *white_space_before = kind_of_white_space_skipped != 0;
    arg_get_token_start_of_curr_token = curr_char_loc;
    return get_token();
}

// ---- The look-ahead for "(" ------------------------------------------------------------------

static void remove_modifs_from(long long first_sequence_id)
{
    for (;;) {
        a_source_line_modif* newest = nullptr;
        for (a_source_line_modif* m = source_line_modif_list; m != nullptr; m = m->next) {
            if (m->sequence_id >= first_sequence_id) {
                newest = m;
                break;
            }
        }
        if (newest == nullptr) {
            return;
        }
        rem_source_line_modif(newest);
        free_source_line_modif(&newest);
    }
}

void check_for_following_parenthesis(int* found, int identifier_too)
{
    const unsigned seq_before = curr_seq_number;
    const long long first_new = sequence_id_for_source_line_modifs + 1;
    const size_t name_length = (size_t)(end_of_curr_token - start_of_curr_token + 1);
    if (name_length + 1 > saved_name_capacity) {
        if (saved_name_buffer != nullptr) {
            free_general(saved_name_buffer, saved_name_capacity);
        }
        saved_name_capacity = name_length + 64;
        saved_name_buffer = static_cast<char*>(alloc_general(saved_name_capacity));
    }
    memcpy(saved_name_buffer, start_of_curr_token, name_length);
    unsigned saved_flags = curr_ise != nullptr ? curr_ise->flags : 0;
    if (curr_ise != nullptr) {
        // The end of the file must not pop it: the name may stand last in it.
        curr_ise->flags |= ise_is_macro_preinclude;
    }
    int saved_kind = kind_of_white_space_skipped;
    char* name_start = start_of_curr_token;
    a_registered_pointer name_record;
    register_pointer(&name_record, &name_start);
    skip_white_space();
    registered_pointers = name_record.next;
    start_of_curr_token = name_start;
    kind_of_white_space_skipped = saved_kind;
    if (curr_ise != nullptr) {
        curr_ise->flags = (curr_ise->flags & ~ise_is_macro_preinclude) | (saved_flags & ise_is_macro_preinclude);
    }
    char c = *curr_char_loc;
    *found = c == '(' ||
             (identifier_too && c != '\0' && is_id_char[char_table_index(c)] && !(c >= '0' && c <= '9') &&
              !(c == 'L' && (curr_char_loc[1] == '\'' || curr_char_loc[1] == '"')));
    if (*found) {
        return;
    }
    if (curr_seq_number != seq_before || at_end_of_source_file) {
        // The name's line is gone: the name is presented again before the new line.
        expand_macro_buffer(name_length + 4);
        char* copy = next_avail_in_macro_buffer;
        memcpy(copy, saved_name_buffer, name_length);
        copy[name_length] = '\0';
        copy[name_length + 1] = (char)lec_end_of_line;
        copy[name_length + 2] = '\0';
        copy[name_length + 3] = (char)lec_end_of_macro_text;
        next_avail_in_macro_buffer += name_length + 4;
        size_t first_entry = (size_t)macro_text_map.count;
        add_entry_to_macro_text_map(&macro_text_map, 0, pos_curr_token.seq, pos_curr_token.column,
                                    pos_curr_token.macro_invocation);
        add_entry_to_macro_text_map(&macro_text_map, name_length + 4, 0, 0, 0);
        a_source_line_modif* m = add_source_line_modif(nullptr, 0, copy, copy + name_length + 3);
        m->text_map.entries = macro_text_map.entries + first_entry;
        m->text_map.count = 2;
        m->text_map.capacity = 2;
        m->computed_position = pos_curr_token;
        start_of_curr_token = copy;
        end_of_curr_token = copy + name_length - 1;
        curr_char_loc = copy + name_length;
        return;
    }
    // Only deletions of skipped white space were made: undone.
    remove_modifs_from(first_new);
    end_of_curr_token = start_of_curr_token + name_length - 1;
    curr_char_loc = end_of_curr_token + 1;
}

// ---- Arguments -------------------------------------------------------------------------------

static void append_to_arg_list(a_macro_arg* a)
{
    a->next = nullptr;
    if (macro_arg_list == nullptr) {
        macro_arg_list = a;
    } else {
        end_of_macro_arg_list->next = a;
    }
    end_of_macro_arg_list = a;
}

// Gives back the records after `last` (null: all), which this invocation took.
static void release_args_after(a_macro_arg* last)
{
    a_macro_arg* a = last == nullptr ? macro_arg_list : last->next;
    if (last == nullptr) {
        macro_arg_list = nullptr;
    } else {
        last->next = nullptr;
    }
    end_of_macro_arg_list = last;
    while (a != nullptr) {
        a_macro_arg* next = a->next;
        free_macro_arg(a);
        a = next;
    }
}

static void end_text(char* text, unsigned long long length)
{
    text[length] = '\0';
    text[length + 1] = (char)lec_end_of_macro_text;
}

static void make_empty_arg(a_macro_arg* a, unsigned invocation)
{
    end_text(a->raw_text, 0);
    end_text(a->expanded_text, 0);
    a->raw_map.count = 0;
    a->expanded_map.count = 0;
    add_entry_to_macro_text_map(&a->raw_map, 0, pos_curr_token.seq, pos_curr_token.column, invocation);
    add_entry_to_macro_text_map(&a->raw_map, 2, 0, 0, 0);
    add_entry_to_macro_text_map(&a->expanded_map, 0, pos_curr_token.seq, pos_curr_token.column, invocation);
    add_entry_to_macro_text_map(&a->expanded_map, 2, 0, 0, 0);
}

// Whether the current identifier, read from an expansion's text, names a macro that this text
// (or one enclosing it) is the expansion of: such a name is inert wherever it goes.
static int curr_identifier_is_inert_in_its_text()
{
    if (curr_token != tok_identifier || curr_token_is_inert_macro || start_of_curr_token == nullptr ||
        in_line_buffer(start_of_curr_token)) {
        return 0;
    }
    a_symbol* macro = lex_symbol_services->find_macro_symbol(locator_for_curr_id.header);
    if (macro == nullptr) {
        return 0;
    }
    for (a_source_line_modif* m = assoc_source_line_modif_full(start_of_curr_token, 1); m != nullptr;
         m = f_parent_source_line_modif(m)) {
        if (m->macro_symbol == macro) {
            return 1;
        }
    }
    return 0;
}

// Appends the current token to a text of the argument (raw or expanded).
static void append_token(a_macro_arg* a, int expanded, int not_first, int white_space,
                         a_text_map_position_tracker* tracker)
{
    // VYQ_PENDING("argument resume places"): the raw text is pre-expanded where the delimiter
    // stands, not where its tokens were read; a name inert where it was read is marked so in
    // the raw text instead, which keeps it inert there.
    const int saved_inert = curr_token_is_inert_macro;
    if (!expanded && curr_identifier_is_inert_in_its_text()) {
        curr_token_is_inert_macro = 1;
    }
    long long n = length_for_curr_token_save(not_first, white_space);
    unsigned long long* length = expanded ? &a->expanded_length : &a->raw_length;
    if (expanded) {
        expand_arg_expanded_text((size_t)n + 2, a);
    } else {
        expand_arg_raw_text((size_t)n + 2, a);
    }
    add_token_to_macro_text_map(tracker, *length + spelling_offset(not_first, white_space));
    char* text = expanded ? a->expanded_text : a->raw_text;
    add_curr_token_text_to_buffer(not_first, white_space, text + *length);
    *length += (unsigned long long)n;
    curr_token_is_inert_macro = saved_inert;
}

// The argument's raw text spliced in place of its delimiter and read with expansion on; the
// scan then stands at the delimiter again.
static void pre_expand_argument(a_macro_arg* a, int is_variadic, unsigned invocation, unsigned depth,
                                int* variadic_arg_empty)
{
    a_source_line_modif* m =
        add_source_line_modif(start_of_curr_token, 1, a->raw_text, a->raw_text + a->raw_length + 1);
    m->flags |= slm_stop_skip;
    m->text_map = a->raw_map;
    m->text_map.may_grow = 0;
    m->macro_invocation_index = invocation;
    m->expansion_depth = depth;
    const long long first_new = m->sequence_id;
    char* saved_deletion = delete_source_from_loc;
    a_registered_pointer saved_record;
    register_pointer(&saved_record, &saved_deletion);
    delete_source_from_loc = nullptr;
    int saved_expand = expand_macros;
    expand_macros = 1;
    curr_char_loc = a->raw_text;
    a_text_map_position_tracker tracker;
    init_text_map_position_tracker(&tracker, &a->expanded_map, 0);
    a->expanded_length = 0;
    int first = 1;
    for (;;) {
        int white_space = 0;
        arg_get_token(&white_space);
        if (curr_token == tok_end_of_source) {
            if (first && is_variadic) {
                *variadic_arg_empty = 1;
            }
            break;
        }
        append_token(a, 1, !first, white_space && !first, &tracker);
        first = 0;
    }
    expand_arg_expanded_text(2, a);
    end_text(a->expanded_text, a->expanded_length);
    if (a->expanded_map.count == 0) {
        add_entry_to_macro_text_map(&a->expanded_map, 0, a->raw_map.entries[0].seq, a->raw_map.entries[0].column,
                                    invocation);
    }
    terminate_macro_text_map(&tracker, a->expanded_length + 2);
    char* delimiter = m->place;
    remove_modifs_from(first_new);
    curr_char_loc = delimiter;
    expand_macros = saved_expand;
    delete_source_from_loc = saved_deletion;
    registered_pointers = saved_record.next;
    int ignored = 0;
    arg_get_token(&ignored);
}

static int count_params(const a_macro_def* def)
{
    int n = 0;
    for (a_macro_param* p = def->params; p != nullptr; p = p->next) {
        ++n;
    }
    return n;
}

// Collects the arguments after "(" (the current token is the first one). Returns 1 when the
// list ended with ")".
static int collect_arguments(a_symbol* macro, a_macro_arg_set* args, unsigned invocation, unsigned depth,
                             const a_source_position* invocation_position)
{
    const a_macro_def* def = macro_def_of(macro);
    const int num_params = count_params(def);
    const int variadic = (def->flags & mdf_is_variadic) != 0;
    a_macro_param* param = def->params;
    int too_many_reported = 0;
    int white_space = 0;
    if (!(curr_token == tok_rparen && num_params == 0)) {
        for (;;) {
            a_macro_arg* a = alloc_macro_arg();
            append_to_arg_list(a);
            ++args->count;
            if (args->count <= macro_arg_array_size) {
                args->first[args->count - 1] = a;
            }
            if (param == nullptr && !too_many_reported) {
                an_error_severity severity = pcc_preprocessing_mode || SVR4_C_mode ? es_warning : es_discretionary_error;
                const a_source_position* at = macro_positions_in_diagnostics ? invocation_position : &pos_curr_token;
                pos_st_diagnostic(severity, ec_too_many_macro_args, at, macro->header->identifier);
                too_many_reported = 1;
            }
            const int is_variadic_param = variadic && param != nullptr && param->next == nullptr;
            const int pre_expand = !pcc_preprocessing_mode && param != nullptr && param->expanded_form_used;
            a_text_map_position_tracker tracker;
            init_text_map_position_tracker(&tracker, &a->raw_map, invocation);
            int parens = 0;
            int first = 1;
            for (;;) {
                if (curr_token == tok_newline || curr_token == tok_end_of_source) {
                    break;
                }
                if (parens == 0 &&
                    (curr_token == tok_rparen || (curr_token == tok_comma && !is_variadic_param))) {
                    break;
                }
                append_token(a, 0, !first, white_space && !first, &tracker);
                if (curr_token == tok_error) {
                    pos_remark(err_code_for_error_token, &pos_curr_token);
                }
                if (curr_token == tok_lparen) {
                    ++parens;
                } else if (curr_token == tok_rparen) {
                    --parens;
                }
                arg_get_token(&white_space);
                first = 0;
            }
            if (is_variadic_param && a->raw_length == 0) {
                args->variadic_arg_empty = 1;
            }
            expand_arg_raw_text(2, a);
            end_text(a->raw_text, a->raw_length);
            if (a->raw_map.count == 0) {
                // An empty argument is placed at its delimiter.
                add_entry_to_macro_text_map(&a->raw_map, 0, pos_curr_token.seq, pos_curr_token.column, invocation);
            }
            terminate_macro_text_map(&tracker, a->raw_length + 2);
            const int ended = curr_token != tok_newline && curr_token != tok_end_of_source;
            if (curr_token == tok_comma) {
                a->comma_position = pos_curr_token;
            }
            if (a->raw_length == 0 && ended && strict_ansi_mode &&
                (C_dialect == C_dialect_cplusplus ? std_version < 201103 : std_version < 199901)) {
                pos_warning(ec_empty_macro_argument, &pos_curr_token);
            }
            if (pre_expand && ended) {
                pre_expand_argument(a, is_variadic_param, invocation, depth, &args->variadic_arg_empty);
            } else {
                end_text(a->expanded_text, 0);
                a->expanded_length = 0;
            }
            if (param != nullptr) {
                param = param->next;
            }
            if (curr_token != tok_comma) {
                break;
            }
            arg_get_token(&white_space);
        }
    }
    if (curr_token != tok_rparen) {
        return 0;
    }
    if (args->count < num_params) {
        int only_variadic_missing = variadic && args->count == num_params - 1;
        if (only_variadic_missing && (va_opt_enabled || extended_variadic_macros_allowed)) {
            args->variadic_arg_empty = 1;
        } else {
            an_error_severity severity = pcc_preprocessing_mode || SVR4_C_mode ? es_warning : es_discretionary_error;
            const a_source_position* at = macro_positions_in_diagnostics ? invocation_position : &pos_curr_token;
            pos_st_diagnostic(severity, ec_too_few_macro_args, at, macro->header->identifier);
        }
        while (args->count < num_params) {
            a_macro_arg* a = alloc_macro_arg();
            append_to_arg_list(a);
            ++args->count;
            if (args->count <= macro_arg_array_size) {
                args->first[args->count - 1] = a;
            }
            make_empty_arg(a, invocation);
        }
    }
    return 1;
}

// ---- Special object-like macros --------------------------------------------------------------

static a_text_buffer* file_name_text_buffer;

// The value of a special object-like macro, in the scratch record's raw text.
static void special_macro_text(a_symbol* macro, a_macro_arg* scratch)
{
    char number[32];
    const char* text = number;
    size_t length = 0;
    if (macro == line_macro_symbol) {
        const char* name = nullptr;
        const char* full = nullptr;
        unsigned long line = 0;
        int at_end = 0;
        conv_seq_to_file_and_line(curr_seq_number, &name, &full, &line, &at_end);
        snprintf(number, sizeof number, "%lu", line);
    } else if (macro == file_macro_symbol || macro == base_file_macro_symbol) {
        const char* name = nullptr;
        if (macro == file_macro_symbol) {
            const char* full = nullptr;
            unsigned long line = 0;
            int at_end = 0;
            conv_seq_to_file_and_line(pos_curr_token.seq, &name, &full, &line, &at_end);
            if (name != nullptr && qvt_callback_IsBoolOptionSet("fe.qvt.skip_path_in_file_macro")) {
                const char* slash = strrchr(name, '/');
                if (slash != nullptr) {
                    name = slash + 1;
                }
            }
        } else {
            name = il_header.primary_source_file != nullptr ? il_header.primary_source_file->file_name : "";
        }
        if (file_name_text_buffer == nullptr) {
            file_name_text_buffer = alloc_text_buffer(256);
        }
        reset_text_buffer(file_name_text_buffer);
        add_to_text_buffer(file_name_text_buffer, "\"", 1);
        write_file_name_to_text_buffer(name != nullptr ? name : "", file_name_text_buffer, 1, 0);
        add_to_text_buffer(file_name_text_buffer, "\"", 1);
        text = file_name_text_buffer->buffer;
        length = file_name_text_buffer->size;
    } else if (macro == stdc_macro_symbol) {
        int system = curr_ise != nullptr && (curr_ise->flags & ise_is_system_file);
        snprintf(number, sizeof number, "%d", system || stdc_value == 0 ? 0 : 1);
    } else if (macro == counter_macro_symbol) {
        snprintf(number, sizeof number, "%lu", counter_macro_number++);
    } else if (macro == timestamp_macro_symbol) {
        const char* stamp = curr_ise != nullptr ? get_file_modification_time_string(curr_ise->full_file_name, 1) : nullptr;
        if (file_name_text_buffer == nullptr) {
            file_name_text_buffer = alloc_text_buffer(256);
        }
        reset_text_buffer(file_name_text_buffer);
        add_to_text_buffer(file_name_text_buffer, "\"", 1);
        f_add_string_to_text_buffer(file_name_text_buffer, stamp != nullptr ? stamp : "<unknown>");
        add_to_text_buffer(file_name_text_buffer, "\"", 1);
        text = file_name_text_buffer->buffer;
        length = file_name_text_buffer->size;
    } else if (macro == include_level_symbol) {
        snprintf(number, sizeof number, "%d", include_file_depth);
    } else {
        VYQ_ICE("macro_invocation: unknown special macro");
    }
    if (text == number) {
        length = strlen(number);
    }
    expand_arg_raw_text(length + 2, scratch);
    memcpy(scratch->raw_text, text, length);
    scratch->raw_length = length;
    end_text(scratch->raw_text, length);
}

// The scratch map: where the name came from, for the whole text.
static void name_map(a_macro_arg* scratch, const char* name_place, unsigned long long offset)
{
    unsigned seq = 0;
    unsigned short column = 0;
    unsigned invocation = 0;
    origin_of(name_place, &seq, &column, &invocation);
    scratch->raw_map.count = 0;
    add_entry_to_macro_text_map(&scratch->raw_map, offset, seq, column, invocation);
    add_entry_to_macro_text_map(&scratch->raw_map, scratch->raw_length + 2, 0, 0, 0);
}

// ---- The invocation --------------------------------------------------------------------------

// The state an invocation saves and restores, so that invocations nest.
struct a_saved_invocation_state {
    int macro_depth;
    int in_macro_arg_list;
    long long macro_name_modif_seq;
    int single_param_macro;
    char* arg_get_token_start_of_curr_token;
    int fetch_pp_tokens;
    int expand_macros;
    int kind_of_white_space_skipped;
    int preserve_white_space_kind;
    a_registered_pointer* registered_pointers;
    a_macro_arg* end_of_macro_arg_list;
};

static void save_state(a_saved_invocation_state* s)
{
    s->macro_depth = macro_depth;
    s->in_macro_arg_list = in_macro_arg_list;
    s->macro_name_modif_seq = macro_name_modif_seq;
    s->single_param_macro = single_param_macro;
    s->arg_get_token_start_of_curr_token = arg_get_token_start_of_curr_token;
    s->fetch_pp_tokens = fetch_pp_tokens;
    s->expand_macros = expand_macros;
    s->kind_of_white_space_skipped = kind_of_white_space_skipped;
    s->preserve_white_space_kind = preserve_white_space_kind;
    s->registered_pointers = registered_pointers;
    s->end_of_macro_arg_list = end_of_macro_arg_list;
}

static void restore_state(const a_saved_invocation_state* s)
{
    macro_depth = s->macro_depth;
    in_macro_arg_list = s->in_macro_arg_list;
    macro_name_modif_seq = s->macro_name_modif_seq;
    single_param_macro = s->single_param_macro;
    arg_get_token_start_of_curr_token = s->arg_get_token_start_of_curr_token;
    fetch_pp_tokens = s->fetch_pp_tokens;
    expand_macros = s->expand_macros;
    kind_of_white_space_skipped = s->kind_of_white_space_skipped;
    preserve_white_space_kind = s->preserve_white_space_kind;
    registered_pointers = s->registered_pointers;
    release_args_after(s->end_of_macro_arg_list);
}

static int only_deletions_exist()
{
    for (a_source_line_modif* m = source_line_modif_list; m != nullptr; m = m->next) {
        if (m->text_end >= m->text_start) {
            return 0;
        }
    }
    return 1;
}

static int is_function_like_special(const a_symbol* macro)
{
    return macro == has_feature_symbol || macro == has_extension_symbol || macro == has_attribute_symbol ||
           macro == has_cpp_attribute_symbol || macro == has_builtin_symbol;
}

a_token_kind macro_invocation(a_symbol* macro, int* rescan, int* produced_token)
{
    *rescan = 0;
    *produced_token = 0;
    if (pcc_preprocessing_mode) {
        // Traditional expansion rescans top-level expansions with the text after them and lets
        // a macro recurse up to 300 times: not built yet.
        VYQ_PENDING("expand_top_level_pcc_macro");
    }
    a_macro_def* def = macro_def_of(macro);
    a_saved_invocation_state saved;
    save_state(&saved);
    ++num_macro_invocations_in_process;
    push_lexical_state_stack();
    preserve_white_space_kind = 0;
    kind_of_white_space_skipped = 0;
    const a_source_position invocation_position = pos_curr_token;
    char* name_start = start_of_curr_token;
    if (macro_depth >= max_macro_invocation_nesting) {
        // Each level re-enters the scanner: a bound, not the stack's end, stops the run.
        catastrophe(ec_program_too_large);
    }
    // 2. No text of the buffer is in use: it starts empty.
    if (only_deletions_exist()) {
        VYQ_CHECK(macro_depth != 0 || active_text_map_position_trackers == nullptr, "macro_invocation: tracker active");
        if (active_text_map_position_trackers == nullptr) {
            reset_macro_buffer();
        }
    }
    *rescan = 1;
    curr_token = tok_error;
    const int deletion_was_pending = delete_source_from_loc != nullptr;
    // 3. The context: the expansion the name stands in.
    unsigned enclosing_index = 0;
    unsigned depth = 1;
    int inert = 0;
    if (!in_line_buffer(name_start)) {
        a_source_line_modif* enclosing = assoc_source_line_modif_full(name_start, 0);
        macro_name_modif_seq = enclosing->sequence_id;
        enclosing_index = enclosing->macro_invocation_index;
        depth = enclosing->expansion_depth + 1;
        for (a_source_line_modif* m = enclosing; m != nullptr; m = f_parent_source_line_modif(m)) {
            if (m->macro_symbol == macro) {
                inert = 1;
                break;
            }
        }
    }
    single_param_macro = def->params != nullptr && def->params->next == nullptr;
    // 4. The text from the name to the invocation's end is what the expansion replaces.
    delete_source_from_loc = name_start;
    a_registered_pointer name_record;
    register_pointer(&name_record, &name_start);
    a_macro_arg_set args;
    args.count = 0;
    args.variadic_arg_empty = 0;
    a_macro_arg* scratch = nullptr;
    unsigned invocation_index = 0;
    const size_t first_entry = (size_t)macro_text_map.count;
    size_t text_offset = 0;
    size_t text_length = 0;
    a_concatenation_record* concatenations = nullptr;
    a_token_kind result = tok_error;
    int install = 1;
    if (inert) {
        // 5. The name, marked so that no later scan expands it.
        scratch = alloc_macro_arg();
        append_to_arg_list(scratch);
        size_t n = (size_t)(end_of_curr_token - start_of_curr_token + 1);
        expand_arg_raw_text(n + 4, scratch);
        scratch->raw_text[0] = '\0';
        scratch->raw_text[1] = (char)lec_inert_name;
        memcpy(scratch->raw_text + 2, start_of_curr_token, n);
        scratch->raw_length = n + 2;
        end_text(scratch->raw_text, scratch->raw_length);
        name_map(scratch, name_start, 2);
        // The mark itself maps to the name too.
        scratch->raw_map.entries[0].offset = 0;
        text_offset = write_ready_expansion_text(scratch->raw_text, scratch->raw_length, &scratch->raw_map, 0, 0,
                                                 &text_length);
    } else if (def->flags & mdf_is_object_like) {
        ++macro_depth;
        if (def->repl_text != nullptr) {
            invocation_index = register_macro_invocation(enclosing_index, depth, def, &invocation_position, nullptr);
            text_offset = write_expansion_text(macro, &args, invocation_index, &text_length, &concatenations);
        } else if (macro == defined_macro_symbol || macro == Pragma_macro_symbol || macro == has_include_symbol ||
                   macro == has_include_next_symbol || macro == is_identifier_symbol) {
            int token_made = 0;
            int restart = 0;
            scratch = alloc_macro_arg();
            append_to_arg_list(scratch);
            result = operator_macro_invocation(macro, scratch, &token_made, &restart, produced_token);
            if (token_made || restart) {
                // The operator set the current token or rewrote the text itself.
                install = 0;
                *rescan = restart;
            } else {
                name_map(scratch, name_start, 0);
                invocation_index = register_macro_invocation(enclosing_index, depth, def, &invocation_position, nullptr);
                text_offset = write_ready_expansion_text(scratch->raw_text, scratch->raw_length, &scratch->raw_map, 0,
                                                         invocation_index, &text_length);
            }
        } else {
            scratch = alloc_macro_arg();
            append_to_arg_list(scratch);
            special_macro_text(macro, scratch);
            name_map(scratch, name_start, 0);
            invocation_index = register_macro_invocation(enclosing_index, depth, def, &invocation_position, nullptr);
            text_offset = write_ready_expansion_text(scratch->raw_text, scratch->raw_length, &scratch->raw_map, 0,
                                                     invocation_index, &text_length);
        }
    } else {
        // 7. A function-like macro needs its "(".
        int found = 0;
        check_for_following_parenthesis(&found, 0);
        if (!found) {
            *rescan = 0;
            install = 0;
            result = tok_identifier;
        } else {
            in_macro_arg_list = 1;
            fetch_pp_tokens = 1;
            ++macro_depth;
            expand_macros = 0;
            invocation_index = register_macro_invocation(enclosing_index, depth, def, &invocation_position, nullptr);
            get_token(); // "("
            int white_space = 0;
            arg_get_token(&white_space);
            int closed = collect_arguments(macro, &args, invocation_index, depth, &invocation_position);
            if (!closed) {
                pos_error(ec_exp_rparen, &pos_curr_token);
                pos_error(ec_improperly_terminated_macro_call, &invocation_position);
                // 11. No expansion: what the invocation consumed is deleted.
                install = 0;
                *rescan = 0;
                result = curr_token;
                if (delete_source_from_loc != nullptr && start_of_curr_token != nullptr &&
                    start_of_curr_token > delete_source_from_loc &&
                    in_line_buffer(start_of_curr_token) == in_line_buffer(delete_source_from_loc)) {
                    add_deletion_modif(delete_source_from_loc, start_of_curr_token - delete_source_from_loc);
                }
            } else if (is_function_like_special(macro)) {
                scratch = alloc_macro_arg();
                append_to_arg_list(scratch);
                feature_test_macro_text(macro, &args, scratch);
                name_map(scratch, name_start, 0);
                text_offset = write_ready_expansion_text(scratch->raw_text, scratch->raw_length, &scratch->raw_map, 0,
                                                         invocation_index, &text_length);
            } else {
                text_offset = write_expansion_text(macro, &args, invocation_index, &text_length, &concatenations);
            }
        }
    }
    char* rescan_place = nullptr;
    if (install) {
        // 10. The expansion replaces the invocation's text.
        size_t n = (size_t)macro_text_map.count - first_entry;
        if (n == 0) {
            const a_macro_text_map& dm = def->text_map;
            a_source_position at = dm.count > 0 ? a_source_position{dm.entries[0].seq, dm.entries[0].column, 0, 0, 0}
                                                : macro->decl_position;
            add_entry_to_macro_text_map(&macro_text_map, 0, at.seq, at.column, invocation_index);
        }
        add_entry_to_macro_text_map(&macro_text_map, text_length + 2, 0, 0, 0);
        char* text = macro_buffer + text_offset;
        char* place = delete_source_from_loc;
        a_source_line_modif* m;
        if (place == nullptr || place == curr_char_loc) {
            m = add_source_line_modif(nullptr, 0, text, text + text_length + 1);
            m->computed_position = invocation_position;
        } else {
            m = add_source_line_modif(place, curr_char_loc - place, text, text + text_length + 1);
        }
        m->macro_symbol = macro;
        m->text_map.entries = macro_text_map.entries + first_entry;
        m->text_map.count = macro_text_map.count - first_entry;
        m->text_map.capacity = m->text_map.count;
        m->text_map.may_grow = 0;
        m->macro_invocation_index = invocation_index;
        m->expansion_depth = depth;
        m->concatenations = concatenations;
        rescan_place = m->text_start;
    }
    // 12. Exit.
    // VYQ_PENDING("record_symbol_reference"): cross-reference records of macro uses come with the
    // symbol table's reference services.
    restore_state(&saved);
    --num_macro_invocations_in_process;
    if (*rescan) {
        VYQ_CHECK(rescan_place != nullptr || !install, "macro_invocation: *rescan TRUE, rescan_loc == NULL");
        if (rescan_place != nullptr) {
            curr_char_loc = rescan_place;
        }
    } else if (install) {
        // The expansion is the current token's text: read from its start.
        curr_char_loc = rescan_place;
        *rescan = 1;
    } else if (result == tok_identifier && end_of_curr_token != nullptr) {
        curr_char_loc = end_of_curr_token + 1;
    }
    delete_source_from_loc = deletion_was_pending ? curr_char_loc : nullptr;
    pop_lexical_state_stack();
    if (macro == Pragma_macro_symbol && !install && *rescan && !caching_tokens) {
        // The operator's pragma may be one that acts at once.
        // VYQ_PENDING("tuvo_process_immediate_caching_pragmas"): the makers' loop pragmas do not
        // become tokens yet, so no token is produced here.
        process_immediate_pragmas();
    }
    return result;
}

void macro_invocation_one_time_init()
{
    // Their memory went with the previous compilation's heap.
    saved_name_buffer = nullptr;
    saved_name_capacity = 0;
    file_name_text_buffer = nullptr;
}

void macro_invocation_trans_unit_init()
{
    macro_depth = 0;
    num_macro_invocations_in_process = 0;
    in_macro_arg_list = 0;
    counter_macro_number = 0;
    delete_source_from_loc = nullptr;
    line_macro_symbol = file_macro_symbol = base_file_macro_symbol = defined_macro_symbol = nullptr;
    stdc_macro_symbol = Pragma_macro_symbol = counter_macro_symbol = timestamp_macro_symbol = nullptr;
    include_level_symbol = has_include_symbol = has_include_next_symbol = is_identifier_symbol = nullptr;
    has_feature_symbol = has_extension_symbol = has_attribute_symbol = has_cpp_attribute_symbol = nullptr;
    has_builtin_symbol = date_macro_symbol = time_macro_symbol = nullptr;
    stdc_value = 0;
}
