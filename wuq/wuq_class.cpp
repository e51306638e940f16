// Classes (types) of wuq: the class record, the base classes, pointer, array and function classes,
// their sharing, and the size, alignment and naming queries that work on every kind.
#include "wuq/wuq_class.h"

#include <cstring>

#include "qvt2wuq/wuqlower.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/mem_manager.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_struct.h"

#ifdef VYQ_FRIMO32
static constexpr uint64_t wuq_PtrSize = 4;
static constexpr int32_t wuq_Float128Align = 8;
#else
static constexpr uint64_t wuq_PtrSize = 8;
static constexpr int32_t wuq_Float128Align = 16;
#endif

void* wuq_VoidClass = nullptr;
void* wuq_BoolClass = nullptr;
void* wuq_SInt8Class = nullptr;
void* wuq_UInt8Class = nullptr;
void* wuq_SInt16Class = nullptr;
void* wuq_UInt16Class = nullptr;
void* wuq_SInt32Class = nullptr;
void* wuq_UInt32Class = nullptr;
void* wuq_SInt64Class = nullptr;
void* wuq_UInt64Class = nullptr;
void* wuq_SInt128Class = nullptr;
void* wuq_UInt128Class = nullptr;
void* wuq_Float32Class = nullptr;
void* wuq_Float64Class = nullptr;
void* wuq_Float80Class = nullptr;
void* wuq_Float128Class = nullptr;
void* wuq_VoidPtrClass = nullptr;
void* wuq_ByteClass = nullptr;
void* wuq_BytePtrClass = nullptr;
void* wuq_SSizeClass = nullptr;
void* wuq_PtrDiffClass = nullptr;
void* wuq_PtrOffsetClass = nullptr;
void* wuq_SizeClass = nullptr;
void* wuq_VoidFuncClass = nullptr;
void* wuq_VoidFuncPtrClass = nullptr;
void* wuq_SChar_class = nullptr;
void* wuq_UChar_class = nullptr;
void* wuq_SShort_class = nullptr;
void* wuq_UShort_class = nullptr;
void* wuq_SInt_class = nullptr;
void* wuq_UInt_class = nullptr;
void* wuq_SLong_class = nullptr;
void* wuq_ULong_class = nullptr;
void* wuq_SLonglong_class = nullptr;
void* wuq_ULonglong_class = nullptr;
void* wuq_Float_class = nullptr;
void* wuq_Double_class = nullptr;
void* wuq_Longdouble_class = nullptr;
void* wuq_VaListClass = nullptr;

// The key of the known-length array table.
struct wuq_ArrayKey_r {
    void* elem;
    uint64_t length;
};
static_assert(sizeof(wuq_ArrayKey_r) == 16, "array-class key is 16 bytes");

// ---- Constructors
// ----------------------------------------------------------------------------------

static wuq_Class_r* wuq_NewClass(wuq_ClassName_t kind)
{
    wuq_Class_r* c = (wuq_Class_r*)mem_NewEntry(wuq_ContextInfo.class_pool);
    std::memset(c, 0, sizeof *c);
    c->marks = kind << WUQ_CLASS_KIND_SHIFT;
    c->module = wuq_CurrentModule;
    return c;
}

static wuq_Class_r* wuq_NewClassInt(unsigned size, int is_signed)
{
    wuq_Class_r* c = wuq_NewClass(WUQ_CLASS_INT);
    c->data_size = size;
    c->align = (int32_t)size;
    if (is_signed) c->marks |= WUQ_CLASS_SIGNED;
    return c;
}

static wuq_Class_r* wuq_NewClassFloat(unsigned size)
{
    wuq_Class_r* c = wuq_NewClass(WUQ_CLASS_FLOAT);
    c->data_size = size;
    c->align = (int32_t)size;
    return c;
}

static void wuq_SetBaseNumber(wuq_Class_r* c, unsigned num)
{
    c->ref1 = (void*)(uintptr_t)num;
}

