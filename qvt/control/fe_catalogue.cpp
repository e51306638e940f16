// The front end's diagnostic catalogue: both text tables and the tag table come from the one
// list in fe_diag_codes.def, so a code, its tag and its two texts cannot drift apart.
#include "qvt/control/fe_catalogue.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/qvt_callbacks.h"
#include "support/koi8.h"

namespace {

struct a_catalogue_row {
    int code;
    const char* tag; // null for an untagged word
    const char* english;
    const char* russian;
};

constexpr a_catalogue_row catalogue_rows[] = {
#define FE_TAGGED(code, tag, english, russian) {code, #tag, english, russian##_koi8},
#define FE_TAGGED_E(code, tag, english) {code, #tag, english, english},
#define FE_WORD(code, name, english, russian) {code, nullptr, english, russian##_koi8},
#define FE_WORD_E(code, name, english) {code, nullptr, english, english},
#include "qvt/control/fe_diag_codes.def"
};

consteval bool rows_are_in_code_order()
{
    int previous = -1;
    for (const a_catalogue_row& row : catalogue_rows) {
        if (row.code <= previous || row.code > ec_last_code) {
            return false;
        }
        previous = row.code;
    }
    return true;
}
static_assert(rows_are_in_code_order(), "catalogue rows must be unique, in order, below 3352");

consteval std::array<const char*, error_code_table_size> make_texts(bool russian)
{
    std::array<const char*, error_code_table_size> texts{};
    for (const a_catalogue_row& row : catalogue_rows) {
        texts[row.code] = russian ? row.russian : row.english;
    }
    return texts;
}

consteval int count_tags()
{
    int n = 0;
    for (const a_catalogue_row& row : catalogue_rows) {
        n += row.tag != nullptr;
    }
    return n;
}

constexpr int tag_count = count_tags();

// Plain byte order, as strcmp gives it at run time.
consteval bool tag_before(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        a++;
        b++;
    }
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

// A bottom-up merge sort: std::sort over thousands of tags exceeds the compiler's budget for
// constant evaluation, this needs a fraction of it.
consteval std::array<an_error_tag_entry, tag_count> make_tags()
{
    std::array<an_error_tag_entry, tag_count> tags{};
    std::array<an_error_tag_entry, tag_count> merged{};
    int n = 0;
    for (const a_catalogue_row& row : catalogue_rows) {
        if (row.tag != nullptr) {
            tags[n++] = {row.tag, row.code};
        }
    }
    for (int width = 1; width < tag_count; width *= 2) {
        for (int low = 0; low < tag_count; low += 2 * width) {
            int middle = std::min(low + width, tag_count);
            int high = std::min(low + 2 * width, tag_count);
            int left = low;
            int right = middle;
            for (int out = low; out < high; out++) {
                bool take_right =
                    left == middle || (right < high && tag_before(tags[right].tag, tags[left].tag));
                merged[out] = take_right ? tags[right++] : tags[left++];
            }
        }
        tags = merged;
    }
    return tags;
}

constexpr std::array<an_error_tag_entry, tag_count> sorted_tags = make_tags();

// Converted texts are kept per code, so a Russian UTF-8 run converts each text once.
const char* converted_texts[error_code_table_size];

struct a_label_fill_in {
    const char* label;
    int code_if_set;
    int code_if_not_set;
};

constexpr a_label_fill_in label_fill_ins[] = {
    {"managed", ec_label_managed, ec_label_cx},
    {"C++/CLI", ec_label_cli, ec_label_cx_mapping},
    {"default", ec_label_default, ec_label_cli_mapping},
    {"cli::array", ec_label_cli_array, ec_label_platform_array},
    {"C++/CLI array", ec_label_cli_array_words, ec_label_cx_array_words},
    {"System", ec_label_system, ec_label_platform},
    {"gcnew", ec_label_gcnew, ec_label_ref_new},
};

} // namespace

constinit const std::array<const char*, error_code_table_size> tuvo_message_text_eng =
    make_texts(false);
constinit const std::array<const char*, error_code_table_size> tuvo_message_text_rus =
    make_texts(true);
const std::array<const char*, error_code_table_size>* message_text = &tuvo_message_text_eng;
int tuvo_need_convert_koi8_to_utf8 = 0;

const an_error_tag_entry* const error_tags = sorted_tags.data();
const int error_tags_count = tag_count;

const char* error_text(int code)
{
    if (code < 0 || code > ec_last_code) {
        fe_assert_fail("error_text: ", "invalid error code");
    }
    const char* text = (*message_text)[code];
    if (text == nullptr) {
        fe_assert_fail("error_text: ", "code has no text");
    }
    if (tuvo_need_convert_koi8_to_utf8) {
        if (converted_texts[code] == nullptr) {
            converted_texts[code] = qvt_callback_ConvertStringFromKOI8RToUTF8(text);
        }
        text = converted_texts[code];
    }
    return text;
}

void tuvo_set_lang_rus_koi8()
{
    message_text = &tuvo_message_text_rus;
    tuvo_need_convert_koi8_to_utf8 = 0;
}

void tuvo_set_lang_rus_utf8()
{
    message_text = &tuvo_message_text_rus;
    tuvo_need_convert_koi8_to_utf8 = 1;
}

void tuvo_set_lang_eng()
{
    message_text = &tuvo_message_text_eng;
    tuvo_need_convert_koi8_to_utf8 = 0;
}

int error_code_of_tag(const char* tag)
{
    int low = 0;
    int high = error_tags_count;
    while (low < high) {
        int probe = (low + high) / 2;
        int c = strcmp(tag, error_tags[probe].tag); // strcmp compares as unsigned char
        if (c < 0) {
            high = probe;
        } else if (c > 0) {
            low = probe + 1;
        } else {
            return error_tags[probe].code;
        }
    }
    return -1;
}

const char* error_tag_of_code(int code)
{
    for (int i = 0; i < error_tags_count; i++) {
        if (error_tags[i].code == code) {
            return error_tags[i].tag;
        }
    }
    return nullptr;
}

const char* label_fill_in_text(const char* label, unsigned long label_length)
{
    for (const a_label_fill_in& entry : label_fill_ins) {
        if (strlen(entry.label) == label_length && strncmp(entry.label, label, label_length) == 0) {
            return error_text(use_cppcli_fill_ins ? entry.code_if_set : entry.code_if_not_set);
        }
    }
    return nullptr;
}
