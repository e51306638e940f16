// Skipping what stands between tokens: blanks, comments, and the lexical escapes the line reader
// and macro expansion put into the text, reading the next line where one ends.
#ifndef VYQ_QVT_LEXER_WHITE_SPACE_H
#define VYQ_QVT_LEXER_WHITE_SPACE_H

#include "qvt/il/il_seq.h"

struct a_source_line_modif;

enum : int {
    wsk_comment = 1,
    wsk_white_space = 2,
};
// What the last skip passed over (wsk_* bits); kept across skips while preserve_white_space_kind.
extern int kind_of_white_space_skipped;
extern int preserve_white_space_kind;
// The current line began inside a comment continued from the line before.
extern int curr_line_began_inside_comment;
extern a_source_line_modif* last_source_line_modif_exited_while_skipping_white_space;

// The last character of the line last left at its end (where the end of source sits).
extern a_source_position position_of_last_character_of_line;
// Advances curr_char_loc to the next token character.
void skip_white_space();

#endif
