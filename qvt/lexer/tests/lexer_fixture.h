// A fixture for the lexer's tests: a primary translation unit with real source-file records,
// diagnostics written to a scratch stream, and a scratch directory of source files written byte
// for byte; helpers that read logical lines and place them in files and lines.
#ifndef VYQ_QVT_LEXER_TESTS_LEXER_FIXTURE_H
#define VYQ_QVT_LEXER_TESTS_LEXER_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/tests/il_fixture.h"
#include "qvt/lexer/include_search.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/white_space.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/symbols/symbol_tbl.h"

namespace lexer_test {

// Where a place of the current line comes from.
struct a_place {
    std::string file; // last component
    unsigned long line;
    unsigned column;
    bool operator==(const a_place&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const a_place& p)
{
    return os << p.file << ":" << p.line << ":" << p.column;
}

// The rows of a file of tests/data: the literal and its expected text, split at the last
// separator; empty lines and '#' lines are skipped.
inline std::vector<std::pair<std::string, std::string>> read_literal_rows(const std::string& name, char separator)
{
    std::ifstream in(std::string(VYQ_SOURCE_DIR) + "/qvt/lexer/tests/data/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::pair<std::string, std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        size_t at = line.rfind(separator);
        rows.push_back({line.substr(0, at), line.substr(at + 1)});
    }
    return rows;
}

class Lexer : public il_test::IlCore {
protected:
    std::string directory;
    std::deque<std::string> kept_names; // names the records point to

    void SetUp() override
    {
        IlCore::SetUp();
        error_early_init();
        error_init();
        error_trans_unit_init();
        tuvo_set_lang_eng();
        f_error = tmpfile();
        display_error_number = 1;
        // The echo of the line being scanned comes with the raw listing.
        brief_diagnostics = 1;
        host_envir_early_init();
        il_header.primary_source_file = nullptr;
        error_position = {};
        char base[] = "/tmp/vyq_lex_XXXXXX";
        ASSERT_NE(mkdtemp(base), nullptr);
        directory = base;
        gnu_mode = 0;
        strict_ansi_mode = 0;
        trigraphs_allowed = 0;
        end_of_line_comments_allowed = 1; // a C99 or later unit, as the modes set it
        list_included_files = 0;
        multibyte_chars = 0;
        include_search_one_time_init();
        source_lines_one_time_init();
        source_line_modifs_one_time_init();
        input_stack_trans_unit_init();
        include_search_trans_unit_init();
        source_lines_trans_unit_init(1);
    }

    void TearDown() override
    {
        input_stack_cleanup();
        source_lines_cleanup();
        // The diagnostics of later tests read the sequence number as "the line being scanned".
        seq_number_last_read = 0;
        curr_seq_number = 0;
        // The source-file records and a symbol table a test opened go with the memory below.
        il_header.primary_source_file = nullptr;
        symbol_tbl_cleanup();
        error_position = {};
        std::string command = "rm -rf " + directory;
        ASSERT_EQ(system(command.c_str()), 0);
        error_cleanup();
        clear_file_index_list();
        gnu_mode = 0;
        trigraphs_allowed = 0;
        list_included_files = 0;
        brief_diagnostics = 0;
        display_error_number = 0;
        IlCore::TearDown();
    }

    // The path of name in the scratch directory, holding bytes.
    std::string file(const std::string& name, const std::string& bytes)
    {
        std::string path = directory + "/" + name;
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        return path;
    }

    // Everything the diagnostics wrote so far; the stream is emptied.
    std::string diagnostics()
    {
        fflush(f_error);
        rewind(f_error);
        std::string text;
        int c;
        while ((c = getc(f_error)) != EOF) {
            text += (char)c;
        }
        fclose(f_error);
        f_error = tmpfile();
        return text;
    }

    // The diagnostics hold piece; with an empty piece there are none.
    void expect_diagnostic(const char* piece)
    {
        std::string out = diagnostics();
        if (*piece != '\0') {
            EXPECT_NE(out.find(piece), std::string::npos) << out;
        } else {
            EXPECT_EQ(out, "");
        }
    }

    // The bytes of the current token's string constant in hexadecimal, terminator included.
    static std::string string_constant_hex()
    {
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (unsigned long i = 0; i < const_for_curr_token.variant.string.length; ++i) {
            unsigned char byte = (unsigned char)const_for_curr_token.variant.string.text[i];
            hex += digits[byte >> 4];
            hex += digits[byte & 15];
        }
        return hex;
    }

    const char* keep(const std::string& name)
    {
        kept_names.push_back(name);
        return kept_names.back().c_str();
    }

    void open_primary(const std::string& path)
    {
        ASSERT_EQ(open_file_and_push_input_stack(keep(path), 0, 0, 0, 0, 0, 0, 0, 0, nullptr), 1);
        il_header.primary_source_file = curr_ise->source_file;
    }

    // The current logical line with its escapes spelled: NUL 6 as "<NUL>"; up to the newline pair.
    static std::string line_text()
    {
        std::string text;
        for (const char* p = curr_source_line;; ++p) {
            if (*p == '\0') {
                if (p[1] == (char)lec_source_nul) {
                    text += "<NUL>";
                    ++p;
                    continue;
                }
                break;
            }
            text += *p;
        }
        return text;
    }

    // All logical lines of the source still to be read.
    static std::vector<std::string> read_all_lines()
    {
        std::vector<std::string> lines;
        for (;;) {
            int end = read_logical_source_line(1, 0);
            if (after_end_of_all_source) {
                break;
            }
            lines.push_back(line_text());
            (void)end;
        }
        return lines;
    }

    static a_place place_at(const char* place)
    {
        a_source_position pos;
        conv_line_loc_to_source_pos(place, &pos);
        const char* name = nullptr;
        const char* full_name = nullptr;
        unsigned long line = 0;
        int at_end = 0;
        conv_seq_to_file_and_line(pos.seq, &name, &full_name, &line, &at_end);
        std::string base = name != nullptr ? name : "";
        size_t slash = base.rfind('/');
        if (slash != std::string::npos) {
            base = base.substr(slash + 1);
        }
        return a_place{base, line, pos.column};
    }

    // The tokens of text (one line), each as scan_one() names it, followed by "@" and its
    // column, blank-separated; scan_one stands at the token and leaves curr_char_loc after it.
    std::string dump_line(const std::string& name, const std::string& text, std::string (*scan_one)())
    {
        open_primary(file(name, text + "\n"));
        read_logical_source_line(1, 0);
        treat_newline_as_token = 1;
        std::string out;
        for (;;) {
            skip_white_space();
            if (*curr_char_loc == '\0') {
                break;
            }
            a_source_position pos;
            conv_line_loc_to_source_pos(curr_char_loc, &pos);
            out += (out.empty() ? "" : " ") + scan_one() + "@" + std::to_string(pos.column);
        }
        treat_newline_as_token = 0;
        return out;
    }

    // The place of the first occurrence of text in the current line.
    static a_place place_of(const std::string& text)
    {
        const char* end = curr_source_line;
        while (!(end[0] == '\0' && end[1] == (char)lec_end_of_line)) {
            ++end;
        }
        std::string line(curr_source_line, (size_t)(end - curr_source_line));
        size_t at = line.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        return place_at(curr_source_line + at);
    }
};

} // namespace lexer_test

#endif
