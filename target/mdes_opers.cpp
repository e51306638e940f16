// The machine description's SPARC operation table: per irv7n operation name the mnemonic, operand
// description, delay class, floating operands and processor models, with the delay matrices of the
// processor models, the combined operations, prefetch modes and implicit system registers.
#define VYQ_FRIMO32_PER_BUILD // rows are indexed by this build's names; frimo's rows differ
#include "target/mdes_opers.h"

#include <cstring>
#include <vector>

#include "irv7n/irv7n_opername.h"
#include "support/ice.h"
#include "support/scr.h"
#include "wuq/wuq_procflags.h"

// ---- Operand descriptions ------------------------------------------------------------------------
enum : uint32_t {
    K_IREG = 0x43A,       // integer registers, real and virtual
    K_ANYREG = 0x57E,     // any register but condition codes
    K_FREG = 0x104,       // floating registers
    K_IIMM = 0x2A443A,    // an integer register, constant, or %lo or %hm part of an address
    K_CC = 0x1880,        // condition codes and predicates
    K_CONST = 0x1FC000,   // constants only
    K_HI = (1u << 14) | (1u << 16) | (1u << 18), // a constant or the %hi or %hh part
    K_LABEL = K_IREG | (1u << 14),               // a block number, or a register to jump through
    K_TARGET = K_IREG | (1u << 15),              // an address constant or a register
    K_SYS = 1u << 6,
};
#ifdef VYQ_FRIMO32
static constexpr uint8_t PTR = 4;
#else
static constexpr uint8_t PTR = 8;
#endif

enum mdes_DescrId_t : unsigned {
#define MDES_DESCR(id, ...) id,
#include "target/mdes_sparc_descr_list.def"
    MDES_DESCR_COUNT
};

static constexpr uint8_t mdes_FloatMaskOf(mdes_OperandDescr_r res, mdes_OperandDescr_r a1,
                                          mdes_OperandDescr_r a2, mdes_OperandDescr_r a3)
{
    auto f = [](mdes_OperandDescr_r p) { return p.flags == K_FREG; };
    return (uint8_t)((f(a1) << 1) | (f(a2) << 2) | (f(a3) << 3) | (f(res) << 4));
}

#define P(kinds, fmt, imm) mdes_OperandDescr_r{kinds, fmt, imm}
#define X mdes_OperandDescr_r{0, 0, 0}
static const mdes_OperOperandsDescr_r mdes_sparc_OperandsDescr[MDES_DESCR_COUNT] = {
#define MDES_DESCR(id, result, args, res, a1, a2, a3, a4)                                          \
    {result, args, mdes_FloatMaskOf(res, a1, a2, a3), res, {a1, a2, a3, a4}, res.flags},
#include "target/mdes_sparc_descr_list.def"
};
#undef P
#undef X

const mdes_OperOperandsDescr_r* mdes_OperOperandsDescr = mdes_sparc_OperandsDescr;

const uint8_t mdes_OperFloatOperandsDescr[MDES_FLOAT_DESCRS] = {
    0xFF, 0x00, 0x02, 0x04, 0x08, 0x10, 0x06, 0x0C, 0x18,
    0x0A, 0x12, 0x14, 0x0E, 0x1C, 0x1A, 0x16, 0x1E,
};

static uint8_t mdes_FindFloatDescr(uint8_t mask)
{
    for (int i = 1; i < MDES_FLOAT_DESCRS; i++)
        if (mdes_OperFloatOperandsDescr[i] == mask) return (uint8_t)i;
    VYQ_ICE("floating operands without a description");
    return 0;
}

