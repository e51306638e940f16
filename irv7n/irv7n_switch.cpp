// Switch tables: a table symbol of one relocated entry per case, each pointing at a label of
// the case's block entry, placed where its procedure's code can reach it.
#include "irv7n/irv7n_switch.h"

#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_layout.h"
#include "support/array.h"
#include "support/hash.h"
#include "support/names.h"
#include "support/scr.h"
#include "target/symtab_syms.h"

// VYQ_FRIMO32: frimo's translation loads entries at index × 4, so its tables hold 4-byte
// entries (relocation kinds 1 and 5) aligned to 4.
#ifdef VYQ_FRIMO32
enum : unsigned { IRV7N_SWITCH_ENTRY = 4, IRV7N_SWITCH_ABS = 1, IRV7N_SWITCH_DIFF = 5 };
#else
enum : unsigned { IRV7N_SWITCH_ENTRY = 8, IRV7N_SWITCH_ABS = 2, IRV7N_SWITCH_DIFF = 6 };
#endif

irv7n_SwitchTableMode_t irv7n_GetSwitchTableMode()
{
    return scr_GetBoolOptionWithDefault("pic", 0) ? 2 : 1;
}

unsigned irv7n_GetSwitchTableEntrySize() { return IRV7N_SWITCH_ENTRY; }

int irv7n_CreateSwitchTable(void* ir, int entries, irv7n_SwitchTableMode_t mode)
{
    int proc_sec = symtab_GetSymSection(irv7n_GetIRSym(ir));
    int sec;
    if (mode == 2) {
        sec = proc_sec;
    } else if (symtab_IsSectionGroup(proc_sec)) {
        const char* group = symtab_GetSectionGroupName(proc_sec);
        sec = symtab_CreateUniqueSectionByCat(SYMTAB_SEC_RODATA, group, group);
    } else {
        sec = symtab_GetBaseSectionByCat(scr_GetBoolOptionWithDefault("text_switch_table", 0)
                                              ? SYMTAB_SEC_TEXT
                                              : SYMTAB_SEC_RODATA);
    }
    return symtab_CreateSymObj(names_GenUniqName(".T."), sec, 0, 0,
                               (uint64_t)IRV7N_SWITCH_ENTRY * (uint64_t)entries,
                               IRV7N_SWITCH_ENTRY);
}

// The symbol of the label that the entry's table element leads to, made on first use.
static int irv7n_GetCaseLabelSym(irv7n_Oper_r* target, unsigned kind)
{
    irv7n_Label_r* label = irv7n_FindLabelInOperByLabelKind(target, kind);
    if (label != nullptr) return irv7n_GetLabelSymbolEntry(label);
    label = irv7n_AddLabelToENTER(target, kind);
    irv7n_SetOperLabelReferenced(target, true);
    int sym = irv7n_CreateSymRefByLabelKind(kind);
    irv7n_SetLabelSymbolEntry(label, sym);
    return sym;
}

void irv7n_FillSwitchTable(int table, arr_Array_t* targets, irv7n_Oper_r* default_target,
                           irv7n_SwitchTableMode_t mode)
{
    hash_Table_r* syms = hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_INT, nullptr);
    irv7n_Oper_r** elems = (irv7n_Oper_r**)arr_GetElems(targets);
    for (int i = 0; i < targets->count; i++) {
        irv7n_Oper_r* target = elems[i] != nullptr ? elems[i] : default_target;
        unsigned kind = elems[i] != nullptr ? IRV7N_LABEL_SWITCH_CASE : IRV7N_LABEL_SWITCH_DEFAULT;
        unsigned created = 0;
        hash_Entry_r* e = hash_AddPtr(syms, target, &created);
        if (created) e->val.num = irv7n_GetCaseLabelSym(target, kind);
        int sym = (int)e->val.num;
        uint64_t offset = (uint64_t)IRV7N_SWITCH_ENTRY * (uint64_t)i;
        if (mode == 1) symtab_PutSymReloc(table, offset, sym, 0, IRV7N_SWITCH_ABS);
        else if (mode == 2) symtab_PutSymReloc(table, offset, sym, table, IRV7N_SWITCH_DIFF);
    }
    hash_DeleteTable(syms);
}

void irv7n_DeleteSwitchTable(int table) { symtab_DeleteSym(table); }
