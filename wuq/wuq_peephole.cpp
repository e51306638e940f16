// One-level peephole evaluation of wuq operation trees.
#include "wuq/wuq_peephole.h"

#include <cstring>

#include "support/ice.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_fold.h"
#include "wuq/wuq_object.h"

// ---- Constant tests ----------------------------------------------------------------------------

static bool wuq_PHIsZero(const void* c)
{
    if (c == nullptr) return false;
    switch (wuq_GetConstKind(c)) {
    case WUQ_CONST_INT:
        return wuq_IsConstIntZero(c) != 0;
    case WUQ_CONST_ADDR:
        return wuq_IsConstAddrNull(c) != 0;
    default:
        return false;
    }
}
static bool wuq_PHIsOne(const void* c)
{
    return c != nullptr && wuq_GetConstKind(c) == WUQ_CONST_INT && wuq_IsConstIntOne(c);
}
static bool wuq_PHIsAllOnes(const void* c)
{
    return c != nullptr && wuq_GetConstKind(c) == WUQ_CONST_INT && wuq_IsConstIntAllOnes(c);
}
static bool wuq_PHIsNullAddr(const void* c)
{
    return c != nullptr && wuq_GetConstKind(c) == WUQ_CONST_ADDR && wuq_IsConstAddrNull(c);
}
static bool wuq_PHIsIntConst(const wuq_Oper_r* o)
{
    return o->name == WUQ_OPER_CONST && o->arg1 != nullptr &&
           wuq_GetConstKind(o->arg1) == WUQ_CONST_INT;
}

// ---- Argument relation -------------------------------------------------------------------------

// Looks at a as a function of b; true when something was found.
static bool wuq_PHRelate(wuq_PHInfo_t* info, const wuq_Oper_r* a, const wuq_Oper_r* b)
{
    if (!wuq_IsOperArg1Oper(a) || !wuq_IsOperArg2Oper(a)) return false;
    const wuq_Oper_r* a1 = (const wuq_Oper_r*)a->arg1;
    const wuq_Oper_r* a2 = (const wuq_Oper_r*)a->arg2;
    switch (a->name) {
    case WUQ_OPER_ADD_I:
        if ((a1 == b && wuq_PHIsIntConst(a2) && !wuq_IsConstIntZero(a2->arg1)) ||
            (a2 == b && wuq_PHIsIntConst(a1) && !wuq_IsConstIntZero(a1->arg1))) {
            info->differ = 1;
            return true;
        }
        return false;
    case WUQ_OPER_SUB_I:
        if (a1 == b && wuq_PHIsIntConst(a2) && !wuq_IsConstIntZero(a2->arg1)) {
            info->differ = 1;
            return true;
        }
        return false;
    case WUQ_OPER_XOR:
        if ((a1 == b && wuq_PHIsIntConst(a2) && wuq_IsConstIntAllOnes(a2->arg1)) ||
            (a2 == b && wuq_PHIsIntConst(a1) && wuq_IsConstIntAllOnes(a1->arg1))) {
            info->differ = 1;
            info->complement = 1;
            return true;
        }
        return false;
    default:
        return false;
    }
}

void wuq_SetPHInfoArgsRelation(wuq_PHInfo_t* info, void* first, void* second)
{
    info->same = 0;
    info->differ = 0;
    info->complement = 0;
    if (first == nullptr || second == nullptr) return;
    if (first == second) {
        info->same = 1;
        return;
    }
    const wuq_Oper_r* a = (const wuq_Oper_r*)first;
    const wuq_Oper_r* b = (const wuq_Oper_r*)second;
    if (!wuq_PHRelate(info, a, b)) wuq_PHRelate(info, b, a);
}

