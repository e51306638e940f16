// Line edits: the character reader, point names with launch numbers, and each kind of edit on
// small lines of test points.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "compiler/gos_edit.h"
#include "compiler/gos_line.h"
#include "compiler/tests/gos_test_fixture.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"

namespace {

void PointPlain(gos_Keeper_r*, gos_ExecPointType_t, gos_ParamsBag_r*, void*) {}

void PointValued(gos_Keeper_r* keeper, gos_ExecPointType_t type, gos_ParamsBag_r* bag, void*)
{
    gos_GetArg(keeper, type, bag, "n", nullptr, nullptr, gos_NewVarInt(keeper, 5));
}

TEST(GosInputTest, ReadingResumesInTheSourceBelow)
{
    gos_Input_t in;
    gos_InitInput(&in);
    gos_PushInputString(&in, "ab");
    gos_PushInputString(&in, "cd");
    std::string read;
    for (int c = gos_GetChar(&in); c != -1; c = gos_GetChar(&in)) {
        read += (char)c;
        gos_Shift(&in);
    }
    EXPECT_EQ(read, "cdab");
    EXPECT_EQ(in.top, nullptr);
    EXPECT_EQ(in.bottom, nullptr);

    // An empty text reads as its end until it is shifted away.
    gos_PushInputString(&in, "x");
    gos_PushInputString(&in, "");
    EXPECT_EQ(gos_GetChar(&in), -1);
    gos_Shift(&in);
    EXPECT_EQ(gos_GetChar(&in), 'x');
    gos_DoneInput(&in);
}

TEST(GosInputTest, NamesAndNumbers)
{
    gos_Input_t in;
    gos_InitInput(&in);
    gos_PushInputString(&in, "  ~a-b/c.d_9(0042 x");
    gos_SkipSpace(&in);
    buff_Buffer_t* name = gos_ReadName(&in);
    EXPECT_STREQ(buff_GetStrUnsafe(name), "~a-b/c.d_9");
    buff_Delete(name);
    EXPECT_EQ(gos_GetChar(&in), '(');
    name = gos_ReadName(&in);
    EXPECT_STREQ(buff_GetStrUnsafe(name), "");
    buff_Delete(name);
    gos_Shift(&in);
    EXPECT_EQ(gos_ReadNumber(&in), 42);
    EXPECT_EQ(gos_ReadNumber(&in), 0);
    gos_DoneInput(&in);
}

TEST(GosInputTest, NumbersBeyondAnIntAreClamped)
{
    struct Case {
        const char* text;
        int number;
    };
    const Case cases[] = {
        {"2147483647", INT_MAX},
        {"99999999999999999999999999999999999999999", INT_MAX},
        {"000000000000000000000000000000000000000000005", 5},
        {"x", 0},
    };
    for (const Case& c : cases) {
        gos_Input_t in;
        gos_InitInput(&in);
        gos_PushInputString(&in, c.text);
        EXPECT_EQ(gos_ReadNumber(&in), c.number) << c.text;
        gos_DoneInput(&in);
    }
}

TEST(GosInputTest, SplitPointName)
{
    struct Case {
        const char* text;
        const char* name;
        int number;
    };
    const Case cases[] = {
        {"dce3", "dce", 3}, {"dce", "dce", 0}, {"dce08", "dce", 0}, {"dce010", "dce", 8},
        {"123", "1", 23},   {"7", "7", 0},     {"", "", 0},         {"a0x1", "a0x", 1},
    };
    for (const Case& c : cases) {
        buff_Buffer_t* buf = buff_NewS(c.text);
        EXPECT_EQ(gos_SplitPointName(buf), c.number) << c.text;
        EXPECT_STREQ(buff_GetStrUnsafe(buf), c.name) << c.text;
        buff_Delete(buf);
    }
}

class GosEditTest : public GosTest {
protected:
    void SetUp() override
    {
        GosTest::SetUp();
        for (const char* name : {"a", "b", "c", "P", "Q"})
            gos_RegisterPoint(keeper, name, PointPlain, "t");
        gos_RegisterPoint(keeper, "V", PointValued, "t");
        AddLine("L1", {"a", "b", "c", "a"});
        AddLine("L2", {"b"});
        AddLine("L3", {"a", "c"});
    }

