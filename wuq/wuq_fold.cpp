// Constant folding and constant evaluation on wuq.
#include "wuq/wuq_fold.h"

#include "cfg/cfg_graph.h"
#include "support/arith/qp.h"
#include "support/ice.h"
#include "support/scr.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_decomp.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_procflags.h"

// Relation `name` of a first operand that is less (-1), equal (0) or greater (1) than the
// second; the names come as the six relations eq, ne, gt, lt, ge, le.
enum { REL_EQ, REL_NE, REL_GT, REL_LT, REL_GE, REL_LE };

static wuq_CmpResult_t RelationHolds(int rel, int order)
{
    bool holds = false;
    switch (rel) {
    case REL_EQ:
        holds = order == 0;
        break;
    case REL_NE:
        holds = order != 0;
        break;
    case REL_GT:
        holds = order > 0;
        break;
    case REL_LT:
        holds = order < 0;
        break;
    case REL_GE:
        holds = order >= 0;
        break;
    default:
        holds = order <= 0;
        break;
    }
    return holds ? WUQ_CMP_TRUE : WUQ_CMP_FALSE;
}

static wuq_CmpResult_t wuq_CompareIntConstants(wuq_OperName_t name, const void* a, const void* b)
{
    static const int kRel[] = {REL_EQ, REL_NE, REL_GT, REL_GT, REL_LT,
                               REL_LT, REL_GE, REL_GE, REL_LE, REL_LE};
    unsigned idx = name - WUQ_OPER_EQ_I;
    uint32_t is_signed = name == WUQ_OPER_SGT_I || name == WUQ_OPER_SLT_I ||
                         name == WUQ_OPER_SGE_I || name == WUQ_OPER_SLE_I;
    int order = int_Compare(wuq_GetConstIntValue(a), wuq_GetConstIntValue(b), is_signed);
    return RelationHolds(kRel[idx], order);
}

static wuq_CmpResult_t wuq_CompareFloatConstants(wuq_OperName_t name, const void* a, const void* b)
{
    // float_Compare: 0 less, 1 equal, 2 greater, 3 unordered; only NE_F holds when unordered.
    int c = float_Compare(wuq_GetConstFloatValue(a), wuq_GetConstFloatValue(b));
    if (c == 3) return name == WUQ_OPER_NE_F ? WUQ_CMP_TRUE : WUQ_CMP_FALSE;
    return RelationHolds((int)(name - WUQ_OPER_EQ_F), c - 1);
}

static bool IsObjMaybeNull(const void* obj)
{
    uint32_t m = ((const wuq_Obj_r*)obj)->marks_a;
    return (m & WUQ_OBJA_EXTERN) != 0 && (m & WUQ_OBJA_WEAK) != 0;
}

static wuq_CmpResult_t wuq_CompareAddrConstants(wuq_OperName_t name, const void* a, const void* b)
{
    int rel = (int)(name - WUQ_OPER_EQ_P);
    wuq_ConstAddrType_t ka = wuq_GetConstAddrKind(a);
    wuq_ConstAddrType_t kb = wuq_GetConstAddrKind(b);
    if (ka == WUQ_CONST_ADDR_CONST && kb == WUQ_CONST_ADDR_CONST) {
        uint64_t va = wuq_GetConstIntZExtValue(wuq_GetConstAddrBase(a));
        uint64_t vb = wuq_GetConstIntZExtValue(wuq_GetConstAddrBase(b));
        return RelationHolds(rel, va < vb ? -1 : va > vb ? 1 : 0);
    }
    if (ka != kb) {
        const void* obj_side = ka == WUQ_CONST_ADDR_OBJ ? a : b;
        const void* abs_side = ka == WUQ_CONST_ADDR_OBJ ? b : a;
        if (!wuq_IsConstAddrNull(abs_side) || IsObjMaybeNull(wuq_GetConstAddrBase(obj_side)))
            return WUQ_CMP_UNKNOWN;
        // An object's address lies above null.
        return RelationHolds(rel, obj_side == a ? 1 : -1);
    }
    if (wuq_GetConstAddrBase(a) != wuq_GetConstAddrBase(b)) return WUQ_CMP_UNKNOWN;
    int64_t oa = wuq_GetConstIntSExtValue(wuq_GetConstAddrOffset(a));
    int64_t ob = wuq_GetConstIntSExtValue(wuq_GetConstAddrOffset(b));
    return RelationHolds(rel, oa < ob ? -1 : oa > ob ? 1 : 0);
}

wuq_CmpResult_t wuq_CompareConstants(wuq_OperName_t name, const void* a, const void* b)
{
    if (name >= WUQ_OPER_EQ_I && name <= WUQ_OPER_ULE_I) return wuq_CompareIntConstants(name, a, b);
    if (name >= WUQ_OPER_EQ_F && name <= WUQ_OPER_LE_F)
        return wuq_CompareFloatConstants(name, a, b);
    if (name >= WUQ_OPER_EQ_P && name <= WUQ_OPER_LE_P) return wuq_CompareAddrConstants(name, a, b);
    VYQ_ICE("constant comparison of another name");
}

