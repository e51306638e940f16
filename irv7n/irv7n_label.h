// Labels of block entries: the record and its kinds, the entry's label list, and the symbols
// made for labels with the prefix of their kind.
#ifndef VYQ_IRV7N_IRV7N_LABEL_H
#define VYQ_IRV7N_IRV7N_LABEL_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

struct list_Unit_r;

enum irv7n_LabelKind_t : unsigned {
    IRV7N_LABEL_NONE = 0,
    IRV7N_LABEL_BLOCK = 1,         // printed as .L<identity number>, no symbol
    IRV7N_LABEL_SWITCH_CASE = 2,   // .LSC.
    IRV7N_LABEL_SWITCH_DEFAULT = 3,
    IRV7N_LABEL_STMT = 4,          // .LM.
    IRV7N_LABEL_STMT_END = 5,
    IRV7N_LABEL_FUNC_BEGIN = 6,    // .LFB.
    IRV7N_LABEL_FUNC_END = 7,      // .LFE.
    IRV7N_LABEL_BLOCK_BEGIN = 8,   // .LBB.
    IRV7N_LABEL_BLOCK_END = 9,     // .LBE.
    IRV7N_LABEL_CALL_SITE = 10,    // .LCS.
    IRV7N_LABEL_LANDING_PAD = 11,  // .LLPad.
};

// Kind in bits 28-31 of the kind word.
struct irv7n_Label_r {
    uint32_t kindWord;
    int32_t sym; // 0 while it has none
};

unsigned irv7n_GetLabelKind(const irv7n_Label_r* label);
void irv7n_SetLabelKind(irv7n_Label_r* label, unsigned kind);
int irv7n_GetLabelSymbolEntry(const irv7n_Label_r* label);
void irv7n_SetLabelSymbolEntry(irv7n_Label_r* label, int sym);
irv7n_Label_r* irv7n_CopyLabel(const irv7n_Label_r* label, void* ir);

// An entry's labels; null, never an empty list, when it has none.
list_Unit_r* irv7n_GetOperLabelsList(const irv7n_Oper_r* oper);
void irv7n_SetOperLabelsList(irv7n_Oper_r* oper, list_Unit_r* list);
bool irv7n_IsOperLabelReferenced(const irv7n_Oper_r* oper);
void irv7n_SetOperLabelReferenced(irv7n_Oper_r* oper, bool on);
bool irv7n_HasEnterLabels(const irv7n_Oper_r* oper);
irv7n_Label_r* irv7n_FindLabelInOperByLabelKind(const irv7n_Oper_r* oper, unsigned kind);
bool irv7n_HasOperLabelOfKind(const irv7n_Oper_r* oper, unsigned kind);
bool irv7n_IsSomeSymbolsInOper(const irv7n_Oper_r* oper);
// New labels go to the front of the list.
irv7n_Label_r* irv7n_AddLabelToENTER(irv7n_Oper_r* oper, unsigned kind);
irv7n_Label_r* irv7n_AddSymbolToENTER(irv7n_Oper_r* oper, unsigned kind, int sym);
void irv7n_SetOperEnterSymbolEntry(irv7n_Oper_r* oper, unsigned kind, int sym);
// Removes the first label of the kind and returns it, still allocated; null when none.
irv7n_Label_r* irv7n_PopLabelFromOper(irv7n_Oper_r* oper, unsigned kind);
void irv7n_DeleteLabelInOper(irv7n_Oper_r* oper, unsigned kind);
// `to` takes from's list and referenced flag; from is left without either.
void irv7n_MoveLabelsBetweenOpers(irv7n_Oper_r* from, irv7n_Oper_r* to);
// dst gets copies of src's label records in a list of its own (src's IR's pools).
void irv7n_CopyOperLabelsList(const irv7n_Oper_r* src, irv7n_Oper_r* dst);

// A new label symbol named by the kind's prefix and a number counted per prefix.
int irv7n_CreateSymRefByLabelKind(unsigned kind);
// 0 when the entry has no label of the kind.
int irv7n_CreateSymRefForLabelInEnter(irv7n_Oper_r* oper, unsigned kind);
int irv7n_AddLabelWithSymToENTER(irv7n_Oper_r* oper, unsigned kind);

#endif
