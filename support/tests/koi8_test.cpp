#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/koi8.h"
#include "support/ui_message.h"

// The KOI8-R bytes are written out here rather than derived from the code page table, so a slip
// in the table shows up as a wrong letter.
TEST(Koi8, EncodesEveryCyrillicLetter)
{
    const char lower[] = "\xc1\xc2\xd7\xc7\xc4\xc5\xa3\xd6\xda\xc9\xca\xcb\xcc\xcd\xce\xcf\xd0\xd2"
                         "\xd3\xd4\xd5\xc6\xc8\xc3\xde\xdb\xdd\xdf\xd9\xd8\xdc\xc0\xd1";
    const char upper[] = "\xe1\xe2\xf7\xe7\xe4\xe5\xb3\xf6\xfa\xe9\xea\xeb\xec\xed\xee\xef\xf0\xf2"
                         "\xf3\xf4\xf5\xe6\xe8\xe3\xfe\xfb\xfd\xff\xf9\xf8\xfc\xe0\xf1";
    EXPECT_STREQ("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_koi8, lower);
    EXPECT_STREQ("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_koi8, upper);
    EXPECT_EQ(strlen("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_koi8), 33u);
}

TEST(Koi8, PassesAsciiThroughAndMixes)
{
    EXPECT_STREQ(""_koi8, "");
    EXPECT_STREQ("plain ASCII: %s [%d]\n\t\"x\""_koi8, "plain ASCII: %s [%d]\n\t\"x\"");
    EXPECT_STREQ("опция \"%s\"\n"_koi8, "\xcf\xd0\xc3\xc9\xd1 \"%s\"\n");
    // Pieces joined before the suffix applies: one text, one terminator.
    EXPECT_STREQ("Внутренняя "
                 "ошибка"_koi8,
                 "\xf7\xce\xd5\xd4\xd2\xc5\xce\xce\xd1\xd1 \xcf\xdb\xc9\xc2\xcb\xc1");
}

TEST(Koi8, EncodesTheUpperHalfBesidesLetters)
{
    EXPECT_STREQ("─│©÷\u00a0"_koi8, "\x80\x81\xbf\x9f\x9a");
}

TEST(Koi8, KeepsEmbeddedNul)
{
    const char* text = "а\0б"_koi8;
    EXPECT_EQ(text[0], '\xc1');
    EXPECT_EQ(text[1], '\0');
    EXPECT_EQ(text[2], '\xc2');
    EXPECT_EQ(text[3], '\0');
}

// Usable wherever a constant is: option and message tables are static arrays of such pointers.
static constexpr const char* kTable[] = {"один"_koi8, "два"_koi8};
static_assert(kTable[0][0] == '\xcf' && kTable[1][3] == '\0');

TEST(Koi8, SameTextSharesOneCopy)
{
    EXPECT_EQ("два"_koi8, kTable[1]);
}

// Round trip through the messages module's own conversion back to UTF-8.
TEST(Koi8, RoundTripsThroughMessageConversion)
{
    const char* utf8 = "Ёлка, ёж: съешь же ещё этих мягких французских булок, (1)";
    EXPECT_STREQ(ui_ConvertStringFromKOI8RToUTF8(
                     "Ёлка, ёж: съешь же ещё этих мягких французских булок, (1)"_koi8),
                 utf8);
}
