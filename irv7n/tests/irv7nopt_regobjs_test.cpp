// Register variables: the views a register range gets, the status-register variables, layouts
// the translation chose reserving their registers, and deleting variables with their registers.
#define VYQ_FRIMO32_PER_BUILD // integer spans are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include <set>
#include <vector>

#include "compiler/builtins/opt_vso.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_vso.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/irv7nopt_memaccess.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_init.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_objects.h"
#include "irv7n/metair_predicates.h"
#include "support/array.h"
#include "support/hash.h"
#include "support/list.h"
#include "support/state_register.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_procflags.h"

namespace {

class RegObjsTest : public OptFixture {
protected:
    void SetUp() override
    {
        OptFixture::SetUp();
        wuq_Init();
        void* module = wuq_NewModule("m.c", WUQ_LANG_C);
        void* f = wuq_NewStaticObj("f", wuq_NewClassFunc(wuq_VoidClass, 0), module, (wuq_ScopeType_t)0, 0);
        proc_ = (wuq_Proc_r*)wuq_NewProc(f, 0, 0);
        proc_->irv7n = ir_;
        irv7n_GetIRRec(ir_)->proc = proc_;
        irv7nopt_SetIRFreeVirtRegFlag(ir_, 1);
    }
    irv7nopt_RegInfo_r* Tab(unsigned kind)
    {
        return (irv7nopt_RegInfo_r*)arr_GetElems(irv7n_GetIRRec(ir_)->regTables[kind]);
    }
    static const irv7n_Layout_r* L(void* var) { return (const irv7n_Layout_r*)wuq_AsObj(var)->llir_layout; }
    static unsigned Span(const irv7nopt_RegInfo_r& e) { return (e.flags >> 16) & 255; }
    bool IsDead(void* var)
    {
        hash_Table_r* d = irv7n_GetIRRec(ir_)->deadObjs;
        return d != nullptr && hash_FindPtr(d, var) != nullptr;
    }
    static size_t Count(list_Unit_r* l)
    {
        size_t n = 0;
        for (list_Unit_r* u = l == nullptr ? nullptr : list_First(l); u != nullptr; u = u->next)
            n++;
        if (l != nullptr) list_DeleteDir(l, 0);
        return n;
    }
    wuq_Proc_r* proc_ = nullptr;
};

// A span-4 float range holds four 32-bit, two 64-bit and one 128-bit variable, each laid out in
// its own aligned register with its class's size; asking again makes nothing new.
TEST_F(RegObjsTest, AFloatRangeGetsEveryViewOnce)
{
    irv7n_Reg_r r = irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_FLOAT, 16);
    int a = irv7nopt_GetRegNumber(r);
    unsigned before = proc_->virt_obj_count;
    irv7nopt_AllocRegObjs(ir_, irv7nopt_MakeReg(IRV7N_OPND_VIRT_FLOAT, a + 3));
    EXPECT_EQ(proc_->virt_obj_count, before + 7);
    const irv7nopt_RegInfo_r* t = Tab(IRV7N_OPND_VIRT_FLOAT);
    struct Want {
        int reg;
        unsigned slot;
        void* cls;
        int size;
    } const want[] = {
        {a, 0, wuq_Float32Class, 4},     {a + 1, 0, wuq_Float32Class, 4}, {a + 2, 0, wuq_Float32Class, 4},
        {a + 3, 0, wuq_Float32Class, 4}, {a, 1, wuq_Float64Class, 8},     {a + 2, 1, wuq_Float64Class, 8},
        {a, 2, wuq_Float128Class, 16},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.reg * 10 + (int)w.slot);
        void* v = t[w.reg].objs[w.slot];
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(wuq_AsObj(v)->cls, w.cls);
        EXPECT_EQ(L(v)->locKind, IRV7N_OPND_VIRT_FLOAT);
        EXPECT_EQ((int)L(v)->loc, w.reg);
        EXPECT_EQ(L(v)->size, w.size);
    }
    EXPECT_EQ(t[a + 1].objs[1], nullptr);
    EXPECT_EQ(t[a + 1].objs[2], nullptr);
    EXPECT_EQ(irv7nopt_GetMaxSizeRegObj(ir_, r), t[a].objs[2]);
    EXPECT_EQ(Count(irv7nopt_GetRegObjsList(ir_, r)), 7u);
    // An operand's overlapping views: the 64-bit view of a+2 holds a+2 and a+3 and lies inside
    // the 128-bit view; the 32-bit views of a and a+1 and the 64-bit view of a do not overlap it.
    irv7n_Operand_r op = irv7n_TestOperand(IRV7N_OPND_VIRT_FLOAT, 8, a + 2);
    list_Unit_r* got = irv7nopt_GetArgObjsList(ir_, &op);
    std::vector<void*> seen;
    for (list_Unit_r* u = got == nullptr ? nullptr : list_First(got); u != nullptr; u = u->next)
        seen.push_back(list_GetRef(u));
    if (got != nullptr) list_DeleteDir(got, 0);
    const std::vector<void*> overlap = {t[a + 3].objs[0], t[a + 2].objs[1], t[a + 2].objs[0], t[a].objs[2]};
    EXPECT_EQ(seen, overlap);
    irv7nopt_AllocRegObjs(ir_, r);
    EXPECT_EQ(proc_->virt_obj_count, before + 7);

    // Releasing the register sends all seven to the dead set; deleting them gives the
    // procedure its old count back and empties the set.
    irv7nopt_FreeReg(ir_, r);
    EXPECT_EQ(irv7n_GetIRRec(ir_)->deadObjs->count, 7u);
    irv7nopt_DeleteAllDeadObjs(ir_);
    EXPECT_EQ(proc_->virt_obj_count, before);
    EXPECT_EQ(irv7n_GetIRRec(ir_)->deadObjs->count, 0u);
}

