// Structure classes of wuq: structures and unions with their fields and bit-fields, the C++
// base-class lists, the three levels of class equality and the queries over nested aggregates.
#ifndef VYQ_WUQ_WUQ_STRUCT_H
#define VYQ_WUQ_WUQ_STRUCT_H

#include <cstddef>
#include <cstdint>

#include "support/list.h"
#include "wuq/wuq_class.h"

// Shape word of a structure class (low 32 bits).
#define WUQ_STRUCT_NFIELDS_SHIFT 16
#define WUQ_STRUCT_NFIELDS_MASK (0xffffu << 16)
#define WUQ_STRUCT_UNION (1u << 15)
#define WUQ_STRUCT_UNDEFINED (1u << 14) // declared without a body
#define WUQ_STRUCT_UNNAMED (1u << 13)
#define WUQ_STRUCT_PACKED (1u << 12)  // frimo64 only
#define WUQ_STRUCT_FE_MARK (1u << 11) // copied from the source type; decomposition rejects it

// Mark word of a field.
#define WUQ_FIELD_BIT_OFFSET_SHIFT 24
#define WUQ_FIELD_BIT_OFFSET_MASK (0xffu << 24)
#define WUQ_FIELD_BIT_WIDTH_SHIFT 16
#define WUQ_FIELD_BIT_WIDTH_MASK (0xffu << 16)
#define WUQ_FIELD_BITFIELD (1u << 15)
// The signed and packed marks lie apart in frimo and frimo64, so only wuq_struct.cpp, built once
// per compiler, reads and writes them.

struct wuq_Decomp_r;

struct wuq_Field_r {
    const char* name; // in the context's name memory
    wuq_Class_r* cls;
    wuq_Class_r* struct_cls; // the structure that holds the field
    void* ref;               // for other phases
    uint64_t offset;         // bytes; of the storage unit for a bit-field
    int32_t align;
    uint32_t marks;
    uint32_t total_num; // given by the persistence
    uint32_t pad;
    wuq_Decomp_r* decomp; // the one-field decomposition of this field, made on first request
};
static_assert(offsetof(wuq_Field_r, cls) == 8 && offsetof(wuq_Field_r, struct_cls) == 16 &&
                  offsetof(wuq_Field_r, ref) == 24 && offsetof(wuq_Field_r, offset) == 32 &&
                  offsetof(wuq_Field_r, align) == 40 && offsetof(wuq_Field_r, marks) == 44 &&
                  offsetof(wuq_Field_r, total_num) == 48 && offsetof(wuq_Field_r, decomp) == 56,
              "field fields in their fixed order");

// What the translation records of a base class (it passes 1).
typedef uint32_t wuq_InheritInfo_t;

// ---- Structures ----
void* wuq_NewClassStruct(const char* name, int is_union, uint64_t size);
void wuq_SetClassStructBody(void* st, void* const* fields, unsigned n);
inline unsigned int wuq_GetClassStructNumFields(const void* st)
{
    return (uint32_t)((const wuq_Class_r*)st)->shape >> WUQ_STRUCT_NFIELDS_SHIFT;
}
// 0-based, unchecked.
inline void* wuq_GetClassStructNthField(const void* st, unsigned i)
{
    return ((void* const*)((const wuq_Class_r*)st)->ref2)[i];
}
inline unsigned int wuq_IsClassStructUnion(const void* st)
{
    return (((const wuq_Class_r*)st)->shape & WUQ_STRUCT_UNION) != 0;
}
unsigned int wuq_IsClassStructUndefined(const void* st);
void wuq_SetClassStructUndefined(void* st, unsigned int flag);
unsigned int wuq_IsClassStructUnnamed(const void* st);
void wuq_SetClassStructUnnamed(void* st, unsigned int flag);
#ifndef VYQ_FRIMO32
unsigned int wuq_IsClassStructPacked(const void* st);
void wuq_SetClassStructPacked(void* st, unsigned int flag);
#endif

// ---- Fields ----
void* wuq_NewField(const char* name, void* st, void* cls, uint64_t offset);
void* wuq_NewBitField(const char* name, void* st, void* cls, uint64_t offset, unsigned width,
                      unsigned bit_offset);
