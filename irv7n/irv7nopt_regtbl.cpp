// The optimiser's register tables: per register kind one entry per register number with its span,
// free-list links and use and definition counters per format class; allocation, release, counts.
#define VYQ_FRIMO32_PER_BUILD // spans of the integer kinds differ
#include "irv7n/irv7nopt_regtbl.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_vso.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/array.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/list.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_object.h"

enum : uint32_t {
    IRV7NOPT_IR_FREE_VIRT = 1u << 27,
    IRV7NOPT_IR_CONSERV_MULT_FMT = 1u << 26,
    IRV7NOPT_SPAN_SHIFT = 16,
    IRV7NOPT_DIM_SHIFT = 24,
};
// Free lists are kept for register kinds 0 to 12.
enum : unsigned { IRV7NOPT_LIST_KINDS = 13, IRV7NOPT_TABLE_GROWTH = 128 };

static const uint8_t irv7nopt_FormatClassTable[19] = {
    0, 1, 1, 0, 1, 0, 0, 0, 2, 0, 3, 0, 0, 0, 0, 0, 4, 1, 1,
};

unsigned irv7nopt_GetFormatClass(unsigned format)
{
    if (format >= 19 || irv7nopt_FormatClassTable[format] == 0) return 0;
    return irv7nopt_FormatClassTable[format] - 1u;
}

unsigned irv7nopt_GetFormatSpan(unsigned kind, unsigned format)
{
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    unsigned s = format < 19 ? (unsigned)p.format_span[format] : 0;
    return s < p.min_span ? p.min_span : s;
}

static unsigned irv7nopt_SpanClass(unsigned kind, unsigned span)
{
    return (unsigned)irv7n_RegProp[kind].span_class[span >= 1 && span <= 4 ? span : 1];
}

static irv7n_IR_r* irv7nopt_R(void* ir) { return irv7n_GetIRRec(ir); }

static irv7nopt_RegInfo_r* irv7nopt_Entries(void* ir, unsigned kind)
{
    arr_Array_t* t = irv7nopt_R(ir)->regTables[kind];
    return t == nullptr ? nullptr : (irv7nopt_RegInfo_r*)arr_GetElems(t);
}

static unsigned irv7nopt_EntrySpan(const irv7nopt_RegInfo_r* e)
{
    return (e->flags >> IRV7NOPT_SPAN_SHIFT) & 255;
}

static void irv7nopt_SetEntrySpan(irv7nopt_RegInfo_r* e, unsigned span)
{
    e->flags = (e->flags & ~(255u << IRV7NOPT_SPAN_SHIFT)) | ((span & 255) << IRV7NOPT_SPAN_SHIFT);
}

static int irv7nopt_AlignDown(int n, unsigned span)
{
    return span <= 1 ? n : (int)((unsigned)n & ~(span - 1));
}

// The head entry of the register's range (aligned down to its recorded span).
static irv7nopt_RegInfo_r* irv7nopt_Head(void* ir, irv7n_Reg_r reg)
{
    irv7nopt_RegInfo_r* t = irv7nopt_Entries(ir, irv7nopt_GetRegKind(reg));
    int n = irv7nopt_GetRegNumber(reg);
    return &t[irv7nopt_AlignDown(n, irv7nopt_EntrySpan(&t[n]))];
}

int irv7nopt_GetIRRegNum(void* ir, unsigned kind)
{
    arr_Array_t* t = irv7nopt_R(ir)->regTables[kind];
    return t == nullptr ? 0 : t->count;
}

void irv7nopt_SetIRRegsTbl(void* ir, unsigned kind, arr_Array_t* table)
{
    irv7nopt_R(ir)->regTables[kind] = table;
}

// ---- Free lists --------------------------------------------------------------------------------

static int32_t* irv7nopt_ListHead(void* ir, unsigned kind, unsigned cls)
{
    return &irv7nopt_R(ir)->freeRegLists[kind * 3 + cls];
}

static void irv7nopt_Unlink(void* ir, unsigned kind, unsigned cls, int n)
{
    irv7nopt_RegInfo_r* t = irv7nopt_Entries(ir, kind);
    int32_t* head = irv7nopt_ListHead(ir, kind, cls);
    irv7nopt_RegInfo_r* e = &t[n];
    if (e->prev[cls] == -1 && *head != n) return; // in no list
    if (e->prev[cls] != -1) t[e->prev[cls]].next[cls] = e->next[cls];
    else *head = e->next[cls];
    if (e->next[cls] != -1) t[e->next[cls]].prev[cls] = e->prev[cls];
    e->prev[cls] = -1;
    e->next[cls] = -1;
}

// Pushes the blocks of span t starting at from, from+t, ... below to onto list t, in increasing
// order ahead of the list's old contents.
static void irv7nopt_PushBlocks(void* ir, unsigned kind, unsigned t, int from, int to)
{
    unsigned cls = irv7nopt_SpanClass(kind, t);
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, kind);
    int32_t* head = irv7nopt_ListHead(ir, kind, cls);
    int old = *head;
    int prev = -1;
    for (int b = from; b < to; b += (int)t) {
        tab[b].prev[cls] = prev;
        tab[b].next[cls] = -1;
        if (prev != -1) tab[prev].next[cls] = b;
        else *head = b;
        prev = b;
    }
    if (prev == -1) return;
    tab[prev].next[cls] = old;
    if (old != -1) tab[old].prev[cls] = prev;
}

static bool irv7nopt_IsFreeReusableRange(const irv7nopt_RegInfo_r* t, int from, unsigned span)
{
    for (int i = from; i < from + (int)span; i++)
        if ((t[i].flags & (IRV7NOPT_REG_FREE | IRV7NOPT_REG_REUSABLE)) !=
            (IRV7NOPT_REG_FREE | IRV7NOPT_REG_REUSABLE))
            return false;
    return true;
}

static void irv7nopt_InitFreeEntry(irv7nopt_RegInfo_r* e)
{
    e->flags |= IRV7NOPT_REG_FREE;
    for (int c = 0; c < 3; c++)
        e->prev[c] = e->next[c] = -1;
}

// ---- Allocation --------------------------------------------------------------------------------

// Grows the kind's table by 128 zeroed entries and returns the first new number.
static int irv7nopt_GrowTable(void* ir, unsigned kind)
{
    arr_Array_t* t = irv7nopt_R(ir)->regTables[kind];
    int first = 0;
    if (t == nullptr) {
        t = arr_NewArray(ARR_TYPE_STRUCT, sizeof(irv7nopt_RegInfo_r), IRV7NOPT_TABLE_GROWTH,
                         ARR_INIT_ZERO);
    } else {
        first = t->count;
        t = arr_ReallocArray(t, first + IRV7NOPT_TABLE_GROWTH);
        std::memset((irv7nopt_RegInfo_r*)arr_GetElems(t) + first, 0,
                    IRV7NOPT_TABLE_GROWTH * sizeof(irv7nopt_RegInfo_r));
    }
    irv7nopt_SetIRRegsTbl(ir, kind, t);
    irv7nopt_RegInfo_r* e = (irv7nopt_RegInfo_r*)arr_GetElems(t);
    for (int i = first; i < first + (int)IRV7NOPT_TABLE_GROWTH; i++)
        irv7nopt_InitFreeEntry(&e[i]);
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    for (unsigned s = p.min_span; s <= p.max_span; s *= 2)
        irv7nopt_PushBlocks(ir, kind, s, first, first + (int)IRV7NOPT_TABLE_GROWTH);
    return first;
}

