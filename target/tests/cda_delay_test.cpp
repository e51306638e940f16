// Dependence delays and times: the delay of each kind of edge with its cache, the options that
// override it, the earliest and latest times of a stretch and the reachability marking.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <cstring>
#include <functional>

#include "support/scr.h"
#include "target/cda_delay.h"
#include "target/mdes_opers.h"
#include "target/tests/cda_fixture.h"

namespace {

// Control delays: row = predecessor's class, column = successor's; the value 10 * row + column
// (mod 7, plus 1) lets a case tell which cell was read.
struct Tables {
    uint8_t control[13 * 13];
    uint8_t rf[MDES_RF_ROWS * MDES_RF_COLS];
    uint8_t pf[MDES_RF_ROWS * MDES_PF_COLS];
    uint8_t out[MDES_OUT_CLASSES * MDES_OUT_CLASSES];
};
unsigned Cell(unsigned row, unsigned col)
{
    return (10 * row + col) % 7 + 1;
}

class CdaDelayTest : public CdaFixture {
protected:
    void SetUp() override
    {
        CdaFixture::SetUp();
        std::memcpy(savedAttrs_, mdes_sparc_OperNameAttrTable, sizeof savedAttrs_);
        std::memcpy(savedDelays_, mdes_OperDelayDescr, sizeof savedDelays_);
        savedArch_ = mdes_ArchDescr_p;
        for (unsigned r = 0; r < 13; r++)
            for (unsigned c = 0; c < 13; c++)
                t_.control[r * 13 + c] = (uint8_t)Cell(r, c);
        std::memset(t_.rf, 3, sizeof t_.rf);
        std::memset(t_.pf, 2, sizeof t_.pf);
        for (unsigned i = 0; i < sizeof t_.out; i++)
            t_.out[i] = (uint8_t)i;
        arch_.rfDelays = t_.rf;
        arch_.pfDelays = t_.pf;
        arch_.outDelays = t_.out;
        arch_.controlDelays = t_.control;
        mdes_ArchDescr_p = &arch_;
        // Every name reads row and column 0 unless a case says otherwise, whatever an earlier
        // suite loaded from the real machine description.
        for (mdes_OperNameAttr_r& row : mdes_sparc_OperNameAttrTable)
            row.delayDescr = 0;
        std::memset(mdes_OperDelayDescr[0], 0, sizeof mdes_OperDelayDescr[0]);
        // Output-delay classes 1 (compares) and 3 (floating compares).
        mdes_OperDelayDescr[1][0] = 1;
        mdes_OperDelayDescr[2][0] = 3;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_ADDCCs].delayDescr = 1;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_FCMPs].delayDescr = 2;
        cda_ReadDelayOptions();
        irv7nopt_CreateCFDepSpace(ir_, sizeof(cda_Dep_r));
    }
    void TearDown() override
    {
        for (const char* o : {"override_latency", "lddelay", "bug74674_disable"})
            scr_DeleteOption(o);
        cda_ReadDelayOptions();
        mdes_ArchDescr_p = savedArch_;
        std::memcpy(mdes_sparc_OperNameAttrTable, savedAttrs_, sizeof savedAttrs_);
        std::memcpy(mdes_OperDelayDescr, savedDelays_, sizeof savedDelays_);
        CdaFixture::TearDown();
    }
    irv7n_Oper_r* Name0(unsigned name) { return Op(name, {}, {}); }
    void* Edge(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned cls, unsigned res)
    {
        void* e = cda_MakeDep(a, b, nullptr);
        cda_GetDep(e)->depClass = (uint8_t)cls;
        cda_GetDep(e)->resource = (uint8_t)res;
        return e;
    }

    Tables t_{};
    mdes_ArchDescr_r arch_{};
    mdes_ArchDescr_r* savedArch_ = nullptr;
    mdes_OperNameAttr_r savedAttrs_[MDES_OPER_NAMES];
    uint8_t savedDelays_[MDES_DELAY_DESCRS][4];
};

