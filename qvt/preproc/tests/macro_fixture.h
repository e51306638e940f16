// A fixture for the macro processor's tests: the token stream's fixture with the real symbol
// table and a file scope, the macro buffers set up with a real `defined`, and readers that
// spell the tokens a source yields and those an #if line sees.
#ifndef VYQ_QVT_PREPROC_TESTS_MACRO_FIXTURE_H
#define VYQ_QVT_PREPROC_TESTS_MACRO_FIXTURE_H

#include <string>

#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/lexer/tests/token_fixture.h"
#include "qvt/preproc/cpp_driver.h"
#include "qvt/preproc/macro_buffers.h"
#include "qvt/preproc/macro_defs.h"
#include "qvt/preproc/macro_invocation.h"
#include "qvt/preproc/pp_assert.h"
#include "qvt/preproc/pp_macro_setup.h"
#include "qvt/preproc/pp_predef.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/symbols/sym_macro_push.h"
#include "qvt/symbols/tests/sym_unit_start.h"
#include "qvt/scopes/scope_entry.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/transunit/trans_units.h"

namespace macro_test {

class Macros : public lexer_test::GetToken {
protected:
    a_translation_unit unit{};
    int build_least_size = macro_buffers_at_least_size;

    void SetUp() override
    {
        GetToken::SetUp();
        lex_symbol_services = &table_lex_symbol_services;
        translation_units = &unit;
        sym_test::start_primary_unit(&unit);
        // The scratch text went with the previous test's heap.
        temp_text_buffer = nullptr;
        size_temp_text_buffer = 0;
        pos_in_temp_text_buffer = 0;
        il_header.macros = nullptr;
        il_header.last_macro = nullptr;
        macro_one_time_init();
        macro_init();
        macro_trans_unit_init();
        expand_macros = 1;
        fetch_pp_tokens = 0;
        in_preprocessing_directive = 0;
        variadic_macros_allowed = 1;
        va_opt_enabled = 1;
        extended_variadic_macros_allowed = 0;
        preproc_one_time_init();
        preproc_init();
        preproc_trans_unit_init();
        set_mode(lexer_test::c11);
    }

    // `defined` as the predefined macros enter it: an operator in #if lines.
    static void enter_defined_operator()
    {
        defined_macro_symbol = enter_predef_macro(nullptr, "defined", 1, 0);
    }

    void TearDown() override
    {
        source_line_modif_list = nullptr;
        line_start_source_line_modif = nullptr;
        macro_buffers_at_least_size = build_least_size;
        va_opt_enabled = 0;
        extended_variadic_macros_allowed = 0;
        preproc_trans_unit_init();
        translation_units = curr_translation_unit = nullptr;
        in_front_end = 0;
        scope_stk_trans_unit_init();
        GetToken::TearDown();
    }

    // The tokens of expression as an #if line reads them, spelled in brackets (integer
    // constants by value), after the directives of before have run: macros are expanded, and
    // `defined` and assertion references come as constants.
    std::string if_tokens(const std::string& before, const std::string& expression)
    {
        open(before + ";" + expression + "\n");
        while (get_token() != tok_semicolon && curr_token != tok_end_of_source) {
        }
        in_preprocessing_directive = 1;
        in_pp_if_expression = 1;
        std::string out = "[";
        for (get_token(); curr_token != tok_newline && curr_token != tok_end_of_source; get_token()) {
            out += out.size() > 1 ? " " : "";
            if (curr_token == tok_int_constant) {
                int overflow = 0;
                out += std::to_string(value_of_integer_constant(&const_for_curr_token, &overflow));
            } else if (start_of_curr_token != nullptr) {
                out += std::string(start_of_curr_token, end_of_curr_token + 1);
            } else {
                out += token_names[curr_token]; // a token read again from a cache
            }
        }
        in_pp_if_expression = 0;
        in_preprocessing_directive = 0;
        return out + "]";
    }

    // A fresh input and macro processor (the macros stay defined), for a second reading.
    void reopen()
    {
        input_stack_cleanup();
        source_lines_cleanup();
        source_lines_one_time_init();
        source_line_modifs_one_time_init();
        input_stack_trans_unit_init();
        include_search_trans_unit_init();
        source_lines_trans_unit_init(1);
        token_rescan_reset();
        a_symbol* defined_symbol = defined_macro_symbol; // still a special macro of the table
        macro_one_time_init();
        macro_init();
        macro_trans_unit_init();
        defined_macro_symbol = defined_symbol;
    }

    // The value a macro lists with, or "<none>".
    static std::string value_of(const char* name)
    {
        a_symbol* m = macro_named(name);
        if (m == nullptr) {
            return "<none>";
        }
        size_t length = make_definition_string(m);
        std::string text(temp_text_buffer, length);
        size_t at = text.find(' ', 8 + strlen(name));
        return at == std::string::npos ? "" : text.substr(at + 1);
    }

    // A token read again from a cache (a string joined with what follows it, or the token after
    // it) has no spelling left: plain strings and integers are spelled from their values.
    static std::string spelled_from_value()
    {
        if (curr_token == tok_int_constant) {
            int overflow = 0;
            return std::to_string(value_of_integer_constant(&const_for_curr_token, &overflow));
        }
        if (curr_token != tok_string_literal) {
            return token_names[curr_token];
        }
        std::string text = "\"";
        const auto& str = const_for_curr_token.variant.string;
        for (unsigned long i = 0; i + 1 < str.length; ++i) {
            char c = str.text[i];
            if (c == '"' || c == '\\') {
                text += '\\';
            }
            text += c;
        }
        return text + "\"";
    }

    // The tokens of the source, its directives run, each spelled; with places, "@line:column"
    // after each.
    std::string expand(const std::string& source, bool places = false)
    {
        open(source);
        std::string out;
        for (int guard = 0; guard < 200000; ++guard) {
            get_token();
            if (curr_token == tok_end_of_source) {
                break;
            }
            std::string spelling = start_of_curr_token != nullptr
                                       ? std::string(start_of_curr_token, end_of_curr_token + 1)
                                       : spelled_from_value();
            out += (out.empty() ? "" : " ") + spelling;
            if (places) {
                lexer_test::a_place p = place_at_position(pos_curr_token);
                out += "@" + std::to_string(p.line) + ":" + std::to_string(p.column);
            }
        }
        return out;
    }

    static a_symbol* macro_named(const char* name)
    {
        a_symbol_locator l = cleared_locator;
        return find_macro_symbol_by_name(name, strlen(name), &l);
    }
};

} // namespace macro_test

#endif
