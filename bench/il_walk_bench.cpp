// The expression walk and the side-effect query on deep trees (a left-nested chain of
// additions) and wide ones (a call with one argument per node) of 10^3 to 10^6 nodes: both
// grow linearly, the deep ones without recursion per level.
#include <benchmark/benchmark.h>

#include "qvt/il/il_body.h"
#include "qvt/il/il_expr_make.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_util.h"
#include "qvt/il/tests/il_unit_setup.h"
#include "qvt/ilwalk/il_side_effects.h"
#include "qvt/ilwalk/il_traverse.h"

namespace {

constexpr unsigned char add = 39;

an_expr_node* leaf()
{
    an_expr_node* e = alloc_expr_node(enk_variable);
    e->type = integer_type(ik_int);
    return e;
}

// n nodes: (((x + x) + x) + ...).
an_expr_node* deep_tree(long n)
{
    an_expr_node* tree = leaf();
    for (long k = 1; k + 1 < n; k += 2) {
        tree->next = leaf();
        tree = make_operator_node(add, integer_type(ik_int), tree);
    }
    return tree;
}

// n nodes: a call whose operands are n - 1 variables, the first the called one.
an_expr_node* wide_tree(long n)
{
    an_expr_node* first = leaf();
    an_expr_node* last = first;
    for (long k = 2; k < n; ++k) {
        last->next = leaf();
        last = last->next;
    }
    return make_operator_node(eok_call, integer_type(ik_int), first);
}

long visited;
void count(an_expr_node*, an_expr_or_stmt_traversal_block*)
{
    ++visited;
}

template <an_expr_node* (*make)(long)>
void BM_Traverse(benchmark::State& state)
{
    il_test::start_primary_unit_il();
    an_expr_node* tree = make(state.range(0));
    an_expr_or_stmt_traversal_block b;
    for (auto _ : state) {
        clear_expr_or_stmt_traversal_block(&b);
        b.expr_node_func = count;
        visited = 0;
        traverse_expr(tree, &b);
        benchmark::DoNotOptimize(visited);
    }
    state.SetComplexityN(state.range(0));
    il_test::stop_primary_unit_il();
}

// The wide tree's call is the root, so the query for it would stop at once: its operands are
// asked as a list instead, which walks them all.
template <an_expr_node* (*make)(long), bool as_list>
void BM_SideEffects(benchmark::State& state)
{
    il_test::start_primary_unit_il();
    an_expr_node* tree = make(state.range(0));
    for (auto _ : state) {
        int r = as_list ? expr_list_has_side_effects(static_cast<an_expr_node*>(tree->operand_2.pointer))
                        : node_has_side_effects(tree);
        benchmark::DoNotOptimize(r);
    }
    state.SetComplexityN(state.range(0));
    il_test::stop_primary_unit_il();
}

} // namespace

BENCHMARK(BM_Traverse<deep_tree>)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN);
BENCHMARK(BM_Traverse<wide_tree>)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN);
BENCHMARK(BM_SideEffects<deep_tree, false>)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN);
BENCHMARK(BM_SideEffects<wide_tree, true>)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
