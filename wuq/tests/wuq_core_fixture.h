// Shared set-up of the wuq core tests: a fresh wuq context per test and procedure objects made
// straight in a module's object pool, so the tests do not lean on the object constructors.
#ifndef VYQ_WUQ_TESTS_WUQ_CORE_FIXTURE_H
#define VYQ_WUQ_TESTS_WUQ_CORE_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>

#include "wuq/wuq.h"
#include "wuq/wuq_object.h"

class WuqCoreTest : public testing::Test {
protected:
    void SetUp() override { wuq_Init(); }
    void TearDown() override { wuq_Finish(); }

    // A global object chained at the end of the module's object chain.
    static wuq_Obj_r* NewModuleObj(void* module, const char* name, bool proc)
    {
        wuq_Module_r* m = (wuq_Module_r*)module;
        wuq_Obj_r* o = (wuq_Obj_r*)mem_NewEntry(m->obj_pool);
        std::memset(o, 0, sizeof *o);
        o->sym_name = (char*)name;
        o->marks_a = (WUQ_SCOPE_GLOBAL << WUQ_OBJA_SCOPE_SHIFT) | (proc ? WUQ_OBJA_PROC : 0u);
        o->owner = m;
        o->pack_num = -2;
        o->prev = m->last_obj;
        if (m->last_obj != nullptr)
            ((wuq_Obj_r*)m->last_obj)->next = o;
        else
            m->first_obj = o;
        m->last_obj = o;
        return o;
    }

    static wuq_Proc_r* NewTestProc(void* module, const char* name)
    {
        return (wuq_Proc_r*)wuq_NewProc(NewModuleObj(module, name, true), 0, 0);
    }
};

#endif
