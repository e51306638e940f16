// Recomputing one edge's probability and counter from the counters around it.
#include "profile/prof_edgeprob.h"

#include "cfg/cfg_graph.h"
#include "support/arith/fpa.h"

int prof_UpdateEdgeProbabilityAndCounter(void* edge)
{
    void* src = cfg_GetEdgeSource(edge);
    double n = cfg_GetNodeCounter(src);
    double p;
    if (cfg_IsEdgeAlwaysZero(edge)) {
        p = 0.0;
    } else {
        double c = cfg_GetEdgeCounter(edge);
        if (fpa_IsUnknown(c) || fpa_IsUnknown(n)) return 0;
        p = fpa_Div(c, n);
        if (fpa_IsLes(p, 0.0)) p = 0.0;
        if (!fpa_IsNumber(p) || fpa_IsGrt(p, 1.0)) p = 1.0;
    }
    if (fpa_IsEq(p, cfg_GetEdgeProb(edge))) return 0;
    cfg_SetEdgeProb(edge, p);
    int edges = 0;
    void* other = nullptr;
    for (void* e = cfg_GetNodeFirstSucc(src); e != nullptr; e = cfg_GetNextSucc(e)) {
        edges++;
        if (e != edge) other = e;
    }
    if (fpa_IsOne(p)) {
        cfg_SetEdgeCounter(edge, n);
        for (void* e = cfg_GetNodeFirstSucc(src); e != nullptr; e = cfg_GetNextSucc(e)) {
            if (e == edge) continue;
            cfg_SetEdgeCounter(e, 0.0);
            cfg_SetEdgeProb(e, 0.0);
        }
    } else if (fpa_IsZero(p) && edges <= 2) {
        cfg_SetEdgeCounter(edge, 0.0);
        if (other != nullptr) {
            cfg_SetEdgeProb(other, 1.0);
            cfg_SetEdgeCounter(other, cfg_IsEdgeAlwaysZero(other) ? 0.0 : n);
        }
    }
    return 1;
}
