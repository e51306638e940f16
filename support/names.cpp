// Generated names share one counter per prefix, so both generators never hand out the same
// name for a prefix within a compilation.
#include "support/names.h"

#include "support/hash.h"
#include "support/str.h"

enum { NAMES_BUF_SIZE = 64, NAMES_MAX_LENGTH = 62 };

static mem_Pool_r* names_HashPool = nullptr;
static hash_Table_r* names_PrefixHash = nullptr;

void names_Init()
{
    if (names_PrefixHash) return;
    names_HashPool = hash_NewTablePool(nullptr);
    names_PrefixHash = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_INT, names_HashPool);
}

void names_Finish()
{
    if (names_HashPool) hash_DeleteTablePool(names_HashPool);
    names_HashPool = nullptr;
    names_PrefixHash = nullptr;
}

// The prefix's counter entry and the number to use now: 1 for a prefix never seen.
static hash_Entry_r* names_TakeCounter(const char* prefix, unsigned long* number)
{
    unsigned int created = 0;
    hash_Entry_r* entry = hash_AddString(names_PrefixHash, prefix, &created);
    *number = created ? 1 : (unsigned long)hash_GetEntryIntVal(entry);
    return entry;
}

const char* names_GenUniqName(const char* prefix)
{
    static char name[NAMES_BUF_SIZE];
    unsigned long number;
    hash_Entry_r* entry = names_TakeCounter(prefix, &number);
    str_Printf(name, NAMES_MAX_LENGTH + 1, "%s%lu", prefix, number);
    hash_SetEntryIntVal(entry, (long)(number + 1));
    return name;
}

buff_Buffer_t* names_MakeUniqObjName(const char* prefix)
{
    unsigned long number;
    hash_Entry_r* entry = names_TakeCounter(prefix, &number);
    buff_Buffer_t* buf = buff_New();
    if (prefix[0] != '.') buff_PutSymbol(buf, '.');
    int len = buff_PutString(buf, prefix);
    if (number > 1) {
        if (len == 0 || prefix[len - 1] != '.') buff_PutSymbol(buf, '.');
        buff_Sprintf(buf, "%lu", number);
    }
    hash_SetEntryIntVal(entry, (long)(number + 1));
    return buf;
}

buff_Buffer_t* names_NormalizeStrName(const char* name)
{
    buff_Buffer_t* buf = buff_NewS(name);
    char* text = buff_GetStrUnsafe(buf);
    for (int i = 0; i < buff_GetLength(buf); i++) {
        char c = text[i];
        bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
        if (!keep) text[i] = '_';
    }
    return buf;
}
