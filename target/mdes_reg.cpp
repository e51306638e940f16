// The machine description's registers: the SPARC register table with names, debugger numbers and
// attributes, the allocator's per-register usage switch and the calling-convention predicates.
// VYQ_FRIMO32: the default usage and the calling convention differ in frimo.
#include "target/mdes_reg.h"

#include <cstring>
#include <string>

#include "support/ice.h"
#include "support/koi8.h"
#include "support/list.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "target/mdes.h"

enum : unsigned {
    MDES_KIND_IN_LOCAL = 3,
    MDES_KIND_OUT = 4,
    MDES_KIND_GLOBAL = 5,
    MDES_KIND_SYSTEM = 6,
    MDES_KIND_FLOAT = 8,
    MDES_KIND_CC = 12,
};

static constexpr uint32_t MDES_REG_ALL_ATTRS =
    MDES_REG_ALLOW_LAYOUT | MDES_REG_ALLOW_CLOBBER | MDES_REG_ALLOW_OPTION;

static constexpr const char* mdes_sparc_RegNames[MDES_SPARC_REG_ROWS] = {
    "%g0", "%g1", "%g2", "%g3", "%g4", "%g5", "%g6", "%g7",
    "%o0", "%o1", "%o2", "%o3", "%o4", "%o5", "%sp", "%o7",
    "%l0", "%l1", "%l2", "%l3", "%l4", "%l5", "%l6", "%l7",
    "%i0", "%i1", "%i2", "%i3", "%i4", "%i5", "%fp", "%i7",
    "%f0", "%f1", "%f2", "%f3", "%f4", "%f5", "%f6", "%f7",
    "%f8", "%f9", "%f10", "%f11", "%f12", "%f13", "%f14", "%f15",
    "%f16", "%f17", "%f18", "%f19", "%f20", "%f21", "%f22", "%f23",
    "%f24", "%f25", "%f26", "%f27", "%f28", "%f29", "%f30", "%f31",
    "%f32", "%f33", "%f34", "%f35", "%f36", "%f37", "%f38", "%f39",
    "%f40", "%f41", "%f42", "%f43", "%f44", "%f45", "%f46", "%f47",
    "%f48", "%f49", "%f50", "%f51", "%f52", "%f53", "%f54", "%f55",
    "%f56", "%f57", "%f58", "%f59", "%f60", "%f61", "%f62", "%f63",
    "%icc", "%xcc", "%fcc0", "%fcc1", "%fcc2", "%fcc3",
    "%y", "%gsr", "%asi", "%ccr", "%fsr",
};

// Row groups in table order: kind, first number, count, whether the rows have GNU numbers, and
// their attributes.
struct mdes_RegGroup_r {
    unsigned kind;
    unsigned first;
    unsigned count;
    bool gnu;
    uint32_t attrs;
};
static constexpr mdes_RegGroup_r mdes_sparc_RegGroups[] = {
    {MDES_KIND_GLOBAL, 0, 8, true, MDES_REG_ALL_ATTRS},
    {MDES_KIND_OUT, 0, 8, true, MDES_REG_ALL_ATTRS},
    {MDES_KIND_IN_LOCAL, 8, 8, true, MDES_REG_ALL_ATTRS},
    {MDES_KIND_IN_LOCAL, 0, 8, true, MDES_REG_ALL_ATTRS},
    {MDES_KIND_FLOAT, 0, 64, true, MDES_REG_ALL_ATTRS},
    {MDES_KIND_CC, 0, 6, false, MDES_REG_ALLOW_CLOBBER},
    {MDES_KIND_SYSTEM, 0, 5, false, 0},
};

static constexpr auto mdes_sparc_MakeRegTable()
{
    struct Table {
        mdes_RegTableElem_t rows[MDES_SPARC_REG_ROWS];
    } t{};
    int row = 0;
    for (const mdes_RegGroup_r& g : mdes_sparc_RegGroups) {
        for (unsigned i = 0; i < g.count; i++, row++)
            t.rows[row] = {mdes_sparc_RegNames[row], g.gnu ? row : -1, g.kind, g.first + i, g.attrs};
    }
    return t;
}
static constexpr auto mdes_sparc_RegTableRows = mdes_sparc_MakeRegTable();
static_assert(mdes_sparc_RegTableRows.rows[MDES_SPARC_REG_ROWS - 1].kind == MDES_KIND_SYSTEM,
              "the groups fill the whole table");

const mdes_RegTableElem_t* const mdes_sparc_RegTable = mdes_sparc_RegTableRows.rows;

