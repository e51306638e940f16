// Compares without a SPARC instruction of their own: a compare of known outcome becomes a
// supported compare of %g0 with itself, and a 64-bit one compares 32-bit halves (the sign test
// reads the high half alone, the others add nodes that meet again).
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include <cstdio>
#include <set>

#include "irv7n/irv7n_layout.h"
#include "target/cgv7nopt_phases.h"
#include "target/exp_compare.h"
#include "target/tests/target_test.h"

namespace {

class ExpCompareTest : public ExpTest {
protected:
    // The outcome of the compare by its name over the values its arguments hold.
    bool Outcome(irv7n_Oper_r* cmp)
    {
        uint64_t a = Read(cmp->argsList), b = Read(cmp->argsList->next);
        switch (irv7n_GetOperName(cmp)) {
        case IRV7N_OP_CMPEs: return (uint32_t)a == (uint32_t)b;
        case IRV7N_OP_CMPLs: return (int32_t)a < (int32_t)b;
        case IRV7N_OP_CMPEd: return a == b;
        case IRV7N_OP_CMPLd: return (int64_t)a < (int64_t)b;
        default: ADD_FAILURE() << "no outcome for " << Names(); return false;
        }
    }
    // The use of the predicate reads it through a data-flow edge from its compare.
    irv7n_Oper_r* UseOf(irv7n_Oper_r* cmp, const irv7n_Operand_r& p, const irv7n_Operand_r& r)
    {
        irv7n_Oper_r* m = Op(IRV7N_OP_MERGEs, {Const(5), Const(6), p}, {r});
        irv7nopt_MakeDFEdge(cmp, m, irv7n_GetOperArg(m, 3));
        return m;
    }
};

TEST_F(ExpCompareTest, KnownOutcomesBecomeZeroRegisterCompares)
{
    struct Case {
        uint64_t a, b;
        unsigned format;
        const char* names;
        bool outcome;
    };
    const Case cases[] = {
        {0, 0, 4, "CMPEs MERGEs", true},
        {0, 1, 4, "CMPLs MERGEs", false},
        // frimo cannot issue the 64-bit compare; the 32-bit one has the same outcome.
        {0, 1, 8, kFrimo32 ? "CMPLs MERGEs" : "CMPLd MERGEs", false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        regs_.clear();
        irv7n_Operand_r p = VReg(4), r = VReg(4);
        irv7n_Oper_r* cmp = Op(IRV7N_OP_CMPEQs, {Const(c.a, c.format), Const(c.b, c.format)}, {p});
        cmp->srcSeq = 77;
        irv7n_Oper_r* use = UseOf(cmp, p, r);
        ASSERT_FALSE(mdes_IsOperSupported(IRV7N_OP_CMPEQs));
        EXPECT_EQ(exp_ExpandOper(cmp), 1);
        EXPECT_EQ(Names(), c.names) << c.a << " " << c.b;
        EXPECT_EQ(Unsound(), "");
        irv7n_Oper_r* now = enter_->next;
        EXPECT_TRUE(mdes_IsOperSupported(irv7n_GetOperName(now))) << Names();
        for (irv7n_Operand_r* a = now->argsList; a != nullptr; a = a->next) {
            EXPECT_EQ(irv7n_GetOperandType(a), IRV7N_OPND_GLOBAL);
            EXPECT_EQ(a->value.reg.regNum, 0);
            EXPECT_EQ(irv7n_GetOperandFormat(a), kFrimo32 ? 4u : c.format);
        }
        EXPECT_EQ(irv7n_GetOperandReg(now->resultsList), irv7n_GetOperandReg(&p));
        EXPECT_EQ(now->srcSeq, 77u);
        // The merge now reads the new compare's predicate.
        ASSERT_TRUE(irv7n_GetOperArg(use, 3)->descr >> 31);
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(use, 3)), now);
        EXPECT_EQ(Outcome(now), c.outcome);
        EXPECT_EQ(evalFault_, "");
    }
}

