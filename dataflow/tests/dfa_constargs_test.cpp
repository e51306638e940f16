// Constant arguments through the def-use graph at the irv7n level: constant operands, the zero
// register, chains of moves through data-flow edges, definitions behind phi nodes, and the
// value conventions of the wrappers.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfa_constargs.h"

#include <gtest/gtest.h>

#include "dataflow/tests/dfa_v7n_fixture.h"
#include "irv7n/irv7nopt_attrs.h"
#include "irv7n/irv7nopt_ir.h"
#include "support/graph_utils.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"

namespace {

using DfaConstArgs = DfaV7nTest;

TEST_F(DfaConstArgs, ConstantsAndTheZeroRegisterNeedNoDefinition)
{
    irv7n_Operand_r k = Const(42);
    void* c = nullptr;
    EXPECT_EQ(dfa_FindArgConstInternal(nullptr, &k, 0, 0, &c), 1);
    EXPECT_EQ(const_GetIntVal(c), 42u);
    irv7n_Operand_r r = VReg(4);
    EXPECT_EQ(dfa_FindArgConstInternal(nullptr, &r, 0, 0, &c), 0);
    EXPECT_EQ(c, nullptr);
    irv7n_Operand_r g0 = Reg(IRV7N_OPND_GLOBAL, 0, 4);
    ASSERT_EQ(dfa_FindArgConstInternal(nullptr, &g0, 0, 0, &c), 1);
    EXPECT_EQ(const_GetSize(c), 32u);
    EXPECT_EQ(const_GetIntVal(c), 0u);
    // As the source of an 8-byte move the zero register is a 64-bit zero.
    irv7n_Oper_r* mov = Op(IRV7N_OP_MOVd, {Reg(IRV7N_OPND_GLOBAL, 0, 8)}, {VReg(8)});
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDd, {mov->resultsList[0], Const(1, 8)}, {VReg(8)});
    irv7nopt_MakeDepDF(mov, add, 1);
    ASSERT_EQ(dfa_FindArgConstInternal(add, Arg(add, 1), 0, 0, &c), 1);
    EXPECT_EQ(const_GetSize(c), 64u);
    EXPECT_EQ(dfa_IsOperMovConst(mov), 1);
}

TEST_F(DfaConstArgs, AddressConstantsCountOnlyWhenAllowed)
{
    irv7n_Operand_r a = Const(8);
    irv7n_SetOperandType(&a, IRV7N_OPND_LIT_ADDR);
    void* c = nullptr;
    EXPECT_EQ(dfa_IsConstArgCompileTimeConst(&a), 0);
    EXPECT_EQ(dfa_FindArgConstInternal(nullptr, &a, 0, 0, &c), 0);
    EXPECT_EQ(dfa_FindArgConstInternal(nullptr, &a, 1, 0, &c), 1);
    EXPECT_EQ(c, a.value.constant);
    uint64_t v = 9;
    EXPECT_EQ(dfa_FindArgConstBinVal(nullptr, &a, &v), 0);
    EXPECT_EQ(v, 0u);
}

// A chain of n moves through data-flow edges, the last copying 7, feeds the user.
TEST_F(DfaConstArgs, AtMost1024MovesAreLookedThrough)
{
    for (int n : {1024, 1025}) {
        irv7n_Oper_r* src = Op(IRV7N_OP_MOVs, {Const(7)}, {VReg(4)});
        for (int i = 1; i < n; i++) {
            irv7n_Oper_r* next = Op(IRV7N_OP_MOVs, {src->resultsList[0]}, {VReg(4)});
            irv7nopt_MakeDepDF(src, next, 1);
            src = next;
        }
        irv7n_Oper_r* use = Op(IRV7N_OP_ADDs, {src->resultsList[0], Const(1)}, {VReg(4)});
        irv7nopt_MakeDepDF(src, use, 1);
        int64_t v = -1;
        EXPECT_EQ(dfa_FindArgConstIntVal(use, Arg(use, 1), &v), n == 1024 ? 1 : 0) << n;
        EXPECT_EQ(v, n == 1024 ? 7 : 0) << n;
    }
}

