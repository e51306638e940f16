// The predefined macros: the integer macros come from one record per target type, whose sizes
// differ between frimo64 and frimo (VYQ_FRIMO32), the floating macros are fixed texts.
#include "qvt/control/qvt_predefine.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "compiler/vusko_options.h"
#include "compiler/vusko_target.h"
#include "support/scr.h"
#include "support/ui_message.h"

namespace {

struct qvt_BaseType_t {
    const char* name;
    const char* suffix;
    unsigned int size;
    unsigned int is_signed;
};

#ifdef VYQ_FRIMO32
constexpr unsigned int qvt_LongSize = 4;
constexpr unsigned int qvt_PointerSize = 4;
#else
constexpr unsigned int qvt_LongSize = 8;
constexpr unsigned int qvt_PointerSize = 8;
#endif

constexpr qvt_BaseType_t qvt_SCharType = {"signed char", "", 1, 1};
constexpr qvt_BaseType_t qvt_UCharType = {"unsigned char", "", 1, 0};
constexpr qvt_BaseType_t qvt_SShortType = {"short int", "", 2, 1};
constexpr qvt_BaseType_t qvt_UShortType = {"short unsigned int", "", 2, 0};
constexpr qvt_BaseType_t qvt_SIntType = {"int", "", 4, 1};
constexpr qvt_BaseType_t qvt_UIntType = {"unsigned int", "U", 4, 0};
constexpr qvt_BaseType_t qvt_SLongType = {"long int", "L", qvt_LongSize, 1};
constexpr qvt_BaseType_t qvt_ULongType = {"long unsigned int", "UL", qvt_LongSize, 0};
constexpr qvt_BaseType_t qvt_SLongLongType = {"long long int", "LL", 8, 1};
constexpr qvt_BaseType_t qvt_ULongLongType = {"long long unsigned int", "ULL", 8, 0};
constexpr qvt_BaseType_t qvt_DataPtrType = {nullptr, nullptr, qvt_PointerSize, 0};
constexpr qvt_BaseType_t qvt_FloatType = {nullptr, nullptr, 4, 0};
constexpr qvt_BaseType_t qvt_DoubleType = {nullptr, nullptr, 8, 0};
constexpr qvt_BaseType_t qvt_LongDoubleType = {nullptr, nullptr, 16, 0};

// The types of the roles that differ between the builds.
#ifdef VYQ_FRIMO32
constexpr const qvt_BaseType_t& qvt_S64Type = qvt_SLongLongType;
constexpr const qvt_BaseType_t& qvt_U64Type = qvt_ULongLongType;
constexpr const qvt_BaseType_t& qvt_SFastType = qvt_SIntType;
constexpr const qvt_BaseType_t& qvt_UFastType = qvt_UIntType;
constexpr const qvt_BaseType_t& qvt_SPtrType = qvt_SIntType;
constexpr const qvt_BaseType_t& qvt_UPtrType = qvt_UIntType;
#else
constexpr const qvt_BaseType_t& qvt_S64Type = qvt_SLongType;
constexpr const qvt_BaseType_t& qvt_U64Type = qvt_ULongType;
constexpr const qvt_BaseType_t& qvt_SFastType = qvt_SLongType;
constexpr const qvt_BaseType_t& qvt_UFastType = qvt_ULongType;
constexpr const qvt_BaseType_t& qvt_SPtrType = qvt_SLongType;
constexpr const qvt_BaseType_t& qvt_UPtrType = qvt_ULongType;
#endif

// A signed and an unsigned type of one role of <stdint.h>.
struct qvt_IntRole_r {
    const char* name; // the role's part of the macro names: "8", "_LEAST16", "_FAST32", ...
    const qvt_BaseType_t* s;
    const qvt_BaseType_t* u;
};

constexpr qvt_IntRole_r qvt_ExactRoles[] = {
    {"8", &qvt_SCharType, &qvt_UCharType},
    {"16", &qvt_SShortType, &qvt_UShortType},
    {"32", &qvt_SIntType, &qvt_UIntType},
    {"64", &qvt_S64Type, &qvt_U64Type},
};
constexpr qvt_IntRole_r qvt_LeastRoles[] = {
    {"_LEAST8", &qvt_SCharType, &qvt_UCharType},
    {"_LEAST16", &qvt_SShortType, &qvt_UShortType},
    {"_LEAST32", &qvt_SIntType, &qvt_UIntType},
    {"_LEAST64", &qvt_S64Type, &qvt_U64Type},
};
constexpr qvt_IntRole_r qvt_FastRoles[] = {
    {"_FAST8", &qvt_SCharType, &qvt_UCharType},
    {"_FAST16", &qvt_SFastType, &qvt_UFastType},
    {"_FAST32", &qvt_SFastType, &qvt_UFastType},
    {"_FAST64", &qvt_S64Type, &qvt_U64Type},
};

constexpr const char* qvt_FloatMacros[] = {
    "__FLT_RADIX__=2",
    "__FLT_EVAL_METHOD__=0",
    "__FLT_MANT_DIG__=24",
    "__FLT_DIG__=6",
    "__FLT_DECIMAL_DIG__=9",
    "__FLT_MIN_EXP__=(-125)",
    "__FLT_MIN_10_EXP__=(-37)",
    "__FLT_MAX_EXP__=128",
    "__FLT_MAX_10_EXP__=38",
    "__FLT_MIN__=1.175494351E-38F",
    "__FLT_MAX__=3.402823466E+38F",
    "__FLT_EPSILON__=1.192092896E-07F",
    "__FLT_DENORM_MIN__=1.40129846e-45F",
    "__FLT_HAS_INFINITY__=1",
    "__FLT_HAS_QUIET_NAN__=1",
    "__FLT_HAS_DENORM__=1",
    "__DBL_MANT_DIG__=53",
    "__DBL_DIG__=15",
    "__DBL_DECIMAL_DIG__=17",
    "__DBL_MIN_EXP__=(-1021)",
    "__DBL_MIN_10_EXP__=(-307)",
    "__DBL_MAX_EXP__=1024",
    "__DBL_MAX_10_EXP__=308",
    "__DBL_MIN__=2.2250738585072014E-308",
    "__DBL_MAX__=1.7976931348623157E+308",
    "__DBL_EPSILON__=2.2204460492503131E-16",
    "__DBL_DENORM_MIN__=4.9406564584124654e-324",
    "__DBL_HAS_INFINITY__=1",
    "__DBL_HAS_QUIET_NAN__=1",
    "__DBL_HAS_DENORM__=1",
    "__LDBL_MANT_DIG__=113",
    "__LDBL_DIG__=33",
    "__LDBL_DECIMAL_DIG__=36",
    "__LDBL_MIN_EXP__=(-16381)",
    "__LDBL_MIN_10_EXP__=(-4931)",
    "__LDBL_MAX_EXP__=16384",
    "__LDBL_MAX_10_EXP__=4932",
    "__LDBL_MIN__=3.362103143112093506262677817321752603E-4932L",
    "__LDBL_MAX__=1.189731495357231765085759326628007016E+4932L",
    "__LDBL_EPSILON__=1.925929944387235853055977942584927319E-34L",
    "__LDBL_DENORM_MIN__=6.47517511943802511092443895822764655e-4966L",
    "__LDBL_HAS_INFINITY__=1",
    "__LDBL_HAS_QUIET_NAN__=1",
    "__LDBL_HAS_DENORM__=1",
    "__DECIMAL_DIG__=36",
};

} // namespace