TEST_F(ExpCompareTest, SignTestOfA64BitValueReadsItsHighHalf)
{
    irv7n_Operand_r x = VReg(8), p = VReg(4), r = VReg(4);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVd, {Const(0, 8)}, {x});
    irv7n_Oper_r* cmp = Op(IRV7N_OP_CMPLd, {x, Const(0, 8)}, {p});
    irv7nopt_MakeDFEdge(def, cmp, cmp->argsList);
    irv7n_Oper_r* use = UseOf(cmp, p, r);
    exp_ExpandOperChainSparcMacroOpers(cmp, use, Phase(EXP_PHASE_MIDDLE));
    if (!kFrimo32) {
        // frimo64 compares 64 bits directly.
        EXPECT_EQ(Names(), "MOVd CMPLd MERGEs");
        return;
    }
    EXPECT_EQ(Names(), "MOVd GETFMT CMPLs MERGEs");
    EXPECT_EQ(Unsound(), "");
    irv7n_Oper_r* g = def->next;
    irv7n_Oper_r* lt = g->next;
    EXPECT_EQ(irv7n_GetOperandReg(g->argsList), irv7n_GetRegHighPart(irv7n_GetOperandReg(&x), 8));
    EXPECT_EQ(irv7n_GetOperandFormat(g->argsList), 4u);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(g->argsList), def);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(lt->argsList), g);
    EXPECT_EQ(irv7n_GetOperandType(irv7n_GetOperArg(lt, 2)), IRV7N_OPND_GLOBAL);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(use, 3)), lt);
    EXPECT_EQ(exp_NeedCorrectProfile, 1u);
    // The high half's sign decides: a negative high word is less than zero, any low word not.
    const struct {
        uint32_t high;
        bool less;
    } values[] = {{0x80000000u, true}, {0xFFFFFFFFu, true}, {0, false}, {0x7FFFFFFFu, false}};
    for (const auto& v : values) {
        regs_[irv7n_GetOperandReg(&g->resultsList[0])] = (0xA5A5A5A5ull << 32) | v.high;
        EXPECT_EQ(Outcome(lt), v.less) << v.high;
    }
}

