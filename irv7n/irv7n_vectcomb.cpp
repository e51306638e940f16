// Vector-operation descriptors (register width, element sizes, lanes) and the table of operation
// pairs that the processor models execute as one combined operation.
#define VYQ_FRIMO32_PER_BUILD // the tables are indexed by this build's numbers
#include "irv7n/irv7n_vectcomb.h"

#include <cstdint>
#include <initializer_list>

#include "irv7n/irv7n_opername.h"
#include "target/mdes_opers.h"

static uint32_t irv7n_VectOpDescrTable[IRV7N_OP_OP_LAST];

struct irv7n_CombEntry_r {
    int32_t name;
    int32_t mask;
};
enum : int { IRV7N_COMB_CLASSES = 24 };
// Outer index the second operation's class, inner the first's.
static irv7n_CombEntry_r irv7n_OperCombEnable[IRV7N_COMB_CLASSES][IRV7N_COMB_CLASSES];

void irv7n_InitVectOpDescrTable()
{
#define IRV7N_VECT(name, width, arg1, arg2, res, min_lanes, max_lanes)                             \
    irv7n_VectOpDescrTable[IRV7N_OP_##name] = ((uint32_t)(width) << 27) | ((arg1) << 23) |       \
                                              ((arg2) << 19) | ((res) << 15) |                    \
                                              ((min_lanes) << 10) | ((max_lanes) << 5);
#include "irv7n/irv7n_vect_list.def"
}

void irv7n_InitCombOperTable()
{
    struct Row {
        int first;
        std::initializer_list<int> seconds;
        irv7n_OperName_t name;
        int mask;
    };
    // The second rows of CIs and CId are the combinations whose first operation is a MERGE.
    static const Row rows[] = {
        {1, {1, 3}, IRV7N_OP_CIs, 0},          {2, {2, 4}, IRV7N_OP_CId, 0},
        {3, {1, 3}, IRV7N_OP_CIs, 0},          {4, {2, 4}, IRV7N_OP_CId, 0},
        {5, {1}, IRV7N_OP_CIs_2, 0},           {6, {2}, IRV7N_OP_CId_2, 0},
        {7, {7, 9}, IRV7N_OP_CFs, 0},          {8, {8, 10}, IRV7N_OP_CFd, 0},
        {9, {7}, IRV7N_OP_CFs, 0x70},          {10, {8}, IRV7N_OP_CFd, 0x70},
        {11, {11, 13, 15, 16}, IRV7N_OP_CPFs, 0}, {12, {12, 14}, IRV7N_OP_CPFd, 0},
        {13, {11}, IRV7N_OP_CPFs, 0x70},       {13, {15, 16}, IRV7N_OP_CPFs, 0},
        {14, {12}, IRV7N_OP_CPFd, 0},          {15, {11, 15, 16}, IRV7N_OP_CPFs, 0},
        {16, {11, 15, 16}, IRV7N_OP_CPFs, 0},  {17, {17, 21, 22}, IRV7N_OP_CQPFs, 0},
        {18, {18, 23}, IRV7N_OP_CQPFd, 0},     {19, {17, 21, 22}, IRV7N_OP_CQPFs, 0},
        {20, {18, 23}, IRV7N_OP_CQPFd, 0},     {21, {17, 21, 22}, IRV7N_OP_CQPFs, 0},
        {22, {17, 21, 22}, IRV7N_OP_CQPFs, 0}, {23, {18, 23}, IRV7N_OP_CQPFd, 0},
    };
    for (const Row& r : rows)
        for (int second : r.seconds)
            irv7n_OperCombEnable[second][r.first] = {(int32_t)r.name, r.mask};
}

unsigned irv7n_GetVectOpDescr(unsigned name)
{
    return name < IRV7N_OP_OP_LAST ? irv7n_VectOpDescrTable[name] : 0;
}

static unsigned irv7n_VectField(const irv7n_Oper_r* oper, unsigned shift, unsigned bits)
{
    return (irv7n_GetVectOpDescr(irv7n_GetOperName(oper)) >> shift) & ((1u << bits) - 1);
}

unsigned irv7nopt_GetVectOperArg1ElemSize(const irv7n_Oper_r* o) { return irv7n_VectField(o, 23, 4); }
unsigned irv7nopt_GetVectOperArg2ElemSize(const irv7n_Oper_r* o) { return irv7n_VectField(o, 19, 4); }
unsigned irv7nopt_GetVectOperResElemSize(const irv7n_Oper_r* o) { return irv7n_VectField(o, 15, 4); }

unsigned irv7nopt_GetVectOperMinParallelism(const irv7n_Oper_r* o)
{
    return irv7n_VectField(o, 27, 5) == 0 ? 0 : irv7n_VectField(o, 10, 5);
}

unsigned irv7nopt_GetVectOperMaxParallelism(const irv7n_Oper_r* o)
{
    return irv7n_VectField(o, 27, 5) == 0 ? 0 : irv7n_VectField(o, 5, 5);
}

unsigned irv7n_OperNameCombOpName(unsigned first, unsigned second)
{
    int f = irv7n_OperNameAttrTable[first].comb_first;
    int s = irv7n_OperNameAttrTable[second].comb_second;
    const irv7n_CombEntry_r& e = irv7n_OperCombEnable[s][f];
    if (e.name == 0) return 0;
    uint32_t mode = mdes_sparc_CompileMode.mode;
    return ((uint32_t)e.mask & mode) == mode ? (unsigned)e.name : 0;
}
