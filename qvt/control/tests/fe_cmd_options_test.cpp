// The front end's option table and scanner: exact names before abbreviations, bundled letters,
// arguments in the same or the next word, numbers, flags, and the command-line errors.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/tests/fe_diag_fixture.h"

namespace {

class CmdOptions : public fe_diag_test::FeDiag {
protected:
    void SetUp() override
    {
        FeDiag::SetUp();
        reset_command_line_scan();
        initialize_option_descriptions();
    }

    // Every option of the words as "name" or "name=argument", up to where scanning stops.
    std::vector<std::string> Scan(std::vector<const char*> words)
    {
        words.insert(words.begin(), "qvtcpfe");
        words.push_back(nullptr);
        argv_.assign(words.begin(), words.end());
        opt_ind = 1;
        optchar = nullptr;
        std::vector<std::string> out;
        int argc = (int)argv_.size() - 1;
        while (an_option_description* d = get_option(argc, const_cast<char**>(argv_.data()))) {
            out.push_back(std::string(d->name) +
                          (opt_arg != nullptr ? "=" + std::string(opt_arg) : ""));
        }
        return out;
    }

    std::vector<const char*> argv_;
};

TEST_F(CmdOptions, TableHoldsEveryKindOnce)
{
    EXPECT_EQ(option_descriptions_used, 315);
    std::set<int> kinds;
    std::set<std::string> names;
    int takes_arg = 0;
    for (int i = 0; i < option_descriptions_used; i++) {
        const an_option_description& d = option_descriptions[i];
        kinds.insert(d.kind);
        EXPECT_TRUE(names.insert(d.name).second) << d.name;
        EXPECT_EQ(d.name_length, strlen(d.name));
        takes_arg += d.takes_arg;
    }
    EXPECT_EQ(kinds.size(), 204u);
    EXPECT_EQ(takes_arg, 39);
    for (int absent : {67, 105, 106}) {
        EXPECT_EQ(kinds.count(absent), 0u);
    }
}

TEST_F(CmdOptions, ExactNamesWinOverAbbreviations)
{
    const struct {
        const char* text;
        int kind;
        const char* name;
    } cases[] = {{"c", 23, "c"},          {"pch", 43, "pch"},
                 {"comm", 5, "comments"}, {"no_warn", 20, "no_warnings"},
                 {"c++", 24, "c++"},      {"c++0x", 129, "c++0x"}};
    for (const auto& c : cases) {
        an_option_description* d = look_up_option_description(c.text, 1, strlen(c.text));
        ASSERT_NE(d, nullptr) << c.text;
        EXPECT_EQ(d->kind, c.kind);
        EXPECT_STREQ(d->name, c.name);
        EXPECT_EQ(option_kind_used[c.kind], 1);
    }
    EXPECT_EQ(look_up_option_description("nosuch", 1, 6), nullptr);
    EXPECT_EQ(option_kind_used[1], 0);
    an_option_description* v = look_up_option_description("V", 0, 1);
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->name, "suppress_vtbl");
    EXPECT_EQ(v->value, 0);
}

TEST_F(CmdOptions, WordsAndBundles)
{
    EXPECT_EQ(Scan({"-Idir", "-I", "dir2", "a.c"}),
              (std::vector<std::string>{"include_directory=dir", "include_directory=dir2"}));
    EXPECT_EQ(opt_ind, 4);
    EXPECT_EQ(
        Scan({"-wr", "-wIinc", "--error_limit=3", "--diag_error", "12", "x.c"}),
        (std::vector<std::string>{"no_warnings", "remarks", "no_warnings", "include_directory=inc",
                                  "error_limit=3", "diag_error=12"}));
    // A lone dash is the operand; a lone double dash ends the options and is used up.
    EXPECT_EQ(Scan({"-w", "-", "-r"}), (std::vector<std::string>{"no_warnings"}));
    EXPECT_EQ(opt_ind, 2);
    EXPECT_EQ(Scan({"--", "-r"}), (std::vector<std::string>{}));
    EXPECT_EQ(opt_ind, 2);
}

