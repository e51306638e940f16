// The directive processor's state that the macro processor reads; the directive processor
// defines it (these definitions stand in until it does).
#include "qvt/preproc/pp_seam_31a.h"

#include "support/pending.h"

int some_error_in_curr_directive = 0;
int in_pp_if_expression = 0;

int get_header_name()
{
    VYQ_PENDING("get_header_name");
}

char* extract_header_name(int, unsigned*)
{
    VYQ_PENDING("extract_header_name");
}

a_pragma_kind_description* look_up_pragma_id(a_source_position*)
{
    VYQ_PENDING("look_up_pragma_id");
}

void record_pragma(a_pragma_kind_description*, const a_source_position*, const a_source_position*, int, int)
{
    VYQ_PENDING("record_pragma");
}

void process_immediate_pragmas()
{
    VYQ_PENDING("process_immediate_pragmas");
}