// ---- Delays ---------------------------------------------------------------------------------------
uint8_t mdes_OperDelayDescr[MDES_DELAY_DESCRS][4] = {
    {0, 0, 0, 0},  {1, 1, 0, 2},  {2, 1, 0, 2},  {2, 1, 1, 2},  {2, 1, 5, 2},  {3, 1, 5, 2},
    {3, 1, 1, 2},  {5, 1, 0, 2},  {5, 2, 0, 2},  {5, 1, 5, 2},  {6, 2, 0, 2},  {4, 1, 0, 2},
    {7, 3, 0, 2},  {7, 1, 5, 2},  {8, 3, 0, 2},  {9, 3, 5, 2},  {10, 1, 1, 2}, {10, 3, 3, 2},
    {11, 3, 3, 2}, {13, 3, 0, 2}, {14, 3, 0, 2}, {14, 1, 0, 2}, {15, 3, 0, 2}, {16, 3, 0, 2},
    {17, 3, 0, 2}, {18, 3, 0, 2}, {19, 3, 0, 2}, {1, 1, 0, 2},  {2, 3, 0, 2},  {1, 3, 0, 3},
    {1, 0, 0, 3},  {1, 1, 0, 1},  {2, 1, 0, 1},  {2, 1, 0, 0},  {2, 1, 0, 2},  {3, 0, 0, 0},
    {6, 1, 0, 2},  {2, 2, 0, 2},  {4, 2, 0, 0},  {0, 1, 0, 2},
};

static constexpr uint8_t mdes_SparcV9RFDelay[MDES_RF_ROWS * MDES_RF_COLS] = {
    0, 0,  0,  0,  0,  0,  255, 0, 1,  1,  1,  1,  1,  1,  0, 1,  1,  1,  1,  1,  1,
    0, 3,  3,  3,  3,  0,  3,   0, 2,  2,  2,  2,  2,  2,  0, 4,  4,  4,  4,  4,  4,
    0, 5,  5,  5,  5,  5,  5,   0, 6,  6,  6,  6,  6,  6,  0, 11, 11, 11, 11, 11, 11,
    0, 1,  1,  1,  1,  1,  1,   0, 5,  5,  5,  5,  5,  5,  0, 1,  1,  1,  1,  1,  1,
    0, 1,  1,  1,  1,  1,  1,   0, 10, 10, 1,  6,  5,  1,  0, 5,  5,  5,  5,  5,  5,
    0, 13, 13, 13, 13, 13, 13,  0, 17, 17, 17, 17, 17, 17, 0, 18, 18, 18, 18, 18, 18,
    0, 24, 24, 24, 24, 24, 24,  0, 1,  1,  1,  1,  1,  255, 0, 0, 0,  0,  0,  0,  0,
};
// sorin+ differs in rows 4, 5, 6, 9 and 10.
static constexpr auto mdes_MakeSorinPlusRFDelay()
{
    struct Table {
        uint8_t d[MDES_RF_ROWS * MDES_RF_COLS];
    } t{};
    for (int i = 0; i < MDES_RF_ROWS * MDES_RF_COLS; i++)
        t.d[i] = mdes_SparcV9RFDelay[i];
    const int rows[] = {4, 5, 6, 9, 10};
    const uint8_t values[] = {1, 3, 3, 2, 8};
    for (int k = 0; k < 5; k++)
        for (int c = 1; c < MDES_RF_COLS; c++)
            t.d[rows[k] * MDES_RF_COLS + c] = values[k];
    return t;
}
static constexpr auto mdes_SparcSorinPlusRFDelay = mdes_MakeSorinPlusRFDelay();

static const uint8_t mdes_SparcPFDelayFlow[MDES_PF_ROWS * MDES_PF_COLS] = {
    0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 2, 2, 2, 0, 0, 1, 1, 1, 1};
static const uint8_t mdes_SparcSorinPlusPFDelayFlow[MDES_PF_ROWS * MDES_PF_COLS] = {
    0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1};
static const uint8_t mdes_ItanPFDelayOutput[MDES_OUT_CLASSES * MDES_OUT_CLASSES] = {
    0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1};
static const uint8_t mdes_SparcCTDelayFlow[21] = {0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0,
                                                  1, 0, 1, 1, 0, 1, 1, 0, 0, 0};
static const uint8_t mdes_SparcCTDelayAnti[21] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0,
                                                  1, 1, 0, 0, 0, 0, 0, 1, 0, 0};
static const uint8_t mdes_SparcCTDelayOutput[49] = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1,
    1, 4, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
static const uint8_t mdes_SparcControlDelay[13 * 13] = {
    0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, /**/ 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, /**/ 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, /**/ 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /**/ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1,
    0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, /**/ 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1,
};

