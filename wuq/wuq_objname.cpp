// Names and assembly attachments of wuq objects: symbol and source names, sections and comdat
// groups, assembly texts, init/fini registration, assumed alignment, unique static names.
#include "wuq/wuq_objname.h"

#include <cstring>

#include "support/hash.h"
#include "support/ice.h"
#include "support/list.h"
#include "support/names.h"
#include "support/scr.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_srcfile.h"

static inline wuq_ScopeType_t wuq_GetObjScopeKind(const wuq_Obj_r* o)
{
    return (wuq_ScopeType_t)((o->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT);
}

static char* wuq_CopyText(mem_Pool_r* name_mem, const char* text)
{
    if (text == nullptr) return nullptr;
    size_t len = std::strlen(text) + 1;
    char* copy = (char*)mem_NewFloatEntry(name_mem, len);
    std::memcpy(copy, text, len);
    return copy;
}

// Names, sections and comdat groups live in the memory of the object's module.
static char* wuq_CopyObjText(const void* obj, const char* text)
{
    return wuq_CopyText(((wuq_Module_r*)wuq_GetObjModule(obj))->name_mem, text);
}

// ---- Names -------------------------------------------------------------------------------------

void wuq_SetObjSrcName(void* obj, char* name)
{
    wuq_AsObj(obj)->src_name = name;
}

void wuq_SetObjSrcNameStr(void* obj, const char* name)
{
    wuq_AsObj(obj)->src_name = wuq_CopyObjText(obj, name);
}

char* wuq_GetObjSrcName(const void* obj)
{
    return wuq_AsObj(obj)->src_name;
}

const char* wuq_GetObjSrcNameStr(const void* obj)
{
    return wuq_AsObj(obj)->src_name;
}

const char* wuq_GetObjUserPrintNameStr(const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    if (o->src_name != nullptr) return o->src_name;
    return o->sym_name != nullptr ? o->sym_name : "";
}

void wuq_ChangeObjName(void* obj, const char* name)
{
    wuq_AsObj(obj)->sym_name = wuq_CopyObjText(obj, name);
}

void wuq_ChangeProcName(void* proc, const char* name)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    wuq_Module_r* module = (wuq_Module_r*)wuq_GetObjModule(p->proc_obj);
    p->name = wuq_CopyText(module->name_mem, name);
}

void wuq_AddNameBuffUniqueID(buff_Buffer_t* buf, int n)
{
    buff_Sprintf(buf, ".%d", n);
}

// The main source file's name made fit for a symbol, for "rename_statics"; null when the
// option is off. Read once: the option and the file do not change during a compilation.
static const char* wuq_GetRenameStaticsFile()
{
    static bool is_read = false;
    static buff_Buffer_t* file = nullptr;
    if (!is_read) {
        is_read = true;
        if (scr_GetBoolOptionWithDefault("rename_statics", 0)) {
            const char* name = "";
            wuq_ConvSeqNumber(1, &name, nullptr);
            file = names_NormalizeStrName(name != nullptr ? name : "");
        }
    }
    return file != nullptr ? buff_GetStrUnsafe(file) : nullptr;
}

static void wuq_ConstrUniqueName(buff_Buffer_t* buf, int n)
{
    const char* file = wuq_GetRenameStaticsFile();
    if (file != nullptr)
        buff_Sprintf(buf, "_%s_%d", file, n);
    else
        wuq_AddNameBuffUniqueID(buf, n);
}

static void wuq_SetObjUniqueName(void* obj, int n)
{
    wuq_Obj_r* o = wuq_AsObj(obj);
    buff_Buffer_t* buf = buff_NewS(wuq_GetObjSymbolNameString(obj));
    wuq_ConstrUniqueName(buf, n);
    wuq_ChangeObjName(obj, buff_GetStrUnsafe(buf));
    buff_Delete(buf);
    if ((o->marks_a >> WUQ_OBJA_DEF_SHIFT) == WUQ_OBJ_DEFINED_PROC && o->def.ref != nullptr) {
        void* proc = o->def.ref;
        buf = buff_NewS(wuq_GetProcNameString(proc));
        wuq_ConstrUniqueName(buf, n);
        wuq_ChangeProcName(proc, buff_GetStrUnsafe(buf));
        buff_Delete(buf);
    }
}

// Whether a procedure's symbol is local to its module.
static bool wuq_IsProcInternal(const wuq_Proc_r* proc)
{
    const wuq_Obj_r* o = wuq_AsObj(proc->proc_obj);
    return !(o->marks_a & WUQ_OBJA_AUTO) && wuq_GetObjScopeKind(o) != WUQ_SCOPE_GLOBAL;
}

