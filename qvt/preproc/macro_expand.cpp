// Expansion texts. The text is measured first and written into room reserved at once, so the
// macro buffer does not move while sections are copied into it.
#include "qvt/preproc/macro_expand.h"

#include <cstring>

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/quoted_literals.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/preproc/macro_buffers.h"
#include "qvt/preproc/macro_defs.h"
#include "support/ice.h"

a_macro_arg* macro_arg_number(const a_macro_arg_set* args, int number)
{
    VYQ_CHECK(number >= 1 && number <= args->count, "macro argument number out of range");
    if (number <= macro_arg_array_size) {
        return args->first[number - 1];
    }
    a_macro_arg* a = args->first[macro_arg_array_size - 1];
    for (int i = macro_arg_array_size; i < number; ++i) {
        a = a->next;
    }
    return a;
}

static int is_escape(const char* p, a_lexical_escape_code code)
{
    return p[0] == '\0' && (unsigned char)p[1] == code;
}

size_t stringized_arg(const a_macro_arg* arg, char** output, int single_quote)
{
    (void)single_quote;
    size_t length = 0;
    auto put = [&](char c) {
        if (output != nullptr) {
            *(*output)++ = c;
        }
        ++length;
    };
    put('"');
    const char* p = arg->raw_text;
    int at_token_start = 1;
    int in_literal = 0;
    for (;;) {
        char c = *p;
        if (c == '\0') {
            unsigned char code = (unsigned char)p[1];
            if (code == lec_end_of_macro_text) {
                break;
            }
            if (code == lec_token_boundary || code == lec_inert_name) {
                at_token_start = 1;
                in_literal = 0;
            } else if (code == lec_source_nul) {
                if (in_literal) {
                    put('\\');
                    put('0');
                    put('0');
                    put('0');
                }
            } else {
                VYQ_ICE("stringized_arg: bad lexical escape");
            }
            p += 2;
            continue;
        }
        if (at_token_start && c != ' ') {
            in_literal = c == '"' || c == '\'' ||
                         ((c == 'u' || c == 'U' || c == 'L' || c == 'R') && scan_encoding_prefix(p) >= 0);
            at_token_start = 0;
        }
        if (in_literal && (c == '"' || c == '\\')) {
            put('\\');
        }
        put(c);
        ++p;
    }
    put('"');
    return length;
}

static const unsigned char* next_section(const unsigned char* p, int variadic_arg_empty)
{
    unsigned long number = repl_section_number(p);
    switch (*p) {
    case rts_raw_text:
        return p + repl_section_header_size + number;
    case rts_va_opt:
        return p + repl_section_header_size + (variadic_arg_empty ? number : 0);
    default:
        return p + repl_section_header_size;
    }
}

void adjust_length_for_magic_arg(const unsigned char* section, const unsigned char* next, int num_params,
                                 const a_macro_def* def, const a_macro_arg_set* args, size_t* length, int* flag)
{
    *flag = 0;
    if (!extended_variadic_macros_allowed || !(def->flags & mdf_is_variadic) || *section != rts_raw_text ||
        *next != rts_paste) {
        return;
    }
    const unsigned char* operand = next + repl_section_header_size;
    if (*operand != rts_raw_arg || (int)repl_section_number(operand) != num_params ||
        macro_arg_number(args, num_params)->raw_length != 0) {
        return;
    }
    const char* text = (const char*)section + repl_section_header_size;
    size_t n = *length;
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) {
        --n;
    }
    if (n > 0 && text[n - 1] == ',') {
        *length = n - 1;
    }
}

// Bytes a raw argument contributes: without a leading inert mark when it is pasted to.
static size_t raw_arg_skip(const a_macro_arg* arg, int after_paste)
{
    return after_paste && arg->raw_length >= 2 && is_escape(arg->raw_text, lec_inert_name) ? 2 : 0;
}

size_t length_of_replacement_text(const unsigned char* text, int num_params, const a_macro_def* def,
                                  const a_macro_arg_set* args, int variadic_arg_empty)
{
    size_t total = 0;
    int after_paste = 0;
    for (const unsigned char* p = text; *p != rts_end;) {
        const unsigned char* next = next_section(p, variadic_arg_empty);
        unsigned long number = repl_section_number(p);
        switch (*p) {
        case rts_raw_text: {
            size_t n = number;
            int flag = 0;
            adjust_length_for_magic_arg(p, next, num_params, def, args, &n, &flag);
            total += n;
            break;
        }
        case rts_paste:
        case rts_va_opt:
            break;
        case rts_raw_arg: {
            const a_macro_arg* a = macro_arg_number(args, (int)number);
            total += a->raw_length - raw_arg_skip(a, after_paste);
            break;
        }
        case rts_stringized_arg:
            total += stringized_arg(macro_arg_number(args, (int)number), nullptr, 0);
            break;
        case rts_expanded_arg:
            total += macro_arg_number(args, (int)number)->expanded_length;
            break;
        default:
            VYQ_ICE("length_of_replacement_text: bad section");
        }
        after_paste = *p == rts_paste;
        p = next;
    }
    return total;
}

