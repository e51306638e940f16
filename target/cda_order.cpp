// Putting the operations of a block into an order that its dependence edges allow: a
// breadth-first topological relinking that keeps the block's ends and its closing branch, and a
// node's operations sorted by times the caller gives.
#define VYQ_FRIMO32_PER_BUILD // branch and return names differ in frimo
#include "target/cda_order.h"

#include <vector>

#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_spaces.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/list.h"
#include "target/cda_constr.h"

static bool Ignored(void* e, int marker)
{
    return marker != -32 && graph_IsEdgeMarked(e, (unsigned)marker);
}

static bool IsClosing(const irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    return irv7n_IsOperNameIn(n, IRV7N_OP_BRANCH, IRV7N_OP_RBRANCH) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_RETURN, IRV7N_OP_LEAF_RETURN);
}

void cda_MakeListOfOpersByDepsESB(void*, void* block, int* flag, int marker)
{
    irv7n_Oper_r* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(block);
    irv7n_Oper_r* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(block);
    std::vector<irv7n_Oper_r*> opers;
    for (irv7n_Oper_r* x = first; x != nullptr; x = x->next) {
        cda_SetOperCompactNum(x, (int)opers.size());
        opers.push_back(x);
        if (x == last) break;
    }
    int n = (int)opers.size();
    auto inBlock = [&](irv7n_Oper_r* x) {
        int k = cda_GetOperCompactNum(x);
        return k >= 0 && k < n && opers[k] == x;
    };
    // Pending counts of every operation from which the last one is reached backwards; an explicit
    // stack, as a block may hold far more operations than a recursion could.
    std::vector<int> pending(n, -1);
    std::vector<irv7n_Oper_r*> stack{last};
    pending[n - 1] = 0;
    while (!stack.empty()) {
        irv7n_Oper_r* x = stack.back();
        stack.pop_back();
        int count = 0;
        for (void* e = irv7nopt_GetOperFirstCFPred(x); e != nullptr;
             e = irv7nopt_GetOperNextCFPred(e)) {
            if (Ignored(e, marker)) continue;
            irv7n_Oper_r* p = cda_GetDepSource(e);
            if (!inBlock(p)) continue;
            count++;
            if (pending[cda_GetOperCompactNum(p)] == -1) {
                pending[cda_GetOperCompactNum(p)] = 0;
                stack.push_back(p);
            }
        }
        pending[cda_GetOperCompactNum(x)] = count;
    }
    irv7n_Oper_r* closing = nullptr;
    if (cfg_GetNodeType(block) != CFG_NODE_HYPER)
        for (void* e = irv7nopt_GetOperFirstCFPred(last); e != nullptr && closing == nullptr;
             e = irv7nopt_GetOperNextCFPred(e))
            if (!Ignored(e, marker) && IsClosing(cda_GetDepSource(e)) &&
                inBlock(cda_GetDepSource(e)))
                closing = cda_GetDepSource(e);
    // Breadth first: each placed operation's newly ready successors, non-loads before loads.
    std::vector<char> placed(n, 0);
    std::vector<int> seenBy(n, -1);
    std::vector<irv7n_Oper_r*> order{first}, nonLoads, loads;
    placed[0] = 1;
    for (size_t i = 0; i < order.size(); i++) {
        irv7n_Oper_r* o = order[i];
        nonLoads.clear();
        loads.clear();
        for (void* e = irv7nopt_GetOperFirstCFSucc(o); e != nullptr;
             e = irv7nopt_GetOperNextCFSucc(e)) {
            if (Ignored(e, marker)) continue;
            irv7n_Oper_r* d = cda_GetDepDest(e);
            VYQ_CHECK(d != o, "dependence of an operation on itself");
            if (!inBlock(d)) continue;
            int k = cda_GetOperCompactNum(d);
            pending[k]--;
            if (seenBy[k] == (int)i) continue;
            seenBy[k] = (int)i;
            bool load =
                (irv7n_OperNameAttrTable[irv7n_GetOperName(d)].flags & IRV7N_ATTR_LOAD) != 0;
            (load ? loads : nonLoads).push_back(d);
        }
        // Non-loads in the reverse of their edge order, then loads in edge order.
        auto place = [&](irv7n_Oper_r* d) {
            int k = cda_GetOperCompactNum(d);
            if (placed[k] == 0 && pending[k] == 0) {
                placed[k] = 1;
                order.push_back(d);
            }
        };
        for (size_t c = nonLoads.size(); c-- > 0;)
            place(nonLoads[c]);
        for (irv7n_Oper_r* d : loads)
            place(d);
    }
    // An operation that does not reach the last one backwards was never ready; it keeps its
    // place relative to its kind before the last operation rather than falling out of the chain.
    std::vector<irv7n_Oper_r*> seq;
    for (irv7n_Oper_r* x : order)
        if (x != last && x != closing) seq.push_back(x);
    for (int k = 1; k < n - 1; k++)
        if (placed[k] == 0 && opers[k] != closing) seq.push_back(opers[k]);
    if (closing != nullptr) seq.push_back(closing);
    seq.push_back(last);
    for (size_t i = 0; i + 1 < seq.size(); i++)
        if (seq[i]->next != seq[i + 1]) irv7nopt_LinkOpers(seq[i], seq[i + 1]);
    for (size_t i = 0; i < seq.size(); i++)
        cda_SetOperCompactNum(seq[i], (int)i);
    if (flag != nullptr) *flag = 0;
}

// ---- Reconstruction by times -------------------------------------------------------------------

