// Constants of wuq: booleans, integers and floating values shared one record per value, and
// addresses, aggregates and strings made anew; their conversion to the typed constants.
#include "wuq/wuq_const.h"

#include <cstring>

#include "support/arith/const.h"
#include "support/ice.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_struct.h"

mem_Pool_r* wuq_ConstPool = nullptr;
mem_Pool_r* wuq_ConstAggrPool = nullptr;
mem_Pool_r* wuq_ConstStringPool = nullptr;
hash_Table_r* wuq_ConstIntTable = nullptr;
hash_Table_r* wuq_ConstFloatTable = nullptr;
void* wuq_ConstBoolTrue = nullptr;
void* wuq_ConstBoolFalse = nullptr;

// ---- Set-up ------------------------------------------------------------------------------------

void wuq_ConstInit()
{
    wuq_ConstPool = mem_NewPoolFixed(sizeof(wuq_Const_r), 32);
    wuq_ConstAggrPool = mem_NewPoolFloatSize(8, 32);
    wuq_ConstStringPool = mem_NewPoolFloatSize(1, 32);
    wuq_ConstIntTable =
        hash_NewUsrStructTable((int)sizeof(wuq_ConstIntKey_r), HASH_VAL_PTR, wuq_HashConstIntKey,
                               wuq_CmpConstIntKeys, wuq_ContextInfo.table_pool);
    wuq_ConstFloatTable = hash_NewTable(HASH_KEY_STRUCT, (int)sizeof(float_HashKey_t), HASH_VAL_PTR,
                                        wuq_ContextInfo.table_pool);
}

void wuq_ConstFinish()
{
    hash_DeleteTable(wuq_ConstFloatTable);
    hash_DeleteTable(wuq_ConstIntTable);
    mem_DeletePool(wuq_ConstStringPool);
    mem_DeletePool(wuq_ConstAggrPool);
    mem_DeletePool(wuq_ConstPool);
    wuq_ConstFloatTable = nullptr;
    wuq_ConstIntTable = nullptr;
    wuq_ConstStringPool = nullptr;
    wuq_ConstAggrPool = nullptr;
    wuq_ConstPool = nullptr;
    // The two booleans were units of the pool just deleted: a later start makes them anew.
    wuq_ConstBoolTrue = nullptr;
    wuq_ConstBoolFalse = nullptr;
}

// ---- Records -----------------------------------------------------------------------------------

static wuq_Const_r* wuq_NewConstRecord(wuq_ConstKind_t kind, void* cls)
{
    wuq_Const_r* c = (wuq_Const_r*)mem_NewEntry(wuq_ConstPool);
    std::memset((void*)c, 0, sizeof *c);
    c->kind_word = kind << WUQ_CONST_KIND_SHIFT;
    c->cls = cls;
    return c;
}

[[noreturn]] static void wuq_ConstBadKind()
{
    VYQ_ICE("unknown constant kind");
}

uint64_t wuq_GetConstSize(const void* c)
{
    wuq_ConstKind_t kind = wuq_GetConstKind(c);
    if (kind == WUQ_CONST_BOOL) return 0;
    if (kind > WUQ_CONST_STRING) wuq_ConstBadKind();
    return wuq_GetClassDataSize(wuq_GetConstClass(c));
}

// ---- Booleans ----------------------------------------------------------------------------------

void* wuq_MakeConstBool(unsigned int value)
{
    void** slot = value != 0 ? &wuq_ConstBoolTrue : &wuq_ConstBoolFalse;
    if (*slot == nullptr) {
        wuq_Const_r* c = wuq_NewConstRecord(WUQ_CONST_BOOL, wuq_BoolClass);
        c->u.bool_val = value != 0 ? 1 : 0;
        *slot = c;
    }
    return *slot;
}

// ---- Integers ----------------------------------------------------------------------------------

unsigned long wuq_HashConstIntKey(const void* key)
{
    const wuq_ConstIntKey_r* k = (const wuq_ConstIntKey_r*)key;
    uint64_t p = (uint64_t)((int64_t)(int32_t)k->is_signed * (int64_t)1103515245);
    p = (p << 17) | (p >> 47);
    return (unsigned long)(p ^ int_GetHashCode(&k->value));
}

