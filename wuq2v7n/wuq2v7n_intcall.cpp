// Calls of run-time routines by name from the primitive sequences: the routine's symbol, its
// arguments and its result.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "wuq2v7n/wuq2v7n_intcall.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/ice.h"
#include "target/symtab.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_class.h"
#include "wuq2v7n/wuq2v7n_info.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_operand.h"

// VYQ_PENDING("wuq2v7n_MakeInternalCallArgN"): a bare CALL of the routine with the operands as
// given; the calling convention's placing of arguments and result, the by-reference copies and
// the call marks come with the calls of the second translation part.
irv7n_Oper_r* wuq2v7n_MakeInternalCall(const char* routine, const irv7n_Operand_r* args, const void* const*,
                                       int nargs, unsigned, const void* result_class, irv7n_Operand_r* result,
                                       unsigned given)
{
    VYQ_CHECK(nargs <= 6, "internal call of too many arguments");
    int sym = symtab_FindSymByName(routine);
    if (sym == 0) sym = symtab_CreateSymFunc(routine, symtab_SecUNDEF, 1, 0);
    irv7n_Operand_r ops[7];
    wuq2v7n_InitLitAddr(&ops[0], wuq2v7n_MakeAddrConst(sym, 0));
    for (int i = 0; i < nargs; i++)
        ops[i + 1] = args[i];
    irv7n_Operand_r res;
    int nres = 0;
    if (result_class != nullptr) {
        unsigned bytes = (unsigned)wuq_GetClassDataSize(result_class);
        bool is_float = wuq_GetClassName(result_class) == WUQ_CLASS_FLOAT;
        wuq2v7n_InitScratch(result, given, bytes <= 4 ? 4 : bytes, is_float);
        res = *result;
        nres = 1;
    }
    irv7n_Oper_r* call = irv7nopt_NewOper(wuq2v7n_Info.ir, IRV7N_OP_CALL, ops, nargs + 1, nullptr,
                                          nres ? &res : nullptr, nres, nullptr);
    if (nres && call->resultsList == nullptr) {
        // The optimiser's maker keeps no result for a name whose description has none.
        irv7n_Operand_r* r = irv7n_NewOperand(wuq2v7n_Info.ir, &res);
        r->next = nullptr;
        irv7n_SetOperResultsList(call, r);
        irv7nopt_IncrOperandNumDef(r);
    }
    wuq2v7n_LinkOperToIR(call);
    return call;
}
