// The options store: named, typed settings in one string-keyed table, their storage owned by a
// store record that lives from scr_Init to scr_Close.
#include "support/scr.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/ice.h"
#include "support/mem_manager.h"
#include "support/str.h"

// The type of an option variable; no variable has any other.
typedef uint32_t scr_VarType_t;
enum : uint32_t {
    SCR_VAR_INT = 1,    // a signed 64-bit integer
    SCR_VAR_FLOAT = 2,  // the bits of a double
    SCR_VAR_STRING = 3, // a copy in the store's string pool
    SCR_VAR_LIST = 4,   // a list header whose units' first data words point to element variables
    SCR_VAR_BOOL = 5,   // an unsigned 32-bit value, stored exactly as given
};

// An option variable, or an element of a list option (which has no entry).
struct scr_Var_r {
    hash_Entry_r* entry;
    uint64_t value;
    scr_VarType_t type;
};
static_assert(offsetof(scr_Var_r, entry) == 0 && offsetof(scr_Var_r, value) == 8 &&
                  offsetof(scr_Var_r, type) == 16,
              "entry, value word, type");

// Owns the storage of every variable, so that scr_Close releases it all at once.
struct scr_Store_r {
    mem_Pool_r* var_pool;
    mem_Pool_r* str_pool;
    mem_Pool_r* list_pool;
    mem_Pool_r* table_pool;
};

static mem_Pool_r* scr_StorePool;
static scr_Store_r* scr_VarTable;
static hash_Table_r* scr_GlobalHashTable;

static inline uint64_t scr_PtrWord(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

static inline const char* scr_WordString(uint64_t w)
{
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(w));
}

static inline list_Unit_r* scr_WordList(uint64_t w)
{
    return reinterpret_cast<list_Unit_r*>(static_cast<uintptr_t>(w));
}

static inline scr_Var_r* scr_EntryVar(const hash_Entry_r* entry)
{
    return static_cast<scr_Var_r*>(hash_GetEntryVal(entry));
}

static inline scr_Var_r* scr_UnitVar(const list_Unit_r* unit)
{
    return static_cast<scr_Var_r*>(list_GetRef(unit));
}

// The variable of a name, or null when the option is not set.
static inline scr_Var_r* scr_FindVar(const char* name)
{
    hash_Entry_r* entry = hash_FindString(scr_GlobalHashTable, name);
    return entry ? scr_EntryVar(entry) : nullptr;
}

// The list header of a name, or null when the option is not set or not a list.
static inline list_Unit_r* scr_FindList(const char* name)
{
    scr_Var_r* var = scr_FindVar(name);
    return var && var->type == SCR_VAR_LIST ? scr_WordList(var->value) : nullptr;
}

static scr_Var_r* scr_NewVar(hash_Entry_r* entry, scr_VarType_t type, uint64_t value)
{
    scr_Var_r* var = static_cast<scr_Var_r*>(mem_NewEntry(scr_VarTable->var_pool));
    var->entry = entry;
    var->value = value;
    var->type = type;
    return var;
}

static void scr_DeleteVarByRef(scr_Var_r* var)
{
    if (!var) return;
    if (var->entry) hash_SetEntryVal(var->entry, nullptr);
    if (var->type == SCR_VAR_LIST) {
        list_Unit_r* header = scr_WordList(var->value);
        for (list_Unit_r* u = list_First(header); u; u = u->next) {
            scr_Var_r* elem = scr_UnitVar(u);
            if (!elem) continue;
            if (elem->entry) hash_SetEntryVal(elem->entry, nullptr);
            mem_FreeEntry(elem);
        }
        list_DeleteDir(header, 0);
    }
    // String copies stay in the string pool: readers may still hold them.
    mem_FreeEntry(var);
}

// Replaces whatever the entry holds by a new variable of the type, its value word 0.
static scr_Var_r* scr_AttachVar(hash_Entry_r* entry, scr_VarType_t type)
{
    scr_DeleteVarByRef(scr_EntryVar(entry));
    scr_Var_r* var = scr_NewVar(entry, type, 0);
    hash_SetEntryVal(entry, var);
    return var;
}

static scr_Var_r* scr_NewGlobalVar(const char* name, scr_VarType_t type)
{
    unsigned int created = 0;
    hash_Entry_r* entry = hash_AddString(scr_GlobalHashTable, name, &created);
    if (created) hash_SetEntryVal(entry, nullptr);
    return scr_AttachVar(entry, type);
}

// Puts the element at the front of the name's list, first making the name a list if it is not.
static void scr_AddElemToList(const char* name, scr_Var_r* elem)
{
    // One lookup whether or not the list exists yet.
    unsigned int created = 0;
    hash_Entry_r* entry = hash_AddString(scr_GlobalHashTable, name, &created);
    scr_Var_r* var = created ? nullptr : scr_EntryVar(entry);
    if (!var || var->type != SCR_VAR_LIST) {
        if (created) hash_SetEntryVal(entry, nullptr);
        list_Unit_r* header = list_New(scr_VarTable->list_pool);
        var = scr_AttachVar(entry, SCR_VAR_LIST);
        var->value = scr_PtrWord(header);
    }
    list_InsRef(scr_WordList(var->value), elem);
}

void scr_Init()
{
    hash_Init();
    if (!scr_StorePool) scr_StorePool = mem_NewPoolFixed(sizeof(scr_Store_r), 4);
    scr_Store_r* store = static_cast<scr_Store_r*>(mem_NewEntry(scr_StorePool));
    store->var_pool = mem_NewPoolFixed(sizeof(scr_Var_r), 32);
    store->str_pool = str_CreatePool(store);
    store->list_pool = list_NewPool(0);
    store->table_pool = hash_NewTablePool(store);
    scr_VarTable = store;
    scr_GlobalHashTable = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_PTR, store->table_pool);
    list_Init();
}

