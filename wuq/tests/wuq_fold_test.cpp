// Folding of wuq operations over wuq constants: the target's results where the operation folds,
// and nothing where it must stay for run time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "support/arith/qp.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_fold.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_procflags.h"
#include "wuq/wuq_procoper.h"

namespace {

class WuqFoldTest : public WuqCoreTest {
protected:
    void SetUp() override
    {
        WuqCoreTest::SetUp();
        module = wuq_NewModule("m.c", WUQ_LANG_C);
        proc = NewTestProc(module, "f");
        SetSafeMath(proc, true, false);
    }

    static void SetSafeMath(void* p, bool safe, bool assoc)
    {
        wuq_SetProcIgnoreZeroSignFlag(p, safe);
        wuq_SetProcNoInfsNsNansFlag(p, safe);
        wuq_SetProcSignalingNansFlag(p, 0);
        wuq_SetProcFEnvAccess(p, 0);
        wuq_SetProcAssocMath(p, assoc);
    }

    static void* Int(unsigned bytes, int64_t v, bool is_signed = true)
    {
        return wuq_MakeConstIntHost(wuq_FindClassInt(bytes, is_signed), (uint64_t)v);
    }
    static void* Flt(unsigned bytes, double v)
    {
        qp_LongDouble_t q;
        _Qp_dtoq(&q, v);
        return wuq_MakeConstFloatHost(wuq_FindClassFloat(bytes), q);
    }
    static void* Obj(void* owner, const char* name, bool ext_weak)
    {
        wuq_Obj_r* o = NewModuleObj(owner, name, false);
        if (ext_weak) o->marks_a |= WUQ_OBJA_EXTERN | WUQ_OBJA_WEAK;
        return o;
    }
    static void* Addr(void* obj, int64_t off)
    {
        void* pc = wuq_GetPointerClass(wuq_SInt32Class);
        return wuq_MakeConstAddr(pc, WUQ_CONST_ADDR_OBJ, obj,
                                 wuq_MakeConstIntHost(wuq_PtrOffsetClass, (uint64_t)off));
    }
    static void* AbsAddr(uint64_t v)
    {
        return wuq_MakeConstAddrConst(wuq_MakeConstIntHost(wuq_SizeClass, v),
                                      wuq_GetPointerClass(wuq_SInt32Class));
    }

