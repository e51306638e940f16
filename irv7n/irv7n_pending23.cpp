// Operation fields the control-flow graph reads before the irv7n record gives them a settled
// place: a branch's probability class and the global-entry flag of a block start.
// VYQ_PENDING("irv7n branch attribute word"): the least version; the translation that sets the
// class and the flag keeps them in these bits until the record names them.
#include "irv7n/irv7n_pending23.h"

// A branch's attribute word is word 5, which only calls and memory accesses use otherwise.
enum : uint64_t { IRV7N_PROB_CLASS_MASK = 7 };
// A block start's flag word 3 holds the label-referenced flag in bit 31.
enum : uint64_t { IRV7N_GLOBAL_ENTRY = 1ull << 30 };

unsigned irv7n_GetOperBranchProbClass(const irv7n_Oper_r* branch)
{
    return (unsigned)(branch->specAttrs[5] & IRV7N_PROB_CLASS_MASK);
}

void irv7n_SetOperBranchProbClass(irv7n_Oper_r* branch, unsigned cls)
{
    branch->specAttrs[5] =
        (branch->specAttrs[5] & ~IRV7N_PROB_CLASS_MASK) | (cls & IRV7N_PROB_CLASS_MASK);
}

bool irv7n_IsOperGlobalEntry(const irv7n_Oper_r* start)
{
    return (start->specAttrs[3] & IRV7N_GLOBAL_ENTRY) != 0;
}

void irv7n_SetOperGlobalEntry(irv7n_Oper_r* start, bool on)
{
    start->specAttrs[3] = on ? (start->specAttrs[3] | IRV7N_GLOBAL_ENTRY)
                             : (start->specAttrs[3] & ~IRV7N_GLOBAL_ENTRY);
}
