// The body checker and the interpreter shared by the wuq and control-flow edit tests.
#include "wuq/tests/ir_check.h"

#include <cstdint>
#include <unordered_map>

#include "cfg/cfg_graph.h"
#include "support/graph.h"

bool irck_IsBlockStart(unsigned n)
{
    return n == WUQ_OPER_START || n == WUQ_OPER_ENTER;
}

bool irck_IsBlockEnd(unsigned n)
{
    return n == WUQ_OPER_END || n == WUQ_OPER_BRANCH || n == WUQ_OPER_SWITCH ||
           n == WUQ_OPER_RET || n == WUQ_OPER_RETVAL || n == WUQ_OPER_STOP;
}

std::vector<wuq_Oper_r*> irck_GetOperArgs(const wuq_Oper_r* x)
{
    std::vector<wuq_Oper_r*> v;
    unsigned n = x->name;
    bool obj = (x->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0;
    bool a1 = n < WUQ_OPER_CONST || n == WUQ_OPER_RETVAL || n == WUQ_OPER_BRANCH ||
              n == WUQ_OPER_SWITCH ||
              (!obj && (n == WUQ_OPER_READ || n == WUQ_OPER_WRITE || n == WUQ_OPER_N2NS ||
                        n == WUQ_OPER_RD_FIELD || n == WUQ_OPER_WR_FIELD || n == WUQ_OPER_N2ND ||
                        n == WUQ_OPER_CALL || n == WUQ_OPER_INVOKE));
    if (a1 && x->arg1 != nullptr) v.push_back(wuq_AsOper(x->arg1));
    if (n == WUQ_OPER_N2ND || n == WUQ_OPER_CALL || n == WUQ_OPER_INVOKE) {
        for (auto* e = (wuq_ArgEntry_r*)x->arg2; e != nullptr; e = e->next)
            v.push_back(e->arg);
    } else if ((n < WUQ_OPER_CONST || n == WUQ_OPER_WRITE || n == WUQ_OPER_WR_FIELD) &&
               x->arg2 != nullptr) {
        v.push_back(wuq_AsOper(x->arg2));
    }
    return v;
}

namespace {

// Where each operation of the body lies: its block's start and its place in the walk.
struct Place {
    const wuq_Oper_r* start;
    size_t index;
};
using PlaceMap = std::unordered_map<const wuq_Oper_r*, Place>;

// The block from start to end, entered into places; empty when it is well formed on its own.
std::string WalkBlock(const wuq_Oper_r* start, const wuq_Oper_r* end, PlaceMap& places,
                      std::vector<const wuq_Oper_r*>& order)
{
    if (!irck_IsBlockStart(start->name)) return "block begins with no block start";
    if (!irck_IsBlockEnd(end->name)) return "block closed by no block end";
    if (start->partner != end || end->partner != start) return "start and end not partners";
    for (const wuq_Oper_r* x = start;; x = x->next) {
        if (x == nullptr) return "block not closed by its end";
        if (places.count(x) != 0) return "operation in two blocks";
        if (x != start && irck_IsBlockStart(x->name)) return "block start inside a block";
        if (x != end && irck_IsBlockEnd(x->name)) return "block end inside a block";
        places[x] = {start, order.size()};
        order.push_back(x);
        if (x == end) return "";
        if (x->next == nullptr || x->next->prev != x) return "chain links disagree";
    }
}

std::string WalkChain(const wuq_Proc_r* proc, PlaceMap& places,
                      std::vector<const wuq_Oper_r*>& order)
{
    for (const wuq_Oper_r* x = wuq_AsOper(proc->start_oper); x != nullptr;) {
        if (!irck_IsBlockStart(x->name)) return "operation outside every block";
        const wuq_Oper_r* end = x;
        while (end != nullptr && !irck_IsBlockEnd(end->name))
            end = end->next;
        if (end == nullptr) return "last block not closed: " + irck_DumpChain(proc);
        std::string why = WalkBlock(x, end, places, order);
        if (!why.empty()) return why;
        if (end->next != nullptr && end->next->prev != end) return "chain links disagree";
        x = end->next;
    }
    return "";
}

std::string WalkGraph(void* graph, PlaceMap& places, std::vector<const wuq_Oper_r*>& order)
{
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        const wuq_Oper_r* start = wuq_AsOper(cfg_GetNodeFirstOper(n));
        const wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(n));
        if (start == nullptr || end == nullptr) return "node without a block";
        if (start->cls != n) return "block start names another node";
        std::string why = WalkBlock(start, end, places, order);
        if (!why.empty()) return why;
    }
    return "";
}

} // namespace

std::string irck_CheckBody(const wuq_Proc_r* proc, void* graph)
{
    PlaceMap places;
    std::vector<const wuq_Oper_r*> order;
    std::string why =
        graph != nullptr ? WalkGraph(graph, places, order) : WalkChain(proc, places, order);
    if (!why.empty()) return why;
    std::unordered_map<const wuq_Oper_r*, int> uses;
    for (const wuq_Oper_r* x : order) {
        const Place& at = places.at(x);
        for (wuq_Oper_r* a : irck_GetOperArgs(x)) {
            uses[a]++;
            auto it = places.find(a);
            if (it == places.end()) return "argument outside the body";
            if (it->second.start != at.start) return "argument from another block";
            if (it->second.index >= at.index) return "argument not earlier in its block";
        }
        if (x->name == WUQ_OPER_END) {
            auto it = places.find(wuq_AsOper(x->arg2));
            if (it == places.end() || it->second.start != it->first ||
                it->first->name != WUQ_OPER_ENTER)
                return "END to no block start of the body";
        }
    }
    for (const wuq_Oper_r* x : order)
        if (x->use_count != uses[x]) return "use count disagrees with the argument slots";
    return "";
}

std::string irck_DumpChain(const wuq_Proc_r* proc)
{
    std::string s;
    for (const wuq_Oper_r* x = wuq_AsOper(proc->start_oper); x != nullptr; x = x->next)
        s += std::string(wuq_GetOperNameText(wuq_GetOperName(x))) + " ";
    return s;
}

irck_Run_r irck_RunBody(const wuq_Proc_r* proc, const std::map<void*, long>& vars,
                        const std::map<void*, long>& consts)
{
    irck_Run_r run;
    std::map<void*, long> mem(vars.begin(), vars.end());
    std::unordered_map<const wuq_Oper_r*, long> val;
    wuq_Oper_r* x = wuq_AsOper(proc->start_oper);
    for (int steps = 0; x != nullptr && steps < 100000; steps++) {
        auto v = [&](void* a) { return val.at(wuq_AsOper(a)); };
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
            next = wuq_AsOper(x->arg2);
            break;
        case WUQ_OPER_RETVAL:
            run.ret = v(x->arg1);
            next = wuq_AsOper(x->arg2);
            break;
        case WUQ_OPER_RET:
            next = wuq_AsOper(x->arg2);
            break;
        case WUQ_OPER_STOP:
            next = nullptr;
            break;
        default:
            break;
        }
        x = next;
    }
    for (auto& [o, n] : vars)
        run.vars[o] = mem[o];
    return run;
}