// The installed table, its usage bytes, and the row of each kind and number (-1 none).
static constexpr unsigned MDES_MAX_KINDS = 16;
static constexpr unsigned MDES_MAX_NUMBERS = 64;
static const mdes_RegTableElem_t* mdes_RegTable;
static int mdes_RegTableRows;
static unsigned char* mdes_RegUsageTable;
static int16_t mdes_RegRowIndex[MDES_MAX_KINDS][MDES_MAX_NUMBERS];

void mdes_SetRegTable(const mdes_RegTableElem_t* table, int rows)
{
    mdes_RegTable = table;
    mdes_RegTableRows = rows;
    delete[] mdes_RegUsageTable;
    mdes_RegUsageTable = new unsigned char[(size_t)rows]();
    for (auto& kind : mdes_RegRowIndex)
        for (int16_t& row : kind)
            row = -1;
    for (int i = rows - 1; i >= 0; i--) {
        VYQ_CHECK(table[i].kind < MDES_MAX_KINDS && table[i].number < MDES_MAX_NUMBERS,
                  "register table row out of range");
        mdes_RegRowIndex[table[i].kind][table[i].number] = (int16_t)i;
    }
}

void mdes_sparc_InitRegTable() { mdes_SetRegTable(mdes_sparc_RegTable, MDES_SPARC_REG_ROWS); }

static int mdes_FindRow(mdes_Reg_t reg)
{
    unsigned kind = mdes_GetRegKind(reg);
    uint32_t number = mdes_GetRegNumber(reg);
    VYQ_CHECK(mdes_RegTable != nullptr, "register table not installed");
    int row = kind < MDES_MAX_KINDS && number < MDES_MAX_NUMBERS ? mdes_RegRowIndex[kind][number]
                                                                 : -1;
    VYQ_CHECK(row >= 0, "register without a table row");
    return row;
}

static int mdes_FindRowByName(const char* text)
{
    std::string name = text[0] == '%' ? text : std::string("%") + text;
    for (int i = 0; i < mdes_RegTableRows; i++)
        if (name == mdes_RegTable[i].name) return i;
    return -1;
}

mdes_Reg_t mdes_GetRegByName(const char* text)
{
    int row = mdes_FindRowByName(text);
    if (row < 0) return MDES_NO_REG;
    return mdes_MakeReg(mdes_RegTable[row].kind, mdes_RegTable[row].number);
}

const char* mdes_GetRegName(mdes_Reg_t reg) { return mdes_RegTable[mdes_FindRow(reg)].name; }
int mdes_GetRegGNUNumber(mdes_Reg_t reg) { return mdes_RegTable[mdes_FindRow(reg)].gnuNumber; }

bool mdes_IsRegAllowLayout(mdes_Reg_t reg)
{
    return (mdes_RegTable[mdes_FindRow(reg)].attrs & MDES_REG_ALLOW_LAYOUT) != 0;
}

bool mdes_IsRegAllowClobber(mdes_Reg_t reg)
{
    return (mdes_RegTable[mdes_FindRow(reg)].attrs & MDES_REG_ALLOW_CLOBBER) != 0;
}

void mdes_SetAllowRegUsage(mdes_Reg_t reg, unsigned value)
{
    mdes_RegUsageTable[mdes_FindRow(reg)] = (unsigned char)value;
}

unsigned mdes_GetAllowRegUsage(mdes_Reg_t reg) { return mdes_RegUsageTable[mdes_FindRow(reg)]; }

unsigned mdes_sparc_IsAllowUseIReg(unsigned n)
{
    return mdes_GetAllowRegUsage(mdes_MakeReg(MDES_KIND_IN_LOCAL, n));
}

unsigned mdes_sparc_IsAllowUseLReg(unsigned n)
{
    return mdes_GetAllowRegUsage(mdes_MakeReg(MDES_KIND_IN_LOCAL, n + 8));
}

unsigned mdes_sparc_IsAllowUseOReg(unsigned n)
{
    return mdes_GetAllowRegUsage(mdes_MakeReg(MDES_KIND_OUT, n));
}

unsigned mdes_sparc_IsAllowUseGReg(unsigned n)
{
    return mdes_GetAllowRegUsage(mdes_MakeReg(MDES_KIND_GLOBAL, n));
}

#ifdef VYQ_FRIMO32
static constexpr unsigned MDES_LAST_DEFAULT_GREG = 4;
static constexpr unsigned MDES_LAST_APP_GREG = 4;
static constexpr unsigned MDES_PARAM_FREGS = 0; // no floating parameters
static constexpr unsigned MDES_RESULT_IREGS = 2;
#else
static constexpr unsigned MDES_LAST_DEFAULT_GREG = 5;
static constexpr unsigned MDES_LAST_APP_GREG = 3;
static constexpr unsigned MDES_PARAM_FREGS = 32;
static constexpr unsigned MDES_RESULT_IREGS = 4;
#endif

