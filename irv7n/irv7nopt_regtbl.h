// The optimiser's register tables: per register kind one entry per register number with its span,
// free-list links and use and definition counters per format class; allocation, release, counts.
#ifndef VYQ_IRV7N_IRV7NOPT_REGTBL_H
#define VYQ_IRV7N_IRV7NOPT_REGTBL_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

// flags: dimension number 24-31, span 16-23, free 15, reusable 14, defined only as quad 13.
struct irv7nopt_RegInfo_r {
    uint32_t flags;
    int32_t defs[4];
    int32_t df_uses[4];
    int32_t du_uses[4];
    void* objs[3];
    void* arr_obj;
    int32_t prev[3];
    int32_t next[3];
};

enum : uint32_t {
    IRV7NOPT_REG_FREE = 1u << 15,
    IRV7NOPT_REG_REUSABLE = 1u << 14,
    IRV7NOPT_REG_QDEF_ONLY = 1u << 13,
};

// The register kind with number -1: no register.
inline constexpr irv7n_Reg_r IRV7NOPT_NO_REG = 0xFFFFFFFFull;
inline unsigned irv7nopt_GetRegKind(irv7n_Reg_r reg) { return (unsigned)(reg >> 32); }
inline int irv7nopt_GetRegNumber(irv7n_Reg_r reg) { return (int)(uint32_t)reg; }
inline irv7n_Reg_r irv7nopt_MakeReg(unsigned kind, int number)
{
    return ((uint64_t)kind << 32) | (uint32_t)number;
}
// The format class of the counters: 0 for formats 1, 2, 4, 17, 18 and any other, 1 for 8, 2 for
// 10, 3 for 16.
unsigned irv7nopt_GetFormatClass(unsigned format);
// The span a format needs in a kind (never below the kind's smallest span).
unsigned irv7nopt_GetFormatSpan(unsigned kind, unsigned format);

// Allocation and release.
irv7n_Reg_r irv7nopt_AllocReg(void* ir, unsigned kind, unsigned format);
void irv7nopt_AllocFixedReg(void* ir, unsigned kind, int number, unsigned span);
void irv7nopt_AllocAllPhysRegs(void* ir);
void irv7nopt_FreeReg(void* ir, irv7n_Reg_r reg);
void irv7nopt_TryFreeReg(void* ir, irv7n_Reg_r reg);
int irv7nopt_IsRegFree(void* ir, irv7n_Reg_r reg);
void irv7nopt_SetIRFreeVirtRegFlag(void* ir, unsigned value);
void irv7nopt_SetIRConservMultFmt(void* ir, unsigned value);
int irv7nopt_GetIRConservMultFmt(void* ir);
void irv7nopt_SetRegNoReuse(void* ir, irv7n_Reg_r reg);
int irv7nopt_IsRegNoReuse(void* ir, irv7n_Reg_r reg);

// Counters of the format's class in the head entry. In debug and sanitizer builds a counter
// that falls below zero is an internal error naming the register.
void irv7nopt_IncrRegDefsCount(void* ir, irv7n_Reg_r reg, unsigned format);
void irv7nopt_DecrRegDefsCount(void* ir, irv7n_Reg_r reg, unsigned format);
void irv7nopt_IncrRegDFUsesCount(void* ir, irv7n_Reg_r reg, unsigned format);
void irv7nopt_DecrRegDFUsesCount(void* ir, irv7n_Reg_r reg, unsigned format);
void irv7nopt_IncrRegDUUsesCount(void* ir, irv7n_Reg_r reg, unsigned format);
void irv7nopt_DecrRegDUUsesCount(void* ir, irv7n_Reg_r reg, unsigned format);
int irv7nopt_GetFmtRegDefsCount(void* ir, irv7n_Reg_r reg, unsigned format);
int irv7nopt_GetFmtRegUsesCount(void* ir, irv7n_Reg_r reg, unsigned format);
int irv7nopt_GetRegDefsCount(void* ir, irv7n_Reg_r reg);
int irv7nopt_GetRegUsesCount(void* ir, irv7n_Reg_r reg);
int irv7nopt_GetRegDUUsesCount(void* ir, irv7n_Reg_r reg);
int irv7nopt_GetRegDefsCountWithCheck(void* ir, irv7n_Reg_r reg);
int irv7nopt_GetRegUsesCountWithCheck(void* ir, irv7n_Reg_r reg);

// Format queries.
int irv7nopt_GetRegMultFmtFlag(void* ir, irv7n_Reg_r reg);
int irv7nopt_IsReg80(void* ir, irv7n_Reg_r reg);
int irv7nopt_IsRegOnlyQuadroDef(void* ir, irv7n_Reg_r reg);
void irv7nopt_SetProcRegsQDefOnly(void* ir);
// Whether the register's value in the format reaches uses through the def-use graph.
int irv7nopt_IsRegDU(void* ir, irv7n_Reg_r reg, unsigned format);
// The span to store the register in: an 80-bit value takes the span of format 16.
unsigned irv7nopt_GetRegMemSize(void* ir, irv7n_Reg_r reg);
unsigned irv7nopt_ObjSizeToLayoutSize(unsigned kind, unsigned size);
// Releases every virtual predicate, integer and float register in use whose counters are zero.
void irv7nopt_FreeProcVirtRegsByCounts(void* proc);
// Keeps the operand's register alive with one use while a phase holds the returned temporary;
// irv7nopt_DestroyRegStorage takes ownership of that temporary and drops the use.
irv7n_Operand_r* irv7nopt_CreateRegStorage(const irv7n_Operand_r* a);
void irv7nopt_DestroyRegStorage(irv7n_Operand_r* copy);