    void* module = nullptr;
    wuq_Proc_r* proc = nullptr;
};

// ---- The target's results, from the reference data of the arithmetic ----

struct RefOp {
    const char* tag;
    wuq_OperName_t name;
};
const RefOp kIntOps[] = {
    {"IADD", WUQ_OPER_ADD_I}, {"ISUB", WUQ_OPER_SUB_I}, {"IMUL", WUQ_OPER_MUL_I},
    {"AND", WUQ_OPER_AND},    {"OR", WUQ_OPER_OR},      {"XOR", WUQ_OPER_XOR},
    {"SDIV", WUQ_OPER_DIV_I}, {"UDIV", WUQ_OPER_DIV_U}, {"SHL", WUQ_OPER_SLL},
    {"SHR", WUQ_OPER_SRL},    {"SAR", WUQ_OPER_SRA},    {"EQ", WUQ_OPER_EQ_I},
    {"NE", WUQ_OPER_NE_I},    {"SGT", WUQ_OPER_SGT_I},  {"SGE", WUQ_OPER_SGE_I},
    {"SLT", WUQ_OPER_SLT_I},  {"SLE", WUQ_OPER_SLE_I},  {"UGT", WUQ_OPER_UGT_I},
    {"UGE", WUQ_OPER_UGE_I},  {"ULT", WUQ_OPER_ULT_I},  {"ULE", WUQ_OPER_ULE_I},
};
const RefOp kFloatOps[] = {
    {"FADD", WUQ_OPER_ADD_F},
    {"FSUB", WUQ_OPER_SUB_F},
    {"FMUL", WUQ_OPER_MUL_F},
    {"FDIV", WUQ_OPER_DIV_F},
};

int_Int_t ParseInt(const std::string& hex)
{
    int_Int_t r{};
    r.width = (uint32_t)hex.size() * 4;
    for (size_t i = 0; i < hex.size(); i++) {
        uint32_t bit = (uint32_t)(hex.size() - 1 - i) * 4;
        r.val[bit / 32] |= (uint32_t)std::stoul(hex.substr(i, 1), nullptr, 16) << (bit % 32);
    }
    return r;
}

float_Float_t ParseFloat(const std::string& hex)
{
    unsigned char bytes[16] = {};
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes[i / 2] = (unsigned char)std::stoul(hex.substr(i, 2), nullptr, 16);
    float_Float_t f;
    float_MakeInternal((uint32_t)hex.size() * 4, bytes, &f);
    return f;
}

bool IsNaN(const float_Float_t& f)
{
    return float_Compare(&f, &f) == 3;
}

const RefOp* FindOp(const std::string& tag, const RefOp* ops, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (tag == ops[i].tag) return &ops[i];
    return nullptr;
}

TEST_F(WuqFoldTest, FoldsAsTheTargetComputes)
{
    std::string path = VYQ_SOURCE_DIR "/support/arith/tests/reference/fold_reference.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in.is_open()) << path;
    SetSafeMath(proc, true, true);
    std::string line;
    int checked = 0;
    int refused = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        std::string tag, a, b, res, flags;
        ss >> tag >> a >> b >> res >> flags;
        SCOPED_TRACE(line);
        if (const RefOp* op = FindOp(tag, kIntOps, std::size(kIntOps))) {
            int_Int_t av = ParseInt(a), bv = ParseInt(b);
            void* cls = wuq_FindClassInt(av.width / 8, 1);
            void* r = wuq_FoldBinaryOper(op->name, wuq_MakeConstInt(cls, &av),
                                         wuq_MakeConstInt(cls, &bv), proc);
            bool over_wide = false;
            if (op->name == WUQ_OPER_SLL || op->name == WUQ_OPER_SRL || op->name == WUQ_OPER_SRA) {
                int_Int_t w;
                int_MakeHost(bv.width, av.width, &w);
                over_wide = int_IsUGE(&bv, &w);
            }
            bool min_by_minus1 =
                op->name == WUQ_OPER_DIV_I && int_IsMinSigned(&av) && int_IsAllOnes(&bv);
            if (res == "-" || over_wide || min_by_minus1) {
                EXPECT_EQ(r, nullptr);
                refused++;
                continue;
            }
            ASSERT_NE(r, nullptr);
            if (op->name >= WUQ_OPER_EQ_I && op->name <= WUQ_OPER_ULE_I) {
                EXPECT_EQ(r, wuq_MakeConstBool(res == "1"));
            } else {
                int_Int_t want = ParseInt(res);
                EXPECT_EQ(r, wuq_MakeConstInt(cls, &want));
            }
            checked++;
        } else if (const RefOp* fop = FindOp(tag, kFloatOps, std::size(kFloatOps))) {
            float_Float_t av = ParseFloat(a), bv = ParseFloat(b);
            // The reference picks between two NaNs by the emulator's rules at these sizes.
            if (IsNaN(av) && IsNaN(bv) && av.width < 128) continue;
            void* cls = wuq_FindClassFloat(av.width / 8);
            void* r = wuq_FoldBinaryOper(fop->name, wuq_MakeConstFloat(cls, &av),
                                         wuq_MakeConstFloat(cls, &bv), proc);
            ASSERT_NE(r, nullptr);
            float_Float_t want = ParseFloat(res);
            EXPECT_TRUE(float_IsBitwiseEQ(wuq_GetConstFloatValue(r), &want));
            EXPECT_EQ(wuq_GetConstClass(r), cls);
            checked++;
        } else if (tag == "FCMP") {
            float_Float_t av = ParseFloat(a), bv = ParseFloat(b);
            void* cls = wuq_FindClassFloat(av.width / 8);
            void* ca = wuq_MakeConstFloat(cls, &av);
            void* cb = wuq_MakeConstFloat(cls, &bv);
            int code = std::stoi(res); // 0 less, 1 equal, 2 greater, 3 unordered
            const struct {
                wuq_OperName_t name;
                bool holds[4];
            } rels[] = {
                {WUQ_OPER_EQ_F, {false, true, false, false}},
                {WUQ_OPER_NE_F, {true, false, true, true}},
                {WUQ_OPER_GT_F, {false, false, true, false}},
                {WUQ_OPER_LT_F, {true, false, false, false}},
                {WUQ_OPER_GE_F, {false, true, true, false}},
                {WUQ_OPER_LE_F, {true, true, false, false}},
            };
            for (const auto& rel : rels)
                EXPECT_EQ(wuq_FoldBinaryOper(rel.name, ca, cb, proc),
                          wuq_MakeConstBool(rel.holds[code]))
                    << rel.name;
            checked++;
        }
    }
    EXPECT_GT(checked, 8000);
    EXPECT_GT(refused, 100);
}

// ---- What stays for run time, and the edge cases of each rule ----

