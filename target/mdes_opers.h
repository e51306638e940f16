// The machine description's SPARC operation table: per irv7n operation name the mnemonic, operand
// description, delay class, floating operands and processor models, with the delay matrices of the
// processor models, the combined operations, prefetch modes and implicit system registers.
#ifndef VYQ_TARGET_MDES_OPERS_H
#define VYQ_TARGET_MDES_OPERS_H

#include <cstdint>

#include "target/mdes.h"

// One operand position of a description: the operand kinds it accepts (bit k: kind k; bit 14 an
// immediate, bits 15-20 address forms), the irv7n format in bytes, and the width in bits of a
// constant it encodes directly (0: not limited here).
struct mdes_OperandDescr_r {
    uint32_t flags;
    uint8_t format;
    uint8_t immWidth;
};
// A description: whether position 0 is a result, the fixed argument count, the floating
// positions (bit n for argument n, bit 4 the result), the result and the arguments, and the
// result's kinds once more (the latency queries read it).
struct mdes_OperOperandsDescr_r {
    uint8_t hasResult;
    uint8_t fixedArgs;
    uint8_t floatMask;
    mdes_OperandDescr_r res;
    mdes_OperandDescr_r args[4];
    uint32_t firstKindsMask = 0;
};
// An implicit access of system register `reg` (kind 6, by number): the bits read and written.
struct mdes_ImplicitSysReg_r {
    unsigned reg;
    uint64_t useMask;
    uint64_t defMask;
};
// The same as a caller receives it: the register as kind 6 in the high and the number in the low
// 32 bits, the read mask and the write mask.
struct mdes_ImplicitSysRegInfo_t {
    uint64_t reg;
    uint64_t readMask;
    uint64_t writeMask;
};
// A row of the table; rows of names that have none stay zero.
struct mdes_OperNameAttr_r {
    const char* mnemonic;
    uint16_t operandsDescr; // index into mdes_OperOperandsDescr
    uint8_t delayDescr;     // index into mdes_OperDelayDescr
    uint8_t floatDescr;     // index into mdes_OperFloatOperandsDescr
    uint16_t procMask;      // processor-code bits for which the operation exists
    uint8_t predKeep;       // the predicate phases never make the operation unconditional
    uint8_t notSupported;   // the current compile mode lacks the name (from procMask)
    unsigned implicitCount;
    const mdes_ImplicitSysReg_r* implicitSysRegs;
};

// Rows for every irv7n operation name (the count is the same in both builds).
inline constexpr int MDES_OPER_NAMES = 1529;
extern mdes_OperNameAttr_r mdes_sparc_OperNameAttrTable[MDES_OPER_NAMES];
// The descriptions the rows point into; entry 0 describes nothing.
extern const mdes_OperOperandsDescr_r* mdes_OperOperandsDescr;
inline constexpr int MDES_FLOAT_DESCRS = 17;
extern const uint8_t mdes_OperFloatOperandsDescr[MDES_FLOAT_DESCRS];

const mdes_OperOperandsDescr_r* mdes_GetOperNameOperandsDescr(unsigned name);
// Whether the compile mode's processor has the operation.
bool mdes_IsOperSupported(unsigned name);
// Null for names printed by their own routines or replaced before printing.
const char* mdes_GetOperMnemonic(unsigned name);

// Delay descriptions: byte 0 the producer's row of the register-flow and predicate-flow matrices
// and its output-delay class (0-3 for every name whose result may be a predicate or condition
// code), byte 1 the transfer kind, byte 2 unread, byte 3 the consumer's column.
inline constexpr int MDES_DELAY_DESCRS = 40;
extern uint8_t mdes_OperDelayDescr[MDES_DELAY_DESCRS][4];
// The processor model's delay tables: register flow (21 rows of 7), predicate flow (20), output
// (4 by 4), control-transfer flow (21), anti (21) and output (7 by 7), control (13 by 13), and two
// words set to 0.
struct mdes_ArchDescr_r {
    const uint8_t* rfDelays;
    const uint8_t* pfDelays;
    const uint8_t* outDelays = nullptr;
    const uint8_t* ctFlowDelays = nullptr;
    const uint8_t* ctAntiDelays = nullptr;
    const uint8_t* ctOutDelays = nullptr;
    const uint8_t* controlDelays = nullptr;
    uint32_t word0 = 0;
    uint32_t word1 = 0;
};
extern mdes_ArchDescr_r* mdes_ArchDescr_p;
inline constexpr int MDES_RF_ROWS = 21, MDES_RF_COLS = 7, MDES_PF_ROWS = 4, MDES_PF_COLS = 5;
inline constexpr int MDES_OUT_CLASSES = 4;
// Matrix lookups; an index outside the matrix is an internal error.
unsigned mdes_GetRFDelay(unsigned row, unsigned column);
unsigned mdes_GetPFDelay(unsigned row, unsigned column);
unsigned mdes_GetOutputDelay(unsigned row, unsigned column);

// Fills the table for the compile mode and installs the delay tables of its processor model.
void mdes_sparc_Init();
void mdes_sparc_InitOperTable();

// Combined multiply-add operations: the mnemonic of the pair (null when none), and the pair of a
// mnemonic (false when none).
const char* mdes_sparc_GetCombOperStrName(unsigned first, unsigned second);
bool mdes_sparc_DecodeCompOperName(const char* text, unsigned* first, unsigned* second);
// The text of a prefetch function code 0-31.
const char* mdes_sparc_GetOperPrefetchModeStrByVal(unsigned code);

// Implicit system registers, filled per procedure (floating-environment access adds the rounding
// bits) and emptied when the procedure is done.
void mdes_InitReg();
void mdes_sparc_InitImplicitSysRegTable(const void* proc);
void mdes_FinishReg();
void mdes_AddImplicitSysRegToOperName(unsigned name, unsigned reg, uint64_t read_mask,
                                      uint64_t write_mask);
// The name's units and their count (null and 0 when none).
unsigned mdes_GetOperNameImplicitSysRegsList(unsigned name, const mdes_ImplicitSysReg_r** units);
void mdes_GetListUnitImplicitSysRegsInfo(const mdes_ImplicitSysReg_r* unit,
                                         mdes_ImplicitSysRegInfo_t* info);
// Whether the name reads or writes any bit of system register `reg`.
void mdes_GetOperNameReadWriteAttrSysReg(unsigned name, unsigned* reads, unsigned* writes,
                                         unsigned reg);
// Whether the name reads a bit of `read_bits` or writes a bit of `write_bits` of system register
// `reg` (-1: any system register).
bool mdes_IsOperDefUseSysRegImplicitly(unsigned name, int reg, uint64_t read_bits,
                                       uint64_t write_bits);
// Whether every implicit register of the name is %gsr or %fsr (also when it has none).
bool mdes_IsOperOnlyDefUseSysFloatRegsImplicitly(unsigned name);

#endif
