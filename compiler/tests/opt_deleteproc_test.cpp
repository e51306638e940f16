// Deleting procedures: the object kept without a body or deleted, and the heap given back
// whatever the size of the bodies deleted.
#include <gtest/gtest.h>

#include <malloc.h>

#include "compiler/builtins/opt_init.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_procoper.h"

namespace {

class OptDeleteProcTest : public WuqCoreTest {
protected:
    wuq_Proc_r* NewBody(const char* name, int opers)
    {
        wuq_Proc_r* p = NewTestProc(module, name);
        wuq_InitProcOper(p);
        wuq_Oper_r* prev = wuq_AsOper(p->start_oper);
        for (int i = 0; i < opers; i++) {
            wuq_Oper_r* o = wuq_InitOper(p->oper_pool);
            o->name = WUQ_OPER_CONST;
            wuq_LinkOpers(prev, o);
            prev = o;
        }
        wuq_LinkOpers(prev, wuq_AsOper(p->exit_enter));
        return p;
    }
    static size_t InUse() { return mallinfo2().uordblks; }

    void* module = nullptr;
};

TEST_F(OptDeleteProcTest, ObjectKeptWithoutBodyOrDeleted)
{
    module = wuq_NewModule("m.c", WUQ_LANG_C);
    wuq_Proc_r* f = NewBody("f", 3);
    wuq_Proc_r* g = NewBody("g", 3);
    void* f_obj = f->proc_obj;
    opt_DeleteProc(f, 0);
    opt_DeleteProc(g, 1);
    EXPECT_EQ(((wuq_Module_r*)module)->first_obj, f_obj);
    EXPECT_EQ(wuq_AsObj(f_obj)->next, nullptr);
    EXPECT_EQ(wuq_AsObj(f_obj)->def.ref, nullptr);
    list_Unit_r* procs = wuq_CreateProcsList(1);
    ASSERT_NE(procs, nullptr);
    EXPECT_EQ(list_First(procs), nullptr);
    list_DeleteDir(procs, 0);
}

TEST_F(OptDeleteProcTest, ResidueDoesNotGrowWithTheBodies)
{
    size_t residue[2];
    const int sizes[2] = {10, 10000};
    for (int k = 0; k < 2; k++) {
        TearDown();
        SetUp();
        module = wuq_NewModule("m.c", WUQ_LANG_C);
        // A first round settles the pools that live for the compilation.
        opt_DeleteProc(NewBody("warm", sizes[k]), 1);
        size_t before = InUse();
        for (int i = 0; i < 100; i++)
            opt_DeleteProc(NewBody("p", sizes[k]), 1);
        size_t after = InUse();
        residue[k] = after > before ? after - before : 0;
    }
    // 100 bodies of 10,000 operations hold over 100 MB; what stays after deleting them must not
    // depend on that.
    EXPECT_LT(residue[1], residue[0] + 64 * 1024) << residue[0] << " " << residue[1];
}

} // namespace