// 64-bit compares over a body between the start and the stop, each expanded by itself so both
// builds run the form frimo takes.
class ExpCompareGraphTest : public ExpGraphTest {
protected:
    struct Body {
        irv7n_Oper_r* start;
        irv7n_Oper_r* cmp;
        irv7n_Oper_r* use;
        irv7n_Operand_r x, y, p;
    };
    // "cmp x, y -> p; MERGEs reads p"; y a register (reg), the constant c, or x itself; or x the
    // constant c and y a register.
    enum Arg : unsigned { kReg, kConst, kSame, kConstFirst };
    Body Make(unsigned name, Arg kind, uint64_t c = 0)
    {
        Body b;
        b.start = CloseBlock(enter_);
        b.x = kind == kConstFirst ? Const(c, 8) : Reg(8, false);
        b.y = kind == kReg || kind == kConstFirst ? Reg(8, false) : kind == kConst ? Const(c, 8) : b.x;
        b.p = Reg(4, false);
        b.cmp = Op(name, {b.x, b.y}, {b.p});
        irv7n_Operand_r r = Reg(4, false);
        b.use = Op(IRV7N_OP_MERGEs, {Const(5), Const(6), b.p}, {r});
        irv7nopt_MakeDFEdge(b.cmp, b.use, irv7n_GetOperArg(b.use, 3));
        irv7n_Oper_r* last = CloseBlock(b.start);
        CloseBlock(last, true);
        Graph({enter_, b.start, last});
        return b;
    }
    void Expand(irv7n_Oper_r* cmp, unsigned is_opt = 0)
    {
        exp_PhaseData_t pd = exp_PreparePhase(EXP_PHASE_MIDDLE, is_opt, 0, graph_, nullptr);
        exp_BeforeExpand(cmp, pd);
        int done = exp_ExpandSparcCMPd(cmp, pd);
        exp_AfterExpand(cmp, pd, done);
        exp_DonePhase(pd);
        EXPECT_EQ(done, 1);
    }
    // A 64-bit input as the two 32-bit registers its halves are read from.
    void SetPair(const irv7n_Operand_r& a, uint64_t v)
    {
        irv7n_Reg_r r = irv7n_GetOperandReg(&a);
        regs_[irv7n_GetRegHighPart(r, 8)] = (0x5A5A5A5Aull << 32) | (v >> 32);
        regs_[irv7n_GetRegLowPart(r, 8)] = (0xA5A5A5A5ull << 32) | (v & 0xFFFFFFFFull);
    }
    // Runs from the node to the node `until`, each node's operations in order and then the edge its
    // condition takes (a branch without predicate always); the number of nodes passed.
    int RunTo(void* node, void* until)
    {
        int passed = 0;
        while (node != until && passed < 16 && evalFault_.empty()) {
            passed++;
            irv7n_Oper_r* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
            irv7n_Oper_r* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
            for (irv7n_Oper_r* o = first->next; o != last; o = o->next)
                if (irv7n_GetOperName(o) != IRV7N_OP_BRANCH) Step(o);
            void *taken = nullptr, *fall = nullptr;
            for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
                auto* eo = (irv7n_Oper_r*)cfg_GetEdgeOper(e);
                // The fixture's own edges have no operation and are plain falls.
                if (eo == nullptr || irv7n_GetOperName(eo) != IRV7N_OP_BRANCH) {
                    fall = cfg_GetEdgeTarget(e);
                    continue;
                }
                int pos = irv7n_GetOperPredctPos(eo);
                const irv7n_Operand_r* g = pos > 0 ? irv7n_GetOperArg(eo, pos) : nullptr;
                if (g == nullptr || (Read(g) != 0) == (irv7n_GetOperandPredctPatn(g) == 1)) taken = cfg_GetEdgeTarget(e);
            }
            node = taken != nullptr ? taken : fall;
            if (node == nullptr) evalFault_ = "node without a way out";
        }
        return passed;
    }
    // Each node reached from the node holds its block's operations, and each edge is realised by
    // an operation of its source: a branch labelled with the target's first operation, or the end
    // falling into the block that follows it on the chain. The fixture's own edges into the stop
    // have no operations.
    std::string Linked(void* from)
    {
        std::vector<void*> work = {from};
        std::set<void*> seen(work.begin(), work.end());
        while (!work.empty()) {
            void* n = work.back();
            work.pop_back();
            auto* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(n);
            auto* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(n);
            if (irv7nopt_GetBlockPair(first) != last) return "block of another end";
            for (irv7n_Oper_r* o = first->next; o != last; o = o->next)
                if (o->block != n) return std::string("operation of another node: ") + Name(o);
            for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
                auto* eo = (irv7n_Oper_r*)cfg_GetEdgeOper(e);
                void* to = cfg_GetEdgeTarget(e);
                if (to == cfg_GetGraphStop(graph_)) continue;
                auto* head = (irv7n_Oper_r*)cfg_GetNodeFirstOper(to);
                if (eo->block != n || cfg_GetIRV7NOperCFGRef(eo) != e) return "edge realised elsewhere";
                if (irv7n_GetOperName(eo) == IRV7N_OP_BRANCH) {
                    if (const_GetIntConstSExtValue(eo->argsList->value.constant) != head->identNum)
                        return "branch to another label";
                } else if (eo != last || last->next != head) {
                    return "fall into a block that does not follow";
                }
                if (seen.insert(to).second) work.push_back(to);
            }
        }
        return "";
    }
    static std::string Name(const irv7n_Oper_r* o) { return irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name; }
    static bool Expected(unsigned name, uint64_t a, uint64_t b)
    {
        switch (name) {
        case IRV7N_OP_CMPEd: return a == b;
        case IRV7N_OP_CMPLd: return (int64_t)a < (int64_t)b;
        case IRV7N_OP_CMPLEd: return (int64_t)a <= (int64_t)b;
        case IRV7N_OP_CMPBd: return a < b;
        default: return a <= b;
        }
    }
};

