// The C/C++ front end's warning options as the back end sees them: the -W option table's help,
// the front end's diagnostic settings, and the user's spelling of the option behind a warning tag.
#include "qvt/control/qvt_be_options.h"

#include <cstdio>

#include "support/pending.h"

void qvt_BuildFrontendWOptionsList(unsigned int)
{
    VYQ_PENDING("qvt_BuildFrontendWOptionsList");
}

// VYQ_PENDING("qvt_WOptionsPrintHelp"): optional, the front end's -W table is not built yet; the
// help then lists the compiler's own options without the warning options.
void qvt_WOptionsPrintHelp(unsigned int) {}

// VYQ_PENDING("qvt_be_GetUserOptionByWTag"): the front end's tag table, which names the option of
// each tag (and the few tags without one), is not built yet; until then every tag is taken to be
// the name of its own -W option, which is what the table gives for most tags.
const char* qvt_be_GetUserOptionByWTag(const char* tag, unsigned int as_error)
{
    // The text is printed at once by the caller; two buffers keep an error's and a warning's
    // apart should a message need both.
    static char buffers[2][256];
    char* text = buffers[as_error ? 1 : 0];
    snprintf(text, sizeof(buffers[0]), "%s%s", as_error ? "-Werror=" : "-W", tag);
    return text;
}
