// Body-level entries: expression-node and statement kinds, node reuse at file scope only,
// scopes with the function scopes of regions, lifetimes and the kinds that are refused.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_body.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_type.h"
#include "qvt/scopes/scope_stack.h"

namespace {

using namespace il_test;

TEST_F(IlCore, ExpressionNodeKindsSetUpTheirOperandWords)
{
    struct {
        unsigned char kind;
        unsigned char byte_1, byte_2; // of the operand word
        bool supplement;              // the operand word holds a new supplement
    } const cases[] = {
        {1, 120, 17, false}, {24, 95, 0, false}, {12, 1, 0, false}, {7, 0, 0, true}, {9, 0, 0, true},
    };
    enter_function_region();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        an_expr_node* e = alloc_expr_node(c.kind);
        EXPECT_EQ(expr_node_kind(e), c.kind);
        EXPECT_EQ(e->kind_and_flags & 0x00ffffffu, 0u);
        EXPECT_EQ(e->type, nullptr);
        EXPECT_EQ(e->position.seq, 0u);
        if (c.supplement) {
            EXPECT_FALSE(il_entry_is_file_scope(e->operand.pointer));
            continue;
        }
        EXPECT_EQ(e->operand.parts.byte_1, c.byte_1);
        if (c.kind != 24) { // its second byte is not the setup's
            EXPECT_EQ(e->operand.parts.byte_2, c.byte_2);
        }
        EXPECT_EQ(e->operand_2.pointer, nullptr);
    }
    an_expr_node* n = alloc_expr_node(7);
    EXPECT_EQ(static_cast<a_new_delete_supplement*>(n->operand.pointer)->flags, 1u << 31);
    EXPECT_IL_ICE(alloc_expr_node(37), "set_expr_node_kind: bad kind");
}

TEST_F(IlCore, OnlyFileScopeNodesAreReusedFromTheFreeList)
{
    an_expr_node* fs = alloc_expr_node(2);
    // What reclaim_fs_node does with a file-scope node.
    fs->fe_only = avail_fs_nodes;
    avail_fs_nodes = fs;
    enter_function_region();
    an_expr_node* local = alloc_expr_node(2);
    EXPECT_NE(local, fs);
    EXPECT_FALSE(il_entry_is_file_scope(local));
    curr_il_region_number = file_scope_region_number;
    an_expr_node* again = alloc_expr_node(3);
    EXPECT_EQ(again, fs);
    EXPECT_EQ(expr_node_kind(again), 3);
    EXPECT_EQ(again->fe_only, nullptr);
    EXPECT_EQ(avail_fs_nodes, nullptr);
}

TEST_F(IlCore, ALoweredConstructNodeIsVoidWithItsConstructsWords)
{
    enter_function_region();
    an_expr_node* e = alloc_lowered_eh_construct_node(4);
    EXPECT_EQ(expr_node_kind(e), enk_lowered_eh_construct);
    EXPECT_EQ(e->type, void_type());
    EXPECT_EQ(e->operand.parts.byte_1, 4);
    ASSERT_NE(e->operand_2.pointer, nullptr);
    EXPECT_EQ(static_cast<a_lowered_eh_supplement*>(e->operand_2.pointer)->routine, nullptr);
    set_lowered_eh_construct_node_kind(e, 8);
    EXPECT_NE(e->operand_2.pointer, nullptr); // kind 8 leaves the word
    set_lowered_eh_construct_node_kind(e, 5);
    EXPECT_EQ(e->operand_2.pointer, nullptr);
    EXPECT_IL_ICE(set_lowered_eh_construct_node_kind(e, 12),
                  "set_lowered_eh_construct_node_kind: bad lowered eh construct kind");
}

TEST_F(IlCore, StatementKindsSetUpTheirVariantWords)
{
    enter_function_region();
    a_statement* block = alloc_statement(11);
    auto* b = static_cast<a_block_supplement*>(block->variant_2.pointer);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->flags, 1u << 31);
    EXPECT_EQ(block->variant_1.pointer, nullptr);
    a_statement* pragma_stmt = alloc_statement(30);
    EXPECT_EQ(pragma_stmt->variant_1.pointer, nullptr);
    EXPECT_EQ(pragma_stmt->variant_2.pointer, nullptr);
    EXPECT_EQ(pragma_stmt->variant_3.pointer, nullptr);
    a_statement* try_stmt = alloc_statement(19);
    EXPECT_EQ(static_cast<a_try_supplement*>(try_stmt->variant_1.pointer)->byte, 0);
    EXPECT_EQ(alloc_statement(0)->position.seq, 0u);
    EXPECT_IL_ICE(alloc_statement(45), "set_statement_kind: bad kind");
}

TEST_F(IlCore, ScopeKindsAndTheirAssociatedRoutine)
{
    a_routine* r = alloc_routine();
    enter_function_region();
    a_scope* f = alloc_scope(sck_function, 4, r);
    EXPECT_EQ(f->assoc, r);
    EXPECT_EQ(f->number, 4);
    EXPECT_EQ(f->stack_depth, -1);
    for (void* w : f->function_words)
        EXPECT_EQ(w, nullptr);
    a_scope* c = alloc_scope(sck_class, 5, nullptr);
    int marker;
    c->assoc = &marker;
    set_scope_kind(c, 8, nullptr);
    EXPECT_EQ(c->assoc, &marker); // left as found
    set_scope_kind(c, sck_block, nullptr);
    EXPECT_EQ(c->assoc, nullptr);
    a_scope* p = alloc_placeholder_scope(sck_block, nullptr);
    EXPECT_EQ(p->number, -1);
    EXPECT_NE(p->kind_and_flags & scf_placeholder, 0u);
    EXPECT_IL_ICE(alloc_scope(4, 0, nullptr), "set_scope_kind: bad scope kind");
    EXPECT_IL_ICE(alloc_scope(sck_block, 0, r), "set_scope_kind: assoc_routine is non-NULL");
}