unsigned int wuq_CmpConstIntKeys(const void* stored, const void* key)
{
    const wuq_ConstIntKey_r* a = (const wuq_ConstIntKey_r*)stored;
    const wuq_ConstIntKey_r* b = (const wuq_ConstIntKey_r*)key;
    return a->is_signed == b->is_signed && int_GetWidth(&a->value) == int_GetWidth(&b->value) &&
           int_IsEQ(&a->value, &b->value);
}

void* wuq_MakeConstInt(void* cls, const int_Int_t* value)
{
    wuq_ConstIntKey_r key;
    std::memset(&key, 0, sizeof key);
    key.is_signed = wuq_GetClassName(cls) == WUQ_CLASS_INT && wuq_IsClassSigned(cls) ? 1 : 0;
    key.value = *value;
    unsigned int created = 0;
    hash_Entry_r* e = hash_AddUsrStruct(wuq_ConstIntTable, &key, &created);
    if (!created) return hash_GetEntryVal(e);
    wuq_Const_r* c = wuq_NewConstRecord(WUQ_CONST_INT, cls);
    c->u.int_val = *value;
    hash_SetEntryVal(e, c);
    return c;
}

void* wuq_MakeConstIntHost(void* cls, uint64_t value)
{
    int_Int_t v;
    int_MakeHost((uint32_t)wuq_GetClassDataBitSize(cls), value, &v);
    return wuq_MakeConstInt(cls, &v);
}

void* wuq_MakeConstIntAllOnes(void* cls)
{
    int_Int_t v;
    int_MakeAllOnes((uint32_t)wuq_GetClassDataBitSize(cls), &v);
    return wuq_MakeConstInt(cls, &v);
}

int64_t wuq_GetConstIntSExtValue(const void* c)
{
    return int_GetSExtValue(wuq_GetConstIntValue(c));
}

uint64_t wuq_GetConstIntZExtValue(const void* c)
{
    return int_GetZExtValue(wuq_GetConstIntValue(c));
}

unsigned int wuq_IsConstIntZero(const void* c)
{
    return int_IsZero(wuq_GetConstIntValue(c));
}

unsigned int wuq_IsConstIntOne(const void* c)
{
    return int_IsOne(wuq_GetConstIntValue(c));
}

unsigned int wuq_IsConstIntPositive(const void* c)
{
    return int_IsPositive(wuq_GetConstIntValue(c));
}

unsigned int wuq_IsConstIntAllOnes(const void* c)
{
    return int_IsAllOnes(wuq_GetConstIntValue(c));
}

// ---- Floating values ---------------------------------------------------------------------------

void* wuq_MakeConstFloat(void* cls, const float_Float_t* value)
{
    float_HashKey_t key;
    std::memset(&key, 0, sizeof key);
    float_InitHashKey(value, &key);
    unsigned int created = 0;
    hash_Entry_r* e = hash_AddStruct(wuq_ConstFloatTable, &key, &created);
    if (!created) return hash_GetEntryVal(e);
    wuq_Const_r* c = wuq_NewConstRecord(WUQ_CONST_FLOAT, cls);
    c->u.float_val = *value;
    hash_SetEntryVal(e, c);
    return c;
}

void* wuq_MakeConstFloatHost(void* cls, qp_LongDouble_t value)
{
    float_Float_t v;
    std::memset(&v, 0, sizeof v);
    float_MakeHost((uint32_t)wuq_GetClassDataBitSize(cls), value, &v);
    return wuq_MakeConstFloat(cls, &v);
}

double wuq_GetConstFloatValHost(const void* c)
{
    return (double)float_ConvertToHostFloat(wuq_GetConstFloatValue(c));
}

unsigned int wuq_IsConstFloatZero(const void* c)
{
    return float_IsZero(wuq_GetConstFloatValue(c));
}

unsigned int wuq_IsConstFloatPlusZero(const void* c)
{
    return float_IsPlusZero(wuq_GetConstFloatValue(c));
}

// ---- Addresses ---------------------------------------------------------------------------------

void* wuq_MakeConstAddr(void* cls, wuq_ConstAddrType_t base_kind, void* base, void* offset)
{
    wuq_Const_r* c = wuq_NewConstRecord(WUQ_CONST_ADDR, cls);
    if (base_kind == WUQ_CONST_ADDR_CONST) c->kind_word |= WUQ_CONST_ADDR_KIND_BIT;
    c->u.addr.base = base;
    c->u.addr.offset = offset;
    return c;
}

