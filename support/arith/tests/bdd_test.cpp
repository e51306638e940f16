// Decision diagrams: canonical results (equal functions built differently are one record), the
// client's range function absorbing impossible combinations, the limits giving the void
// diagram, and clearing.
#include "support/arith/bdd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class BddTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = bdd_NewGraph(7, 2);
        for (int i = 0; i < 4; i++) {
            nodes[i] = bdd_NewNodeInternal(g);
            vars[i] = Var(nodes[i]);
        }
    }
    void TearDown() override { bdd_DeleteGraphInternal(g); }

    bdd_Diag_r* Var(bdd_Node_r* n)
    {
        return bdd_MakeDiagInternal(n, g->false_diag, g->true_diag, g);
    }
    bdd_Diag_r* Not(bdd_Diag_r* a) { return bdd_ApplyUnaryRec(a, BDD_OPER_NOT, g); }
    bdd_Diag_r* And(bdd_Diag_r* a, bdd_Diag_r* b)
    {
        return bdd_ApplyBinaryRec(a, b, BDD_OPER_AND, g);
    }
    bdd_Diag_r* Or(bdd_Diag_r* a, bdd_Diag_r* b)
    {
        return bdd_ApplyBinaryRec(a, b, BDD_OPER_OR, g);
    }
    bdd_Diag_r* Implies(bdd_Diag_r* a, bdd_Diag_r* b)
    {
        return bdd_ApplyBinaryRec(a, b, BDD_OPER_IMPLIES, g);
    }

    bdd_Graph_r* g = nullptr;
    bdd_Node_r* nodes[4];
    bdd_Diag_r* vars[4];
};

TEST_F(BddTest, NewGraph)
{
    EXPECT_EQ(g->client_word, 7u);
    EXPECT_EQ(g->max_depth, 30u);
    EXPECT_EQ(g->max_number, 65535u);
    EXPECT_EQ(g->void_diag->number, 0u);
    EXPECT_EQ(g->true_diag->number, 1u);
    EXPECT_EQ(g->false_diag->number, 2u);
    EXPECT_EQ(g->true_diag->high, g->true_diag);
    EXPECT_EQ(g->false_diag->low, g->false_diag);
    EXPECT_EQ(g->void_diag->node, nullptr);
    EXPECT_EQ(g->void_diag->low, nullptr);
    EXPECT_EQ(g->void_diag->high, nullptr);
    // The reserved node is 0; the client's nodes follow, each with zeroed slots.
    EXPECT_EQ(g->node0->number, 0u);
    EXPECT_EQ(nodes[0]->number, 1u);
    static const unsigned char zeros[32] = {};
    EXPECT_EQ(std::memcmp(nodes[3]->data, zeros, sizeof zeros), 0);
    // A diagram finds its graph through its pool.
    EXPECT_EQ(bdd_GetDiagGraph(vars[0]), g);
    EXPECT_EQ(vars[0]->depth_flag, 1u << 1);
    // The diagram list holds the terminals and every diagram made, not the void one.
    int listed = 0;
    for (list_Unit_r* u = list_First(g->diags); u != nullptr; u = u->next, listed++)
        EXPECT_NE(list_GetRef(u), g->void_diag);
    EXPECT_EQ(listed, (int)g->diag_counter - 1);
}

