// The dependence rules on pairs of operations of one block: register flow, anti and output
// dependences across formats and halves, predicates, the implicit system registers, memory,
// calls, branches, poles, prefetches and long floating operations.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <functional>

#include "irv7n/irv7n_layout.h"
#include "target/tests/cda_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_object.h"

namespace {

class CdaRulesTest : public CdaFixture {};

enum : unsigned { OUT = IRV7N_OPND_OUT, SYS = IRV7N_OPND_SYSTEM, FLT = IRV7N_OPND_FLOAT };
enum : int { Y = 0, ASI = 2 };

// Each case builds two operations of one block, a before b, with nothing else related to them.
TEST_F(CdaRulesTest, PairsGetExactlyTheirEdges)
{
    struct Case {
        const char* what;
        std::function<std::pair<irv7n_Oper_r*, irv7n_Oper_r*>()> build;
        const char* deps;
    };
    auto r = [](int n, unsigned format = 4) { return Reg(OUT, n, format); };
    auto op2 = [&](unsigned name, int res, int a1, int a2) {
        return Op(name, {r(a1), r(a2)}, {r(res)});
    };
    auto pair = [](irv7n_Oper_r* a, irv7n_Oper_r* b) { return std::make_pair(a, b); };
    // Loop-generation register n of generation g, made in the case's form on first use.
    int lg[3] = {-1, -1, -1};
    auto Gen = [&](int n, unsigned g) {
        if (lg[n] < 0) lg[n] = irv7nopt_GetRegNumber(irv7nopt_AllocReg(ir_, IRV7N_OPND_LOOP_GEN, 4));
        irv7n_Operand_r a = Reg(IRV7N_OPND_LOOP_GEN, lg[n], 4);
        irv7nopt_SetArgLoopRegGen(&a, g);
        return a;
    };
    const Case cases[] = {
        {"register flow",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_ADDs, 1, 2, 3);
             return pair(a, op2(IRV7N_OP_ADDs, 4, 1, 5));
         },
         "3/1"},
        {"register anti",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_ADDs, 4, 1, 2);
             return pair(a, op2(IRV7N_OP_ADDs, 1, 5, 6));
         },
         "4/1"},
        {"register output",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_ADDs, 1, 2, 3);
             return pair(a, op2(IRV7N_OP_ADDs, 1, 5, 6));
         },
         "2/1"},
        {"other registers",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_ADDs, 1, 2, 3);
             return pair(a, op2(IRV7N_OP_ADDs, 4, 5, 6));
         },
         ""},
        {"upper half of a double",
         [&] {
             irv7n_Oper_r* a =
                 Op(IRV7N_OP_FADDd, {Reg(FLT, 8, 8), Reg(FLT, 10, 8)}, {Reg(FLT, 0, 8)});
             return pair(a, Op(IRV7N_OP_FADDs, {Reg(FLT, 1, 4), Reg(FLT, 3, 4)}, {Reg(FLT, 5, 4)}));
         },
         "3/1"},
        {"single beside a double",
         [&] {
             irv7n_Oper_r* a =
                 Op(IRV7N_OP_FADDd, {Reg(FLT, 8, 8), Reg(FLT, 10, 8)}, {Reg(FLT, 0, 8)});
             return pair(a, Op(IRV7N_OP_FADDs, {Reg(FLT, 2, 4), Reg(FLT, 3, 4)}, {Reg(FLT, 5, 4)}));
         },
         ""},
        {"double over a written single",
         [&] {
             irv7n_Oper_r* a =
                 Op(IRV7N_OP_FADDs, {Reg(FLT, 2, 4), Reg(FLT, 3, 4)}, {Reg(FLT, 1, 4)});
             return pair(a,
                         Op(IRV7N_OP_FADDd, {Reg(FLT, 8, 8), Reg(FLT, 10, 8)}, {Reg(FLT, 0, 8)}));
         },
         "2/1"},
        {"predicate",
         [&] {
             irv7n_Operand_r p = VReg(18, IRV7N_OPND_VIRT_PRED);
             irv7n_Oper_r* a = Op(IRV7N_OP_CMPEs, {r(1), r(2)}, {p});
             return pair(a, Op(IRV7N_OP_MOVP, {p}, {VReg(18, IRV7N_OPND_VIRT_PRED)}));
         },
         "3/2"},
        {"%y: UMULX then RD",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_UMULX, 1, 2, 3);
             return pair(a, Op(IRV7N_OP_RD, {Reg(SYS, Y, 8)}, {r(4)}));
         },
         "5/8"},
        {"%y: MULs then UMULX",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_MULs, 1, 2, 3);
             return pair(a, op2(IRV7N_OP_UMULX, 4, 5, 6));
         },
         "5/8"},
        {"%y: WR then RD",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_WR, {r(1)}, {Reg(SYS, Y, 8)});
             return pair(a, Op(IRV7N_OP_RD, {Reg(SYS, Y, 8)}, {r(4)}));
         },
         "3/1 5/8"},
        {"%y: two RD",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_RD, {Reg(SYS, Y, 8)}, {r(1)});
             return pair(a, Op(IRV7N_OP_RD, {Reg(SYS, Y, 8)}, {r(4)}));
         },
         ""},
        {"%ccr: ADDCCs then a move on it",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_ADDCCs, 1, 2, 3);
             return pair(a, Op(IRV7N_OP_MOVNEs, {r(5)}, {r(4)}));
         },
         "5/8"},
        {"%ccr: EDGEB then a move on it",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_EDGEB, 1, 2, 3);
             return pair(a, Op(IRV7N_OP_MOVNEs, {r(5)}, {r(4)}));
         },
         "5/8"},
        {"%gsr: ALIGN_ADDR then ALIGN_DATA",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_ALIGN_ADDR, 1, 2, 3);
             return pair(a, op2(IRV7N_OP_ALIGN_DATA, 4, 5, 6));
         },
         "5/8"},
        {"%gsr and %ccr are apart",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_ALIGN_ADDR, 1, 2, 3);
             return pair(a, op2(IRV7N_OP_ADDCCs, 4, 5, 6));
         },
         ""},
        {"%fsr: a floating compare then a move on it",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_FCMPs, {r(1), r(2)}, {Reg(IRV7N_OPND_CC, 0, 18)});
             return pair(a, Op(IRV7N_OP_MOVFUs, {r(5)}, {r(4)}));
         },
         "5/8"},
        {"%asi: WR then LDXAA",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_WR, {r(1)}, {Reg(SYS, ASI, 8)});
             return pair(a, op2(IRV7N_OP_LDXAA, 4, 5, 6));
         },
         "5/8"},
        {"store then load",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_STX, {r(1), r(2), r(3)}, {});
             return pair(a, op2(IRV7N_OP_LDX, 4, 5, 6));
         },
         "5/3"},
        {"load then store",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_LDX, 4, 5, 6);
             return pair(a, Op(IRV7N_OP_STX, {r(1), r(2), r(3)}, {}));
         },
         "5/3"},
        {"two loads",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_LDX, 1, 2, 3);
             return pair(a, op2(IRV7N_OP_LDX, 4, 5, 6));
         },
         ""},
        {"volatile load then volatile load",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_LDX, 1, 2, 3);
             irv7n_SetOperVolatileAccess(a, true);
             irv7n_Oper_r* b = op2(IRV7N_OP_LDX, 4, 5, 6);
             irv7n_SetOperVolatileAccess(b, true);
             return pair(a, b);
         },
         "5/4"},
        {"volatile load then plain load: two reads never conflict",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_LDX, 1, 2, 3);
             irv7n_SetOperVolatileAccess(a, true);
             return pair(a, op2(IRV7N_OP_LDX, 4, 5, 6));
         },
         ""},
        {"volatile store then plain store",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_STX, {r(1), r(2), r(3)}, {});
             irv7n_SetOperVolatileAccess(a, true);
             return pair(a, Op(IRV7N_OP_STX, {r(4), r(5), r(6)}, {}));
         },
         "5/4"},
        {"call then load",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_CALL, {r(7, 8)}, {});
             return pair(a, op2(IRV7N_OP_LDX, 4, 5, 6));
         },
         "5/8"},
        {"load then call",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_LDX, 4, 5, 6);
             return pair(a, Op(IRV7N_OP_CALL, {r(7, 8)}, {}));
         },
         "5/8"},
        {"division after a call that may not return",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_CALL, {r(7, 8)}, {});
             return pair(a, op2(IRV7N_OP_SDIVs, 4, 5, 6));
         },
         "5/8"},
        {"branch after arithmetic",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_ADDs, 1, 2, 3);
             return pair(a, irv7nopt_MakeOper0(ir_, IRV7N_OP_BRANCH, Last()));
         },
         "5/8"},
        {"barrier after arithmetic",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_ADDs, 1, 2, 3);
             return pair(a, irv7nopt_MakeOper0(ir_, IRV7N_OP_BARRIER, Last()));
         },
         "5/8"},
        {"arithmetic after a barrier",
         [&] {
             irv7n_Oper_r* a = irv7nopt_MakeOper0(ir_, IRV7N_OP_BARRIER, Last());
             return pair(a, op2(IRV7N_OP_ADDs, 1, 2, 3));
         },
         "5/8"},
        {"two prefetches",
         [&] {
             irv7n_Oper_r* a = irv7nopt_MakeOper0(ir_, IRV7N_OP_PREFETCH, Last());
             return pair(a, irv7nopt_MakeOper0(ir_, IRV7N_OP_PREFETCH, Last()));
         },
         "5/8"},
        {"assembly clobbering a register, then its reader",
         [&] {
             irv7n_Oper_r* a = Asm(false, {R(1)});
             return pair(a, Add(4, 1, 5));
         },
         "3/1"},
        {"reader of a register, then assembly clobbering it",
         [&] {
             irv7n_Oper_r* a = Add(4, 1, 5);
             return pair(a, Asm(false, {R(1)}));
         },
         "4/1"},
        {"writer of a register, then assembly clobbering it",
         [&] {
             irv7n_Oper_r* a = Add(1, 4, 5);
             return pair(a, Asm(false, {R(1)}));
         },
         "2/1"},
        {"assembly clobbering another register, then a reader",
         [&] {
             irv7n_Oper_r* a = Asm(false, {R(2)});
             return pair(a, Add(4, 1, 5));
         },
         ""},
        {"store, then assembly not clobbering memory",
         [&] {
             irv7n_Oper_r* a = Store(1, 2);
             return pair(a, Asm(false));
         },
         ""},
        {"store, then assembly clobbering memory",
         [&] {
             irv7n_Oper_r* a = Store(1, 2);
             return pair(a, Asm(true));
         },
         "5/3"},
        {"assembly clobbering memory, then a load",
         [&] {
             irv7n_Oper_r* a = Asm(true);
             return pair(a, Load(3, 4));
         },
         "5/3"},
        {"loop-generation register of the same generation",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_ADDs, {r(2), r(3)}, {Gen(1, 1)});
             return pair(a, Op(IRV7N_OP_ADDs, {Gen(1, 1), r(3)}, {r(4)}));
         },
         "3/1"},
        {"loop-generation register of another generation",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_ADDs, {r(2), r(3)}, {Gen(1, 1)});
             return pair(a, Op(IRV7N_OP_ADDs, {Gen(1, 2), r(3)}, {r(4)}));
         },
         ""},
        {"loop-generation reader, then a writer of another generation",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_ADDs, {Gen(1, 1), r(3)}, {r(4)});
             return pair(a, Op(IRV7N_OP_ADDs, {r(2), r(3)}, {Gen(1, 2)}));
         },
         ""},
        {"loop-generation reader, then a writer of its generation",
         [&] {
             irv7n_Oper_r* a = Op(IRV7N_OP_ADDs, {Gen(1, 2), r(3)}, {r(4)});
             return pair(a, Op(IRV7N_OP_ADDs, {r(2), r(3)}, {Gen(1, 2)}));
         },
         "4/1"},
        {"two long floating divisions",
         [&] {
             irv7n_Oper_r* a = op2(IRV7N_OP_FDIVs, 1, 2, 3);
             return pair(a, op2(IRV7N_OP_FDIVs, 4, 5, 6));
         },
         "5/8"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        for (int& x : lg)
            x = -1;
        auto [a, b] = k.build();
        Close(enter_);
        cda_ConstrProcDepGraphFast(proc_, 1);
        EXPECT_EQ(Deps(a, b), k.deps);
        EXPECT_EQ(Deps(b, a), "");
    }
}