// A virtual integer register's views go up to what its span holds: 64 bits on frimo64, where one
// register holds a 64-bit value, 32 bits on frimo.
TEST_F(RegObjsTest, AnIntegerRegisterGetsTheViewsItsSpanHolds)
{
    irv7n_Reg_r r = irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_INT, 4);
    irv7nopt_AllocRegObjs(ir_, r);
    const irv7nopt_RegInfo_r& e = Tab(IRV7N_OPND_VIRT_INT)[irv7nopt_GetRegNumber(r)];
    ASSERT_NE(e.objs[0], nullptr);
    EXPECT_EQ(wuq_AsObj(e.objs[0])->cls, wuq_SInt32Class);
#ifdef VYQ_FRIMO32
    EXPECT_EQ(e.objs[1], nullptr);
#else
    ASSERT_NE(e.objs[1], nullptr);
    EXPECT_EQ(wuq_AsObj(e.objs[1])->cls, wuq_SInt64Class);
#endif
    EXPECT_EQ(e.objs[2], nullptr);
}

// Every register in use gets its variables, then the six status-register variables appear in
// system registers 1 and 4; a second call makes nothing.
TEST_F(RegObjsTest, AllRegistersAndTheStatusRegisterVariables)
{
    irv7n_Reg_r p = irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_PRED, 18);
    irv7n_Reg_r f = irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_FLOAT, 8);
    unsigned before = proc_->virt_obj_count;
    irv7nopt_AllocObjsForAllRegs(ir_);
    unsigned made = proc_->virt_obj_count - before;
    EXPECT_GT(made, 1u + 3u + 6u);
    // Physical registers in use get every view of their kind; system registers only 0, 1 and 4.
    const irv7nopt_RegInfo_r* phys = Tab(IRV7N_OPND_FLOAT);
    ASSERT_NE(phys[0].objs[2], nullptr);
    EXPECT_EQ(wuq_AsObj(phys[0].objs[2])->cls, wuq_Float128Class);
    EXPECT_EQ(Tab(IRV7N_OPND_SYSTEM)[2].objs[0], nullptr);
    EXPECT_NE(Tab(IRV7N_OPND_SYSTEM)[4].objs[0], nullptr);
    void* pv = Tab(IRV7N_OPND_VIRT_PRED)[irv7nopt_GetRegNumber(p)].objs[0];
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(wuq_AsObj(pv)->cls, wuq_BoolClass);
    EXPECT_NE(Tab(IRV7N_OPND_VIRT_FLOAT)[irv7nopt_GetRegNumber(f)].objs[1], nullptr);
    void* (*const get[])(void*) = {irv7nopt_GetGSRAlignObj, irv7nopt_GetGSRScaleObj, irv7nopt_GetGSRMaskObj,
                                   irv7nopt_GetGSRIRNDObj,  irv7nopt_GetFSRRDObj,    irv7nopt_GetFSRFCCObj};
    std::set<void*> distinct;
    for (int i = 0; i < 6; i++) {
        void* v = get[i](ir_);
        ASSERT_NE(v, nullptr) << i;
        distinct.insert(v);
        EXPECT_EQ(wuq_AsObj(v)->cls, wuq_SInt64Class);
        EXPECT_EQ(L(v)->locKind, IRV7N_OPND_SYSTEM);
        EXPECT_EQ(L(v)->loc, i < 4 ? 1u : 4u);
        EXPECT_EQ(L(v)->size, 8);
    }
    EXPECT_EQ(distinct.size(), 6u);
    irv7nopt_AllocObjsForAllRegs(ir_);
    EXPECT_EQ(proc_->virt_obj_count, before + made);
}

