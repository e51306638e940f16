// The assembly file level: plain and string data, relocations in data, the symbols of the table
// and what each prints, whole files that the SPARC assembler turns into the very bytes of the
// initialisers, the global registers, and a failed write.
#include "target/cgkmdes.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "target/tests/target_test.h"

#include "compiler/vusko_options.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_real.h"
#include "target/cgkmdes_asm.h"
#include "target/mdes.h"

namespace {

class CgkmdesFileTest : public AsmBufferTest {
protected:
    void SetUp() override
    {
        scr_Init();
        scr_SetStringOption("cpu_internal", "ultrasparc3");
        scr_SetStringOption("file_name_bug86035", "dir/unit.c");
        scr_SetBoolOption("cgkmdes_omit_ident", 1);
        mdes_InitOptions();
        AsmBufferTest::SetUp();
    }
    void TearDown() override
    {
        AsmBufferTest::TearDown();
        scr_Close();
    }
    static std::string Repeat(const std::string& line, int n)
    {
        std::string s;
        for (int i = 0; i < n; i++)
            s += line;
        return s;
    }
};

TEST_F(CgkmdesFileTest, PlainAndStringData)
{
    uint8_t block[100] = {};
    for (int i = 0; i < 48; i++)
        block[i] = 0x11;
    struct Case {
        size_t length;
        unsigned align;
        std::string text;
    };
    const std::string word = "\t.uaword\t0x11111111\n";
    const Case cases[] = {
        {64, 8, Repeat(word, 12) + "\t.skip\t0x10\n"},
        {56, 8, Repeat(word, 12) + "\t.uaword\t0x0\n\t.uaword\t0x0\n"},
        {3, 4, "\t.uahalf\t0x1111\n\t.byte\t0x11\n"},
        {6, 2, Repeat("\t.uahalf\t0x1111\n", 3)},
        {5, 1, Repeat("\t.byte\t0x11\n", 5)},
        {2, 0, Repeat("\t.byte\t0x11\n", 2)},
        {0, 4, ""},
        {72, 4, Repeat(word, 12) + "\t.skip\t0x18\n"},
    };
    for (const Case& c : cases) {
        cgkmdes_PrintPureData(block, c.length, c.align);
        EXPECT_EQ(Take(), c.text) << c.length << "/" << c.align;
    }
    // An empty line after every sixteenth directive of a run.
    uint8_t ones[68];
    std::fill(ones, ones + 68, 0x22);
    cgkmdes_PrintPureData(ones, 68, 8);
    EXPECT_EQ(Take(), Repeat("\t.uaword\t0x22222222\n", 16) + "\n\t.uaword\t0x22222222\n");
    const uint8_t str[] = {'a', '"', 'b', '\n', 0};
    cgkmdes_PrintPureDataString(str, 5);
    EXPECT_EQ(Take(), "\t.ascii\t\"a\\\"b\\n\\000\"\n");
    uint8_t long_str[100];
    for (int i = 0; i < 100; i++)
        long_str[i] = (uint8_t)('a' + i % 26);
    cgkmdes_PrintPureDataString(long_str, 100);
    std::string lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 4);
    EXPECT_EQ(lines.substr(lines.rfind(".ascii")), ".ascii\t\"stuv\"\n");
}

