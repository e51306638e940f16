// Which tracked objects an operation reads and writes.  Construction never looks at operands
// itself; it asks these finders, which fill one shared list stamped by generation so that
// listing an object is constant time and allocation-free.
#include "dataflow/dfa_finders.h"

#include <cstdlib>

#include "cfg/cfg_content.h"
#include "cfg/cfg_graph.h"
#include "dataflow/dfa_operclass.h"
#include "ipa/ipa_funcattr.h"
#include "irv7n/metair_level.h"
#include "support/ice.h"
#include "wuq/wuq_fold.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"

dfa_ObjList_r dfa_ObjList_s = {0, 0, 0, nullptr};
int dfa_CallAttr = 7;
hash_Table_r* dfa_ConflictTable = nullptr;

// Object mark word D, bit 27: the callee neither reads nor writes global memory.
static const uint32_t kObjDCalleeNoGlobal = 1u << 27;

// ---- The object list ---------------------------------------------------------------------------

void dfa_NewObjList(hash_Table_r* table)
{
    uint32_t cap = hash_GetTableCount(table) + 8;
    if (cap < 256) cap = 256;
    dfa_DeleteObjList();
    dfa_ObjList_s.items = (void**)mem_Malloc(sizeof(void*) * cap);
    dfa_ObjList_s.capacity = cap;
    hash_MutateValKind(table, HASH_VAL_INT);
    for (hash_Entry_r* e = hash_GetFirstEntry(table); e != nullptr; e = hash_GetNextEntry(e))
        e->val.ref = nullptr;
}

void dfa_DeleteObjList()
{
    std::free(dfa_ObjList_s.items);
    dfa_ObjList_s = dfa_ObjList_r{0, 0, 0, nullptr};
}

void dfa_InitObjList()
{
    dfa_ObjList_s.generation++;
    dfa_ObjList_s.count = 0;
}

void dfa_AddObjToListInternal(void* obj, hash_Entry_r* entry)
{
    if (hash_GetEntryIntVal(entry) == (long)dfa_ObjList_s.generation) return;
    hash_SetEntryIntVal(entry, (long)dfa_ObjList_s.generation);
    dfa_ObjList_r& l = dfa_ObjList_s;
    if (l.count == l.capacity) {
        l.capacity += 256;
        l.items = (void**)mem_Realloc(l.items, sizeof(void*) * l.capacity);
    }
    l.items[l.count++] = obj;
}

void dfa_AddObjToList(void* obj, dfa_DugObjs_r* objs)
{
    if (obj == nullptr) return;
    if (hash_Entry_r* e = hash_FindRef(objs->table, obj)) dfa_AddObjToListInternal(obj, e);
}

// ---- Call attributes and conflicts -------------------------------------------------------------

static void* WuqCallee(const wuq_Oper_r* call)
{
    return wuq_IsOperArg1Obj(call) ? call->arg1 : nullptr;
}

uint32_t dfa_GetCallAttr(void* oper)
{
    if (dfa_CallAttr == 7) return 0;
    return (uint32_t)(uintptr_t)wuq_AsOper(oper)->temp_attr[dfa_CallAttr];
}

static void SetCallAttr(void* oper, uint32_t attr)
{
    wuq_AsOper(oper)->temp_attr[dfa_CallAttr] = (void*)(uintptr_t)attr;
}

static void InitCallAttr(void* call)
{
    uint32_t attr = 0;
    void* callee = WuqCallee(wuq_AsOper(call));
    if (callee != nullptr) {
        const wuq_Obj_r* o = wuq_AsObj(callee);
        const char* name = o->sym_name;
        bool known = name != nullptr && ipa_IsFunctionExist(name);
        bool pure = known && !ipa_IsFunctionReadGlobal(name) && !ipa_IsFunctionWriteGlobal(name) &&
                    (ipa_IsFunctionAllocateMem(name) ||
                     (ipa_IsFunctionConst(name) && !ipa_IsFunctionWriteErrno(name)));
        if ((o->marks_d & kObjDCalleeNoGlobal) || pure) attr |= DFA_CALL_NO_GLOBAL_EFFECT;
        if (known && ipa_IsFuncSafe(name)) attr |= DFA_CALL_SAFE;
        if (known) attr |= DFA_CALL_KNOWN;
    }
    SetCallAttr(call, attr);
}

