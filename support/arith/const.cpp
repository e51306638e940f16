// Typed constants: the record pool, the global table that keeps integer and constant-based address
// constants unique, constructors, accessors, binary images and tests.
#include "support/arith/const.h"

#include "support/hash.h"
#include "support/ice.h"
#include "support/mem_manager.h"

// The package's pools and its global table of unique constants.
struct const_GlobalSection_r {
    mem_Pool_r* records;
    mem_Pool_r* float_pool8; // made and deleted with the package, otherwise unused
    mem_Pool_r* float_pool1;
    hash_Table_r* unique; // 24-byte keys; the value word is the handle
    void* bool_true;
    void* bool_false;
};

static const_GlobalSection_r const_GlobalSection;
static bool const_IsPackageInit = false;

// Scratch buffers of const_GetScalarConstPutValueHost.
static unsigned char int_val[8];
static unsigned char bin_val[16];

// Key of the global table.
struct const_UniqueKey_r {
    uint32_t word;
    uint32_t base_tag; // address constants: 1 + the base's type; integers: 0
    uint64_t first;
    uint64_t second;
};
static_assert(sizeof(const_UniqueKey_r) == 24, "24-byte keys");

static inline uint32_t const_MakeHeader(const_Type_t type, unsigned int size)
{
    return (type << CONST_HDR_TYPE_SHIFT) | ((size & CONST_HDR_SIZE_MASK) << CONST_HDR_SIZE_SHIFT);
}

static inline const_Const_r* const_NewRecord(uint32_t header)
{
    const_Const_r* r = (const_Const_r*)mem_NewEntry(const_GlobalSection.records);
    std::memset(r, 0, sizeof *r);
    r->header = header;
    return r;
}

static inline uint64_t const_ReadBigEndian(const unsigned char* bytes, unsigned int n)
{
    uint64_t v = 0;
    for (unsigned int i = 0; i < n; i++)
        v = (v << 8) | bytes[i];
    return v;
}

static inline const unsigned char* const_GetImage(const void* c)
{
    return (const unsigned char*)float_GetRawData(const_GetFloatConstValue(c));
}

// ---- Package -----------------------------------------------------------------------------------

void const_Init()
{
    if (const_IsPackageInit) return;
    const_GlobalSection.records = mem_NewPoolFixed(sizeof(const_Const_r), 32);
    const_GlobalSection.float_pool8 = mem_NewPoolFloatSize(8, 32);
    const_GlobalSection.float_pool1 = mem_NewPoolFloatSize(1, 32);
    const_GlobalSection.unique =
        hash_NewTable(HASH_KEY_STRUCT, sizeof(const_UniqueKey_r), HASH_VAL_PTR, nullptr);
    const_Const_r* t = const_NewRecord(const_MakeHeader(const_TYPE_BOOL, 0));
    t->u.bool_val = 1;
    const_GlobalSection.bool_true = t;
    const_GlobalSection.bool_false = const_NewRecord(const_MakeHeader(const_TYPE_BOOL, 0));
    const_IsPackageInit = true;
}

void const_Finish()
{
    if (!const_IsPackageInit) return;
    hash_DeleteTable(const_GlobalSection.unique);
    mem_DeletePool(const_GlobalSection.records);
    mem_DeletePool(const_GlobalSection.float_pool8);
    mem_DeletePool(const_GlobalSection.float_pool1);
    const_GlobalSection = const_GlobalSection_r{};
    const_IsPackageInit = false;
}

// ---- Making constants --------------------------------------------------------------------------

void* const_MakeIntConst(unsigned int size, uint64_t value)
{
    const_UniqueKey_r key;
    key.word = const_MakeHeader(const_TYPE_INT, size);
    key.base_tag = 0;
    key.first = const_TruncateIntVal(value, (int)size);
    key.second = 0;
    unsigned int created;
    hash_Entry_r* e = hash_AddStruct(const_GlobalSection.unique, &key, &created);
    if (__builtin_expect(created == 0, 1)) return hash_GetEntryVal(e);
    const_Const_r* r = const_NewRecord(key.word);
    r->u.int_val = key.first;
    hash_SetEntryVal(e, r);
    return r;
}

