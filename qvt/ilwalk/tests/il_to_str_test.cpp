// Golden texts of the output control block, numbers, kind spellings, qualifiers, names and types
// as declarators, in diagnostic and compilable output and in the dialects that change them.
#include "qvt/ilwalk/tests/il_to_str_fixture.h"

#include <climits>

#include "qvt/control/fe_diag.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_const_compare.h"
#include "qvt/ilwalk/il_to_str_names.h"

namespace {

using namespace il_test;

TEST_F(IlToStr, ClearedBlockHasOnlyDisplayTemplateTypedefsSet)
{
    an_il_to_str_output_control_block b;
    memset(&b, 0xff, sizeof b);
    clear_il_to_str_output_control_block(&b);
    EXPECT_EQ(b.output_str, nullptr);
    EXPECT_EQ(b.template_arg_expr_map_callback, nullptr);
    const unsigned char* flags = &b.compilable_output;
    const unsigned char* end = &b.template_args_by_value + 1;
    for (const unsigned char* f = flags; f != end; ++f)
        EXPECT_EQ(*f, f == &b.display_template_typedefs ? 1 : 0) << "flag #" << (f - flags);
}

TEST_F(IlToStr, NumbersIncludingTheMostNegativeLong)
{
    struct {
        long value;
        const char* text;
    } const cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {-3, "-3"}, {LONG_MAX, "9223372036854775807"},
                       {LONG_MIN, "-9223372036854775808"}};
    for (const auto& c : cases)
        EXPECT_EQ(render([&] { form_num(c.value, &block); }), c.text);
}

TEST_F(IlToStr, IntegerAndFloatingSpellings)
{
    const char* plain[] = {"char", "signed char", "unsigned char", "short", "unsigned short", "int",
                           "unsigned int", "long", "unsigned long", "long long", "unsigned long long"};
    for (unsigned k = 0; k < 11; k++)
        EXPECT_STREQ(int_kind_name(k), plain[k]);
    EXPECT_STREQ(int_kind_name(13), "**BAD-INT-KIND**");
    int saved128 = int128_extensions_enabled;
    if (num_integer_kinds == 13) {
        gnu_mode = 0;
        EXPECT_STREQ(int_kind_name(ik_int128), "**128-BIT SIGNED INTEGER**");
        EXPECT_STREQ(int_kind_name(ik_unsigned_int128), "**128-BIT UNSIGNED INTEGER**");
        gnu_mode = 1;
        int128_extensions_enabled = 1;
        EXPECT_STREQ(int_kind_name(ik_int128), "__int128_t");
        EXPECT_STREQ(int_kind_name(ik_unsigned_int128), "__uint128_t");
    } else { // frimo: the 128-bit kinds do not exist
        for (int gnu : {0, 1}) {
            gnu_mode = gnu;
            EXPECT_STREQ(int_kind_name(11), "**BAD-INT-KIND**");
            EXPECT_STREQ(int_kind_name(12), "**BAD-INT-KIND**");
        }
    }
    int128_extensions_enabled = saved128;
    const char* floats[] = {"float", "double", "long double", "__float80", "__float128", "**BAD-FLOAT-KIND**"};
    for (unsigned k = 0; k < 6; k++)
        EXPECT_STREQ(float_kind_name(k), floats[k]);
}

TEST_F(IlToStr, IntegerTypeNamesInOldCAndCompilableOutput)
{
    EXPECT_EQ(type_text(i(ik_unsigned_int)), "unsigned int");
    EXPECT_EQ(type_text(i(ik_signed_char)), "signed char");
    block.compilable_output = 1;
    EXPECT_EQ(type_text(i(ik_unsigned_int)), "unsigned");
    fresh_block();
    block.old_c_output = 1;
    EXPECT_EQ(type_text(i(ik_signed_char)), "char");
    EXPECT_EQ(type_text(qual(i(), tq_const | tq_volatile)), "int");
    il_header.plain_chars_are_signed = 0;
    EXPECT_EQ(type_text(i(ik_unsigned_char)), "char");
    il_header.plain_chars_are_signed = 1;
    EXPECT_EQ(type_text(i(ik_unsigned_char)), "unsigned char");
}