wuq_CmpResult_t wuq_ConstCompare(wuq_OperName_t name, const void* a, const void* b,
                                 const void* fourth)
{
    (void)fourth;
    VYQ_CHECK(name == WUQ_OPER_SGT_I || name == WUQ_OPER_SLT_I,
              "generic compare not SGT_I or SLT_I");
    bool gt = name == WUQ_OPER_SGT_I;
    switch (wuq_GetConstKind(a)) {
    case WUQ_CONST_BOOL:
        return WUQ_CMP_UNKNOWN;
    case WUQ_CONST_INT:
        return wuq_CompareIntConstants(name, a, b);
    case WUQ_CONST_FLOAT:
        return wuq_CompareFloatConstants(gt ? WUQ_OPER_GT_F : WUQ_OPER_LT_F, a, b);
    case WUQ_CONST_ADDR:
        return wuq_CompareAddrConstants(gt ? WUQ_OPER_GT_P : WUQ_OPER_LT_P, a, b);
    default:
        VYQ_ICE("comparing an aggregate or string");
    }
}

// ---- Folding ----

static bool IsLongDoubleConst(const void* c)
{
    return c != nullptr && wuq_GetConstKind(c) == WUQ_CONST_FLOAT &&
           wuq_GetConstFloatValue(c)->width > 64;
}

// Long double values fold only where associative math is allowed.
static bool IsFoldBlocked(const void* a, const void* b, const void* proc)
{
    if (!IsLongDoubleConst(a) && !IsLongDoubleConst(b)) return false;
    return proc == nullptr || !wuq_IsProcAssocMathOpt(proc);
}

static void* CmpResultConst(wuq_CmpResult_t r)
{
    if (r == WUQ_CMP_UNKNOWN) return nullptr;
    return wuq_MakeConstBool(r == WUQ_CMP_TRUE ? 1u : 0u);
}

static bool IsCompareName(wuq_OperName_t name)
{
    return (name >= WUQ_OPER_EQ_I && name <= WUQ_OPER_ULE_I) ||
           (name >= WUQ_OPER_EQ_F && name <= WUQ_OPER_LE_F) ||
           (name >= WUQ_OPER_EQ_P && name <= WUQ_OPER_LE_P);
}

void* wuq_FoldCompareOper(wuq_OperName_t name, const void* a, const void* b)
{
    VYQ_CHECK(IsCompareName(name), "comparison folding of another name");
    return CmpResultConst(wuq_CompareConstants(name, a, b));
}

void* wuq_FoldMinMaxOper(wuq_OperName_t name, const void* a, const void* b)
{
    wuq_OperName_t cmp;
    switch (name) {
    case WUQ_OPER_MIN_I:
        cmp = WUQ_OPER_SLT_I;
        break;
    case WUQ_OPER_MIN_U:
        cmp = WUQ_OPER_ULT_I;
        break;
    case WUQ_OPER_MAX_I:
        cmp = WUQ_OPER_SGT_I;
        break;
    case WUQ_OPER_MAX_U:
        cmp = WUQ_OPER_UGT_I;
        break;
    case WUQ_OPER_MIN_F:
        cmp = WUQ_OPER_LT_F;
        break;
    case WUQ_OPER_MAX_F:
        cmp = WUQ_OPER_GT_F;
        break;
    default:
        VYQ_ICE("min/max folding of another name");
    }
    wuq_CmpResult_t r = wuq_CompareConstants(cmp, a, b);
    if (r == WUQ_CMP_UNKNOWN) return nullptr;
    return (void*)(r == WUQ_CMP_TRUE ? a : b);
}

// A count at or above the width stays for run time: the target masks it, C leaves it undefined.
static bool ShiftCount(const void* a, const void* b, uint32_t* count)
{
    uint64_t width = wuq_GetClassDataBitSize(wuq_GetConstClass(a));
    const int_Int_t* bv = wuq_GetConstIntValue(b);
    uint32_t bw = int_GetWidth(bv);
    // A width that b's own width cannot hold is above every count b can be.
    bool width_fits = bw >= 64 || (width >> bw) == 0;
    if (width_fits) {
        int_Int_t w;
        int_MakeHost(bw, width, &w);
        if (int_IsUGE(bv, &w)) return false;
    }
    *count = (uint32_t)int_GetZExtValue(bv);
    return true;
}

static void* wuq_FoldOperSll(const void* a, const void* b)
{
    uint32_t n;
    if (!ShiftCount(a, b, &n)) return nullptr;
    int_Int_t r;
    int_Sll(wuq_GetConstIntValue(a), n, &r);
    return wuq_MakeConstInt(wuq_GetConstClass(a), &r);
}

static void* wuq_FoldOperSrl(const void* a, const void* b)
{
    uint32_t n;
    if (!ShiftCount(a, b, &n)) return nullptr;
    int_Int_t r;
    int_Srl(wuq_GetConstIntValue(a), n, &r);
    return wuq_MakeConstInt(wuq_GetConstClass(a), &r);
}

static void* wuq_FoldOperSra(const void* a, const void* b)
{
    uint32_t n;
    if (!ShiftCount(a, b, &n)) return nullptr;
    int_Int_t r;
    int_Sra(wuq_GetConstIntValue(a), n, &r);
    return wuq_MakeConstInt(wuq_GetConstClass(a), &r);
}

