// The preprocessor's scanning state.
#include "qvt/preproc/pp_state.h"

int in_preprocessing_directive = 0;
int macro_depth = 0;
int fetch_pp_tokens = 0;
int expand_macros = 1;
int do_string_literal_concatenation = 1;
int in_pp_if_expression = 0;
int currently_in_pp_if_skip = 0;
int exp_digit_sequence = 0;
int exp_header_name = 0;
int exp_system_header_name = 0;