TEST_F(DfaConstArgs, PhiNodesEndTheSearch)
{
    dfa_DUGraph_r* dug = dug_;
    irv7n_Operand_r x = Tracked(4);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVs, {Const(3)}, {x});
    irv7n_Oper_r* use = Op(IRV7N_OP_ADDs, {x, Const(1)}, {VReg(4)});
    void* obj = irv7nopt_GetOperandObj(Arg(use, 1));
    ASSERT_NE(obj, nullptr);
    int isOper = 9;
    // No def-use edge for the object: no definer.
    EXPECT_EQ(dfa_GetArgDUFPred(use, Arg(use, 1), &isOper), nullptr);
    EXPECT_EQ(isOper, 0);
    // Through a phi node whose every input is the same constant move: still no constant.
    void* phi = dfa_NewDUNode(dug, nullptr, nullptr, obj);
    dfa_MakeDUEdge(dug, def, phi, obj);
    dfa_MakeDUEdge(dug, def, phi, obj);
    void* e = dfa_MakeDUEdge(dug, phi, use, obj);
    EXPECT_EQ(dfa_GetArgDUFPred(use, Arg(use, 1), &isOper), phi);
    EXPECT_EQ(isOper, 0);
    EXPECT_EQ(dfa_GetArgDUFPredOper(use, Arg(use, 1)), nullptr);
    EXPECT_EQ(dfa_GetArgConst(use, Arg(use, 1)), nullptr);
    // Straight from the move it is found.
    graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, def);
    EXPECT_EQ(dfa_GetArgDUFPred(use, Arg(use, 1), &isOper), def);
    EXPECT_EQ(isOper, 1);
    EXPECT_EQ(dfa_IsArgConstIntSpecified(use, Arg(use, 1), 3), 1);
    EXPECT_EQ(dfa_IsArgConstSpecified(use, Arg(use, 1), 4), 0);
}

TEST_F(DfaConstArgs, FixedArgumentsReportAnOperationWithoutAnyGraph)
{
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVs, {Const(3)}, {VReg(4)});
    irv7n_Oper_r* use = Op(IRV7N_OP_ADDs, {def->resultsList[0], Const(1)}, {VReg(4)});
    irv7nopt_MakeDepDF(def, use, 1);
    int isOper = 0;
    EXPECT_EQ(dfa_GetArgDUFPred(use, Arg(use, 1), &isOper), def);
    EXPECT_EQ(isOper, 1);
}

TEST_F(DfaConstArgs, ValueConventionsOfTheWrappers)
{
    // A 32-bit integer with the top bit set: signed, unsigned and raw.
    irv7n_Operand_r neg = Const(0xfffffff0u);
    int64_t s = 0;
    uint64_t u = 0, raw = 0, lo = 1, hi = 1;
    unsigned size = 0;
    EXPECT_EQ(dfa_FindArgConstIntVal(nullptr, &neg, &s), 1);
    EXPECT_EQ(s, -16);
    EXPECT_EQ(dfa_FindArgConstUIntVal(nullptr, &neg, &u), 1);
    EXPECT_EQ(u, 0xfffffff0u);
    EXPECT_EQ(dfa_FindArgConstBinValAndSize(nullptr, &neg, &raw, &size), 1);
    EXPECT_EQ(raw, 0xfffffff0u);
    EXPECT_EQ(size, 32u);
    EXPECT_EQ(dfa_FindArgConstBinQP(nullptr, &neg, 0, &lo, &hi), 1);
    EXPECT_EQ(hi, 0u);
    EXPECT_EQ(dfa_IsArgConstBinSpecQP(nullptr, &neg, 1, 0xfffffff0u, 0), 1);
    EXPECT_EQ(dfa_GetConstBinVal(neg.value.constant, 1), 0xfffffffffffffff0ull);
    // A 32-bit float: no integer value, but its raw bits.
    irv7n_Operand_r f;
    irv7nopt_InitOperandByConst(&f, const_MakeFloatConstHost(32, 1.0), 4);
    EXPECT_EQ(dfa_FindArgConstIntVal(nullptr, &f, &s), 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(dfa_FindArgConstBinVal(nullptr, &f, &raw), 1);
    EXPECT_EQ(raw, 0x3f800000u);
    void* first = nullptr;
    void* second = &first;
    EXPECT_EQ(dfa_FindArgConstQP(nullptr, &f, 0, &first, &second), 1);
    EXPECT_EQ(second, nullptr);
}

// A load of a constant object: its initial value extended from the access size as the load
// extends it, in the load's result format; a load at an offset or wider than 8 bytes has none.
TEST_F(DfaConstArgs, LoadsOfConstantObjects)
{
    void* obj = wuq_NewStaticObj("k", wuq_SInt16Class, module_, WUQ_SCOPE_MODULE, 0);
    wuq_AsObj(obj)->marks_a = (wuq_AsObj(obj)->marks_a & ~WUQ_OBJA_DEF_MASK) | (2u << WUQ_OBJA_DEF_SHIFT);
    wuq_AsObj(obj)->def.ref = wuq_MakeConstIntHost(wuq_SInt16Class, 0xffff);
    // Both loads read a base and an offset into a 32-bit result.
    mdes_sparc_OperNameAttrTable[IRV7N_OP_SLDH].operandsDescr = 1;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_LDH].operandsDescr = 1;
    auto load = [&](unsigned name, int offset) {
        irv7n_Oper_r* l = Op(name, {VReg(8), Const(0)}, {VReg(4)});
        irv7nopt_SetOperObj(l, obj);
        irv7nopt_SetOperObjOffset(l, offset);
        return l;
    };
    void* c = nullptr;
    ASSERT_EQ(dfa_GetConstLoadConst(load(IRV7N_OP_SLDH, 0), &c), 1);
    EXPECT_EQ(const_GetSize(c), 32u);
    EXPECT_EQ(const_GetIntVal(c), 0xffffffffu);
    ASSERT_EQ(dfa_GetConstLoadConst(load(IRV7N_OP_LDH, 0), &c), 1);
    EXPECT_EQ(const_GetIntVal(c), 0xffffu);
    EXPECT_EQ(dfa_GetConstLoadConst(load(IRV7N_OP_LDH, 2), &c), 0);
    EXPECT_EQ(c, nullptr);
}

} // namespace

