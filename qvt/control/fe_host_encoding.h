// The host environment's character encodings: UTF-8 inside the front end, the locale's multibyte
// encoding of sources, the encoding of file names given to the system, and the display form.
#ifndef VYQ_QVT_CONTROL_FE_HOST_ENCODING_H
#define VYQ_QVT_CONTROL_FE_HOST_ENCODING_H

#include <cstddef>
#include <cstdio>

struct a_text_buffer;
struct a_source_file;

enum a_unicode_source_kind_tag : unsigned {
    usk_none = 0, // bytes in the locale's encoding
    usk_utf8 = 1,
    usk_utf16_le = 2,
    usk_utf16_be = 3,
};

extern a_unicode_source_kind_tag default_unicode_source_kind;
extern int check_for_byte_order_mark;
extern int locale_already_set;

// The defaults above; the reusable buffers went with the front end's memory.
void reset_host_encoding();
// *tb emptied for reuse, made at initial_size on first use; it grows with what is added.
a_text_buffer* reusable_text_buffer(a_text_buffer** tb, size_t initial_size);

// Applies the byte-order-mark rules to a source just opened: returns its kind with the stream
// placed after any mark. UTF-16 ends the compilation naming the file.
a_unicode_source_kind_tag check_source_byte_order_mark(FILE* f, const char* name);

// Sets the character-type locale that the compiler asks for (once).
void set_multibyte_locale();

// Byte length of the character at text: the locale's rule with use_locale, else the UTF-8
// sequence rule. An invalid character sets *error (when given).
int f_mbc_length(const char* text, int* error, int use_locale);
// The same, decoding the character into *code.
int mbc_to_wide_char(const char* text, unsigned long* code, int* error, int use_locale);
// Writes 1 to 4 bytes; values above 0x10FFFF are written from their low 21 bits.
int unicode_to_utf8(unsigned long code, char* out);
// 1 or 2 units (a surrogate pair); 0 above 0x10FFFF.
int ucn_to_utf16(unsigned long code, unsigned short* out);
// The character in the locale's multibyte encoding (out holds MB_LEN_MAX bytes); a character
// the locale cannot encode is written as '?' with *error set. Returns the bytes written.
int unicode_to_multibyte_char(unsigned long code, char* out, int* error);
// The locale's multibyte text of *length bytes in UTF-8, in a reusable buffer; *length becomes
// the output length. An invalid character writes a zero byte and sets *error.
const char* multibyte_chars_to_utf8(const char* text, unsigned long* length, int* error);
// The first count bytes packed into one value, in the target's byte order.
unsigned long long extract_character_from_string(const char* text, int count);

// A name in the locale's encoding as UTF-8 (undecodable characters become '?'); the name itself
// when all its bytes are below 0x80.
const char* file_name_in_internal_encoding(const char* name);
// A UTF-8 name as the system takes it, one byte per character; null when some character has no
// byte of its own (such a name is never handed to the system). The name itself when all its
// characters are single bytes.
const char* file_name_in_external_encoding(const char* name);

// Display forms: every byte below 0x80 kept, every other UTF-8 sequence shown as one '?'.
const char* format_file_name(const char* name);
void write_file_name_to_text_buffer(const char* name, a_text_buffer* tb, int escape,
                                    int printable_only);
void write_file_name(const char* name, FILE* f, int escape, int printable_only);
const char* format_source_file_name(const a_source_file* file, int full_name, int quote);

#endif
