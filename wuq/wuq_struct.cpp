// Structure classes of wuq: structures and unions with their fields and bit-fields, the C++
// base-class lists, the three levels of class equality and the queries over nested aggregates.
#include "wuq/wuq_struct.h"

#include <cstring>

#include "support/ice.h"
#include "support/mem_manager.h"
#include "wuq/wuq_context.h"

#ifdef VYQ_FRIMO32
// frimo has no packed mark and keeps the signed mark where frimo64 keeps the packed one.
#define WUQ_FIELD_SIGNED (1u << 14)
#else
#define WUQ_FIELD_PACKED (1u << 14)
#define WUQ_FIELD_SIGNED (1u << 13)
#endif

// A copy of a name in the context's name memory; null stays null.
static const char* wuq_CopyName(const char* name)
{
    if (name == nullptr) return nullptr;
    size_t len = std::strlen(name) + 1;
    char* copy = (char*)mem_NewFloatEntry(wuq_ContextInfo.name_mem, len);
    std::memcpy(copy, name, len);
    return copy;
}

static void wuq_SetShapeBit(void* st, uint32_t bit, unsigned int flag)
{
    wuq_Class_r* c = (wuq_Class_r*)st;
    c->shape = flag ? (c->shape | bit) : (c->shape & ~(uint64_t)bit);
}

static void wuq_SetNumFields(wuq_Class_r* c, unsigned n)
{
    uint32_t shape = (uint32_t)c->shape & ~WUQ_STRUCT_NFIELDS_MASK;
    c->shape = shape | ((n & 0xffffu) << WUQ_STRUCT_NFIELDS_SHIFT);
}

// ---- Structures
// ------------------------------------------------------------------------------------

void* wuq_NewClassStruct(const char* name, int is_union, uint64_t size)
{
    wuq_Class_r* c = (wuq_Class_r*)mem_NewEntry(wuq_ContextInfo.struct_class_pool);
    std::memset(c, 0, sizeof *c);
    c->marks = WUQ_CLASS_STRUCT << WUQ_CLASS_KIND_SHIFT;
    c->module = wuq_CurrentModule;
    c->ref1 = (void*)wuq_CopyName(name);
    c->data_size = size;
    c->align = 1;
    if (is_union) c->shape = WUQ_STRUCT_UNION;
    c->struct_num = (int32_t)wuq_ContextInfo.struct_class_counter++;
    c->pack_num = -2;
    return c;
}

void wuq_SetClassStructBody(void* st, void* const* fields, unsigned n)
{
    wuq_Class_r* c = (wuq_Class_r*)st;
    void** body = nullptr;
    if (n != 0) {
        body = (void**)mem_NewFloatEntry(wuq_ContextInfo.struct_body_mem, n);
        std::memcpy(body, fields, n * sizeof(void*));
    }
    c->ref2 = body;
    wuq_SetNumFields(c, n);
}

unsigned int wuq_IsClassStructUndefined(const void* st)
{
    return (((const wuq_Class_r*)st)->shape & WUQ_STRUCT_UNDEFINED) != 0;
}
void wuq_SetClassStructUndefined(void* st, unsigned int flag)
{
    wuq_SetShapeBit(st, WUQ_STRUCT_UNDEFINED, flag);
}
unsigned int wuq_IsClassStructUnnamed(const void* st)
{
    return (((const wuq_Class_r*)st)->shape & WUQ_STRUCT_UNNAMED) != 0;
}
void wuq_SetClassStructUnnamed(void* st, unsigned int flag)
{
    wuq_SetShapeBit(st, WUQ_STRUCT_UNNAMED, flag);
}
#ifndef VYQ_FRIMO32
unsigned int wuq_IsClassStructPacked(const void* st)
{
    return (((const wuq_Class_r*)st)->shape & WUQ_STRUCT_PACKED) != 0;
}
void wuq_SetClassStructPacked(void* st, unsigned int flag)
{
    wuq_SetShapeBit(st, WUQ_STRUCT_PACKED, flag);
}
#endif

// ---- Fields
// ----------------------------------------------------------------------------------------