void* const_MakeIntFromBinVal(unsigned int size, const unsigned char* bytes)
{
    uint64_t v;
    const_ArrayToIntBinary(bytes, (int)size, &v);
    return const_MakeIntConst(size, v);
}

void* const_MakeBoolConst(unsigned int flag)
{
    return flag != 0 ? const_GlobalSection.bool_true : const_GlobalSection.bool_false;
}

void* const_MakeFloatConst(unsigned int size, const float_Float_t* value)
{
    const_Const_r* r = const_NewRecord(const_MakeHeader(const_TYPE_FLOAT, size));
    r->u.float_val = *value;
    return r;
}

void* const_MakeFloatConstHost(unsigned int size, qp_LongDouble_t value)
{
    float_Float_t f;
    float_MakeHost(size, value, &f);
    return const_MakeFloatConst(size, &f);
}

// What tells one base from another in the key of an address constant. An integer or a float of
// at most 64 bits is its bits. An address base cannot be told by its raw value (that is its own
// base, the same for every offset from it) and a 128-bit image does not fit, so both are keyed
// by their handle: unique for constant-based addresses, merely not shared for the others.
static inline uint64_t const_GetAddrBaseKey(const void* base)
{
    const_Type_t t = const_GetType(base);
    if (t == const_TYPE_ADDR || (t == const_TYPE_FLOAT && const_GetSize(base) > 64))
        return (uint64_t)(uintptr_t)base;
    return const_GetIntVal(base);
}

void* const_MakeAddrConst(unsigned int size, void* base, void* offset,
                          const_AddrBaseType_t baseType)
{
    uint32_t header = const_MakeHeader(const_TYPE_ADDR, size) |
                      ((baseType & CONST_HDR_BASE_MASK) << CONST_HDR_BASE_SHIFT);
    if (baseType != const_ADDR_BASE_CONST) {
        const_Const_r* r = const_NewRecord(header);
        r->u.addr.base = base;
        r->u.addr.offset = offset;
        return r;
    }
    const_UniqueKey_r key;
    key.word = (const_TYPE_ADDR << CONST_HDR_TYPE_SHIFT) | ((size & CONST_HDR_SIZE_MASK) << 20) |
               ((const_GetSize(base) & CONST_HDR_SIZE_MASK) << 11) |
               ((const_GetSize(offset) & CONST_HDR_SIZE_MASK) << 2);
    key.base_tag = 1 + const_GetType(base);
    key.first = const_GetAddrBaseKey(base);
    key.second = const_GetIntVal(offset);
    unsigned int created;
    hash_Entry_r* e = hash_AddStruct(const_GlobalSection.unique, &key, &created);
    if (created == 0) return hash_GetEntryVal(e);
    const_Const_r* r = const_NewRecord(header);
    r->u.addr.base = base;
    r->u.addr.offset = offset;
    hash_SetEntryVal(e, r);
    return r;
}

void* const_CopyWithDiffrSize(void* c, unsigned int size)
{
    switch (const_GetType(c)) {
    case const_TYPE_INT:
        return const_MakeIntConst(size, const_GetIntVal(c));
    case const_TYPE_FLOAT:
        return const_MakeFloatConstHost(size, const_GetFloatConstHostValue(c));
    case const_TYPE_BOOL:
        return c;
    default:
        VYQ_ICE("address constant cannot change its size");
    }
}

void* const_MakeIntConstByFloat(void* c)
{
    unsigned int size = const_GetSize(c);
    if (size == 32) return const_MakeIntConst(32, const_GetBinaryLow32(c));
    if (size == 64)
        return const_MakeIntConst(64, (const_GetBinaryLowHi32(c) << 32) | const_GetBinaryLow32(c));
    VYQ_ICE("integer image of a non-32/64-bit float");
}

