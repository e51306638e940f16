// Macro definitions. The replacement text is built in the macro buffer (where the scan of the
// directive line can grow it) and copied to permanent memory at the end; section headers are
// addressed by offsets from the region's start, which survive the buffer's moves.
#include "qvt/preproc/macro_defs.h"

#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_util.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/identifier_scanner.h"
#include "qvt/lexer/lex_symbol_seam.h"
#include "qvt/lexer/quoted_literals.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/white_space.h"
#include "qvt/preproc/directive_dispatch.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/preproc/macro_buffers.h"
#include "qvt/preproc/macro_invocation.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/sym_enter.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

int scanning_macro_name = 0;

static const char va_args_name[] = "__VA_ARGS__";

// ---- Writing the text being defined ---------------------------------------------------------

static void put_bytes(const void* bytes, size_t n)
{
    expand_macro_buffer(n);
    memcpy(next_avail_in_macro_buffer, bytes, n);
    next_avail_in_macro_buffer += n;
}

static size_t region_offset()
{
    return (size_t)(next_avail_in_macro_buffer - macro_buffer_region_in_progress);
}

static void set_number(unsigned char* section, unsigned long n)
{
    section[1] = (unsigned char)(n & 0xFF);
    section[2] = (unsigned char)((n >> 8) & 0xFF);
    section[3] = (unsigned char)((n >> 16) & 0xFF);
}

static void put_section(a_repl_text_seq_kind kind, unsigned long number)
{
    unsigned char header[repl_section_header_size] = {kind, 0, 0, 0};
    set_number(header, number);
    put_bytes(header, sizeof header);
}

void put_raw_text(const char* text, size_t length, char** open_section)
{
    while (length > 0) {
        if (*open_section == nullptr || repl_section_number((unsigned char*)*open_section) == 0xFFFFFF) {
            put_section(rts_raw_text, 0);
            *open_section = next_avail_in_macro_buffer - repl_section_header_size;
        }
        unsigned char* section = (unsigned char*)*open_section;
        size_t room = 0xFFFFFF - repl_section_number(section);
        size_t n = length < room ? length : room;
        // The buffer may move: the section is found again afterwards by its offset.
        size_t at = (size_t)(*open_section - macro_buffer);
        put_bytes(text, n);
        section = (unsigned char*)macro_buffer + at;
        *open_section = (char*)section;
        set_number(section, repl_section_number(section) + n);
        text += n;
        length -= n;
    }
}

// ---- Reading the replacement list -----------------------------------------------------------

int id_matches_macro_param_name(a_macro_param* params, a_macro_param** param)
{
    const char* text = start_of_curr_token;
    size_t length = (size_t)(end_of_curr_token - start_of_curr_token + 1);
    int number = 1;
    for (a_macro_param* p = params; p != nullptr; p = p->next, ++number) {
        if (p->name[0] == text[0] && strlen(p->name) == length && strncmp(p->name, text, length) == 0) {
            *param = p;
            return number;
        }
    }
    *param = nullptr;
    return 0;
}

static int is_spelled(const char* name)
{
    size_t length = strlen(name);
    return curr_token == tok_identifier && (size_t)(end_of_curr_token - start_of_curr_token + 1) == length &&
           memcmp(start_of_curr_token, name, length) == 0;
}

a_token_kind mdefn_get_token(a_macro_param* params, int* param_number, a_macro_param** param, int* white_space_before)
{
    // VYQ_PENDING("traditional and SVR4 macro definitions"): literals are single tokens and an
    // empty comment is white space, as in standard C.
    skip_white_space();
    *white_space_before = kind_of_white_space_skipped != 0;
    get_token();
    *param_number = 0;
    *param = nullptr;
    if (curr_token == tok_identifier) {
        *param_number = id_matches_macro_param_name(params, param);
        if (*param_number == 0 && variadic_macros_allowed && is_spelled(va_args_name)) {
            pos_error(ec_VA_ARGS_not_allowed, &pos_curr_token);
        }
    }
    return curr_token;
}

static a_macro_param* new_param(const char* name, size_t length)
{
    auto* p = static_cast<a_macro_param*>(alloc_fe(sizeof(a_macro_param)));
    char* copy = static_cast<char*>(alloc_fe(length + 1));
    memcpy(copy, name, length);
    copy[length] = '\0';
    p->name = copy;
    p->next = nullptr;
    p->expanded_form_used = 0;
    p->raw_form_used = 0;
    return p;
}

