// Hashing, comparing, copying and sharing constants: equal plain constants become one entry
// found again without allocating; a deep copy copies what it owns once.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/il/il_const_compare.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_type.h"
#include "qvt/types/type_queries.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/symbol_tbl.h"

namespace {

using namespace il_test;

class ConstSharing : public IlFrontEnd {
protected:
    void TearDown() override
    {
        string_literals_shared = 0;
        IlFrontEnd::TearDown();
    }

    // A scratch integer constant of the kind's type.
    a_constant* integer(long value, an_integer_kind kind = ik_int)
    {
        a_constant* c = local_constant();
        clear_constant(c, ck_integer);
        c->type = integer_type(kind);
        set_integer_value(&c->variant.integer_value, value);
        return c;
    }
    a_constant* string(const char* text, a_variable* backs = nullptr)
    {
        a_constant* c = alloc_constant(ck_string);
        c->type = string_literal_type(0, strlen(text) + 1);
        c->variant.string.text = text;
        c->variant.string.length = strlen(text) + 1;
        c->variant.string.variable = backs;
        return c;
    }
};

TEST_F(ConstSharing, HashesAndEqualityOfIntegersAndStrings)
{
    a_constant* five = integer(5);
    EXPECT_EQ(hash_constant(five), 5u + 5u + 53u);
    a_constant* one_int = integer(1);
    a_constant* one_long = integer(1, ik_long);
    a_constant* another_one = integer(1);
    EXPECT_FALSE(eq_constants(one_int, one_long));
    EXPECT_TRUE(eq_constants(one_int, another_one));
    EXPECT_EQ(hash_constant(one_int), hash_constant(another_one));
    EXPECT_FALSE(compare_constants(one_int, five, ccf_strict));
    for (a_constant* c : {five, one_int, one_long, another_one})
        release_local_constant(&c);

    a_variable* v = alloc_variable(2);
    a_constant* plain = string("abc");
    EXPECT_TRUE(eq_constants(plain, string("abc")));
    EXPECT_FALSE(eq_constants(plain, string("abc", v)));
    EXPECT_FALSE(eq_constants(plain, string("abd")));
    EXPECT_EQ(hash_name("ab"), unsigned('a') * 33 + 'b');
    EXPECT_EQ(hash_name(nullptr), 0u);
}

TEST_F(ConstSharing, ExpressionsAndRequiresClauses)
{
    enter_function_region();
    EXPECT_FALSE(compare_expressions(alloc_expr_node(0), alloc_expr_node(0), 0));
    an_expr_node* scoped = alloc_expr_node(9);
    EXPECT_IL_ICE(compare_expressions(scoped, scoped, 0), "compare_expressions: bad expr kind");
    a_constant* c = alloc_constant(ck_integer);
    c->type = integer_type(ik_int);
    an_expr_node* x = alloc_expr_node(enk_constant);
    an_expr_node* y = alloc_expr_node(enk_constant);
    x->operand.pointer = c;
    y->operand.pointer = alloc_unshared_constant(c);
    EXPECT_TRUE(compare_expressions(x, y, 0));
    y->type = integer_type(ik_long);
    EXPECT_FALSE(compare_expressions(x, y, 0));
    a_requires_clause* r = alloc_requires_clause();
    EXPECT_TRUE(equiv_requires_clauses(nullptr, nullptr));
    EXPECT_FALSE(equiv_requires_clauses(r, nullptr));
    EXPECT_FALSE(equiv_requires_clauses(nullptr, r));
}

TEST_F(ConstSharing, AnExistingSharedConstantCostsOneLookupAndNoAllocation)
{
    a_constant* s = integer(42);
    a_constant* shared = alloc_shareable_constant(s);
    EXPECT_NE(shared, s);
    EXPECT_TRUE(il_entry_is_file_scope(shared));
    a_memory_region* fs = mem_region_table[file_scope_region_number];
    char* avail = fs->avail;
    EXPECT_EQ(alloc_shareable_constant(s), shared);
    EXPECT_EQ(fs->avail, avail); // nothing allocated
    // Another constant in the same chain goes in front; a use brings 42 back to the head.
    unsigned bucket = hash_constant(s) % shareable_constants_table_size;
    a_constant* other = integer(42 + shareable_constants_table_size);
    ASSERT_EQ(hash_constant(other) % shareable_constants_table_size, bucket);
    a_constant* shared_other = alloc_shareable_constant(other);
    EXPECT_EQ(shareable_constants_table[bucket], shared_other);
    EXPECT_EQ(alloc_shareable_constant(s), shared);
    EXPECT_EQ(shareable_constants_table[bucket], shared);
    release_local_constant(&s);
    release_local_constant(&other);
    empty_shareable_constants_table();
    EXPECT_EQ(shared->next, nullptr);
    EXPECT_EQ(shareable_constants_table[bucket], nullptr);
}

TEST_F(ConstSharing, StringsAreSharedOnlyWhenTheSettingSaysSo)
{
    a_constant* a = alloc_shareable_constant(string("hi"));
    EXPECT_NE(alloc_shareable_constant(string("hi")), a);
    string_literals_shared = 1;
    a_constant* b = alloc_shareable_constant(string("hi"));
    EXPECT_EQ(alloc_shareable_constant(string("hi")), b);
}

TEST_F(ConstSharing, InternalStringsAreOneFileScopeEntryWhateverTheSetting)
{
    char text[] = "size_t";
    enter_function_region();
    a_constant* a = shareable_fs_string_constant(text);
    EXPECT_TRUE(il_entry_is_file_scope(a));
    EXPECT_EQ(curr_il_region_number, function_region); // the region is given back
    EXPECT_EQ(a->variant.string.length, 7u);
    EXPECT_STREQ(a->variant.string.text, "size_t");
    EXPECT_NE(a->variant.string.text, text); // the text is the constant's own
    EXPECT_EQ(a->type, string_literal_type(0, 7));
    text[0] = 'S';
    EXPECT_STREQ(a->variant.string.text, "size_t");
    EXPECT_EQ(shareable_fs_string_constant("size_t"), a);
    EXPECT_NE(shareable_fs_string_constant("Size_t"), a);
    EXPECT_EQ(local_constants_in_use, 0u);
    // An ordinary literal of the same text is not shared with it while literals are not shared.
    EXPECT_NE(alloc_shareable_constant(string("size_t")), a);

    // With const literals the element type is const char.
    string_literals_are_const = 1;
    a_constant* c = shareable_fs_string_constant("const");
    string_literals_are_const = 0;
    a_type* element = c->type->part.array.element_type;
    EXPECT_EQ(f_get_type_qualifiers(element, 0), unsigned(tq_const));
}

TEST_F(ConstSharing, ANamedConstantGetsABackingExpressionOnce)
{
    a_constant* c = alloc_constant(ck_integer);
    c->type = integer_type(ik_int);
    add_backing_expression_for_named_constant(c);
    EXPECT_EQ(c->expr, nullptr); // unnamed
    c->source_corresp.name = "e1";
    c->source_corresp.position.seq = 4;
    add_backing_expression_for_named_constant(c);
    an_expr_node* e = c->expr;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(expr_node_kind(e), enk_constant);
    EXPECT_TRUE(eq_constants(static_cast<a_constant*>(e->operand.pointer), c));
    add_backing_expression_for_named_constant(c);
    EXPECT_EQ(c->expr, e);
}

TEST_F(ConstSharing, AConstantWithALocalAddressGoesToTheFunctionsTable)
{
    a_scope_stack_entry stack[2] = {{nullptr, file_scope_region_number, nullptr, -1, nullptr},
                                    {nullptr, function_region, nullptr, 1, nullptr}};
    scope_stack = stack;
    depth_scope_stack = 1;
    depth_innermost_function_scope = 1;
    enter_function_region();
    a_variable* local = alloc_variable(3);
    a_constant* addr = alloc_constant(ck_address);
    addr->type = make_pointer_type_full(integer_type(ik_int));
    addr->variant.address.base = local;
    a_constant* shared = alloc_shareable_constant(addr);
    EXPECT_FALSE(il_entry_is_file_scope(shared));
    ASSERT_NE(stack[1].shareable_constants, nullptr);
    EXPECT_EQ(alloc_shareable_constant(addr), shared);
    empty_func_shareable_constants_table();
    EXPECT_EQ(stack[1].shareable_constants, nullptr);
    EXPECT_NE(alloc_shareable_constant(addr), shared); // the table went with the function
    empty_func_shareable_constants_table();
    scope_stack = nullptr;
    depth_scope_stack = -1;
    depth_innermost_function_scope = -1;
}

TEST_F(ConstSharing, ADeepCopyCopiesATemporaryReferencedTwiceOnce)
{
    enter_function_region();
    a_constant* temp = alloc_constant(ck_integer);
    temp->type = integer_type(ik_int);
    a_constant* agg = alloc_constant(ck_aggregate);
    for (int i = 0; i < 2; ++i) {
        a_constant* addr = alloc_constant(ck_address);
        addr->variant.address.base_kind = abk_temporary;
        addr->variant.address.base = temp;
        if (agg->variant.aggregate.last == nullptr)
            agg->variant.aggregate.first = addr;
        else
            agg->variant.aggregate.last->next = addr;
        agg->variant.aggregate.last = addr;
    }
    curr_il_region_number = file_scope_region_number;
    a_constant* copy = copy_constant_full(agg, nullptr, 0);
    EXPECT_TRUE(il_entry_is_file_scope(copy));
    a_constant* first = copy->variant.aggregate.first;
    a_constant* second = first->next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_NE(first, agg->variant.aggregate.first);
    EXPECT_NE(first->variant.address.base, temp);
    EXPECT_EQ(first->variant.address.base, second->variant.address.base); // copied once
    EXPECT_TRUE(il_entry_is_file_scope(first->variant.address.base));
    EXPECT_FALSE(has_non_file_scope_ref(copy->variant.aggregate.first));
}

TEST_F(ConstSharing, AScratchConstantWithALocalReferenceIsCopiedWhenMovedToFileScope)
{
    enter_function_region();
    a_constant* temp = alloc_constant(ck_integer);
    curr_il_region_number = file_scope_region_number;
    a_constant* s = local_constant();
    clear_constant(s, ck_address);
    s->variant.address.base_kind = abk_temporary;
    s->variant.address.base = temp;
    a_constant* scratch = s;
    a_constant* moved = move_local_constant_to_il(&s);
    EXPECT_NE(moved, scratch);
    EXPECT_TRUE(il_entry_is_file_scope(moved->variant.address.base));
    EXPECT_EQ(available_local_constants, scratch);
    EXPECT_EQ(local_constants_in_use, 0u);
}

TEST_F(ConstSharing, ADynamicInitialisationsOperandsDecideItsRegion)
{
    enter_function_region();
    an_expr_node* local_expr = alloc_expr_node(enk_constant);
    a_dynamic_init* d = alloc_dynamic_init(dik_expression);
    d->value = local_expr;
    curr_il_region_number = file_scope_region_number;
    a_constant* c = alloc_constant(ck_dynamic_init);
    c->variant.dynamic_init.dynamic_init = d;
    EXPECT_TRUE(has_non_file_scope_ref(c));
    set_dynamic_init_kind(d, dik_constant);
    d->value = alloc_constant(ck_integer); // a file-scope constant
    EXPECT_FALSE(has_non_file_scope_ref(c));
    set_dynamic_init_kind(d, dik_zero);
    EXPECT_FALSE(has_non_file_scope_ref(c));
    set_dynamic_init_kind(d, dik_nonconstant_aggregate);
    EXPECT_IL_ICE(has_non_file_scope_ref(c), "has_non_file_scope_ref: bad dynamic init kind");
}

// A constant that names a constant symbol is shared as the symbol's own constant, when its value
// is that constant's (a symbol with a value of its own) or it is unnamed or declared.
TEST_F(ConstSharing, AConstantNamingASymbolSharesTheSymbolsConstant)
{
    a_constant* own = alloc_shareable_constant(integer(5));
    a_symbol sym = cleared_symbol;
    sym.kind = sk_constant;
    sym.entity = own;
    struct {
        bool value_set;
        long value;
        const char* name;
        unsigned flags;
        bool shared;
    } cases[] = {
        {true, 5, "five", 0, true},
        {true, 6, "five", cf_declared_constant, false}, // the value decides, not the flag
        {false, 6, nullptr, 0, true},
        {false, 6, "six", 0, false},
        {false, 6, "six", cf_declared_constant, true},
    };
    for (auto& k : cases) {
        sym.flags2 = k.value_set ? (unsigned)sf2_has_value_set : 0u;
        a_constant* c = integer(k.value);
        c->source_corresp.symbol = &sym;
        c->source_corresp.name = k.name;
        c->flags |= k.flags;
        EXPECT_EQ(constant_is_shareable(c), k.shared ? 1 : 0) << &k - cases;
        a_constant* r = alloc_shareable_constant(c);
        EXPECT_EQ(r == own, k.shared) << &k - cases;
        release_local_constant(&c);
    }
    a_constant* cast = integer(5);
    cast->source_corresp.symbol = &sym;
    cast->flags |= cf_converted;
    sym.flags2 = sf2_has_value_set;
    EXPECT_DEATH(constant_is_shareable(cast), "constant_is_shareable: implicitly-cast");
    sym.kind = sk_variable;
    EXPECT_DEATH(constant_is_shareable(cast), "constant_is_shareable: not a constant");
    release_local_constant(&cast);
}

} // namespace
