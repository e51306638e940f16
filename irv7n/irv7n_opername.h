// The irv7n operation set: the name enumeration, the attribute, property and register-kind
// tables, and the name predicates that classify operations.
#ifndef VYQ_IRV7N_IRV7N_OPERNAME_H
#define VYQ_IRV7N_IRV7N_OPERNAME_H

// frimo numbers the names differently from frimo64, so a source that sees the numbers must be
// compiled once per build: it says VYQ_FRIMO32_PER_BUILD (which names the mark that makes the
// build compile it twice) before including this header.
#ifndef VYQ_FRIMO32_PER_BUILD
#error "irv7n operation numbers differ in frimo: define VYQ_FRIMO32_PER_BUILD in the source"
#endif

#include <cstdint>

#include "irv7n/irv7n_ir.h"

enum irv7n_OperName_t : unsigned {
#define IRV7N_OPER(id, ...) IRV7N_OP_##id,
#include "irv7n/irv7n_oper_list.def"
    IRV7N_OP_COUNT // the number of rows; OP_LAST is the last of them
};
static_assert(IRV7N_OP_COUNT == 1529 && IRV7N_OP_OP_LAST == 1528, "1529 operation names");

// Attribute word bits.
enum : uint32_t {
    IRV7N_ATTR_COMMUTATIVE = 1u << 31,
    IRV7N_ATTR_LOAD = 1u << 30,
    IRV7N_ATTR_STORE = 1u << 29,
    IRV7N_ATTR_SIZE_SHIFT = 21, // 8 bits: the access size in bytes
    IRV7N_ATTR_INT_GROUP = 1u << 20,
    IRV7N_ATTR_ARITH = 1u << 19,
};
inline constexpr int IRV7N_NO_FOLDING = 60;

struct irv7n_OperNameAttr_r {
    const char* name;
    uint8_t oper_class;
    int32_t const_oper; // const_Oper_t, IRV7N_NO_FOLDING for none
    uint32_t flags;
    int32_t comb_first;
    int32_t comb_second;
};
extern const irv7n_OperNameAttr_r irv7n_OperNameAttrTable[IRV7N_OP_COUNT];

// Filled once by irv7n_Init; none for OP_LAST.
struct irv7n_OperProp_r {
    uint32_t unused;
    uint32_t mem_or_call;
    uint32_t effects;
};
extern irv7n_OperProp_r irv7n_OperPropValue[IRV7N_OP_OP_LAST];

// The register-kind property table, by register kind.
enum : uint32_t {
    IRV7N_REGPROP_TABLES = 1u << 31,
    IRV7N_REGPROP_VIRTUAL = 1u << 30,
    IRV7N_REGPROP_REGVARS = 1u << 29,
    IRV7N_REGPROP_DEFUSE = 1u << 28,
    IRV7N_REGPROP_INT = 1u << 27,
    IRV7N_REGPROP_FLOAT = 1u << 26,
    IRV7N_REGPROP_PREDICATE = 1u << 25,
};
struct irv7n_RegProp_r {
    uint32_t flags;
    const void* classes[3]; // the wuq class of a register variable by variable slot, or null
    int32_t phys_count;
    uint8_t min_span, max_span;
    uint8_t min_format, max_format;
    uint8_t span_bytes[5];
    int32_t span_class[5];
    int32_t format_span[19];
};
extern const irv7n_RegProp_r irv7n_RegProp[IRV7N_REG_KINDS];
extern const irv7n_Reg_r irv7n_UndefReg;

inline irv7n_OperName_t irv7n_GetOperName(const void* oper)
{
    return (irv7n_OperName_t)(((const irv7n_Oper_r*)oper)->operFlags >> 21);
}
// Whether a name lies in a range of the list, from first to last.
inline bool irv7n_IsOperNameIn(unsigned n, irv7n_OperName_t first, irv7n_OperName_t last)
{
    return n >= first && n <= last;
}
inline unsigned irv7n_GetOperNameAccessSize(irv7n_OperName_t name)
{
    return (irv7n_OperNameAttrTable[name].flags >> IRV7N_ATTR_SIZE_SHIFT) & 0xFF;
}

// Fills irv7n_OperPropValue (irv7n_Init's step).
void irv7n_InitOperPropTable();

int irv7n_IsOperArith(const void* oper);
int irv7n_IsOperNameDataFlow(irv7n_OperName_t name);
int irv7n_IsOperDataFlow(const void* oper);
// Implicit system-register definitions and uses, from the machine description; an ASM_GNU
// whose clobbers name "cc" defines %ccr (3).
int irv7n_IsOperDefSysRegsImplicitly(const void* oper);
int irv7n_IsOperUseSysRegsImplicitly(const void* oper);
int irv7n_IsOperDefSysRegImplicitly(const void* oper, unsigned number);
int irv7n_IsOperUseSysRegImplicitly(const void* oper, unsigned number);
int irv7n_IsOperConv(const void* oper);
int irv7n_IsOperMovPredct(const void* oper);
int irv7n_IsOperNamePseudo(irv7n_OperName_t name);
// The nearest control-transfer preparation before a branch; an internal error at the chain's
// start, which only a branch without its preparation reaches.
void* irv7n_GetOperBranchCTP(const void* oper);
int irv7n_IsOperLitMov(const void* oper);
int irv7n_GetOperArgNum(const void* oper, const void* operand);
int irv7n_IsOperUseCallRes(const void* oper);

#endif
