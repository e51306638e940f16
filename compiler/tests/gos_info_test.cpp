// The pass manager's information mode: argument descriptions, the lists of points and lines,
// one line's contents, and the early and error exits.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "compiler/gos_info.h"
#include "compiler/gos_line.h"
#include "compiler/tests/gos_test_fixture.h"
#include "support/koi8.h"
#include "support/scr.h"

namespace {

// The texts of the mode (KOI8-R).
const std::string kArg = "  аргумент ["_koi8;
const std::string kType = "    тип ["_koi8;
const std::string kOption = "    опция командной строки, переопределяющей значение ["_koi8;
const std::string kOverride =
    "    параметр точки [options], переопределяющий значение  по умолчанию ["_koi8;
const std::string kDefault = "    значение по умолчанию ["_koi8;
const std::string kLineHeading = "# Информация о линейке ["_koi8;
const std::string kNoMode = "ВНИМАНИЕ: не выбран режим компиляции (-O1, -O2 или -O3)!!!\n"_koi8;
const std::string kPointsHeading = "Список точек:\n"_koi8;
const std::string kPointHeading = "Информация о точке ["_koi8;
const std::string kLinesHeading = "Список линеек:\n"_koi8;
const std::string kOriginKind = "      тип источника: ["_koi8;
const std::string kOriginName = "      имя источника: ["_koi8;
const std::string kInternal = "внутренний интерфейс"_koi8;

void PointArgs(gos_Keeper_r* k, gos_ExecPointType_t type, gos_ParamsBag_r* bag, void*)
{
    gos_GetArg(k, type, bag, "on", "gos_test_on", nullptr, gos_NewVarBool(k, 1));
    gos_GetArg(k, type, bag, "n", nullptr, "n_text", gos_NewVarInt(k, -4));
    gos_GetArg(k, type, bag, "x", nullptr, nullptr, gos_NewVarFloat(k, 0.5));
}

void PointProcOnly(gos_Keeper_r* k, gos_ExecPointType_t type, gos_ParamsBag_r* bag, void*)
{
    gos_GetArg(k, type, bag, "proc", nullptr, nullptr, gos_NewVarInt(k, 0));
}

std::string ReadFile(const std::string& path)
{
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

struct InfoRun {
    int status; // exit status, -1 when the child did not exit
    std::string out;
    std::string err;
};

class GosInfoTest : public GosTest {
protected:
    void SetUp() override
    {
        GosTest::SetUp();
        gos_RegisterPoint(keeper, "gos_test_args", PointArgs, nullptr);
        gos_RegisterPoint(keeper, "gos_test_proc_only", PointProcOnly, nullptr);
        gos_Line_r* line = MakeLine({"gos_test_args", "gos_test_proc_only"});
        gos_GetParamsBagArgVar(LinePointAt(line, 0)->bag, "n")->val.num = 3;
        gos_GetParamsBagArgVar(LinePointAt(line, 0)->bag, "on")->val.num = 0;
        RegisterLine("gos_test_line", line);
    }

    // Runs the mode in a child with the given options and collects what it printed.
    InfoRun Run(std::initializer_list<std::pair<const char*, const char*>> strings,
                std::initializer_list<const char*> bools)
    {
        std::string base = "/tmp/gos_info_test." + std::to_string(getpid());
        std::string out = base + ".out", err = base + ".err";
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            for (auto& s : strings)
                scr_SetStringOption(s.first, s.second);
            for (const char* b : bools)
                scr_SetBoolOption(b, 1);
            if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
                std::_Exit(101);
            gos_RunInformationMode();
            std::fflush(nullptr);
            std::_Exit(100);
        }
        int st = 0;
        waitpid(pid, &st, 0);
        InfoRun run{WIFEXITED(st) ? WEXITSTATUS(st) : -1, ReadFile(out), ReadFile(err)};
        unlink(out.c_str());
        unlink(err.c_str());
        return run;
    }
};

TEST_F(GosInfoTest, DescriptionPrintsEveryArgumentWithItsDefault)
{
    gos_ParamsBag_r* bag = gos_NewParamsBag(keeper, gos_FindPoint(keeper, "gos_test_args"));
    ::testing::internal::CaptureStdout();
    PointArgs(keeper, GOS_EXEC_POINT_DESCRIBE, bag, nullptr);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, kArg + "on]\n" + kType + "bool]\n" + kOption + "gos_test_on]\n" + kOverride +
                       "(null)]\n" + kDefault + "T]\n" + kArg + "n]\n" + kType + "int]\n" +
                       kOption + "(null)]\n" + kOverride + "n_text]\n" + kDefault + "-4]\n" + kArg +
                       "x]\n" + kType + "double]\n" + kOption + "(null)]\n" + kOverride +
                       "(null)]\n" + kDefault + "0.500000]\n");
    // The description builds the bag as registration does, from the defaults alone.
    EXPECT_EQ(list_LengthDir(bag->args, 0), 3);
    gos_DeleteParamsBag(bag);
}

