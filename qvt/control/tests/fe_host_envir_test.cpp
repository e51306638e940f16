// The host environment's identifiers and timers, its early settings, and every way out of the
// front end back into qvt_main.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qvt/constfold/tests/float_test_support.h"
#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_envir.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/control/fe_init.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/qvt_run.h"
#include "qvt/control/tests/fe_host_fixture.h"

namespace {

using fe_host_test::HostFixture;

class HostEnvir : public HostFixture {};

TEST_F(HostEnvir, Crc32IsTheIeeeOneAndChains)
{
    EXPECT_EQ(crc_32("123456789", 0), 0xCBF43926UL);
    EXPECT_EQ(crc_32("56789", crc_32("1234", 0)), 0xCBF43926UL);
    EXPECT_EQ(crc_32("", 0x1234), 0x1234UL);
    EXPECT_EQ(crc_32("a", 0), 0xE8B7BE43UL);
}

TEST_F(HostEnvir, ModuleIdentifierFromThePrimarySource)
{
    const struct {
        const char* source;
        const char* prefix;
        const char* id;
    } cases[] = {
        {"dir/a.c", nullptr, "_3_a_c_tuvo"},
        {"x-y.cpp", "ab", "_7_x_y_cpp_ab"},
        {"-", nullptr, "_1___tuvo"},
        // A prefix of 9 characters gives way to its CRC-32.
        {"a.c", "123456789", "_3_a_c_cbf43926"},
        {"a.c", "12345678", "_3_a_c_12345678"},
    };
    for (const auto& c : cases) {
        host_envir_trans_unit_init();
        primary_source_file_name = c.source;
        EXPECT_STREQ(make_module_id(c.prefix), c.id) << c.source;
        // Made once per unit.
        primary_source_file_name = "other.c";
        EXPECT_STREQ(make_module_id(nullptr), c.id);
        EXPECT_STREQ(get_module_id(), c.id);
    }
    host_envir_trans_unit_init();
    EXPECT_EQ(get_module_id(), nullptr);
    set_module_id("_x");
    EXPECT_STREQ(make_module_id("p"), "_x");
}

TEST_F(HostEnvir, UnsignedNumbersAndByteComparison)
{
    const struct {
        const char* text;
        unsigned long value;
        int error;
    } cases[] = {{"12x", 12, 1},
                 {"0x1F", 31, 0},
                 {"017", 15, 0},
                 {"0", 0, 0},
                 {"18446744073709551615", 18446744073709551615UL, 0},
                 {"18446744073709551616", 18446744073709551615UL, 1}};
    for (const auto& c : cases) {
        int error = -1;
        EXPECT_EQ(strtoul_interface(c.text, &error), c.value) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    EXPECT_EQ(smemcmp("ab\xff", "ab\x01", 3), 0xff - 1);
    EXPECT_EQ(smemcmp("abc", "abd", 2), 0);
    EXPECT_LT(smemcmp("a", "b", 1), 0);
}

TEST_F(HostEnvir, TimeLineLayout)
{
    a_timer start{1000, 100};
    a_timer end{3500, 103};
    display_time_used("Front end time", &start, &end);
    EXPECT_EQ(output(), "Front end time                       2.50 (CPU)       3.00 (elapsed)\n");
    a_timer now;
    get_timer(&now);
    EXPECT_GE(now.cpu_msec, 0);
    EXPECT_GT(now.wall, 0);
}

TEST_F(HostEnvir, EarlyInitReadsTheEnvironmentAndTheHostOrder)
{
    setenv("QVT_BASE", "/base", 1);
    setenv("QVT_SUPPRESS_ASSERTION_LINE_NUMBER", "0", 1);
    host_little_endian = 0;
    host_envir_early_init();
    EXPECT_STREQ(qvt_base_directory, "/base");
    EXPECT_EQ(suppress_assertion_line_number, 0);
    EXPECT_EQ(host_little_endian, __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 1 : 0);
    EXPECT_EQ(C_dialect, (unsigned)C_dialect_cplusplus);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_STREQ(current_directory_name, cwd);
    unsetenv("QVT_BASE");
    unsetenv("QVT_SUPPRESS_ASSERTION_LINE_NUMBER");
}

// The target-value routines read host binary128 values in the order host_envir_early_init sets.
class HostOrderFloat : public FloatTest {};

TEST_F(HostOrderFloat, Binary128ValuesAfterTheHostInit)
{
    host_envir_early_init();
    EXPECT_EQ(hex_of(fk_long_double, float_value(fk_long_double, "1.5")),
              "3fff8000000000000000000000000000");
    EXPECT_EQ(hex_of(fk_long_double, float_value(fk_long_double, "-2")),
              "c0000000000000000000000000000000");
    const struct {
        int signalling;
        unsigned long payload;
        const char* hex;
    } nans[] = {{0, 0, "7fff8000000000000000000000000000"},
                {1, 0, "7fff0000000000008000000000000000"},
                {0, ~0UL, "7fff800000000000ffffffffffffffff"}};
    for (const auto& n : nans) {
        an_internal_float_value v;
        EXPECT_EQ(make_fp_nan(&v, fk_long_double, n.signalling, n.payload), 1);
        EXPECT_EQ(hex_of(fk_long_double, v), n.hex);
        EXPECT_TRUE(fp_is_nan(&v, fk_long_double));
    }
}

// ---- The ways out of the front end ------------------------------------------------------------

// What the hook does once the diagnostics are set up, in the middle of the front end's start.
enum a_way_out : int {
    way_warnings,
    way_errors,
    way_catastrophe,
    way_command_line_error,
    way_internal_error,
};

a_way_out way;
bool fired;
std::vector<std::string> steps;

void leave_the_front_end(const char* step)
{
    steps.push_back(step);
    if (fired || std::string(step) != "pch_early_init") {
        return;
    }
    fired = true;
    switch (way) {
    case way_warnings:
        total_warnings = 2;
        exit_compilation(es_warning);
    case way_errors:
        total_errors = 3;
        primary_source_file_name = "-";
        term_compilation(es_error);
    case way_catastrophe:
        total_errors = 1;
        primary_source_file_name = "a.c";
        catastrophe(ec_out_of_memory);
    case way_command_line_error:
        str_command_line_error(ec_cl_invalid_option, "--nosuch");
    case way_internal_error:
        internal_error("broken");
    }
}

class WaysOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        fe_phase_step_hook = leave_the_front_end;
        steps.clear();
        fired = false;
    }
    void TearDown() override
    {
        fe_phase_step_hook = nullptr;
        total_errors = 0;
        total_warnings = 0;
        total_catastrophes = 0;
        primary_source_file_name = nullptr;
    }
};

