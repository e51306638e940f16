// The target configuration against what sparc64-linux-gnu-gcc says of the same target (recorded
// once beside this file; the cross compiler is not needed to run the tests), against the
// configuration dump's pinned values, and its set-up, checks and dumps.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "qvt/constfold/int_kinds.h"
#include "qvt/types/target_config.h"
#include "support/ui_message.h"

namespace {

#ifdef VYQ_FRIMO32
const char* const recorded_file = "sparc64_gcc_m32.txt";
#else
const char* const recorded_file = "sparc64_gcc_m64.txt";
#endif

std::map<std::string, std::string> read_recorded_gcc_data()
{
    std::map<std::string, std::string> data;
    std::ifstream in(std::string(VYQ_SOURCE_DIR) + "/qvt/types/tests/" + recorded_file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        size_t space = line.find(' ');
        data[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    return data;
}

an_integer_kind kind_of_gcc_type(const std::string& name)
{
    static const std::map<std::string, an_integer_kind> kinds = {
        {"short unsigned int", ik_unsigned_short}, {"int", ik_int},
        {"unsigned int", ik_unsigned_int},         {"long int", ik_long},
        {"long unsigned int", ik_unsigned_long},   {"long long int", ik_long_long},
        {"long long unsigned int", ik_unsigned_long_long},
    };
    auto it = kinds.find(name);
    EXPECT_NE(it, kinds.end()) << name;
    return it == kinds.end() ? ik_char : it->second;
}

class TargetConfig : public ::testing::Test {
protected:
    void SetUp() override
    {
        target_early_init();
        types_early_init();
        target_init();
    }
    void TearDown() override
    {
        target_configuration_name = nullptr;
        set_target_configuration(-1);
        target_init();
    }
};

TEST_F(TargetConfig, AgreesWithTheSparcCrossCompiler)
{
    std::map<std::string, std::string> gcc = read_recorded_gcc_data();
    ASSERT_FALSE(gcc.empty()) << "recorded data missing";
    struct {
        const char* key;
        long value;
    } const numbers[] = {
        {"__CHAR_BIT__", targ_char_bit},
        {"__SIZEOF_SHORT__", (long)targ_sizeof_short},
        {"__SIZEOF_INT__", (long)targ_sizeof_int},
        {"__SIZEOF_LONG__", (long)targ_sizeof_long},
        {"__SIZEOF_LONG_LONG__", (long)targ_sizeof_long_long},
        {"__SIZEOF_POINTER__", (long)targ_sizeof_pointer},
        {"__SIZEOF_FLOAT__", (long)targ_sizeof_float},
        {"__SIZEOF_DOUBLE__", (long)targ_sizeof_double},
        {"__SIZEOF_LONG_DOUBLE__", (long)targ_sizeof_long_double},
        {"__SIZEOF_WCHAR_T__", (long)targ_sizeof_wchar_t},
        {"ALIGNOF_SHORT", (long)targ_alignof_short},
        {"ALIGNOF_INT", (long)targ_alignof_int},
        {"ALIGNOF_LONG", (long)targ_alignof_long},
        {"ALIGNOF_LONG_LONG", (long)targ_alignof_long_long},
        {"ALIGNOF_FLOAT", (long)targ_alignof_float},
        {"ALIGNOF_DOUBLE", (long)targ_alignof_double},
        {"ALIGNOF_LONG_DOUBLE", (long)targ_alignof_long_double},
        {"ALIGNOF_POINTER", (long)targ_alignof_pointer},
        {"__BIGGEST_ALIGNMENT__", (long)targ_maximum_intrinsic_alignment},
        {"__STDCPP_DEFAULT_NEW_ALIGNMENT__", (long)targ_default_new_alignment},
        {"__FLT_MANT_DIG__", targ_flt_mant_dig},
        {"__FLT_MIN_EXP__", targ_flt_min_exp},
        {"__FLT_MAX_EXP__", targ_flt_max_exp},
        {"__DBL_MANT_DIG__", targ_dbl_mant_dig},
        {"__DBL_MIN_EXP__", targ_dbl_min_exp},
        {"__DBL_MAX_EXP__", targ_dbl_max_exp},
        {"__LDBL_MANT_DIG__", targ_ldbl_mant_dig},
        {"__LDBL_MIN_EXP__", targ_ldbl_min_exp},
        {"__LDBL_MAX_EXP__", targ_ldbl_max_exp},
        {"__FLT128_MANT_DIG__", targ_flt128_mant_dig},
        {"__FLT128_MIN_EXP__", targ_flt128_min_exp},
        {"__FLT128_MAX_EXP__", targ_flt128_max_exp},
    };
    for (const auto& n : numbers) {
        ASSERT_TRUE(gcc.count(n.key)) << n.key;
        EXPECT_EQ(std::stol(gcc[n.key]), n.value) << n.key;
    }
    struct {
        const char* key;
        an_integer_kind kind;
    } const kinds[] = {
        {"__SIZE_TYPE__", targ_size_t_int_kind},     {"__PTRDIFF_TYPE__", targ_ptrdiff_t_int_kind},
        {"__WCHAR_TYPE__", targ_wchar_t_int_kind},   {"__WINT_TYPE__", targ_wint_t_int_kind},
        {"__INTMAX_TYPE__", targ_intmax_kind},       {"__UINTMAX_TYPE__", targ_uintmax_kind},
        {"__CHAR16_TYPE__", targ_char16_t_int_kind}, {"__CHAR32_TYPE__", targ_char32_t_int_kind},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(kind_of_gcc_type(gcc[k.key]), k.kind) << k.key;
    EXPECT_EQ(gcc.count("__CHAR_UNSIGNED__") == 0, targ_has_signed_chars == 1);
    EXPECT_EQ(gcc["__BYTE_ORDER__"], targ_little_endian ? "__ORDER_LITTLE_ENDIAN__" : "__ORDER_BIG_ENDIAN__");
    EXPECT_EQ(gcc.count("__SIZEOF_INT128__") ? std::stoul(gcc["__SIZEOF_INT128__"]) : 0ul, targ_sizeof_int128);
    EXPECT_EQ(targ_sizeof_largest_integer, targ_sizeof_int128 ? targ_sizeof_int128 : targ_sizeof_long_long);
}

std::string captured_dump(void (*dump)())
{
    testing::internal::CaptureStderr();
    dump();
    return testing::internal::GetCapturedStderr();
}

TEST_F(TargetConfig, TheDumpShowsTheConfigurationsPinnedValues)
{
    std::string dump = captured_dump([] { dump_legacy_config_as_target_config("sparc"); });
    const char* const both[] = {
        "/* Target configuration: sparc */\n"
        "/* NOTE: For multiple target configurations, change _1 below as necessary. */\n"
        "#define TARGET_CONFIGURATION_1 sparc\n",
        "#define TARG_DBL_MANT_DIG 53\n",
        "#define TARG_LDBL_MANT_DIG 113\n",
        "#define TARG_LDBL_MIN_EXP -16381\n",
        "#define TARG_REUSE_TAIL_PADDING 1\n",
        "#define TARG_MAXIMUM_PACK_ALIGNMENT 2147483648\n",
        "#define TARG_MINIMUM_PACK_ALIGNMENT 1\n",
        "#define TARG_LITTLE_ENDIAN 0\n",
        "#define TARG_HAS_SIGNED_CHARS 1\n",
        "#define TARG_WCHAR_T_INT_KIND ((an_integer_kind)ik_int)\n",
#ifdef VYQ_FRIMO32
        "#define TARG_SIZE_T_INT_KIND ((an_integer_kind)ik_unsigned_int)\n",
        "#define TARG_PTRDIFF_T_INT_KIND ((an_integer_kind)ik_int)\n",
        "#define TARG_POINTER_MODE ((a_type_mode_kind)tmk_SI)\n",
        "#define TARG_WORD_MODE ((a_type_mode_kind)tmk_SI)\n",
        "#define TARG_SIZEOF_LONG 4\n",
        "#define TARG_ALIGNOF_LONG_DOUBLE 8\n",
        "#define TARG_SIZEOF_POINTER 4\n",
        "#define TARG_SIZEOF_LARGEST_INTEGER 8\n",
        "#define TARG_SIZEOF_VIRTUAL_FUNCTION_INFO 4\n",
        "/*      TARG_SIZEOF_INT128 not defined */\n",
#else
        "#define TARG_SIZE_T_INT_KIND ((an_integer_kind)ik_unsigned_long)\n",
        "#define TARG_PTRDIFF_T_INT_KIND ((an_integer_kind)ik_long)\n",
        "#define TARG_POINTER_MODE ((a_type_mode_kind)tmk_DI)\n",
        "#define TARG_WORD_MODE ((a_type_mode_kind)tmk_DI)\n",
        "#define TARG_SIZEOF_LONG 8\n",
        "#define TARG_ALIGNOF_LONG_DOUBLE 16\n",
        "#define TARG_SIZEOF_POINTER 8\n",
        "#define TARG_SIZEOF_LARGEST_INTEGER 16\n",
        "#define TARG_SIZEOF_VIRTUAL_FUNCTION_INFO 8\n",
        "#define TARG_SIZEOF_INT128 16\n",
#endif
    };
    for (const char* line : both)
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    EXPECT_EQ(dump.find("TARG_SIZEOF_CHAR16_T"), std::string::npos);

    EXPECT_EQ(captured_dump(dump_target_configurations),
              "\n/* Legacy configuration: <unnamed> */\n#define LEGACY_TARGET_CONFIGURATION_NAME NULL\n");
    target_configuration_name = "sparc";
    EXPECT_EQ(captured_dump(dump_target_configurations),
              "\n/* Legacy configuration: sparc */\n#define LEGACY_TARGET_CONFIGURATION_NAME \"sparc\"\n");
    EXPECT_EQ(find_target_configuration("sparc"), 0);
    EXPECT_EQ(find_target_configuration("other"), -1);
}

TEST_F(TargetConfig, SetUpSelectsTheOneConfigurationAndInitSetsPlainChar)
{
    target_configuration_index = -1;
    set_target_configuration(-1);
    EXPECT_EQ(target_configuration_index, 0);
    EXPECT_EQ(find_target_configuration("sparc"), -1); // unnamed
    EXPECT_EQ(find_target_configuration(nullptr), -1);
    EXPECT_EQ(int_kind_is_signed[num_integer_kinds], int_kind_table_end);
    for (int signed_chars : {0, 1}) {
        targ_has_signed_chars = signed_chars;
        int_kind_is_signed[ik_char] = 7;
        target_init();
        EXPECT_EQ(int_kind_is_signed[ik_char], signed_chars);
    }
    EXPECT_EQ(plain_char_int_kind, ik_char);
    EXPECT_EQ(float_kind_for_float80, fk_long_double);
    EXPECT_EQ(float_kind_for_float128, fk_long_double);
}

using TargetConfigDeathTest = TargetConfig;

TEST_F(TargetConfigDeathTest, BadIndexAndBadTableEndAreInternalErrors)
{
    ui_SetMessageMaxWidth(0); // one line, so that the reason is matched whole
    for (int index : {1, 2, -2})
        EXPECT_EXIT(set_target_configuration(index), ::testing::ExitedWithCode(1),
                    "internal compiler error: set_target_configuration: bad configuration index");
    EXPECT_EXIT(
        {
            int_kind_is_signed[num_integer_kinds] = 0;
            target_init();
        },
        ::testing::ExitedWithCode(1),
        "internal compiler error: target_init: int_kind_is_signed does not end with its check value");
}

} // namespace
