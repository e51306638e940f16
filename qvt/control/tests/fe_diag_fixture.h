// A small stand-in of the sequence-number services and a fixture that captures what the
// diagnostics write, shared by the tests of the front end's diagnostics.
#ifndef VYQ_QVT_CONTROL_TESTS_FE_DIAG_FIXTURE_H
#define VYQ_QVT_CONTROL_TESTS_FE_DIAG_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_diag_severity.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_seq.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/transunit/mem_manage.h"

namespace fe_diag_test {

// A source file as the diagnostics see it: its names.
inline a_source_file named_file(const char* name, const char* full_name)
{
    a_source_file f{};
    f.file_name = name;
    f.full_name = full_name;
    return f;
}

// Sequence number n (from 1) is line lines[n - 1] of its file.
struct a_seq_line {
    a_source_file* file;
    unsigned long line;
    int at_end;
    int system_header;
};

inline std::vector<a_seq_line> seq_lines;

inline a_source_file* file_for_seq(unsigned int seq, unsigned long* line, int* at_end, int)
{
    if (seq > seq_lines.size()) {
        return nullptr;
    }
    *line = seq_lines[seq - 1].line;
    *at_end = seq_lines[seq - 1].at_end;
    return seq_lines[seq - 1].file;
}

inline a_source_file* primary_file_for_seq(unsigned int seq)
{
    return seq <= seq_lines.size() ? seq_lines[seq - 1].file : nullptr;
}

inline int in_system_header(unsigned int seq)
{
    return seq <= seq_lines.size() && seq_lines[seq - 1].system_header;
}

inline const a_seq_services stand_in = {file_for_seq, primary_file_for_seq, in_system_header};

// A position that lives until fifteen more have been asked for.
inline const a_source_position* at(unsigned int seq, unsigned short column = 0)
{
    static a_source_position ring[16];
    static int next;
    a_source_position* p = &ring[next++ % 16];
    *p = a_source_position{seq, column, 0, 0, 0};
    return p;
}

class FeDiag : public ::testing::Test {
protected:
    a_source_file file_a = fe_diag_test::named_file("a.c", "a.c");
    a_source_file file_h = fe_diag_test::named_file("sys.h", "sys.h");

    void SetUp() override
    {
        mem_manage_early_init();
        error_early_init();
        error_init();
        error_trans_unit_init();
        tuvo_set_lang_eng();
        f_error = tmpfile();
        seq_services = &stand_in;
        // Lines 1 to 3 of a.c, line 7 of the system header sys.h, the end of a.c.
        seq_lines = {{&file_a, 1, 0, 0},
                     {&file_a, 2, 0, 0},
                     {&file_a, 3, 0, 0},
                     {&file_h, 7, 0, 1},
                     {&file_a, 4, 1, 0}};
        curr_cmd_line_or_predef_macro_def = nullptr;
        processing_predefined_macro = 0;
        display_error_number = 0;
        colorize_diagnostics = 0;
    }

    void TearDown() override
    {
        error_cleanup();
        clear_file_index_list();
        seq_services = nullptr;
        curr_cmd_line_or_predef_macro_def = nullptr;
        processing_predefined_macro = 0;
        clear_colorization();
        tuvo_set_lang_eng();
        mem_manage_wrapup();
    }

    // Everything written to the error stream so far; the stream is emptied.
    std::string output()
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
};

} // namespace fe_diag_test

#endif