unsigned int wuq_IsPHArgsEQ(const wuq_PHInfo_t* info, unsigned int* same_object)
{
    *same_object = 0;
    if (info->same) return WUQ_PH_ARGS_EQUAL;
    if (info->differ) return WUQ_PH_ARGS_DIFFER;
    const wuq_PHArg_r& x = info->arg[0];
    const wuq_PHArg_r& y = info->arg[1];
    bool x_obj = x.constant == nullptr && x.obj != nullptr && x.known;
    bool y_obj = y.constant == nullptr && y.obj != nullptr && y.known;
    if (x_obj && y_obj) {
        if (x.obj == y.obj) {
            *same_object = 1;
            return x.offset == y.offset ? WUQ_PH_ARGS_EQUAL : WUQ_PH_ARGS_DIFFER;
        }
        if (wuq_IsObjAddrComparable(x.obj) && wuq_IsObjAddrComparable(y.obj))
            return x.offset == y.offset ? WUQ_PH_ARGS_DIFFER : WUQ_PH_ARGS_UNKNOWN;
    }
    if (x_obj) {
        if (x.offset == 0 && wuq_IsObjAddrComparable(x.obj) && wuq_PHIsNullAddr(y.constant))
            return WUQ_PH_ARGS_DIFFER;
        return WUQ_PH_ARGS_UNKNOWN;
    }
    if (y_obj && y.offset == 0 && wuq_IsObjAddrComparable(y.obj) && wuq_PHIsNullAddr(x.constant))
        return WUQ_PH_ARGS_DIFFER;
    return WUQ_PH_ARGS_UNKNOWN;
}

// ---- Rules -------------------------------------------------------------------------------------

// Stage 1: a constant for constant arguments, or null.
static void* wuq_PHFold(wuq_OperName_t name, wuq_PHInfo_t* info)
{
    const void* x = info->arg[0].constant;
    const void* y = info->arg[1].constant;
    switch (name) {
    case WUQ_OPER_MIN_I:
    case WUQ_OPER_MIN_U:
    case WUQ_OPER_MAX_I:
    case WUQ_OPER_MAX_U:
    case WUQ_OPER_ABS_I:
    case WUQ_OPER_MIN_F:
    case WUQ_OPER_MAX_F:
        VYQ_ICE("peephole folding of min, max or ABS_I");
    case WUQ_OPER_SQRT_F:
    case WUQ_OPER_NEG_F:
    case WUQ_OPER_ABS_F:
        return x != nullptr ? wuq_FoldUnaryOper(name, x, info->result_cls, info->proc) : nullptr;
    default:
        break;
    }
    if (wuq_GetOperNameConv(name) == WUQ_OPER_CONV_ARITH)
        return x != nullptr ? wuq_FoldUnaryOper(name, x, info->result_cls, info->proc) : nullptr;
    if (wuq_GetOperNameConv(name) == WUQ_OPER_CONV_REPR)
        return x != nullptr ? wuq_FoldConvOper(name, x, info->result_cls) : nullptr;
    if (x == nullptr || y == nullptr) return nullptr;
    if (name <= WUQ_OPER_SRA || (name >= WUQ_OPER_ADD_F && name <= WUQ_OPER_DIV_F))
        return wuq_FoldBinaryOper(name, x, y, info->proc);
    if (name == WUQ_OPER_ADD_P || name == WUQ_OPER_SUB_P) return wuq_FoldBinaryPtrOper(name, x, y);
    if ((name >= WUQ_OPER_EQ_I && name <= WUQ_OPER_ULE_I) ||
        (name >= WUQ_OPER_EQ_F && name <= WUQ_OPER_LE_F) ||
        (name >= WUQ_OPER_EQ_P && name <= WUQ_OPER_LE_P))
        return wuq_FoldCompareOper(name, x, y);
    return nullptr;
}

// Codes for an unsigned comparison against zero: rel is the argument relation.
static wuq_PHResult_t wuq_PHByRel(unsigned int rel, wuq_PHResult_t on_equal,
                                  wuq_PHResult_t on_differ)
{
    if (rel == WUQ_PH_ARGS_EQUAL) return on_equal;
    if (rel == WUQ_PH_ARGS_DIFFER) return on_differ;
    return WUQ_PH_NONE;
}

