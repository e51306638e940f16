// Branch conditions of SPARC branches: the machine condition, operand width and floating flag a
// guarded branch gets from the compare that computes its predicate and the predicate's sense.
#define VYQ_FRIMO32_PER_BUILD // compares are looked up by this build's numbers
#include "irv7n/irv7n_branchcond.h"

#include "irv7n/irv7n_opername.h"
#include "support/ice.h"
#include "target/mdes_opers.h"

const char* irv7n_GetBranchConditionMnemonic(irv7n_BranchCondition_t cond)
{
    static const char* const mnemonics[22] = {
        nullptr, "ba",  "be",   "bne", "bl",  "bul", "ble",  "bule", "bg",  "bug", "bge",
        "buge",  "bcs", "bleu", "bgu", "bcc", "bu",  "bo",   "blg",  "bue", "bneg", "bpos"};
    return cond < 22 ? mnemonics[cond] : nullptr;
}

struct irv7n_CondRow_r {
    irv7n_OperName_t name;
    unsigned when_true, when_false;
    bool floating;
};
#define N(x) IRV7N_OP_##x
static const irv7n_CondRow_r irv7n_CondRows[] = {
    {N(CMPBs), 12, 15, false},      {N(CMPBd), 12, 15, false},
    {N(CMPEs), 2, 3, false},        {N(CMPEd), 2, 3, false},
    {N(CMPEQs), 2, 3, false},       {N(CMPEQd), 2, 3, false},
    {N(CMPEZs), 2, 3, false},       {N(CMPEZd), 2, 3, false},
    {N(CMPBEs), 13, 14, false},     {N(CMPBEd), 13, 14, false},
    {N(CMPLs), 4, 10, false},       {N(CMPLd), 4, 10, false},
    {N(CMPLEs), 6, 8, false},       {N(CMPLEd), 6, 8, false},
    {N(CMPLEZs), 6, 8, false},      {N(CMPLEZd), 6, 8, false},
    {N(CMPLZs), 20, 21, false},     {N(CMPLZd), 20, 21, false},
    {N(FCMPEQsb), 2, 3, true},      {N(FCMPEQdb), 2, 3, true},
    {N(FCMPNEQsb), 3, 2, true},     {N(FCMPNEQdb), 3, 2, true},
    {N(FCMPLTsb), 4, 11, true},     {N(FCMPLTdb), 4, 11, true},
    {N(FCMPLEsb), 6, 9, true},      {N(FCMPLEdb), 6, 9, true},
    {N(FCMPUODsb), 16, 17, true},   {N(FCMPUODdb), 16, 17, true},
    {N(FCMPLG_S), 18, 19, true},    {N(FCMPLG_D), 18, 19, true},
};
#undef N

void irv7n_GetBranchConditionByCmpOper(const irv7n_Oper_r* cmp, const irv7n_Oper_r* branch,
                                       irv7n_BranchCondition_t* cond,
                                       irv7n_BranchCondFormat_t* format, unsigned* floating)
{
    const irv7n_Operand_r* pred = irv7n_GetOperArg(branch, irv7n_GetOperPredctPos(branch));
    bool sense = irv7n_GetOperandPredctPatn(pred) == 1;
    unsigned name = irv7n_GetOperName(cmp);
    for (const irv7n_CondRow_r& row : irv7n_CondRows) {
        if (row.name != name) continue;
        *cond = sense ? row.when_true : row.when_false;
        *format = mdes_GetOperNameOperandsDescr(name)->args[0].format == 4 ? 1 : 2;
        *floating = row.floating;
        return;
    }
    VYQ_ICE("compare without a branch condition");
}

// The condition word: the first half of specAttrs word 0.
enum : unsigned { IRV7N_COND_SHIFT = 32 + 25, IRV7N_CONDFMT_SHIFT = 32 + 23, IRV7N_CONDF_SHIFT = 32 + 22 };
inline constexpr uint64_t IRV7N_COND_FIELDS = 0xFFull << IRV7N_CONDF_SHIFT;

void irv7n_AssignConditionToBranch(irv7n_Oper_r* branch, const irv7n_Oper_r* cmp)
{
    irv7n_BranchCondition_t cond = 1;
    irv7n_BranchCondFormat_t format = 0;
    unsigned floating = 0;
    if (irv7n_IsOperGuarded(branch)) irv7n_GetBranchConditionByCmpOper(cmp, branch, &cond, &format, &floating);
    uint64_t w = branch->specAttrs[0] & ~IRV7N_COND_FIELDS;
    branch->specAttrs[0] = w | ((uint64_t)(cond & 31) << IRV7N_COND_SHIFT) |
                           ((uint64_t)(format & 3) << IRV7N_CONDFMT_SHIFT) |
                           ((uint64_t)(floating & 1) << IRV7N_CONDF_SHIFT);
}

irv7n_BranchCondition_t irv7n_GetBranchCond(const irv7n_Oper_r* branch)
{
    return (unsigned)(branch->specAttrs[0] >> IRV7N_COND_SHIFT) & 31;
}

irv7n_BranchCondFormat_t irv7n_GetBranchCondFormat(const irv7n_Oper_r* branch)
{
    return (unsigned)(branch->specAttrs[0] >> IRV7N_CONDFMT_SHIFT) & 3;
}

bool irv7n_IsBranchFloat(const irv7n_Oper_r* branch)
{
    return ((branch->specAttrs[0] >> IRV7N_CONDF_SHIFT) & 1) != 0;
}
