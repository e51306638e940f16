// Constant folding: every folded operation against the results recorded on the SPARC target
// (reference/fold_reference.txt), and the address, refusal and dispatch rules by hand.
#include "support/arith/const_folding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// ---- The reference table -------------------------------------------------------------------

// A bit pattern of the table: its size comes from its digit count.
struct Bits {
    unsigned int size = 0;
    uint64_t value = 0;            // sizes up to 64
    unsigned char image[16] = {0}; // big-endian, the first size/8 bytes
};

struct Row {
    int line;
    std::string op;
    Bits a, b, r;
    bool hasB;
    std::string flags;
};

// "-" gives size 0.
Bits ParseBits(const char* hex)
{
    Bits x;
    if (std::strcmp(hex, "-") == 0) return x;
    size_t n = std::strlen(hex);
    x.size = (unsigned int)n * 4;
    for (size_t i = 0; i < n && i < 32; i++) {
        char c = hex[i];
        unsigned int digit = c <= '9' ? c - '0' : c - 'a' + 10;
        x.value = (x.value << 4) | digit;
        x.image[i / 2] |= (unsigned char)(i % 2 ? digit : digit << 4);
    }
    return x;
}

const std::vector<Row>& Reference()
{
    static std::vector<Row> rows;
    if (!rows.empty()) return rows;
    std::string path = VYQ_SOURCE_DIR "/support/arith/tests/reference/fold_reference.txt";
    FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr) {
        ADD_FAILURE() << "no reference table at " << path;
        return rows;
    }
    char op[16], a[40], b[40], r[40], flags[16];
    char text[256];
    int line = 0;
    while (std::fgets(text, sizeof text, f)) {
        line++;
        if (text[0] == '#') continue;
        if (std::sscanf(text, "%15s %39s %39s %39s %15s", op, a, b, r, flags) != 5) {
            ADD_FAILURE() << "bad reference line " << line;
            continue;
        }
        // A one-digit result is a comparison outcome (its value), not a 4-bit pattern.
        Row row{line, op, ParseBits(a), ParseBits(b), ParseBits(r), std::strcmp(b, "-") != 0,
                flags};
        rows.push_back(row);
    }
    std::fclose(f);
    return rows;
}

const std::map<std::string, const_Oper_t>& Codes()
{
    static const std::map<std::string, const_Oper_t> codes = {
        {"IADD", const_OPER_IADD},   {"ISUB", const_OPER_ISUB},     {"IMUL", const_OPER_IMUL},
        {"UMUL", const_OPER_UMUL},   {"SDIV", const_OPER_SDIV},     {"UDIV", const_OPER_UDIV},
        {"JOIN", const_OPER_JOIN},   {"FADD", const_OPER_FADD},     {"FSUB", const_OPER_FSUB},
        {"FMUL", const_OPER_FMUL},   {"FDIV", const_OPER_FDIV},     {"ITOF", const_OPER_ITOF},
        {"AND", const_OPER_AND},     {"ANDN", const_OPER_ANDN},     {"OR", const_OPER_OR},
        {"ORN", const_OPER_ORN},     {"XOR", const_OPER_XOR},       {"XORN", const_OPER_XORN},
        {"SHL", const_OPER_SHL},     {"SHR", const_OPER_SHR},       {"SAR", const_OPER_SAR},
        {"SCR", const_OPER_SCR},     {"SCL", const_OPER_SCL},       {"BITREV", const_OPER_BITREV},
        {"LZCNT", const_OPER_LZCNT}, {"POPCNT", const_OPER_POPCNT}, {"UGT", const_OPER_UGT},
        {"UGE", const_OPER_UGE},     {"ULT", const_OPER_ULT},       {"ULE", const_OPER_ULE},
        {"EQ", const_OPER_EQ},       {"ANDEQZ", const_OPER_ANDEQZ}, {"NE", const_OPER_NE},
        {"SGT", const_OPER_SGT},     {"SGE", const_OPER_SGE},       {"SLT", const_OPER_SLT},
        {"SLE", const_OPER_SLE},     {"BSWAP", const_OPER_BSWAP},   {"BSWAP16", const_OPER_BSWAP16},
    };
    return codes;
}

void* Int(const Bits& x)
{
    return const_MakeIntConst(x.size, x.value);
}

void* Float(const Bits& x)
{
    float_Float_t f;
    float_MakeInternal(x.size, x.image, &f);
    return const_MakeFloatConst(x.size, &f);
}

// "" when c is the integer constant x, else what differs.
std::string DiffInt(void* c, const Bits& x)
{
    if (c == nullptr) return "not folded";
    if (const_GetType(c) != const_TYPE_INT) return "not an integer";
    if (c != Int(x)) {
        char text[80];
        std::snprintf(text, sizeof text, "got size %u value %llx", const_GetSize(c),
                      (unsigned long long)const_GetIntVal(c));
        return text;
    }
    return "";
}

