// Walking every argument or result of an operation, main lists first and additional operands
// after, the additional operands themselves, name queries, bit-field descriptors and predicates.
#define VYQ_FRIMO32_PER_BUILD // names are tested by this build's numbers
#include "irv7n/irv7n_operiter.h"

#include <initializer_list>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/list.h"

// The word of an additional operand's unit.
constexpr uint32_t IRV7N_ADD_ARG = 1u << 31, IRV7N_ADD_RES = 1u << 30;

static list_Unit_r* irv7n_GetAddOpnds(const irv7n_Oper_r* oper)
{
    return (list_Unit_r*)oper->addOpnds;
}

static uint32_t irv7n_UnitWord(const list_Unit_r* u) { return (uint32_t)list_GetInt2(u); }

// From unit u on, the first additional operand with a bit of `want` (any unit for 0); the walk's
// position follows.
static irv7n_Operand_r* irv7n_ScanAdd(irv7n_Search_t* s, list_Unit_r* u, uint32_t want)
{
    for (; u != nullptr; u = u->next) {
        if (want == 0 || (irv7n_UnitWord(u) & want)) {
            s->addPos = u;
            return (irv7n_Operand_r*)list_GetRef(u);
        }
    }
    s->addPos = nullptr;
    return nullptr;
}

static irv7n_Operand_r* irv7n_First(irv7n_Oper_r* oper, irv7n_Search_t* s, irv7n_Operand_r* main,
                                    uint32_t want)
{
    s->oper = oper;
    s->fixedPos = nullptr;
    s->addPos = nullptr;
    if (main != nullptr) {
        s->fixedPos = main;
        return main;
    }
    return irv7n_ScanAdd(s, list_First(irv7n_GetAddOpnds(oper)), want);
}

static irv7n_Operand_r* irv7n_Next(irv7n_Search_t* s, uint32_t want)
{
    if (s->fixedPos != nullptr) {
        s->fixedPos = s->fixedPos->next;
        if (s->fixedPos != nullptr) return s->fixedPos;
    }
    list_Unit_r* from = s->addPos != nullptr ? s->addPos->next : list_First(irv7n_GetAddOpnds(s->oper));
    return irv7n_ScanAdd(s, from, want);
}

irv7n_Operand_r* irv7n_GetOperFirstArgList(irv7n_Oper_r* oper, irv7n_Search_t* s)
{
    return irv7n_First(oper, s, oper->argsList, IRV7N_ADD_ARG);
}

irv7n_Operand_r* irv7n_GetOperNextArgList(irv7n_Search_t* s) { return irv7n_Next(s, IRV7N_ADD_ARG); }

irv7n_Operand_r* irv7n_GetOperFirstResList(irv7n_Oper_r* oper, irv7n_Search_t* s)
{
    return irv7n_First(oper, s, oper->resultsList, IRV7N_ADD_RES);
}

irv7n_Operand_r* irv7n_GetOperNextResList(irv7n_Search_t* s) { return irv7n_Next(s, IRV7N_ADD_RES); }

irv7n_Operand_r* irv7n_GetOperFirstArgRes(irv7n_Oper_r* oper, irv7n_Search_t* s)
{
    return irv7n_First(oper, s, nullptr, 0);
}

irv7n_Operand_r* irv7n_GetOperNextArgRes(irv7n_Search_t* s) { return irv7n_Next(s, 0); }

bool irv7n_IsCurrentArgFixed(const irv7n_Search_t* s) { return s->fixedPos != nullptr; }
bool irv7n_IsCurrentArgRead(const irv7n_Search_t* s) { return (irv7n_UnitWord(s->addPos) & IRV7N_ADD_ARG) != 0; }
bool irv7n_IsCurrentArgWrite(const irv7n_Search_t* s) { return (irv7n_UnitWord(s->addPos) & IRV7N_ADD_RES) != 0; }

void irv7n_SetCurrentArgRead(irv7n_Search_t* s, unsigned value)
{
    uint32_t w = irv7n_UnitWord(s->addPos) & ~IRV7N_ADD_ARG;
    list_SetInt2(s->addPos, (int)(w | ((value & 1) ? IRV7N_ADD_ARG : 0)));
}

irv7n_Operand_r* irv7n_FindOperArgResByAsmParamID(const irv7n_Oper_r* oper, unsigned number)
{
    for (list_Unit_r* u = list_First(irv7n_GetAddOpnds(oper)); u != nullptr; u = u->next) {
        irv7n_Operand_r* a = (irv7n_Operand_r*)list_GetRef(u);
        if (((a->descr >> 10) & 255) == number) return a;
    }
    return nullptr;
}