TEST_F(CgkmdesFileTest, SymbolsOfTheTable)
{
    vusko_BoolOptions[VUSKO_BOOL_OPTION_VERBOSE_ASM] = 1;
    const std::string sep = "! " + std::string(77, '-') + "\n";
    symtab_CreateSymFunc("unused_ext", symtab_SecUNDEF, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT);
    int weak = symtab_CreateSymFunc("weak_ext", symtab_SecUNDEF, SYMTAB_WEAK, SYMTAB_VIS_DEFAULT);
    int hidden = symtab_CreateSymObj("hidden_ext", symtab_SecUNDEF, SYMTAB_GLOBAL,
                                     SYMTAB_VIS_HIDDEN, 4, 4);
    int target = symtab_CreateSymObj("target", symtab_SecDATA, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT,
                                     16, 8);
    int ptrs = symtab_CreateSymObj("ptrs", symtab_SecDATA, SYMTAB_LOCAL, SYMTAB_VIS_DEFAULT, 20, 8);
    symtab_PutSymReloc(ptrs, 4, weak, 0, 2);
    symtab_PutSymReloc(ptrs, 12, hidden, 8, 1);
    symtab_PutSymReloc(ptrs, 16, target, ptrs, 5);
    int lc = symtab_CreateSymObj(".LC.1", symtab_SecRODATA, SYMTAB_LOCAL, SYMTAB_VIS_DEFAULT, 3, 1);
    symtab_PutSymArrayValue(lc, 0, "hi", 3);
    int common = symtab_CreateSymObj("com", symtab_SecCOMMON, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT,
                                     40, 8);
    (void)common;
    symtab_CreateSymObj("zeros", symtab_SecBSS, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT, 24, 8);
    symtab_CreateSymLabel(".L1");
    cgkmdes_PrintGlobalData();
    // unused_ext prints nothing, and the separator after its own is left out.
    std::string want = sep + "\t.weak\tweak_ext\n" + sep + "\t.hidden\thidden_ext\n" + sep +
                       "\t.data\n\t.global\ttarget\n\t.type\ttarget, #object\n"
                       "\t.size\ttarget, 0x10\n\t.align\t8\ntarget:\n\t.skip\t0x10\n" +
                       sep +
                       "\t.local\tptrs\n\t.type\tptrs, #object\n\t.size\tptrs, 0x14\n"
                       "\t.align\t8\nptrs:\n\t.uaword\t0x0\n\t.uaxword\tweak_ext\n"
                       "\t.long\thidden_ext +8\n\t.long\ttarget - ptrs\n" +
                       sep + "\t.section .rodata\n\t.align\t1\n.LC.1:\n\t.ascii\t\"hi\\000\"\n" +
                       sep + "\t.common\tcom, 0x28, 8\n" + sep +
                       "\t.section .bss\n\t.global\tzeros\n\t.type\tzeros, #object\n"
                       "\t.size\tzeros, 0x18\n\t.align\t8\nzeros:\n\t.skip\t0x18\n";
    // The undefined symbols come before the relocations that name them in the list, so they
    // still carry their unused marks when their turn comes: print the table twice.
    EXPECT_NE(Take(), "");
    cgkmdes_ResetCurSection();
    cgkmdes_PrintGlobalData();
    EXPECT_EQ(Take(), want);
}

TEST_F(CgkmdesFileTest, GlobalRegistersAndRawSections)
{
    symtab_SetRegUsageForGReg(2, 8, SYMTAB_REG_VARIABLE, "gvar");
    symtab_SetRegUsageForGReg(3, 8, SYMTAB_REG_SCRATCH, nullptr);
    symtab_SetRegUsageForGReg(7, 8, SYMTAB_REG_SCRATCH, nullptr);
    const uint8_t bytes[3] = {1, 2, 3};
    symtab_AppendRawSectionValue(symtab_SecDebugLine, bytes, 3);
    cgkmdes_PrintGlobalData();
    std::string want = "\t.section .debug_line\n\t.align\t1\n\t.byte\t0x1\n\t.byte\t0x2\n\t.byte\t0x3\n";
    if (!kFrimo32)
        want += "\t.register\t%g2, gvar\n\t.register\t%g3, #scratch\n\t.register\t%g7, #ignore\n";
    EXPECT_EQ(Take(), want);
}

// The file's head and tail: the base name of the file, the recorded command line with its
// terminating zero, the identification label and the stack note.
TEST_F(CgkmdesFileTest, FileStartAndFinish)
{
    scr_SetBoolOption("record_gcc_switches", 1);
    scr_SetBoolOption("cgkmdes_omit_ident", 0);
    cgkmdes_StartFile(out_);
    cgkmdes_FinishFile();
    std::string ident = ui_GetCompilerIdentLabelName();
    EXPECT_EQ(Take(), "\t.file\t\"unit.c\"\n"
                      "\t.section .GCC.command.line, \"MS\", @progbits, 1\n"
                      "\t.ascii\t\"" + std::string(ui_GetCmdLineAsSingleString()) + "\\000\"\n"
                      "\t.weak\t" + ident + "\n\t" + ident + " = 0x0\n"
                      "\t.section .note.GNU-stack, \"\", @progbits\n");
    EXPECT_EQ(cgkmdes_GetOutput(), nullptr);
}