// A procedure not to be optimised gets register edges and the chain of its block only.
TEST_F(CdaRulesTest, SequentialSemanticsKeepsOnlyRegistersAndTheChain)
{
    wuq_SetProcToBeOptimized(proc_, 0);
    irv7n_Oper_r* st = Op(IRV7N_OP_STX, {Reg(OUT, 1, 4), Reg(OUT, 2, 4), Reg(OUT, 3, 4)}, {});
    irv7n_Oper_r* setbn = irv7nopt_MakeOper0(ir_, IRV7N_OP_SETBN, Last());
    irv7n_Oper_r* ld = Op(IRV7N_OP_LDX, {Reg(OUT, 5, 4), Reg(OUT, 6, 4)}, {Reg(OUT, 1, 4)});
    void* node = Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    EXPECT_EQ(Deps(enter_, st), "5/4");
    // The window operation is skipped over by the chain and still gets its own edge.
    EXPECT_EQ(Deps(st, ld), "4/1 5/4");
    EXPECT_EQ(Deps(st, setbn), "5/4");
    EXPECT_EQ(Deps(setbn, ld), "5/4");
    EXPECT_EQ(Deps(ld, Tail(node)), "5/4");
}

// A tail call gives the frame away: an earlier read of the frame pointer stays before it (anti),
// and so does an earlier write (output); only the calls that free the frame register enter its
// writer list, so a later reader follows TAIL_CALL_FP but not TAIL_CALL.
TEST_F(CdaRulesTest, TailCallsKeepTheFramePointerUsersBefore)
{
    uint32_t summary[IRV7N_LP_WORDS] = {};
    irv7n_SetLayoutProcRegs(summary, 6, 7, 3);
    for (unsigned name : {IRV7N_OP_TAIL_CALL, IRV7N_OP_TAIL_CALL_FP, IRV7N_OP_ITAIL_CALL_FP}) {
        SCOPED_TRACE(irv7n_OperNameAttrTable[name].name);
        TearDown();
        SetUp();
        irv7n_SetIRLayoutProc(ir_, summary);
        irv7n_Oper_r* reader = Add(4, 7, 5);
        irv7n_Oper_r* writer = Add(7, 1, 2);
        irv7n_Oper_r* call = Op(name, {}, {});
        irv7n_Oper_r* after = Add(8, 7, 9);
        Close(enter_);
        cda_ConstrProcDepGraphFast(proc_, 1);
        EXPECT_NE(Deps(reader, call).find("4/1"), std::string::npos) << Deps(reader, call);
        EXPECT_NE(Deps(writer, call).find("2/1"), std::string::npos) << Deps(writer, call);
        bool frees = name != IRV7N_OP_TAIL_CALL;
        EXPECT_EQ(Deps(call, after).find("3/1") != std::string::npos, frees) << Deps(call, after);
    }
}