// The parameter list after "("; 0 when it is malformed (reported).
static int scan_macro_params(a_macro_param** params, int* variadic)
{
    a_macro_param** tail = params;
    get_token();
    if (curr_token == tok_rparen) {
        return 1;
    }
    for (;;) {
        if (curr_token == tok_ellipsis && variadic_macros_allowed) {
            *tail = new_param(va_args_name, sizeof va_args_name - 1);
            *variadic = 1;
            get_token();
            break;
        }
        if (curr_token != tok_identifier) {
            pos_error(ec_exp_identifier, &pos_curr_token);
            return 0;
        }
        a_macro_param* existing = nullptr;
        size_t length = (size_t)(end_of_curr_token - start_of_curr_token + 1);
        a_source_position at = pos_curr_token;
        int spelled_va_args = is_spelled(va_args_name);
        if (id_matches_macro_param_name(*params, &existing) != 0) {
            pos_error(ec_duplicate_macro_param_name, &pos_curr_token);
            get_token();
        } else {
            a_macro_param* p = new_param(start_of_curr_token, length);
            *tail = p;
            tail = &p->next;
            get_token();
            if (curr_token == tok_ellipsis && extended_variadic_macros_allowed) {
                *variadic = 1;
                get_token();
                break;
            }
            if (spelled_va_args && variadic_macros_allowed) {
                pos_error(ec_VA_ARGS_not_allowed, &at);
            }
        }
        if (curr_token != tok_comma) {
            break;
        }
        get_token();
    }
    if (curr_token != tok_rparen) {
        pos_error(ec_exp_rparen, &pos_curr_token);
        return 0;
    }
    return 1;
}

// The last parameter (the variadic one of a variadic macro).
static a_macro_param* last_param(a_macro_param* params)
{
    while (params != nullptr && params->next != nullptr) {
        params = params->next;
    }
    return params;
}

// The scan of a replacement list: the current token with what mdefn_get_token found, the open
// raw section, the pending end-of-token escape and the open __VA_OPT__ operand (offset of its
// header from the region's start, or -1).
struct a_body_scan {
    a_macro_param* params;
    int function_like;
    int variadic;
    a_text_map_position_tracker* tracker;
    a_token_kind token;
    int number;
    a_macro_param* param;
    int white_space;
    char* open_section;
    int end_of_token;
    long va_opt_at;
    int va_opt_depth;
    a_source_position va_opt_position;
};

static void next_token(a_body_scan* s)
{
    s->token = mdefn_get_token(s->params, &s->number, &s->param, &s->white_space);
}

static void put_arg_section(a_body_scan* s, a_repl_text_seq_kind kind, int number)
{
    put_section(kind, (unsigned long)number);
    s->open_section = nullptr;
}

// Closes the open operand empty: its header becomes an empty raw section, so the sections
// written inside it are ordinary replacement text.
static void close_va_opt_empty(a_body_scan* s)
{
    unsigned char* header = (unsigned char*)macro_buffer_region_in_progress + s->va_opt_at;
    header[0] = rts_raw_text;
    set_number(header, 0);
    s->va_opt_at = -1;
    s->open_section = nullptr;
}

static void close_va_opt(a_body_scan* s)
{
    unsigned char* header = (unsigned char*)macro_buffer_region_in_progress + s->va_opt_at;
    set_number(header, (unsigned long)(region_offset() - (size_t)s->va_opt_at - repl_section_header_size));
    s->va_opt_at = -1;
    s->open_section = nullptr;
}

static void put_separator(a_body_scan* s)
{
    if (s->end_of_token) {
        const char escape[2] = {'\0', (char)lec_token_boundary};
        put_raw_text(escape, 2, &s->open_section);
        s->end_of_token = 0;
    }
    if (s->white_space && region_offset() > 0) {
        put_raw_text(" ", 1, &s->open_section);
    }
}

