// What the diagnostics read of the scanner and the preprocessor (the macro invocations are
// with the macro buffers); a pragma's tokens are rescanned from the array its record carries.
#include "qvt/preproc/lex_diag_services.h"

#include <cstdlib>
#include <cstring>

#include "qvt/constfold/const_ints.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_cache.h"
#include "qvt/lexer/token_rescan.h"
#include "qvt/lexer/token_state.h"
#include "support/ice.h"
#include "support/pending.h"

unsigned int curr_seq_number = 0;
FILE* f_raw_listing = nullptr;
const char* curr_cmd_line_or_predef_macro_def = nullptr;
int processing_predefined_macro = 0;
int pragma_rescan_error = 0;

// The pragma being read: its tokens as a reusable cache, and the identifiers' headers.
static a_token_cache* pragma_cache;
constexpr int max_pragma_identifiers = 64;
static a_symbol_header pragma_headers[max_pragma_identifiers];

// The echo of a scanned line, grown as a line needs.
static char* scanned_line_echo = nullptr;
static size_t size_scanned_line_echo = 0;

static void echo_char(size_t* length, char c)
{
    if (*length + 2 > size_scanned_line_echo) {
        size_t grown = size_scanned_line_echo * 2 > 256 ? size_scanned_line_echo * 2 : 256;
        // Plain heap memory: a diagnostic may come after the compilation's memory is gone.
        scanned_line_echo = static_cast<char*>(realloc(scanned_line_echo, grown));
        VYQ_CHECK(scanned_line_echo != nullptr, "orig_text_of_scanned_line: no memory");
        size_scanned_line_echo = grown;
    }
    scanned_line_echo[(*length)++] = c;
}

// The character the line held at p before a change of the line wrote its mark there.
static char orig_char_at(const char* p)
{
    if (*p == '\n' && has_nested_source_line_modif(p)) {
        return (char)(nested_source_line_modif(p)->flags & slm_replaced_char_mask);
    }
    return *p;
}

const char* orig_text_of_scanned_line(unsigned int seq, int* unicode_kind)
{
    *unicode_kind = (int)curr_file_unicode_source_kind;
    if (curr_source_line == nullptr || seq < curr_seq_number) {
        return nullptr;
    }
    // Physical lines begin at the line start and after each splice or raw line end.
    const char* p = curr_source_line;
    const an_orig_line_modif* m = orig_line_modif_list;
    unsigned line_seq = curr_seq_number;
    while (line_seq < seq) {
        while (m != nullptr && m->kind != olmk_splice && m->kind != olmk_raw_string_line_end) {
            m = m->next;
        }
        if (m == nullptr) {
            return nullptr;
        }
        p = m->kind == olmk_splice ? m->place : m->place + 2;
        line_seq = m->kind == olmk_splice ? m->value : line_seq + 1;
        m = m->next;
    }
    while (m != nullptr && m->place < p) {
        m = m->next;
    }
    size_t length = 0;
    for (;;) {
        if (m != nullptr && m->place == p) {
            if (m->kind == olmk_splice) {
                echo_char(&length, '\\');
                break;
            }
            if (m->kind == olmk_raw_string_line_end) {
                break;
            }
            if (m->kind == olmk_trigraph) {
                echo_char(&length, '?');
                echo_char(&length, '?');
                echo_char(&length, (char)m->value);
                ++p;
            } else {
                VYQ_CHECK(m->kind == olmk_source_nul, "write_orig_source_line: bad orig_modif_list entry");
                echo_char(&length, ' ');
                p += 2;
            }
            m = m->next;
            continue;
        }
        char c = orig_char_at(p);
        if (c == '\0') {
            VYQ_CHECK(p[1] == (char)lec_end_of_line || p[1] == (char)lec_end_of_buffer,
                      "write_orig_source_line: bad lexical escape");
            break;
        }
        echo_char(&length, c);
        ++p;
    }
    echo_char(&length, '\0');
    return scanned_line_echo;
}

void begin_rescan_of_pragma_tokens(const a_pending_pragma* pragma)
{
    // VYQ_PENDING("pragma token caches"): a pending pragma carries its tokens as an array until
    // pragmas are scanned; the tokens are cached here, the identifiers with headers of their own
    // text that are not entered in the symbol table.
    VYQ_CHECK(pragma_cache == nullptr, "pragma rescans nested");
    pragma_cache = alloc_token_cache();
    clear_token_cache(pragma_cache, 1);
    a_source_position last = pos_curr_token;
    int identifiers = 0;
    for (int i = 0; i < pragma->token_count; ++i) {
        const a_pragma_token& token = pragma->tokens[i];
        a_cached_token* t = build_cached_token(token.kind, 0, &token.position);
        if (token.kind == tok_identifier) {
            VYQ_CHECK(identifiers < max_pragma_identifiers, "too many identifiers in a pragma");
            a_symbol_header* header = &pragma_headers[identifiers++];
            *header = a_symbol_header{};
            header->identifier = token.text;
            header->length = strlen(token.text);
            t->extra_kind = ctek_locator;
            t->extra.locator = a_symbol_locator{};
            t->extra.locator.header = header;
            t->extra.locator.position = token.position;
        } else if (token.kind == tok_int_constant) {
            t->extra_kind = ctek_constant;
            t->extra.constant = alloc_cached_constant();
            clear_constant(t->extra.constant, ck_integer);
            set_integer_value(&t->extra.constant->variant.integer_value, token.value);
        }
        t->handle = t;
        append_cached_token(pragma_cache, t);
        last = token.position;
    }
    a_cached_token* newline = build_cached_token(tok_newline, 0, &last);
    newline->handle = newline;
    append_cached_token(pragma_cache, newline);
    terminate_token_cache(pragma_cache);
    pragma_rescan_error = 0;
    rescan_reusable_cache(pragma_cache);
}

void wrapup_rescan_of_pragma_tokens(int error)
{
    pragma_rescan_error = error;
    if (pragma_cache == nullptr) {
        return;
    }
    // The handlers stop at the "newline" or the terminator: the terminator is made current,
    // and the token after it is the one that was current before.
    skip_to_token_handle_location(pragma_cache, pragma_cache->last);
    get_token();
    free_token_cache(pragma_cache);
    pragma_cache = nullptr;
}
