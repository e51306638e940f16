// Optimisation lines: command texts to line points and back, numbering, the built-in lines and
// their loading.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "compiler/gos_line.h"
#include "compiler/gos_line_builtin.h"
#include "compiler/tests/gos_test_fixture.h"
#include "compiler/vusko_options.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_options.h"

namespace {

// A point with an argument of every kind (one with a dotted name) and one without arguments.
void PointTyped(gos_Keeper_r* keeper, gos_ExecPointType_t type, gos_ParamsBag_r* bag, void*)
{
    gos_GetArg(keeper, type, bag, "flag", nullptr, nullptr, gos_NewVarBool(keeper, 1));
    gos_GetArg(keeper, type, bag, "count", nullptr, nullptr, gos_NewVarInt(keeper, 7));
    gos_GetArg(keeper, type, bag, "prob", nullptr, nullptr, gos_NewVarFloat(keeper, 0.25));
    gos_GetArg(keeper, type, bag, "swp.ext", nullptr, nullptr, gos_NewVarBool(keeper, 0));
}

void PointPlain(gos_Keeper_r*, gos_ExecPointType_t, gos_ParamsBag_r*, void*) {}

// The registered name of a point, by a walk of the points table.
std::string PointName(gos_Keeper_r* keeper, gos_Point_r* point)
{
    std::string name = "?";
    for (hash_Entry_r* e = hash_GetFirstEntry(keeper->points); e != nullptr;
         e = hash_GetNextEntry(e))
        if (hash_GetEntryVal(e) == point) name = hash_GetEntryString(e);
    return name;
}

// One line point printed back as a command text with every argument written out.
std::string PrintLinePoint(gos_Keeper_r* keeper, const gos_LinePoint_r* lp)
{
    std::string text = PointName(keeper, lp->point);
    if (lp->bag->args == nullptr || list_First(lp->bag->args) == nullptr) return text;
    text += "(";
    for (list_Unit_r* u = list_First(lp->bag->args); u != nullptr; u = u->next) {
        const gos_Var_r* var = (const gos_Var_r*)list_GetRef(u);
        char value[64];
        if (var->kind == GOS_VAR_BOOL)
            std::snprintf(value, sizeof value, "%s", var->val.num ? "T" : "F");
        else if (var->kind == GOS_VAR_INT)
            std::snprintf(value, sizeof value, "%d", var->val.num);
        else
            std::snprintf(value, sizeof value, "%g", var->val.dbl);
        if (u != list_First(lp->bag->args)) text += " ";
        text += buff_GetStrUnsafe((buff_Buffer_t*)list_GetRef2(u));
        text += "=";
        text += value;
    }
    return text + ")";
}

std::string PrintLine(gos_Keeper_r* keeper, gos_Line_r* line)
{
    std::string text;
    for (list_Unit_r* u = list_First(line->points); u != nullptr; u = u->next) {
        if (!text.empty()) text += "; ";
        text += PrintLinePoint(keeper, (gos_LinePoint_r*)list_GetRef(u));
    }
    return text;
}

std::vector<std::string> PointNames(gos_Keeper_r* keeper, gos_Line_r* line)
{
    std::vector<std::string> names;
    for (list_Unit_r* u = list_First(line->points); u != nullptr; u = u->next)
        names.push_back(PointName(keeper, ((gos_LinePoint_r*)list_GetRef(u))->point));
    return names;
}

class GosLineTest : public GosTest {
protected:
    void SetUp() override
    {
        GosTest::SetUp();
        gos_RegisterPoint(keeper, "typed", PointTyped, "test");
        gos_RegisterPoint(keeper, "plain", PointPlain, "test");
    }
    void TearDown() override
    {
        for (const char* key : {"Of", "gos_line", "gos_modify", "globals2regs", "new_erps_wuq",
                                "exclude_nesting2", "apply_autopar", "gos_test_flag"})
            if (scr_IsOptionExists(key)) scr_DeleteOption(key);
        GosTest::TearDown();
    }