TEST_F(WuqFoldTest, IntegerEdgeCases)
{
    const struct {
        wuq_OperName_t name;
        unsigned bytes;
        int64_t a, b;
        bool folds;
        int64_t result;
    } cases[] = {
        {WUQ_OPER_DIV_I, 4, INT32_MIN, -1, false, 0},
        {WUQ_OPER_MOD_I, 4, INT32_MIN, -1, false, 0},
        {WUQ_OPER_DIV_I, 4, 7, 0, false, 0},
        {WUQ_OPER_MOD_U, 4, 7, 0, false, 0},
        {WUQ_OPER_DIV_U, 4, 7, 1, true, 7},
        {WUQ_OPER_DIV_I, 4, -7, 2, true, -3},
        {WUQ_OPER_MOD_I, 4, -7, 2, true, -1},
        {WUQ_OPER_MOD_U, 1, 0xff, 0x10, true, 0x0f},
        {WUQ_OPER_SLL, 4, 1, 31, true, INT32_MIN},
        {WUQ_OPER_SLL, 4, 1, 32, false, 0},
        {WUQ_OPER_SLL, 4, 1, 33, false, 0},
        {WUQ_OPER_SRL, 8, -1, 63, true, 1},
        {WUQ_OPER_SRA, 8, INT64_MIN, 64, false, 0},
        {WUQ_OPER_SRA, 2, -32768, 15, true, -1},
        {WUQ_OPER_ADD_I, 4, INT32_MAX, 1, true, INT32_MIN},
        {WUQ_OPER_MIN_I, 4, -1, 1, true, -1},
        {WUQ_OPER_MIN_U, 4, -1, 1, true, 1},
        {WUQ_OPER_MAX_I, 4, -1, 1, true, 1},
        {WUQ_OPER_MAX_U, 4, -1, 1, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << wuq_GetOperNameText(c.name) << " " << c.a << " " << c.b);
        void* r = wuq_FoldBinaryOper(c.name, Int(c.bytes, c.a), Int(c.bytes, c.b), proc);
        if (!c.folds) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        EXPECT_EQ(r, Int(c.bytes, c.result));
    }
    // A count narrower than the width it is compared with: a 1-byte count of 255 on 128 bits.
    EXPECT_EQ(wuq_FoldBinaryOper(WUQ_OPER_SLL, Int(16, 1), Int(1, 127), proc) != nullptr, true);
    EXPECT_EQ(wuq_FoldBinaryOper(WUQ_OPER_SLL, Int(16, 1), Int(1, 128), proc), nullptr);
    // ABS_I wraps: the most negative value stays itself.
    EXPECT_EQ(wuq_FoldUnaryOper(WUQ_OPER_ABS_I, Int(4, INT32_MIN), wuq_SInt32Class, proc),
              Int(4, INT32_MIN));
    EXPECT_EQ(wuq_FoldUnaryOper(WUQ_OPER_ABS_I, Int(4, -5), wuq_SInt32Class, proc), Int(4, 5));
}

TEST_F(WuqFoldTest, FloatToIntegerStaysWhenOutOfRange)
{
    const struct {
        wuq_OperName_t name;
        unsigned bytes;
        double v;
        bool folds;
        int64_t result;
    } cases[] = {
        {WUQ_OPER_F2SI, 1, 127.9, false, 0},
        {WUQ_OPER_F2SI, 1, 127.5, false, 0},
        {WUQ_OPER_F2SI, 1, 127.0, true, 127},
        {WUQ_OPER_F2SI, 1, -128.0, true, -128},
        {WUQ_OPER_F2SI, 1, -128.5, false, 0},
        {WUQ_OPER_F2SI, 4, -2.9, true, -2},
        {WUQ_OPER_F2SI, 4, 2147483648.0, false, 0},
        {WUQ_OPER_F2SI, 8, -9223372036854775808.0, true, INT64_MIN},
        {WUQ_OPER_F2SI, 8, 9223372036854775808.0, false, 0},
        {WUQ_OPER_F2SI, 4, NAN, false, 0},
        {WUQ_OPER_F2UI, 4, -0.5, false, 0},
        {WUQ_OPER_F2UI, 2, 65535.0, true, 65535},
        {WUQ_OPER_F2UI, 2, 65536.0, false, 0},
        {WUQ_OPER_F2UI, 8, 18446744073709549568.0, true, (int64_t)18446744073709549568ull},
        {WUQ_OPER_F2UI, 8, 18446744073709551616.0, false, 0},
        {WUQ_OPER_F2UI, 8, INFINITY, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << wuq_GetOperNameText(c.name) << " " << c.v);
        void* cls = wuq_FindClassInt(c.bytes, c.name == WUQ_OPER_F2SI);
        void* r = wuq_FoldUnaryOper(c.name, Flt(8, c.v), cls, proc);
        if (!c.folds) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        EXPECT_EQ(r, wuq_MakeConstIntHost(cls, (uint64_t)c.result));
    }
    // Without floating-point safety nothing converts.
    SetSafeMath(proc, false, false);
    EXPECT_EQ(wuq_FoldUnaryOper(WUQ_OPER_F2SI, Flt(8, 1.0), wuq_SInt32Class, proc), nullptr);
    EXPECT_EQ(wuq_FoldUnaryOper(WUQ_OPER_SI2F, Int(4, 1), wuq_Float64Class, proc), nullptr);
}

