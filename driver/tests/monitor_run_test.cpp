// The steps of the built driver in order, with recording stand-ins for the compilers, the
// assembler and the linker found through -B: which programs run, with which words, and where a
// failing step stops the driver.
#include "driver/tests/driver_program.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(DriverProgram, CompileAndAssemble)
{
    Result r = Run({"-c", "a.c"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs,
              (Strings{"gurvet" + Common() + " -dumpbase a.c -auxbase-strip a.o a.c -o TMP.s",
                       "as -32 -Atavel TMP.s -o a.o"}));
}

TEST_F(DriverProgram, StopAtAssembly)
{
    Result r = Run({"-S", "-O2", "-m64", "-Wa,-Q", "a.c"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, (Strings{"frimo64" + Common("-O2") +
                               " -dumpbase a.c -auxbase-strip a.o a.c -o a.s"}));
}

TEST_F(DriverProgram, FortranPreprocessedSeparately)
{
    Result r = Run({"-c", "-O1", "-Wa,-Q", "a.F90"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, (Strings{"frimo -E" + Common("-O1") +
                                   " --lang-fortran -dumpbase a.F90 -auxbase-strip a.o a.F90 "
                                   "-o TMP.F90",
                               "frimo" + Common("-O1") +
                                   " --preprocessed-source -dumpbase a.F90 -auxbase-strip a.o "
                                   "-x f95 TMP.F90 -o TMP.s",
                               "as -32 -Atavel -Q TMP.s -o a.o"}));
}

TEST_F(DriverProgram, PreprocessOnlyEachFile)
{
    Result r = Run({"-E", "a.c", "b.c"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, (Strings{"gurvet -E" + Common() + " -dumpbase a.c -auxbase-strip a.o a.c",
                               "gurvet -E" + Common() + " -dumpbase b.c -auxbase-strip b.o b.c"}));
}

TEST_F(DriverProgram, HeadersOnlyArePrecompiled)
{
    Result r = Run({"h.h"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, (Strings{"gurvet -fsyntax-only" + Common() +
                               " -dumpbase h.h -auxbase-strip h.o h.h --output-pch=h.h.gch"}));
}

TEST_F(DriverProgram, AssemblerSourcesAreIgnoredWithoutObjects)
{
    Result r = Run({"-fsyntax-only", "x.S"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, Strings{});
}

TEST_F(DriverProgram, BuiltinPrototypesWithoutInput)
{
    Result r = Run({"--dump-builtin-prototypes"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, (Strings{"gurvet" + Common() + " --dump-builtin-prototypes"}));
}

TEST_F(DriverProgram, FailingCompileStopsTheDriver)
{
    Result r = Run({"-c", "a.c", "b.c"}, "a.c");
    EXPECT_EQ(r.status, 3);
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_EQ(r.runs[0].substr(0, 7), "gurvet ");
}

TEST_F(DriverProgram, LinkRunsLast)
{
    Result r = Run({"-nostdlib", "-o", "prog", "a.c", "x.S", "foo.o"});
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.runs.size(), 5u);
    EXPECT_EQ(r.runs[0],
              "gurvet -E" + Common() + " --lang-asm -dumpbase x.S -auxbase-strip x.o x.S -o TMP.s");
    EXPECT_EQ(r.runs[1], "gurvet" + Common() + " -dumpbase a.c -auxbase-strip a.o a.c -o TMP.s");
    EXPECT_EQ(r.runs[2].substr(0, 26), "as -32 -Atavel TMP.s -o TM");
    EXPECT_EQ(r.runs[3].substr(0, 26), "as -32 -Atavel TMP.s -o TM");
    EXPECT_EQ(r.runs[4].substr(0, 3), "ld ");
    EXPECT_NE(r.runs[4].find(" TMP.o TMP.o foo.o"), std::string::npos) << r.runs[4];
}

} // namespace
