// Transform correctors: counted registration, call order, the shared list pool, and the
// correctors told of object deletion while the object is still there.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_corrector.h"

struct Call {
    int who;
    void* first;
    void* second;
    bool operator==(const Call&) const = default;
};
static std::vector<Call> g_calls;

static void CorrectorA(void* a, void* b)
{
    g_calls.push_back({1, a, b});
}
static void CorrectorB(void* a, void* b)
{
    g_calls.push_back({2, a, b});
}
static void CorrectorC(void* a, void* b)
{
    g_calls.push_back({3, a, b});
}

class WuqCorrector : public WuqCoreTest {
public:
    void* module = nullptr;
    wuq_Proc_r* proc = nullptr;

    void SetUp() override
    {
        WuqCoreTest::SetUp();
        g_calls.clear();
        module = wuq_NewModule("a.c", WUQ_LANG_C);
        proc = NewProc("f");
    }
    void TearDown() override
    {
        EXPECT_EQ(wuq_TransformCorrectorsListPool, nullptr) << "a test left registrations";
        WuqCoreTest::TearDown();
    }

protected:
    wuq_Proc_r* NewProc(const char* name)
    {
        void* func = wuq_NewClassFunc(wuq_VoidClass, WUQ_FUNC_SIMPLE);
        void* obj = wuq_NewStaticObj(name, func, module, WUQ_SCOPE_GLOBAL, 0);
        return (wuq_Proc_r*)wuq_NewProc(obj, 0, 0);
    }
    static constexpr wuq_TransformType_t kDel = WUQ_TRANSFORM_OBJ_DELETE;
};

TEST_F(WuqCorrector, CalledOnceEachLatestFirstRegistrationFirst)
{
    int x, y;
    EXPECT_EQ(wuq_ActivateTransformCorrectors(proc, kDel, &x, &y), 0u);
    wuq_SetTransformCorrector(proc, kDel, CorrectorA);
    wuq_SetTransformCorrector(proc, kDel, CorrectorB);
    wuq_SetTransformCorrector(proc, kDel, CorrectorA); // counted, not moved
    wuq_SetTransformCorrector(proc, kDel, CorrectorC);
    EXPECT_EQ(wuq_ActivateTransformCorrectors(proc, kDel, &x, &y), 1u);
    std::vector<Call> expect = {{3, &x, &y}, {2, &x, &y}, {1, &x, &y}};
    EXPECT_EQ(g_calls, expect);

    wuq_DeleteTransformCorrector(proc, kDel, CorrectorA);
    wuq_DeleteTransformCorrector(proc, kDel, CorrectorB);
    wuq_DeleteTransformCorrector(proc, kDel, CorrectorC);
    EXPECT_TRUE(wuq_IsTransformCorrectorSet(proc, kDel, CorrectorA));
    EXPECT_FALSE(wuq_IsTransformCorrectorSet(proc, kDel, CorrectorB));
    wuq_DeleteTransformCorrector(proc, kDel, CorrectorA);
}

TEST_F(WuqCorrector, CountedRegistrationsAndTheSharedPool)
{
    int x;
    wuq_Proc_r* other = NewProc("g");
    wuq_SetTransformCorrector(proc, kDel, CorrectorA);
    wuq_SetTransformCorrector(proc, kDel, CorrectorA);
    wuq_SetTransformCorrector(other, kDel, CorrectorB);
    mem_Pool_r* pool = wuq_TransformCorrectorsListPool;
    ASSERT_NE(pool, nullptr);

    // Registered twice and deleted once: still there and still called.
    wuq_DeleteTransformCorrector(proc, kDel, CorrectorA);
    EXPECT_TRUE(wuq_IsTransformCorrectorSet(proc, kDel, CorrectorA));
    EXPECT_EQ(wuq_ActivateTransformCorrectors(proc, kDel, &x, proc), 1u);
    EXPECT_EQ(g_calls, (std::vector<Call>{{1, &x, proc}}));

    // Deleted twice: the list goes, the pool stays for the other procedure's list.
    wuq_DeleteTransformCorrector(proc, kDel, CorrectorA);
    EXPECT_EQ(proc->obj_deletion_correctors, nullptr);
    EXPECT_FALSE(wuq_IsTransformCorrectorSet(proc, kDel, CorrectorA));
    EXPECT_EQ(wuq_TransformCorrectorsListPool, pool);
    g_calls.clear();
    EXPECT_EQ(wuq_ActivateTransformCorrectors(proc, kDel, &x, proc), 0u);
    EXPECT_TRUE(g_calls.empty());
    // Deleting from a procedure without a list does nothing.
    wuq_DeleteTransformCorrector(proc, kDel, CorrectorB);
    EXPECT_EQ(wuq_TransformCorrectorsListPool, pool);

    // The last list takes the pool with it; a new registration makes it again.
    wuq_DeleteTransformCorrector(other, kDel, CorrectorB);
    EXPECT_EQ(other->obj_deletion_correctors, nullptr);
    EXPECT_EQ(wuq_TransformCorrectorsListPool, nullptr);
    wuq_SetTransformCorrector(other, kDel, CorrectorC);
    EXPECT_NE(wuq_TransformCorrectorsListPool, nullptr);
    EXPECT_EQ(wuq_ActivateTransformCorrectors(other, kDel, &x, other), 1u);
    EXPECT_EQ(g_calls, (std::vector<Call>{{3, &x, other}}));
    wuq_DeleteTransformCorrector(other, kDel, CorrectorC);
}

