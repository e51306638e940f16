// The expansions made of halves and labels, run by the evaluator against host results: 128-bit
// arithmetic, shifts and compares, minimum and maximum, and the remainder by division.
#include "wuq2v7n/tests/wuq2v7n_fixture.h"

#include <algorithm>

#include "wuq2v7n/tests/wuq2v7n_eval.h"
#include "wuq2v7n/wuq2v7n_conv.h"

namespace {

class WideTest : public XlatTest {};

typedef void (*Prim2_t)(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned);

TEST_F(WideTest, MinimumAndMaximum)
{
    struct {
        Prim2_t make;
        int64_t (*want)(int64_t, int64_t, unsigned);
    } rows[] = {
        {wuq2v7n_MakeSMIN, [](int64_t x, int64_t y, unsigned f) { return f == 4 ? (int64_t)std::min((int32_t)x, (int32_t)y) : std::min(x, y); }},
        {wuq2v7n_MakeSMAX, [](int64_t x, int64_t y, unsigned f) { return f == 4 ? (int64_t)std::max((int32_t)x, (int32_t)y) : std::max(x, y); }},
        {wuq2v7n_MakeUMIN, [](int64_t x, int64_t y, unsigned f) { return f == 4 ? (int64_t)(int32_t)std::min((uint32_t)x, (uint32_t)y) : (int64_t)std::min((uint64_t)x, (uint64_t)y); }},
        {wuq2v7n_MakeUMAX, [](int64_t x, int64_t y, unsigned f) { return f == 4 ? (int64_t)(int32_t)std::max((uint32_t)x, (uint32_t)y) : (int64_t)std::max((uint64_t)x, (uint64_t)y); }},
    };
    for (unsigned f : {4u, 8u}) {
        for (auto& r : rows) {
            irv7n_Operand_r a = VReg(f), b = VReg(f), d;
            r.make(&a, &b, &d, 0);
            EXPECT_EQ(wuq2v7n_Info.node_has_control, 1u);
            for (int64_t x : {0ll, 1ll, -1ll, (long long)INT32_MIN, (long long)INT64_MIN, (long long)INT64_MAX}) {
                for (int64_t y : {0ll, -1ll, 5ll, (long long)INT64_MIN}) {
                    IrvEval e;
                    e.Set(a, (uint64_t)x);
                    e.Set(b, (uint64_t)y);
                    ASSERT_TRUE(e.Run(enter_)) << e.fault;
                    EXPECT_EQ(e.SGet(d), r.want(x, y, f)) << x << " " << y << " at " << f;
                }
            }
            Clear();
        }
    }
}

TEST_F(WideTest, RemainderByDivisionFollowsTheHost)
{
    for (unsigned f : {4u, 8u}) {
        irv7n_Operand_r a = VReg(f), seven = Lit(7, f), ds, du;
        wuq2v7n_MakeSMOD(&a, &seven, &ds, 0);
        wuq2v7n_MakeUMOD(&a, &seven, &du, 0);
        for (int64_t x : {0ll, 9ll, -9ll, -1ll, (long long)INT32_MIN, (long long)INT64_MIN}) {
            IrvEval e;
            e.Set(a, (uint64_t)x);
            ASSERT_TRUE(e.Run(enter_)) << e.fault;
            if (f == 4) {
                EXPECT_EQ(e.SGet(ds), (int32_t)x % 7) << x;
                EXPECT_EQ(e.Get(du), (uint32_t)x % 7u) << x;
            } else {
                EXPECT_EQ(e.SGet(ds), x % 7) << x;
                EXPECT_EQ(e.Get(du), (uint64_t)x % 7u) << x;
            }
        }
        Clear();
    }
}

#ifndef VYQ_FRIMO32
const u128_t kOnes = ~(u128_t)0;
const u128_t kEdges[] = {
    0,
    1,
    kOnes,
    (u128_t)UINT64_MAX,
    (u128_t)UINT64_MAX + 1,
    ((u128_t)1 << 63) - 1,
    ((u128_t)1 << 63) + 1,
    (u128_t)1 << 127,
    kOnes >> 1,
    ((u128_t)0x0123456789abcdefull << 64) | 0xfedcba9876543210ull,
};

TEST_F(WideTest, Arithmetic128AtCarriesAndBorrows)
{
    struct {
        const char* what;
        Prim2_t make;
        u128_t (*want)(u128_t, u128_t);
    } rows[] = {
        {"add", wuq2v7n_MakeIADD, [](u128_t x, u128_t y) { return x + y; }},
        {"sub", wuq2v7n_MakeISUB, [](u128_t x, u128_t y) { return x - y; }},
        {"and", wuq2v7n_MakeAND, [](u128_t x, u128_t y) { return x & y; }},
        {"or", wuq2v7n_MakeOR, [](u128_t x, u128_t y) { return x | y; }},
        {"xor", wuq2v7n_MakeXOR, [](u128_t x, u128_t y) { return x ^ y; }},
    };
    for (auto& r : rows) {
        for (unsigned given : {0u, 1u}) {
            irv7n_Operand_r a = VReg(16), b = VReg(16), d = VReg(16);
            r.make(&a, &b, &d, given);
            for (u128_t x : kEdges) {
                for (u128_t y : kEdges) {
                    IrvEval e;
                    e.Set(a, x);
                    e.Set(b, y);
                    ASSERT_TRUE(e.Run(enter_)) << e.fault;
                    EXPECT_TRUE(e.Get128(d) == r.want(x, y)) << r.what << " " << (uint64_t)(x >> 64) << ":" << (uint64_t)x
                                                             << " " << (uint64_t)(y >> 64) << ":" << (uint64_t)y;
                }
            }
            Clear();
        }
    }
}

// The high half of the product comes from UMULHd where the processor has it; the machine
// description is made to offer it here.
TEST_F(WideTest, Multiply128WithTheHighProduct)
{
    mdes_OperNameAttr_r saved = mdes_sparc_OperNameAttrTable[IRV7N_OP_UMULHd];
    mdes_sparc_OperNameAttrTable[IRV7N_OP_UMULHd].notSupported = 0;
    irv7n_Operand_r a = VReg(16), b = VReg(16), d;
    wuq2v7n_MakeIMUL(&a, &b, &d, 0);
    mdes_sparc_OperNameAttrTable[IRV7N_OP_UMULHd] = saved;
    EXPECT_EQ(Names(), "MULd UMULHd MULd MULd ADDd ADDd");
    for (u128_t x : kEdges) {
        for (u128_t y : kEdges) {
            IrvEval e;
            e.Set(a, x);
            e.Set(b, y);
            ASSERT_TRUE(e.Run(enter_)) << e.fault;
            EXPECT_TRUE(e.Get128(d) == x * y) << (uint64_t)(x >> 64) << ":" << (uint64_t)x << " "
                                              << (uint64_t)(y >> 64) << ":" << (uint64_t)y;
        }
    }
}

TEST_F(WideTest, Shifts128ByEveryEdgeCount)
{
    struct {
        const char* what;
        Prim2_t make;
        u128_t (*want)(u128_t, unsigned);
    } rows[] = {
        {"sll", wuq2v7n_MakeSLL, [](u128_t x, unsigned n) { return x << n; }},
        {"srl", wuq2v7n_MakeSRL, [](u128_t x, unsigned n) { return x >> n; }},
        {"sra", wuq2v7n_MakeSRA, [](u128_t x, unsigned n) { return (u128_t)((__int128)x >> n); }},
    };
    for (auto& r : rows) {
        irv7n_Operand_r a = VReg(16), n = VReg(16), d;
        r.make(&a, &n, &d, 0);
        for (unsigned count : {0u, 1u, 63u, 64u, 65u, 100u, 127u}) {
            for (u128_t x : kEdges) {
                IrvEval e;
                e.Set(a, x);
                e.Set(n, count);
                ASSERT_TRUE(e.Run(enter_)) << e.fault;
                EXPECT_TRUE(e.Get128(d) == r.want(x, count)) << r.what << " by " << count << " of "
                                                             << (uint64_t)(x >> 64) << ":" << (uint64_t)x;
            }
        }
        Clear();
    }
}

TEST_F(WideTest, Compares128ThroughTheirHalves)
{
    Prim2_t makers[10] = {wuq2v7n_MakeIEQ,    wuq2v7n_MakeINEQ, wuq2v7n_MakeSLES, wuq2v7n_MakeULES,   wuq2v7n_MakeSLESEQ,
                          wuq2v7n_MakeULESEQ, wuq2v7n_MakeSGRT, wuq2v7n_MakeUGRT, wuq2v7n_MakeSGRTEQ, wuq2v7n_MakeUGRTEQ};
    irv7n_Operand_r a = VReg(16), b = VReg(16), p[10];
    for (int i = 0; i < 10; i++)
        makers[i](&a, &b, &p[i], 0);
    for (u128_t x : kEdges) {
        for (u128_t y : kEdges) {
            IrvEval e;
            e.Set(a, x);
            e.Set(b, y);
            ASSERT_TRUE(e.Run(enter_)) << e.fault;
            __int128 sx = (__int128)x, sy = (__int128)y;
            const bool want[10] = {x == y, x != y, sx < sy, x < y, sx <= sy, x <= y, sx > sy, x > y, sx >= sy, x >= y};
            for (int i = 0; i < 10; i++)
                EXPECT_EQ(e.Pred(p[i]), want[i]) << i << ": " << (uint64_t)(x >> 64) << ":" << (uint64_t)x << " "
                                                 << (uint64_t)(y >> 64) << ":" << (uint64_t)y;
        }
    }
}

TEST_F(WideTest, A128BitAdditionSkipsThePeepholeButItsPiecesDoNot)
{
    irv7n_Operand_r a = VReg(16), zero = VReg(16), d;
    wuq2v7n_MakeIADD(&a, &zero, &d, 0);
    // Two additions of halves, the carry compare and its merge, the high sum.
    EXPECT_EQ(Names(), "ADDd ADDd CMPBd MERGEd ADDd");
}
#endif

} // namespace