TEST_F(IlCore, FunctionScopesOfOneRegionHangAfterItsFirstScope)
{
    a_scope* file = new_file_scope(0);
    EXPECT_EQ(il_header.region_scopes[file_scope_region_number], file);
    EXPECT_EQ(scope_kind(file), sck_file);
    EXPECT_TRUE(il_entry_is_file_scope(file));

    a_routine* r1 = alloc_routine();
    a_scope* s1 = new_function_scope(1, r1, 0);
    int region = curr_il_region_number;
    EXPECT_NE(region, file_scope_region_number);
    EXPECT_NE(r1->flags4 & rf4_owns_region, 0u);
    EXPECT_EQ(r1->region_number, region);
    EXPECT_EQ(il_header.function_defs[r1->function_def_number].scope, s1);
    EXPECT_EQ(il_header.function_defs[r1->function_def_number].region_number, region);
    EXPECT_EQ(il_header.region_scopes[region], s1);

    // Two more bodies in the same region: each goes right after the region's first scope.
    a_routine* r2 = alloc_routine();
    a_scope* s2 = new_function_scope(2, r2, region);
    a_scope* s3 = new_function_scope(3, r2, region);
    EXPECT_EQ(il_header.region_scopes[region], s1);
    EXPECT_EQ(s1->next, s3);
    EXPECT_EQ(s3->prev, s1);
    EXPECT_EQ(s3->next, s2);
    EXPECT_EQ(s2->prev, s3);
    EXPECT_EQ(r2->flags4 & rf4_owns_region, 0u);
    EXPECT_IL_ICE(new_function_scope(4, nullptr, 0), "new_function_scope: no routine");
}

TEST_F(IlCore, DynamicInitKindsAndLifetimesReusedPerScopeStackEntry)
{
    enter_function_region();
    a_dynamic_init* d = alloc_dynamic_init(dik_nonconstant_aggregate);
    EXPECT_EQ(dynamic_init_kind(d), dik_nonconstant_aggregate);
    EXPECT_EQ(d->flags, 1u << 31);
    set_dynamic_init_kind(d, dik_lambda);
    EXPECT_EQ(d->flags, 0u);
    d->flags = 0xffffffffu;
    set_dynamic_init_kind(d, dik_constructor);
    EXPECT_EQ(d->flags, 0x07ffffffu);
    EXPECT_IL_ICE(alloc_dynamic_init(dik_last), "set_dynamic_init_kind: bad kind");

    a_scope_stack_entry stack[2] = {{nullptr, file_scope_region_number, nullptr, -1, nullptr},
                                    {nullptr, function_region, nullptr, 1, nullptr}};
    scope_stack = stack;
    depth_scope_stack = 1;
    depth_innermost_function_scope = 1;
    an_object_lifetime* l = alloc_object_lifetime(olk_block);
    l->entity = l;
    stack[1].avail_object_lifetimes = l; // returned by the scope stack
    an_object_lifetime* again = alloc_object_lifetime(olk_expr_temporary);
    EXPECT_EQ(again, l);
    EXPECT_EQ(again->kind_and_flags >> 24, unsigned(olk_expr_temporary));
    EXPECT_EQ(again->entity, nullptr);
    EXPECT_EQ(stack[1].avail_object_lifetimes, nullptr);
    scope_stack = nullptr;
    depth_scope_stack = -1;
    depth_innermost_function_scope = -1;
    EXPECT_NE(alloc_object_lifetime(olk_block), l);
}

TEST_F(IlCore, PragmaKindsOfThePragmaTableOnly)
{
    const unsigned char valid[] = {0, 10, 13, 18, 27, 29, 53};
    for (unsigned char k : valid)
        EXPECT_EQ(alloc_pragma(k, nullptr)->kind, k);
    const unsigned char invalid[] = {1, 9, 14, 17, 28, 54, 255};
    for (unsigned char k : invalid)
        EXPECT_IL_ICE(alloc_pragma(k, nullptr), "alloc_pragma: bad pragma kind");
    EXPECT_IL_ICE(alloc_ctor_init(4), "alloc_ctor_init: bad kind");
}

TEST_F(IlCore, ElementPositionsAppendInOrder)
{
    an_element_position* list = nullptr;
    for (unsigned i = 1; i <= 3; ++i) {
        a_source_position pos = {i, static_cast<unsigned short>(i * 10), 0, 0, 0};
        f_add_element_position(static_cast<unsigned char>(i), &pos, &list);
    }
    unsigned expected = 1;
    for (an_element_position* e = list; e != nullptr; e = e->next, ++expected) {
        EXPECT_EQ(e->kind, expected);
        EXPECT_EQ(e->position.seq, expected);
    }
    EXPECT_EQ(expected, 4u);
}

} // namespace
