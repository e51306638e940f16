// Layouts (where a value lives), the procedure layout summary with its frame registers, and the
// register utilities the layouts share: halves of multi-register values and register lists.
#define VYQ_FRIMO32_PER_BUILD // register spans differ by build
#include "irv7n/irv7n_layout.h"

#include <cstring>

#include "compiler/builtins/opt_vso.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_vso.h"
#include "irv7n/irv7nopt_calls.h"
#include "support/array.h"
#include "support/list.h"
#include "wuq/wuq_module.h"

static mem_Pool_r* irv7n_LayoutPool = nullptr;
static mem_Pool_r* irv7n_LayoutProcPool = nullptr;

mem_Pool_r* irv7n_NewLayoutPool() { return mem_NewPoolFixed(sizeof(irv7n_Layout_r), 32); }

void irv7n_DeleteLayoutPool(mem_Pool_r* pool)
{
    if (pool != nullptr) {
        mem_DeletePool(pool);
    } else if (irv7n_LayoutPool != nullptr) {
        mem_DeletePool(irv7n_LayoutPool);
        irv7n_LayoutPool = nullptr;
    }
}

irv7n_Layout_r* irv7n_NewLayout(mem_Pool_r* pool, const char*)
{
    if (pool == nullptr) {
        if (irv7n_LayoutPool == nullptr) irv7n_LayoutPool = irv7n_NewLayoutPool();
        pool = irv7n_LayoutPool;
    }
    irv7n_Layout_r* l = (irv7n_Layout_r*)mem_NewEntry(pool);
    std::memset(l, 0, sizeof *l);
    return l;
}

void irv7n_InitLayoutStrP(irv7n_Layout_r* layout, const char*)
{
    std::memset(layout, 0, sizeof *layout);
}

void irv7n_DeleteLayout(irv7n_Layout_r* layout) { mem_FreeEntry(layout); }

int32_t irv7n_GetLayoutStack(const irv7n_Layout_r* layout) { return (int32_t)layout->loc; }

void irv7n_SetLayoutStack(irv7n_Layout_r* layout, int32_t offset, const char*)
{
    layout->loc = (uint32_t)offset;
}

uint32_t irv7n_GetLayoutStackVSO(const irv7n_Layout_r* layout) { return layout->loc; }

void irv7n_SetLayoutStackVSO(irv7n_Layout_r* layout, uint32_t n) { layout->loc = n; }

irv7n_Reg_r irv7n_GetLayoutReg(const irv7n_Layout_r* layout)
{
    return ((uint64_t)layout->locKind << 32) | layout->loc;
}

irv7n_Reg_r irv7n_GetStrLayoutReg(const irv7n_Layout_r* layout) { return irv7n_GetLayoutReg(layout); }

void irv7n_InitLayoutProcPool()
{
    if (irv7n_LayoutProcPool == nullptr)
        irv7n_LayoutProcPool = mem_NewPoolFixed(IRV7N_LP_WORDS * sizeof(uint32_t), 4);
}

uint32_t* irv7n_NewLayoutProc(const char*)
{
    irv7n_InitLayoutProcPool();
    uint32_t* s = (uint32_t*)mem_NewEntry(irv7n_LayoutProcPool);
    irv7n_InitLayoutProcStrP(s);
    return s;
}

void irv7n_InitLayoutProcStrP(uint32_t* summary)
{
    std::memset(summary, 0, IRV7N_LP_WORDS * sizeof(uint32_t));
}

void irv7n_SetIRLayoutProc(void* ir, const uint32_t* summary)
{
    irv7nopt_SetIRLayoutCurProc(ir, summary);
}

void irv7n_GetIRLayoutProc(void* ir, uint32_t* summary)
{
    std::memcpy(summary, irv7n_GetIRRec(ir)->layoutProc, IRV7N_LP_WORDS * sizeof(uint32_t));
}

int irv7n_GetIRSym(void* ir) { return (int)irv7n_GetIRRec(ir)->layoutProc[IRV7N_LP_SYM]; }

void irv7n_SetLayoutProcRegs(uint32_t* summary, unsigned sp, unsigned fp, unsigned got)
{
    summary[IRV7N_LP_REGS] = (summary[IRV7N_LP_REGS] & 0xFF000000u) | ((sp & 255) << 16) |
                             ((fp & 255) << 8) | (got & 255);
}

