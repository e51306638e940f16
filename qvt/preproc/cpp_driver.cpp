// The preprocessing-only driver: the scanner writes the output line by line as it reads on, so
// the driver only fetches tokens to the end and flushes the last line. No precompiled header is
// built or used yet: VYQ_PENDING("precompiled headers") -- the prefix steps take the values
// "no header in use" and "none being built", under which they do nothing.
#include "qvt/preproc/cpp_driver.h"

#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/get_token.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/source_line_modifs.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/directive_dispatch.h"
#include "qvt/preproc/directive_files.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/preproc/pp_output.h"
#include "qvt/preproc/pp_state.h"
#include "qvt/preproc/text_insert.h"

void process_macro_preincludes()
{
    if (macro_preinclude_file_list == nullptr || curr_ise == nullptr || !(curr_ise->flags & ise_is_macro_preinclude)) {
        return;
    }
    int saved_output = generate_pp_output;
    generate_pp_output = 0;
    while (curr_ise != nullptr && (curr_ise->flags & ise_is_macro_preinclude)) {
        do {
            get_token();
        } while (curr_token != tok_end_of_source);
        // The pop pushes the next pre-include, if any.
        if (next_preinclude_file == nullptr) {
            generate_pp_output = saved_output;
            do_not_put_curr_line_in_pp_output = 1;
        }
        pop_input_stack();
    }
    generate_pp_output = saved_output;
}

void cpp_driver()
{
    fetch_pp_tokens = 1;
    expand_macros = tuvo_list2_mode ? 1 : generate_pp_output;
    process_macro_preincludes();
    do {
        get_token();
    } while (curr_token != tok_end_of_source);
    if (source_line_modif_list != nullptr) {
        if (generate_pp_output) {
            gen_pp_output_for_curr_line();
        }
        if (f_raw_listing != nullptr) {
            gen_expanded_raw_listing_output_for_curr_line(1);
        }
    }
}

void create_preinclude_pch_event()
{
}

void pch_prefix_processing_for_preinclude()
{
}

void preproc_one_time_init()
{
    directives_one_time_init();
    verify_that_all_pp_ifs_were_closed_hook = verify_that_all_pp_ifs_were_closed;
}

void preproc_trans_unit_init()
{
    fetch_pp_tokens = 0;
    expand_macros = 1;
    in_preprocessing_directive = 0;
    do_string_literal_concatenation = 1;
    in_pp_if_expression = 0;
    exp_header_name = 0;
    exp_system_header_name = 0;
    exp_digit_sequence = 0;
    actual_include_was_suppressed = 0;
    pp_output_trans_unit_init();
    directives_trans_unit_init();
}

void preproc_init()
{
    directive_files_init();
    text_insert_init();
    raw_listing_init();
}
