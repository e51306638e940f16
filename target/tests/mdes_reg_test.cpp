// The machine description's registers and compile mode: the register table and its lookups, the
// default register usage per build, the register options and their errors, the compile mode's
// processor, code model and errors, frame sizes and the memory figures.
#include "target/mdes_reg.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "target/tests/target_test.h"

#include "support/scr.h"
#include "support/ui_message.h"
#include "target/mdes.h"

namespace {

enum : unsigned { IN_LOCAL = 3, OUT = 4, GLOBAL = 5, SYSTEM = 6, FLOAT = 8, CC = 12 };

class MdesRegTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scr_Init();
        scr_SetStringOption("cpu_internal", "ultrasparc3");
    }
    void TearDown() override { scr_Close(); }
};

// Runs the option initialisation in a child that must stop with status 1 and exactly `message`
// (UTF-8) as its error.
void ExpectOptionsError(const std::string& message)
{
    FILE* err = tmpfile();
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(err), 2);
        ui_IsLangEnglish = true;
        ui_OptionConvertKOI8ToUTF8 = true;
        ui_SetMessageMaxWidth(0);
        mdes_InitOptions();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::string text(4096, '\0');
    rewind(err);
    text.resize(fread(text.data(), 1, text.size(), err));
    fclose(err);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(text, "vyq: error: " + message + "\n");
}