static list_Unit_r* irv7n_AppendAddOpnd(irv7n_Oper_r* oper, irv7n_Operand_r* a, uint32_t word)
{
    if (oper->addOpnds == nullptr)
        oper->addOpnds = list_New(irv7n_GetIRRec(irv7n_GetEntryIR(oper))->listPool);
    list_Unit_r* u = list_InsRefDir(irv7n_GetAddOpnds(oper), 0, a);
    list_SetInt2(u, (int)word);
    return u;
}

static irv7n_Operand_r* irv7n_AddTempOperand(irv7n_Operand_r* operand, irv7n_Oper_r* oper,
                                             bool is_arg)
{
    irv7n_Operand_r* copy = irv7n_NewOperand(irv7n_GetEntryIR(oper), operand);
    copy->next = nullptr;
    irv7n_AppendAddOpnd(oper, copy, is_arg ? IRV7N_ADD_ARG : IRV7N_ADD_RES);
    if (is_arg) irv7nopt_IncrOperandNumUse(copy);
    else irv7nopt_IncrOperandNumDef(copy);
    irv7n_TouchOper(oper);
    irv7nopt_ActivateTransformCorrectors(irv7n_GetEntryIR(oper), IRV7NOPT_TRANSFORM_OPERANDS, oper, nullptr);
    irv7nopt_DeleteTempOperand(operand);
    return copy;
}

irv7n_Operand_r* irv7n_AddArgToOperAddOpnds(irv7n_Operand_r* operand, irv7n_Oper_r* oper)
{
    return irv7n_AddTempOperand(operand, oper, true);
}

irv7n_Operand_r* irv7n_AddResToOperAddOpnds(irv7n_Operand_r* operand, irv7n_Oper_r* oper)
{
    return irv7n_AddTempOperand(operand, oper, false);
}

static bool irv7n_IsWorkingIR(const irv7n_Oper_r* oper)
{
    return (irv7n_GetIRRec(irv7n_GetEntryIR(oper))->irFlags >> 29) == 2;
}

void irv7n_AddArgResToOperAddOpnds(irv7n_Oper_r* oper, irv7n_Operand_r* operand, unsigned is_arg,
                                   unsigned is_res)
{
    irv7n_AppendAddOpnd(oper, operand, ((is_arg & 1) ? IRV7N_ADD_ARG : 0) |
                                           ((is_res & 1) ? IRV7N_ADD_RES : 0));
    if (irv7n_IsWorkingIR(oper)) {
        if (is_arg) irv7nopt_IncrOperandNumUse(operand);
        if (is_res) irv7nopt_IncrOperandNumDef(operand);
    }
    irv7n_TouchOper(oper);
    irv7nopt_ActivateTransformCorrectors(irv7n_GetEntryIR(oper), IRV7NOPT_TRANSFORM_OPERANDS, oper, nullptr);
}

static list_Unit_r* irv7n_FindAddUnit(const irv7n_Oper_r* oper, const irv7n_Operand_r* a)
{
    for (list_Unit_r* u = list_First(irv7n_GetAddOpnds(oper)); u != nullptr; u = u->next)
        if (list_GetRef(u) == a) return u;
    return nullptr;
}

void irv7n_UpdateOperAddOperand(irv7n_Oper_r* oper, irv7n_Operand_r* operand, unsigned is_arg,
                                unsigned is_res)
{
    list_Unit_r* u = irv7n_FindAddUnit(oper, operand);
    uint32_t w = irv7n_UnitWord(u);
    if (irv7n_IsWorkingIR(oper)) {
        bool use = is_arg != 0 && !(w & IRV7N_ADD_ARG);
        bool def = is_res != 0 && !(w & IRV7N_ADD_RES);
        if (use) irv7nopt_IncrOperandNumUse(operand);
        if (def) irv7nopt_IncrOperandNumDef(operand);
        if (use || def) {
            irv7n_TouchOper(oper);
            irv7nopt_ActivateTransformCorrectors(irv7n_GetEntryIR(oper), IRV7NOPT_TRANSFORM_OPERANDS, oper, nullptr);
        }
    }
    w |= ((is_arg & 1) ? IRV7N_ADD_ARG : 0) | ((is_res & 1) ? IRV7N_ADD_RES : 0);
    list_SetInt2(u, (int)w);
}

void irv7n_DeleteOperAddOperand(irv7n_Oper_r* oper, irv7n_Operand_r* operand)
{
    list_Unit_r* u = irv7n_FindAddUnit(oper, operand);
    if (u == nullptr) return;
    mem_FreeEntry(operand);
    list_Unit_r* list = irv7n_GetAddOpnds(oper);
    list_RemoveCorrect(u, &list);
}

