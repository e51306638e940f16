// The start of the data-flow optimisations: the conditions under which "globals2regs" survives,
// each failed one warning once (Russian text only) and switching the option off.
#include "dataflow/dfo_init.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/vusko_options.h"
#include "support/koi8.h"
#include "support/scr.h"

namespace {

struct Globals2RegsCase {
    const char* name;
    std::vector<const char*> on; // boolean options set besides globals2regs
    const char* warning;         // a part of the one warning expected, or null for none
    unsigned stays;              // globals2regs afterwards
};

const char* const kOptions[] = {"globals2regs",   "whole_program", "std_name_libs",
                                "whole_option",   "parallel_nests", "omp",
                                "address_sanitizer", "nonstd_gregs_api", "exclude_opt_list"};

class DfoInit : public ::testing::TestWithParam<Globals2RegsCase> {
protected:
    void TearDown() override
    {
        vusko_DoneFastListOptions();
        for (const char* key : kOptions)
            if (scr_IsOptionExists(key)) scr_DeleteOption(key);
    }
};

TEST_P(DfoInit, Globals2RegsConditions)
{
    const Globals2RegsCase& c = GetParam();
    scr_SetBoolOption("globals2regs", 1);
    for (const char* o : c.on) {
        if (std::string(o) == "IPO_GLOB_TO_GR") scr_AddStringToList("exclude_opt_list", o);
        else scr_SetBoolOption(o, 1);
    }
    vusko_InitFastListOptions();
    ::testing::internal::CaptureStderr();
    dfo_Init();
    std::string err = ::testing::internal::GetCapturedStderr();
    dfo_Done();
    EXPECT_EQ(scr_GetBoolOptionWithDefault("globals2regs", 1), c.stays);
    if (c.warning == nullptr) {
        EXPECT_EQ(err, "");
    } else {
        size_t at = err.find(c.warning);
        EXPECT_NE(at, std::string::npos) << err;
        EXPECT_EQ(err.find("-fipo-globals2regs", err.find("-fipo-globals2regs") + 1), std::string::npos)
            << "one warning only: " << err;
    }
}

const Globals2RegsCase kCases[] = {
    {"not_whole", {}, "совместно с опциями -fwhole и -fstdlib"_koi8, 0},
    {"whole_without_stdlib", {"whole_program"}, "-fwhole и -fstdlib"_koi8, 0},
    // The driver's whole_option already explained it: off without a word.
    {"whole_option_explained", {"whole_option"}, nullptr, 0},
    {"autopar", {"whole_program", "std_name_libs", "parallel_nests", "omp"}, "-fautopar", 0},
    {"openmp", {"whole_program", "std_name_libs", "omp", "address_sanitizer"}, "-fopenmp", 0},
    {"asan", {"whole_program", "std_name_libs", "address_sanitizer"}, "-fsanitize=address", 0},
    {"kernel", {"whole_program", "std_name_libs", "nonstd_gregs_api"}, "-fkernel, -fsysware", 0},
    {"excluded", {"whole_program", "std_name_libs", "IPO_GLOB_TO_GR"}, "указанным набором"_koi8, 0},
    {"all_met", {"whole_program", "std_name_libs"}, nullptr, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, DfoInit, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Globals2RegsCase>& i) { return i.param.name; });

// Without the option nothing is checked and nothing is said.
TEST(DfoInitOff, NothingToCheck)
{
    ::testing::internal::CaptureStderr();
    dfo_Init();
    dfo_Done();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(scr_GetBoolOptionWithDefault("globals2regs", 0), 0u);
}

} // namespace
