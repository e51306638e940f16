// The main of every unit-test executable: starts the support packages the way every program
// does, then runs the tests.
#include <gtest/gtest.h>

#include "support/mem_manager.h"
#include "support/names.h"
#include "support/scr.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Death tests re-run the binary; fork-style is enough and keeps the support state.
    GTEST_FLAG_SET(death_test_style, "fast");
    mem_Init();
    scr_Init();
    names_Init();
    return RUN_ALL_TESTS();
}
