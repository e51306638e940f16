// Per-procedure option flags, their copy from the options store and the optimize attribute.
#include <gtest/gtest.h>

#include <vector>

#include "support/scr.h"
#include "support/ui_options.h"
#include "wuq/tests/wuq_core_fixture.h"

typedef unsigned (*Getter_t)(const void*);
typedef void (*Setter_t)(void*, unsigned);

struct FlagCase {
    const char* name;
    Getter_t get;
    Setter_t set;
    uint32_t wuq_Proc_r::*word;
    unsigned shift;
    unsigned width;
    const char* option; // the store key that fills it, or null
    bool inherited;
};

static const FlagCase Flags[] = {
    {"ToBeOptimized", wuq_IsProcToBeOptimized, wuq_SetProcToBeOptimized, &wuq_Proc_r::flags1, 24, 1,
     nullptr, true},
    {"ForceDelin", wuq_IsProcForceDelin, wuq_SetProcForceDelin, &wuq_Proc_r::flags1, 23, 1,
     "force_delin", true},
    {"FEnvAccess", wuq_IsProcFEnvAccess, wuq_SetProcFEnvAccess, &wuq_Proc_r::flags1, 22, 1,
     "rounding_math", true},
    {"NoFPSpec", wuq_IsProcNoFPSpec, wuq_SetProcNoFPSpec, &wuq_Proc_r::flags1, 21, 1, nullptr,
     true},
    {"AssocMath", wuq_IsProcAssocMath, wuq_SetProcAssocMath, &wuq_Proc_r::flags1, 20, 1,
     "associative_math", true},
    {"NotUseDam", wuq_IsProcNotUseDam, wuq_SetProcNotUseDam, &wuq_Proc_r::flags1, 19, 1, nullptr,
     true},
    {"NoSanitizeAddress", wuq_IsProcNoSanitizeAddress, wuq_SetProcNoSanitizeAddress,
     &wuq_Proc_r::flags1, 18, 1, nullptr, true},
    {"OptimizeLevel", wuq_GetProcOptimizeLevel, wuq_SetProcOptimizeLevel, &wuq_Proc_r::flags1, 15,
     3, nullptr, true},
    {"ForceInline", wuq_IsProcForceInlineFlagSet, wuq_SetProcForceInlineFlag, &wuq_Proc_r::flags1,
     14, 1, "force_inline", true},
    {"InlineToSmallFunc", wuq_IsProcInlineToSmallFuncFlagSet, wuq_SetProcInlineToSmallFuncFlag,
     &wuq_Proc_r::flags1, 13, 1, "inline_to_small_func", true},
    {"IgnoreZeroSign", wuq_IsProcIgnoreZeroSignFlagSet, wuq_SetProcIgnoreZeroSignFlag,
     &wuq_Proc_r::flags1, 12, 1, "ignore_zero_sign", true},
    {"UnsafeMath", wuq_IsProcUnsafeMathOptimizationsFlagSet, wuq_SetProcUnsafeMathOptimizationsFlag,
     &wuq_Proc_r::flags1, 11, 1, "unsafe_math_optimizations", true},
    {"NoInfsNsnans", wuq_IsProcNoInfsNsnansFlagSet, wuq_SetProcNoInfsNsNansFlag,
     &wuq_Proc_r::flags1, 10, 1, "no_infs_nsnans", true},
    {"SignalingNans", wuq_IsProcSignalingNansFlagSet, wuq_SetProcSignalingNansFlag,
     &wuq_Proc_r::flags1, 9, 1, "signaling_nans", true},
    {"GenFMA", wuq_IsProcGenFMAFlagSet, wuq_SetProcGenFMAFlag, &wuq_Proc_r::flags1, 8, 1, "gen_fma",
     true},
    {"MallocOpt", wuq_IsProcMallocOptFlagSet, wuq_SetProcMallocOptFlag, &wuq_Proc_r::flags1, 7, 1,
     "malloc_opt", true},
    {"StrictAliasing", wuq_IsProcStrictAliasingFlagSet, wuq_SetProcStrictAliasingFlag,
     &wuq_Proc_r::flags1, 6, 1, "strict_aliasing", true},
    {"ExtStrictAliasing", wuq_IsProcExtStrictAliasingFlagSet, wuq_SetProcExtStrictAliasingFlag,
     &wuq_Proc_r::flags1, 5, 1, "ext_strict_aliasing", true},
    {"DIViOpt", wuq_IsProcDIViOptFlagSet, wuq_SetProcDIViOptFlag, &wuq_Proc_r::flags1, 4, 1,
     "enable_divi_opt", true},
    {"FPDCE", wuq_IsProcFPDCEFlagSet, wuq_SetProcFPDCEFlag, &wuq_Proc_r::flags1, 3, 1,
     "enable_fp_dce", true},
    {"Prefetch", wuq_IsProcPrefetchFlagSet, wuq_SetProcPrefetchFlag, &wuq_Proc_r::flags1, 2, 1,
     "prefetch", true},
    {"GSR", wuq_IsProcGSRFlagSet, wuq_SetProcGSRFlag, &wuq_Proc_r::flags1, 1, 1, "enable_gsr",
     false},
    {"SLEOptimLevel", wuq_GetProcSLEOptimLevel, wuq_SetProcSLEOptimLevel, &wuq_Proc_r::flags2, 29,
     3, nullptr, true},
    {"IgnoreErrno", wuq_IsProcIgnoreErrnoFlagSet, wuq_SetProcIgnoreErrnoFlag, &wuq_Proc_r::flags2,
     28, 1, "ignore_errno", true},
    {"AlignedMode", wuq_IsProcAlignedMode, wuq_SetProcAlignedMode, &wuq_Proc_r::flags2, 27, 1,
     "aligned_mem", true},
    {"NoCallerStack", wuq_IsProcNoCallerStack, wuq_SetProcNoCallerStack, &wuq_Proc_r::flags2, 26, 1,
     nullptr, true},
    {"CXLimitedRange", wuq_IsProcCXLimitedRange, wuq_SetProcCXLimitedRange, &wuq_Proc_r::flags2, 25,
     1, "cx_limited_range", true},
};