// Until mdes_sparc_InitOperTable runs every delay is 0.
static const uint8_t mdes_ZeroDelays[MDES_RF_ROWS * MDES_RF_COLS] = {};
static mdes_ArchDescr_r mdes_LeastArchDescr = {mdes_ZeroDelays, mdes_ZeroDelays, mdes_ZeroDelays,
                                               mdes_ZeroDelays, mdes_ZeroDelays, mdes_ZeroDelays,
                                               mdes_ZeroDelays, 0, 0};
static mdes_ArchDescr_r mdes_ArchDescr;
mdes_ArchDescr_r* mdes_ArchDescr_p = &mdes_LeastArchDescr;

unsigned mdes_GetRFDelay(unsigned row, unsigned column)
{
    VYQ_CHECK(row < MDES_RF_ROWS && column < MDES_RF_COLS, "register-flow delay out of range");
    return mdes_ArchDescr_p->rfDelays[row * MDES_RF_COLS + column];
}

unsigned mdes_GetPFDelay(unsigned row, unsigned column)
{
    VYQ_CHECK(row < MDES_PF_ROWS && column < MDES_PF_COLS, "predicate-flow delay out of range");
    return mdes_ArchDescr_p->pfDelays[row * MDES_PF_COLS + column];
}

unsigned mdes_GetOutputDelay(unsigned row, unsigned column)
{
    VYQ_CHECK(row < MDES_OUT_CLASSES && column < MDES_OUT_CLASSES, "output delay out of range");
    return mdes_ArchDescr_p->outDelays[row * MDES_OUT_CLASSES + column];
}

// ---- The table ------------------------------------------------------------------------------------
mdes_OperNameAttr_r mdes_sparc_OperNameAttrTable[MDES_OPER_NAMES];
static_assert(MDES_OPER_NAMES == IRV7N_OP_COUNT, "a row per operation name");

#ifdef VYQ_FRIMO32
static constexpr uint8_t DL_MULs = 7, DL_FSQRTs = 19, DL_FSQRTd = 24;
#else
static constexpr uint8_t DL_MULs = 12, DL_FSQRTs = 24, DL_FSQRTd = 25;
#endif

