// Putting the operations of a block into an order that its dependence edges allow: a
// breadth-first topological relinking that keeps the block's ends and its closing branch.
#define VYQ_FRIMO32_PER_BUILD // branch and return names differ in frimo
#include "target/cda_order.h"

#include <vector>

#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_spaces.h"
#include "support/graph.h"
#include "support/ice.h"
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
