// The SPARC operation table: its rows per build, processor models, delay classes and the delay
// matrices with their checked lookups, the combined operations and prefetch modes, the implicit
// system registers in both query forms, and every printable row through the SPARC assembler.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/mdes_opers.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "target/tests/target_test.h"

#include "irv7n/irv7n_opername.h"
#include "support/scr.h"
#include "target/mdes_reg.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_procflags.h"

namespace {

#define N(x) IRV7N_OP_##x
class MdesOperTest : public ::testing::Test {
protected:
    void SetUp() override { scr_Init(); }
    void TearDown() override
    {
        mdes_FinishReg();
        scr_SetStringOption("cpu_internal", "ultrasparc3");
        mdes_InitOptions();
        mdes_Init();
        scr_Close();
    }
    static void InitFor(const char* cpu)
    {
        scr_SetStringOption("cpu_internal", cpu);
        mdes_InitOptions();
        mdes_Init();
    }
};

TEST_F(MdesOperTest, RowsMnemonicsAndClasses)
{
    InitFor("ultrasparc3");
    int rows = 0, printable = 0;
    std::set<std::string> mnemonics;
    for (unsigned n = 0; n < IRV7N_OP_COUNT; n++) {
        const mdes_OperNameAttr_r& r = mdes_sparc_OperNameAttrTable[n];
        rows += r.floatDescr != 0; // every filled row names a floating subset
        if (r.mnemonic == nullptr) continue;
        printable++;
        mnemonics.insert(r.mnemonic);
    }
    // frimo: two names fewer, fifteen 32-bit-address memory forms and four rows without
    // mnemonics more, and the two 32-bit conversions and two %y divisions.
    EXPECT_EQ(rows, kFrimo32 ? 545 : 524);
    if (!kFrimo32) {
        EXPECT_EQ(mnemonics.size(), 309u);
        EXPECT_EQ(printable, 419);
    }

    struct Case {
        unsigned name;
        const char* mn64; // null: no mnemonic
        const char* mn32;
        unsigned delay64, delay32;
    };
    const Case cases[] = {
        {N(ADDs), "add", "add", 1, 1},
        {N(ADDd), "add", nullptr, 1, 1},
        {N(MULs), "smul", "smul", 12, 7},
        {N(FSQRTs), "fsqrts", "fsqrts", 24, 19},
        {N(FSQRTd), "fsqrtd", "fsqrtd", 25, 24},
        {N(FDIVs), "fdivs", "fdivs", 22, 22},
        {N(FDIVd), "fdivd", "fdivd", 23, 23},
        {N(FCMPs), "fcmps", "fcmps", 28, 28},
        {N(CMPs), "cmp", "cmp", 27, 27},
        {N(CMPd), "cmp", nullptr, 27, 27},
        {N(LDD), "ldx", nullptr, 5, 5},
        {N(LDGDD), nullptr, "ldd", 0, 5},
        {N(STGDW), nullptr, "st", 0, 2},
        {N(SLDW), "ldsw", nullptr, 5, 5},
        {N(MOVFEs), "movne", "movne", 6, 6},
        {N(MOVFEs_2), "move", "move", 6, 6},
        {N(MOVFEd_2), "move", nullptr, 6, 6},
        {N(FMOVFEs), "fmovsne", "fmovsne", 7, 7},
        {N(FMOVFEd_2), "fmovde", "fmovde", 7, 7},
        {N(FS2SIS), nullptr, "movstosw", 0, 7},
        {N(FS2SID), "movstosw", nullptr, 7, 7},
        {N(MOVd), "mov", nullptr, 1, 1},
        {N(BRANCH), "b", "b", 31, 31},
        {N(RETURN), "?ret", "?ret", 31, 31},
        {N(LEAF_RETURN), "?retl", "?retl", 31, 31},
        {N(ENTER), nullptr, nullptr, 0, 0},
        {N(CFs), nullptr, nullptr, 10, 10},
        {N(UNIMP), "unimp", "unimp", 31, 31},
        {N(ABSs), nullptr, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        const mdes_OperNameAttr_r& r = mdes_sparc_OperNameAttrTable[c.name];
        SCOPED_TRACE(irv7n_OperNameAttrTable[c.name].name);
        const char* want = kFrimo32 ? c.mn32 : c.mn64;
        if (want == nullptr)
            EXPECT_EQ(r.mnemonic, nullptr);
        else
            EXPECT_STREQ(r.mnemonic, want);
        EXPECT_EQ(r.delayDescr, kFrimo32 ? c.delay32 : c.delay64);
    }
    // Floating subsets: FADDs has both arguments and its result floating, FCMPs its arguments.
    EXPECT_EQ(mdes_OperFloatOperandsDescr[mdes_sparc_OperNameAttrTable[N(FADDs)].floatDescr], 0x16);
    EXPECT_EQ(mdes_OperFloatOperandsDescr[mdes_sparc_OperNameAttrTable[N(FCMPs)].floatDescr], 0x06);
    EXPECT_EQ(mdes_OperFloatOperandsDescr[mdes_sparc_OperNameAttrTable[N(ADDs)].floatDescr], 0x00);
    EXPECT_EQ(mdes_GetOperNameOperandsDescr(N(ADDs))->args[1].immWidth, 13);
    EXPECT_EQ(mdes_GetOperNameOperandsDescr(N(ADDd))->res.format, 8);
    EXPECT_EQ(mdes_GetOperNameOperandsDescr(N(CALL))->args[0].format, kFrimo32 ? 4 : 8);
}

// With sparc_performance frimo prints MOVd after all; frimo64 is unchanged.
TEST_F(MdesOperTest, SparcPerformanceMovd)
{
    scr_SetBoolOption("sparc_performance", 1);
    InitFor("ultrasparc3");
    EXPECT_STREQ(mdes_GetOperMnemonic(N(MOVd)), "mov");
    EXPECT_EQ(mdes_sparc_OperNameAttrTable[N(MOVd)].procMask, kFrimo32 ? 126 : 127);
}

TEST_F(MdesOperTest, SupportedPerProcessorModel)
{
    struct Case {
        unsigned name;
        bool us3, tavel, sorin, sorinplus;
    };
    const Case cases[] = {
        {N(PMAXSW), false, false, false, true}, {N(FS2UID), false, false, !kFrimo32, !kFrimo32},
        {N(FS2SIS), false, false, kFrimo32, kFrimo32},
        {N(PFADDS), false, true, true, true},   {N(ADDs), true, true, true, true},
        {N(SMODs), false, false, false, false}, {N(LZCNT), false, false, !kFrimo32, !kFrimo32},
        {N(FSLL16), false, false, true, true},  {N(FPSUB64), false, false, false, true},
        {N(ENTER), false, false, false, false}, {N(NOP), true, true, true, true},
        {N(CFd), false, true, true, true},      {N(LDD), !kFrimo32, !kFrimo32, !kFrimo32, !kFrimo32},
    };
    const char* cpus[] = {"ultrasparc3", "tavel", "sorin", "sorin+"};
    for (int m = 0; m < 4; m++) {
        InitFor(cpus[m]);
        for (const Case& c : cases) {
            bool want[] = {c.us3, c.tavel, c.sorin, c.sorinplus};
            EXPECT_EQ(mdes_IsOperSupported(c.name), want[m])
                << cpus[m] << " " << irv7n_OperNameAttrTable[c.name].name;
        }
    }
}

// Every name whose result may be a predicate or condition code has a producer row that is also a
// valid output-delay class; every index of every row stays inside its table.
TEST_F(MdesOperTest, RowIndexesStayInTheirTables)
{
    InitFor("sorin+");
    int cc_producers = 0;
    for (unsigned n = 0; n < IRV7N_OP_COUNT; n++) {
        const mdes_OperNameAttr_r& r = mdes_sparc_OperNameAttrTable[n];
        SCOPED_TRACE(irv7n_OperNameAttrTable[n].name);
        ASSERT_LT(r.delayDescr, MDES_DELAY_DESCRS);
        ASSERT_LT(r.floatDescr, MDES_FLOAT_DESCRS);
        const uint8_t* d = mdes_OperDelayDescr[r.delayDescr];
        EXPECT_LT(d[0], MDES_RF_ROWS);
        EXPECT_LT(d[3], MDES_RF_COLS);
        const mdes_OperOperandsDescr_r* descr = mdes_GetOperNameOperandsDescr(n);
        if (descr->hasResult && (descr->res.flags & 0x1880u) != 0) {
            cc_producers++;
            EXPECT_LT(d[0], MDES_OUT_CLASSES);
            EXPECT_LT(d[0], MDES_PF_ROWS);
        }
    }
    EXPECT_GE(cc_producers, 30); // compares of every kind
}

TEST_F(MdesOperTest, DelayMatricesPerModelAndCheckedLookups)
{
    InitFor("sorin");
    EXPECT_EQ(mdes_GetRFDelay(4, 1), 2u);
    EXPECT_EQ(mdes_GetRFDelay(10, 6), 5u);
    EXPECT_EQ(mdes_GetRFDelay(0, 6), 255u);
    EXPECT_EQ(mdes_GetPFDelay(2, 1), 2u);
    InitFor("sorin+");
    EXPECT_EQ(mdes_GetRFDelay(4, 1), 1u);
    EXPECT_EQ(mdes_GetRFDelay(10, 6), 8u);
    EXPECT_EQ(mdes_GetRFDelay(13, 1), 10u); // a row sorin+ shares
    EXPECT_EQ(mdes_GetPFDelay(2, 1), 1u);
    EXPECT_EQ(mdes_GetOutputDelay(1, 1), 1u);
    EXPECT_EQ(mdes_GetOutputDelay(3, 3), 1u);
    EXPECT_EQ(mdes_ArchDescr_p->controlDelays[12 * 13 + 4], 0);
    EXPECT_EQ(mdes_ArchDescr_p->ctOutDelays[3 * 7 + 5], 4);
    EXPECT_DEATH(mdes_GetRFDelay(21, 0), "register-flow delay out of range");
    EXPECT_DEATH(mdes_GetRFDelay(0, 7), "register-flow delay out of range");
    EXPECT_DEATH(mdes_GetPFDelay(4, 0), "predicate-flow delay out of range");
    EXPECT_DEATH(mdes_GetOutputDelay(0, 4), "output delay out of range");
}

TEST_F(MdesOperTest, CombinedOperationsAndPrefetchModes)
{
    EXPECT_STREQ(mdes_sparc_GetCombOperStrName(N(FMULd), N(FSUBd)), "fmsubd");
    EXPECT_STREQ(mdes_sparc_GetCombOperStrName(N(PFMULS), N(PFRADDS)), "pfnmadds");
    EXPECT_EQ(mdes_sparc_GetCombOperStrName(N(FADDs), N(FMULs)), nullptr);
    unsigned first = 7, second = 7;
    EXPECT_TRUE(mdes_sparc_DecodeCompOperName("pfnmsubs", &first, &second));
    EXPECT_EQ(first, N(PFMULS));
    EXPECT_EQ(second, N(PFRSUBS));
    EXPECT_FALSE(mdes_sparc_DecodeCompOperName("fmadd", &first, &second));
    EXPECT_EQ(first, N(PFMULS)); // untouched
    struct Mode {
        unsigned code;
        const char* text;
    };
    for (const Mode& m : {Mode{0, "#n_reads"}, Mode{3, "#one_write"}, Mode{4, "#page"},
                          Mode{7, "7"}, Mode{16, "#invalidate"}, Mode{17, "#unified"},
                          Mode{19, "19"}, Mode{23, "#one_write_strong"}, Mode{31, "31"}})
        EXPECT_STREQ(mdes_sparc_GetOperPrefetchModeStrByVal(m.code), m.text) << m.code;
}

TEST_F(MdesOperTest, ImplicitSystemRegisters)
{
    InitFor("ultrasparc3");
    mdes_sparc_InitImplicitSysRegTable(nullptr);
    unsigned reads = 7, writes = 7;
    mdes_GetOperNameReadWriteAttrSysReg(N(MERGEs), &reads, &writes, 3);
    EXPECT_EQ(reads, 1u);
    EXPECT_EQ(writes, 1u);
    mdes_GetOperNameReadWriteAttrSysReg(N(MERGEs), &reads, &writes, 4);
    EXPECT_EQ(reads, 1u);
    EXPECT_EQ(writes, 0u);
    mdes_GetOperNameReadWriteAttrSysReg(N(ADDs), &reads, &writes, 3);
    EXPECT_EQ(reads + writes, 0u);

    EXPECT_TRUE(mdes_IsOperOnlyDefUseSysFloatRegsImplicitly(N(FCMPs)));
    EXPECT_FALSE(mdes_IsOperOnlyDefUseSysFloatRegsImplicitly(N(MERGEs)));
    EXPECT_TRUE(mdes_IsOperOnlyDefUseSysFloatRegsImplicitly(N(ADDs)));

    // Both forms of the query: (-1, -1, -1) any use or definition of any system register;
    // (3, -1, -1) any of %ccr.
    const uint64_t all = ~0ull;
    struct Case {
        unsigned name;
        int reg;
        uint64_t read_bits, write_bits;
        bool want;
    };
    const Case cases[] = {
        {N(ADDCCs), -1, all, all, true},   {N(ADDs), -1, all, all, false},
        {N(FCMPs), -1, all, all, true},    {N(ADDCCs), 3, all, all, true},
        {N(FCMPs), 3, all, all, false},    {N(FCMPs), 4, 0, 0x400, true},
        {N(FCMPs), 4, 0, 0x1, false},      {N(FCMPs), 4, all, 0, false},
        {N(MOVNEs), 3, all, 0, true},      {N(MOVNEs), 3, 0, all, false},
        {N(LDSBAA), 2, all, 0, true},      {N(LDSBA), -1, all, all, false},
        {N(BSHUFFLE), 1, 1ull << 32, 0, true}, {N(BSHUFFLE), 1, 0xFF, 0, false},
        {N(MULs), 0, 0, all, true},        {N(ADDXs), 3, all, 0, true},
        {N(SHLd), 3, 0, all, kFrimo32},    {N(EDGEB), 3, 0, all, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdes_IsOperDefUseSysRegImplicitly(c.name, c.reg, c.read_bits, c.write_bits),
                  c.want)
            << irv7n_OperNameAttrTable[c.name].name << " " << c.reg;

    const mdes_ImplicitSysReg_r* units = nullptr;
    ASSERT_EQ(mdes_GetOperNameImplicitSysRegsList(N(LDXAA), &units), 1u);
    mdes_ImplicitSysRegInfo_t info;
    mdes_GetListUnitImplicitSysRegsInfo(units, &info);
    EXPECT_EQ(info.reg, mdes_MakeReg(6, 2)); // %asi
    EXPECT_EQ(info.readMask, all);
    EXPECT_EQ(info.writeMask, 0u);
    EXPECT_EQ(mdes_GetOperNameImplicitSysRegsList(N(FADDs), &units), 0u);
    EXPECT_EQ(units, nullptr);

    // Floating-environment access adds the rounding bits of %fsr and %gsr.
    wuq_Proc_r proc{};
    wuq_SetProcFEnvAccess(&proc, 1);
    mdes_sparc_InitImplicitSysRegTable(&proc);
    EXPECT_EQ(mdes_GetOperNameImplicitSysRegsList(N(FADDs), &units), 2u);
    EXPECT_TRUE(mdes_IsOperDefUseSysRegImplicitly(N(FADDs), 4, 1ull << 31, 0));
    EXPECT_TRUE(mdes_IsOperDefUseSysRegImplicitly(N(FADDs), 1, 1ull << 25, 0));
    EXPECT_EQ(mdes_GetOperNameImplicitSysRegsList(N(FCMPs), &units), 3u);
    EXPECT_EQ(mdes_GetOperNameImplicitSysRegsList(N(CFd), &units), 2u);
    // A new procedure starts from the table without floating-environment units.
    mdes_sparc_InitImplicitSysRegTable(nullptr);
    EXPECT_EQ(mdes_GetOperNameImplicitSysRegsList(N(FADDs), &units), 0u);
    mdes_FinishReg();
    EXPECT_FALSE(mdes_IsOperDefUseSysRegImplicitly(N(ADDCCs), -1, all, all));
}

// ---- Every printable row through the SPARC assembler ---------------------------------------------

enum : uint32_t { K_FREG = 0x104, K_CC = 0x1880, K_SYS = 1u << 6 };

// A register operand of position i for a description position: floating registers of the
// format's size, integer registers otherwise.
std::string Reg(const mdes_OperandDescr_r& p, int i)
{
    if (p.flags == K_FREG) return "%f" + std::to_string(p.format == 8 ? 2 * i + 2 : i + 1);
    if (p.flags == K_SYS) return "%y";
    return "%o" + std::to_string(i + 1);
}

// The line of one row in SPARC syntax, from its mnemonic and operand description.
std::string Line(unsigned name, const char* mn)
{
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(name);
    std::string m = mn, text = irv7n_OperNameAttrTable[name].name;
    bool fcc = text.find("MOVF") != std::string::npos && text.find("FMOVF") == std::string::npos
                   ? true
                   : text.rfind("FMOVF", 0) == 0 && text != "FMOVFs" && text != "FMOVd";
    if (m == "?ret") return "return %i7+8";
    if (m == "?retl") return "retl";
    if (m == "b") return "ba .";
    if (m == "call") return "call foo";
    if (m == "sethi") return "sethi %hi(foo), %o1";
    if (m == "unimp") return "unimp 0";
    if (m == "rd") return "rd %y, %o1";
    if (m == "wr") return "wr %o1, %o2, %y";
    if (m == "nop") return "nop";
    if (m == "prefetch") return "prefetch [%o1 + %o2], #n_reads";
    if (m == "cmp") return "cmp %o1, %o2";
    if (m.rfind("fcmp", 0) == 0 && d->res.flags == K_CC)
        return m + " %fcc1, " + Reg(d->args[0], 1) + ", " + Reg(d->args[1], 2);
    if (m.rfind("flcmp", 0) == 0) return m + " %fcc1, " + Reg(d->args[0], 1) + ", " + Reg(d->args[1], 2);
    bool asi_reg = text.size() > 2 && text.compare(text.size() - 2, 2, "AA") == 0;
    std::string space = asi_reg ? "[%o1 + 8] %asi" : "[%o1 + %o2] 0x80";
    if (m.rfind("ld", 0) == 0 && m.back() == 'a') return m + " " + space + ", " + Reg(d->res, 3);
    if (m.rfind("st", 0) == 0 && m.back() == 'a') return m + " " + Reg(d->args[2], 3) + ", " + space;
    if (m.rfind("ld", 0) == 0) return m + " [%o1 + %o2], " + Reg(d->res, 3);
    if (m.rfind("st", 0) == 0) return m + " " + Reg(d->args[2], 3) + ", [%o1 + %o2]";
    if (d->fixedArgs == 3 && d->args[1].flags == K_CC) // conditional moves
        return m + (fcc ? " %fcc0, " : " %icc, ") + Reg(d->args[0], 1) + ", " + Reg(d->res, 3);
    if (m.rfind("movr", 0) == 0) return m + " %o1, %o2, %o3";
    if (m == "addx" || m == "subx") return m + " %o1, %o2, %o3";
    std::string line = m;
    int shown = m == "pdist" ? 2 : d->fixedArgs;
    for (int i = 0; i < shown; i++)
        line += (i ? ", " : " ") + Reg(d->args[i], i + 1);
    if (d->hasResult) line += (shown ? ", " : " ") + Reg(d->res, 3);
    return line;
}

TEST_F(MdesOperTest, EveryPrintableRowAssembles)
{
    if (access("/usr/bin/sparc64-linux-gnu-as", X_OK) != 0) GTEST_SKIP() << "no SPARC assembler";
    // The stock assembler lacks the paired-float operations, fmerge32 and the fpcs shifts of this
    // system's processors, and "nor", which SPARC spells with or and xnor.
    const std::set<std::string> unknown = {"pfadds", "pfsubs", "pfmuls", "pfnegs", "pfabss",
                                           "fmerge32", "fpcsl32", "fpcsl64", "fpcsr32", "fpcsr64",
                                           "nor"};
    InitFor("sorin+");
    char dir[] = "/tmp/vyqtest_mdes_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string src = std::string(dir) + "/rows.s";
    std::ofstream out(src);
    int lines = 0;
    for (unsigned n = 0; n < IRV7N_OP_COUNT; n++) {
        const char* mn = mdes_GetOperMnemonic(n);
        if (mn == nullptr || unknown.count(mn) != 0) continue;
        out << "\t" << Line(n, mn) << "\t! " << irv7n_OperNameAttrTable[n].name << "\n";
        lines++;
    }
    out.close();
    EXPECT_GT(lines, kFrimo32 ? 330 : 390);
    std::string cmd = std::string("/usr/bin/sparc64-linux-gnu-as ") +
                      (kFrimo32 ? "-32 -Av8plusm" : "-64 -Av9m") + " -o " + dir + "/rows.o " + src +
                      " 2>" + dir + "/err";
    int status = std::system(cmd.c_str());
    std::ifstream err(std::string(dir) + "/err");
    std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "");
    std::system((std::string("rm -rf ") + dir).c_str());
}

} // namespace
