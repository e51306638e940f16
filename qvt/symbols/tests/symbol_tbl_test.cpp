// Tests of the symbol table's headers, symbols, hash tables, start-up and names entered by
// string (keywords and macros).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qvt/control/fe_init.h"
#include "qvt/il/il_parent.h"
#include "qvt/lexer/token_kinds.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/fe_hash.h"
#include "qvt/symbols/lookup.h"
#include "qvt/symbols/tests/sym_fixture.h"
#include "qvt/transunit/mem_manage.h"

namespace {

using sym_test::SymTab;

// The hash of find_symbol, written out by position.
unsigned hash_of(const std::string& s, const std::vector<size_t>& positions)
{
    unsigned h = 0;
    for (size_t i : positions)
        h = h * 73 + (unsigned char)s[i];
    return h;
}

TEST_F(SymTab, HeadersHashNineCharactersAtMost)
{
    begin(C_dialect_c);
    struct {
        std::string spelling;
        std::vector<size_t> positions;
    } cases[] = {
        {"", {}},
        {"abcdefghi", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"abcdefghij", {0, 1, 2, 4, 5, 6, 7, 8, 9}},
        {"a_rather_long_identifier", {0, 1, 2, 11, 12, 13, 21, 22, 23}},
    };
    for (auto& c : cases) {
        a_symbol_locator l = cleared_locator;
        EXPECT_EQ(find_symbol(c.spelling.data(), c.spelling.size(), &l), nullptr);
        ASSERT_NE(l.header, nullptr);
        EXPECT_EQ(l.header->hash_value, hash_of(c.spelling, c.positions)) << c.spelling;
        EXPECT_EQ(l.header->length, c.spelling.size());
        EXPECT_STREQ(l.header->identifier, c.spelling.c_str());
        EXPECT_EQ(symbol_table[l.header->hash_value % symbol_table_size], l.header);
    }
}

TEST_F(SymTab, SpellingsTheHashSkipsShareAChainAndStayApart)
{
    begin(C_dialect_c);
    // Position 3 of a 10-character spelling is not hashed.
    a_symbol_locator a = cleared_locator, b = cleared_locator, again = cleared_locator;
    find_symbol("abcXefghij", 10, &a);
    find_symbol("abcYefghij", 10, &b);
    ASSERT_NE(a.header, b.header);
    EXPECT_EQ(a.header->hash_value, b.header->hash_value);
    a_symbol_header** chain = &symbol_table[a.header->hash_value % symbol_table_size];
    EXPECT_EQ(*chain, b.header);
    EXPECT_EQ(b.header->next_in_hash_chain, a.header);
    // A hit moves its header to the front; a text not NUL-terminated is taken by its length.
    find_symbol("abcXefghij-and-more", 10, &again);
    EXPECT_EQ(again.header, a.header);
    EXPECT_EQ(*chain, a.header);
    EXPECT_EQ(a.header->next_in_hash_chain, b.header);
}

TEST_F(SymTab, ErrorHeaderIsSharedAndFoundByNoLookup)
{
    begin(C_dialect_c);
    a_symbol* s1 = alloc_symbol(sk_variable, nullptr, &null_source_position);
    a_symbol* s2 = alloc_symbol(sk_type, nullptr, &null_source_position);
    ASSERT_NE(error_symbol_header, nullptr);
    EXPECT_EQ(s1->header, error_symbol_header);
    EXPECT_EQ(s2->header, error_symbol_header);
    EXPECT_STREQ(error_symbol_header->identifier, "<error>");
    EXPECT_EQ(error_symbol_header->length, 7u);
    a_symbol_locator l = cleared_locator;
    find_symbol("<error>", 7, &l);
    EXPECT_NE(l.header, error_symbol_header);
    EXPECT_EQ(s1->scope_number, -1);
    EXPECT_EQ(s1->decl_position.seq, 0u);
}

TEST_F(SymTab, KindsGetTheirSlots)
{
    begin(C_dialect_c);
    a_source_position at{3, 4, 0, 0, 0};
    a_symbol* c = alloc_symbol(sk_class_or_struct_tag, nullptr, &at);
    auto* cs = static_cast<a_class_symbol_supplement*>(c->supplement);
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->scope_number, -1);
    EXPECT_EQ(cs->flags, csf_not_cplusplus); // made in C
    EXPECT_EQ(cs->flags_2, csf2_initial);
    EXPECT_EQ(c->decl_position.seq, 3u);
    a_symbol* n = alloc_symbol(sk_namespace, nullptr, &at);
    EXPECT_EQ(static_cast<a_namespace_symbol_supplement*>(n->supplement)->namespace_symbol, n);
    a_symbol* r = alloc_symbol(sk_routine, nullptr, &at);
    r->extra_flags = sxf_has_pending_requires_clause | sxf_exception_spec_pending;
    set_symbol_kind(r, sk_member_function);
    EXPECT_EQ(r->extra_flags, sxf_exception_spec_pending);
    EXPECT_EQ(r->decl_position.seq, 3u);
    set_symbol_kind(r, sk_projection);
    EXPECT_NE(r->entity, nullptr);
    EXPECT_EQ(static_cast<a_projection_record*>(r->entity)->projected, nullptr);
    EXPECT_IL_ICE(set_symbol_kind(r, (a_symbol_kind_t)26), "set_symbol_kind: bad symbol kind");
    // One dummy, made afresh by every call.
    a_symbol* d = make_dummy_undefined_symbol(c->header, &at);
    d->is_referenced = 1;
    EXPECT_EQ(make_dummy_undefined_symbol(nullptr, &null_source_position), d);
    EXPECT_EQ(d->kind, sk_undefined);
    EXPECT_EQ(d->is_referenced, 0u);
}

