// The host environment's character encodings. Text inside the front end is UTF-8; the locale's
// encoding is met in sources and file names, the system's one-byte form only at file-system calls.
#include "qvt/control/fe_host_encoding.h"

#include <clocale>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/il/il_seq.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/types/target_config.h"

a_unicode_source_kind_tag default_unicode_source_kind = usk_none;
int check_for_byte_order_mark = 1;
int locale_already_set = 0;

// The reusable buffers start at these sizes and grow with the text.
static a_text_buffer* utf8_output_buffer;
static a_text_buffer* display_buffer;
static a_text_buffer* formatted_name_buffer;
static a_text_buffer* internal_name_buffer;
static a_text_buffer* written_name_buffer;

a_text_buffer* reusable_text_buffer(a_text_buffer** tb, size_t initial_size)
{
    if (*tb == nullptr) {
        *tb = alloc_text_buffer(initial_size);
    }
    reset_text_buffer(*tb);
    return *tb;
}

static const char* terminated_text(a_text_buffer* tb)
{
    add_to_text_buffer(tb, "", 1);
    return tb->buffer;
}

// The UTF-8 sequence rule: the byte length of the character at s; an invalid sequence is its
// first byte with every continuation byte that directly follows it.
static int utf8_sequence_length(const unsigned char* s, int* invalid)
{
    unsigned c = s[0];
    if (c < 0x80) {
        return 1;
    }
    int continuations = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    if (continuations > 0) {
        int i = 1;
        while (i <= continuations && (s[i] & 0xC0) == 0x80) {
            i++;
        }
        if (i > continuations) {
            return continuations + 1;
        }
    }
    int n = 1;
    while ((s[n] & 0xC0) == 0x80) {
        n++;
    }
    *invalid = 1;
    return n;
}

static unsigned long utf8_decode(const unsigned char* s, int length)
{
    static constexpr unsigned char lead_mask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    unsigned long code = s[0] & lead_mask[length];
    for (int i = 1; i < length; i++) {
        code = (code << 6) | (s[i] & 0x3F);
    }
    return code;
}

void reset_host_encoding()
{
    utf8_output_buffer = display_buffer = formatted_name_buffer = nullptr;
    internal_name_buffer = written_name_buffer = nullptr;
    locale_already_set = 0;
    check_for_byte_order_mark = 1;
    default_unicode_source_kind = usk_none;
}

a_unicode_source_kind_tag check_source_byte_order_mark(FILE* f, const char* name)
{
    if (!check_for_byte_order_mark) {
        return usk_none;
    }
    a_unicode_source_kind_tag kind = default_unicode_source_kind;
    int c = getc(f);
    if (c == 0xEF || c == 0xFE || c == 0xFF) {
        int c2 = getc(f);
        bool reposition = false;
        if (c == 0xEF && c2 == 0xBB) {
            if (getc(f) == 0xBF) {
                kind = usk_utf8;
            } else {
                reposition = true;
            }
        } else if (c == 0xFF && c2 == 0xFE) {
            kind = usk_utf16_le;
        } else if (c == 0xFE && c2 == 0xFF) {
            kind = usk_utf16_be;
        } else {
            reposition = true;
        }
        if (reposition && fseek(f, 0, SEEK_SET) != 0) {
            an_open_file_result result = {0, 0};
            file_open_error(es_catastrophe, ec_file_kind_source, name, &result);
        }
    } else if (c != EOF && ungetc(c, f) == EOF) {
        fe_assert_fail("check_source_byte_order_mark:", "cannot push back the first byte");
    }
    if (kind == usk_utf16_le || kind == usk_utf16_be) {
        an_open_file_result result = {0, 0};
        file_open_error(es_catastrophe, ec_tuvo_utf16_not_supported, name, &result);
    }
    return kind;
}

void set_multibyte_locale()
{
    if (locale_already_set) {
        return;
    }
    const char* locale = qvt_callback_GetLocaleForInput();
    if (setlocale(LC_CTYPE, locale) == nullptr) {
        str_catastrophe(ec_bad_multibyte_char_locale, locale != nullptr ? locale : "");
    }
    locale_already_set = 1;
}