namespace {
// The time the caller gave an operation, its level in the node's graph (the longest chain of
// edges from the first operation, from 1) and whether it has joined a frontier.
struct cda_ReconstrRec_r {
    int time;
    int level;
    unsigned visited;
};
} // namespace

static const int kNoLevel = 2147483647;
// Indexed by compact number; kept between the nodes of a procedure.
static std::vector<cda_ReconstrRec_r>* cda_ReconstrOpersArr = nullptr;

void cda_InitReconstrForProc(void*)
{
    if (cda_ReconstrOpersArr == nullptr) cda_ReconstrOpersArr = new std::vector<cda_ReconstrRec_r>();
    cda_ReconstrOpersArr->assign(300, cda_ReconstrRec_r{0, kNoLevel, 0});
}

void cda_DoneReconstrForProc(void*)
{
    delete cda_ReconstrOpersArr;
    cda_ReconstrOpersArr = nullptr;
}

static cda_ReconstrRec_r& Rec(const irv7n_Oper_r* op)
{
    return (*cda_ReconstrOpersArr)[(size_t)cda_GetOperCompactNum(op)];
}

static irv7n_Oper_r* UnitOper(const list_Unit_r* u)
{
    return (irv7n_Oper_r*)u->data[0].ref;
}

// Levels over the node's edges not bearing the marker: an operation joins the next frontier once
// every predecessor of it has a level.
static void CalcReconstrOpersHigh(const std::vector<irv7n_Oper_r*>& opers, int marker)
{
    int n = (int)opers.size();
    auto inNode = [&](irv7n_Oper_r* x) {
        int k = cda_GetOperCompactNum(x);
        return k >= 0 && k < n && opers[k] == x;
    };
    for (irv7n_Oper_r* x : opers) {
        Rec(x).visited = 0;
        Rec(x).level = kNoLevel;
    }
    std::vector<irv7n_Oper_r*> frontier{opers.front()}, next;
    Rec(opers.front()).visited = 1;
    for (int round = 1; !frontier.empty(); round++) {
        for (irv7n_Oper_r* x : frontier)
            Rec(x).level = round;
        next.clear();
        for (irv7n_Oper_r* x : frontier)
            for (void* e = irv7nopt_GetOperFirstCFSucc(x); e != nullptr; e = irv7nopt_GetOperNextCFSucc(e)) {
                irv7n_Oper_r* d = cda_GetDepDest(e);
                if (Ignored(e, marker) || !inNode(d) || Rec(d).visited) continue;
                bool ready = true;
                for (void* p = irv7nopt_GetOperFirstCFPred(d); p != nullptr && ready; p = irv7nopt_GetOperNextCFPred(p))
                    ready = Ignored(p, marker) || !inNode(cda_GetDepSource(p)) ||
                            Rec(cda_GetDepSource(p)).level != kNoLevel;
                if (!ready) continue;
                Rec(d).visited = 1;
                next.push_back(d);
            }
        frontier.swap(next);
    }
}

void cda_ReconstrNodeOperSequenceByTimes(void* node, int (*time)(irv7n_Oper_r*), int marker, list_CmpFunc_t compare)
{
    VYQ_CHECK(cda_ReconstrOpersArr != nullptr, "reconstruction not prepared");
    irv7n_Oper_r* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    irv7n_Oper_r* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    std::vector<irv7n_Oper_r*> opers;
    for (irv7n_Oper_r* x = first; x != nullptr; x = x == last ? nullptr : x->next) {
        cda_SetOperCompactNum(x, (int)opers.size());
        opers.push_back(x);
    }
    if (cda_ReconstrOpersArr->size() < opers.size())
        cda_ReconstrOpersArr->resize((3 * opers.size() + 3) / 2, cda_ReconstrRec_r{0, kNoLevel, 0});
    list_Unit_r* list = list_New(nullptr);
    for (irv7n_Oper_r* x : opers) {
        Rec(x).time = time(x);
        list_InsRef(list, x);
    }
    CalcReconstrOpersHigh(opers, marker);
    list_SortInternal(list, 0, compare, "sort");
    // The first of the order (the node's first operation, which nothing precedes) keeps its place.
    irv7n_Oper_r* prev = UnitOper(list_First(list));
    for (list_Unit_r* u = list_First(list)->next; u != nullptr; u = u->next) {
        irv7n_Oper_r* x = UnitOper(u);
        if (prev->next != x) irv7nopt_MoveOper(x, prev->next);
        prev = x;
    }
    list_DeleteDir(list, 0);
}

list_CmpRes_t cda_ListReconstrOpersCompare(list_Unit_r* a, list_Unit_r* b)
{
    if (a == b) return 0;
    const cda_ReconstrRec_r& x = Rec(UnitOper(a));
    const cda_ReconstrRec_r& y = Rec(UnitOper(b));
    if (x.time != y.time) return x.time < y.time ? -1 : 1;
    if (x.level != y.level) return x.level < y.level ? -1 : 1;
    return cda_GetOperCompactNum(UnitOper(a)) < cda_GetOperCompactNum(UnitOper(b)) ? -1 : 1;
}

list_CmpRes_t cda_ListReconstrOpersCompare4DAM(list_Unit_r* a, list_Unit_r* b)
{
    if (a == b) return 0;
    const cda_ReconstrRec_r& x = Rec(UnitOper(a));
    const cda_ReconstrRec_r& y = Rec(UnitOper(b));
    if (x.time != y.time) return x.time < y.time ? -1 : 1;
    return cda_GetOperCompactNum(UnitOper(a)) < cda_GetOperCompactNum(UnitOper(b)) ? -1 : 1;
}
