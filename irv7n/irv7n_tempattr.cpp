// Per-pass attribute slots of a procedure's operations, each with an entry pool that goes with
// the slot, and the wide-instruction records the code generator keeps in issue order.
#include "irv7n/irv7n_tempattr.h"

#include "support/ice.h"
#include "support/list.h"

// Every operation record of the IR in use, linked or not: the units of the operation pool.
template <typename F> static void irv7n_ForEachOperRecord(irv7n_IR_r* r, F f)
{
    mem_Search_t search;
    for (void* u = mem_FirstEntry(r->opersPool, &search); u != nullptr; u = mem_NextEntry(&search))
        f((irv7n_Oper_r*)u);
}

irv7n_OperTempAttr_t irv7n_AllocOperTempAttrWithPool(void* ir, unsigned entry_size, bool clear)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    int slot = 0;
    while (slot < IRV7N_TEMP_ATTR_SLOTS && (r->tempAttrs[slot].word & 1)) slot++;
    VYQ_CHECK(slot < IRV7N_TEMP_ATTR_SLOTS, "all temporary attribute slots in use");
    irv7n_TempAttrSlot_r& s = r->tempAttrs[slot];
    s.word = 1u | (entry_size << 1);
    s.entriesPool = entry_size > 0 ? mem_NewPoolFixed(entry_size, 32) : nullptr;
    if (clear && r->firstOper != nullptr)
        irv7n_ForEachOperRecord(r, [slot](irv7n_Oper_r* o) { o->tempAttrEntries[slot] = nullptr; });
    return slot;
}

irv7n_OperTempAttr_t irv7n_AllocOperTempAttr(void* ir, bool clear)
{
    return irv7n_AllocOperTempAttrWithPool(ir, 0, clear);
}

void irv7n_FreeOperTempAttr(void* ir, irv7n_OperTempAttr_t slot)
{
    irv7n_TempAttrSlot_r& s = irv7n_GetIRRec(ir)->tempAttrs[slot];
    if (s.entriesPool != nullptr) mem_DeletePool(s.entriesPool);
    s.entriesPool = nullptr;
    s.word = 0;
}

void* irv7n_NewOperTempAttrEntry(irv7n_Oper_r* oper, irv7n_OperTempAttr_t slot)
{
    irv7n_IR_r* r = irv7n_GetIRRec(irv7n_GetEntryIR(oper));
    void* e = mem_NewEntry(r->tempAttrs[slot].entriesPool);
    oper->tempAttrEntries[slot] = e;
    return e;
}

void irv7n_DeleteOperTempAttrEntry(irv7n_Oper_r* oper, irv7n_OperTempAttr_t slot)
{
    if (oper->tempAttrEntries[slot] == nullptr) return;
    mem_FreeEntry(oper->tempAttrEntries[slot]);
    oper->tempAttrEntries[slot] = nullptr;
}

void irv7n_CreateIROpersTempAttrEntries(void* ir, irv7n_OperTempAttr_t slot)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    mem_Pool_r* pool = r->tempAttrs[slot].entriesPool;
    irv7n_ForEachOperRecord(r, [&](irv7n_Oper_r* o) { o->tempAttrEntries[slot] = mem_NewEntry(pool); });
}

enum : uint32_t { IRV7N_WI_FAKE = 1u << 29, IRV7N_WI_KIND_SHIFT = 30 };

list_Unit_r* irv7n_GetIRWIList(void* ir) { return irv7n_GetIRRec(ir)->wiList; }

static irv7n_WI_r* irv7n_NewWI(void* ir, uint32_t tick, uint32_t word, irv7n_Oper_r* oper)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    irv7n_WI_r* wi = (irv7n_WI_r*)mem_NewEntry(r->wiPool);
    wi->tickNum = tick;
    wi->word = word;
    wi->oper = oper;
    list_InsRefDir(r->wiList, 0, wi);
    return wi;
}

irv7n_WI_r* irv7n_NewFakeWI(void* ir, irv7n_Oper_r* oper)
{
    return irv7n_NewWI(ir, 0, IRV7N_WI_FAKE, oper);
}

irv7n_WI_r* irv7n_NewRealWI(void* ir, uint32_t tick, unsigned kind)
{
    return irv7n_NewWI(ir, tick, (kind & 3u) << IRV7N_WI_KIND_SHIFT, nullptr);
}

void irv7n_SetWITickNum(irv7n_WI_r* wi, uint32_t tick) { wi->tickNum = tick; }
void irv7n_AppendOperToWI(irv7n_WI_r* wi, irv7n_Oper_r* oper) { wi->oper = oper; }
bool irv7n_IsWIFake(const irv7n_WI_r* wi) { return (wi->word & IRV7N_WI_FAKE) != 0; }
unsigned irv7n_GetWITickKind(const irv7n_WI_r* wi) { return wi->word >> IRV7N_WI_KIND_SHIFT; }
