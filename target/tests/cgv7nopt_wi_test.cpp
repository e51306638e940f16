// Wide instructions and the per-operation scheduling records: ordering inside a group, the back
// link kept only in final scheduling, chain editing, and the queries on what a group holds.
#define VYQ_FRIMO32_PER_BUILD // the tests build operations by name
#include <gtest/gtest.h>

#include "support/list.h"
#include "target/cgv7nopt_sch.h"
#include "target/cgv7nopt_wi.h"
#include "target/tests/cda_fixture.h"

namespace {

class WITest : public CdaFixture {
protected:
    void SetUp() override
    {
        CdaFixture::SetUp();
        cgv7nopt_SchedTempAttr = irv7n_AllocOperTempAttr(ir_, true);
        cgv7nopt_SchedAttrPool = mem_NewPoolFixed(sizeof(cgv7nopt_OperAttr_t), 32);
        cgv7nopt_InitWIs();
    }
    void TearDown() override
    {
        cgv7nopt_DeleteAllWIs();
        mem_DeletePool(cgv7nopt_SchedAttrPool);
        cgv7nopt_SchedAttrPool = nullptr;
        irv7n_FreeOperTempAttr(ir_, cgv7nopt_SchedTempAttr);
        cgv7nopt_SchedTempAttr = CGV7NOPT_NO_SLOT;
        cgv7nopt_SetFinalSched(0);
        CdaFixture::TearDown();
    }
    irv7n_Oper_r* Named(unsigned name)
    {
        irv7n_Oper_r* o = Op(name, {}, {});
        cgv7nopt_NewOperAttr(o);
        return o;
    }
    static std::vector<irv7n_Oper_r*> Opers(const cgv7nopt_WI_t* wi)
    {
        std::vector<irv7n_Oper_r*> v;
        for (list_Unit_r* u = list_First(wi->opers); u != nullptr; u = u->next)
            v.push_back((irv7n_Oper_r*)list_GetRef(u));
        return v;
    }
};

TEST_F(WITest, BlockStartGoesFirstAndFinalScheduleRecordsTheGroup)
{
    for (int final : {0, 1}) {
        cgv7nopt_SetFinalSched(final);
        irv7n_Oper_r* a = Named(IRV7N_OP_ADDs);
        irv7n_Oper_r* b = Named(IRV7N_OP_SUBs);
        irv7n_Oper_r* e = enter_;
        cgv7nopt_NewOperAttr(e);
        cgv7nopt_WI_t* wi = cgv7nopt_NewWI(5);
        EXPECT_EQ(wi->cycle, 5);
        EXPECT_EQ(wi->mark, -1);
        EXPECT_TRUE(cgv7nopt_IsWIEmpty(wi));
        cgv7nopt_InsertOperRef2WI(wi, a);
        cgv7nopt_InsertOperRef2WI(wi, b);
        cgv7nopt_InsertOperRef2WI(wi, e);
        EXPECT_EQ(Opers(wi), (std::vector<irv7n_Oper_r*>{e, a, b}));
        EXPECT_EQ(cgv7nopt_GetWIOperDummy(cgv7nopt_FindOperListUnitInWI(wi, e)), 0);
        if (final) {
            EXPECT_EQ(cgv7nopt_GetOperAttr(e)->wi, wi);
            EXPECT_EQ(cgv7nopt_GetOperAttr(e)->position, 3); // the length, not the place
            EXPECT_EQ(cgv7nopt_GetOperAttr(b)->position, 2);
        } else {
            EXPECT_EQ(cgv7nopt_GetOperAttr(a)->wi, nullptr);
        }
        // Moving the contents keeps the back links pointing at where the operations now are.
        cgv7nopt_WI_t* dest = cgv7nopt_NewWI(0);
        cgv7nopt_MoveWIInternals(wi, dest);
        EXPECT_TRUE(cgv7nopt_IsWIEmpty(wi));
        EXPECT_EQ(wi->cycle, 5);
        EXPECT_EQ(dest->cycle, 5);
        EXPECT_EQ(Opers(dest), (std::vector<irv7n_Oper_r*>{e, a, b}));
        EXPECT_EQ(cgv7nopt_GetOperAttr(a)->wi, final ? dest : nullptr);
        // Deleting the group in final scheduling leaves no operation pointing at freed memory.
        cgv7nopt_DeleteWI(dest);
        cgv7nopt_DeleteWI(wi);
        EXPECT_EQ(cgv7nopt_GetOperAttr(a)->wi, nullptr);
        EXPECT_EQ(cgv7nopt_GetOperAttr(e)->wi, nullptr);
        enter_->tempAttrEntries[cgv7nopt_SchedTempAttr] = nullptr;
    }
}

TEST_F(WITest, ChainLinkingAndSubstitution)
{
    cgv7nopt_WI_t* a = cgv7nopt_NewWI(0);
    cgv7nopt_WI_t* c = cgv7nopt_NewWI(2);
    cgv7nopt_WI_t* b = cgv7nopt_NewWI(1);
    cgv7nopt_InsertWIAfter(nullptr, a);
    cgv7nopt_InsertWIAfter(a, c);
    cgv7nopt_InsertWIAfter(a, b);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(c->prev, b);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(a->prev, nullptr);
    EXPECT_EQ(c->next, nullptr);

    irv7n_Oper_r* x = Named(IRV7N_OP_ADDs);
    irv7n_Oper_r* y = Named(IRV7N_OP_SUBs);
    cgv7nopt_InsertOperRef2WI(b, x);
    cgv7nopt_InsertOperRef2WI(b, x);
    EXPECT_EQ(cgv7nopt_SubstituteOperRef(b, x, y), 1);
    EXPECT_EQ(Opers(b), (std::vector<irv7n_Oper_r*>{y, x}));
    EXPECT_EQ(cgv7nopt_SubstituteOperRef(a, x, y), 0);
    EXPECT_TRUE(cgv7nopt_IsOperSchedInWI(y, b));
    EXPECT_FALSE(cgv7nopt_IsOperSchedInWI(y, c));
    cgv7nopt_SetWIOperDummy(cgv7nopt_FindOperListUnitInWI(b, x), 1);
    EXPECT_EQ(cgv7nopt_GetWIOperDummy(cgv7nopt_FindOperListUnitInWI(b, x)), 1);
}

// Each query against groups of one operation: which names it answers yes for.
TEST_F(WITest, QueriesByName)
{
    struct Case {
        int (*query)(const cgv7nopt_WI_t*);
        std::vector<unsigned> yes, no;
    };
    const Case cases[] = {
        {cgv7nopt_IsWIContainsCall,
         {IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq, IRV7N_OP_TAIL_CALL},
         {IRV7N_OP_BRANCH, IRV7N_OP_LEAF_RETURN, IRV7N_OP_ADDs}},
        {cgv7nopt_IsWIContainsOperWhichIsNotFactorOper,
         {IRV7N_OP_ADDs, IRV7N_OP_BRANCH},
         {IRV7N_OP_ENTER, IRV7N_OP_BEGPROC, IRV7N_OP_STOP, IRV7N_OP_ENDPROC, IRV7N_OP_END}},
        {cgv7nopt_IsWIContainsCT,
         {IRV7N_OP_BRANCH, IRV7N_OP_CALL, IRV7N_OP_LEAF_RETURN},
         {IRV7N_OP_END, IRV7N_OP_ADDs}},
        {cgv7nopt_IsWIContainsBranch,
         {IRV7N_OP_BRANCH, IRV7N_OP_LBRANCH, IRV7N_OP_ILBRANCH, IRV7N_OP_IBRANCH},
         {IRV7N_OP_CALL, IRV7N_OP_LEAF_RETURN}},
        {cgv7nopt_IsWIContainsStore, {IRV7N_OP_STW, IRV7N_OP_STX}, {IRV7N_OP_LDX, IRV7N_OP_ADDs}},
        {cgv7nopt_IsWIContainsLoad, {IRV7N_OP_LDX, IRV7N_OP_LDD}, {IRV7N_OP_STW, IRV7N_OP_ADDs}},
        {cgv7nopt_IsSetWdParamOpersSchedInWI,
         {IRV7N_OP_SETBN, IRV7N_OP_SETBP, IRV7N_OP_SETWD},
         {IRV7N_OP_ADDs}},
        {cgv7nopt_IsOperTailCallSchedInWI,
         {IRV7N_OP_TAIL_CALL, IRV7N_OP_TAIL_CALL_FP, IRV7N_OP_ITAIL_CALL, IRV7N_OP_ITAIL_CALL_FP},
         {IRV7N_OP_CALL}},
    };
    for (const Case& c : cases) {
        for (bool want : {true, false})
            for (unsigned name : want ? c.yes : c.no) {
                cgv7nopt_WI_t* wi = cgv7nopt_NewWI(0);
                cgv7nopt_InsertOperRef2WI(wi, Named(IRV7N_OP_END)); // a neighbour never matching
                cgv7nopt_InsertOperRef2WI(wi, Named(name));
                EXPECT_EQ(c.query(wi), want ? 1 : 0) << irv7n_OperNameAttrTable[name].name;
            }
        cgv7nopt_WI_t* empty = cgv7nopt_NewWI(0);
        EXPECT_EQ(c.query(empty), 0);
    }
    cgv7nopt_WI_t* wi = cgv7nopt_NewWI(0);
    cgv7nopt_InsertOperRef2WI(wi, Named(IRV7N_OP_FCMPs));
    EXPECT_EQ(cgv7nopt_IsWIContainsOperName(wi, IRV7N_OP_FCMPs), 1);
    EXPECT_EQ(cgv7nopt_IsWIContainsOperName(wi, IRV7N_OP_FCMPd), 0);
}

TEST_F(WITest, LiteralOptimisationBesideStackPointerReads)
{
    irv7n_Operand_r lit = Reg(IRV7N_OPND_IN_LOCAL, 3, 8);
    irv7n_Operand_r other = Reg(IRV7N_OPND_IN_LOCAL, 4, 8);
    cgv7nopt_WI_t* empty = cgv7nopt_NewWI(0);
    EXPECT_EQ(cgv7nopt_Is64bLiteralsOpt(empty, &lit), 1);
    cgv7nopt_WI_t* wd = cgv7nopt_NewWI(0);
    cgv7nopt_InsertOperRef2WI(wd, Named(IRV7N_OP_SETWD));
    EXPECT_EQ(cgv7nopt_Is64bLiteralsOpt(wd, &other), 0);
    cgv7nopt_WI_t* sp = cgv7nopt_NewWI(0);
    irv7n_Oper_r* get = Op(IRV7N_OP_GETSP, {lit}, {});
    cgv7nopt_InsertOperRef2WI(sp, get);
    EXPECT_EQ(cgv7nopt_Is64bLiteralsOpt(sp, &lit), 0);
    EXPECT_EQ(cgv7nopt_Is64bLiteralsOpt(sp, &other), 1);
}

TEST_F(WITest, OperandRegistersOfTheRecord)
{
    irv7n_Operand_r v1 = VReg(4), v2 = VReg(4), v3 = VReg(4), v4 = VReg(4), r = VReg(4);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {v1, Reg(IRV7N_OPND_IN_LOCAL, 2, 4)}, {r});
    cgv7nopt_NewOperAttr(add);
    cgv7nopt_InitOperOpndsSchedAttr(add);
    cgv7nopt_OperAttr_t* a = cgv7nopt_GetOperAttr(add);
    EXPECT_EQ(a->argreg[0], v1.value.reg.regNum);
    EXPECT_EQ(a->argreg[1], 0); // a physical register is not the allocator's
    EXPECT_EQ(a->resreg, r.value.reg.regNum);
    EXPECT_EQ(a->predreg, 0);
    // Four virtual arguments: the fourth is dropped and the record around argreg stays intact.
    irv7n_Oper_r* call = Op(IRV7N_OP_CALL, {v1, v2, v3, v4}, {});
    cgv7nopt_OperAttr_t* c = cgv7nopt_NewOperAttr(call);
    c->resreg = -5;
    cgv7nopt_InitOperOpndsSchedAttr(call);
    EXPECT_EQ(c->argreg[2], v3.value.reg.regNum);
    EXPECT_EQ(c->resreg, -5);
    EXPECT_EQ(c->predreg, 0);
}

} // namespace