// Each form by name, over values whose halves disagree in every way: the high halves decide
// unless equal, the low halves compare unsigned (0x80000000 above 0x7FFFFFFF), signs at the top.
TEST_F(ExpCompareGraphTest, SixtyFourBitComparesSplitIntoHalvesAndNodes)
{
    struct Case {
        unsigned name;
        Arg kind;
        uint64_t c;
        const char* names;
        int nodes; // from the split node to the join, on every path the same count or fewer
        unsigned is_opt = 0;
    };
    const char* order = "END ENTER GETFMT GETFMT GETFMT GETFMT %s BRANCH END ENTER %s BRANCH END ENTER %s BRANCH END "
                        "ENTER %s%s BRANCH END ENTER %s END ENTER MERGEs END ENTER STOP";
    auto Ordered = [&](const char* first, const char* eq, const char* low) {
        char buf[400];
        // Nothing is below %g0, and CMPBEs needs 1 in a register to be false against it.
        bool be = std::string(low) == "CMPBEs";
        snprintf(buf, sizeof buf, order, first, eq, low, be ? "MOVs " : "", low, low);
        return std::string(buf);
    };
    const std::string lt = Ordered("CMPLs", "CMPEs", "CMPBs"), le = Ordered("CMPLs", "CMPLEs", "CMPBEs"),
                      b = Ordered("CMPBs", "CMPBEs", "CMPBs"), be = Ordered("CMPBs", "CMPBEs", "CMPBEs");
    const std::string eq = "END ENTER GETFMT GETFMT GETFMT GETFMT CMPEs BRANCH END ENTER CMPEs END ENTER MERGEs "
                           "END ENTER STOP";
    const Case cases[] = {
        {IRV7N_OP_CMPEd, kReg, 0, eq.c_str(), 2},
        {IRV7N_OP_CMPLd, kReg, 0, lt.c_str(), 3},
        {IRV7N_OP_CMPLEd, kReg, 0, le.c_str(), 3},
        {IRV7N_OP_CMPBd, kReg, 0, b.c_str(), 3},
        {IRV7N_OP_CMPBEd, kReg, 0, be.c_str(), 3},
        // A constant gives its two words; the same operand its halves once.
        {IRV7N_OP_CMPBd, kConst, (1ull << 32) + 5, nullptr, 3},
        {IRV7N_OP_CMPLd, kConst, (uint64_t)-3, nullptr, 3},
        {IRV7N_OP_CMPEd, kSame, 0, nullptr, 2},
        {IRV7N_OP_CMPLEd, kSame, 0, nullptr, 3},
        // Constants the compares cannot hold go into registers: any in front, wide ones behind.
        {IRV7N_OP_CMPLd, kConst, 0x123456789ABCDEF0ull, nullptr, 3},
        {IRV7N_OP_CMPBd, kConstFirst, 0x80000000FFFFFFFFull, nullptr, 3},
        {IRV7N_OP_CMPEd, kConstFirst, 0x12345678ull, nullptr, 2},
        // The sign test reads one half only without optimisation; with it, the general form.
        {IRV7N_OP_CMPLd, kConst, 0, nullptr, 3, 1},
    };
    const uint64_t values[] = {0,           1,           2,          0xFFFFFFFFull, 0x100000000ull, 0x7FFFFFFFull,
                               0x80000000ull, 0x500000003ull, 0x500000005ull, (uint64_t)-1, (uint64_t)-3,
                               (uint64_t)INT64_MIN, (uint64_t)INT64_MAX, (1ull << 32) + 5, 0xFFFFFFFF00000000ull};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(irv7n_OperNameAttrTable[c.name].name) + " kind " + std::to_string(c.kind));
        Cpu("ultrasparc3");
        Body bd = Make(c.name, c.kind, c.c);
        void* split = bd.start->block;
        Expand(bd.cmp, c.is_opt);
        if (c.names != nullptr) EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Unsound(), "");
        EXPECT_EQ(Linked(split), "");
        EXPECT_EQ(exp_NeedCorrectProfile, 1u);
        unsigned getfmts = 0;
        for (irv7n_Oper_r* o = enter_; o != nullptr; o = o->next)
            getfmts += irv7n_GetOperName(o) == IRV7N_OP_GETFMT;
        EXPECT_EQ(getfmts, c.kind == kReg ? 4u : 2u);
        // The merge reads a compare of the low halves, which precedes it on the chain.
        irv7n_Operand_r* pa = irv7n_GetOperArg(bd.use, 3);
        ASSERT_TRUE(pa->descr >> 31);
        irv7n_Oper_r* kept = irv7nopt_GetEdgeDefOper(pa);
        EXPECT_EQ(irv7n_GetOperandReg(kept->resultsList), irv7n_GetOperandReg(&bd.p));
        EXPECT_NE(irv7n_GetOperandType(kept->argsList), IRV7N_OPND_GLOBAL);
        if (c.kind == kConst && c.c == (1ull << 32) + 5) {
            // The high compare reads the upper word, the low one the lower, as immediates.
            irv7n_Oper_r* first = bd.start->next;
            while (irv7n_GetOperName(first) == IRV7N_OP_GETFMT)
                first = first->next;
            EXPECT_EQ(Read(irv7n_GetOperArg(first, 2)), (uint64_t)(int64_t)(int32_t)(c.c >> 32));
            EXPECT_EQ(Read(irv7n_GetOperArg(kept, 2)) & 0xFFFFFFFFull, c.c & 0xFFFFFFFFull);
        }
        void* join = bd.use->block;
        // The merge waits for the final expansion, which also builds wide constants; then all can
        // be issued.
        irv7nopt_DeleteOper(bd.use);
        std::vector<irv7n_Oper_r*> wide;
        for (irv7n_Oper_r* o = enter_; o != nullptr; o = o->next)
            if (irv7n_GetOperName(o) == IRV7N_OP_MOVs && irv7n_IsOperandConst(o->argsList)) wide.push_back(o);
        for (irv7n_Oper_r* o : wide)
            exp_ExpandOper(o);
        EXPECT_EQ(Unissuable(), "");
        // frimo64 holds a 64-bit value in one register; the halves are registers of their own in
        // frimo only, where these compares are expanded.
        if (!kFrimo32) continue;
        for (uint64_t va : values) {
            for (uint64_t vb : values) {
                if (c.kind == kConst) vb = c.c;
                if (c.kind == kSame) vb = va;
                if (c.kind == kConstFirst) va = c.c;
                regs_.clear();
                evalFault_.clear();
                if (c.kind != kConstFirst) SetPair(bd.x, va);
                if (c.kind == kReg || c.kind == kConstFirst) SetPair(bd.y, vb);
                int passed = RunTo(split, join);
                ASSERT_EQ(evalFault_, "");
                EXPECT_LE(passed, c.nodes);
                EXPECT_EQ(regs_[irv7n_GetOperandReg(&bd.p)] & 1, Expected(c.name, va, vb) ? 1u : 0u)
                    << std::hex << va << " " << vb;
                if (c.kind == kConst || c.kind == kSame) break;
            }
            if (c.kind == kConstFirst) break;
        }
    }
}