bool dfa_IsOverPairsLimit(uint64_t a, uint64_t b, uint64_t c)
{
    uint64_t product;
    if (__builtin_mul_overflow(a, b, &product)) return true;
    uint64_t sum;
    if (__builtin_add_overflow(product, c, &sum)) return true;
    return sum > DFA_CONFLICT_PAIRS_LIMIT;
}

// The key of the conflict table: compared byte by byte, so the padding is always zero.
struct ConflictKey_r {
    void* obj;
    void* call;
    uint64_t kind; // 1 read, 0 write
};

static hash_Entry_r* FindConflict(hash_Table_r* table, void* obj, void* call, unsigned kind)
{
    ConflictKey_r k{obj, call, kind};
    return hash_FindStruct(table, &k);
}

int dfa_IsOperConflictObj(void* obj, void* oper, int mode)
{
    if (metair_IsLevelIrv7n()) return dfa_IsOperConflictObjIRV7N(obj, oper, mode);
    const wuq_Obj_r* o = wuq_AsObj(obj);
    uint32_t scope = (o->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT;
    if (scope == 2 && !(o->marks_d & WUQ_OBJD_ADDR_TAKEN) && !(o->marks_b & WUQ_OBJB_EXT_REFERENCED))
        return 0;
    if (dfa_ConflictTable == nullptr || !(dfa_GetCallAttr(oper) & DFA_CALL_RESOLVED)) return 1;
    hash_Entry_r* e = FindConflict(dfa_ConflictTable, obj, oper, mode == 1 ? 1 : 0);
    if (e == nullptr) e = FindConflict(dfa_ConflictTable, obj, oper, mode == 1 ? 0 : 1);
    if (e == nullptr) return 1;
    long level = hash_GetEntryIntVal(e);
    return mode == 0 ? (level == 2) : (level != 0);
}

// An object whose accesses the conflict table can speak for: global, visible to calls only
// through its name.
static bool IsResolvableObj(const wuq_Obj_r* o)
{
    uint32_t scope = (o->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT;
    return !(o->marks_a & WUQ_OBJA_AUTO) && scope != 0 && !(o->marks_d & WUQ_OBJD_ADDR_TAKEN) &&
           !(o->marks_b & WUQ_OBJB_EXT_REFERENCED);
}

static bool IsWuqCall(unsigned n)
{
    return n == WUQ_OPER_CALL || n == WUQ_OPER_INVOKE;
}

int dfa_PrepareProcIPARes(void* proc, dfa_DugObjs_r* objs, hash_Table_r** conflicts)
{
    *conflicts = nullptr;
    // No conflict table is made at the low level: every call may touch every memory object, the
    // answer a table could only sharpen.
    if (metair_IsLevelIrv7n()) return 1;
    wuq_Proc_r* p = wuq_AsProc(proc);
    bool any = false;
    for (hash_Entry_r* e = hash_GetFirstEntry(objs->table); e != nullptr && !any;
         e = hash_GetNextEntry(e))
        any = IsResolvableObj(wuq_AsObj(hash_GetEntryRef(e)));
    if (!any) {
        for (void* n = graph_GetFirstNode(p->cfg); n != nullptr; n = graph_GetNextNode(n))
            if (void* call = cfg_FindNodeCall(n)) InitCallAttr(call);
        return 1;
    }
    hash_Table_r* seen = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    list_Unit_r* calls = list_New(nullptr);
    uint64_t callCount = 0;
    for (void* n = graph_GetFirstNode(p->cfg); n != nullptr; n = graph_GetNextNode(n)) {
        for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(n)); x != nullptr; x = x->next) {
            unsigned name = x->name;
            if (name == WUQ_OPER_END || name == WUQ_OPER_RETVAL || name == WUQ_OPER_RET ||
                name == WUQ_OPER_BRANCH || name == WUQ_OPER_SWITCH || name == WUQ_OPER_STOP)
                break;
            if (name == WUQ_OPER_READ || name == WUQ_OPER_WRITE || name == WUQ_OPER_RD_FIELD ||
                name == WUQ_OPER_WR_FIELD) {
                void* obj = wuq_GetObjParseContextOper(x);
                if (obj != nullptr && hash_FindRef(objs->table, obj)) hash_AddRef(seen, obj, nullptr);
            } else if (IsWuqCall(name)) {
                InitCallAttr(x);
                callCount++;
                if (dfa_GetCallAttr(x) & DFA_CALL_NO_GLOBAL_EFFECT) list_InsRefDir(calls, 0, x);
            }
        }
    }
    int ok = 1;
    if (callCount > 0 && hash_GetTableCount(seen) > 0 &&
        dfa_IsOverPairsLimit(callCount, hash_GetTableCount(objs->table), 0)) {
        ok = 0;
    } else {
        hash_Table_r* table =
            hash_NewTable(HASH_KEY_STRUCT, (int)sizeof(ConflictKey_r), HASH_VAL_INT, nullptr);
        for (hash_Entry_r* e = hash_GetFirstEntry(seen); e != nullptr; e = hash_GetNextEntry(e)) {
            void* obj = hash_GetEntryRef(e);
            if (!IsResolvableObj(wuq_AsObj(obj))) continue;
            for (list_Unit_r* u = list_First(calls); u != nullptr; u = u->next) {
                void* call = list_GetRef(u);
                for (uint64_t kind = 0; kind < 2; kind++) {
                    ConflictKey_r k{obj, call, kind};
                    hash_SetEntryIntVal(hash_AddStruct(table, &k, nullptr), 0);
                }
                SetCallAttr(call, dfa_GetCallAttr(call) | DFA_CALL_RESOLVED);
            }
        }
        if (hash_GetTableCount(table) == 0) hash_DeleteTable(table);
        else *conflicts = table;
    }
    list_DeleteDir(calls, 0);
    hash_DeleteTable(seen);
    return ok;
}