void mdes_sparc_InitRegUsage()
{
    for (unsigned n = 0; n < 6; n++) {
        mdes_SetAllowRegUsage(mdes_MakeReg(MDES_KIND_IN_LOCAL, n), 1);
        mdes_SetAllowRegUsage(mdes_MakeReg(MDES_KIND_OUT, n), 1);
    }
    for (unsigned n = 8; n < 16; n++)
        mdes_SetAllowRegUsage(mdes_MakeReg(MDES_KIND_IN_LOCAL, n), 1);
    for (unsigned n = 1; n <= MDES_LAST_DEFAULT_GREG; n++)
        mdes_SetAllowRegUsage(mdes_MakeReg(MDES_KIND_GLOBAL, n), 1);
    for (unsigned n = 0; n < 64; n++)
        mdes_SetAllowRegUsage(mdes_MakeReg(MDES_KIND_FLOAT, n), 1);
}

void mdes_sparc_ProcessRegUsageOptions()
{
    if (mdes_sparc_IsNoAppRegs()) {
        for (unsigned n = 2; n <= MDES_LAST_APP_GREG; n++)
            mdes_SetAllowRegUsage(mdes_MakeReg(MDES_KIND_GLOBAL, n), 0);
    }
    mdes_common_ProcessRegUsageOptions();
}

// Each unit of the list option names a register that the options may name; the row, or a user
// error with the option's two messages.
static int mdes_CheckRegOptionUnit(const list_Unit_r* unit, const char* unknown_msg,
                                   const char* forbidden_msg)
{
    const char* text = scr_GetListUnitStringAsRef(unit);
    int row = mdes_FindRowByName(text);
    if (row < 0 || mdes_RegTable[row].kind == 0) ui_UserError(unknown_msg, text);
    if ((mdes_RegTable[row].attrs & MDES_REG_ALLOW_OPTION) == 0) ui_UserError(forbidden_msg, text);
    return row;
}

// List units are walked along `prev`, in the order the options were given.
void mdes_common_ProcessRegUsageOptions()
{
    for (list_Unit_r* u = scr_GetFirstListUnit("fixed_registers_list"); u != nullptr; u = u->prev) {
        int row = mdes_CheckRegOptionUnit(
            u, "неизвестный регистр \"%s\" в опции \"-ffixed-\""_koi8,
            "регистр \"%s\" нельзя использовать в опции \"-ffixed-\""_koi8);
        mdes_RegUsageTable[row] = 0;
    }
    for (list_Unit_r* u = scr_GetFirstListUnit("call_used_registers_list"); u != nullptr;
         u = u->prev) {
        mdes_CheckRegOptionUnit(u, "неизвестный регистр \"%s\" в опции \"-fcall-used-\""_koi8,
                                "регистр \"%s\" нельзя использовать в опции \"-fcall-used-\""_koi8);
    }
}

static bool mdes_IsRegIn(mdes_Reg_t reg, unsigned kind, unsigned first, unsigned count)
{
    unsigned n = mdes_GetRegNumber(reg);
    return mdes_GetRegKind(reg) == kind && n >= first && n < first + count;
}

bool mdes_sparc_IsRegMayBeIncomingParam(mdes_Reg_t reg)
{
    return mdes_IsRegIn(reg, MDES_KIND_IN_LOCAL, 0, 6) ||
           mdes_IsRegIn(reg, MDES_KIND_FLOAT, 0, MDES_PARAM_FREGS);
}

bool mdes_sparc_IsRegMayBeOutgoingParam(mdes_Reg_t reg)
{
    return mdes_IsRegIn(reg, MDES_KIND_OUT, 0, 6) ||
           mdes_IsRegIn(reg, MDES_KIND_FLOAT, 0, MDES_PARAM_FREGS);
}

bool mdes_sparc_IsRegMayBeIncomingResult(mdes_Reg_t reg)
{
    return mdes_IsRegIn(reg, MDES_KIND_OUT, 0, MDES_RESULT_IREGS) ||
           mdes_IsRegIn(reg, MDES_KIND_FLOAT, 0, 8);
}

bool mdes_sparc_IsRegMayBeOutgoingResult(mdes_Reg_t reg)
{
    return mdes_IsRegIn(reg, MDES_KIND_IN_LOCAL, 0, MDES_RESULT_IREGS) ||
           mdes_IsRegIn(reg, MDES_KIND_FLOAT, 0, 8);
}
