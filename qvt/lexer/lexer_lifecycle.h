// The lexer's set-up at its four stages (process, compilation, translation unit, end) and the
// character tables the scanner reads, built from the locale's classification at start-up.
#ifndef VYQ_QVT_LEXER_LEXER_LIFECYCLE_H
#define VYQ_QVT_LEXER_LEXER_LIFECYCLE_H

// Indexed by the signed character value plus 128: bytes 128-255 first, then 0-127.
extern int is_id_char[256];
extern int is_id_char_no_mbc[256];
extern int is_raw_string_delimiter_char[256];
extern int char_ends_id[256];
extern int char_ends_number[256];
extern unsigned char pp_lexical_category[256];

inline int char_table_index(char c)
{
    return (int)(signed char)c + 128;
}

// The value of a hexadecimal digit (either case), -1 for another character.
inline int hex_digit_value(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

void lexical_one_time_init();
void lexical_init();
void lexical_trans_unit_init();
void lexical_trans_unit_wrapup();
void lexical_reset();
void lexical_pch_reset();
void lexical_cleanup();

#endif