void* wuq_FoldBinaryOper(wuq_OperName_t name, const void* a, const void* b, const void* proc)
{
    if (IsFoldBlocked(a, b, proc)) return nullptr;
    if (IsCompareName(name)) return CmpResultConst(wuq_CompareConstants(name, a, b));
    int_Int_t r;
    const int_Int_t* av = nullptr;
    const int_Int_t* bv = nullptr;
    if (name <= WUQ_OPER_XOR) {
        av = wuq_GetConstIntValue(a);
        bv = wuq_GetConstIntValue(b);
    }
    switch (name) {
    case WUQ_OPER_ADD_I:
        int_Add(av, bv, &r);
        break;
    case WUQ_OPER_SUB_I:
        int_Sub(av, bv, &r);
        break;
    case WUQ_OPER_MUL_I:
        int_Mul(av, bv, &r);
        break;
    case WUQ_OPER_OR:
        int_Or(av, bv, &r);
        break;
    case WUQ_OPER_AND:
        int_And(av, bv, &r);
        break;
    case WUQ_OPER_XOR:
        int_Xor(av, bv, &r);
        break;
    case WUQ_OPER_DIV_I:
    case WUQ_OPER_MOD_I:
        // Division by zero and the overflow of MIN / -1 trap on the target.
        if (int_IsZero(bv) || (int_IsMinSigned(av) && int_IsAllOnes(bv))) return nullptr;
        if (name == WUQ_OPER_DIV_I)
            int_SDiv(av, bv, &r);
        else
            int_SRem(av, bv, &r);
        break;
    case WUQ_OPER_DIV_U:
    case WUQ_OPER_MOD_U:
        if (int_IsZero(bv)) return nullptr;
        if (name == WUQ_OPER_DIV_U)
            int_UDiv(av, bv, &r);
        else
            int_URem(av, bv, &r);
        break;
    case WUQ_OPER_SLL:
        return wuq_FoldOperSll(a, b);
    case WUQ_OPER_SRL:
        return wuq_FoldOperSrl(a, b);
    case WUQ_OPER_SRA:
        return wuq_FoldOperSra(a, b);
    case WUQ_OPER_MIN_I:
    case WUQ_OPER_MIN_U:
    case WUQ_OPER_MAX_I:
    case WUQ_OPER_MAX_U:
    case WUQ_OPER_MIN_F:
    case WUQ_OPER_MAX_F:
        return wuq_FoldMinMaxOper(name, a, b);
    case WUQ_OPER_ADD_F:
    case WUQ_OPER_SUB_F:
    case WUQ_OPER_MUL_F:
    case WUQ_OPER_DIV_F: {
        float_Float_t f;
        const float_Float_t* fa = wuq_GetConstFloatValue(a);
        const float_Float_t* fb = wuq_GetConstFloatValue(b);
        if (name == WUQ_OPER_ADD_F)
            float_Add(fa, fb, &f);
        else if (name == WUQ_OPER_SUB_F)
            float_Sub(fa, fb, &f);
        else if (name == WUQ_OPER_MUL_F)
            float_Mul(fa, fb, &f);
        else
            float_Div(fa, fb, &f);
        return wuq_MakeConstFloat(wuq_GetConstClass(a), &f);
    }
    default:
        VYQ_ICE("binary folding of an unknown name");
    }
    return wuq_MakeConstInt(wuq_GetConstClass(a), &r);
}

static qp_LongDouble_t QuadOfInt(int64_t v)
{
    qp_LongDouble_t q;
    _Qp_xtoq(&q, v);
    return q;
}

static qp_LongDouble_t QuadOfUInt(uint64_t v)
{
    qp_LongDouble_t q;
    _Qp_uxtoq(&q, v);
    return q;
}

// F2SI / F2UI: only values inside the closed range of the result class fold.
static void* FoldFloatToInt(bool is_signed, const void* a, void* result_class)
{
    uint64_t bits = wuq_GetClassDataBitSize(result_class);
    if (bits != 8 && bits != 16 && bits != 32 && bits != 64) return nullptr;
    qp_LongDouble_t v = float_ConvertToHostFloat(wuq_GetConstFloatValue(a));
    if (!_Qp_feq(&v, &v)) return nullptr;
    qp_LongDouble_t lo;
    qp_LongDouble_t hi;
    if (is_signed) {
        lo = QuadOfInt(bits == 64 ? INT64_MIN : -(int64_t(1) << (bits - 1)));
        hi = QuadOfInt(bits == 64 ? INT64_MAX : (int64_t(1) << (bits - 1)) - 1);
    } else {
        lo = QuadOfUInt(0);
        hi = QuadOfUInt(bits == 64 ? UINT64_MAX : (uint64_t(1) << bits) - 1);
    }
    if (_Qp_flt(&v, &lo) || _Qp_flt(&hi, &v)) return nullptr;
    uint64_t r = is_signed ? (uint64_t)_Qp_qtox(&v) : _Qp_qtoux(&v);
    return wuq_MakeConstIntHost(result_class, r);
}