    // An unregistered line evaluated from the texts, as a builder's line is.
    gos_Line_r* Evaluate(const std::vector<const char*>& texts)
    {
        gos_Line_r* line = MakeLine({});
        for (const char* text : texts)
            gos_AddLineCommand(line, text);
        list_Reverse(line->texts);
        list_Unit_r* first = list_First(line->texts);
        line->pos =
            first != nullptr ? buff_GetStrUnsafe((buff_Buffer_t*)list_GetRef(first)) : nullptr;
        line->cur = first == nullptr ? -1 : *line->pos != 0 ? (unsigned char)*line->pos : '\n';
        gos_EvaluateLineCommands(line);
        return line;
    }
};

struct ParseCase {
    std::vector<const char*> texts;
    const char* printed;
};

TEST_F(GosLineTest, CommandTextsParseToLinePointsAndPrintBack)
{
    const ParseCase cases[] = {
        {{"plain"}, "plain"},
        {{"typed"}, "typed(flag=T count=7 prob=0.25 swp.ext=F)"},
        {{"typed( flag=F count=-1 prob=-1.000000)"}, "typed(flag=F count=-1 prob=-1 swp.ext=F)"},
        // Blanks around '=', commas or blanks alone between assignments, a dotted name.
        {{"typed(count = 12, swp.ext=T  prob=1e-3)"},
         "typed(flag=T count=12 prob=0.001 swp.ext=T)"},
        // Base 0: a leading zero is octal; a sign is part of the number.
        {{"typed( count=010)"}, "typed(flag=T count=8 prob=0.25 swp.ext=F)"},
        {{"typed( count=+5)"}, "typed(flag=T count=5 prob=0.25 swp.ext=F)"},
        // '=' right before ')': a boolean keeps its value, a number reads as 0.
        {{"typed( flag=)"}, "typed(flag=T count=7 prob=0.25 swp.ext=F)"},
        {{"typed( count=)"}, "typed(flag=T count=0 prob=0.25 swp.ext=F)"},
        {{"typed( prob= )"}, "typed(flag=T count=7 prob=0 swp.ext=F)"},
        {{"typed()"}, "typed(flag=T count=7 prob=0.25 swp.ext=F)"},
        // The texts are one stream: several commands in one text, and empty texts between.
        {{"plain typed( count=1)", "", "  plain  "},
         "plain; typed(flag=T count=1 prob=0.25 swp.ext=F); plain"},
        {{}, ""},
    };
    for (const ParseCase& c : cases) {
        std::string first = c.texts.empty() ? "(none)" : c.texts[0];
        gos_Line_r* line = Evaluate(c.texts);
        EXPECT_EQ(PrintLine(keeper, line), c.printed) << first;
        // The queue is used up by the evaluation.
        EXPECT_EQ(list_First(line->texts), nullptr) << first;
        EXPECT_EQ(line->cur, -1) << first;
    }
}

TEST_F(GosLineTest, EachOccurrenceKeepsItsOwnValuesAndTheTemplateIsUntouched)
{
    gos_Line_r* line = Evaluate({"typed( count=1)", "typed", "typed( count=2 flag=F)"});
    EXPECT_EQ(
        PrintLine(keeper, line),
        "typed(flag=T count=1 prob=0.25 swp.ext=F); typed(flag=T count=7 prob=0.25 swp.ext=F); "
        "typed(flag=F count=2 prob=0.25 swp.ext=F)");
    gos_Point_r* point = gos_FindPoint(keeper, "typed");
    EXPECT_EQ(gos_GetVarInt(gos_GetParamsBagArgVar(point->bag, "count")), 7);
    EXPECT_EQ(gos_GetVarBool(gos_GetParamsBagArgVar(point->bag, "flag")), 1u);
}

TEST_F(GosLineTest, NumberingCountsAllPointsTogether)
{
    gos_Line_r* one = Evaluate({"typed"});
    EXPECT_EQ(LinePointAt(one, 0)->position, 1);
    EXPECT_EQ(LinePointAt(one, 0)->launch, 0);

    gos_Line_r* three = Evaluate({"plain", "typed", "plain"});
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(LinePointAt(three, i)->position, i + 1);
        EXPECT_EQ(LinePointAt(three, i)->launch, i + 1);
    }
}

