// The traversal: call-back order, stopping and skipping, the slots walked without a test, what
// the options enter, the addressing descent, bad kinds, and a chain of 200,000 additions.
#include "qvt/il/tests/il_fixture.h"
#include "qvt/il/tests/il_expr_builders.h"

#include <map>
#include <string>
#include <vector>

#include "qvt/il/il_companion.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_util.h"
#include "qvt/ilwalk/il_traverse.h"
#include "qvt/scopes/scope_stack.h"

namespace {

using namespace il_test;

// What the call-backs saw, by the names the test gave the entries.
std::vector<std::string>* seen = nullptr;
std::map<const void*, std::string>* names = nullptr;
// The entry whose pre call-back stops the walk or skips its sub-entries.
const void* stop_at = nullptr;
const void* skip_at = nullptr;

std::string name_of(const void* p)
{
    auto it = names->find(p);
    return it == names->end() ? "?" : it->second;
}
void pre(const void* p, an_expr_or_stmt_traversal_block* b)
{
    seen->push_back(name_of(p));
    if (p == stop_at)
        b->terminate_traversal = 1;
    if (p == skip_at)
        b->skip_children = 1;
}
void post(const void* p, an_expr_or_stmt_traversal_block*)
{
    seen->push_back("/" + name_of(p));
}

class Traverse : public IlFrontEnd {
protected:
    std::vector<std::string> log;
    std::map<const void*, std::string> entry_names;
    an_expr_or_stmt_traversal_block block;

    void SetUp() override
    {
        IlFrontEnd::SetUp();
        seen = &log;
        names = &entry_names;
        stop_at = skip_at = nullptr;
        il_header.il_is_c_level = 1;
        clear_expr_or_stmt_traversal_block(&block);
        block.expr_node_func = [](an_expr_node* e, an_expr_or_stmt_traversal_block* b) { pre(e, b); };
        block.expr_node_post_func = [](an_expr_node* e, an_expr_or_stmt_traversal_block* b) { post(e, b); };
        block.constant_func = [](a_constant* c, an_expr_or_stmt_traversal_block* b) { pre(c, b); };
        block.constant_post_func = [](a_constant* c, an_expr_or_stmt_traversal_block* b) { post(c, b); };
        block.dynamic_init_func = [](a_dynamic_init* d, an_expr_or_stmt_traversal_block* b) { pre(d, b); };
        block.dynamic_init_post_func = [](a_dynamic_init* d, an_expr_or_stmt_traversal_block* b) { post(d, b); };
        block.statement_func = [](a_statement* s, an_expr_or_stmt_traversal_block* b) { pre(s, b); };
        block.statement_post_func = [](a_statement* s, an_expr_or_stmt_traversal_block* b) { post(s, b); };
    }
    void TearDown() override
    {
        scope_stack = nullptr;
        depth_scope_stack = depth_innermost_function_scope = -1;
        il_header.il_is_c_level = 0;
        IlFrontEnd::TearDown();
    }