namespace {

// The walks of the optimiser base that reach definitions through the def-use graph: a branch
// guarded by a predicate that two compares write, merged by a phi node.
TEST_F(DfaConstArgs, BranchPredicateDefinitionsThroughAPhi)
{
    irv7n_Operand_r p = Tracked(18, IRV7N_OPND_VIRT_PRED);
    irv7n_Oper_r* c1 = Op(IRV7N_OP_CMPEs, {VReg(4), Const(1)}, {p});
    irv7n_Oper_r* c2 = Op(IRV7N_OP_CMPEs, {VReg(4), Const(2)}, {p});
    irv7n_Oper_r* mov = Op(IRV7N_OP_MOVP, {p}, {VReg(18, IRV7N_OPND_VIRT_PRED)});
    irv7n_Oper_r* br = irv7nopt_NewOper(ir_, IRV7N_OP_BRANCH, nullptr, 0, &p, nullptr, 0, mov);
    irv7n_Operand_r* guard = irv7n_GetOperArg(br, irv7n_GetOperPredctPos(br));
    ASSERT_NE(guard, nullptr);
    void* obj = irv7nopt_GetOperandObj(guard);
    ASSERT_NE(obj, nullptr);
    void* phi = dfa_NewDUNode(dug_, nullptr, nullptr, obj);
    dfa_MakeDUEdge(dug_, c1, phi, obj);
    dfa_MakeDUEdge(dug_, c2, phi, obj);
    dfa_MakeDUEdge(dug_, phi, br, obj);
    EXPECT_EQ(irv7nopt_GetBranchPredctDef(br), phi);
    list_Unit_r* defs = irv7nopt_FindOperNearestDUPredsOpers(br, nullptr);
    ASSERT_NE(defs, nullptr);
    EXPECT_EQ(list_LengthDir(defs, 0), 2);
    list_DeleteDir(defs, 0);
    // Two different compares: no single definition, but a representative one.
    EXPECT_EQ(irv7nopt_GetOperBranchDFPredctOper(br), nullptr);
    irv7n_Oper_r* rep = irv7nopt_GetOperBranchPredctReperOper(br, nullptr);
    EXPECT_TRUE(rep == c1 || rep == c2);
    // With one compare behind the phi it is the definition.
    graph_DeleteEdge(graph_GetNodeFirstEdgeInSpace(phi, GRAPH_DIR_PRED, 2));
    EXPECT_NE(irv7nopt_GetOperBranchDFPredctOper(br), nullptr);
}

} // namespace
