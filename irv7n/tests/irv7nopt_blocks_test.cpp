// Blocks of the optimiser's form: chains cut into paired delimiters, blocks made, split and
// deleted with their pairing kept, and block data-flow graphs that link each use to the nearest
// earlier definition and come apart again with exact counters.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include <map>
#include <sstream>

#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/hash.h"

namespace {

class OptBlocksTest : public OptFixture {
protected:
    static irv7n_OperName_t Name(const std::string& w)
    {
        for (unsigned n = 0; n < MDES_OPER_NAMES; n++)
            if (w == irv7n_OperNameAttrTable[n].name) return (irv7n_OperName_t)n;
        ADD_FAILURE() << "no operation " << w;
        return IRV7N_OP_NULL_OP;
    }
    // A chain after the fixture's ENTER from words: a name, "CALL*" a call marked to let control
    // return twice, "ENTER!" an entry whose label is referenced, "USE" a move of out register 0.
    irv7n_Oper_r* Chain(const std::string& words)
    {
        std::istringstream in(words);
        std::string w;
        irv7n_Oper_r* first = nullptr;
        while (in >> w) {
            irv7n_Oper_r* op;
            if (w == "USE") {
                op = Op(IRV7N_OP_MOVs, {Reg(IRV7N_OPND_OUT, 0, 4)}, {Reg(IRV7N_OPND_IN_LOCAL, 5, 4)});
            } else {
                bool star = w.back() == '*', bang = w.back() == '!';
                if (star || bang) w.pop_back();
                op = irv7nopt_MakeOper0(ir_, Name(w), Last());
                if (star) irv7nopt_SetOperInduceGlobalEntry(op, 1);
                if (bang) irv7n_SetOperLabelReferenced(op, true);
            }
            op->block = &block_;
            if (first == nullptr) first = op;
        }
        return first;
    }
    // The chain from first as words; a referenced entry is "ENTER!".
    static std::string Words(irv7n_Oper_r* first)
    {
        std::string s;
        for (irv7n_Oper_r* o = first; o != nullptr; o = o->next) {
            s += std::string(s.empty() ? "" : " ") + irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
            if (irv7n_GetOperName(o) == IRV7N_OP_ENTER && irv7n_IsOperLabelReferenced(o)) s += "!";
        }
        return s;
    }
    // Every entry is paired with the next END or STOP and nothing lies outside a block.
    static std::string PairingFault(irv7n_Oper_r* first)
    {
        irv7n_Oper_r* open = nullptr;
        for (irv7n_Oper_r* o = first; o != nullptr; o = o->next) {
            unsigned n = irv7n_GetOperName(o);
            if (n == IRV7N_OP_ENTER || n == IRV7N_OP_BEGPROC) {
                if (open != nullptr) return "entry inside an open block";
                open = o;
            } else if (n == IRV7N_OP_END || n == IRV7N_OP_STOP) {
                if (open == nullptr) return "block end with no entry";
                if (irv7nopt_GetBlockPair(open) != o || irv7nopt_GetBlockPair(o) != open) return "unpaired block";
                open = nullptr;
            } else if (open == nullptr) {
                return "operation outside a block";
            }
        }
        return open == nullptr ? "" : "block left open";
    }
    int block_ = 0;
};

TEST_F(OptBlocksTest, ChainsAreCutIntoPairedBlocks)
{
    struct Case {
        const char* chain;
        const char* blocks;
    };
    const Case cases[] = {
        {"BEGPROC NULL_OP BRANCH NULL_OP STOP", "BEGPROC END ENTER NULL_OP BRANCH END ENTER NULL_OP STOP"},
        {"BEGPROC ENTER NULL_OP RETURN END ENTER NULL_OP STOP",
         "BEGPROC END ENTER NULL_OP RETURN END ENTER NULL_OP STOP"},
        {"BEGPROC NULL_OP CALL USE NULL_OP STOP", "BEGPROC END ENTER NULL_OP CALL MOVs END ENTER NULL_OP STOP"},
        {"BEGPROC NULL_OP CALL* USE STOP", "BEGPROC END ENTER NULL_OP CALL END ENTER! END ENTER MOVs STOP"},
        {"BEGPROC NULL_OP CALL* ENTER NULL_OP STOP", "BEGPROC END ENTER NULL_OP CALL END ENTER! END ENTER NULL_OP STOP"},
        {"BEGPROC NULL_OP END ENTER NULL_OP STOP", "BEGPROC END ENTER NULL_OP END ENTER NULL_OP STOP"},
        {"BEGPROC NULL_OP ENTER NULL_OP STOP", "BEGPROC END ENTER NULL_OP END ENTER NULL_OP STOP"},
        {"BEGPROC NULL_OP ENTER! NULL_OP STOP", "BEGPROC END ENTER NULL_OP END ENTER! END ENTER NULL_OP STOP"},
        {"BEGPROC NULL_OP IBRANCH RETURN STOP", "BEGPROC END ENTER NULL_OP IBRANCH END ENTER RETURN END ENTER STOP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        irv7n_Oper_r* first = Chain(c.chain);
        EXPECT_EQ(irv7nopt_CreateBlocks(ir_, first, nullptr), ir_);
        EXPECT_EQ(Words(first), c.blocks);
        EXPECT_EQ(PairingFault(first), "");
        for (irv7n_Oper_r* o = first; o != nullptr; o = o->next) {
            EXPECT_EQ(o->block, &block_) << irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
            if (irv7nopt_IsOperInduceGlobalEntry(o)) ADD_FAILURE() << "mark left on a call";
        }
        while (enter_->next != nullptr)
            irv7nopt_DeleteOper(enter_->next);
    }
}

TEST_F(OptBlocksTest, NewDeletedAndSplitBlocksKeepThePairing)
{
    irv7n_Oper_r* first = Chain("BEGPROC NULL_OP BRANCH NULL_OP STOP");
    irv7nopt_CreateBlocks(ir_, first, nullptr);
    // A new block is two paired operations on no chain.
    irv7n_Oper_r* nb = irv7nopt_NewBlock(ir_, IRV7N_OP_END, "test");
    EXPECT_EQ(Words(nb), "ENTER END");
    EXPECT_EQ(nb->prev, nullptr);
    EXPECT_EQ(PairingFault(nb), "");
    std::vector<irv7n_Oper_r*> seen;
    static std::vector<irv7n_Oper_r*>* sink;
    sink = &seen;
    irv7nopt_DeleteBlock(nb, [](irv7n_Oper_r* op) { sink->push_back(op); }, "test");
    EXPECT_EQ(seen.size(), 2u);

    // Split the middle block before its BRANCH, with a data-flow edge across the cut.
    irv7n_Oper_r* enter = first->next->next;
    irv7n_Operand_r r = VReg(4);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVs, {Const(1)}, {r}, enter);
    irv7n_Oper_r* local = Op(IRV7N_OP_MOVs, {Const(2)}, {VReg(4)}, def);
    irv7n_Oper_r* use = Op(IRV7N_OP_ADDs, {r, r}, {VReg(4)}, local);
    irv7n_Oper_r* use2 = Op(IRV7N_OP_ADDs, {*local->resultsList, Const(3)}, {VReg(4)}, use);
    irv7nopt_CreateBlockDFGraph(enter);
    EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(def), 2);
    static int reported;
    reported = 0;
    irv7n_Oper_r* second = irv7nopt_SplitBlock(enter, use, [](void*, irv7n_Oper_r*, irv7n_Oper_r*, void*) { reported++; });
    EXPECT_EQ(Words(first), "BEGPROC END ENTER MOVs MOVs END");
    EXPECT_EQ(Words(second), "ENTER ADDs ADDs NULL_OP BRANCH END ENTER NULL_OP STOP");
    EXPECT_EQ(PairingFault(first), "");
    EXPECT_EQ(PairingFault(second), "");
    EXPECT_EQ(reported, 3);
    EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(def), 0);
    EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(local), 0);
    (void)use2;
    // Splitting right after an entry leaves an empty first block.
    irv7n_Oper_r* third = irv7nopt_SplitBlock(second, second->next, nullptr);
    EXPECT_EQ(Words(second), "ENTER END");
    EXPECT_EQ(PairingFault(third), "");
    // Relink the pieces and delete the middle block, the STOP-ended one last.
    irv7n_Oper_r* tail = first;
    while (tail->next != nullptr)
        tail = tail->next;
    irv7nopt_LinkOpers(tail, second);
    irv7nopt_LinkOpers(second->next, third);
    irv7nopt_DeleteBlock(third, nullptr, "test");
    EXPECT_EQ(Words(first), "BEGPROC END ENTER MOVs MOVs END ENTER END ENTER NULL_OP STOP");
    irv7n_Oper_r* last = Last();
    irv7nopt_DeleteBlock(irv7nopt_GetBlockPair(last), nullptr, "test");
    EXPECT_EQ(Words(first), "BEGPROC END ENTER MOVs MOVs END ENTER END");
    ExpectSound();
}

