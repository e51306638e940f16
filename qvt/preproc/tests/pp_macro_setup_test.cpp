// -D and -U in their order, and the lines of the predefined-macro file.
#include "qvt/preproc/tests/macro_fixture.h"

#include <deque>

#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/preproc/pp_macro_setup.h"
#include "support/ui_message.h"

namespace {

using namespace macro_test;

class MacroSetup : public Macros {
protected:
    std::deque<a_def_undef_string> records;
    std::deque<std::string> texts;

    void SetUp() override
    {
        Macros::SetUp();
        open("\n");
        defs_from_cmd_line = nullptr;
    }

    void TearDown() override
    {
        defs_from_cmd_line = nullptr;
        last_defs_from_cmd_line = nullptr;
        gnu_mode = 0;
        Macros::TearDown();
    }

    // The options as the command line lists them: "-DX=1", "-UY".
    void options(std::initializer_list<const char*> list)
    {
        a_def_undef_string** tail = &defs_from_cmd_line;
        for (const char* o : list) {
            texts.push_back(o + 2);
            records.push_back(a_def_undef_string{nullptr, texts.back().c_str(), o[1] == 'U'});
            *tail = &records.back();
            tail = &records.back().next;
        }
    }
};

TEST_F(MacroSetup, DefinitionsGetTheirValues)
{
    options({"-DFOO", "-DBAR=2", "-DF(x)=x+1", "-DE="});
    process_command_line_macro_definitions(1, 1);
    EXPECT_EQ(value_of("FOO"), "1");
    EXPECT_EQ(value_of("BAR"), "2");
    EXPECT_EQ(value_of("F"), "x+1");
    EXPECT_EQ(value_of("E"), "");
    EXPECT_EQ(diagnostics(), "");
}

TEST_F(MacroSetup, GnuModeTakesTheEqualsAsWhiteSpace)
{
    gnu_mode = 1;
    options({"-DFOO", "-DBAR=2 3"});
    process_command_line_macro_definitions(1, 1);
    EXPECT_EQ(value_of("FOO"), "1");
    EXPECT_EQ(value_of("BAR"), "2 3");
}

TEST_F(MacroSetup, OnePassKeepsTheOrderTwoPassesUndefineLast)
{
    options({"-DA", "-UA", "-UB", "-DB"});
    process_command_line_macro_definitions(1, 1);
    EXPECT_EQ(value_of("A"), "<none>");
    EXPECT_EQ(value_of("B"), "1");
    options({"-DC", "-UC", "-UD", "-DD"});
    process_command_line_macro_definitions(1, 0);
    process_command_line_macro_definitions(0, 1);
    EXPECT_EQ(value_of("C"), "<none>");
    EXPECT_EQ(value_of("D"), "<none>");
}

TEST_F(MacroSetup, MalformedOptionsEndTheCompilation)
{
    options({"-DA\nB"});
    EXPECT_EXIT((f_error = stderr, process_command_line_macro_definitions(1, 1)), ::testing::ExitedWithCode(4),
                "invalid macro definition");
    records.clear();
    options({"-U1X"});
    EXPECT_EXIT((f_error = stderr, process_command_line_macro_definitions(1, 1)), ::testing::ExitedWithCode(4),
                "invalid macro undefinition");
}

struct a_file_line_case {
    const char* line;
    int ok;
    const char* error;
    const char* foo; // FOO's value afterwards
};

TEST_F(MacroSetup, PredefinedFileLines)
{
    set_predef_macro_mode(1, 1); // gnu
    set_predef_macro_mode(9, 0); // strict
    const a_file_line_case cases[] = {
        {"# a comment", 1, "", "<none>"},
        {"", 1, "", "<none>"},
        {"strict no FOO 0", 1, "", "<none>"},
        {"gnu, strict yes FOO 1", 0, "missing mode after ','", "<none>"},
        {"gnu", 0, "missing cannot-redefine flag", "<none>"},
        {"gnu maybe FOO", 0, "invalid cannot-redefine value", "<none>"},
        {"gnu yes", 0, "missing macro name", "<none>"},
        {"gnu,!strict yes FOO 1", 1, "", "1"},
    };
    processing_predefined_macro = 1;
    bool english = ui_IsLangEnglish;
    ui_IsLangEnglish = true;
    for (const a_file_line_case& c : cases) {
        const char* error = "";
        EXPECT_EQ(process_predefined_macro_entry(c.line, &error), c.ok) << c.line;
        EXPECT_STREQ(error, c.error) << c.line;
        EXPECT_EQ(value_of("FOO"), c.foo) << c.line;
    }
    ui_IsLangEnglish = english;
    processing_predefined_macro = 0;
    a_macro_def* def = macro_def_of(macro_named("FOO"));
    EXPECT_TRUE(def->flags & mdf_is_protected);
    EXPECT_TRUE(def->flags & mdf_is_predefined);
    EXPECT_EXIT((f_error = stderr, process_predefined_macro_entry("unknown yes FOO 1", nullptr)),
                ::testing::ExitedWithCode(4), "invalid macro mode name");
    set_predef_macro_mode(1, 0);
}

} // namespace