// Physical registers of a layout are reserved in pairs from even numbers and singly otherwise;
// a scalar in/local variable is then held in its slot, a non-scalar one is not.
TEST_F(RegObjsTest, ALayoutReservesItsRegisters)
{
    unsigned per = irv7n_RegProp[IRV7N_OPND_IN_LOCAL].span_bytes[1];
    struct Case {
        int loc, size;
        std::vector<unsigned> spans; // of registers loc, loc+1, ...
    } const cases[] = {
#ifdef VYQ_FRIMO32
        {3, 24, {1, 2, 2, 2, 2, 1}},
        {9, 16, {1, 2, 2, 1}},
#else
        {3, 24, {1, 2, 2}},
        {9, 16, {1, 1}},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loc);
        irv7n_Layout_r l = {};
        l.locKind = IRV7N_OPND_IN_LOCAL;
        l.loc = (uint32_t)c.loc;
        l.size = c.size;
        ASSERT_EQ(c.spans.size(), (size_t)((c.size + (int)per - 1) / (int)per));
        irv7nopt_AllocRegByLayout(ir_, &l, nullptr);
        const irv7nopt_RegInfo_r* t = Tab(IRV7N_OPND_IN_LOCAL);
        for (size_t i = 0; i < c.spans.size(); i++) {
            EXPECT_EQ(Span(t[c.loc + (int)i]), c.spans[i]) << i;
            EXPECT_EQ(t[c.loc + (int)i].flags & IRV7NOPT_REG_FREE, 0u) << i;
        }
    }
    void* scalar = wuq_NewVirtObj(wuq_SInt64Class, proc_);
    void* aggregate = wuq_NewVirtObj(wuq_NewClassArray(wuq_SInt32Class, 2), proc_);
    irv7n_Layout_r l = {};
    l.locKind = IRV7N_OPND_IN_LOCAL;
    l.loc = 0;
    l.size = 8;
    irv7nopt_AllocRegByLayout(ir_, &l, aggregate);
    EXPECT_EQ(Tab(IRV7N_OPND_IN_LOCAL)[0].objs[1], nullptr);
    irv7nopt_AllocRegByLayout(ir_, &l, scalar);
    EXPECT_EQ(Tab(IRV7N_OPND_IN_LOCAL)[0].objs[1], scalar);

    // A virtual layout only names the variable in the allocated register's slot.
    irv7n_Reg_r r = irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_FLOAT, 8);
    irv7n_Layout_r v = {};
    v.locKind = IRV7N_OPND_VIRT_FLOAT;
    v.loc = (uint32_t)irv7nopt_GetRegNumber(r) + 1;
    v.size = 8;
    void* d = wuq_NewVirtObj(wuq_Float64Class, proc_);
    irv7nopt_AllocRegByLayout(ir_, &v, d);
    EXPECT_EQ(Tab(IRV7N_OPND_VIRT_FLOAT)[irv7nopt_GetRegNumber(r)].objs[1], d);
}

