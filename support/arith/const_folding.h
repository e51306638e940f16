// Folding of low-level operations on typed constants into constant results, evaluated exactly as
// the SPARC target would, or refused when it cannot be (unknown code, wrong kinds, zero divisor).
#ifndef VYQ_SUPPORT_ARITH_CONST_FOLDING_H
#define VYQ_SUPPORT_ARITH_CONST_FOLDING_H

#include <cstdint>

#include "support/arith/const.h"

// The constant operation code that the low-level operation attribute table gives each operation
// that folds; const_OPER_NONE marks the others.
typedef int32_t const_Oper_t;
enum : int32_t {
    const_OPER_IADD = 0,
    const_OPER_ISUB = 1,
    const_OPER_IMUL = 2,
    const_OPER_UMUL = 3,
    const_OPER_SDIV = 4,
    const_OPER_UDIV = 5,
    const_OPER_JOIN = 6,
    const_OPER_FADD = 7,
    const_OPER_FSUB = 8,
    const_OPER_FMUL = 9,
    const_OPER_FDIV = 10,
    const_OPER_ITOF = 11,
    const_OPER_AND = 12,
    const_OPER_ANDN = 13,
    const_OPER_OR = 14,
    const_OPER_ORN = 15,
    const_OPER_XOR = 16,
    const_OPER_XORN = 17,
    const_OPER_SHL = 18,
    const_OPER_SHR = 19,
    const_OPER_SAR = 20,
    const_OPER_SCR = 21,
    const_OPER_SCL = 22,
    const_OPER_BITREV = 23,
    const_OPER_LZCNT = 24,
    const_OPER_POPCNT = 25,
    const_OPER_UGT = 26,
    const_OPER_UGE = 27,
    const_OPER_ULT = 28,
    const_OPER_ULE = 29,
    const_OPER_EQ = 30,
    const_OPER_ANDEQZ = 31,
    const_OPER_NE = 32,
    const_OPER_SGT = 33,
    const_OPER_SGE = 34,
    const_OPER_SLT = 35,
    const_OPER_SLE = 36,
    const_OPER_ANDLEZ = 37, // decided by const_CompareIntVals only
    const_OPER_GETF = 38,
    const_OPER_INSF = 39,
    const_OPER_XT = 40,
    const_OPER_PSHUFH = 41,
    const_OPER_PADDB = 42,
    const_OPER_PADDH = 43,
    const_OPER_PADDW = 44,
    const_OPER_PSUBB = 45,
    const_OPER_PSUBH = 46,
    const_OPER_PSUBW = 47,
    const_OPER_PUNPCKHWD = 48,
    const_OPER_PUNPCKLWD = 49,
    const_OPER_BSWAP = 50,
    const_OPER_BSWAP16 = 51,
    const_OPER_CC_OF = 52,
    const_OPER_CC_CF = 53,
    const_OPER_CC_ZF = 54,
    const_OPER_CC_CFZF = 55,
    const_OPER_CC_SF = 56,
    const_OPER_CC_PF = 57,
    const_OPER_CC_L = 58,
    const_OPER_CC_LE = 59,
    const_OPER_NONE = 60,
};

// Handles are constants; sizes are bit counts. A routine that cannot fold sets *failed to 1 and
// its result to null; the entry points then end the compilation with an internal error when
// mustSucceed is set.

// ---- Entry points ------------------------------------------------------------------------------
// Codes 11 (only with isSigned set), 23, 24, 25, 50 and 51; null when not folded.
void* const_Oper1(const_Oper_t code, void* a, unsigned int size, unsigned int mustSucceed,
                  unsigned int isSigned, unsigned int* failed);
// The two-operand codes, including the field, extension and packed ones.
void const_Oper2(const_Oper_t code, void* a, void* b, unsigned int size, void** result,
                 unsigned int mustSucceed, unsigned int* failed);
// Field insertion (39) only.
void const_Oper3(const_Oper_t code, void* a, void* b, void* c, unsigned int size, void** result,
                 unsigned int mustSucceed, unsigned int* failed);
// Codes 26 to 36: *result 1 when the relation holds for a and b in that order, else 0; *failed
// when it cannot be decided.
void const_Compare(const_Oper_t code, void* a, void* b, unsigned int* failed, unsigned int* result);
// Integer to integer, or floating to floating; any other pair fails.
void const_Conv(void* a, unsigned int isSigned, const_Type_t from, const_Type_t to,
                unsigned int size, void** result, unsigned int mustSucceed, unsigned int* failed);

// ---- Conversions -------------------------------------------------------------------------------
// The raw value, sign-extended from a's size when isSigned, truncated to the new size.
void const_ConvInt2Int(void* a, unsigned int isSigned, unsigned int size, void** result,
                       unsigned int* failed);
// a itself for an equal size, else a new floating constant rounded to the size.
void* const_ConvFloatToFloat(void* a, unsigned int size);

// ---- Operations --------------------------------------------------------------------------------
// NOT of the raw value, whatever the kind of a.
void* const_DoNOT(void* a, unsigned int size);
// Integers wrap; an address moves its offset; address minus address on one base gives the
// offset difference.
void const_DoIADD(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
void const_DoISUB(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
// Signed operands are sign-extended from a's size first.
void const_DoIMUL(void* a, void* b, unsigned int isSigned, unsigned int size, void** result,
                  unsigned int* failed);
// Fails on a zero divisor and on -2^63 / -1.
void const_DoIDIV(void* a, void* b, unsigned int isSigned, unsigned int size, void** result,
                  unsigned int* failed);
// Two 32-bit integers: the 64-bit one with a low and b high; otherwise null. Always null in frimo.
void* const_DoJOIN(void* a, void* b);
void const_DoAND(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
void const_DoANDN(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
void const_DoOR(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
void const_DoORN(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
void const_DoXOR(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
void const_DoXORN(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
// The count is b's raw value AND (size - 1); size is 8, 16, 32 or 64.
void const_DoSHL(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
void const_DoSHR(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
void const_DoSAR(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
void const_DoSCR(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
void const_DoSCL(void* a, void* b, unsigned int size, void** result, unsigned int* failed);
// Two floating constants: the result in a's size; otherwise null.
void* const_DoFADD(void* a, void* b);
void* const_DoFSUB(void* a, void* b);
void* const_DoFMUL(void* a, void* b);
// A zero divisor folds only 0 / 0 of 32 or 64 bits, into the target's default NaN.
void* const_DoFDIV(void* a, void* b);

#endif
