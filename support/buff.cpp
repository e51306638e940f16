// Text buffers grow geometrically up to a page and then a page at a time, so appends stay
// amortised constant without over-reserving large dumps.
#include "support/buff.h"

#include <cstdlib>
#include <cstring>

#include "support/ice.h"
#include "support/mem_manager.h"

enum { BUFF_INIT_SIZE = 128, BUFF_INT_ROOM = 32, BUFF_LAST_LINE_LOOK = 160 };

static int64_t buff_FreeSpace(const buff_Buffer_t* buf)
{
    return (int64_t)buf->size - buf->length - 1;
}

// Makes room for n more characters and the terminator.  A buffer without storage has no room
// for its terminator either, so it asks for one byte more.
static void buff_Reserve(buff_Buffer_t* buf, int64_t n)
{
    if (buff_FreeSpace(buf) >= n) return;
    buff_Realloc(buf, (int)(buf->storage ? n : n + 1));
}

static void buff_Append(buff_Buffer_t* buf, const char* str, size_t n)
{
    if (n == 0) return;
    // A source inside the buffer's own storage would be left behind by the growth.
    uintptr_t at = (uintptr_t)str, base = (uintptr_t)buf->storage;
    bool inside = buf->storage && at >= base && at < base + buf->size;
    buff_Reserve(buf, (int64_t)n);
    if (inside) str = buf->storage + (at - base);
    memmove(buf->storage + buf->length, str, n);
    buf->length += (int32_t)n;
    buf->storage[buf->length] = 0;
}

static void buff_Fill(buff_Buffer_t* buf, char c, int n)
{
    if (n < 1) return;
    buff_Reserve(buf, n);
    memset(buf->storage + buf->length, c, (size_t)n);
    buf->length += n;
    buf->storage[buf->length] = 0;
}

static buff_Buffer_t* buff_NewRecord()
{
    return (buff_Buffer_t*)mem_Malloc(sizeof(buff_Buffer_t));
}

static buff_Buffer_t* buff_InitSized(buff_Buffer_t* buf, const char* text, size_t len)
{
    buf->size = (uint32_t)len + 1;
    buf->storage = (char*)mem_Malloc(buf->size);
    memcpy(buf->storage, text, len);
    buf->storage[len] = 0;
    buf->length = (int32_t)len;
    return buf;
}

buff_Buffer_t* buff_Init(buff_Buffer_t* buf)
{
    buf->length = 0;
    buf->size = BUFF_INIT_SIZE;
    buf->storage = (char*)mem_Malloc(BUFF_INIT_SIZE);
    buf->storage[0] = 0;
    return buf;
}

buff_Buffer_t* buff_Destroy(buff_Buffer_t* buf)
{
    free(buf->storage);
    buf->storage = nullptr;
    buf->length = 0;
    buf->size = 0;
    return buf;
}

buff_Buffer_t* buff_New()
{
    return buff_Init(buff_NewRecord());
}

buff_Buffer_t* buff_Newf(const char* fmt, ...)
{
    buff_Buffer_t* buf = buff_New();
    va_list args;
    va_start(args, fmt);
    buff_Vsprintf(buf, fmt, args);
    va_end(args);
    return buf;
}

buff_Buffer_t* buff_NewS(const char* str)
{
    if (!str) str = "";
    return buff_InitSized(buff_NewRecord(), str, strlen(str));
}

buff_Buffer_t* buff_Copy(const buff_Buffer_t* buf)
{
    return buff_InitSized(buff_NewRecord(), buf->storage ? buf->storage : "", (size_t)buf->length);
}

void buff_Delete(buff_Buffer_t* buf)
{
    free(buf->storage);
    free(buf);
}

buff_Buffer_t* buff_Realloc(buff_Buffer_t* buf, int n)
{
    uint32_t step = buf->size > 4096 ? 4096 : buf->size <= 8 ? 8 : buf->size;
    uint64_t steps = n > 0 ? ((uint64_t)n + step - 1) / step : 0;
    bool had_storage = buf->storage != nullptr;
    buf->size += (uint32_t)(steps * step);
    buf->storage = (char*)mem_Realloc(buf->storage, buf->size);
    if (!had_storage) buf->storage[buf->length] = 0;
    return buf;
}

int buff_PutString(buff_Buffer_t* buf, const char* str)
{
    if (!str) return 0;
    size_t n = strlen(str);
    buff_Append(buf, str, n);
    return (int)n;
}

buff_Buffer_t* buff_PutSubString(buff_Buffer_t* buf, const char* str, int n)
{
    if (!str || n <= 0) return buf;
    buff_Append(buf, str, strnlen(str, (size_t)n));
    return buf;
}

void buff_PutBuff(buff_Buffer_t* buf, const buff_Buffer_t* src)
{
    if (src->length > 0) buff_Append(buf, src->storage, (size_t)src->length);
}

void buff_PutSymbols(buff_Buffer_t* buf, char c, int n)
{
    buff_Fill(buf, c, n);
}

