// Identifiers and keywords at the scanning position: the identifier's characters, its symbol
// header, and the keyword token it stands for.
#ifndef VYQ_QVT_LEXER_IDENTIFIER_SCANNER_H
#define VYQ_QVT_LEXER_IDENTIFIER_SCANNER_H

#include "qvt/lexer/token_kinds.h"

struct a_symbol_header;

// The header of the identifier scanned last.
extern a_symbol_header* header_of_curr_identifier;

// The character at place may stand in an identifier (as its first character at a start);
// *length is its length in bytes.
int f_is_identifier_char(const char* place, int* length, int at_identifier_start);
// Scans the identifier at curr_char_loc (which can begin one), leaving curr_char_loc after it;
// returns its keyword token or tok_identifier.
a_token_kind scan_identifier();

#endif
