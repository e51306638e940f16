// Placeholder types: auto and decltype(auto), class templates whose arguments are deduced, and
// typedef layers marking a placeholder.
#include "qvt/il/tests/il_fixture.h"

#include <cstring>

#include "qvt/il/il_decl.h"
#include "qvt/il/il_routine_type.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/type_queries.h"

namespace {

using namespace il_test;

unsigned placeholder_kind(const a_type* t)
{
    return t->part.template_param.word >> tpk_shift;
}

TEST_F(IlCore, AutoTypesAreUnnamedPlaceholdersOfTheirForm)
{
    const a_source_position at{7, 3, 0, 0, 0};
    a_type* a = make_auto_type(&at, 0);
    a_type* d = make_auto_type(&at, 1);
    for (a_type* t : {a, d}) {
        EXPECT_EQ(type_kind(t), tk_template_param);
        EXPECT_EQ(t->part.template_param.flags, ~0u);
        a_symbol* s = t->source_corresp.symbol;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->kind, sk_type);
        EXPECT_EQ(s->entity, t);
        EXPECT_EQ(s->decl_position.seq, 7u);
        EXPECT_STREQ(s->header->identifier, "<unnamed>");
        EXPECT_TRUE(s->header->is_generated_name);
    }
    EXPECT_EQ(placeholder_kind(a), unsigned(tpk_auto));
    EXPECT_EQ(placeholder_kind(d), unsigned(tpk_decltype_auto));
    // Each has a header of its own, found by no lookup.
    EXPECT_NE(a->source_corresp.symbol->header, d->source_corresp.symbol->header);
}

TEST_F(IlCore, PlaceholderTypedefLayersMarkTheirForm)
{
    a_type* t = integer_type(ik_int);
    a_type* first = add_placeholder_typeref(t, 0);
    a_type* second = add_placeholder_typeref(t, 1);
    EXPECT_EQ(type_kind(first), tk_typeref);
    EXPECT_EQ(first->part.typeref.type, t);
    EXPECT_EQ(first->part.typeref.flags4a & (trf_placeholder | trf_placeholder_second_form), unsigned(trf_placeholder));
    EXPECT_EQ(second->part.typeref.flags4a & (trf_placeholder | trf_placeholder_second_form),
              unsigned(trf_placeholder_second_form));
    // No qualifiers: the layer is not mistaken for a qualified type.
    EXPECT_EQ(f_get_type_qualifiers(first, 1), 0u);
    EXPECT_EQ(skip_typerefs_not_dependent_decltypes(second), t);
}

TEST_F(IlCore, AClassTemplatePlaceholderNamesItsTemplate)
{
    a_symbol_header* h = alloc_symbol_header();
    h->identifier = "vec";
    h->length = 3;
    a_symbol* templ = alloc_symbol(sk_class_template, h, &null_source_position);
    const a_source_position at{4, 1, 0, 0, 0};
    a_type* t = make_class_template_placeholder(templ, &at);
    EXPECT_EQ(type_kind(t), tk_template_param);
    EXPECT_EQ(placeholder_kind(t), unsigned(tpk_class_template_placeholder));
    EXPECT_EQ(t->part.template_param.template_symbol, templ);
    a_symbol* s = t->source_corresp.symbol;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, sk_type);
    EXPECT_EQ(s->header, h);
    EXPECT_EQ(s->entity, t);
    EXPECT_EQ(s->decl_position.seq, 4u);
    EXPECT_STREQ(t->source_corresp.name, "vec");

    // Through a class symbol: the class's template.
    a_class_symbol_supplement cs{};
    cs.class_template = templ;
    a_symbol cls{};
    cls.kind = sk_class_or_struct_tag;
    cls.header = h;
    cls.supplement = &cs;
    EXPECT_EQ(make_class_template_placeholder(&cls, &at)->part.template_param.template_symbol, templ);
    cs.class_template = nullptr;
    EXPECT_IL_ICE(make_class_template_placeholder(&cls, &at), "make_class_template_placeholder: no template");
}

// Only the primary unit takes secondary units' IL in.
TEST_F(IlCore, FundamentalTypesAreRecordedOnlyInThePrimaryUnit)
{
    a_type* i = integer_type(ik_int);
    record_fundamental_types_copied_from_secondary_IL();
    EXPECT_EQ(integer_type(ik_int), i);
    EXPECT_IL_ICE((is_primary_translation_unit = 0, record_fundamental_types_copied_from_secondary_IL()),
                  "record_fundamental_types: secondary unit");
}

} // namespace