void* wuq_NewField(const char* name, void* st, void* cls, uint64_t offset)
{
    wuq_Field_r* f = (wuq_Field_r*)mem_NewEntry(wuq_ContextInfo.field_pool);
    std::memset(f, 0, sizeof *f);
    f->name = wuq_CopyName(name);
    f->cls = (wuq_Class_r*)cls;
    f->struct_cls = (wuq_Class_r*)st;
    f->offset = offset;
    f->align = wuq_GetClassAlign(cls);
    wuq_SetNumFields(f->struct_cls, wuq_GetClassStructNumFields(st) + 1);
    return f;
}

void* wuq_NewBitField(const char* name, void* st, void* cls, uint64_t offset, unsigned width,
                      unsigned bit_offset)
{
    wuq_Field_r* f = (wuq_Field_r*)wuq_NewField(name, st, cls, offset);
    f->marks |= ((bit_offset & 0xffu) << WUQ_FIELD_BIT_OFFSET_SHIFT) |
                ((width & 0xffu) << WUQ_FIELD_BIT_WIDTH_SHIFT) | WUQ_FIELD_BITFIELD;
    if (wuq_IsClassSigned(cls)) f->marks |= WUQ_FIELD_SIGNED;
    return f;
}

unsigned int wuq_IsBitFieldSigned(const void* field)
{
    return (((const wuq_Field_r*)field)->marks & WUQ_FIELD_SIGNED) != 0;
}

void wuq_SetBitFieldSigned(void* field, unsigned int flag)
{
    wuq_Field_r* f = (wuq_Field_r*)field;
    f->marks = flag ? (f->marks | WUQ_FIELD_SIGNED) : (f->marks & ~WUQ_FIELD_SIGNED);
}

#ifndef VYQ_FRIMO32
unsigned int wuq_IsFieldPacked(const void* field)
{
    return (((const wuq_Field_r*)field)->marks & WUQ_FIELD_PACKED) != 0;
}

void wuq_SetFieldPacked(void* field, unsigned int flag)
{
    wuq_Field_r* f = (wuq_Field_r*)field;
    f->marks = flag ? (f->marks | WUQ_FIELD_PACKED) : (f->marks & ~WUQ_FIELD_PACKED);
}
#endif

unsigned int wuq_IsValidFieldClass(const void* cls)
{
    wuq_ClassName_t k = wuq_GetClassName(cls);
    return k != WUQ_CLASS_VOID && k != WUQ_CLASS_BOOL && k != WUQ_CLASS_FUNC;
}

// ---- Inheritance lists
// -----------------------------------------------------------------------------

void wuq_InhAddBaseClass(void* st, void* base, wuq_InheritInfo_t info)
{
    wuq_Class_r* c = (wuq_Class_r*)st;
    list_Unit_r* u;
    if (c->inh != nullptr) {
        u = list_InsertDir(c->inh, 1); // in front, from the list's own pool
    } else {
        // After wuq_DeleteInhInfo the pool is gone; a late addition gets a new one.
        if (wuq_ContextInfo.inherit_list_pool == nullptr)
            wuq_ContextInfo.inherit_list_pool = list_NewPool(0);
        u = list_InsertInPool(nullptr, wuq_ContextInfo.inherit_list_pool);
    }
    list_SetRef(u, base);
    list_SetInt2(u, (int)info);
    c->inh = u;
}

int wuq_InhGetInfoListLength(list_Unit_r* list)
{
    int n = 0;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        n++;
    return n;
}

void wuq_InhDeleteBaseClasses(void* st)
{
    wuq_Class_r* c = (wuq_Class_r*)st;
    list_DeleteDir(c->inh, 0);
    c->inh = nullptr;
}

static void wuq_NullPoolInhLists(mem_Pool_r* pool)
{
    if (pool == nullptr) return;
    mem_Search_t search;
    for (void* u = mem_FirstEntry(pool, &search); u != nullptr; u = mem_NextEntry(&search)) {
        wuq_Class_r* c = (wuq_Class_r*)u;
        if (wuq_GetClassName(c) == WUQ_CLASS_STRUCT) c->inh = nullptr;
    }
}

void wuq_DeleteInhInfo()
{
    if (wuq_ContextInfo.inherit_list_pool != nullptr) {
        list_DeletePool(wuq_ContextInfo.inherit_list_pool);
        wuq_ContextInfo.inherit_list_pool = nullptr;
    }
    wuq_NullPoolInhLists(wuq_ContextInfo.class_pool);
    wuq_NullPoolInhLists(wuq_ContextInfo.struct_class_pool);
}

