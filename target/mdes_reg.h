// The machine description's registers: the SPARC register table with names, debugger numbers and
// attributes, the allocator's per-register usage switch and the calling-convention predicates.
#ifndef VYQ_TARGET_MDES_REG_H
#define VYQ_TARGET_MDES_REG_H

#include <cstdint>

// A register by value: the kind (irv7n register kind) high, the number low.
typedef uint64_t mdes_Reg_t;
inline constexpr mdes_Reg_t mdes_MakeReg(unsigned kind, uint32_t number)
{
    return ((uint64_t)kind << 32) | number;
}
inline constexpr unsigned mdes_GetRegKind(mdes_Reg_t r) { return (unsigned)(r >> 32); }
inline constexpr uint32_t mdes_GetRegNumber(mdes_Reg_t r) { return (uint32_t)r; }
// The answer of a name lookup that found nothing: kind 0, number -1.
inline constexpr mdes_Reg_t MDES_NO_REG = 0xFFFFFFFFull;

enum mdes_RegAttr_t : uint32_t {
    MDES_REG_ALLOW_LAYOUT = 1u << 31,  // may hold a variable declared in a named register
    MDES_REG_ALLOW_CLOBBER = 1u << 30, // may be named in an inline-assembly clobber list
    MDES_REG_ALLOW_OPTION = 1u << 29,  // may be named in -ffixed- and -fcall-used-
};

struct mdes_RegTableElem_t {
    const char* name;
    int32_t gnuNumber; // -1: none
    uint32_t kind;
    uint32_t number;
    uint32_t attrs;
};

inline constexpr int MDES_SPARC_REG_ROWS = 107;
extern const mdes_RegTableElem_t* const mdes_sparc_RegTable;

// Installs a register table and a zeroed usage byte per row.
void mdes_SetRegTable(const mdes_RegTableElem_t* table, int rows);
void mdes_sparc_InitRegTable();
// "%g1" or "g1"; MDES_NO_REG when no row has the name.
mdes_Reg_t mdes_GetRegByName(const char* text);
// Field lookups by kind and number; a register without a row is an internal error.
const char* mdes_GetRegName(mdes_Reg_t reg);
int mdes_GetRegGNUNumber(mdes_Reg_t reg);
bool mdes_IsRegAllowLayout(mdes_Reg_t reg);
bool mdes_IsRegAllowClobber(mdes_Reg_t reg);
void mdes_SetAllowRegUsage(mdes_Reg_t reg, unsigned value);
unsigned mdes_GetAllowRegUsage(mdes_Reg_t reg);
// The usage bytes of %in, %ln, %on and %gn.
unsigned mdes_sparc_IsAllowUseIReg(unsigned n);
unsigned mdes_sparc_IsAllowUseLReg(unsigned n);
unsigned mdes_sparc_IsAllowUseOReg(unsigned n);
unsigned mdes_sparc_IsAllowUseGReg(unsigned n);
// The allocator's default registers.
void mdes_sparc_InitRegUsage();
// The no_app_regs mode of the compile mode, then -ffixed- and -fcall-used- (user errors).
void mdes_sparc_ProcessRegUsageOptions();
void mdes_common_ProcessRegUsageOptions();
// Calling convention: which registers may carry parameters and results.
bool mdes_sparc_IsRegMayBeIncomingParam(mdes_Reg_t reg);
bool mdes_sparc_IsRegMayBeOutgoingParam(mdes_Reg_t reg);
bool mdes_sparc_IsRegMayBeIncomingResult(mdes_Reg_t reg);
bool mdes_sparc_IsRegMayBeOutgoingResult(mdes_Reg_t reg);

#endif
