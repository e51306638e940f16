// Structure decompositions: shared records naming a path of nested field accesses, from an
// outermost structure down to the field finally reached, so that phases compare paths by identity.
#include "wuq/wuq_decomp.h"

#include "support/hash.h"
#include "support/ice.h"
#include "support/mem_manager.h"
#include "wuq/wuq_context.h"

static wuq_Decomp_r* wuq_NewDecompRecord()
{
    wuq_Decomp_r* d = (wuq_Decomp_r*)mem_NewEntry(wuq_ContextInfo.decomp_pool);
    d->total_num = -2;
    return d;
}

void* wuq_NewStrDecomp1(void* field)
{
    wuq_Field_r* f = (wuq_Field_r*)field;
    if (f->decomp != nullptr) return f->decomp;
    wuq_Decomp_r* d = wuq_NewDecompRecord();
    d->next = nullptr;
    d->field = f;
    d->offset = (int64_t)f->offset;
    d->last_field = f;
    d->steps = 1;
    f->decomp = d;
    return d;
}

void* wuq_NewStrDecomp(void* inner, void* field)
{
    if (inner == nullptr) return wuq_NewStrDecomp1(field);
    void* key[2] = {field, inner};
    hash_Table_r* table = wuq_ContextInfo.decomp_table;
    unsigned int created = 0;
    // The table keys two references; either way of storing them gives the same 16 bytes.
    hash_Entry_r* e = hash_GetTableKeyKind(table) == HASH_KEY_REF_ARRAY
                          ? hash_AddRefArray(table, key, &created)
                          : hash_AddStruct(table, key, &created);
    if (!created) return hash_GetEntryVal(e);
    wuq_Decomp_r* in = (wuq_Decomp_r*)inner;
    wuq_Field_r* f = (wuq_Field_r*)field;
    wuq_Decomp_r* d = wuq_NewDecompRecord();
    d->next = in;
    d->field = f;
    d->offset = in->offset + (int64_t)f->offset;
    d->last_field = in->last_field;
    d->steps = (uint8_t)(in->steps + 1);
    hash_SetEntryVal(e, d);
    return d;
}

// Paths hold at most 255 fields (the steps are eight bits), so two of them and a field fit.
#define WUQ_DECOMP_SEQ_MAX 512

// Appends the fields of a path from its innermost to its outermost; returns the new count.
static unsigned wuq_PushPathFields(void** seq, unsigned n, const wuq_Decomp_r* path)
{
    unsigned count = path != nullptr ? path->steps : 0;
    unsigned i = n + count;
    for (; path != nullptr && i > n; path = path->next)
        seq[--i] = path->field;
    return n + count;
}

// The shared path of a sequence of fields given innermost first, every intermediate path shared
// too; null for an empty sequence.
static void* wuq_BuildDecomp(void* const* seq, unsigned n)
{
    void* path = nullptr;
    for (unsigned i = 0; i < n; i++)
        path = wuq_NewStrDecomp(path, seq[i]);
    return path;
}

void* wuq_ExtendDecomp(void* path, void* field)
{
    void* seq[WUQ_DECOMP_SEQ_MAX];
    seq[0] = field;
    unsigned n = wuq_PushPathFields(seq, 1, (const wuq_Decomp_r*)path);
    return wuq_BuildDecomp(seq, n);
}

void* wuq_CombineStrDecomps(void* outer, void* inner)
{
    void* seq[WUQ_DECOMP_SEQ_MAX];
    unsigned n = wuq_PushPathFields(seq, 0, (const wuq_Decomp_r*)inner);
    n = wuq_PushPathFields(seq, n, (const wuq_Decomp_r*)outer);
    return wuq_BuildDecomp(seq, n);
}

unsigned int wuq_IsDecompsMayBeCombined(const void* outer, const void* inner)
{
    const wuq_Decomp_r* o = (const wuq_Decomp_r*)outer;
    const wuq_Decomp_r* i = (const wuq_Decomp_r*)inner;
    return o->last_field->cls == i->field->struct_cls;
}

uint32_t wuq_CalcStructFieldAlign(uint32_t align, uint32_t offset)
{
    // Halving a zero alignment would never end.
    VYQ_CHECK(align != 0, "field alignment of zero");
    uint32_t r = 1;
    while ((align & 1) == 0 && (offset & 1) == 0) {
        align >>= 1;
        offset >>= 1;
        r <<= 1;
    }
    return r;
}