TEST_F(GosInfoTest, TestMarkersAloneAndNoLinesLoaded)
{
    scr_SetBoolOption("gos_info_test_lines", 1);
    unsigned lines = hash_GetTableCount(keeper->lines);
    ::testing::internal::CaptureStdout();
    gos_RunInformationMode();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "TEST_LINES_LIST_BEGIN\nTEST_LINES_LIST_END\n");
    EXPECT_EQ(hash_GetTableCount(keeper->lines), lines);
    scr_DeleteOption("gos_info_test_lines");
}

TEST_F(GosInfoTest, DirectoryModeIsAnInternalError)
{
    InfoRun run = Run({}, {"gos_info_dir"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("internal compiler error: gos_info_dir mode is not supported"),
              std::string::npos)
        << run.err;
}

TEST_F(GosInfoTest, LineContentsSkipTheProcArgument)
{
    InfoRun run = Run({{"gos_info_line", "gos_test_line"}}, {});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kLineHeading +
                           "gos_test_line]:\n"
                           "  gos_test_args(\n"
                           "      on=F\n"
                           "      n=3\n"
                           "      x=0.500000)\n"
                           "  gos_test_proc_only\n" +
                           kNoMode);
}

TEST_F(GosInfoTest, PointCountAndVerifyWarnOnlyWithoutAnOptimisationLevel)
{
    struct Case {
        const char* key;
        const char* extra; // what follows the heading
    } cases[] = {
        {"gos_info_line_num_points", "  2 точка(ек,ки)\n"_koi8},
        {"gos_info_line_verify", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        InfoRun plain = Run({{c.key, "gos_test_line"}}, {});
        EXPECT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(plain.out, kLineHeading + "gos_test_line]:\n" + c.extra + kNoMode);
        InfoRun with_o = Run({{c.key, "gos_test_line"}}, {"any_O"});
        EXPECT_EQ(with_o.out, kLineHeading + "gos_test_line]:\n" + c.extra);
    }
}

TEST_F(GosInfoTest, UnregisteredNamesAreUserErrors)
{
    for (const char* key :
         {"gos_info_line", "gos_info_line_num_points", "gos_info_line_verify", "gos_info_point"}) {
        SCOPED_TRACE(key);
        InfoRun run = Run({{key, "gos_no_such_name"}}, {});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("[gos_no_such_name]"), std::string::npos) << run.err;
    }
}

TEST_F(GosInfoTest, PointsAndLinesAreListedInRegistrationOrder)
{
    InfoRun run =
        Run({{"gos_info_point", "gos_test_proc_only"}}, {"gos_info_points", "gos_info_lines"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string& out = run.out;
    EXPECT_EQ(out.rfind(kPointsHeading, 0), 0u) << out.substr(0, 200);
    // The test points come last, after every point of the registration.
    std::string tail = "  gos_test_args\n  gos_test_proc_only\n" + kPointHeading +
                       "gos_test_proc_only]:\n" + kArg + "proc]\n";
    EXPECT_NE(out.find(tail), std::string::npos);
    EXPECT_EQ(out.find("  gos_test_args\n"), out.find(tail));
    std::string builders = "    [gos_LineSparcMinimal]\n    [gos_LineSparcO2]\n"
                           "    [gos_LineSparcBase]\n    [gos_LineSparcPrl]\n" +
                           kLinesHeading;
    EXPECT_NE(out.find(builders), std::string::npos);
    // The test line was registered before the built-in ones.
    std::string first_line = kLinesHeading + "  gos_test_line\n" + kOriginKind + kInternal + "]\n" +
                             kOriginName + "gos_LineTest]\n  defaultLine\n";
    EXPECT_NE(out.find(first_line), std::string::npos) << out.substr(out.find(kLinesHeading));
}

} // namespace
