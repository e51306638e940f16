// Services of the low-level IR and the analyses that the translation needs before their owners
// build them: the memory-barrier and constant-memory marks of accesses, and the inheritance tests.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "wuq2v7n/wuq2v7n_pending38.h"

#include "irv7n/irv7n_opername.h"
#include "support/pending.h"
#include "wuq2v7n/wuq2v7n_maker.h"

// Word 5 of the attributes holds the volatile mark in bit 63; the barrier and constant-memory
// marks take the two bits below it, which no other mark of a load or store uses.
enum : uint64_t {
    MEM_BARRIER_ACCESS = 1ull << 62,
    CONST_MEM_ACCESS = 1ull << 61,
};
// Calls and stack-pointer reads are neither loads nor stores: their marks take bits 60-61 of the
// same word, above the fields of MOVA (a call's error mark is bit 63, its global-entry mark 51).
enum : unsigned { CALL_EH_SHIFT = 60, GETSP_SHIFT = 60 };

static void SetBit(irv7n_Oper_r* oper, uint64_t bit, bool on)
{
    oper->specAttrs[5] = on ? (oper->specAttrs[5] | bit) : (oper->specAttrs[5] & ~bit);
}

void irv7n_SetOperMemBarrierAccess(irv7n_Oper_r* oper, bool on) { SetBit(oper, MEM_BARRIER_ACCESS, on); }
bool irv7n_IsOperMemBarrierAccess(const irv7n_Oper_r* oper) { return (oper->specAttrs[5] & MEM_BARRIER_ACCESS) != 0; }
void irv7n_SetOperConstMemAccess(irv7n_Oper_r* oper, bool on) { SetBit(oper, CONST_MEM_ACCESS, on); }
bool irv7n_IsOperConstMemAccess(const irv7n_Oper_r* oper) { return (oper->specAttrs[5] & CONST_MEM_ACCESS) != 0; }

void irv7n_SetOperCallEHTypeField(irv7n_Oper_r* call, unsigned type)
{
    call->specAttrs[5] = (call->specAttrs[5] & ~(3ull << CALL_EH_SHIFT)) | ((uint64_t)(type & 3) << CALL_EH_SHIFT);
}
unsigned irv7n_GetOperCallEHTypeField(const irv7n_Oper_r* call) { return (unsigned)(call->specAttrs[5] >> CALL_EH_SHIFT) & 3; }
void irv7n_SetOperGETSPMarks(irv7n_Oper_r* getsp, unsigned which, unsigned flag)
{
    SetBit(getsp, 1ull << (GETSP_SHIFT + (which & 1)), flag & 1);
}
unsigned irv7n_GetOperGETSPMarks(const irv7n_Oper_r* getsp, unsigned which)
{
    return (unsigned)(getsp->specAttrs[5] >> (GETSP_SHIFT + (which & 1))) & 1;
}

// VYQ_PENDING("ipa_CanIPAResultBeInherited"): optional, a result not inherited is recomputed.
unsigned ipa_CanIPAResultBeInherited(const irv7n_Oper_r*, const void*) { return 0; }

// VYQ_PENDING("dfa_CanDFAResultBeInherited"): optional, until the def-use graph issue the
// data-flow results are recomputed.
unsigned dfa_CanDFAResultBeInherited(const irv7n_Oper_r*, const void*) { return 0; }

// Operand kinds as the machine description spells them: integer registers and immediates,
// floating registers, predicates.
static constexpr uint32_t I_REG = 0x43A, I_IMM = I_REG | (1u << 14), F_REG = 0x104, PRED = 0x1880;

