// The machine description's per-name operation tables: the operand description of each irv7n
// operation name (result, fixed arguments, formats, immediate widths) and its delay class.
#ifndef VYQ_TARGET_MDES_OPERS_H
#define VYQ_TARGET_MDES_OPERS_H

#include <cstdint>

// One operand of a name's description: accepted forms (bit 14 an immediate; bits 15, 16, 18 and
// 20 address forms), the irv7n format, and the immediate's width in bits (0 no limit).
struct mdes_OperandDescr_r {
    uint32_t flags;
    uint8_t format;
    uint8_t immWidth;
};
// A name's operand description; floatMask bit n (1-3) marks argument n floating, bit 4 the result.
struct mdes_OperOperandsDescr_r {
    uint8_t hasResult;
    uint8_t fixedArgs;
    uint8_t floatMask;
    mdes_OperandDescr_r res;
    mdes_OperandDescr_r args[4];
    uint32_t firstKindsMask = 0; // register kinds the first listed operand (the result) may have
};
// An implicit access of a system register (kind 6): the bits read and the bits written.
struct mdes_ImplicitSysReg_r {
    unsigned reg;
    uint64_t useMask;
    uint64_t defMask;
};
struct mdes_OperNameAttr_r {
    uint16_t operandsDescr; // index into mdes_OperOperandsDescr
    uint8_t delayDescr;     // index into mdes_OperDelayDescr
    uint8_t notSupported;   // the current compile mode lacks the name
    uint8_t implicitCount;
    const mdes_ImplicitSysReg_r* implicitSysRegs;
};

// Rows for every irv7n operation name (the count is the same in both builds).
inline constexpr int MDES_OPER_NAMES = 1529;
extern mdes_OperNameAttr_r mdes_sparc_OperNameAttrTable[MDES_OPER_NAMES];
// The descriptions the rows point into; entry 0 describes nothing.
extern const mdes_OperOperandsDescr_r* mdes_OperOperandsDescr;

const mdes_OperOperandsDescr_r* mdes_GetOperNameOperandsDescr(unsigned name);
bool mdes_IsOperSupported(unsigned name);

// Delay descriptions: byte 0 the producer's row, byte 3 the consumer's column.
inline constexpr int MDES_DELAY_DESCRS = 40;
extern uint8_t mdes_OperDelayDescr[MDES_DELAY_DESCRS][4];
// The processor model's delay matrices: register flow (7 bytes a row), predicate-file flow
// (5 bytes a row).
struct mdes_ArchDescr_r {
    const uint8_t* rfDelays;
    const uint8_t* pfDelays;
};
extern mdes_ArchDescr_r* mdes_ArchDescr_p;
// The processor mode word (0x78 ultrasparc3, 0x70 tavel, 0x60 sorin, 0x40 sorin+), the no-FPU
// and no-application-registers flags and the code model.
struct mdes_CompileMode_r {
    uint32_t mode;
    uint32_t noFpu;
    uint32_t noAppRegs;
    uint32_t codeModel;
};
extern mdes_CompileMode_r mdes_sparc_CompileMode;
// Whether the name implicitly reads bits of `use` or writes bits of `def` of system register r.
bool mdes_IsOperDefUseSysRegImplicitly(unsigned name, unsigned r, uint64_t use, uint64_t def);

#endif