// ---- Name queries ------------------------------------------------------------------------------
#define N(x) IRV7N_OP_##x

bool irv7n_IsOperAbs(const irv7n_Oper_r* o)
{
    unsigned n = irv7n_GetOperName(o);
    return n == N(ABSs) || n == N(ABSd) || n == N(FABSs) || n == N(FABSd) || n == N(FABSx);
}

bool irv7n_IsOperFNeg(const irv7n_Oper_r* o)
{
    unsigned n = irv7n_GetOperName(o);
    return n == N(FNEGs) || n == N(FNEGd) || n == N(FNEGx);
}

bool irv7n_IsOperMAX(const irv7n_Oper_r* o)
{
    unsigned n = irv7n_GetOperName(o);
    return n == N(FMAXs) || n == N(FMAXd);
}

bool irv7n_IsOperMIN(const irv7n_Oper_r* o)
{
    unsigned n = irv7n_GetOperName(o);
    return n == N(FMINs) || n == N(FMINd);
}

bool irv7n_IsOperVect(const irv7n_Oper_r* o)
{
    unsigned n = irv7n_GetOperName(o);
    return irv7n_IsOperNameIn(n, N(PADDB), N(QPMRGP)) || irv7n_IsOperNameIn(n, N(ALIGN_ADDR), N(PORN));
}

bool irv7n_IsOperPREFETCH(const irv7n_Oper_r* o) { return irv7n_GetOperName(o) == N(PREFETCH); }

static bool irv7n_IsLinkedName(unsigned n)
{
    return n == N(GETFMT) || n == N(JOINFMT) || n == N(EXTFMT) || irv7n_IsOperNameIn(n, N(IPHIs), N(IPHIqp)) ||
           n == N(CMPALTs) || n == N(CMPALTd) || n == N(PDIST) || n == N(ADDq) ||
           irv7n_IsOperNameIn(n, N(CALL), N(LEAF_RETURN)) || n == N(ASM_GNU) || n == N(MOV_SWPs) ||
           n == N(MOV_SWPd) || n == N(MOV_SWPx) || n == N(MOV_SWPq) || n == N(MOV_SWPqx) ||
           n == N(MOV_SWPqp) || n == N(MOVT_SWPs) || n == N(MOVT_SWPd) || n == N(MOVT_SWPx) ||
           n == N(MOVT_SWPq);
}

bool irv7n_IsOperOperandsLinked(const irv7n_Oper_r* o) { return irv7n_IsLinkedName(irv7n_GetOperName(o)); }

bool irv7n_IsOperNameOperandLinked(unsigned name, int n)
{
    if (!irv7n_IsLinkedName(name)) return false;
    return name != N(PDIST) || n == 3;
}

bool irv7n_IsOperOperandLinked(const irv7n_Oper_r* o, int n)
{
    return irv7n_IsOperNameOperandLinked(irv7n_GetOperName(o), n);
}

bool irv7n_IsOperCombWithMerge(const irv7n_Oper_r* o)
{
    unsigned n = irv7n_GetOperName(o);
    if (n != N(CIs_2) && n != N(CId_2)) return false;
    uint32_t half = (uint32_t)(o->specAttrs[0] >> 32);
    for (unsigned c : {half >> 21, (half >> 10) & 0x7FFu})
        if (c == N(MERGEs) || c == N(MERGEd) || c == N(MERGEq)) return true;
    return false;
}

static bool irv7n_IsSxtFrom32(const irv7n_Oper_r* o, bool zero_too)
{
    if (irv7n_GetOperName(o) != N(SXT) || o->argsList == nullptr || o->argsList->next == nullptr)
        return false;
    const irv7n_Operand_r* code = o->argsList;
    if (irv7n_GetOperandFormat(code->next) != 4 || !irv7n_IsOperandConst(code)) return false;
    const void* c = code->value.constant;
    if (c == nullptr || const_GetType(c) != const_TYPE_INT) return false;
    uint64_t v = const_GetIntVal(c);
    return v == 2 || (zero_too && v == 6);
}

bool irv7n_IsOperSigned32To64Sxt(const irv7n_Oper_r* o) { return irv7n_IsSxtFrom32(o, false); }
bool irv7n_IsOper32To64Sxt(const irv7n_Oper_r* o) { return irv7n_IsSxtFrom32(o, true); }