using CmdOptionsDeathTest = CmdOptions;

TEST_F(CmdOptionsDeathTest, CommandLineErrorsEndTheFrontEnd)
{
    const struct {
        std::vector<const char*> words;
        const char* message;
    } cases[] = {
        {{"--no_warnings=1"}, "invalid option: --no_warnings=1"},
        {{"--error_limit="}, "invalid option: --error_limit="},
        {{"--error_limit"}, "missing argument for option --error_limit"},
        {{"-I"}, "invalid option: -I"},
        {{"--embedded_c"}, "invalid option: --embedded_c"},
        {{"--nosuch"}, "invalid option: --nosuch"},
        {{"-q"}, "invalid option: -q"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                f_error = stderr;
                Scan(c.words);
            },
            testing::ExitedWithCode(4), std::string(c.message) + ".*\n.*Compilation terminated")
            << c.words[0];
    }
}

TEST_F(CmdOptionsDeathTest, AmbiguousAbbreviationListsItsCandidates)
{
    EXPECT_EXIT(
        {
            f_error = stderr;
            Scan({"--co"});
        },
        testing::ExitedWithCode(4),
        "ambiguous command-line option: co\n.*--comments\n.*--const_string_literals\n"
        ".*--compound_literals\n.*--context_limit\n.*--concepts\n.*--colors\n");
}

TEST_F(CmdOptionsDeathTest, NumbersUpToTheLargestSigned64BitValue)
{
    EXPECT_EQ(scan_opt_arg_number("9223372036854775807"), 9223372036854775807LL);
    EXPECT_EQ(scan_opt_arg_number(""), 0);
    EXPECT_EQ(scan_opt_arg_number("012"), 12);
    for (const char* bad : {"9223372036854775808", "12a", "-1"}) {
        EXPECT_EXIT(
            {
                f_error = stderr;
                scan_opt_arg_number(bad);
            },
            testing::ExitedWithCode(4), std::string("invalid number: ") + bad);
    }
}

TEST_F(CmdOptionsDeathTest, NamedFlags)
{
    coroutines_enabled = 0;
    set_flag_value("coroutines", 1);
    EXPECT_EQ(coroutines_enabled, 1);
    set_flag_value("coroutines", 0);
    EXPECT_EQ(coroutines_enabled, 0);
    EXPECT_EXIT(
        {
            f_error = stderr;
            set_flag_value("nosuch", 0);
        },
        testing::ExitedWithCode(4), "unrecognized flag name: nosuch");
}

TEST_F(CmdOptions, SplittingAndDefinitionLists)
{
    const char* name = nullptr;
    const char* value = nullptr;
    split_opt_arg_on_char("A\\=B=C", &name, &value, '=', 0);
    EXPECT_STREQ(name, "A\\=B");
    EXPECT_STREQ(value, "C");
    const char* text = "plain";
    split_opt_arg_on_char(text, &name, &value, '=', 0);
    EXPECT_EQ(name, text);
    EXPECT_EQ(value, nullptr);

    add_to_def_undef_list("X=1", &defs_from_cmd_line, &last_defs_from_cmd_line, 0);
    add_to_def_undef_list("Y", &defs_from_cmd_line, &last_defs_from_cmd_line, 1);
    ASSERT_NE(defs_from_cmd_line, nullptr);
    EXPECT_STREQ(defs_from_cmd_line->text, "X=1");
    EXPECT_EQ(defs_from_cmd_line->is_undef, 0);
    ASSERT_NE(defs_from_cmd_line->next, nullptr);
    EXPECT_STREQ(defs_from_cmd_line->next->text, "Y");
    EXPECT_EQ(defs_from_cmd_line->next->is_undef, 1);
    EXPECT_EQ(last_defs_from_cmd_line, defs_from_cmd_line->next);
}

} // namespace