class WuqProcFlags : public WuqCoreTest {
protected:
    wuq_Proc_r* proc = nullptr;
    void SetUp() override
    {
        WuqCoreTest::SetUp();
        proc = NewTestProc(wuq_NewModule("flags.cpp", WUQ_LANG_CXX), "f");
    }
};

TEST_F(WuqProcFlags, NewProcedureDefaults)
{
    EXPECT_EQ(wuq_GetProcLang(proc), WUQ_LANG_CXX);
    for (const FlagCase& f : Flags) {
        unsigned want = f.get == wuq_IsProcToBeOptimized    ? 1u
                        : f.get == wuq_GetProcOptimizeLevel ? 7u
                                                            : 0u;
        EXPECT_EQ(f.get(proc), want) << f.name;
    }
    EXPECT_EQ(wuq_IsProcOmpApplied(proc), 0u);
}

TEST_F(WuqProcFlags, EachSetterOwnsExactlyItsBits)
{
    for (const FlagCase& f : Flags) {
        uint32_t mask = ((1u << f.width) - 1u) << f.shift;
        for (uint32_t background : {0u, ~0u}) {
            proc->flags1 = proc->flags2 = background;
            f.set(proc, 9); // only the low bits count: 1 for one bit, 1 for three bits
            EXPECT_EQ(f.get(proc), 1u) << f.name;
            EXPECT_EQ(proc->*f.word & ~mask, background & ~mask) << f.name;
            EXPECT_EQ((proc->*f.word & mask) >> f.shift, 1u) << f.name;
            uint32_t other = &wuq_Proc_r::flags1 == f.word ? proc->flags2 : proc->flags1;
            EXPECT_EQ(other, background) << f.name;
        }
    }
    proc->flags2 = 0;
    wuq_SetProcOmpApplied(proc, 1);
    wuq_SetProcOmpApplied(proc, 0);
    EXPECT_EQ(wuq_IsProcOmpApplied(proc), 1u) << "OpenMP-applied is never cleared";
}

TEST_F(WuqProcFlags, DerivedFloatingPointTests)
{
    struct Case {
        unsigned assoc, zero_sign, no_infs, snans, fenv;
        bool finite, safe, assoc_opt;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0, true, false, false},  {0, 0, 1, 1, 0, false, false, false},
        {1, 0, 0, 0, 0, false, false, false}, {0, 1, 1, 0, 0, true, true, false},
        {1, 1, 1, 0, 0, true, true, true},    {1, 1, 1, 0, 1, true, false, false},
        {1, 1, 1, 1, 0, false, false, false},
    };
    for (const Case& c : cases) {
        wuq_SetProcAssocMath(proc, c.assoc);
        wuq_SetProcIgnoreZeroSignFlag(proc, c.zero_sign);
        wuq_SetProcNoInfsNsNansFlag(proc, c.no_infs);
        wuq_SetProcSignalingNansFlag(proc, c.snans);
        wuq_SetProcFEnvAccess(proc, c.fenv);
        EXPECT_EQ(wuq_IsProcFiniteMathOnly(proc), c.finite) << &c - cases;
        EXPECT_EQ(wuq_IsProcSafeForFPMath(proc), c.safe) << &c - cases;
        EXPECT_EQ(wuq_IsProcAssocMathOpt(proc), c.assoc_opt) << &c - cases;
    }
}

