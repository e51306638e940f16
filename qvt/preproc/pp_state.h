// The preprocessor's state that the scanner reads between tokens: whether a directive is being
// read and how deeply macros are being expanded.
#ifndef VYQ_QVT_PREPROC_PP_STATE_H
#define VYQ_QVT_PREPROC_PP_STATE_H

extern int in_preprocessing_directive;
extern int macro_depth;
// Preprocessing tokens are fetched: literals are delimited, not converted.
extern int fetch_pp_tokens;

#endif