void wuq_SetModuleProcsUniqueNameId(void* module)
{
    wuq_Module_r* m = (wuq_Module_r*)module;
    hash_Table_r* table = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_PTR, nullptr);
    for (list_Unit_r* u = list_First(m->proc_list); u != nullptr && u != m->proc_list;
         u = u->next) {
        wuq_Proc_r* proc = (wuq_Proc_r*)list_GetRef(u);
        unsigned int created = 0;
        hash_Entry_r* e = hash_AddString(table, wuq_GetProcNameString(proc), &created);
        if (created) {
            hash_SetEntryVal(e, proc);
            continue;
        }
        wuq_Proc_r* rec = (wuq_Proc_r*)hash_GetEntryVal(e);
        int32_t r = wuq_GetProcUniqueNameId(rec);
        bool internal = wuq_IsProcInternal(proc);
        bool just_numbered = false;
        if (r == 0) {
            if (internal && !wuq_IsProcInternal(rec)) {
                wuq_SetProcUniqueNameId(proc, 1);
                hash_SetEntryVal(e, proc);
                just_numbered = true;
            } else {
                wuq_SetProcUniqueNameId(rec, 1);
            }
            r = 1;
        }
        if (internal && !just_numbered) {
            wuq_SetProcUniqueNameId(proc, r + 1);
            hash_SetEntryVal(e, proc);
        }
    }
    hash_DeleteTable(table);
}

// What the renaming pass keeps per symbol name.
struct wuq_UniqueNameEntry_r {
    int count;
    void* first;
};

static bool wuq_IsObjLocalStatic(const wuq_Obj_r* o)
{
    return !(o->marks_a & WUQ_OBJA_AUTO) && wuq_GetObjScopeKind(o) != WUQ_SCOPE_GLOBAL;
}

static wuq_UniqueNameEntry_r* wuq_TakeUniqueNameEntry(hash_Table_r* table, mem_Pool_r* pool,
                                                      const void* obj, bool* created)
{
    unsigned int is_new = 0;
    hash_Entry_r* e = hash_AddString(table, wuq_GetObjSymbolNameString(obj), &is_new);
    *created = is_new != 0;
    if (is_new) {
        wuq_UniqueNameEntry_r* rec = (wuq_UniqueNameEntry_r*)mem_NewEntry(pool);
        rec->count = 0;
        rec->first = (void*)obj;
        hash_SetEntryVal(e, rec);
    }
    return (wuq_UniqueNameEntry_r*)hash_GetEntryVal(e);
}

static void wuq_UniqueNameByNumber(hash_Table_r* table, mem_Pool_r* pool, void* obj, int n)
{
    if (wuq_GetObjAsmKind(obj) != WUQ_ASM_NONE) return;
    bool created;
    wuq_UniqueNameEntry_r* rec = wuq_TakeUniqueNameEntry(table, pool, obj, &created);
    if (created)
        rec->count = n;
    else if (n > rec->count)
        rec->count = n;
    wuq_SetObjUniqueName(obj, n);
}

static void wuq_UniqueNameNoNumber(hash_Table_r* table, mem_Pool_r* pool, void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    if (wuq_GetObjAsmKind(obj) != WUQ_ASM_NONE) return;
    bool created;
    wuq_UniqueNameEntry_r* rec = wuq_TakeUniqueNameEntry(table, pool, obj, &created);
    if (created) {
        // A procedure-scope static is emitted at module level, where its name may clash later.
        if (wuq_GetObjScopeKind(o) == WUQ_SCOPE_PROC) {
            rec->count = 1;
            wuq_SetObjUniqueName(obj, 1);
        }
        return;
    }
    if (wuq_IsObjLocalStatic(wuq_AsObj(rec->first)) && rec->count == 0) {
        rec->count = 1;
        wuq_SetObjUniqueName(rec->first, 1);
    }
    if (wuq_IsObjLocalStatic(o)) {
        rec->count++;
        wuq_SetObjUniqueName(obj, rec->count);
    }
}

