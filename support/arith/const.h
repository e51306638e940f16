// Typed constants of the low-level IR: integers of 1 to 64 bits, target floating values, addresses
// and booleans, as immutable records behind untyped handles; integer constants are unique.
#ifndef VYQ_SUPPORT_ARITH_CONST_H
#define VYQ_SUPPORT_ARITH_CONST_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/arith/const_intval.h"
#include "support/arith/float.h"
#include "support/arith/qp.h"

// The kind of a constant (3 bits of the header).
enum const_Type_t : unsigned int {
    const_TYPE_INT = 0,
    const_TYPE_FLOAT = 1,
    const_TYPE_ADDR = 2,
    const_TYPE_BOOL = 3, // only the two shared records
};

// What the base of an address constant is (2 bits of the header).
enum const_AddrBaseType_t : unsigned int {
    const_ADDR_BASE_CONST = 0, // another constant of this module
    const_ADDR_BASE_OBJ = 1,   // an IR object, compared only by identity
};

// Header word: type in bits 31-29, size in bits 28-20, address base type in bits 19-18.
#define CONST_HDR_TYPE_SHIFT 29
#define CONST_HDR_SIZE_SHIFT 20
#define CONST_HDR_SIZE_MASK 0x1ffu
#define CONST_HDR_BASE_SHIFT 18
#define CONST_HDR_BASE_MASK 0x3u

// A constant record. Records are pool units, filled once and never changed; every byte that the
// kind does not use is zero.
struct const_Const_r {
    uint32_t header;
    uint32_t reserved; // zero
    union {
        uint64_t int_val; // the low `size` bits of the number, higher bits zero
        float_Float_t float_val;
        struct {
            void* base;   // a constant handle or an IR object
            void* offset; // an integer constant handle
        } addr;
        uint32_t bool_val; // 1 or 0
    } u;
};
static_assert(offsetof(const_Const_r, u) == 8, "the payload follows the header word");
static_assert(sizeof(float_Float_t) == 20, "a width word and a 16-byte image");
static_assert(sizeof(const_Const_r) == 32, "a four-word record");

// ---- Package -----------------------------------------------------------------------------------
// Both are idempotent; const_Finish frees every constant at once.
void const_Init();
void const_Finish();

// ---- Making constants (each returns a handle) --------------------------------------------------
// The unique integer constant of that size holding value truncated to it.
void* const_MakeIntConst(unsigned int size, uint64_t value);
// The unique integer constant built from the first size/8 bytes, most significant first.
void* const_MakeIntFromBinVal(unsigned int size, const unsigned char* bytes);
// The shared true constant for a non-zero flag, else the shared false one.
void* const_MakeBoolConst(unsigned int flag);
// A new (never shared) floating constant holding a copy of the value.
void* const_MakeFloatConst(unsigned int size, const float_Float_t* value);
// A new floating constant holding the host value rounded to the size.
void* const_MakeFloatConstHost(unsigned int size, qp_LongDouble_t value);
// Constant base: the unique address constant of that base and offset; object base: a new record.
void* const_MakeAddrConst(unsigned int size, void* base, void* offset,
                          const_AddrBaseType_t baseType);
// Integer: the unique constant of the new size, value truncated (no sign extension); floating:
// a new constant rounded to the new size; boolean: itself; address: internal error.
void* const_CopyWithDiffrSize(void* c, unsigned int size);
// The unique integer constant (size 32 or 64, else internal error) holding the binary image.
void* const_MakeIntConstByFloat(void* c);
// A 32- or 64-bit floating constant: the integer constant with the same bits; any other: itself.
void* const_ConvertFloatBitsToInt(void* c);

