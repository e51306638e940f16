// The C/C++ front end's warning options as the back end sees them: the -W option table's help,
// the front end's diagnostic settings, and the user's spelling of the option behind a warning tag.
#ifndef VYQ_QVT_CONTROL_QVT_BE_OPTIONS_H
#define VYQ_QVT_CONTROL_QVT_BE_OPTIONS_H

// Builds the front end's per-tag diagnostic settings from the -W table and the store's lists.
void qvt_BuildFrontendWOptionsList(unsigned int flags);
// One help line for each entry of the -W option table.
void qvt_WOptionsPrintHelp(unsigned int raw);
// The command-line option that controls the diagnostic tag: "-W" and the option's name, or
// "-Werror=" and the name when as_error is set.
const char* qvt_be_GetUserOptionByWTag(const char* tag, unsigned int as_error);

#endif
