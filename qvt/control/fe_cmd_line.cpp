// The front end's command-line processing.
#include "qvt/control/fe_cmd_line.h"

#include "support/pending.h"

void proc_command_line(int, char**)
{
    VYQ_PENDING("proc_command_line");
}