// ---- Equality
// --------------------------------------------------------------------------------------

// Length kinds of an array level.
enum : unsigned int { WUQ_LEN_KNOWN = 0, WUQ_LEN_VARIABLE = 1, WUQ_LEN_UNKNOWN = 2 };

static unsigned wuq_GetArrayLengthKind(const void* array)
{
    if (wuq_IsArrayClassLengthKnown(array)) return WUQ_LEN_KNOWN;
    return wuq_GetArrayClassLengthObj(array) != nullptr ? WUQ_LEN_VARIABLE : WUQ_LEN_UNKNOWN;
}

// Two array classes have the same kind of length and the same known length or length object.
static bool wuq_IsArrayLengthsEQ(const void* a, const void* b)
{
    unsigned lk = wuq_GetArrayLengthKind(a);
    if (lk != wuq_GetArrayLengthKind(b)) return false;
    if (lk == WUQ_LEN_KNOWN) return wuq_GetArrayClassLength(a) == wuq_GetArrayClassLength(b);
    if (lk == WUQ_LEN_VARIABLE)
        return wuq_GetArrayClassLengthObj(a) == wuq_GetArrayClassLengthObj(b);
    return true;
}

unsigned int wuq_IsClassesEQ1(const void* a, const void* b)
{
    for (;;) {
        if (a == b) return 1;
        if (wuq_IsClassSizeDefined(a) && wuq_IsClassSizeDefined(b))
            return wuq_GetClassDataSize(a) == wuq_GetClassDataSize(b);
        if (wuq_GetClassName(a) != wuq_GetClassName(b)) return 0;
        if (wuq_GetClassName(a) != WUQ_CLASS_ARRAY) return 1;
        const void* la = wuq_GetArrayClassLengthObj(a);
        const void* lb = wuq_GetArrayClassLengthObj(b);
        if (la != nullptr && lb != nullptr) {
            if (la != lb) return 0;
        } else if (la == nullptr && lb == nullptr) {
            if (wuq_GetArrayClassLength(a) != wuq_GetArrayClassLength(b)) return 0;
        }
        a = wuq_GetArrayClassElemClass(a);
        b = wuq_GetArrayClassElemClass(b);
    }
}

// Same calling kind, parameter count and parameter classes pairwise by eq, return classes by eq.
static unsigned int wuq_IsFuncClassesEQ(const void* a, const void* b,
                                        unsigned int (*eq)(const void*, const void*))
{
    if (!eq(wuq_GetFunctionClassReturnClass(a), wuq_GetFunctionClassReturnClass(b))) return 0;
    if (wuq_GetClassFuncType(a) != wuq_GetClassFuncType(b)) return 0;
    if (wuq_GetClassFuncNumParams(a) != wuq_GetClassFuncNumParams(b)) return 0;
    const void* pa = wuq_GetClassFuncFirstParam(a);
    const void* pb = wuq_GetClassFuncFirstParam(b);
    for (; pa != nullptr && pb != nullptr;
         pa = wuq_GetClassFuncNextParam(pa), pb = wuq_GetClassFuncNextParam(pb))
        if (!eq(wuq_GetParamClass(pa), wuq_GetParamClass(pb))) return 0;
    return pa == nullptr && pb == nullptr;
}

unsigned int wuq_IsClassesEQ2(const void* a, const void* b)
{
    for (;;) {
        if (a == b) return 1;
        wuq_ClassName_t k = wuq_GetClassName(a);
        if (k != wuq_GetClassName(b)) return 0;
        switch (k) {
        case WUQ_CLASS_VOID:
        case WUQ_CLASS_BOOL:
            return 1;
        case WUQ_CLASS_INT:
        case WUQ_CLASS_FLOAT:
        case WUQ_CLASS_PTR:
        case WUQ_CLASS_STRUCT:
            return wuq_GetClassDataSize(a) == wuq_GetClassDataSize(b);
        case WUQ_CLASS_ARRAY: {
            if (!wuq_IsArrayLengthsEQ(a, b)) return 0;
            a = wuq_GetArrayClassElemClass(a);
            b = wuq_GetArrayClassElemClass(b);
            continue;
        }
        case WUQ_CLASS_FUNC:
            return wuq_IsFuncClassesEQ(a, b, wuq_IsClassesEQ2);
        default:
            VYQ_ICE("class comparison of an unknown kind");
        }
    }
}