#ifndef VYQ_FRIMO32
namespace {

class FieldTest : public XlatTest {};

TEST_F(FieldTest, Fields128)
{
    irv7n_Operand_r a = VReg(16), base = VReg(16), val = VReg(16), g, gu, ins;
    wuq2v7n_MakeRegGETFIELD(10, 20, 1, &a, &g, 0);
    wuq2v7n_MakeRegGETFIELD(10, 20, 0, &a, &gu, 0);
    wuq2v7n_MakeRegINSFIELD(64, 8, &base, &val, &ins, 0);
    const u128_t ones = ~(u128_t)0;
    for (u128_t x : {(u128_t)0, ones, (u128_t)1 << 29, ((u128_t)0x3ffff << 12), (((u128_t)0xdeadbeefull << 64) | 0x12345678ull)}) {
        IrvEval e;
        e.Set(a, x);
        e.Set(base, ones ^ ((u128_t)0x5a << 70));
        e.Set(val, x);
        ASSERT_TRUE(e.Run(enter_)) << e.fault;
        u128_t field = (x >> 10) & 0xfffff;
        u128_t sfield = (field >> 19) & 1 ? field | (ones << 20) : field;
        EXPECT_TRUE(e.Get128(g) == sfield) << (uint64_t)x;
        EXPECT_TRUE(e.Get128(gu) == field) << (uint64_t)x;
        u128_t b = ones ^ ((u128_t)0x5a << 70);
        u128_t want = (b & ~((u128_t)0xff << 64)) | ((x & 0xff) << 64);
        EXPECT_TRUE(e.Get128(ins) == want) << (uint64_t)x;
    }
}

} // namespace
#endif

