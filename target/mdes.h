// The SPARC machine description's entry and target settings: initialisation order, the compile
// mode (processor model, no-FPU, application registers, code model), frame sizes and memory figures.
#ifndef VYQ_TARGET_MDES_H
#define VYQ_TARGET_MDES_H

#include <cstdint>

// Processor codes: a model that can do more has fewer bits.
enum mdes_ProcCode_t : uint32_t {
    MDES_PROC_ULTRASPARC3 = 0x78,
    MDES_PROC_TAVEL = 0x70,
    MDES_PROC_SORIN = 0x60,
    MDES_PROC_SORINPLUS = 0x40,
};

// The compile mode: word 1 the processor code, word 2 no_fpu; frimo64: word 3 no_app_regs, word 4
// the code model (1 medlow, 3 medany); frimo: word 3 no_integer_ldd_std, word 4 no_app_regs. Read
// the per-build words through the getters below.
struct mdes_CompileMode_r {
    uint32_t mode;
    uint32_t noFpu;
    uint32_t word3;
    uint32_t word4;
};
extern mdes_CompileMode_r mdes_sparc_CompileMode;
bool mdes_sparc_IsNoAppRegs();
// frimo only; frimo64 answers false.
bool mdes_sparc_IsNoIntegerLddStd();
// frimo64 only; frimo answers 0.
unsigned mdes_sparc_GetCodeModel();

// Register table, default register usage, compile mode, register options (user errors).
void mdes_InitOptions();
void mdes_sparc_InitOptions();
// Reads "cpu_internal", "no_fpu", "no_app_regs" (frimo: "no_integer_ldd_std") and "cmodel".
void mdes_sparc_InitCompileMode();
// Builds the operation table for the compile mode.
void mdes_Init();
// Nothing to do.
void mdes_Finish();

// The frame actually allocated for a frame of `size` bytes.
int64_t mdes_sparc_GetCorrectedStackRealSize(int64_t size);
unsigned mdes_GetCacheL2Size();
unsigned mdes_GetCacheL2LineSize();
unsigned mdes_GetCacheL2LineNum();
unsigned mdes_GetIBBankSize();
unsigned mdes_GetMAUSize();
// Option "MAUdelay", default 30 and 178.
int mdes_GetMAUDelayTimeL1();
int mdes_GetMAUDelayTimeL2();
// Limits of inline memory copies and fills.
unsigned mdes_GetMemcpyMaxSerialItersNum();
unsigned mdes_GetMemsetMaxSerialItersNum();
bool mdes_IsAtomicSupported(unsigned size, unsigned align);

#endif