void* wuq_MakeConstAddrNull(void* ptr_cls)
{
    return wuq_MakeConstAddr(ptr_cls, WUQ_CONST_ADDR_CONST, wuq_MakeConstIntHost(wuq_SizeClass, 0),
                             wuq_MakeConstIntHost(wuq_PtrOffsetClass, 0));
}

void* wuq_MakeConstAddrObj(void* obj, void* ptr_cls)
{
    return wuq_MakeConstAddr(ptr_cls, WUQ_CONST_ADDR_OBJ, obj,
                             wuq_MakeConstIntHost(wuq_PtrOffsetClass, 0));
}

void* wuq_MakeConstAddrConst(void* c, void* ptr_cls)
{
    return wuq_MakeConstAddr(ptr_cls, WUQ_CONST_ADDR_CONST, c,
                             wuq_MakeConstIntHost(wuq_PtrOffsetClass, 0));
}

unsigned int wuq_IsConstAddrNull(const void* c)
{
    if (wuq_GetConstAddrKind(c) != WUQ_CONST_ADDR_CONST) return 0;
    const void* base = wuq_GetConstAddrBase(c);
    return base != nullptr && wuq_GetConstKind(base) == WUQ_CONST_INT && wuq_IsConstIntZero(base);
}

// ---- Aggregates --------------------------------------------------------------------------------

// The element count that an aggregate of the class has.
static uint64_t wuq_GetAggrClassNumElems(const void* cls)
{
    switch (wuq_GetClassName(cls)) {
    case WUQ_CLASS_ARRAY:
        return wuq_IsArrayClassLengthKnown(cls) ? wuq_GetArrayClassLength(cls) : 0;
    case WUQ_CLASS_STRUCT:
        return wuq_IsClassStructUnion(cls) ? 1 : wuq_GetClassStructNumFields(cls);
    default:
        VYQ_ICE("aggregate of a non-aggregate class");
    }
}

static void* wuq_NewConstAggrRecord(void* cls, void* const* elems, uint64_t count)
{
    uint64_t num_elems = wuq_GetAggrClassNumElems(cls);
    wuq_Const_r* c = wuq_NewConstRecord(WUQ_CONST_AGGR, cls);
    c->u.aggr.num_inits = count;
    c->u.aggr.num_elems = num_elems;
    if (count != 0) {
        void** arr = (void**)mem_NewFloatEntry(wuq_ConstAggrPool, count);
        std::memcpy(arr, elems, count * sizeof(void*));
        c->u.aggr.elems = arr;
    }
    return c;
}

void* wuq_MakeConstAggr(void* cls, void* const* elems, uint64_t count)
{
    return wuq_NewConstAggrRecord(cls, elems, count);
}

void* wuq_MakeConstAggrZero(void* cls)
{
    return wuq_NewConstAggrRecord(cls, nullptr, 0);
}

void* wuq_CopyConstAggr(const void* aggr, void* cls)
{
    const wuq_Const_r* a = (const wuq_Const_r*)aggr;
    return wuq_NewConstAggrRecord(cls, a->u.aggr.elems, a->u.aggr.num_inits);
}

// ---- Strings -----------------------------------------------------------------------------------

static unsigned char* wuq_NewStringBytes(uint64_t size)
{
    return (unsigned char*)mem_NewFloatEntry(wuq_ConstStringPool, size);
}

void* wuq_MakeConstString(void* array_cls, const void* bytes)
{
    uint64_t size = wuq_GetClassMemSize(array_cls);
    wuq_Const_r* c = wuq_NewConstRecord(WUQ_CONST_STRING, array_cls);
    c->u.str = wuq_NewStringBytes(size);
    if (size != 0) std::memcpy(c->u.str, bytes, size);
    return c;
}

void* wuq_MakeConstStringWide(const void* str, void* array_cls)
{
    uint64_t old_size = wuq_GetClassMemSize(wuq_GetConstClass(str));
    uint64_t size = wuq_GetClassMemSize(array_cls);
    VYQ_CHECK(size >= old_size, "wide string narrower than its source");
    wuq_Const_r* c = wuq_NewConstRecord(WUQ_CONST_STRING, array_cls);
    c->u.str = wuq_NewStringBytes(size);
    if (old_size != 0) std::memcpy(c->u.str, wuq_GetConstStringData(str), old_size);
    if (size > old_size) std::memset(c->u.str + old_size, 0, size - old_size);
    return c;
}

