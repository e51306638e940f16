// Structure decompositions: shared records naming a path of nested field accesses, from an
// outermost structure down to the field finally reached, so that phases compare paths by identity.
#ifndef VYQ_WUQ_WUQ_DECOMP_H
#define VYQ_WUQ_WUQ_DECOMP_H

#include <cstddef>
#include <cstdint>

#include "wuq/wuq_struct.h"

struct wuq_Decomp_r {
    wuq_Decomp_r* next;      // the rest of the path inside the outermost field's class, or null
    wuq_Field_r* field;      // the outermost field
    int64_t offset;          // bytes from the outermost structure to the innermost field
    wuq_Field_r* last_field; // the innermost field
    uint8_t steps;           // fields in the path
    int32_t total_num;       // phases' number; -2 until set
};
static_assert(offsetof(wuq_Decomp_r, field) == 8 && offsetof(wuq_Decomp_r, offset) == 16 &&
                  offsetof(wuq_Decomp_r, last_field) == 24 && offsetof(wuq_Decomp_r, steps) == 32 &&
                  offsetof(wuq_Decomp_r, total_num) == 36 && sizeof(wuq_Decomp_r) == 40,
              "decomposition fields in their fixed order");

void* wuq_NewStrDecomp1(void* field);
void* wuq_NewStrDecomp(void* inner, void* field);
void* wuq_ExtendDecomp(void* path, void* field);
void* wuq_CombineStrDecomps(void* outer, void* inner);
unsigned int wuq_IsDecompsMayBeCombined(const void* outer, const void* inner);

inline void* wuq_GetStrDecompNext(const void* path)
{
    return ((const wuq_Decomp_r*)path)->next;
}
inline void* wuq_GetStrDecompField(const void* path)
{
    return ((const wuq_Decomp_r*)path)->field;
}
inline void* wuq_GetStrDecompLastField(const void* path)
{
    return ((const wuq_Decomp_r*)path)->last_field;
}
inline void* wuq_GetStrDecompUpClass(const void* path)
{
    return ((const wuq_Decomp_r*)path)->field->struct_cls;
}
inline int64_t wuq_GetStrDecompOffset(const void* path)
{
    return ((const wuq_Decomp_r*)path)->offset;
}
inline int64_t wuq_GetStrDecompBitOffset(const void* path)
{
    return ((const wuq_Decomp_r*)path)->offset * 8;
}
inline uint64_t wuq_GetStrDecompSize(const void* path)
{
    return wuq_GetFieldSize(((const wuq_Decomp_r*)path)->last_field);
}
inline unsigned int wuq_GetStrDecompNumStep(const void* path)
{
    return ((const wuq_Decomp_r*)path)->steps;
}
inline unsigned int wuq_IsStrDecompBitField(const void* path)
{
    return wuq_IsFieldBitField(((const wuq_Decomp_r*)path)->last_field);
}
inline unsigned int wuq_GetStrDecompBitFieldOffset(const void* path)
{
    return wuq_GetBitFieldBitOffset(((const wuq_Decomp_r*)path)->last_field);
}
inline unsigned int wuq_GetStrDecompBitFieldSize(const void* path)
{
    return wuq_GetBitFieldBitSize(((const wuq_Decomp_r*)path)->last_field);
}
inline int64_t wuq_GetStrDecompBitFieldFullOffset(const void* path)
{
    return wuq_GetStrDecompBitOffset(path) + wuq_GetStrDecompBitFieldOffset(path);
}
inline int32_t wuq_GetStrDecompTotalNumber(const void* path)
{
    return ((const wuq_Decomp_r*)path)->total_num;
}
inline void wuq_SetStrDecompTotalNumber(void* path, int32_t n)
{
    ((wuq_Decomp_r*)path)->total_num = n;
}

// The largest power of two dividing both; the alignment must not be 0 (an internal error).
uint32_t wuq_CalcStructFieldAlign(uint32_t align, uint32_t offset);

#endif