irv7n_Reg_r irv7nopt_AllocReg(void* ir, unsigned kind, unsigned format)
{
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    unsigned s = irv7nopt_GetFormatSpan(kind, format);
    int r = *irv7nopt_ListHead(ir, kind, irv7nopt_SpanClass(kind, s));
    if (r == -1) r = irv7nopt_GrowTable(ir, kind);
    for (unsigned t = p.min_span; t <= s; t *= 2)
        for (int b = r; b < r + (int)s; b += (int)t)
            irv7nopt_Unlink(ir, kind, irv7nopt_SpanClass(kind, t), b);
    for (unsigned t = 2 * s; t <= p.max_span; t *= 2)
        irv7nopt_Unlink(ir, kind, irv7nopt_SpanClass(kind, t), irv7nopt_AlignDown(r, t));
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, kind);
    for (int i = r; i < r + (int)s; i++) {
        irv7nopt_RegInfo_r* e = &tab[i];
        uint32_t dim = e->flags & (255u << IRV7NOPT_DIM_SHIFT);
        std::memset(e, 0, sizeof *e);
        e->flags = dim | IRV7NOPT_REG_REUSABLE;
        irv7nopt_SetEntrySpan(e, s);
        for (int c = 0; c < 3; c++)
            e->prev[c] = e->next[c] = -1;
    }
    // VYQ_PENDING("irv7nopt_AllocRegObjs"): optional, register variables come with the register
    // table correction; until then a register has no variable and its slots stay null.
    return irv7nopt_MakeReg(kind, r);
}

void irv7nopt_AllocFixedReg(void* ir, unsigned kind, int number, unsigned span)
{
    if (irv7nopt_R(ir)->regTables[kind] == nullptr) {
        int count = irv7n_RegProp[kind].phys_count;
        arr_Array_t* t = arr_NewArray(ARR_TYPE_STRUCT, sizeof(irv7nopt_RegInfo_r),
                                      count > 0 ? count : 1, ARR_INIT_ZERO);
        irv7nopt_RegInfo_r* e = (irv7nopt_RegInfo_r*)arr_GetElems(t);
        for (int i = 0; i < count; i++)
            irv7nopt_InitFreeEntry(&e[i]);
        irv7nopt_SetIRRegsTbl(ir, kind, t);
    }
    VYQ_CHECK(number >= 0 && number + (int)span <= irv7nopt_GetIRRegNum(ir, kind),
              "fixed register outside its table");
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, kind);
    if (irv7nopt_EntrySpan(&tab[number]) >= span) return;
    int32_t sums[12] = {};
    for (int i = number; i < number + (int)span; i++) {
        irv7nopt_RegInfo_r* e = &tab[i];
        if (!(e->flags & IRV7NOPT_REG_FREE)) {
            for (int c = 0; c < 4; c++) {
                sums[c] += e->defs[c];
                sums[4 + c] += e->df_uses[c];
                sums[8 + c] += e->du_uses[c];
            }
        } else {
            e->flags = (e->flags & ~IRV7NOPT_REG_FREE) | IRV7NOPT_REG_REUSABLE;
            e->objs[0] = e->objs[1] = e->objs[2] = nullptr;
        }
        irv7nopt_SetEntrySpan(e, span);
        std::memset(e->defs, 0, sizeof e->defs);
        std::memset(e->df_uses, 0, sizeof e->df_uses);
        std::memset(e->du_uses, 0, sizeof e->du_uses);
    }
    irv7nopt_RegInfo_r* h = &tab[number];
    for (int c = 0; c < 4; c++) {
        h->defs[c] = sums[c];
        h->df_uses[c] = sums[4 + c];
        h->du_uses[c] = sums[8 + c];
    }
}

void irv7nopt_AllocAllPhysRegs(void* ir)
{
    for (unsigned k = 1; k < IRV7N_REG_KINDS; k++) {
        const irv7n_RegProp_r& p = irv7n_RegProp[k];
        if (!(p.flags & IRV7N_REGPROP_TABLES) || (p.flags & IRV7N_REGPROP_VIRTUAL)) continue;
        for (int n = 0; n < p.phys_count; n++)
            irv7nopt_AllocFixedReg(ir, k, n, p.min_span);
    }
}

// ---- Release -----------------------------------------------------------------------------------

void irv7nopt_FreeReg(void* ir, irv7n_Reg_r reg)
{
    irv7n_IR_r* r = irv7nopt_R(ir);
    if (!(r->irFlags & IRV7NOPT_IR_FREE_VIRT)) return;
    unsigned kind = irv7nopt_GetRegKind(reg);
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, kind);
    int n = irv7nopt_GetRegNumber(reg);
    unsigned s = irv7nopt_EntrySpan(&tab[n]);
    if (s == 0) s = 1;
    int a = irv7nopt_AlignDown(n, s);
    if (kind == IRV7N_OPND_VIRT_INT || kind == IRV7N_OPND_VIRT_FLOAT) {
        for (int i = a; i < a + (int)s; i++)
            for (void*& obj : tab[i].objs) {
                if (obj == nullptr) continue;
                unsigned created = 0;
                if (r->deadObjs != nullptr) hash_AddPtr(r->deadObjs, obj, &created);
                obj = nullptr;
            }
    } else {
        tab[a].objs[0] = nullptr;
    }
    bool reusable = true;
    for (int i = a; i < a + (int)s; i++) {
        tab[i].flags |= IRV7NOPT_REG_FREE;
        if (!(tab[i].flags & IRV7NOPT_REG_REUSABLE)) reusable = false;
    }
    if (!reusable || kind >= IRV7NOPT_LIST_KINDS || !(irv7n_RegProp[kind].flags & IRV7N_REGPROP_VIRTUAL))
        return;
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    for (unsigned t = p.min_span; t <= p.max_span; t *= 2) {
        if (t <= s) {
            irv7nopt_PushBlocks(ir, kind, t, a, a + (int)s);
        } else {
            int b = irv7nopt_AlignDown(a, t);
            if (b + (int)t <= irv7nopt_GetIRRegNum(ir, kind) && irv7nopt_IsFreeReusableRange(tab, b, t))
                irv7nopt_PushBlocks(ir, kind, t, b, b + (int)t);
        }
    }
}

static bool irv7nopt_IsCountersZero(const irv7nopt_RegInfo_r* e)
{
    for (int c = 0; c < 4; c++)
        if (e->defs[c] != 0 || e->df_uses[c] != 0 || e->du_uses[c] != 0) return false;
    return true;
}

void irv7nopt_TryFreeReg(void* ir, irv7n_Reg_r reg)
{
    unsigned kind = irv7nopt_GetRegKind(reg);
    if (!(irv7n_RegProp[kind].flags & IRV7N_REGPROP_VIRTUAL)) return;
    irv7nopt_RegInfo_r* h = irv7nopt_Head(ir, reg);
    if (!(h->flags & IRV7NOPT_REG_FREE) && irv7nopt_IsCountersZero(h)) irv7nopt_FreeReg(ir, reg);
}

int irv7nopt_IsRegFree(void* ir, irv7n_Reg_r reg)
{
    unsigned kind = irv7nopt_GetRegKind(reg);
    int n = irv7nopt_GetRegNumber(reg);
    if (kind >= IRV7N_REG_KINDS || n < 0 || n >= irv7nopt_GetIRRegNum(ir, kind)) return 1;
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, kind);
    unsigned s = irv7nopt_EntrySpan(&tab[n]);
    if (s == 0) return 1;
    int a = irv7nopt_AlignDown(n, s);
    for (int i = a; i < a + (int)s; i++)
        if (!(tab[i].flags & IRV7NOPT_REG_FREE)) return 0;
    return 1;
}

static void irv7nopt_SetIRFlag(void* ir, uint32_t bit, unsigned value)
{
    irv7n_IR_r* r = irv7nopt_R(ir);
    r->irFlags = (value & 1) ? (r->irFlags | bit) : (r->irFlags & ~bit);
}

void irv7nopt_SetIRFreeVirtRegFlag(void* ir, unsigned value)
{
    irv7nopt_SetIRFlag(ir, IRV7NOPT_IR_FREE_VIRT, value);
}

void irv7nopt_SetIRConservMultFmt(void* ir, unsigned value)
{
    irv7nopt_SetIRFlag(ir, IRV7NOPT_IR_CONSERV_MULT_FMT, value);
}

int irv7nopt_GetIRConservMultFmt(void* ir)
{
    return (irv7nopt_R(ir)->irFlags & IRV7NOPT_IR_CONSERV_MULT_FMT) != 0;
}

