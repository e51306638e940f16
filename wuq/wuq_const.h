// Constants of wuq: booleans, integers and floating values shared one record per value, and
// addresses, aggregates and strings made anew; their conversion to the typed constants.
#ifndef VYQ_WUQ_WUQ_CONST_H
#define VYQ_WUQ_WUQ_CONST_H

#include <cstddef>
#include <cstdint>

#include "support/arith/float.h"
#include "support/arith/int.h"
#include "support/hash.h"
#include "support/mem_manager.h"

enum wuq_ConstKind_t : unsigned int {
    WUQ_CONST_BOOL = 0,
    WUQ_CONST_INT = 1,
    WUQ_CONST_FLOAT = 2,
    WUQ_CONST_ADDR = 3,
    WUQ_CONST_AGGR = 4,
    WUQ_CONST_STRING = 5,
};

// What the base of an address constant is.
enum wuq_ConstAddrType_t : unsigned int {
    WUQ_CONST_ADDR_OBJ = 0,   // an object
    WUQ_CONST_ADDR_CONST = 1, // another constant (an integer for absolute addresses)
};

// Kind word: the kind in bits 31-29, an address's base kind in bit 28.
#define WUQ_CONST_KIND_SHIFT 29
#define WUQ_CONST_ADDR_KIND_BIT (1u << 28)

struct wuq_Const_r {
    uint32_t kind_word;
    void* cls;
    union {
        uint32_t bool_val; // 0 or 1
        int_Int_t int_val;
        float_Float_t float_val;
        struct {
            void* base;   // an object or a constant, by the base kind
            void* offset; // an integer constant of wuq_PtrOffsetClass
        } addr;
        struct {
            uint64_t num_inits; // element constants given
            uint64_t num_elems; // fixed by the class
            void** elems;       // num_inits references
        } aggr;
        unsigned char* str; // as many bytes as the class takes in memory
    } u;
};
static_assert(offsetof(wuq_Const_r, cls) == 8 && offsetof(wuq_Const_r, u) == 16 &&
                  sizeof(wuq_Const_r) == 40,
              "constant fields in their fixed order");

// ---- Module state (made by wuq_ConstInit) ----
extern mem_Pool_r* wuq_ConstPool;
extern mem_Pool_r* wuq_ConstAggrPool;
extern mem_Pool_r* wuq_ConstStringPool;
extern hash_Table_r* wuq_ConstIntTable;
extern hash_Table_r* wuq_ConstFloatTable;
extern void* wuq_ConstBoolTrue;
extern void* wuq_ConstBoolFalse;

void wuq_ConstInit();
void wuq_ConstFinish();

// Key of the shared integers: signedness of the class (1 signed), then the value.
struct wuq_ConstIntKey_r {
    uint32_t is_signed;
    int_Int_t value;
};
static_assert(sizeof(wuq_ConstIntKey_r) == 24, "a 24-byte key");
unsigned long wuq_HashConstIntKey(const void* key);
unsigned int wuq_CmpConstIntKeys(const void* stored, const void* key);

// ---- Kind, class and size ----
inline wuq_ConstKind_t wuq_GetConstKind(const void* c)
{
    return (wuq_ConstKind_t)(((const wuq_Const_r*)c)->kind_word >> WUQ_CONST_KIND_SHIFT);
}
inline void* wuq_GetConstClass(const void* c)
{
    return ((const wuq_Const_r*)c)->cls;
}
inline void wuq_MutateConstClass(void* c, void* cls)
{
    ((wuq_Const_r*)c)->cls = cls;
}
uint64_t wuq_GetConstSize(const void* c);

// ---- Booleans ----
void* wuq_MakeConstBool(unsigned int value);
inline unsigned int wuq_GetConstBoolValue(const void* c)
{
    return ((const wuq_Const_r*)c)->u.bool_val;
}

