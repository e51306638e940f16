// get_token over one large preprocessed C source, as the parser would read it: every token up to
// the end of source, identifiers looked up in the symbol table. bench/lexer_get_token.sh makes
// the input and times this beside the cross gcc's own -E of the same file.
//   bench_lexer_get_token_bench FILE    prints: tokens, seconds of the get_token loop
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "qvt/constfold/const_ints.h"
#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_header.h"
#include "qvt/il/tests/il_unit_setup.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/include_search.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/symbols/symbol_tbl.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    il_test::start_primary_unit_il();
    // GNU C11, as the cross gcc reads the file.
    C_dialect = C_dialect_c;
    std_version = 201112;
    gnu_mode = 1;
    gnu_version = 120200;
    end_of_line_comments_allowed = 1;
    gnu_imaginary_literals_allowed = 1;
    hex_floating_point_constants_allowed = 1;
    mixed_string_concat_enabled = 1;
    allow_dollar_in_id_chars = 1;
    error_early_init();
    error_init();
    error_trans_unit_init();
    tuvo_set_lang_eng();
    f_error = stderr;
    host_envir_early_init();
    symbol_tbl_one_time_init();
    symbol_tbl_init();
    const_ints_init();
    lexical_one_time_init();
    include_search_trans_unit_init();
    source_lines_trans_unit_init(1);
    lexical_states_trans_unit_init();
    if (open_file_and_push_input_stack(argv[1], 0, 0, 0, 0, 0, 0, 0, 0, nullptr) != 1) {
        return 1;
    }
    il_header.primary_source_file = curr_ise->source_file;
    auto start = std::chrono::steady_clock::now();
    read_logical_source_line(1, 0);
    unsigned long tokens = 0;
    while (get_token() != tok_end_of_source) {
        ++tokens;
    }
    std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    printf("%lu %.6f\n", tokens, seconds.count());
    return 0;
}