TEST_F(WuqFoldTest, IntegerToFloatAndFloatUnaries)
{
    EXPECT_EQ(wuq_FoldUnaryOper(WUQ_OPER_SI2F, Int(4, -1), wuq_Float64Class, proc), Flt(8, -1.0));
    EXPECT_EQ(wuq_FoldUnaryOper(WUQ_OPER_UI2F, Int(4, -1), wuq_Float64Class, proc),
              Flt(8, 4294967295.0));
    // 2^53 + 1 rounds to even in binary64.
    EXPECT_EQ(
        wuq_FoldUnaryOper(WUQ_OPER_SI2F, Int(8, (int64_t(1) << 53) + 1), wuq_Float64Class, proc),
        Flt(8, 9007199254740992.0));
    EXPECT_EQ(wuq_FoldUnaryOper(WUQ_OPER_NEG_F, Flt(4, 1.5), nullptr, proc), Flt(4, -1.5));
    EXPECT_EQ(wuq_FoldUnaryOper(WUQ_OPER_ABS_F, Flt(8, -2.0), nullptr, proc), Flt(8, 2.0));
    EXPECT_EQ(wuq_FoldUnaryOper(WUQ_OPER_SQRT_F, Flt(8, 4.0), nullptr, proc), nullptr);
    EXPECT_EQ(wuq_FoldUnaryOper(WUQ_OPER_B2I, wuq_MakeConstBool(1), wuq_SInt32Class, proc),
              Int(4, 1));
}

TEST_F(WuqFoldTest, LongDoubleFoldsOnlyUnderAssociativeMath)
{
    void* one = Flt(16, 1.0);
    EXPECT_EQ(wuq_FoldBinaryOper(WUQ_OPER_ADD_F, one, one, proc), nullptr);
    EXPECT_EQ(wuq_FoldUnaryOper(WUQ_OPER_NEG_F, one, nullptr, proc), nullptr);
    EXPECT_EQ(wuq_FoldBinaryOper(WUQ_OPER_EQ_F, one, one, proc), nullptr);
    SetSafeMath(proc, true, true);
    EXPECT_EQ(wuq_FoldBinaryOper(WUQ_OPER_ADD_F, one, one, proc), Flt(16, 2.0));
    // Doubles fold either way; division by zero is the floating operation's business.
    SetSafeMath(proc, false, false);
    EXPECT_EQ(wuq_FoldBinaryOper(WUQ_OPER_DIV_F, Flt(8, 1.0), Flt(8, 0.0), proc), Flt(8, INFINITY));
}

TEST_F(WuqFoldTest, NaNComparisonsAndMinMax)
{
    void* nan = Flt(8, NAN);
    void* one = Flt(8, 1.0);
    void* t = wuq_MakeConstBool(1);
    void* f = wuq_MakeConstBool(0);
    EXPECT_EQ(wuq_FoldCompareOper(WUQ_OPER_NE_F, nan, one), t);
    EXPECT_EQ(wuq_FoldCompareOper(WUQ_OPER_EQ_F, nan, one), f);
    EXPECT_EQ(wuq_FoldCompareOper(WUQ_OPER_LT_F, nan, one), f);
    EXPECT_EQ(wuq_FoldCompareOper(WUQ_OPER_GE_F, one, nan), f);
    EXPECT_EQ(wuq_FoldMinMaxOper(WUQ_OPER_MIN_F, nan, one), one);
    EXPECT_EQ(wuq_FoldMinMaxOper(WUQ_OPER_MIN_F, one, nan), nan);
    EXPECT_EQ(wuq_FoldMinMaxOper(WUQ_OPER_MAX_F, Flt(8, -1.0), one), one);
    EXPECT_EQ(wuq_ConstCompare(WUQ_OPER_SGT_I, Int(4, -1), Int(4, 1), nullptr), WUQ_CMP_FALSE);
    EXPECT_EQ(wuq_ConstCompare(WUQ_OPER_SLT_I, Flt(8, -1), one, nullptr), WUQ_CMP_TRUE);
    EXPECT_EQ(wuq_ConstCompare(WUQ_OPER_SLT_I, t, f, nullptr), WUQ_CMP_UNKNOWN);
}

