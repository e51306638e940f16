// The operation conflict tests on pairs: what forces an order, what two reads or distinct objects
// prove apart, and how the wrappers' switches change the answer.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <functional>

#include "target/cda_conflict.h"
#include "target/tests/cda_fixture.h"

namespace {

class CdaConflictTest : public CdaFixture {};

int g_objA, g_objB; // stand-ins for two memory objects: only their addresses are compared

TEST_F(CdaConflictTest, PairsGetTheirAnswerKindAndReason)
{
    struct Case {
        const char* what;
        std::function<std::pair<irv7n_Oper_r*, irv7n_Oper_r*>()> build;
        unsigned conflict, kind;
        const char* reason; // null: none written
    };
    auto obj = [](irv7n_Oper_r* o, void* x) {
        irv7nopt_SetOperObj(o, x);
        return o;
    };
    auto vol = [](irv7n_Oper_r* o) {
        irv7n_SetOperVolatileAccess(o, true);
        return o;
    };
    auto call = [&] { return Op(IRV7N_OP_CALL, {}, {}); };
    auto pair = [](irv7n_Oper_r* a, irv7n_Oper_r* b) { return std::make_pair(a, b); };
    const char* cda = "Control Dependence Analysis";
    const Case cases[] = {
        {"two loads", [&] { return pair(Load(1, 2), Load(3, 4)); }, 0, 0, cda},
        {"volatile load, plain load", [&] { return pair(vol(Load(1, 2)), Load(3, 4)); }, 0, 0,
         cda},
        {"two volatile loads", [&] { return pair(vol(Load(1, 2)), vol(Load(3, 4))); }, 1, 1,
         nullptr},
        {"volatile store, call", [&] { return pair(vol(Store(1, 2)), call()); }, 1, 1, nullptr},
        {"call, volatile load", [&] { return pair(call(), vol(Load(1, 2))); }, 1, 1, nullptr},
        {"pole, arithmetic", [&] { return pair(Op(IRV7N_OP_BARRIER, {}, {}), Add(1, 2, 3)); }, 1,
         1, nullptr},
        {"store, load of the same object",
         [&] { return pair(obj(Store(1, 2), &g_objA), obj(Load(3, 4), &g_objA)); }, 1, 0,
         nullptr},
        {"store, load of another object",
         [&] { return pair(obj(Store(1, 2), &g_objA), obj(Load(3, 4), &g_objB)); }, 0, 0,
         "cda_IsOpersConflictSimple"},
        {"store, load of an unknown object",
         [&] { return pair(obj(Store(1, 2), &g_objA), Load(3, 4)); }, 1, 0, nullptr},
        {"two stores of other objects",
         [&] { return pair(obj(Store(1, 2), &g_objA), obj(Store(3, 4), &g_objB)); }, 0, 0,
         "cda_IsOpersConflictSimple"},
        {"touch load into %g0, store",
         [&] {
             irv7n_Oper_r* t = Op(IRV7N_OP_LDX, {R(1), R(2)}, {Reg(IRV7N_OPND_GLOBAL, 0, 8)});
             return pair(t, Store(3, 4));
         },
         0, 0, cda},
        {"store, arithmetic", [&] { return pair(Store(1, 2), Add(3, 4, 5)); }, 0, 0, cda},
        {"load, call that may not return", [&] { return pair(Load(1, 2), call()); }, 1, 1,
         nullptr},
        {"call that may not return, store", [&] { return pair(call(), Store(1, 2)); }, 1, 1,
         nullptr},
        // Inline assembly touches memory only when its clobbers name it.
        {"assembly, store", [&] { return pair(Asm(false, {R(1)}), Store(1, 2)); }, 0, 0, cda},
        {"load, assembly", [&] { return pair(Load(1, 2), Asm(false)); }, 0, 0, cda},
        {"memory-clobbering assembly, load", [&] { return pair(Asm(true), Load(1, 2)); }, 1, 0, nullptr},
        {"store, memory-clobbering assembly", [&] { return pair(Store(1, 2), Asm(true)); }, 1, 0, nullptr},
        {"two statements, one clobbering memory", [&] { return pair(Asm(true), Asm(false)); }, 0, 0, cda},
        {"two memory-clobbering statements", [&] { return pair(Asm(true), Asm(true)); }, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [a, b] = c.build();
        unsigned kind = 7;
        const char* reason = nullptr;
        EXPECT_EQ(cda_IsOpersConflictInternal(a, b, &kind, 0, 0, 0, 1, &reason), c.conflict);
        EXPECT_EQ(kind, c.kind);
        if (c.reason == nullptr)
            EXPECT_EQ(reason, nullptr);
        else
            EXPECT_STREQ(reason, c.reason);
        EXPECT_EQ(cda_IsOpersConflict(a, b), c.conflict);
    }
}

TEST_F(CdaConflictTest, WrappersFixTheSwitches)
{
    irv7n_Oper_r* st = Store(1, 2);
    irv7n_Oper_r* ld = Load(3, 4);
    irv7nopt_SetOperObj(st, &g_objA);
    irv7nopt_SetOperObj(ld, &g_objB);
    EXPECT_EQ(cda_IsOpersConflict(st, ld), 0u);
    EXPECT_EQ(cda_IsOpersConflictMemory(st, ld), 0u);
    EXPECT_EQ(cda_IsOpersConflictLocal(st, ld, 1), 0u);
    EXPECT_EQ(cda_IsOpersConflictFast(st, ld), 1u) << "the fast test never runs the simple test";

    // The memory-only test leaves out the calls that may not return.
    irv7n_Oper_r* c = Op(IRV7N_OP_CALL, {}, {});
    irv7n_Oper_r* l2 = Load(5, 6);
    unsigned kind = 0;
    EXPECT_EQ(cda_IsOpersConflictInternal(c, l2, &kind, 1, 0, 0, 1, nullptr), 1u);
    EXPECT_EQ(kind, 0u);
}

// The memory rule of the construction asks the conflict test: accesses of two different objects
// get no edge, of one object a memory edge, volatile pairs a strict one.
TEST_F(CdaConflictTest, ConstructionOrdersOnlyConflictingAccesses)
{
    irv7n_Oper_r* s1 = Store(1, 2);
    irv7n_Oper_r* l1 = Load(3, 4);
    irv7n_Oper_r* l2 = Load(5, 6);
    irv7n_Oper_r* s2 = Store(7, 8);
    irv7nopt_SetOperObj(s1, &g_objA);
    irv7nopt_SetOperObj(l1, &g_objB);
    irv7nopt_SetOperObj(l2, &g_objA);
    irv7n_Oper_r* s3 = Store(9, 10);
    irv7n_SetOperVolatileAccess(s2, true);
    irv7n_SetOperVolatileAccess(s3, true);
    Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    EXPECT_EQ(Deps(s1, l1), "");
    EXPECT_EQ(Deps(s1, l2), "5/3");
    EXPECT_EQ(Deps(s2, s3), "5/4");
    EXPECT_EQ(Deps(l1, l2), "");
}

} // namespace

namespace {

TEST_F(CdaConflictTest, MemoryEdgeBetweenTwoAccessesOnRequest)
{
    irv7nopt_CreateCFDepSpace(ir_, sizeof(cda_Dep_r));
    irv7n_Oper_r* s = Store(1, 2);
    irv7n_Oper_r* l = Load(3, 4);
    irv7n_Oper_r* other = Load(5, 6);
    irv7n_Oper_r* v = Store(7, 8);
    irv7nopt_SetOperObj(s, &g_objA);
    irv7nopt_SetOperObj(l, &g_objA);
    irv7nopt_SetOperObj(other, &g_objB);
    irv7n_SetOperVolatileAccess(v, true);
    EXPECT_EQ(cda_ConstrOpersMemDep(s, l), 1u);
    EXPECT_EQ(Deps(s, l), "5/3");
    EXPECT_EQ(cda_ConstrOpersMemDep(s, other), 0u);
    EXPECT_EQ(Deps(s, other), "");
    EXPECT_EQ(cda_ConstrOpersMemDep(s, v), 1u);
    EXPECT_EQ(Deps(s, v), "5/4");
    unsigned kind = 7;
    EXPECT_EQ(cda_IsOpersDepByMemory(s, other, &kind), 1u) << "no memory analysis yet";
    EXPECT_EQ(kind, 0u);
}

} // namespace

namespace {

// An array move is ordered before a later store only when the two may share their object.
TEST_F(CdaConflictTest, ArrayMoveBeforeStoreOfAnotherObjectIsFree)
{
    irv7n_Oper_r* m1 = Op(IRV7N_OP_MOVAUB, {}, {});
    irv7n_Oper_r* m2 = Op(IRV7N_OP_MOVAUB, {}, {});
    irv7n_Oper_r* st = Store(1, 2);
    irv7nopt_SetOperObj(m1, &g_objA);
    irv7nopt_SetOperObj(m2, &g_objB);
    irv7nopt_SetOperObj(st, &g_objB);
    Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    EXPECT_EQ(Deps(m1, st), "");
    EXPECT_EQ(Deps(m2, st), "5/8");
}

} // namespace
