// Questions of the optimiser base on operations that the control-flow graph's loop properties
// need before their issue builds them: the least versions.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7n_pending27.h"

#include "irv7n/irv7n_opername.h"

// VYQ_PENDING("irv7nopt_IsOperCanBeSetPredct"): the least version answers from the operation's
// own record only; the optimiser base's rules for particular operations come with its issue.
int irv7nopt_IsOperCanBeSetPredct(const irv7n_Oper_r* op)
{
    if (irv7n_IsOperGuarded(op)) return 0;
    unsigned n = irv7n_GetOperName(op);
    if (n == IRV7N_OP_GETFMT || n == IRV7N_OP_JOINFMT || n == IRV7N_OP_EXTFMT) return 0;
    if (n >= IRV7N_OP_IPHIs && n <= IRV7N_OP_IPHIqp) return 0;
    for (const irv7n_Operand_r* r = op->resultsList; r != nullptr; r = r->next)
        if (irv7n_IsOperandPredct(r)) return 0;
    return 1;
}
