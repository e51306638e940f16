// The front end's diagnostic catalogue: every code's English and Russian text and its tag, the
// choice of message language, and the lookups between tags and codes.
#ifndef VYQ_QVT_CONTROL_FE_CATALOGUE_H
#define VYQ_QVT_CONTROL_FE_CATALOGUE_H

#include <array>

// Codes of the catalogue, named by their tags (untagged words by their role). 3352 ends the
// table and has no text.
enum an_error_code : int {
#define FE_TAGGED(code, tag, english, russian) ec_##tag = code,
#define FE_TAGGED_E(code, tag, english) ec_##tag = code,
#define FE_WORD(code, name, english, russian) ec_##name = code,
#define FE_WORD_E(code, name, english) ec_##name = code,
#include "qvt/control/fe_diag_codes.def"
    ec_last_code = 3351,
    ec_end_of_codes = 3352,
};

inline constexpr int error_code_table_size = ec_end_of_codes + 1;

// One entry of the tag table.
struct an_error_tag_entry {
    const char* tag;
    int code;
};

extern const std::array<const char*, error_code_table_size> tuvo_message_text_eng;
extern const std::array<const char*, error_code_table_size> tuvo_message_text_rus;
// The table in use; English until a Russian setter runs.
extern const std::array<const char*, error_code_table_size>* message_text;
extern int tuvo_need_convert_koi8_to_utf8;

// The text of a code in the message language (converted to UTF-8 when asked); a code outside the
// table or one without a text is a consistency failure.
const char* error_text(int code);
void tuvo_set_lang_rus_koi8();
void tuvo_set_lang_rus_utf8();
// Back to English texts, as before the command line.
void tuvo_set_lang_eng();

// The tag table sorted by tag bytes, and its size.
extern const an_error_tag_entry* const error_tags;
extern const int error_tags_count;
// Binary search by the tag's bytes: its code, or -1 when no such tag exists.
int error_code_of_tag(const char* tag);
// The tag of a code, or null for an untagged word.
const char* error_tag_of_code(int code);

// The text of a "%[label]" fill-in (label_length bytes of the label, without brackets), chosen by
// use_cppcli_fill_ins; null for an unknown label.
const char* label_fill_in_text(const char* label, unsigned long label_length);

#endif