void irv7nopt_SetRegNoReuse(void* ir, irv7n_Reg_r reg)
{
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, irv7nopt_GetRegKind(reg));
    int n = irv7nopt_GetRegNumber(reg);
    unsigned s = irv7nopt_EntrySpan(&tab[n]);
    if (s == 0) s = 1;
    int a = irv7nopt_AlignDown(n, s);
    for (int i = a; i < a + (int)s; i++)
        tab[i].flags &= ~IRV7NOPT_REG_REUSABLE;
}

int irv7nopt_IsRegNoReuse(void* ir, irv7n_Reg_r reg)
{
    return !(irv7nopt_Head(ir, reg)->flags & IRV7NOPT_REG_REUSABLE);
}

// ---- Counters ----------------------------------------------------------------------------------

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
static void irv7nopt_CheckCounter(int32_t value, irv7n_Reg_r reg)
{
    if (value >= 0) return;
    static char reason[64];
    std::snprintf(reason, sizeof reason, "register %u:%d counted below zero",
                  irv7nopt_GetRegKind(reg), irv7nopt_GetRegNumber(reg));
    VYQ_ICE(reason);
}
#else
static void irv7nopt_CheckCounter(int32_t, irv7n_Reg_r) {}
#endif

enum irv7nopt_Counter_t : unsigned { IRV7NOPT_CNT_DEFS, IRV7NOPT_CNT_DF, IRV7NOPT_CNT_DU };

static void irv7nopt_AddCount(void* ir, irv7n_Reg_r reg, unsigned format, irv7nopt_Counter_t which,
                              int delta)
{
    irv7nopt_RegInfo_r* h = irv7nopt_Head(ir, reg);
    int32_t* c = which == IRV7NOPT_CNT_DEFS ? h->defs : which == IRV7NOPT_CNT_DF ? h->df_uses : h->du_uses;
    int32_t& v = c[irv7nopt_GetFormatClass(format)];
    v += delta;
    irv7nopt_CheckCounter(v, reg);
}

void irv7nopt_IncrRegDefsCount(void* ir, irv7n_Reg_r reg, unsigned format)
{
    irv7nopt_AddCount(ir, reg, format, IRV7NOPT_CNT_DEFS, 1);
}
void irv7nopt_DecrRegDefsCount(void* ir, irv7n_Reg_r reg, unsigned format)
{
    irv7nopt_AddCount(ir, reg, format, IRV7NOPT_CNT_DEFS, -1);
}
void irv7nopt_IncrRegDFUsesCount(void* ir, irv7n_Reg_r reg, unsigned format)
{
    irv7nopt_AddCount(ir, reg, format, IRV7NOPT_CNT_DF, 1);
}
void irv7nopt_DecrRegDFUsesCount(void* ir, irv7n_Reg_r reg, unsigned format)
{
    irv7nopt_AddCount(ir, reg, format, IRV7NOPT_CNT_DF, -1);
}
void irv7nopt_IncrRegDUUsesCount(void* ir, irv7n_Reg_r reg, unsigned format)
{
    irv7nopt_AddCount(ir, reg, format, IRV7NOPT_CNT_DU, 1);
}
void irv7nopt_DecrRegDUUsesCount(void* ir, irv7n_Reg_r reg, unsigned format)
{
    irv7nopt_AddCount(ir, reg, format, IRV7NOPT_CNT_DU, -1);
}

int irv7nopt_GetFmtRegDefsCount(void* ir, irv7n_Reg_r reg, unsigned format)
{
    return irv7nopt_Head(ir, reg)->defs[irv7nopt_GetFormatClass(format)];
}

int irv7nopt_GetFmtRegUsesCount(void* ir, irv7n_Reg_r reg, unsigned format)
{
    irv7nopt_RegInfo_r* h = irv7nopt_Head(ir, reg);
    unsigned c = irv7nopt_GetFormatClass(format);
    return h->df_uses[c] + h->du_uses[c];
}

static int irv7nopt_Sum4(const int32_t* c) { return c[0] + c[1] + c[2] + c[3]; }

int irv7nopt_GetRegDefsCount(void* ir, irv7n_Reg_r reg)
{
    return irv7nopt_Sum4(irv7nopt_Head(ir, reg)->defs);
}

int irv7nopt_GetRegUsesCount(void* ir, irv7n_Reg_r reg)
{
    irv7nopt_RegInfo_r* h = irv7nopt_Head(ir, reg);
    return irv7nopt_Sum4(h->df_uses) + irv7nopt_Sum4(h->du_uses);
}

int irv7nopt_GetRegDUUsesCount(void* ir, irv7n_Reg_r reg)
{
    return irv7nopt_Sum4(irv7nopt_Head(ir, reg)->du_uses);
}

int irv7nopt_GetRegDefsCountWithCheck(void* ir, irv7n_Reg_r reg)
{
    return irv7nopt_IsRegFree(ir, reg) ? 0 : irv7nopt_GetRegDefsCount(ir, reg);
}

int irv7nopt_GetRegUsesCountWithCheck(void* ir, irv7n_Reg_r reg)
{
    return irv7nopt_IsRegFree(ir, reg) ? 0 : irv7nopt_GetRegUsesCount(ir, reg);
}

// ---- Alignment and entries ---------------------------------------------------------------------

irv7n_Reg_r irv7nopt_GetAlignedReg(void* ir, irv7n_Reg_r reg)
{
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, irv7nopt_GetRegKind(reg));
    int n = irv7nopt_GetRegNumber(reg);
    return irv7nopt_MakeReg(irv7nopt_GetRegKind(reg), irv7nopt_AlignDown(n, irv7nopt_EntrySpan(&tab[n])));
}

irv7n_Reg_r irv7nopt_GetAlignedBySizeReg(irv7n_Reg_r reg, unsigned span)
{
    return irv7nopt_MakeReg(irv7nopt_GetRegKind(reg), irv7nopt_AlignDown(irv7nopt_GetRegNumber(reg), span));
}

irv7n_Reg_r irv7nopt_GetAlignedByFormatReg(irv7n_Reg_r reg, unsigned format)
{
    return irv7nopt_GetAlignedBySizeReg(reg, irv7nopt_GetFormatSpan(irv7nopt_GetRegKind(reg), format));
}

int irv7nopt_IsRegAligned(void* ir, irv7n_Reg_r reg)
{
    return irv7nopt_GetAlignedReg(ir, reg) == reg;
}

irv7nopt_RegInfo_r* irv7nopt_GetAlignedRegInfo(void* ir, irv7n_Reg_r reg)
{
    return irv7nopt_Head(ir, reg);
}

irv7nopt_RegInfo_r* irv7nopt_GetAlignedByFormatRegInfo(void* ir, irv7n_Reg_r reg, unsigned format)
{
    irv7n_Reg_r a = irv7nopt_GetAlignedByFormatReg(reg, format);
    return &irv7nopt_Entries(ir, irv7nopt_GetRegKind(a))[irv7nopt_GetRegNumber(a)];
}

void* irv7nopt_GetMaxSizeRegObj(void* ir, irv7n_Reg_r reg)
{
    unsigned kind = irv7nopt_GetRegKind(reg);
    if (kind < 1 || kind > 12) return nullptr;
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, kind);
    int n = irv7nopt_GetRegNumber(reg);
    if (tab == nullptr || n < 0 || n >= irv7nopt_GetIRRegNum(ir, kind)) return nullptr;
    unsigned span = irv7nopt_EntrySpan(&tab[n]);
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    for (unsigned f = p.max_format; f >= p.min_format && f != 0; f /= 2) {
        unsigned s = irv7nopt_GetFormatSpan(kind, f);
        if (s > span) continue;
        void* obj = tab[irv7nopt_AlignDown(n, s)].objs[f <= 4 ? 0 : f == 16 ? 2 : 1];
        if (obj != nullptr) return obj;
    }
    return nullptr;
}

