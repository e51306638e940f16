// A primary translation unit whose file-scope region and one function region hand out dirty
// memory, so that a field an allocator forgets to set shows as a wrong value in every build.
#ifndef VYQ_QVT_IL_TESTS_IL_FIXTURE_H
#define VYQ_QVT_IL_TESTS_IL_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qvt/control/fe_settings.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_init.h"
#include "qvt/il/il_type.h"
#include "qvt/il/tests/il_unit_setup.h"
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
        start_primary_unit_il();
        ASSERT_EQ(file_scope_region_number, primary_file_scope_region);
        function_region = new_memory_region();
        dirty_rest_of_block(file_scope_region_number);
        dirty_rest_of_block(function_region);
        curr_il_region_number = file_scope_region_number;
    }

    void TearDown() override { stop_primary_unit_il(); }

    void enter_function_region() { curr_il_region_number = function_region; }
};

// The same in the front end, with the unit as the current translation unit, and makers of the
// small constants and nodes the tests of constants build from.
class IlFrontEnd : public IlCore {
protected:
    a_translation_unit unit{};

    void SetUp() override
    {
        IlCore::SetUp();
        translation_units = curr_translation_unit = &unit;
        in_front_end = 1;
    }
    void TearDown() override
    {
        in_front_end = 0;
        translation_units = curr_translation_unit = nullptr;
        IlCore::TearDown();
    }

    // An int constant of the current region.
    a_constant* int_constant(long value)
    {
        a_constant* c = alloc_constant(ck_integer);
        c->type = integer_type(ik_int);
        set_integer_value(&c->variant.integer_value, value);
        return c;
    }
    an_expr_node* constant_node(a_constant* c)
    {
        an_expr_node* e = alloc_expr_node(enk_constant);
        e->type = c->type;
        e->operand.pointer = c;
        return e;
    }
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