TEST_F(SymTab, ListEntriesComeBackInListOrder)
{
    begin(C_dialect_c);
    a_symbol_list_entry* e[3];
    for (auto*& x : e)
        x = alloc_symbol_list_entry();
    e[0]->next = e[1];
    e[1]->next = e[2];
    e[1]->symbol = reinterpret_cast<a_symbol*>(e);
    free_list_of_symbol_list_entries(e[0]);
    free_list_of_symbol_list_entries(nullptr);
    for (auto* x : e) {
        a_symbol_list_entry* got = alloc_symbol_list_entry();
        EXPECT_EQ(got, x);
        EXPECT_EQ(got->next, nullptr);
        EXPECT_EQ(got->symbol, nullptr);
    }
    EXPECT_EQ(avail_symbol_list_entries, nullptr);
}

// ---- Hash tables -------------------------------------------------------------------------------

unsigned low_hash(const void* key)
{
    return *static_cast<const unsigned*>(key) % 3; // many collisions
}
int compare_unsigned(const void* stored, const void* key)
{
    return *static_cast<const unsigned*>(stored) == *static_cast<const unsigned*>(key);
}

TEST_F(SymTab, HashTablesGrowFourfoldAndKeepTheirEntries)
{
    begin(C_dialect_c);
    EXPECT_EQ(alloc_hash_table(-1, 0, fpi_hash_source_string, fpi_hash_source_string)->bucket_count, 1u);
    EXPECT_EQ(alloc_hash_table(-1, 11, fpi_hash_source_string, fpi_hash_source_string)->bucket_count, 11u);
    EXPECT_EQ(alloc_hash_table(0, 1024, fpi_hash_source_string, fpi_hash_source_string)->bucket_count, 1381u);
    EXPECT_IL_ICE(select_hash_table_size(1916895570u), "select_hash_table_size: too large");
    // Two slots of the table nobody else uses in a test.
    a_generic_function saved[2] = {function_pointers[fpi_hash_void_pointer],
                                   function_pointers[fpi_compare_for_pointer_pair_map]};
    function_pointers[fpi_hash_void_pointer] = reinterpret_cast<a_generic_function>(low_hash);
    function_pointers[fpi_compare_for_pointer_pair_map] = reinterpret_cast<a_generic_function>(compare_unsigned);
    for (int region : {-1, file_scope_region_number}) {
        a_hash_table* t = alloc_hash_table(region, 1, fpi_hash_void_pointer, fpi_compare_for_pointer_pair_map);
        static unsigned keys[40];
        std::vector<unsigned> counts;
        for (unsigned i = 0; i < 40; i++) {
            keys[i] = i;
            unsigned before = t->bucket_count;
            void** slot = hash_find(t, &keys[i], 1);
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(*slot, nullptr);
            *slot = &keys[i];
            if (t->bucket_count != before)
                counts.push_back(t->bucket_count);
        }
        EXPECT_EQ(counts, (std::vector<unsigned>{5, 29, 127})); // at the 2nd, 6th and 30th key
        EXPECT_EQ(t->entry_count, 40);
        for (unsigned i = 0; i < 40; i++) {
            unsigned key = i;
            void** slot = hash_find(t, &key, 0);
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(*slot, &keys[i]);
        }
        unsigned missing = 99;
        EXPECT_EQ(hash_find(t, &missing, 0), nullptr);
        EXPECT_EQ(t->entry_count, 40);
        // A slot left empty stops the next walk of its chain.
        *hash_find(t, &missing, 1) = nullptr;
        EXPECT_IL_ICE(hash_find(t, &missing, 0), "hash_find: entry without value");
    }
    function_pointers[fpi_hash_void_pointer] = saved[0];
    function_pointers[fpi_compare_for_pointer_pair_map] = saved[1];
}

