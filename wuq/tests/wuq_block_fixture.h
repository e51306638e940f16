// Shared set-up of the block tests: a procedure whose body is built with the constructors, checked
// and run by the shared body checker and interpreter.
#ifndef VYQ_WUQ_TESTS_WUQ_BLOCK_FIXTURE_H
#define VYQ_WUQ_TESTS_WUQ_BLOCK_FIXTURE_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/list.h"
#include "support/state_register.h"
#include "wuq/tests/ir_check.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"

class WuqBlockTest : public WuqCoreTest {
protected:
    void SetUp() override
    {
        WuqCoreTest::SetUp();
        module = wuq_NewModule("b.c", WUQ_LANG_C);
        proc = NewTestProc(module, "f");
        last = wuq_InitProcOper(proc);
        void* fn_cls = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
        callee = wuq_NewStaticObj("g", fn_cls, module, WUQ_SCOPE_GLOBAL, 0);
    }

    // Appends an operation made by a constructor (constructors link prev to it but not onward).
    wuq_Oper_r* Add(void* op) { return wuq_AsOper(last = op); }

    void* Var(const char* name)
    {
        void* o = wuq_NewUserAutoObj(name, wuq_SInt32Class, proc);
        init[o] = 3 + (long)init.size() * 2;
        return o;
    }
    wuq_Oper_r* Read(void* obj) { return Add(wuq_MakeOperRead(obj, 1, last)); }
    wuq_Oper_r* Write(void* obj, void* v) { return Add(wuq_MakeOperWrite(obj, 1, v, last)); }
    wuq_Oper_r* Const(uint64_t n)
    {
        void* k = wuq_MakeConstIntHost(wuq_SInt32Class, n);
        consts[k] = (long)n;
        return Add(wuq_MakeOperConst(k, last));
    }
    wuq_Oper_r* Arith(wuq_OperName_t name, void* a, void* b)
    {
        return Add(wuq_MakeOperArith2(name, a, b, last));
    }
    wuq_Oper_r* Cmp(void* a, void* b) { return Add(wuq_MakeOperCmp(WUQ_OPER_SLT_I, a, b, last)); }
    wuq_Oper_r* Call(std::initializer_list<void*> args)
    {
        list_Unit_r* l = list_New(nullptr);
        for (void* a : args)
            list_InsRefDir(l, 0, a);
        wuq_Oper_r* c = Add(wuq_MakeOperCallWithArgs(callee, 1, l, last));
        list_DeleteDir(l, 0);
        return c;
    }
    // A free-standing ENTER, to be placed later with Place.
    wuq_Oper_r* Label() { return wuq_AsOper(wuq_MakeOperEnter(last, nullptr)); }
    wuq_Oper_r* Place(wuq_Oper_r* enter)
    {
        wuq_LinkOpers(last, enter);
        return Add(enter);
    }
    wuq_Oper_r* Branch(void* c, void* t, void* f) { return Add(wuq_MakeOperBranch(c, t, f, last)); }
    wuq_Oper_r* End(void* to) { return Add(wuq_MakeOperEnd(to, last)); }
    // Returns and closes the chain with the exit block.
    wuq_Oper_r* Ret(void* v)
    {
        wuq_Oper_r* r = Add(wuq_MakeOperReturn(v, last));
        wuq_LinkOpers(r, proc->exit_enter);
        wuq_AsOper(proc->exit_enter)->partner = wuq_AsOper(proc->stop_oper);
        wuq_AsOper(proc->stop_oper)->partner = wuq_AsOper(proc->exit_enter);
        return r;
    }

    static bool IsStart(unsigned n) { return irck_IsBlockStart(n); }
    static bool IsEnd(unsigned n) { return irck_IsBlockEnd(n); }
    static std::vector<wuq_Oper_r*> Args(const wuq_Oper_r* x) { return irck_GetOperArgs(x); }

    // Empty when the chain is a sequence of well-formed blocks (see irck_CheckBody).
    std::string CheckBlocks() const { return irck_CheckBody(proc, nullptr); }
    std::string Dump() const { return irck_DumpChain(proc); }

    using Run_r = irck_Run_r;
    Run_r Exec() const { return irck_RunBody(proc, init, consts); }

    // The names of the chain, for structure checks.
    std::vector<unsigned> Names() const
    {
        std::vector<unsigned> v;
        for (wuq_Oper_r* x = wuq_AsOper(proc->start_oper); x != nullptr; x = x->next)
            v.push_back(x->name);
        return v;
    }

    void* module = nullptr;
    wuq_Proc_r* proc = nullptr;
    void* last = nullptr;
    void* callee = nullptr;
    std::map<void*, long> init;   // the user's variables and their values at entry
    std::map<void*, long> consts; // the constants made by Const
};

#endif
