// Numeric constants as operands and the low-level types of the atomic operations: the parts of
// the primitive layer that speak of wuq classes.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/arith/float.h"
#include "support/ice.h"
#include "wuq/wuq_class.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_prim.h"
#include "wuq2v7n/wuq2v7n_prim_impl.h"

// Making a constant may need constants of its own (the halves of a wide literal); deeper than
// that is a loop.
static unsigned NumericConstNesting = 0;

void wuq2v7n_MakeNumericCONST(irv7n_Operand_r* dst, void* constant, const void* cls)
{
    VYQ_CHECK(++NumericConstNesting < 3, "numeric constant nested three deep");
    wuq2v7n_sparc_MakeNumericCONST(dst, constant, cls);
    unsigned t = irv7n_GetOperandType(dst);
    if (t >= IRV7N_OPND_CONST && t <= IRV7N_OPND_CONST_LAST && const_GetType(constant) == const_TYPE_INT &&
        const_GetSize(constant) / 8 < 4) {
        // A narrow literal is widened at compile time; as ITOI of 1 or 2 bytes to 4, unsigned.
        irv7nopt_InitOperandByConst(dst, const_MakeIntConst(32, const_GetIntConstZExtValue(constant)), 4);
    }
    NumericConstNesting--;
}

// A floating zero of 4 or 8 bytes is made in its register (ZERO, then FNEG for -0.0); any other
// constant is a literal of 4, 8 or 16 bytes.
// VYQ_PENDING("wuq2v7n_CreateObjForConst"): other floating constants stay literals until the
// constant objects they are loaded from exist.
void wuq2v7n_sparc_MakeNumericCONST(irv7n_Operand_r* dst, void* constant, const void* cls)
{
    unsigned bits = const_GetSize(constant);
    unsigned s = cls != nullptr ? ((unsigned)wuq_GetClassDataSize(cls) + 3) / 4 * 4 : (bits / 8 + 3) / 4 * 4;
    bool is_float = cls != nullptr ? wuq_GetClassName(cls) == WUQ_CLASS_FLOAT : const_GetType(constant) == const_TYPE_FLOAT;
    if (is_float && (s == 4 || s == 8) && const_GetType(constant) == const_TYPE_FLOAT &&
        float_IsZero(const_GetFloatConstValue(constant))) {
        wuq2v7n_MakeOper(s == 4 ? IRV7N_OP_ZEROs : IRV7N_OP_ZERO, nullptr, nullptr, dst, 0, WUQ2V7N_GUARD_KEEP);
        if (float_IsNegative(const_GetFloatConstValue(constant))) {
            irv7n_Operand_r zero = *dst;
            wuq2v7n_MakeOper(s == 4 ? IRV7N_OP_FNEGs : IRV7N_OP_FNEGd, &zero, nullptr, dst, 0, WUQ2V7N_GUARD_KEEP);
        }
        return;
    }
    irv7nopt_InitOperandByConst(dst, constant, 4 * ((bits + 31) / 32));
}

wuq2v7n_LLType_t wuq2v7n_CreateLLType(uint32_t size, uint32_t align, wuq2v7n_LLTypeKind_t kind)
{
    return wuq2v7n_LLType_t{size, align, (uint32_t)kind << 30};
}

wuq2v7n_LLType_t wuq2v7n_CreateLLTypeByWUQClass(const void* cls)
{
    wuq2v7n_LLTypeKind_t kind = WUQ2V7N_LLTYPE_OTHER;
    switch (wuq_GetClassName(cls)) {
    case WUQ_CLASS_INT: kind = WUQ2V7N_LLTYPE_INT; break;
    case WUQ_CLASS_FLOAT: kind = WUQ2V7N_LLTYPE_FLOAT; break;
    case WUQ_CLASS_PTR: kind = WUQ2V7N_LLTYPE_PTR; break;
    default: break;
    }
    return wuq2v7n_CreateLLType((uint32_t)wuq_GetClassDataSize(cls), (uint32_t)wuq_GetClassAlign(cls), kind);
}

void* wuq2v7n_LLTypeToClass(wuq2v7n_LLType_t t)
{
    switch (wuq2v7n_GetLLTypeKind(t)) {
    case WUQ2V7N_LLTYPE_FLOAT: return wuq_FindClassFloat(t.size);
    case WUQ2V7N_LLTYPE_PTR: return wuq_VoidPtrClass;
    default: return wuq_FindClassInt(t.size, 0);
    }
}