struct mdes_OperRow_r {
    unsigned name;
    const char* mnemonic;
    mdes_DescrId_t descr;
    uint8_t delay;
    uint16_t mask;
    uint8_t keep;
};
static const mdes_OperRow_r mdes_sparc_OperRows[] = {
#define MDES_OPER(name, mnemonic, descr, delay, mask, keep)                                        \
    {IRV7N_OP_##name, mnemonic, descr, delay, mask, keep},
#include "target/mdes_sparc_oper_list.def"
};

static void mdes_SetRow(const mdes_OperRow_r& r)
{
    mdes_OperNameAttr_r& row = mdes_sparc_OperNameAttrTable[r.name];
    row.mnemonic = r.mnemonic;
    row.operandsDescr = (uint16_t)r.descr;
    row.delayDescr = r.delay;
    row.floatDescr = mdes_FindFloatDescr(mdes_sparc_OperandsDescr[r.descr].floatMask);
    row.procMask = r.mask;
    row.predKeep = r.keep;
}

#ifdef VYQ_FRIMO32
// frimo expands the 64-bit forms and addresses memory through its 32-bit-address forms.
static const unsigned mdes_Frimo32Expanded[] = {
#define N(x) IRV7N_OP_##x
    N(ADDd), N(SUBd), N(MULd), N(SDIVs), N(SDIVd), N(UDIVs), N(UDIVd), N(ANDd), N(ORd), N(XORd),
    N(ANDNd), N(ORNd), N(XORNd), N(SHLd), N(SHRd), N(SARd), N(SARxts), N(SHRxts), N(FS2SID),
    N(FS2UID), N(FD2ID), N(ID2FD), N(MOVd), N(MOVRd), N(MOVRNd), N(MOVRLd), N(MOVRLEd),
    N(MOVRGd), N(MOVRGEd), N(MOVNEd), N(MOVEd), N(MOVGd), N(MOVLEd), N(MOVGEd), N(MOVLd),
    N(MOVGUd), N(MOVLEUd), N(MOVCCd), N(MOVCSd), N(MOVPOSd), N(MOVNEGd), N(MOVFUd), N(MOVFUGd),
    N(MOVFLd), N(MOVFLGd), N(MOVFEd), N(MOVFEd_2), N(MOVFUEd), N(MOVFUGEd), N(MOVFLEd),
    N(MOVFOd), N(ADDCCd), N(SUBCCd), N(ANDCCd), N(ORCCd), N(CMPBd), N(CMPEd), N(CMPBEd),
    N(CMPLd), N(CMPLEd), N(CMPd), N(LZCNT), N(LDXA), N(STXA), N(LDXAA), N(STXAA), N(LDB),
    N(LDH), N(LDW), N(LDD), N(SLDB), N(SLDH), N(SLDW), N(FLDW), N(FLDD), N(STB), N(STH), N(STW),
    N(STD), N(FSTW), N(FSTD),
};
static const mdes_OperRow_r mdes_Frimo32Rows[] = {
    {N(LDGDB), "ldub", LD_S, 5, 127, 0},   {N(LDGDH), "lduh", LD_S, 5, 127, 0},
    {N(LDGDW), "ld", LD_S, 5, 127, 0},     {N(LDGDD), "ldd", LD_D, 5, 127, 0},
    {N(SLDGDB), "ldsb", LD_S, 5, 127, 0},  {N(SLDGDH), "ldsh", LD_S, 5, 127, 0},
    {N(SLDGDW), "ldsw", LD_S, 5, 127, 0},  {N(FLDGDW), "ld", FLD_S, 5, 127, 0},
    {N(FLDGDD), "ldd", FLD_D, 5, 127, 0},  {N(STGDB), "stb", ST_S, 2, 127, 0},
    {N(STGDH), "sth", ST_S, 2, 127, 0},    {N(STGDW), "st", ST_S, 2, 127, 0},
    {N(STGDD), "std", ST_D, 2, 127, 0},    {N(FSTGDW), "st", FST_S, 2, 127, 0},
    {N(FSTGDD), "std", FST_D, 2, 127, 0},  {N(LDGDQ), nullptr, EMPTY, 0, 0, 0},
    {N(FLDGDQ), nullptr, EMPTY, 0, 0, 0},  {N(STGDQ), nullptr, EMPTY, 0, 0, 0},
    {N(FSTGDQ), nullptr, EMPTY, 0, 0, 0},  {N(FS2SIS), "movstosw", F2I_S, 7, 96, 0},
    {N(FS2UIS), "movstouw", F2I_S, 7, 96, 0}, {N(SDIVys), "sdiv", ALU_S, 25, 127, 0},
    {N(UDIVys), "udiv", ALU_S, 25, 127, 0},
};

static void mdes_ApplyFrimo32Rows()
{
    for (unsigned name : mdes_Frimo32Expanded) {
        mdes_sparc_OperNameAttrTable[name].mnemonic = nullptr;
        mdes_sparc_OperNameAttrTable[name].procMask = 0;
    }
    for (const mdes_OperRow_r& r : mdes_Frimo32Rows)
        mdes_SetRow(r);
    if (scr_GetBoolOptionWithDefault("sparc_performance", 0) != 0)
        mdes_SetRow({N(MOVd), "mov", MOV_D, 1, 126, 0});
#undef N
}
#endif

void mdes_sparc_InitOperTable()
{
    std::memset(mdes_sparc_OperNameAttrTable, 0, sizeof mdes_sparc_OperNameAttrTable);
    for (const mdes_OperRow_r& r : mdes_sparc_OperRows)
        mdes_SetRow(r);
#ifdef VYQ_FRIMO32
    mdes_ApplyFrimo32Rows();
#endif
    uint32_t code = mdes_sparc_CompileMode.mode;
    for (mdes_OperNameAttr_r& row : mdes_sparc_OperNameAttrTable)
        row.notSupported = (row.procMask & code) != code;

    bool sorin_plus = (code & ~(uint32_t)MDES_PROC_SORINPLUS) == 0;
    mdes_ArchDescr = {sorin_plus ? mdes_SparcSorinPlusRFDelay.d : mdes_SparcV9RFDelay,
                      sorin_plus ? mdes_SparcSorinPlusPFDelayFlow : mdes_SparcPFDelayFlow,
                      mdes_ItanPFDelayOutput,
                      mdes_SparcCTDelayFlow,
                      mdes_SparcCTDelayAnti,
                      mdes_SparcCTDelayOutput,
                      mdes_SparcControlDelay,
                      0,
                      0};
    mdes_ArchDescr_p = &mdes_ArchDescr;
}

void mdes_sparc_Init() { mdes_sparc_InitOperTable(); }

const mdes_OperOperandsDescr_r* mdes_GetOperNameOperandsDescr(unsigned name)
{
    return &mdes_OperOperandsDescr[mdes_sparc_OperNameAttrTable[name].operandsDescr];
}

bool mdes_IsOperSupported(unsigned name)
{
    return mdes_sparc_OperNameAttrTable[name].notSupported == 0;
}

const char* mdes_GetOperMnemonic(unsigned name) { return mdes_sparc_OperNameAttrTable[name].mnemonic; }

// ---- Combined operations and prefetch modes -------------------------------------------------------
struct mdes_CombOper_r {
    const char* mnemonic;
    unsigned first;
    unsigned second;
};
static const mdes_CombOper_r mdes_sparc_CombOpers[] = {
    {"fmadds", IRV7N_OP_FMULs, IRV7N_OP_FADDs},    {"fmaddd", IRV7N_OP_FMULd, IRV7N_OP_FADDd},
    {"fnmadds", IRV7N_OP_FMULs, IRV7N_OP_FRADDs},  {"fnmaddd", IRV7N_OP_FMULd, IRV7N_OP_FRADDd},
    {"pfmadds", IRV7N_OP_PFMULS, IRV7N_OP_PFADDS}, {"pfnmadds", IRV7N_OP_PFMULS, IRV7N_OP_PFRADDS},
    {"fmsubs", IRV7N_OP_FMULs, IRV7N_OP_FSUBs},    {"fmsubd", IRV7N_OP_FMULd, IRV7N_OP_FSUBd},
    {"fnmsubs", IRV7N_OP_FMULs, IRV7N_OP_FRSUBs},  {"fnmsubd", IRV7N_OP_FMULd, IRV7N_OP_FRSUBd},
    {"pfmsubs", IRV7N_OP_PFMULS, IRV7N_OP_PFSUBS}, {"pfnmsubs", IRV7N_OP_PFMULS, IRV7N_OP_PFRSUBS},
};

const char* mdes_sparc_GetCombOperStrName(unsigned first, unsigned second)
{
    for (const mdes_CombOper_r& c : mdes_sparc_CombOpers)
        if (c.first == first && c.second == second) return c.mnemonic;
    return nullptr;
}

bool mdes_sparc_DecodeCompOperName(const char* text, unsigned* first, unsigned* second)
{
    for (const mdes_CombOper_r& c : mdes_sparc_CombOpers) {
        if (std::strcmp(c.mnemonic, text) == 0) {
            *first = c.first;
            *second = c.second;
            return true;
        }
    }
    return false;
}

static const char* const mdes_sparc_PrefetchModes[32] = {
    "#n_reads", "#one_read", "#n_writes", "#one_write", "#page", "5", "6", "7", "8", "9", "10",
    "11", "12", "13", "14", "15", "#invalidate", "#unified", "18", "19", "#n_reads_strong",
    "#one_read_strong", "#n_writes_strong", "#one_write_strong", "24", "25", "26", "27", "28",
    "29", "30", "31",
};

const char* mdes_sparc_GetOperPrefetchModeStrByVal(unsigned code)
{
    VYQ_CHECK(code < 32, "prefetch code out of range");
    return mdes_sparc_PrefetchModes[code];
}

// ---- Implicit system registers --------------------------------------------------------------------
enum : unsigned { MDES_SYS_Y = 0, MDES_SYS_GSR = 1, MDES_SYS_ASI = 2, MDES_SYS_CCR = 3, MDES_SYS_FSR = 4 };
static constexpr uint64_t MDES_ALL = ~0ull;
static constexpr uint64_t MDES_FCC = 0x3F00000C00ull;

// The units of each name; a row points at its name's units.
static std::vector<mdes_ImplicitSysReg_r>* mdes_ImplicitSysRegTable;

void mdes_InitReg()
{
    if (mdes_ImplicitSysRegTable == nullptr)
        mdes_ImplicitSysRegTable = new std::vector<mdes_ImplicitSysReg_r>[MDES_OPER_NAMES];
}

void mdes_FinishReg()
{
    if (mdes_ImplicitSysRegTable == nullptr) return;
    for (int n = 0; n < MDES_OPER_NAMES; n++) {
        mdes_sparc_OperNameAttrTable[n].implicitCount = 0;
        mdes_sparc_OperNameAttrTable[n].implicitSysRegs = nullptr;
    }
    delete[] mdes_ImplicitSysRegTable;
    mdes_ImplicitSysRegTable = nullptr;
}

void mdes_AddImplicitSysRegToOperName(unsigned name, unsigned reg, uint64_t read_mask,
                                      uint64_t write_mask)
{
    VYQ_CHECK(mdes_ImplicitSysRegTable != nullptr, "implicit registers not initialised");
    VYQ_CHECK(name < (unsigned)MDES_OPER_NAMES - 1, "operation name out of range");
    std::vector<mdes_ImplicitSysReg_r>& units = mdes_ImplicitSysRegTable[name];
    units.push_back({reg, read_mask, write_mask});
    mdes_sparc_OperNameAttrTable[name].implicitCount = (unsigned)units.size();
    mdes_sparc_OperNameAttrTable[name].implicitSysRegs = units.data();
}

static void mdes_AddRange(unsigned first, unsigned last, unsigned reg, uint64_t read_mask,
                          uint64_t write_mask)
{
    for (unsigned n = first; n <= last; n++)
        mdes_AddImplicitSysRegToOperName(n, reg, read_mask, write_mask);
}

void mdes_sparc_InitImplicitSysRegTable(const void* proc)
{
#define N(x) IRV7N_OP_##x
    mdes_FinishReg();
    mdes_InitReg();
#ifdef VYQ_FRIMO32
    for (unsigned n : {N(SDIVs), N(UDIVs)})
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_Y, 0, MDES_ALL);
    for (unsigned n : {N(SDIVys), N(UDIVys)})
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_Y, MDES_ALL, 0);
    for (unsigned n : {N(MULd), N(UMULHs), N(SMULHs), N(SMODs), N(UMODs)})
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_Y, 0, MDES_ALL);
    for (unsigned n : {N(SHLd), N(SHRd), N(SARd), N(ADDd), N(SUBd)})
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_CCR, 0, MDES_ALL);
#endif
    for (unsigned n : {N(UMULX), N(MULs)})
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_Y, 0, MDES_ALL);
    for (unsigned n : {N(ADDfw), N(SUBfw)})
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_CCR, 0, MDES_ALL);
    mdes_AddRange(N(ADDCCs), N(MOVCRd), MDES_SYS_CCR, 0, MDES_ALL);
    for (unsigned n : {N(ADDfh), N(SUBfh), N(ADDXs), N(SUBXs)})
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_CCR, MDES_ALL, 0);
    mdes_AddRange(N(LDSBAA), N(FSTDAA), MDES_SYS_ASI, MDES_ALL, 0);
    mdes_AddImplicitSysRegToOperName(N(ALIGN_DATA), MDES_SYS_GSR, 0x7, 0);
    for (unsigned n : {N(ALIGN_ADDR), N(ALIGN_ADDRL)})
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_GSR, 0, 0x7);
    for (unsigned n : {N(PACK16), N(PACK32), N(PACKFIX), N(EXPAND)})
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_GSR, 0xF8, 0);
    mdes_AddImplicitSysRegToOperName(N(BSHUFFLE), MDES_SYS_GSR, 0xFFFFFFFF00000000ull, 0);
    mdes_AddImplicitSysRegToOperName(N(BMASK), MDES_SYS_GSR, 0, 0xFFFFFFFF00000000ull);
    mdes_AddRange(N(CMPOs), N(CMPANDLEd), MDES_SYS_CCR, 0, MDES_ALL);
    mdes_AddRange(N(FCMPs), N(FCMPODd), MDES_SYS_FSR, 0, MDES_FCC);
    mdes_AddRange(N(MOVNEs), N(MOVNEGd), MDES_SYS_CCR, MDES_ALL, 0);
    mdes_AddRange(N(FMOVNEs), N(FMOVNEGd), MDES_SYS_CCR, MDES_ALL, 0);
    mdes_AddRange(N(MOVFUs), N(MOVFOd), MDES_SYS_FSR, MDES_FCC, 0);
    mdes_AddRange(N(FMOVFUs), N(FMOVFOd), MDES_SYS_FSR, MDES_FCC, 0);
    for (unsigned n : {N(MERGEs), N(MERGEd), N(MERGEq)}) {
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_CCR, MDES_ALL, 0);
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_CCR, 0, MDES_ALL);
        mdes_AddImplicitSysRegToOperName(n, MDES_SYS_FSR, MDES_FCC, 0);
    }
    mdes_AddRange(N(EDGEB), N(EDGEWL), MDES_SYS_CCR, 0, MDES_ALL);
    if (proc != nullptr && wuq_IsProcFEnvAccess(proc)) {
        auto add_env = [](unsigned n) {
            mdes_AddImplicitSysRegToOperName(n, MDES_SYS_FSR, 0xC0000000ull, 0);
            mdes_AddImplicitSysRegToOperName(n, MDES_SYS_GSR, 0x6000000ull, 0);
        };
        for (unsigned n = N(FADDs); n <= N(IDTOFX); n++)
            add_env(n);
        for (unsigned n = N(FCMPs); n <= N(FCMPODd); n++)
            add_env(n);
        add_env(N(CFs));
        add_env(N(CFd));
    }
