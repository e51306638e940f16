// A fixture for the macro processor's tests: the token stream's fixture with the real symbol
// table and a file scope, the macro buffers set up, and a reader that runs the #define lines of
// a source (the only directive it knows) and spells every other token.
#ifndef VYQ_QVT_PREPROC_TESTS_MACRO_FIXTURE_H
#define VYQ_QVT_PREPROC_TESTS_MACRO_FIXTURE_H

#include <string>

#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/lexer/tests/token_fixture.h"
#include "qvt/preproc/macro_buffers.h"
#include "qvt/preproc/macro_defs.h"
#include "qvt/preproc/macro_invocation.h"
#include "qvt/preproc/pp_seam_31a.h"
#include "qvt/scopes/scope_entry.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/transunit/trans_units.h"

namespace macro_test {

class Macros : public lexer_test::GetToken {
protected:
    a_translation_unit unit{};

    void SetUp() override
    {
        GetToken::SetUp();
        lex_symbol_services = &table_lex_symbol_services;
        symbol_tbl_one_time_init();
        scope_stk_one_time_init();
        unit.region_number = file_scope_region_number;
        translation_units = curr_translation_unit = &unit;
        is_primary_translation_unit = 1;
        in_front_end = 1;
        symbol_tbl_init();
        scope_stk_init();
        symbol_tbl_trans_unit_init();
        scope_stk_trans_unit_init();
        unit.file_scope = new_file_scope(file_scope_number);
        push_file_scope(0);
        // The scratch text went with the previous test's heap.
        temp_text_buffer = nullptr;
        size_temp_text_buffer = 0;
        pos_in_temp_text_buffer = 0;
        il_header.macros = nullptr;
        il_header.last_macro = nullptr;
        macro_buffers_one_time_init();
        macro_buffers_trans_unit_init();
        macro_invocation_one_time_init();
        macro_invocation_trans_unit_init();
        expand_macros = 1;
        fetch_pp_tokens = 0;
        in_preprocessing_directive = 0;
        variadic_macros_allowed = 1;
        va_opt_enabled = 1;
        extended_variadic_macros_allowed = 0;
        set_mode(lexer_test::c11);
    }

    void TearDown() override
    {
        source_line_modif_list = nullptr;
        line_start_source_line_modif = nullptr;
        macro_buffers_at_least_size = 0;
        va_opt_enabled = 0;
        extended_variadic_macros_allowed = 0;
        translation_units = curr_translation_unit = nullptr;
        in_front_end = 0;
        scope_stk_trans_unit_init();
        GetToken::TearDown();
    }

    // Runs a #define whose "#" is the current token.
    static void run_define()
    {
        get_token(); // "define"
        in_preprocessing_directive = 1;
        int saved_expand = expand_macros;
        expand_macros = 0;
        proc_define();
        expand_macros = saved_expand;
        in_preprocessing_directive = 0;
    }

    // The tokens of the source, #define lines run, each spelled; with places, "@line:column"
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
            if (curr_token == tok_sharp) { // only a line's first "#" is one
                run_define();
                continue;
            }
            std::string spelling = start_of_curr_token != nullptr
                                       ? std::string(start_of_curr_token, end_of_curr_token + 1)
                                       : std::string(token_names[curr_token]);
            if (curr_token == tok_int_constant && start_of_curr_token == nullptr) {
                spelling = "<int>";
            }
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