// The current token's spelling appended as raw text, its place recorded.
static void put_token_text(a_body_scan* s)
{
    if (s->tracker != nullptr) {
        size_t header = s->open_section == nullptr ? repl_section_header_size : 0;
        add_token_to_macro_text_map(s->tracker, region_offset() + header);
    }
    if (s->token == tok_error) {
        pos_remark(err_code_for_error_token, &pos_curr_token);
    }
    put_raw_text(start_of_curr_token, (size_t)(end_of_curr_token - start_of_curr_token + 1), &s->open_section);
}

// "__VA_OPT__" is current: opens its operand and reads its first token.
static int open_va_opt(a_body_scan* s)
{
    s->va_opt_position = pos_curr_token;
    next_token(s);
    if (s->token != tok_lparen) {
        pos_error(ec_missing_VA_OPT_paren, &pos_curr_token);
        return 0;
    }
    put_section(rts_va_opt, 0);
    s->open_section = nullptr;
    s->va_opt_at = (long)(region_offset() - repl_section_header_size);
    s->va_opt_depth = 1;
    last_param(s->params)->expanded_form_used = 1;
    next_token(s);
    if (s->token == tok_sharp_sharp) {
        pos_error(ec_paste_cannot_be_first_in_VA_OPT, &pos_curr_token);
        next_token(s);
    }
    return 1;
}

static int is_va_opt(a_body_scan*)
{
    return va_opt_enabled && is_spelled("__VA_OPT__");
}

// The replacement list from the current token to the end of the line, into the open region.
static void scan_replacement_list(a_body_scan* s)
{
    a_registered_pointer open_record;
    register_pointer(&open_record, &s->open_section);
    while (s->token != tok_newline && s->token != tok_end_of_source) {
        if (s->va_opt_at >= 0 && s->token == tok_lparen) {
            ++s->va_opt_depth;
        } else if (s->va_opt_at >= 0 && s->token == tok_rparen && --s->va_opt_depth == 0) {
            close_va_opt(s);
            s->end_of_token = 1;
            next_token(s);
            continue;
        }
        if (s->token == tok_sharp_sharp) {
            if (region_offset() == 0) {
                pos_error(ec_paste_cannot_be_first, &pos_curr_token);
                next_token(s);
                continue;
            }
            next_token(s);
            if (s->token == tok_newline || s->token == tok_end_of_source) {
                pos_error(ec_paste_cannot_be_last, &pos_curr_token);
                break;
            }
            if (s->va_opt_at >= 0 && s->token == tok_rparen && s->va_opt_depth == 1) {
                pos_error(ec_paste_cannot_be_last_in_VA_OPT, &pos_curr_token);
                close_va_opt_empty(s);
                next_token(s);
                continue;
            }
            put_arg_section(s, rts_paste, 0);
            s->end_of_token = 0;
            s->white_space = 0;
            if (s->number != 0) {
                put_arg_section(s, rts_raw_arg, s->number);
                s->param->raw_form_used = 1;
                s->end_of_token = 1;
                next_token(s);
            }
            continue;
        }
        put_separator(s);
        if (s->number != 0) {
            int number = s->number;
            a_macro_param* param = s->param;
            next_token(s);
            if (s->token == tok_sharp_sharp) {
                put_arg_section(s, rts_raw_arg, number);
                param->raw_form_used = 1;
            } else {
                put_arg_section(s, rts_expanded_arg, number);
                param->expanded_form_used = 1;
                s->end_of_token = 1;
            }
            continue;
        }
        if (s->token == tok_sharp && s->function_like) {
            next_token(s);
            if (s->number == 0 && is_va_opt(s) && s->variadic && s->va_opt_at < 0) {
                if (!open_va_opt(s)) {
                    continue;
                }
            }
            if (s->number != 0) {
                put_arg_section(s, rts_stringized_arg, s->number);
                s->param->raw_form_used = 1;
                s->end_of_token = 1;
                next_token(s);
            } else {
                pos_error(ec_exp_macro_param, &pos_curr_token);
            }
            continue;
        }
        if (is_va_opt(s)) {
            if (!s->variadic) {
                pos_error(ec_VA_OPT_not_allowed, &pos_curr_token);
                next_token(s);
            } else if (s->va_opt_at >= 0) {
                pos_error(ec_nested_VA_OPT, &pos_curr_token);
                close_va_opt_empty(s);
                next_token(s);
            } else {
                open_va_opt(s);
            }
            continue;
        }
        put_token_text(s);
        next_token(s);
    }
    if (s->va_opt_at >= 0) {
        pos_error(ec_unclosed_VA_OPT, &s->va_opt_position);
        close_va_opt_empty(s);
    }
    registered_pointers = open_record.next;
}

