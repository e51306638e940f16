// Message language: the locale table (LC_ALL, LC_MESSAGES, LANG), its caching and the flags it
// sets; the KOI8-R code page and the conversion of single bytes and strings to UTF-8.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/koi8.h"
#include "support/tests/ui_test_state.h"
#include "support/ui_message.h"

namespace {

class UiLanguageTest : public UiMessageTest {};

const char* const kUnset = nullptr;

struct LocaleCase {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    int mode;
};

const LocaleCase kLocaleCases[] = {
    {kUnset, kUnset, kUnset, UI_LANG_ENGLISH_UTF8},
    {"en_US", kUnset, kUnset, UI_LANG_ENGLISH},
    {kUnset, kUnset, "en_US.UTF-8", UI_LANG_ENGLISH_UTF8},
    {"C", kUnset, kUnset, UI_LANG_ENGLISH_UTF8},
    {"C", kUnset, "ru_RU.KOI8-R", UI_LANG_ENGLISH_UTF8},
    {"ru_RU", kUnset, kUnset, UI_LANG_RUSSIAN_UTF8},
    {kUnset, kUnset, "ru_RU.koi8-r", UI_LANG_RUSSIAN_KOI8R},
    {kUnset, kUnset, "ru_RU.KOI8_R", UI_LANG_RUSSIAN_KOI8R},
    {kUnset, kUnset, "ru_RU.koi8r", UI_LANG_RUSSIAN_KOI8R},
    {kUnset, kUnset, "ru_RU.UTF-8", UI_LANG_RUSSIAN_UTF8},
    {kUnset, kUnset, "ru_RU.utf_8", UI_LANG_RUSSIAN_UTF8},
    {kUnset, kUnset, "ru_RU.utf8", UI_LANG_RUSSIAN_UTF8},
    {kUnset, kUnset, "ru_RU.CP1251", UI_LANG_ENGLISH_UTF8},
    {kUnset, kUnset, "ru_RU.UTF-8@x", UI_LANG_ENGLISH_UTF8},
    {kUnset, kUnset, "ru_UA.UTF-8", UI_LANG_ENGLISH_UTF8},
    {"", "ru_RU.KOI8-R", "en_US", UI_LANG_RUSSIAN_KOI8R},
    {"", "", "ru_RU.utf8", UI_LANG_RUSSIAN_UTF8},
    {"", "", "", UI_LANG_ENGLISH_UTF8},
    {kUnset, "en_US", "ru_RU", UI_LANG_ENGLISH},
};

void SetOrUnset(const char* name, const char* value)
{
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

// In the child: the mode as the exit status, or 100 when the flags disagree with it.
int LanguageOf(const LocaleCase& c)
{
    SetOrUnset("LC_ALL", c.lc_all);
    SetOrUnset("LC_MESSAGES", c.lc_messages);
    SetOrUnset("LANG", c.lang);
    ui_SetMessageLanguageByLocale();
    int mode = ui_GetMessagesLanguageByLocale();
    bool english = mode == UI_LANG_ENGLISH || mode == UI_LANG_ENGLISH_UTF8;
    bool convert = mode == UI_LANG_ENGLISH_UTF8 || mode == UI_LANG_RUSSIAN_UTF8;
    if (ui_IsLangEnglish != english || ui_OptionConvertKOI8ToUTF8 != convert) {
        return 100;
    }
    return mode;
}

TEST_F(UiLanguageTest, LocaleTable)
{
    for (const LocaleCase& c : kLocaleCases) {
        SCOPED_TRACE(testing::Message()
                     << (c.lc_all ? c.lc_all : "-") << " / "
                     << (c.lc_messages ? c.lc_messages : "-") << " / " << (c.lang ? c.lang : "-"));
        EXPECT_EXIT(_exit(LanguageOf(c)), testing::ExitedWithCode(c.mode), "");
    }
}

TEST_F(UiLanguageTest, LanguageIsDecidedOnce)
{
    EXPECT_EXIT(
        {
            unsetenv("LC_ALL");
            unsetenv("LC_MESSAGES");
            setenv("LANG", "ru_RU.KOI8-R", 1);
            int first = ui_GetMessagesLanguageByLocale();
            setenv("LC_ALL", "en_US", 1);
            int second = ui_GetMessagesLanguageByLocale();
            _exit(first == second ? first : 100);
        },
        testing::ExitedWithCode(UI_LANG_RUSSIAN_KOI8R), "");
}

struct SymbolCase {
    unsigned char koi8;
    const char* utf8;
};

const SymbolCase kSymbolCases[] = {
    {'A', "A"},  {'~', "~"},         {0x7f, "\x7f"}, {0xc1, "а"}, {0xe1, "А"},
    {0xa3, "ё"}, {0xb3, "Ё"},        {0xde, "ч"},    {0xff, "Ъ"}, {0xc0, "ю"},
    {0x80, "─"}, {0x9a, "\xc2\xa0"}, {0x9c, "°"},    {0xbf, "©"}, {0x95, "∙"},
};

TEST(UiLanguageKOI8R, SingleSymbols)
{
    for (const SymbolCase& c : kSymbolCases) {
        SCOPED_TRACE((int)c.koi8);
        EXPECT_STREQ(ui_ConvertSymbolFromKOI8RToUTF8((char)c.koi8), c.utf8);
    }
}

// The whole code page against the C library's own KOI8-R converter.
TEST(UiLanguageKOI8R, WholeCodePageMatchesIconv)
{
    iconv_t cd = iconv_open("UTF-8", "KOI8-R");
    if (cd == (iconv_t)-1) {
        GTEST_SKIP() << "no KOI8-R converter in the C library";
    }
    for (int b = 1; b < 256; b++) {
        char in[1] = {(char)b};
        char out[8] = {};
        char* inp = in;
        char* outp = out;
        size_t in_left = 1, out_left = sizeof(out) - 1;
        ASSERT_NE(iconv(cd, &inp, &in_left, &outp, &out_left), (size_t)-1) << b;
        EXPECT_STREQ(ui_ConvertSymbolFromKOI8RToUTF8((char)b), out) << b;
    }
    iconv_close(cd);
}

TEST(UiLanguageKOI8R, Strings)
{
    EXPECT_STREQ(ui_ConvertStringFromKOI8RToUTF8("ошибка"_koi8), "ошибка");
    EXPECT_STREQ(ui_ConvertStringFromKOI8RToUTF8("Ошибка в строке 12: ё"_koi8),
                 "Ошибка в строке 12: ё");
    EXPECT_STREQ(ui_ConvertStringFromKOI8RToUTF8(""), "");
    EXPECT_STREQ(ui_ConvertStringFromKOI8RToUTF8("plain"), "plain");
}

} // namespace
