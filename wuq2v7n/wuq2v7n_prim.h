// The primitive operations every translator makes its arithmetic, logic, shifts, compares and
// moves with: a creation-time peephole, then one implementation fixed per primitive.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_PRIM_H
#define VYQ_WUQ2V7N_WUQ2V7N_PRIM_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

// Every constructor takes its sources (read only), the destination and the destination-given
// flag: with 1 the result is written into the register dst names; with 0 dst is output only and
// becomes a new register, or a literal when the result is known now (no operation is made).
typedef const irv7n_Operand_r* wuq2v7n_Src_t;

enum wuq2v7n_AbstractOperName_t : unsigned {
    WUQ2V7N_AOP_NONE = 0,
    WUQ2V7N_AOP_IADD = 1,
    WUQ2V7N_AOP_ISUB = 2,
    WUQ2V7N_AOP_IMUL = 3,
    WUQ2V7N_AOP_SDIV = 4,
    WUQ2V7N_AOP_UDIV = 5,
    WUQ2V7N_AOP_SMOD = 6,
    WUQ2V7N_AOP_UMOD = 7,
    WUQ2V7N_AOP_PADD = 8,
    WUQ2V7N_AOP_PSUB = 9,
    WUQ2V7N_AOP_AND = 10,
    WUQ2V7N_AOP_NAND = 11,
    WUQ2V7N_AOP_OR = 12,
    WUQ2V7N_AOP_XOR = 13,
    WUQ2V7N_AOP_FADD = 14,
    WUQ2V7N_AOP_FSUB = 15,
};

#define WUQ2V7N_PRIM2(x) void wuq2v7n_Make##x(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag);
#define WUQ2V7N_PRIM1(x) void wuq2v7n_Make##x(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
#include "wuq2v7n/wuq2v7n_prim_list.def"

// a * b + c.
void wuq2v7n_MakeFMA(wuq2v7n_Src_t a, wuq2v7n_Src_t b, wuq2v7n_Src_t c, irv7n_Operand_r* dst, unsigned flag);
// The field of `length` bits at `offset` of base replaced by the low bits of value.
void wuq2v7n_MakeRegINSFIELD(unsigned offset, unsigned length, wuq2v7n_Src_t base, wuq2v7n_Src_t value,
                             irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_MakeMERGE(wuq2v7n_Src_t a, wuq2v7n_Src_t b, wuq2v7n_Src_t c, irv7n_Operand_r* dst, unsigned flag);
// Copy of src into dst, in the register file the wuq class asks for (null: the source's).
void wuq2v7n_MakeMOVE(wuq2v7n_Src_t src, const void* cls, irv7n_Operand_r* dst, unsigned flag);
// The two-operand operation of an abstract name: 1, 2, 8 to 15; any other is an internal error.
void wuq2v7n_MakeARITH2(unsigned name, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag);

// A prefetch of the memory at the address for reading (write 0) or writing, locality 0 to 3.
void wuq2v7n_MakePREFETCH(wuq2v7n_Src_t addr, unsigned write, unsigned locality);
// A block of size bytes on the stack and its address; the release of such a block.
void wuq2v7n_MakeStackALLOC(wuq2v7n_Src_t size, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_MakeStackDEALLOC(wuq2v7n_Src_t size);
// The constant as an operand of the class; a literal narrower than 32 bits is widened to a
// 32-bit literal, zero-extended.
void wuq2v7n_MakeNumericCONST(irv7n_Operand_r* dst, void* constant, const void* cls);

// The size, alignment and kind of memory the atomic operations act on.
enum wuq2v7n_LLTypeKind_t : unsigned {
    WUQ2V7N_LLTYPE_OTHER = 0,
    WUQ2V7N_LLTYPE_INT = 1,
    WUQ2V7N_LLTYPE_FLOAT = 2,
    WUQ2V7N_LLTYPE_PTR = 3,
};
struct wuq2v7n_LLType_t {
    uint32_t size;
    uint32_t align;
    uint32_t word; // the kind in the top 2 bits
};
wuq2v7n_LLType_t wuq2v7n_CreateLLType(uint32_t size, uint32_t align, wuq2v7n_LLTypeKind_t kind);
inline wuq2v7n_LLTypeKind_t wuq2v7n_GetLLTypeKind(wuq2v7n_LLType_t t) { return (wuq2v7n_LLTypeKind_t)(t.word >> 30); }
wuq2v7n_LLType_t wuq2v7n_CreateLLTypeByWUQClass(const void* cls);
// Not the inverse of the above: signed integers come back unsigned, pointers as void pointers.
void* wuq2v7n_LLTypeToClass(wuq2v7n_LLType_t t);

// Delivers x: with flag 1 a move of x into dst, with 0 dst becomes x.
void wuq2v7n_CopyFromSrcToReg(wuq2v7n_Src_t x, unsigned is_value, irv7n_Operand_r* dst, unsigned flag);

#endif
