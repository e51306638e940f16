// Folding of low-level operations on typed constants into constant results, evaluated exactly as
// the SPARC target would, or refused when it cannot be (unknown code, wrong kinds, zero divisor).
#include "support/arith/const_folding.h"

#include "support/arith/const_packed.h"
#include "support/ice.h"

static inline bool IsInt(const void* c)
{
    return const_GetType(c) == const_TYPE_INT;
}

static inline bool IsFloat(const void* c)
{
    return const_GetType(c) == const_TYPE_FLOAT;
}

static inline bool AreInts(const void* a, const void* b)
{
    return IsInt(a) && IsInt(b);
}

static inline bool IsFloatWidth(unsigned int size)
{
    return size == 32 || size == 64 || size == 128;
}

static inline void Fail(void** result, unsigned int* failed)
{
    *result = nullptr;
    *failed = 1;
}

static inline void Done(void* r, void** result, unsigned int* failed)
{
    *result = r;
    *failed = 0;
}

// The caller asked for a folding that could not be done: the IR relied on it.
static inline void CheckSuccess(unsigned int mustSucceed, unsigned int failed)
{
    VYQ_CHECK(!(failed && mustSucceed), "required constant folding failed");
}

// ---- Conversions -------------------------------------------------------------------------------

void const_ConvInt2Int(void* a, unsigned int isSigned, unsigned int size, void** result,
                       unsigned int* failed)
{
    uint64_t v = const_GetIntVal(a);
    if (isSigned) v = const_SignExtendIntVal(v, (int)const_GetSize(a));
    Done(const_MakeIntConst(size, v), result, failed);
}

void* const_ConvFloatToFloat(void* a, unsigned int size)
{
    if (!IsFloat(a)) return nullptr;
    if (const_GetSize(a) == size) return a;
    if (!IsFloatWidth(size)) return nullptr;
    return const_MakeFloatConstHost(size, const_GetFloatConstHostValue(a));
}

void const_Conv(void* a, unsigned int isSigned, const_Type_t from, const_Type_t to,
                unsigned int size, void** result, unsigned int mustSucceed, unsigned int* failed)
{
    *failed = 0;
    *result = nullptr;
    if (from == const_TYPE_INT && to == const_TYPE_INT) {
        const_ConvInt2Int(a, isSigned, size, result, failed);
    } else if (from == const_TYPE_FLOAT && to == const_TYPE_FLOAT) {
        *result = const_ConvFloatToFloat(a, size);
        if (*result == nullptr) *failed = 1;
    } else {
        *failed = 1;
    }
    CheckSuccess(mustSucceed, *failed);
}

// ---- One operand -------------------------------------------------------------------------------

void* const_DoNOT(void* a, unsigned int size)
{
    return const_MakeIntConst(size, ~const_GetIntVal(a));
}