TEST_F(WaysOut, EveryWayComesBackWithItsStatusAndIsCleanedUp)
{
    const struct {
        a_way_out way;
        int status;
        const char* tail; // the end of what the front end wrote
    } cases[] = {
        {way_warnings, 0, ""},
        {way_errors, 2, "3 errors detected in this compilation.\n"},
        {way_catastrophe, 4,
         "1 error and 1 catastrophic error detected in the compilation of \"a.c\".\n"
         "Compilation terminated.\n"},
        {way_command_line_error, 4, "Compilation terminated.\n"},
        {way_internal_error, 4, "Compilation aborted.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        way = c.way;
        fired = false;
        steps.clear();
        char program[] = "qvtcpfe";
        char source[] = "a.c";
        char* argv[] = {program, source, nullptr};
        testing::internal::CaptureStderr();
        int status = qvt_main(2, argv);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(fired);
        EXPECT_EQ(qvt_main_active, 0);
        ASSERT_GE(err.size(), strlen(c.tail)) << err;
        EXPECT_EQ(err.substr(err.size() - strlen(c.tail)), c.tail) << err;
        // fe_cleanup ran after the jump: its last step is the memory's wrap-up.
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), "mem_manage_wrapup");
        total_errors = total_warnings = total_catastrophes = 0;
    }
}

} // namespace
