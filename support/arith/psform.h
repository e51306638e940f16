// Polynomial symbolic forms: integer expressions held as canonical sums of products of opaque
// client factors; constants, building, copying, queries and the ring operations.
#ifndef VYQ_SUPPORT_ARITH_PSFORM_H
#define VYQ_SUPPORT_ARITH_PSFORM_H

#include <cstddef>
#include <cstdint>

#include "support/mem_manager.h"

// A constant passed by value in two words: the value, then the size in bits in the upper half of
// the second word (its lower half stays 0). Size 0 stands for the default size, 32.
struct psf_Const_t {
    long value;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint32_t reserved;
    uint32_t size;
#else
    uint32_t size;
    uint32_t reserved;
#endif
};
static_assert(sizeof(psf_Const_t) == 16, "two words");

// The kind of a product element.
typedef uint32_t psf_ElemKind_t;
enum : uint32_t {
    PSF_ELEM_COEF = 0, // the coefficient, the head of its product
    PSF_ELEM_CONT = 1, // a factor: a client container raised to a degree
};

// A product ("mult"): a circular doubly linked list of elements whose head holds the coefficient.
struct psf_Elem_r {
    int32_t degree;      // the factor's power; 0 in the coefficient
    psf_ElemKind_t kind; // PSF_ELEM_*
    union {
        long coef;  // PSF_ELEM_COEF
        void* cont; // PSF_ELEM_CONT
    } val;
    uint32_t size; // coefficient size in bits; 32 in a new element
    psf_Elem_r* prev;
    psf_Elem_r* next;
};
static_assert(offsetof(psf_Elem_r, kind) == 4 && offsetof(psf_Elem_r, val) == 8 &&
                  offsetof(psf_Elem_r, size) == 16 && offsetof(psf_Elem_r, prev) == 24 &&
                  offsetof(psf_Elem_r, next) == 32,
              "product element layout");

// A form: a circular doubly linked list of addends; the record it is held by is its head, whose
// product is the main constant.
struct psf_Addend_r {
    psf_Addend_r* prev;
    psf_Addend_r* next;
    psf_Elem_r* mult;
    uint32_t count; // addends ever inserted, plus one; informative only
};
static_assert(offsetof(psf_Addend_r, next) == 8 && offsetof(psf_Addend_r, mult) == 16 &&
                  offsetof(psf_Addend_r, count) == 24,
              "addend record layout");

// The unique key of a container, filled by its hash call-back.
typedef uint32_t psf_ContKeyKind_t;
enum : uint32_t {
    PSF_CONT_KEY_BYTES = 0, // the 16 key bytes are the key
    PSF_CONT_KEY_REF = 1,   // the first 8 key bytes hold a pointer that identifies the value
};
struct psf_ContHashCode_t {
    psf_ContKeyKind_t kind;
    unsigned char key[16];
};

// The call-backs of a container. A client container's first word points to its table.
typedef void* (*psf_ContCopyFunc_t)(void* cont);
typedef void (*psf_ContDeleteFunc_t)(void* cont);
typedef unsigned int (*psf_ContEqualFunc_t)(void* a, void* b);
typedef unsigned int (*psf_ContLessFunc_t)(void* a, void* b); // a strict total order
typedef void (*psf_ContHashFunc_t)(void* cont, psf_ContHashCode_t* code);
struct psf_ContFuncs_t {
    psf_ContCopyFunc_t copy;
    psf_ContDeleteFunc_t del;
    psf_ContEqualFunc_t equal;
    psf_ContLessFunc_t less;
    psf_ContHashFunc_t hash;
    void* unused; // never called; leave null
};
struct psf_Cont_r {
    const psf_ContFuncs_t* funcs;
};

enum psf_PSFOperType_t : unsigned int {
    PSF_OPER_ADD = 0,
    PSF_OPER_SUB = 1,
    PSF_OPER_MUL = 2, // constants only
};

// Stored and returned, never read.
typedef unsigned int psf_PSFPrintMode_t;

typedef psf_Const_t (*psf_AbsConstFunc_t)(psf_Const_t c);

// ---- Process-wide settings ---------------------------------------------------------------------
// Non-zero when loop dependence analysis runs its index GCD independence test.
extern unsigned int psf_UseGCDTestFlag;
extern psf_AbsConstFunc_t psf_AbsPSFConstFuncPtr;
extern psf_PSFPrintMode_t psf_PSFPrintMode;
// The default pools of addend records and of product elements, made on first use.
extern mem_Pool_r* psf_InternalPSFPoolRef;
extern mem_Pool_r* psf_InternalPSFMultPoolRef;
extern unsigned int psf_IsPSFPoolInit;
extern unsigned int psf_IsPSFMultPoolInit;

// ---- Constants ---------------------------------------------------------------------------------
psf_Const_t psf_MakePSFConst(unsigned int size, long value);
// The value truncated to size bits.
psf_Const_t psf_MakePSFIntConst(int value, unsigned int size);
unsigned int psf_IsPSFConstZero(psf_Const_t c);
// The sign tests read the value sign-extended from its size; the others the value word.
unsigned int psf_IsPSFConstGreaterZero(psf_Const_t c);
unsigned int psf_IsPSFConstLessZero(psf_Const_t c);
unsigned int psf_IsPSFConst1(psf_Const_t c);
unsigned int psf_IsPSFConstMinus1(psf_Const_t c);
// |sign-extended value|, not truncated.
psf_Const_t psf_AbsPSFConst(psf_Const_t c);
// -(sign-extended value), truncated to the size.
psf_Const_t psf_InvertPSFConst(psf_Const_t c);
// a op b: a zero operand adopts the other's size, the smaller size is sign-extended to the
// larger, the wrapped 64-bit result is truncated to the larger size.
psf_Const_t psf_MakePSFConstArithOper(psf_Const_t a, psf_Const_t b, psf_PSFOperType_t op);
// Size 32: the low 32 bits sign-extended; size 64: the value; any other size is an error.
long psf_GetPSFConstExtInt(psf_Const_t c);