TEST_F(SymTab, SourceStringHash)
{
    begin(C_dialect_c);
    EXPECT_EQ(hash_source_string(""), 0u);
    EXPECT_EQ(hash_source_string("a"), 97u);
    EXPECT_EQ(hash_source_string("ab"), 97u * 33 + 98);
    EXPECT_EQ(hash_source_string("\xe9"), (unsigned)-23);
    EXPECT_EQ(hash_source_string("a\xe9"), 97u * 33 - 23);
}

// ---- Start-up and scope numbers --------------------------------------------------------------

TEST_F(SymTab, IntrinsicNamesAndScopeNumbers)
{
    begin(C_dialect_c);
    for (const char* n : {"main", "construct_at", "__is_signed"}) {
        a_symbol_locator l = cleared_locator;
        find_symbol(n, strlen(n), &l);
        EXPECT_TRUE(l.header->is_intrinsic_name) << n;
    }
    a_symbol_locator l = cleared_locator;
    find_symbol("mainly", 6, &l);
    EXPECT_FALSE(l.header->is_intrinsic_name);
    EXPECT_EQ(file_scope_number, 0);
    EXPECT_EQ(get_trans_unit_for_scope(0), &unit);
    int n = take_next_scope_number();
    EXPECT_EQ(get_trans_unit_for_scope(n), &unit);
    a_symbol* s = alloc_symbol(sk_variable, l.header, &null_source_position);
    EXPECT_TRUE(symbol_is_from_trans_unit(s, nullptr)); // no scope: every unit's
    EXPECT_IL_ICE(trans_unit_for_symbol(s), "trans_unit_for_symbol: no scope");
    s->scope_number = n;
    EXPECT_EQ(trans_unit_for_symbol(s), &unit);
    EXPECT_FALSE(symbol_is_from_trans_unit(s, nullptr));
    // The IL's question goes through the symbol.
    a_source_correspondence sc{};
    sc.symbol = s;
    EXPECT_EQ(trans_unit_for_source_corresp(&sc), &unit);
    next_scope_number = 2147483647;
    EXPECT_EXIT((f_error = stderr, take_next_scope_number()), ::testing::ExitedWithCode(4),
                "program too large or complicated to compile");
}

TEST_F(SymTab, ASecondCompilationKeepsNothingOfTheFirst)
{
    begin(C_dialect_c);
    declare(sk_variable, "kept");
    a_symbol* k = full_enter_symbol("kw", 2, sk_keyword, -1);
    ASSERT_NE(k, nullptr);
    int n = take_next_scope_number();
    alloc_symbol(sk_variable, nullptr, &null_source_position);
    alloc_symbol_list_entry()->next = nullptr;
    free_list_of_symbol_list_entries(alloc_symbol_list_entry());
    // The next compilation, in the same memory.
    symbol_tbl_init();
    symbol_tbl_trans_unit_init();
    EXPECT_EQ(error_symbol_header, nullptr);
    EXPECT_EQ(avail_symbol_list_entries, nullptr);
    EXPECT_EQ(symbols_with_no_scope, nullptr);
    EXPECT_EQ(decl_seq_counter, 1);
    EXPECT_EQ(next_scope_number, 1);
    EXPECT_EQ(trans_unit_for_scope[n], nullptr);
    EXPECT_EQ(trans_unit_for_scope[0], &unit);
    EXPECT_TRUE(active("kept").empty());
    EXPECT_TRUE(active("kw").empty());
    size_t headers = 0;
    for (a_symbol_header* h : symbol_table)
        for (; h != nullptr; h = h->next_in_hash_chain)
            headers++;
    EXPECT_EQ(headers, 11u); // the intrinsic names, and "kept" and "kw" made afresh above
}