TEST_F(BddTest, EqualFunctionsAreOneRecord)
{
    bdd_Diag_r* p = vars[0];
    bdd_Diag_r* q = vars[1];
    bdd_Diag_r* r = vars[2];
    bdd_Diag_r* t = g->true_diag;
    bdd_Diag_r* f = g->false_diag;
    struct Case {
        const char* what;
        bdd_Diag_r* got;
        bdd_Diag_r* want;
    };
    const Case cases[] = {
        {"NOT TRUE", Not(t), f},
        {"NOT FALSE", Not(f), t},
        {"p AND NOT p", And(p, Not(p)), f},
        {"p OR NOT p", Or(p, Not(p)), t},
        {"p IMPLIES p", Implies(p, p), t},
        {"p IMPLIES FALSE", Implies(p, f), Not(p)},
        {"TRUE IMPLIES p", Implies(t, p), p},
        {"again the node's own diagram", Var(nodes[0]), p},
        {"p AND q, q AND p", And(p, q), And(q, p)},
        {"De Morgan", And(p, q), Not(Or(Not(p), Not(q)))},
        {"distribution", And(p, Or(q, r)), Or(And(p, q), And(p, r))},
        {"implication", Implies(p, q), Or(Not(p), q)},
        {"absorption", Or(p, And(p, q)), p},
        {"associativity", And(And(p, q), r), And(p, And(q, r))},
        {"the node tested below", And(q, p), bdd_MakeDiagInternal(nodes[0], f, q, g)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
    // NOT NOT d is d for every diagram made so far.
    for (list_Unit_r* u = list_First(g->diags); u != nullptr; u = u->next) {
        bdd_Diag_r* d = (bdd_Diag_r*)list_GetRef(u);
        EXPECT_EQ(Not(Not(d)), d) << d->number;
    }
    // The same key gives the same record; a branch equal to the other gives it.
    EXPECT_EQ(bdd_MakeDiagInternal(nodes[1], p, r, g), bdd_MakeDiagInternal(nodes[1], p, r, g));
    EXPECT_EQ(bdd_MakeDiagInternal(nodes[1], r, r, g), r);
}

// Restriction happens when a binary operation's operands test different nodes first: the
// operand whose node comes later is restricted by the earlier one.
TEST_F(BddTest, RestrictionUnderTheDefaultRange)
{
    bdd_Diag_r* p = vars[0];
    bdd_Diag_r* q = vars[1];
    bdd_Diag_r* r = vars[2];
    bdd_Diag_r* f = g->false_diag;
    // d = if p then q else r.
    bdd_Diag_r* d = bdd_MakeDiagInternal(nodes[0], r, q, g);
    // Restricting by p itself takes a child: d AND p = if p then q else FALSE.
    EXPECT_EQ(And(d, p), bdd_MakeDiagInternal(nodes[0], f, q, g));
    // q tests a later node and is independent of p: both branches keep it.
    EXPECT_EQ(And(q, d), bdd_MakeDiagInternal(nodes[0], And(q, r), q, g));
}

// p and q cannot both be true (as for x < 0 and x > 5).
unsigned ExclusiveRange(bdd_Node_r* a, bdd_Node_r* b)
{
    if (a->number == b->number) return 9;
    bool pq = (a->number == 1 && b->number == 2) || (a->number == 2 && b->number == 1);
    return pq ? 7 : 15; // all but both true
}

TEST_F(BddTest, ClientRangeAbsorbsImpossibleBranches)
{
    g->nodes_range = ExclusiveRange;
    bdd_Diag_r* p = vars[0];
    bdd_Diag_r* q = vars[1];
    bdd_Diag_r* f = g->false_diag;
    bdd_Diag_r* t = g->true_diag;
    // if q then FALSE else p: p already excludes q.
    EXPECT_EQ(bdd_MakeDiagInternal(nodes[1], p, f, g), p);
    EXPECT_EQ(And(p, q), f);
    EXPECT_EQ(Implies(p, Not(q)), t);
    // r is independent of q, so if q then r else FALSE keeps its test of q.
    bdd_Diag_r* r = vars[2];
    bdd_Diag_r* qr = bdd_MakeDiagInternal(nodes[1], f, r, g);
    EXPECT_NE(qr, r);
    EXPECT_EQ(qr, And(q, r));
}

TEST_F(BddTest, DepthLimitGivesVoidThatPropagates)
{
    // A chain of ANDs over 40 nodes deepens one level per node.
    std::vector<bdd_Diag_r*> chain;
    bdd_Diag_r* d = g->true_diag;
    for (int i = 0; i < 40; i++) {
        bdd_Diag_r* v = Var(bdd_NewNodeInternal(g));
        d = And(v, d);
        chain.push_back(d);
    }
    bdd_Diag_r* voidDiag = g->void_diag;
    EXPECT_EQ(chain[29]->depth_flag >> 1, 30u);
    EXPECT_NE(chain[29], voidDiag);
    EXPECT_EQ(chain[30], voidDiag);
    EXPECT_EQ(chain[39], voidDiag);
    struct Case {
        const char* what;
        bdd_Diag_r* got;
    };
    const Case cases[] = {
        {"NOT", Not(voidDiag)},
        {"AND TRUE", And(voidDiag, g->true_diag)},
        {"AND FALSE", And(g->false_diag, voidDiag)},
        {"OR TRUE", Or(g->true_diag, voidDiag)},
        {"IMPLIES", Implies(voidDiag, g->false_diag)},
        {"MAKE low", bdd_MakeDiagInternal(nodes[0], voidDiag, g->true_diag, g)},
        {"MAKE high", bdd_MakeDiagInternal(nodes[0], g->false_diag, voidDiag, g)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, voidDiag) << c.what;
    // A limit lowered by the client applies at once.
    g->max_depth = 1;
    EXPECT_EQ(And(vars[0], vars[1]), voidDiag);
}

TEST_F(BddTest, SizeLimitsGiveVoidAndTheReservedNode)
{
    g->max_number = g->diag_counter + 1;
    bdd_Diag_r* a = bdd_NewDiagInternal(nodes[2], g->false_diag, g->true_diag, g);
    bdd_Diag_r* b = bdd_NewDiagInternal(nodes[3], g->false_diag, g->true_diag, g);
    EXPECT_NE(a, g->void_diag);
    EXPECT_NE(b, g->void_diag);
    EXPECT_EQ(bdd_NewDiagInternal(nodes[3], g->false_diag, a, g), g->void_diag);

    bdd_Graph_r* big = bdd_NewGraph(0, 0);
    bdd_Node_r* last = nullptr;
    for (unsigned i = 1; i <= 65535; i++)
        last = bdd_NewNodeInternal(big);
    EXPECT_EQ(last->number, 65535u);
    EXPECT_EQ(last->data, nullptr);
    EXPECT_EQ(bdd_NewNodeInternal(big), big->node0);
    bdd_DeleteGraphInternal(big);
}

TEST_F(BddTest, Clearing)
{
    bdd_Diag_r* pq = And(vars[0], vars[1]);
    ASSERT_NE(pq, g->void_diag);
    bdd_ClearDiagsInternal(g);
    EXPECT_EQ(g->void_diag->number, 0u);
    EXPECT_EQ(g->false_diag->number, 1u);
    EXPECT_EQ(g->true_diag->number, 2u);
    EXPECT_EQ(g->diag_counter, 3u);
    EXPECT_EQ(list_LengthDir(g->diags, 0), 2);
    EXPECT_EQ(hash_GetTableCount(g->unique), 0u);
    EXPECT_EQ(hash_GetTableCount(g->and_memo), 0u);
    // The nodes stay; diagrams are made anew and the memos work again.
    bdd_Diag_r* p = Var(nodes[0]);
    EXPECT_EQ(p->number, 3u);
    EXPECT_EQ(And(p, Not(p)), g->false_diag);
    EXPECT_EQ(Or(p, Not(p)), g->true_diag);

    bdd_ClearGraphInternal(g);
    EXPECT_EQ(g->node_counter, 1u);
    EXPECT_EQ(g->node0->number, 0u);
    bdd_Node_r* n = bdd_NewNodeInternal(g);
    EXPECT_EQ(n->number, 1u);
    bdd_Diag_r* v = Var(n);
    EXPECT_EQ(Not(Not(v)), v);
}

TEST_F(BddTest, UnknownOperationIsAnInternalError)
{
    EXPECT_EXIT(bdd_ApplyBinaryRec(vars[0], vars[1], 4, g), ::testing::ExitedWithCode(1),
                "internal compiler error: unknown binary diagram operation");
}

} // namespace