int f_mbc_length(const char* text, int* error, int use_locale)
{
    int invalid = 0;
    int length;
    if (use_locale) {
        length = mblen(text, MB_CUR_MAX);
        if (length <= 0) {
            invalid = *text != '\0';
            length = 1;
        }
    } else {
        length = utf8_sequence_length((const unsigned char*)text, &invalid);
    }
    if (invalid && error != nullptr) {
        *error = 1;
    }
    return length;
}

int mbc_to_wide_char(const char* text, unsigned long* code, int* error, int use_locale)
{
    int invalid = 0;
    int length;
    if (use_locale) {
        wchar_t wc;
        length = mbtowc(&wc, text, MB_CUR_MAX);
        if (length < 0) {
            invalid = 1;
            length = 1;
            *code = 0;
        } else {
            *code = (unsigned long)wc;
            length = length == 0 ? 1 : length;
        }
    } else {
        length = utf8_sequence_length((const unsigned char*)text, &invalid);
        *code = invalid ? 0 : utf8_decode((const unsigned char*)text, length);
    }
    if (invalid && error != nullptr) {
        *error = 1;
    }
    return length;
}

int unicode_to_utf8(unsigned long code, char* out)
{
    unsigned char* o = (unsigned char*)out;
    if (code < 0x80) {
        o[0] = (unsigned char)code;
        return 1;
    }
    if (code < 0x800) {
        o[0] = (unsigned char)(0xC0 | (code >> 6));
        o[1] = (unsigned char)(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        o[0] = (unsigned char)(0xE0 | (code >> 12));
        o[1] = (unsigned char)(0x80 | ((code >> 6) & 0x3F));
        o[2] = (unsigned char)(0x80 | (code & 0x3F));
        return 3;
    }
    code &= 0x1FFFFF;
    o[0] = (unsigned char)(0xF0 | (code >> 18));
    o[1] = (unsigned char)(0x80 | ((code >> 12) & 0x3F));
    o[2] = (unsigned char)(0x80 | ((code >> 6) & 0x3F));
    o[3] = (unsigned char)(0x80 | (code & 0x3F));
    return 4;
}

int ucn_to_utf16(unsigned long code, unsigned short* out)
{
    if (code < 0x10000) {
        out[0] = (unsigned short)code;
        return 1;
    }
    if (code > 0x10FFFF) {
        return 0;
    }
    code -= 0x10000;
    out[0] = (unsigned short)(0xD800 + (code >> 10));
    out[1] = (unsigned short)(0xDC00 + (code & 0x3FF));
    return 2;
}

// The locale converts what it can encode, so -E output of a source with a byte-order mark keeps
// its characters; only the rest become '?'.
int unicode_to_multibyte_char(unsigned long code, char* out, int* error)
{
    if (code <= (unsigned long)WCHAR_MAX) {
        (void)wctomb(nullptr, 0);
        int n = wctomb(out, (wchar_t)code);
        if (n > 0) {
            return n;
        }
    }
    out[0] = '?';
    *error = 1;
    return 1;
}

const char* multibyte_chars_to_utf8(const char* text, unsigned long* length, int* error)
{
    unsigned long in_length = *length;
    size_t initial = in_length * 2 > 1024 ? in_length * 2 : 1024;
    a_text_buffer* tb = reusable_text_buffer(&utf8_output_buffer, initial);
    // The encoding may have shift states; every conversion starts from the initial one.
    (void)mbtowc(nullptr, nullptr, 0);
    unsigned long i = 0;
    while (i < in_length) {
        char bytes[4];
        int out_length;
        wchar_t wc;
        int n = mbtowc(&wc, text + i, in_length - i);
        if (n < 0) {
            *error = 1;
            bytes[0] = '\0';
            out_length = 1;
            n = 1;
        } else {
            out_length = unicode_to_utf8((unsigned long)wc, bytes);
            n = n == 0 ? 1 : n;
        }
        add_to_text_buffer(tb, bytes, (size_t)out_length);
        i += (unsigned long)n;
    }
    *length = tb->size;
    return terminated_text(tb);
}

unsigned long long extract_character_from_string(const char* text, int count)
{
    const unsigned char* s = (const unsigned char*)text;
    unsigned long long mask = targ_char_bit >= 64 ? ~0ull : (1ull << targ_char_bit) - 1;
    unsigned long long value = 0;
    for (int i = 0; i < count; i++) {
        int at = targ_little_endian ? count - 1 - i : i;
        value = (value << targ_char_bit) | (s[at] & mask);
    }
    return value;
}

const char* file_name_in_internal_encoding(const char* name)
{
    const char* p = name;
    while (*p != '\0' && (unsigned char)*p < 0x80) {
        p++;
    }
    if (*p == '\0') {
        return name;
    }
    a_text_buffer* tb = reusable_text_buffer(&internal_name_buffer, 256);
    (void)mbtowc(nullptr, nullptr, 0);
    for (p = name; *p != '\0';) {
        char bytes[4];
        int out_length = 1;
        wchar_t wc;
        int n = mbtowc(&wc, p, MB_CUR_MAX);
        if (n <= 0) {
            bytes[0] = '?';
            n = 1;
        } else {
            out_length = unicode_to_utf8((unsigned long)wc, bytes);
        }
        add_to_text_buffer(tb, bytes, (size_t)out_length);
        p += n;
    }
    add_to_text_buffer(tb, "", 1);
    char* result = (char*)alloc_general(tb->size);
    memcpy(result, tb->buffer, tb->size);
    return result;
}

// A substituted '?' would make the system open some other file, so a name without an exact
// one-byte form has no external name at all.
const char* file_name_in_external_encoding(const char* name)
{
    const unsigned char* p = (const unsigned char*)name;
    while (*p != '\0' && *p < 0x80) {
        p++;
    }
    if (*p == '\0') {
        return name;
    }
    size_t length = strlen(name);
    char* result = (char*)alloc_general(length + 1);
    size_t out = 0;
    for (p = (const unsigned char*)name; *p != '\0';) {
        int invalid = 0;
        int n = utf8_sequence_length(p, &invalid);
        unsigned long code = invalid ? ~0ul : utf8_decode(p, n);
        if (code > 0xFF) {
            free_general(result, length + 1);
            return nullptr;
        }
        result[out++] = (char)code;
        p += n;
    }
    result[out] = '\0';
    return result;
}

static void add_display_form(a_text_buffer* tb, const char* name)
{
    for (const unsigned char* p = (const unsigned char*)name; *p != '\0';) {
        int invalid = 0;
        int n = utf8_sequence_length(p, &invalid);
        add_to_text_buffer(tb, n == 1 && *p < 0x80 ? (const char*)p : "?", 1);
        p += n;
    }
}

const char* format_file_name(const char* name)
{
    a_text_buffer* tb = reusable_text_buffer(&formatted_name_buffer, 256);
    add_display_form(tb, name);
    return terminated_text(tb);
}

void write_file_name_to_text_buffer(const char* name, a_text_buffer* tb, int escape,
                                    int printable_only)
{
    a_text_buffer* shown = reusable_text_buffer(&display_buffer, 1024);
    add_display_form(shown, name);
    for (size_t i = 0; i < shown->size; i++) {
        unsigned char c = (unsigned char)shown->buffer[i];
        if (printable_only && (c < 0x20 || c == 0x7F)) {
            char octal[8];
            if (c == '\n') {
                add_to_text_buffer(tb, "\\n", 2);
            } else {
                snprintf(octal, sizeof(octal), "\\%03o", c & ((1u << CHAR_BIT) - 1));
                add_to_text_buffer(tb, octal, 4);
            }
            continue;
        }
        if (escape && (c == '"' || c == '\\')) {
            add_to_text_buffer(tb, "\\", 1);
        }
        add_to_text_buffer(tb, (const char*)&shown->buffer[i], 1);
    }
}

void write_file_name(const char* name, FILE* f, int escape, int printable_only)
{
    a_text_buffer* tb = reusable_text_buffer(&written_name_buffer, 256);
    write_file_name_to_text_buffer(name, tb, escape, printable_only);
    fwrite(tb->buffer, 1, tb->size, f);
}

// VYQ_PENDING("module names of source files"): the source-file record has no module name until
// modules are built, so a module's file is shown by its name alone.
const char* format_source_file_name(const a_source_file* file, int full_name, int quote)
{
    a_text_buffer* tb = reusable_text_buffer(&formatted_name_buffer, 256);
    if (quote) {
        add_to_text_buffer(tb, "\"", 1);
    }
    add_display_form(tb, full_name ? file->full_name : file->file_name);
    if (quote) {
        add_to_text_buffer(tb, "\"", 1);
    }
    return terminated_text(tb);
}
