// Growable zero-terminated text buffers, and output channels that print either to a stdio
// stream or into a text buffer through one call.
#ifndef VYQ_SUPPORT_BUFF_H
#define VYQ_SUPPORT_BUFF_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// The text is always followed by a zero byte; length + 1 <= size whenever there is storage.
// The storage moves whenever it grows.
struct buff_Buffer_t {
    int32_t length; // characters of text, without the terminating zero
    uint32_t size;  // bytes of storage
    char* storage;
};
static_assert(offsetof(buff_Buffer_t, length) == 0 && offsetof(buff_Buffer_t, size) == 4 &&
                  offsetof(buff_Buffer_t, storage) == 8,
              "buffer record layout");

// Caller-owned records.
buff_Buffer_t* buff_Init(buff_Buffer_t* buf);
buff_Buffer_t* buff_Destroy(buff_Buffer_t* buf);

// Heap records of their own, released with buff_Delete.
buff_Buffer_t* buff_New();
buff_Buffer_t* buff_Newf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
buff_Buffer_t* buff_NewS(const char* str);
buff_Buffer_t* buff_Copy(const buff_Buffer_t* buf);
void buff_Delete(buff_Buffer_t* buf);

// Grows the storage by one growth step per started step of n bytes, unconditionally.
buff_Buffer_t* buff_Realloc(buff_Buffer_t* buf, int n);

int buff_PutString(buff_Buffer_t* buf, const char* str);
buff_Buffer_t* buff_PutSubString(buff_Buffer_t* buf, const char* str, int n);
void buff_PutBuff(buff_Buffer_t* buf, const buff_Buffer_t* src);
void buff_PutSymbols(buff_Buffer_t* buf, char c, int n);
void buff_PutBlanks(buff_Buffer_t* buf, int n);
void buff_PutBlank(buff_Buffer_t* buf);
void buff_Sprintf(buff_Buffer_t* buf, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
int buff_Vsprintf(buff_Buffer_t* buf, const char* fmt, va_list args)
    __attribute__((format(printf, 2, 0)));
void buff_PutIntFmt(buff_Buffer_t* buf, const char* fmt, int v);
buff_Buffer_t* buff_PutInt(buff_Buffer_t* buf, int v);
buff_Buffer_t* buff_AlignLastLine(buff_Buffer_t* buf, int column, int minBlanks);

// Single characters are appended at every call site without a call.
inline void buff_PutSymbol(buff_Buffer_t* buf, char c)
{
    if ((int64_t)buf->size - buf->length < 2) buff_Realloc(buf, 1);
    buf->storage[buf->length++] = c;
    buf->storage[buf->length] = 0;
}

inline int buff_GetLength(const buff_Buffer_t* buf)
{
    return buf->length;
}
// Valid only until the next append.
inline char* buff_GetStrUnsafe(const buff_Buffer_t* buf)
{
    return buf->storage;
}
inline char buff_GetLastSymbol(const buff_Buffer_t* buf)
{
    return buf->length > 0 ? buf->storage[buf->length - 1] : 0;
}
inline char buff_GetPosSymbol(const buff_Buffer_t* buf, int i)
{
    return buf->storage[i];
}
inline void buff_SetLength(buff_Buffer_t* buf, int n)
{
    buf->storage[n] = 0;
    buf->length = n;
}

int buff_Trunc(buff_Buffer_t* buf, int n);
int buff_GetLastLineLen(const buff_Buffer_t* buf);
void buff_Fwrite(const buff_Buffer_t* buf, FILE* f);
// With a null buf these print to f and return null; otherwise they append to buf.
buff_Buffer_t* buff_PutBuffToFile(buff_Buffer_t* buf, FILE* f, const buff_Buffer_t* src);
buff_Buffer_t* buff_PrintBF(buff_Buffer_t* buf, FILE* f, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));

// Output channels: slots of a table of 10; kind 0 free, 1 stdio stream, 2 text buffer.
struct fss_Outut_r {
    int32_t kind;
    union {
        FILE* file;
        buff_Buffer_t* buff;
    };
};

enum { fss_MaxOutputs = 10 };

fss_Outut_r* fss_NewOutputByFILE(FILE* f);
fss_Outut_r* fss_NewOutputByBuff(buff_Buffer_t* b);
FILE* fss_DeleteOutputByFILE(fss_Outut_r* ch);
buff_Buffer_t* fss_DeleteOutputByBuff(fss_Outut_r* ch);
int fss_Printf(fss_Outut_r* ch, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

#endif
