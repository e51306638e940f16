// Fields are written a byte group at a time, each group split across the current byte boundary;
// the storage keeps one spare byte past the write position so that a split never checks twice.
#include "support/bstream.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/mem_manager.h"
#include "support/ui_message.h"

static constexpr int bstream_Step = 4096;

// Grows by bytes zero bytes. A length past the int range is as fatal as a failed allocation.
static void bstream_Grow(bstream_Buffer_t* s, long bytes)
{
    long length = (long)s->length + bytes;
    if (length > INT_MAX) ui_UserError("not enough memory");
    s->storage = (char*)mem_Realloc(s->storage, (size_t)length);
    std::memset(s->storage + s->length, 0, (size_t)bytes);
    s->length = (int32_t)length;
}

// ---- Writing -----------------------------------------------------------------------------------

// The low n (0-32) bits of v: whole bytes from the least significant, then the n mod 8 high
// bits, each group most significant bit first, ORed in from the current bit.
static inline void bstream_PutField(bstream_Buffer_t* s, uint32_t v, int n)
{
    int whole = n >> 3;
    long free = (long)s->length - 1 - s->byte_pos;
    if (free <= whole) bstream_Grow(s, (whole - free + bstream_Step) / bstream_Step * bstream_Step);
    unsigned char* p = (unsigned char*)s->storage + s->byte_pos;
    unsigned bit = s->bit_pos;
    if (bit == 0) {
        for (int j = 0; j < whole; j++, v >>= 8)
            p[j] |= (unsigned char)v;
    } else {
        for (int j = 0; j < whole; j++, v >>= 8) {
            unsigned b = v & 0xffu;
            p[j] |= (unsigned char)(b >> bit);
            p[j + 1] |= (unsigned char)(b << (8 - bit));
        }
    }
    p += whole;
    unsigned rest = (unsigned)n & 7u;
    if (rest != 0) {
        // The rest bits placed in a 16-bit window that starts at the current byte.
        unsigned w = (v & ((1u << rest) - 1)) << (16 - rest - bit);
        p[0] |= (unsigned char)(w >> 8);
        if (bit + rest > 8) p[1] |= (unsigned char)w;
        bit += rest;
        if (bit >= 8) {
            bit -= 8;
            p++;
        }
    }
    s->byte_pos = (int32_t)(p - (unsigned char*)s->storage);
    s->bit_pos = bit;
}

void bstream_PutBit(bstream_Buffer_t* s, int b)
{
    if (s->byte_pos >= s->length - 1) bstream_Grow(s, bstream_Step);
    s->storage[s->byte_pos] |= (char)((unsigned)(b & 1) << (7 - s->bit_pos));
    if (++s->bit_pos == 8) {
        s->bit_pos = 0;
        s->byte_pos++;
    }
}

void bstream_PutBool(bstream_Buffer_t* s, unsigned b)
{
    bstream_PutBit(s, (int)(b & 1));
}

void bstream_PutNBits(bstream_Buffer_t* s, int v, int n)
{
    bstream_PutField(s, (uint32_t)v, n);
}

bstream_Buffer_t* bstream_PutInt(bstream_Buffer_t* s, int v)
{
    bstream_PutField(s, (uint32_t)v, 32);
    return s;
}

bstream_Buffer_t* bstream_PutInt64(bstream_Buffer_t* s, unsigned long v, int n)
{
    for (int j = 0; j < n >> 3; j++, v >>= 8)
        bstream_PutField(s, (uint32_t)(v & 0xffu), 8);
    unsigned rest = (unsigned)n & 7u;
    if (rest != 0) bstream_PutField(s, (uint32_t)(v & ((1u << rest) - 1)), (int)rest);
    return s;
}

bstream_Buffer_t* bstream_PutRef(bstream_Buffer_t* s, void* p)
{
    uint64_t v = (uint64_t)(uintptr_t)p;
    for (int shift = 56; shift >= 0; shift -= 8)
        bstream_PutField(s, (uint32_t)(v >> shift) & 0xffu, 8);
    return s;
}

// The target's image of a long float: big-endian, sign and exponent first.
static void bstream_GetTargetImage(const bstream_LargeFloat_t* x, unsigned char image[16])
{
    static_assert(sizeof(bstream_LargeFloat_t) == 16, "a long float is 16 bytes");
    unsigned char raw[16];
    std::memcpy(raw, x, 16);
    for (int i = 0; i < 16; i++)
        image[i] = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? raw[15 - i] : raw[i];
}

static void bstream_SetFromTargetImage(bstream_LargeFloat_t* x, const unsigned char image[16])
{
    unsigned char raw[16];
    for (int i = 0; i < 16; i++)
        raw[i] = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? image[15 - i] : image[i];
    std::memcpy(x, raw, 16);
}

bstream_Buffer_t* bstream_PutLargeFloat(bstream_Buffer_t* s, const bstream_LargeFloat_t* x)
{
    unsigned char image[16];
    bstream_GetTargetImage(x, image);
    for (int i = 0; i < 16; i++)
        bstream_PutField(s, image[i], 8);
    return s;
}

// ---- Reading -----------------------------------------------------------------------------------

