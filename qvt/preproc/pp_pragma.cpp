// #pragma. VYQ_PENDING("pragma recognition"): the pragma kinds, their handlers and the pending
// pragmas attached to tokens are not built yet; with preprocessed output a pragma line is
// copied to the output as it stands, which is what the output of an unrecognised pragma is.
#include "qvt/preproc/pp_pragma.h"

#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/get_token.h"
#include "qvt/preproc/directive_dispatch.h"
#include "qvt/preproc/pp_output.h"
#include "support/pending.h"

void proc_pragma(const a_source_position* position)
{
    (void)position;
    if (!generate_pp_output) {
        VYQ_PENDING("proc_pragma");
    }
    do_not_put_curr_line_in_pp_output = 0;
    pass_pp_directive_to_output = 1;
    get_token();
    skip_to_end_of_directive();
    pass_pp_directive_to_output = 0;
}

void process_immediate_pragmas()
{
}

int tuvo_process_immediate_caching_pragmas()
{
    return 0;
}
