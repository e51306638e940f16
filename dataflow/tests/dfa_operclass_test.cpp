// Operation classification at the irv7n level: which registers flow, extension parameters,
// constant predicates, equal arguments, definitions behind moves and the inputs of a phi node.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfa_operclass.h"

#include <gtest/gtest.h>

#include "dataflow/dfa_loopinv.h"
#include "dataflow/tests/dfa_v7n_fixture.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_ir.h"

namespace {

using DfaOperClass = DfaV7nTest;

TEST_F(DfaOperClass, WhichRegistersFlow)
{
    struct Case {
        unsigned kind;
        int num;
        int flows, must;
    } const cases[] = {
        {IRV7N_OPND_GLOBAL, 0, 0, 0},   {IRV7N_OPND_SYSTEM, 0, 1, 1}, {IRV7N_OPND_SYSTEM, 4, 1, 0},
        {IRV7N_OPND_SYSTEM, 2, 0, 0},   {IRV7N_OPND_LOOP_GEN, 3, 1, 0}, {IRV7N_OPND_VIRT_INT, 3, 1, 1},
        {IRV7N_OPND_GLOBAL, 1, 1, 1},
    };
    for (const Case& c : cases) {
        uint64_t reg = ((uint64_t)c.kind << 32) | (uint32_t)c.num;
        EXPECT_EQ(dfa_IsRegFlow(nullptr, reg), c.flows) << c.kind << " " << c.num;
        EXPECT_EQ(dfa_IsRegMustFlow(nullptr, reg), c.must) << c.kind << " " << c.num;
    }
    irv7n_Operand_r k = Const(3);
    EXPECT_EQ(dfa_IsArgFlow(&k), 0);
}

TEST_F(DfaOperClass, ExtensionParameters)
{
    void* src = nullptr;
    unsigned w = 9, s = 9;
    for (uint64_t code : {3, 7}) {
        irv7n_Oper_r* sxt = Op(IRV7N_OP_SXT, {Const(code), VReg(4)}, {VReg(8)});
        EXPECT_EQ(dfa_GetOperSXTParams(sxt, &src, &w, &s), 0) << code;
    }
    irv7n_Oper_r* sxt = Op(IRV7N_OP_SXT, {Const(5), VReg(4)}, {VReg(8)});
    ASSERT_EQ(dfa_IsOperExt(sxt, &src, &w, &s), 1);
    EXPECT_EQ(w, 16u);
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(src, irv7n_GetOperArg(sxt, 2));
    // A field of 16 bits is an extension only at offset 0.
    mdes_sparc_OperNameAttrTable[IRV7N_OP_GETFd].operandsDescr = 2;
    for (unsigned offset : {8u, 0u}) {
        uint64_t descr = irv7n_GetGETFDescrByParams(8, 16, offset, 1);
        irv7n_Oper_r* getf = Op(IRV7N_OP_GETFd, {VReg(8), Const(descr, 8)}, {VReg(8)});
        EXPECT_EQ(dfa_IsOperExt(getf, &src, &w, &s), offset == 0 ? 1 : 0) << offset;
        if (offset == 0) {
            EXPECT_EQ(w, 16u);
        }
    }
}

TEST_F(DfaOperClass, PredicateDefinedByAComparisonOfConstants)
{
    irv7n_Operand_r p = VReg(18, IRV7N_OPND_VIRT_PRED);
    irv7n_Oper_r* cmp = Op(IRV7N_OP_CMPEd, {Const(3, 8), Const(3, 8)}, {p});
    for (unsigned sense : {1u, 0u}) {
        irv7n_Operand_r use = p;
        irv7n_SetOperandPredctPatn(&use, sense);
        irv7n_Oper_r* br = Op(IRV7N_OP_MOVP, {use}, {VReg(18, IRV7N_OPND_VIRT_PRED)});
        irv7nopt_MakeDepDF(cmp, br, 1);
        irv7n_Operand_r* arg = irv7n_GetOperArg(br, 1);
        EXPECT_EQ(dfa_IsPredctArgTrue(br, arg), sense == 1 ? 1 : 0) << sense;
        EXPECT_EQ(dfa_IsPredctArgFalse(br, arg), sense == 0 ? 1 : 0) << sense;
    }
}

TEST_F(DfaOperClass, EqualArgumentsShareTheirDefiner)
{
    irv7n_Operand_r x = Tracked(4);
    irv7n_Oper_r* a = Op(IRV7N_OP_ADDs, {x, Const(1)}, {Tracked(4)});
    irv7n_Oper_r* b = Op(IRV7N_OP_ADDs, {x, Const(2)}, {VReg(4)});
    void* obj = Obj(a, 1);
    void* phi = dfa_NewDUNode(dug_, nullptr, nullptr, obj);
    dfa_MakeDUEdge(dug_, phi, a, obj);
    EXPECT_EQ(dfa_IsOpersArgsEQ(a, irv7n_GetOperArg(a, 1), b, irv7n_GetOperArg(b, 1)), 0);
    dfa_MakeDUEdge(dug_, phi, b, obj);
    EXPECT_EQ(dfa_IsOpersArgsEQ(a, irv7n_GetOperArg(a, 1), b, irv7n_GetOperArg(b, 1)), 1);
    EXPECT_EQ(dfa_IsOpersArgsEQ(a, irv7n_GetOperArg(a, 2), b, irv7n_GetOperArg(b, 2)), 0);
    // Analysable: constants and registers holding objects; b's result register has none.
    EXPECT_EQ(dfa_IsOperAnalysableInDUG(a), 1);
    EXPECT_EQ(dfa_IsOperAnalysableInDUG(b), 0);
}

TEST_F(DfaOperClass, DefinitionsBehindMovesStopAtPhis)
{
    irv7n_Operand_r x = Tracked(4);
    irv7n_Operand_r y = Tracked(4);
    irv7n_Oper_r* mov = Op(IRV7N_OP_MOVs, {y}, {x});
    void* xObj = irv7nopt_GetOperandObj(mov->resultsList);
    void* yObj = Obj(mov, 1);
    void* phi = dfa_NewDUNode(dug_, nullptr, nullptr, yObj);
    dfa_MakeDUEdge(dug_, phi, mov, yObj);
    EXPECT_EQ(dfa_SkipNonObjDefs(xObj, mov, dug_), mov);
    EXPECT_EQ(dfa_SkipNonObjDefs(yObj, mov, dug_), nullptr);
    EXPECT_EQ(dfa_SkipNonObjDefs(yObj, phi, dug_), phi);
}

TEST_F(DfaOperClass, PhiInputsStopAtTheFirstDefinition)
{
    irv7n_Operand_r x = Tracked(8);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVd, {Const(1, 8)}, {x});
    void* obj = irv7nopt_GetOperandObj(def->resultsList);
    void* phi = dfa_NewDUNode(dug_, nullptr, nullptr, obj);
    // The operation comes first in the input list; the entry node behind it is never looked at.
    dfa_MakeDUEdge(dug_, dug_->entryNode, phi, obj);
    dfa_MakeDUEdge(dug_, def, phi, obj);
    int entry = -1, noDef = -1, unused = -1, quad = -1;
    unsigned fmt = 0;
    dfa_CheckDUNodePreds(dug_, phi, &entry, &fmt, &noDef, &unused, &quad);
    EXPECT_EQ(entry, 0);
    EXPECT_EQ(noDef, 0);
    EXPECT_EQ(fmt, 8u);
    EXPECT_EQ(unused, 0);
    EXPECT_EQ(dfa_IsOperDUGCorrect(def), 1);
}

} // namespace