// ---- Comparing and listing definitions ------------------------------------------------------

int equiv_replacement_text(const unsigned char* text, size_t length, const a_macro_def* old)
{
    VYQ_CHECK(text != nullptr, "equiv_replacement_text: no new text");
    const unsigned char* o = old->repl_text;
    if (o == nullptr) {
        return 0;
    }
    const unsigned char* n = text;
    const unsigned char* end = text + length;
    // Walk both texts section by section, so that section numbers are never taken for text.
    size_t n_left = 0; // text bytes left in the current raw sections
    size_t o_left = 0;
    while (n < end) {
        if (n_left == 0 || o_left == 0) {
            if (n_left == 0 && *n == rts_raw_text) {
                n_left = repl_section_number(n);
                n += repl_section_header_size;
                continue;
            }
            if (o_left == 0 && *o == rts_raw_text) {
                o_left = repl_section_number(o);
                o += repl_section_header_size;
                continue;
            }
            if (n_left == 0 && o_left == 0) {
                if (*n != *o) {
                    return 0;
                }
                if (*n == rts_end) {
                    return n + 1 == end ? 1 : 0;
                }
                if (*n == rts_paste || *n == rts_va_opt) {
                    // Lengths of operands may differ with the spacing inside them.
                } else if (memcmp(n + 1, o + 1, 3) != 0) {
                    return 0;
                }
                n += repl_section_header_size;
                o += repl_section_header_size;
                continue;
            }
            if (n_left != 0 && n[0] == '\0' && n[1] == (char)lec_token_boundary && n_left >= 2) {
                n += 2;
                n_left -= 2;
                continue;
            }
            return 0;
        }
        if (n[0] == '\0' && n_left >= 2) {
            if (o[0] == '\0' && o_left >= 2 && o[1] == n[1]) {
                n += 2;
                o += 2;
                n_left -= 2;
                o_left -= 2;
                continue;
            }
            if (n[1] == (char)lec_token_boundary) {
                n += 2;
                n_left -= 2;
                continue;
            }
            return 0;
        }
        if (*n != *o) {
            return 0;
        }
        ++n;
        ++o;
        --n_left;
        --o_left;
    }
    return 0;
}

static void put_definition_sections(const unsigned char* p, const unsigned char* end, const a_macro_def* def)
{
    while (p < end && *p != rts_end) {
        unsigned long number = repl_section_number(p);
        const unsigned char* body = p + repl_section_header_size;
        auto param_name = [&]() -> const char* {
            a_macro_param* q = def->params;
            for (unsigned long i = 1; q != nullptr && i < number; ++i) {
                q = q->next;
            }
            VYQ_CHECK(q != nullptr, "definition string: no such parameter");
            return q->name;
        };
        switch (*p) {
        case rts_raw_text:
            for (const unsigned char* c = body; c < body + number; ++c) {
                if (*c == '\0') {
                    VYQ_CHECK(c + 1 < body + number, "make_il_macro_entry: bad lexical escape");
                    if (c[1] == lec_source_nul) {
                        put_ch_to_temp_text_buffer('\0');
                    } else if (c[1] != lec_token_boundary) {
                        VYQ_ICE("make_il_macro_entry: bad lexical escape");
                    }
                    ++c;
                    continue;
                }
                put_ch_to_temp_text_buffer((char)*c);
            }
            p = body + number;
            break;
        case rts_paste:
            put_str_to_temp_text_buffer(" ## ");
            p = body;
            break;
        case rts_raw_arg:
        case rts_expanded_arg:
            put_str_to_temp_text_buffer(param_name());
            p = body;
            break;
        case rts_stringized_arg:
            put_ch_to_temp_text_buffer('#');
            put_str_to_temp_text_buffer(param_name());
            p = body;
            break;
        case rts_va_opt:
            put_str_to_temp_text_buffer("__VA_OPT__(");
            put_definition_sections(body, body + number, def);
            put_ch_to_temp_text_buffer(')');
            p = body + number;
            break;
        default:
            VYQ_ICE("make_il_macro_entry: bad text section kind");
        }
    }
}