TEST_F(WuqFoldTest, AddressComparisons)
{
    void* x = Obj(module, "x", false);
    void* y = Obj(module, "y", false);
    void* w = Obj(module, "w", true);
    const struct {
        wuq_OperName_t name;
        void* a;
        void* b;
        wuq_CmpResult_t want;
    } cases[] = {
        {WUQ_OPER_EQ_P, Addr(x, 0), AbsAddr(0), WUQ_CMP_FALSE},
        {WUQ_OPER_NE_P, Addr(x, 0), AbsAddr(0), WUQ_CMP_TRUE},
        {WUQ_OPER_GT_P, Addr(x, 0), AbsAddr(0), WUQ_CMP_TRUE},
        {WUQ_OPER_LT_P, AbsAddr(0), Addr(x, 0), WUQ_CMP_TRUE},
        {WUQ_OPER_GE_P, AbsAddr(0), Addr(x, 0), WUQ_CMP_FALSE},
        {WUQ_OPER_EQ_P, Addr(w, 0), AbsAddr(0), WUQ_CMP_UNKNOWN},
        {WUQ_OPER_EQ_P, Addr(x, 0), AbsAddr(16), WUQ_CMP_UNKNOWN},
        {WUQ_OPER_EQ_P, Addr(x, 0), Addr(y, 0), WUQ_CMP_UNKNOWN},
        {WUQ_OPER_GT_P, Addr(x, 8), Addr(x, 4), WUQ_CMP_TRUE},
        {WUQ_OPER_LT_P, Addr(x, -8), Addr(x, 4), WUQ_CMP_TRUE},
        {WUQ_OPER_LE_P, AbsAddr(0xffffffffffffffffull), AbsAddr(1), WUQ_CMP_FALSE},
        {WUQ_OPER_EQ_P, AbsAddr(4096), AbsAddr(4096), WUQ_CMP_TRUE},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(wuq_CompareConstants(c.name, c.a, c.b), c.want);
        void* r = wuq_FoldCompareOper(c.name, c.a, c.b);
        EXPECT_EQ(r, c.want == WUQ_CMP_UNKNOWN ? nullptr : wuq_MakeConstBool(c.want == 0));
    }
    EXPECT_EQ(wuq_FoldBinaryPtrOper(WUQ_OPER_ADD_P, Addr(x, 0), Int(8, 4)), nullptr);
}

TEST_F(WuqFoldTest, Conversions)
{
    void* x = Obj(module, "x", false);
    void* pc = wuq_GetPointerClass(wuq_SInt32Class);
    EXPECT_EQ(wuq_FoldConvOper(WUQ_OPER_SEXT, Int(1, -2), wuq_SInt32Class), Int(4, -2));
    EXPECT_EQ(wuq_FoldConvOper(WUQ_OPER_ZEXT, Int(1, -2), wuq_UInt32Class), Int(4, 0xfe, false));
    EXPECT_EQ(wuq_FoldConvOper(WUQ_OPER_TRUNC, Int(4, 0x1234), wuq_UInt8Class),
              Int(1, 0x34, false));
    EXPECT_EQ(wuq_FoldConvOper(WUQ_OPER_F2F, Flt(4, 0.1f), wuq_Float64Class), Flt(8, (double)0.1f));
    EXPECT_EQ(wuq_FoldConvOper(WUQ_OPER_F2F, Flt(8, 0.1), wuq_Float32Class), nullptr);
    EXPECT_EQ(wuq_FoldConvOper(WUQ_OPER_P2I, Addr(x, 0), wuq_UInt64Class), nullptr);
    EXPECT_EQ(wuq_FoldConvOper(WUQ_OPER_P2I, AbsAddr(4096), wuq_UInt64Class), Int(8, 4096, false));
    void* p = wuq_FoldConvOper(WUQ_OPER_I2P, Int(4, -1), pc);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(wuq_GetConstAddrKind(p), WUQ_CONST_ADDR_CONST);
#ifdef VYQ_FRIMO32
    EXPECT_EQ(wuq_GetConstIntZExtValue(wuq_GetConstAddrBase(p)), 0xffffffffull); // 32-bit pointer
#else
    EXPECT_EQ(wuq_GetConstIntZExtValue(wuq_GetConstAddrBase(p)), ~0ull);
#endif
    p = wuq_FoldConvOper(WUQ_OPER_I2P, Int(4, -1, false), pc);
    EXPECT_EQ(wuq_GetConstIntZExtValue(wuq_GetConstAddrBase(p)), 0xffffffffull);
    p = wuq_FoldConvOper(WUQ_OPER_P2P, Addr(x, 8), pc);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(wuq_GetConstAddrBase(p), x);
    EXPECT_EQ(wuq_GetConstClass(p), pc);
    EXPECT_EQ(wuq_FoldConvOper(WUQ_OPER_ADD_I, Int(4, 1), wuq_SInt32Class), nullptr);
}

