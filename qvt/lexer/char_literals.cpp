// Character and string literal conversion. Values are combined in 64 bits and cut to the target's widths
// from the target configuration, never the host's char or wchar_t: SPARC's signed plain char
// and its first-character-most-significant multi-character constants come from there.
#include "qvt/lexer/char_literals.h"

#include <cstdio>
#include <cstring>

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_const_value.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_type.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_cache.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/universal_chars.h"
#include "qvt/types/target_config.h"
#include "support/ice.h"

namespace {

// One literal being converted: where its next source character stands, and the code units an
// earlier character made that are still to be delivered.
struct a_char_conversion_state {
    char* at;
    an_error_code* err_code;
    char** err_place;
    unsigned char pending_bytes[8];
    int pending_count;
    int pending_index;
    unsigned long pending_unit;
    int has_pending_unit;
    int split_utf16;       // values beyond the element go out as surrogate pairs
    int bytes_as_they_are; // the text was converted before
};

void init_state(a_char_conversion_state* s, char* at, an_error_code* err_code, char** err_place)
{
    s->at = at;
    s->err_code = err_code;
    s->err_place = err_place;
    s->pending_count = 0;
    s->pending_index = 0;
    s->has_pending_unit = 0;
    s->split_utf16 = 0;
    s->bytes_as_they_are = 0;
}

int anything_pending(const a_char_conversion_state* s)
{
    return s->pending_index < s->pending_count || s->has_pending_unit;
}

void note_error(a_char_conversion_state* s, an_error_code code, char* place)
{
    if (*s->err_code == ec_no_error) {
        *s->err_code = code;
        *s->err_place = place;
    }
}

void warn_at(an_error_severity severity, an_error_code code, const char* place)
{
    a_source_position pos;
    conv_line_loc_to_source_pos(place, &pos);
    pos_diagnostic(severity, code, &pos);
}

unsigned long long mask_of(unsigned width)
{
    return width >= 64 ? ~0ull : (1ull << width) - 1;
}

// The first byte of the narrow encoding of code; the others wait in the state.
unsigned long long conv_unicode_literal_char(a_char_conversion_state* s, unsigned long code, int force_utf8,
                                             const char* place)
{
    if (code < 0x80) {
        return code; // in every code page
    }
    if (gnu_mode || force_utf8 || curr_file_unicode_source_kind != usk_none) {
        char bytes[4];
        int n = unicode_to_utf8(code, bytes);
        s->pending_count = n;
        s->pending_index = 1;
        memcpy(s->pending_bytes, bytes, (size_t)n);
        return (unsigned char)bytes[0];
    }
    // This system has no code page of its own to ask.
    char hex[24];
    snprintf(hex, sizeof hex, "%lx", code);
    a_source_position pos;
    conv_line_loc_to_source_pos(place, &pos);
    pos_st_warning(ec_bad_unicode_char_in_string, &pos, hex);
    return '?';
}

// A decoded character above the element: a surrogate pair when splitting, else cut with
// warning 27.
unsigned long long fit_element(a_char_conversion_state* s, unsigned long long value, unsigned width,
                               int numeric_escape, const char* place)
{
    if (value <= mask_of(width)) {
        return value;
    }
    unsigned short units[2];
    if (s->split_utf16 && !numeric_escape && ucn_to_utf16((unsigned long)value, units) == 2) {
        s->pending_unit = units[1];
        s->has_pending_unit = 1;
        return units[0];
    }
    an_error_severity severity = es_warning;
    if (numeric_escape && strict_ansi_mode && C_dialect != C_dialect_cplusplus) {
        severity = (an_error_severity)strict_ansi_error_severity;
    }
    warn_at(severity, ec_bad_character_value, place);
    return value & mask_of(width);
}

// An invalid multibyte sequence: "?" after the diagnostic.
unsigned long long bad_multibyte_char(const char* place)
{
    warn_at(es_discretionary_error, ec_bad_multibyte_char, place);
    return '?';
}

// The next value of the literal, masked to the element width (conv_single_char). narrow: a
// plain or u8 literal, whose characters become bytes.
unsigned long long conv_single_char(a_char_conversion_state* s, int process_escapes, unsigned width, int narrow,
                                    int utf8)
{
    if (s->pending_index < s->pending_count) {
        return s->pending_bytes[s->pending_index++] & mask_of(width);
    }
    if (s->has_pending_unit) {
        s->has_pending_unit = 0;
        return s->pending_unit & mask_of(width);
    }
    char* place = s->at;
    unsigned long long value;
    int numeric_escape = 0;
    if (place[0] == '\0' && s->bytes_as_they_are) {
        s->at += 1;
        return 0;
    }
    if (place[0] == '\0') {
        VYQ_CHECK(place[1] == (char)lec_source_nul, "conv_single_char: bad lexical escape");
        s->at += 2;
        return 0;
    }
    if (place[0] != '\\' || !process_escapes) {
        unsigned char byte = (unsigned char)place[0];
        s->at += 1;
        if (byte < 0x80) {
            return byte;
        }
        if (narrow && (s->bytes_as_they_are || (!utf8 && tuvo_always_non_multibyte_in_ordinary_literals_enabled))) {
            return byte;
        }
        if (!multibyte_chars) {
            // A byte of a u8 literal is a Latin-1 code point.
            return utf8 ? conv_unicode_literal_char(s, byte, 1, place) : byte;
        }
        unsigned long code = 0;
        int error = 0;
        int n = mbc_to_wide_char(place, &code, &error, curr_file_unicode_source_kind == usk_none);
        if (error || n <= 0) {
            return !narrow && s->bytes_as_they_are ? byte : bad_multibyte_char(place);
        }
        s->at = place + n;
        if (utf8) {
            return conv_unicode_literal_char(s, code, 1, place);
        }
        if (narrow) {
            // A plain literal keeps the character's bytes.
            s->pending_count = n;
            s->pending_index = 1;
            memcpy(s->pending_bytes, place, (size_t)n);
            return byte;
        }
        return fit_element(s, code, width, 0, place);
    }
    char e = place[1];
    if (e == '\0') {
        // A NUL byte of the source escaped: the NUL character.
        VYQ_CHECK(place[2] == (char)lec_source_nul, "conv_single_char: bad lexical escape");
        s->at = place + 3;
        warn_at(es_warning, ec_unrecognized_char_escape, place);
        return 0;
    }
    s->at += 2;
    switch (e) {
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7':
        value = (unsigned long long)(e - '0');
        for (int i = 1; i < 3 && *s->at >= '0' && *s->at <= '7'; ++i) {
            value = value * 8 + (unsigned long long)(*s->at++ - '0');
        }
        numeric_escape = 1;
        break;
    case 'x': {
        if (hex_digit_value(*s->at) < 0) {
            if (C_dialect == C_dialect_old_c) {
                warn_at(es_warning, ec_bad_hex_digit, place);
            } else {
                note_error(s, ec_bad_hex_digit, place);
            }
            return 'x';
        }
        value = 0;
        for (int d; (d = hex_digit_value(*s->at)) >= 0; ++s->at) {
            value = value * 16 + (unsigned long long)d; // overflow shows as a value out of range
            if (value > mask_of(width) && value > 0xFFFFFFFFFFFFFFull) {
                value = ~0ull;
            }
        }
        numeric_escape = 1;
        break;
    }
    case 'a':
        if (C_dialect == C_dialect_old_c) {
            warn_at(es_warning, ec_unrecognized_char_escape, place);
            return 'a';
        }
        return 7;
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    case 'e':
    case 'E':
        if (gnu_mode) {
            return 27;
        }
        warn_at(es_warning, ec_unrecognized_char_escape, place);
        return (unsigned char)e;
    case '\'': case '"': case '?': case '\\':
        return (unsigned char)e;
    case 'u':
    case 'U':
        if (universal_character_names_allowed) {
            s->at = place;
            unsigned long code = scan_universal_character(&s->at, 0, 0, 1);
            if (narrow) {
                return conv_unicode_literal_char(s, code, utf8, place);
            }
            value = code;
            break;
        }
        warn_at(es_warning, ec_unrecognized_char_escape, place);
        return (unsigned char)e;
    default:
        warn_at(es_warning, ec_unrecognized_char_escape, place);
        return (unsigned char)e;
    }
    return fit_element(s, value, width, numeric_escape, place);
}

long long sign_extend(unsigned long long value, unsigned width)
{
    if (width >= 64) {
        return (long long)value;
    }
    unsigned long long sign = 1ull << (width - 1);
    value &= mask_of(width);
    return (long long)((value ^ sign) - sign);
}

} // namespace

