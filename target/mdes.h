// The SPARC machine description: processor model, memory model, register options and the
// target's timing figures.
#ifndef VYQ_TARGET_MDES_H
#define VYQ_TARGET_MDES_H

// Reads the description's options: the processor model ("cpu_internal"), the memory model and
// the register options.  Called once, after the command line is parsed.
void mdes_InitOptions();
void mdes_Init();
// Nothing to do.
void mdes_Finish();
// Clears the table of implicit system registers and frees its list pool.
void mdes_FinishReg();
// The memory access unit delay of a level-2 access: option "MAUdelay", default 178.
int mdes_GetMAUDelayTimeL2();

#endif