    template <class T> T* named(T* entry, const std::string& name)
    {
        entry_names[entry] = name;
        return entry;
    }
    // A reference to a variable of the type, an lvalue.
    an_expr_node* var(const std::string& name, a_type* type = integer_type(ik_int))
    {
        return named(variable_ref(type), name);
    }
    an_expr_node* op(const std::string& name, unsigned char op, a_type* type, std::vector<an_expr_node*> operands,
                     unsigned flags = 0)
    {
        an_expr_node* e = operation(op, type, std::move(operands));
        e->kind_and_flags |= flags & enf_lvalue;
        e->operand.parts.second |= flags & (eof_reversed_operands | eof_glvalue_result);
        return named(e, name);
    }
    an_expr_node* constant(const std::string& name, a_constant* c)
    {
        named(c, "c:" + name);
        return named(constant_node(c), name);
    }
    a_statement* expr_stmt(const std::string& name, an_expr_node* e)
    {
        a_statement* s = alloc_statement(0);
        s->expr = e;
        return named(s, name);
    }
    std::vector<std::string> walked(an_expr_node* e)
    {
        log.clear();
        traverse_expr(e, &block);
        return log;
    }
};

using Seen = std::vector<std::string>;
a_type* int_type()
{
    return integer_type(ik_int);
}

TEST_F(Traverse, PreAndPostCallBacksInOperandOrderWithTypesFirst)
{
    an_expr_node* sum = op("+", 40, int_type(), {var("a"), var("b")});
    an_expr_node* product = op("*", 42, int_type(), {sum, var("c")});
    EXPECT_EQ(walked(product), (Seen{"*", "+", "a", "/a", "b", "/b", "/+", "c", "/c", "/*"}));
    static int types = 0;
    types = 0;
    block.type_func = [](a_type*, an_expr_or_stmt_traversal_block*) { ++types; };
    walked(product);
    EXPECT_EQ(types, 5);
    // A statement expression is walked down to its statements.
    a_statement* body = named(alloc_statement(11), "{}");
    body->variant_1.pointer = expr_stmt("s1", var("x"));
    an_expr_node* se = named(alloc_expr_node(16), "({})");
    se->operand.pointer = body;
    block.type_func = nullptr;
    EXPECT_EQ(walked(se), (Seen{"({})", "{}", "s1", "x", "/x", "/s1", "/{}", "/({})"}));
}

TEST_F(Traverse, SkipAndStop)
{
    an_expr_node* sum = op("+", 40, int_type(), {var("a"), var("b")});
    an_expr_node* product = op("*", 42, int_type(), {sum, var("c")});
    skip_at = sum;
    EXPECT_EQ(walked(product), (Seen{"*", "+", "/+", "c", "/c", "/*"}));
    EXPECT_EQ(block.skip_children, 0);
    skip_at = nullptr;
    // Stopped on the second of three operands: the first's post ran, nothing after.
    an_expr_node* second = var("y");
    an_expr_node* cond = op("?:", 103, int_type(), {var("x"), second, var("z")});
    stop_at = second;
    EXPECT_EQ(walked(cond), (Seen{"?:", "x", "/x", "y"}));
    EXPECT_EQ(block.terminate_traversal, 1);
}

TEST_F(Traverse, WhatTheOptionsEnter)
{
    a_constant* i = int_constant(4);
    an_expr_node* plain = constant("4", i);
    a_constant* tp = alloc_constant(ck_template_param);
    set_template_param_constant_kind(tp, 0);
    tp->type = int_type();
    an_expr_node* param = constant("T", tp);
    an_expr_node* list = op(",", 91, int_type(), {plain, param});
    static std::vector<a_type*>* types;
    std::vector<a_type*> type_log;
    types = &type_log;
    block.type_func = [](a_type* t, an_expr_or_stmt_traversal_block*) { types->push_back(t); };
    EXPECT_EQ(walked(list), (Seen{",", "4", "/4", "T", "/T", "/,"}));
    EXPECT_EQ(type_log.size(), 3u); // the constant nodes' types still reach the call-back
    block.enter_template_param_constants = 1;
    EXPECT_EQ(walked(list), (Seen{",", "4", "/4", "T", "c:T", "/c:T", "/T", "/,"}));
    block.enter_template_param_constants = 0;
    block.enter_constants = 1;
    EXPECT_EQ(walked(list), (Seen{",", "4", "c:4", "/c:4", "/4", "T", "c:T", "/c:T", "/T", "/,"}));
    // A constant that records its originating expression: that expression, no constant call-back.
    i->expr = var("e");
    block.enter_constant_exprs = 1;
    EXPECT_EQ(walked(plain), (Seen{"4", "e", "/e", "/4"}));
    block.type_func = nullptr;
}

TEST_F(Traverse, SlotsWithoutATestStillStartAfterAStop)
{
    // Kind 29: the first operand, then the list, with no test between.
    an_expr_node* first = var("first");
    an_expr_node* l1 = var("l1");
    l1->next = var("l2");
    an_expr_node* e = named(alloc_expr_node(29), "k29");
    e->operand.pointer = first;
    e->operand_2.pointer = l1;
    stop_at = first;
    EXPECT_EQ(walked(e), (Seen{"k29", "first", "l1"}));

    // A block that is the innermost function's body: its local expression references follow,
    // even when the walk was stopped inside the block.
    a_scope* fs = alloc_scope(sck_function, 1, nullptr);
    a_statement* body = named(alloc_statement(11), "body");
    an_expr_node* stopper = var("stop");
    body->variant_1.pointer = expr_stmt("s", stopper);
    fs->body = body;
    a_local_expr_node_ref* r1 = alloc_local_expr_node_ref();
    a_local_expr_node_ref* r2 = alloc_local_expr_node_ref();
    r1->expr = var("ref1");
    r2->expr = var("ref2");
    r1->next = r2;
    fs->local_expr_node_refs = r1;
    a_scope_stack_entry entries[2]{};
    entries[1].il_scope = fs;
    scope_stack = entries;
    depth_scope_stack = depth_innermost_function_scope = 1;
    stop_at = stopper;
    block.terminate_traversal = 0; // a block used again starts cleared
    log.clear();
    traverse_statement(body, &block);
    EXPECT_EQ(log, (Seen{"body", "s", "stop", "ref1", "ref2"}));
    block.terminate_traversal = 0;
    stop_at = nullptr;
    log.clear();
    traverse_statement(body, &block);
    EXPECT_EQ(log, (Seen{"body", "s", "stop", "/stop", "/s", "ref1", "/ref1", "ref2", "/ref2", "/body"}));
}

TEST_F(Traverse, TheAddressingDescentReachesTheDesignatedObject)
{
    block.addressing_subtree_only = 1;
    block.expr_node_post_func = nullptr;
    a_type* p_int = make_pointer_type_full(int_type());
    a_type* array = string_literal_type(0, 4);
    struct {
        const char* what;
        bool reversed;
    } orders[] = {{"a[i]", false}, {"i[a]", true}};
    for (const auto& k : orders) {
        SCOPED_TRACE(k.what);
        an_expr_node* a = var("a", array);
        an_expr_node* i = var("i");
        std::vector<an_expr_node*> operands = k.reversed ? std::vector<an_expr_node*>{i, a} : std::vector{a, i};
        an_expr_node* sub = op("[]", 92, int_type(), operands, enf_lvalue | (k.reversed ? eof_reversed_operands : 0));
        an_expr_node* field = named(alloc_expr_node(enk_field), "f");
        an_expr_node* dot = op(".", 94, int_type(), {sub, field}, enf_lvalue);
        EXPECT_EQ(walked(op("&", 0, p_int, {dot})), (Seen{"&", ".", "[]", "a"}));
    }
    EXPECT_EQ(walked(op("*", 3, int_type(), {op("&", 0, p_int, {var("x")})}, enf_lvalue)), (Seen{"*", "&", "x"}));
    EXPECT_EQ(walked(op("p+1", 50, p_int, {var("p", p_int), constant("1", int_constant(1))})), (Seen{"p+1", "p"}));
    EXPECT_EQ(walked(op("1+p", 50, p_int, {constant("1", int_constant(1)), var("p", p_int)}, eof_reversed_operands)),
              (Seen{"1+p", "p"}));
    // A conditional glvalue whose second operand is a throw reaches only the third.
    an_expr_node* thrown = named(alloc_expr_node(8), "throw");
    thrown->type = void_type();
    EXPECT_EQ(walked(op("?:", 103, int_type(), {var("c"), thrown, var("y")}, enf_lvalue)), (Seen{"?:", "y"}));
    // A prvalue that yields no address is a fault.
    EXPECT_IL_ICE(walked(op("+", 40, int_type(), {var("m"), var("n")})), "traverse_addressing_subtree: prvalue");
}

TEST_F(Traverse, BadKindsAndMissingSlotsAreInternalErrors)
{
    an_expr_node* e = alloc_expr_node(0);
    e->kind_and_flags = 37u << 24;
    EXPECT_IL_ICE(traverse_expr(e, &block), "traverse_expr: bad expr kind");
    a_statement* s = alloc_statement(0);
    s->kind_and_flags = 45u << 24;
    EXPECT_IL_ICE(traverse_statement(s, &block), "traverse_statement: bad statement kind");
    a_dynamic_init* d = alloc_dynamic_init(dik_none);
    d->kind_and_flags = 9u << 24;
    EXPECT_IL_ICE(traverse_dynamic_init(d, &block), "traverse_dynamic_init: bad kind");
    a_constant* tp = alloc_constant(ck_template_param);
    tp->variant.template_param.kind_and_flags = 13u << tpck_sub_kind_shift;
    block.enter_template_param_constants = 1;
    EXPECT_IL_ICE(traverse_constant(tp, &block), "traverse_constant: bad template parameter kind.");
    // An "always present" slot left empty is named, never dereferenced.
    EXPECT_IL_ICE(traverse_expr(alloc_expr_node(5), &block), "traverse_expr: temporary without init");
    EXPECT_IL_ICE(traverse_statement(alloc_statement(0), &block), "traverse_statement: no expression");
}

TEST_F(Traverse, AChainOfTwoHundredThousandAdditionsWalksWithoutDeepRecursion)
{
    constexpr int n = 200000;
    an_expr_node* tree = var("x");
    for (int k = 0; k < n; ++k) {
        an_expr_node* leaf = alloc_expr_node(enk_variable);
        leaf->type = int_type();
        tree->next = leaf;
        tree = make_operator_node(40, int_type(), tree);
    }
    static long pres, posts, nested;
    pres = posts = nested = 0;
    clear_expr_or_stmt_traversal_block(&block);
    block.expr_node_func = [](an_expr_node* e, an_expr_or_stmt_traversal_block*) {
        ++pres;
        // A nested walk from inside the walk, with a block of its own, on one leaf.
        if (pres == 100000) {
            an_expr_or_stmt_traversal_block inner;
            clear_expr_or_stmt_traversal_block(&inner);
            inner.expr_node_func = [](an_expr_node*, an_expr_or_stmt_traversal_block*) { ++nested; };
            traverse_expr(e, &inner);
        }
    };
    block.expr_node_post_func = [](an_expr_node*, an_expr_or_stmt_traversal_block*) { ++posts; };
    traverse_expr(tree, &block);
    EXPECT_EQ(pres, 2 * n + 1);
    EXPECT_EQ(posts, 2 * n + 1);
    EXPECT_GT(nested, 0);
}

} // namespace
