// The preprocessor's scanning state. VYQ_PENDING("pp_directive"): directives and macro expansion
// come with the preprocessor; until then no directive is read and no macro is expanded.
#include "qvt/preproc/pp_state.h"

int in_preprocessing_directive = 0;
int macro_depth = 0;
int fetch_pp_tokens = 0;