void wuq_SupportStaticObjNamesUniqueness(void* module)
{
    wuq_Module_r* m = (wuq_Module_r*)module;
    hash_Table_r* table = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_PTR, nullptr);
    mem_Pool_r* pool = mem_NewPoolFixed(sizeof(wuq_UniqueNameEntry_r), 64);

    for (list_Unit_r* u = list_First(m->proc_list); u != nullptr && u != m->proc_list;
         u = u->next) {
        wuq_Proc_r* proc = (wuq_Proc_r*)list_GetRef(u);
        int32_t id = wuq_GetProcUniqueNameId(proc);
        if (id != 0) wuq_UniqueNameByNumber(table, pool, proc->proc_obj, id);
    }
    for (wuq_Obj_r* o = wuq_AsObj(m->first_obj); o != nullptr; o = wuq_AsObj(o->next)) {
        if ((o->marks_a >> WUQ_OBJA_DEF_SHIFT) == WUQ_OBJ_DEFINED_PROC && o->def.ref != nullptr &&
            wuq_GetProcUniqueNameId(o->def.ref) != 0)
            continue;
        wuq_UniqueNameNoNumber(table, pool, o);
    }
    for (list_Unit_r* u = list_First(m->proc_list); u != nullptr && u != m->proc_list;
         u = u->next) {
        wuq_Proc_r* proc = (wuq_Proc_r*)list_GetRef(u);
        for (wuq_Obj_r* o = wuq_AsObj(proc->first_static_obj); o != nullptr; o = wuq_AsObj(o->next))
            wuq_UniqueNameNoNumber(table, pool, o);
        wuq_SetProcUniqueNameId(proc, 0);
    }

    mem_DeletePool(pool);
    hash_DeleteTable(table);
}

// ---- Sections and comdat groups ----------------------------------------------------------------

void wuq_SetObjSectionNameString(void* obj, const char* name)
{
    wuq_AsObj(obj)->section = wuq_CopyObjText(obj, name);
}

void wuq_SetObjComdatGroupString(void* obj, const char* name)
{
    wuq_AsObj(obj)->section = wuq_CopyObjText(obj, name);
}

const char* wuq_GetObjSectionNameString(const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    return (o->marks_b & WUQ_OBJB_COMDAT) ? nullptr : o->section;
}

const char* wuq_GetObjComdatGroupString(const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    return (o->marks_b & WUQ_OBJB_COMDAT) ? o->section : nullptr;
}

void wuq_InheritComdatGroup(void* obj, const void* from)
{
    const wuq_Obj_r* f = wuq_AsObj(from);
    if (!(f->marks_b & WUQ_OBJB_COMDAT)) return;
    wuq_AsObj(obj)->marks_b |= WUQ_OBJB_COMDAT;
    wuq_AsObj(obj)->section = f->section;
}

// ---- Assembly texts ----------------------------------------------------------------------------

void wuq_SetObjAsmKind(void* obj, wuq_AsmKind_t kind)
{
    wuq_Obj_r* o = wuq_AsObj(obj);
    o->marks_b =
        (o->marks_b & ~WUQ_OBJB_ASM_KIND_MASK) | ((kind & 0xfu) << WUQ_OBJB_ASM_KIND_SHIFT);
}

void wuq_SetObjAsmLength(void* obj, unsigned int n)
{
    wuq_Obj_r* o = wuq_AsObj(obj);
    o->marks_b = (o->marks_b & ~WUQ_OBJB_ASM_LEN_MASK) | ((n & 0xfu) << WUQ_OBJB_ASM_LEN_SHIFT);
}

void wuq_SetObjAsmTextString(void* obj, const char* text)
{
    wuq_Module_r* first = (wuq_Module_r*)wuq_GetModuleRef();
    wuq_AsObj(obj)->asm_.text = wuq_CopyText(first->name_mem, text);
}

const char* wuq_GetObjAsmTextString(const void* obj)
{
    return wuq_AsObj(obj)->asm_.text;
}

static char* wuq_NewTextCopy(const char* text, size_t len)
{
    char* copy = (char*)mem_Malloc(len + 1);
    std::memcpy(copy, text, len);
    copy[len] = '\0';
    return copy;
}

char* wuq_GetObjAsmAliasName(const void* obj)
{
    char* text = wuq_AsObj(obj)->asm_.text;
    switch (wuq_GetObjAsmKind(obj)) {
    case WUQ_ASM_ALIAS:
    case WUQ_ASM_ALIAS2:
        return text;
    case WUQ_ASM_ALIAS_REDEFINE: {
        const char* comma = std::strchr(text, ',');
        return wuq_NewTextCopy(text, comma != nullptr ? (size_t)(comma - text) : std::strlen(text));
    }
    default:
        VYQ_ICE("alias name of an object without one");
    }
}

char* wuq_GetObjRedefineName(const void* obj)
{
    char* text = wuq_AsObj(obj)->asm_.text;
    switch (wuq_GetObjAsmKind(obj)) {
    case WUQ_ASM_REDEFINE:
        return text;
    case WUQ_ASM_ALIAS_REDEFINE: {
        // Without a comma there is no new name.
        const char* comma = std::strchr(text, ',');
        const char* name = comma != nullptr ? comma + 1 : text + std::strlen(text);
        return wuq_NewTextCopy(name, std::strlen(name));
    }
    default:
        VYQ_ICE("redefinition of an object without one");
    }
}

