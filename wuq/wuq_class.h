// Classes (types) of wuq: the class record, the base classes, pointer, array and function classes,
// their sharing, and the size, alignment and naming queries that work on every kind.
#ifndef VYQ_WUQ_WUQ_CLASS_H
#define VYQ_WUQ_WUQ_CLASS_H

#include <cstddef>
#include <cstdint>

#include "support/list.h"

// The kind of a class, four bits of its mark word.
enum wuq_ClassName_t : unsigned int {
    WUQ_CLASS_VOID = 0,
    WUQ_CLASS_BOOL = 1,
    WUQ_CLASS_INT = 2,
    WUQ_CLASS_FLOAT = 3,
    WUQ_CLASS_PTR = 4,
    WUQ_CLASS_ARRAY = 5,
    WUQ_CLASS_UNUSED = 6, // treated as invalid everywhere
    WUQ_CLASS_STRUCT = 7,
    WUQ_CLASS_FUNC = 8,
};

// Calling kind of a function class.
typedef unsigned int wuq_FuncType_r;
enum : unsigned int {
    WUQ_FUNC_SIMPLE = 0,
    WUQ_FUNC_VARARG = 1,
    WUQ_FUNC_KR = 2,
    WUQ_FUNC_KR_VARARG = 3,
};

// Mark word of a class.
#define WUQ_CLASS_PAD_SHIFT 27
#define WUQ_CLASS_PAD_MASK (0x1fu << 27) // memory size minus data size
#define WUQ_CLASS_KIND_SHIFT 23
#define WUQ_CLASS_KIND_MASK (0xfu << 23)
#define WUQ_CLASS_PACKED_NUM (1u << 22) // owned by the persistence
#define WUQ_CLASS_SIGNED (1u << 21)
#define WUQ_CLASS_VECTOR (1u << 18) // structures the lowering makes for vector values

// Shape word of a function class (low 32 bits).
#define WUQ_FUNC_NPARAMS_SHIFT 16
#define WUQ_FUNC_KIND_SHIFT 14
#define WUQ_FUNC_KIND_MASK (3u << 14)

struct wuq_Class_r {
    wuq_Class_r* ptr_class;   // the shared pointer class to this class, or null
    wuq_Class_r* array_class; // the shared unknown-length array class of this element, or null
    uint64_t data_size;       // bytes
    uint32_t marks;
    int32_t align; // bytes
    // pointer: pointed-to class; array: element; function: return class; struct: name;
    // the sixteen base classes: their number
    void* ref1;
    // array: length object of a variable-length array; function: first parameter; struct: fields
    void* ref2;
    // array: length * 2 + 1 when known, else 0; function and struct: a 32-bit word
    uint64_t shape;
    list_Unit_r* inh; // base classes of a structure
    void* module;     // wuq_CurrentModule when made
    int32_t struct_num;
    int32_t pack_num;
};
static_assert(offsetof(wuq_Class_r, data_size) == 16 && offsetof(wuq_Class_r, marks) == 24 &&
                  offsetof(wuq_Class_r, align) == 28 && offsetof(wuq_Class_r, ref1) == 32 &&
                  offsetof(wuq_Class_r, ref2) == 40 && offsetof(wuq_Class_r, shape) == 48 &&
                  offsetof(wuq_Class_r, inh) == 56 && offsetof(wuq_Class_r, module) == 64 &&
                  offsetof(wuq_Class_r, struct_num) == 72 && sizeof(wuq_Class_r) == 80,
              "class fields in their fixed order");

// A parameter of a function class.
struct wuq_Param_r {
    wuq_Param_r* next;
    wuq_Class_r* cls;
};
static_assert(sizeof(wuq_Param_r) == 16, "parameter record");