// ---- Building forms ----------------------------------------------------------------------------
// Every coefficient is stored by one rule: sizes 0, 80 and 128 keep the value at size 32; 8, 16
// and 32 sign-extend it from the size; 64 keeps it; any other size is an internal error.
// pool: a fixed-unit pool of addend records, null for the default one. The caller must give the
// bare head a product.
void* psf_CreatePSF(void* pool, char* ignored);
void* psf_CreatePSFByConst(long value, unsigned int size);
void* psf_CreateZeroPSF(unsigned int size);
void* psf_CreatePSFByIntConst(long value, unsigned int size);
void* psf_CreatePSFWithSameConstSize(void* form, int value);
// form null: the constant gets the given size, else the size of the form's main constant.
void* psf_CreateConstPSF(int value, void* form, unsigned int size, char* ignored);
void* psf_CreatePSFByAddend(void* addend);
// For a fresh constant form: the new addend becomes the form's only one; the container or product
// is taken over.
void psf_InsertPSFContToPSF(void* form, void* cont, unsigned int size);
void psf_InsertPSFContWithConstToPSF(void* form, void* cont, unsigned int size, int coef);
void psf_InsertPSFMultToPSF(void* form, void* mult);

// ---- Copying and deleting ----------------------------------------------------------------------
void* psf_GetCopyPSF(void* form);
void* psf_GetCopyPSFMult(void* mult);
void* psf_GetCopyPSFAddend(void* addend);
void psf_Delete(void* form);
void psf_DeleteProduct(void* mult);
// Frees one element without unlinking it.
void psf_DeleteFactor(void* elem);
void psf_DeleteFactorFromProduct(void* elem);
// Unlinks the element and returns it as a one-element list.
void* psf_ExcludeFactorFromProduct(void* elem);

// ---- Queries -----------------------------------------------------------------------------------
unsigned int psf_IsPSFEmpty(void* form);
unsigned int psf_IsPSFormOne(void* form);
unsigned int psf_IsPSFormMinusOne(void* form);
unsigned int psf_IsPSFormConstLessZero(void* form);
unsigned int psf_IsPSFormConstAbsOne(void* form);
long psf_GetPSFormConstValue(void* form);
long psf_GetPSFConstIntValue(void* form);
long psf_GetPSFMainConst(void* form);
unsigned int psf_GetPSFormConstSize(void* form);
long psf_GetPSFConstInt(void* form);
void psf_SetPSFMainConst(void* form, long value);
unsigned int psf_IsPSFConstPart(void* form);
void* psf_GetPSFNonConstPartCopy(void* form);
void* psf_GetPSFConstPartCopy(void* form);
// The single-factor tests do not look at the degree.
unsigned int psf_IsPSFHasSingleCont(void* form);
unsigned int psf_IsPSFSingleCont(void* form);
unsigned int psf_IsPSFHasOnlySingleOneCont(void* form);
unsigned int psf_IsPSFSingleOneCont(void* form);
unsigned int psf_IsPSFHasSingleOneCont(void* form);
void* psf_GetPSFSingleCont(void* form);
long psf_GetAddendConst(void* addend);
long psf_GetFactorConstIntValue(void* elem);
int psf_FindPsfMaxDegree(void* form);
unsigned int psf_IsPSFMultEmpty(void* mult);
void psf_SubstitutePSFZeroSizeBySize(void* form, unsigned int size);

// ---- Arithmetic --------------------------------------------------------------------------------
// In place: form +/- a copy of the product (op PSF_OPER_ADD or PSF_OPER_SUB).
void psf_AddSubPSFToMult(void* form, void* mult, psf_PSFOperType_t op);
void* psf_AddSubPSFs(void* a, void* b, psf_PSFOperType_t op);
// Null when the product is zero.
void* psf_MulPSFMults(void* a, void* b);
void* psf_MulPSFMultPSF(void* form, void* mult);
void* psf_MulPSFs(void* a, void* b);
void* psf_MulPSFByInt(void* form, long k);
unsigned int psf_IsPSFsEqual(void* a, void* b);
unsigned int psf_IsPSFsDiffConst(void* a, void* b);
// The canonical order of products: factors compared in list order, container first, then degree;
// a prefix sorts first; coefficients take no part.
unsigned int psf_ArePSFMultsLessEQ(void* a, void* b);
unsigned int psf_ArePSFMultsEQ(void* a, void* b);
// a is not less than b, by b's call-backs.
unsigned int psf_ArePSFContsGreaterEQ(void* a, void* b);
void psf_SetFactorConst(void* elem, psf_Const_t c);

// ---- Module ------------------------------------------------------------------------------------
void psf_Init();
void psf_DeleteStdPools();
// Returns the previous value.
unsigned int psf_SetUseGCDTestFlag(unsigned int flag);
psf_PSFPrintMode_t psf_GetPSFPrintMode();
void psf_SetPSFPrintMode(psf_PSFPrintMode_t mode);
void psf_DebugPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void psf_IncrPSFAddsNum(void* form, char* ignored);
// Retired operations: reaching any of them is an internal error.
void psf_SetAddendConst(void* addend, psf_Const_t c);
int psf_GetAddendNumMults(void* addend);
psf_Const_t psf_MakeConstArithOper(psf_Const_t a, psf_Const_t b, psf_PSFOperType_t op);
void psf_InsertAddendToPSF(void* form, void* addend);
void* psf_DivByConst(void* form, psf_Const_t c);
unsigned long psf_CalcHashCodeForMult(void* mult);

#endif
