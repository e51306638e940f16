// Universal character names: reading \u and \U, their validity by language standard against the
// identifier lists of C++98, C99 and C11, and the canonical spelling of identifiers.
#ifndef VYQ_QVT_LEXER_UNIVERSAL_CHARS_H
#define VYQ_QVT_LEXER_UNIVERSAL_CHARS_H

#include <cstddef>

// The identifier being scanned holds a universal character name or a multibyte character.
extern int id_contains_ucn_or_multibyte_char;

// Reads the universal character name at *place (a backslash and u or U), leaving *place after
// it, and returns its code point. With report, its validity (for an identifier, at its start)
// is checked by the current language's rules.
unsigned long scan_universal_character(char** place, int for_identifier, int at_identifier_start, int report);
// The code point is on the current standard's identifier list (and may begin one at a start).
int ucn_is_identifier_char(unsigned long code, int at_identifier_start);
// A character outside the basic source character set.
int is_nonstandard_character(unsigned long code);
// The canonical spelling of the identifier text .. text + *length: characters above 127 as
// universal character names in lower-case hexadecimal. Returns a buffer reused by the next call.
const char* make_canonical_identifier(const char* text, size_t* length);

#endif
