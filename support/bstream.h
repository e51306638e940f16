// Bit streams: growable byte buffers written and read as a sequence of bits; the medium of
// every packed form (packed IR in object-file sections, packed graphs, vectors, profiles).
#ifndef VYQ_SUPPORT_BSTREAM_H
#define VYQ_SUPPORT_BSTREAM_H

#include <cstddef>
#include <cstdint>

// Writers only OR bits in, so the storage past the write position is always zero. The packers
// read and set the fields directly. Bytes written so far: byte_pos, plus one when bit_pos != 0.
struct bstream_Buffer_t {
    int32_t byte_pos; // the byte that holds the next bit
    uint32_t bit_pos; // 0-7: the next bit of that byte, counted from the most significant
    int32_t length;   // bytes of storage
    char* storage;
};
static_assert(offsetof(bstream_Buffer_t, byte_pos) == 0 &&
                  offsetof(bstream_Buffer_t, bit_pos) == 4 &&
                  offsetof(bstream_Buffer_t, length) == 8 &&
                  offsetof(bstream_Buffer_t, storage) == 16,
              "bit stream record layout");

// 0 big-endian, anything else little-endian (bstream_PrintInt).
typedef int bstream_Endian_t;
enum : int {
    BSTREAM_BIG_ENDIAN = 0,
    BSTREAM_LITTLE_ENDIAN = 1,
};

// A long float: IEEE binary128. The host's long double is not binary128 here, so GCC's
// __float128 stands for it.
typedef __float128 bstream_LargeFloat_t;

void bstream_Init();

// 4096 zero bytes of heap storage, positions 0.
void bstream_InitBuffer(bstream_Buffer_t* s);
// Reads caller-owned bytes; such a stream is never written nor destroyed (that frees the bytes).
void bstream_SetBuffer(bstream_Buffer_t* s, char* data, int len);
void bstream_DestroyBuffer(bstream_Buffer_t* s);
// Positions 0, every byte of the storage zero.
bstream_Buffer_t* bstream_ClearBuffer(bstream_Buffer_t* s);
// Grows the storage by n rounded up to a multiple of 4096 zero bytes; positions kept.
void bstream_Realloc(bstream_Buffer_t* s, int n);

int bstream_GetBufferBytePosition(const bstream_Buffer_t* s);
void bstream_SetBufferBytePosition(bstream_Buffer_t* s, int pos);
int bstream_GetBufferBitPosition(const bstream_Buffer_t* s);
void bstream_SetBufferBitPosition(bstream_Buffer_t* s, int pos);
char* bstream_GetBufferPtr(const bstream_Buffer_t* s);
// The storage's length, not the bytes written.
int bstream_GetBufferLength(const bstream_Buffer_t* s);

// ---- Writing ----
void bstream_PutBit(bstream_Buffer_t* s, int b);
void bstream_PutBool(bstream_Buffer_t* s, unsigned b);
// The low n bits of v, 0 <= n <= 32: whole bytes from the least significant, then the n mod 8
// high bits; each group most significant bit first.
void bstream_PutNBits(bstream_Buffer_t* s, int v, int n);
bstream_Buffer_t* bstream_PutInt(bstream_Buffer_t* s, int v);
// The same rule for 0 <= n <= 64.
bstream_Buffer_t* bstream_PutInt64(bstream_Buffer_t* s, unsigned long v, int n);
// Most significant byte first.
bstream_Buffer_t* bstream_PutRef(bstream_Buffer_t* s, void* p);
// The target's 16-byte image, sign and exponent first.
bstream_Buffer_t* bstream_PutLargeFloat(bstream_Buffer_t* s, const bstream_LargeFloat_t* x);

// ---- Reading (never past what was written: the length is not checked) ----
int bstream_GetBit(bstream_Buffer_t* s);
unsigned bstream_GetBool(bstream_Buffer_t* s);
// The bits above n are 0; n = 32 gives the int as written.
int bstream_GetNBits(bstream_Buffer_t* s, int n);
int bstream_GetInt(bstream_Buffer_t* s);
long bstream_GetDoubleWord(bstream_Buffer_t* s, int n);
void* bstream_GetRef(bstream_Buffer_t* s);
void bstream_GetLargeFloat(bstream_Buffer_t* s, bstream_LargeFloat_t* out);

// ---- Debugging output on standard output ----
void bstream_PrintInt(int v, bstream_Endian_t e);
void bstream_PrintByte(char c);
// Every byte of the storage, written or not, then a newline.
bstream_Buffer_t* bstream_PrintBuff(bstream_Buffer_t* s);

#endif
