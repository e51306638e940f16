// Labels of block entries: the record and its kinds, the entry's label list, and the symbols
// made for labels with the prefix of their kind.
#include "irv7n/irv7n_label.h"

#include "support/ice.h"
#include "support/list.h"
#include "support/names.h"
#include "target/symtab_syms.h"

// specAttrs of a block entry: word 3 holds labelReferenced in bit 31 of its second half, word 4
// the label list.
enum : uint64_t { IRV7N_LABEL_REFERENCED = 1ull << 31 };

unsigned irv7n_GetLabelKind(const irv7n_Label_r* label) { return label->kindWord >> 28; }

void irv7n_SetLabelKind(irv7n_Label_r* label, unsigned kind)
{
    label->kindWord = (label->kindWord & 0x0FFFFFFFu) | ((kind & 15u) << 28);
}

int irv7n_GetLabelSymbolEntry(const irv7n_Label_r* label) { return label->sym; }

void irv7n_SetLabelSymbolEntry(irv7n_Label_r* label, int sym) { label->sym = sym; }

irv7n_Label_r* irv7n_CopyLabel(const irv7n_Label_r* label, void* ir)
{
    irv7n_Label_r* c = (irv7n_Label_r*)mem_NewEntry(irv7n_GetIRRec(ir)->labelsPool);
    *c = *label;
    return c;
}

list_Unit_r* irv7n_GetOperLabelsList(const irv7n_Oper_r* oper)
{
    return (list_Unit_r*)(uintptr_t)oper->specAttrs[4];
}

void irv7n_SetOperLabelsList(irv7n_Oper_r* oper, list_Unit_r* list)
{
    oper->specAttrs[4] = (uint64_t)(uintptr_t)list;
}

bool irv7n_IsOperLabelReferenced(const irv7n_Oper_r* oper)
{
    return (oper->specAttrs[3] & IRV7N_LABEL_REFERENCED) != 0;
}

void irv7n_SetOperLabelReferenced(irv7n_Oper_r* oper, bool on)
{
    oper->specAttrs[3] = on ? (oper->specAttrs[3] | IRV7N_LABEL_REFERENCED)
                            : (oper->specAttrs[3] & ~IRV7N_LABEL_REFERENCED);
}

bool irv7n_HasEnterLabels(const irv7n_Oper_r* oper) { return irv7n_GetOperLabelsList(oper) != nullptr; }

static list_Unit_r* irv7n_FindLabelUnit(const irv7n_Oper_r* oper, unsigned kind)
{
    list_Unit_r* list = irv7n_GetOperLabelsList(oper);
    if (list == nullptr) return nullptr;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        if (irv7n_GetLabelKind((irv7n_Label_r*)list_GetRef(u)) == kind) return u;
    return nullptr;
}

irv7n_Label_r* irv7n_FindLabelInOperByLabelKind(const irv7n_Oper_r* oper, unsigned kind)
{
    list_Unit_r* u = irv7n_FindLabelUnit(oper, kind);
    return u == nullptr ? nullptr : (irv7n_Label_r*)list_GetRef(u);
}

bool irv7n_HasOperLabelOfKind(const irv7n_Oper_r* oper, unsigned kind)
{
    return irv7n_FindLabelUnit(oper, kind) != nullptr;
}

bool irv7n_IsSomeSymbolsInOper(const irv7n_Oper_r* oper)
{
    list_Unit_r* list = irv7n_GetOperLabelsList(oper);
    if (list == nullptr) return false;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        if (((irv7n_Label_r*)list_GetRef(u))->sym != 0) return true;
    return false;
}

irv7n_Label_r* irv7n_AddLabelToENTER(irv7n_Oper_r* oper, unsigned kind)
{
    irv7n_IR_r* r = irv7n_GetIRRec(irv7n_GetEntryIR(oper));
    irv7n_Label_r* label = (irv7n_Label_r*)mem_NewEntry(r->labelsPool);
    label->kindWord = 0;
    label->sym = 0;
    irv7n_SetLabelKind(label, kind);
    list_Unit_r* list = irv7n_GetOperLabelsList(oper);
    if (list == nullptr) {
        list = list_New(r->listPool);
        irv7n_SetOperLabelsList(oper, list);
    }
    list_InsRef(list, label);
    return label;
}