TEST_F(OptBlocksTest, MovedOperationsTakeTheirNewBlock)
{
    int other = 0;
    irv7n_Oper_r* a = Op(IRV7N_OP_NULL_OP, {}, {});
    irv7n_Oper_r* b = Op(IRV7N_OP_NULL_OP, {}, {});
    irv7n_Oper_r* c = Op(IRV7N_OP_NULL_OP, {}, {});
    a->block = &other;
    RecordAll();
    EXPECT_EQ(irv7nopt_MoveOper(c, b), c);
    EXPECT_EQ(a->next, c);
    EXPECT_EQ(c->next, b);
    EXPECT_EQ(b->next, nullptr);
    EXPECT_EQ(c->block, &other);
    ASSERT_FALSE(g_optEvents.empty());
    EXPECT_EQ(g_optEvents[0].type, 2u);
    EXPECT_EQ(g_optEvents[0].partner, &other);
    list_Unit_r* list = list_New(nullptr);
    list_InsRef(list, b);
    irv7nopt_MoveOpersBeforeOper(a, list);
    EXPECT_EQ(Words(enter_), "ENTER NULL_OP NULL_OP NULL_OP");
    EXPECT_EQ(enter_->next, b);
    EXPECT_EQ(list_First(list)->data[1].ref, nullptr);
    list_DeleteDir(list, 0);
}