// Mirrors bstream_PutField. The byte after the current one is read only when the field reaches
// into it, so that a caller's buffer of exactly the written size is never read past.
static inline uint32_t bstream_GetField(bstream_Buffer_t* s, int n)
{
    const unsigned char* p = (const unsigned char*)s->storage + s->byte_pos;
    unsigned bit = s->bit_pos;
    int whole = n >> 3;
    uint32_t v = 0;
    if (bit == 0) {
        for (int j = 0; j < whole; j++)
            v |= (uint32_t)p[j] << (8 * j);
    } else {
        for (int j = 0; j < whole; j++) {
            unsigned b = ((unsigned)p[j] << bit | (unsigned)p[j + 1] >> (8 - bit)) & 0xffu;
            v |= (uint32_t)b << (8 * j);
        }
    }
    p += whole;
    unsigned rest = (unsigned)n & 7u;
    if (rest != 0) {
        unsigned w = (unsigned)p[0] << 8;
        if (bit + rest > 8) w |= p[1];
        v |= ((w >> (16 - rest - bit)) & ((1u << rest) - 1)) << (8 * whole);
        bit += rest;
        if (bit >= 8) {
            bit -= 8;
            p++;
        }
    }
    s->byte_pos = (int32_t)(p - (const unsigned char*)s->storage);
    s->bit_pos = bit;
    return v;
}

int bstream_GetBit(bstream_Buffer_t* s)
{
    int b = ((unsigned char)s->storage[s->byte_pos] >> (7 - s->bit_pos)) & 1;
    if (++s->bit_pos == 8) {
        s->bit_pos = 0;
        s->byte_pos++;
    }
    return b;
}

unsigned bstream_GetBool(bstream_Buffer_t* s)
{
    return (unsigned)bstream_GetBit(s);
}

int bstream_GetNBits(bstream_Buffer_t* s, int n)
{
    return (int)bstream_GetField(s, n);
}

int bstream_GetInt(bstream_Buffer_t* s)
{
    return (int)bstream_GetField(s, 32);
}

long bstream_GetDoubleWord(bstream_Buffer_t* s, int n)
{
    uint64_t v = 0;
    int whole = n >> 3;
    for (int j = 0; j < whole; j++)
        v |= (uint64_t)bstream_GetField(s, 8) << (8 * j);
    unsigned rest = (unsigned)n & 7u;
    if (rest != 0) v |= (uint64_t)bstream_GetField(s, (int)rest) << (8 * whole);
    return (long)v;
}

void* bstream_GetRef(bstream_Buffer_t* s)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; i++)
        v = v << 8 | bstream_GetField(s, 8);
    return (void*)(uintptr_t)v;
}

void bstream_GetLargeFloat(bstream_Buffer_t* s, bstream_LargeFloat_t* out)
{
    unsigned char image[16];
    for (int i = 0; i < 16; i++)
        image[i] = (unsigned char)bstream_GetField(s, 8);
    bstream_SetFromTargetImage(out, image);
}

// ---- The buffer --------------------------------------------------------------------------------

void bstream_Init() {}

void bstream_InitBuffer(bstream_Buffer_t* s)
{
    s->storage = (char*)mem_Calloc(1, bstream_Step);
    s->length = bstream_Step;
    s->byte_pos = 0;
    s->bit_pos = 0;
}

void bstream_SetBuffer(bstream_Buffer_t* s, char* data, int len)
{
    s->storage = data;
    s->length = len;
    s->byte_pos = 0;
    s->bit_pos = 0;
}

void bstream_DestroyBuffer(bstream_Buffer_t* s)
{
    std::free(s->storage);
    s->storage = nullptr;
    s->length = 0;
    s->byte_pos = 0;
    s->bit_pos = 0;
}

bstream_Buffer_t* bstream_ClearBuffer(bstream_Buffer_t* s)
{
    if (s->storage != nullptr) std::memset(s->storage, 0, (size_t)s->length);
    s->byte_pos = 0;
    s->bit_pos = 0;
    return s;
}

void bstream_Realloc(bstream_Buffer_t* s, int n)
{
    if (n > 0) bstream_Grow(s, ((long)n + bstream_Step - 1) / bstream_Step * bstream_Step);
}

int bstream_GetBufferBytePosition(const bstream_Buffer_t* s)
{
    return s->byte_pos;
}

void bstream_SetBufferBytePosition(bstream_Buffer_t* s, int pos)
{
    s->byte_pos = pos;
}

int bstream_GetBufferBitPosition(const bstream_Buffer_t* s)
{
    return (int)s->bit_pos;
}

void bstream_SetBufferBitPosition(bstream_Buffer_t* s, int pos)
{
    s->bit_pos = (uint32_t)pos;
}

char* bstream_GetBufferPtr(const bstream_Buffer_t* s)
{
    return s->storage;
}

int bstream_GetBufferLength(const bstream_Buffer_t* s)
{
    return s->length;
}

// ---- Debugging output --------------------------------------------------------------------------

// The 8 bits of c from bit 7 down, then a blank.
static inline void bstream_FormatByte(unsigned char c, char out[9])
{
    for (int i = 0; i < 8; i++)
        out[i] = (c >> (7 - i)) & 1 ? '1' : '0';
    out[8] = ' ';
}

void bstream_PrintInt(int v, bstream_Endian_t e)
{
    uint32_t u = (uint32_t)v;
    char text[4 * 9 + 5];
    for (int k = 0; k < 4; k++) {
        int byte = e == BSTREAM_BIG_ENDIAN ? 3 - k : k;
        bstream_FormatByte((unsigned char)(u >> (8 * byte)), text + 9 * k);
    }
    std::memcpy(text + 36, e == BSTREAM_BIG_ENDIAN ? " :big" : " :ltl", 5);
    std::fwrite(text, 1, sizeof text, stdout);
}

void bstream_PrintByte(char c)
{
    char text[9];
    bstream_FormatByte((unsigned char)c, text);
    std::fwrite(text, 1, sizeof text, stdout);
}

bstream_Buffer_t* bstream_PrintBuff(bstream_Buffer_t* s)
{
    char text[9];
    for (int i = 0; i < s->length; i++) {
        bstream_FormatByte((unsigned char)s->storage[i], text);
        std::fwrite(text, 1, sizeof text, stdout);
    }
    std::fputc('\n', stdout);
    return s;
}