void* wuq_GetConstStringNthElem(const void* c, uint64_t n)
{
    void* cls = wuq_GetConstClass(c);
    if (!wuq_IsArrayClassLengthKnown(cls) || n >= wuq_GetArrayClassLength(cls)) return nullptr;
    void* elem = wuq_GetArrayClassElemClass(cls);
    if (wuq_GetClassDataSize(elem) > 1) return nullptr;
    int8_t byte = (int8_t)wuq_GetConstStringData(c)[n];
    return wuq_MakeConstIntHost(elem, (uint64_t)(int64_t)byte);
}

// ---- Zero and equality -------------------------------------------------------------------------

void* wuq_MakeConstZero(void* cls)
{
    switch (wuq_GetClassName(cls)) {
    case WUQ_CLASS_BOOL:
        return wuq_MakeConstBool(0);
    case WUQ_CLASS_INT:
        return wuq_MakeConstIntHost(cls, 0);
    case WUQ_CLASS_FLOAT:
        return wuq_MakeConstFloatHost(cls, 0);
    case WUQ_CLASS_PTR:
        return wuq_MakeConstAddrNull(cls);
    case WUQ_CLASS_ARRAY:
    case WUQ_CLASS_STRUCT:
        return wuq_MakeConstAggrZero(cls);
    default:
        VYQ_ICE("zero constant of a valueless class");
    }
}

unsigned int wuq_IsConstZero(const void* c)
{
    switch (wuq_GetConstKind(c)) {
    case WUQ_CONST_BOOL:
        return 0;
    case WUQ_CONST_INT:
        return wuq_IsConstIntZero(c);
    case WUQ_CONST_FLOAT:
        return wuq_IsConstFloatZero(c);
    case WUQ_CONST_ADDR:
        return wuq_IsConstAddrNull(c);
    case WUQ_CONST_AGGR:
        return wuq_GetConstAggrNumInits(c) == 0;
    case WUQ_CONST_STRING:
        return 0;
    default:
        wuq_ConstBadKind();
    }
}

static unsigned int wuq_IsConstPureZeroRec(const void* c)
{
    switch (wuq_GetConstKind(c)) {
    case WUQ_CONST_BOOL:
        return wuq_GetConstBoolValue(c) == 0;
    case WUQ_CONST_INT:
        return wuq_IsConstIntZero(c);
    case WUQ_CONST_FLOAT:
        return wuq_IsConstFloatPlusZero(c);
    case WUQ_CONST_ADDR:
        return wuq_IsConstAddrNull(c);
    case WUQ_CONST_STRING: {
        const unsigned char* s = wuq_GetConstStringData(c);
        uint64_t size = wuq_GetConstSize(c);
        for (uint64_t i = 0; i < size; i++)
            if (s[i] != 0) return 0;
        return 1;
    }
    case WUQ_CONST_AGGR: {
        uint64_t n = wuq_GetConstAggrNumInits(c);
        for (uint64_t i = 0; i < n; i++) {
            const void* e = wuq_GetConstAggrNthElem(c, i);
            // A missing element among the initialised ones reads as no value, so it is zero.
            if (e != nullptr && !wuq_IsConstPureZeroRec(e)) return 0;
        }
        return 1;
    }
    default:
        wuq_ConstBadKind();
    }
}

unsigned int wuq_IsConstPureZero(const void* c)
{
    return wuq_IsConstPureZeroRec(c);
}

// Equality of two address constants as the pointer comparison EQ_P decides it: only a
// comparison that holds counts, an undecidable one does not.
static unsigned int wuq_IsConstAddrsEQ(const void* a, const void* b)
{
    wuq_ConstAddrType_t ka = wuq_GetConstAddrKind(a), kb = wuq_GetConstAddrKind(b);
    const void* ba = wuq_GetConstAddrBase(a);
    const void* bb = wuq_GetConstAddrBase(b);
    if (ka == WUQ_CONST_ADDR_CONST && kb == WUQ_CONST_ADDR_CONST) {
        if (wuq_GetConstKind(ba) != WUQ_CONST_INT || wuq_GetConstKind(bb) != WUQ_CONST_INT)
            return 0;
        return wuq_GetConstIntZExtValue(ba) == wuq_GetConstIntZExtValue(bb);
    }
    if (ka == WUQ_CONST_ADDR_OBJ && kb == WUQ_CONST_ADDR_OBJ) {
        if (ba != bb) return 0;
        return wuq_GetConstIntSExtValue(wuq_GetConstAddrOffset(a)) ==
               wuq_GetConstIntSExtValue(wuq_GetConstAddrOffset(b));
    }
    // An object's address against an absolute one is never known to be equal.
    return 0;
}

