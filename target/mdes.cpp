// The SPARC machine description: processor model, memory model, register options and the
// target's timing figures.
#include "target/mdes.h"

#include "support/pending.h"
#include "support/scr.h"

// VYQ_PENDING("mdes_InitOptions"): the machine description that keeps the processor model, the
// memory model and the register options is not built yet, and nothing reads them before it is;
// the options stay in the store, where the description will read them.
void mdes_InitOptions() {}

// VYQ_PENDING("mdes_Init"): optional, the operation table it builds is read only by the
// translation into irv7n and the code generator, which are pending themselves.
void mdes_Init() {}

void mdes_Finish() {}

void mdes_FinishReg()
{
    VYQ_PENDING("mdes_FinishReg");
}

int mdes_GetMAUDelayTimeL2()
{
    return (int)scr_GetIntOptionWithDefault("MAUdelay", 178);
}