// The window rule copies the earlier predecessors of a SETBN to the SETWD before it.
TEST_F(CdaRulesTest, SetbnPredecessorsReachTheSetwd)
{
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {Reg(OUT, 1, 4), Reg(OUT, 2, 4)}, {Reg(OUT, 3, 4)});
    irv7n_Oper_r* setwd = irv7nopt_MakeOper0(ir_, IRV7N_OP_SETWD, Last());
    irv7n_Oper_r* setbn = irv7nopt_MakeOper0(ir_, IRV7N_OP_SETBN, Last());
    Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    EXPECT_EQ(Deps(add, setwd), "5/8");
    EXPECT_EQ(Deps(setwd, setbn), "5/8");
    EXPECT_EQ(Deps(add, setbn), "5/8");
    EXPECT_EQ(cda_GetOperCompactNum(enter_), 0);
    EXPECT_EQ(cda_GetOperCompactNum(setbn), 3);
}

} // namespace

namespace {

// A write of the procedure's result register stays after an earlier call and before a later
// tail call, which would otherwise leave with the old value.
TEST_F(CdaRulesTest, ResultRegisterWriterBetweenCallAndTailCall)
{
    irv7n_Oper_r* call = Op(IRV7N_OP_CALL, {}, {});
    irv7n_Oper_r* w = Add(0, 2, 3);
    irv7n_Oper_r* other = Add(9, 2, 3);
    irv7n_Oper_r* tail = Op(IRV7N_OP_TAIL_CALL, {}, {});
    Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    EXPECT_NE(Deps(call, w).find("5/8"), std::string::npos) << Deps(call, w);
    EXPECT_NE(Deps(w, tail).find("5/8"), std::string::npos) << Deps(w, tail);
    EXPECT_EQ(Deps(other, tail).find("5/8"), std::string::npos) << Deps(other, tail);
}

} // namespace