static const mdes_OperOperandsDescr_r UNARY[] = {
    {1, 1, 0, {I_REG, 16, 0}, {{I_REG, 16, 0}, {}, {}, {}}, I_REG},
    {1, 1, 0x11, {F_REG, 16, 0}, {{F_REG, 16, 0}, {}, {}, {}}, F_REG},
};
static const mdes_OperOperandsDescr_r MERGE[] = {
    {1, 3, 0, {I_REG, 4, 0}, {{I_IMM, 4, 0}, {I_IMM, 4, 0}, {PRED, 18, 0}, {}}, I_REG},
    {1, 3, 0, {I_REG, 8, 0}, {{I_IMM, 8, 0}, {I_IMM, 8, 0}, {PRED, 18, 0}, {}}, I_REG},
};
// Moves between the register files: FGETI reads a floating register into an integer one,
// ISETF the other way.
static const mdes_OperOperandsDescr_r CROSS[] = {
    {1, 1, 0x01, {I_REG, 4, 0}, {{F_REG, 4, 0}, {}, {}, {}}, I_REG},
    {1, 1, 0x01, {I_REG, 8, 0}, {{F_REG, 8, 0}, {}, {}, {}}, I_REG},
    {1, 1, 0x10, {F_REG, 4, 0}, {{I_IMM, 4, 0}, {}, {}, {}}, F_REG},
    {1, 1, 0x10, {F_REG, 8, 0}, {{I_IMM, 8, 0}, {}, {}, {}}, F_REG},
};
// Byte swaps of 4 and 8 bytes.
static const mdes_OperOperandsDescr_r SWAP[] = {
    {1, 1, 0, {I_REG, 4, 0}, {{I_REG, 4, 0}, {}, {}, {}}, I_REG},
    {1, 1, 0, {I_REG, 8, 0}, {{I_REG, 8, 0}, {}, {}, {}}, I_REG},
};
// SXT: a mode literal and the value extended to 64 bits.
static const mdes_OperOperandsDescr_r EXTEND = {1, 2, 0, {I_REG, 8, 0}, {{I_IMM, 4, 0}, {I_REG, 4, 0}, {}, {}}, I_REG};
static const mdes_OperOperandsDescr_r BINARY[] = {
    {1, 2, 0, {I_REG, 4, 0}, {{I_REG, 4, 0}, {I_IMM, 4, 0}, {}, {}}, I_REG},
    {1, 2, 0, {I_REG, 8, 0}, {{I_REG, 8, 0}, {I_IMM, 8, 0}, {}, {}}, I_REG},
};
static const mdes_OperOperandsDescr_r INSERT[] = {
    {1, 3, 0, {I_REG, 4, 0}, {{I_REG, 4, 0}, {I_IMM, 4, 0}, {I_IMM, 4, 0}, {}}, I_REG},
    {1, 3, 0, {I_REG, 8, 0}, {{I_REG, 8, 0}, {I_IMM, 8, 0}, {I_IMM, 8, 0}, {}}, I_REG},
};

const mdes_OperOperandsDescr_r* wuq2v7n_GetMacroOperDescr(unsigned name)
{
    switch (name) {
    case IRV7N_OP_MOVq: return &UNARY[0];
    case IRV7N_OP_FNEGx: return &UNARY[1];
    case IRV7N_OP_MERGEs: return &MERGE[0];
    case IRV7N_OP_MERGEd: return &MERGE[1];
    case IRV7N_OP_FGETIs: return &CROSS[0];
    case IRV7N_OP_FGETId: return &CROSS[1];
    case IRV7N_OP_ISETFs: return &CROSS[2];
    case IRV7N_OP_ISETFd: return &CROSS[3];
    case IRV7N_OP_SXT: return &EXTEND;
    case IRV7N_OP_BSWAP16:
    case IRV7N_OP_BSWAP32: return &SWAP[0];
    case IRV7N_OP_BSWAP64: return &SWAP[1];
    case IRV7N_OP_GETFs: return &BINARY[0];
    case IRV7N_OP_GETFd: return &BINARY[1];
    case IRV7N_OP_UMULHd: return &BINARY[1];
    case IRV7N_OP_INSFIELDs: return &INSERT[0];
    case IRV7N_OP_INSFIELDd: return &INSERT[1];
    default: return nullptr;
    }
}


// VYQ_PENDING("wuq_IsObjSkipCodeGen"): optional, only the layout of module objects sets the
// mark, and until it exists no procedure carries it.
bool wuq_IsObjSkipCodeGen(const void*) { return false; }

// VYQ_PENDING("wuq2v7n_sparc_MakeMOVE_II"): frimo's own integer moves (register pairs) belong to
// its 32-bit target build; until then the move is the 64-bit build's, one operation per width.
void wuq2v7n_sparc_MakeMOVE_II(const irv7n_Operand_r* src, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r s = *src;
    unsigned w = irv7n_GetOperandFormat(src);
    wuq2v7n_MakeOper(w == 4 ? IRV7N_OP_MOVs : w == 8 ? IRV7N_OP_MOVd : IRV7N_OP_MOVq, &s, nullptr, dst, flag,
                     WUQ2V7N_GUARD_KEEP);
}

// VYQ_PENDING("wuq2v7n_sparc_MakeIDIVD"): frimo's own 8-byte division belongs to its 32-bit
// target build; until then the division is the 64-bit operation, which frimo's code generator
// expands.
void wuq2v7n_sparc_MakeIDIVD(unsigned is_signed, const irv7n_Operand_r* a, const irv7n_Operand_r* b,
                             irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r src[2] = {*a, *b};
    wuq2v7n_MakeOper(is_signed ? IRV7N_OP_SDIVd : IRV7N_OP_UDIVd, src, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}
