// The keyword table that every translation unit starts from: which spellings are keywords in the
// language mode, and which token each gives.
#ifndef VYQ_QVT_CONTROL_FE_KEYWORDS_H
#define VYQ_QVT_CONTROL_FE_KEYWORDS_H

#include "qvt/lexer/token_kinds.h"

// Enters the keywords of the current language mode (the settings of fe_lang_settings.h).
void keyword_init();
// A GNU keyword with its underscore variants ("typeof" also gives "__typeof" and "__typeof__",
// "__asm" also "__asm__").
void enter_gnu_keyword(a_token_kind token, const char* spelling);

#endif