TEST_F(SymTab, ASecondUnitStartsWithNothingOfTheFirst)
{
    begin(C_dialect_c);
    a_symbol* first_unit_symbol = declare(sk_variable, "x", 1, 0);
    symbol_for_namespace_std = first_unit_symbol;
    decl_seq_counter = 40;
    pop_scope();
    EXPECT_EQ(file_scope_symbols_are_on_inactive_list, 1);
    // The next unit, as a secondary one.
    a_translation_unit second{};
    curr_translation_unit = &second;
    is_primary_translation_unit = 0;
    symbol_tbl_trans_unit_init();
    scope_stk_trans_unit_init();
    EXPECT_GT(file_scope_number, 0);
    EXPECT_EQ(get_trans_unit_for_scope(file_scope_number), &second);
    EXPECT_EQ(get_trans_unit_for_scope(0), &unit);
    EXPECT_EQ(symbol_for_namespace_std, nullptr);
    EXPECT_EQ(file_scope_symbols_are_on_inactive_list, 0);
    EXPECT_EQ(symbols_with_no_scope, nullptr);
    EXPECT_EQ(decl_seq_counter, 1);
    EXPECT_EQ(scope_stack, nullptr);
    EXPECT_EQ(depth_scope_stack, -1);
    EXPECT_EQ(decl_scope_level, -1);
    // Its file scope has its own number; the first unit's symbol stays that unit's.
    second.file_scope = unit.file_scope;
    push_file_scope(0);
    EXPECT_EQ(scope_stack[0].number, file_scope_number);
    EXPECT_EQ(trans_unit_for_symbol(first_unit_symbol), &unit);
    a_symbol* y = declare(sk_variable, "y", 1, 0);
    EXPECT_EQ(trans_unit_for_symbol(y), &second);
    pop_scope();
    is_primary_translation_unit = 1;
}

// ---- Keywords and macros ---------------------------------------------------------------------

TEST_F(SymTab, KeywordsAreFoundFirstAndLaterOnesWin)
{
    begin(C_dialect_c);
    enter_keyword(tok_int, "int");
    enter_keyword(tok_long, "int");
    enter_builtin_keyword(tok___builtin_bit_cast, "__builtin_bit_cast");
    std::vector<a_symbol*> ints = active("int");
    ASSERT_EQ(ints.size(), 2u);
    EXPECT_EQ(ints[0]->kind, sk_keyword);
    EXPECT_EQ(ints[0]->keyword.token, tok_long);
    EXPECT_EQ(ints[1]->keyword.token, tok_int);
    EXPECT_EQ(ints[0]->scope_number, -1);
    EXPECT_EQ(symbols_with_no_scope, ints[1]); // entry order
    std::vector<a_symbol*> bc = active("__builtin_bit_cast");
    ASSERT_EQ(bc.size(), 1u);
    EXPECT_TRUE(bc[0]->header->is_builtin_name);
    EXPECT_FALSE(ints[0]->header->is_builtin_name);
    clear_entered_keywords();
}

TEST_F(SymTab, MacrosAreFoundByNameOnlyAsMacros)
{
    for (unsigned dialect : {C_dialect_c, C_dialect_cplusplus}) {
        begin(dialect);
        a_symbol* v = declare(sk_variable, "M", 1, 0);
        a_symbol* m = full_enter_symbol("M", 1, sk_macro, -1);
        a_symbol_locator l = cleared_locator;
        EXPECT_EQ(find_macro_symbol_by_name("M", 1, &l), m);
        EXPECT_EQ(find_symbol_header("M", 1, &l), m->header);
        EXPECT_EQ(active("M").front(), m);
        // Ordinary lookup passes the macro by.
        a_symbol_locator look = name("M");
        EXPECT_EQ(normal_id_lookup(&look, 0), v);
        EXPECT_EQ(find_macro_symbol_by_name("N", 1, &l), nullptr);
        // Once the file scope is popped, file-level names are inactive.
        pop_scope();
        EXPECT_EQ(file_scope_symbols_are_on_inactive_list, 1);
        EXPECT_TRUE(active("M").empty());
        EXPECT_EQ(find_macro_symbol_by_name("M", 1, &l), m);
        a_symbol* m2 = full_enter_symbol("M", 1, sk_macro, -1);
        EXPECT_EQ(find_macro_symbol(m->header), m2);
        remove_symbol(m2);
        EXPECT_EQ(find_macro_symbol(m->header), m);
        if (dialect == C_dialect_c) {
            TearDown();
            SetUp();
        }
    }
}

