// Variable stack objects of a procedure: numbered pieces of stack with a size, an alignment and
// a fake symbol that address literals name, and the map from those symbols back to objects.
#ifndef VYQ_IRV7N_IRV7N_VSO_H
#define VYQ_IRV7N_IRV7N_VSO_H

#include <cstdint>

struct arr_Array_t;

struct irv7n_VSO_r {
    uint32_t offset;
    uint32_t size;
    uint32_t align;
    int32_t sym;
};

arr_Array_t* irv7n_CreateVSOArray();
void irv7n_DeleteVSOArray(arr_Array_t* arr);
int irv7n_CreateVSO(void* ir, uint32_t size, uint32_t align, uint32_t offset);
// Clears the object's offset and size; its number, alignment and symbol stay.
void irv7n_DeleteVSO(void* ir, int n);
// Given the wuq procedure.
void irv7n_DeleteProcVSO(void* proc);
void irv7n_CopyVSOArrayForIR(void* to, void* from);
void irv7n_CopyVSOTableForIR(void* to, void* from);
uint32_t irv7n_GetVSOOffset(void* ir, int n);
uint32_t irv7n_GetVSOSize(void* ir, int n);
uint32_t irv7n_GetVSOAlign(void* ir, int n);
int irv7n_GetVSOSym(void* ir, int n);
void irv7n_SetVSOOffset(void* ir, int n, uint32_t v);
void irv7n_SetVSOSize(void* ir, int n, uint32_t v);
void irv7n_SetVSOAlign(void* ir, int n, uint32_t v);
bool irv7n_IsNotVSONull(void* ir, int n);
bool irv7n_IsVSONull(void* ir, int n);
// -1 ends the walk.
int irv7n_GetFirstVSO(void* ir);
int irv7n_GetNextVSO(void* ir, int n);
int irv7n_GetPrevVSO(void* ir, int n);
int irv7n_GetLastVSO(void* ir);
int irv7n_GetVSONum(void* ir);
// The object of a symbol; -1 when the symbol names none.
int irv7n_FindVSOBySym(void* ir, int sym);

#endif
