// The SPARC machine description's entry and target settings: initialisation order, the compile
// mode (processor model, no-FPU, application registers, code model), frame sizes and memory figures.
// VYQ_FRIMO32: the compile mode's words, the frame rule and the copy limits differ in frimo.
#include "target/mdes.h"

#include <cstring>

#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "target/mdes_opers.h"
#include "target/mdes_reg.h"

mdes_CompileMode_r mdes_sparc_CompileMode = {MDES_PROC_ULTRASPARC3, 0, 0, 1};

#ifdef VYQ_FRIMO32
bool mdes_sparc_IsNoAppRegs() { return mdes_sparc_CompileMode.word4 != 0; }
bool mdes_sparc_IsNoIntegerLddStd() { return mdes_sparc_CompileMode.word3 != 0; }
unsigned mdes_sparc_GetCodeModel() { return 0; }
#else
bool mdes_sparc_IsNoAppRegs() { return mdes_sparc_CompileMode.word3 != 0; }
bool mdes_sparc_IsNoIntegerLddStd() { return false; }
unsigned mdes_sparc_GetCodeModel() { return mdes_sparc_CompileMode.word4; }
#endif

void mdes_InitOptions() { mdes_sparc_InitOptions(); }

void mdes_sparc_InitOptions()
{
    mdes_sparc_InitRegTable();
    mdes_sparc_InitRegUsage();
    mdes_sparc_InitCompileMode();
    mdes_sparc_ProcessRegUsageOptions();
}

struct mdes_ProcName_r {
    const char* name;
    mdes_ProcCode_t code;
};
static constexpr mdes_ProcName_r mdes_ProcNames[] = {
    {"ultrasparc3", MDES_PROC_ULTRASPARC3},
    {"tavel", MDES_PROC_TAVEL},
    {"sorin", MDES_PROC_SORIN},
    {"sorin+", MDES_PROC_SORINPLUS},
};

static mdes_ProcCode_t mdes_GetProcCode(const char* cpu)
{
    if (cpu == nullptr) ui_UserError("не задан параметр --mcpu-internal"_koi8);
    for (const mdes_ProcName_r& p : mdes_ProcNames)
        if (std::strcmp(cpu, p.name) == 0) return p.code;
    ui_UserError("неизвестный параметр опции --mcpu-internal: %s"_koi8, cpu);
}

#ifdef VYQ_FRIMO32
static void mdes_InitBuildWords()
{
    if (scr_IsOptionExists("cmodel")) ui_UserError("опция -mcmodel= допустима только в режиме 64"_koi8);
    mdes_sparc_CompileMode.word3 = scr_GetBoolOptionWithDefault("no_integer_ldd_std", 1) != 0;
    mdes_sparc_CompileMode.word4 = scr_GetBoolOptionWithDefault("no_app_regs", 0) != 0;
}
#else
static uint32_t mdes_GetCodeModel()
{
    const char* model = scr_IsOptionExists("cmodel") ? scr_GetStringOption("cmodel") : "medlow";
    if (std::strcmp(model, "medlow") == 0) return 1;
    if (std::strcmp(model, "medany") == 0) return 3;
    if (std::strcmp(model, "medmid") == 0)
        ui_UserError("модель памяти \"medmid\" пока не поддерживается"_koi8);
    if (std::strcmp(model, "embmedany") == 0)
        ui_UserError("модель памяти \"embmedany\" пока не поддерживается"_koi8);
    ui_UserError("неизвестный тип модели памяти: %s. Допустимые значения: medlow, medmid, medany, "
                 "embmedany"_koi8,
                 model);
}

static void mdes_InitBuildWords()
{
    mdes_sparc_CompileMode.word3 = scr_GetBoolOptionWithDefault("no_app_regs", 0) != 0;
    mdes_sparc_CompileMode.word4 = mdes_GetCodeModel();
}
#endif

void mdes_sparc_InitCompileMode()
{
    const char* cpu = scr_IsOptionExists("cpu_internal") ? scr_GetStringOption("cpu_internal")
                                                         : nullptr;
    mdes_ProcCode_t code = mdes_GetProcCode(cpu);
    mdes_sparc_CompileMode.mode = code;
    mdes_sparc_CompileMode.noFpu = scr_GetBoolOptionWithDefault("no_fpu", 0) != 0;
    mdes_InitBuildWords();
}

void mdes_Init() { mdes_sparc_Init(); }

void mdes_Finish() {}

#ifdef VYQ_FRIMO32
static constexpr int64_t MDES_MIN_FRAME = 96;
static constexpr int64_t MDES_FRAME_ALIGN = 8;
static constexpr unsigned MDES_MEMCPY_ITERS[2] = {6, 6};
static constexpr unsigned MDES_MEMSET_ITERS[2] = {6, 6};
#else
static constexpr int64_t MDES_MIN_FRAME = 176;
static constexpr int64_t MDES_FRAME_ALIGN = 16;
static constexpr unsigned MDES_MEMCPY_ITERS[2] = {6, 8};
static constexpr unsigned MDES_MEMSET_ITERS[2] = {8, 16};
#endif

int64_t mdes_sparc_GetCorrectedStackRealSize(int64_t size)
{
    int64_t s = size != 0 ? size + 4 : 0;
    if (s < MDES_MIN_FRAME) s = MDES_MIN_FRAME;
    return (s + MDES_FRAME_ALIGN - 1) / MDES_FRAME_ALIGN * MDES_FRAME_ALIGN;
}

unsigned mdes_GetCacheL2Size() { return 0; }
unsigned mdes_GetCacheL2LineSize() { return 64; }
unsigned mdes_GetCacheL2LineNum() { return 0; }
unsigned mdes_GetIBBankSize() { return 64; }
unsigned mdes_GetMAUSize() { return 16; }
int mdes_GetMAUDelayTimeL1() { return (int)scr_GetIntOptionWithDefault("MAUdelay", 30); }
int mdes_GetMAUDelayTimeL2() { return (int)scr_GetIntOptionWithDefault("MAUdelay", 178); }

unsigned mdes_GetMemcpyMaxSerialItersNum()
{
    return MDES_MEMCPY_ITERS[scr_GetBoolOptionWithDefault("mem_expand_aggr", 0) != 0];
}

unsigned mdes_GetMemsetMaxSerialItersNum()
{
    return MDES_MEMSET_ITERS[scr_GetBoolOptionWithDefault("mem_expand_aggr", 0) != 0];
}

bool mdes_IsAtomicSupported(unsigned size, unsigned align)
{
    if (size == 1) return true;
    return (size == 2 || size == 4 || size == 8) && align >= size;
}