static wuq_PHResult_t wuq_PHRules(wuq_OperName_t name, wuq_PHInfo_t* info)
{
    void* x = info->arg[0].constant;
    void* y = info->arg[1].constant;
    unsigned int same_obj = 0;
    switch (name) {
    case WUQ_OPER_ADD_I:
        if (x != nullptr) return wuq_PHIsZero(x) ? WUQ_PH_ARG2 : WUQ_PH_NONE;
        return wuq_PHIsZero(y) ? WUQ_PH_ARG1 : WUQ_PH_NONE;
    case WUQ_OPER_SUB_I:
        if (info->same) {
            info->result_const = wuq_MakeConstIntHost(info->result_cls, 0);
            return WUQ_PH_CONST;
        }
        return wuq_PHIsZero(y) ? WUQ_PH_ARG1 : WUQ_PH_NONE;
    case WUQ_OPER_MUL_I:
        if (x != nullptr) {
            if (wuq_PHIsZero(x)) return WUQ_PH_ARG1;
            return wuq_PHIsOne(x) ? WUQ_PH_ARG2 : WUQ_PH_NONE;
        }
        if (wuq_PHIsZero(y)) return WUQ_PH_ARG2;
        return wuq_PHIsOne(y) ? WUQ_PH_ARG1 : WUQ_PH_NONE;
    case WUQ_OPER_DIV_I:
    case WUQ_OPER_DIV_U:
        return wuq_PHIsOne(y) ? WUQ_PH_ARG1 : WUQ_PH_NONE;
    case WUQ_OPER_MOD_I:
    case WUQ_OPER_MOD_U:
        if (wuq_PHIsZero(x)) return WUQ_PH_ARG1;
        if (wuq_PHIsOne(y)) {
            info->result_const = wuq_MakeConstIntHost(info->result_cls, 0);
            return WUQ_PH_CONST;
        }
        return WUQ_PH_NONE;
    case WUQ_OPER_OR:
        if (wuq_PHIsZero(x)) return WUQ_PH_ARG2;
        if (wuq_PHIsAllOnes(x)) return WUQ_PH_ARG1;
        if (wuq_PHIsZero(y)) return WUQ_PH_ARG1;
        if (wuq_PHIsAllOnes(y)) return WUQ_PH_ARG2;
        if (info->same) return WUQ_PH_ARG1;
        if (info->complement) {
            info->result_const = wuq_MakeConstIntAllOnes(info->result_cls);
            return WUQ_PH_CONST;
        }
        return WUQ_PH_NONE;
    case WUQ_OPER_AND:
        if (wuq_PHIsZero(x)) return WUQ_PH_ARG1;
        if (wuq_PHIsAllOnes(x)) return WUQ_PH_ARG2;
        if (wuq_PHIsZero(y)) return WUQ_PH_ARG2;
        if (wuq_PHIsAllOnes(y)) return WUQ_PH_ARG1;
        if (info->same) return WUQ_PH_ARG1;
        if (info->complement) {
            info->result_const = wuq_MakeConstIntHost(info->result_cls, 0);
            return WUQ_PH_CONST;
        }
        return WUQ_PH_NONE;
    case WUQ_OPER_XOR:
        if (wuq_PHIsZero(x)) return WUQ_PH_ARG2;
        if (wuq_PHIsZero(y)) return WUQ_PH_ARG1;
        if (info->same) {
            info->result_const = wuq_MakeConstIntHost(info->result_cls, 0);
            return WUQ_PH_CONST;
        }
        if (info->complement) {
            info->result_const = wuq_MakeConstIntAllOnes(info->result_cls);
            return WUQ_PH_CONST;
        }
        return WUQ_PH_NONE;
    case WUQ_OPER_SRA:
        if (wuq_PHIsAllOnes(x)) return WUQ_PH_ARG1;
        [[fallthrough]];
    case WUQ_OPER_SLL:
    case WUQ_OPER_SRL:
        if (wuq_PHIsZero(x)) return WUQ_PH_ARG1;
        if (y != nullptr && wuq_GetConstKind(y) == WUQ_CONST_INT) {
            int64_t mask = (int64_t)(8 * wuq_GetClassDataSize(info->result_cls)) - 1;
            if ((wuq_GetConstIntSExtValue(y) & mask) == 0) return WUQ_PH_ARG1;
        }
        return WUQ_PH_NONE;
    case WUQ_OPER_EQ_I:
    case WUQ_OPER_EQ_P:
        return wuq_PHByRel(wuq_IsPHArgsEQ(info, &same_obj), WUQ_PH_TRUE, WUQ_PH_FALSE);
    case WUQ_OPER_NE_I:
    case WUQ_OPER_NE_P:
        return wuq_PHByRel(wuq_IsPHArgsEQ(info, &same_obj), WUQ_PH_FALSE, WUQ_PH_TRUE);
    case WUQ_OPER_SGT_I:
    case WUQ_OPER_SLT_I:
        return wuq_IsPHArgsEQ(info, &same_obj) == WUQ_PH_ARGS_EQUAL ? WUQ_PH_FALSE : WUQ_PH_NONE;
    case WUQ_OPER_SGE_I:
    case WUQ_OPER_SLE_I:
        return wuq_IsPHArgsEQ(info, &same_obj) == WUQ_PH_ARGS_EQUAL ? WUQ_PH_TRUE : WUQ_PH_NONE;
    case WUQ_OPER_UGT_I:
    case WUQ_OPER_ULT_I:
    case WUQ_OPER_UGE_I:
    case WUQ_OPER_ULE_I: {
        // Written as low OP high with OP one of > and >=: 0 > y is false and x >= 0 true at
        // once; against zero on the other side only the relation of the two values decides.
        bool gt = name == WUQ_OPER_UGT_I || name == WUQ_OPER_UGE_I;
        bool strict = name == WUQ_OPER_UGT_I || name == WUQ_OPER_ULT_I;
        void* low = gt ? x : y;
        void* high = gt ? y : x;
        if (wuq_PHIsZero(strict ? low : high)) return strict ? WUQ_PH_FALSE : WUQ_PH_TRUE;
        unsigned int rel = wuq_IsPHArgsEQ(info, &same_obj);
        if (wuq_PHIsZero(strict ? high : low))
            return strict ? wuq_PHByRel(rel, WUQ_PH_FALSE, WUQ_PH_TRUE)
                          : wuq_PHByRel(rel, WUQ_PH_TRUE, WUQ_PH_FALSE);
        if (rel == WUQ_PH_ARGS_EQUAL) return strict ? WUQ_PH_FALSE : WUQ_PH_TRUE;
        return WUQ_PH_NONE;
    }
    case WUQ_OPER_SEXT:
    case WUQ_OPER_ZEXT:
    case WUQ_OPER_TRUNC:
    case WUQ_OPER_F2F:
    case WUQ_OPER_P2P:
        if (info->arg1_cls != nullptr && info->result_cls != nullptr &&
            wuq_GetClassDataSize(info->arg1_cls) == wuq_GetClassDataSize(info->result_cls))
            return WUQ_PH_ARG1;
        return WUQ_PH_NONE;
    case WUQ_OPER_ADD_P:
    case WUQ_OPER_SUB_P:
        return wuq_PHIsZero(y) ? WUQ_PH_ARG1 : WUQ_PH_NONE;
    case WUQ_OPER_GT_P:
    case WUQ_OPER_LT_P:
    case WUQ_OPER_GE_P:
    case WUQ_OPER_LE_P: {
        bool strict = name == WUQ_OPER_GT_P || name == WUQ_OPER_LT_P;
        bool gt = name == WUQ_OPER_GT_P || name == WUQ_OPER_GE_P;
        void* low = gt ? x : y;
        void* high = gt ? y : x;
        // As the unsigned comparisons; LT_P has no rule for a null first argument.
        if (wuq_PHIsNullAddr(strict ? low : high)) return strict ? WUQ_PH_FALSE : WUQ_PH_TRUE;
        unsigned int rel = wuq_IsPHArgsEQ(info, &same_obj);
        if (name != WUQ_OPER_LT_P && wuq_PHIsNullAddr(strict ? high : low))
            return strict ? wuq_PHByRel(rel, WUQ_PH_FALSE, WUQ_PH_TRUE)
                          : wuq_PHByRel(rel, WUQ_PH_TRUE, WUQ_PH_FALSE);
        if (rel == WUQ_PH_ARGS_EQUAL) return strict ? WUQ_PH_FALSE : WUQ_PH_TRUE;
        if (rel == WUQ_PH_ARGS_DIFFER && same_obj) {
            int64_t o1 = info->arg[0].offset;
            int64_t o2 = info->arg[1].offset;
            bool holds = name == WUQ_OPER_GT_P   ? o1 > o2
                         : name == WUQ_OPER_LT_P ? o1 < o2
                         : name == WUQ_OPER_GE_P ? o1 >= o2
                                                 : o1 <= o2;
            return holds ? WUQ_PH_TRUE : WUQ_PH_FALSE;
        }
        return WUQ_PH_NONE;
    }
    default:
        return WUQ_PH_NONE;
    }
}

