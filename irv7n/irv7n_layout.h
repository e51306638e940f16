// Layouts (where a value lives), the procedure layout summary with its frame registers, and the
// register utilities the layouts share: halves of multi-register values and register lists.
#ifndef VYQ_IRV7N_IRV7N_LAYOUT_H
#define VYQ_IRV7N_IRV7N_LAYOUT_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

struct list_Unit_r;

enum : uint8_t {
    IRV7N_LOC_NONE = 0,   // 1 to 17: a register of that kind
    IRV7N_LOC_SYM18 = 18, // read like a symbol
    IRV7N_LOC_FRAME = 19,
    IRV7N_LOC_VSO = 20,
    IRV7N_LOC_SYM = 21,
};

struct irv7n_Layout_r {
    uint32_t loc;
    int32_t loc2;
    int32_t size;
    int32_t align;
    uint8_t locKind;
    uint8_t byRef;
    uint8_t spare[6];
    void* fragments;
};

// The procedure layout summary, six 32-bit words.
enum : int {
    IRV7N_LP_SYM = 0,
    IRV7N_LP_LOCALS_LOW = 1,
    IRV7N_LP_STACK_SIZE = 2,
    IRV7N_LP_FRAME2 = 3,
    IRV7N_LP_REGS = 4, // bytes from the most significant: frame flags, spReg, fpReg, gotReg
    IRV7N_LP_FLAGS = 5, // 31 checkStack, 30 checkMem
    IRV7N_LP_WORDS = 6,
};
inline constexpr uint32_t IRV7N_LP_CHECK_STACK = 1u << 31;
inline constexpr uint32_t IRV7N_LP_CHECK_MEM = 1u << 30;

mem_Pool_r* irv7n_NewLayoutPool();
// Null deletes the shared pool, so that the next shared layout starts a fresh one.
void irv7n_DeleteLayoutPool(mem_Pool_r* pool);
irv7n_Layout_r* irv7n_NewLayout(mem_Pool_r* pool, const char* comment);
void irv7n_InitLayoutStrP(irv7n_Layout_r* layout, const char* comment);
void irv7n_DeleteLayout(irv7n_Layout_r* layout);
int32_t irv7n_GetLayoutStack(const irv7n_Layout_r* layout);
void irv7n_SetLayoutStack(irv7n_Layout_r* layout, int32_t offset, const char* comment);
uint32_t irv7n_GetLayoutStackVSO(const irv7n_Layout_r* layout);
void irv7n_SetLayoutStackVSO(irv7n_Layout_r* layout, uint32_t n);
irv7n_Reg_r irv7n_GetLayoutReg(const irv7n_Layout_r* layout);
irv7n_Reg_r irv7n_GetStrLayoutReg(const irv7n_Layout_r* layout);

void irv7n_InitLayoutProcPool();
uint32_t* irv7n_NewLayoutProc(const char* comment);
void irv7n_InitLayoutProcStrP(uint32_t* summary);
void irv7n_SetIRLayoutProc(void* ir, const uint32_t* summary);
void irv7n_GetIRLayoutProc(void* ir, uint32_t* summary);
int irv7n_GetIRSym(void* ir);
// Sets the three frame registers of the summary (255 for no global-offset-table register).
void irv7n_SetLayoutProcRegs(uint32_t* summary, unsigned sp, unsigned fp, unsigned got);
irv7n_Reg_r irv7n_GetIRLayoutSPReg(void* ir);
irv7n_Reg_r irv7n_GetIRLayoutFPReg(void* ir);
irv7n_Reg_r irv7n_GetIRLayoutGOTReg(void* ir);
// The size of the local stack area of the wuq procedure's irv7n form.
int64_t irv7n_GetProcLocalStackSize(void* proc, bool round);

// The first register of the group, which holds the more significant half.
irv7n_Reg_r irv7n_GetRegHighPart(irv7n_Reg_r reg, unsigned format);
irv7n_Reg_r irv7n_GetRegLowPart(irv7n_Reg_r reg, unsigned format);
list_Unit_r* irv7n_AddRegToList(list_Unit_r* list, irv7n_Reg_r reg);
// Direction 1 the front, 0 the back.
list_Unit_r* irv7n_AddRegToListDirected(list_Unit_r* list, int dir, irv7n_Reg_r reg);
irv7n_Reg_r irv7n_GetListClientReg(const list_Unit_r* unit);
// Deletes the IR's register table of the virtual integer kind when there is one.
void irv7n_CloseIRRegs(void* ir);

#endif