// Deleting a register variable releases its register (the range's other views become dead),
// and dead variables go only while the compiler still owns them.
TEST_F(RegObjsTest, DeletingVariablesAndTheDeadSet)
{
    irv7n_Reg_r r = irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_FLOAT, 8);
    int a = irv7nopt_GetRegNumber(r);
    irv7nopt_AllocRegObjs(ir_, r);
    irv7nopt_RegInfo_r* t = Tab(IRV7N_OPND_VIRT_FLOAT);
    void* wide = t[a].objs[1];
    void* low = t[a].objs[0];
    void* high = t[a + 1].objs[0];
    unsigned before = proc_->virt_obj_count;
    irv7nopt_DeleteVirtObj(wide, ir_);
    EXPECT_EQ(proc_->virt_obj_count, before - 1);
    EXPECT_EQ(t[a].objs[1], nullptr);
    EXPECT_TRUE(irv7nopt_IsRegFree(ir_, r));
    EXPECT_FALSE(IsDead(wide));
    EXPECT_TRUE(IsDead(low));
    EXPECT_TRUE(IsDead(high));

    irv7nopt_DeleteDeadObj(low, ir_);
    EXPECT_FALSE(IsDead(low));
    EXPECT_EQ(proc_->virt_obj_count, before - 2);
    irv7nopt_DeleteDeadObj(wuq_NewVirtObj(wuq_SInt32Class, proc_), ir_); // not in the set: stays
    EXPECT_EQ(proc_->virt_obj_count, before - 1);
    EXPECT_TRUE(IsDead(high));

    // A user variable that entered the set leaves it but stays.
    void* user = wuq_NewUserAutoObj("u", wuq_Float32Class, proc_);
    unsigned created = 0;
    hash_AddPtr(irv7n_GetIRRec(ir_)->deadObjs, user, &created);
    irv7nopt_DeleteAllDeadObjs(ir_);
    EXPECT_EQ(proc_->virt_obj_count, before - 2);
    EXPECT_EQ(irv7n_GetIRRec(ir_)->deadObjs->count, 0u);
    EXPECT_EQ(wuq_AsObj(user)->cls, wuq_Float32Class);

    // A variable in memory is only deleted.
    void* mem = wuq_NewVirtObj(wuq_SInt32Class, proc_);
    irv7nopt_DeleteVirtObj(mem, ir_);
    EXPECT_EQ(proc_->virt_obj_count, before - 2);
}

// A scalar variable is a register's view: booleans in virtual predicate registers, floating
// values in virtual float registers, integers and pointers in virtual integer registers.
TEST_F(RegObjsTest, NewScalarVariablesAreRegisterViews)
{
    void* ptr = wuq_BytePtrClass;
    struct Case {
        void* cls;
        unsigned kind;
        void* view; // the class of the view returned
    } const cases[] = {
        {wuq_BoolClass, IRV7N_OPND_VIRT_PRED, wuq_BoolClass},
        {wuq_SInt32Class, IRV7N_OPND_VIRT_INT, wuq_SInt32Class},
        {wuq_Float64Class, IRV7N_OPND_VIRT_FLOAT, wuq_Float64Class},
#ifdef VYQ_FRIMO32
        {ptr, IRV7N_OPND_VIRT_INT, wuq_SInt32Class},
#else
        {ptr, IRV7N_OPND_VIRT_INT, wuq_SInt64Class},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        void* v = irv7nopt_NewVirtObj(c.cls, proc_);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(wuq_AsObj(v)->cls, c.view);
        ASSERT_NE(L(v), nullptr);
        EXPECT_EQ(L(v)->locKind, c.kind);
        irv7n_Reg_r r = irv7nopt_MakeReg(c.kind, (int)L(v)->loc);
        EXPECT_FALSE(irv7nopt_IsRegFree(ir_, r));
        // Two requests never share a register.
        void* w = irv7nopt_NewVirtObj(c.cls, proc_);
        EXPECT_NE(L(w)->loc, L(v)->loc);
    }
}