void* wuq_FoldUnaryOper(wuq_OperName_t name, const void* a, void* result_class, const void* proc)
{
    if (IsFoldBlocked(a, nullptr, proc)) return nullptr;
    switch (name) {
    case WUQ_OPER_B2I:
        return wuq_MakeConstIntHost(result_class, wuq_GetConstBoolValue(a));
    case WUQ_OPER_ABS_I: {
        int_Int_t r;
        int_Abs(wuq_GetConstIntValue(a), &r);
        return wuq_MakeConstInt(wuq_GetConstClass(a), &r);
    }
    case WUQ_OPER_SQRT_F:
        return nullptr;
    case WUQ_OPER_NEG_F:
    case WUQ_OPER_ABS_F: {
        float_Float_t f;
        if (name == WUQ_OPER_NEG_F)
            float_Negate(wuq_GetConstFloatValue(a), &f);
        else
            float_Abs(wuq_GetConstFloatValue(a), &f);
        return wuq_MakeConstFloat(wuq_GetConstClass(a), &f);
    }
    case WUQ_OPER_F2SI:
    case WUQ_OPER_F2UI:
        if (proc == nullptr || !wuq_IsProcSafeForFPMath(proc)) return nullptr;
        return FoldFloatToInt(name == WUQ_OPER_F2SI, a, result_class);
    case WUQ_OPER_SI2F:
    case WUQ_OPER_UI2F: {
        if (proc == nullptr || !wuq_IsProcSafeForFPMath(proc)) return nullptr;
        const int_Int_t* v = wuq_GetConstIntValue(a);
        if (int_GetWidth(v) > 64) return nullptr;
        qp_LongDouble_t q = name == WUQ_OPER_SI2F ? QuadOfInt(int_GetSExtValue(v))
                                                  : QuadOfUInt(int_GetZExtValue(v));
        return wuq_MakeConstFloatHost(result_class, q);
    }
    default:
        VYQ_ICE("unary folding of an unknown name");
    }
}

void* wuq_FoldConvOper(wuq_OperName_t name, const void* a, void* result_class)
{
    switch (name) {
    case WUQ_OPER_SEXT:
    case WUQ_OPER_ZEXT:
    case WUQ_OPER_TRUNC: {
        const int_Int_t* v = wuq_GetConstIntValue(a);
        uint64_t bits = wuq_GetClassDataBitSize(result_class);
        if (bits == 0 || bits > 128) return nullptr;
        uint32_t w = (uint32_t)bits;
        int_Int_t r;
        // A conversion against its direction is malformed: leave it alone.
        if (name == WUQ_OPER_TRUNC ? w > int_GetWidth(v) : w < int_GetWidth(v)) return nullptr;
        if (name == WUQ_OPER_SEXT)
            int_SExt(v, w, &r);
        else if (name == WUQ_OPER_ZEXT)
            int_ZExt(v, w, &r);
        else
            int_Truncate(v, w, &r);
        return wuq_MakeConstInt(result_class, &r);
    }
    case WUQ_OPER_B2I:
        return wuq_MakeConstIntHost(result_class, wuq_GetConstBoolValue(a));
    case WUQ_OPER_F2F: {
        if (wuq_GetClassDataSize(result_class) <= wuq_GetClassDataSize(wuq_GetConstClass(a)))
            return nullptr;
        float_Float_t f;
        float_MakeHost((uint32_t)wuq_GetClassDataBitSize(result_class),
                       float_ConvertToHostFloat(wuq_GetConstFloatValue(a)), &f);
        return wuq_MakeConstFloat(result_class, &f);
    }
    case WUQ_OPER_P2P:
        return wuq_MakeConstAddr(result_class, wuq_GetConstAddrKind(a), wuq_GetConstAddrBase(a),
                                 wuq_GetConstAddrOffset(a));
    case WUQ_OPER_P2I:
        if (wuq_GetConstAddrKind(a) != WUQ_CONST_ADDR_CONST) return nullptr;
        return wuq_MakeConstIntHost(result_class,
                                    wuq_GetConstIntZExtValue(wuq_GetConstAddrBase(a)));
    case WUQ_OPER_I2P: {
        const int_Int_t* v = wuq_GetConstIntValue(a);
        uint32_t w = (uint32_t)wuq_GetClassDataBitSize(wuq_SizeClass);
        int_Int_t r;
        if (int_GetWidth(v) >= w)
            int_Truncate(v, w, &r);
        else if (wuq_IsClassSigned(wuq_GetConstClass(a)))
            int_SExt(v, w, &r);
        else
            int_ZExt(v, w, &r);
        return wuq_MakeConstAddrConst(wuq_MakeConstInt(wuq_SizeClass, &r), result_class);
    }
    default:
        return nullptr;
    }
}

void* wuq_FoldBinaryPtrOper(wuq_OperName_t name, const void* a, const void* b)
{
    (void)a;
    (void)b;
    VYQ_CHECK(name == WUQ_OPER_ADD_P || name == WUQ_OPER_SUB_P,
              "pointer folding not ADD_P or SUB_P");
    return nullptr;
}

// ---- Constant evaluation ----

#define MAX_TRACKED_INDEX 10000
// Control-flow nodes one backward search may enter.
#define SEARCH_NODE_LIMIT 100
#define ARRAY_SEARCH_NODE_LIMIT 101
// The procedure has a control-flow graph, whose nodes the start of each block records.
#define WUQ_FOLD_PROC_STATE_CFG 6

static bool IsObjTrackable(const void* obj)
{
    const wuq_Obj_r* o = (const wuq_Obj_r*)obj;
    return (o->marks_a & WUQ_OBJA_AUTO) != 0 && (o->marks_a & WUQ_OBJA_VOLATILE) == 0 &&
           (o->marks_d & WUQ_OBJD_FAKE_ADDR) == 0;
}

static bool IsObjAddrTaken(const void* obj)
{
    return (((const wuq_Obj_r*)obj)->marks_d & WUQ_OBJD_ADDR_TAKEN) != 0;
}

static bool IsBlockStart(const wuq_Oper_r* o)
{
    return o->name == WUQ_OPER_ENTER || o->name == WUQ_OPER_START;
}

