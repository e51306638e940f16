// Variable stack objects of a procedure: numbered pieces of stack with a size, an alignment and
// a fake symbol that address literals name, and the map from those symbols back to objects.
#include "irv7n/irv7n_vso.h"

#include <climits>
#include <cstdio>

#include "irv7n/irv7n_ir.h"
#include "support/array.h"
#include "support/hash.h"
#include "support/ice.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_module.h"

// Stack objects made in the whole compilation; it keeps their symbol names apart.
static unsigned irv7n_VsoIdent = 0;

enum : int { IRV7N_VSO_GROWTH = 256 };

arr_Array_t* irv7n_CreateVSOArray()
{
    return arr_NewArray(ARR_TYPE_STRUCT, sizeof(irv7n_VSO_r), IRV7N_VSO_GROWTH, 1);
}

void irv7n_DeleteVSOArray(arr_Array_t* arr)
{
    if (arr != nullptr) arr_DeleteArray(arr);
}

static irv7n_VSO_r* irv7n_GetVSO(void* ir, int n)
{
    return (irv7n_VSO_r*)arr_GetElems(irv7n_GetIRRec(ir)->vsoArray) + n;
}

int irv7n_CreateVSO(void* ir, uint32_t size, uint32_t align, uint32_t offset)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    VYQ_CHECK(r->lastVso < INT_MAX - 1, "stack object numbers exhausted");
    int n = r->lastVso + 1;
    r->lastVso = n;
    if (n == r->vsoArray->count)
        r->vsoArray = arr_ReallocArray(r->vsoArray, r->vsoArray->count + IRV7N_VSO_GROWTH);
    irv7n_VSO_r* v = irv7n_GetVSO(ir, n);
    v->size = size;
    v->align = align;
    v->offset = offset;
    char name[48];
    std::snprintf(name, sizeof name, ".vso:f%u:m%u", (unsigned)n, irv7n_VsoIdent++);
    v->sym = symtab_CreateSymFake(name, size, align);
    hash_AddInt(r->vsoBySym, v->sym, nullptr)->val.num = n;
    return n;
}

void irv7n_DeleteVSO(void* ir, int n)
{
    irv7n_VSO_r* v = irv7n_GetVSO(ir, n);
    v->offset = 0;
    v->size = 0;
}

void irv7n_DeleteProcVSO(void* proc)
{
    irv7n_IR_r* r = irv7n_GetIRRec(((wuq_Proc_r*)proc)->irv7n);
    irv7n_DeleteVSOArray(r->vsoArray);
    r->vsoArray = nullptr;
    if (r->vsoBySym != nullptr) hash_DeleteTable(r->vsoBySym);
    r->vsoBySym = nullptr;
    r->lastVso = -1;
}

void irv7n_CopyVSOArrayForIR(void* to, void* from)
{
    irv7n_IR_r* t = irv7n_GetIRRec(to);
    irv7n_IR_r* f = irv7n_GetIRRec(from);
    irv7n_DeleteVSOArray(t->vsoArray);
    t->vsoArray = arr_CopyStructTypeArray(f->vsoArray);
    t->lastVso = f->lastVso;
}

void irv7n_CopyVSOTableForIR(void* to, void* from)
{
    irv7n_IR_r* t = irv7n_GetIRRec(to);
    hash_Table_r* table = hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_INT, t->hashTblsPool);
    for (hash_Entry_r* e = irv7n_GetIRRec(from)->vsoBySym->first; e != nullptr; e = e->next)
        hash_AddInt(table, (int)e->key.num, nullptr)->val.num = e->val.num;
    t->vsoBySym = table;
}

uint32_t irv7n_GetVSOOffset(void* ir, int n) { return irv7n_GetVSO(ir, n)->offset; }
uint32_t irv7n_GetVSOSize(void* ir, int n) { return irv7n_GetVSO(ir, n)->size; }
uint32_t irv7n_GetVSOAlign(void* ir, int n) { return irv7n_GetVSO(ir, n)->align; }
int irv7n_GetVSOSym(void* ir, int n) { return irv7n_GetVSO(ir, n)->sym; }
void irv7n_SetVSOOffset(void* ir, int n, uint32_t v) { irv7n_GetVSO(ir, n)->offset = v; }
void irv7n_SetVSOSize(void* ir, int n, uint32_t v) { irv7n_GetVSO(ir, n)->size = v; }
void irv7n_SetVSOAlign(void* ir, int n, uint32_t v) { irv7n_GetVSO(ir, n)->align = v; }

bool irv7n_IsNotVSONull(void* ir, int n) { return n >= 0 && n <= irv7n_GetIRRec(ir)->lastVso; }
bool irv7n_IsVSONull(void* ir, int n) { return !irv7n_IsNotVSONull(ir, n); }
int irv7n_GetFirstVSO(void* ir) { return irv7n_IsNotVSONull(ir, 0) ? 0 : -1; }
int irv7n_GetNextVSO(void* ir, int n) { return irv7n_IsNotVSONull(ir, n + 1) ? n + 1 : -1; }
int irv7n_GetPrevVSO(void* ir, int n) { return irv7n_IsNotVSONull(ir, n - 1) ? n - 1 : -1; }
int irv7n_GetLastVSO(void* ir) { return irv7n_GetIRRec(ir)->lastVso; }
int irv7n_GetVSONum(void* ir) { return irv7n_GetIRRec(ir)->lastVso + 1; }

int irv7n_FindVSOBySym(void* ir, int sym)
{
    hash_Table_r* t = irv7n_GetIRRec(ir)->vsoBySym;
    hash_Entry_r* e = t == nullptr ? nullptr : hash_FindInt(t, sym);
    return e == nullptr ? -1 : (int)e->val.num;
}