TEST_F(WuqProcFlags, InheritCopiesTheInheritedFlagsOnly)
{
    wuq_Proc_r* from = NewTestProc(wuq_NewModule("from.f", WUQ_LANG_FORTRAN), "g");
    from->src_module_name = "from.f";
    from->flags1 = ~0u & ~(WUQ_PROC_FIELD3_MASK << WUQ_PROC_LANG_SHIFT) &
                   ~(WUQ_PROC_FIELD3_MASK << WUQ_PROC_IR_LEVEL_SHIFT);
    from->flags1 |= (WUQ_LANG_FORTRAN << WUQ_PROC_LANG_SHIFT) | (2u << WUQ_PROC_IR_LEVEL_SHIFT);
    from->flags2 = ~0u & ~(1u << 24); // OpenMP-applied clear
    wuq_SetProcGSRFlag(from, 0);
    wuq_SetProcGSRFlag(proc, 1);
    wuq_SetProcOmpApplied(proc, 1);

    wuq_InheritProcProp(proc, from);
    EXPECT_STREQ(proc->src_module_name, "from.f");
    for (const FlagCase& f : Flags) {
        if (f.inherited) {
            EXPECT_EQ(f.get(proc), f.get(from)) << f.name;
        }
    }
    EXPECT_EQ(wuq_IsProcGSRFlagSet(proc), 1u);
    EXPECT_EQ(wuq_IsProcOmpApplied(proc), 1u);
    EXPECT_EQ(wuq_GetProcLang(proc), WUQ_LANG_CXX);
    EXPECT_EQ(wuq_GetProcIRLevel(proc), 0u);
    EXPECT_EQ(proc->flags2 & 0x00ffffffu, 0u) << "unused bits are not copied";

    // OpenMP-applied travels when set in the source.
    wuq_Proc_r* clone = NewTestProc(wuq_CurrentModule, "clone");
    wuq_SetProcOmpApplied(from, 1);
    wuq_InheritProcProp(clone, from);
    EXPECT_EQ(wuq_IsProcOmpApplied(clone), 1u);
}

TEST_F(WuqProcFlags, GlobalOptionsFillEverySettingButTheLevel)
{
    for (const FlagCase& f : Flags)
        if (f.option != nullptr) scr_SetBoolOption(f.option, 1);
    scr_SetIntOption("sle_optim_level", 5);
    wuq_SetProcOptimizeLevel(proc, 2);
    wuq_ApplyGlobalOptionsToProc(proc);
    for (const FlagCase& f : Flags) {
        if (f.option != nullptr) {
            EXPECT_EQ(f.get(proc), 1u) << f.option;
        }
    }
    EXPECT_EQ(wuq_GetProcSLEOptimLevel(proc), 5u);
    EXPECT_EQ(wuq_GetProcOptimizeLevel(proc), 2u);

    for (const FlagCase& f : Flags)
        if (f.option != nullptr) scr_DeleteOption(f.option);
    scr_DeleteOption("sle_optim_level");
    wuq_ApplyGlobalOptionsToProc(proc);
    for (const FlagCase& f : Flags) {
        if (f.option != nullptr) {
            EXPECT_EQ(f.get(proc), 0u) << f.option << " defaults to off";
        }
    }
    EXPECT_EQ(wuq_GetProcSLEOptimLevel(proc), 0u);
    wuq_BlockGlobalOptionsAfterBuildWUQ();
}