void conv_char_literal(long unit_count, an_error_code* err_code, char** err_place)
{
    *err_code = ec_no_error;
    *err_place = nullptr;
    char* start = start_of_curr_token;
    char* p = start;
    a_literal_char_kind kind = lck_plain;
    int is_u8 = 0;
    if (p[0] == 'L') {
        kind = lck_wide;
        ++p;
    } else if (p[0] == 'u' && p[1] == '8') {
        is_u8 = 1;
        kind = char8_t_enabled ? lck_utf8 : lck_plain;
        p += 2;
    } else if (p[0] == 'u') {
        kind = lck_utf16;
        ++p;
    } else if (p[0] == 'U') {
        kind = lck_utf32;
        ++p;
    }
    VYQ_CHECK(*p == '\'', "conv_char_literal: bad prefix");
    char* contents = p + 1;
    char* close = end_of_curr_token;
    VYQ_CHECK(*close == '\'', "conv_char_literal: no closing quote");
    const unsigned char_bit = (unsigned)targ_char_bit;
    const unsigned int_width = char_bit * (unsigned)targ_sizeof_int;
    unsigned width = char_bit;
    int is_signed = targ_has_signed_chars;
    if (kind == lck_wide) {
        width = char_bit * (unsigned)targ_sizeof_wchar_t;
        is_signed = int_kind_is_signed[targ_wchar_t_int_kind];
    } else if (kind == lck_utf32) {
        width = char_bit * (unsigned)targ_sizeof_char32_t;
        is_signed = 0;
    } else if (kind == lck_utf16) {
        width = 64; // checked against one UTF-16 unit below
        is_signed = 0;
    } else if (is_u8 && char8_t_enabled) {
        is_signed = 0;
    }
    a_char_conversion_state cursor;
    init_state(&cursor, contents, err_code, err_place);
    const int narrow = kind == lck_plain || is_u8;
    unsigned long long value = 0;
    long count = 0;
    int too_many = 0;
    int not_utf16 = 0;
    int cplusplus = C_dialect == C_dialect_cplusplus;
    while (cursor.at < close || anything_pending(&cursor)) {
        unsigned long long ch = conv_single_char(&cursor, 1, width, narrow, is_u8);
        long i = count++;
        if (kind == lck_plain || is_u8) {
            if (is_u8 && i == 1) {
                too_many = 1;
            } else if (!is_u8 && i == (long)targ_sizeof_int && !gnu_mode) {
                too_many = 1;
            }
            if (targ_char_constant_first_char_most_significant) {
                // As the cross gcc does: the characters side by side, a lone one sign-extended
                // below.
                value = (value << width) | (ch & mask_of(width));
            } else {
                unsigned long long piece = is_signed ? (unsigned long long)sign_extend(ch, width) : ch;
                value = (value & mask_of((unsigned)i * width)) + (piece << ((unsigned)i * width));
            }
        } else if (kind == lck_wide) {
            if (i == 0) {
                value = ch;
            }
        } else {
            if (i == 1 && ((cplusplus && !gnu_mode) || clang_mode)) {
                too_many = 1;
            }
            if (kind == lck_utf16 && !too_many && ch > 0xFFFF) {
                not_utf16 = 1;
            }
            value = ch;
        }
    }
    if (count == 1 && is_signed && narrow && targ_char_constant_first_char_most_significant) {
        value = (unsigned long long)sign_extend(value, width);
    }
    if (unit_count > 1 && count == 1 && kind != lck_utf32) {
        unit_count = 1;
    }
    if (not_utf16) {
        if (*err_code == ec_no_error) {
            *err_code = ec_no_char16_t_representation;
            *err_place = contents;
        }
        set_error_constant(&const_for_curr_token);
        return;
    }
    if (too_many) {
        *err_code = is_u8 ? ec_utf8_char_lit_too_long : ec_too_many_characters;
        *err_place = start;
        set_error_constant(&const_for_curr_token);
        return;
    }
    if (count > 1) {
        if (gnu_mode && (kind == lck_plain || is_u8) && count > (long)targ_sizeof_int) {
            value &= mask_of(int_width);
            pos_warning(ec_leading_character_ignored_in_char_literal, &pos_curr_token);
        } else {
            pos_warning(kind == lck_plain && !is_u8 ? ec_multi_char_literal : ec_too_many_characters,
                        &pos_curr_token);
        }
    }
    // The type and the value read in it.
    an_integer_kind int_kind = ik_int;
    a_type* type = nullptr;
    long long typed_value;
    if (kind == lck_wide) {
        int_kind = targ_wchar_t_int_kind;
        type = eff_wchar_t_type();
        typed_value = is_signed ? sign_extend(value, width) : (long long)(value & mask_of(width));
    } else if (kind == lck_utf16) {
        int_kind = targ_char16_t_int_kind;
        type = eff_char16_t_type();
        typed_value = (long long)(value & 0xFFFF);
    } else if (kind == lck_utf32) {
        int_kind = targ_char32_t_int_kind;
        type = eff_char32_t_type();
        typed_value = (long long)(value & mask_of(width));
    } else if (kind == lck_utf8) {
        int_kind = ik_unsigned_char;
        type = eff_char8_t_type();
        typed_value = (long long)(value & mask_of(width));
    } else if (cplusplus && unit_count == 1) {
        int_kind = ik_char;
        typed_value = sign_extend(value, is_signed ? width : 64);
        if (!is_signed) {
            typed_value = (long long)(value & mask_of(width));
        }
    } else {
        int_kind = ik_int;
        typed_value = sign_extend(value, int_width);
    }
    set_integer_constant(&const_for_curr_token, (long)typed_value, int_kind);
    if (type != nullptr) {
        const_for_curr_token.type = type;
    }
    const_for_curr_token.flags |= (unsigned)kind << cf_string_char_kind_shift;
}

