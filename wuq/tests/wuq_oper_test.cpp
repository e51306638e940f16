// The operation set and the operation accessors: attributes, chaining, argument walks, context
// arguments, builtin checks and numbering.
#include "wuq/tests/wuq_oper_fixture.h"

#include <set>
#include <string>

#include "wuq/wuq_procflags.h"

namespace {

TEST(WuqOperSet, AttributeRows)
{
    // Every row, names of equal attributes grouped: the groups cover the set without gap.
    struct Group {
        wuq_OperName_t first, last;
        int commutative, value, fixed, list, reads, writes, fl, fold, access;
    } groups[] = {
        {WUQ_OPER_ADD_I, WUQ_OPER_ADD_I, 1, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_SUB_I, WUQ_OPER_SUB_I, 0, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_MUL_I, WUQ_OPER_MUL_I, 1, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_DIV_I, WUQ_OPER_MOD_U, 0, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_OR, WUQ_OPER_XOR, 1, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_SLL, WUQ_OPER_SRA, 0, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_EQ_I, WUQ_OPER_NE_I, 1, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_SGT_I, WUQ_OPER_ULE_I, 0, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_MIN_I, WUQ_OPER_MAX_U, 1, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_SEXT, WUQ_OPER_ABS_I, 0, 1, 1, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_ADD_F, WUQ_OPER_ADD_F, 1, 1, 2, 0, 0, 0, 1, 1, 3},
        {WUQ_OPER_SUB_F, WUQ_OPER_SUB_F, 0, 1, 2, 0, 0, 0, 1, 1, 3},
        {WUQ_OPER_MUL_F, WUQ_OPER_MUL_F, 1, 1, 2, 0, 0, 0, 1, 1, 3},
        {WUQ_OPER_DIV_F, WUQ_OPER_DIV_F, 0, 1, 2, 0, 0, 0, 1, 1, 3},
        {WUQ_OPER_SQRT_F, WUQ_OPER_ABS_F, 0, 1, 1, 0, 0, 0, 1, 1, 3},
        {WUQ_OPER_EQ_F, WUQ_OPER_NE_F, 1, 1, 2, 0, 0, 0, 1, 1, 3},
        {WUQ_OPER_GT_F, WUQ_OPER_LE_F, 0, 1, 2, 0, 0, 0, 1, 1, 3},
        {WUQ_OPER_MIN_F, WUQ_OPER_MAX_F, 1, 1, 2, 0, 0, 0, 1, 1, 3},
        {WUQ_OPER_F2F, WUQ_OPER_UI2F, 0, 1, 1, 0, 0, 0, 1, 1, 3},
        {WUQ_OPER_ADD_P, WUQ_OPER_SUB_P, 0, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_EQ_P, WUQ_OPER_NE_P, 1, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_GT_P, WUQ_OPER_LE_P, 0, 1, 2, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_P2P, WUQ_OPER_I2P, 0, 1, 1, 0, 0, 0, 0, 1, 3},
        {WUQ_OPER_CONST, WUQ_OPER_CONST, 0, 1, 0, 0, 0, 0, 0, 0, 3},
        {WUQ_OPER_OBJ_PTR, WUQ_OPER_OBJ_PTR, 0, 1, 1, 0, 0, 0, 0, 0, 2},
        {WUQ_OPER_READ, WUQ_OPER_READ, 0, 1, 1, 0, 1, 0, 0, 0, 0},
        {WUQ_OPER_WRITE, WUQ_OPER_WRITE, 0, 0, 2, 0, 0, 1, 0, 0, 1},
        {WUQ_OPER_N2NS, WUQ_OPER_N2NS, 0, 1, 1, 0, 0, 0, 0, 0, 2},
        {WUQ_OPER_RD_FIELD, WUQ_OPER_RD_FIELD, 0, 1, 1, 0, 1, 0, 0, 0, 0},
        {WUQ_OPER_WR_FIELD, WUQ_OPER_WR_FIELD, 0, 0, 2, 0, 0, 1, 0, 0, 1},
        {WUQ_OPER_N2ND, WUQ_OPER_N2ND, 0, 1, 1, 1, 0, 0, 0, 0, 2},
        {WUQ_OPER_CALL, WUQ_OPER_INVOKE, 0, 1, 1, 1, 1, 1, 0, 0, 0},
        {WUQ_OPER_RETVAL, WUQ_OPER_RETVAL, 0, 0, 1, 0, 0, 0, 0, 0, 3},
        {WUQ_OPER_RET, WUQ_OPER_END, 0, 0, 0, 0, 0, 0, 0, 0, 3},
        {WUQ_OPER_BRANCH, WUQ_OPER_SWITCH, 0, 0, 1, 0, 0, 0, 0, 0, 3},
        {WUQ_OPER_START, WUQ_OPER_STOP, 0, 0, 0, 0, 0, 0, 0, 0, 3},
    };
    unsigned next = 0;
    for (const Group& g : groups) {
        ASSERT_EQ((unsigned)g.first, next) << "gap before " << wuq_GetOperNameText(g.first);
        for (unsigned n = g.first; n <= (unsigned)g.last; n++) {
            SCOPED_TRACE(wuq_GetOperNameText((wuq_OperName_t)n));
            const unsigned char* a = wuq_GetOperNameAttrs((wuq_OperName_t)n);
            int got[] = {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]};
            int want[] = {g.commutative, g.value, g.fixed, g.list,  g.reads,
                          g.writes,      g.fl,    g.fold,  g.access};
            for (int i = 0; i < 9; i++)
                EXPECT_EQ(got[i], want[i]) << "byte " << i;
            for (int b = 9; b < 16; b++)
                EXPECT_EQ(a[b], 0) << "byte " << b;
        }
        next = g.last + 1;
    }
    EXPECT_EQ(next, (unsigned)WUQ_OPER_LAST);