list_Unit_r* irv7nopt_GetRegObjsList(void* ir, irv7n_Reg_r reg)
{
    unsigned kind = irv7nopt_GetRegKind(reg);
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, kind);
    int n = irv7nopt_GetRegNumber(reg);
    if (tab == nullptr || n < 0 || n >= irv7nopt_GetIRRegNum(ir, kind)) return nullptr;
    unsigned span = irv7nopt_EntrySpan(&tab[n]);
    int a = irv7nopt_AlignDown(n, span);
    unsigned widest = irv7n_RegProp[kind].span_bytes[span <= 4 ? span : 4];
    list_Unit_r* list = nullptr;
    for (int i = a; i < a + (int)(span == 0 ? 1 : span); i++) {
        for (unsigned f = 4, slot = 0; f <= 16 && f <= widest; f *= 2, slot++) {
            if (tab[i].objs[slot] == nullptr) continue;
            if (list == nullptr) list = list_New(nullptr);
            list_InsRef(list, tab[i].objs[slot]);
        }
    }
    return list;
}

list_Unit_r* irv7nopt_GetArgObjsList(void* ir, const irv7n_Operand_r* a)
{
    unsigned kind = irv7n_GetOperandType(a);
    irv7nopt_RegInfo_r* tab = kind < IRV7N_REG_KINDS ? irv7nopt_Entries(ir, kind) : nullptr;
    int b = a->value.reg.regNum;
    if (tab == nullptr || b < 0 || b >= irv7nopt_GetIRRegNum(ir, kind)) return nullptr;
    unsigned d = irv7nopt_GetFormatSpan(kind, irv7n_GetOperandFormat(a));
    unsigned span = irv7nopt_EntrySpan(&tab[b]);
    int first = irv7nopt_AlignDown(b, span);
    unsigned widest = irv7n_RegProp[kind].span_bytes[span <= 4 ? span : 4];
    list_Unit_r* list = nullptr;
    for (int i = first; i < first + (int)(span == 0 ? 1 : span); i++) {
        for (unsigned f = 4, slot = 0; f <= 16 && f <= widest; f *= 2, slot++) {
            void* obj = tab[i].objs[slot];
            if (obj == nullptr) continue;
            // The views that overlap the operand: its own, the narrower ones inside it and the
            // wider ones around it.
            unsigned h = irv7nopt_GetFormatSpan(kind, f);
            bool overlaps = h == d ? i == b : h < d ? irv7nopt_AlignDown(i, d) == b : i == irv7nopt_AlignDown(b, h);
            if (!overlaps) continue;
            if (list == nullptr) list = list_New(nullptr);
            list_InsRef(list, obj);
        }
    }
    return list;
}

int irv7nopt_GetIRFirstFreeReg(void* ir, unsigned kind, unsigned span)
{
    return *irv7nopt_ListHead(ir, kind, irv7nopt_SpanClass(kind, span));
}

static irv7n_Reg_r irv7nopt_UsedFrom(void* ir, unsigned kind, int from)
{
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, kind);
    int count = irv7nopt_GetIRRegNum(ir, kind);
    for (int i = from; i < count; i++)
        if (!(tab[i].flags & IRV7NOPT_REG_FREE)) return irv7nopt_MakeReg(kind, i);
    return IRV7NOPT_NO_REG;
}

irv7n_Reg_r irv7nopt_GetIRFirstUsedReg(void* ir, unsigned kind)
{
    return irv7nopt_UsedFrom(ir, kind, 0);
}

irv7n_Reg_r irv7nopt_GetIRNextUsedReg(void* ir, irv7n_Reg_r reg)
{
    return irv7nopt_UsedFrom(ir, irv7nopt_GetRegKind(reg), irv7nopt_GetRegNumber(reg) + 1);
}

int irv7nopt_IsRegsEQ(void* ir, irv7n_Reg_r reg1, irv7n_Reg_r reg2)
{
    return irv7nopt_GetRegKind(reg1) == irv7nopt_GetRegKind(reg2) &&
           irv7nopt_GetAlignedReg(ir, reg1) == irv7nopt_GetAlignedReg(ir, reg2);
}

int irv7nopt_IsRegsIntersect(irv7n_Reg_r reg1, unsigned span1, irv7n_Reg_r reg2, unsigned span2)
{
    if (irv7nopt_GetRegKind(reg1) != irv7nopt_GetRegKind(reg2)) return 0;
    int a = irv7nopt_GetRegNumber(reg1), b = irv7nopt_GetRegNumber(reg2);
    if (a <= b) return b <= a + (int)span1 - 1;
    return a <= b + (int)span2 - 1;
}

// ---- Format queries ----------------------------------------------------------------------------

static int irv7nopt_ClassTotal(const irv7nopt_RegInfo_r* h, int c) { return h->defs[c] + h->df_uses[c] + h->du_uses[c]; }

int irv7nopt_GetRegMultFmtFlag(void* ir, irv7n_Reg_r reg)
{
    unsigned kind = irv7nopt_GetRegKind(reg);
    if (!(irv7n_RegProp[kind].flags & (IRV7N_REGPROP_INT | IRV7N_REGPROP_FLOAT))) return 0;
    irv7nopt_RegInfo_r* h = irv7nopt_Head(ir, reg);
    int b = irv7nopt_ClassTotal(h, 0), c = irv7nopt_ClassTotal(h, 1), d = irv7nopt_ClassTotal(h, 2),
        e = irv7nopt_ClassTotal(h, 3);
    if ((b > 0) + (c + d > 0) + (e > 0) >= 2) return 1;
    if (!irv7nopt_GetIRConservMultFmt(ir)) return 0;
    unsigned span = irv7nopt_EntrySpan(h);
    if (c > 0 && d > 0) return 1;
    if (b > 0 && span > irv7nopt_GetFormatSpan(kind, 4) && span >= irv7nopt_GetFormatSpan(kind, 8)) return 1;
    return b + c > 0 && span >= irv7nopt_GetFormatSpan(kind, 16);
}

int irv7nopt_IsReg80(void* ir, irv7n_Reg_r reg) { return irv7nopt_ClassTotal(irv7nopt_Head(ir, reg), 2) > 0; }

int irv7nopt_IsRegOnlyQuadroDef(void* ir, irv7n_Reg_r reg)
{
    return (irv7nopt_Head(ir, reg)->flags & IRV7NOPT_REG_QDEF_ONLY) != 0;
}

void irv7nopt_SetProcRegsQDefOnly(void* ir)
{
    for (unsigned k = 1; k < IRV7N_REG_KINDS; k++) {
        const irv7n_RegProp_r& p = irv7n_RegProp[k];
        irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, k);
        if (tab == nullptr || !(p.flags & IRV7N_REGPROP_DEFUSE) || p.max_format < 16) continue;
        int count = irv7nopt_GetIRRegNum(ir, k);
        for (int n = 0; n < count; n++) {
            irv7nopt_RegInfo_r* e = &tab[n];
            if (e->flags & IRV7NOPT_REG_FREE) continue;
            bool aligned = irv7nopt_AlignDown(n, irv7nopt_EntrySpan(e)) == n;
            bool quad = aligned && irv7nopt_ClassTotal(e, 3) > 0 && e->defs[0] + e->defs[1] + e->defs[2] <= 0;
            e->flags = quad ? (e->flags | IRV7NOPT_REG_QDEF_ONLY) : (e->flags & ~IRV7NOPT_REG_QDEF_ONLY);
        }
    }
}

// VYQ_PENDING("dfa_IsRegFlow"): the data-flow analysis' answer; until it exists every register's
// value is taken to flow, which keeps the test conservative.
static bool irv7nopt_IsRegFlow(void*, irv7n_Reg_r) { return true; }

