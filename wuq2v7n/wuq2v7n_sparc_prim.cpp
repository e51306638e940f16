// The SPARC level of the primitives: what the target does its own way (NOT, MERGE, moves) and
// the integer work it forwards to the generic level.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7n_opername.h"
#include "support/ice.h"
#include "support/pending.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_prim_impl.h"

#define FORWARD(x)                                                                                 \
    void wuq2v7n_sparc_Make##x(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag) \
    {                                                                                              \
        wuq2v7n_stub_Make##x(a, b, dst, flag);                                                     \
    }
FORWARD(IADD)
FORWARD(ISUB)
FORWARD(IMUL)
FORWARD(SDIV)
FORWARD(UDIV)
FORWARD(SMOD)
FORWARD(UMOD)
FORWARD(AND)
FORWARD(OR)
FORWARD(XOR)
FORWARD(SLL)
FORWARD(SRL)
FORWARD(SRA)
FORWARD(IEQ)
FORWARD(INEQ)
FORWARD(SLES)
FORWARD(ULES)
FORWARD(SLESEQ)
FORWARD(ULESEQ)
FORWARD(SGRT)
FORWARD(UGRT)
FORWARD(SGRTEQ)
FORWARD(UGRTEQ)
#undef FORWARD

static bool IsWide(wuq2v7n_Src_t a) { return irv7n_GetOperandFormat(a) != 4; }

void wuq2v7n_sparc_MakeNOT(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    wuq2v7n_MakeOper(IsWide(a) ? IRV7N_OP_NOTd : IRV7N_OP_NOTs, a, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

void wuq2v7n_sparc_MakeMERGE(wuq2v7n_Src_t a, wuq2v7n_Src_t b, wuq2v7n_Src_t c, irv7n_Operand_r* dst,
                             unsigned flag)
{
    irv7n_Operand_r src[3] = {*a, *b, *c};
    wuq2v7n_MakeOper(IsWide(a) ? IRV7N_OP_MERGEd : IRV7N_OP_MERGEs, src, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

static bool IsFloatFile(unsigned kind) { return kind == IRV7N_OPND_VIRT_FLOAT || kind == IRV7N_OPND_FLOAT; }

// VYQ_PENDING("wuq2v7n_sparc_MakeMOVE"): moves within one register file; a move across files
// and the register file a class asks for come with the SPARC moves.
void wuq2v7n_sparc_MakeMOVE(wuq2v7n_Src_t src, const void* cls, irv7n_Operand_r* dst, unsigned flag)
{
    if (cls != nullptr) VYQ_PENDING("wuq2v7n_sparc_MakeMOVE");
    unsigned sk = irv7n_GetOperandType(src);
    bool to_float = flag ? IsFloatFile(irv7n_GetOperandType(dst)) : IsFloatFile(sk);
    if (to_float != IsFloatFile(sk) && !(irv7n_IsOperandConst(src) && !to_float)) VYQ_PENDING("wuq2v7n_sparc_MakeMOVE");
    unsigned f = irv7n_GetOperandFormat(flag ? dst : src);
    unsigned name;
    if (to_float) name = f == 4 ? IRV7N_OP_FMOVs : f == 8 ? IRV7N_OP_FMOVd : IRV7N_OP_FMOVq;
    else name = f == 4 ? IRV7N_OP_MOVs : f == 8 ? IRV7N_OP_MOVd : IRV7N_OP_MOVq;
    irv7n_Operand_r s = *src;
    wuq2v7n_MakeOper(name, &s, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}
