// Shared set-up of the block tests: a procedure whose body is built with the constructors, and a
// checker of block structure and block locality.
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

    static wuq_Oper_r* O(void* p) { return (wuq_Oper_r*)p; }

    // Appends an operation made by a constructor (constructors link prev to it but not onward).
    wuq_Oper_r* Add(void* op) { return O(last = op); }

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
    wuq_Oper_r* Label() { return O(wuq_MakeOperEnter(last, nullptr)); }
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
        O(proc->exit_enter)->partner = O(proc->stop_oper);
        O(proc->stop_oper)->partner = O(proc->exit_enter);
        return r;
    }

    static bool IsStart(unsigned n) { return n == WUQ_OPER_START || n == WUQ_OPER_ENTER; }
    static bool IsEnd(unsigned n)
    {
        return n == WUQ_OPER_END || n == WUQ_OPER_BRANCH || n == WUQ_OPER_SWITCH ||
               n == WUQ_OPER_RET || n == WUQ_OPER_RETVAL || n == WUQ_OPER_STOP;
    }

    // The operations an operation uses as arguments.
    static std::vector<wuq_Oper_r*> Args(const wuq_Oper_r* x)
    {
        std::vector<wuq_Oper_r*> v;
        unsigned n = x->name;
        bool obj = (x->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0;
        bool a1 = n < WUQ_OPER_CONST || n == WUQ_OPER_RETVAL || n == WUQ_OPER_BRANCH ||
                  n == WUQ_OPER_SWITCH ||
                  (!obj && (n == WUQ_OPER_READ || n == WUQ_OPER_WRITE || n == WUQ_OPER_N2NS ||
                            n == WUQ_OPER_RD_FIELD || n == WUQ_OPER_WR_FIELD ||
                            n == WUQ_OPER_N2ND || n == WUQ_OPER_CALL || n == WUQ_OPER_INVOKE));
        if (a1 && x->arg1 != nullptr) v.push_back(O(x->arg1));
        if (n == WUQ_OPER_N2ND || n == WUQ_OPER_CALL || n == WUQ_OPER_INVOKE) {
            for (auto* e = (wuq_ArgEntry_r*)x->arg2; e != nullptr; e = e->next)
                v.push_back(e->arg);
        } else if ((n < WUQ_OPER_CONST || n == WUQ_OPER_WRITE || n == WUQ_OPER_WR_FIELD) &&
                   x->arg2 != nullptr) {
            v.push_back(O(x->arg2));
        }
        return v;
    }

    // Empty when the body is a sequence of well-formed blocks, every argument lies in its user's
    // block, the chain links agree both ways and every use count matches the argument slots.
    std::string CheckBlocks() const
    {
        std::unordered_map<const wuq_Oper_r*, const wuq_Oper_r*> block;
        std::unordered_map<const wuq_Oper_r*, int> uses;
        const wuq_Oper_r* cur = nullptr;
        for (wuq_Oper_r* x = O(proc->start_oper); x != nullptr; x = x->next) {
            if (x->next != nullptr && x->next->prev != x) return "chain links disagree";
            if (IsStart(x->name)) {
                if (cur != nullptr) return "block start inside a block";
                cur = x;
            } else if (cur == nullptr) {
                return "operation outside every block";
            }
            block[x] = cur;
            for (wuq_Oper_r* a : Args(x)) {
                uses[a]++;
                if (block.count(a) == 0) return "argument not earlier in the chain";
                if (block[a] != cur) return "argument from another block";
            }
            if (IsEnd(x->name)) {
                if (cur->partner != x || x->partner != cur) return "start and end not partners";
                cur = nullptr;
            }
        }
        if (cur != nullptr) return "last block not closed: " + Dump();
        for (auto& [x, b] : block) {
            if (x->use_count != uses[x]) return "use count disagrees with the argument slots";
            if (x->name == WUQ_OPER_END &&
                (block.count(O(x->arg2)) == 0 || O(x->arg2)->name != WUQ_OPER_ENTER))
                return "END to no block of the chain";
        }
        return "";
    }

    std::string Dump() const
    {
        std::string s;
        for (wuq_Oper_r* x = O(proc->start_oper); x != nullptr; x = x->next)
            s += std::string(wuq_GetOperNameText(x->name)) + " ";
        return s;
    }

    // What running the body shows: the arguments of every call in order, the returned value
    // and the final contents of the user's variables.
    struct Run_r {
        std::vector<long> calls;
        long ret = -1;
        std::map<void*, long> vars;
        bool operator==(const Run_r&) const = default;
    };

    Run_r Exec() const
    {
        Run_r run;
        std::map<void*, long> mem(init.begin(), init.end());
        std::unordered_map<const wuq_Oper_r*, long> val;
        wuq_Oper_r* x = O(proc->start_oper);
        for (int steps = 0; x != nullptr && steps < 100000; steps++) {
            auto v = [&](void* a) { return val.at(O(a)); };
            wuq_Oper_r* next = x->next;
            switch (x->name) {
            case WUQ_OPER_CONST:
                val[x] = consts.at(x->arg1);
                break;
            case WUQ_OPER_OBJ_PTR:
                val[x] = (long)((uintptr_t)x->arg1 & 0xffff);
                break;
            case WUQ_OPER_READ:
                val[x] = mem[x->arg1];
                break;
            case WUQ_OPER_WRITE:
                mem[x->arg1] = v(x->arg2);
                break;
            case WUQ_OPER_ADD_I:
                val[x] = v(x->arg1) + v(x->arg2);
                break;
            case WUQ_OPER_SUB_I:
                val[x] = v(x->arg1) - v(x->arg2);
                break;
            case WUQ_OPER_MUL_I:
                val[x] = v(x->arg1) * v(x->arg2);
                break;
            case WUQ_OPER_SLT_I:
                val[x] = v(x->arg1) < v(x->arg2);
                break;
            case WUQ_OPER_CALL: {
                long sum = 0;
                run.calls.push_back(-1);
                for (auto* e = (wuq_ArgEntry_r*)x->arg2; e != nullptr; e = e->next) {
                    run.calls.push_back(v(e->arg));
                    sum += v(e->arg);
                }
                val[x] = sum + 1000 * (long)run.calls.size();
                break;
            }
            case WUQ_OPER_BRANCH: {
                wuq_LabelEntry_r* l = wuq_GetOperLabelList(x);
                next = v(x->arg1) != 0 ? l->label : l->next->label;
                break;
            }
            case WUQ_OPER_END:
                next = O(x->arg2);
                break;
            case WUQ_OPER_RETVAL:
                run.ret = v(x->arg1);
                next = O(x->arg2);
                break;
            case WUQ_OPER_RET:
                next = O(x->arg2);
                break;
            case WUQ_OPER_STOP:
                next = nullptr;
                break;
            default:
                break;
            }
            x = next;
        }
        for (auto& [o, n] : init)
            run.vars[o] = mem[o];
        return run;
    }

    // The names of the chain, for structure checks.
    std::vector<unsigned> Names() const
    {
        std::vector<unsigned> v;
        for (wuq_Oper_r* x = O(proc->start_oper); x != nullptr; x = x->next)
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