TEST_F(WuqFoldTest, TemporaryAttributeSlots)
{
    wuq_InitProcOper(proc);
    wuq_Oper_r* ops[3];
    for (auto& o : ops)
        o = wuq_InitOper(proc->oper_pool);
    ops[0]->temp_attr[0] = ops;

    EXPECT_EQ(wuq_NewProcTempAttr(proc, 0, 1), 0);
    EXPECT_EQ(proc->temp_attr[0].pool, nullptr);
    for (auto* o : ops)
        EXPECT_EQ(o->temp_attr[0], nullptr);

    EXPECT_EQ(wuq_NewProcTempAttr(proc, 24, 1), 1);
    ASSERT_NE(proc->temp_attr[1].pool, nullptr);
    EXPECT_NE(ops[0]->temp_attr[1], nullptr);
    EXPECT_NE(ops[0]->temp_attr[1], ops[1]->temp_attr[1]);
    EXPECT_NE(ops[1]->temp_attr[1], ops[2]->temp_attr[1]);
    std::memset(ops[2]->temp_attr[1], 0xab, 24); // a whole unit is the caller's

    // Both slots in use: the third reservation reuses slot 1.
    mem_Pool_r* first = proc->temp_attr[1].pool;
    EXPECT_EQ(wuq_NewProcTempAttr(proc, 8, 0), 1);
    mem_DeletePool(first);
    wuq_FreeProcTempAttr(proc, 0);
    EXPECT_EQ(proc->temp_attr[0].flags, 0u);
    EXPECT_EQ(wuq_NewProcTempAttr(proc, 16, 0), 0);
    wuq_FreeProcTempAttr(proc, 0);
    wuq_FreeProcTempAttr(proc, 1);
    EXPECT_EQ(proc->temp_attr[1].pool, nullptr);
}

// ---- Address analysis ----

class WuqFoldAddrTest : public WuqOperTest {
protected:
    wuq_Oper_r* Const(void* c)
    {
        wuq_Oper_r* o = Op(WUQ_OPER_CONST, c);
        o->cls = wuq_GetConstClass(c);
        return o;
    }
    wuq_Oper_r* Index(int64_t v)
    {
        return Const(wuq_MakeConstIntHost(wuq_SInt64Class, (uint64_t)v));
    }
    wuq_Oper_r* PtrTo(void* obj)
    {
        wuq_Oper_r* o = Op(WUQ_OPER_OBJ_PTR, obj, nullptr, nullptr, true);
        o->cls = wuq_GetPointerClass(wuq_SInt32Class);
        return o;
    }
};

TEST_F(WuqFoldAddrTest, FindsObjectAndByteOffset)
{
    void* x = wuq_NewUserAutoObj("x", wuq_NewClassArray(wuq_SInt32Class, 10), proc);
    wuq_Oper_r* unknown = Op(WUQ_OPER_READ, x, nullptr, nullptr, true);
    wuq_Oper_r* narrow = Const(wuq_MakeConstIntHost(wuq_SInt32Class, 2));
    wuq_Oper_r* widened = Op(WUQ_OPER_SEXT, narrow);
    widened->cls = wuq_SInt64Class;
    wuq_Oper_r* elem = ListOp(WUQ_OPER_N2ND, x, true, {Index(3)});
    elem->arg3 = wuq_NewClassArray(wuq_SInt32Class, 10);
    wuq_Oper_r* elem_unknown = ListOp(WUQ_OPER_N2ND, x, true, {unknown});
    elem_unknown->arg3 = elem->arg3;
    void* addr8 = wuq_MakeConstAddr(wuq_GetPointerClass(wuq_SInt32Class), WUQ_CONST_ADDR_OBJ, x,
                                    wuq_MakeConstIntHost(wuq_PtrOffsetClass, 8));
    const struct {
        wuq_Oper_r* oper;
        void* obj;
        int known;
        int64_t offset;
    } cases[] = {
        {PtrTo(x), x, 1, 0},
        {Op(WUQ_OPER_ADD_P, PtrTo(x), Index(3)), x, 1, 12},
        {Op(WUQ_OPER_SUB_P, PtrTo(x), Index(3)), x, 1, -12},
        {Op(WUQ_OPER_ADD_P, PtrTo(x), widened), x, 1, 8},
        {Op(WUQ_OPER_ADD_P, PtrTo(x), unknown), x, 0, 0},
        {Op(WUQ_OPER_P2P, Op(WUQ_OPER_ADD_P, PtrTo(x), Index(0))), x, 1, 0},
        {Const(addr8), x, 1, 8},
        {Const(wuq_MakeConstIntHost(wuq_SInt32Class, 8)), nullptr, 0, 0},
        {elem, x, 1, 12},
        {elem_unknown, x, 0, 0},
        {unknown, nullptr, 0, 0},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i++);
        int known = -1;
        int64_t offset = -1;
        EXPECT_EQ(wuq_FindOperObj(c.oper, &known, &offset), c.obj);
        EXPECT_EQ(known, c.known);
        if (c.known) {
            EXPECT_EQ(offset, c.offset);
        }
    }
}

