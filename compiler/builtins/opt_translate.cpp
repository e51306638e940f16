// The passes around the translation from wuq into irv7n. Each composes services of the IR and
// graph subsystems; what the translation needs is that the graph, its loop tree and the ordered
// wuq sequence are ready when it starts, and that nothing reads wuq operations after it.
#include "compiler/builtins/opt_translate.h"

#include "cfg/cfg_contentv7n.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_link.h"
#include "cfg/cfg_split.h"
#include "cfg/cfo_init.h"
#include "compiler/vusko_irtype.h"
#include "ipa/ipo_obj.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_init.h"
#include "irv7n/metair_init.h"
#include "support/graph.h"
#include "support/ice.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_procflags.h"
#include "wuq/wuq_procoper.h"

void opt_PrepareBeforeWUQ2V7N(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    VYQ_CHECK(p->cfg != nullptr, "translating a procedure without graph");
    wuq_UnlinkProcLexTree(p, 1);
    // No switch edge needs a node of its own: the translation binds every case edge, shared
    // targets included, to the jump table as it stands.
    cfg_PrepareWUQOperSequence(p->cfg);
    ipo_SetProcObjsAccessAttrs(p, 1);
}

// An invoke inside a block, not at its end, leaves the operations after it on the exception
// path too: they move to a node on the normal edge.
static void SplitNodesAfterInvokes(void* graph)
{
    for (void* node = graph_GetFirstNode(graph); node != nullptr; node = graph_GetNextNode(node)) {
        irv7n_Oper_r* invoke = (irv7n_Oper_r*)cfg_FindNodeInvokeIRV7N(node);
        if (invoke != nullptr && invoke->next != cfg_GetNodeLastOper(node))
            cfg_SplitNodeByIRV7NInvoke(invoke);
    }
}

void opt_FinishAfterWUQ2V7N(void* proc, unsigned flow)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    VYQ_CHECK(p->irv7n != nullptr, "translation left no irv7n form");
    wuq_CloseProcOper(p);
    wuq_SetProcIRLevel(p, VUSKO_IR_TYPE_IRV7N);
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    irv7nopt_CorrectProcRegTbls(p, IRV7N_OPND_VIRT_INT, IRV7N_OPND_VIRT_FLOAT, IRV7N_OPND_IN_LOCAL,
                                IRV7N_OPND_OUT, IRV7N_OPND_GLOBAL, IRV7N_OPND_FLOAT, 18);
    if (p->cfg != nullptr) SplitNodesAfterInvokes(p->cfg);
    // The non-optimising flow runs no loop transformation that would need reducible loops.
    if (flow == OPT_FLOW_OPT) cfo_HandleIrrLoopsForProc(p);
}