// ---- wuq finders -------------------------------------------------------------------------------

// The object an address operation names directly: OBJ_PTR, N2NS or N2ND with an object argument.
static void* NamedObj(void* addr)
{
    if (addr == nullptr) return nullptr;
    const wuq_Oper_r* a = wuq_AsOper(addr);
    if (a->name != WUQ_OPER_OBJ_PTR && a->name != WUQ_OPER_N2NS && a->name != WUQ_OPER_N2ND)
        return nullptr;
    return wuq_IsOperArg1Obj(a) ? a->arg1 : nullptr;
}

// A READ's object: named directly or by its address operation.
static void* ReadObj(const wuq_Oper_r* x)
{
    if (x->name != WUQ_OPER_READ) return nullptr;
    return wuq_IsOperArg1Obj(x) ? x->arg1 : NamedObj(x->arg1);
}

void dfa_FindOperReadObjInObjSetWUQ(void* oper, dfa_DugObjs_r* objs)
{
    dfa_InitObjList();
    wuq_Oper_r* x = wuq_AsOper(oper);
    dfa_AddObjToList(ReadObj(x), objs);
    if (objs->outsideObjs == nullptr || !dfa_IsOperLeaveProcWUQ(oper)) return;
    bool call = IsWuqCall(x->name);
    for (list_Unit_r* u = list_First(objs->outsideObjs); u != nullptr; u = u->next) {
        void* obj = list_GetRef(u);
        if (call && !dfa_IsOperConflictObj(obj, oper, 1) && !dfa_IsOperConflictObj(obj, oper, 0))
            continue;
        dfa_AddObjToList(obj, objs);
    }
}

void dfa_FindOperWriteObjInObjSetWUQ(void* oper, dfa_DugObjs_r* objs)
{
    dfa_InitObjList();
    wuq_Oper_r* x = wuq_AsOper(oper);
    if (x->name == WUQ_OPER_WRITE && wuq_IsOperArg1Obj(x)) dfa_AddObjToList(x->arg1, objs);
    if (!IsWuqCall(x->name) || objs->outsideObjs == nullptr) return;
    for (list_Unit_r* u = list_First(objs->outsideObjs); u != nullptr; u = u->next) {
        void* obj = list_GetRef(u);
        if (wuq_AsObj(obj)->marks_a & WUQ_OBJA_CONST) continue;
        if (dfa_IsOperConflictObj(obj, oper, 0)) dfa_AddObjToList(obj, objs);
    }
}

void dfa_FindOperReadLocObjInObjSet(void* oper, dfa_DugObjs_r* objs)
{
    dfa_InitObjList();
    dfa_AddObjToList(ReadObj(wuq_AsOper(oper)), objs);
}

void dfa_FindOperWriteLocObjInObjSet(void* oper, dfa_DugObjs_r* objs)
{
    dfa_InitObjList();
    wuq_Oper_r* x = wuq_AsOper(oper);
    if (x->name != WUQ_OPER_WRITE) return;
    dfa_AddObjToList(wuq_IsOperArg1Obj(x) ? x->arg1 : NamedObj(x->arg1), objs);
}