void* const_ConvertFloatBitsToInt(void* c)
{
    uint64_t bits;
    if (const_GetType(c) != const_TYPE_FLOAT || const_GetFloatAsInt64(c, &bits) == 0) return c;
    return const_MakeIntConst(const_GetSize(c), bits);
}

// ---- Access ------------------------------------------------------------------------------------

uint64_t const_GetRawValueSlow(const void* c)
{
    if (const_GetType(c) == const_TYPE_FLOAT) return const_ReadBigEndian(const_GetImage(c), 8);
    return ((const const_Const_r*)c)->u.int_val;
}

unsigned int const_GetFloatAsInt64(const void* c, uint64_t* out)
{
    unsigned int size = const_GetSize(c);
    if (size != 32 && size != 64) {
        *out = 0;
        return 0;
    }
    *out = const_ReadBigEndian(const_GetImage(c), size / 8);
    return 1;
}

qp_LongDouble_t const_GetFloatConstHostValue(const void* c)
{
    return float_ConvertToHostFloat(const_GetFloatConstValue(c));
}

const unsigned char* const_GetScalarConstPutValueHost(const void* c)
{
    if (const_GetType(c) == const_TYPE_INT) {
        unsigned int size = const_GetSize(c);
        uint64_t v = const_SignExtendIntVal(const_GetIntVal(c), (int)size);
        for (int i = 7; i >= 0; i--, v >>= 8)
            int_val[i] = (unsigned char)v;
        // The buffer holds 8 bytes; a wider integer has no more than those to give.
        unsigned int n = size / 8 > 8 ? 8 : size / 8;
        return int_val + 8 - n;
    }
    std::memcpy(bin_val, (const char*)&((const const_Const_r*)c)->u + 4, sizeof bin_val);
    return bin_val;
}

// ---- Binary images -----------------------------------------------------------------------------

// Word k of a floating image of size/8 bytes, from the least significant end.
static uint64_t const_GetFloatWord(const void* c, unsigned int k)
{
    unsigned int n = const_GetSize(c) / 8;
    if (n > 16) n = 16;
    if (n < 4 * k + 4) return 0;
    return const_ReadBigEndian(const_GetImage(c) + n - 4 * k - 4, 4);
}

// The first integer or floating constant down an address constant's chain of constant bases.
static const void* const_GetChainEnd(const void* c)
{
    while (const_GetType(c) == const_TYPE_ADDR) {
        VYQ_CHECK(const_GetAddrBaseType(c) == const_ADDR_BASE_CONST,
                  "address image with a non-constant base");
        c = const_GetAddrBase(c);
    }
    return c;
}

uint64_t const_GetBinaryLow32(const void* c)
{
    c = const_GetChainEnd(c);
    switch (const_GetType(c)) {
    case const_TYPE_INT:
        return const_GetIntVal(c) & 0xffffffffu;
    case const_TYPE_FLOAT:
        return const_GetFloatWord(c, 0);
    default:
        VYQ_ICE("low image word of a boolean constant");
    }
}

uint64_t const_GetBinaryLowLow32(const void* c)
{
    return const_GetBinaryLow32(c);
}

uint64_t const_GetBinaryHi32(const void* c)
{
    switch (const_GetType(c)) {
    case const_TYPE_INT:
        return const_GetIntVal(c) >> 32;
    case const_TYPE_FLOAT:
        return const_GetFloatWord(c, 1);
    case const_TYPE_ADDR:
        return const_GetBinaryLow32(const_GetAddrOffset(c));
    default:
        VYQ_ICE("high image word of a boolean constant");
    }
}

uint64_t const_GetBinaryLowHi32(const void* c)
{
    return const_GetBinaryHi32(c);
}

static uint64_t const_GetBinaryHigh(const void* c, unsigned int k)
{
    switch (const_GetType(c)) {
    case const_TYPE_INT:
        return 0;
    case const_TYPE_FLOAT:
        return const_GetFloatWord(c, k);
    default:
        VYQ_ICE("upper image words of an address or bool");
    }
}

uint64_t const_GetBinaryHiLow32(const void* c)
{
    return const_GetBinaryHigh(c, 2);
}