void wuq_InitBaseClasses()
{
    wuq_Class_r* c;
    c = wuq_NewClass(WUQ_CLASS_VOID);
    wuq_SetBaseNumber(c, 0);
    wuq_VoidClass = c;
    c = wuq_NewClass(WUQ_CLASS_BOOL);
    wuq_SetBaseNumber(c, 1);
    wuq_BoolClass = c;

    static void** const ints[10] = {
        &wuq_SInt8Class,  &wuq_UInt8Class,  &wuq_SInt16Class, &wuq_UInt16Class,  &wuq_SInt32Class,
        &wuq_UInt32Class, &wuq_SInt64Class, &wuq_UInt64Class, &wuq_SInt128Class, &wuq_UInt128Class};
    for (unsigned i = 0; i < 10; i++) {
        c = wuq_NewClassInt(1u << (i / 2), (i & 1) == 0);
        wuq_SetBaseNumber(c, 2 + i);
        *ints[i] = c;
    }
    c = wuq_NewClassFloat(4);
    wuq_SetBaseNumber(c, 12);
    wuq_Float32Class = c;
    c = wuq_NewClassFloat(8);
    wuq_SetBaseNumber(c, 13);
    wuq_Float64Class = c;
    c = wuq_NewClassFloat(10);
    c->align = 16;
    c->marks |= 6u << WUQ_CLASS_PAD_SHIFT; // memory size 16
    wuq_SetBaseNumber(c, 14);
    wuq_Float80Class = c;
    c = wuq_NewClassFloat(16);
    c->align = wuq_Float128Align;
    wuq_SetBaseNumber(c, 15);
    wuq_Float128Class = c;

    wuq_VoidPtrClass = wuq_GetPointerClass(wuq_VoidClass);
    wuq_ByteClass = wuq_UInt8Class;
    wuq_BytePtrClass = wuq_GetPointerClass(wuq_UInt8Class);
#ifdef VYQ_FRIMO32
    wuq_SSizeClass = wuq_PtrDiffClass = wuq_PtrOffsetClass = wuq_SInt32Class;
    wuq_SizeClass = wuq_UInt32Class;
#else
    wuq_SSizeClass = wuq_PtrDiffClass = wuq_PtrOffsetClass = wuq_SInt64Class;
    wuq_SizeClass = wuq_UInt64Class;
#endif
    c = (wuq_Class_r*)wuq_NewClassFunc(wuq_VoidClass, WUQ_FUNC_SIMPLE);
    wuq_VoidFuncClass = c;
    wuq_VoidFuncPtrClass = wuq_GetPointerClass(c);
    wuq_SChar_class = wuq_SInt8Class;
    wuq_UChar_class = wuq_UInt8Class;
    wuq_SShort_class = wuq_SInt16Class;
    wuq_UShort_class = wuq_UInt16Class;
    wuq_SInt_class = wuq_SInt32Class;
    wuq_UInt_class = wuq_UInt32Class;
#ifdef VYQ_FRIMO32
    wuq_SLong_class = wuq_SInt32Class;
    wuq_ULong_class = wuq_UInt32Class;
#else
    wuq_SLong_class = wuq_SInt64Class;
    wuq_ULong_class = wuq_UInt64Class;
#endif
    wuq_SLonglong_class = wuq_SInt64Class;
    wuq_ULonglong_class = wuq_UInt64Class;
    wuq_Float_class = wuq_Float32Class;
    wuq_Double_class = wuq_Float64Class;
    wuq_Longdouble_class = wuq_Float128Class;
    wuq_VaListClass = wuq_GetPointerClass(wuqlower_GetCharClass());
}

void* wuq_FindClassInt(unsigned size, int is_signed)
{
    int s = is_signed ? 1 : 0;
    switch (size) {
    case 1:
        return s ? wuq_SInt8Class : wuq_UInt8Class;
    case 2:
        return s ? wuq_SInt16Class : wuq_UInt16Class;
    case 4:
        return s ? wuq_SInt32Class : wuq_UInt32Class;
    case 8:
        return s ? wuq_SInt64Class : wuq_UInt64Class;
    case 16:
        return s ? wuq_SInt128Class : wuq_UInt128Class;
    default:
        VYQ_ICE("no integer class of that size");
    }
}

void* wuq_FindClassFloat(unsigned size)
{
    switch (size) {
    case 4:
        return wuq_Float32Class;
    case 8:
        return wuq_Float64Class;
    case 10:
        return wuq_Float80Class;
    case 16:
        return wuq_Float128Class;
    default:
        VYQ_ICE("no floating class of that size");
    }
}