#ifndef VYQ_FRIMO32
#include "target/symtab_syms.h"

namespace {

class LibCallTest : public XlatLibTest {};

TEST_F(LibCallTest, Quad128DivisionRemainderAndMultiplyWithoutTheHighProductCallLibgcc)
{
    mdes_OperNameAttr_r saved = mdes_sparc_OperNameAttrTable[IRV7N_OP_UMULHd];
    mdes_sparc_OperNameAttrTable[IRV7N_OP_UMULHd].notSupported = 1;
    irv7n_Operand_r a = VReg(16), b = VReg(16), d[5];
    wuq2v7n_MakeSDIV(&a, &b, &d[0], 0);
    wuq2v7n_MakeUDIV(&a, &b, &d[1], 0);
    wuq2v7n_MakeSMOD(&a, &b, &d[2], 0);
    wuq2v7n_MakeUMOD(&a, &b, &d[3], 0);
    wuq2v7n_MakeIMUL(&a, &b, &d[4], 0);
    mdes_sparc_OperNameAttrTable[IRV7N_OP_UMULHd] = saved;
    const char* want[] = {"__divti3", "__udivti3", "__modti3", "__umodti3", "__multi3"};
    int i = 0;
    for (irv7n_Oper_r* o = enter_->next; o != nullptr; o = o->next, i++) {
        ASSERT_EQ(irv7n_GetOperName(o), IRV7N_OP_CALL);
        EXPECT_STREQ(symtab_GetSymName(irv7n_GetLitAddrSymAddend(o->argsList, nullptr)), want[i]);
        EXPECT_EQ(irv7n_GetOperandFormat(o->resultsList), 16u);
    }
    EXPECT_EQ(i, 5);
}

} // namespace
#endif
