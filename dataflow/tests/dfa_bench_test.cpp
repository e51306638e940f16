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
    double NsPerOper(int bodies, int* opers)
    {
        TearDown();
        SetUp();
        vars.clear();
        Lay(DfaBenchShape(bodies));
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