void scr_Close()
{
    scr_Store_r* store = scr_VarTable;
    mem_DeletePool(store->var_pool);
    str_DestroyPool(store->str_pool);
    mem_DeletePool(store->list_pool);
    hash_DeleteTablePool(store->table_pool);
    mem_FreeEntry(store);
    scr_VarTable = nullptr;
    scr_GlobalHashTable = nullptr;
}

void scr_SetBoolOption(const char* name, unsigned int value)
{
    scr_NewGlobalVar(name, SCR_VAR_BOOL)->value = value;
}

void scr_SetIntOption(const char* name, long value)
{
    scr_NewGlobalVar(name, SCR_VAR_INT)->value = static_cast<uint64_t>(value);
}

void scr_SetFloatOption(const char* name, double value)
{
    scr_NewGlobalVar(name, SCR_VAR_FLOAT)->value = std::bit_cast<uint64_t>(value);
}

void scr_SetStringOption(const char* name, const char* text)
{
    char* copy = str_NewStr(text, scr_VarTable->str_pool);
    scr_NewGlobalVar(name, SCR_VAR_STRING)->value = scr_PtrWord(copy);
}

unsigned int scr_GetBoolOptionWithDefault(const char* name, unsigned int dflt)
{
    scr_Var_r* var = scr_FindVar(name);
    return var ? static_cast<unsigned int>(var->value) : dflt;
}

long scr_GetIntOptionWithDefault(const char* name, long dflt)
{
    scr_Var_r* var = scr_FindVar(name);
    return var ? static_cast<long>(var->value) : dflt;
}

double scr_GetFloatOptionWithDefault(const char* name, double dflt)
{
    scr_Var_r* var = scr_FindVar(name);
    return var ? std::bit_cast<double>(var->value) : dflt;
}

// Reading an unset option without a default is the caller's fault; report it as the internal
// error it is rather than dereference null.
long scr_GetIntOption(const char* name)
{
    scr_Var_r* var = scr_FindVar(name);
    VYQ_CHECK(var != nullptr, "unset integer option without default");
    return static_cast<long>(var->value);
}

double scr_GetFloatOption(const char* name)
{
    scr_Var_r* var = scr_FindVar(name);
    VYQ_CHECK(var != nullptr, "unset floating option without default");
    return std::bit_cast<double>(var->value);
}

const char* scr_GetStringOption(const char* name)
{
    scr_Var_r* var = scr_FindVar(name);
    return var ? scr_WordString(var->value) : nullptr;
}

bool scr_IsOptionExists(const char* name)
{
    return scr_FindVar(name) != nullptr;
}

void scr_DeleteOption(const char* name)
{
    scr_DeleteVarByRef(scr_FindVar(name));
}

void scr_AddStringToList(const char* name, const char* text)
{
    char* copy = str_NewStr(text, scr_VarTable->str_pool);
    scr_AddElemToList(name, scr_NewVar(nullptr, SCR_VAR_STRING, scr_PtrWord(copy)));
}

void scr_AddIntToList(const char* name, long value)
{
    scr_AddElemToList(name, scr_NewVar(nullptr, SCR_VAR_INT, static_cast<uint64_t>(value)));
}

list_Unit_r* scr_GetFirstListUnit(const char* name)
{
    list_Unit_r* header = scr_FindList(name);
    return header ? list_Last(header) : nullptr;
}

const char* scr_GetListUnitString(const list_Unit_r* unit)
{
    return unit ? scr_GetListUnitStringAsRef(unit) : nullptr;
}

const char* scr_GetListUnitStringAsRef(const list_Unit_r* unit)
{
    return scr_WordString(scr_UnitVar(unit)->value);
}

long scr_GetListUnitInt(const list_Unit_r* unit)
{
    return static_cast<long>(scr_UnitVar(unit)->value);
}

void scr_AddStringToListUnit(list_Unit_r* unit, const char* text)
{
    scr_Var_r* elem = scr_UnitVar(unit);
    elem->value = scr_PtrWord(str_NewStr(text, scr_VarTable->str_pool));
    elem->type = SCR_VAR_STRING;
}

// Integer elements and null strings never match.
static bool scr_IsStringInListHeader(const list_Unit_r* header, const char* s)
{
    for (const list_Unit_r* u = header->next; u; u = u->next) {
        const scr_Var_r* elem = scr_UnitVar(u);
        if (elem->type != SCR_VAR_STRING) continue;
        const char* str = scr_WordString(elem->value);
        if (str && strcmp(str, s) == 0) return true;
    }
    return false;
}

bool scr_IsStringInList(const char* name, const char* s)
{
    list_Unit_r* header = scr_FindList(name);
    return header && scr_IsStringInListHeader(header, s);
}

bool scr_IsNotStringInList(const char* name, const char* s)
{
    list_Unit_r* header = scr_FindList(name);
    return header && !scr_IsStringInListHeader(header, s);
}

hash_Table_r* scr_TransformListOption(const char* name)
{
    hash_Table_r* table = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_NONE, nullptr);
    list_Unit_r* header = scr_FindList(name);
    if (!header) return table;
    // Oldest first, so that walking the table visits the strings in the order of adding.
    for (const list_Unit_r* u = list_Last(header); u; u = u->prev) {
        const scr_Var_r* elem = scr_UnitVar(u);
        if (elem->type != SCR_VAR_STRING || !elem->value) continue;
        unsigned int created = 0;
        hash_Entry_r* entry = hash_AddString(table, scr_WordString(elem->value), &created);
        if (created) hash_SetEntryVal(entry, nullptr);
    }
    return table;
}