#undef N
}

unsigned mdes_GetOperNameImplicitSysRegsList(unsigned name, const mdes_ImplicitSysReg_r** units)
{
    const mdes_OperNameAttr_r& row = mdes_sparc_OperNameAttrTable[name];
    *units = row.implicitCount != 0 ? row.implicitSysRegs : nullptr;
    return row.implicitCount;
}

void mdes_GetListUnitImplicitSysRegsInfo(const mdes_ImplicitSysReg_r* unit,
                                         mdes_ImplicitSysRegInfo_t* info)
{
    info->reg = ((uint64_t)IRV7N_OPND_SYSTEM << 32) | unit->reg;
    info->readMask = unit->useMask;
    info->writeMask = unit->defMask;
}

void mdes_GetOperNameReadWriteAttrSysReg(unsigned name, unsigned* reads, unsigned* writes,
                                         unsigned reg)
{
    *reads = 0;
    *writes = 0;
    const mdes_OperNameAttr_r& row = mdes_sparc_OperNameAttrTable[name];
    for (unsigned i = 0; i < row.implicitCount; i++) {
        const mdes_ImplicitSysReg_r& u = row.implicitSysRegs[i];
        if (u.reg != reg) continue;
        if (u.useMask != 0) *reads = 1;
        if (u.defMask != 0) *writes = 1;
    }
}

bool mdes_IsOperDefUseSysRegImplicitly(unsigned name, int reg, uint64_t read_bits,
                                       uint64_t write_bits)
{
    const mdes_OperNameAttr_r& row = mdes_sparc_OperNameAttrTable[name];
    for (unsigned i = 0; i < row.implicitCount; i++) {
        const mdes_ImplicitSysReg_r& u = row.implicitSysRegs[i];
        if (reg != -1 && u.reg != (unsigned)reg) continue;
        if ((u.defMask & write_bits) != 0 || (u.useMask & read_bits) != 0) return true;
    }
    return false;
}

bool mdes_IsOperOnlyDefUseSysFloatRegsImplicitly(unsigned name)
{
    const mdes_OperNameAttr_r& row = mdes_sparc_OperNameAttrTable[name];
    for (unsigned i = 0; i < row.implicitCount; i++)
        if (row.implicitSysRegs[i].reg != MDES_SYS_GSR && row.implicitSysRegs[i].reg != MDES_SYS_FSR)
            return false;
    return true;
}