void buff_PutBlanks(buff_Buffer_t* buf, int n)
{
    buff_Fill(buf, ' ', n);
}

void buff_PutBlank(buff_Buffer_t* buf)
{
    buff_PutSymbol(buf, ' ');
}

void buff_Sprintf(buff_Buffer_t* buf, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    buff_Vsprintf(buf, fmt, args);
    va_end(args);
}

int buff_Vsprintf(buff_Buffer_t* buf, const char* fmt, va_list args)
{
    // Measure first so that the text needs at most one growth.
    va_list again;
    va_copy(again, args);
    int len = vsnprintf(nullptr, 0, fmt, args);
    if (len <= 0) {
        va_end(again);
        return 0;
    }
    if (buff_FreeSpace(buf) < (int64_t)len + 1) buff_Realloc(buf, len + 1);
    int made = vsnprintf(buf->storage + buf->length, (size_t)buf->size - buf->length, fmt, again);
    va_end(again);
    buf->length += made;
    return made;
}

// snprintf reports the length it would have made; a longer text than the room is cut, and
// only what was actually written may count.
static void buff_PutIntText(buff_Buffer_t* buf, const char* fmt, int v)
{
    if (buff_FreeSpace(buf) < BUFF_INT_ROOM) buff_Realloc(buf, BUFF_INT_ROOM);
    int made = snprintf(buf->storage + buf->length, BUFF_INT_ROOM, fmt, v);
    if (made < 0) {
        buf->storage[buf->length] = 0;
        return;
    }
    if (made > BUFF_INT_ROOM - 1) made = BUFF_INT_ROOM - 1;
    buf->length += made;
}

void buff_PutIntFmt(buff_Buffer_t* buf, const char* fmt, int v)
{
    buff_PutIntText(buf, fmt, v);
}

buff_Buffer_t* buff_PutInt(buff_Buffer_t* buf, int v)
{
    buff_PutIntText(buf, "%d", v);
    return buf;
}

int buff_GetLastLineLen(const buff_Buffer_t* buf)
{
    int len = buf->length;
    if (len <= 0) return 0;
    const char* text = buf->storage;
    const void* nl = nullptr;
    // Long dumps usually have a newline near the end, so look there first.
    if (len > 200) nl = memrchr(text + len - BUFF_LAST_LINE_LOOK, '\n', BUFF_LAST_LINE_LOOK);
    if (!nl) nl = memrchr(text, '\n', (size_t)len);
    if (!nl) return len;
    return (int)(text + len - (const char*)nl - 1);
}

buff_Buffer_t* buff_AlignLastLine(buff_Buffer_t* buf, int column, int minBlanks)
{
    int blanks = column - buff_GetLastLineLen(buf);
    if (blanks < minBlanks) blanks = minBlanks;
    buff_Fill(buf, ' ', blanks);
    return buf;
}

int buff_Trunc(buff_Buffer_t* buf, int n)
{
    if (n <= 0) return buf->length;
    buf->length = n >= buf->length ? 0 : buf->length - n;
    if (buf->storage) buf->storage[buf->length] = 0;
    return buf->length;
}

void buff_Fwrite(const buff_Buffer_t* buf, FILE* f)
{
    if (buf->length > 0) fwrite(buf->storage, 1, (size_t)buf->length, f);
}

buff_Buffer_t* buff_PutBuffToFile(buff_Buffer_t* buf, FILE* f, const buff_Buffer_t* src)
{
    if (!buf) {
        buff_Fwrite(src, f);
        return nullptr;
    }
    buff_PutBuff(buf, src);
    return buf;
}

buff_Buffer_t* buff_PrintBF(buff_Buffer_t* buf, FILE* f, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    if (buf)
        buff_Vsprintf(buf, fmt, args);
    else
        vfprintf(f, fmt, args);
    va_end(args);
    return buf;
}

static fss_Outut_r fss_Outputs[fss_MaxOutputs];

static fss_Outut_r* fss_TakeOutput(int32_t kind)
{
    for (fss_Outut_r& ch : fss_Outputs) {
        if (ch.kind == 0) {
            ch.kind = kind;
            return &ch;
        }
    }
    VYQ_ICE("every fss output slot is in use");
}

fss_Outut_r* fss_NewOutputByFILE(FILE* f)
{
    fss_Outut_r* ch = fss_TakeOutput(1);
    ch->file = f;
    return ch;
}

fss_Outut_r* fss_NewOutputByBuff(buff_Buffer_t* b)
{
    fss_Outut_r* ch = fss_TakeOutput(2);
    ch->buff = b;
    return ch;
}

FILE* fss_DeleteOutputByFILE(fss_Outut_r* ch)
{
    ch->kind = 0;
    return ch->file;
}

buff_Buffer_t* fss_DeleteOutputByBuff(fss_Outut_r* ch)
{
    ch->kind = 0;
    return ch->buff;
}

int fss_Printf(fss_Outut_r* ch, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int n = ch->kind == 1 ? vfprintf(ch->file, fmt, args) : buff_Vsprintf(ch->buff, fmt, args);
    va_end(args);
    return n;
}