TEST_F(WuqFoldAddrTest, ParsesAccessContext)
{
    void* x = wuq_NewUserAutoObj("x", wuq_SInt64Class, proc);
    void* f = NewModuleObj(module, "g", true);
    void* arr = wuq_NewClassArray(wuq_SInt32Class, 2);
    void* elems[] = {wuq_MakeConstIntHost(wuq_SInt32Class, 1),
                     wuq_MakeConstIntHost(wuq_SInt32Class, 2)};
    const struct {
        wuq_Oper_r* oper;
        void* obj;
        int kind;
        int64_t offset;
    } cases[] = {
        {Op(WUQ_OPER_READ, x, nullptr, nullptr, true), x, 0, 0},
        {Op(WUQ_OPER_WRITE, Op(WUQ_OPER_ADD_P, PtrTo(x), Index(1)), Index(5)), x, 1, 4},
        {Const(wuq_MakeConstAggr(arr, elems, 2)), nullptr, 3, 0},
        {Const(wuq_MakeConstAddrObj(x, wuq_GetPointerClass(wuq_SInt64Class))), x, 2, 0},
        {Const(wuq_MakeConstIntHost(wuq_SInt32Class, 1)), nullptr, 3, 0},
        {ListOp(WUQ_OPER_CALL, f, true, {}), f, 0, 0},
        {PtrTo(x), x, 2, 0},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i++);
        void* obj = nullptr;
        int known = 0;
        int64_t offset = -1;
        EXPECT_EQ(wuq_ParseContextOper(c.oper, &obj, &known, &offset), c.kind);
        EXPECT_EQ(obj, c.obj);
        if (c.obj != nullptr) {
            EXPECT_EQ(known, 1);
            EXPECT_EQ(offset, c.offset);
        }
        EXPECT_EQ(wuq_GetObjParseContextOper(c.oper), c.obj);
    }
}

// ---- Constant evaluation through stores ----

TEST_F(WuqFoldAddrTest, EvaluatesReadsAfterStores)
{
    const struct {
        const char* what;
        bool call_between;
        uint32_t marks_a, marks_d;
        bool found;
        bool store_found; // the search itself leaves volatility to its callers
    } cases[] = {
        {"plain", false, 0, 0, true, true},
        {"call, address never taken", true, 0, 0, true, true},
        {"call, address taken", true, 0, WUQ_OBJD_ADDR_TAKEN, false, false},
        {"volatile", false, WUQ_OBJA_VOLATILE, 0, false, true},
        {"fake address", false, 0, WUQ_OBJD_FAKE_ADDR, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wuq_Obj_r* x = (wuq_Obj_r*)wuq_NewUserAutoObj("x", wuq_SInt32Class, proc);
        x->marks_a |= c.marks_a;
        x->marks_d |= c.marks_d;
        wuq_Oper_r* w =
            Op(WUQ_OPER_WRITE, x, Const(wuq_MakeConstIntHost(wuq_SInt32Class, 5)), nullptr, true);
        wuq_Oper_r* last = w;
        if (c.call_between) {
            wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, NewModuleObj(module, "g", true), true, {});
            wuq_LinkOpers(w, call);
            last = call;
        }
        wuq_Oper_r* r = Op(WUQ_OPER_READ, x, nullptr, last, true);
        r->cls = wuq_SInt32Class;
        wuq_Oper_r* sum = Op(WUQ_OPER_ADD_I, r, Const(wuq_MakeConstIntHost(wuq_SInt32Class, 1)), r);
        EXPECT_EQ(wuq_CalcConst(r), c.found ? wuq_MakeConstIntHost(wuq_SInt32Class, 5) : nullptr);
        EXPECT_EQ(wuq_CalcConst(sum), c.found ? wuq_MakeConstIntHost(wuq_SInt32Class, 6) : nullptr);
        EXPECT_EQ(wuq_GetLastWriteToObj(x, r), c.store_found ? w : nullptr);
    }
    // Division by zero stays unfolded through the evaluation too.
    wuq_Oper_r* div = Op(WUQ_OPER_DIV_I, Const(wuq_MakeConstIntHost(wuq_SInt32Class, 1)),
                         Const(wuq_MakeConstIntHost(wuq_SInt32Class, 0)));
    EXPECT_EQ(wuq_CalcConst(div), nullptr);
    // Address constants count only as null.
    void* y = wuq_NewUserAutoObj("y", wuq_SInt32Class, proc);
    EXPECT_EQ(wuq_CalcConst(Const(wuq_MakeConstAddrObj(y, wuq_GetPointerClass(wuq_SInt32Class)))),
              nullptr);
}