// Before the stack objects are laid out a new aggregate is a stack object of its own; after,
// it takes a frame slot below the lowest used byte by the rule the layout of the stack objects
// uses, and the frame's lowest offset follows. The meta form takes the class's alignment.
TEST_F(RegObjsTest, NewStackVariablesBeforeAndAfterTheFrameIsLaidOut)
{
    void* arr = wuq_NewClassArray(wuq_SInt32Class, 3);
    void* v = irv7nopt_NewVirtObj(arr, proc_);
    ASSERT_NE(L(v), nullptr);
    EXPECT_EQ(L(v)->locKind, IRV7N_LOC_VSO);
    EXPECT_EQ(L(v)->size, -1);
    int n = (int)irv7n_GetLayoutStackVSO(L(v));
    EXPECT_EQ(irv7n_GetVSOSize(ir_, n), 12u);
    EXPECT_EQ(irv7n_GetVSOAlign(ir_, n), OPT_MAX_SLOT_ALIGN);

    uint32_t* summary = irv7n_GetIRRec(ir_)->layoutProc;
    summary[IRV7N_LP_LOCALS_LOW] = (uint32_t)-12;
    opt_SetVSOExpanded(proc_, 1);
    vusko_IRType_t saved = metair_IRType;
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    void* atWuq = metair_NewVirtObjInStack(wuq_SInt64Class, proc_);
    EXPECT_EQ(L(atWuq), nullptr);
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    void* s = metair_NewVirtObjInStack(wuq_SInt64Class, proc_);
    ASSERT_NE(L(s), nullptr);
    EXPECT_EQ(L(s)->locKind, IRV7N_LOC_FRAME);
    EXPECT_EQ(L(s)->size, 8);
    EXPECT_EQ(irv7n_GetLayoutStack(L(s)), -24 + OPT_STACK_BIAS);
    EXPECT_EQ((int32_t)summary[IRV7N_LP_LOCALS_LOW], -24);
    void* a = irv7nopt_NewVirtObj(arr, proc_);
    int32_t want = OPT_MAX_SLOT_ALIGN == 16 ? -48 : -40;
    EXPECT_EQ(irv7n_GetLayoutStack(L(a)), want + OPT_STACK_BIAS);
    EXPECT_EQ(L(a)->size, 12);
    EXPECT_EQ((int32_t)summary[IRV7N_LP_LOCALS_LOW], want);
    metair_IRType = saved;
}