static uint64_t ReverseBits64(uint64_t v)
{
    v = ((v >> 1) & 0x5555555555555555ull) | ((v & 0x5555555555555555ull) << 1);
    v = ((v >> 2) & 0x3333333333333333ull) | ((v & 0x3333333333333333ull) << 2);
    v = ((v >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((v & 0x0F0F0F0F0F0F0F0Full) << 4);
    return __builtin_bswap64(v);
}

static uint32_t Swap16(uint64_t v)
{
    return (uint32_t)(((v & 0xFF) << 8) | ((v >> 8) & 0xFF));
}

// Codes 23 to 25, 50 and 51 on the raw value of an integer constant.
static void* FoldIntUnary(const_Oper_t code, void* a, unsigned int size)
{
    if (!IsInt(a)) return nullptr;
    uint64_t v = const_GetIntVal(a);
    switch (code) {
    case const_OPER_BITREV:
        if (size == 32) return const_MakeIntConst(32, ReverseBits64(v) >> 32);
        if (size == 64) return const_MakeIntConst(64, ReverseBits64(v));
        return nullptr;
    case const_OPER_LZCNT:
        if (size == 32)
            return const_MakeIntConst(32, (uint32_t)v ? __builtin_clz((uint32_t)v) : 32);
        if (size == 64) return const_MakeIntConst(64, v ? __builtin_clzll(v) : 64);
        return nullptr;
    case const_OPER_POPCNT:
        if (size == 32) return const_MakeIntConst(32, __builtin_popcount((uint32_t)v));
        if (size == 64) return const_MakeIntConst(64, __builtin_popcountll(v));
        return nullptr;
    case const_OPER_BSWAP:
        if (size == 16) return const_MakeIntConst(32, Swap16(v));
        if (size == 32) return const_MakeIntConst(32, __builtin_bswap32((uint32_t)v));
        if (size == 64) return const_MakeIntConst(64, __builtin_bswap64(v));
        return nullptr;
    case const_OPER_BSWAP16:
        return const_MakeIntConst(32, Swap16(v));
    default:
        return nullptr;
    }
}

void* const_Oper1(const_Oper_t code, void* a, unsigned int size, unsigned int mustSucceed,
                  unsigned int isSigned, unsigned int* failed)
{
    *failed = 0;
    void* r = nullptr;
    if (code == const_OPER_ITOF) {
        // Every 64-bit integer is exact in binary128, so the only rounding is to the size.
        if (isSigned && IsFloatWidth(size)) {
            qp_LongDouble_t q;
            _Qp_xtoq(&q,
                     (int64_t)const_SignExtendIntVal(const_GetIntVal(a), (int)const_GetSize(a)));
            r = const_MakeFloatConstHost(size, q);
        }
    } else {
        r = FoldIntUnary(code, a, size);
    }
    if (r == nullptr) *failed = 1;
    CheckSuccess(mustSucceed, *failed);
    return r;
}

// ---- Integer and address arithmetic ------------------------------------------------------------

// The address with i added to (or subtracted from) its offset, down a chain of address offsets;
// each level keeps its own size, base and base type.
static void* MoveAddr(void* addr, uint64_t i, bool subtract)
{
    void* off = const_GetAddrOffset(addr);
    void* newOff;
    if (const_GetType(off) == const_TYPE_ADDR) {
        newOff = MoveAddr(off, i, subtract);
    } else {
        uint64_t o = const_GetIntVal(off);
        newOff = const_MakeIntConst(const_GetSize(off), subtract ? o - i : o + i);
    }
    return const_MakeAddrConst(const_GetSize(addr), const_GetAddrBase(addr), newOff,
                               const_GetAddrBaseType(addr));
}

void const_DoIADD(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    const_Type_t ta = const_GetType(a), tb = const_GetType(b);
    if (ta == const_TYPE_INT && tb == const_TYPE_INT) {
        Done(const_MakeIntConst(size, const_GetIntVal(a) + const_GetIntVal(b)), result, failed);
    } else if (ta == const_TYPE_ADDR && tb == const_TYPE_INT) {
        Done(MoveAddr(a, const_GetIntVal(b), false), result, failed);
    } else if (ta == const_TYPE_INT && tb == const_TYPE_ADDR) {
        Done(MoveAddr(b, const_GetIntVal(a), false), result, failed);
    } else {
        Fail(result, failed);
    }
}

// Whether two address constants are known to stand on the same base.
static bool IsSameBase(void* a, void* b)
{
    const_AddrBaseType_t ba = const_GetAddrBaseType(a), bb = const_GetAddrBaseType(b);
    if (ba != bb) return false;
    void *baseA = const_GetAddrBase(a), *baseB = const_GetAddrBase(b);
    if (ba != const_ADDR_BASE_CONST) return baseA == baseB;
    unsigned int undecided, equal;
    const_Compare(const_OPER_EQ, baseA, baseB, &undecided, &equal);
    return !undecided && equal;
}

void const_DoISUB(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    const_Type_t ta = const_GetType(a), tb = const_GetType(b);
    // A floating zero of either sign stands for the integer 0.
    uint64_t va = 0, vb = 0;
    if (ta == const_TYPE_FLOAT && float_IsZero(const_GetFloatConstValue(a))) {
        ta = const_TYPE_INT;
    } else if (ta == const_TYPE_INT) {
        va = const_GetIntVal(a);
    }
    if (tb == const_TYPE_FLOAT && float_IsZero(const_GetFloatConstValue(b))) {
        tb = const_TYPE_INT;
    } else if (tb == const_TYPE_INT) {
        vb = const_GetIntVal(b);
    }

    if (ta == const_TYPE_INT && tb == const_TYPE_INT) {
        Done(const_MakeIntConst(size, va - vb), result, failed);
    } else if (ta == const_TYPE_ADDR && tb == const_TYPE_INT) {
        Done(MoveAddr(a, vb, true), result, failed);
    } else if (ta == const_TYPE_ADDR && tb == const_TYPE_ADDR && IsSameBase(a, b)) {
        void* offA = const_GetAddrOffset(a);
        const_DoISUB(offA, const_GetAddrOffset(b), const_GetSize(offA), result, failed);
    } else {
        Fail(result, failed);
    }
}

void const_DoIMUL(void* a, void* b, unsigned int isSigned, unsigned int size, void** result,
                  unsigned int* failed)
{
    if (!AreInts(a, b)) return Fail(result, failed);
    uint64_t va = const_GetIntVal(a), vb = const_GetIntVal(b);
    if (isSigned) {
        int sizeA = (int)const_GetSize(a);
        va = const_SignExtendIntVal(va, sizeA);
        vb = const_SignExtendIntVal(vb, sizeA);
    }
    unsigned int ov;
    Done(const_MakeIntConst(size, const_MulIntValsOv(va, vb, isSigned, &ov)), result, failed);
}

void const_DoIDIV(void* a, void* b, unsigned int isSigned, unsigned int size, void** result,
                  unsigned int* failed)
{
    if (!AreInts(a, b)) return Fail(result, failed);
    uint64_t va = const_GetIntVal(a), vb = const_GetIntVal(b);
    if (isSigned) {
        int sizeA = (int)const_GetSize(a);
        va = const_SignExtendIntVal(va, sizeA);
        vb = const_SignExtendIntVal(vb, sizeA);
    }
    // A zero divisor traps at run time, so the division stays there; so does -2^63 / -1,
    // whose quotient does not fit.
    unsigned int ov;
    uint64_t q = const_DivIntValsOv(va, vb, isSigned, &ov);
    if (ov) return Fail(result, failed);
    Done(const_MakeIntConst(size, q), result, failed);
}

void* const_DoJOIN(void* a, void* b)
{
#ifdef VYQ_FRIMO32
    // In frimo a 64-bit value made of two 32-bit halves stays a join of the halves.
    (void)a;
    (void)b;
    return nullptr;
#else
    if (!AreInts(a, b) || const_GetSize(a) != 32 || const_GetSize(b) != 32) return nullptr;
    return const_MakeIntConst(64, (const_GetIntVal(b) << 32) | (uint32_t)const_GetIntVal(a));
#endif
}

// ---- Logical operations, shifts and rotations --------------------------------------------------

enum LogicOp_t { LOGIC_AND, LOGIC_ANDN, LOGIC_OR, LOGIC_ORN, LOGIC_XOR, LOGIC_XORN };

static inline void DoLogic(LogicOp_t op, void* a, void* b, unsigned int size, void** result,
                           unsigned int* failed)
{
    if (!AreInts(a, b)) return Fail(result, failed);
    uint64_t va = const_GetIntVal(a), vb = const_GetIntVal(b), r = 0;
    switch (op) {
    case LOGIC_AND:
        r = va & vb;
        break;
    case LOGIC_ANDN:
        r = va & ~vb;
        break;
    case LOGIC_OR:
        r = va | vb;
        break;
    case LOGIC_ORN:
        r = va | ~vb;
        break;
    case LOGIC_XOR:
        r = va ^ vb;
        break;
    case LOGIC_XORN:
        r = va ^ ~vb;
        break;
    }
    Done(const_MakeIntConst(size, r), result, failed);
}

void const_DoAND(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    DoLogic(LOGIC_AND, a, b, size, result, failed);
}

void const_DoANDN(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    DoLogic(LOGIC_ANDN, a, b, size, result, failed);
}

void const_DoOR(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    DoLogic(LOGIC_OR, a, b, size, result, failed);
}

void const_DoORN(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    DoLogic(LOGIC_ORN, a, b, size, result, failed);
}

void const_DoXOR(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    DoLogic(LOGIC_XOR, a, b, size, result, failed);
}

void const_DoXORN(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    DoLogic(LOGIC_XORN, a, b, size, result, failed);
}

enum ShiftOp_t { SHIFT_SHL, SHIFT_SHR, SHIFT_SAR, SHIFT_SCR, SHIFT_SCL };

static inline void DoShift(ShiftOp_t op, void* a, void* b, unsigned int size, void** result,
                           unsigned int* failed)
{
    // The count is masked like the target's shift instructions mask it; a size outside 1 to 64
    // would let it reach past the host word.
    if (!AreInts(a, b) || size == 0 || size > 64) return Fail(result, failed);
    unsigned int n = (unsigned int)(const_GetIntVal(b) & (size - 1));
    uint64_t v = const_GetIntVal(a), r = v;
    switch (op) {
    case SHIFT_SHL:
        r = v << n;
        break;
    case SHIFT_SHR:
        r = v >> n;
        break;
    case SHIFT_SAR:
        r = (uint64_t)((int64_t)const_SignExtendIntVal(v, (int)const_GetSize(a)) >> n);
        break;
    case SHIFT_SCR:
        if (n != 0) r = (v << (size - n)) | (v >> n);
        break;
    case SHIFT_SCL:
        if (n != 0) r = (v << n) | (v >> (size - n));
        break;
    }
    Done(const_MakeIntConst(size, r), result, failed);
}

void const_DoSHL(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    DoShift(SHIFT_SHL, a, b, size, result, failed);
}

void const_DoSHR(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    DoShift(SHIFT_SHR, a, b, size, result, failed);
}

void const_DoSAR(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    DoShift(SHIFT_SAR, a, b, size, result, failed);
}

void const_DoSCR(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    DoShift(SHIFT_SCR, a, b, size, result, failed);
}

void const_DoSCL(void* a, void* b, unsigned int size, void** result, unsigned int* failed)
{
    DoShift(SHIFT_SCL, a, b, size, result, failed);
}

// ---- Floating arithmetic -----------------------------------------------------------------------

typedef void (*FloatOp_t)(const float_Float_t*, const float_Float_t*, float_Float_t*);

static inline void* DoFloat(FloatOp_t op, void* a, void* b)
{
    if (!IsFloat(a) || !IsFloat(b)) return nullptr;
    float_Float_t r;
    op(const_GetFloatConstValue(a), const_GetFloatConstValue(b), &r);
    return const_MakeFloatConst(const_GetSize(a), &r);
}

void* const_DoFADD(void* a, void* b)
{
    return DoFloat(float_Add, a, b);
}

void* const_DoFSUB(void* a, void* b)
{
    return DoFloat(float_Sub, a, b);
}

void* const_DoFMUL(void* a, void* b)
{
    return DoFloat(float_Mul, a, b);
}

void* const_DoFDIV(void* a, void* b)
{
    if (IsFloat(b) && float_IsZero(const_GetFloatConstValue(b))) {
        // Division by zero is left to run time, except 0 / 0 of 32 or 64 bits, which gives the
        // target's default NaN.
        if (!IsFloat(a) || !float_IsZero(const_GetFloatConstValue(a))) return nullptr;
        unsigned int size = const_GetSize(b);
        if (size != 32 && size != 64) return nullptr;
        float_Float_t nan;
        float_MakeFromInt(size, size == 32 ? 0x7FFFFFFF : 0x7FFFFFFFFFFFFFFF, &nan);
        return const_MakeFloatConst(size, &nan);
    }
    return DoFloat(float_Div, a, b);
}

// ---- Two and three operands --------------------------------------------------------------------

// An integer operand of a floating division is read as the floating value with its bits.
static void* AsFloatOperand(void* c)
{
    if (!IsInt(c)) return c;
    unsigned int size = const_GetSize(c);
    if (size != 32 && size != 64) return c;
    float_Float_t f;
    float_MakeFromInt(size, (int64_t)const_GetIntVal(c), &f);
    return const_MakeFloatConst(size, &f);
}

static inline void FromHandle(void* r, void** result, unsigned int* failed)
{
    *result = r;
    *failed = r == nullptr;
}

void const_Oper2(const_Oper_t code, void* a, void* b, unsigned int size, void** result,
                 unsigned int mustSucceed, unsigned int* failed)
{
    *failed = 0;
    *result = nullptr;
    switch (code) {
    case const_OPER_IADD:
        const_DoIADD(a, b, size, result, failed);
        break;
    case const_OPER_ISUB:
        const_DoISUB(a, b, size, result, failed);
        break;
    case const_OPER_IMUL:
        const_DoIMUL(a, b, 1, size, result, failed);
        break;
    case const_OPER_UMUL:
        const_DoIMUL(a, b, 0, size, result, failed);
        break;
    case const_OPER_SDIV:
        const_DoIDIV(a, b, 1, size, result, failed);
        break;
    case const_OPER_UDIV:
        const_DoIDIV(a, b, 0, size, result, failed);
        break;
    case const_OPER_JOIN:
        FromHandle(const_DoJOIN(a, b), result, failed);
        break;
    case const_OPER_FADD:
        FromHandle(const_DoFADD(a, b), result, failed);
        break;
    case const_OPER_FSUB:
        FromHandle(const_DoFSUB(a, b), result, failed);
        break;
    case const_OPER_FMUL:
        FromHandle(const_DoFMUL(a, b), result, failed);
        break;
    case const_OPER_FDIV:
        FromHandle(const_DoFDIV(AsFloatOperand(a), AsFloatOperand(b)), result, failed);
        break;
    case const_OPER_AND:
        const_DoAND(a, b, size, result, failed);
        break;
    case const_OPER_ANDN:
        const_DoANDN(a, b, size, result, failed);
        break;
    case const_OPER_OR:
        const_DoOR(a, b, size, result, failed);
        break;
    case const_OPER_ORN:
        const_DoORN(a, b, size, result, failed);
        break;
    case const_OPER_XOR:
        const_DoXOR(a, b, size, result, failed);
        break;
    case const_OPER_XORN:
        const_DoXORN(a, b, size, result, failed);
        break;
    case const_OPER_SHL:
        const_DoSHL(a, b, size, result, failed);
        break;
    case const_OPER_SHR:
        const_DoSHR(a, b, size, result, failed);
        break;
    case const_OPER_SAR:
        const_DoSAR(a, b, size, result, failed);
        break;
    case const_OPER_SCR:
        const_DoSCR(a, b, size, result, failed);
        break;
    case const_OPER_SCL:
        const_DoSCL(a, b, size, result, failed);
        break;
    case const_OPER_GETF:
        const_DoGETF(a, b, size, result, failed);
        break;
    case const_OPER_XT:
        const_DoXT(a, b, size, result, failed);
        break;
    case const_OPER_PSHUFH:
        const_DoPSHUFH(a, b, result, failed);
        break;
    case const_OPER_PADDB:
        const_DoPADDB(a, b, result, failed);
        break;
    case const_OPER_PADDH:
        const_DoPADDH(a, b, result, failed);
        break;
    case const_OPER_PADDW:
        const_DoPADDW(a, b, result, failed);
        break;
    case const_OPER_PSUBB:
        const_DoPSUBB(a, b, result, failed);
        break;
    case const_OPER_PSUBH:
        const_DoPSUBH(a, b, result, failed);
        break;
    case const_OPER_PSUBW:
        const_DoPSUBW(a, b, result, failed);
        break;
    case const_OPER_PUNPCKHWD:
        const_DoPUNPCKHWD(a, b, result, failed);
        break;
    case const_OPER_PUNPCKLWD:
        const_DoPUNPCKLWD(a, b, result, failed);
        break;
    default:
        Fail(result, failed);
        break;
    }
    CheckSuccess(mustSucceed, *failed);
}

void const_Oper3(const_Oper_t code, void* a, void* b, void* c, unsigned int size, void** result,
                 unsigned int mustSucceed, unsigned int* failed)
{
    *failed = 0;
    *result = nullptr;
    if (code == const_OPER_INSF) {
        const_DoINSF(a, b, c, size, result, failed);
    } else {
        Fail(result, failed);
    }
    CheckSuccess(mustSucceed, *failed);
}

// ---- Comparison --------------------------------------------------------------------------------

// The image of a 32- or 64-bit floating constant, or the value of an integer, with its size.
static bool GetComparable(void* c, uint64_t* v, int* size)
{
    *size = (int)const_GetSize(c);
    if (IsInt(c)) {
        *v = const_GetIntVal(c);
        return true;
    }
    return const_GetFloatAsInt64(c, v) != 0;
}

static void CompareAddrs(const_Oper_t code, void* a, void* b, unsigned int* failed,
                         unsigned int* result)
{
    const_AddrBaseType_t ba = const_GetAddrBaseType(a), bb = const_GetAddrBaseType(b);
    void *baseA = const_GetAddrBase(a), *baseB = const_GetAddrBase(b);
    void *offA = const_GetAddrOffset(a), *offB = const_GetAddrOffset(b);
    if ((ba == const_ADDR_BASE_OBJ || bb == const_ADDR_BASE_OBJ) && baseA != baseB) {
        *failed = 1;
        return;
    }
    if (IsSameBase(a, b)) {
        const_Compare(code, offA, offB, failed, result);
        return;
    }
    // Different bases: the addresses differ at least when the offsets agree.
    unsigned int undecided, equal;
    const_Compare(const_OPER_EQ, offA, offB, &undecided, &equal);
    if ((code == const_OPER_EQ || code == const_OPER_NE) && !undecided && equal) {
        *failed = 0;
        *result = code == const_OPER_NE;
        return;
    }
    *failed = 1;
}

void const_Compare(const_Oper_t code, void* a, void* b, unsigned int* failed, unsigned int* result)
{
    *failed = 1;
    *result = 0;
    if (code < const_OPER_UGT || code > const_OPER_SLE) return;
    const_Type_t ta = const_GetType(a), tb = const_GetType(b);

    if (ta == const_TYPE_BOOL || tb == const_TYPE_BOOL) {
        VYQ_CHECK(ta == tb, "comparing a boolean with a non-boolean");
        if (code != const_OPER_EQ && code != const_OPER_NE) return;
        unsigned int same = const_GetBoolConstValue(a) == const_GetBoolConstValue(b);
        *failed = 0;
        *result = code == const_OPER_EQ ? same : !same;
        return;
    }
    if (ta == const_TYPE_ADDR || tb == const_TYPE_ADDR) {
        if (ta == tb) return CompareAddrs(code, a, b, failed, result);
        VYQ_CHECK(ta != const_TYPE_FLOAT && tb != const_TYPE_FLOAT,
                  "comparing an address with a float");
        return; // an address against an integer
    }
    // Integers and floating images of 32 or 64 bits, in any pairing.
    uint64_t va, vb;
    int sa, sb;
    if (!GetComparable(a, &va, &sa) || !GetComparable(b, &vb, &sb)) return;
    *failed = 0;
    *result = const_CompareIntVals(code, va, sa, vb, sb);
}