unsigned int wuq_IsConstsEQ(const void* a, const void* b)
{
    wuq_ConstKind_t kind = wuq_GetConstKind(a);
    if (kind > WUQ_CONST_STRING) wuq_ConstBadKind();
    if (kind != wuq_GetConstKind(b)) return 0;
    void* ca = wuq_GetConstClass(a);
    void* cb = wuq_GetConstClass(b);
    if (!wuq_IsClassesEQ2(ca, cb)) return 0;
    switch (kind) {
    case WUQ_CONST_BOOL:
        return wuq_GetConstBoolValue(a) == wuq_GetConstBoolValue(b);
    case WUQ_CONST_INT:
        return int_IsEQ(wuq_GetConstIntValue(a), wuq_GetConstIntValue(b));
    case WUQ_CONST_FLOAT:
        return float_IsBitwiseEQ(wuq_GetConstFloatValue(a), wuq_GetConstFloatValue(b));
    case WUQ_CONST_ADDR:
        return wuq_IsConstAddrsEQ(a, b);
    case WUQ_CONST_AGGR: {
        if (!wuq_IsClassesEQ3(ca, cb)) return 0;
        uint64_t n = wuq_GetConstAggrNumElems(a);
        for (uint64_t i = 0; i < n; i++) {
            const void* ea = wuq_GetConstAggrNthElem(a, i);
            const void* eb = wuq_GetConstAggrNthElem(b, i);
            if (ea == nullptr || eb == nullptr) {
                if (ea != eb) return 0;
            } else if (!wuq_IsConstsEQ(ea, eb)) {
                return 0;
            }
        }
        return 1;
    }
    case WUQ_CONST_STRING: {
        if (!wuq_IsClassesEQ3(ca, cb)) return 0;
        if (wuq_GetClassDataSize(wuq_GetArrayClassElemClass(ca)) != 1) return 0;
        uint64_t size = wuq_GetConstSize(a);
        return size == 0 ||
               std::memcmp(wuq_GetConstStringData(a), wuq_GetConstStringData(b), size) == 0;
    }
    default:
        wuq_ConstBadKind();
    }
}

// ---- Typed constants ---------------------------------------------------------------------------

void* wuq_DefineConstClass(const void* typed)
{
    unsigned int bytes = const_GetSize(typed) / 8;
    switch (const_GetType(typed)) {
    case const_TYPE_FLOAT:
        return wuq_FindClassFloat(bytes);
    case const_TYPE_ADDR:
        if (const_GetAddrBaseType(typed) == const_ADDR_BASE_OBJ && bytes == 8)
            return wuq_GetPointerClass(((const wuq_Obj_r*)const_GetAddrBase(typed))->cls);
        return wuq_FindClassInt(bytes, 0);
    case const_TYPE_INT:
        return wuq_FindClassInt(bytes, 0);
    case const_TYPE_BOOL:
        return wuq_BoolClass;
    default:
        VYQ_ICE("typed constant of unknown type");
    }
}

void* wuq_ConvConstET(const void* c)
{
    unsigned int bits = (unsigned int)wuq_GetClassDataBitSize(wuq_GetConstClass(c));
    switch (wuq_GetConstKind(c)) {
    case WUQ_CONST_BOOL:
        return const_MakeBoolConst(wuq_GetConstBoolValue(c));
    case WUQ_CONST_INT:
        return const_MakeIntConst(bits, wuq_GetConstIntZExtValue(c));
    case WUQ_CONST_FLOAT:
        return const_MakeFloatConst(bits, wuq_GetConstFloatValue(c));
    case WUQ_CONST_ADDR: {
        void* offset = wuq_ConvConstET(wuq_GetConstAddrOffset(c));
        if (wuq_GetConstAddrKind(c) == WUQ_CONST_ADDR_OBJ)
            return const_MakeAddrConst(bits, wuq_GetConstAddrBase(c), offset, const_ADDR_BASE_OBJ);
        return const_MakeAddrConst(bits, wuq_ConvConstET(wuq_GetConstAddrBase(c)), offset,
                                   const_ADDR_BASE_CONST);
    }
    default:
        VYQ_ICE("constant kind without a typed form");
    }
}