// ---- Common queries
// --------------------------------------------------------------------------------

void wuq_SetClassVector(void* cls, unsigned int flag)
{
    wuq_Class_r* c = (wuq_Class_r*)cls;
    c->marks = flag ? (c->marks | WUQ_CLASS_VECTOR) : (c->marks & ~WUQ_CLASS_VECTOR);
}

void wuq_SetClassMemSize(void* cls, uint64_t size)
{
    wuq_Class_r* c = (wuq_Class_r*)cls;
    // A padding outside the five bits would spill into the kind.
    VYQ_CHECK(size >= c->data_size && size - c->data_size <= 31,
              "class padding outside 0 to 31 bytes");
    c->marks =
        (c->marks & ~WUQ_CLASS_PAD_MASK) | ((uint32_t)(size - c->data_size) << WUQ_CLASS_PAD_SHIFT);
}

const char* wuq_GetClassNameString(const void* cls)
{
    static const char* const names[9] = {"void",  "bool",    "integer", "float",   "pointer",
                                         "array", "unknown", "struct",  "function"};
    wuq_ClassName_t k = wuq_GetClassName(cls);
    return k < 9 ? names[k] : "unknown";
}

const char* wuq_GetClassSymbolName(const void* cls)
{
    const wuq_Class_r* c = (const wuq_Class_r*)cls;
    return wuq_GetClassName(c) == WUQ_CLASS_STRUCT ? (const char*)c->ref1 : nullptr;
}

const char* wuq_GetClassSymbolNameString(const void* cls)
{
    const char* n = wuq_GetClassSymbolName(cls);
    return n != nullptr ? n : "";
}

void* wuq_GetClassBaseClass(const void* cls)
{
    switch (wuq_GetClassName(cls)) {
    case WUQ_CLASS_VOID:
    case WUQ_CLASS_BOOL:
    case WUQ_CLASS_INT:
    case WUQ_CLASS_FLOAT:
    case WUQ_CLASS_STRUCT:
        return (void*)cls;
    case WUQ_CLASS_PTR:
    case WUQ_CLASS_ARRAY:
    case WUQ_CLASS_FUNC:
        return ((const wuq_Class_r*)cls)->ref1;
    default:
        VYQ_ICE("base class of a kind without one");
    }
}

void wuq_SetClassBaseClass(void* cls, void* base)
{
    switch (wuq_GetClassName(cls)) {
    case WUQ_CLASS_PTR:
    case WUQ_CLASS_ARRAY:
    case WUQ_CLASS_FUNC:
        ((wuq_Class_r*)cls)->ref1 = base;
        return;
    default:
        VYQ_ICE("base class set on a kind without one");
    }
}

unsigned int wuq_IsClassSizeDefined(const void* cls)
{
    if (!wuq_IsClassVLA(cls) && wuq_GetClassDataSize(cls) != 0) return 1;
    return wuq_IsClassEmptyStruct(cls) || wuq_IsStructClassWithNoRealFields(cls);
}

unsigned int wuq_IsClassEmptyStruct(const void* cls)
{
    return wuq_GetClassName(cls) == WUQ_CLASS_STRUCT && wuq_GetClassStructNumFields(cls) == 0;
}

unsigned int wuq_IsStructClassWithNoRealFields(const void* cls)
{
    if (wuq_GetClassName(cls) != WUQ_CLASS_STRUCT) return 0;
    unsigned n = wuq_GetClassStructNumFields(cls);
    // A structure whose count was raised by wuq_NewField but has no body yet has no array.
    if (n != 0 && ((const wuq_Class_r*)cls)->ref2 == nullptr) return 0;
    for (unsigned i = 0; i < n; i++)
        if (!wuq_IsStructClassWithNoRealFields(
                wuq_GetFieldClass(wuq_GetClassStructNthField(cls, i))))
            return 0;
    return 1;
}