// ---- Base classes ----
extern void* wuq_VoidClass;
extern void* wuq_BoolClass;
extern void* wuq_SInt8Class;
extern void* wuq_UInt8Class;
extern void* wuq_SInt16Class;
extern void* wuq_UInt16Class;
extern void* wuq_SInt32Class;
extern void* wuq_UInt32Class;
extern void* wuq_SInt64Class;
extern void* wuq_UInt64Class;
extern void* wuq_SInt128Class;
extern void* wuq_UInt128Class;
extern void* wuq_Float32Class;
extern void* wuq_Float64Class;
extern void* wuq_Float80Class;
extern void* wuq_Float128Class;
extern void* wuq_VoidPtrClass;
extern void* wuq_ByteClass;
extern void* wuq_BytePtrClass;
extern void* wuq_SSizeClass;
extern void* wuq_PtrDiffClass;
extern void* wuq_PtrOffsetClass;
extern void* wuq_SizeClass;
extern void* wuq_VoidFuncClass;
extern void* wuq_VoidFuncPtrClass;
extern void* wuq_SChar_class;
extern void* wuq_UChar_class;
extern void* wuq_SShort_class;
extern void* wuq_UShort_class;
extern void* wuq_SInt_class;
extern void* wuq_UInt_class;
extern void* wuq_SLong_class;
extern void* wuq_ULong_class;
extern void* wuq_SLonglong_class;
extern void* wuq_ULonglong_class;
extern void* wuq_Float_class;
extern void* wuq_Double_class;
extern void* wuq_Longdouble_class;
extern void* wuq_VaListClass;

// Makes the base classes; wuq_Init calls it once the class pools and the array-class table exist.
void wuq_InitBaseClasses();
void* wuq_FindClassInt(unsigned size, int is_signed);
void* wuq_FindClassFloat(unsigned size);

// ---- Common queries (inline: every phase asks them) ----
inline wuq_ClassName_t wuq_GetClassName(const void* cls)
{
    return (wuq_ClassName_t)((((const wuq_Class_r*)cls)->marks & WUQ_CLASS_KIND_MASK) >>
                             WUQ_CLASS_KIND_SHIFT);
}
inline uint64_t wuq_GetClassDataSize(const void* cls)
{
    return ((const wuq_Class_r*)cls)->data_size;
}
inline uint64_t wuq_GetClassDataBitSize(const void* cls)
{
    return ((const wuq_Class_r*)cls)->data_size * 8;
}
inline uint64_t wuq_GetClassMemSize(const void* cls)
{
    const wuq_Class_r* c = (const wuq_Class_r*)cls;
    return c->data_size + ((c->marks & WUQ_CLASS_PAD_MASK) >> WUQ_CLASS_PAD_SHIFT);
}
inline int32_t wuq_GetClassAlign(const void* cls)
{
    return ((const wuq_Class_r*)cls)->align;
}
inline void wuq_SetClassAlign(void* cls, int32_t align)
{
    ((wuq_Class_r*)cls)->align = align;
}
// Booleans, integers, floating values and pointers: the classes a single register can hold.
inline bool wuq_IsClassScalar(const void* cls)
{
    switch (wuq_GetClassName(cls)) {
    case WUQ_CLASS_BOOL:
    case WUQ_CLASS_INT:
    case WUQ_CLASS_FLOAT:
    case WUQ_CLASS_PTR:
        return true;
    default:
        return false;
    }
}
// Integer classes: the signed mark.
inline unsigned int wuq_IsClassSigned(const void* cls)
{
    return (((const wuq_Class_r*)cls)->marks & WUQ_CLASS_SIGNED) != 0;
}
// Structures made for vector values.
inline unsigned int wuq_IsClassVector(const void* cls)
{
    return (((const wuq_Class_r*)cls)->marks & WUQ_CLASS_VECTOR) != 0;
}
void wuq_SetClassVector(void* cls, unsigned int flag);

// The difference to the data size must lie in 0-31; anything else is an internal error.
void wuq_SetClassMemSize(void* cls, uint64_t size);
const char* wuq_GetClassNameString(const void* cls);
const char* wuq_GetClassSymbolName(const void* cls);
const char* wuq_GetClassSymbolNameString(const void* cls);
void* wuq_GetClassBaseClass(const void* cls);
void wuq_SetClassBaseClass(void* cls, void* base);
unsigned int wuq_IsClassSizeDefined(const void* cls);
unsigned int wuq_IsClassEmptyStruct(const void* cls);
unsigned int wuq_IsStructClassWithNoRealFields(const void* cls);
unsigned int wuq_IsClassSizeKnownDynamic(const void* cls);