int irv7nopt_IsRegDU(void* ir, irv7n_Reg_r reg, unsigned format)
{
    unsigned kind = irv7nopt_GetRegKind(reg);
    if (kind >= 14) return 1;
    if (!(irv7n_RegProp[kind].flags & IRV7N_REGPROP_DEFUSE)) return 0;
    if (kind == IRV7N_OPND_IN_LOCAL) return 1;
    if (!irv7nopt_IsRegFlow(ir, reg)) return 0;
    const irv7nopt_RegInfo_r* h = irv7nopt_Head(ir, reg);
    int count = 0;
    if (format == 8 || format == 10) count = h->du_uses[1] + h->du_uses[2];
    else if (format == 19) count = h->du_uses[0] + h->du_uses[1] + h->du_uses[2] + h->du_uses[3];
    else count = h->du_uses[irv7nopt_GetFormatClass(format)];
    int n = irv7nopt_GetRegNumber(reg);
    return count > 0 || (kind == IRV7N_OPND_OUT && n < 6) || (kind == IRV7N_OPND_FLOAT && n < 38);
}

unsigned irv7nopt_GetRegMemSize(void* ir, irv7n_Reg_r reg)
{
    irv7nopt_RegInfo_r* h = irv7nopt_Head(ir, reg);
    unsigned span = irv7nopt_EntrySpan(h);
    if (irv7nopt_ClassTotal(h, 2) > 0) {
        unsigned wide = irv7nopt_GetFormatSpan(irv7nopt_GetRegKind(reg), 16);
        if (wide > span) span = wide;
    }
    return span;
}

unsigned irv7nopt_ObjSizeToLayoutSize(unsigned kind, unsigned size)
{
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    if (p.max_format > 16) return 0;
    return size < p.min_format ? p.min_format : size;
}

void irv7nopt_FreeProcVirtRegsByCounts(void* proc)
{
    void* ir = ((wuq_Proc_r*)proc)->irv7n;
    for (unsigned k : {IRV7N_OPND_VIRT_PRED, IRV7N_OPND_VIRT_INT, IRV7N_OPND_VIRT_FLOAT}) {
        irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, k);
        int count = irv7nopt_GetIRRegNum(ir, k);
        if (tab == nullptr) continue;
        list_Unit_r* list = list_New(nullptr);
        for (int n = 0; n < count; n++) {
            const irv7nopt_RegInfo_r* e = &tab[n];
            if (!(e->flags & IRV7NOPT_REG_FREE) && irv7nopt_AlignDown(n, irv7nopt_EntrySpan(e)) == n &&
                irv7nopt_IsCountersZero(e))
                irv7n_AddRegToList(list, irv7nopt_MakeReg(k, n));
        }
        for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
            irv7nopt_FreeReg(ir, irv7n_GetListClientReg(u));
        list_DeleteDir(list, 0);
    }
}

irv7n_Operand_r* irv7nopt_CreateRegStorage(const irv7n_Operand_r* a)
{
    irv7nopt_IncrOperandNumUse(a);
    return irv7nopt_GetOperandCopy(a);
}

void irv7nopt_DestroyRegStorage(irv7n_Operand_r* copy)
{
    irv7nopt_DecrOperandNumUse(copy);
    irv7nopt_DeleteTempOperand(copy);
}

// ---- Dimension numbers and array variables ----------------------------------------------------

int irv7nopt_GetVirtRegDimNum(void* ir, irv7n_Reg_r reg)
{
    return (int)(irv7nopt_Head(ir, reg)->flags >> IRV7NOPT_DIM_SHIFT);
}

void irv7nopt_SetVirtRegDimNum(void* ir, irv7n_Reg_r reg, unsigned value)
{
    irv7nopt_RegInfo_r* h = irv7nopt_Head(ir, reg);
    h->flags = (h->flags & ~(255u << IRV7NOPT_DIM_SHIFT)) | ((value & 255u) << IRV7NOPT_DIM_SHIFT);
}

void irv7nopt_SetVirtRegArrObj(void* ir, irv7n_Reg_r reg, void* obj) { irv7nopt_Head(ir, reg)->arr_obj = obj; }

void irv7nopt_InheritRegDimNum(void* ir, irv7n_Reg_r from, irv7n_Reg_r to)
{
    if (irv7nopt_GetRegKind(from) != IRV7N_OPND_VIRT_INT || irv7nopt_GetRegKind(to) != IRV7N_OPND_VIRT_INT) return;
    irv7nopt_RegInfo_r* f = irv7nopt_Head(ir, from);
    irv7nopt_SetVirtRegDimNum(ir, to, f->flags >> IRV7NOPT_DIM_SHIFT);
    irv7nopt_Head(ir, to)->arr_obj = f->arr_obj;
}

// ---- Register variables ------------------------------------------------------------------------

// The slot of a format's view: 32-bit and predicate views, 64-bit and 80-bit views, 128-bit views.
static unsigned irv7nopt_FormatSlot(unsigned format)
{
    return format < 5 || format > 16 ? 0 : format == 16 ? 2 : 1;
}

// The class of a register variable by kind and slot; null when the kind holds no such view.
static void* irv7nopt_RegObjClass(unsigned kind, unsigned slot)
{
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    if (p.flags & IRV7N_REGPROP_PREDICATE) return slot == 0 ? wuq_BoolClass : nullptr;
    if (p.flags & IRV7N_REGPROP_INT) {
        void* const c[3] = {wuq_SInt32Class, wuq_SInt64Class, wuq_SInt128Class};
        return c[slot];
    }
    if (p.flags & IRV7N_REGPROP_FLOAT) {
        void* const c[3] = {wuq_Float32Class, wuq_Float64Class, wuq_Float128Class};
        return c[slot];
    }
    return nullptr;
}

static void* irv7nopt_NewRegVar(void* ir, void* cls, unsigned kind, int number, int32_t size)
{
    irv7n_IR_r* r = irv7nopt_R(ir);
    VYQ_CHECK(r->proc != nullptr, "register variable without procedure");
    wuq_Obj_r* obj = (wuq_Obj_r*)wuq_NewVirtObj(cls, r->proc);
    irv7n_Layout_r* l = irv7n_NewLayout(r->layoutsPool, "register variable");
    l->locKind = (uint8_t)kind;
    l->loc = (uint32_t)number;
    l->size = size;
    obj->llir_layout = l;
    return obj;
}

static void* irv7nopt_AllocRegObj(void* ir, unsigned kind, int number, unsigned format)
{
    int a = irv7nopt_AlignDown(number, irv7nopt_GetFormatSpan(kind, format));
    unsigned slot = irv7nopt_FormatSlot(format);
    irv7nopt_RegInfo_r* e = &irv7nopt_Entries(ir, kind)[a];
    if (e->objs[slot] != nullptr) return e->objs[slot];
    void* cls = irv7nopt_RegObjClass(kind, slot);
    // Without a class the view's width stands for the data size.
    int32_t size = cls != nullptr ? (int32_t)wuq_GetClassDataSize(cls) : (int32_t)format;
    e->objs[slot] = irv7nopt_NewRegVar(ir, cls, kind, a, size);
    return e->objs[slot];
}

void irv7nopt_AllocRegObjs(void* ir, irv7n_Reg_r reg)
{
    unsigned kind = irv7nopt_GetRegKind(reg);
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, kind);
    int n = irv7nopt_GetRegNumber(reg);
    VYQ_CHECK(tab != nullptr && n >= 0 && n < irv7nopt_GetIRRegNum(ir, kind), "register outside its table");
    unsigned s = irv7nopt_EntrySpan(&tab[n]);
    if (s == 0) s = p.min_span;
    int a = irv7nopt_AlignDown(n, s);
    unsigned fmax = p.max_format;
    if (p.flags & IRV7N_REGPROP_VIRTUAL) {
        fmax = p.span_bytes[s <= 4 ? s : 4];
        if (fmax < p.min_format) fmax = p.min_format;
        if (fmax > p.max_format) fmax = p.max_format;
    }
    for (int i = a; i < a + (int)s; i++)
        for (unsigned f = p.min_format; f != 0 && f <= fmax; f *= 2)
            irv7nopt_AllocRegObj(ir, kind, i, f);
}