    // The text of a row is its name's: a row written out of place shows here.
    struct Text {
        wuq_OperName_t name;
        const char* text;
    } texts[] = {
        {WUQ_OPER_ADD_I, "ADD_I"},   {WUQ_OPER_MOD_U, "MOD_U"},   {WUQ_OPER_SRA, "SRA"},
        {WUQ_OPER_ULE_I, "ULE_I"},   {WUQ_OPER_B2I, "B2I"},       {WUQ_OPER_ABS_I, "ABS_I"},
        {WUQ_OPER_NE_F, "NE_F"},     {WUQ_OPER_F2F, "F2F"},       {WUQ_OPER_UI2F, "UI2F"},
        {WUQ_OPER_I2P, "I2P"},       {WUQ_OPER_CONST, "CONST"},   {WUQ_OPER_N2ND, "N2ND"},
        {WUQ_OPER_INVOKE, "INVOKE"}, {WUQ_OPER_SWITCH, "SWITCH"}, {WUQ_OPER_STOP, "STOP"}};
    for (const Text& t : texts)
        EXPECT_STREQ(wuq_GetOperNameText(t.name), t.text);
    std::set<std::string> distinct;
    for (unsigned n = 0; n < WUQ_OPER_LAST; n++)
        distinct.insert(wuq_GetOperNameText((wuq_OperName_t)n));
    EXPECT_EQ(distinct.size(), 81u);
}

class WuqOperAccessTest : public WuqOperTest {};

TEST_F(WuqOperAccessTest, LinkOpersSetsOnlyTheGivenSides)
{
    wuq_Oper_r* a = Op(WUQ_OPER_CONST);
    wuq_Oper_r* b = Op(WUQ_OPER_CONST, nullptr, nullptr, a);
    wuq_Oper_r* c = Op(WUQ_OPER_CONST);
    EXPECT_EQ(wuq_LinkOpers(nullptr, b), nullptr);
    EXPECT_EQ(b->prev, nullptr);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(wuq_LinkOpers(a, nullptr), a);
    EXPECT_EQ(a->next, nullptr);
    wuq_LinkOpers(a, c);
    EXPECT_EQ(a->next, c);
    EXPECT_EQ(c->prev, a);
}