// A call leaves the object alone only when nobody outside can reach it.
static bool IsCallHarmless(const void* obj)
{
    const wuq_Obj_r* o = (const wuq_Obj_r*)obj;
    return (o->marks_a & WUQ_OBJA_AUTO) != 0 && (o->marks_a & WUQ_OBJA_EXTERN) == 0 &&
           (o->marks_a & WUQ_OBJA_VOLATILE) == 0 && !IsObjAddrTaken(obj);
}

// Steps shared by the three searches; 1 fail, 0 go on.
static bool IsObjClobbered(const wuq_Oper_r* o, const void* obj, bool check_wr_field)
{
    if (o->name == WUQ_OPER_OBJ_PTR && o->arg1 == obj) return true;
    if ((o->name == WUQ_OPER_CALL || o->name == WUQ_OPER_INVOKE) && !IsCallHarmless(obj))
        return true;
    if (!check_wr_field) return false;
    bool via_addr = !wuq_IsOperArg1Obj(o);
    if ((o->name == WUQ_OPER_WRITE || o->name == WUQ_OPER_WR_FIELD) && via_addr &&
        IsObjAddrTaken(obj))
        return true;
    if (o->name == WUQ_OPER_WR_FIELD && ((!via_addr && o->arg1 == obj) || (void*)o->spare0 == obj))
        return true;
    return false;
}

// The backward walk of one last-store search: at a block start it goes on in the only
// predecessor of the block's control-flow node, up to a limit of nodes in all.
struct BackWalk_r {
    void** cursor; // the caller's node cursor, moved along with the search; may be null
    void* node;    // the node the walk is in, once it has left its first block
    int nodes;     // nodes entered, the first one included
    int limit;
};

static BackWalk_r NewBackWalk(void** cursor, int limit)
{
    return BackWalk_r{cursor, nullptr, 1, limit};
}

static wuq_Oper_r* StepBack(wuq_Oper_r* o, const void* obj, BackWalk_r* w)
{
    if (!IsBlockStart(o)) return o->prev;
    if (!wuq_GetProcState(wuq_GetOperProc(o), WUQ_FOLD_PROC_STATE_CFG)) return nullptr;
    void* node = w->node;
    if (node == nullptr) node = w->cursor != nullptr && *w->cursor != nullptr ? *w->cursor : o->cls;
    if (node == nullptr || IsObjAddrTaken(obj)) return nullptr;
    void* e = cfg_GetNodeFirstPred(node);
    if (e == nullptr || cfg_GetNextPred(e) != nullptr || w->nodes >= w->limit) return nullptr;
    w->nodes++;
    w->node = cfg_GetEdgeSource(e);
    if (w->cursor != nullptr) *w->cursor = w->node;
    return (wuq_Oper_r*)cfg_GetNodeLastOper(w->node);
}

void* wuq_GetLastWriteToObjExtNode(void* obj, void* oper, void** node_cursor)
{
    BackWalk_r w = NewBackWalk(node_cursor, SEARCH_NODE_LIMIT);
    for (wuq_Oper_r* o = (wuq_Oper_r*)oper; o != nullptr; o = StepBack(o, obj, &w)) {
        if (IsObjClobbered(o, obj, true)) return nullptr;
        if (o->name == WUQ_OPER_WRITE) {
            if (wuq_IsOperArg1Obj(o) && o->arg1 == obj) return o;
            if (IsObjAddrTaken(obj)) return nullptr;
        }
    }
    return nullptr;
}

void* wuq_GetLastWriteToObj(void* obj, void* oper)
{
    return wuq_GetLastWriteToObjExtNode(obj, oper, nullptr);
}

static bool RangesOverlap(int64_t a, uint64_t asize, int64_t b, uint64_t bsize)
{
    return a < b + (int64_t)bsize && b < a + (int64_t)asize;
}

void* wuq_GetLastWriteFieldToObj(void* obj, void* read_oper, void* decomp)
{
    wuq_Oper_r* read = (wuq_Oper_r*)read_oper;
    BackWalk_r w = NewBackWalk(nullptr, SEARCH_NODE_LIMIT);
    for (wuq_Oper_r* o = read; o != nullptr; o = StepBack(o, obj, &w)) {
        if (IsObjClobbered(o, obj, false)) return nullptr;
        if (o->name == WUQ_OPER_WRITE) {
            if ((wuq_IsOperArg1Obj(o) && o->arg1 == obj) || IsObjAddrTaken(obj)) return nullptr;
            continue;
        }
        if (o->name != WUQ_OPER_WR_FIELD) continue;
        if (!wuq_IsOperArg1Obj(o)) {
            if (IsObjAddrTaken(obj)) return nullptr;
            continue;
        }
        if (o->arg1 != obj) continue;
        if (o->arg3 == decomp) return wuq_IsStrDecompBitField(decomp) ? nullptr : o;
        if (read->name != WUQ_OPER_RD_FIELD || wuq_IsStrDecompBitField(decomp) ||
            wuq_IsStrDecompBitField(o->arg3))
            return nullptr;
        int64_t read_offset = wuq_GetStrDecompOffset(decomp);
        int64_t write_offset = wuq_GetStrDecompOffset(o->arg3);
        uint64_t read_res_class_size = wuq_GetClassMemSize(read->cls);
        uint64_t write_class_size = wuq_GetClassMemSize(wuq_GetOperArg1Class(o));
        if (RangesOverlap(read_offset, read_res_class_size, write_offset, write_class_size))
            return nullptr;
        wuq_Oper_r* value = (wuq_Oper_r*)o->arg2;
        write_class_size = value != nullptr ? wuq_GetClassMemSize(value->cls) : 0;
        if (RangesOverlap(read_offset, read_res_class_size, write_offset, write_class_size))
            return nullptr;
        if (IsObjAddrTaken(obj)) return nullptr;
    }
    return nullptr;
}