// The middle expansion's node walk meets a second compare in the join the first one made and
// expands it there; each result is right on every path.
TEST_F(ExpCompareGraphTest, MiddleExpansionWalksIntoTheJoin)
{
    irv7n_Oper_r* start = CloseBlock(enter_);
    irv7n_Operand_r x = Reg(8, false), y = Reg(8, false), p1 = Reg(4, false), p2 = Reg(4, false);
    Op(IRV7N_OP_CMPLd, {x, y}, {p1});
    Op(IRV7N_OP_CMPEd, {x, y}, {p2});
    irv7n_Oper_r* last = CloseBlock(start);
    CloseBlock(last, true);
    Graph({enter_, start, last});
    void* split = start->block;
    exp_ExpandMacroOpersMiddle(graph_, 0);
    if (!kFrimo32) {
        // frimo64 compares 64 bits directly.
        EXPECT_EQ(BlockNames(start), "CMPLd CMPEd");
        return;
    }
    EXPECT_EQ(Unsound(), "");
    EXPECT_EQ(Unissuable(), "");
    EXPECT_EQ(Linked(split), "");
    unsigned nodes = 0, cmp64 = 0;
    for (irv7n_Oper_r* o = enter_; o != nullptr; o = o->next) {
        nodes += irv7n_GetOperName(o) == IRV7N_OP_ENTER;
        cmp64 += irv7n_GetOperName(o) == IRV7N_OP_CMPLd || irv7n_GetOperName(o) == IRV7N_OP_CMPEd;
    }
    // The start, the split node, four of the ordering form and its join, the equality's node and
    // its join, the stop.
    EXPECT_EQ(nodes, 10u);
    EXPECT_EQ(cmp64, 0u);
    const uint64_t values[] = {0, 5, 0x100000000ull, (uint64_t)-1, 0x80000000ull, (uint64_t)INT64_MIN};
    for (uint64_t va : values) {
        for (uint64_t vb : values) {
            regs_.clear();
            SetPair(x, va);
            SetPair(y, vb);
            RunTo(split, cfg_GetGraphStop(graph_));
            ASSERT_EQ(evalFault_, "");
            EXPECT_EQ(regs_[irv7n_GetOperandReg(&p1)] & 1, (int64_t)va < (int64_t)vb ? 1u : 0u) << va << " " << vb;
            EXPECT_EQ(regs_[irv7n_GetOperandReg(&p2)] & 1, va == vb ? 1u : 0u) << va << " " << vb;
        }
    }
}

