// Inline-template files: the table of template functions and the reading of the files the
// options name.
#include "wuq2v7n/ilf_init.h"

// VYQ_PENDING("ilf_Init"): optional, the table is read only by the template reader and the
// translation, pending themselves.
void ilf_Init() {}

// VYQ_PENDING("ilf_Finish"): optional, ilf_Init made none.
void ilf_Finish() {}

// VYQ_PENDING("ilf_ProcessILFiles"): optional, a call of a template function then stays an
// ordinary call of the function.
void ilf_ProcessILFiles() {}