// A loop taken out into a procedure of its own: the new form gets the registers with their
// spans, free lists and last result register, but no variables until the map re-points them; it
// then hands out the same new registers as the source would.
TEST_F(RegObjsTest, CopiedTablesKeepRegistersAndTakeMappedVariables)
{
    irv7n_Reg_r a = irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_INT, 8);
    irv7n_Reg_r b = irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_FLOAT, 16);
    irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_INT, 4);
    irv7nopt_FreeReg(ir_, a);
    irv7nopt_AllocRegObjs(ir_, b);
    irv7n_GetIRRec(ir_)->resLastReg = 5;
    void* to = irv7nopt_CreateIR(0, nullptr);
    irv7nopt_CopyIRTablesAndRegs(ir_, to);
    for (unsigned k : {IRV7N_OPND_VIRT_INT, IRV7N_OPND_VIRT_FLOAT}) {
        ASSERT_EQ(irv7nopt_GetIRRegNum(to, k), irv7nopt_GetIRRegNum(ir_, k));
        auto* src = (irv7nopt_RegInfo_r*)arr_GetElems(irv7n_GetIRRec(ir_)->regTables[k]);
        auto* dst = (irv7nopt_RegInfo_r*)arr_GetElems(irv7n_GetIRRec(to)->regTables[k]);
        for (int i = 0; i < irv7nopt_GetIRRegNum(to, k); i++) {
            EXPECT_EQ(dst[i].flags, src[i].flags);
            for (void* obj : dst[i].objs)
                EXPECT_EQ(obj, nullptr);
        }
    }
    EXPECT_EQ(irv7n_GetIRRec(to)->resLastReg, 5);
    // The freed register is the next one handed out in both.
    EXPECT_EQ(irv7nopt_AllocReg(to, IRV7N_OPND_VIRT_INT, 8), irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_INT, 8));
    irv7nopt_DeleteIR(to);

    // Re-pointing: each variable the map names is replaced, others stay.
    auto* t = (irv7nopt_RegInfo_r*)arr_GetElems(irv7n_GetIRRec(ir_)->regTables[IRV7N_OPND_VIRT_FLOAT]);
    int n = irv7nopt_GetRegNumber(b);
    void* mappedVar = t[n].objs[0];
    void* keptVar = t[n].objs[1];
    ASSERT_NE(mappedVar, nullptr);
    ASSERT_NE(keptVar, nullptr);
    int stand;
    mem_Pool_r* pool = hash_NewTablePool(nullptr);
    hash_Table_r* map = hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_PTR, pool);
    hash_SetEntryVal(hash_AddPtr(map, mappedVar, nullptr), &stand);
    irv7nopt_ImportObjsToRegTables(ir_, map);
    EXPECT_EQ(t[n].objs[0], &stand);
    EXPECT_EQ(t[n].objs[1], keptVar);
    // And back, so the form deletes its own variables.
    hash_Table_r* back = hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_PTR, pool);
    hash_SetEntryVal(hash_AddPtr(back, &stand, nullptr), mappedVar);
    irv7nopt_ImportObjsToRegTables(ir_, back);
    EXPECT_EQ(t[n].objs[0], mappedVar);
    hash_DeleteTablePool(pool);
}

// A copy of a procedure gets a form of its own at the irv7n level holding a referenced BEGPROC
// and a RETURN, the original's stack objects, and none of the analysis states 0, 6 and 8.
TEST_F(RegObjsTest, AProcedureCopyStartsWithItsOwnForm)
{
    irv7n_CreateVSO(ir_, 24, 8, 0);
    irv7n_CreateVSO(ir_, 8, 8, 0);
    void* f = wuq_NewStaticObj("g", wuq_NewClassFunc(wuq_VoidClass, 0), wuq_AsObj(proc_->proc_obj)->owner,
                               (wuq_ScopeType_t)0, 0);
    wuq_Proc_r* copy = (wuq_Proc_r*)wuq_NewProc(f, 0, 0);
    for (int bit : {0, 6, 8, 9})
        state_SetStateValue(copy->states, bit, 1);
    void* ir = irv7nopt_InitProcCopyIR(proc_, copy);
    EXPECT_EQ(copy->irv7n, ir);
    EXPECT_EQ(copy->proc_graph, ir);
    EXPECT_EQ(irv7n_GetIRRec(ir)->proc, copy);
    EXPECT_EQ(wuq_GetProcIRLevel(copy), 2u);
    for (int bit : {0, 6, 8})
        EXPECT_EQ(state_GetStateValue(copy->states, bit), 0u) << bit;
    EXPECT_EQ(state_GetStateValue(copy->states, 9), 1u);
    EXPECT_EQ(irv7n_GetVSONum(ir), irv7n_GetVSONum(ir_));
    irv7n_Oper_r* beg = irv7n_GetIRRec(ir)->firstOper;
    ASSERT_NE(beg, nullptr);
    EXPECT_EQ(irv7n_GetOperName(beg), IRV7N_OP_BEGPROC);
    EXPECT_TRUE(irv7n_IsOperLabelReferenced(beg));
    EXPECT_EQ(beg->prev, nullptr);
    ASSERT_NE(beg->next, nullptr);
    EXPECT_EQ(irv7n_GetOperName(beg->next), IRV7N_OP_RETURN);
    EXPECT_EQ(beg->next->next, nullptr);
    copy->irv7n = nullptr;
    copy->proc_graph = nullptr;
    irv7nopt_DeleteIR(ir);
}

