// What the diagnostics read of the scanner and the preprocessor. The scanner and the macro
// table are not built yet: their state stays empty here, and a pragma's tokens are rescanned
// from the array its record carries.
#include "qvt/preproc/lex_diag_services.h"

#include "support/pending.h"

unsigned int curr_seq_number = 0;
FILE* f_raw_listing = nullptr;
const char* curr_cmd_line_or_predef_macro_def = nullptr;
int processing_predefined_macro = 0;
a_macro_invocation_record* macro_invocation_table = nullptr;
unsigned int macro_invocation_table_size = 0;
a_pragma_token curr_token;
int pragma_rescan_error = 0;

static const a_pending_pragma* rescanned_pragma;
static int rescan_index;

void finish_raw_listing_file()
{
    if (f_raw_listing != nullptr) {
        fclose(f_raw_listing);
        f_raw_listing = nullptr;
    }
}

void flush_tokens()
{
    VYQ_PENDING("flush_tokens");
}

a_macro_invocation_record* macro_invocation_record_at_index(unsigned int index)
{
    if (index == 0 || index >= macro_invocation_table_size) {
        return nullptr;
    }
    return &macro_invocation_table[index];
}

void get_token()
{
    if (rescanned_pragma != nullptr && rescan_index < rescanned_pragma->token_count) {
        curr_token = rescanned_pragma->tokens[rescan_index++];
    } else {
        curr_token = a_pragma_token{tok_newline, nullptr, 0, curr_token.position};
    }
}

void begin_rescan_of_pragma_tokens(const a_pending_pragma* pragma)
{
    rescanned_pragma = pragma;
    rescan_index = 0;
    pragma_rescan_error = 0;
    get_token();
}

void wrapup_rescan_of_pragma_tokens(int error)
{
    pragma_rescan_error = error;
    rescanned_pragma = nullptr;
}