// Entries for [from, from + n) of a text with map, now at target offset.
static void map_copy(const a_macro_text_map* map, size_t from, size_t n, size_t target, unsigned invocation,
                     const a_source_position* fallback)
{
    if (n == 0) {
        return;
    }
    if (map->count < 2) {
        add_entry_to_macro_text_map(&macro_text_map, target, fallback->seq, fallback->column, invocation);
        return;
    }
    clone_macro_text_map_entries(map, from, n, &macro_text_map, target, invocation);
}

size_t write_expansion_text(a_symbol* macro, const a_macro_arg_set* args, unsigned invocation, size_t* length,
                            a_concatenation_record** concatenations)
{
    const a_macro_def* def = macro_def_of(macro);
    int num_params = 0;
    for (a_macro_param* p = def->params; p != nullptr; p = p->next) {
        ++num_params;
    }
    const unsigned char* text = def->repl_text;
    size_t total = length_of_replacement_text(text, num_params, def, args, args->variadic_arg_empty);
    expand_macro_buffer(total + 2);
    const size_t start = (size_t)(next_avail_in_macro_buffer - macro_buffer);
    char* base = macro_buffer + start;
    base[total] = '\0';
    base[total + 1] = (char)lec_end_of_macro_text;
    next_avail_in_macro_buffer += total + 2;
    a_source_position fallback = macro->decl_position;
    a_concatenation_record* tail = nullptr;
    size_t w = 0;
    int after_paste = 0;
    size_t before_paste_start = 0; // where the section before the paste began
    size_t section_start = 0;
    for (const unsigned char* p = text; *p != rts_end;) {
        const unsigned char* next = next_section(p, args->variadic_arg_empty);
        unsigned long number = repl_section_number(p);
        section_start = w;
        switch (*p) {
        case rts_raw_text: {
            size_t n = number;
            int flag = 0;
            adjust_length_for_magic_arg(p, next, num_params, def, args, &n, &flag);
            size_t from = (size_t)(p + repl_section_header_size - text);
            memcpy(base + w, p + repl_section_header_size, n);
            map_copy(&def->text_map, from, n, w, invocation, &fallback);
            w += n;
            break;
        }
        case rts_paste: {
            // The operand before is joined to the one after: an inert name before it can now
            // be expanded when the joined token is read.
            for (size_t i = w; i >= before_paste_start + 2; --i) {
                if (base[i - 2] == '\0' &&
                    ((unsigned char)base[i - 1] == lec_token_boundary || (unsigned char)base[i - 1] == lec_inert_name)) {
                    base[i - 1] = (char)lec_token_boundary;
                    break;
                }
            }
            break;
        }
        case rts_va_opt:
            break;
        case rts_raw_arg: {
            const a_macro_arg* a = macro_arg_number(args, (int)number);
            size_t skip = raw_arg_skip(a, after_paste);
            size_t n = a->raw_length - skip;
            memcpy(base + w, a->raw_text + skip, n);
            map_copy(&a->raw_map, skip, n, w, invocation, &fallback);
            w += n;
            break;
        }
        case rts_stringized_arg: {
            const a_macro_arg* a = macro_arg_number(args, (int)number);
            a_source_position first = a->raw_map.count > 1 ? a_source_position{a->raw_map.entries[0].seq,
                                                                                a->raw_map.entries[0].column, 0, 0, 0}
                                                            : fallback;
            add_entry_to_macro_text_map(&macro_text_map, w, first.seq, first.column, invocation);
            char* out = base + w;
            w += stringized_arg(a, &out, 0);
            break;
        }
        case rts_expanded_arg: {
            const a_macro_arg* a = macro_arg_number(args, (int)number);
            memcpy(base + w, a->expanded_text, a->expanded_length);
            map_copy(&a->expanded_map, 0, a->expanded_length, w, 0, &fallback);
            w += a->expanded_length;
            break;
        }
        default:
            VYQ_ICE("macro_invocation: expansion section unknown");
        }
        if (after_paste && check_concatenations && w > section_start && section_start > before_paste_start) {
            int variadic_operand = *p == rts_raw_arg && (def->flags & mdf_is_variadic) && (int)number == num_params;
            if (!(gnu_mode && variadic_operand)) {
                add_concatenation_record(concatenations, &tail, base + section_start, macro);
            }
        }
        if (*p == rts_paste) {
            after_paste = 1;
        } else if (*p != rts_va_opt) {
            after_paste = 0;
            before_paste_start = section_start;
        }
        p = next;
    }
    VYQ_CHECK(w == total, "expansion length differs from its measure");
    *length = total;
    return start;
}

size_t write_ready_expansion_text(const char* text, size_t text_length, const a_macro_text_map* map,
                                  size_t map_offset, unsigned invocation, size_t* length)
{
    expand_macro_buffer(text_length + 2);
    const size_t start = (size_t)(next_avail_in_macro_buffer - macro_buffer);
    char* base = macro_buffer + start;
    memcpy(base, text, text_length);
    base[text_length] = '\0';
    base[text_length + 1] = (char)lec_end_of_macro_text;
    next_avail_in_macro_buffer += text_length + 2;
    if (text_length > 0 && map != nullptr && map->count >= 2) {
        clone_macro_text_map_entries(map, map_offset, text_length, &macro_text_map, 0, invocation);
    }
    *length = text_length;
    return start;
}