static void* wuq_CalcConstRec(void* oper, void** node_cursor, hash_Table_r* table);

// The index of an N2ND with a single one, when it evaluates to an integer constant.
static bool EvalSingleIndex(wuq_Oper_r* addr, hash_Table_r* table, int64_t* index)
{
    if (addr->name != WUQ_OPER_N2ND || wuq_GetOperArgListLength(addr) != 1) return false;
    wuq_Oper_r* i = (wuq_Oper_r*)wuq_GetOperArrDecompNthIndex(addr, 1);
    void* c = i->name == WUQ_OPER_CONST ? i->arg1 : wuq_CalcConstRec(i, nullptr, table);
    if (c == nullptr || wuq_GetConstKind(c) != WUQ_CONST_INT) return false;
    *index = wuq_GetConstIntSExtValue(c);
    return true;
}

static void* wuq_GetLastWriteToObjArr(void* oper, void* obj, int64_t index, hash_Table_r* table)
{
    BackWalk_r w = NewBackWalk(nullptr, ARRAY_SEARCH_NODE_LIMIT);
    for (wuq_Oper_r* o = (wuq_Oper_r*)oper; o != nullptr; o = StepBack(o, obj, &w)) {
        if (IsObjClobbered(o, obj, true)) return nullptr;
        if (o->name != WUQ_OPER_WRITE) continue;
        if (wuq_IsOperArg1Obj(o) && o->arg1 == obj) return o;
        wuq_Oper_r* addr = wuq_IsOperArg1Obj(o) ? nullptr : (wuq_Oper_r*)o->arg1;
        if (addr != nullptr && addr->name == WUQ_OPER_N2ND && wuq_GetOperArgListLength(addr) == 1) {
            // Whatever the base, a known index elsewhere cannot be the element sought.
            int64_t k;
            if (!EvalSingleIndex(addr, table, &k)) return nullptr;
            if (k == index && wuq_IsOperArg1Obj(addr) && addr->arg1 == obj) return o;
            continue;
        }
        if (IsObjAddrTaken(obj)) return nullptr;
    }
    return nullptr;
}

static void* wuq_EvalOperRead(wuq_Oper_r* read, void** node_cursor, hash_Table_r* table)
{
    if (wuq_IsOperArg1Obj(read)) {
        if (!IsObjTrackable(read->arg1)) return nullptr;
        wuq_Oper_r* w = (wuq_Oper_r*)wuq_GetLastWriteToObjExtNode(read->arg1, read, node_cursor);
        return w != nullptr ? wuq_CalcConstRec(w->arg2, node_cursor, table) : nullptr;
    }
    if (scr_GetBoolOptionWithDefault("disable_array_const_prop", 0)) return nullptr;
    wuq_Oper_r* addr = (wuq_Oper_r*)read->arg1;
    int64_t index;
    if (addr == nullptr || !wuq_IsOperArg1Obj(addr) || !EvalSingleIndex(addr, table, &index) ||
        index < 0 || index > MAX_TRACKED_INDEX || !IsObjTrackable(addr->arg1))
        return nullptr;
    wuq_Oper_r* w = (wuq_Oper_r*)wuq_GetLastWriteToObjArr(read, addr->arg1, index, table);
    if (w == nullptr) return nullptr;
    void* c = wuq_CalcConstRec(w->arg2, node_cursor, table);
    if (c == nullptr) return nullptr;
    wuq_ConstKind_t k = wuq_GetConstKind(c);
    if (k != WUQ_CONST_AGGR && k != WUQ_CONST_STRING) return c;
    void* cls = wuq_GetConstClass(c);
    if (k != WUQ_CONST_AGGR || wuq_GetClassName(cls) != WUQ_CLASS_ARRAY) return nullptr;
    wuq_ClassName_t elem_kind = wuq_GetClassName(wuq_GetArrayClassElemClass(cls));
    if (elem_kind < WUQ_CLASS_BOOL || elem_kind > WUQ_CLASS_PTR) return nullptr;
    void* e = wuq_GetConstAggrNthElem(c, (uint64_t)index);
    if (e == nullptr || wuq_GetConstKind(e) == WUQ_CONST_AGGR ||
        wuq_GetConstKind(e) == WUQ_CONST_STRING)
        return nullptr;
    return e;
}