// ---- Access (no check of the kind: integer accessors read the raw value) -----------------------
static inline const_Type_t const_GetType(const void* c)
{
    return (const_Type_t)(((const const_Const_r*)c)->header >> CONST_HDR_TYPE_SHIFT);
}
static inline unsigned int const_GetSize(const void* c)
{
    return (((const const_Const_r*)c)->header >> CONST_HDR_SIZE_SHIFT) & CONST_HDR_SIZE_MASK;
}
// One 64-bit number for any constant: an integer's value; the first 8 bytes of a floating image
// read as a big-endian number; the first 64 bits of an address or boolean payload.
uint64_t const_GetRawValueSlow(const void* c);
static inline uint64_t const_GetIntVal(const void* c)
{
    const const_Const_r* r = (const const_Const_r*)c;
    if (__builtin_expect(const_GetType(c) != const_TYPE_FLOAT, 1)) return r->u.int_val;
    return const_GetRawValueSlow(c);
}
static inline uint32_t const_GetInt32(const void* c)
{
    return (uint32_t)const_GetIntVal(c);
}
static inline uint64_t const_GetInt64(const void* c)
{
    return const_GetIntVal(c);
}
static inline int64_t const_GetIntConstSExtValue(const void* c)
{
    return (int64_t)const_SignExtendIntVal(const_GetIntVal(c), (int)const_GetSize(c));
}
static inline uint64_t const_GetIntConstZExtValue(const void* c)
{
    return const_ZeroExtendIntVal(const_GetIntVal(c), (int)const_GetSize(c));
}
// Size 32 or 64: *out the image, result 1; otherwise *out 0, result 0.
unsigned int const_GetFloatAsInt64(const void* c, uint64_t* out);
static inline const float_Float_t* const_GetFloatConstValue(const void* c)
{
    return &((const const_Const_r*)c)->u.float_val;
}
qp_LongDouble_t const_GetFloatConstHostValue(const void* c);
static inline unsigned int const_GetBoolConstValue(const void* c)
{
    return ((const const_Const_r*)c)->u.bool_val;
}
static inline const_AddrBaseType_t const_GetAddrBaseType(const void* c)
{
    return (const_AddrBaseType_t)((((const const_Const_r*)c)->header >> CONST_HDR_BASE_SHIFT) &
                                  CONST_HDR_BASE_MASK);
}
static inline void* const_GetAddrBase(const void* c)
{
    return ((const const_Const_r*)c)->u.addr.base;
}
static inline void* const_GetAddrBaseConst(const void* c)
{
    return ((const const_Const_r*)c)->u.addr.base;
}
static inline void* const_GetAddrOffset(const void* c)
{
    return ((const const_Const_r*)c)->u.addr.offset;
}
// The constant's bytes as the target stores them, in a static buffer that the next call
// overwrites: an integer sign-extended from its size, big-endian, its last size/8 bytes; any
// other constant the 16 bytes after its payload's first word (a floating image).
const unsigned char* const_GetScalarConstPutValueHost(const void* c);

// ---- Binary images: 32-bit words numbered from the least significant end -----------------------
// Integer: bits 0-31; floating: word 0; address: word 0 of the first integer or floating
// constant down the base chain.
uint64_t const_GetBinaryLow32(const void* c);
uint64_t const_GetBinaryLowLow32(const void* c);
// Integer: bits 32-63; floating: word 1; address: the offset's low word.
uint64_t const_GetBinaryHi32(const void* c);
uint64_t const_GetBinaryLowHi32(const void* c);
// Integer: 0; floating: word 2 / word 3; address: internal error.
uint64_t const_GetBinaryHiLow32(const void* c);
uint64_t const_GetBinaryHiHi32(const void* c);

// ---- Tests (1 or 0 unless said otherwise) ------------------------------------------------------
static inline unsigned int const_IsIntConstZero(const void* c)
{
    return const_GetIntVal(c) == 0;
}
static inline unsigned int const_IsIntConstOne(const void* c)
{
    return const_GetIntVal(c) == 1;
}
unsigned int const_IsIntConstZeroCompl(const void* c);
static inline unsigned int const_IsIntConstOdd(const void* c)
{
    return (unsigned int)(const_GetIntVal(c) & 1);
}
// Exactly one bit set in the low size/8 bytes: 1 with its number in *log2.
unsigned int const_IsIntConstPowerOfTwo(const void* c, uint64_t* log2);
// Signed order, each raw value sign-extended from its own size.
unsigned int const_IsIntConstSLT(const void* a, const void* b);
unsigned int const_IsIntConstSGT(const void* a, const void* b);
// Both integer constants of the same size and value.
unsigned int const_IsEq(const void* a, const void* b);
// The same handle, or integer/floating (at most 64-bit) constants of one size and equal bits.
unsigned int const_IsConstEQ(const void* a, const void* b);
// 0 zero, 1 not zero (flag: an integer's bit size-1 is ignored), 2 an address or boolean.
unsigned int const_CmpWithZero(const void* c, unsigned int ignoreSignBit);
// 0 an integer 1, 1 another integer, 2 any other constant.
unsigned int const_CmpWithOne(const void* c);
// Whether the value survives being extended again from n bits (sign-extended when isSigned).
unsigned int const_IsConstReprInNBit(const void* c, int n, unsigned int isSigned);

#endif