static void irv7nopt_AllocGSRObjs(void* ir)
{
    struct {
        void* (*get)(void*);
        void (*set)(void*, void*);
        int number;
    } const rows[] = {
        {irv7nopt_GetGSRAlignObj, irv7nopt_SetGSRAlignObj, 1},
        {irv7nopt_GetGSRScaleObj, irv7nopt_SetGSRScaleObj, 1},
        {irv7nopt_GetGSRMaskObj, irv7nopt_SetGSRMaskObj, 1},
        {irv7nopt_GetGSRIRNDObj, irv7nopt_SetGSRIRNDObj, 1},
        {irv7nopt_GetFSRRDObj, irv7nopt_SetFSRRDObj, 4},
        {irv7nopt_GetFSRFCCObj, irv7nopt_SetFSRFCCObj, 4},
    };
    for (const auto& row : rows)
        if (row.get(ir) == nullptr)
            row.set(ir, irv7nopt_NewRegVar(ir, wuq_SInt64Class, IRV7N_OPND_SYSTEM, row.number,
                                           (int32_t)wuq_GetClassDataSize(wuq_SInt64Class)));
}

void irv7nopt_AllocObjsForAllRegs(void* ir)
{
    for (unsigned k = 1; k < IRV7N_REG_KINDS; k++) {
        const irv7n_RegProp_r& p = irv7n_RegProp[k];
        irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, k);
        if (tab == nullptr || (p.flags & (IRV7N_REGPROP_TABLES | IRV7N_REGPROP_REGVARS)) !=
                                  (IRV7N_REGPROP_TABLES | IRV7N_REGPROP_REGVARS))
            continue;
        int count = irv7nopt_GetIRRegNum(ir, k);
        for (int n = 0; n < count; n++) {
            if (tab[n].flags & IRV7NOPT_REG_FREE) continue;
            if (k == IRV7N_OPND_SYSTEM && n != 0 && n != 1 && n != 4) continue;
            // The range's head makes the variables of the whole range once.
            if (irv7nopt_AlignDown(n, irv7nopt_EntrySpan(&tab[n])) != n) continue;
            irv7nopt_AllocRegObjs(ir, irv7nopt_MakeReg(k, n));
        }
    }
    irv7nopt_AllocGSRObjs(ir);
}

static void irv7nopt_StoreRegVar(void* ir, const irv7n_Layout_r* l, void* var)
{
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, l->locKind);
    int n = (int)l->loc;
    VYQ_CHECK(tab != nullptr && n >= 0 && n < irv7nopt_GetIRRegNum(ir, l->locKind),
              "layout register not allocated");
    tab[irv7nopt_AlignDown(n, irv7nopt_EntrySpan(&tab[n]))].objs[irv7nopt_FormatSlot((unsigned)l->size)] = var;
}

void irv7nopt_AllocRegByLayout(void* ir, const irv7n_Layout_r* layout, void* var)
{
    unsigned kind = layout->locKind;
    if (kind == IRV7N_OPND_VIRT_INT || kind == IRV7N_OPND_VIRT_FLOAT) {
        irv7nopt_StoreRegVar(ir, layout, var);
        return;
    }
    // A layout outside the register tables (memory, constants) has no registers to reserve.
    if (kind >= IRV7N_REG_KINDS || !(irv7n_RegProp[kind].flags & IRV7N_REGPROP_TABLES)) return;
    unsigned per = irv7n_RegProp[kind].span_bytes[1];
    int left = per == 0 ? 1 : (int)(((unsigned)layout->size + per - 1) / per);
    for (int i = (int)layout->loc; left > 0;) {
        unsigned piece = (i % 2 == 0 && left >= 2) ? 2 : 1;
        irv7nopt_AllocFixedReg(ir, kind, i, piece);
        i += (int)piece;
        left -= (int)piece;
    }
    if (var == nullptr || kind != IRV7N_OPND_IN_LOCAL) return;
    void* cls = wuq_AsObj(var)->cls;
    if (cls != nullptr && wuq_IsClassScalar(cls)) irv7nopt_StoreRegVar(ir, layout, var);
}

static void irv7nopt_DeleteVarAndLayout(void* var)
{
    wuq_Obj_r* o = wuq_AsObj(var);
    if (o->llir_layout != nullptr) irv7n_DeleteLayout((irv7n_Layout_r*)o->llir_layout);
    o->llir_layout = nullptr;
    wuq_DeleteAutoVirtObj(var);
}

void irv7nopt_DeleteVirtObj(void* var, void* ir)
{
    const irv7n_Layout_r* l = (const irv7n_Layout_r*)wuq_AsObj(var)->llir_layout;
    if (l != nullptr && l->locKind >= 1 && l->locKind <= 17 && irv7nopt_Entries(ir, l->locKind) != nullptr &&
        (int)l->loc < irv7nopt_GetIRRegNum(ir, l->locKind)) {
        irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, l->locKind);
        int n = (int)l->loc;
        unsigned s = irv7nopt_EntrySpan(&tab[n]);
        int a = irv7nopt_AlignDown(n, s);
        for (int i = a; i < a + (int)(s == 0 ? 1 : s); i++)
            for (void*& obj : tab[i].objs)
                if (obj == var) obj = nullptr;
        irv7nopt_FreeReg(ir, irv7nopt_MakeReg(l->locKind, n));
    }
    irv7nopt_DeleteVarAndLayout(var);
}

// Only a variable the compiler made for its own use may go with its register.
static bool irv7nopt_IsCompilerAutoObj(const void* var)
{
    uint32_t m = wuq_AsObj(var)->marks_a;
    return (m & WUQ_OBJA_AUTO) && (m & WUQ_OBJA_VIRT);
}

void irv7nopt_DeleteDeadObj(void* var, void* ir)
{
    hash_Table_r* dead = irv7nopt_R(ir)->deadObjs;
    hash_Entry_r* e = dead == nullptr ? nullptr : hash_FindPtr(dead, var);
    if (e == nullptr) return;
    hash_DeleteEntry(e);
    if (irv7nopt_IsCompilerAutoObj(var)) irv7nopt_DeleteVarAndLayout(var);
}

void irv7nopt_DeleteAllDeadObjs(void* ir)
{
    hash_Table_r* dead = irv7nopt_R(ir)->deadObjs;
    if (dead == nullptr) return;
    for (hash_Entry_r* e = dead->first; e != nullptr; e = e->next) {
        void* var = e->key.ref;
        if (irv7nopt_IsCompilerAutoObj(var)) irv7nopt_DeleteVarAndLayout(var);
    }
    hash_ClearTable(dead);
}

// ---- Copies for a new procedure ----------------------------------------------------------------

void irv7nopt_CopyIRTablesAndRegs(void* fromIR, void* toIR)
{
    irv7n_IR_r* f = irv7nopt_R(fromIR);
    irv7n_IR_r* t = irv7nopt_R(toIR);
    for (unsigned k = 1; k < IRV7N_REG_KINDS; k++) {
        if (t->regTables[k] != nullptr) arr_DeleteArray(t->regTables[k]);
        t->regTables[k] = f->regTables[k] != nullptr ? arr_CopyStructTypeArray(f->regTables[k]) : nullptr;
        if (t->regTables[k] == nullptr) continue;
        // The registers come over, their variables are the new procedure's to name.
        irv7nopt_RegInfo_r* e = irv7nopt_Entries(toIR, k);
        for (int i = 0; i < t->regTables[k]->count; i++)
            for (void*& obj : e[i].objs)
                obj = nullptr;
    }
    for (unsigned k = 1; k < IRV7NOPT_LIST_KINDS; k++)
        for (unsigned c = 0; c < 3; c++)
            t->freeRegLists[k * 3 + c] = f->regTables[k] != nullptr ? f->freeRegLists[k * 3 + c] : -1;
    t->resLastReg = f->resLastReg;
}

void irv7nopt_ImportObjsToRegTables(void* ir, hash_Table_r* map)
{
    irv7n_IR_r* r = irv7nopt_R(ir);
    auto mapped = [map](void*& obj) {
        if (obj == nullptr) return;
        hash_Entry_r* e = hash_FindPtr(map, obj);
        if (e != nullptr) obj = hash_GetEntryVal(e);
    };
    for (unsigned k = 1; k < IRV7N_REG_KINDS; k++) {
        if (r->regTables[k] == nullptr) continue;
        irv7nopt_RegInfo_r* e = irv7nopt_Entries(ir, k);
        for (int i = 0; i < r->regTables[k]->count; i++) {
            for (void*& obj : e[i].objs)
                mapped(obj);
            mapped(e[i].arr_obj);
        }
    }
}