// A file of initialisers, assembled: its .data and .rodata hold exactly the initial bytes.
TEST_F(CgkmdesFileTest, InitialisersAssembleToTheirBytes)
{
    if (access("/usr/bin/sparc64-linux-gnu-as", X_OK) != 0) GTEST_SKIP() << "no SPARC assembler";
    struct Init {
        const char* name;
        int section;
        std::vector<uint8_t> bytes;
        unsigned align;
    };
    const Init inits[] = {
        {"i32", symtab_SecDATA, {0x12, 0x34, 0x56, 0x78}, 4},
        {"c3", symtab_SecDATA, {0x41, 0x42, 0x43}, 1},
        {"s2", symtab_SecDATA, {0x80, 0x01, 0, 0}, 2},
        {"d64", symtab_SecDATA, {0x40, 0x09, 0x21, 0xfb, 0x54, 0x44, 0x2d, 0x18}, 8},
        {"arr", symtab_SecDATA, std::vector<uint8_t>(40, 0), 8},
        {"tail", symtab_SecDATA, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 4},
        {"ro", symtab_SecRODATA, {0xde, 0xad, 0xbe, 0xef, 0, 1}, 2},
        {".LC.0", symtab_SecRODATA, {'o', 'k', '\n', '"', 0}, 1},
    };
    std::string data_hex, rodata_hex;
    for (const Init& in : inits) {
        int s = symtab_CreateSymObj(in.name, in.section, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT,
                                    (int64_t)in.bytes.size(), in.align);
        symtab_PutSymArrayValue(s, 0, in.bytes.data(), in.bytes.size());
        std::string& hex = in.section == symtab_SecDATA ? data_hex : rodata_hex;
        while (hex.size() / 2 % in.align != 0)
            hex += "00";
        for (uint8_t b : in.bytes) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", b);
            hex += two;
        }
    }
    cgkmdes_StartFile(out_);
    cgkmdes_PrintGlobalData();
    cgkmdes_FinishFile();
    std::string text = Take();
    EXPECT_EQ(text.substr(0, 16), "\t.file\t\"unit.c\"\n");
    EXPECT_NE(text.find("\t.section .note.GNU-stack, \"\", @progbits\n"), std::string::npos);

    char dir[] = "/tmp/vyqtest_file_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string d = dir;
    std::ofstream(d + "/a.s") << text;
    auto section_hex = [&](const char* name) {
        std::string cmd = "/usr/bin/sparc64-linux-gnu-objcopy -O binary --only-section=" +
                          std::string(name) + " " + d + "/a.o " + d + "/sec && od -An -v -tx1 " +
                          d + "/sec | tr -d ' \\n' >" + d + "/hex";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream f(d + "/hex");
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    std::string as = std::string("/usr/bin/sparc64-linux-gnu-as ") + (kFrimo32 ? "-32" : "-64") +
                     " -o " + d + "/a.o " + d + "/a.s 2>" + d + "/err";
    ASSERT_EQ(std::system(as.c_str()), 0) << text;
    EXPECT_EQ(section_hex(".data"), data_hex);
    EXPECT_EQ(section_hex(".rodata"), rodata_hex);
    std::system(("rm -rf " + d).c_str());
}

TEST_F(CgkmdesFileTest, FailedWriteIsAnErrorNamingTheOutput)
{
    EXPECT_EXIT(
        {
            ui_IsLangEnglish = true;
            ui_SetMessageMaxWidth(0);
            scr_SetStringOption("output_file", "/dev/full");
            FILE* full = std::fopen("/dev/full", "w");
            fss_Outut_r* out = fss_NewOutputByFILE(full);
            cgkmdes_StartFile(out);
            cgkmdes_PrintGlobalData();
            cgkmdes_FinishFile();
            std::exit(0);
        },
        testing::ExitedWithCode(1), "cannot write file '/dev/full'");
}

} // namespace
