// The machine description's per-name operation tables: the operand description of each irv7n
// operation name (result, fixed arguments, formats, immediate widths) and its delay class.
#include "target/mdes_opers.h"

// VYQ_PENDING("mdes_sparc_OperNameAttrTable"): optional, the machine description fills these
// rows when it is built; until then every name points at the empty description, and tests
// install small tables of their own.
static const mdes_OperOperandsDescr_r mdes_EmptyOperandsDescr[1] = {};

mdes_OperNameAttr_r mdes_sparc_OperNameAttrTable[MDES_OPER_NAMES];
const mdes_OperOperandsDescr_r* mdes_OperOperandsDescr = mdes_EmptyOperandsDescr;

const mdes_OperOperandsDescr_r* mdes_GetOperNameOperandsDescr(unsigned name)
{
    return &mdes_OperOperandsDescr[mdes_sparc_OperNameAttrTable[name].operandsDescr];
}
