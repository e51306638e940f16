// The machine description's per-name operation tables: the operand description of each irv7n
// operation name (result, fixed arguments, formats, immediate widths) and its delay class.
#include "target/mdes_opers.h"

// VYQ_PENDING("mdes_sparc_OperNameAttrTable"): optional, the machine description fills these
// rows when it is built; until then every name points at the empty description, and tests
// install small tables of their own.
static const mdes_OperOperandsDescr_r mdes_EmptyOperandsDescr[1] = {};

mdes_OperNameAttr_r mdes_sparc_OperNameAttrTable[MDES_OPER_NAMES];
const mdes_OperOperandsDescr_r* mdes_OperOperandsDescr = mdes_EmptyOperandsDescr;
uint8_t mdes_OperDelayDescr[MDES_DELAY_DESCRS][4];
// VYQ_PENDING("mdes_ArchDescr_p"): optional, the processor models' matrices are installed by
// the machine description; until then every delay is 0.
static const uint8_t mdes_ZeroDelays[256 * 7] = {};
static mdes_ArchDescr_r mdes_LeastArchDescr = {mdes_ZeroDelays, mdes_ZeroDelays};
mdes_ArchDescr_r* mdes_ArchDescr_p = &mdes_LeastArchDescr;
mdes_CompileMode_r mdes_sparc_CompileMode = {0x78, 0, 0, 1};

const mdes_OperOperandsDescr_r* mdes_GetOperNameOperandsDescr(unsigned name)
{
    return &mdes_OperOperandsDescr[mdes_sparc_OperNameAttrTable[name].operandsDescr];
}

bool mdes_IsOperSupported(unsigned name)
{
    return mdes_sparc_OperNameAttrTable[name].notSupported == 0;
}

bool mdes_IsOperDefUseSysRegImplicitly(unsigned name, unsigned r, uint64_t use, uint64_t def)
{
    const mdes_OperNameAttr_r& row = mdes_sparc_OperNameAttrTable[name];
    for (unsigned i = 0; i < row.implicitCount; i++) {
        const mdes_ImplicitSysReg_r& e = row.implicitSysRegs[i];
        if (e.reg == r && ((e.useMask & use) != 0 || (e.defMask & def) != 0)) return true;
    }
    return false;
}