std::string DiffFloat(void* c, const Bits& x)
{
    if (c == nullptr) return "not folded";
    if (const_GetType(c) != const_TYPE_FLOAT || const_GetSize(c) != x.size)
        return "not a floating constant of the size";
    const unsigned char* got = float_GetRawData(const_GetFloatConstValue(c));
    if (std::memcmp(got, x.image, x.size / 8) == 0) return "";
    std::string text = "got ";
    for (unsigned int i = 0; i < x.size / 8; i++) {
        char byte[3];
        std::snprintf(byte, sizeof byte, "%02x", got[i]);
        text += byte;
    }
    return text;
}

// Runs check on every row whose operation is in ops; reports the first mismatches by line and
// requires that some rows were seen.
template <typename Check>
void ForRows(std::initializer_list<const char*> ops, Check check)
{
    int seen = 0, bad = 0;
    for (const Row& row : Reference()) {
        bool wanted = false;
        for (const char* op : ops)
            wanted |= row.op == op;
        if (!wanted) continue;
        seen++;
        std::string diff = check(row);
        if (!diff.empty() && ++bad <= 20)
            ADD_FAILURE() << "fold_reference.txt:" << row.line << " " << row.op << ": " << diff;
    }
    EXPECT_GT(seen, 0);
    EXPECT_EQ(bad, 0);
}

std::string Refused(void* r, unsigned int failed)
{
    return failed && r == nullptr ? "" : "folded, should be refused";
}

// Float helpers over images.
bool IsNaN(const Bits& x)
{
    unsigned int w = x.size;
    unsigned int ebits = w == 32 ? 8 : w == 64 ? 11 : 15;
    // Exponent all ones and a non-zero fraction.
    unsigned int expBits = 0;
    bool fraction = false;
    for (unsigned int i = 1; i < w; i++) {
        bool bit = (x.image[i / 8] >> (7 - i % 8)) & 1;
        if (i <= ebits)
            expBits += bit;
        else
            fraction |= bit;
    }
    return expBits == ebits && fraction;
}

bool IsQuiet(const Bits& x)
{
    unsigned int ebits = x.size == 32 ? 8 : x.size == 64 ? 11 : 15;
    unsigned int q = ebits + 1;
    return (x.image[q / 8] >> (7 - q % 8)) & 1;
}

bool IsZero(const Bits& x)
{
    for (unsigned int i = 0; i < x.size / 8; i++)
        if (x.image[i] != (i == 0 ? (x.image[0] & 0x80) : 0)) return false;
    return true;
}

// frimo64 joins two 32-bit halves into one 64-bit constant; frimo never folds a join.
#ifdef VYQ_FRIMO32
constexpr bool kJoinFolds = false;
#else
constexpr bool kJoinFolds = true;
#endif

class ConstFoldingTest : public testing::Test {
protected:
    void SetUp() override { const_Init(); }
};

// ---- Agreement with the target -------------------------------------------------------------

TEST_F(ConstFoldingTest, IntegerArithmeticAndLogicAgreeWithTarget)
{
    ForRows({"IADD", "ISUB", "IMUL", "UMUL", "SDIV", "UDIV", "AND", "ANDN", "OR", "ORN", "XOR",
             "XORN", "SHL", "SHR", "SAR", "SCR", "SCL", "JOIN"},
            [](const Row& row) {
                void* r;
                unsigned int failed = 7;
                unsigned int size = row.op == "JOIN" ? 64 : row.a.size;
                const_Oper2(Codes().at(row.op), Int(row.a), Int(row.b), size, &r, 0, &failed);
                // A zero divisor traps on the target; -2^63 / -1 has no C meaning either.
                bool overflow = row.op == "SDIV" && row.a.size == 64 && row.a.value == 1ull << 63 &&
                                row.b.value == ~0ull;
                if (row.flags == "trap" || overflow) return Refused(r, failed);
                if (row.op == "JOIN" && !kJoinFolds) return Refused(r, failed);
                if (failed) return std::string("failed flag set");
                return DiffInt(r, row.r);
            });
}

TEST_F(ConstFoldingTest, OneOperandIntegerOperationsAgreeWithTarget)
{
    ForRows({"BITREV", "LZCNT", "POPCNT", "BSWAP", "BSWAP16"}, [](const Row& row) {
        unsigned int failed = 7;
        void* r = const_Oper1(Codes().at(row.op), Int(row.a), row.a.size, 0, 0, &failed);
        if (failed) return std::string("failed flag set");
        return DiffInt(r, row.r);
    });
}