size_t make_definition_string(a_symbol* macro)
{
    pos_in_temp_text_buffer = 0;
    put_str_to_temp_text_buffer("");
    const a_macro_def* def = macro_def_of(macro);
    if (def == nullptr || def->repl_text == nullptr) {
        return 0;
    }
    put_str_to_temp_text_buffer("#define ");
    put_str_to_temp_text_buffer(macro->header->identifier);
    if (!(def->flags & mdf_is_object_like)) {
        put_ch_to_temp_text_buffer('(');
        for (a_macro_param* p = def->params; p != nullptr; p = p->next) {
            int variadic_one = p->next == nullptr && (def->flags & mdf_is_variadic);
            if (variadic_one && !extended_variadic_macros_allowed && strcmp(p->name, va_args_name) == 0) {
                put_str_to_temp_text_buffer("...");
            } else {
                put_str_to_temp_text_buffer(p->name);
                if (variadic_one) {
                    put_str_to_temp_text_buffer("...");
                }
            }
            if (p->next != nullptr) {
                put_ch_to_temp_text_buffer(',');
            }
        }
        put_ch_to_temp_text_buffer(')');
    }
    put_ch_to_temp_text_buffer(' ');
    const unsigned char* text = def->repl_text;
    size_t length = 0;
    while (text[length] != rts_end) {
        length += text[length] == rts_va_opt ? repl_section_header_size : repl_section_header_size + (text[length] == rts_raw_text ? repl_section_number(text + length) : 0);
    }
    put_definition_sections(text, text + length, def);
    size_t total = pos_in_temp_text_buffer;
    put_ch_to_temp_text_buffer('\0');
    pos_in_temp_text_buffer = total;
    return total;
}

a_macro* make_il_macro_entry(a_symbol* macro, const a_source_position* position)
{
    size_t length = make_definition_string(macro);
    a_macro* m = alloc_macro();
    char* text = static_cast<char*>(alloc_in_region(file_scope_region_number, length + 1));
    memcpy(text, temp_text_buffer, length);
    text[length] = '\0';
    m->text = text;
    m->text_length = length;
    m->source_corresp.position = *position;
    set_source_corresp(&m->source_corresp, macro);
    a_macro_def* def = macro_def_of(macro);
    m->bytes[0] = curr_cmd_line_or_predef_macro_def != nullptr && !processing_predefined_macro;
    m->bytes[1] = (def->flags & mdf_is_predefined) != 0;
    m->bytes[3] = (def->flags & mdf_is_object_like) != 0;
    add_to_macros_list(m);
    def->il_macro = m;
    return m;
}

// The symbols of the outermost scope, in declaration order.
static a_symbol* outermost_scope_first_symbol()
{
    if (scope_stack == nullptr || depth_scope_stack < 0) {
        return nullptr;
    }
    a_scope_stack_entry& e = scope_stack[0];
    return (e.pointers_block != nullptr ? e.pointers_block : &e.own_pointers_block)->first_symbol;
}

static void list_macro(a_symbol* s)
{
    if (s->kind != sk_macro || s->entity == nullptr) {
        return;
    }
    const a_macro_def* def = macro_def_of(s);
    if (def->repl_text == nullptr || (def->flags & mdf_is_special)) {
        return;
    }
    size_t length = make_definition_string(s);
    fwrite(temp_text_buffer, 1, length, f_pp_output);
    fputc('\n', f_pp_output);
}

void gen_pp_output_for_macro_definitions()
{
    for (a_symbol* s = symbols_with_no_scope; s != nullptr; s = s->next_in_scope) {
        if (s == line_macro_symbol || s == file_macro_symbol || s == base_file_macro_symbol) {
            continue;
        }
        list_macro(s);
    }
    for (a_symbol* s = outermost_scope_first_symbol(); s != nullptr; s = s->next_in_scope) {
        list_macro(s);
    }
}

void clear_macro_def(a_macro_def* def)
{
    def->flags = mdf_is_object_like;
    def->params = nullptr;
    def->repl_text = nullptr;
    def->il_macro = nullptr;
    def->text_map.capacity = 0;
    def->text_map.count = 0;
    def->text_map.may_grow = 0;
    def->text_map.entries = nullptr;
}

