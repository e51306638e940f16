// A fixture for the tests of directives and the preprocessed output: the macro processor's
// fixture with the pragmas and the include search path set up, and dumps of what a source
// yields.
#ifndef VYQ_QVT_PREPROC_TESTS_PP_FIXTURE_H
#define VYQ_QVT_PREPROC_TESTS_PP_FIXTURE_H

#include <string>

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/preproc/cpp_driver.h"
#include "qvt/preproc/directive_dispatch.h"
#include "qvt/preproc/pp_output.h"
#include "qvt/preproc/pp_pragma.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/preproc/tests/macro_fixture.h"

namespace pp_test {

class Preproc : public macro_test::Macros {
protected:
    void SetUp() override
    {
        Macros::SetUp();
        enter_defined_operator();
        gnu_mode = 1; // the GCC pragmas are known
        gnu_version = 80100;
        pragma_init();
        gnu_mode = 0;
        add_to_include_search_path(keep(directory), 0);
    }

    void TearDown() override
    {
        if (f_pp_output != nullptr) {
            fclose(f_pp_output);
            f_pp_output = nullptr;
        }
        generate_pp_output = 0;
        gen_line_info_in_pp_output = 0;
        pcc_preprocessing_mode = 0;
        do_preprocessing_only = 0;
        strict_ansi_mode = 0;
        pragma_kind_descriptions = nullptr; // the table's memory goes with the test's
        incl_search_path = end_incl_search_path = sys_incl_search_path = nullptr;
        Macros::TearDown();
    }

    // The spelling of the current token, or its kind's name.
    static std::string spelling()
    {
        if (curr_token == tok_identifier) {
            return locator_for_curr_id.header->identifier;
        }
        if (start_of_curr_token != nullptr && end_of_curr_token != nullptr && curr_token != tok_newline) {
            return std::string(start_of_curr_token, end_of_curr_token + 1);
        }
        return token_names[curr_token];
    }

    // The tokens the source yields up to the end of source, blank-separated; with places,
    // each followed by @file:line.
    std::string run(const std::string& bytes, bool places = false)
    {
        open(bytes);
        std::string out;
        for (int guard = 0; guard < 10000; ++guard) {
            get_token();
            if (curr_token == tok_end_of_source) {
                break;
            }
            out += (out.empty() ? "" : " ") + spelling();
            if (places) {
                lexer_test::a_place p = place_at_position(pos_curr_token);
                size_t slash = p.file.rfind('/');
                out += "@" + p.file.substr(slash == std::string::npos ? 0 : slash + 1) + ":" + std::to_string(p.line);
            }
        }
        return out;
    }

    // What was written to f, the scratch directory spelled "D".
    std::string contents(FILE* f) const
    {
        fflush(f);
        rewind(f);
        std::string text;
        for (int c; (c = getc(f)) != EOF;) {
            text += (char)c;
        }
        for (size_t at; (at = text.find(directory)) != std::string::npos;) {
            text.replace(at, directory.size(), "D");
        }
        return text;
    }

    // The output of -E on the source as file name.
    std::string preprocess(const std::string& bytes, const char* name = "t.c")
    {
        do_preprocessing_only = 1;
        generate_pp_output = 1;
        f_pp_output = tmpfile();
        open_primary(file(name, bytes));
        cpp_driver();
        return contents(f_pp_output);
    }

    // The diagnostics so far as their numbers ("#11 #14"), in order.
    std::string codes()
    {
        std::string text = diagnostics();
        std::string out;
        for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
            size_t end = at + 1;
            while (end < text.size() && isdigit((unsigned char)text[end])) {
                ++end;
            }
            if (end > at + 1 && (at == 0 || text[at - 1] == ' ' || text[at - 1] == '(')) {
                out += (out.empty() ? "" : " ") + text.substr(at, end - at);
            }
        }
        return out;
    }
};

} // namespace pp_test

#endif