// With a profile, three quarters of the split node's count leave it where the high halves are
// not less, and the test of equal high halves halves that again; the high-less path keeps the
// rest.
TEST_F(ExpCompareGraphTest, ProfileFollowsTheHighHalves)
{
    Body bd = Make(IRV7N_OP_CMPLd, kReg);
    state_SetStateValue(proc_->states, CFG_PROC_STATE_PROFILE, 1);
    void* split = bd.start->block;
    cfg_SetNodeCounter(split, 100.0);
    cfg_SetEdgeCounter(cfg_GetNodeFirstSucc(split), 100.0);
    cfg_SetEdgeProb(cfg_GetNodeFirstSucc(split), 1.0);
    Expand(bd.cmp);
    // Edges by their targets' operations, tenths of counts.
    std::string got;
    auto Note = [&](void* e, const std::string& from) {
        void* to = cfg_GetEdgeTarget(e);
        std::string names = from + BlockNames((irv7n_Oper_r*)cfg_GetNodeFirstOper(to));
        got += names + ": " + std::to_string((int)(cfg_GetEdgeCounter(e) * 10)) + "; ";
        return names;
    };
    for (void* e = cfg_GetNodeFirstSucc(split); e != nullptr; e = cfg_GetNextSucc(e)) {
        std::string names = Note(e, "");
        for (void* f = cfg_GetNodeFirstSucc(cfg_GetEdgeTarget(e)); f != nullptr; f = cfg_GetNextSucc(f))
            Note(f, names + " > ");
    }
    EXPECT_EQ(got, "CMPEs BRANCH: 750; CMPEs BRANCH > CMPBs BRANCH: 375; CMPEs BRANCH > CMPBs BRANCH: 375; "
                   "CMPBs: 250; CMPBs > MERGEs: 250; ");
}

using ExpCompareDeathTest = ExpCompareTest;

TEST_F(ExpCompareDeathTest, OtherNamesAreRefused)
{
    irv7n_Operand_r x = VReg(8), y = VReg(8), s = VReg(4);
    irv7n_Oper_r* other = Op(IRV7N_OP_CMPLs, {x, y}, {s});
    EXPECT_DEATH(exp_ExpandSparcCMPd(other, Phase(EXP_PHASE_MIDDLE)), "64-bit compare of unknown name");
}

} // namespace