unsigned int wuq_IsClassSizeKnownDynamic(const void* cls)
{
    for (;;) {
        if (wuq_IsClassSizeDefined(cls)) return 1;
        if (wuq_GetClassName(cls) != WUQ_CLASS_ARRAY) return 0;
        if (!wuq_IsArrayClassLengthKnown(cls) && wuq_GetArrayClassLengthObj(cls) == nullptr)
            return 0;
        cls = wuq_GetArrayClassElemClass(cls);
    }
}

// ---- Pointers
// --------------------------------------------------------------------------------------

void* wuq_NewPointerClass(void* base)
{
    wuq_Class_r* c = wuq_NewClass(WUQ_CLASS_PTR);
    c->data_size = wuq_PtrSize;
    c->align = (int32_t)wuq_PtrSize;
    c->ref1 = base;
    return c;
}

void* wuq_GetPointerClass(void* base)
{
    wuq_Class_r* b = (wuq_Class_r*)base;
    if (b->ptr_class == nullptr) b->ptr_class = (wuq_Class_r*)wuq_NewPointerClass(base);
    return b->ptr_class;
}

void* wuq_SetPointerClassBaseClass(void* ptr, void* base)
{
    wuq_Class_r* p = (wuq_Class_r*)ptr;
    wuq_Class_r* old = (wuq_Class_r*)p->ref1;
    if (old == base) return ptr;
    if (old != nullptr && old->ptr_class == p) old->ptr_class = nullptr;
    ((wuq_Class_r*)base)->ptr_class = p;
    p->ref1 = base;
    return ptr;
}

unsigned int wuq_IsValidPointerBaseClass(const void* cls)
{
    return wuq_GetClassName(cls) != WUQ_CLASS_BOOL;
}

// ---- Arrays
// ----------------------------------------------------------------------------------------

// The data size of a known-length array of elem.
static uint64_t wuq_CalcArrayDataSize(const void* elem, uint64_t length)
{
    if (wuq_IsClassVLA(elem)) return 0;
    return length * wuq_GetClassMemSize(elem);
}

static wuq_Class_r* wuq_NewArrayRecord(void* elem)
{
    wuq_Class_r* c = wuq_NewClass(WUQ_CLASS_ARRAY);
    c->ref1 = elem;
    c->align = wuq_GetClassAlign(elem);
    return c;
}

void* wuq_NewKnownLengthArrayClassUnsafe(void* elem, uint64_t length)
{
    wuq_Class_r* c = wuq_NewArrayRecord(elem);
    c->data_size = wuq_CalcArrayDataSize(elem, length);
    c->shape = length * 2 + 1;
    return c;
}

void* wuq_NewClassArray(void* elem, uint64_t length)
{
    wuq_ArrayKey_r key = {elem, length};
    unsigned int created = 0;
    hash_Entry_r* e = hash_AddStruct(wuq_ContextInfo.array_class_table, &key, &created);
    if (!created) return hash_GetEntryVal(e);
    void* c = wuq_NewKnownLengthArrayClassUnsafe(elem, length);
    hash_SetEntryVal(e, c);
    return c;
}

void* wuq_NewUnknownLengthArrayClassUnsafe(void* elem)
{
    return wuq_NewArrayRecord(elem);
}

void* wuq_GetArrayClass(void* elem)
{
    wuq_Class_r* e = (wuq_Class_r*)elem;
    if (e->array_class == nullptr) e->array_class = wuq_NewArrayRecord(elem);
    return e->array_class;
}

void wuq_AddArrayClassRefIntoArrayElemClass(void* array)
{
    wuq_Class_r* a = (wuq_Class_r*)array;
    wuq_Class_r* elem = (wuq_Class_r*)a->ref1;
    if (wuq_IsArrayClassLengthKnown(a)) {
        wuq_ArrayKey_r key = {elem, wuq_GetArrayClassLength(a)};
        hash_SetEntryVal(hash_AddStruct(wuq_ContextInfo.array_class_table, &key, nullptr), a);
    } else if (a->ref2 == nullptr) {
        elem->array_class = a;
    }
}

void wuq_ChangeArrayClassElemClass(void* array, void* elem)
{
    wuq_Class_r* a = (wuq_Class_r*)array;
    a->ref1 = elem;
    a->align = wuq_GetClassAlign(elem);
    if (wuq_IsArrayClassLengthKnown(a))
        a->data_size = wuq_CalcArrayDataSize(elem, wuq_GetArrayClassLength(a));
}