TEST_F(ConstFoldingTest, ComparisonsAgreeWithTargetForIntegersAndFloatingImages)
{
    ForRows({"UGT", "UGE", "ULT", "ULE", "EQ", "ANDEQZ", "NE", "SGT", "SGE", "SLT", "SLE"},
            [](const Row& row) {
                const_Oper_t code = Codes().at(row.op);
                unsigned int expect = (unsigned int)row.r.value;
                // Floating constants of 32 and 64 bits compare by their images as integers, in
                // any pairing with integers.
                std::vector<std::pair<void*, void*>> pairs = {{Int(row.a), Int(row.b)}};
                if (row.a.size >= 32) {
                    pairs.push_back({Float(row.a), Float(row.b)});
                    pairs.push_back({Float(row.a), Int(row.b)});
                    pairs.push_back({Int(row.a), Float(row.b)});
                }
                for (size_t i = 0; i < pairs.size(); i++) {
                    unsigned int failed = 7, holds = 7;
                    const_Compare(code, pairs[i].first, pairs[i].second, &failed, &holds);
                    if (failed || holds != expect)
                        return "pairing " + std::to_string(i) + " gives " +
                               (failed ? std::string("undecided") : std::to_string(holds));
                }
                return std::string();
            });
}

TEST_F(ConstFoldingTest, IntegerConversionsAgreeWithTarget)
{
    ForRows({"CONVS", "CONVU"}, [](const Row& row) {
        void* r;
        unsigned int failed = 7;
        const_Conv(Int(row.a), row.op == "CONVS", const_TYPE_INT, const_TYPE_INT, row.r.size, &r, 0,
                   &failed);
        if (failed) return std::string("failed flag set");
        return DiffInt(r, row.r);
    });
}

// The NaN a SPARC processor gives for two NaN operands: b quieted, unless b is quiet and a is
// signalling, then a quieted. The emulator the table was recorded under picks by x87 rules
// there, so these rows are checked against the processor's rule instead.
Bits SparcNaNOfTwo(const Row& row)
{
    Bits r = IsQuiet(row.b) && !IsQuiet(row.a) ? row.a : row.b;
    unsigned int q = (r.size == 32 ? 8 : r.size == 64 ? 11 : 15) + 1;
    r.image[q / 8] |= (unsigned char)(0x80 >> (q % 8));
    return r;
}

TEST_F(ConstFoldingTest, FloatingArithmeticAgreesWithTarget)
{
    ForRows({"FADD", "FSUB", "FMUL", "FDIV"}, [](const Row& row) {
        void* r;
        unsigned int failed = 7;
        const_Oper2(Codes().at(row.op), Float(row.a), Float(row.b), row.a.size, &r, 0, &failed);
        if (row.op == "FDIV" && IsZero(row.b) && !(IsZero(row.a) && row.a.size <= 64))
            return Refused(r, failed);
        if (failed) return std::string("failed flag set");
        if (row.a.size <= 64 && IsNaN(row.a) && IsNaN(row.b))
            return DiffFloat(r, SparcNaNOfTwo(row));
        return DiffFloat(r, row.r);
    });
}

TEST_F(ConstFoldingTest, FloatingConversionsAgreeWithTarget)
{
    ForRows({"FCONV", "ITOF"}, [](const Row& row) {
        void* r;
        unsigned int failed = 7;
        if (row.op == "ITOF") {
            r = const_Oper1(const_OPER_ITOF, Int(row.a), row.r.size, 0, 1, &failed);
        } else {
            const_Conv(Float(row.a), 0, const_TYPE_FLOAT, const_TYPE_FLOAT, row.r.size, &r, 0,
                       &failed);
        }
        if (failed) return std::string("failed flag set");
        return DiffFloat(r, row.r);
    });
}

// The folding's zero tests and the constant tables order floating values this way.
TEST_F(ConstFoldingTest, FloatingOrderAgreesWithTarget)
{
    ForRows({"FCMP"}, [](const Row& row) {
        float_Float_t a, b;
        float_MakeInternal(row.a.size, row.a.image, &a);
        float_MakeInternal(row.b.size, row.b.image, &b);
        int got = float_Compare(&a, &b), expect = (int)row.r.value;
        return got == expect ? std::string() : "got " + std::to_string(got);
    });
}

// ---- Integer and address arithmetic by hand ------------------------------------------------

int objA, objB; // IR objects stand-ins: only their identity counts

void* Addr(void* base, uint64_t offset, const_AddrBaseType_t type = const_ADDR_BASE_OBJ,
           unsigned int offsetSize = 64)
{
    return const_MakeAddrConst(64, base, const_MakeIntConst(offsetSize, offset), type);
}

void* FloatOf(unsigned int size, double v)
{
    return const_MakeFloatConstHost(size, (qp_LongDouble_t)v);
}