TEST_F(IlToStr, QualifiersByModeAndOutput)
{
    a_type* restricted = qual(ptr(i()), tq_const | tq_restrict);
    EXPECT_EQ(type_text(restricted), "int *const restrict");
    gnu_mode = 1;
    EXPECT_EQ(type_text(restricted), "int *const __restrict__");
    block.compilable_output = 1;
    EXPECT_EQ(type_text(restricted), "int *const");
    fresh_block();
    EXPECT_EQ(type_text(qual(i(), tq_atomic | tq_const | tq_volatile)), "const volatile _Atomic(int)");
    EXPECT_EQ(type_text(ptr(qual(i(ik_char), tq_const))), "const char *");
    EXPECT_EQ(render([&] { form_type_qualifier(0x7f, 0, 1, &block); }),
              "_Atomic const volatile __restrict__ _Nullable _Nonnull _Null_unspecified ");
    block.compilable_output = 1;
    EXPECT_EQ(render([&] { form_type_qualifier(0x7f, 0, 0, &block); }), "_Atomic const volatile");
}

TEST_F(IlToStr, DeclaratorsInC)
{
    a_type* fp = ptr(fn(i(), {i()}, true));
    struct {
        const char* what;
        a_type* type;
        const char* text;
    } const cases[] = {
        {"pointer to array", ptr(array(i(), 3)), "int (*)[3]"},
        {"pointer to variadic function", fp, "int (*)(int, ...)"},
        {"array of pointers to functions", array(ptr(fn(i(ik_char), {})), 4), "char (*[4])(void)"},
        {"function returning a pointer to function", fn(fp, {i(ik_long)}), "int (*(long))(int, ...)"},
        {"unprototyped function", fn(i(), {}, false, false), "int ()"},
        {"only variadic", fn(void_type(), {}, true), "void (...)"},
        {"array of unknown bound", array(ptr(i()), -1), "int *[]"},
        {"two dimensions", array(array(i(ik_short), 2), 5), "short [5][2]"},
        {"pointer to pointer", ptr(ptr(void_type())), "void **"},
        {"struct tag", ptr(tag(tk_struct, "s")), "struct s *"},
        {"unnamed union", tag(tk_union, nullptr), "union <unnamed>"},
        {"enum tag", enum_type("colour"), "enum colour"},
        {"complex", complex_type(fk_double), "double _Complex"},
        {"imaginary", imaginary_type(fk_float), "float _Imaginary"},
        {"long double", float_type(fk_long_double), "long double"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(type_text(c.type), c.text) << c.what;
}

TEST_F(IlToStr, VlaBoundsAsStarAndAsExpressions)
{
    a_variable* n = nullptr;
    an_expr_node* bound = variable_ref(i(), &n);
    n->source_corresp.name = "n";
    a_type* t = vla(i(), bound);
    EXPECT_EQ(type_text(t), "int [n]");
    EXPECT_EQ(type_text(vla(i(), nullptr)), "int [*]");
    block.vla_bound_as_star = 1;
    EXPECT_EQ(type_text(ptr(t)), "int (*)[*]");
}

TEST_F(IlToStr, VectorsAreSizedInBytes)
{
    a_type* v = make_vector_type(i(), 4);
    EXPECT_EQ(type_text(v), "__attribute((vector_size(16))) int");
    block.omit_vector_attribute = 1;
    EXPECT_EQ(type_text(v), "int");
}

TEST_F(IlToStr, TypedefLayersKeptAndExpanded)
{
    a_type* size_t_layer = named_typedef("size_t", i(ik_unsigned_long));
    a_type* t = ptr(qual(size_t_layer, tq_const));
    EXPECT_EQ(type_text(t), "const size_t *");
    block.expand_typedefs = 1;
    EXPECT_EQ(type_text(t), "const unsigned long *");
    fresh_block();
    block.typedef_choice_callback = [](a_type* td, void**) { return int(strcmp(td->source_corresp.name, "size_t") == 0); };
    EXPECT_EQ(type_text(t), "const unsigned long *");
}

TEST_F(IlToStr, BoolSpellingAndCxxForms)
{
    EXPECT_EQ(type_text(bool_type()), "bool");
    block.c99_bool_spelling = 1;
    EXPECT_EQ(type_text(bool_type()), "_Bool");
    fresh_block();
    set_cplusplus();
    EXPECT_EQ(type_text(fn(i(), {})), "int ()");
    EXPECT_EQ(type_text(ref(i())), "int &");
    EXPECT_EQ(type_text(ref(ptr(fn(i(), {i()})), true)), "int (*&&)(int)");
    // A C function type in C++ says so; in C every function type has C linkage and says nothing.
    unsigned char saved_linkage = default_routine_name_linkage;
    default_routine_name_linkage = 2;
    a_type* c_function = fn(i(), {i()});
    c_function->part.routine.supplement->flags |= 3u << rtsf_name_linkage_shift;
    EXPECT_EQ(type_text(ptr(c_function)), "int (*)(int) C");
    default_routine_name_linkage = 3;
    EXPECT_EQ(type_text(ptr(c_function)), "int (*)(int)");
    default_routine_name_linkage = saved_linkage;
    EXPECT_TRUE(routine_linkages_are_compatible(0, 3));
    EXPECT_FALSE(routine_linkages_are_compatible(2, 3));
    block.lowered_output = 1;
    EXPECT_EQ(type_text(ref(i())), "int *");
}

TEST_F(IlToStr, NamesAndQualifiersInCxx)
{
    set_cplusplus();
    a_scope* outer_scope = namespace_scope("outer");
    a_scope* inner_scope = namespace_scope(nullptr, outer_scope);
    a_type* s = tag(tk_struct, "S");
    s->source_corresp.parent_scope = inner_scope;
    EXPECT_EQ(type_text(s), "outer::<unnamed>::S");
    a_namespace* alias = alloc_namespace(1);
    alias->source_corresp.name = "al";
    alias->source_corresp.parent_scope = outer_scope;
    EXPECT_EQ(render([&] { form_namespace_qualifier(alias, &block); }), "al::");
    // A member of an anonymous union in a class is qualified by the class alone.
    a_scope* s_scope = alloc_scope(sck_class, 3, nullptr);
    s_scope->assoc = s;
    a_type* anonymous = tag(tk_union, nullptr);
    anonymous->source_corresp.parent_scope = s_scope;
    EXPECT_EQ(render([&] { form_class_qualifier(anonymous, 0, &block); }), "outer::<unnamed>::S::");
    EXPECT_EQ(type_text(ptr_to_member_type_full(i(), s, 0)), "int outer::<unnamed>::S::*");
    EXPECT_EQ(type_text(tag(tk_class, nullptr)), "class <unnamed>");
    block.name_callback = [](void*, an_il_entry_kind kind) { EXPECT_EQ(kind, iek_type); };
    block.compilable_output = 1;
    EXPECT_EQ(type_text(s), "");
}

TEST_F(IlToStr, CompilableOutputRefusesPlaceholders)
{
    block.compilable_output = 1;
    EXPECT_DEATH(type_text(tag(tk_struct, "s")), "form_name: doesn't handle compilable");
    EXPECT_DEATH(type_text(error_type()), "form_type_specifier: error type");
    EXPECT_DEATH(type_text(nullptr), "form_type: NULL type");
}

TEST_F(IlToStr, DiagnosticTypeFillInUsesTheDialect)
{
    unsigned long length = 0;
    std_version = 201112;
    const char* t = format_type_string(ptr(array(bool_type(), 3)), &length);
    EXPECT_STREQ(t, "_Bool (*)[3]");
    EXPECT_EQ(length, strlen("_Bool (*)[3]"));
    put_str_to_temp_text_buffer("kept");
    unsigned long start = pos_in_temp_text_buffer;
    C_dialect = C_dialect_cplusplus;
    EXPECT_STREQ(format_type_string(bool_type(), &length), "bool");
    EXPECT_EQ(pos_in_temp_text_buffer, start);
    EXPECT_EQ(std::string(temp_text_buffer + start - 4, 4), "kept");
}

} // namespace

namespace {

using namespace il_test;

// The IL hashes a class by its qualified name (template arguments hashed apart): classes of one
// name in different namespaces differ, the same class hashes the same, and the hash is cached.
TEST_F(IlToStr, ClassHashIsOfTheQualifiedName)
{
    set_cplusplus();
    auto in_namespace = [&](const char* ns_name) {
        a_type* s = tag(tk_struct, "S");
        s->source_corresp.parent_scope = namespace_scope(ns_name);
        return s;
    };
    a_type* a1 = in_namespace("a");
    a_type* a2 = in_namespace("a");
    a_type* b = in_namespace("b");
    auto hash_of = [](a_type* t) {
        a_template_arg* arg = alloc_template_arg(tak_type);
        arg->value.type = t;
        return hash_template_arg_list(arg);
    };
    put_str_to_temp_text_buffer("kept");
    unsigned long pos = pos_in_temp_text_buffer;
    EXPECT_EQ(hash_of(a1), hash_of(a2));
    EXPECT_NE(hash_of(a1), hash_of(b));
    EXPECT_NE(a1->part.class_type.supplement->u32_30, 0u);
    EXPECT_EQ(pos_in_temp_text_buffer, pos);
}

} // namespace