static void* CalcByName(wuq_Oper_r* o, void** node_cursor, hash_Table_r* table)
{
    wuq_OperName_t n = wuq_GetOperName(o);
    void* proc = wuq_GetOperProc(o);
    if ((n >= WUQ_OPER_ADD_I && n <= WUQ_OPER_ULE_I) ||
        (n >= WUQ_OPER_ADD_F && n <= WUQ_OPER_DIV_F) ||
        (n >= WUQ_OPER_EQ_F && n <= WUQ_OPER_LE_F) || (n >= WUQ_OPER_EQ_P && n <= WUQ_OPER_LE_P)) {
        void* a = wuq_CalcConstRec(o->arg1, node_cursor, table);
        void* b = a != nullptr ? wuq_CalcConstRec(o->arg2, node_cursor, table) : nullptr;
        return b != nullptr ? wuq_FoldBinaryOper(n, a, b, proc) : nullptr;
    }
    if (wuq_GetOperNameConv(n) == WUQ_OPER_CONV_REPR) {
        void* a = wuq_CalcConstRec(o->arg1, node_cursor, table);
        return a != nullptr ? wuq_FoldConvOper(n, a, o->cls) : nullptr;
    }
    if (wuq_GetOperNameConv(n) == WUQ_OPER_CONV_ARITH || n == WUQ_OPER_SQRT_F ||
        n == WUQ_OPER_NEG_F || n == WUQ_OPER_ABS_F) {
        void* a = wuq_CalcConstRec(o->arg1, node_cursor, table);
        return a != nullptr ? wuq_FoldUnaryOper(n, a, o->cls, proc) : nullptr;
    }
    switch (n) {
    case WUQ_OPER_CONST: {
        void* c = o->arg1;
        if (wuq_GetConstKind(c) == WUQ_CONST_ADDR && !wuq_IsConstAddrNull(c)) return nullptr;
        return c;
    }
    case WUQ_OPER_READ:
        return wuq_EvalOperRead(o, node_cursor, table);
    case WUQ_OPER_RD_FIELD: {
        if (!wuq_IsOperArg1Obj(o) || !IsObjTrackable(o->arg1)) return nullptr;
        wuq_Oper_r* w = (wuq_Oper_r*)wuq_GetLastWriteFieldToObj(o->arg1, o, o->arg3);
        return w != nullptr ? wuq_CalcConstRec(w->arg2, node_cursor, table) : nullptr;
    }
    default:
        return nullptr;
    }
}

static void* wuq_CalcConstRec(void* oper, void** node_cursor, hash_Table_r* table)
{
    if (oper == nullptr) return nullptr;
    // An entry still null while its operation is evaluated stops cycles.
    unsigned int created = 0;
    hash_Entry_r* e = hash_AddRef(table, oper, &created);
    if (!created) return e->val.ref;
    e->val.ref = nullptr;
    void* c = CalcByName((wuq_Oper_r*)oper, node_cursor, table);
    // The recursion may grow the table; the entry record itself stays put.
    e->val.ref = c;
    return c;
}

void* wuq_CalcConstExtTbls(void* oper, void** node_cursor, hash_Table_r* table)
{
    return wuq_CalcConstRec(oper, node_cursor, table);
}

void* wuq_CalcConst(void* oper)
{
    hash_Table_r* table = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    void* c = wuq_CalcConstRec(oper, nullptr, table);
    hash_DeleteTable(table);
    return c;
}

// ---- Address analysis ----

static bool IsConstOper(const void* x)
{
    return x != nullptr && wuq_GetOperName(x) == WUQ_OPER_CONST;
}

int wuq_CountOperAddSubByteOffset(void* oper, int64_t* offset)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    wuq_Oper_r* index = (wuq_Oper_r*)o->arg2;
    // An int index widened to the size of a pointer offset.
    if (index != nullptr && (index->name == WUQ_OPER_SEXT || index->name == WUQ_OPER_ZEXT) &&
        wuq_GetClassDataSize(index->cls) == 8 && index->arg1 != nullptr &&
        wuq_GetClassDataSize(((wuq_Oper_r*)index->arg1)->cls) == 4)
        index = (wuq_Oper_r*)index->arg1;
    if (!IsConstOper(index)) return 0;
    int64_t n = wuq_GetConstIntSExtValue(index->arg1);
    if (n == 0) {
        *offset = 0;
        return 1;
    }
    void* ptr_cls = ((wuq_Oper_r*)o->arg1)->cls;
    void* base = wuq_GetPointerClassBaseClass(ptr_cls);
    if (base == nullptr || !wuq_IsClassSizeDefined(base)) return 0;
    *offset = (int64_t)((uint64_t)n * wuq_GetClassMemSize(base));
    return 1;
}

int wuq_CountOperArrDecompByteOffset(void* oper, int64_t* offset)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    uint64_t total = 0;
    void* cls = o->arg3;
    wuq_Search_t search;
    for (void* index = wuq_GetOperArrDecompFirstIndex(oper, &search); index != nullptr;
         index = wuq_GetOperArrDecompNextIndex(&search)) {
        if (!IsConstOper(index) || cls == nullptr || wuq_GetClassName(cls) != WUQ_CLASS_ARRAY)
            return 0;
        cls = wuq_GetArrayClassElemClass(cls);
        int64_t n = wuq_GetConstIntSExtValue(((wuq_Oper_r*)index)->arg1);
        if (n == 0) continue;
        if (!wuq_IsClassSizeDefined(cls)) return 0;
        total += (uint64_t)n * wuq_GetClassMemSize(cls);
    }
    *offset = (int64_t)total;
    return 1;
}