TEST_F(ConstFoldingTest, AdditionAndSubtractionOfIntegersAndAddresses)
{
    void* i8_200 = const_MakeIntConst(8, 200);
    void* i8_100 = const_MakeIntConst(8, 100);
    void* four = const_MakeIntConst(64, 4);
    void* a8 = Addr(&objA, 8);
    // An address whose offset is itself an address on a constant base, 32-bit innermost.
    void* inner = Addr(const_MakeIntConst(64, 0x1000), 8, const_ADDR_BASE_CONST, 32);
    void* nested = const_MakeAddrConst(64, &objB, inner, const_ADDR_BASE_OBJ);
    struct Case {
        const char* what;
        const_Oper_t code;
        void *a, *b;
        unsigned int size;
        bool folds;
        void* base;           // expected base of an address result, else null
        uint64_t value;       // the integer, or the (innermost) offset of the address
        unsigned int valSize; // the size of that integer or offset
    };
    const Case cases[] = {
        {"8-bit sum wraps in size 8", const_OPER_IADD, i8_200, i8_100, 8, true, nullptr, 44, 8},
        {"and not in size 16", const_OPER_IADD, i8_200, i8_100, 16, true, nullptr, 300, 16},
        {"difference wraps", const_OPER_ISUB, i8_100, i8_200, 8, true, nullptr, 156, 8},
        {"address plus integer", const_OPER_IADD, a8, four, 64, true, &objA, 12, 64},
        {"integer plus address", const_OPER_IADD, four, a8, 64, true, &objA, 12, 64},
        {"address minus integer", const_OPER_ISUB, a8, four, 64, true, &objA, 4, 64},
        {"integer minus address", const_OPER_ISUB, four, a8, 64, false, nullptr, 0, 0},
        {"address minus address", const_OPER_ISUB, Addr(&objA, 12), a8, 64, true, nullptr, 4, 64},
        {"other object", const_OPER_ISUB, Addr(&objB, 12), a8, 64, false, nullptr, 0, 0},
        {"object against constant base", const_OPER_ISUB, Addr(&objA, 12),
         Addr(const_MakeIntConst(64, 0x1000), 8, const_ADDR_BASE_CONST), 64, false, nullptr, 0, 0},
        {"address plus address", const_OPER_IADD, a8, a8, 64, false, nullptr, 0, 0},
        {"nested offset moves", const_OPER_IADD, nested, four, 64, true, &objB, 12, 32},
        {"-0.0 minus integer", const_OPER_ISUB, FloatOf(32, -0.0), const_MakeIntConst(32, 5), 32,
         true, nullptr, 0xFFFFFFFB, 32},
        {"integer minus +0.0", const_OPER_ISUB, const_MakeIntConst(32, 5), FloatOf(64, 0.0), 32,
         true, nullptr, 5, 32},
        {"non-zero floating", const_OPER_ISUB, FloatOf(32, 1.0), const_MakeIntConst(32, 1), 32,
         false, nullptr, 0, 0},
        {"floating sum is not integer", const_OPER_IADD, FloatOf(32, 0.0),
         const_MakeIntConst(32, 1), 32, false, nullptr, 0, 0},
        {"boolean", const_OPER_IADD, const_MakeBoolConst(1), four, 64, false, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* r;
        unsigned int failed = 7;
        const_Oper2(c.code, c.a, c.b, c.size, &r, 0, &failed);
        if (!c.folds) {
            EXPECT_EQ(failed, 1u);
            EXPECT_EQ(r, nullptr);
            continue;
        }
        ASSERT_EQ(failed, 0u);
        ASSERT_NE(r, nullptr);
        if (c.base == nullptr) {
            EXPECT_EQ(r, const_MakeIntConst(c.valSize, c.value));
            continue;
        }
        ASSERT_EQ(const_GetType(r), const_TYPE_ADDR);
        EXPECT_EQ(const_GetSize(r), 64u);
        EXPECT_EQ(const_GetAddrBase(r), c.base);
        EXPECT_EQ(const_GetAddrBaseType(r), const_ADDR_BASE_OBJ);
        void* off = const_GetAddrOffset(r);
        if (const_GetType(off) == const_TYPE_ADDR) {
            // The inner address keeps its base and is the unique one for the new offset.
            EXPECT_EQ(off, Addr(const_MakeIntConst(64, 0x1000), c.value, const_ADDR_BASE_CONST,
                                c.valSize));
            continue;
        }
        EXPECT_EQ(off, const_MakeIntConst(c.valSize, c.value));
    }
}

TEST_F(ConstFoldingTest, AddressDifferenceOnEqualConstantBases)
{
    // Floating bases are separate records; equal images make them the same base.
    void* a = Addr(FloatOf(64, 2.5), 16, const_ADDR_BASE_CONST);
    void* b = Addr(FloatOf(64, 2.5), 4, const_ADDR_BASE_CONST);
    void* c = Addr(FloatOf(64, 3.5), 4, const_ADDR_BASE_CONST);
    void* r;
    unsigned int failed;
    const_Oper2(const_OPER_ISUB, a, b, 64, &r, 0, &failed);
    EXPECT_EQ(failed, 0u);
    EXPECT_EQ(r, const_MakeIntConst(64, 12));
    const_Oper2(const_OPER_ISUB, a, c, 64, &r, 0, &failed);
    EXPECT_EQ(failed, 1u);
}

TEST_F(ConstFoldingTest, MultiplicationDivisionAndShiftsAtSizeChanges)
{
    struct Case {
        const_Oper_t code;
        unsigned int sizeA;
        uint64_t a;
        unsigned int sizeB;
        uint64_t b;
        unsigned int size;
        bool folds;
        uint64_t expect;
    };
    const Case cases[] = {
        {const_OPER_SDIV, 32, 0xFFFFFFF9, 32, 2, 32, true, 0xFFFFFFFD}, // -7 / 2 = -3
        {const_OPER_UDIV, 32, 0xFFFFFFF9, 32, 2, 32, true, 0x7FFFFFFC},
        {const_OPER_SDIV, 32, 7, 32, 0, 32, false, 0},
        {const_OPER_SDIV, 64, 1ull << 63, 64, ~0ull, 64, false, 0},
        // Signed operands extend from the first operand's size, even the second one.
        {const_OPER_IMUL, 8, 0xFF, 8, 2, 16, true, 0xFFFE},
        {const_OPER_UMUL, 8, 0xFF, 8, 2, 16, true, 0x1FE},
        {const_OPER_SDIV, 8, 0x80, 16, 0xFF, 16, true, 0x0080}, // -128 / -1 widened
        {const_OPER_SDIV, 8, 0x10, 32, 0xFFFFFFFF, 32, true, 0xFFFFFFF0},
        {const_OPER_SHL, 32, 1, 32, 33, 32, true, 2}, // count 33 AND 31
        {const_OPER_SCR, 32, 1, 32, 1, 32, true, 0x80000000},
        {const_OPER_SCL, 8, 0x81, 8, 1, 8, true, 0x03},
        {const_OPER_SCL, 64, 0x8000000000000001ull, 64, 64, 64, true, 0x8000000000000001ull},
        {const_OPER_SAR, 8, 0x80, 8, 3, 32, true, 0xFFFFFFF0}, // sign of the 8-bit operand
        {const_OPER_SAR, 64, 0x80, 64, 3, 32, true, 0x10},
        {const_OPER_SHR, 32, 0x80000000, 32, 31, 32, true, 1},
        {const_OPER_SHL, 16, 1, 16, 15, 0, false, 0}, // a size without a count mask
        {const_OPER_SHL, 16, 1, 16, 15, 128, false, 0},
        {const_OPER_JOIN, 32, 1, 16, 2, 64, false, 0}, // halves of 32 bits only
        {const_OPER_JOIN, 64, 1, 32, 2, 64, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << c.code << " a " << c.a << " b " << c.b << " size " << c.size);
        void* r;
        unsigned int failed = 7;
        const_Oper2(c.code, const_MakeIntConst(c.sizeA, c.a), const_MakeIntConst(c.sizeB, c.b),
                    c.size, &r, 0, &failed);
        EXPECT_EQ(failed, c.folds ? 0u : 1u);
        EXPECT_EQ(r, c.folds ? const_MakeIntConst(c.size, c.expect) : nullptr);
    }
}

TEST_F(ConstFoldingTest, JoinOfTwoHalvesFoldsOnlyWithSixtyFourBitPointers)
{
    void* lo = const_MakeIntConst(32, 0x89ABCDEF);
    void* hi = const_MakeIntConst(32, 0x01234567);
    void* r;
    unsigned int failed = 7;
    const_Oper2(const_OPER_JOIN, lo, hi, 64, &r, 0, &failed);
    if (kJoinFolds) {
        EXPECT_EQ(const_DoJOIN(lo, hi), const_MakeIntConst(64, 0x0123456789ABCDEFull));
        EXPECT_EQ(r, const_DoJOIN(lo, hi));
        EXPECT_EQ(failed, 0u);
    } else {
        EXPECT_EQ(const_DoJOIN(lo, hi), nullptr);
        EXPECT_EQ(r, nullptr);
        EXPECT_EQ(failed, 1u);
    }
}

TEST_F(ConstFoldingTest, IntegerOperationsRefuseOtherKinds)
{
    void* i = const_MakeIntConst(32, 6);
    void* f = FloatOf(32, 2.0);
    void* addr = Addr(&objA, 8);
    const const_Oper_t codes[] = {
        const_OPER_IMUL, const_OPER_UMUL, const_OPER_SDIV, const_OPER_UDIV,
        const_OPER_JOIN, const_OPER_AND,  const_OPER_ANDN, const_OPER_OR,
        const_OPER_ORN,  const_OPER_XOR,  const_OPER_XORN, const_OPER_SHL,
        const_OPER_SHR,  const_OPER_SAR,  const_OPER_SCR,  const_OPER_SCL};
    for (const_Oper_t code : codes)
        for (void* other : {f, addr, const_MakeBoolConst(0)}) {
            SCOPED_TRACE(testing::Message() << "code " << code);
            void* r;
            unsigned int failed = 0;
            const_Oper2(code, i, other, 32, &r, 0, &failed);
            EXPECT_EQ(failed, 1u);
            EXPECT_EQ(r, nullptr);
            failed = 0;
            const_Oper2(code, other, i, 32, &r, 0, &failed);
            EXPECT_EQ(failed, 1u);
        }
    // NOT looks at the raw value whatever the kind.
    EXPECT_EQ(const_DoNOT(i, 8), const_MakeIntConst(8, 0xF9));
    EXPECT_EQ(const_DoNOT(f, 64), const_MakeIntConst(64, 0xBFFFFFFFFFFFFFFFull)); // image 2.0f
}

// ---- Floating operations by hand -----------------------------------------------------------

void* FloatBits(unsigned int size, uint64_t bits)
{
    float_Float_t f;
    float_MakeFromInt(size, (int64_t)bits, &f);
    return const_MakeFloatConst(size, &f);
}

uint64_t ImageOf(void* c)
{
    uint64_t v = 0;
    EXPECT_EQ(const_GetFloatAsInt64(c, &v), 1u);
    return v;
}

TEST_F(ConstFoldingTest, FloatingDivisionByZeroAndIntegerOperands)
{
    struct Case {
        const char* what;
        void *a, *b;
        bool folds;
        unsigned int size; // of the result
        uint64_t image;
    };
    const Case cases[] = {
        {"0 / 0 single", FloatOf(32, 0.0), FloatOf(32, 0.0), true, 32, 0x7FFFFFFF},
        {"-0 / +0 single", FloatOf(32, -0.0), FloatOf(32, 0.0), true, 32, 0x7FFFFFFF},
        {"0 / -0 double", FloatOf(64, 0.0), FloatOf(64, -0.0), true, 64, 0x7FFFFFFFFFFFFFFFull},
        {"1 / 0", FloatOf(32, 1.0), FloatOf(32, 0.0), false, 0, 0},
        {"NaN / 0", FloatBits(64, 0x7FF8000000000000ull), FloatOf(64, 0.0), false, 0, 0},
        {"0 / 0 quad", FloatOf(128, 0.0), FloatOf(128, 0.0), false, 0, 0},
        {"integer images", const_MakeIntConst(32, 0x40400000), const_MakeIntConst(32, 0x3F800000),
         true, 32, 0x40400000}, // 3.0f / 1.0f
        {"integer zeros", const_MakeIntConst(64, 0), const_MakeIntConst(64, 0), true, 64,
         0x7FFFFFFFFFFFFFFFull},
        {"mixed", FloatOf(64, 1.0), const_MakeIntConst(64, 0x4000000000000000ull), true, 64,
         0x3FE0000000000000ull}, // 1.0 / 2.0
        {"16-bit integer", const_MakeIntConst(16, 0), FloatOf(32, 1.0), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* r;
        unsigned int failed = 7;
        const_Oper2(const_OPER_FDIV, c.a, c.b, 32, &r, 0, &failed);
        EXPECT_EQ(failed, c.folds ? 0u : 1u);
        if (!c.folds) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(const_GetSize(r), c.size);
        EXPECT_EQ(ImageOf(r), c.image);
    }
}

TEST_F(ConstFoldingTest, FloatingArithmeticNeedsFloatingOperands)
{
    const const_Oper_t codes[] = {const_OPER_FADD, const_OPER_FSUB, const_OPER_FMUL};
    for (const_Oper_t code : codes) {
        void* r;
        unsigned int failed = 0;
        // Only the division reads integer operands as images.
        const_Oper2(code, const_MakeIntConst(32, 0x3F800000), FloatOf(32, 1.0), 32, &r, 0, &failed);
        EXPECT_EQ(failed, 1u);
        EXPECT_EQ(r, nullptr);
        const_Oper2(code, FloatOf(32, 1.0), FloatOf(32, 1.0), 32, &r, 0, &failed);
        EXPECT_EQ(failed, 0u);
    }
    // The result has the first operand's size.
    void* r;
    unsigned int failed;
    const_Oper2(const_OPER_FADD, FloatOf(64, 1.0), FloatOf(64, 2.0), 32, &r, 0, &failed);
    EXPECT_EQ(const_GetSize(r), 64u);
    EXPECT_EQ(ImageOf(r), 0x4008000000000000ull);
}

TEST_F(ConstFoldingTest, OneOperandRefusals)
{
    struct Case {
        const_Oper_t code;
        void* a;
        unsigned int size, isSigned;
    };
    const Case cases[] = {
        {const_OPER_ITOF, const_MakeIntConst(32, 1), 32, 0}, // unsigned conversion
        {const_OPER_ITOF, const_MakeIntConst(32, 1), 16, 1}, // no such format
        {const_OPER_BITREV, const_MakeIntConst(16, 1), 16, 0},
        {const_OPER_LZCNT, const_MakeIntConst(8, 1), 8, 0},
        {const_OPER_POPCNT, const_MakeIntConst(16, 1), 16, 0},
        {const_OPER_BSWAP, const_MakeIntConst(8, 1), 8, 0},
        {const_OPER_BITREV, FloatOf(32, 1.0), 32, 0},
        {const_OPER_BSWAP16, FloatOf(32, 1.0), 32, 0},
        {const_OPER_FADD, const_MakeIntConst(32, 1), 32, 0},
        {const_OPER_NONE, const_MakeIntConst(32, 1), 32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        unsigned int failed = 0;
        EXPECT_EQ(const_Oper1(c.code, c.a, c.size, 0, c.isSigned, &failed), nullptr);
        EXPECT_EQ(failed, 1u);
    }
    // The conversion reads the raw value of any kind, sign-extended from its size.
    unsigned int failed = 7;
    void* r = const_Oper1(const_OPER_ITOF, const_MakeIntConst(8, 0xFE), 64, 0, 1, &failed);
    EXPECT_EQ(failed, 0u);
    EXPECT_EQ(ImageOf(r), 0xC000000000000000ull); // -2.0
}

TEST_F(ConstFoldingTest, FloatingConversionsKeepOrRound)
{
    void* d = FloatOf(64, 0.1);
    void* r;
    unsigned int failed = 7;
    const_Conv(d, 0, const_TYPE_FLOAT, const_TYPE_FLOAT, 64, &r, 0, &failed);
    EXPECT_EQ(failed, 0u);
    EXPECT_EQ(r, d); // the same size is the same constant
    const_Conv(d, 0, const_TYPE_FLOAT, const_TYPE_FLOAT, 32, &r, 0, &failed);
    EXPECT_EQ(ImageOf(r), 0x3DCCCCCDull);

    struct Case {
        void* a;
        const_Type_t from, to;
        unsigned int size;
    };
    const Case refused[] = {
        {const_MakeIntConst(32, 1), const_TYPE_INT, const_TYPE_FLOAT, 32},
        {d, const_TYPE_FLOAT, const_TYPE_INT, 64},
        {const_MakeBoolConst(1), const_TYPE_BOOL, const_TYPE_BOOL, 0},
        {const_MakeIntConst(32, 1), const_TYPE_FLOAT, const_TYPE_FLOAT, 64}, // not floating
        {d, const_TYPE_FLOAT, const_TYPE_FLOAT, 16},
    };
    for (const Case& c : refused) {
        failed = 0;
        const_Conv(c.a, 0, c.from, c.to, c.size, &r, 0, &failed);
        EXPECT_EQ(failed, 1u);
        EXPECT_EQ(r, nullptr);
    }
}

// ---- Comparisons by hand -------------------------------------------------------------------

TEST_F(ConstFoldingTest, ComparisonsOfKindsAndAddresses)
{
    void* t = const_MakeBoolConst(1);
    void* f = const_MakeBoolConst(0);
    void* baseC1 = const_MakeIntConst(64, 0x1000);
    void* baseC2 = const_MakeIntConst(64, 0x2000);
    enum { NO = 0, YES = 1, UNDECIDED = 2 };
    struct Case {
        const char* what;
        const_Oper_t code;
        void *a, *b;
        int expect;
    };
    const Case cases[] = {
        {"signed 8-bit", const_OPER_SLT, const_MakeIntConst(8, 0xFF), const_MakeIntConst(8, 1),
         YES},
        {"unsigned 8-bit", const_OPER_ULT, const_MakeIntConst(8, 0xFF), const_MakeIntConst(8, 1),
         NO},
        {"+0.0 and -0.0 images differ", const_OPER_EQ, FloatOf(32, 0.0), FloatOf(32, -0.0), NO},
        {"-2.0 above -1.0 as images", const_OPER_SGT, FloatOf(64, -2.0), FloatOf(64, -1.0), YES},
        {"quad floating", const_OPER_EQ, FloatOf(128, 1.0), FloatOf(128, 1.0), UNDECIDED},
        {"quad against integer", const_OPER_EQ, FloatOf(128, 0.0), const_MakeIntConst(64, 0),
         UNDECIDED},
        {"booleans equal", const_OPER_EQ, t, t, YES},
        {"booleans differ", const_OPER_NE, t, f, YES},
        {"booleans unordered", const_OPER_SLT, f, t, UNDECIDED},
        {"and-less-or-equal-zero", const_OPER_ANDLEZ, const_MakeIntConst(32, 0),
         const_MakeIntConst(32, 0), UNDECIDED},
        {"not a comparison", const_OPER_POPCNT, const_MakeIntConst(32, 0),
         const_MakeIntConst(32, 0), UNDECIDED},
        {"address and integer", const_OPER_EQ, Addr(&objA, 0), const_MakeIntConst(64, 0),
         UNDECIDED},
        {"same object, offsets", const_OPER_SLT, Addr(&objA, 4), Addr(&objA, 8), YES},
        {"other objects", const_OPER_EQ, Addr(&objA, 4), Addr(&objB, 4), UNDECIDED},
        {"object and constant base", const_OPER_NE, Addr(&objA, 4),
         Addr(baseC1, 4, const_ADDR_BASE_CONST), UNDECIDED},
        {"equal constant bases", const_OPER_SGE, Addr(baseC1, 8, const_ADDR_BASE_CONST),
         Addr(baseC1, 4, const_ADDR_BASE_CONST), YES},
        {"other constant bases, same offset: not equal", const_OPER_EQ,
         Addr(baseC1, 4, const_ADDR_BASE_CONST), Addr(baseC2, 4, const_ADDR_BASE_CONST), NO},
        {"... and different", const_OPER_NE, Addr(baseC1, 4, const_ADDR_BASE_CONST),
         Addr(baseC2, 4, const_ADDR_BASE_CONST), YES},
        {"... unordered", const_OPER_ULT, Addr(baseC1, 4, const_ADDR_BASE_CONST),
         Addr(baseC2, 4, const_ADDR_BASE_CONST), UNDECIDED},
        {"other constant bases, other offsets", const_OPER_NE,
         Addr(baseC1, 4, const_ADDR_BASE_CONST), Addr(baseC2, 8, const_ADDR_BASE_CONST), UNDECIDED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unsigned int failed = 7, holds = 7;
        const_Compare(c.code, c.a, c.b, &failed, &holds);
        if (c.expect == UNDECIDED) {
            EXPECT_EQ(failed, 1u);
        } else {
            EXPECT_EQ(failed, 0u);
            EXPECT_EQ(holds, (unsigned int)c.expect);
        }
    }
}

// ---- Dispatch and must-succeed -------------------------------------------------------------

TEST_F(ConstFoldingTest, EntryPointsRefuseUnknownCodesAndEndOnRequiredFailures)
{
    void* one = const_MakeIntConst(32, 1);
    void* r = one;
    unsigned int failed = 0;
    const_Oper2(const_OPER_ITOF, one, one, 32, &r, 0, &failed); // a one-operand code
    EXPECT_EQ(failed, 1u);
    EXPECT_EQ(r, nullptr);
    failed = 0;
    const_Oper3(const_OPER_IADD, one, one, one, 32, &r, 0, &failed);
    EXPECT_EQ(failed, 1u);
    failed = 0;
    const_Oper2(const_OPER_NONE, one, one, 32, &r, 0, &failed);
    EXPECT_EQ(failed, 1u);

    // A successful call with the flag set returns normally and clears a stale failure flag.
    failed = 1;
    const_Oper2(const_OPER_IADD, one, one, 32, &r, 1, &failed);
    EXPECT_EQ(failed, 0u);
    EXPECT_EQ(r, const_MakeIntConst(32, 2));

    const char* ice = "internal compiler error: required constant folding failed";
    EXPECT_EXIT(const_Oper2(const_OPER_ITOF, one, one, 32, &r, 1, &failed),
                testing::ExitedWithCode(1), ice);
    EXPECT_EXIT(const_Oper1(const_OPER_ITOF, one, 32, 1, 0, &failed), testing::ExitedWithCode(1),
                ice);
    EXPECT_EXIT(const_Oper3(const_OPER_GETF, one, one, one, 32, &r, 1, &failed),
                testing::ExitedWithCode(1), ice);
    EXPECT_EXIT(const_Conv(one, 1, const_TYPE_INT, const_TYPE_FLOAT, 32, &r, 1, &failed),
                testing::ExitedWithCode(1), ice);
    // Pairings that no operation produces.
    EXPECT_EXIT(const_Compare(const_OPER_EQ, const_MakeBoolConst(1), one, &failed, &failed),
                testing::ExitedWithCode(1),
                "internal compiler error: comparing a boolean with a non-boolean");
    EXPECT_EXIT(const_Compare(const_OPER_EQ, FloatOf(32, 1.0), Addr(&objA, 0), &failed, &failed),
                testing::ExitedWithCode(1),
                "internal compiler error: comparing an address with a float");
}

} // namespace