// Every text the language does not accept ends the compilation with an error naming it.
TEST_F(GosLineTest, TextThatDoesNotParseIsAnErrorNamingIt)
{
    struct BadCase {
        const char* text;
        const char* message; // a regular expression for the report
    };
    const BadCase cases[] = {
        {"(plain)", "syntax error in command \\[\\(plain\\)\\]"},
        {"1plain", "syntax error in command \\[1plain\\]"},
        {"plain;", "syntax error in command \\[plain;\\]"},
        {"nosuch( x=1)", "unknown point \\[nosuch\\] in command \\[nosuch\\( x=1\\)\\]"},
        {"typed( nosuch=1)", "point \\[typed\\] has no argument \\[nosuch\\]"},
        {"typed( count 1)", "syntax error in command \\[typed\\( count 1\\)\\]"},
        {"typed( count=1,)", "syntax error"},
        {"typed( count=1x)", "syntax error"},
        {"typed( count=0x10)", "syntax error"},
        {"typed( flag=Q)", "syntax error"},
        {"typed( count=1)x", "syntax error"},
        {"typed( count=1", "syntax error in command \\[typed\\( count=1\\]"},
        {"typed( =1)", "syntax error"},
        {"FLAGS \"-x\"", "syntax error"},
        {"FLAGS( \"-x)", "syntax error"},
        {"FLAGS( \"-x\" \"-y\")", "syntax error"},
    };
    for (const BadCase& c : cases)
        EXPECT_EXIT(
            {
                // English and unwrapped, for the patterns.
                ui_IsLangEnglish = true;
                ui_SetMessageMaxWidth(0);
                Evaluate({c.text});
            },
            ::testing::ExitedWithCode(1), c.message)
            << c.text;
}

