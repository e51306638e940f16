// The token tables, both from the one list of kinds.
#include "qvt/lexer/token_kinds.h"

const char* const token_names[tok_last + 1] = {
#define TOKEN(kind, name, opname) name,
#include "qvt/lexer/token_kinds.def"
};

const unsigned char opname_kind_for_token[tok_last + 1] = {
#define TOKEN(kind, name, opname) opname,
#include "qvt/lexer/token_kinds.def"
};