inline const char* wuq_GetFieldName(const void* field)
{
    return ((const wuq_Field_r*)field)->name;
}
inline const char* wuq_GetFieldNameString(const void* field)
{
    const char* n = ((const wuq_Field_r*)field)->name;
    return n != nullptr ? n : "";
}
inline void* wuq_GetFieldClass(const void* field)
{
    return ((const wuq_Field_r*)field)->cls;
}
inline void wuq_SetFieldClass(void* field, void* cls)
{
    ((wuq_Field_r*)field)->cls = (wuq_Class_r*)cls;
}
inline void* wuq_GetFieldStructClass(const void* field)
{
    return ((const wuq_Field_r*)field)->struct_cls;
}
inline uint64_t wuq_GetFieldSize(const void* field)
{
    return ((const wuq_Field_r*)field)->cls->data_size;
}
inline int32_t wuq_GetFieldAlign(const void* field)
{
    return ((const wuq_Field_r*)field)->align;
}
inline void wuq_SetFieldAlign(void* field, int32_t align)
{
    ((wuq_Field_r*)field)->align = align;
}
inline uint64_t wuq_GetFieldOffset(const void* field)
{
    return ((const wuq_Field_r*)field)->offset;
}
inline unsigned int wuq_GetBitFieldBitSize(const void* field)
{
    return (((const wuq_Field_r*)field)->marks & WUQ_FIELD_BIT_WIDTH_MASK) >>
           WUQ_FIELD_BIT_WIDTH_SHIFT;
}
inline unsigned int wuq_GetBitFieldBitOffset(const void* field)
{
    return ((const wuq_Field_r*)field)->marks >> WUQ_FIELD_BIT_OFFSET_SHIFT;
}
inline unsigned int wuq_IsFieldBitField(const void* field)
{
    return (((const wuq_Field_r*)field)->marks & WUQ_FIELD_BITFIELD) != 0;
}
unsigned int wuq_IsBitFieldSigned(const void* field);
void wuq_SetBitFieldSigned(void* field, unsigned int flag);
#ifndef VYQ_FRIMO32
unsigned int wuq_IsFieldPacked(const void* field);
void wuq_SetFieldPacked(void* field, unsigned int flag);
#endif
inline uint32_t wuq_GetFieldTotalNumber(const void* field)
{
    return ((const wuq_Field_r*)field)->total_num;
}
inline void wuq_SetFieldTotalNumber(void* field, uint32_t n)
{
    ((wuq_Field_r*)field)->total_num = n;
}
unsigned int wuq_IsValidFieldClass(const void* cls);

// ---- Inheritance lists: units of the context's inheritance-list pool, base class in the first
// data word, wuq_InheritInfo_t in the second; newest first ----
void wuq_InhAddBaseClass(void* st, void* base, wuq_InheritInfo_t info);
inline list_Unit_r* wuq_InhGetBaseClasses(const void* st)
{
    return ((const wuq_Class_r*)st)->inh;
}
inline list_Unit_r* wuq_InhGetFirstBaseUnit(list_Unit_r* list)
{
    return list_First(list);
}
inline list_Unit_r* wuq_InhGetNextBaseUnit(const list_Unit_r* unit)
{
    return unit->next;
}
inline void* wuq_InhGetUnitClass(const list_Unit_r* unit)
{
    return list_GetRef(unit);
}
inline void wuq_InhSetUnitClass(list_Unit_r* unit, void* cls)
{
    list_SetRef(unit, cls);
}
inline wuq_InheritInfo_t wuq_InhGetUnitInfo(const list_Unit_r* unit)
{
    return (wuq_InheritInfo_t)list_GetInt2(unit);
}
int wuq_InhGetInfoListLength(list_Unit_r* list);
void wuq_InhDeleteBaseClasses(void* st);
inline void wuq_InhNullBaseClassListRef(void* st)
{
    ((wuq_Class_r*)st)->inh = nullptr;
}
void wuq_DeleteInhInfo();

// ---- Equality: 1 equal, 0 not ----
// Level 1: size compatibility.
unsigned int wuq_IsClassesEQ1(const void* a, const void* b);
// Level 2: kind and size.
unsigned int wuq_IsClassesEQ2(const void* a, const void* b);
// Level 3: structure; different structure classes are never equal.
unsigned int wuq_IsClassesEQ3(const void* a, const void* b);

// ---- Nested aggregates (asked before the alignment of a user's object is reduced) ----
unsigned int wuq_IsClassContainsVector(const void* cls);
unsigned int wuq_IsClassContainsArrayWithBug91538(const void* cls);

#endif