// The expected source of every argument: the nearest earlier definition of its register in the
// block, forgotten across a call for out register 1 (not the stack pointer) and across
// inline assembly for its results.
TEST_F(OptBlocksTest, BlockDataFlowGraphLinksEachUseToTheNearestDefinition)
{
    irv7n_Operand_r v = VReg(4), w = VReg(8), o1 = Reg(IRV7N_OPND_OUT, 1, 4), sp = Reg(IRV7N_OPND_OUT, 6, 8);
    irv7n_Operand_r g0 = Reg(IRV7N_OPND_GLOBAL, 0, 4);
    irv7n_Oper_r* enter = Op(IRV7N_OP_ENTER, {}, {});
    irv7n_Oper_r* d1 = Op(IRV7N_OP_MOVs, {Const(1)}, {v});
    irv7n_Oper_r* d2 = Op(IRV7N_OP_MOVs, {Const(2)}, {v});
    irv7n_Oper_r* dw = Op(IRV7N_OP_MOVd, {Const(2, 8)}, {w});
    irv7n_Oper_r* dsp = Op(IRV7N_OP_MOVd, {Const(2, 8)}, {sp});
    irv7n_Oper_r* do1 = Op(IRV7N_OP_MOVs, {Const(3)}, {o1});
    irv7n_Oper_r* dg0 = Op(IRV7N_OP_MOVs, {Const(3)}, {g0});
    Op(IRV7N_OP_CALL, {}, {});
    irv7n_Oper_r* u1 = Op(IRV7N_OP_ADDs, {v, o1}, {VReg(4)});
    irv7n_Oper_r* u2 = Op(IRV7N_OP_ADDd, {w, sp}, {VReg(8)});
    irv7n_Oper_r* u3 = Op(IRV7N_OP_ADDs, {g0, v}, {v});
    irv7n_Oper_r* u4 = Op(IRV7N_OP_ADDs, {v, Const(1)}, {VReg(4)});
    irv7n_Oper_r* end = Op(IRV7N_OP_END, {}, {});
    irv7n_Oper_r* after = Op(IRV7N_OP_ADDs, {v, v}, {VReg(4)});
    irv7nopt_SetBlockPair(enter, end);
    (void)d1;
    (void)do1;
    (void)dg0;
    irv7nopt_CreateBlockDFGraph(enter);
    auto src = [](irv7n_Oper_r* op, int n) -> irv7n_Oper_r* {
        irv7n_Operand_r* a = irv7n_GetOperArg(op, n);
        return (a->descr >> 31) ? irv7nopt_GetEdgeDefOper(a) : nullptr;
    };
    EXPECT_EQ(src(u1, 1), d2);
    EXPECT_EQ(src(u1, 2), nullptr);
    EXPECT_EQ(src(u2, 1), dw);
    EXPECT_EQ(src(u2, 2), irv7n_GetOperandReg(&sp) == irv7n_GetIRLayoutSPReg(ir_) ? dsp : nullptr);
    EXPECT_EQ(src(u3, 1), nullptr);
    EXPECT_EQ(src(u3, 2), d2);
    EXPECT_EQ(src(u4, 1), u3);
    EXPECT_EQ(src(after, 1), nullptr);
    ExpectSound();
    // Built twice, the graph stays the same; deleted, every argument is plain again.
    irv7nopt_CreateBlockDFGraph(enter);
    EXPECT_EQ(src(u4, 1), u3);
    irv7nopt_DeleteBlockDFGraph(enter);
    for (irv7n_Oper_r* o = enter; o != nullptr; o = o->next)
        for (irv7n_Operand_r* a = o->argsList; a != nullptr; a = a->next)
            EXPECT_EQ(a->descr >> 31, 0u);
    ExpectSound();
}

