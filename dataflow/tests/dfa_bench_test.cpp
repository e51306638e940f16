// Time of building the def-use graph of wuq procedures of about 10^3, 10^4 and 10^5 operations:
// a body with a diamond and a loop repeated, a few variables live across the bodies and many
// single-use temporaries. Run by hand with --gtest_also_run_disabled_tests; it prints
// nanoseconds per operation.
#include <chrono>
#include <cstdio>

#include "dataflow/dfa_dugcontext.h"
#include "dataflow/tests/dfa_shape_fixture.h"

namespace {

class DfaBench : public DfaShapeTest {
protected:
    // Bodies of six nodes: a branch on x, two arms writing x and y, a join reading both and
    // computing temporaries, a loop head reading i, a latch writing i.
    static DfaShape Bodies(int count)
    {
        DfaShape s{"bench", 0, {}, {}, {}};
        s.acts.push_back({"w x", "w y", "w i", "w g1"});
        s.edges.push_back({0, 1});
        for (int b = 0; b < count; b++) {
            int base = 1 + 6 * b;
            s.acts.push_back({"r x", "a 4"});
            s.acts.push_back({"w x", "a 6"});
            s.acts.push_back({"w y", "r g1"});
            s.acts.push_back({"r x", "r y", "a 12", "w x"});
            s.acts.push_back({"r i"});
            s.acts.push_back({"r i", "a 3", "w i"});
            s.edges.push_back({base, base + 1});
            s.edges.push_back({base, base + 2});
            s.edges.push_back({base + 1, base + 3});
            s.edges.push_back({base + 2, base + 3});
            s.edges.push_back({base + 3, base + 4});
            s.edges.push_back({base + 4, base + 5});
            s.edges.push_back({base + 5, base + 4});
            s.edges.push_back({base + 5, base + 6});
        }
        s.acts.push_back({"r x", "r i", "r y"});
        s.n = (int)s.acts.size();
        return s;
    }
    double NsPerOper(int bodies, int* opers)
    {
        TearDown();
        SetUp();
        vars.clear();
        Lay(Bodies(bodies));
        *opers = (int)proc->oper_pool->live;
        dfa_PrepareProcDUGraphContext(proc);
        // The operation graph the def-use layer lies over is the procedure's, made before.
        wuq_CreateProcGraph(proc);
        auto t0 = std::chrono::steady_clock::now();
        dfa_ConstrDUGraphForProc(proc);
        auto t1 = std::chrono::steady_clock::now();
        dfa_DeleteProcDUGraphContext(proc);
        return std::chrono::duration<double, std::nano>(t1 - t0).count() / *opers;
    }
};

TEST_F(DfaBench, DISABLED_BuildTimePerOperation)
{
    int o3, o4, o5;
    double n3 = NsPerOper(20, &o3), n4 = NsPerOper(200, &o4), n5 = NsPerOper(2000, &o5);
    std::printf("def-use graph: %d ops %.0f ns/op, %d ops %.0f, %d ops %.0f (ratio %.2f)\n", o3, n3,
                o4, n4, o5, n5, n5 / n3);
    EXPECT_LT(n5, 2 * n3);
}

} // namespace
