// The assembly output layer: exact directive lines for sections, symbols and data, verbose
// comments and separators, the counter, pushed channels, and escaped input text that the SPARC
// assembler takes.
#include "target/cgkmdes_asm.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "target/tests/target_test.h"

#include "compiler/vusko_options.h"

namespace {

using CgkmdesAsmTest = AsmBufferTest;

TEST_F(CgkmdesAsmTest, SectionDirectives)
{
    struct Case {
        int section;
        const char* line;
    };
    int comdat = symtab_CreateUniqueSectionByCat(SYMTAB_SEC_TEXT, "f", "f");
    int user = symtab_CreateUserSectionByCat(SYMTAB_SEC_USER_WRITE, "mine", nullptr);
    int odd = symtab_CreateUserSectionByCat(SYMTAB_SEC_USER_READONLY, "my \"sec\"\\\n.x", nullptr);
    const Case cases[] = {
        {symtab_SecTEXT, "\t.text\n"},
        {symtab_SecDATA, "\t.data\n"},
        {symtab_SecBSS, "\t.section .bss\n"},
        {symtab_SecRODATA, "\t.section .rodata\n"},
        {symtab_SecDebugInfo, "\t.section .debug_info\n"},
        {symtab_SecGCCCommandLine, "\t.section .GCC.command.line, \"MS\", @progbits, 1\n"},
        {symtab_SecTBSS, "\t.section .tbss, \"awT\", @nobits\n"},
        {symtab_SecTDATA, "\t.section .tdata, \"awT\", @progbits\n"},
        {symtab_SecGCCExceptTable, "\t.section .gcc_except_table, \"a\", @progbits\n"},
        {comdat, "\t.section .text.f, \"axG\", @progbits, f, comdat\n"},
        {user, "\t.section mine, \"aw\"\n"},
        {odd, "\t.section \"my \\\"sec\\\"\\\\\\n.x\", \"a\"\n"},
    };
    for (const Case& c : cases) {
        cgkmdes_stub_OutputSection(c.section);
        EXPECT_EQ(Take(), c.line);
    }
    cgkmdes_SwitchToSection(symtab_SecTEXT);
    cgkmdes_SwitchToSection(symtab_SecTEXT);
    EXPECT_EQ(Take(), "\t.text\n");
    cgkmdes_SwitchToSection(comdat);
    cgkmdes_SwitchToSection(comdat);
    EXPECT_EQ(Take(), "\t.section .text.f, \"axG\", @progbits, f, comdat\n"
                      "\t.section .text.f, \"axG\", @progbits, f, comdat\n");
    EXPECT_DEATH(cgkmdes_stub_OutputSection(symtab_SecCOMMON), "common section as a directive");
}

TEST_F(CgkmdesAsmTest, DataDirectivesAndComments)
{
    cgkmdes_OutputDataValue(0, 0x1FF, "ignored %d", 1);
    cgkmdes_OutputDataValue(9, (uint64_t)-1, nullptr);
    cgkmdes_OutputDataValue(8, 300, nullptr);
    cgkmdes_OutputDataValue(2, 0x12345, nullptr);
    cgkmdes_OutputDataValue(4, 0x123456789ull, nullptr);
    EXPECT_EQ(Take(), "\t.byte\t0xff\n\t.sleb128\t-1\n\t.uleb128\t300\n\t.uahalf\t0x2345\n"
                      "\t.uaword\t0x23456789\n");
    cgkmdes_SkipNextCommenLine();
    cgkmdes_VerboseCommentLine();
    cgkmdes_VerboseComment("quiet\n");
    EXPECT_EQ(Take(), "");

    vusko_BoolOptions[VUSKO_BOOL_OPTION_VERBOSE_ASM] = 1;
    cgkmdes_OutputDataValue(5, 1ull << 32, "entry %d", 7);
    EXPECT_EQ(Take(), "\t.xword\t0x100000000\t! entry 7\n");
    cgkmdes_SkipNextCommenLine();
    cgkmdes_VerboseCommentLine();
    cgkmdes_VerboseCommentLine();
    EXPECT_EQ(Take(), "! " + std::string(77, '-') + "\n");

    int a = symtab_CreateSymLabel(".LA"), b = symtab_CreateSymLabel(".LB");
    cgkmdes_OutputDataLabelDiff(3, a, b, nullptr);
    EXPECT_EQ(symtab_GetSymUseless(a), 1u); // a difference names without using
    cgkmdes_OutputDataReloc(a, 0, 1, 1, nullptr);
    cgkmdes_OutputDataReloc(a, 0, 1, 0, nullptr);
    cgkmdes_OutputDataReloc(b, 0, 2, 1, nullptr);
    cgkmdes_OutputDataReloc(b, 0, 2, 0, nullptr);
    EXPECT_EQ(Take(), "\t.long\t.LA-.LB\n\t.long\t.LA\n\t.uaword\t.LA\n\t.xword\t.LB\n\t.uaxword\t.LB\n");
    EXPECT_EQ(symtab_GetSymUseless(a), 0u);
    EXPECT_DEATH(cgkmdes_OutputDataValue(7, 0, nullptr), "unknown data format");
    EXPECT_DEATH(cgkmdes_OutputDataValue(10, 0, nullptr), "unknown data format");
    EXPECT_DEATH(cgkmdes_OutputDataReloc(a, 0, 5, 1, nullptr), "unknown relocation kind");
}

TEST_F(CgkmdesAsmTest, SymbolDirectivesAndCounter)
{
    int obj = symtab_CreateSymObj("obj", symtab_SecDATA, SYMTAB_GLOBAL, SYMTAB_VIS_HIDDEN, 8, 8);
    int uniq = symtab_CreateSymObj("u", symtab_SecDATA, SYMTAB_UNIQUE, SYMTAB_VIS_DEFAULT, 4, 4);
    int fn = symtab_CreateSymFunc("fn", symtab_SecTEXT, SYMTAB_WEAK, SYMTAB_VIS_PROTECTED);
    int alias = symtab_CreateAliasByName("al", "fn", SYMTAB_LOCAL, SYMTAB_VIS_INTERNAL, 1);
    cgkmdes_PrintedSymbolsCounter = 0;
    cgkmdes_stub_DeclareLabelBind(obj);
    EXPECT_EQ(cgkmdes_PrintedSymbolsCounter, 13);
    cgkmdes_stub_DeclareLabelVisibility(obj);
    cgkmdes_stub_DeclareLabelType(obj);
    cgkmdes_stub_DeclareObjectSize(obj, 8);
    cgkmdes_stub_DeclareLabelBind(uniq);
    cgkmdes_stub_DeclareLabelType(uniq);
    cgkmdes_stub_DeclareLabelVisibility(uniq);
    cgkmdes_stub_DeclareLabelBind(fn);
    cgkmdes_stub_DeclareLabelVisibility(fn);
    cgkmdes_stub_DeclareLabelType(fn);
    cgkmdes_stub_DeclareFunctionSize(fn);
    cgkmdes_stub_DeclareLabelBind(alias);
    cgkmdes_stub_DeclareLabelVisibility(alias);
    cgkmdes_stub_DeclareAlias(alias);
    cgkmdes_OutputAlign(8);
    cgkmdes_OutputSkip(16);
    cgkmdes_OutputSymEntry(obj);
    EXPECT_EQ(Take(), "\t.global\tobj\n\t.hidden\tobj\n\t.type\tobj, #object\n\t.size\tobj, 0x8\n"
                      "\t.weak\tu\n\t.type\tu, #gnu_unique_object\n"
                      "\t.weak\tfn\n\t.protected\tfn\n\t.type\tfn, #function\n\t.size\tfn, .- fn\n"
                      "\t.local\tal\n\t.internal\tal\n\tal = fn\n"
                      "\t.align\t8\n\t.skip\t0x10\nobj:\n");
    int label = symtab_CreateSymLabel(".L5");
    EXPECT_DEATH(cgkmdes_stub_DeclareLabelType(label), "unknown symbol type");

    buff_Buffer_t* empty = buff_New();
    fss_Outut_r* other = fss_NewOutputByBuff(empty);
    cgkmdes_PushOutput(other);
    cgkmdes_Putc('x');
    EXPECT_DEATH(cgkmdes_PushOutput(other), "assembly output pushed twice");
    cgkmdes_PopOutput();
    EXPECT_EQ(buff_GetLength(empty), 1);
    EXPECT_STREQ(buff_GetStrUnsafe(empty), "x");
    EXPECT_EQ(cgkmdes_GetOutput(), out_);
    fss_DeleteOutputByBuff(other);
    buff_Delete(empty);
}

// Input text with quotes, backslashes and newlines stays inside its string: the file and the
// sections it names assemble, and nothing else appears.
TEST_F(CgkmdesAsmTest, EscapedInputTextAssembles)
{
    if (access("/usr/bin/sparc64-linux-gnu-as", X_OK) != 0) GTEST_SKIP() << "no SPARC assembler";
    cgkmdes_stub_DeclareFile("a \"b\\c\nd\t\x01.c");
    cgkmdes_stub_DeclareFile(nullptr);
    int odd = symtab_CreateUserSectionByCat(SYMTAB_SEC_USER_WRITE, "s\"\n\t.data\\", nullptr);
    cgkmdes_SwitchToSection(odd);
    cgkmdes_OutputDataValue(0, 1, nullptr);
    std::string text = Take();
    const std::string file_line = "\t.file\t\"a \\\"b\\\\c\\nd\\t\\001.c\"\n";
    EXPECT_EQ(text.substr(0, file_line.size()), file_line);
    char dir[] = "/tmp/vyqtest_asm_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string d = dir;
    std::ofstream(d + "/a.s") << text;
    int status = std::system(("/usr/bin/sparc64-linux-gnu-as -64 -o " + d + "/a.o " + d +
                              "/a.s 2>" + d + "/err && /usr/bin/sparc64-linux-gnu-readelf -S -W " +
                              d + "/a.o >" + d + "/sections")
                                 .c_str());
    std::ifstream err(d + "/err"), sections(d + "/sections");
    std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    std::string list((std::istreambuf_iterator<char>(sections)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
    EXPECT_NE(list.find(" s\"^J^I.data\\ "), std::string::npos) << list; // the one section
    std::system(("rm -rf " + d).c_str());
}

} // namespace