TEST_F(WuqProcFlags, OptimizeAttributeTextsChangeTheProcedure)
{
    struct Case {
        std::vector<const char*> texts;
        Getter_t get;
        unsigned want;
    };
    const Case cases[] = {
        {{"-O"}, wuq_GetProcOptimizeLevel, 2},
        {{"-Os"}, wuq_GetProcOptimizeLevel, 2},
        {{"-Osize"}, wuq_GetProcOptimizeLevel, 2},
        {{"-Og"}, wuq_GetProcOptimizeLevel, 0},
        {{"-Ominimal"}, wuq_GetProcOptimizeLevel, 1},
        {{"-O4"}, wuq_GetProcOptimizeLevel, 4},
        {{"-O5"}, wuq_GetProcOptimizeLevel, 7},
        {{"-O3 "}, wuq_GetProcOptimizeLevel, 7},
        {{"-O1", "-Ofast"}, wuq_GetProcOptimizeLevel, 3},
        {{"-Ofast", "-O1"}, wuq_GetProcOptimizeLevel, 1},
        {{"-Ofast", "-O1"}, wuq_IsProcUnsafeMathOptimizationsFlagSet, 1},
        {{"-Ofast"}, wuq_IsProcGenFMAFlagSet, 1},
        {{"-ffast"}, wuq_GetProcOptimizeLevel, 7},
        {{"-ffast"}, wuq_GetProcSLEOptimLevel, 4},
        {{"-ffast"}, wuq_IsProcUnsafeMathOptimizationsFlagSet, 0},
        {{"-ffast"}, wuq_IsProcGSRFlagSet, 1},
        {{"-ffast-math"}, wuq_IsProcIgnoreErrnoFlagSet, 1},
        {{"-ffast-mat"}, wuq_IsProcIgnoreErrnoFlagSet, 0},
        {{"-fno-math-errno"}, wuq_IsProcIgnoreErrnoFlagSet, 1},
        {{"-fno-math-errno", "-fmath-errno"}, wuq_IsProcIgnoreErrnoFlagSet, 0},
        {{"-fsignaling-nans", "-ffinite-math-only"}, wuq_IsProcSignalingNansFlagSet, 0},
        {{"-ffinite-math-only", "-fno-finite-math-only"}, wuq_IsProcNoInfsNsnansFlagSet, 0},
        {{"-funsafe-math-optimizations"}, wuq_IsProcAssocMath, 1},
        {{"-funsafe-math-optimizations", "-fno-unsafe-math-optimizations"},
         wuq_IsProcIgnoreZeroSignFlagSet,
         0},
        {{"-frounding-math"}, wuq_IsProcFEnvAccess, 1},
        {{"-fstrict-aliasing", "-fno-strict-aliasing"}, wuq_IsProcStrictAliasingFlagSet, 0},
        {{"-fext-strict-aliasing"}, wuq_IsProcExtStrictAliasingFlagSet, 1},
        {{"-fprefetch"}, wuq_IsProcPrefetchFlagSet, 1},
        {{"-fdce-fp"}, wuq_IsProcFPDCEFlagSet, 1},
        {{"-fint-divide-opt"}, wuq_IsProcDIViOptFlagSet, 1},
        {{"-fcx-limited-range"}, wuq_IsProcCXLimitedRange, 1},
        {{"-fmalloc-opt"}, wuq_IsProcMallocOptFlagSet, 1},
        {{"-fforce-inline"}, wuq_IsProcForceInlineFlagSet, 1},
        {{"-finline-to-small-functions"}, wuq_IsProcInlineToSmallFuncFlagSet, 1},
        {{"-fno-gsr"}, wuq_IsProcGSRFlagSet, 0},
        {{"-faligned"}, wuq_IsProcAlignedMode, 0},
    };
    for (const Case& c : cases) {
        wuq_Proc_r* p = NewTestProc(wuq_CurrentModule, "attr");
        std::string label;
        for (const char* t : c.texts) {
            wuq_ApplyAttrOptimizeToProc(p, t);
            label += std::string(t) + " ";
        }
        EXPECT_EQ(c.get(p), c.want) << label;
        wuq_DeleteProc(p);
    }
    EXPECT_DEATH(wuq_ApplyAttrOptimizeToProc(proc, "-frestrict-params"),
                 "internal compiler error: restrict option outside the translator");
}

TEST(WuqAttrOptimize, SupportedTexts)
{
    // Other "-f" texts are asked of the option table: only its plain rows count.
    static const ui_OptDescr_t rows[] = {
        {"-funsigned-char", UI_OPT_EXACT, {}, '1', ""},
        {"-fno-aligned", UI_OPT_EXACT, {}, '1', ""},
    };
    ui_SetOptionsTable(rows, 2);
    struct Case {
        const char* text;
        unsigned want;
    };
    const Case cases[] = {
        {"-O0", 1},
        {"-O", 1},
        {"-O5", 0},
        {"-O3 ", 0},
        {"-Ofast", 1},
        {"-ffast-math", 1},
        {"-ffast-mat", 0},
        {"-fno-aligned", 0},
        {"-faligned", 0},
        {"-fspec-fp", 0},
        {"-floop-apb-conditional-loads", 0},
        {"-frestrict-all", 1},
        {"-fgsr", 1},
        {"-fno-such-option-anywhere", 0},
        {"-funsigned-char", 1},
        {"-funsigned-cha", 0},
        {"omit-frame-pointer", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wuq_IsAttrOptimizeSupported(c.text), c.want) << c.text;
    ui_SetOptionsTable(nullptr, 0);
}