// A corrector that takes its own registration away while the list is being walked.
static void SelfRemovingCorrector(void* obj, void* proc)
{
    g_calls.push_back({9, obj, proc});
    wuq_DeleteTransformCorrector(proc, WUQ_TRANSFORM_OBJ_DELETE, SelfRemovingCorrector);
}

TEST_F(WuqCorrector, CorrectorMayUnregisterItselfWhileCalled)
{
    int x;
    wuq_SetTransformCorrector(proc, kDel, CorrectorA);
    wuq_SetTransformCorrector(proc, kDel, SelfRemovingCorrector);
    EXPECT_EQ(wuq_ActivateTransformCorrectors(proc, kDel, &x, proc), 1u);
    EXPECT_EQ(g_calls, (std::vector<Call>{{9, &x, proc}, {1, &x, proc}}));
    EXPECT_FALSE(wuq_IsTransformCorrectorSet(proc, kDel, SelfRemovingCorrector));
    wuq_DeleteTransformCorrector(proc, kDel, CorrectorA);
}

// What a deletion corrector saw of the object's procedure when it was called.
static bool g_obj_was_chained;
static void ObjDeletionCorrector(void* obj, void* proc)
{
    g_calls.push_back({4, obj, proc});
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    g_obj_was_chained = false;
    void* first = p->first_param      ? p->first_param
                  : p->first_user_obj ? p->first_user_obj
                                      : p->first_virt_obj;
    for (void* o = first; o != nullptr; o = ((wuq_Obj_r*)o)->next)
        g_obj_was_chained |= o == obj;
}

TEST_F(WuqCorrector, ObjectDeletionTellsTheCorrectorsFirst)
{
    struct Case {
        const char* what;
        void* (*make)(wuq_Proc_r* p);
        void (*remove)(void* obj);
        bool told;
    } cases[] = {
        {"user object", [](wuq_Proc_r* p) { return wuq_NewUserAutoObj("u", wuq_SInt32Class, p); },
         wuq_DeleteUserObj, true},
        {"virtual object", [](wuq_Proc_r* p) { return wuq_NewVirtObj(wuq_SInt32Class, p); },
         wuq_DeleteAutoVirtObj, true},
        {"parameter: not told",
         [](wuq_Proc_r* p) { return wuq_NewParamObj("p", wuq_SInt32Class, p); },
         [](void* obj) { wuq_DeleteParamObj(obj, wuq_GetObjProc(obj), 0); }, false},
    };
    wuq_SetTransformCorrector(proc, kDel, ObjDeletionCorrector);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        g_obj_was_chained = false;
        void* obj = c.make(proc);
        c.remove(obj);
        if (c.told) {
            EXPECT_EQ(g_calls, (std::vector<Call>{{4, obj, proc}}));
            EXPECT_TRUE(g_obj_was_chained);
        } else {
            EXPECT_TRUE(g_calls.empty());
        }
    }
    // Without registrations a deletion tells nobody.
    wuq_DeleteTransformCorrector(proc, kDel, ObjDeletionCorrector);
    g_calls.clear();
    wuq_DeleteUserObj(wuq_NewUserAutoObj("u", wuq_SInt32Class, proc));
    EXPECT_TRUE(g_calls.empty());
}
