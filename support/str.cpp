// String pools are bump pools: option texts and names are copied once and released with the
// phase or the process that made them.
#include "support/str.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/ice.h"

enum { STR_CHUNK_UNITS = 32 };

// For callers that pass no pool; lives for the whole process.
static mem_Pool_r* str_InternalPool = nullptr;

mem_Pool_r* str_CreatePool(void* owner)
{
    mem_InitPool_t init = {};
    init.fixed = 0;
    init.size = 1;
    init.per_block = STR_CHUNK_UNITS;
    init.owner = owner;
    return mem_NewPoolS(&init);
}

void str_DestroyPool(mem_Pool_r* pool)
{
    mem_DeletePool(pool);
}

char* str_NewStr(const char* s, mem_Pool_r* pool)
{
    if (!s) return nullptr;
    if (!pool) {
        if (!str_InternalPool) str_InternalPool = str_CreatePool(nullptr);
        pool = str_InternalPool;
    }
    size_t n = strlen(s) + 1;
    char* copy = (char*)mem_NewFloatEntry(pool, n);
    memcpy(copy, s, n);
    return copy;
}

char* str_GetStrDup(const char* s)
{
    if (!s) return nullptr;
    size_t n = strlen(s) + 1;
    char* copy = (char*)mem_Malloc(n);
    memcpy(copy, s, n);
    return copy;
}

char* str_GetCopyStr(const char* s)
{
    return str_GetStrDup(s);
}

int str_Printf(char* buffer, unsigned long size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buffer, size, format, args);
    va_end(args);
    VYQ_CHECK(n >= 0 && (unsigned long)n < size, "str_Printf text does not fit its buffer");
    return n;
}

static int str_HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

long str_ConvertStringToInt(const char* s)
{
    if (!s) return 0;
    unsigned long value = 0;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        for (s += 2; str_HexDigit(*s) >= 0; s++)
            value = value * 16 + (unsigned long)str_HexDigit(*s);
    } else {
        for (; *s >= '0' && *s <= '9'; s++)
            value = value * 10 + (unsigned long)(*s - '0');
    }
    return (long)value;
}

double str_ConvertStringToFloat(const char* s)
{
    return s ? strtod(s, nullptr) : 0.0;
}

const char* str_GetShortFileName(const char* path)
{
    const char* slash = strrchr(path, '/');
    if (!slash || slash[1] == 0) return path;
    return slash + 1;
}
