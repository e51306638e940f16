// IL utilities: macro and pragma lists in order, constant and operator nodes, expressions held
// through a routine's local references, and the template-argument helpers.
#include "qvt/il/tests/il_fixture.h"

#include <vector>

#include "qvt/il/il_header.h"
#include "qvt/il/il_scope_lists.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_util.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/transunit/corresp.h"

namespace {

using namespace il_test;

TEST_F(IlCore, MacrosAndPragmasAreListedInOrder)
{
    il_header.macros = il_header.last_macro = nullptr;
    a_macro* m[3];
    for (auto& x : m) {
        x = alloc_macro();
        add_to_macros_list(x);
    }
    EXPECT_EQ(il_header.macros, m[0]);
    EXPECT_EQ(m[0]->next, m[1]);
    EXPECT_EQ(m[2]->next, nullptr);
    il_header.macros = il_header.last_macro = nullptr;

    a_scope* file = new_file_scope(0);
    a_scope_stack_entry stack[1] = {{file, file_scope_region_number, nullptr, -1, nullptr}};
    scope_stack = stack;
    depth_scope_stack = 0;
    a_pragma* p1 = alloc_pragma(10, nullptr);
    a_pragma* p2 = alloc_pragma(11, nullptr);
    add_to_pragma_list(p1, 0, nullptr);
    a_variable* v = alloc_variable(2);
    add_to_pragma_list(p2, -1, &v->source_corresp); // no parent: the file scope
    EXPECT_EQ(file->pragmas, p1);
    EXPECT_EQ(p1->next, p2);
    scope_stack = nullptr;
    depth_scope_stack = -1;

    a_routine* r = alloc_routine();
    r->source_corresp.flags = 0;
    mark_routine_referenced(r);
    EXPECT_EQ(r->source_corresp.flags, scf_referenced);
}

TEST_F(IlCore, ADiscardedBodyTakesThePragmasOfItsVariablesAndTypes)
{
    a_scope* file = new_file_scope(0);
    a_scope* fn = alloc_scope(sck_function, 1, nullptr);
    fn->parent = file;
    a_scope* block = alloc_scope(sck_block, 2, nullptr);
    block->parent = fn;
    a_scope* other = alloc_scope(sck_function, 3, nullptr);
    other->parent = file;
    auto in = [](a_source_correspondence* sc, a_scope* parent) {
        sc->parent_scope = parent;
        return sc;
    };
    a_variable* local = alloc_variable(3);
    a_variable* local_static = alloc_variable(2);
    a_variable* param = alloc_variable(3);
    a_type* local_type = alloc_type(tk_struct);
    a_variable* global = alloc_variable(2);
    a_variable* of_other = alloc_variable(2);
    a_routine* local_routine = alloc_routine(); // a declaration in the block: not a variable or type
    block->variables_2 = local;
    fn->variables = local_static;
    fn->function_words[0] = param;
    block->types = local_type;
    file->variables = global;
    other->variables = of_other;
    a_source_correspondence* entities[] = {
        in(&local->source_corresp, block),         in(&global->source_corresp, file),
        in(&local_static->source_corresp, fn),     in(&of_other->source_corresp, other),
        in(&param->source_corresp, fn),            in(&local_routine->source_corresp, block),
        in(&local_type->source_corresp, block),    nullptr,
    };
    std::vector<a_pragma*> kept;
    file->pragmas = nullptr;
    a_pragma** tail = &file->pragmas;
    for (a_source_correspondence* e : entities) {
        a_pragma* p = alloc_pragma(10, nullptr);
        p->entity = e;
        *tail = p;
        tail = &p->next;
        bool local_entry = e != nullptr && e->parent_scope != file && e->parent_scope != other &&
                           e != &local_routine->source_corresp;
        if (!local_entry)
            kept.push_back(p);
    }
    eliminate_pragmas_for_file_scope_entities(fn);
    std::vector<a_pragma*> left;
    for (a_pragma* p = file->pragmas; p != nullptr; p = p->next)
        left.push_back(p);
    EXPECT_EQ(left, kept);
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(left.front()->entity, &global->source_corresp);
    EXPECT_DEATH(eliminate_pragmas_for_file_scope_entities(block), "eliminate_pragmas: not a function scope");
}

TEST_F(IlCore, NodesForConstantsAndOperations)
{
    a_constant* c = alloc_constant(ck_integer);
    c->type = integer_type(ik_int);
    c->source_corresp.position.seq = 3; // a positioned constant is not shared
    an_expr_node* n = alloc_node_for_constant(c);
    EXPECT_EQ(expr_node_kind(n), enk_constant);
    EXPECT_EQ(n->type, c->type);
    EXPECT_NE(n->operand.pointer, c);
    EXPECT_EQ(static_cast<a_constant*>(n->operand.pointer)->source_corresp.position.seq, 3u);
    an_expr_node* op = make_operator_node(26, c->type, n);
    EXPECT_EQ(expr_node_kind(op), enk_operation);
    EXPECT_EQ(op->operand.parts.byte_1, 26);
    EXPECT_EQ(op->operand_2.pointer, n);
}

TEST_F(IlCore, ATemplateParametersExpressionIsFoundThroughItsRoutine)
{
    new_file_scope(0);
    a_routine* r = alloc_routine();
    a_scope* body = new_function_scope(1, r, 0);
    an_expr_node* e = alloc_expr_node(enk_constant);
    curr_il_region_number = file_scope_region_number;
    a_constant* c = alloc_constant(ck_template_param);
    set_template_param_constant_kind(c, 1);
    c->variant.template_param.u.expr = e;
    EXPECT_EQ(expr_node_from_tpck_expression(c), e);
    // Held through a local reference instead.
    curr_il_region_number = r->region_number;
    a_local_expr_node_ref* ref = alloc_local_expr_node_ref();
    ref->expr = e;
    ref->words[0] = 3;
    ref->words[1] = 2;
    ref->entity = c;
    body->local_expr_node_refs = ref;
    c->variant.template_param.u.expr = nullptr;
    c->variant.template_param.kind_and_flags |= tpck_expr_in_local_refs;
    c->source_corresp.enclosing_routine = r;
    EXPECT_EQ(expr_node_from_tpck_expression(c), e);
    EXPECT_EQ(find_local_expr_node(c, 2), nullptr);
    a_constant* i = alloc_constant(ck_integer);
    EXPECT_IL_ICE(expr_node_from_tpck_expression(i), "expr_node_from_tpck_expression: not an expression");
    EXPECT_IL_ICE(generic_sizeof_arg_expr(c), "generic_sizeof_arg_expr: bad constant");
}

TEST_F(IlCore, TemplateArgumentHelpers)
{
    a_template_arg* pack = alloc_template_arg(tak_start_of_pack);
    a_template_arg* t = alloc_template_arg(tak_type);
    t->value.type = integer_type(ik_int);
    pack->next = t;
    a_template_arg* copy = copy_template_arg_list(pack);
    ASSERT_NE(copy, pack);
    EXPECT_EQ(copy->kind, tak_start_of_pack);
    ASSERT_NE(copy->next, nullptr);
    EXPECT_NE(copy->next, t);
    EXPECT_EQ(copy->next->value.type, t->value.type);
    EXPECT_EQ(copy->next->next, nullptr);
    a_template_arg* at = copy;
    skip_start_of_pack_placeholders_simple(&at);
    EXPECT_EQ(at, copy->next);

    a_namespace* ns = alloc_namespace(0);
    a_namespace* alias = alloc_namespace(1);
    alias->u.alias_of = ns;
    a_namespace* alias2 = alloc_namespace(1);
    alias2->u.alias_of = alias;
    EXPECT_EQ(f_skip_namespace_aliases(alias2), ns);
    EXPECT_EQ(f_skip_namespace_aliases(ns), ns);
}

TEST_F(IlCore, ACorrespondenceNamesItsEntityCanonicalUnlessASecondaryCopy)
{
    a_variable* v = alloc_variable(2);
    a_trans_unit_corresp* c = alloc_trans_unit_corresp(v, iek_variable);
    EXPECT_EQ(c->entity, v);
    EXPECT_EQ(c->kind, iek_variable);
    EXPECT_EQ(c->canonical, v);
    EXPECT_EQ(v->source_corresp.trans_unit_corresp, nullptr); // the caller links
    a_routine* r = alloc_routine();
    il_entry_flag_slot(r)->flags |= ilpf_secondary;
    a_trans_unit_corresp* d = alloc_trans_unit_corresp(r, iek_routine);
    EXPECT_EQ(d->entity, r);
    EXPECT_EQ(d->canonical, nullptr);
}

} // namespace