TEST_F(WuqFoldAddrTest, EvaluatesArrayElements)
{
    void* arr_cls = wuq_NewClassArray(wuq_SInt32Class, 10);
    auto value = [&](int64_t v) {
        return Const(wuq_MakeConstIntHost(wuq_SInt32Class, (uint64_t)v));
    };
    auto elem = [&](void* base, bool base_obj, wuq_Oper_r* index) {
        wuq_Oper_r* o = ListOp(WUQ_OPER_N2ND, base, base_obj, {index});
        o->arg3 = arr_cls;
        return o;
    };
    auto link = [](wuq_Oper_r* prev, wuq_Oper_r* o) {
        if (prev != nullptr) wuq_LinkOpers(prev, o);
        return o;
    };
    // x = {0, 1, 2, 7, 4, ...} as one store of the whole array.
    void* elems[10];
    for (int i = 0; i < 10; i++)
        elems[i] = wuq_MakeConstIntHost(wuq_SInt32Class, (uint64_t)(i == 3 ? 7 : i));
    void* whole = wuq_MakeConstAggr(arr_cls, elems, 10);
    wuq_Oper_r* unknown =
        Op(WUQ_OPER_READ, wuq_NewParamObj("p", wuq_SInt64Class, proc), nullptr, nullptr, true);
    wuq_Oper_r* ptr =
        Op(WUQ_OPER_READ, wuq_NewParamObj("q", wuq_GetPointerClass(wuq_SInt32Class), proc), nullptr,
           nullptr, true);
    enum Between { NOTHING, ELEM_OF_X, ELEM_THROUGH_PTR, OTHER_OBJECT };
    const struct {
        const char* what;
        bool whole_first; // x stored whole rather than x[3] = 7
        Between between;  // a second store between the first and the read of x[3]
        int64_t index;    // its index; -1: unknown
        bool addr_taken;
        bool found;
    } cases[] = {
        {"same element", false, ELEM_OF_X, 3, false, true},
        {"other element after it", false, ELEM_OF_X, 4, false, true},
        {"unknown index after it", false, ELEM_OF_X, -1, false, false},
        {"element through a pointer after it", false, ELEM_THROUGH_PTR, 3, false, true},
        {"unknown element through a pointer", false, ELEM_THROUGH_PTR, -1, false, false},
        {"whole store", true, NOTHING, 0, false, true},
        {"whole store, address taken", true, NOTHING, 0, true, true},
        {"whole store, then other element", true, ELEM_OF_X, 4, false, true},
        {"whole store, then other object", true, OTHER_OBJECT, 0, false, true},
        {"whole store, then other object, address taken", true, OTHER_OBJECT, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wuq_Obj_r* x = (wuq_Obj_r*)wuq_NewUserAutoObj("x", arr_cls, proc);
        if (c.addr_taken) x->marks_d |= WUQ_OBJD_ADDR_TAKEN;
        wuq_Oper_r* w = c.whole_first ? Op(WUQ_OPER_WRITE, x, Const(whole), nullptr, true)
                                      : Op(WUQ_OPER_WRITE, elem(x, true, Index(3)), value(7));
        wuq_Oper_r* index = c.index < 0 ? unknown : Index(c.index);
        int64_t v = c.index == 3 && c.between == ELEM_OF_X ? 7 : 9;
        if (c.between == ELEM_OF_X)
            w = link(w, Op(WUQ_OPER_WRITE, elem(x, true, index), value(v)));
        else if (c.between == ELEM_THROUGH_PTR)
            w = link(w, Op(WUQ_OPER_WRITE, elem(ptr, false, index), value(v)));
        else if (c.between == OTHER_OBJECT)
            w = link(w, Op(WUQ_OPER_WRITE, wuq_NewUserAutoObj("y", wuq_SInt32Class, proc), value(v),
                           nullptr, true));
        wuq_Oper_r* r = Op(WUQ_OPER_READ, elem(x, true, Index(3)), nullptr, w);
        EXPECT_EQ(wuq_CalcConst(r), c.found ? wuq_MakeConstIntHost(wuq_SInt32Class, 7) : nullptr);
    }
}

} // namespace