TEST_F(OptBlocksTest, TablesCarryDefinitionsAcrossBlocksUnderATag)
{
    irv7n_Operand_r v = VReg(4);
    irv7n_Operand_r f = Reg(IRV7N_OPND_FLOAT, 4, 8);
    irv7n_Oper_r* e1 = Op(IRV7N_OP_ENTER, {}, {});
    irv7n_Oper_r* d = Op(IRV7N_OP_MOVs, {Const(1)}, {v});
    irv7n_Oper_r* df = Op(IRV7N_OP_FMOVd, {Reg(IRV7N_OPND_FLOAT, 8, 8)}, {f});
    irv7n_Oper_r* x1 = Op(IRV7N_OP_END, {}, {});
    irv7n_Oper_r* e2 = Op(IRV7N_OP_ENTER, {}, {});
    irv7n_Oper_r* u = Op(IRV7N_OP_ADDs, {v, v}, {VReg(4)});
    irv7n_Oper_r* uf = Op(IRV7N_OP_FMOVd, {f}, {Reg(IRV7N_OPND_FLOAT, 10, 8)});
    irv7n_Oper_r* x2 = Op(IRV7N_OP_END, {}, {});
    irv7nopt_SetBlockPair(e1, x1);
    irv7nopt_SetBlockPair(e2, x2);
    hash_Table_r* tables[23] = {};
    irv7nopt_CreateHashTblsForDFProc(tables);
    int tag = 0, other = 0;
    irv7nopt_CreateBlockDFGraphForProc(e1, 2, tables, &tag);
    EXPECT_EQ(d->tempAttrEntries[2], &tag);
    // The second block under another tag does not see the first block's definitions.
    irv7nopt_CreateBlockDFGraphForProc(e2, 2, tables, &other);
    EXPECT_EQ(irv7n_GetOperArg(u, 1)->descr >> 31, 0u);
    // Under the same tag it does, and a later walk under another tag cuts those edges again.
    irv7nopt_CreateBlockDFGraphForProc(e1, 2, tables, &tag);
    irv7nopt_CreateBlockDFGraphForProc(e2, 2, tables, &tag);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(u, 1)), d);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(u, 2)), d);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(uf, 1)), df);
    ExpectSound();
    irv7nopt_CreateBlockDFGraphForProc(e2, 2, tables, &other);
    EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(d), 0);
    EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(df), 0);
    irv7nopt_DeleteHashTblsForDFProc(tables);
    ExpectSound();
}

} // namespace