TEST_F(MdesRegTest, TableLookups)
{
    mdes_sparc_InitRegTable();
    struct Case {
        const char* name;
        unsigned kind;
        uint32_t number;
        int gnu;
    };
    const Case cases[] = {
        {"%g0", GLOBAL, 0, 0},      {"g7", GLOBAL, 7, 7},      {"%sp", OUT, 6, 14},
        {"%o7", OUT, 7, 15},        {"%l0", IN_LOCAL, 8, 16},  {"l7", IN_LOCAL, 15, 23},
        {"%i0", IN_LOCAL, 0, 24},   {"%fp", IN_LOCAL, 6, 30},  {"%f0", FLOAT, 0, 32},
        {"%f40", FLOAT, 40, 72},    {"f63", FLOAT, 63, 95},    {"%icc", CC, 0, -1},
        {"%xcc", CC, 1, -1},        {"%fcc3", CC, 5, -1},      {"%y", SYSTEM, 0, -1},
        {"%ccr", SYSTEM, 3, -1},    {"%fsr", SYSTEM, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdes_Reg_t r = mdes_GetRegByName(c.name);
        EXPECT_EQ(r, mdes_MakeReg(c.kind, c.number));
        EXPECT_EQ(mdes_GetRegGNUNumber(r), c.gnu);
        std::string name = c.name[0] == '%' ? c.name : std::string("%") + c.name;
        EXPECT_EQ(mdes_GetRegName(r), name);
    }
    for (const char* missing : {"o6", "%i6", "q7", "%g8", "", "%"})
        EXPECT_EQ(mdes_GetRegByName(missing), MDES_NO_REG) << missing;
    EXPECT_TRUE(mdes_IsRegAllowLayout(mdes_GetRegByName("%g2")));
    EXPECT_TRUE(mdes_IsRegAllowClobber(mdes_GetRegByName("%icc")));
    EXPECT_FALSE(mdes_IsRegAllowLayout(mdes_GetRegByName("%fcc0")));
    EXPECT_FALSE(mdes_IsRegAllowClobber(mdes_GetRegByName("%asi")));
}

TEST_F(MdesRegTest, RegisterWithoutRowIsInternalError)
{
    mdes_sparc_InitRegTable();
    EXPECT_DEATH(mdes_GetRegName(mdes_MakeReg(OUT, 8)), "register without a table row");
    EXPECT_DEATH(mdes_GetRegName(mdes_MakeReg(GLOBAL, 1000)), "register without a table row");
}

TEST_F(MdesRegTest, DefaultUsageAndAppRegs)
{
    for (bool no_app_regs : {false, true}) {
        SCOPED_TRACE(no_app_regs);
        scr_SetBoolOption("no_app_regs", no_app_regs);
        mdes_InitOptions();
        // %g1-%g5 in frimo64, %g1-%g4 in frimo; no_app_regs takes %g2, %g3 (and %g4 in frimo).
        for (unsigned g = 0; g < 8; g++) {
            bool allowed = g >= 1 && g <= (kFrimo32 ? 4u : 5u);
            if (no_app_regs && g >= 2 && g <= (kFrimo32 ? 4u : 3u)) allowed = false;
            EXPECT_EQ(mdes_sparc_IsAllowUseGReg(g), allowed ? 1u : 0u) << "%g" << g;
        }
        for (unsigned n = 0; n < 8; n++) {
            EXPECT_EQ(mdes_sparc_IsAllowUseIReg(n), n < 6 ? 1u : 0u) << "%i" << n;
            EXPECT_EQ(mdes_sparc_IsAllowUseOReg(n), n < 6 ? 1u : 0u) << "%o" << n;
            EXPECT_EQ(mdes_sparc_IsAllowUseLReg(n), 1u) << "%l" << n;
        }
        EXPECT_EQ(mdes_GetAllowRegUsage(mdes_GetRegByName("%f63")), 1u);
        EXPECT_EQ(mdes_GetAllowRegUsage(mdes_GetRegByName("%icc")), 0u);
        EXPECT_EQ(mdes_GetAllowRegUsage(mdes_GetRegByName("%y")), 0u);
    }
}

TEST_F(MdesRegTest, RegisterOptions)
{
    for (const char* reg : {"g5", "%g5", "sp", "%f3"})
        scr_AddStringToList("fixed_registers_list", reg);
    scr_AddStringToList("call_used_registers_list", "l0");
    mdes_InitOptions();
    EXPECT_EQ(mdes_sparc_IsAllowUseGReg(5), 0u);
    EXPECT_EQ(mdes_GetAllowRegUsage(mdes_GetRegByName("%sp")), 0u);
    EXPECT_EQ(mdes_GetAllowRegUsage(mdes_GetRegByName("%f3")), 0u);
    EXPECT_EQ(mdes_GetAllowRegUsage(mdes_GetRegByName("%f4")), 1u);
    EXPECT_EQ(mdes_sparc_IsAllowUseLReg(0), 1u);
}

TEST_F(MdesRegTest, RegisterOptionErrors)
{
    struct Case {
        const char* list;
        const char* reg;
        const char* message;
    };
    const Case cases[] = {
        {"fixed_registers_list", "icc",
         "регистр \"icc\" нельзя использовать в опции \"-ffixed-\""},
        {"fixed_registers_list", "y", "регистр \"y\" нельзя использовать в опции \"-ffixed-\""},
        {"fixed_registers_list", "q7", "неизвестный регистр \"q7\" в опции \"-ffixed-\""},
        {"fixed_registers_list", "%o6", "неизвестный регистр \"%o6\" в опции \"-ffixed-\""},
        {"call_used_registers_list", "%fcc1",
         "регистр \"%fcc1\" нельзя использовать в опции \"-fcall-used-\""},
        {"call_used_registers_list", "x1", "неизвестный регистр \"x1\" в опции \"-fcall-used-\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reg);
        scr_Close();
        scr_Init();
        scr_SetStringOption("cpu_internal", "sorin");
        scr_AddStringToList(c.list, c.reg);
        ExpectOptionsError(c.message);
    }
}

TEST_F(MdesRegTest, CallingConvention)
{
    mdes_sparc_InitRegTable();
    struct Case {
        const char* reg;
        bool in_param, out_param, in_result, out_result;
    };
    const Case cases[] = {
        {"%i0", true, false, false, true},
        {"%i1", true, false, false, true},
        {"%i3", true, false, false, !kFrimo32},
        {"%i5", true, false, false, false},
        {"%fp", false, false, false, false},
        {"%o0", false, true, true, false},
        {"%o3", false, true, !kFrimo32, false},
        {"%o5", false, true, false, false},
        {"%sp", false, false, false, false},
        {"%f0", !kFrimo32, !kFrimo32, true, true},
        {"%f7", !kFrimo32, !kFrimo32, true, true},
        {"%f8", !kFrimo32, !kFrimo32, false, false},
        {"%f31", !kFrimo32, !kFrimo32, false, false},
        {"%f32", false, false, false, false},
        {"%g1", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reg);
        mdes_Reg_t r = mdes_GetRegByName(c.reg);
        EXPECT_EQ(mdes_sparc_IsRegMayBeIncomingParam(r), c.in_param);
        EXPECT_EQ(mdes_sparc_IsRegMayBeOutgoingParam(r), c.out_param);
        EXPECT_EQ(mdes_sparc_IsRegMayBeIncomingResult(r), c.in_result);
        EXPECT_EQ(mdes_sparc_IsRegMayBeOutgoingResult(r), c.out_result);
    }
}

TEST_F(MdesRegTest, ProcessorAndCodeModel)
{
    struct Case {
        const char* cpu;
        uint32_t code;
    };
    for (const Case& c : {Case{"ultrasparc3", 0x78}, Case{"tavel", 0x70}, Case{"sorin", 0x60},
                          Case{"sorin+", 0x40}}) {
        scr_SetStringOption("cpu_internal", c.cpu);
        mdes_InitOptions();
        EXPECT_EQ(mdes_sparc_CompileMode.mode, c.code) << c.cpu;
    }
    scr_SetBoolOption("no_fpu", 1);
    mdes_InitOptions();
    EXPECT_EQ(mdes_sparc_CompileMode.noFpu, 1u);
    EXPECT_EQ(mdes_sparc_IsNoIntegerLddStd(), kFrimo32); // frimo's default is 1
    if (!kFrimo32) {
        EXPECT_EQ(mdes_sparc_GetCodeModel(), 1u);
        scr_SetStringOption("cmodel", "medany");
        mdes_InitOptions();
        EXPECT_EQ(mdes_sparc_GetCodeModel(), 3u);
        scr_SetStringOption("cmodel", "medlow");
        mdes_InitOptions();
        EXPECT_EQ(mdes_sparc_GetCodeModel(), 1u);
    }
}

TEST_F(MdesRegTest, CompileModeErrors)
{
    struct Case {
        const char* cpu;    // null: not given
        const char* cmodel; // null: not given
        const char* message;
        bool only64;
    };
    const Case cases[] = {
        {nullptr, nullptr, "не задан параметр --mcpu-internal", false},
        {"sorin+x", nullptr, "неизвестный параметр опции --mcpu-internal: sorin+x", false},
        {"Tavel", nullptr, "неизвестный параметр опции --mcpu-internal: Tavel", false},
        {"", nullptr, "неизвестный параметр опции --mcpu-internal: ", false},
        {"tavel", "medmid", "модель памяти \"medmid\" пока не поддерживается", true},
        {"tavel", "embmedany", "модель памяти \"embmedany\" пока не поддерживается", true},
        {"tavel", "large",
         "неизвестный тип модели памяти: large. Допустимые значения: medlow, medmid, medany, "
         "embmedany",
         true},
    };
    for (const Case& c : cases) {
        if (c.only64 && kFrimo32) continue;
        SCOPED_TRACE(c.message);
        scr_Close();
        scr_Init();
        if (c.cpu != nullptr) scr_SetStringOption("cpu_internal", c.cpu);
        if (c.cmodel != nullptr) scr_SetStringOption("cmodel", c.cmodel);
        ExpectOptionsError(c.message);
    }
    if (kFrimo32) {
        scr_SetStringOption("cpu_internal", "tavel");
        scr_SetStringOption("cmodel", "medlow");
        ExpectOptionsError("опция -mcmodel= допустима только в режиме 64");
    }
}

TEST_F(MdesRegTest, FrameSizesAndMemoryFigures)
{
    struct Case {
        int64_t size, frame64, frame32;
    };
    const Case cases[] = {
        {0, 176, 96}, {100, 176, 104}, {172, 176, 176}, {173, 192, 184}, {200, 208, 208},
        {5000, 5008, 5008}, {91, 176, 96}, {93, 176, 104},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdes_sparc_GetCorrectedStackRealSize(c.size), kFrimo32 ? c.frame32 : c.frame64)
            << c.size;

    EXPECT_EQ(mdes_GetMAUDelayTimeL1(), 30);
    EXPECT_EQ(mdes_GetMAUDelayTimeL2(), 178);
    scr_SetIntOption("MAUdelay", 50);
    EXPECT_EQ(mdes_GetMAUDelayTimeL1(), 50);
    EXPECT_EQ(mdes_GetMAUDelayTimeL2(), 50);
    EXPECT_EQ(mdes_GetMemcpyMaxSerialItersNum(), 6u);
    EXPECT_EQ(mdes_GetMemsetMaxSerialItersNum(), kFrimo32 ? 6u : 8u);
    scr_SetBoolOption("mem_expand_aggr", 1);
    EXPECT_EQ(mdes_GetMemcpyMaxSerialItersNum(), kFrimo32 ? 6u : 8u);
    EXPECT_EQ(mdes_GetMemsetMaxSerialItersNum(), kFrimo32 ? 6u : 16u);

    struct Atomic {
        unsigned size, align;
        bool ok;
    };
    for (const Atomic& a : {Atomic{1, 1, true}, Atomic{2, 1, false}, Atomic{2, 2, true},
                            Atomic{4, 8, true}, Atomic{8, 4, false}, Atomic{16, 16, false},
                            Atomic{3, 4, false}})
        EXPECT_EQ(mdes_IsAtomicSupported(a.size, a.align), a.ok) << a.size << "/" << a.align;
}

} // namespace
