// Message language from the locale variables, and KOI8-R to UTF-8 conversion of message texts.
#include <strings.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "support/ice.h"
#include "support/koi8.h"
#include "support/ui_message.h"
#include "support/ui_real.h"

bool ui_IsLangEnglish = false;
bool ui_OptionConvertKOI8ToUTF8 = false;

// The locale is inspected once: the answer must not change between two messages of one run.
static int ui_CachedLanguage = UI_LANG_UNKNOWN;

// The UTF-8 form of every byte, NUL-terminated, worked out at compile time so that converting a
// message is one table copy per byte.
struct ui_Utf8Code_r {
    char bytes[4];
    unsigned char length;
};

static constexpr ui_Utf8Code_r ui_EncodeUtf8(unsigned int cp)
{
    ui_Utf8Code_r code{};
    if (cp < 0x80) {
        code.bytes[0] = (char)cp;
        code.length = 1;
    } else if (cp < 0x800) {
        code.bytes[0] = (char)(0xc0 | (cp >> 6));
        code.bytes[1] = (char)(0x80 | (cp & 0x3f));
        code.length = 2;
    } else {
        code.bytes[0] = (char)(0xe0 | (cp >> 12));
        code.bytes[1] = (char)(0x80 | ((cp >> 6) & 0x3f));
        code.bytes[2] = (char)(0x80 | (cp & 0x3f));
        code.length = 3;
    }
    return code;
}

static constexpr std::array<ui_Utf8Code_r, 256> ui_MakeKOI8RTable()
{
    std::array<ui_Utf8Code_r, 256> table{};
    for (unsigned int b = 0; b < 256; b++) {
        table[b] = ui_EncodeUtf8(b < 128 ? b : koi8_HighHalf[b - 128]);
    }
    return table;
}

static constexpr std::array<ui_Utf8Code_r, 256> ui_KOI8RToUtf8 = ui_MakeKOI8RTable();

static_assert(ui_KOI8RToUtf8[0xc1].length == 2 &&
                  (unsigned char)ui_KOI8RToUtf8[0xc1].bytes[0] == 0xd0 &&
                  (unsigned char)ui_KOI8RToUtf8[0xc1].bytes[1] == 0xb0,
              "KOI8-R 0xc1 is U+0430");

static bool ui_IsOneOfIgnoringCase(const char* text, const char* const* variants, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        if (strcasecmp(text, variants[i]) == 0) {
            return true;
        }
    }
    return false;
}

static int ui_InspectLocale()
{
    // Read the variables themselves: the programs never call setlocale.
    static const char* const names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    const char* locale = nullptr;
    for (const char* name : names) {
        const char* value = getenv(name);
        if (value != nullptr && value[0] != '\0') {
            locale = value;
            break;
        }
    }
    if (locale == nullptr) {
        return UI_LANG_ENGLISH_UTF8;
    }
    if (strcmp(locale, "en_US") == 0) {
        return UI_LANG_ENGLISH;
    }
    if (strcmp(locale, "ru_RU") == 0) {
        return UI_LANG_RUSSIAN_UTF8;
    }
    static const char ru_prefix[] = "ru_RU.";
    if (strncmp(locale, ru_prefix, sizeof(ru_prefix) - 1) == 0) {
        const char* codeset = locale + sizeof(ru_prefix) - 1;
        static const char* const utf8[] = {"UTF-8", "UTF_8", "UTF8"};
        static const char* const koi8r[] = {"KOI8-R", "KOI8_R", "KOI8R"};
        if (ui_IsOneOfIgnoringCase(codeset, utf8, std::size(utf8))) {
            return UI_LANG_RUSSIAN_UTF8;
        }
        if (ui_IsOneOfIgnoringCase(codeset, koi8r, std::size(koi8r))) {
            return UI_LANG_RUSSIAN_KOI8R;
        }
    }
    return UI_LANG_ENGLISH_UTF8;
}

int ui_GetMessagesLanguageByLocale()
{
    if (ui_CachedLanguage == UI_LANG_UNKNOWN) {
        ui_CachedLanguage = ui_InspectLocale();
    }
    return ui_CachedLanguage;
}

void ui_SetMessageLanguageByLocale()
{
    switch (ui_GetMessagesLanguageByLocale()) {
    case UI_LANG_ENGLISH:
        ui_IsLangEnglish = true;
        ui_OptionConvertKOI8ToUTF8 = false;
        break;
    case UI_LANG_ENGLISH_UTF8:
        ui_IsLangEnglish = true;
        ui_OptionConvertKOI8ToUTF8 = true;
        break;
    case UI_LANG_RUSSIAN_KOI8R:
        ui_IsLangEnglish = false;
        ui_OptionConvertKOI8ToUTF8 = false;
        break;
    case UI_LANG_RUSSIAN_UTF8:
        ui_IsLangEnglish = false;
        ui_OptionConvertKOI8ToUTF8 = true;
        break;
    default:
        VYQ_ICE("unknown messages language");
    }
}

const char* ui_ConvertSymbolFromKOI8RToUTF8(char c)
{
    static char symbol[4];
    const ui_Utf8Code_r& code = ui_KOI8RToUtf8[(unsigned char)c];
    memcpy(symbol, code.bytes, sizeof(symbol));
    return symbol;
}

static size_t ui_ConvertedLength(const char* str)
{
    size_t length = 0;
    for (const unsigned char* p = (const unsigned char*)str; *p != '\0'; p++) {
        length += ui_KOI8RToUtf8[*p].length;
    }
    return length;
}

static char* ui_ConvertInto(char* dst, const char* str)
{
    for (const unsigned char* p = (const unsigned char*)str; *p != '\0'; p++) {
        const ui_Utf8Code_r& code = ui_KOI8RToUtf8[*p];
        memcpy(dst, code.bytes, code.length);
        dst += code.length;
    }
    *dst = '\0';
    return dst;
}

char* ui_ConvertStringFromKOI8RToUTF8(const char* str)
{
    char* result = (char*)ui_Malloc(ui_ConvertedLength(str) + 1);
    ui_ConvertInto(result, str);
    return result;
}

void ui_ConvertMessage(ui_Buffer_t* out_p, const char* text)
{
    size_t length = ui_ConvertedLength(text);
    char* dst = ui_BuffPrepareToAppendData(out_p, length);
    ui_ConvertInto(dst, text);
    out_p->used_size += length;
    ui_BuffCheck(out_p);
}