TEST_F(GosLineTest, FlagListTakesEffectInTheStoreAtOnce)
{
    static const ui_OptDescr_t table[] = {
        {"-ftest-on", '-', "b:+gos_test_flag", '1', "|"},
        {"-ftest-level=", 'i', "i:gos_test_level", '1', "<n>|"},
    };
    // The active option table is the process's: changed in a child only.
    EXPECT_EXIT(
        {
            ui_SetOptionsTable(table, 2);
            gos_Line_r* line =
                Evaluate({"FLAGS( \"-ftest-on\" , \"-ftest-level=3\") plain", "FLAGS()"});
            bool ok = scr_GetBoolOptionWithDefault("gos_test_flag", 0) == 1 &&
                      scr_GetIntOptionWithDefault("gos_test_level", 0) == 3 &&
                      PrintLine(keeper, line) == "plain";
            std::exit(ok ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// ---- Built-in lines and loading ----------------------------------------------------------------

struct BuiltinCount {
    const char* name;
    size_t points;
};

TEST_F(GosLineTest, BuiltinLinesLoadWithTheirPointCounts)
{
    scr_SetStringOption("gos_line", "O2Line");
    gos_LoadKeeperLines();
#ifdef VYQ_FRIMO32
    const BuiltinCount counts[] = {
        {"minimalLine", 69}, {"O2Line", 165}, {"defaultLine", 202}, {"prlLine", 158}};
#else
    const BuiltinCount counts[] = {
        {"minimalLine", 69}, {"O2Line", 165}, {"defaultLine", 205}, {"prlLine", 158}};
#endif
    for (const BuiltinCount& c : counts) {
        gos_Line_r* line = gos_GetKeeperLine(c.name);
        ASSERT_NE(line, nullptr) << c.name;
        EXPECT_EQ(PointNames(keeper, line).size(), c.points) << c.name;
        EXPECT_STREQ(gos_GetLineName(line), c.name);
        // Numbered after loading: launch numbers equal positions.
        EXPECT_EQ(LinePointAt(line, 4)->launch, 5) << c.name;
    }
    EXPECT_EQ(gos_GetLineOptLevel(gos_GetKeeperLine("minimalLine")), 1);
    EXPECT_EQ(gos_GetLineOptLevel(gos_GetKeeperLine("O2Line")), 2);
    EXPECT_EQ(gos_GetLineOptLevel(gos_GetKeeperLine("defaultLine")), 3);
    EXPECT_EQ(gos_GetLineOptLevel(gos_GetKeeperLine("prlLine")), 3);
    EXPECT_EQ(keeper->gos_line, gos_GetKeeperLine("O2Line"));
    EXPECT_EQ(keeper->o2_line, gos_GetKeeperLine("O2Line"));
    EXPECT_EQ(keeper->prl_line, gos_GetKeeperLine("prlLine"));

    std::vector<std::string> minimal = PointNames(keeper, gos_GetKeeperLine("minimalLine"));
    EXPECT_EQ(minimal.front(), "init_gos");
    EXPECT_EQ(minimal[24], "options");
    EXPECT_EQ(minimal.back(), "options");
    std::vector<std::string> prl = PointNames(keeper, gos_GetKeeperLine("prlLine"));
    EXPECT_EQ(prl.front(), "options");
    EXPECT_EQ(prl[14], "nesting");
    // The argument values of the texts reach the line points.
    gos_LinePoint_r* last = LinePointAt(gos_GetKeeperLine("O2Line"), 164);
    EXPECT_EQ(gos_GetVarBool(gos_GetParamsBagArgVar(last->bag, "clear")), 1u);
}

size_t CountName(const std::vector<std::string>& names, const char* name)
{
    size_t n = 0;
    for (const std::string& s : names)
        n += s == name;
    return n;
}

TEST_F(GosLineTest, StoreKeysChooseCommandsWhenTheLinesAreBuilt)
{
    gos_LoadKeeperLines();
    std::vector<std::string> base[4];
    const char* names[4] = {"minimalLine", "O2Line", "defaultLine", "prlLine"};
    for (int i = 0; i < 4; i++)
        base[i] = PointNames(keeper, gos_GetKeeperLine(names[i]));
    EXPECT_EQ(CountName(base[0], "dfa_ptrs"), 0u);
    EXPECT_EQ(CountName(base[1], "dfa_ptrs"), 1u);
    EXPECT_EQ(CountName(base[2], "dfa_ptrs"), 1u);
    EXPECT_EQ(CountName(base[3], "dfa_ptrs"), 0u);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(CountName(base[i], "erps_wuq"), 0u) << names[i];
    EXPECT_EQ(CountName(base[0], "erps"), 0u);
    for (int i = 1; i < 4; i++)
        EXPECT_EQ(CountName(base[i], "erps"), 1u) << names[i];
    EXPECT_EQ(CountName(base[0], "nesting"), 0u);
    for (int i = 1; i < 4; i++)
        EXPECT_EQ(CountName(base[i], "nesting"), 2u) << names[i];
    EXPECT_EQ(CountName(base[2], "parallel_nests"), 0u);
#ifndef VYQ_FRIMO32
    EXPECT_EQ(CountName(base[2], "vect_acycl"), 1u);
#else
    EXPECT_EQ(CountName(base[2], "vect_acycl"), 0u);
#endif

    // The keys are read while the lines are built: a new manager sees them. The point "erps" is
    // registered as "erps_wuq" under new_erps_wuq, so it must be set before registration.
    gos_Done();
    scr_SetBoolOption("new_erps_wuq", 1);
    scr_SetBoolOption("exclude_nesting2", 1);
    scr_SetBoolOption("apply_autopar", 1);
    gos_Init();
    keeper = gos_Keeper;
    gos_LoadKeeperLines();
    std::vector<std::string> keyed[4];
    for (int i = 0; i < 4; i++)
        keyed[i] = PointNames(keeper, gos_GetKeeperLine(names[i]));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(CountName(keyed[i], "erps_wuq"), 1u) << names[i];
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(CountName(keyed[i], "erps"), 0u) << names[i];
    EXPECT_EQ(CountName(keyed[3], "erps_wuq"), 0u);
    for (int i = 1; i < 4; i++)
        EXPECT_EQ(CountName(keyed[i], "nesting"), 1u) << names[i];
    EXPECT_EQ(CountName(keyed[2], "parallel_nests"), 1u);
    // Only the default line gains the autopar block; erps_wuq (+1, first segment) replaces erps
    // (-1), nesting loses one.
    EXPECT_EQ(keyed[0].size(), base[0].size() + 1);
    EXPECT_EQ(keyed[1].size(), base[1].size() - 1);
    EXPECT_EQ(keyed[2].size(), base[2].size() + 13 - 1);
    EXPECT_EQ(keyed[3].size(), base[3].size() - 2);
}

TEST_F(GosLineTest, OptionOfRebuildsTheDefaultLine)
{
    scr_SetStringOption("Of", "gos_LineSparcO2");
    gos_LoadKeeperLines();
    gos_Line_r* def = gos_GetKeeperLine("defaultLine");
    gos_Line_r* o2 = gos_GetKeeperLine("O2Line");
    EXPECT_NE(def, o2);
    EXPECT_EQ(PrintLine(keeper, def), PrintLine(keeper, o2));
    EXPECT_EQ(gos_GetLineOptLevel(def), 2);
    EXPECT_STREQ(buff_GetStrUnsafe(def->func_name), "gos_LineSparcO2");
}

TEST_F(GosLineTest, OptionOfNamingAFileOrNoBuilderIsAnError)
{
    EXPECT_EXIT(
        {
            scr_SetStringOption("Of", "my.line");
            gos_LoadKeeperLines();
        },
        ::testing::ExitedWithCode(1), std::string("Внутренняя"_koi8) + "|Внутренняя");
    EXPECT_EXIT(
        {
            ui_IsLangEnglish = true;
            scr_SetStringOption("Of", "gos_LineNoSuch");
            gos_LoadKeeperLines();
        },
        ::testing::ExitedWithCode(1), "gos_LineNoSuch");
}

TEST_F(GosLineTest, LineWithoutGlobToGrSwitchesGlobals2RegsOff)
{
    // The minimal line is the only built-in one with glob_to_gr.
    scr_SetBoolOption("globals2regs", 1);
    gos_Line_r* minimal = gos_NewFuncLine(keeper, "gos_LineSparcMinimal");
    gos_RegisterLine(keeper, "minimalLine", minimal);
    EXPECT_EQ(scr_GetBoolOptionWithDefault("globals2regs", 0), 1u);
    ::testing::internal::CaptureStderr();
    gos_RegisterLine(keeper, "prlLine", gos_NewFuncLine(keeper, "gos_LineSparcPrl"));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(scr_GetBoolOptionWithDefault("globals2regs", 1), 0u);
    EXPECT_NE(err.find("prlLine"), std::string::npos) << err;
    EXPECT_NE(err.find("glob_to_gr"), std::string::npos) << err;

    // With the optimisation switched off there is nothing to check.
    scr_SetBoolOption("globals2regs", 1);
    scr_AddStringToList("exclude_opt_list", "IPO_GLOB_TO_GR");
    vusko_DoneFastListOptions();
    vusko_InitFastListOptions();
    ::testing::internal::CaptureStderr();
    gos_RegisterLine(keeper, "O2Line", gos_NewFuncLine(keeper, "gos_LineSparcO2"));
    err = ::testing::internal::GetCapturedStderr();
    vusko_DoneFastListOptions();
    scr_DeleteOption("exclude_opt_list");
    EXPECT_EQ(scr_GetBoolOptionWithDefault("globals2regs", 0), 1u);
    EXPECT_EQ(err, "");
}

TEST(GosLineSuffixTest, IsSuffix)
{
    EXPECT_TRUE(gos_IsSuffix("a.line", ".line"));
    EXPECT_TRUE(gos_IsSuffix(".line", ".line"));
    EXPECT_FALSE(gos_IsSuffix("line", ".line"));
    EXPECT_FALSE(gos_IsSuffix("a.lines", ".line"));
}

} // namespace
