// Folding of bit-field extraction and insertion, 8/16/32-bit extension, the packed 64-bit VIS
// operations and conditions read from a flags word, on integer constants.
#ifndef VYQ_SUPPORT_ARITH_CONST_PACKED_H
#define VYQ_SUPPORT_ARITH_CONST_PACKED_H

#include "support/arith/const_folding.h"

// Every operand must be an integer constant; otherwise the routine sets *failed to 1 and its
// result to null. The packed routines always make 64-bit constants; the field and extension
// routines make constants of the given size.

// Descriptor: shift in bits 0-4 (size 32) or 0-5, length in bits 6-10 or 6-11, bit 12 asks
// for sign extension, bits 13-15 the byte holding the field's sign bit.
void const_DoGETF(void* source, void* descriptor, unsigned int size, void** result,
                  unsigned int* failed);
// The source rotated right by the descriptor's shift, its low bits (the descriptor's length)
// replaced by those of value.
void const_DoINSF(void* source, void* descriptor, void* value, unsigned int size, void** result,
                  unsigned int* failed);
// mode bits 0-1: 0 for 8 bits, 1 for 16, 2 or 3 for 32; bit 2 zero-extends, else sign-extends.
void const_DoXT(void* mode, void* value, unsigned int size, void** result, unsigned int* failed);
// Result halfword k is halfword (bits 2k and 2k+1 of b) of a.
void const_DoPSHUFH(void* a, void* b, void** result, unsigned int* failed);
// Lane-wise a + b (add set) or a - b over lanes of laneBytes bytes, each lane wrapping alone.
void const_DoPADD(void* a, void* b, void** result, unsigned int add, int32_t laneBytes,
                  unsigned int* failed);
void const_DoPADDB(void* a, void* b, void** result, unsigned int* failed);
void const_DoPADDH(void* a, void* b, void** result, unsigned int* failed);
void const_DoPADDW(void* a, void* b, void** result, unsigned int* failed);
void const_DoPSUBB(void* a, void* b, void** result, unsigned int* failed);
void const_DoPSUBH(void* a, void* b, void** result, unsigned int* failed);
void const_DoPSUBW(void* a, void* b, void** result, unsigned int* failed);
// High word of a above the high word of b / low word of a above the low word of b.
void const_DoPUNPCKHWD(void* a, void* b, void** result, unsigned int* failed);
void const_DoPUNPCKLWD(void* a, void* b, void** result, unsigned int* failed);
// Codes 52 to 59 on a 32-bit flags word (carry bit 0, parity 2, zero 6, sign 7, overflow 11):
// *result 1 when the condition holds; *failed (and *result 0) for another operand or code.
void const_DoCCTOxx(const_Oper_t code, void* flags, unsigned int* failed, unsigned int* result);

#endif
