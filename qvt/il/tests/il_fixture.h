// A primary translation unit whose file-scope region and one function region hand out dirty
// memory, so that a field an allocator forgets to set shows as a wrong value in every build.
#ifndef VYQ_QVT_IL_TESTS_IL_FIXTURE_H
#define VYQ_QVT_IL_TESTS_IL_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qvt/control/fe_settings.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_init.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/target_config.h"
#include "support/ui_message.h"

namespace il_test {

constexpr unsigned char dirt = 0xa5;

// Starts the region's first block and fills what is left of it with dirt.
inline void dirty_rest_of_block(int region)
{
    alloc_in_region(region, 8);
    a_memory_region* r = mem_region_table[region];
    memset(r->avail, dirt, (size_t)(r->end - r->avail));
}

// Whether entry (of size bytes) is the last thing allocated in region.
inline bool last_in_region(const void* entry, size_t size, int region)
{
    return alloc_in_region(region, 8) == static_cast<const char*>(entry) + size;
}

// The distance from the end of the region's previous allocation to the entry: its prefix.
inline long prefix_before(int region, void* (*alloc)(size_t), size_t size = 16)
{
    char* before = static_cast<char*>(alloc_in_region(region, 8)) + 8;
    char* entry = static_cast<char*>(alloc(size));
    return entry - before;
}

class IlCore : public ::testing::Test {
protected:
    int function_region = 0;

    void SetUp() override
    {
        mem_manage_early_init();
        trans_unit_early_init();
        target_early_init();
        types_early_init();
        set_target_configuration(-1);
        target_init();
        C_dialect = C_dialect_cplusplus;
        il_header.source_files = nullptr;
        il_header.seq_number_lookup_entries = nullptr;
        il_header.num_seq_number_lookup_entries = 0;
        il_one_time_init();
        is_primary_translation_unit = 1;
        compute_il_prefix_size();
        il_trans_unit_init();
        il_init();
        avail_param_types = nullptr; // one list for the process: not emptied per unit
        initial_value_for_il_lowering_flag = 0;
        // The primary unit's file scope is region 1, as in a compilation.
        file_scope_region_number = new_memory_region();
        ASSERT_EQ(file_scope_region_number, primary_file_scope_region);
        function_region = new_memory_region();
        dirty_rest_of_block(file_scope_region_number);
        dirty_rest_of_block(function_region);
        curr_il_region_number = file_scope_region_number;
    }

    void TearDown() override
    {
        C_dialect = C_dialect_c;
        is_primary_translation_unit = 0;
        mem_manage_wrapup();
    }

    void enter_function_region() { curr_il_region_number = function_region; }
};

// Runs misuse in a child and expects the internal error with that reason.
#define EXPECT_IL_ICE(misuse, reason)                                                              \
    EXPECT_EXIT(                                                                                   \
        {                                                                                          \
            ui_SetMessageMaxWidth(0);                                                              \
            misuse;                                                                                \
        },                                                                                         \
        ::testing::ExitedWithCode(1), std::string("internal compiler error: ") + (reason))

} // namespace il_test

#endif
