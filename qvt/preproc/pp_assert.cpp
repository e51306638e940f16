// Assertions. Answers are kept as the spelling of their tokens, one blank after each, so
// matching a reference is a comparison of texts that the token reader builds the same way.
#include "qvt/preproc/pp_assert.h"

#include <cstring>
#include <string_view>

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_entry.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/directive_dispatch.h"
#include "qvt/preproc/macro_buffers.h"
#include "qvt/preproc/macro_invocation.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

an_assert_predicate* assert_predicates = nullptr;

static const char* copy_text(const char* text, size_t length)
{
    char* copy = static_cast<char*>(alloc_fe(length + 1));
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

static an_assert_predicate* find_predicate(const char* name, size_t length, an_assert_predicate*** link_out)
{
    for (an_assert_predicate** link = &assert_predicates; *link != nullptr; link = &(*link)->next) {
        if (strlen((*link)->name) == length && strncmp((*link)->name, name, length) == 0) {
            if (link_out != nullptr) {
                *link_out = link;
            }
            return *link;
        }
    }
    return nullptr;
}

static an_assert_predicate* find_or_add_predicate(const char* name, size_t length)
{
    an_assert_predicate* p = find_predicate(name, length, nullptr);
    if (p == nullptr) {
        p = static_cast<an_assert_predicate*>(alloc_fe(sizeof(an_assert_predicate)));
        p->name = copy_text(name, length);
        p->answers = nullptr;
        p->next = assert_predicates;
        assert_predicates = p;
    }
    return p;
}

static void add_answer(an_assert_predicate* p, const char* text)
{
    for (an_assert_answer* a = p->answers; a != nullptr; a = a->next) {
        if (strcmp(a->text, text) == 0) {
            return;
        }
    }
    auto* a = static_cast<an_assert_answer*>(alloc_fe(sizeof(an_assert_answer)));
    a->text = copy_text(text, strlen(text));
    a->next = p->answers;
    p->answers = a;
}

void enter_assert_predicate(const char* answer, const char* predicate)
{
    size_t n = strlen(answer);
    VYQ_CHECK(n == 0 || answer[n - 1] == ' ', "enter_assert_predicate");
    add_answer(find_or_add_predicate(predicate, strlen(predicate)), answer);
}

static size_t token_length()
{
    return (size_t)(end_of_curr_token - start_of_curr_token + 1);
}

// The answer after "(" into the temporary text buffer; 0 (reported) when ")" is missing.
static int read_answer()
{
    pos_in_temp_text_buffer = 0;
    put_str_to_temp_text_buffer("");
    int depth = 0;
    for (get_token(); curr_token != tok_newline && curr_token != tok_end_of_source; get_token()) {
        if (curr_token == tok_rparen && depth == 0) {
            break;
        }
        depth += curr_token == tok_lparen ? 1 : curr_token == tok_rparen ? -1 : 0;
        std::string_view spelling(start_of_curr_token, token_length());
        for (char c : spelling) {
            put_ch_to_temp_text_buffer(c);
        }
        put_ch_to_temp_text_buffer(' ');
    }
    put_ch_to_temp_text_buffer('\0');
    if (curr_token != tok_rparen) {
        pos_error(ec_exp_rparen, &pos_curr_token);
        some_error_in_curr_directive = 1;
        return 0;
    }
    return 1;
}

// The predicate name; 0 (reported) when there is none.
static int read_predicate_name()
{
    get_token();
    if (curr_token != tok_identifier) {
        pos_error(ec_exp_identifier, &pos_curr_token);
        some_error_in_curr_directive = 1;
        return 0;
    }
    size_t n = token_length();
    if (variadic_macros_allowed && n == 11 && memcmp(start_of_curr_token, "__VA_ARGS__", 11) == 0) {
        pos_error(ec_VA_ARGS_not_allowed, &pos_curr_token);
    } else if (va_opt_enabled && n == 10 && memcmp(start_of_curr_token, "__VA_OPT__", 10) == 0) {
        pos_error(ec_VA_OPT_not_allowed, &pos_curr_token);
    }
    return 1;
}

void proc_assert()
{
    if (!read_predicate_name()) {
        return;
    }
    an_assert_predicate* p = find_or_add_predicate(start_of_curr_token, token_length());
    get_token();
    if (curr_token == tok_newline || curr_token == tok_end_of_source) {
        return;
    }
    if (curr_token != tok_lparen) {
        pos_error(ec_exp_lparen, &pos_curr_token);
        some_error_in_curr_directive = 1;
        return;
    }
    if (read_answer()) {
        add_answer(p, temp_text_buffer);
        get_token(); // past ")": the directive checks that the line ends there
    }
}

void proc_unassert()
{
    if (!read_predicate_name()) {
        return;
    }
    an_assert_predicate** link = nullptr;
    an_assert_predicate* p = find_predicate(start_of_curr_token, token_length(), &link);
    get_token();
    if (curr_token == tok_newline || curr_token == tok_end_of_source) {
        if (p != nullptr) {
            *link = p->next;
        }
        return;
    }
    if (curr_token != tok_lparen) {
        pos_error(ec_exp_lparen, &pos_curr_token);
        some_error_in_curr_directive = 1;
        return;
    }
    if (!read_answer()) {
        return;
    }
    for (an_assert_answer** a = p != nullptr ? &p->answers : nullptr; a != nullptr && *a != nullptr; a = &(*a)->next) {
        if (strcmp((*a)->text, temp_text_buffer) == 0) {
            *a = (*a)->next;
            break;
        }
    }
    get_token(); // past ")": the directive checks that the line ends there
}

void scan_assert_predicate_reference(int* restart)
{
    VYQ_CHECK(delete_source_from_loc == nullptr, "scan_assert_predicate_reference");
    *restart = 1;
    char* sharp = start_of_curr_token;
    const a_source_position at = pos_curr_token;
    int saved_expand = expand_macros;
    int saved_fetch = fetch_pp_tokens;
    expand_macros = 0;
    fetch_pp_tokens = 1;
    a_registered_pointer sharp_record;
    register_pointer(&sharp_record, &sharp);
    int ok = 0;
    int value = 0;
    if (read_predicate_name()) {
        an_assert_predicate* p = find_predicate(start_of_curr_token, token_length(), nullptr);
        get_token();
        if (curr_token != tok_lparen) {
            pos_error(ec_exp_lparen, &pos_curr_token);
            some_error_in_curr_directive = 1;
        } else if (read_answer()) {
            ok = 1;
            for (an_assert_answer* a = p != nullptr ? p->answers : nullptr; a != nullptr; a = a->next) {
                if (strcmp(a->text, temp_text_buffer) == 0) {
                    value = 1;
                    break;
                }
            }
        }
    }
    registered_pointers = sharp_record.next;
    expand_macros = saved_expand;
    fetch_pp_tokens = saved_fetch;
    if (!ok) {
        curr_char_loc = start_of_curr_token != nullptr ? start_of_curr_token : curr_char_loc;
        return;
    }
    // "#" to ")" replaced by the digit, placed at the "#"; each reference has a text of its
    // own, by which the scanner finds its way back.
    expand_macro_buffer(3);
    char* text = next_avail_in_macro_buffer;
    text[0] = value ? '1' : '0';
    text[1] = '\0';
    text[2] = (char)lec_end_of_macro_text;
    next_avail_in_macro_buffer += 3;
    a_source_line_modif* m = add_source_line_modif(sharp, end_of_curr_token + 1 - sharp, text, text + 2);
    size_t first = (size_t)macro_text_map.count;
    add_entry_to_macro_text_map(&macro_text_map, 0, at.seq, at.column, at.macro_invocation);
    add_entry_to_macro_text_map(&macro_text_map, 3, 0, 0, 0);
    m->text_map.entries = macro_text_map.entries + first;
    m->text_map.count = 2;
    m->text_map.capacity = 2;
    curr_char_loc = text;
}

void assert_trans_unit_init()
{
    assert_predicates = nullptr;
}
