// Data-flow optimisation services the macro-operation expansion calls or relies on before their
// own issue builds them: the least versions.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfo_pending35.h"

#include "dataflow/dfo_phases.h"
#include "irv7n/irv7n_opername.h"
#include "support/ice.h"
#include "wuq/wuq_module.h"

// VYQ_PENDING("dfo_ElimRedundantConstMovesForNode"): optional, the node keeps every move.
void dfo_ElimRedundantConstMovesForNode(void*) {}

// VYQ_PENDING("dfo_RemoveProcMultiFmtOpers"): the expansion makes format reads and joins, which
// the machine cannot issue; until they are removed here, reaching one stops the compilation
// rather than let it through to the printer.
void dfo_RemoveProcMultiFmtOpers(void* proc)
{
    void* ir = proc != nullptr ? wuq_AsProc(proc)->irv7n : nullptr;
    if (ir == nullptr) return;
    for (irv7n_Oper_r* o = irv7n_GetIRRec(ir)->firstOper; o != nullptr; o = o->next) {
        unsigned n = irv7n_GetOperName(o);
        VYQ_CHECK(n != IRV7N_OP_GETFMT && n != IRV7N_OP_EXTFMT && n != IRV7N_OP_JOINFMT,
                  "multi-format operation not removed");
    }
}
