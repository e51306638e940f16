// Symbolic forms, continued: division, coefficient GCDs, splitting, substitution of forms for
// factors, and the canonical key with which forms are kept unique in hash tables.
#ifndef VYQ_SUPPORT_ARITH_PSFORM_DIV_H
#define VYQ_SUPPORT_ARITH_PSFORM_DIV_H

#include "support/arith/psform.h"
#include "support/hash.h"

// Split predicates: of the source form (its main constant), and of each addend record.
typedef unsigned int (*psf_SplitConstPred_t)(void* form, void* data);
typedef unsigned int (*psf_SplitAddendPred_t)(void* addend, void* data);
// The form to put in place of a factor with this container, or null to leave the factor.
typedef void* (*psf_EvaluateFunc_t)(void* cont, void* data);

// ---- Division ----------------------------------------------------------------------------------
// Every coefficient divided by c, truncating toward zero; coefficients that become 0 stay, so
// the result is canonical only when the division is exact.
void* psf_DivPSFByConst(void* form, psf_Const_t c);
// *exact (when not null): 1 when the quotient times k gives the form back.
void* psf_DivPSFByInt(void* form, int k, unsigned int* exact);
// 1 when a = q*b for an integer q that fits 32 bits, stored through quot (may be null).
unsigned int psf_DivPSFByPSF(void* a, void* b, int* quot);

// ---- Coefficient GCDs --------------------------------------------------------------------------
// Of the addends after the main constant; 0 for a constant form.
unsigned long psf_CalcCoeffsGCD(void* form);
// Of the addends and the main constant.
long psf_CalcAllCoeffsGCD(void* form);

// ---- Splitting and substitution ----------------------------------------------------------------
// Moves the main constant (when constPred chooses it) and the addends addendPred chooses out of
// *pform into a new form; both keep the canonical order. Either predicate may be null.
void* psf_Split(void** pform, void* data, psf_SplitConstPred_t constPred,
                psf_SplitAddendPred_t addendPred);
// A copy of the form with factors replaced by the forms fn gives for their containers, a factor
// of degree d by the d-th power. A replacement that refers back to the container (every addend
// holds it) is not used. deleteResults non-zero: the forms fn gives are deleted after use.
void* psf_Evaluate(void* form, void* data, psf_EvaluateFunc_t fn, unsigned int ignored,
                   unsigned int deleteResults);

// ---- Keys and tables of forms ------------------------------------------------------------------
// Initialises vec and packs the canonical key of the form: coefficient value words (not sizes),
// container keys and degrees, in canonical order.
void psf_CalcPSFHashCode(void* form, hash_Vector_t* vec);
hash_Table_r* psf_CreatePSFHash(hash_ValKind_t kind);
void psf_DeletePSFHash(hash_Table_r* table);
hash_Entry_r* psf_CreatePSFEntry(hash_Table_r* table, void* form, unsigned int* isNew);
// The n integers of keys are packed after the form's key.
hash_Entry_r* psf_CreatePSFEntryWithUsrKey(hash_Table_r* table, void* form, int* keys, int n,
                                           unsigned int* isNew);
hash_Entry_r* psf_FindPSFEntry(hash_Table_r* table, void* form);
hash_Entry_r* psf_FirstPSFEntry(hash_Table_r* table);
hash_Entry_r* psf_NextPSFEntry(hash_Entry_r* entry);

#endif