TEST_F(WuqOperAccessTest, ArgumentWalksAndCounts)
{
    wuq_Obj_r* obj = NewModuleObj(module, "v", false);
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    wuq_Oper_r* z = Op(WUQ_OPER_CONST);
    struct Case {
        const char* what;
        wuq_Oper_r* oper;
        int num_args;
        std::vector<void*> walk;
    } cases[] = {
        {"write to object", Op(WUQ_OPER_WRITE, obj, x, nullptr, true), 2, {x}},
        {"write through address", Op(WUQ_OPER_WRITE, y, x), 2, {y, x}},
        {"call through pointer", ListOp(WUQ_OPER_CALL, z, false, {x, y}), 3, {z, x, y}},
        {"call naming callee", ListOp(WUQ_OPER_CALL, obj, true, {x, y, z}), 4, {x, y, z}},
        {"call without args", ListOp(WUQ_OPER_CALL, obj, true, {}), 1, {}},
        {"const", x, 0, {}},
        {"negation", Op(WUQ_OPER_NEG_F, x), 1, {x}},
        {"read of object", Op(WUQ_OPER_READ, obj, nullptr, nullptr, true), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wuq_GetOperNumArgs(c.oper), c.num_args);
        std::vector<void*> got;
        wuq_ArgWalk_t w;
        for (void* a = wuq_FirstArg(c.oper, &w); a != nullptr; a = wuq_NextArg(&w))
            got.push_back(a);
        EXPECT_EQ(got, c.walk);
    }
    wuq_Oper_r* call = cases[3].oper;
    EXPECT_EQ(wuq_GetOperNthArg(call, 1), obj);
    EXPECT_EQ(wuq_GetOperNthArg(call, 2), x);
    EXPECT_EQ(wuq_GetOperNthArg(call, 4), z);
    EXPECT_EQ(wuq_GetOperArgListLength(call), 3);
    EXPECT_EQ(wuq_GetOperArgListLength(x), 0);
    x->cls = (void*)0x10;
    y->cls = (void*)0x20;
    wuq_Search_t s;
    EXPECT_EQ(wuq_GetOperCallFirstParam(call, &s), x);
    EXPECT_EQ(s.aux, (void*)0x10);
    EXPECT_EQ(wuq_GetOperCallNextParam(&s), y);
    EXPECT_EQ(s.aux, (void*)0x20);
    EXPECT_EQ(wuq_GetOperCallNextParam(&s), z);
    EXPECT_EQ(wuq_GetOperCallNextParam(&s), nullptr);
    EXPECT_EQ(s.next, nullptr);
    EXPECT_EQ(s.aux, nullptr);
    wuq_Oper_r* idx = ListOp(WUQ_OPER_N2ND, obj, true, {y, z});
    EXPECT_EQ(wuq_GetOperArrDecompFirstIndex(idx, &s), y);
    EXPECT_EQ(wuq_GetOperArrDecompNextIndex(&s), z);
    EXPECT_EQ(wuq_GetOperArrDecompNextIndex(&s), nullptr);
    EXPECT_EQ(wuq_GetOperArrDecompNthIndex(idx, 2), z);
    EXPECT_EQ(wuq_GetOperArrDecompNthIndex(idx, 3), nullptr);
}

TEST_F(WuqOperAccessTest, ContextArgument)
{
    wuq_Obj_r* obj = NewModuleObj(module, "v", false);
    wuq_Oper_r* ptr = Op(WUQ_OPER_OBJ_PTR, obj, nullptr, nullptr, true);
    wuq_Oper_r* i = Op(WUQ_OPER_CONST);
    wuq_Oper_r* addp = Op(WUQ_OPER_ADD_P, ptr, i);
    wuq_Oper_r* rd = Op(WUQ_OPER_READ, addp);
    wuq_Oper_r* rd_obj = Op(WUQ_OPER_READ, obj, nullptr, nullptr, true);
    wuq_Oper_r* loaded = Op(WUQ_OPER_READ, rd);
    wuq_Oper_r* field = Op(WUQ_OPER_N2NS, obj, nullptr, nullptr, true);
    wuq_Oper_r* p2p = Op(WUQ_OPER_P2P, field);
    wuq_Oper_r* wr = Op(WUQ_OPER_WRITE, p2p, i);
    wuq_Oper_r* neg = Op(WUQ_OPER_NEG_F, rd);
    EXPECT_EQ(wuq_FindOperContextArg(rd), obj);
    EXPECT_EQ(wuq_FindOperContextArg(rd_obj), obj);
    EXPECT_EQ(wuq_FindOperContextArg(loaded), nullptr);
    EXPECT_EQ(wuq_FindOperContextArg(wr), obj);
    EXPECT_EQ(wuq_FindOperContextArg(neg), nullptr);
    void* out = (void*)1;
    EXPECT_EQ(wuq_GetOperContextArgByChain(rd, &out), obj);
    EXPECT_EQ(out, ptr);
    EXPECT_EQ(wuq_GetOperContextArgByChain(wr, &out), obj);
    EXPECT_EQ(out, field);
    EXPECT_EQ(wuq_GetOperContextArgByChain(i, &out), nullptr);
    EXPECT_EQ(out, nullptr);
}

