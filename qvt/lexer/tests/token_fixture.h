// A fixture for the tests of the token stream: the lexer's fixture with symbol headers of their
// own (one per spelling, not entered in the symbol table), language modes, and a token printer.
#ifndef VYQ_QVT_LEXER_TESTS_TOKEN_FIXTURE_H
#define VYQ_QVT_LEXER_TESTS_TOKEN_FIXTURE_H

#include <deque>
#include <map>
#include <string>

#include "qvt/constfold/const_ints.h"
#include "qvt/il/il_const_value.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/lex_symbol_seam.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/tests/lexer_fixture.h"
#include "qvt/lexer/token_cache.h"
#include "qvt/lexer/token_rescan.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/symbols/symbol_tbl.h"

namespace lexer_test {

// Headers of their own, one per spelling, so cached identifiers still spell themselves.
inline std::deque<a_symbol_header> stand_in_headers;
inline std::map<std::string, a_symbol_header*> stand_in_index;

inline a_symbol_header* stand_in_header(const char* text, size_t length)
{
    std::string key(text, length);
    auto it = stand_in_index.find(key);
    if (it != stand_in_index.end()) {
        return it->second;
    }
    stand_in_headers.push_back(a_symbol_header{});
    a_symbol_header* h = &stand_in_headers.back();
    auto placed = stand_in_index.emplace(key, h).first;
    h->identifier = placed->first.c_str();
    h->length = length;
    return h;
}

inline a_token_kind stand_in_keyword(a_symbol_header* header)
{
    static const std::map<std::string, a_token_kind> keywords = {
        {"int", tok_int}, {"sizeof", tok_sizeof}, {"if", tok_if}, {"else", tok_else}, {"template", tok_template}};
    auto it = keywords.find(header->identifier);
    return it != keywords.end() ? it->second : tok_identifier;
}

inline a_symbol* stand_in_macro(a_symbol_header*)
{
    return nullptr;
}

inline const a_lex_symbol_services token_stand_in = {stand_in_header, stand_in_keyword, stand_in_macro};

struct a_mode {
    int cplusplus;
    int std;
    int gnu;
    int trigraphs;
};

inline const a_mode c11 = {0, 201112, 0, 0};
inline const a_mode gnu_c = {0, 201112, 1, 0};
inline const a_mode c_trigraphs = {0, 201112, 0, 1};
inline const a_mode cpp11 = {1, 201103, 0, 0};
inline const a_mode cpp98 = {1, 199711, 0, 0};

class GetToken : public Lexer {
protected:
    void SetUp() override
    {
        Lexer::SetUp();
        lexical_one_time_init();
        const_ints_init();
        uliterals_enabled = 1;
        stand_in_headers.clear();
        stand_in_index.clear();
        lex_symbol_services = &token_stand_in;
        last_token_sequence_number_used = 0;
        any_initial_get_token_tests_needed = 0;
        token_rescan_reset();
        token_cache_reset();
        lexical_states_trans_unit_init();
    }

    void TearDown() override
    {
        lex_symbol_services = &table_lex_symbol_services;
        // The states go while the memory of their recorded tokens is still there.
        while (curr_lexical_state_stack_entry != nullptr) {
            curr_lexical_state_stack_entry->recording_count = 0;
            pop_lexical_state_stack_full(curr_lexical_state_stack_entry->next == nullptr);
        }
        // Later tests place their diagnostics by these.
        error_position = null_source_position;
        pos_curr_token = null_source_position;
        curr_token = tok_error;
        token_rescan_reset();
        any_initial_get_token_tests_needed = 0;
        C_dialect = C_dialect_c;
        std_version = 0;
        gnu_mode = 0;
        trigraphs_allowed = 0;
        in_preprocessing_directive = 0;
        uliterals_enabled = 0;
        universal_character_names_allowed = 0;
        mixed_string_concat_enabled = 0;
        Lexer::TearDown();
    }

    void set_mode(const a_mode& m)
    {
        C_dialect = m.cplusplus ? C_dialect_cplusplus : C_dialect_c;
        std_version = m.std;
        gnu_mode = m.gnu;
        gnu_version = m.gnu ? 40800 : 0;
        trigraphs_allowed = m.trigraphs;
    }

    // The current token as kind[:spelling][=value/kind]@line:column.
    static std::string describe()
    {
        std::string out = token_names[curr_token];
        if (curr_token == tok_identifier) {
            out += std::string(":") + locator_for_curr_id.header->identifier;
        } else if (start_of_curr_token != nullptr && curr_token != tok_end_of_source && curr_token != tok_newline &&
                   curr_token > tok_unimplemented) {
            // punctuators and keywords spell themselves through their kind
        } else if (start_of_curr_token != nullptr && curr_token != tok_end_of_source &&
                   curr_token != tok_newline) {
            out += ":" + std::string(start_of_curr_token, end_of_curr_token + 1);
        }
        if ((curr_token == tok_int_constant || curr_token == tok_char_constant) &&
            const_for_curr_token.kind == ck_integer) {
            unsigned char kind;
            int is_signed;
            int bits;
            get_integer_attributes(&const_for_curr_token, &kind, &is_signed, &bits);
            int overflow = 0;
            out += "=" + std::to_string(value_of_integer_constant(&const_for_curr_token, &overflow)) + "/ik" +
                   std::to_string(kind);
        }
        if (curr_token == tok_string_literal && const_for_curr_token.kind == ck_string) {
            out += "=" + std::to_string(const_for_curr_token.variant.string.length) + "B";
        }
        a_place p = place_at_position(pos_curr_token);
        return out + "@" + std::to_string(p.line) + ":" + std::to_string(p.column);
    }

    static a_place place_at_position(const a_source_position& pos)
    {
        const char* name = nullptr;
        const char* full_name = nullptr;
        unsigned long line = 0;
        int at_end = 0;
        conv_seq_to_file_and_line(pos.seq, &name, &full_name, &line, &at_end);
        return a_place{name != nullptr ? name : "", line, pos.column};
    }

    void open(const std::string& bytes)
    {
        open_primary(file("t.c", bytes));
        read_logical_source_line(1, 0);
    }

    // Every token of bytes up to the end of source, blank-separated.
    std::string dump(const a_mode& mode, const std::string& bytes)
    {
        set_mode(mode);
        open(bytes);
        std::string out;
        for (int guard = 0; guard < 100000; ++guard) {
            get_token();
            out += (out.empty() ? "" : " ") + describe();
            if (curr_token == tok_end_of_source) {
                break;
            }
        }
        return out;
    }
};

} // namespace lexer_test

#endif
