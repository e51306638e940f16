// The C/C++ front end's warning options as the back end sees them: the -W option table's help,
// the front end's diagnostic settings, and the user's spelling of the option behind a warning tag.
#ifndef VYQ_QVT_CONTROL_QVT_BE_OPTIONS_H
#define VYQ_QVT_CONTROL_QVT_BE_OPTIONS_H

// Turns the store's "fe.woptions_list" and related options into "qvt.woption_list" (the front
// end's --diag_* options), the back-end warning tags' states and "ffe.woption_list" (the Fortran
// front end's -W options), and maps every tag to its option. Once per compilation; the argument
// has no effect. An unknown -W option is the user's error.
void qvt_BuildFrontendWOptionsList(unsigned int flags);
// One help line for each row of the -W option table, in table order.
void qvt_WOptionsPrintHelp(unsigned int raw);
// The command-line option that controls a front-end or back-end diagnostic tag, as the last build
// mapped it: "-W" and the row's name, or "-Werror=" and the name when is_error is set
// ("-pedantic" / "-pedantic-errors" for the tags of -pedantic; "-fpermissive" for the C++
// permissive tags). Valid until the next call; an unknown tag is an internal error. The front
// end's call-back asks the first, the message services' hook the second; they answer alike.
const char* qvt_qvt_GetUserOptionByWTag(const char* tag, unsigned int is_error);
const char* qvt_be_GetUserOptionByWTag(const char* tag, unsigned int is_error);

#endif
