// The diagnostic catalogue: texts by language, the tag table's order and search, and the codes
// that must not be looked up.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_settings.h"
#include "support/koi8.h"

namespace {

class FeCatalogue : public ::testing::Test {
protected:
    // The command line's reset turns the C++/CLI fill-ins on; these tests start from the default.
    void SetUp() override { use_cppcli_fill_ins = 0; }
    void TearDown() override
    {
        tuvo_set_lang_eng();
        use_cppcli_fill_ins = 0;
    }
};

TEST_F(FeCatalogue, TextsFollowTheMessageLanguage)
{
    struct {
        int code;
        const char* english;
        const char* koi8;
        const char* utf8;
    } cases[] = {
        {ec_sev_warning, "warning", "предупреждение"_koi8, "предупреждение"},
        {ec_no_error, "unknown error", "неизвестная ошибка"_koi8, "неизвестная ошибка"},
        // The Russian slot reuses the English text.
        {3319, "sized deallocation option can be used only when compiling C++",
         "sized deallocation option can be used only when compiling C++",
         "sized deallocation option can be used only when compiling C++"},
        // Variants share their text.
        {3294, "argument of type %t1 is incompatible with parameter of type %t2",
         "аргумент типа %t1 несовместим с параметром типа %t2"_koi8,
         "аргумент типа %t1 несовместим с параметром типа %t2"},
        {3320, "option \"tuvo_c_exceptions\" can be used only when compiling C",
         "опция \"tuvo_c_exceptions\" может быть использована только при компиляции С"_koi8,
         "опция \"tuvo_c_exceptions\" может быть использована только при компиляции С"},
    };
    for (const auto& c : cases) {
        tuvo_set_lang_eng();
        EXPECT_STREQ(error_text(c.code), c.english) << c.code;
        tuvo_set_lang_rus_koi8();
        EXPECT_STREQ(error_text(c.code), c.koi8) << c.code;
        tuvo_set_lang_rus_utf8();
        EXPECT_STREQ(error_text(c.code), c.utf8) << c.code;
    }
}

TEST_F(FeCatalogue, TagTableIsSortedByBytesAndSearchedExactly)
{
    ASSERT_GT(error_tags_count, 70);
    for (int i = 1; i < error_tags_count; i++) {
        EXPECT_LT(strcmp(error_tags[i - 1].tag, error_tags[i].tag), 0) << error_tags[i].tag;
    }
    for (int i = 0; i < error_tags_count; i++) {
        EXPECT_EQ(error_code_of_tag(error_tags[i].tag), error_tags[i].code);
        EXPECT_STREQ(error_tag_of_code(error_tags[i].code), error_tags[i].tag);
    }
    EXPECT_EQ(error_code_of_tag("no_error"), 0);
    EXPECT_EQ(error_code_of_tag("tuvo_cl_c_exceptions_option_only_in_C"), 3320);
    EXPECT_EQ(error_code_of_tag("tuvo_cl_c_exceptions_option_only_in_c"), -1);
    EXPECT_EQ(error_code_of_tag("Declared_but_not_referenced"), -1);
    EXPECT_EQ(error_code_of_tag(""), -1);
    EXPECT_EQ(error_tag_of_code(ec_sev_error), nullptr);
}

TEST_F(FeCatalogue, EveryTagIsThereOnceInByteOrder)
{
    ASSERT_EQ(error_tags_count, 2966);
    // Digits sort before upper case, upper case before lower case.
    EXPECT_STREQ(error_tags[0].tag, "3rd_arg_of_assume_aligned_must_be_integral");
    int first_upper = error_code_of_tag("ELF_visibility_pop_mismatch");
    int ucn = error_code_of_tag("UCN_names_basic_char");
    EXPECT_EQ(ucn, 967);
    ASSERT_GE(first_upper, 0);
    EXPECT_EQ(error_code_of_tag("elf_visibility_pop_mismatch"), -1);
    EXPECT_EQ(error_code_of_tag("ucn_names_basic_char"), -1);
    EXPECT_EQ(error_code_of_tag("UCN_NAMES_BASIC_CHAR"), -1);
    EXPECT_EQ(error_code_of_tag("no_error "), -1);
    EXPECT_EQ(error_code_of_tag("no_erro"), -1);
    for (int i = 0;
         i < error_tags_count && isdigit(static_cast<unsigned char>(error_tags[i].tag[0])); i++) {
        EXPECT_TRUE(isupper(static_cast<unsigned char>(error_tags[i + 1].tag[0])) ||
                    isdigit(static_cast<unsigned char>(error_tags[i + 1].tag[0])))
            << error_tags[i + 1].tag;
    }
    // Codes spread over the whole range, each named once.
    struct {
        int code;
        const char* tag;
    } cases[] = {
        {0, "no_error"},
        {1, "last_line_incomplete"},
        {614, "cl_invalid_error_number"},
        {767, "pointer_conversion_loses_bits"},
        {1222, "invalid_error_number"},
        {2966, "fully_qualified_constructor_call"},
        {3288, "explicit_lambda_template_parameters_is_cpp20"},
        {3351, "tuvo_ignored_pragma_in_macro_invocation"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(error_code_of_tag(c.tag), c.code);
        EXPECT_STREQ(error_tag_of_code(c.code), c.tag);
    }
    EXPECT_EQ(error_tag_of_code(5), nullptr);
}

TEST_F(FeCatalogue, EveryTaggedCodeHasBothTexts)
{
    for (int i = 0; i < error_tags_count; i++) {
        int code = error_tags[i].code;
        ASSERT_NE(tuvo_message_text_eng[code], nullptr) << error_tags[i].tag;
        ASSERT_NE(tuvo_message_text_rus[code], nullptr) << error_tags[i].tag;
        EXPECT_NE(tuvo_message_text_eng[code][0], '\0') << error_tags[i].tag;
    }
}

TEST_F(FeCatalogue, TheTuvoCodesAreAllPresent)
{
    for (int code = 3289; code <= 3351; code++) {
        EXPECT_NE(error_tag_of_code(code), nullptr) << code;
        EXPECT_NE(error_text(code), nullptr) << code;
    }
}

TEST_F(FeCatalogue, LabelFillInsFollowTheFlag)
{
    EXPECT_STREQ(label_fill_in_text("gcnew", 5), "ref new");
    use_cppcli_fill_ins = 1;
    EXPECT_STREQ(label_fill_in_text("gcnew", 5), "gcnew");
    EXPECT_STREQ(label_fill_in_text("C++/CLI array]", 13), "C++/CLI array");
    EXPECT_EQ(label_fill_in_text("C++", 3), nullptr);
}

TEST(FeCatalogueDeath, CodesPastTheTableOrWithoutTextAreConsistencyFailures)
{
    EXPECT_EXIT(error_text(3352), ::testing::ExitedWithCode(4),
                "assertion failed: error_text:  invalid error code");
    EXPECT_EXIT(error_text(-1), ::testing::ExitedWithCode(4), "invalid error code");
    EXPECT_EXIT(error_text(5), ::testing::ExitedWithCode(4), "code has no text");
}

} // namespace