// ---- Teardown ----------------------------------------------------------------------------------

void irv7nopt_CloseIRRegs(void* ir)
{
    irv7n_IR_r* r = irv7nopt_R(ir);
    for (unsigned k = 1; k < IRV7N_REG_KINDS; k++) {
        if (r->regTables[k] == nullptr) continue;
        if (k < IRV7NOPT_LIST_KINDS)
            for (int c = 0; c < 3; c++)
                r->freeRegLists[k * 3 + c] = -1;
        arr_DeleteArray(r->regTables[k]);
        r->regTables[k] = nullptr;
    }
    if (r->deadObjs != nullptr) hash_DeleteTable(r->deadObjs);
    r->deadObjs = nullptr;
    for (void** obj : {&r->gsrAlignObj, &r->gsrScaleObj, &r->gsrMaskObj, &r->gsrIrndObj,
                       &r->fsrRdObj, &r->fsrFccObj}) {
        if (*obj == nullptr) continue;
        irv7nopt_DeleteVarAndLayout(*obj);
        *obj = nullptr;
    }
}

// ---- The counter check -------------------------------------------------------------------------

static bool irv7nopt_IsCountedType(unsigned type)
{
    return (type >= 1 && type <= 8) || type == 10 || type == 12;
}

struct irv7nopt_Recount_r {
    arr_Array_t* tables[IRV7N_REG_KINDS];
};

static int32_t* irv7nopt_RecountSlot(irv7nopt_Recount_r* rc, void* ir, const irv7n_Operand_r* a,
                                     unsigned which)
{
    unsigned kind = irv7n_GetOperandType(a);
    int count = irv7nopt_GetIRRegNum(ir, kind);
    int n = a->value.reg.regNum;
    if (n < 0 || n >= count) return nullptr;
    if (rc->tables[kind] == nullptr)
        rc->tables[kind] = arr_NewArray(ARR_TYPE_INT, sizeof(int), count * 12, ARR_INIT_ZERO);
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, kind);
    int head = irv7nopt_AlignDown(n, irv7nopt_EntrySpan(&tab[n]));
    int* c = (int*)arr_GetElems(rc->tables[kind]);
    return &c[head * 12 + which * 4 + irv7nopt_GetFormatClass(irv7n_GetOperandFormat(a))];
}

// Free, and reusable unless never allocated (span 0).
static bool irv7nopt_IsListableRange(const irv7nopt_RegInfo_r* t, int from, unsigned span)
{
    for (int i = from; i < from + (int)span; i++)
        if (!(t[i].flags & IRV7NOPT_REG_FREE) ||
            (!(t[i].flags & IRV7NOPT_REG_REUSABLE) && irv7nopt_EntrySpan(&t[i]) != 0))
            return false;
    return true;
}

// Every block in a free list is free and may be handed out, and each list ends.
static int irv7nopt_CheckFreeLists(void* ir, unsigned verbose)
{
    int bad = 0;
    for (unsigned k = 1; k < IRV7NOPT_LIST_KINDS; k++) {
        const irv7n_RegProp_r& p = irv7n_RegProp[k];
        irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, k);
        if (tab == nullptr || !(p.flags & IRV7N_REGPROP_VIRTUAL)) continue;
        int count = irv7nopt_GetIRRegNum(ir, k);
        for (unsigned t = p.min_span; t <= p.max_span; t *= 2) {
            unsigned cls = irv7nopt_SpanClass(k, t);
            int steps = 0;
            for (int b = *irv7nopt_ListHead(ir, k, cls); b != -1; b = tab[b].next[cls]) {
                if (++steps > count || b + (int)t > count || !irv7nopt_IsListableRange(tab, b, t)) {
                    bad++;
                    if (verbose) std::fprintf(stderr, "register %u:%d: listed free for span %u but is not\n", k, b, t);
                    break;
                }
            }
        }
    }
    return bad;
}

int irv7nopt_CheckRegCounters(void* ir, unsigned verbose)
{
    irv7nopt_Recount_r rc = {};
    int bad = irv7nopt_CheckFreeLists(ir, verbose);
    for (irv7n_Oper_r* op = irv7n_GetIRRec(ir)->firstOper; op != nullptr; op = op->next) {
        irv7n_Search_t s;
        for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(op, &s); a != nullptr;
             a = irv7n_GetOperNextArgList(&s)) {
            if (!irv7nopt_IsCountedType(irv7n_GetOperandType(a))) continue;
            int32_t* slot = irv7nopt_RecountSlot(&rc, ir, a, (a->descr >> 31) ? 1 : 2);
            if (slot != nullptr) ++*slot;
            else bad++;
        }
        for (irv7n_Operand_r* a = irv7n_GetOperFirstResList(op, &s); a != nullptr;
             a = irv7n_GetOperNextResList(&s)) {
            if (!irv7nopt_IsCountedType(irv7n_GetOperandType(a))) continue;
            int32_t* slot = irv7nopt_RecountSlot(&rc, ir, a, 0);
            if (slot != nullptr) ++*slot;
            else bad++;
        }
    }
    for (unsigned k = 1; k < IRV7N_REG_KINDS; k++) {
        irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, k);
        if (tab == nullptr) continue;
        int count = irv7nopt_GetIRRegNum(ir, k);
        const int* c = rc.tables[k] != nullptr ? (const int*)arr_GetElems(rc.tables[k]) : nullptr;
        for (int n = 0; n < count; n++) {
            const irv7nopt_RegInfo_r* e = &tab[n];
            if (irv7nopt_AlignDown(n, irv7nopt_EntrySpan(e)) != n) continue;
            bool differs = false, used = false;
            for (int i = 0; i < 4; i++) {
                int want[3] = {c ? c[n * 12 + i] : 0, c ? c[n * 12 + 4 + i] : 0, c ? c[n * 12 + 8 + i] : 0};
                used |= want[0] != 0 || want[1] != 0 || want[2] != 0;
                if (e->defs[i] != want[0] || e->df_uses[i] != want[1] || e->du_uses[i] != want[2])
                    differs = true;
            }
            // A released register keeps what its counters held; a live operation must not name it.
            if (e->flags & IRV7NOPT_REG_FREE) differs = used;
            if (!differs) continue;
            bad++;
            if (verbose) std::fprintf(stderr, "register %u:%d: counters differ from the operations\n", k, n);
        }
        if (rc.tables[k] != nullptr) arr_DeleteArray(rc.tables[k]);
    }
    return bad;
}

// ---- Correction from the live operations -------------------------------------------------------

// The widest effective format an operand showed on the register (10 counts as 8, 17 and 18 as
// 4) lives in the span byte of the temporary entry, 0 when none was seen.
static unsigned irv7nopt_EffectiveFormat(unsigned f)
{
    return f == 10 ? 8 : (f == 17 || f == 18) ? 4 : f;
}

static void irv7nopt_ScanOperand(arr_Array_t* const* tmp, const irv7n_Operand_r* a, bool isRes)
{
    unsigned kind = irv7n_GetOperandType(a);
    if (kind < 1 || kind >= IRV7NOPT_LIST_KINDS || tmp[kind] == nullptr) return;
    int n = a->value.reg.regNum;
    if (n < 0 || n >= tmp[kind]->count) return;
    irv7nopt_RegInfo_r* e = (irv7nopt_RegInfo_r*)arr_GetElems(tmp[kind]) + n;
    unsigned format = irv7n_GetOperandFormat(a);
    unsigned c = irv7nopt_GetFormatClass(format);
    if (isRes) e->defs[c]++;
    else if (a->descr >> 31) e->df_uses[c]++;
    else e->du_uses[c]++;
    unsigned f = irv7nopt_EffectiveFormat(format);
    if (irv7nopt_EntrySpan(e) < f) irv7nopt_SetEntrySpan(e, f);
}

