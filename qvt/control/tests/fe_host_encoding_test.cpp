// Tests of the host environment's character encodings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <string>

#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/control/tests/fe_host_fixture.h"
#include "qvt/types/target_config.h"

namespace {

using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

class HostEncoding : public fe_host_test::HostFixture {
protected:
    void TearDown() override
    {
        setlocale(LC_CTYPE, "C");
        qvt_LocaleForInput = nullptr;
        HostFixture::TearDown();
    }

    void use_koi8_locale()
    {
        qvt_LocaleForInput = "ru_RU.KOI8-R";
        set_multibyte_locale();
        ASSERT_EQ(locale_already_set, 1);
    }
};

TEST_F(HostEncoding, ReadsByteOrderMarks)
{
    struct {
        const char* bytes;
        a_unicode_source_kind_tag default_kind;
        a_unicode_source_kind_tag kind;
        int first; // the first byte read after opening
    } cases[] = {
        {"\xEF\xBB\xBFx", usk_none, usk_utf8, 'x'},
        {"\xEF\xBB\x41", usk_none, usk_none, 0xEF},
        {"\xEF", usk_none, usk_none, 0xEF},
        {"\xFE\x41", usk_none, usk_none, 0xFE},
        {"ab", usk_none, usk_none, 'a'},
        {"", usk_none, usk_none, EOF},
        {"", usk_utf8, usk_utf8, EOF},
        {"ab", usk_utf8, usk_utf8, 'a'},
    };
    for (const auto& c : cases) {
        default_unicode_source_kind = c.default_kind;
        an_open_file_result result;
        a_unicode_source_kind_tag kind;
        FILE* f = open_source_file(file("s.c", c.bytes).c_str(), &result, &kind);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(kind, c.kind) << c.bytes;
        EXPECT_EQ(getc(f), c.first) << c.bytes;
        fclose(f);
    }
    // With the check off the mark stays in the text.
    check_for_byte_order_mark = 0;
    a_unicode_source_kind_tag kind;
    FILE* f = reopen_source_file(file("s.c", "\xEF\xBB\xBFx").c_str(), &kind);
    EXPECT_EQ(kind, usk_none);
    EXPECT_EQ(getc(f), 0xEF);
    fclose(f);
}

TEST_F(HostEncoding, RefusesUtf16SourcesNamingTheFile)
{
    std::string le = file("le.c", std::string("\xFF\xFE" "a\0", 4)), be = file("be.c", "\xFE\xFF\0a");
    an_open_file_result result;
    a_unicode_source_kind_tag kind;
    EXPECT_EXIT((f_error = stderr, open_source_file(le.c_str(), &result, &kind)),
                ExitedWithCode(4), HasSubstr("le.c\""));
    EXPECT_EXIT((f_error = stderr, reopen_source_file(be.c_str(), &kind)), ExitedWithCode(4),
                HasSubstr("cannot open UTF-16 file"));
}

TEST_F(HostEncoding, DecodesUtf8BySequences)
{
    struct {
        const char* text;
        int length;
        unsigned long code;
        int error;
    } cases[] = {
        {"a", 1, 'a', 0},
        {"\xC3\xA9", 2, 0xE9, 0},
        {"\xE2\x82\xAC", 3, 0x20AC, 0},
        {"\xF0\x9F\x98\x80", 4, 0x1F600, 0},
        {"\x80\x80x", 2, 0, 1},       // stray continuation bytes are one invalid sequence
        {"\xC3" "A", 1, 0, 1},        // a lead byte without its continuation
        {"\xE2\x82" "A", 2, 0, 1},    // one continuation of two
        {"\xF8\x80\x80", 3, 0, 1},    // no such lead byte
    };
    for (const auto& c : cases) {
        int error = 0, length_error = 0;
        unsigned long code = 99;
        EXPECT_EQ(mbc_to_wide_char(c.text, &code, &error, 0), c.length) << c.text;
        EXPECT_EQ(code, c.code) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(f_mbc_length(c.text, &length_error, 0), c.length) << c.text;
        EXPECT_EQ(length_error, c.error) << c.text;
    }
}

TEST_F(HostEncoding, EncodesCodePoints)
{
    char out[4];
    EXPECT_EQ(unicode_to_utf8(0x41F, out), 2);
    EXPECT_EQ(std::string(out, 2), "П");
    EXPECT_EQ(unicode_to_utf8(0x110000, out), 4);
    EXPECT_EQ(std::string(out, 4), "\xF4\x90\x80\x80");
    unsigned short units[2];
    EXPECT_EQ(ucn_to_utf16(0x41, units), 1);
    EXPECT_EQ(ucn_to_utf16(0x10FFFF, units), 2);
    EXPECT_EQ(units[0], 0xDBFF);
    EXPECT_EQ(units[1], 0xDFFF);
    EXPECT_EQ(ucn_to_utf16(0x110000, units), 0);
    set_target_configuration(0);
    EXPECT_EQ(extract_character_from_string("ab", 2), 0x6162u);
    EXPECT_EQ(extract_character_from_string("\xFF" "a", 2), 0xFF61u);
}

TEST_F(HostEncoding, ConvertsKoi8rSources)
{
    use_koi8_locale();
    // "При" and a box-drawing line, which takes three UTF-8 bytes for each input byte.
    std::string input = "\xF0\xD2\xC9 " + std::string(600, '\x80');
    unsigned long length = input.size();
    int error = 0;
    std::string expected = "При ";
    for (int i = 0; i < 600; i++) {
        expected += "─";
    }
    const char* text = multibyte_chars_to_utf8(input.c_str(), &length, &error);
    EXPECT_EQ(std::string(text, length), expected);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(f_mbc_length("\xF0", nullptr, 1), 1);
    unsigned long code;
    EXPECT_EQ(mbc_to_wide_char("\xF0", &code, nullptr, 1), 1);
    EXPECT_EQ(code, 0x41Fu);

    // -E output keeps what the locale can write.
    char out[MB_LEN_MAX];
    error = 0;
    EXPECT_EQ(unicode_to_multibyte_char(0x41F, out, &error), 1);
    EXPECT_EQ(out[0], '\xF0');
    EXPECT_EQ(error, 0);
    EXPECT_EQ(unicode_to_multibyte_char(0x4E2D, out, &error), 1);
    EXPECT_EQ(out[0], '?');
    EXPECT_EQ(error, 1);
    EXPECT_STREQ(file_name_in_internal_encoding("\xF0\xD2\xC9.c"), "При.c");
}

TEST_F(HostEncoding, RefusesALocaleThatCannotBeSet)
{
    qvt_LocaleForInput = "xx_XX.NOSUCH";
    EXPECT_EXIT((f_error = stderr, set_multibyte_locale()), ExitedWithCode(4),
                HasSubstr("could not set locale \"xx_XX.NOSUCH\""));
}

TEST_F(HostEncoding, ConvertsFileNamesOnlyExactly)
{
    const char* plain = "dir/a.c";
    EXPECT_EQ(file_name_in_external_encoding(plain), plain);
    EXPECT_EQ(file_name_in_internal_encoding(plain), plain);
    EXPECT_STREQ(file_name_in_external_encoding("\xC3\xA9.c"), "\xE9.c");
    // No one-byte form: never '?', which would name another file.
    EXPECT_EQ(file_name_in_external_encoding("файл.c"), nullptr);
    EXPECT_EQ(file_name_in_external_encoding("\x80.c"), nullptr);
    EXPECT_STREQ(file_name_in_internal_encoding("\xE9.c"), "?.c");
}

TEST_F(HostEncoding, ShowsNamesInDisplayForm)
{
    EXPECT_STREQ(format_file_name("файл.c"), "????.c");
    EXPECT_STREQ(format_file_name("\x80\x80x"), "?x");
    a_text_buffer* tb = alloc_text_buffer(4);
    write_file_name_to_text_buffer("a\"b\\c\nd\x01й", tb, 1, 1);
    EXPECT_EQ(std::string(tb->buffer, tb->size), "a\\\"b\\\\c\\nd\\001?");
    reset_text_buffer(tb);
    write_file_name_to_text_buffer("a\"\n", tb, 0, 0);
    EXPECT_EQ(std::string(tb->buffer, tb->size), "a\"\n");
    a_source_file file = {"ф.c", "/src/ф.c", 0, 0};
    EXPECT_STREQ(format_source_file_name(&file, 1, 1), "\"/src/?.c\"");
    EXPECT_STREQ(format_source_file_name(&file, 0, 0), "?.c");
}

} // namespace