unsigned int wuq_IsClassesEQ3(const void* a, const void* b)
{
    for (;;) {
        if (a == b) return 1;
        wuq_ClassName_t k = wuq_GetClassName(a);
        if (k != wuq_GetClassName(b)) return 0;
        switch (k) {
        case WUQ_CLASS_VOID:
        case WUQ_CLASS_BOOL:
            return 1;
        case WUQ_CLASS_INT:
            return wuq_GetClassDataSize(a) == wuq_GetClassDataSize(b) &&
                   wuq_IsClassSigned(a) == wuq_IsClassSigned(b);
        case WUQ_CLASS_FLOAT:
            return wuq_GetClassDataSize(a) == wuq_GetClassDataSize(b);
        case WUQ_CLASS_PTR:
            if (wuq_GetClassDataSize(a) != wuq_GetClassDataSize(b)) return 0;
            a = wuq_GetPointerClassBaseClass(a);
            b = wuq_GetPointerClassBaseClass(b);
            continue;
        case WUQ_CLASS_ARRAY: {
            if (!wuq_IsArrayLengthsEQ(a, b)) return 0;
            a = wuq_GetArrayClassElemClass(a);
            b = wuq_GetArrayClassElemClass(b);
            continue;
        }
        case WUQ_CLASS_STRUCT:
            return 0;
        case WUQ_CLASS_FUNC:
            return wuq_IsFuncClassesEQ(a, b, wuq_IsClassesEQ3);
        default:
            VYQ_ICE("class comparison of an unknown kind");
        }
    }
}

// ---- Nested aggregates
// -----------------------------------------------------------------------------

// Fields counted by wuq_NewField before a body is set are not there to look at.
static unsigned wuq_GetBodyFieldCount(const void* st)
{
    return ((const wuq_Class_r*)st)->ref2 != nullptr ? wuq_GetClassStructNumFields(st) : 0;
}

unsigned int wuq_IsClassContainsVector(const void* cls)
{
    if (wuq_GetClassName(cls) == WUQ_CLASS_ARRAY) cls = wuq_FindClassArrayBaseClass(cls);
    switch (wuq_GetClassName(cls)) {
    case WUQ_CLASS_BOOL:
    case WUQ_CLASS_INT:
    case WUQ_CLASS_FLOAT:
    case WUQ_CLASS_PTR:
        return 0;
    case WUQ_CLASS_STRUCT: {
        if (wuq_IsClassVector(cls)) return 1;
        unsigned n = wuq_GetBodyFieldCount(cls);
        for (unsigned i = 0; i < n; i++)
            if (wuq_IsClassContainsVector(wuq_GetFieldClass(wuq_GetClassStructNthField(cls, i))))
                return 1;
        return 0;
    }
    default:
        VYQ_ICE("vector search in a class without data");
    }
}

unsigned int wuq_IsClassContainsArrayWithBug91538(const void* cls)
{
    switch (wuq_GetClassName(cls)) {
    case WUQ_CLASS_BOOL:
    case WUQ_CLASS_INT:
    case WUQ_CLASS_FLOAT:
    case WUQ_CLASS_PTR:
        return 0;
    case WUQ_CLASS_ARRAY:
        while (wuq_GetClassName(wuq_GetArrayClassElemClass(cls)) == WUQ_CLASS_ARRAY)
            cls = wuq_GetArrayClassElemClass(cls);
        return wuq_GetClassDataSize(cls) == (uint64_t)(int64_t)wuq_GetClassAlign(cls);
    case WUQ_CLASS_STRUCT: {
        if (wuq_IsClassVector(cls)) return 0;
        unsigned n = wuq_GetBodyFieldCount(cls);
        for (unsigned i = 0; i < n; i++)
            if (wuq_IsClassContainsArrayWithBug91538(
                    wuq_GetFieldClass(wuq_GetClassStructNthField(cls, i))))
                return 1;
        return 0;
    }
    default:
        VYQ_ICE("array search in a class without data");
    }
}