// Every live operation record of the form, linked into a block or not.
static void irv7nopt_ScanOpers(void* ir, arr_Array_t* const* tmp)
{
    mem_Search_t search;
    for (void* u = mem_FirstEntry(irv7nopt_R(ir)->opersPool, &search); u != nullptr; u = mem_NextEntry(&search)) {
        irv7n_Oper_r* op = (irv7n_Oper_r*)u;
        if (op->addOpnds != nullptr) {
            irv7n_Search_t s;
            for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(op, &s); a != nullptr; a = irv7n_GetOperNextArgList(&s))
                irv7nopt_ScanOperand(tmp, a, false);
            for (irv7n_Operand_r* a = irv7n_GetOperFirstResList(op, &s); a != nullptr; a = irv7n_GetOperNextResList(&s))
                irv7nopt_ScanOperand(tmp, a, true);
            continue;
        }
        for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next)
            irv7nopt_ScanOperand(tmp, a, false);
        if (op->resultsList != nullptr) irv7nopt_ScanOperand(tmp, op->resultsList, true);
    }
}

static void irv7nopt_ResetEntry(irv7nopt_RegInfo_r* e, bool isVirtual)
{
    e->flags = (e->flags & ~(255u << IRV7NOPT_DIM_SHIFT)) | IRV7NOPT_REG_REUSABLE;
    std::memset(e->defs, 0, sizeof e->defs);
    std::memset(e->df_uses, 0, sizeof e->df_uses);
    std::memset(e->du_uses, 0, sizeof e->du_uses);
    e->arr_obj = nullptr;
    if (!isVirtual) return;
    irv7nopt_SetEntrySpan(e, 0);
    e->flags |= IRV7NOPT_REG_FREE;
    for (int c = 0; c < 3; c++)
        e->prev[c] = e->next[c] = -1;
}

// A run of unreferenced virtual registers from t: the widest aligned block whose entries all
// saw nothing and share t's reusable bit.
static unsigned irv7nopt_UnusedBlock(const irv7nopt_RegInfo_r* tmp, int count, unsigned kind, int t)
{
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    unsigned b = 0;
    uint32_t reuse = tmp[t].flags & IRV7NOPT_REG_REUSABLE;
    for (unsigned s = p.min_span; s <= p.max_span; s *= 2) {
        if (t % (int)s != 0 || t + (int)s > count) break;
        bool ok = true;
        for (int i = t; i < t + (int)s && ok; i++)
            ok = irv7nopt_EntrySpan(&tmp[i]) == 0 && (tmp[i].flags & IRV7NOPT_REG_REUSABLE) == reuse;
        if (!ok) break;
        b = s;
    }
    return b == 0 ? 1 : b;
}

static void irv7nopt_MergeKind(void* ir, unsigned kind, irv7nopt_RegInfo_r* tmp)
{
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    bool isVirtual = (p.flags & IRV7N_REGPROP_VIRTUAL) != 0;
    irv7nopt_RegInfo_r* tab = irv7nopt_Entries(ir, kind);
    int count = irv7nopt_GetIRRegNum(ir, kind);
    irv7n_IR_r* r = irv7nopt_R(ir);
    for (int i = 0; i < count; i++) {
        tmp[i].flags = (tmp[i].flags & ~IRV7NOPT_REG_REUSABLE) | (tab[i].flags & IRV7NOPT_REG_REUSABLE);
        if (irv7nopt_EntrySpan(&tmp[i]) == 0) continue;
        const irv7nopt_RegInfo_r* h = &tab[irv7nopt_AlignDown(i, irv7nopt_EntrySpan(&tab[i]))];
        tmp[i].flags = (tmp[i].flags & ~(255u << IRV7NOPT_DIM_SHIFT)) | (h->flags & (255u << IRV7NOPT_DIM_SHIFT));
        tmp[i].arr_obj = h->arr_obj;
    }
    for (int i = 0; i < count; i++)
        irv7nopt_ResetEntry(&tab[i], isVirtual);
    if (isVirtual)
        for (int c = 0; c < 3; c++)
            *irv7nopt_ListHead(ir, kind, c) = -1;
    int t = 0;
    while (t < count) {
        unsigned f = irv7nopt_EntrySpan(&tmp[t]);
        if (f != 0) {
            unsigned u = irv7nopt_GetFormatSpan(kind, f);
            if (t + (int)u > count) u = (unsigned)(count - t);
            int32_t sums[12] = {};
            uint32_t reuse = IRV7NOPT_REG_REUSABLE;
            for (int k = t; k < t + (int)u; k++) {
                for (int c = 0; c < 4; c++) {
                    sums[c] += tmp[k].defs[c];
                    sums[4 + c] += tmp[k].df_uses[c];
                    sums[8 + c] += tmp[k].du_uses[c];
                }
                reuse &= tmp[k].flags;
                tab[k].flags &= ~IRV7NOPT_REG_FREE;
                irv7nopt_SetEntrySpan(&tab[k], u);
            }
            irv7nopt_RegInfo_r* e = &tab[t];
            for (int c = 0; c < 4; c++) {
                e->defs[c] = sums[c];
                e->df_uses[c] = sums[4 + c];
                e->du_uses[c] = sums[8 + c];
            }
            e->flags = (e->flags & ~(IRV7NOPT_REG_REUSABLE | (255u << IRV7NOPT_DIM_SHIFT))) | reuse |
                       (tmp[t].flags & (255u << IRV7NOPT_DIM_SHIFT));
            e->arr_obj = tmp[t].arr_obj;
            t += (int)u;
        } else if (!isVirtual) {
            unsigned m = p.min_span;
            for (int k = t; k < t + (int)m && k < count; k++)
                irv7nopt_SetEntrySpan(&tab[k], m);
            t += (int)m;
        } else {
            unsigned b = irv7nopt_UnusedBlock(tmp, count, kind, t);
            uint32_t reuse = tmp[t].flags & IRV7NOPT_REG_REUSABLE;
            if (reuse != 0 && kind < IRV7NOPT_LIST_KINDS)
                for (unsigned s = p.min_span; s <= b; s *= 2)
                    irv7nopt_PushBlocks(ir, kind, s, t, t + (int)b);
            for (int k = t; k < t + (int)b; k++) {
                for (void*& obj : tab[k].objs) {
                    if (obj == nullptr) continue;
                    unsigned created = 0;
                    if (r->deadObjs != nullptr) hash_AddPtr(r->deadObjs, obj, &created);
                    obj = nullptr;
                }
                tab[k].flags = (tab[k].flags & ~IRV7NOPT_REG_REUSABLE) | reuse;
            }
            t += (int)b;
        }
    }
}

void irv7nopt_CorrectIRRegTbls(void* ir, const unsigned* kinds, int nkinds)
{
    if (!(irv7nopt_R(ir)->irFlags & IRV7NOPT_IR_FREE_VIRT)) return;
    arr_Array_t* tmp[IRV7N_REG_KINDS] = {};
    bool any = false;
    for (int i = 0; i < nkinds; i++) {
        unsigned k = kinds[i];
        if (k == 0 || k >= IRV7NOPT_LIST_KINDS || !(irv7n_RegProp[k].flags & IRV7N_REGPROP_TABLES)) continue;
        if (irv7nopt_R(ir)->regTables[k] == nullptr || tmp[k] != nullptr) continue;
        int count = irv7nopt_GetIRRegNum(ir, k);
        tmp[k] = arr_NewArray(ARR_TYPE_STRUCT, sizeof(irv7nopt_RegInfo_r), count > 0 ? count : 1, ARR_INIT_ZERO);
        tmp[k]->count = count;
        any = true;
    }
    if (!any) return;
    irv7nopt_ScanOpers(ir, tmp);
    for (unsigned k = 1; k < IRV7NOPT_LIST_KINDS; k++) {
        if (tmp[k] == nullptr) continue;
        irv7nopt_MergeKind(ir, k, (irv7nopt_RegInfo_r*)arr_GetElems(tmp[k]));
        arr_DeleteArray(tmp[k]);
    }
}
