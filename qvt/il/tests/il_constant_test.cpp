// Constant entries: what each kind's value part starts as, resetting, the complex value's
// region, template-parameter sub-kinds and the life of scratch constants.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_constant.h"

namespace {

using namespace il_test;

TEST_F(IlCore, ANewConstantHasTheDefaultHeaderAndItsKindsValuePart)
{
    a_constant* c = alloc_constant(ck_integer);
    EXPECT_EQ(c->kind, ck_integer);
    EXPECT_EQ(c->type, nullptr);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(c->flags, 0u);
    EXPECT_EQ(c->flag_byte, 0);
    EXPECT_EQ(c->source_corresp.flags, scf_referenced);
    EXPECT_EQ(c->source_corresp.position.seq, 0u);
    int overflow = 0;
    EXPECT_EQ(value_of_integer_value(&c->variant.integer_value, 1, &overflow), 0);
    EXPECT_TRUE(il_entry_is_file_scope(c));

    struct {
        a_constant_kind kind;
        bool (*holds)(const a_constant*);
    } const cases[] = {
        {ck_string, [](const a_constant* k) {
             return k->variant.string.length == 0 && k->variant.string.text == nullptr &&
                    k->variant.string.variable == nullptr && k->variant.string.number == -1;
         }},
        {ck_address, [](const a_constant* k) {
             return k->variant.address.base_kind == abk_variable && k->variant.address.base == nullptr &&
                    k->variant.address.offset == 0 && k->variant.address.subobject_path == nullptr;
         }},
        {ck_aggregate, [](const a_constant* k) {
             return k->variant.aggregate.first == nullptr && k->variant.aggregate.last == nullptr &&
                    k->variant.aggregate.flags == 0 && k->variant.aggregate.member == nullptr;
         }},
        {ck_init_repeat, [](const a_constant* k) {
             return k->variant.init_repeat.constant == nullptr && k->variant.init_repeat.count == 0 &&
                    k->variant.init_repeat.flag == 0;
         }},
        {ck_template_param, [](const a_constant* k) {
             return template_param_constant_kind(k) == 0 && k->variant.template_param.u.coordinate.depth == 0 &&
                    k->variant.template_param.u.coordinate.position == 0;
         }},
        {ck_designator, [](const a_constant* k) {
             return k->variant.designator.flags == 0 && k->variant.designator.designated == nullptr;
         }},
    };
    for (const auto& c2 : cases) {
        SCOPED_TRACE(int(c2.kind));
        EXPECT_TRUE(c2.holds(alloc_constant(c2.kind)));
    }
    EXPECT_IL_ICE(alloc_constant(ck_last), "set_constant_kind: bad kind");
}

TEST_F(IlCore, AComplexConstantOfAFunctionRegionKeepsItsValueAtFileScope)
{
    enter_function_region();
    a_constant* c = alloc_constant(ck_complex);
    EXPECT_FALSE(il_entry_is_file_scope(c));
    EXPECT_TRUE(il_entry_is_file_scope(c->variant.complex_value));
    const auto* bytes = reinterpret_cast<const unsigned char*>(c->variant.complex_value);
    for (size_t i = 0; i < sizeof(an_internal_complex_value); ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    // fs_constant goes to the file scope and leaves the function region current.
    a_constant* fs = fs_constant(ck_void);
    EXPECT_TRUE(il_entry_is_file_scope(fs));
    EXPECT_EQ(curr_il_region_number, function_region);
}

TEST_F(IlCore, ClearingResetsEverythingButSettingTheKindOnlyTheValue)
{
    a_constant* c = alloc_constant(ck_integer);
    a_constant other{};
    c->type = reinterpret_cast<a_type*>(&other);
    c->next = &other;
    c->flags = 0x1234;
    set_constant_kind(c, ck_string);
    EXPECT_EQ(c->next, &other);
    EXPECT_EQ(c->flags, 0x1234u);
    EXPECT_EQ(c->variant.string.number, -1);
    clear_constant(c, ck_error);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(c->type, nullptr);
    EXPECT_EQ(c->flags, 0u);
}

TEST_F(IlCore, TemplateParameterSubKindsSetTheirFieldsAndKeepTheOtherFlags)
{
    a_constant* c = alloc_constant(ck_template_param);
    c->variant.template_param.kind_and_flags |= tpck_cast | 1u << 3;
    set_template_param_constant_kind(c, 7);
    EXPECT_EQ(template_param_constant_kind(c), 7u);
    // Bits 18-23 are cleared with every sub-kind; the others stay.
    EXPECT_EQ(c->variant.template_param.kind_and_flags & 0x00ffffffu, 1u << 3);
    EXPECT_EQ(c->variant.template_param.u.sizeof_like.type, nullptr);
    EXPECT_EQ(c->variant.template_param.u.sizeof_like.expr, nullptr);
    EXPECT_IL_ICE(set_template_param_constant_kind(c, 13), "set_template_param_constant_kind: bad kind");
    a_constant* i = alloc_constant(ck_integer);
    EXPECT_IL_ICE(set_template_param_constant_kind(i, 1), "set_template_param_constant_kind: not ck_template_param");
}

TEST_F(IlCore, AScratchConstantIsReusedAndMovedByTheRegionRule)
{
    a_constant* s = local_constant();
    EXPECT_EQ(local_constants_in_use, 1u);
    a_constant* kept = s;
    release_local_constant(&s);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(local_constants_in_use, 0u);
    s = local_constant();
    EXPECT_EQ(s, kept); // the entry just released

    // At file scope, without outside references, the scratch entry itself becomes permanent.
    clear_constant(s, ck_integer);
    a_constant* moved = move_local_constant_to_il(&s);
    EXPECT_EQ(moved, kept);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(local_constants_in_use, 0u);
    EXPECT_EQ(available_local_constants, nullptr);

    // In a function region the value is copied and the scratch entry goes back to the list.
    enter_function_region();
    s = local_constant();
    a_constant* scratch = s;
    clear_constant(s, ck_string);
    s->variant.string.length = 4;
    s->source_corresp.name = "name";
    moved = move_local_constant_to_il(&s);
    EXPECT_NE(moved, scratch);
    EXPECT_FALSE(il_entry_is_file_scope(moved));
    EXPECT_EQ(moved->variant.string.length, 4u);
    EXPECT_EQ(moved->source_corresp.name, "name"); // no backing expression: the name stays
    EXPECT_EQ(available_local_constants, scratch);
    EXPECT_EQ(local_constants_in_use, 0u);
    check_local_constant_use();
}

TEST_F(IlCore, AReusedScratchConstantTakesTheCurrentUnitsPrefixBits)
{
    a_constant* s = local_constant();
    release_local_constant(&s);
    is_primary_translation_unit = 0;
    initial_value_for_il_lowering_flag = 1;
    s = local_constant();
    EXPECT_EQ(il_entry_flags(s) & ilpf_allocation_bits, ilpf_file_scope | ilpf_secondary | ilpf_lowering);
    release_local_constant(&s);
}

TEST_F(IlCore, ScratchConstantMisuseIsCaught)
{
    a_constant* leaked = local_constant();
    (void)leaked;
    EXPECT_IL_ICE(check_local_constant_use(), "local constants still in use");
    a_constant* none = nullptr;
    EXPECT_IL_ICE(release_local_constant(&none), "release_local_constant: null constant");
    enter_function_region();
    a_constant* local = alloc_constant(ck_integer);
    EXPECT_IL_ICE(release_local_constant(&local), "release_local_constant: not file scope");
}

} // namespace