TEST_F(SymTab, KeywordsAreOnlyRecordedOutsideACompilation)
{
    begin(C_dialect_c);
    symbol_tbl_cleanup();
    clear_entered_keywords();
    enter_keyword(tok_int, "int");
    EXPECT_TRUE(active("int").empty());
    ASSERT_EQ(entered_keyword_count, 1u);
    EXPECT_STREQ(entered_keywords[0].spelling, "int");
    clear_entered_keywords();
}

} // namespace

namespace {

using sym_test::SymTab;

TEST_F(SymTab, MembershipAndQuestionsOfSymbols)
{
    begin(C_dialect_cplusplus);
    a_symbol* k = declare(sk_class_or_struct_tag, "K", 1, 0);
    a_type* cls = sym_test::make_class_type(k);
    k->entity = cls;
    a_scope* cls_scope = alloc_scope(sck_class, 9, nullptr);
    sym_test::give_class_a_scope(cls, cls_scope);
    // A member: the symbol and the correspondence both say so.
    a_symbol* f = alloc_symbol(sk_member_function, k->header, &null_source_position);
    a_routine* r = new_fs_entry<a_routine>();
    f->entity = r;
    set_class_membership(f, &r->source_corresp, cls);
    EXPECT_EQ(f->parent, cls);
    EXPECT_TRUE(f->is_class_member);
    EXPECT_EQ(r->source_corresp.parent_scope, cls_scope);
    EXPECT_TRUE(r->source_corresp.flags & scf_class_member);
    // Named like its class when qualified by it, or beginning with "~".
    a_symbol_locator l;
    make_locator_for_symbol(f, &l);
    EXPECT_TRUE(looks_like_ctor_or_dtor(&l));
    a_symbol_locator d = name("~K");
    EXPECT_TRUE(looks_like_ctor_or_dtor(&d));
    a_symbol_locator plain = name("K");
    EXPECT_FALSE(looks_like_ctor_or_dtor(&plain));
    // A namespace member loses its class membership; no namespace at file level leaves it.
    a_namespace* ns = new_fs_entry<a_namespace>();
    ns->u.scope = alloc_scope(sck_namespace, 10, nullptr);
    a_namespace* alias = new_fs_entry<a_namespace>();
    alias->flags = nsf_alias;
    alias->u.alias_of = ns;
    set_namespace_membership(f, &r->source_corresp, alias);
    EXPECT_EQ(f->parent, ns);
    EXPECT_FALSE(f->is_class_member);
    EXPECT_EQ(r->source_corresp.parent_scope, ns->u.scope);
    EXPECT_FALSE(r->source_corresp.flags & scf_class_member);
    a_symbol* g = alloc_symbol(sk_variable, k->header, &null_source_position);
    set_namespace_membership(g, nullptr, nullptr);
    EXPECT_EQ(g->parent, nullptr);
    // The routine's special kind, also through an overload set; a set's templates.
    set_routine_special_kind(r, 1);
    a_symbol* set = alloc_symbol(sk_overloaded_function, k->header, &null_source_position);
    set->entity = f;
    EXPECT_EQ(special_function_kind_for_symbol(set), 1);
    EXPECT_FALSE(overload_set_contains_template(set));
    a_symbol* t = alloc_symbol(sk_function_template, k->header, &null_source_position);
    a_symbol* projection = alloc_symbol(sk_projection, k->header, &null_source_position);
    static_cast<a_projection_record*>(projection->entity)->projected = t;
    f->next = projection;
    EXPECT_TRUE(overload_set_contains_template(set));
    EXPECT_IL_ICE(overload_set_contains_template(f), "overload_set_contains_template");
    // Through arrays and pointers to the function type.
    a_type* array = sym_test::make_pointer_to_function_type();
    a_symbol* v = alloc_symbol(sk_type, k->header, &null_source_position);
    v->entity = array;
    EXPECT_EQ(underlying_function_type(v), sym_test::pointed_to_type(array));
    v->entity = cls;
    EXPECT_EQ(underlying_function_type(v), nullptr);
}

} // namespace