static bool qvt_IsOn(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

static void qvt_AddMacro(const char* text)
{
    scr_AddStringToList("qvt.predefine_list", text);
}

__attribute__((format(printf, 1, 2))) static void qvt_AddMacroF(const char* format, ...)
{
    char text[128];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    qvt_AddMacro(text);
}

static void qvt_AddMacroTypeName(const char* name, const qvt_BaseType_t& t)
{
    qvt_AddMacroF("%s=%s", name, t.name);
}

static void qvt_AddMacroTypeSize(const char* name, const qvt_BaseType_t& t)
{
    qvt_AddMacroF("%s=%u", name, t.size);
}

static void qvt_AddMacroTypeWidth(const char* name, const qvt_BaseType_t& t)
{
    qvt_AddMacroF("%s=%u", name, t.size * 8);
}

static void qvt_AddMacroIntTypeMax(const char* name, const qvt_BaseType_t& t)
{
    unsigned long max = ~0UL >> (64 - t.size * 8 + (t.is_signed ? 1 : 0));
    qvt_AddMacroF("%s=0x%lx%s", name, max, t.suffix);
}

static void qvt_AddMacroIntTypeMin(const char* name, const char* max_name, const qvt_BaseType_t& t)
{
    if (t.is_signed) {
        qvt_AddMacroF("%s=(-%s - 1)", name, max_name);
    } else {
        qvt_AddMacroF("%s=0%s", name, t.suffix);
    }
}

static void qvt_AddMacroIntTypeConst(const char* name, const qvt_BaseType_t& t)
{
    qvt_AddMacroF("%s(c)=c%s%s", name, t.suffix[0] != '\0' ? " ## " : "", t.suffix);
}

static void qvt_AddMacroIntTypeLockFree(const char* name, const qvt_BaseType_t& t)
{
    bool lock_free = t.size == 1 || t.size == 2 || t.size == 4 || t.size == 8;
    qvt_AddMacroF("%s=%d", name, lock_free ? 2 : 1);
}

// "__<prefix><role><suffix>", the unsigned form with "U" before the prefix.
static const char* qvt_RoleMacro(char* buf, size_t size, bool is_unsigned, const char* prefix,
                                 const char* role, const char* suffix)
{
    snprintf(buf, size, "__%s%s%s%s", is_unsigned ? "U" : "", prefix, role, suffix);
    return buf;
}

// Types, then widths (least: the unsigned type's; else the signed one's), then maxima.
static void qvt_AddRoleMacros(const qvt_IntRole_r* roles, size_t count, bool unsigned_width)
{
    char name[64];
    for (size_t i = 0; i < count; i++) {
        qvt_AddMacroTypeName(
            qvt_RoleMacro(name, sizeof name, false, "INT", roles[i].name, "_TYPE__"), *roles[i].s);
        qvt_AddMacroTypeName(
            qvt_RoleMacro(name, sizeof name, true, "INT", roles[i].name, "_TYPE__"), *roles[i].u);
    }
    if (roles != qvt_ExactRoles) {
        for (size_t i = 0; i < count; i++) {
            qvt_AddMacroTypeWidth(
                qvt_RoleMacro(name, sizeof name, false, "INT", roles[i].name, "_WIDTH__"),
                unsigned_width ? *roles[i].u : *roles[i].s);
        }
    }
    for (size_t i = 0; i < count; i++) {
        qvt_AddMacroIntTypeMax(
            qvt_RoleMacro(name, sizeof name, false, "INT", roles[i].name, "_MAX__"), *roles[i].s);
        qvt_AddMacroIntTypeMax(
            qvt_RoleMacro(name, sizeof name, true, "INT", roles[i].name, "_MAX__"), *roles[i].u);
    }
}

static const qvt_BaseType_t& qvt_WcharType()
{
    return vusko_IsTargetUShortWchar() ? qvt_UShortType : qvt_SIntType;
}

static void qvt_SetPredefinedMacrosGNUStdint()
{
    if (qvt_IsOn("fe.tune.unsigned_chars")) {
        qvt_AddMacro("__CHAR_UNSIGNED__");
    }
    qvt_AddMacro("__CHAR_BIT__=8");
    qvt_AddMacroTypeSize("__SIZEOF_SHORT__", qvt_SShortType);
    qvt_AddMacroTypeSize("__SIZEOF_INT__", qvt_SIntType);
    qvt_AddMacroTypeSize("__SIZEOF_LONG__", qvt_SLongType);
    qvt_AddMacroTypeSize("__SIZEOF_LONG_LONG__", qvt_SLongLongType);
    qvt_AddMacroTypeSize("__SIZEOF_FLOAT__", qvt_FloatType);
    qvt_AddMacroTypeSize("__SIZEOF_DOUBLE__", qvt_DoubleType);
    qvt_AddMacroTypeSize("__SIZEOF_LONG_DOUBLE__", qvt_LongDoubleType);
    qvt_AddMacroTypeSize("__SIZEOF_POINTER__", qvt_DataPtrType);
    qvt_AddMacroTypeWidth("__SCHAR_WIDTH__", qvt_SCharType);
    qvt_AddMacroTypeWidth("__SHRT_WIDTH__", qvt_SShortType);
    qvt_AddMacroTypeWidth("__INT_WIDTH__", qvt_SIntType);
    qvt_AddMacroTypeWidth("__LONG_WIDTH__", qvt_SLongType);
    qvt_AddMacroTypeWidth("__LONG_LONG_WIDTH__", qvt_SLongLongType);
    qvt_AddMacroIntTypeMax("__SCHAR_MAX__", qvt_SCharType);
    qvt_AddMacroIntTypeMax("__SHRT_MAX__", qvt_SShortType);
    qvt_AddMacroIntTypeMax("__INT_MAX__", qvt_SIntType);
    qvt_AddMacroIntTypeMax("__LONG_MAX__", qvt_SLongType);
    qvt_AddMacroIntTypeMax("__LONG_LONG_MAX__", qvt_SLongLongType);
    qvt_AddRoleMacros(qvt_ExactRoles, 4, false);
    qvt_AddRoleMacros(qvt_LeastRoles, 4, true);
    qvt_AddRoleMacros(qvt_FastRoles, 4, false);
    qvt_AddMacroTypeName("__INTPTR_TYPE__", qvt_SPtrType);
    qvt_AddMacroTypeName("__UINTPTR_TYPE__", qvt_UPtrType);
    qvt_AddMacroTypeWidth("__INTPTR_WIDTH__", qvt_SPtrType);
    qvt_AddMacroIntTypeMax("__INTPTR_MAX__", qvt_SPtrType);
    qvt_AddMacroIntTypeMax("__UINTPTR_MAX__", qvt_UPtrType);
    qvt_AddMacroTypeName("__INTMAX_TYPE__", qvt_S64Type);
    qvt_AddMacroTypeName("__UINTMAX_TYPE__", qvt_U64Type);
    qvt_AddMacroTypeWidth("__INTMAX_WIDTH__", qvt_S64Type);
    qvt_AddMacroIntTypeMax("__INTMAX_MAX__", qvt_S64Type);
    qvt_AddMacroIntTypeMax("__UINTMAX_MAX__", qvt_U64Type);
    qvt_AddMacroTypeName("__SIG_ATOMIC_TYPE__", qvt_SIntType);
    qvt_AddMacroTypeWidth("__SIG_ATOMIC_WIDTH__", qvt_SIntType);
    qvt_AddMacroIntTypeMax("__SIG_ATOMIC_MAX__", qvt_SIntType);
    qvt_AddMacroIntTypeMin("__SIG_ATOMIC_MIN__", "__SIG_ATOMIC_MAX__", qvt_SIntType);
    const qvt_BaseType_t& wchar = qvt_WcharType();
    qvt_AddMacroTypeName("__WCHAR_TYPE__", wchar);
    qvt_AddMacroTypeSize("__SIZEOF_WCHAR_T__", wchar);
    qvt_AddMacroTypeWidth("__WCHAR_WIDTH__", wchar);
    qvt_AddMacroIntTypeMax("__WCHAR_MAX__", wchar);
    qvt_AddMacroIntTypeMin("__WCHAR_MIN__", "__WCHAR_MAX__", wchar);
    qvt_AddMacroTypeSize("__SIZEOF_WINT_T__", qvt_UIntType);
    qvt_AddMacroTypeWidth("__WINT_WIDTH__", qvt_UIntType);
    qvt_AddMacroIntTypeMax("__WINT_MAX__", qvt_UIntType);
    qvt_AddMacroIntTypeMin("__WINT_MIN__", "__WINT_MAX__", qvt_UIntType);
    qvt_AddMacroTypeName("__PTRDIFF_TYPE__", qvt_SPtrType);
    qvt_AddMacroTypeSize("__SIZEOF_PTRDIFF_T__", qvt_SPtrType);
    qvt_AddMacroTypeWidth("__PTRDIFF_WIDTH__", qvt_SPtrType);
    qvt_AddMacroIntTypeMax("__PTRDIFF_MAX__", qvt_SPtrType);
    qvt_AddMacroTypeName("__SIZE_TYPE__", qvt_UPtrType);
    qvt_AddMacroTypeSize("__SIZEOF_SIZE_T__", qvt_UPtrType);
    qvt_AddMacroTypeWidth("__SIZE_WIDTH__", qvt_UPtrType);
    qvt_AddMacroIntTypeMax("__SIZE_MAX__", qvt_UPtrType);
    char name[64];
    for (const qvt_IntRole_r& r : qvt_ExactRoles) {
        qvt_AddMacroIntTypeConst(qvt_RoleMacro(name, sizeof name, false, "INT", r.name, "_C"),
                                 *r.s);
        qvt_AddMacroIntTypeConst(qvt_RoleMacro(name, sizeof name, true, "INT", r.name, "_C"), *r.u);
    }
    qvt_AddMacroIntTypeConst("__INTMAX_C", qvt_S64Type);
    qvt_AddMacroIntTypeConst("__UINTMAX_C", qvt_U64Type);
}

static void qvt_AddAtomicMacros()
{
    for (int size : {1, 2, 4, 8}) {
        qvt_AddMacroF("__GCC_HAVE_SYNC_COMPARE_AND_SWAP_%d", size);
    }
    qvt_AddMacroIntTypeLockFree("__GCC_ATOMIC_BOOL_LOCK_FREE", qvt_SCharType);
    qvt_AddMacroIntTypeLockFree("__GCC_ATOMIC_CHAR_LOCK_FREE", qvt_SCharType);
    qvt_AddMacroIntTypeLockFree("__GCC_ATOMIC_CHAR16_T_LOCK_FREE", qvt_UShortType);
    qvt_AddMacroIntTypeLockFree("__GCC_ATOMIC_CHAR32_T_LOCK_FREE", qvt_UIntType);
    qvt_AddMacroIntTypeLockFree("__GCC_ATOMIC_SHORT_LOCK_FREE", qvt_SShortType);
    qvt_AddMacroIntTypeLockFree("__GCC_ATOMIC_INT_LOCK_FREE", qvt_SIntType);
    qvt_AddMacroIntTypeLockFree("__GCC_ATOMIC_LONG_LOCK_FREE", qvt_SLongType);
    qvt_AddMacroIntTypeLockFree("__GCC_ATOMIC_LLONG_LOCK_FREE", qvt_SLongLongType);
    qvt_AddMacroIntTypeLockFree("__GCC_ATOMIC_WCHAR_T_LOCK_FREE", qvt_WcharType());
    qvt_AddMacroIntTypeLockFree("__GCC_ATOMIC_POINTER_LOCK_FREE", qvt_DataPtrType);
    if (qvt_IsOn("qvt.macro.support_char8_t")) {
        qvt_AddMacroIntTypeLockFree("__GCC_ATOMIC_CHAR8_T_LOCK_FREE", qvt_UCharType);
    }
    // The test-and-set of this target is a byte exchange with 1.
    qvt_AddMacro("__GCC_ATOMIC_TEST_AND_SET_TRUEVAL=1");
    static const char* const orders[] = {"__ATOMIC_RELAXED", "__ATOMIC_CONSUME",
                                         "__ATOMIC_ACQUIRE", "__ATOMIC_RELEASE",
                                         "__ATOMIC_ACQ_REL", "__ATOMIC_SEQ_CST"};
    for (int i = 0; i < 6; i++) {
        qvt_AddMacroF("%s=%d", orders[i], i);
    }
    qvt_AddMacroF("%s=(%d)", "__VYQ_ASI_REG", -1);
}

static void qvt_AddTargetMacros(bool iso)
{
    if (!iso) {
        qvt_AddMacro("sparc");
    }
    qvt_AddMacro("__sparc");
    qvt_AddMacro("__sparc__");
    qvt_AddMacro("__sparc_v9__");
#ifndef VYQ_FRIMO32
    qvt_AddMacro("__arch64__");
    qvt_AddMacro("__sparcv9");
#endif
    static const struct {
        const char* cpu;
        const char* macro;
    } models[] = {{"tavel", "__tavel__"}, {"sorin", "__sorin__"}, {"sorin+", "__sorinplus__"}};
    const char* cpu =
        scr_IsOptionExists("cpu_internal") ? scr_GetStringOption("cpu_internal") : nullptr;
    for (const auto& m : models) {
        if (cpu != nullptr && strcmp(cpu, m.cpu) == 0) {
            qvt_AddMacro(m.macro);
        }
    }
}

void qvt_SetPredefinedMacros()
{
    if (!qvt_IsOn("fe.no_predefined_macros")) {
        bool iso = qvt_IsOn("fe.iso_mode");
        bool cxx = qvt_IsOn("fe.lang.cxx");
        if (!iso) {
            qvt_AddMacro("unix");
        }
        for (const char* m : {"__unix", "__unix__", "__ELF__", "__LONG_DOUBLE__=128"}) {
            qvt_AddMacro(m);
        }
#ifdef VYQ_FRIMO32
        qvt_AddMacro("__LONG_DOUBLE_128__");
#else
        qvt_AddMacro("_LP64");
        qvt_AddMacro("__LP64__");
#endif
        if (iso) {
            qvt_AddMacro("__STRICT_ANSI__");
        }
        for (const char* m : {"__TUVO__", "__VYQ__=127", "__VYQ_MINOR__=10"}) {
            qvt_AddMacro(m);
        }
#ifdef VYQ_FRIMO32
        qvt_AddMacro("__ptr32__");
#else
        qvt_AddMacro("__ptr64__");
#endif
        qvt_SetPredefinedMacrosGNUStdint();
#ifndef VYQ_FRIMO32
        if (cxx && !iso) {
            qvt_AddMacro("__GLIBCXX_BITSIZE_INT_N_0=128");
            qvt_AddMacro("__GLIBCXX_TYPE_INT_N_0=__int128");
        }
#endif
        for (const char* m : qvt_FloatMacros) {
            qvt_AddMacro(m);
        }
        for (const char* m : {"__ORDER_LITTLE_ENDIAN__=1234", "__ORDER_BIG_ENDIAN__=4321",
                              "__ORDER_PDP_ENDIAN__=3412", "__BYTE_ORDER__=__ORDER_BIG_ENDIAN__",
                              "__FLOAT_WORD_ORDER__=__ORDER_BIG_ENDIAN__"}) {
            qvt_AddMacro(m);
        }
        qvt_AddAtomicMacros();
        if (!iso) {
            qvt_AddMacro("linux");
        }
        for (const char* m : {"__linux", "__linux__", "__gnu_linux__"}) {
            qvt_AddMacro(m);
        }
        if (vusko_BoolOptions[VUSKO_BOOL_OPTION_PIC]) {
            int level = qvt_IsOn("pic_pie_BIG") ? 2 : 1;
            qvt_AddMacroF("%s=%d", "__PIC__", level);
            qvt_AddMacroF("%s=%d", "__pic__", level);
            if (qvt_IsOn("pie")) {
                qvt_AddMacroF("%s=%d", "__PIE__", level);
                qvt_AddMacroF("%s=%d", "__pie__", level);
            }
        }
        qvt_AddMacro("__USER_LABEL_PREFIX__=");
        qvt_AddMacro("__REGISTER_PREFIX__=");
        if (!(qvt_IsOn("any_O") && qvt_IsOn("qvt.macro.have_inline"))) {
            qvt_AddMacro("__NO_INLINE__");
        }
        if (cxx) {
            qvt_AddMacro("_GNU_SOURCE");
            qvt_AddMacro("__GXX_WEAK__");
            if (ui_IsWTagNeedProcessing("warning.deprecated")) {
                qvt_AddMacro("__DEPRECATED");
            }
            if (qvt_IsOn("fe.dialect.cxx11") || qvt_IsOn("fe.dialect.cxx14") ||
                qvt_IsOn("fe.dialect.cxx17") || qvt_IsOn("fe.dialect.cxx20")) {
                qvt_AddMacro("__GXX_EXPERIMENTAL_CXX0X__");
            }
        }
        static const struct {
            const char* option;
            const char* macro;
        } optional[] = {{"any_O", "__OPTIMIZE__"},
                        {"qvt.macro.fast_math", "__FAST_MATH__"},
                        {"qvt.macro.sanitize_address", "__SANITIZE_ADDRESS__"}};
        for (const auto& o : optional) {
            if (qvt_IsOn(o.option)) {
                qvt_AddMacro(o.macro);
            }
        }
        qvt_AddMacro(qvt_IsOn("finite_math_only_macro") ? "__FINITE_MATH_ONLY__=1"
                                                        : "__FINITE_MATH_ONLY__=0");
        if (qvt_IsOn("qvt.macro.exceptions")) {
            qvt_AddMacro("__EXCEPTIONS");
        }
        qvt_AddTargetMacros(iso);
        if (qvt_IsOn("pthreads")) {
            qvt_AddMacro("_REENTRANT");
        }
        static const char* const vis[][2] = {{"vis1", "__VIS=0x100"},
                                             {"vis2", "__VIS=0x200"},
                                             {"vis3", "__VIS=0x300"},
                                             {"vis4", "__VIS=0x400"}};
        for (const auto& v : vis) {
            if (qvt_IsOn(v[0])) {
                qvt_AddMacro(v[1]);
                break;
            }
        }
        if (qvt_IsOn("omp")) {
            qvt_AddMacro("_OPENMP=201107");
        }
        qvt_AddMacro("__GXX_ABI_VERSION=1013");
        if (qvt_IsOn("not_strict_f77")) {
            qvt_AddMacro("restrict=");
            qvt_AddMacro("__restrict__=");
        }
        if (qvt_IsOn("fe.macro.vyqfortran")) {
            qvt_AddMacro("__GFORTRAN__");
        }
    }
    if (qvt_IsOn("fe.macro.asm")) {
        qvt_AddMacro("__ASSEMBLER__=1");
    }
}