namespace {

// Rule O needs an arithmetic operation whatever its arguments are.
TEST_F(DfaOperClass, OnlyArithmeticOperationsCanBeInvariant)
{
    irv7n_Oper_r* load = Op(IRV7N_OP_LDD, {Const(0, 8), Const(8, 8)}, {VReg(8)});
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {Const(1), Const(2)}, {VReg(4)});
    void* anyLoop = &load; // never looked at: both answers come before any loop question
    EXPECT_EQ(dfa_IsOperInvUpInLoop(load, anyLoop), 0);
    EXPECT_EQ(dfa_IsOperInvUpInLoopExt(load, anyLoop), 0);
    EXPECT_EQ(dfa_IsOperInvUpInLoop(add, anyLoop), 1);
    EXPECT_EQ(dfa_IsOperInvUpInLoopExt(add, anyLoop), 1);
    EXPECT_EQ(dfa_IsOperArgInvUpInLoop(add, irv7n_GetOperArg(add, 1), anyLoop), 1);
    // A fixed argument is never invariant by rule A.
    irv7n_Oper_r* use = Op(IRV7N_OP_ADDs, {add->resultsList[0], Const(1)}, {VReg(4)});
    irv7nopt_MakeDepDF(add, use, 1);
    EXPECT_EQ(dfa_IsOperArgInvUpInLoop(use, irv7n_GetOperArg(use, 1), anyLoop), 0);
}

} // namespace