a_symbol* find_defined_macro(a_symbol_header* header)
{
    a_symbol* s = lex_symbol_services->find_macro_symbol(header);
    if (s != nullptr && (s == defined_macro_symbol || s == Pragma_macro_symbol)) {
        return nullptr;
    }
    return s;
}

const unsigned char* make_repl_text(const char* value, size_t* length)
{
    size_t n = value == nullptr ? 0 : strlen(value);
    if (n == 0) {
        auto* text = static_cast<unsigned char*>(alloc_fe(1));
        text[0] = rts_end;
        *length = 1;
        return text;
    }
    auto* text = static_cast<unsigned char*>(alloc_fe(n + 5));
    text[0] = rts_raw_text;
    set_number(text, (unsigned long)n);
    memcpy(text + repl_section_header_size, value, n);
    text[n + repl_section_header_size] = rts_end;
    *length = n + 5;
    return text;
}

// ---- #define ---------------------------------------------------------------------------------

static int same_param_names(const a_macro_param* a, const a_macro_param* b)
{
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
        if (strcmp(a->name, b->name) != 0) {
            return 0;
        }
    }
    return a == nullptr && b == nullptr;
}

// Whether the new definition replaces the old one (reported as the redefinition rules say).
static int redefinition_replaces(a_symbol* symbol, const unsigned char* text, size_t length, unsigned flags,
                                 const a_macro_param* params, const a_source_position* at, int cmd_line)
{
    const a_macro_def* old = macro_def_of(symbol);
    int is_protected = (old->flags & mdf_is_protected) != 0;
    if (cmd_line && !is_protected) {
        return 1;
    }
    unsigned kinds = mdf_is_object_like | mdf_is_variadic;
    int compatible = (old->flags & kinds) == (flags & kinds) && equiv_replacement_text(text, length, old) &&
                     same_param_names(old->params, params);
    if (compatible) {
        if (is_protected && curr_cmd_line_or_predef_macro_def == nullptr) {
            pos_sy_diagnostic(es_discretionary_error, ec_cannot_redef_predef_macro, at, symbol);
        }
        return 0;
    }
    if (processing_predefined_macro) {
        pos_st_catastrophe(ec_bad_predef_macro_redef, at, symbol->header->identifier);
    }
    if (is_protected) {
        if (gnu_mode) {
            pos_sy_diagnostic(es_warning, ec_predef_macro_redefined, at, symbol);
            return 1;
        }
        pos_sy_diagnostic(cmd_line ? es_error : es_discretionary_error, ec_cannot_redef_predef_macro, at, symbol);
        return 0;
    }
    an_error_severity severity = cmd_line ? es_error
                                 : !strict_ansi_mode ? es_warning
                                                     : (an_error_severity)strict_ansi_error_severity;
    if (severity != es_suppressed) {
        pos_sy_diagnostic(severity, ec_bad_macro_redef, at, symbol);
    }
    return 1;
}

static void skip_rest_of_line()
{
    while (curr_token != tok_newline && curr_token != tok_end_of_source) {
        get_token();
    }
}