TEST_F(WuqOperAccessTest, BuiltinsExpandedWithoutCalls)
{
    struct Case {
        const char* name;
        bool ignore_errno;
        bool expand, may;
    } cases[] = {
        {"__builtin_expect", false, true, true},    {"#__builtin_expect", false, true, true},
        {"__builtin_expectx", false, false, false}, {"__builtin_prefetch2", false, false, false},
        {"__builtin_fabsl", false, true, true},     {"__builtin_va_start_x", false, true, true},
        {"__builtin_sqrtf", false, false, false},   {"__builtin_sqrtf", true, true, true},
        {"__builtin_memcpy", false, false, true},   {"memcpy", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wuq_Obj_r* callee = NewModuleObj(module, c.name, true);
        wuq_SetObjAsmKind(callee, WUQ_ASM_BUILTIN);
        wuq_SetProcIgnoreErrnoFlag(proc, c.ignore_errno);
        wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, callee, true, {});
        EXPECT_TRUE(wuq_IsCallBuiltin(call));
        EXPECT_EQ(wuq_IsBuiltinExpandWithoutCalls(call), c.expand);
        EXPECT_EQ(wuq_MayBuiltinExpandWithoutCalls(call), c.may);
        EXPECT_FALSE(wuq_IsCallV7NBuiltin(call));
    }
}

TEST_F(WuqOperAccessTest, SwitchDefaultAndBranchSwap)
{
    wuq_Oper_r* v = Op(WUQ_OPER_CONST);
    wuq_Oper_r* a = Op(WUQ_OPER_ENTER);
    wuq_Oper_r* b = Op(WUQ_OPER_ENTER);
    wuq_Oper_r* sw = Op(WUQ_OPER_SWITCH, v, Label(a, (void*)1, Label(b, nullptr)));
    EXPECT_EQ(wuq_FindOperSwitchDefaultLabel(sw), b);
    wuq_Oper_r* bad = Op(WUQ_OPER_SWITCH, v, Label(a, (void*)1));
    EXPECT_EXIT(wuq_FindOperSwitchDefaultLabel(bad), testing::ExitedWithCode(1),
                "internal compiler error: SWITCH without a default label");
    wuq_Oper_r* br = Op(WUQ_OPER_BRANCH, v, Label(a, nullptr, Label(b, nullptr)));
    wuq_SwapOperBranchSuccessors(br);
    EXPECT_EQ(wuq_GetOperLabelList(br)->label, b);
    EXPECT_EQ(wuq_GetOperLabelList(br)->next->label, a);
    EXPECT_EQ(wuq_GetOperLabelList(br)->next->next, nullptr);
    wuq_Oper_r* end = Op(WUQ_OPER_END);
    wuq_SetOperCFGEdgeWithCheck(end, (void*)0x40);
    wuq_SetOperCFGEdgeWithCheck(a, (void*)0x50);
    wuq_SetOperCFGEdgeWithCheck(v, (void*)0x60);
    EXPECT_EQ(wuq_GetOperCFGEdgeWithCheck(end), (void*)0x40);
    EXPECT_EQ(wuq_GetOperCFGEdgeWithCheck(a), (void*)0x50);
    EXPECT_EQ(wuq_GetOperCFGEdgeWithCheck(v), nullptr);
    EXPECT_EQ(v->cls, nullptr);
}

TEST_F(WuqOperAccessTest, IdentifyingNumbers)
{
    wuq_Oper_r* a = Op(WUQ_OPER_CONST);
    EXPECT_EQ(a->ident_num, 3);
    uint32_t global = wuq_ContextInfo.next_global_oper_num;
    wuq_SetOperIdentNum(a, 1); // below both counters: they stay
    EXPECT_EQ(proc->next_local_oper_num, 4u);
    EXPECT_EQ(wuq_ContextInfo.next_global_oper_num, global);
    wuq_SetOperIdentNum(a, 100);
    EXPECT_EQ(proc->next_local_oper_num, 101u);
    EXPECT_GE(wuq_ContextInfo.next_global_oper_num, 101u);
    wuq_EnableGlobalOpersNumbering();
    wuq_Oper_r* b = Op(WUQ_OPER_CONST);
    EXPECT_EQ((uint32_t)b->ident_num, wuq_ContextInfo.next_global_oper_num - 1);
    wuq_DisableGlobalOpersNumbering();
    wuq_SetLocalOperNumber(proc, 7);
    EXPECT_EQ(Op(WUQ_OPER_CONST)->ident_num, 7);
}

