// The fields the assembly writer reads from scheduled operations and procedures: delay-slot and
// annul bits, address spaces, the second word, block entries, the thunk mark and frame sizes.
#include "irv7n/irv7n_cgfields.h"

#include "irv7n/irv7n_layout.h"

enum : uint32_t {
    IRV7N_ANNUL = 1u << 2,
    IRV7N_SPACE_SHIFT = 4,
    IRV7N_SPACE_MASK = 0xFFu << IRV7N_SPACE_SHIFT,
    IRV7N_DELAY_SLOT = 1u << 12,
    IRV7N_IR_THUNK = 1u << 25, // bit 23 is the optimiser's loopHeadsReal
};

static void irv7n_SetOperFlag(irv7n_Oper_r* oper, uint32_t bit, bool on)
{
    oper->operFlags = on ? (oper->operFlags | bit) : (oper->operFlags & ~bit);
}

bool irv7n_IsOperInDelaySlot(const irv7n_Oper_r* oper) { return (oper->operFlags & IRV7N_DELAY_SLOT) != 0; }
void irv7n_SetOperInDelaySlot(irv7n_Oper_r* oper, bool on) { irv7n_SetOperFlag(oper, IRV7N_DELAY_SLOT, on); }
bool irv7n_IsOperAnnul(const irv7n_Oper_r* oper) { return (oper->operFlags & IRV7N_ANNUL) != 0; }
void irv7n_SetOperAnnul(irv7n_Oper_r* oper, bool on) { irv7n_SetOperFlag(oper, IRV7N_ANNUL, on); }

unsigned irv7n_GetOperAddrSpace(const irv7n_Oper_r* oper)
{
    return (oper->operFlags & IRV7N_SPACE_MASK) >> IRV7N_SPACE_SHIFT;
}

void irv7n_SetOperAddrSpace(irv7n_Oper_r* oper, unsigned space)
{
    oper->operFlags = (oper->operFlags & ~IRV7N_SPACE_MASK) | ((space << IRV7N_SPACE_SHIFT) & IRV7N_SPACE_MASK);
}

bool irv7n_IsOperandMemory(const irv7n_Operand_r* a) { return (a->descr & 1u) != 0; }
void irv7n_SetOperandMemory(irv7n_Operand_r* a, bool on) { a->descr = on ? (a->descr | 1u) : (a->descr & ~1u); }

// The second word is the high half of specAttrs word 0, shared with the branch-condition setter.
uint32_t irv7n_GetOperSecondWord(const irv7n_Oper_r* oper) { return (uint32_t)(oper->specAttrs[0] >> 32); }

void irv7n_SetOperSecondWord(irv7n_Oper_r* oper, uint32_t word)
{
    oper->specAttrs[0] = (oper->specAttrs[0] & 0xFFFFFFFFull) | ((uint64_t)word << 32);
}

// specAttrs word 2 of a block entry: the number low, the alignment high.
unsigned irv7n_GetEnterBlockNum(const irv7n_Oper_r* enter) { return (uint32_t)enter->specAttrs[2]; }

void irv7n_SetEnterBlockNum(irv7n_Oper_r* enter, unsigned number)
{
    enter->specAttrs[2] = (enter->specAttrs[2] & ~0xFFFFFFFFull) | number;
}

unsigned irv7n_GetEnterAlign(const irv7n_Oper_r* enter) { return (uint32_t)(enter->specAttrs[2] >> 32); }

void irv7n_SetEnterAlign(irv7n_Oper_r* enter, unsigned align)
{
    enter->specAttrs[2] = (enter->specAttrs[2] & 0xFFFFFFFFull) | ((uint64_t)align << 32);
}

bool irv7n_IsIRThunk(void* ir) { return (irv7n_GetIRRec(ir)->irFlags & IRV7N_IR_THUNK) != 0; }

void irv7n_SetIRThunk(void* ir, bool on)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    r->irFlags = on ? (r->irFlags | IRV7N_IR_THUNK) : (r->irFlags & ~IRV7N_IR_THUNK);
}

int32_t irv7n_GetIRLayoutLocalSize(void* ir) { return (int32_t)irv7n_GetIRRec(ir)->layoutProc[IRV7N_LP_LOCALS_LOW]; }
int32_t irv7n_GetIRLayoutRealSize(void* ir) { return (int32_t)irv7n_GetIRRec(ir)->layoutProc[IRV7N_LP_STACK_SIZE]; }

void irv7n_SetIRLayoutStackSizes(void* ir, int32_t local, int32_t real)
{
    irv7n_GetIRRec(ir)->layoutProc[IRV7N_LP_LOCALS_LOW] = (uint32_t)local;
    irv7n_GetIRRec(ir)->layoutProc[IRV7N_LP_STACK_SIZE] = (uint32_t)real;
}

// The lowest bit of the frame-flags byte of the summary's register word: a zeroed summary asks for
// no GOT even though its GOT register number reads 0.
static constexpr uint32_t IRV7N_LP_GOT_NEED = 1u << 24;

bool irv7n_IsIRGOTNeed(void* ir) { return (irv7n_GetIRRec(ir)->layoutProc[IRV7N_LP_REGS] & IRV7N_LP_GOT_NEED) != 0; }

void irv7n_SetIRGOTNeed(void* ir, bool on)
{
    uint32_t& w = irv7n_GetIRRec(ir)->layoutProc[IRV7N_LP_REGS];
    w = on ? (w | IRV7N_LP_GOT_NEED) : (w & ~IRV7N_LP_GOT_NEED);
}