// ---- Pointers ----
void* wuq_NewPointerClass(void* base);
void* wuq_GetPointerClass(void* base);
inline void* wuq_GetPointerClassRef(const void* cls)
{
    return ((const wuq_Class_r*)cls)->ptr_class;
}
inline void* wuq_GetPointerClassBaseClass(const void* ptr)
{
    return ((const wuq_Class_r*)ptr)->ref1;
}
inline void* wuq_GetDataPointerClassBaseClass(const void* ptr)
{
    return ((const wuq_Class_r*)ptr)->ref1;
}
void* wuq_SetPointerClassBaseClass(void* ptr, void* base);
unsigned int wuq_IsValidPointerBaseClass(const void* cls);

// ---- Arrays ----
void* wuq_NewClassArray(void* elem, uint64_t length);
void* wuq_GetArrayClass(void* elem);
void* wuq_NewKnownLengthArrayClassUnsafe(void* elem, uint64_t length);
void* wuq_NewUnknownLengthArrayClassUnsafe(void* elem);
void wuq_AddArrayClassRefIntoArrayElemClass(void* array);
void wuq_ChangeArrayClassElemClass(void* array, void* elem);
void* wuq_NewClassVLA(void* elem, void* lenobj);
void wuq_SetVLAClassDimensionObj(void* array, void* lenobj);
inline void* wuq_GetArrayClassElemClass(const void* array)
{
    return ((const wuq_Class_r*)array)->ref1;
}
// The length object of a variable-length array level, or null.
inline void* wuq_GetArrayClassLengthObj(const void* array)
{
    return ((const wuq_Class_r*)array)->ref2;
}
// The length of a known-length array level (0 otherwise).
inline uint64_t wuq_GetArrayClassLength(const void* array)
{
    return ((const wuq_Class_r*)array)->shape >> 1;
}
inline unsigned int wuq_IsArrayClassLengthKnown(const void* array)
{
    return (((const wuq_Class_r*)array)->shape & 1) != 0;
}
unsigned int wuq_IsValidArrayElemClass(const void* cls);
unsigned int wuq_IsClassArraySizeKnown(const void* cls);
unsigned int wuq_IsClassVLA(const void* cls);
void* wuq_FindClassArrayBaseClass(const void* array);
unsigned int wuq_FindClassArrayDimNumber(const void* array);
uint64_t wuq_FindClassArrayElemNumber(const void* array);
void* wuq_GetArrayClassBaseElemClass(const void* array, unsigned int* out_dims);

// ---- Functions ----
void* wuq_NewClassFunc(void* ret, wuq_FuncType_r kind);
void* wuq_NewParam(void* func, void* cls, void* after);
inline void* wuq_GetClassFuncFirstParam(const void* func)
{
    return ((const wuq_Class_r*)func)->ref2;
}
inline void* wuq_GetClassFuncNextParam(const void* param)
{
    return ((const wuq_Param_r*)param)->next;
}
inline void* wuq_GetParamClass(const void* param)
{
    return ((const wuq_Param_r*)param)->cls;
}
inline void wuq_SetParamClass(void* param, void* cls)
{
    ((wuq_Param_r*)param)->cls = (wuq_Class_r*)cls;
}
inline unsigned int wuq_GetClassFuncNumParams(const void* func)
{
    return (uint32_t)((const wuq_Class_r*)func)->shape >> WUQ_FUNC_NPARAMS_SHIFT;
}
inline wuq_FuncType_r wuq_GetClassFuncType(const void* func)
{
    return ((uint32_t)((const wuq_Class_r*)func)->shape & WUQ_FUNC_KIND_MASK) >>
           WUQ_FUNC_KIND_SHIFT;
}
inline unsigned int wuq_IsClassFuncSimple(const void* func)
{
    return wuq_GetClassFuncType(func) == WUQ_FUNC_SIMPLE;
}
inline unsigned int wuq_IsClassFuncVararg(const void* func)
{
    return (wuq_GetClassFuncType(func) & WUQ_FUNC_VARARG) != 0;
}
inline unsigned int wuq_IsClassFuncKR(const void* func)
{
    return (wuq_GetClassFuncType(func) & WUQ_FUNC_KR) != 0;
}
inline void* wuq_GetFunctionClassReturnClass(const void* func)
{
    return ((const wuq_Class_r*)func)->ref1;
}
unsigned int wuq_IsValidReturnClass(const void* cls);
unsigned int wuq_IsValidParamClass(const void* cls);

#endif