// Alignment and entries.
irv7n_Reg_r irv7nopt_GetAlignedReg(void* ir, irv7n_Reg_r reg);
irv7n_Reg_r irv7nopt_GetAlignedByFormatReg(irv7n_Reg_r reg, unsigned format);
irv7n_Reg_r irv7nopt_GetAlignedBySizeReg(irv7n_Reg_r reg, unsigned span);
int irv7nopt_IsRegAligned(void* ir, irv7n_Reg_r reg);
irv7nopt_RegInfo_r* irv7nopt_GetAlignedRegInfo(void* ir, irv7n_Reg_r reg);
irv7nopt_RegInfo_r* irv7nopt_GetAlignedByFormatRegInfo(void* ir, irv7n_Reg_r reg, unsigned format);
// The widest variable the register's range holds for it (integer, float and predicate kinds).
void* irv7nopt_GetMaxSizeRegObj(void* ir, irv7n_Reg_r reg);
// The variables of the register's aligned range, registers in increasing order and views from
// narrow to wide, the last found first; a new list in the standard pool, null when none.
struct list_Unit_r* irv7nopt_GetRegObjsList(void* ir, irv7n_Reg_r reg);
// Built the same way: the variables overlapping a register operand (its own view, the narrower
// views inside it and the wider views around it).
struct list_Unit_r* irv7nopt_GetArgObjsList(void* ir, const irv7n_Operand_r* a);
int irv7nopt_GetIRFirstFreeReg(void* ir, unsigned kind, unsigned span);
irv7n_Reg_r irv7nopt_GetIRFirstUsedReg(void* ir, unsigned kind);
irv7n_Reg_r irv7nopt_GetIRNextUsedReg(void* ir, irv7n_Reg_r reg);
int irv7nopt_IsRegsEQ(void* ir, irv7n_Reg_r reg1, irv7n_Reg_r reg2);
int irv7nopt_IsRegsIntersect(irv7n_Reg_r reg1, unsigned span1, irv7n_Reg_r reg2, unsigned span2);
int irv7nopt_GetIRRegNum(void* ir, unsigned kind);
void irv7nopt_SetIRRegsTbl(void* ir, unsigned kind, arr_Array_t* table);

// Dimension numbers (8 bits) and array variables of virtual integer registers' head entries.
int irv7nopt_GetVirtRegDimNum(void* ir, irv7n_Reg_r reg);
void irv7nopt_SetVirtRegDimNum(void* ir, irv7n_Reg_r reg, unsigned value);
void irv7nopt_SetVirtRegArrObj(void* ir, irv7n_Reg_r reg, void* obj);
// Only between two virtual integer registers.
void irv7nopt_InheritRegDimNum(void* ir, irv7n_Reg_r from, irv7n_Reg_r to);

// Register variables: wuq variables standing for a register's 32-, 64- and 128-bit views, laid
// out in the register and kept in the slots of the range's head entries; made on demand in the
// IR's procedure. AllocRegObjs makes the missing views of the register's whole range;
// AllocObjsForAllRegs those of every register in use and the six status-register variables.
void irv7nopt_AllocRegObjs(void* ir, irv7n_Reg_r reg);
void irv7nopt_AllocObjsForAllRegs(void* ir);
// Makes the tables agree with a layout the translation chose: a virtual register gets the
// variable in its slot; physical registers are reserved (pairs from even numbers), and an in/local
// register holding a scalar variable gets it in its slot.
void irv7nopt_AllocRegByLayout(void* ir, const struct irv7n_Layout_r* layout, void* var);
// Deletes the variable and its layout, releasing the register it is laid out in.
void irv7nopt_DeleteVirtObj(void* var, void* ir);
// Deletes a variable of the dead-variable set (when still compiler-made), or all of them.
void irv7nopt_DeleteDeadObj(void* var, void* ir);
void irv7nopt_DeleteAllDeadObjs(void* ir);

// For a procedure made of a part of another (a loop taken out): the target form gets copies of
// the source's tables with no variables, its free lists and its last result register; then the
// variables named in the tables are replaced by their copies the map (pointer keys) gives.
void irv7nopt_CopyIRTablesAndRegs(void* fromIR, void* toIR);
void irv7nopt_ImportObjsToRegTables(void* ir, struct hash_Table_r* map);

// Deletes the tables, the dead-variable set and the status-register variables.
void irv7nopt_CloseIRRegs(void* ir);

// Recomputes the tables of the kinds listed from every live operation of the form (linked into a
// block or not), when the form frees virtual registers: counters as the operations count them,
// spans as the widest use needs, every virtual register no operation names free (its variables
// in the dead-variable set) and the free lists holding exactly the free reusable aligned blocks.
// Kinds without tables are skipped.
void irv7nopt_CorrectIRRegTbls(void* ir, const unsigned* kinds, int nkinds);

// Recomputes every counter from the live operations of the form and compares with the tables, and
// checks that the free lists hold only free blocks; returns the number of faults found (each
// reported to stderr when verbose).
int irv7nopt_CheckRegCounters(void* ir, unsigned verbose);

#endif