// Each case builds a -> b with one edge of the class and resource and expects its delay in
// half-cycles for variant 1.
TEST_F(CdaDelayTest, EdgeDelaysByClassResourceAndNames)
{
    struct Case {
        const char* what;
        unsigned a, b, cls, res;
        unsigned delay;
    };
    const unsigned LD = IRV7N_OP_LDX, ST = IRV7N_OP_STX, ADD = IRV7N_OP_ADDs;
    const Case cases[] = {
        {"store then load, strict order", ST, LD, CDA_DEP_CONTROL, CDA_RES_STRICT, 4},
        {"store then load, memory", ST, LD, CDA_DEP_CONTROL, CDA_RES_MEMORY, 2 * Cell(1, 0)},
        {"load then store", LD, ST, CDA_DEP_CONTROL, CDA_RES_MEMORY, 2 * Cell(0, 1)},
        {"array load keeps its own row", IRV7N_OP_LDAAB, IRV7N_OP_STAAB, CDA_DEP_CONTROL,
         CDA_RES_MEMORY, 2 * Cell(8, 9)},
        {"preparation then set window", IRV7N_OP_CTPD, IRV7N_OP_SETWD, CDA_DEP_CONTROL, 0,
         2 * Cell(3, 6)},
        {"ordinary pair", ADD, ADD, CDA_DEP_CONTROL, 0, 2 * Cell(12, 12)},
        {"tail return then END", IRV7N_OP_TAIL_RETURN, IRV7N_OP_END, CDA_DEP_CONTROL, 0, 0},
        {"tail return then STOP", IRV7N_OP_TAIL_RETURN, IRV7N_OP_STOP, CDA_DEP_CONTROL, 0, 0},
        {"tail return then anything", IRV7N_OP_TAIL_RETURN, ADD, CDA_DEP_CONTROL, 0, 2},
        {"check then anything", IRV7N_OP_INSFCHECKs, ADD, CDA_DEP_CONTROL, 0, 2},
        {"check then END", IRV7N_OP_INSFCHECKs, IRV7N_OP_END, CDA_DEP_CONTROL, 0, 0},
        {"anything then a branch", ADD, IRV7N_OP_BRANCH, CDA_DEP_CONTROL, 0, 0},
        {"NOP then anything", IRV7N_OP_NOP, ADD, CDA_DEP_CONTROL, 0, 2},
        {"barrier then NOP", IRV7N_OP_BARRIER, IRV7N_OP_NOP, CDA_DEP_CONTROL, 0, 0},
        {"ENTER then barrier", IRV7N_OP_ENTER, IRV7N_OP_BARRIER, CDA_DEP_CONTROL, 0, 0},
        {"anything then barrier", ADD, IRV7N_OP_BARRIER, CDA_DEP_CONTROL, 0, 2},
        {"conditional move then compare", IRV7N_OP_MOVNEs, IRV7N_OP_CMPOs, CDA_DEP_CONTROL, 0, 0},
        {"inline assembly first", IRV7N_OP_ASM_GNU, ADD, CDA_DEP_FLOW, CDA_RES_REG, 2},
        {"into a control barrier", ADD, IRV7N_OP_CONTROL_BARRIER, CDA_DEP_ANTI, 0, 2},
        {"register flow", ADD, ADD, CDA_DEP_FLOW, CDA_RES_REG, 6},
        {"register flow into a return", ADD, IRV7N_OP_RETURN, CDA_DEP_FLOW, CDA_RES_REG, 0},
        {"GETFMT into JOINFMT", IRV7N_OP_GETFMT, IRV7N_OP_JOINFMT, CDA_DEP_FLOW, CDA_RES_REG, 2},
        {"GETFMT into anything", IRV7N_OP_GETFMT, ADD, CDA_DEP_FLOW, CDA_RES_REG, 0},
        {"JOINFMT into IPHIs", IRV7N_OP_JOINFMT, IRV7N_OP_IPHIs, CDA_DEP_FLOW, CDA_RES_REG, 2},
        {"call result", IRV7N_OP_CALL, ADD, CDA_DEP_FLOW, CDA_RES_REG, 2},
        {"predicate between CLPANDs", IRV7N_OP_CLPAND, IRV7N_OP_CLPLAND, CDA_DEP_FLOW,
         CDA_RES_PREDCT, 1},
        {"floating compare into assembly", IRV7N_OP_FCMPs, IRV7N_OP_ASM_GNU, CDA_DEP_FLOW,
         CDA_RES_PREDCT, 10},
        {"compare into assembly", IRV7N_OP_ADDCCs, IRV7N_OP_ASM_GNU, CDA_DEP_FLOW, CDA_RES_PREDCT,
         8},
        {"predicate flow", IRV7N_OP_ADDCCs, IRV7N_OP_MOVNEs, CDA_DEP_FLOW, CDA_RES_PREDCT, 4},
        {"register output", ADD, ADD, CDA_DEP_OUTPUT, CDA_RES_REG, 2},
        {"condition-code output, classes 1 then 3", IRV7N_OP_ADDCCs, IRV7N_OP_FCMPs,
         CDA_DEP_OUTPUT, CDA_RES_PREDCT, 2 * (1 * 4 + 3)},
        {"condition-code output, classes 3 then 1", IRV7N_OP_FCMPs, IRV7N_OP_ADDCCs,
         CDA_DEP_OUTPUT, CDA_RES_PREDCT, 2 * (3 * 4 + 1)},
        {"register anti", ADD, ADD, CDA_DEP_ANTI, CDA_RES_REG, 2},
        {"predicate anti", ADD, ADD, CDA_DEP_ANTI, CDA_RES_PREDCT, 2},
        {"memory anti", ADD, ADD, CDA_DEP_ANTI, CDA_RES_MEMORY, 0},
        {"plain", ADD, ADD, CDA_DEP_PLAIN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* e = Edge(Name0(c.a), Name0(c.b), c.cls, c.res);
        EXPECT_EQ(cda_CalcDepDelayClustFast(e, 1), CDA_DELAY_NONE);
        EXPECT_EQ(cda_CalcDepDelayClust(e, 1), c.delay);
        EXPECT_EQ(cda_CalcDepDelayClustFast(e, 1), c.delay);
        EXPECT_EQ(cda_CalcDepDelayClustFast(e, 0), CDA_DELAY_NONE);
    }
}

TEST_F(CdaDelayTest, PrefetchesOfModesZeroAndTwoStayFiveCyclesApart)
{
    auto prefetch = [&](uint64_t mode) {
        return Op(IRV7N_OP_PREFETCH, {Const(mode), R(1), R(2)}, {});
    };
    EXPECT_EQ(cda_CalcDepDelayClust(Edge(prefetch(0), prefetch(2), CDA_DEP_CONTROL, 0), 1), 10u);
    EXPECT_EQ(cda_CalcDepDelayClust(Edge(prefetch(0), prefetch(1), CDA_DEP_CONTROL, 0), 1),
              2 * Cell(0, 12));
}

TEST_F(CdaDelayTest, VolatileAccessesKeepTheirOrderWithTransfers)
{
    irv7n_Oper_r* v = Load(1, 2);
    irv7n_Oper_r* w = Store(3, 4);
    irv7n_SetOperVolatileAccess(v, true);
    irv7n_SetOperVolatileAccess(w, true);
    irv7n_Oper_r* add = Add(5, 6, 7);
    irv7n_Oper_r* setwd = Name0(IRV7N_OP_SETWD);
    EXPECT_EQ(cda_CalcCFDelayPredSucc(v, w), 1u);
    EXPECT_EQ(cda_CalcCFDelayPredSucc(v, setwd), 1u);
    EXPECT_EQ(cda_CalcCFDelayPredSucc(v, add), 0u);
    EXPECT_EQ(cda_CalcCFDelayPredSucc(setwd, w), 1u);
    EXPECT_EQ(cda_CalcCFDelayPredSucc(add, w), 0u);
}

// A long delay must neither wrap to a short one nor look like "not computed".
TEST_F(CdaDelayTest, LongDelaysAreClampedAndCachedPerVariant)
{
    t_.rf[0] = 130; // FDIVs has row 0: twice 130 would keep only 4 in a byte
    void* e = Edge(Name0(IRV7N_OP_FDIVs), Name0(IRV7N_OP_FDIVs), CDA_DEP_CONTROL, 0);
    EXPECT_EQ(cda_CalcDepDelayClust(e, 0), CDA_DELAY_MAX);
    EXPECT_EQ(cda_CalcDepDelayClustFast(e, 0), CDA_DELAY_MAX);
    t_.rf[0] = 1; // the cache is read, not the table
    EXPECT_EQ(cda_CalcDepDelayClust(e, 0), CDA_DELAY_MAX);
    EXPECT_EQ(cda_CalcDepDelayClust(e, 7), 2u);

    scr_SetBoolOption("bug74674_disable", 1);
    cda_ReadDelayOptions();
    void* off = Edge(Name0(IRV7N_OP_FDIVs), Name0(IRV7N_OP_FDIVs), CDA_DEP_CONTROL, 0);
    EXPECT_EQ(cda_CalcDepDelayClust(off, 1), 2 * Cell(12, 12));

    scr_SetIntOption("override_latency", 300);
    EXPECT_EQ(cda_CalcDepDelayClust(e, 1), CDA_DELAY_MAX);
    scr_SetIntOption("override_latency", 5);
    EXPECT_EQ(cda_CalcDepDelayClust(e, 1), 10u);
    EXPECT_EQ(cda_CalcDepDelayClustFast(e, 1), 2u) << "the override is not cached";
}

TEST_F(CdaDelayTest, LoadDelayOptionCountsForOrdinaryLoadsOnly)
{
    scr_SetIntOption("lddelay", 3);
    cda_ReadDelayOptions();
    void* e = Edge(Load(1, 2), Add(3, 1, 1), CDA_DEP_FLOW, CDA_RES_REG);
    EXPECT_EQ(cda_CalcDepDelayClust(e, 0), 8u);
    EXPECT_EQ(cda_CalcDepDelayClust(e, 1), 6u);
    void* aa = Edge(Name0(IRV7N_OP_LDAAB), Add(3, 1, 1), CDA_DEP_FLOW, CDA_RES_REG);
    EXPECT_EQ(cda_CalcDepDelayClust(aa, 1), 6u) << "the register-flow table's 3 cycles";
    scr_SetIntOption("lddelay", 200);
    cda_ReadDelayOptions();
    EXPECT_EQ(cda_CalcDepDelayClust(Edge(Load(1, 2), Add(3, 1, 1), CDA_DEP_FLOW, CDA_RES_REG), 1),
              CDA_DELAY_MAX);
}

// The delay of each edge is kept in its variant-1 byte by the test; the call-back reads it.
int StoredDelay(void* e, unsigned)
{
    return cda_GetDep(e)->delay[1];
}

TEST_F(CdaDelayTest, TimesRoundToWholeCyclesExceptPredicateAnds)
{
    irv7n_Oper_r* first = Add(1, 2, 3);
    irv7n_Oper_r* clp = Name0(IRV7N_OP_CLPAND);
    irv7n_Oper_r* clp2 = Name0(IRV7N_OP_CLPLAND);
    irv7n_Oper_r* x = Add(4, 5, 6);
    irv7n_Oper_r* idle = Add(7, 8, 9);
    irv7n_Oper_r* br = Name0(IRV7N_OP_BRANCH);
    irv7n_Oper_r* last = Add(10, 11, 12);
    auto edge = [&](irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned cls, unsigned res, uint8_t d) {
        cda_GetDep(Edge(a, b, cls, res))->delay[1] = d;
    };
    edge(first, clp, CDA_DEP_CONTROL, 0, 1);
    edge(clp, clp2, CDA_DEP_FLOW, CDA_RES_PREDCT, 2);
    edge(clp, x, CDA_DEP_FLOW, CDA_RES_PREDCT, 3);
    edge(x, br, CDA_DEP_CONTROL, 0, 2);
    edge(x, last, CDA_DEP_FLOW, CDA_RES_REG, 6);
    cda_MarkOpersTimesFastWithUserFunc(first, last, -32, StoredDelay);
    EXPECT_EQ(clp->earlyTime, 1);
    EXPECT_EQ(clp2->earlyTime, 3) << "a predicate AND may start at a half-cycle";
    EXPECT_EQ(x->earlyTime, 4) << "1 + 3 - 1, rounded up";
    EXPECT_EQ(br->earlyTime, 6);
    EXPECT_EQ(last->earlyTime, 10);
    EXPECT_EQ(last->lateTime, 10);
    EXPECT_EQ(br->lateTime, 6) << "a branch stays where it is";
    EXPECT_EQ(idle->lateTime, 0x7FFFFFFE);
    EXPECT_EQ(clp2->lateTime, 0x7FFFFFFF);
    EXPECT_EQ(x->lateTime, 4) << "the branch at 6 asks x by 4";
    EXPECT_EQ(clp->lateTime, 2) << "4 - 3 + 1 for the half-cycle";
    EXPECT_EQ(first->lateTime, 0);

    // An edge bearing the marker is not counted.
    unsigned m = graph_NewMarker(ir_);
    for (void* e = irv7nopt_GetOperFirstCFSucc(x); e != nullptr; e = irv7nopt_GetOperNextCFSucc(e))
        if (cda_GetDepDest(e) == last) graph_MarkEdge(e, m);
    cda_MarkOpersTimesFastWithUserFunc(first, last, (int)m, StoredDelay);
    EXPECT_EQ(last->earlyTime, 0);
    graph_FreeMarker(ir_, m);
}

TEST_F(CdaDelayTest, EarlyTimesAlwaysCorrectPredicateEdgesFromPredicateAnds)
{
    irv7n_Oper_r* clp = Name0(IRV7N_OP_CLPAND);
    irv7n_Oper_r* clp2 = Name0(IRV7N_OP_CLPAND);
    irv7n_Oper_r* x = Add(1, 2, 3);
    cda_GetDep(Edge(clp, clp2, CDA_DEP_FLOW, CDA_RES_PREDCT))->delay[1] = 1;
    cda_GetDep(Edge(clp2, x, CDA_DEP_FLOW, CDA_RES_PREDCT))->delay[1] = 0;
    cda_MarkOpersEarlyTimesFast(clp, x, nullptr);
    EXPECT_EQ(clp2->earlyTime, 1);
    EXPECT_EQ(x->earlyTime, 0) << "1 + 0 - 1 even with no delay";
}

// A chain long enough to overflow a stack walked by recursion.
TEST_F(CdaDelayTest, ReachabilityWalksLongChainsAndStopsAtTheStop)
{
    const int n = 100000;
    std::vector<irv7n_Oper_r*> ops;
    irv7n_Oper_r* after = Last();
    for (int i = 0; i < n; i++)
        ops.push_back(after = Op(IRV7N_OP_NOP, {}, {}, after));
    for (int i = 0; i + 1 < n; i++)
        cda_MakeDepControl(ops[i], ops[i + 1]);
    cda_MakeDepControl(ops[0], ops[2]); // a second path to an operation already reached
    unsigned succ = graph_NewMarker(ir_), pred = graph_NewMarker(ir_);
    cda_MarkReachableOpers(ops[0], ops[n - 10], -32, succ, pred, GRAPH_DIR_SUCC);
    EXPECT_FALSE(graph_IsNodeMarked(ops[0], succ));
    EXPECT_TRUE(graph_IsNodeMarked(ops[1], succ));
    EXPECT_TRUE(graph_IsNodeMarked(ops[n - 10], succ));
    EXPECT_FALSE(graph_IsNodeMarked(ops[n - 9], succ));
    cda_MarkReachableOpers(ops[n - 1], nullptr, -32, succ, pred, GRAPH_DIR_PRED);
    EXPECT_TRUE(graph_IsNodeMarked(ops[0], pred));
    EXPECT_FALSE(graph_IsNodeMarked(ops[n - 1], pred));
    graph_FreeMarker(ir_, succ);
    graph_FreeMarker(ir_, pred);
}

TEST_F(CdaDelayTest, ReachabilitySkipsMarkedEdges)
{
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(1, 2, 3);
    irv7n_Oper_r* c = Add(1, 2, 3);
    void* ab = cda_MakeDepControl(a, b);
    cda_MakeDepControl(b, c);
    unsigned em = graph_NewMarker(ir_), succ = graph_NewMarker(ir_);
    graph_MarkEdge(ab, em);
    cda_MarkReachableOpers(a, nullptr, (int)em, succ, 0, GRAPH_DIR_SUCC);
    EXPECT_FALSE(graph_IsNodeMarked(b, succ));
    EXPECT_FALSE(graph_IsNodeMarked(c, succ));
    graph_FreeMarker(ir_, em);
    graph_FreeMarker(ir_, succ);
}

} // namespace