uint64_t const_GetBinaryHiHi32(const void* c)
{
    return const_GetBinaryHigh(c, 3);
}

// ---- Tests -------------------------------------------------------------------------------------

unsigned int const_IsIntConstZeroCompl(const void* c)
{
    unsigned int size = const_GetSize(c);
    uint64_t mask = size >= 64 ? ~(uint64_t)0 : ((uint64_t)1 << size) - 1;
    return const_GetIntVal(c) == mask;
}

unsigned int const_IsIntConstPowerOfTwo(const void* c, uint64_t* log2)
{
    uint64_t v = const_GetIntVal(c);
    return const_IsIntValPower2(&v, (int)(const_GetSize(c) / 8), log2);
}

unsigned int const_IsIntConstSLT(const void* a, const void* b)
{
    return const_GetIntConstSExtValue(a) < const_GetIntConstSExtValue(b);
}

unsigned int const_IsIntConstSGT(const void* a, const void* b)
{
    return const_GetIntConstSExtValue(a) > const_GetIntConstSExtValue(b);
}

unsigned int const_IsEq(const void* a, const void* b)
{
    return const_GetType(a) == const_TYPE_INT && const_GetType(b) == const_TYPE_INT &&
           const_GetSize(a) == const_GetSize(b) && const_GetIntVal(a) == const_GetIntVal(b);
}

// The bits of an integer or of a floating constant of at most 64 bits; 0 for anything else.
static unsigned int const_GetScalarBits(const void* c, uint64_t* bits)
{
    switch (const_GetType(c)) {
    case const_TYPE_INT:
        *bits = const_GetIntVal(c);
        return 1;
    case const_TYPE_FLOAT:
        return const_GetFloatAsInt64(c, bits);
    default:
        return 0;
    }
}

unsigned int const_IsConstEQ(const void* a, const void* b)
{
    if (a == b) return 1;
    uint64_t x, y;
    return const_GetSize(a) == const_GetSize(b) && const_GetScalarBits(a, &x) &&
           const_GetScalarBits(b, &y) && x == y;
}

unsigned int const_CmpWithZero(const void* c, unsigned int ignoreSignBit)
{
    switch (const_GetType(c)) {
    case const_TYPE_INT: {
        uint64_t v = const_GetIntVal(c);
        unsigned int size = const_GetSize(c);
        if (ignoreSignBit != 0 && size >= 1 && size <= 64) v &= ~((uint64_t)1 << (size - 1));
        return v != 0;
    }
    case const_TYPE_FLOAT:
        return float_IsZero(const_GetFloatConstValue(c)) ? 0 : 1;
    default:
        return 2;
    }
}

unsigned int const_CmpWithOne(const void* c)
{
    if (const_GetType(c) != const_TYPE_INT) return 2;
    return const_GetIntVal(c) != 1;
}

static unsigned int const_IsValReprInNBit(uint64_t v, int size, int n, unsigned int isSigned)
{
    uint64_t once = isSigned ? const_SignExtendIntVal(v, size) : const_ZeroExtendIntVal(v, size);
    uint64_t twice = isSigned ? const_SignExtendIntVal(once, n) : const_ZeroExtendIntVal(once, n);
    return once == twice;
}

unsigned int const_IsConstReprInNBit(const void* c, int n, unsigned int isSigned)
{
    int size = (int)const_GetSize(c);
    switch (const_GetType(c)) {
    case const_TYPE_INT:
        return const_IsValReprInNBit(const_GetIntVal(c), size, n, isSigned);
    case const_TYPE_FLOAT: {
        if (!float_IsZero(const_GetFloatConstValue(c))) return 0;
        // The zero's own bits: a 32-bit image sits in the raw value's upper half, and testing
        // the lower half would call -0.0f (0x80000000) representable in any width.
        uint64_t bits = const_GetIntVal(c);
        if (size == 32) bits >>= 32;
        return const_IsValReprInNBit(bits, size, n, isSigned);
    }
    default:
        return 0;
    }
}
