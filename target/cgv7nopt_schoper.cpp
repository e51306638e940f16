// Per-operation services on a schedule: whether an operation or node is scheduled, and whether
// all predecessors of an operation are, with the earliest half-cycle it may then issue.
#include "target/cgv7nopt_schoper.h"

#include <algorithm>

#include "cfg/cfg_graph.h"
#include "irv7n/irv7nopt_spaces.h"
#include "support/graph.h"
#include "support/scr.h"
#include "target/cda_delay.h"
#include "target/cda_edges.h"
#include "target/cgv7nopt_sch.h"

int cgv7nopt_IsNodeScheduled(const void* node)
{
    return (cfg_GetNodeRec(node)->flags & CGV7NOPT_NODE_SCHEDULED) != 0;
}

int cgv7nopt_IsOperSched(const irv7n_Oper_r* oper)
{
    const cgv7nopt_OperSchedAttr_t* s = cgv7nopt_GetOperSchedAttr(oper);
    return oper->block != nullptr && cgv7nopt_IsNodeScheduled(oper->block) && s != nullptr &&
           s->state == CGV7NOPT_STATE_SCHEDULED;
}

static bool Counts(const irv7n_Oper_r* pred, int marker)
{
    return marker == CGV7NOPT_NO_MARKER || !graph_IsNodeMarked(pred, (unsigned)marker);
}

int cgv7nopt_CheckPredsScheduled(irv7n_Oper_r* oper, void* node, int marker)
{
    static int bug78983 = -1;
    if (bug78983 < 0) bug78983 = (int)scr_GetBoolOptionWithDefault("bug78983", 0);
    cgv7nopt_OperSchedAttr_t* s = cgv7nopt_GetOperSchedAttr(oper);
    if (cgv7nopt_IsFinalSched()) {
        for (void* e = irv7nopt_GetOperFirstCFPred(oper); e != nullptr; e = irv7nopt_GetOperNextCFPred(e)) {
            irv7n_Oper_r* p = cda_GetDepSource(e);
            if (Counts(p, marker) && cgv7nopt_GetOperSchedAttr(p)->state != CGV7NOPT_STATE_SCHEDULED)
                return 0;
        }
    } else if (s->pending != 0) {
        return 0;
    }
    unsigned time = 0;
    s->unit = 255;
    for (void* e = irv7nopt_GetOperFirstCFPred(oper); e != nullptr; e = irv7nopt_GetOperNextCFPred(e)) {
        irv7n_Oper_r* p = cda_GetDepSource(e);
        if (Counts(p, marker))
            time = std::max(time, (unsigned)cgv7nopt_GetOperSchedAttr(p)->time + cda_CalcDepDelayClust(e, 1));
    }
    if (bug78983 && node != nullptr && (cfg_GetNodeRec(node)->flags >> CFG_NODE_KIND_SHIFT) != 7) {
        auto* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
        time = std::max(time, (unsigned)(oper->earlyTime + cgv7nopt_GetOperSchedAttr(first)->time));
    }
    s->time = (int32_t)time;
    return 1;
}