irv7n_Label_r* irv7n_AddSymbolToENTER(irv7n_Oper_r* oper, unsigned kind, int sym)
{
    irv7n_Label_r* label = irv7n_AddLabelToENTER(oper, kind);
    label->sym = sym;
    return label;
}

void irv7n_SetOperEnterSymbolEntry(irv7n_Oper_r* oper, unsigned kind, int sym)
{
    irv7n_FindLabelInOperByLabelKind(oper, kind)->sym = sym;
}

irv7n_Label_r* irv7n_PopLabelFromOper(irv7n_Oper_r* oper, unsigned kind)
{
    list_Unit_r* u = irv7n_FindLabelUnit(oper, kind);
    if (u == nullptr) return nullptr;
    irv7n_Label_r* label = (irv7n_Label_r*)list_GetRef(u);
    list_Unit_r* list = irv7n_GetOperLabelsList(oper);
    list_RemoveDir(u, 0);
    if (list_First(list) == nullptr) {
        list_DeleteDir(list, 0);
        irv7n_SetOperLabelsList(oper, nullptr);
    }
    return label;
}

void irv7n_DeleteLabelInOper(irv7n_Oper_r* oper, unsigned kind)
{
    irv7n_Label_r* label = irv7n_PopLabelFromOper(oper, kind);
    if (label != nullptr) mem_FreeEntry(label);
}

void irv7n_MoveLabelsBetweenOpers(irv7n_Oper_r* from, irv7n_Oper_r* to)
{
    irv7n_SetOperLabelsList(to, irv7n_GetOperLabelsList(from));
    irv7n_SetOperLabelsList(from, nullptr);
    irv7n_SetOperLabelReferenced(to, irv7n_IsOperLabelReferenced(from));
    irv7n_SetOperLabelReferenced(from, false);
}

void irv7n_CopyOperLabelsList(const irv7n_Oper_r* src, irv7n_Oper_r* dst)
{
    list_Unit_r* list = irv7n_GetOperLabelsList(src);
    irv7n_SetOperLabelsList(dst, nullptr);
    if (list == nullptr) return;
    void* ir = irv7n_GetEntryIR(src);
    list_Unit_r* copy = list_New(irv7n_GetIRRec(ir)->listPool);
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        list_InsRefDir(copy, 0, irv7n_CopyLabel((irv7n_Label_r*)list_GetRef(u), ir));
    irv7n_SetOperLabelsList(dst, copy);
}

static const char* irv7n_GetLabelKindPrefix(unsigned kind)
{
    static const char* const prefixes[16] = {
        nullptr, nullptr,  ".LSC.", ".LSC.", ".LM.",    ".LM.",    ".LFB.",  ".LFE.",
        ".LBB.", ".LBE.", ".LCS.", ".LLPad.", nullptr, nullptr, nullptr, nullptr};
    return prefixes[kind & 15];
}

int irv7n_CreateSymRefByLabelKind(unsigned kind)
{
    const char* prefix = irv7n_GetLabelKindPrefix(kind);
    VYQ_CHECK(prefix != nullptr, "label kind without a symbol prefix");
    return symtab_CreateSymLabel(names_GenUniqName(prefix));
}

int irv7n_CreateSymRefForLabelInEnter(irv7n_Oper_r* oper, unsigned kind)
{
    irv7n_Label_r* label = irv7n_FindLabelInOperByLabelKind(oper, kind);
    if (label == nullptr) return 0;
    label->sym = irv7n_CreateSymRefByLabelKind(kind);
    return label->sym;
}

int irv7n_AddLabelWithSymToENTER(irv7n_Oper_r* oper, unsigned kind)
{
    irv7n_AddLabelToENTER(oper, kind);
    return irv7n_CreateSymRefForLabelInEnter(oper, kind);
}