    void AddLine(const char* name, std::initializer_list<const char*> points)
    {
        gos_RegisterLine(keeper, name, MakeLine(points));
    }

    std::string Names(const char* line_name)
    {
        gos_Line_r* line = gos_GetKeeperLine(line_name);
        if (line == nullptr) return "(none)";
        std::string text;
        for (list_Unit_r* u = list_First(line->points); u != nullptr; u = u->next) {
            gos_Point_r* point = ((gos_LinePoint_r*)list_GetRef(u))->point;
            for (hash_Entry_r* e = hash_GetFirstEntry(keeper->points); e != nullptr;
                 e = hash_GetNextEntry(e))
                if (hash_GetEntryVal(e) == point) {
                    if (!text.empty()) text += " ";
                    text += hash_GetEntryString(e);
                }
        }
        return text;
    }
};

struct EditCase {
    const char* text;
    const char* l1; // the three lines afterwards
    const char* l2;
    const char* l3;
};

TEST_F(GosEditTest, EachKindOfEditApplies)
{
    // L1: a b c a (launch numbers 1-4), L2: b (launch number 0), L3: a c.
    const EditCase cases[] = {
        // Add after an occurrence named by launch number; only the selected line.
        {"L1:+(b2) P", "a b P c a", "b", "a c"},
        {"L1 : add ( b2 ) P , Q", "a b P Q c a", "b", "a c"},
        // After blanks any character separates names: the Q is taken for a separator.
        {"L1:+(b2) P Q", "a b P c a", "b", "a c"},
        // Number 0 names only the point of a one-point line; 1 also names it.
        {":+(b) P", "a b c a", "b P", "a c"},
        {":+(b1) P", "a b c a", "b P", "a c"},
        {":+(a1) P", "a P b c a", "b", "a P c"},
        // A position in every line; an anchor that is not there leaves a line alone.
        {":+(#1) P,Q", "a P Q b c a", "b P Q", "a P Q c"},
        {":+(# 3) P", "a b c P a", "b", "a c"},
        {":+(nosuch2) P", "a b c a", "b", "a c"},
        // Delete every occurrence, or the one at a launch number; dce08 reads as number 0.
        {"L1:-(a)", "b c", "b", "a c"},
        {":-(a4)", "a b c", "b", "a c"},
        {"L1:-(a08)", "b c", "b", "a c"},
        {"L1:del(a1,c)", "b a", "b", "a c"},
        {"L1:-(nosuch,b)", "a c a", "b", "a c"},
        // A name that no line has selects every line.
        {"nosuch:-(c)", "a b a", "b", "a"},
        // Replace by launch number; by position nothing is removed; number 0 inserts nothing in
        // a line of several points but removes every occurrence.
        {"L1:=(b2) P", "a P c a", "b", "a c"},
        {"L1:rep(c3) P,Q", "a b P Q a", "b", "a c"},
        {"L1:=(#2) P", "a b P c a", "b", "a c"},
        {":=(a) P", "b c", "b", "c"},
        // Later edits of one text see the numbers of before the first.
        {"L1:+(#1) P; L1:+(#2) Q", "a P b Q c a", "b", "a c"},
        {"L1:+(#1) P;L2:-(b)", "a P b c a", "", "a c"},
        // Exe reads its names and changes nothing.
        {"L1:%(x`y`z", "a b c a", "b", "a c"},
        {"L1:exe(x", "a b c a", "b", "a c"},
    };
    for (const EditCase& c : cases) {
        gos_Done();
        SetUp();
        gos_ParseModifyOption(keeper, c.text);
        EXPECT_EQ(Names("L1"), c.l1) << c.text;
        EXPECT_EQ(Names("L2"), c.l2) << c.text;
        EXPECT_EQ(Names("L3"), c.l3) << c.text;
    }
}

TEST_F(GosEditTest, InsertedPointsCarryTheirOwnTemplateCopiesAndNoNumber)
{
    gos_ParseModifyOption(keeper, ":+(#1) V");
    gos_LinePoint_r* in_l1 = LinePointAt(gos_GetKeeperLine("L1"), 1);
    gos_LinePoint_r* in_l3 = LinePointAt(gos_GetKeeperLine("L3"), 1);
    EXPECT_EQ(in_l1->launch, -1);
    EXPECT_NE(in_l1->bag, in_l3->bag);
    gos_Var_r* var = gos_GetParamsBagArgVar(in_l1->bag, "n");
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(gos_GetVarInt(var), 5);
    var->val.num = 9;
    EXPECT_EQ(gos_GetVarInt(gos_GetParamsBagArgVar(in_l3->bag, "n")), 5);
    EXPECT_EQ(gos_GetVarInt(gos_GetParamsBagArgVar(gos_FindPoint(keeper, "V")->bag, "n")), 5);
}

TEST_F(GosEditTest, DefineRebuildsTheSelectedLineUnderItsName)
{
    gos_ParseModifyOption(keeper, "L3:~(gos_LineSparcMinimal");
    gos_Line_r* line = gos_GetKeeperLine("L3");
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(gos_GetLineName(line), "L3");
    EXPECT_EQ(gos_GetLineOptLevel(line), 1);
    EXPECT_EQ(list_LengthDir(list_First(line->points), 0), 69);
    EXPECT_EQ(LinePointAt(line, 68)->launch, 69);
    EXPECT_EQ(Names("L1"), "a b c a");
}

TEST_F(GosEditTest, TextThatDoesNotParseIsAnErrorNamingIt)
{
    struct BadCase {
        const char* text;
        const char* message;
    };
    const BadCase cases[] = {
        {"", "invalid line edit \\[\\]"},
        {"L1", "invalid line edit \\[L1\\]"},
        {"L1:", "invalid line edit"},
        {"L1:*(a) P", "invalid line edit \\[L1:\\*\\(a\\) P\\]"},
        {"L1:adds(a) P", "invalid line edit"},
        {"L1:+() P", "invalid line edit"},
        {"L1:+(a1", "invalid line edit"},
        {"L1:-(a);", "invalid line edit \\[L1:-\\(a\\);\\]"},
        {"L1:-(a); ", "invalid line edit"},
        {"L1:+(#1) NOSUCH", "line edit \\[L1:\\+\\(#1\\) NOSUCH\\]: unknown point \\[NOSUCH\\]"},
        {":~(gos_LineSparcO2", "invalid line edit"},
        {"nosuch:~(gos_LineSparcO2", "invalid line edit"},
        {"L1:~(gos_LineSparcO2)", "invalid line edit"},
        {"L1:~(gos_LineNoSuch", "unknown optimization line builder \\[gos_LineNoSuch\\]"},
    };
    for (const BadCase& c : cases)
        EXPECT_EXIT(
            {
                ui_IsLangEnglish = true;
                ui_SetMessageMaxWidth(0);
                gos_ParseModifyOption(keeper, c.text);
            },
            ::testing::ExitedWithCode(1), c.message)
            << c.text;
    // Lines are never read from files: the manager's own internal-error text.
    EXPECT_EXIT(gos_ParseModifyOption(keeper, "L1:~(my.line"), ::testing::ExitedWithCode(1),
                std::string("Внутренняя"_koi8) + "|Внутренняя");
}

TEST_F(GosEditTest, LoadingAppliesTheModifyListInOrderAndRenumbers)
{
    scr_AddStringToList("gos_modify", "O2Line:-(dce)");
    scr_AddStringToList("gos_modify", "O2Line:+(#1) P");
    scr_SetStringOption("gos_line", "O2Line");
    gos_LoadKeeperLines();
    scr_DeleteOption("gos_modify");
    scr_DeleteOption("gos_line");
    gos_Line_r* o2 = gos_GetKeeperLine("O2Line");
    EXPECT_EQ(keeper->gos_line, o2);
    EXPECT_EQ(Names("O2Line").find(" dce "), std::string::npos);
    EXPECT_NE(Names("defaultLine").find(" dce "), std::string::npos);
    EXPECT_EQ(Names("O2Line").rfind("init_gos P ", 0), 0u);
    // Renumbered after the edits: the inserted point has its place.
    EXPECT_EQ(LinePointAt(o2, 1)->launch, 2);
    EXPECT_EQ(LinePointAt(o2, 1)->position, 2);
}

} // namespace