unsigned int wuq_GetObjAsmIsVolatile(const void* obj)
{
    return (wuq_AsObj(obj)->marks_a & WUQ_OBJA_VOLATILE) != 0;
}

void wuq_SetObjAsmIsVolatile(void* obj, unsigned int flag)
{
    if (flag)
        wuq_AsObj(obj)->marks_a |= WUQ_OBJA_VOLATILE;
    else
        wuq_AsObj(obj)->marks_a &= ~WUQ_OBJA_VOLATILE;
}

unsigned int wuq_GetObjAsmIsInline(const void* obj)
{
    return ((wuq_AsObj(obj)->marks_b & WUQ_OBJB_INLINE_MASK) >> WUQ_OBJB_INLINE_SHIFT) == 3;
}

void wuq_SetObjAsmIsInline(void* obj, unsigned int flag)
{
    wuq_Obj_r* o = wuq_AsObj(obj);
    o->marks_b = (o->marks_b & ~WUQ_OBJB_INLINE_MASK) | ((flag ? 3u : 2u) << WUQ_OBJB_INLINE_SHIFT);
}

// ---- Initialisation and finalisation functions -------------------------------------------------

void wuq_RegistrateObjProcInitFunction(void* obj)
{
    wuq_Obj_r* o = wuq_AsObj(obj);
    o->asm_.priority = 0;
    o->marks_a |= WUQ_OBJA_INIT_FUNC;
    list_InsRefDir(((wuq_Module_r*)wuq_GetObjModule(obj))->init_funcs, 0, obj);
}

void wuq_RegistrateObjProcFiniFunction(void* obj)
{
    wuq_AsObj(obj)->marks_a |= WUQ_OBJA_FINI_FUNC;
    list_InsRefDir(((wuq_Module_r*)wuq_GetObjModule(obj))->fini_funcs, 0, obj);
}

void wuq_SetObjProcInitFiniPriority(void* obj, int32_t priority)
{
    wuq_AsObj(obj)->asm_.priority = priority;
}

// ---- Assumed alignment -------------------------------------------------------------------------

void wuq_SetObjProcAssumeAligned(void* obj, unsigned int align, unsigned int offset)
{
    wuq_Obj_r* o = wuq_AsObj(obj);
    if (align == 0) {
        o->marks_c &= ~WUQ_OBJC_ASSUME_ALIGNED;
        return;
    }
    if (align > 16) align = 16;
    unsigned int log = 0;
    while ((2u << log) <= align)
        log++;
    o->marks_c &= ~(WUQ_OBJC_ALIGN_LOG_MASK | WUQ_OBJC_MISALIGN_MASK);
    o->marks_c |= WUQ_OBJC_ASSUME_ALIGNED | (log << WUQ_OBJC_ALIGN_LOG_SHIFT) |
                  ((offset % 16) << WUQ_OBJC_MISALIGN_SHIFT);
}

unsigned int wuq_IsObjProcAssumeAligned(const void* obj)
{
    return (wuq_AsObj(obj)->marks_c & WUQ_OBJC_ASSUME_ALIGNED) != 0;
}

unsigned int wuq_GetObjProcAssumeAlignedAlign(const void* obj)
{
    return 1u << ((wuq_AsObj(obj)->marks_c & WUQ_OBJC_ALIGN_LOG_MASK) >> WUQ_OBJC_ALIGN_LOG_SHIFT);
}

unsigned int wuq_GetObjProcAssumeAlignedOffset(const void* obj)
{
    return (wuq_AsObj(obj)->marks_c & WUQ_OBJC_MISALIGN_MASK) >> WUQ_OBJC_MISALIGN_SHIFT;
}

// ---- Printing ----------------------------------------------------------------------------------

void wuq_PrintObjInBuff(buff_Buffer_t* buf, const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    const char* name = wuq_GetObjSymbolNameString(obj);
    bool is_virt = (o->marks_a & WUQ_OBJA_VIRT) != 0;
    bool is_param = (o->marks_a & WUQ_OBJA_PARAM) != 0;
    if (o->marks_a & WUQ_OBJA_AUTO) {
        if (is_virt && is_param) return;
        if (is_virt)
            buff_Sprintf(buf, "virt #%u", o->def.num);
        else if (is_param)
            buff_Sprintf(buf, "param %s", name);
        else
            buff_Sprintf(buf, "auto %s", name);
    } else if (is_virt) {
        buff_Sprintf(buf, "virt %s", name);
    } else {
        buff_PutString(buf, name);
    }
}
