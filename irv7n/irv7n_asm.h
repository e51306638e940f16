// Inline-assembly descriptors: the text, its operands and clobbers and the properties the
// optimiser respects; their output with operand references substituted; file-scope assembly.
#ifndef VYQ_IRV7N_IRV7N_ASM_H
#define VYQ_IRV7N_IRV7N_ASM_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

struct fss_Outut_r;
struct list_Unit_r;

// 1 plain text, 2 text with operand references, 3 an inline template.
typedef unsigned irv7n_AsmKind_t;
inline constexpr int IRV7N_ASM_MAX_OPERANDS = 50;
inline constexpr int IRV7N_ASM_MAX_CLOBBERS = 100;
inline constexpr int IRV7N_ASM_NAME_SIZE = 64;

// Flags: argument 31, result 30, paramNum 21-28.
struct irv7n_AsmOperandDescr_t {
    irv7n_Operand_r operand;
    char name[IRV7N_ASM_NAME_SIZE];
    uint32_t flags;
    uint32_t extra;
};
inline constexpr uint32_t IRV7N_ASM_OPND_ARG = 1u << 31;
inline constexpr uint32_t IRV7N_ASM_OPND_RES = 1u << 30;

struct irv7n_AsmDescr_r {
    irv7n_AsmKind_t kind;
    uint32_t modFlags;
    uint32_t srcSeq;
    char* text;
    uint32_t volatileWord;
    uint32_t numOperands;
    irv7n_AsmOperandDescr_t operands[IRV7N_ASM_MAX_OPERANDS];
    uint32_t numClobbers;
    irv7n_Operand_r clobberValues[IRV7N_ASM_MAX_CLOBBERS];
    irv7n_Operand_r* clobbers[IRV7N_ASM_MAX_CLOBBERS];
    uint32_t clobbersMemory;
    uint32_t clobbersCC;
    int32_t asmLength; // -1 when not given
};

typedef bool (*irv7n_AsmIsModifier_t)(int c, unsigned mod_flags);
typedef void (*irv7n_AsmPrintOperand_t)(fss_Outut_r* out, irv7n_Oper_r* oper,
                                        irv7n_Operand_r* operand, int modifier, unsigned src_seq);

// Stores the name cut to the field, always NUL-terminated.
void irv7n_SetAsmOperandName(irv7n_AsmOperandDescr_t* d, const char* name);
unsigned irv7n_GetAsmOperandParamNum(const irv7n_AsmOperandDescr_t* d);
void irv7n_SetAsmOperandParamNum(irv7n_AsmOperandDescr_t* d, unsigned n);
// Beyond the limits the error is reported and the descriptor keeps the first 50 operands and
// 100 clobbers; the compilation then ends with a failure status.
irv7n_AsmDescr_r* irv7n_CreateAsmDescr(void* ir, irv7n_AsmKind_t kind, uint32_t mod_flags,
                                       uint32_t src_seq, const char* text, uint32_t volatile_word,
                                       const irv7n_AsmOperandDescr_t* operands,
                                       uint32_t num_operands, const irv7n_Operand_r* clobbers,
                                       uint32_t num_clobbers, uint32_t clobbers_memory,
                                       uint32_t clobbers_cc, int32_t asm_length);
void irv7n_DeleteAsmDescr(irv7n_AsmDescr_r* descr);
irv7n_AsmDescr_r* irv7n_CopyAsmDescr(void* ir, const irv7n_AsmDescr_r* descr);
// A copy of the ASM_GNU operation `oper` with a copy of its descriptor and additional operands,
// placed after `after` in the IR.
irv7n_Oper_r* irv7n_CopyOperAsmGnu(void* ir, irv7n_Oper_r* oper, irv7n_Oper_r* after);
void irv7n_OutputAsmDescr(fss_Outut_r* out, irv7n_AsmDescr_r* descr, irv7n_Oper_r* oper,
                          void* ir, irv7n_AsmIsModifier_t is_modifier,
                          irv7n_AsmPrintOperand_t print_operand);
void irv7n_AddAsmEntry(const char* text);
list_Unit_r* irv7n_GetAsmEntryList();
bool irv7n_IsOperASMGNUSafeToHWBUG72559(const irv7n_Oper_r* oper);

#endif