namespace {

// The string being built: elements of the target's size, each written in the target's order.
struct a_string_builder {
    unsigned char* text;
    size_t capacity; // bytes
    size_t used;
    unsigned long element_size;
};

void append_element(a_string_builder* b, unsigned long long value)
{
    VYQ_CHECK(b->used + b->element_size <= b->capacity, "conv_string_literal: buffer overrun");
    const unsigned char_bit = (unsigned)targ_char_bit;
    for (unsigned long i = 0; i < b->element_size; ++i) {
        unsigned long piece = targ_little_endian ? i : b->element_size - 1 - i;
        b->text[b->used + i] = (unsigned char)(value >> (piece * char_bit));
    }
    b->used += b->element_size;
}

} // namespace

void conv_string_literal(char* start, char* end, int encoding_flags, long unit_count, an_error_code* err_code,
                         char** err_place, int bytes_as_they_are)
{
    VYQ_CHECK(encoding_flags & lef_string, "conv_string_literal: not a string");
    *err_code = ec_no_error;
    *err_place = nullptr;
    unsigned long element_size = 1;
    a_literal_char_kind kind = lck_plain;
    int is_u8 = 0;
    switch (encoding_flags & lef_prefix_mask) {
    case lef_plain:
        break;
    case lef_u8:
        is_u8 = 1;
        kind = char8_t_enabled ? lck_utf8 : lck_plain;
        break;
    case lef_u:
        element_size = targ_sizeof_char16_t;
        kind = lck_utf16;
        break;
    case lef_U:
        element_size = targ_sizeof_char32_t;
        kind = lck_utf32;
        break;
    case lef_L:
        element_size = targ_sizeof_wchar_t;
        kind = lck_wide;
        break;
    default:
        VYQ_ICE("conv_string_literal: bad prefix");
    }
    const unsigned width = (unsigned)targ_host_string_char_bit * (unsigned)element_size;
    a_string_builder b;
    b.element_size = element_size;
    b.capacity = (size_t)(unit_count + 1) * element_size;
    b.text = static_cast<unsigned char*>(alloc_text_of_string_literal(b.capacity));
    b.used = 0;
    int raw = (encoding_flags & lef_raw) != 0;
    // The line's changes inside a raw string, met in order of place.
    an_orig_line_modif* modif = orig_line_modif_list;
    while (raw && modif != nullptr && modif->place < start) {
        modif = modif->next;
    }
    a_char_conversion_state cursor;
    init_state(&cursor, start, err_code, err_place);
    cursor.split_utf16 = kind == lck_utf16 || kind == lck_wide;
    cursor.bytes_as_they_are = bytes_as_they_are;
    const int narrow = kind == lck_plain || is_u8;
    while (cursor.at < end || anything_pending(&cursor)) {
        char* place = cursor.at;
        if (raw && !anything_pending(&cursor)) {
            while (modif != nullptr && modif->place < place) {
                modif = modif->next;
            }
            if (modif != nullptr && modif->place == place) {
                int skip = 0;
                int trigraph_backslash = 0;
                for (; modif != nullptr && modif->place == place; modif = modif->next) {
                    char text[4];
                    int n = revert_orig_line_modif(modif, &trigraph_backslash, text, &skip);
                    for (int i = 0; i < n; ++i) {
                        append_element(&b, (unsigned char)text[i]);
                    }
                }
                cursor.at += skip;
                continue;
            }
        }
        append_element(&b, conv_single_char(&cursor, !raw && !bytes_as_they_are, width, narrow, is_u8));
    }
    append_element(&b, 0);
    unsigned long elements = (unsigned long)(b.used / element_size);
    clear_constant(&const_for_curr_token, ck_string);
    const_for_curr_token.type = string_literal_type((int)kind, elements);
    const_for_curr_token.variant.string.length = b.used;
    const_for_curr_token.variant.string.text = reinterpret_cast<const char*>(b.text);
    const_for_curr_token.flags |= (unsigned)kind << cf_string_char_kind_shift;
}

