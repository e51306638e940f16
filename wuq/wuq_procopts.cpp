// Per-procedure settings from the options store and from the optimize attribute.
#include "wuq/wuq_procopts.h"

#include <cstring>

#include "support/ice.h"
#include "support/scr.h"
#include "support/ui_options.h"
#include "wuq/wuq_procflags.h"

typedef void (*ProcSetter_t)(void* proc, unsigned v);

struct GlobalOption_r {
    const char* key;
    ProcSetter_t set;
};

// Applied in this order; the optimisation level is left to the attribute and the flows.
static const GlobalOption_r GlobalOptions[] = {
    {"aligned_mem", wuq_SetProcAlignedMode},
    {"ignore_errno", wuq_SetProcIgnoreErrnoFlag},
    {"cx_limited_range", wuq_SetProcCXLimitedRange},
    {"rounding_math", wuq_SetProcFEnvAccess},
    {"associative_math", wuq_SetProcAssocMath},
    {"force_delin", wuq_SetProcForceDelin},
    {"force_inline", wuq_SetProcForceInlineFlag},
    {"inline_to_small_func", wuq_SetProcInlineToSmallFuncFlag},
    {"ignore_zero_sign", wuq_SetProcIgnoreZeroSignFlag},
    {"unsafe_math_optimizations", wuq_SetProcUnsafeMathOptimizationsFlag},
    {"no_infs_nsnans", wuq_SetProcNoInfsNsNansFlag},
    {"signaling_nans", wuq_SetProcSignalingNansFlag},
    {"gen_fma", wuq_SetProcGenFMAFlag},
    {"malloc_opt", wuq_SetProcMallocOptFlag},
    {"strict_aliasing", wuq_SetProcStrictAliasingFlag},
    {"ext_strict_aliasing", wuq_SetProcExtStrictAliasingFlag},
    {"enable_divi_opt", wuq_SetProcDIViOptFlag},
    {"enable_fp_dce", wuq_SetProcFPDCEFlag},
    {"prefetch", wuq_SetProcPrefetchFlag},
    {"enable_gsr", wuq_SetProcGSRFlag},
};

void wuq_ApplyGlobalOptionsToProc(void* proc)
{
    for (const GlobalOption_r& opt : GlobalOptions)
        opt.set(proc, scr_GetBoolOptionWithDefault(opt.key, 0));
    wuq_SetProcSLEOptimLevel(proc, (unsigned)scr_GetIntOptionWithDefault("sle_optim_level", 0));
}

void wuq_BlockGlobalOptionsAfterBuildWUQ() {}

// What an attribute text does.
typedef unsigned AttrAction_t;
enum : unsigned {
    ACT_LEVEL,       // optimisation level := arg
    ACT_OFAST,       // fast-math bundle, then level 3
    ACT_FAST,        // fast bundle
    ACT_FAST_MATH,   // fast-math bundle
    ACT_UNSAFE_MATH, // associative math, ignore zero sign, unsafe math := arg
    ACT_FINITE_MATH, // no infinities := 1, signalling NaNs := 0
    ACT_SET,         // one setter := arg
    ACT_NONE,        // accepted or not, changes nothing
    ACT_TRANSLATOR,  // handled by the translator; never given here
};

struct AttrText_r {
    const char* text;
    unsigned supported;
    AttrAction_t action;
    ProcSetter_t set;
    unsigned arg;
};