wuq_PHResult_t wuq_OneLevelPeephole(wuq_OperName_t name, wuq_PHInfo_t* info)
{
    wuq_PHResult_t code = WUQ_PH_NONE;
    if (name < WUQ_OPER_LAST && wuq_GetOperNameAttrs(name)[WUQ_OPER_ATTR_FOLDABLE] != 0) {
        void* folded = wuq_PHFold(name, info);
        if (folded != nullptr) {
            info->result_const = folded;
            code = WUQ_PH_CONST;
        } else {
            code = wuq_PHRules(name, info);
        }
    }
    info->result_code = code;
    return code;
}

// ---- Evaluation of a tree ----------------------------------------------------------------------

// The object an address value refers to, for the address-forming names.
static void wuq_PHFindOperObj(wuq_Oper_r* oper, void** obj, uint32_t* known, int64_t* offset)
{
    int k = 0;
    int64_t off = 0;
    *obj = wuq_FindOperObj(oper, &k, &off);
    *known = *obj != nullptr && k != 0;
    *offset = off;
}

static void wuq_PHFillArg(wuq_PHArg_r* a, void* c, void* obj, uint32_t known, int64_t offset)
{
    a->constant = c;
    if (c != nullptr) {
        a->obj = nullptr;
        a->known = 0;
        a->offset = 0;
    } else {
        a->obj = obj;
        a->known = obj != nullptr ? known : 0;
        a->offset = offset;
    }
}