// The load of a static variable's address from the global offset table writes a variable of its
// own (a signed 64-bit register view), and is marked when the variable is constant.
TEST_F(RegObjsTest, TableLoadsWriteAVariableAndMarkConstants)
{
    uint32_t summary[IRV7N_LP_WORDS] = {};
    irv7n_SetLayoutProcRegs(summary, 6, 14, 7);
    irv7n_SetIRLayoutProc(ir_, summary);
    mem_Pool_r* layouts = irv7n_NewLayoutPool();
    for (bool constant : {false, true}) {
        SCOPED_TRACE(constant);
        wuq_Obj_r g{};
        g.cls = wuq_SInt32Class;
        if (constant) g.marks_a |= WUQ_OBJA_CONST;
        irv7n_Layout_r* l = irv7n_NewLayout(layouts, "test");
        l->locKind = IRV7N_LOC_SYM;
        l->loc = 7;
        g.llir_layout = l;
        irv7n_Oper_r* load = irv7nopt_MakeOperAddrLoad(&g, enter_);
        void* var = irv7nopt_GetOperandObj(load->resultsList);
        ASSERT_NE(var, nullptr);
        EXPECT_EQ(wuq_AsObj(var)->cls, wuq_SInt64Class);
        EXPECT_EQ(irv7n_GetOperandFormat(load->resultsList), 8u);
        EXPECT_EQ(irv7nopt_IsOperConstAddrLoad(load), constant ? 1 : 0);
        irv7nopt_DeleteOper(load);
    }
    irv7n_DeleteLayoutPool(layouts);
}

// The variables an operation touches go into a set once each; arguments holding a variable read
// another operation's result instead; the variable of the argument whose register holds a given
// one is found.
TEST_F(RegObjsTest, VariablesOfOperationsFoundReplacedAndCollected)
{
    vusko_IRType_t saved = metair_IRType;
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    void* x = irv7nopt_NewVirtObj(wuq_SInt32Class, proc_);
    void* y = irv7nopt_NewVirtObj(wuq_SInt32Class, proc_);
    void* z = irv7nopt_NewVirtObj(wuq_SInt32Class, proc_);
    irv7n_Operand_r ops[2];
    auto operand = [&](void* v) {
        irv7nopt_InitOperandsByObject(ir_, ops, v);
        return ops[0];
    };
    irv7n_Oper_r* def = Op(IRV7N_OP_ADDs, {operand(x), Const(1)}, {operand(z)});
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {operand(x), operand(y)}, {operand(y)});
    mem_Pool_r* pool = hash_NewTablePool(nullptr);
    hash_Table_r* set = hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_NONE, pool);
    metair_PutOperObjsIntoSet(add, set);
    EXPECT_EQ(set->count, 2u);
    EXPECT_NE(hash_FindPtr(set, x), nullptr);
    EXPECT_NE(hash_FindPtr(set, y), nullptr);
    EXPECT_EQ(metair_FindArgObjByOperRes(y, add), y);
    EXPECT_EQ(metair_FindArgObjByOperRes(z, add), nullptr);
    // x is read from def's result from now on.
    metair_ReplaceOpersObjByOperRes(add, add, x, def);
    EXPECT_EQ(irv7nopt_GetOperandObj(add->argsList), z);
    EXPECT_EQ(irv7nopt_CheckRegCounters(ir_, 0), 0);
    hash_DeleteTablePool(pool);
    metair_IRType = saved;
}

} // namespace