a_symbol* proc_define()
{
    scanning_macro_name = 1;
    get_token();
    scanning_macro_name = 0;
    if (curr_token != tok_identifier) {
        pos_error(ec_exp_identifier, &pos_curr_token);
        some_error_in_curr_directive = 1;
        return nullptr;
    }
    a_source_position name_position = pos_curr_token;
    a_symbol_locator name_locator = locator_for_curr_id;
    a_symbol_header* header = locator_for_curr_id.header;
    if (variadic_macros_allowed && is_spelled(va_args_name)) {
        pos_error(ec_VA_ARGS_not_allowed, &pos_curr_token);
    } else if (va_opt_enabled && is_spelled("__VA_OPT__")) {
        pos_error(ec_VA_OPT_not_allowed, &pos_curr_token);
    }
    a_symbol* symbol = lex_symbol_services->find_macro_symbol(header);
    const int source_def = curr_cmd_line_or_predef_macro_def == nullptr;
    const int cmd_line = !source_def && !processing_predefined_macro;
    unsigned flags = mdf_is_object_like;
    a_macro_param* params = nullptr;
    if (*curr_char_loc == '(') {
        flags &= ~mdf_is_object_like;
        int variadic = 0;
        get_token();
        if (!scan_macro_params(&params, &variadic)) {
            skip_rest_of_line();
            some_error_in_curr_directive = 1;
            return nullptr;
        }
        if (variadic) {
            flags |= mdf_is_variadic;
        }
    }
    if (cmd_line) {
        char c = *curr_char_loc;
        if (gnu_mode) {
            if (c != ' ' && c != '\t' && !(c == '\0' && curr_char_loc[1] == (char)lec_end_of_line)) {
                a_source_position at = cmd_line_position;
                pos_st_diagnostic(es_warning, ec_equals_assumed_in_cmd_line_macro_def, &at, header->identifier);
            }
        } else if (c == '=') {
            ++curr_char_loc;
        } else {
            str_command_line_error(ec_bad_cmd_line_macro, curr_cmd_line_or_predef_macro_def);
        }
    }
    if (line_start_source_line_modif == nullptr && macro_depth == 0) {
        VYQ_CHECK(active_text_map_position_trackers == nullptr, "proc_define: tracker active");
        reset_macro_buffer();
    }
    begin_macro_buffer_region();
    a_text_map_position_tracker tracker;
    unsigned long long first_entry = macro_text_map.count;
    if (source_def) {
        init_text_map_position_tracker(&tracker, &macro_text_map, 0);
    }
    a_body_scan s = {params, !(flags & mdf_is_object_like), (flags & mdf_is_variadic) != 0,
                     source_def ? &tracker : nullptr, tok_error, 0, nullptr, 0, nullptr, 0, -1, 0,
                     null_source_position};
    next_token(&s);
    if (source_def && s.token != tok_newline && s.token != tok_end_of_source && (flags & mdf_is_object_like) &&
        !s.white_space) {
        int standard_requires = strict_ansi_mode && (C_dialect == C_dialect_cplusplus ? std_version >= 201103 : std_version >= 199901);
        an_error_severity severity = standard_requires ? (an_error_severity)strict_ansi_discretionary_severity : es_warning;
        pos_st_diagnostic(severity, ec_white_space_required_after_macro_name, &name_position, header->identifier);
    }
    s.white_space = 0;
    scan_replacement_list(&s);
    const unsigned char end = rts_end;
    put_bytes(&end, 1);
    const size_t length = region_offset();
    const unsigned char* text = (const unsigned char*)macro_buffer_region_in_progress;
    if (source_def) {
        terminate_macro_text_map(&tracker, length);
    }
    int store = 1;
    if (symbol != nullptr && macro_def_of(symbol) != nullptr) {
        store = redefinition_replaces(symbol, text, length, flags, params, &name_position, cmd_line);
    }
    if (store) {
        auto* copy = static_cast<unsigned char*>(alloc_fe(length));
        memcpy(copy, text, length);
        if (symbol == nullptr) {
            symbol = enter_symbol(sk_macro, &name_locator, source_def ? 0 : -1, 0);
            symbol->decl_position = name_position;
        }
        a_macro_def* def = macro_def_of(symbol);
        if (def == nullptr) {
            def = static_cast<a_macro_def*>(alloc_fe(sizeof(a_macro_def)));
            symbol->entity = def;
        }
        clear_macro_def(def);
        def->flags = flags | (processing_predefined_macro ? mdf_is_predefined : 0);
        def->params = params;
        def->repl_text = copy;
        if (source_def) {
            size_t n = (size_t)(macro_text_map.count - first_entry);
            init_macro_text_map(n, &def->text_map, 0);
            memcpy(def->text_map.entries, macro_text_map.entries + first_entry, n * sizeof(a_macro_text_map_entry));
            def->text_map.count = n;
        } else {
            init_macro_text_map(2, &def->text_map, 0);
            add_entry_to_macro_text_map(&def->text_map, 0, 0, 1, 0);
            add_entry_to_macro_text_map(&def->text_map, length + 1, 0, 1, 0);
        }
        make_il_macro_entry(symbol, &name_position);
        // VYQ_PENDING("record_symbol_declaration"): cross-reference records come with the
        // symbol table's reference services; the definition needs nothing from them.
    }
    macro_text_map.count = first_entry;
    next_avail_in_macro_buffer = macro_buffer_region_in_progress;
    end_macro_buffer_region();
    return symbol;
}