// ---- Integers (shared) ----
void* wuq_MakeConstInt(void* cls, const int_Int_t* value);
void* wuq_MakeConstIntHost(void* cls, uint64_t value);
void* wuq_MakeConstIntAllOnes(void* cls);
inline const int_Int_t* wuq_GetConstIntValue(const void* c)
{
    return &((const wuq_Const_r*)c)->u.int_val;
}
int64_t wuq_GetConstIntSExtValue(const void* c);
uint64_t wuq_GetConstIntZExtValue(const void* c);
unsigned int wuq_IsConstIntZero(const void* c);
unsigned int wuq_IsConstIntOne(const void* c);
unsigned int wuq_IsConstIntPositive(const void* c);
unsigned int wuq_IsConstIntAllOnes(const void* c);

// ---- Floating values (shared) ----
void* wuq_MakeConstFloat(void* cls, const float_Float_t* value);
void* wuq_MakeConstFloatHost(void* cls, qp_LongDouble_t value);
inline const float_Float_t* wuq_GetConstFloatValue(const void* c)
{
    return &((const wuq_Const_r*)c)->u.float_val;
}
double wuq_GetConstFloatValHost(const void* c);
unsigned int wuq_IsConstFloatZero(const void* c);
unsigned int wuq_IsConstFloatPlusZero(const void* c);

// ---- Addresses (a new record each) ----
void* wuq_MakeConstAddr(void* cls, wuq_ConstAddrType_t base_kind, void* base, void* offset);
void* wuq_MakeConstAddrNull(void* ptr_cls);
void* wuq_MakeConstAddrObj(void* obj, void* ptr_cls);
void* wuq_MakeConstAddrConst(void* c, void* ptr_cls);
inline wuq_ConstAddrType_t wuq_GetConstAddrKind(const void* c)
{
    return (((const wuq_Const_r*)c)->kind_word & WUQ_CONST_ADDR_KIND_BIT) ? WUQ_CONST_ADDR_CONST
                                                                          : WUQ_CONST_ADDR_OBJ;
}
inline void* wuq_GetConstAddrBase(const void* c)
{
    return ((const wuq_Const_r*)c)->u.addr.base;
}
inline void wuq_MutateConstAddrBase(void* c, void* base)
{
    ((wuq_Const_r*)c)->u.addr.base = base;
}
inline void* wuq_GetConstAddrOffset(const void* c)
{
    return ((const wuq_Const_r*)c)->u.addr.offset;
}
unsigned int wuq_IsConstAddrNull(const void* c);

// ---- Aggregates (a new record each) ----
void* wuq_MakeConstAggr(void* cls, void* const* elems, uint64_t count);
void* wuq_MakeConstAggrZero(void* cls);
void* wuq_CopyConstAggr(const void* aggr, void* cls);
inline uint64_t wuq_GetConstAggrNumInits(const void* c)
{
    return ((const wuq_Const_r*)c)->u.aggr.num_inits;
}
inline uint64_t wuq_GetConstAggrNumElems(const void* c)
{
    return ((const wuq_Const_r*)c)->u.aggr.num_elems;
}
inline void* wuq_GetConstAggrNthElem(const void* c, uint64_t n)
{
    const wuq_Const_r* r = (const wuq_Const_r*)c;
    return n < r->u.aggr.num_inits ? r->u.aggr.elems[n] : nullptr;
}

// ---- Strings (a new record each) ----
void* wuq_MakeConstString(void* array_cls, const void* bytes);
void* wuq_MakeConstStringWide(const void* str, void* array_cls);
inline const unsigned char* wuq_GetConstStringData(const void* c)
{
    return ((const wuq_Const_r*)c)->u.str;
}
void* wuq_GetConstStringNthElem(const void* c, uint64_t n);

// ---- Zero and equality ----
void* wuq_MakeConstZero(void* cls);
unsigned int wuq_IsConstZero(const void* c);
unsigned int wuq_IsConstPureZero(const void* c);
unsigned int wuq_IsConstsEQ(const void* a, const void* b);

// ---- Typed constants of the compile-time arithmetic ----
void* wuq_DefineConstClass(const void* typed);
void* wuq_ConvConstET(const void* c);

#endif