namespace {

// A register read follows the writes of the register it names and the calls, as register flow;
// a write of another register leaves it free.
TEST_F(CdaRulesTest, RegisterReadFollowsOnlyTheWritesOfItsRegister)
{
    for (irv7n_OperName_t n : {IRV7N_OP_RWs, IRV7N_OP_RRs})
        mdes_sparc_OperNameAttrTable[n].operandsDescr = 3;
    irv7n_Oper_r* call = Op(IRV7N_OP_CALL, {}, {});
    irv7n_Oper_r* same = Op(IRV7N_OP_RWs, {R(1)}, {R(10)});
    irv7n_Oper_r* other = Op(IRV7N_OP_RWs, {R(2)}, {R(11)});
    irv7n_Oper_r* read = Op(IRV7N_OP_RRs, {R(10)}, {R(3)});
    Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    EXPECT_NE(Deps(same, read).find("3/1"), std::string::npos) << Deps(same, read);
    EXPECT_EQ(Deps(other, read), "");
    // The register flow from the call is what this rule adds; other rules may order them too.
    EXPECT_NE(Deps(call, read).find("3/1"), std::string::npos) << Deps(call, read);
}

// A stack-pointer read and the accesses that may reach the area it frees keep their order both
// ways; one on a fixed-size object is free, and it follows the calls.
TEST_F(CdaRulesTest, StackPointerReadFollowsAccessesOfVariableAreasOnly)
{
    wuq_Init();
    wuq_Obj_r fixed{}, vla{};
    fixed.cls = wuq_SInt32Class;
    vla.cls = wuq_NewClassVLA(wuq_SInt32Class, &fixed);
    irv7n_Oper_r* call = Op(IRV7N_OP_CALL, {}, {});
    irv7n_Oper_r* onFixed = Store(1, 2);
    irv7n_Oper_r* onVla = Store(3, 4);
    irv7n_Oper_r* unknown = Load(5, 6);
    irv7nopt_SetOperObj(onFixed, &fixed);
    irv7nopt_SetOperObj(onVla, &vla);
    irv7n_Oper_r* getsp = Op(IRV7N_OP_GETSP, {}, {});
    irv7n_Oper_r* laterFixed = Load(7, 8);
    irv7n_Oper_r* laterUnknown = Load(9, 10);
    irv7nopt_SetOperObj(laterFixed, &fixed);
    Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    EXPECT_EQ(Deps(call, getsp), "5/8");
    EXPECT_EQ(Deps(onFixed, getsp), "");
    EXPECT_EQ(Deps(onVla, getsp), "5/8");
    EXPECT_EQ(Deps(unknown, getsp), "5/8");
    // Later accesses: only those that may reach the freed area stay after it.
    EXPECT_EQ(Deps(getsp, laterFixed), "");
    EXPECT_EQ(Deps(getsp, laterUnknown), "5/8");
    wuq_Finish();
}

} // namespace
