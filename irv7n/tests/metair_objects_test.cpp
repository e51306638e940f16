// The meta IR's variables and constants at both levels, equal storage of register variables, and
// the bounds of a block found from any of its operations.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include <deque>

#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/metair_init.h"
#include "wuq/wuq_class.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_objects.h"
#include "irv7n/irv7nopt_spaces.h"
#include "support/list.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"

namespace {

class MetaObjectsTest : public OptFixture {
protected:
    void SetUp() override
    {
        OptFixture::SetUp();
        wuq_Init();
        layouts_ = irv7n_NewLayoutPool();
    }
    void TearDown() override
    {
        metair_IRType = (vusko_IRType_t)4;
        OptFixture::TearDown();
    }
    wuq_Obj_r* Var(int kind, uint32_t loc = 0, int size = 4, void* cls = nullptr)
    {
        objs_.push_back({});
        wuq_Obj_r* o = &objs_.back();
        o->cls = cls != nullptr ? cls : wuq_SInt32Class;
        if (kind < 0) return o;
        irv7n_Layout_r* l = irv7n_NewLayout(layouts_, "test");
        l->locKind = (uint8_t)kind;
        l->loc = loc;
        l->size = size;
        o->llir_layout = l;
        return o;
    }
    mem_Pool_r* layouts_ = nullptr;
    std::deque<wuq_Obj_r> objs_;
};

TEST_F(MetaObjectsTest, WhereVariablesLiveAtEachLevel)
{
    struct Case {
        int kind; // -1 no layout
        int no, reg, phys, predct, aareg, mem;
    };
    const Case cases[] = {
        {-1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0},  {1, 0, 1, 0, 0, 0, 0},  {3, 0, 1, 1, 0, 0, 0},
        {7, 0, 1, 0, 1, 0, 0},  {15, 0, 1, 0, 0, 1, 0}, {19, 0, 0, 0, 0, 0, 1}, {20, 0, 0, 0, 0, 0, 1},
    };
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    for (const Case& c : cases) {
        wuq_Obj_r* v = Var(c.kind, 5);
        EXPECT_EQ(metair_IsObjLayoutNo(v), c.no) << c.kind;
        EXPECT_EQ(metair_IsObjLayoutRegister(v), c.reg) << c.kind;
        EXPECT_EQ(metair_IsObjLayoutPhysReg(v), c.phys) << c.kind;
        EXPECT_EQ(metair_IsObjLayoutPredct(v), c.predct) << c.kind;
        EXPECT_EQ(metair_IsObjLayoutAAReg(v), c.aareg) << c.kind;
        EXPECT_EQ(metair_IsObjLayoutMem(v), c.mem) << c.kind;
        EXPECT_EQ(metair_IsObjLayoutCTPReg(v), 0);
    }
    EXPECT_EQ(metair_GetObjPredctAddr(Var(7, 9)), 9);
    // At wuq only memory is told apart: a local register candidate is not in memory.
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    wuq_Obj_r* local = Var(1);
    local->marks_a |= WUQ_OBJA_AUTO;
    EXPECT_EQ(metair_IsObjLayoutRegister(local), 0);
    EXPECT_EQ(metair_IsObjLayoutMem(local), 0);
    local->marks_d |= WUQ_OBJD_ADDR_TAKEN;
    EXPECT_EQ(metair_IsObjLayoutMem(local), 1);
    EXPECT_EQ(metair_IsObjLayoutMem(Var(1)), 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(metair_GetObjPredctAddr(Var(7, 9)), "needs the irv7n level");
    metair_IRType = (vusko_IRType_t)4;
    EXPECT_DEATH(metair_IsObjLayoutMem(local), "neither wuq nor irv7n");
}

TEST_F(MetaObjectsTest, ArrayStridesConstantsAndEqualStorage)
{
    wuq_Obj_r* m = Var(-1, 0, 0, wuq_NewClassArray(wuq_NewClassArray(wuq_SInt32Class, 4), 3));
    unsigned long size = 0;
    EXPECT_EQ(metair_FindObjArrayDimSize(m, 1, &size), 1);
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(metair_FindObjArrayDimSize(m, 2, &size), 1);
    EXPECT_EQ(size, 4u);
    void* one = const_MakeIntConst(64, 1);
    void* two = const_MakeIntConst(64, 2);
    EXPECT_EQ(metair_IsConstsEQ(one, one), 0);
    EXPECT_EQ(metair_IsConstsEQ(one, two), 1);
    EXPECT_EQ(metair_IsConstsEQ(one, const_MakeIntConst(64, 1)), 0);
    EXPECT_EQ(metair_IsConstGrt(two, one), 0);
    EXPECT_EQ(metair_IsConstLes(two, one), 1);
    // Registers: the wider variable's range must start where the narrower one's aligns down.
    wuq_Obj_r* q = Var(IRV7N_OPND_FLOAT, 4, 16);
    EXPECT_EQ(irv7nopt_IsObjsEQ(q, Var(IRV7N_OPND_FLOAT, 6, 4)), 1);
    EXPECT_EQ(irv7nopt_IsObjsEQ(Var(IRV7N_OPND_FLOAT, 6, 4), q), 1);
    EXPECT_EQ(irv7nopt_IsObjsEQ(q, Var(IRV7N_OPND_FLOAT, 9, 4)), 0);
    EXPECT_EQ(irv7nopt_IsObjsEQ(Var(IRV7N_OPND_FLOAT, 6, 4), Var(IRV7N_OPND_FLOAT, 6, 4)), 0);
    EXPECT_EQ(irv7nopt_IsObjsEQ(q, Var(IRV7N_OPND_VIRT_FLOAT, 4, 4)), 0);
    EXPECT_EQ(irv7nopt_IsObjsEQ(q, q), 1);
    EXPECT_EQ(irv7nopt_GetObjLayoutSize(q), 16);
    EXPECT_EQ(irv7nopt_GetObjLayoutSize(Var(-1)), -1);
}

TEST_F(MetaObjectsTest, BlockBoundsFromAnyOperation)
{
    irv7n_Oper_r* a = Op(IRV7N_OP_NULL_OP, {}, {});
    irv7n_Oper_r* b = Op(IRV7N_OP_NULL_OP, {}, {});
    irv7n_Oper_r* stop = Op(IRV7N_OP_STOP, {}, {});
    irv7nopt_SetBlockPair(enter_, stop);
    for (irv7n_Oper_r* o : {enter_, a, b, stop}) {
        EXPECT_EQ(irv7nopt_GetBlockBeg(o), enter_);
        EXPECT_EQ(irv7nopt_GetBlockEnd(o), stop);
    }
    int other = 0;
    stop->block = &other;
    irv7nopt_MoveOperInBlock(a, stop);
    EXPECT_EQ(b->next, a);
    EXPECT_EQ(a->next, stop);
    EXPECT_EQ(a->block, &other);
    // An operation whose chain runs out before a block end is a broken precondition.
    irv7n_Oper_r* loose = irv7nopt_MakeOper0(ir_, IRV7N_OP_NULL_OP, nullptr);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(irv7nopt_GetBlockBeg(loose), "chain ends outside a block");
    irv7nopt_DeleteOper(loose);
}

TEST_F(MetaObjectsTest, DefUseGraphsMadeOnceFoundAndDeleted)
{
    wuq_Proc_r proc = {};
    proc.irv7n = ir_;
    irv7n_GetIRRec(ir_)->proc = &proc;
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    void* g = metair_CreateDUGraph(&proc, 80, 64);
    EXPECT_EQ(g, ir_);
    mem_Pool_r* nodes = irv7nopt_GetDUGraphNodesPool(ir_);
    EXPECT_NE(nodes, nullptr);
    EXPECT_EQ(metair_CreateDUGraph(&proc, 80, 64), g);
    EXPECT_EQ(irv7nopt_GetDUGraphNodesPool(ir_), nodes);
    EXPECT_EQ(metair_GetProcDUGraph(&proc), g);
    EXPECT_EQ(wuq_GetProcState(&proc, WUQ_PROC_STATE_DU_GRAPH), 1u);
    // A cycle through one data-flow edge (def to use) and one def-use edge (use back to def).
    irv7n_Operand_r r = VReg(4);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVs, {Const(1)}, {r});
    irv7n_Oper_r* use = Op(IRV7N_OP_ADDs, {r, Const(1)}, {VReg(4)});
    irv7n_Operand_r* df = irv7nopt_MakeDepDF(def, use, 1);
    EXPECT_EQ(irv7nopt_IsEdgeDF(df), 1);
    void* du = irv7nopt_MakeDUEdge(ir_, use, def);
    EXPECT_EQ(irv7nopt_IsEdgeDF(du), 0);
    void* node = irv7nopt_NewDUNode(ir_);
    void* fromNode = irv7nopt_MakeDUEdge(ir_, node, def);
    // The meta pools are those the graph's nodes and def-use edges come from.
    EXPECT_EQ(metair_GetDUGraphNodesPool(g), mem_GetEntryPool(node));
    EXPECT_EQ(metair_GetDUGraphEdgesPool(g), mem_GetEntryPool(fromNode));
    list_Unit_r* sccs = metair_FindDUFSCC(g, 0);
    int cycles = 0;
    for (list_Unit_r* u = list_First(sccs); u != nullptr; u = u->next) {
        list_Unit_r* members = (list_Unit_r*)list_GetRef(u);
        int n = 0;
        bool hasDef = false, hasUse = false;
        for (list_Unit_r* m = list_First(members); m != nullptr; m = m->next, n++) {
            hasDef |= list_GetRef(m) == def;
            hasUse |= list_GetRef(m) == use;
        }
        cycles += n == 2 && hasDef && hasUse;
    }
    EXPECT_EQ(cycles, 1);
    unsigned marker = irv7nopt_NewMarker(ir_);
    EXPECT_EQ(irv7nopt_IsDUGNodeMarked(node, marker), 0);
    irv7nopt_SetDUGNodeMarker(node, marker);
    EXPECT_EQ(irv7nopt_IsDUGNodeMarked(node, marker), 1);
    irv7nopt_FreeMarker(marker, ir_);
    // Deleting takes the nodes out of the graph and the def-use edges off the operations.
    metair_DeleteDUGraph(g);
    EXPECT_EQ(irv7nopt_GetDUGraphNodesPool(ir_), nullptr);
    EXPECT_EQ(graph_GetNodeFirstEdgeInSpace(use, GRAPH_DIR_SUCC, 2), nullptr);
    for (void* x = graph_GetFirstNode(ir_); x != nullptr; x = graph_GetNextNode(x))
        EXPECT_NE(x, node);
    metair_SetIRDUGraph(ir_, nullptr);
    EXPECT_EQ(metair_GetProcDUGraph(&proc), nullptr);
    // At wuq the procedure keeps its own.
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    int dug = 0;
    metair_SetIRDUGraph(&proc, &dug);
    EXPECT_EQ(metair_GetProcDUGraph(&proc), &dug);
    irv7n_GetIRRec(ir_)->proc = nullptr;
    ExpectSound();
}

TEST_F(MetaObjectsTest, MainDataOfAProcedureAtEachLevel)
{
    void* module = wuq_NewModule("m.c", WUQ_LANG_C);
    void* obj = wuq_NewStaticObj("f", wuq_NewClassFunc(wuq_VoidClass, 0), module, (wuq_ScopeType_t)0, 0);
    wuq_Proc_r* proc = (wuq_Proc_r*)wuq_NewProc(obj, 0, 0);
    int dug = 0;
    proc->dug = &dug;
    proc->irv7n = ir_;
    metair_MainData_t d = {};
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    metair_InitMainData(&d, proc);
    EXPECT_EQ(d.module, module);
    EXPECT_EQ(d.proc, proc);
    EXPECT_EQ(d.form, proc);
    EXPECT_EQ(d.duGraph, &dug);
    EXPECT_EQ(d.cfg, nullptr);
    EXPECT_EQ(d.loopTree, nullptr);
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    metair_InitMainData(&d, proc);
    EXPECT_EQ(d.form, ir_);
    EXPECT_EQ(d.duGraph, nullptr);
    proc->irv7n = nullptr;
}

TEST_F(MetaObjectsTest, ClassesOfOperationResults)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    // A multiply keeps integer results even where the description marks floating operands.
    mdes_sparc_OperNameAttrTable[IRV7N_OP_MULs].operandsDescr = 9;
    struct Case {
        const char* what;
        irv7n_Oper_r* op;
        void* cls;
        void* ext;
    };
    const Case cases[] = {
        {"add 32", Op(IRV7N_OP_ADDs, {VReg(4), Const(1)}, {VReg(4)}), wuq_SInt32Class, wuq_SInt32Class},
        {"add 64", Op(IRV7N_OP_ADDd, {VReg(8), Const(1, 8)}, {VReg(8)}), wuq_SInt64Class, wuq_SInt64Class},
        {"compare", Op(IRV7N_OP_CMPEs, {VReg(4), Const(1)}, {VReg(4, IRV7N_OPND_VIRT_PRED)}), wuq_BoolClass,
         wuq_BoolClass},
        {"floating move", Op(IRV7N_OP_FMOVd, {VReg(8, IRV7N_OPND_VIRT_FLOAT)}, {VReg(8, IRV7N_OPND_VIRT_FLOAT)}),
         wuq_Float64Class, wuq_Float64Class},
        {"move into a float register", Op(IRV7N_OP_MOVd, {VReg(8)}, {VReg(8, IRV7N_OPND_VIRT_FLOAT)}),
         wuq_Float64Class, wuq_SInt64Class},
        {"move into an integer register", Op(IRV7N_OP_MOVd, {VReg(8)}, {VReg(8)}), wuq_SInt64Class,
         wuq_SInt64Class},
        {"multiply", Op(IRV7N_OP_MULs, {VReg(8), VReg(8)}, {VReg(8)}), wuq_SInt64Class, wuq_SInt64Class},
        {"store", Op(IRV7N_OP_STW, {VReg(4), VReg(8), Const(0, 8)}, {}), wuq_SInt32Class, wuq_SInt32Class},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(metair_GetOperResClass(c.op), c.cls) << c.what;
        EXPECT_EQ(metair_GetOperResClassExt(c.op), c.ext) << c.what;
    }
    // At the wuq level the operation's own class.
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    wuq_Oper_r w = {};
    w.cls = wuq_SInt16Class;
    EXPECT_EQ(metair_GetOperResClass(&w), wuq_SInt16Class);
    EXPECT_EQ(metair_GetOperResClassExt(&w), wuq_SInt16Class);
}

} // namespace