void set_literal_error_constant()
{
    set_error_constant(&const_for_curr_token);
}

static unsigned long element_size_of_prefix(int prefix)
{
    switch (prefix) {
    case lef_u: return targ_sizeof_char16_t;
    case lef_U: return targ_sizeof_char32_t;
    case lef_L: return targ_sizeof_wchar_t;
    default: return 1;
    }
}

static a_literal_char_kind char_kind_of_prefix(int prefix)
{
    switch (prefix) {
    case lef_plain: return lck_plain;
    case lef_u8: return char8_t_enabled ? lck_utf8 : lck_plain;
    case lef_u: return lck_utf16;
    case lef_U: return lck_utf32;
    case lef_L: return lck_wide;
    default: VYQ_ICE("concat_string_literals: bad kind");
    }
}

static unsigned char_kind_of(const a_constant* c)
{
    return c->flags >> cf_string_char_kind_shift;
}

void concat_string_literals(a_token_cache* cache, int prefix)
{
    const a_literal_char_kind kind = char_kind_of_prefix(prefix);
    const unsigned long element_size = element_size_of_prefix(prefix);
    // Room for every part: a plain part converted again takes at most an element per byte.
    size_t capacity = element_size;
    int error = 0;
    for (a_cached_token* t = cache->first; t != nullptr; t = t->next) {
        VYQ_CHECK(t->kind == tok_string_literal && t->extra_kind == ctek_constant,
                  "concat_string_literals: cached token is not a string");
        const a_constant* part = t->extra.constant;
        if (part->kind == ck_error) {
            error = 1;
            continue;
        }
        VYQ_CHECK(part->kind == ck_string, "concat_string_literals: constant not ck_string");
        unsigned part_kind = char_kind_of(part);
        if (part_kind == (unsigned)kind) {
            capacity += part->variant.string.length - element_size;
        } else if (part_kind == lck_plain) {
            capacity += (part->variant.string.length - 1) * element_size;
        } else {
            error = 1;
        }
    }
    if (error) {
        set_error_constant(&const_for_curr_token);
        return;
    }
    char* saved_char_loc = curr_char_loc;
    auto* text = static_cast<unsigned char*>(alloc_text_of_string_literal(capacity));
    size_t used = 0;
    for (a_cached_token* t = cache->first; t != nullptr; t = t->next) {
        const a_constant* part = t->extra.constant;
        const char* bytes = part->variant.string.text;
        size_t length = part->variant.string.length;
        if (char_kind_of(part) != (unsigned)kind) {
            // A plain part is read again as a part of the joined kind.
            an_error_code ignored;
            char* place;
            char* from = const_cast<char*>(bytes);
            conv_string_literal(from, from + length - 1, prefix | lef_string, (long)length - 1, &ignored, &place, 1);
            bytes = const_for_curr_token.variant.string.text;
            length = const_for_curr_token.variant.string.length;
        }
        VYQ_CHECK(used + length - element_size <= capacity - element_size, "concat_string_literals: overrun");
        memcpy(text + used, bytes, length - element_size);
        used += length - element_size;
    }
    memset(text + used, 0, element_size);
    used += element_size;
    clear_constant(&const_for_curr_token, ck_string);
    const_for_curr_token.type = string_literal_type((int)kind, (unsigned long)(used / element_size));
    const_for_curr_token.variant.string.length = used;
    const_for_curr_token.variant.string.text = reinterpret_cast<const char*>(text);
    const_for_curr_token.flags |= (unsigned)kind << cf_string_char_kind_shift;
    curr_char_loc = saved_char_loc;
}