void wuq_SetVLAClassDimensionObj(void* array, void* lenobj)
{
    ((wuq_Class_r*)array)->ref2 = lenobj;
    wuq_Obj_r* o = (wuq_Obj_r*)lenobj;
    o->vla_class = array;
    o->marks_c |= WUQ_OBJC_VLA_LENGTH;
    o->marks_d |= WUQ_OBJD_READ;
}

void* wuq_NewClassVLA(void* elem, void* lenobj)
{
    wuq_Class_r* c = wuq_NewArrayRecord(elem);
    if (lenobj != nullptr) wuq_SetVLAClassDimensionObj(c, lenobj);
    return c;
}

unsigned int wuq_IsValidArrayElemClass(const void* cls)
{
    wuq_ClassName_t k = wuq_GetClassName(cls);
    return k != WUQ_CLASS_VOID && k != WUQ_CLASS_BOOL && k != WUQ_CLASS_FUNC;
}

unsigned int wuq_IsClassArraySizeKnown(const void* cls)
{
    for (; wuq_GetClassName(cls) == WUQ_CLASS_ARRAY; cls = wuq_GetArrayClassElemClass(cls))
        if (!wuq_IsArrayClassLengthKnown(cls)) return 0;
    return 1;
}

unsigned int wuq_IsClassVLA(const void* cls)
{
    for (; wuq_GetClassName(cls) == WUQ_CLASS_ARRAY; cls = wuq_GetArrayClassElemClass(cls))
        if (wuq_GetArrayClassLengthObj(cls) != nullptr) return 1;
    return 0;
}

void* wuq_GetArrayClassBaseElemClass(const void* array, unsigned int* out_dims)
{
    unsigned dims = 0;
    for (; wuq_GetClassName(array) == WUQ_CLASS_ARRAY; array = wuq_GetArrayClassElemClass(array))
        dims++;
    if (out_dims != nullptr) *out_dims = dims;
    return (void*)array;
}

void* wuq_FindClassArrayBaseClass(const void* array)
{
    return wuq_GetArrayClassBaseElemClass(array, nullptr);
}

unsigned int wuq_FindClassArrayDimNumber(const void* array)
{
    unsigned dims = 0;
    wuq_GetArrayClassBaseElemClass(array, &dims);
    return dims;
}

uint64_t wuq_FindClassArrayElemNumber(const void* array)
{
    uint64_t n = 1;
    for (; wuq_GetClassName(array) == WUQ_CLASS_ARRAY; array = wuq_GetArrayClassElemClass(array))
        n *= wuq_GetArrayClassLength(array);
    return n;
}

// ---- Functions
// -------------------------------------------------------------------------------------

void* wuq_NewClassFunc(void* ret, wuq_FuncType_r kind)
{
    wuq_Class_r* c = wuq_NewClass(WUQ_CLASS_FUNC);
    c->align = 4;
    c->ref1 = ret;
    c->shape = (kind << WUQ_FUNC_KIND_SHIFT) & WUQ_FUNC_KIND_MASK;
    return c;
}

void* wuq_NewParam(void* func, void* cls, void* after)
{
    wuq_Class_r* f = (wuq_Class_r*)func;
    wuq_Param_r* p = (wuq_Param_r*)mem_NewEntry(wuq_ContextInfo.param_pool);
    p->next = nullptr;
    p->cls = (wuq_Class_r*)cls;
    uint32_t shape = (uint32_t)f->shape;
    uint32_t n = ((shape >> WUQ_FUNC_NPARAMS_SHIFT) + 1) & 0xffffu;
    f->shape = (shape & 0xffffu) | (n << WUQ_FUNC_NPARAMS_SHIFT);
    if (after != nullptr)
        ((wuq_Param_r*)after)->next = p;
    else
        f->ref2 = p;
    return p;
}

unsigned int wuq_IsValidReturnClass(const void* cls)
{
    wuq_ClassName_t k = wuq_GetClassName(cls);
    return k != WUQ_CLASS_BOOL && k != WUQ_CLASS_FUNC;
}

unsigned int wuq_IsValidParamClass(const void* cls)
{
    return wuq_IsValidArrayElemClass(cls);
}
