// IL entries in memory regions: the prefix by unit and region, the region an entry goes to,
// the region switches, string copies, the temporary text buffer and the kind tables.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_header.h"
#include "qvt/scopes/scope_stack.h"

namespace {

using namespace il_test;

struct a_prefix_case {
    const char* what;
    int primary;
    int in_function;
    int lowering;
    long prefix;
    unsigned flags;
};

TEST_F(IlCore, ThePrefixFollowsTheUnitTheRegionAndTheLoweringFlag)
{
    const a_prefix_case cases[] = {
        {"primary, file scope", 1, 0, 0, 16, ilpf_file_scope},
        {"primary, function", 1, 1, 0, 8, 0},
        {"primary, lowering", 1, 0, 3, 16, ilpf_file_scope | ilpf_lowering},
        {"secondary, file scope", 0, 0, 0, 24, ilpf_file_scope | ilpf_secondary},
        {"secondary, function", 0, 1, 2, 8, ilpf_secondary},
        {"secondary, lowering", 0, 1, 1, 8, ilpf_secondary | ilpf_lowering},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        is_primary_translation_unit = c.primary;
        compute_il_prefix_size();
        initial_value_for_il_lowering_flag = c.lowering;
        curr_il_region_number = c.in_function ? function_region : file_scope_region_number;
        int region = curr_il_region_number;
        char* before = static_cast<char*>(alloc_in_region(region, 8)) + 8;
        void* e = alloc_cil(16);
        EXPECT_EQ(static_cast<char*>(e) - before, c.prefix);
        // Bits 26-0 carry nothing and are written 0, never left as the dirt they were.
        EXPECT_EQ(il_entry_flags(e), c.flags);
        EXPECT_EQ(il_entry_flag_slot(e)->unused, 0u);
        if (!c.in_function) {
            EXPECT_EQ(*il_entry_orphan_link(e), nullptr);
            if (!c.primary) {
                EXPECT_EQ(*il_entry_counterpart(e), nullptr);
            }
        }
        EXPECT_EQ((uintptr_t)e % 8, 0u);
    }
}

TEST_F(IlCore, APrimaryFileScopeEntryOfASecondaryUnitGoesToRegionOneWithTheShortPrefix)
{
    int secondary_region = new_memory_region();
    is_primary_translation_unit = 0;
    compute_il_prefix_size();
    file_scope_region_number = curr_il_region_number = secondary_region;
    EXPECT_EQ(prefix_before(secondary_region, alloc_il), 24);
    EXPECT_EQ(prefix_before(primary_file_scope_region, alloc_primary_file_scope_il), 16);
    void* shared = alloc_primary_file_scope_il(16);
    EXPECT_TRUE(last_in_region(shared, 16, primary_file_scope_region));
    EXPECT_EQ(il_entry_flags(shared), ilpf_file_scope);
    // The secondary unit's state is back.
    EXPECT_EQ(is_primary_translation_unit, 0);
    EXPECT_EQ(file_scope_entry_prefix_size, 24);
    EXPECT_EQ(il_entry_flags(alloc_il(16)), ilpf_file_scope | ilpf_secondary);
}

TEST_F(IlCore, ACompanionGoesToItsEntitysMemory)
{
    // A secondary unit after the primary one; the entity of the secondary unit has no symbol.
    a_translation_unit primary{}, secondary{};
    primary.region_number = file_scope_region_number;
    primary.next = &secondary;
    secondary.region_number = new_memory_region();
    translation_units = &primary;
    curr_translation_unit = &primary;
    in_front_end = 1;

    auto* fs_entity = static_cast<a_source_correspondence*>(alloc_il(sizeof(a_source_correspondence)));
    *fs_entity = def_source_corresp;
    enter_function_region();
    auto* local_entity = static_cast<a_source_correspondence*>(alloc_cil(sizeof(a_source_correspondence)));
    *local_entity = def_source_corresp;

    is_primary_translation_unit = 0;
    compute_il_prefix_size();
    int saved_fs = file_scope_region_number;
    file_scope_region_number = secondary.region_number;
    auto* sec_entity = static_cast<a_source_correspondence*>(alloc_il(sizeof(a_source_correspondence)));
    *sec_entity = def_source_corresp;
    file_scope_region_number = saved_fs;
    is_primary_translation_unit = 1;
    compute_il_prefix_size();

    struct {
        const char* what;
        const a_source_correspondence* entity;
        int region;
        unsigned flags;
    } const cases[] = {
        {"no entity: file scope", nullptr, file_scope_region_number, ilpf_file_scope},
        {"local entity: the current region", local_entity, function_region, 0},
        {"primary file-scope entity: region 1", fs_entity, primary_file_scope_region, ilpf_file_scope},
        {"secondary entity: its unit", sec_entity, secondary.region_number, ilpf_file_scope | ilpf_secondary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        void* e = alloc_in_same_region_as(c.entity, 16);
        EXPECT_TRUE(last_in_region(e, 16, c.region));
        EXPECT_EQ(il_entry_flags(e), c.flags);
    }
    // The primary unit's prefix sizes are back after the secondary allocation.
    EXPECT_EQ(file_scope_entry_prefix_size, 16);
    EXPECT_EQ(is_primary_translation_unit, 1);

    in_front_end = 0;
    EXPECT_IL_ICE(alloc_in_same_region_as(sec_entity, 16), "secondary-unit entry outside front end");
    translation_units = nullptr;
    curr_translation_unit = nullptr;
}

TEST_F(IlCore, RegionSwitchesPairUpAndZeroRestoresNothing)
{
    int saved = -7;
    switch_to_file_scope_region(&saved);
    EXPECT_EQ(saved, 0); // already current
    enter_function_region();
    switch_back_to_original_region(saved);
    EXPECT_EQ(curr_il_region_number, function_region);

    switch_to_file_scope_region(&saved);
    EXPECT_EQ(saved, function_region);
    EXPECT_EQ(curr_il_region_number, file_scope_region_number);
    // The scope stack's file scope and a function scope on it.
    a_scope_stack_entry stack[2] = {{nullptr, file_scope_region_number, nullptr, -1, nullptr},
                                    {nullptr, function_region, nullptr, 1, nullptr}};
    scope_stack = stack;
    depth_scope_stack = 1;
    int inner = -7;
    switch_to_scope_region(0, &inner);
    EXPECT_EQ(inner, 0);
    switch_to_scope_region(1, &inner);
    EXPECT_EQ(inner, file_scope_region_number);
    EXPECT_EQ(curr_il_region_number, function_region);
    switch_back_to_original_region(inner);
    EXPECT_EQ(curr_il_region_number, file_scope_region_number);
    EXPECT_IL_ICE(switch_to_scope_region(2, &inner), "switch_to_scope_region: bad depth");
    scope_stack = nullptr;
    depth_scope_stack = -1;
    switch_back_to_original_region(saved);
    EXPECT_EQ(curr_il_region_number, function_region);
    switch_il_region(file_scope_region_number);
    EXPECT_EQ(curr_il_region_number, file_scope_region_number);
}

TEST_F(IlCore, StringCopiesGoWhereTheRegionArgumentSays)
{
    struct {
        int region;
        const char* text;
        size_t length; // 0: the whole text
        const char* expected;
    } const cases[] = {
        {general_memory_region, "abc", 2, "ab"},
        {fe_memory_region, "abc", 0, "abc"},
        {primary_file_scope_region, "a\0bc", 4, "a"}, // stops at the NUL
        {primary_file_scope_region, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        char* s = c.length ? copy_string_of_length_to_region(c.region, c.text, c.length)
                           : copy_string_to_region(c.region, c.text);
        EXPECT_STREQ(s, c.expected);
        if (c.region == primary_file_scope_region) {
            EXPECT_TRUE(il_entry_is_file_scope(s));
        }
        if (c.region == general_memory_region)
            free_general(s, c.length + 1);
    }
    EXPECT_IL_ICE(copy_string_to_region(function_region, "x"), "copy_string_to_region: bad region");
}

TEST_F(IlCore, TheTemporaryTextBufferAppendsAndGrowsByAtLeast2000)
{
    temp_text_buffer = nullptr;
    size_temp_text_buffer = 0;
    pos_in_temp_text_buffer = 0;
    put_str_to_temp_text_buffer("ab");
    EXPECT_GE(size_temp_text_buffer, 2000u);
    put_str_to_temp_text_buffer("c");
    EXPECT_EQ(pos_in_temp_text_buffer, 3u);
    EXPECT_EQ(std::string(temp_text_buffer, 4), std::string("abc\0", 4));
    put_ch_to_temp_text_buffer('d');
    EXPECT_EQ(std::string(temp_text_buffer, 4), "abcd");
    // A long text grows the buffer to what it needs; the text so far stays.
    std::string big(5000, 'x');
    put_str_to_temp_text_buffer(big.c_str());
    EXPECT_EQ(pos_in_temp_text_buffer, 5004u);
    EXPECT_GE(size_temp_text_buffer, 5005u);
    EXPECT_EQ(std::string(temp_text_buffer, 4), "abcd");
    unsigned long size = size_temp_text_buffer;
    expand_temp_text_buffer(1);
    EXPECT_EQ(size_temp_text_buffer, size + 2000);
}

TEST_F(IlCore, SourcePositionsCompareBySequenceThenColumnOnly)
{
    struct {
        a_source_position a, b;
        int result;
    } const cases[] = {
        {{1, 5, 0, 0, 0}, {2, 1, 0, 0, 0}, -1},
        {{2, 1, 0, 0, 0}, {1, 5, 0, 0, 0}, 1},
        {{3, 4, 0, 0, 0}, {3, 9, 0, 0, 0}, -1},
        {{3, 65535, 0, 0, 0}, {3, 1, 0, 0, 0}, 1}, // the column is unsigned
        {{3, 4, 0, 9, 7}, {3, 4, 0, 1, 2}, 0},    // the macro half is not compared
    };
    for (const auto& c : cases)
        EXPECT_EQ(compare_source_positions(&c.a, &c.b), c.result);
}

TEST_F(IlCore, TheKindTablesEndAtTheSentinelAndHeaderKindsHoldTheHeader)
{
    EXPECT_EQ(sizeof_il_entry[iek_last], il_entry_table_end);
    EXPECT_EQ(sizeof_il_entry[iek_none], 0u);
    EXPECT_EQ(sizeof_il_entry[iek_string_text], 1u);
    EXPECT_STREQ(il_entry_kind_names[iek_module_import_decl], "module import decl");
    // The kinds that begin with the common header.
    const an_il_entry_kind with_header[] = {iek_constant, iek_type,     iek_variable, iek_field,
                                            iek_routine,  iek_label,    iek_namespace, iek_template,
                                            iek_macro,    iek_template_param};
    for (an_il_entry_kind k : with_header) {
        SCOPED_TRACE(il_entry_kind_names[k]);
        EXPECT_GT(sizeof_il_entry[k], sizeof(a_source_correspondence));
        EXPECT_EQ(sizeof_il_entry[k] % 8, 0u);
    }
}

} // namespace