// In the order they are tested; texts match whole.
static const AttrText_r AttrTexts[] = {
    {"-O0", 1, ACT_LEVEL, nullptr, 0},
    {"-O1", 1, ACT_LEVEL, nullptr, 1},
    {"-O2", 1, ACT_LEVEL, nullptr, 2},
    {"-O3", 1, ACT_LEVEL, nullptr, 3},
    {"-O4", 1, ACT_LEVEL, nullptr, 4},
    {"-Og", 1, ACT_LEVEL, nullptr, 0},
    {"-Ominimal", 1, ACT_LEVEL, nullptr, 1},
    {"-O", 1, ACT_LEVEL, nullptr, 2},
    {"-Os", 1, ACT_LEVEL, nullptr, 2},
    {"-Osize", 1, ACT_LEVEL, nullptr, 2},
    {"-Ofast", 1, ACT_OFAST, nullptr, 0},
    {"-ffast", 1, ACT_FAST, nullptr, 0},
    {"-ffast-math", 1, ACT_FAST_MATH, nullptr, 0},
    {"-funsafe-math-optimizations", 1, ACT_UNSAFE_MATH, nullptr, 1},
    {"-fno-unsafe-math-optimizations", 1, ACT_UNSAFE_MATH, nullptr, 0},
    {"-fassociative-math", 1, ACT_SET, wuq_SetProcAssocMath, 1},
    {"-fno-associative-math", 1, ACT_SET, wuq_SetProcAssocMath, 0},
    {"-ffinite-math-only", 1, ACT_FINITE_MATH, nullptr, 0},
    {"-fno-finite-math-only", 1, ACT_SET, wuq_SetProcNoInfsNsNansFlag, 0},
    {"-fsignaling-nans", 1, ACT_SET, wuq_SetProcSignalingNansFlag, 1},
    {"-fno-signaling-nans", 1, ACT_SET, wuq_SetProcSignalingNansFlag, 0},
    {"-frounding-math", 1, ACT_SET, wuq_SetProcFEnvAccess, 1},
    {"-fno-rounding-math", 1, ACT_SET, wuq_SetProcFEnvAccess, 0},
    {"-fmath-errno", 1, ACT_SET, wuq_SetProcIgnoreErrnoFlag, 0},
    {"-fno-math-errno", 1, ACT_SET, wuq_SetProcIgnoreErrnoFlag, 1},
    {"-fcx-limited-range", 1, ACT_SET, wuq_SetProcCXLimitedRange, 1},
    {"-fno-cx-limited-range", 1, ACT_SET, wuq_SetProcCXLimitedRange, 0},
    {"-fmalloc-opt", 1, ACT_SET, wuq_SetProcMallocOptFlag, 1},
    {"-fno-malloc-opt", 1, ACT_SET, wuq_SetProcMallocOptFlag, 0},
    {"-fstrict-aliasing", 1, ACT_SET, wuq_SetProcStrictAliasingFlag, 1},
    {"-fno-strict-aliasing", 1, ACT_SET, wuq_SetProcStrictAliasingFlag, 0},
    {"-fext-strict-aliasing", 1, ACT_SET, wuq_SetProcExtStrictAliasingFlag, 1},
    {"-fno-ext-strict-aliasing", 1, ACT_SET, wuq_SetProcExtStrictAliasingFlag, 0},
    {"-faligned", 0, ACT_NONE, nullptr, 0},
    {"-fno-aligned", 0, ACT_NONE, nullptr, 0},
    {"-floop-apb-conditional-loads", 0, ACT_NONE, nullptr, 0},
    {"-fno-loop-apb-conditional-loads", 0, ACT_NONE, nullptr, 0},
    {"-fprefetch", 1, ACT_SET, wuq_SetProcPrefetchFlag, 1},
    {"-fno-prefetch", 1, ACT_SET, wuq_SetProcPrefetchFlag, 0},
    {"-fgsr", 1, ACT_SET, wuq_SetProcGSRFlag, 1},
    {"-fno-gsr", 1, ACT_SET, wuq_SetProcGSRFlag, 0},
    {"-fdce-fp", 1, ACT_SET, wuq_SetProcFPDCEFlag, 1},
    {"-fno-dce-fp", 1, ACT_SET, wuq_SetProcFPDCEFlag, 0},
    {"-fint-divide-opt", 1, ACT_SET, wuq_SetProcDIViOptFlag, 1},
    {"-fno-int-divide-opt", 1, ACT_SET, wuq_SetProcDIViOptFlag, 0},
    {"-fforce-inline", 1, ACT_SET, wuq_SetProcForceInlineFlag, 1},
    {"-finline-to-small-functions", 1, ACT_SET, wuq_SetProcInlineToSmallFuncFlag, 1},
    {"-fspec-fp", 0, ACT_NONE, nullptr, 0},
    {"-fno-spec-fp", 0, ACT_NONE, nullptr, 0},
    {"-frestrict-all", 1, ACT_TRANSLATOR, nullptr, 0},
    {"-frestrict-locals", 1, ACT_TRANSLATOR, nullptr, 0},
    {"-frestrict-params", 1, ACT_TRANSLATOR, nullptr, 0},
};