void* wuq_FindOperObj(void* oper, int* known, int64_t* offset)
{
    int64_t base_off = 0;
    int64_t add = 0;
    for (;;) {
        wuq_Oper_r* o = (wuq_Oper_r*)oper;
        if (o == nullptr) break;
        switch (o->name) {
        case WUQ_OPER_P2P:
            oper = o->arg1;
            continue;
        case WUQ_OPER_ADD_P:
        case WUQ_OPER_SUB_P: {
            void* obj = wuq_FindOperObj(o->arg1, known, &base_off);
            if (obj == nullptr) return nullptr;
            if (*known && wuq_CountOperAddSubByteOffset(o, &add))
                *offset = o->name == WUQ_OPER_ADD_P ? base_off + add : base_off - add;
            else
                *known = 0;
            return obj;
        }
        case WUQ_OPER_CONST: {
            void* c = o->arg1;
            if (wuq_GetConstKind(c) != WUQ_CONST_ADDR ||
                wuq_GetConstAddrKind(c) != WUQ_CONST_ADDR_OBJ)
                break;
            *known = 1;
            *offset = wuq_GetConstIntSExtValue(wuq_GetConstAddrOffset(c));
            return wuq_GetConstAddrBase(c);
        }
        case WUQ_OPER_OBJ_PTR:
            *known = 1;
            *offset = 0;
            return o->arg1;
        case WUQ_OPER_N2NS: {
            int64_t field = wuq_GetStrDecompOffset(o->arg3);
            if (wuq_IsOperArg1Obj(o)) {
                *known = 1;
                *offset = field;
                return o->arg1;
            }
            void* obj = wuq_FindOperObj(o->arg1, known, &base_off);
            if (obj != nullptr && *known) *offset = base_off + field;
            return obj;
        }
        case WUQ_OPER_N2ND: {
            if (wuq_IsOperArg1Obj(o)) {
                *known = wuq_CountOperArrDecompByteOffset(o, offset);
                return o->arg1;
            }
            void* obj = wuq_FindOperObj(o->arg1, known, &base_off);
            if (obj == nullptr) return nullptr;
            if (*known && wuq_CountOperArrDecompByteOffset(o, &add))
                *offset = base_off + add;
            else
                *known = 0;
            return obj;
        }
        default:
            break;
        }
        break;
    }
    *known = 0;
    return nullptr;
}

int wuq_ParseContextOper(void* oper, void** obj, int* known, int64_t* offset)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    int access = wuq_GetOperNameAttrs(wuq_GetOperName(o))[WUQ_OPER_ATTR_ACCESS];
    int64_t base_off = 0;
    switch (o->name) {
    case WUQ_OPER_READ:
    case WUQ_OPER_WRITE:
    case WUQ_OPER_RD_FIELD:
    case WUQ_OPER_WR_FIELD: {
        int64_t field = (o->name == WUQ_OPER_RD_FIELD || o->name == WUQ_OPER_WR_FIELD)
                            ? wuq_GetStrDecompOffset(o->arg3)
                            : 0;
        if (wuq_IsOperArg1Obj(o)) {
            *obj = o->arg1;
            *known = 1;
            *offset = field;
            return access;
        }
        *obj = wuq_FindOperObj(o->arg1, known, &base_off);
        if (*obj != nullptr && *known) *offset = base_off + field;
        return access;
    }
    case WUQ_OPER_CONST: {
        wuq_ConstKind_t k = wuq_GetConstKind(o->arg1);
        if (k == WUQ_CONST_AGGR || k == WUQ_CONST_STRING) {
            *obj = nullptr;
            *known = 0;
            return 3;
        }
        *obj = wuq_FindOperObj(oper, known, offset);
        return *obj != nullptr ? 2 : 3;
    }
    case WUQ_OPER_CALL:
    case WUQ_OPER_INVOKE:
        if (wuq_IsOperArg1Obj(o)) {
            *obj = o->arg1;
            *known = 1;
            *offset = 0;
            return 0;
        }
        break;
    default:
        break;
    }
    *obj = wuq_FindOperObj(oper, known, offset);
    return access;
}

void* wuq_GetObjParseContextOper(void* oper)
{
    void* obj = nullptr;
    int known = 0;
    int64_t offset = 0;
    wuq_ParseContextOper(oper, &obj, &known, &offset);
    return obj;
}

// ---- Temporary attribute slots ----

#define TEMP_ATTR_IN_USE 1u

wuq_OperTempAttr_t wuq_NewProcTempAttr(void* proc, int size, int fill)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    // Only two slots exist: a third reservation takes slot 1 over.
    wuq_OperTempAttr_t slot = (p->temp_attr[0].flags & TEMP_ATTR_IN_USE) ? 1 : 0;
    wuq_ProcTempAttr_r* s = &p->temp_attr[slot];
    mem_Pool_r* opers = p->oper_pool;
    if (size <= 0) {
        s->pool = nullptr;
        s->flags = TEMP_ATTR_IN_USE;
    } else {
        mem_InitPool_t init = {};
        init.fixed = 1;
        init.size = (size_t)size;
        init.per_block = 64;
        init.initial = fill && opers != nullptr ? (unsigned)opers->live : 0u;
        init.owner = proc;
        s->pool = mem_NewPoolS(&init);
        s->flags = TEMP_ATTR_IN_USE | ((uint32_t)size << 1);
    }
    if (fill && opers != nullptr) {
        mem_Search_t search;
        for (void* o = mem_FirstEntry(opers, &search); o != nullptr; o = mem_NextEntry(&search))
            ((wuq_Oper_r*)o)->temp_attr[slot] =
                s->pool != nullptr ? mem_NewEntry(s->pool) : nullptr;
    }
    return slot;
}

void wuq_FreeProcTempAttr(void* proc, wuq_OperTempAttr_t slot)
{
    wuq_ProcTempAttr_r* s = &((wuq_Proc_r*)proc)->temp_attr[slot];
    if (s->pool != nullptr) mem_DeletePool(s->pool);
    s->pool = nullptr;
    s->flags = 0;
}
