// Starts the support packages the way the driver does before the tests run.
#include <gtest/gtest.h>

#include "support/mem_manager.h"
#include "support/names.h"
#include "support/scr.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "fast");
    mem_Init();
    scr_Init();
    names_Init();
    return RUN_ALL_TESTS();
}