bool irv7n_IsOperHideNonFloatOperand(const irv7n_Oper_r* o)
{
    unsigned n = irv7n_GetOperName(o);
    if (irv7n_IsOperNameIn(n, N(ADDfb), N(MOVCRd)) || n == N(PLs) || n == N(PLEs)) return true;
    uint32_t flags = irv7n_OperNameAttrTable[n].flags;
    if (flags & (IRV7N_ATTR_ARITH | IRV7N_ATTR_LOAD)) return false;
    return !(irv7n_IsOperNameIn(n, N(ENTER), N(END)) || irv7n_IsOperNameIn(n, N(CTPD), N(CTPR)) || n == N(GETFMT) ||
             n == N(JOINFMT) || n == N(EXTFMT) || irv7n_IsOperNameIn(n, N(IPHIs), N(CMPALTd)) ||
             irv7n_IsOperNameIn(n, N(CMPOs), N(CMPANDLEd)) || irv7n_IsOperNameIn(n, N(FCMPs), N(FCMPODd)) ||
             n == N(CLPAND) || n == N(CLPLAND) || n == N(MOVP) || n == N(MLP));
}

// ---- Field descriptors -------------------------------------------------------------------------

static unsigned irv7n_FieldBits(unsigned format) { return format == 4 ? 5 : 6; }
static unsigned irv7n_Width(unsigned format) { return format == 4 ? 32 : 64; }

uint64_t irv7n_GetGETFDescrByParams(unsigned format, unsigned length, unsigned offset,
                                    unsigned is_signed)
{
    unsigned mask = (1u << irv7n_FieldBits(format)) - 1;
    uint64_t d = (offset & mask) | ((uint64_t)(length & mask) << 6);
    if (is_signed) {
        unsigned top = ((offset & mask) + (length & mask) - 1) % irv7n_Width(format);
        d |= (1u << 12) | ((uint64_t)(top >> 3) << 13);
    }
    return d;
}

int irv7n_GetGETFParamsByDescr(unsigned format, uint64_t descr, unsigned* length,
                               unsigned* offset, unsigned* is_signed, unsigned* sign_pos)
{
    unsigned mask = (1u << irv7n_FieldBits(format)) - 1;
    unsigned off = (unsigned)descr & mask, len = (unsigned)(descr >> 6) & mask;
    unsigned sgn = (unsigned)(descr >> 12) & 1, hi = (unsigned)(descr >> 13) & 7;
    unsigned top = (off + len - 1) % irv7n_Width(format);
    if (length != nullptr) *length = len;
    if (offset != nullptr) *offset = off;
    if (is_signed != nullptr) *is_signed = sgn;
    if (sign_pos != nullptr) *sign_pos = (top & 7) | (hi << 3);
    return !sgn || hi == top >> 3;
}

uint64_t irv7n_GetINSFDescrByParams(unsigned format, unsigned length, unsigned offset)
{
    unsigned mask = (1u << irv7n_FieldBits(format)) - 1;
    return (offset & mask) | ((uint64_t)(length & mask) << 6);
}

void irv7n_GetINSFParamsByDescr(unsigned format, uint64_t descr, unsigned* length,
                                unsigned* offset)
{
    unsigned mask = (1u << irv7n_FieldBits(format)) - 1;
    if (length != nullptr) *length = (unsigned)(descr >> 6) & mask;
    if (offset != nullptr) *offset = (unsigned)descr & mask;
}

bool irv7n_IsINSFdDescrMe1Hi(uint64_t descr) { return (descr >> 13) & 1; }
bool irv7n_IsINSFdDescrMe3Hi(uint64_t descr) { return (descr >> 15) & 1; }

bool irv7n_DoesINSFdUseOnlyArg1LowPart(uint64_t descr)
{
    unsigned off = (unsigned)descr & 63, len = (unsigned)(descr >> 6) & 63;
    return irv7n_IsINSFdDescrMe1Hi(descr) && off <= 32 && off + len >= 64;
}

bool irv7n_DoesINSFdUseOnlyArg3LowPart(uint64_t descr)
{
    return irv7n_IsINSFdDescrMe1Hi(descr) && ((descr >> 6) & 63) <= 32;
}

void irv7n_InvertOperPredctPatn(irv7n_Oper_r* oper)
{
    if (!irv7n_IsOperGuarded(oper)) return;
    irv7n_Operand_r* p = irv7n_GetOperArg(oper, irv7n_GetOperPredctPos(oper));
    irv7n_SetOperandPredctPatn(p, irv7n_GetOperandPredctPatn(p) ^ 1u);
}

// VYQ_PENDING("irv7n_FindMOVAAccordingFAPB"): optional, the array-prefetch range is reached
// through the optimiser's block records, which do not exist yet; no MOVA has its FAPB found.
irv7n_Oper_r* irv7n_FindMOVAAccordingFAPB(const irv7n_Oper_r*)
{
    return nullptr;
}
#undef N