static const AttrText_r* FindAttrText(const char* text)
{
    for (const AttrText_r& t : AttrTexts)
        if (std::strcmp(t.text, text) == 0) return &t;
    return nullptr;
}

unsigned int wuq_IsAttrOptimizeSupported(const char* text)
{
    if (text == nullptr) return 0;
    const AttrText_r* t = FindAttrText(text);
    if (t != nullptr) return t->supported;
    if (text[0] == '-' && text[1] == 'f') return ui_IsSimpleOptionExists(text) ? 1u : 0u;
    return 0;
}

static void ApplyFastMathBundle(void* proc)
{
    wuq_SetProcAssocMath(proc, 1);
    wuq_SetProcIgnoreZeroSignFlag(proc, 1);
    wuq_SetProcUnsafeMathOptimizationsFlag(proc, 1);
    wuq_SetProcNoInfsNsNansFlag(proc, 1);
    wuq_SetProcSignalingNansFlag(proc, 0);
    wuq_SetProcFEnvAccess(proc, 0);
    wuq_SetProcGenFMAFlag(proc, 1);
    wuq_SetProcCXLimitedRange(proc, 1);
    wuq_SetProcIgnoreErrnoFlag(proc, 1);
}

static void ApplyFastBundle(void* proc)
{
    wuq_SetProcMallocOptFlag(proc, 1);
    wuq_SetProcIgnoreZeroSignFlag(proc, 1);
    wuq_SetProcNoInfsNsNansFlag(proc, 1);
    wuq_SetProcSignalingNansFlag(proc, 0);
    wuq_SetProcFEnvAccess(proc, 0);
    wuq_SetProcPrefetchFlag(proc, 1);
    wuq_SetProcGSRFlag(proc, 1);
    wuq_SetProcStrictAliasingFlag(proc, 1);
    wuq_SetProcExtStrictAliasingFlag(proc, 1);
    wuq_SetProcSLEOptimLevel(proc, 4);
    wuq_SetProcDIViOptFlag(proc, 1);
    wuq_SetProcFPDCEFlag(proc, 1);
    wuq_SetProcCXLimitedRange(proc, 1);
    wuq_SetProcIgnoreErrnoFlag(proc, 1);
}

void wuq_ApplyAttrOptimizeToProc(void* proc, const char* text)
{
    if (text == nullptr) return;
    const AttrText_r* t = FindAttrText(text);
    if (t == nullptr) return;
    switch (t->action) {
    case ACT_LEVEL:
        wuq_SetProcOptimizeLevel(proc, t->arg);
        break;
    case ACT_OFAST:
        ApplyFastMathBundle(proc);
        wuq_SetProcOptimizeLevel(proc, 3);
        break;
    case ACT_FAST:
        ApplyFastBundle(proc);
        break;
    case ACT_FAST_MATH:
        ApplyFastMathBundle(proc);
        break;
    case ACT_UNSAFE_MATH:
        wuq_SetProcAssocMath(proc, t->arg);
        wuq_SetProcIgnoreZeroSignFlag(proc, t->arg);
        wuq_SetProcUnsafeMathOptimizationsFlag(proc, t->arg);
        break;
    case ACT_FINITE_MATH:
        wuq_SetProcNoInfsNsNansFlag(proc, 1);
        wuq_SetProcSignalingNansFlag(proc, 0);
        break;
    case ACT_SET:
        t->set(proc, t->arg);
        break;
    case ACT_TRANSLATOR:
        VYQ_ICE("restrict option outside the translator");
    default:
        break;
    }
}