static unsigned irv7n_GetLayoutProcByte(void* ir, int shift)
{
    return (irv7n_GetIRRec(ir)->layoutProc[IRV7N_LP_REGS] >> shift) & 255;
}

irv7n_Reg_r irv7n_GetIRLayoutSPReg(void* ir)
{
    return ((uint64_t)IRV7N_OPND_OUT << 32) | irv7n_GetLayoutProcByte(ir, 16);
}

irv7n_Reg_r irv7n_GetIRLayoutFPReg(void* ir)
{
    return ((uint64_t)IRV7N_OPND_IN_LOCAL << 32) | irv7n_GetLayoutProcByte(ir, 8);
}

irv7n_Reg_r irv7n_GetIRLayoutGOTReg(void* ir)
{
    return ((uint64_t)IRV7N_OPND_IN_LOCAL << 32) | irv7n_GetLayoutProcByte(ir, 0);
}

int64_t irv7n_GetProcLocalStackSize(void* proc, bool round)
{
    void* ir = ((wuq_Proc_r*)proc)->irv7n;
    if (opt_IsVSOExpanded(proc)) {
        int32_t low = (int32_t)irv7n_GetIRRec(ir)->layoutProc[IRV7N_LP_LOCALS_LOW];
        return low < 0 ? -(int64_t)low : low;
    }
    int64_t sum = 0;
    for (int n = irv7n_GetFirstVSO(ir); n != -1; n = irv7n_GetNextVSO(ir, n)) {
        uint64_t size = irv7n_GetVSOSize(ir, n);
        uint64_t align = irv7n_GetVSOAlign(ir, n);
        if (round && align > 1) size = (size + align - 1) / align * align;
        sum += (int64_t)size;
    }
    return sum;
}

static int irv7n_GetSpan(irv7n_Reg_r reg, unsigned format)
{
    int s = irv7n_RegProp[(reg >> 32) % IRV7N_REG_KINDS].format_span[format <= 18 ? format : 0];
    return s > 0 ? s : 1;
}

irv7n_Reg_r irv7n_GetRegHighPart(irv7n_Reg_r reg, unsigned format)
{
    uint32_t num = (uint32_t)reg;
    uint32_t s = (uint32_t)irv7n_GetSpan(reg, format);
    return (reg & ~0xFFFFFFFFull) | (num - num % s);
}

irv7n_Reg_r irv7n_GetRegLowPart(irv7n_Reg_r reg, unsigned format)
{
    uint32_t num = (uint32_t)reg;
    uint32_t s = (uint32_t)irv7n_GetSpan(reg, format);
    uint32_t min_span = irv7n_RegProp[(reg >> 32) % IRV7N_REG_KINDS].min_span;
    uint32_t first = num - num % s;
    return (reg & ~0xFFFFFFFFull) | (s == min_span ? num : first + s / 2);
}

// The kind is the element's integer, the number its second 32-bit word.
list_Unit_r* irv7n_AddRegToList(list_Unit_r* list, irv7n_Reg_r reg)
{
    return irv7n_AddRegToListDirected(list, 1, reg);
}

list_Unit_r* irv7n_AddRegToListDirected(list_Unit_r* list, int dir, irv7n_Reg_r reg)
{
    list_Unit_r* u = list_InsIntDir(list, dir, (int)(reg >> 32));
    list_SetInt2(u, (int)(uint32_t)reg);
    return u;
}

irv7n_Reg_r irv7n_GetListClientReg(const list_Unit_r* unit)
{
    return ((uint64_t)(uint32_t)list_GetInt(unit) << 32) | (uint32_t)list_GetInt2(unit);
}

void irv7n_CloseIRRegs(void* ir)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    if (r->regTables[IRV7N_OPND_VIRT_INT] == nullptr) return;
    arr_DeleteArray(r->regTables[IRV7N_OPND_VIRT_INT]);
    r->regTables[IRV7N_OPND_VIRT_INT] = nullptr;
    // The free lists threaded through the table go with it.
    for (int c = 0; c < 3; c++)
        r->freeRegLists[IRV7N_OPND_VIRT_INT * 3 + c] = -1;
}