static void* wuq_ComputeOperConstRec(void* oper_v, int depth, wuq_PHInfo_t* info, void** obj,
                                     uint32_t* known, int64_t* offset)
{
    if (depth > 3 || oper_v == nullptr) return nullptr;
    wuq_Oper_r* oper = (wuq_Oper_r*)oper_v;
    wuq_OperName_t name = wuq_GetOperName(oper);
    bool two = (name <= WUQ_OPER_ULE_I) || (name >= WUQ_OPER_ADD_F && name <= WUQ_OPER_DIV_F) ||
               (name >= WUQ_OPER_EQ_F && name <= WUQ_OPER_LE_F) ||
               (name >= WUQ_OPER_ADD_P && name <= WUQ_OPER_LE_P);
    bool one = wuq_IsOperNameConv(name) || name == WUQ_OPER_SQRT_F || name == WUQ_OPER_NEG_F ||
               name == WUQ_OPER_ABS_F;
    if (two || one) {
        void* c1 = wuq_ComputeOperConstRec(oper->arg1, depth + 1, info, obj, known, offset);
        void* o1 = *obj;
        uint32_t k1 = *known;
        int64_t f1 = *offset;
        void* o2 = nullptr;
        uint32_t k2 = 0;
        int64_t f2 = 0;
        void* c2 = nullptr;
        if (two) c2 = wuq_ComputeOperConstRec(oper->arg2, depth + 1, info, &o2, &k2, &f2);
        // The children overwrite the record; fill it for this operation only now.
        wuq_PHFillArg(&info->arg[0], c1, o1, k1, f1);
        if (two) {
            wuq_PHFillArg(&info->arg[1], c2, o2, k2, f2);
            wuq_SetPHInfoArgsRelation(info, oper->arg1, oper->arg2);
        } else {
            wuq_PHFillArg(&info->arg[1], nullptr, nullptr, 0, 0);
            info->same = info->differ = info->complement = 0;
        }
        info->result_cls = oper->cls;
        info->arg1_cls = wuq_GetOperArg1Class(oper);
        info->result_const = nullptr;
        switch (wuq_OneLevelPeephole(name, info)) {
        case WUQ_PH_CONST:
            return info->result_const;
        case WUQ_PH_TRUE:
            return wuq_MakeConstBool(1);
        case WUQ_PH_FALSE:
            return wuq_MakeConstBool(0);
        case WUQ_PH_ARG1:
            return c1;
        case WUQ_PH_ARG2:
            if (two) {
                *obj = o2;
                *known = k2;
                *offset = f2;
                return c2;
            }
            break;
        default:
            break;
        }
        *obj = nullptr;
        return nullptr;
    }
    switch (name) {
    case WUQ_OPER_CONST:
        return oper->arg1;
    case WUQ_OPER_OBJ_PTR:
    case WUQ_OPER_N2NS:
    case WUQ_OPER_N2ND:
        wuq_PHFindOperObj(oper, obj, known, offset);
        return nullptr;
    default:
        *obj = nullptr;
        return nullptr;
    }
}

void* wuq_ComputeBoolOperConst(void* oper)
{
    wuq_PHInfo_t info;
    memset(&info, 0, sizeof info);
    info.proc = wuq_GetOperProc(oper);
    void* obj = nullptr;
    uint32_t known = 0;
    int64_t offset = 0;
    return wuq_ComputeOperConstRec(oper, 0, &info, &obj, &known, &offset);
}