TEST_F(WuqOperAccessTest, RenumberMakesNumbersDistinct)
{
    wuq_Proc_r* other = NewTestProc(module, "g");
    wuq_InitProcOper(other); // numbers 0, 1, 2 again
    std::vector<wuq_Oper_r*> all;
    mem_Search_t s;
    for (wuq_Proc_r* p : {proc, other})
        for (void* x = mem_FirstEntry(p->oper_pool, &s); x != nullptr; x = mem_NextEntry(&s))
            all.push_back((wuq_Oper_r*)x);
    // The second procedure's numbers are made unique: they are kept, and so are the first's 1, 2.
    std::vector<std::pair<wuq_Oper_r*, int>> kept = {{(wuq_Oper_r*)proc->exit_enter, 1},
                                                     {(wuq_Oper_r*)proc->stop_oper, 2}};
    int n = 50;
    for (wuq_Oper_r* o : all)
        if (wuq_GetOperProc(o) == other) {
            wuq_SetOperIdentNum(o, n);
            kept.push_back({o, n++});
        }
    EXPECT_EQ(wuq_RenumberOpers(), 1);
    EXPECT_EQ(wuq_IsGlobalOpersNum(), 1);
    std::set<int> nums;
    for (wuq_Oper_r* o : all) {
        EXPECT_GT(o->ident_num, 0);
        nums.insert(o->ident_num);
    }
    EXPECT_EQ(nums.size(), all.size());
    for (auto [o, k] : kept)
        EXPECT_EQ(o->ident_num, k);
    EXPECT_EQ(((wuq_Oper_r*)proc->start_oper)->ident_num, 3); // 0 is never kept
    EXPECT_EQ(wuq_RenumberOpers(), 0);
    wuq_DisableGlobalOpersNumbering();
}

TEST_F(WuqOperAccessTest, FrontEndMarkAndCompactNumber)
{
    wuq_Oper_r* a = Op(WUQ_OPER_CONST);
    wuq_SetOperFEGenerated(a, 1);
    EXPECT_TRUE(wuq_IsOperFEGenerated(a));
    EXPECT_EQ(a->flags, WUQ_OPER_FLAG_FE_GENERATED);
    wuq_SetOperFEGenerated(a, 0);
    EXPECT_FALSE(wuq_IsOperFEGenerated(a));
    wuq_CreateProcGraph(proc);
    wuq_SetOperCompactNum(a, 42);
    EXPECT_EQ(wuq_GetOperCompactNum(a), 42);
}

TEST_F(WuqOperAccessTest, SourcePositions)
{
    wuq_AddFileInfo("/usr/src/dir/main.c", nullptr, 1, 100, 1, 0, 0);
    wuq_AddFileInfo("inc/sub/", nullptr, 101, 200, 1, 0, 0);
    wuq_AddFileInfo("plain.c", nullptr, 201, 300, 1, 0, 0);
    struct Case {
        uint32_t seq;
        const char* file;
        int line;
    } cases[] = {
        {5, "main.c", 5},
        {110, "sub/", 10}, // a closing "/" stays, with the part from the previous "/"
        {201, "plain.c", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        wuq_Oper_r* o = Op(WUQ_OPER_CONST);
        o->src_pos = c.seq;
        EXPECT_STREQ(wuq_GetOperSrcFile(o), c.file);
        EXPECT_EQ(wuq_GetOperSrcLine(o), c.line);
    }
    wuq_Obj_r* obj = NewModuleObj(module, "v", false);
    obj->seq = 7;
    const char* file = nullptr;
    unsigned line = 0;
    wuq_GetObjSrc(obj, &file, &line);
    EXPECT_STREQ(file, "/usr/src/dir/main.c");
    EXPECT_EQ(line, 7u);
    EXPECT_EQ(wuq_GetObjSrcLine(obj), 7u);
}

} // namespace
