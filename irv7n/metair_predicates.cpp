// The meta IR's questions about operations at either level: control, start, division and
// unsigned compares, result kinds, distances in elements, and the partner argument.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/metair_predicates.h"

#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_construct.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/irv7nopt_utils.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_objects.h"
#include "support/arith/const.h"
#include "support/arith/nv_real.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/list.h"
#include "support/hash.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_xform.h"

#define N(x) IRV7N_OP_##x
#define W(x) WUQ_OPER_##x

static unsigned metair_IName(const void* op) { return irv7n_GetOperName(op); }
static unsigned metair_WName(const void* op) { return wuq_GetOperName(op); }
static bool metair_In(unsigned n, unsigned a, unsigned b) { return n >= a && n <= b; }

int metair_IsOperFloatDiv(const void* op)
{
    if (!metair_IsLevelIrv7n()) return 0;
    unsigned n = metair_IName(op);
    return n == N(FDIVs) || n == N(FDIVd);
}

int metair_IsOperControl(const void* op)
{
    if (!metair_IsLevelIrv7n()) {
        unsigned n = metair_WName(op);
        return n == W(RETVAL) || n == W(RET) || n == W(ENTER) || n == W(END) || n == W(BRANCH) || n == W(SWITCH) ||
               n == W(START) || n == W(STOP);
    }
    unsigned n = metair_IName(op);
    return metair_In(n, N(CTPD), N(CTPR)) || metair_In(n, N(BRANCH), N(LEAF_RETURN)) || n == N(ENTER) ||
           n == N(BEGPROC) || n == N(STOP) || n == N(ENDPROC) || n == N(END);
}

int metair_IsOperIBranch(const void* op)
{
    return metair_IsLevelIrv7n() && metair_IName(op) == N(IBRANCH);
}

int metair_IsOperStart(const void* op)
{
    return metair_IsLevelIrv7n() ? metair_IName(op) == N(BEGPROC) : metair_WName(op) == W(START);
}

int metair_IsOperCmpUnsigned(const void* op)
{
    if (!metair_IsLevelIrv7n()) {
        unsigned n = metair_WName(op);
        return n == W(UGT_I) || n == W(ULT_I) || n == W(UGE_I) || n == W(ULE_I);
    }
    unsigned n = metair_IName(op);
    return n == N(CMPBs) || n == N(CMPBd) || n == N(CMPBEs) || n == N(CMPBEd);
}

int metair_IsOperDivModI(const void* op)
{
    if (!metair_IsLevelIrv7n()) {
        unsigned n = metair_WName(op);
        return n == W(DIV_I) || n == W(DIV_U) || n == W(MOD_I) || n == W(MOD_U) || n == W(DIV_F);
    }
    return metair_In(metair_IName(op), N(SDIVs), N(UMODX));
}

int metair_IsOperDivIU(const void* op)
{
    if (!metair_IsLevelIrv7n()) return metair_WName(op) == W(DIV_U);
    return metair_In(metair_IName(op), N(UDIVs), N(UDIV_SWPd));
}

int metair_IsOperConstIntegral(const void* op)
{
    VYQ_CHECK(metair_IRType == VUSKO_IR_TYPE_WUQ, "class of an operation asked off wuq");
    const void* cls = wuq_AsOper(op)->cls;
    return cls != nullptr && wuq_GetClassName(cls) == WUQ_CLASS_INT;
}

int metair_IsOperResSizeConst(const void* op)
{
    if (!metair_IsLevelIrv7n()) return 1;
    unsigned n = metair_IName(op);
    if (irv7n_OperNameAttrTable[n].flags & IRV7N_ATTR_STORE) return 1;
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(n);
    return d->hasResult && d->res.format != 17 && d->res.format != 18;
}

int metair_IsOperResExt(const void* op)
{
    metair_CheckLevelIrv7n();
    unsigned n = metair_IName(op);
    if (metair_In(n, N(CALL), N(IINVOKEDq))) return irv7nopt_GetOperNumRes((const irv7n_Oper_r*)op) > 0;
    return mdes_GetOperNameOperandsDescr(n)->hasResult;
}

// The first result's register kind and number, or kind 0.
static unsigned metair_FirstResKind(const void* op, int* number)
{
    const irv7n_Operand_r* r = ((const irv7n_Oper_r*)op)->resultsList;
    if (r == nullptr) return 0;
    *number = r->value.reg.regNum;
    return irv7n_GetOperandType(r);
}

int metair_IsOperDefBReg(const void* op)
{
    int n = 0;
    return metair_IsLevelIrv7n() && metair_FirstResKind(op, &n) == IRV7N_OPND_OUT;
}

int metair_IsOperDefGlobReg(const void* op)
{
    int n = 0;
    return metair_IsLevelIrv7n() && metair_FirstResKind(op, &n) == IRV7N_OPND_GLOBAL;
}

static bool metair_IsMultiFmtUser(irv7n_OperName_t name)
{
    return name == N(GETFMT) || name == N(EXTFMT) || name == N(JOINFMT) || irv7n_IsOperNameIn(name, N(IPHIs), N(IPHIqp)) ||
           name == N(CMPALTs) || name == N(CMPALTd);
}

int metair_IsOperResMultiFmtUse(const void* op)
{
    if (!metair_IsLevelIrv7n()) return 0;
    for (void* e = graph_GetNodeFirstEdgeInSpace((void*)op, GRAPH_DIR_SUCC, 1); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        if (metair_IsMultiFmtUser(irv7n_GetOperName(irv7nopt_GetEdgeUseOper((irv7n_Operand_r*)e)))) return 1;
    return 0;
}

int metair_IsOperResRegHasOneDef(const void* op)
{
    if (!metair_IsLevelIrv7n()) return 0;
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)op;
    if (o->resultsList == nullptr || irv7n_GetOperandType(o->resultsList) >= 13) return 0;
    int defs = irv7nopt_GetRegDefsCount(irv7n_GetEntryIR(o), irv7n_GetOperandReg(o->resultsList));
    if (defs == 1) return 1;
    if (defs != 2) return 0;
    void* e = graph_GetNodeFirstEdgeInSpace((void*)op, GRAPH_DIR_SUCC, 1);
    return e != nullptr && irv7n_GetOperName(irv7nopt_GetEdgeUseOper((irv7n_Operand_r*)e)) == N(GETFMT);
}

int metair_IsOperUseFPFRArith(const void* op)
{
    if (!metair_IsLevelIrv7n()) return 0;
    return mdes_GetOperNameOperandsDescr(irv7n_GetOperName(op))->floatMask != 0;
}

int metair_IsAAURWOperBFDef(const void* op)
{
    if (!metair_IsLevelIrv7n()) return 0;
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)op;
    if (o->argsList == nullptr || !irv7n_IsOperandConst(o->argsList)) return 0;
    unsigned kind = 0, number = 0;
    irv7n_GetOperAAUReg(o, &kind, &number);
    return kind == IRV7N_OPND_CC;
}

int metair_IsOperDefPhysRegPar(const void* op)
{
    int n = -1;
    return metair_IsLevelIrv7n() && metair_FirstResKind(op, &n) == IRV7N_OPND_IN_LOCAL && n >= 0 && n <= 5;
}

int metair_IsOperAccessPrivilegedReg(const void*)
{
    (void)metair_IsLevelIrv7n();
    return 0;
}

int metair_IsOperCanBeRmPredct(const void* op)
{
    unsigned n = metair_IName(op);
    if (n == N(FSTOIDtr) || n == N(FDTOIDtr) || n == N(FXTOIStr) || n == N(FXTOIDtr)) return 0;
    return !metair_In(n, N(LDAAB), N(STAAQP)) && !metair_In(n, N(LDGDB_TEST), N(LDAPQx_TEST));
}

long metair_GetUniDistance(const void* op, long distance)
{
    if (!metair_IsLevelIrv7n()) return distance;
    unsigned size = irv7n_GetOperNameAccessSize(irv7n_GetOperName(op));
    VYQ_CHECK(size != 0, "element distance of a non-memory op");
    return distance / (long)size;
}

void* metair_GetCoArg(const void* op, const void* arg)
{
    if (arg == nullptr) return nullptr;
    if (!metair_IsLevelIrv7n()) {
        const wuq_Oper_r* w = wuq_AsOper(op);
        if (wuq_GetOperNameFixedArgs(wuq_GetOperName(op)) != 2) return nullptr;
        return arg == w->arg1 ? w->arg2 : w->arg1;
    }
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)op;
    if (irv7n_GetOperNumArgs(o) != 2) return nullptr;
    return arg == o->argsList ? o->argsList->next : o->argsList;
}

int metair_IsOperReadWriteSysReg(const void* op)
{
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)op;
    unsigned n = metair_IName(op);
    if (n == N(RD)) return o->argsList != nullptr && irv7n_GetOperandType(o->argsList) == IRV7N_OPND_SYSTEM;
    if (n == N(WR)) return o->resultsList != nullptr && irv7n_GetOperandType(o->resultsList) == IRV7N_OPND_SYSTEM;
    return 0;
}

int metair_IsOperUncondBranchUpgr(const void* op)
{
    if (!metair_IsLevelIrv7n()) {
        unsigned n = metair_WName(op);
        return n == W(RETVAL) || n == W(RET) || n == W(END);
    }
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)op;
    unsigned n = metair_IName(op);
    unsigned p = o->prev != nullptr ? metair_IName(o->prev) : 0u;
    if (o->prev != nullptr && p == N(BRANCH)) return 0;
    return n == N(END) || n == N(STOP) ||
           (o->prev != nullptr && (p == N(RETURN) || p == N(IRET) || p == N(TAIL_RETURN) || p == N(LEAF_RETURN)));
}

int metair_GetOperAsmInlineFlag(const void* op)
{
    return metair_IsLevelIrv7n() && irv7n_IsOperFromAsm((const irv7n_Oper_r*)op);
}

void metair_SetOperAsmInlineFlag(void* op, unsigned flag)
{
    if (metair_IsLevelIrv7n()) irv7n_SetOperIsFromAsm((irv7n_Oper_r*)op, flag, "meta");
}

int metair_IsOperDefineArg(const void* op, const void* operand)
{
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)op;
    const irv7n_Operand_r* a = (const irv7n_Operand_r*)operand;
    for (const irv7n_Operand_r* r = o->resultsList; r != nullptr; r = r->next)
        if (irv7n_IsArgsEQ(r, a)) return 1;
    const irv7n_AsmDescr_r* d = metair_IName(op) == N(ASM_GNU) ? irv7n_GetOperAsmDescr(o) : nullptr;
    for (uint32_t i = 0; d != nullptr && i < d->numOperands; i++)
        if ((d->operands[i].flags & IRV7N_ASM_OPND_RES) && irv7n_IsArgsEQ(&d->operands[i].operand, a)) return 1;
    return 0;
}

int metair_IsOperReadArg(const void* op, const void* operand)
{
    for (const irv7n_Operand_r* r = ((const irv7n_Oper_r*)op)->argsList; r != nullptr; r = r->next)
        if (irv7n_IsArgsEQ(r, (const irv7n_Operand_r*)operand)) return 1;
    return 0;
}

int metair_IsOperWriteToObj(void* op, const void* var)
{
    metair_CheckLevelIrv7n();
    for (irv7n_Operand_r* r = ((irv7n_Oper_r*)op)->resultsList; r != nullptr; r = r->next)
        if (irv7n_GetOperandType(r) >= 1 && irv7n_GetOperandType(r) <= 12 && irv7nopt_GetOperandObj(r) == var) return 1;
    return 0;
}

int metair_GetOperRecovIndex(const void* op)
{
    return metair_IsLevelIrv7n() ? ((const irv7n_Oper_r*)op)->recovIndex : -1;
}

void metair_SetOperRecovIndex(void* op, int index)
{
    metair_CheckLevelIrv7n();
    ((irv7n_Oper_r*)op)->recovIndex = index;
}

void* metair_GetOperRecovNode(const void* op)
{
    return metair_IsLevelIrv7n() ? irv7nopt_GetOperRecovNode((const irv7n_Oper_r*)op) : nullptr;
}

void metair_SetOperRecovNode(void* op, void* node)
{
    metair_CheckLevelIrv7n();
    irv7nopt_SetOperRecovNode((irv7n_Oper_r*)op, node);
}

void metair_SetOperIPARes(void* op, void* rec)
{
    if (metair_IsLevelIrv7n()) ((irv7n_Oper_r*)op)->ipaRes = rec;
    else wuq_AsOper(op)->analysis_result = rec;
}

void metair_SetOperDFARes(void* op, void* rec)
{
    if (metair_IsLevelIrv7n()) ((irv7n_Oper_r*)op)->dfaRes = rec;
    else wuq_AsOper(op)->dataflow_result = rec;
}

// The special-access mark: bit 22 of the upper half of an access's attribute word 6.
static bool metair_IsSpecialAccess(const irv7n_Oper_r* op)
{
    return ((op->specAttrs[6] >> 32) >> 22 & 1) != 0;
}

int metair_IsOperReproducible(const void* op)
{
    metair_CheckLevelIrv7n();
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)op;
    unsigned n = irv7n_GetOperName(o);
    if (irv7n_IsOperDataFlow(o)) return 1;
    if (irv7n_IsOperNameIn(n, N(CTPD), N(CTPR)) || irv7n_IsOperNameIn(n, N(BRANCH), N(RBRANCH))) return 1;
    uint32_t flags = irv7n_OperNameAttrTable[n].flags;
    // Loads and stores that may be repeated: plain, without side effects, not the register-pair
    // forms LDRD, LDRQP, STRD, STRQP.
    if (flags & IRV7N_ATTR_LOAD)
        return n != N(LDRD) && n != N(LDRQP) && !metair_IsSpecialAccess(o) && !irv7n_IsOperWithSideEffects(o);
    return (flags & IRV7N_ATTR_STORE) && n != N(STRD) && n != N(STRQP) && !metair_IsSpecialAccess(o) &&
           !irv7n_IsOperWithSideEffects(o);
}

void metair_MarkOpersList(list_Unit_r* list, unsigned marker)
{
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        graph_MarkNode(list_GetRef(u), marker);
}

list_Unit_r* metair_DeleteMarkedOpersFromList(list_Unit_r* list, unsigned marker)
{
    list_Unit_r* head = list;
    for (list_Unit_r* u = list_First(list); u != nullptr;) {
        list_Unit_r* next = u->next;
        if (graph_IsNodeMarked(list_GetRef(u), marker)) list_RemoveCorrect(u, &head);
        u = next;
    }
    return head;
}

void metair_ReplaceOpersObjByOperRes(void* first, void* last, void* var, void* def)
{
    metair_CheckLevelIrv7n();
    irv7n_Oper_r* d = (irv7n_Oper_r*)def;
    VYQ_CHECK(d->resultsList != nullptr, "replacement by an operation without a result");
    irv7n_Reg_r reg = irv7n_GetOperandReg(d->resultsList);
    for (irv7n_Oper_r* op = (irv7n_Oper_r*)first; op != nullptr; op = op == last ? nullptr : op->next)
        for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next)
            if (irv7n_GetOperandType(a) >= 1 && irv7n_GetOperandType(a) <= 12 && irv7nopt_GetOperandObj(a) == var)
                irv7nopt_ChangeOperandToReg(op, a, reg, 0);
}

void metair_PutOperObjsIntoSet(void* op, hash_Table_r* set)
{
    metair_CheckLevelIrv7n();
    irv7n_Oper_r* o = (irv7n_Oper_r*)op;
    auto put = [set](void* var) {
        if (var != nullptr) hash_AddPtr(set, var, nullptr);
    };
    if (irv7n_OperNameAttrTable[irv7n_GetOperName(o)].flags & (IRV7N_ATTR_LOAD | IRV7N_ATTR_STORE))
        put(irv7nopt_GetOperObj(o));
    for (irv7n_Operand_r* a = o->argsList; a != nullptr; a = a->next)
        if (irv7n_GetOperandType(a) >= 1 && irv7n_GetOperandType(a) <= 12) put(irv7nopt_GetOperandObj(a));
    if (o->resultsList != nullptr && mdes_GetOperNameOperandsDescr(irv7n_GetOperName(o))->hasResult &&
        irv7n_GetOperandType(o->resultsList) >= 1 && irv7n_GetOperandType(o->resultsList) <= 12)
        put(irv7nopt_GetOperandObj(o->resultsList));
}

void* metair_GetArgNumericValue(nv_Table_r* pool, const void* arg)
{
    const void* c = nullptr;
    uint64_t v = 0;
    unsigned len = 0, size = 0;
    if (metair_IsLevelIrv7n()) {
        const irv7n_Operand_r* a = (const irv7n_Operand_r*)arg;
        if (irv7n_GetOperandType(a) != IRV7N_OPND_CONST || a->value.constant == nullptr) return nullptr;
        c = a->value.constant;
        if (const_GetType(c) != const_TYPE_INT) return nullptr;
        len = const_GetSize(c) / 8;
        v = const_GetIntConstZExtValue(c);
        size = irv7n_GetOperandFormat(a);
    } else {
        const wuq_Oper_r* o = wuq_AsOper(arg);
        if (o->name != WUQ_OPER_CONST || wuq_GetConstKind(o->arg1) != WUQ_CONST_INT) return nullptr;
        c = o->arg1;
        len = (unsigned)wuq_GetConstSize(c);
        v = wuq_GetConstIntZExtValue(c);
        size = (unsigned)wuq_GetClassDataSize(o->cls);
    }
    void* value;
    if (len == 8) value = nv_NewLargeValue(pool, 8, v);
    else if (len == 1 || len == 2 || len == 4) value = nv_NewValue(pool, (nv_Length_t)len, (unsigned)v);
    else return nullptr;
    return len < size ? nv_Ext(value, 0, (nv_Length_t)size) : value;
}

void* metair_FindArgObjByOperRes(void* var, void* op)
{
    metair_CheckLevelIrv7n();
    for (irv7n_Operand_r* a = ((irv7n_Oper_r*)op)->argsList; a != nullptr; a = a->next) {
        if (irv7n_GetOperandType(a) < 1 || irv7n_GetOperandType(a) > 12) continue;
        list_Unit_r* vars = metair_GetArgObjsList(a, op);
        bool shares = false;
        for (list_Unit_r* u = list_First(vars); u != nullptr && !shares; u = u->next)
            shares = list_GetRef(u) == var;
        if (vars != nullptr) list_DeleteDir(vars, 0);
        if (shares) return irv7nopt_GetOperandObj(a);
    }
    return nullptr;
}

void metair_ChangeCTOperTargetOper(void* ctOp, void* target)
{
    irv7n_Operand_r* a = irv7n_GetOperArg((irv7n_Oper_r*)ctOp, 1);
    VYQ_CHECK(a != nullptr && irv7n_IsOperandConst(a) && a->value.constant != nullptr, "transfer without a target");
    // The target is named by its identifying number in the numbering of the level.
    int32_t id = metair_IsLevelIrv7n() ? ((const irv7n_Oper_r*)target)->identNum : wuq_AsOper(target)->ident_num;
    a->value.constant = const_MakeIntConst(const_GetSize(a->value.constant), (uint64_t)(int64_t)id);
    irv7n_SetOperandType(a, IRV7N_OPND_LIT_ADDR);
    irv7n_SetOperandLitKind(a, 2);
}

int irv7n_IsOperandSysFloat(const void* operand)
{
    const irv7n_Operand_r* a = (const irv7n_Operand_r*)operand;
    return irv7n_GetOperandType(a) == IRV7N_OPND_SYSTEM && (a->value.reg.regNum == 1 || a->value.reg.regNum == 4);
}

// ---- Utilities ---------------------------------------------------------------------------------

unsigned metair_GetOperResSize(const void* op)
{
    if (metair_IRType != VUSKO_IR_TYPE_WUQ) {
        unsigned n = metair_IName(op);
        if (irv7n_OperNameAttrTable[n].flags & IRV7N_ATTR_STORE) return irv7n_GetOperNameAccessSize((irv7n_OperName_t)n);
        if (metair_In(n, N(CALL), N(IINVOKEDq))) return 4;
        return mdes_GetOperNameOperandsDescr(n)->res.format;
    }
    const wuq_Oper_r* w = wuq_AsOper(op);
    unsigned n = metair_WName(op);
    const void* cls = (n == W(WRITE) || n == W(WR_FIELD)) && w->arg2 != nullptr ? wuq_AsOper(w->arg2)->cls : w->cls;
    return cls != nullptr ? (unsigned)wuq_GetClassDataSize(cls) : 0;
}

void* metair_GetOperResultExt(void* op)
{
    if (!metair_IsLevelIrv7n()) return op;
    irv7n_Oper_r* o = (irv7n_Oper_r*)op;
    if (metair_In(metair_IName(op), N(CALL), N(IINVOKEDq))) return irv7nopt_GetOperRes(o, 1);
    return o->resultsList;
}

int metair_GetArgRegNumDefs(void* form, const void* arg)
{
    if (!metair_IsLevelIrv7n()) return -1;
    return irv7nopt_GetRegDefsCount(form, irv7n_GetOperandReg((const irv7n_Operand_r*)arg));
}

void metair_RmOper(void* op)
{
    if (metair_IRType == VUSKO_IR_TYPE_WUQ) wuq_RmOper(op);
    else irv7nopt_DeleteOper((irv7n_Oper_r*)op);
}

void metair_LinkOpers(void* first, void* second)
{
    if (metair_IsLevelIrv7n()) irv7nopt_LinkOpers((irv7n_Oper_r*)first, (irv7n_Oper_r*)second);
    else wuq_LinkOpers(first, second);
}

void metair_MoveOper(void* op, void* pos)
{
    irv7n_Oper_r* p = (irv7n_Oper_r*)pos;
    if (p->next == op) return;
    VYQ_CHECK(p->next != nullptr, "operation moved after the chain's end");
    irv7nopt_MoveOper((irv7n_Oper_r*)op, p->next);
}

void metair_ChangeOperandToOperand(void* op, void* arg, void* temp, void* def)
{
    metair_CheckLevelIrv7n();
    irv7n_Oper_r* o = (irv7n_Oper_r*)op;
    int n = irv7nopt_GetOperArgNum(o, (irv7n_Operand_r*)arg);
    irv7nopt_ChangeOperArg(o, (irv7n_Operand_r*)arg, (irv7n_Operand_r*)temp, 0);
    if (def != nullptr) irv7nopt_MakeDepDF((irv7n_Oper_r*)def, o, n);
}

int metair_ExpandOperFPRes(void* op)
{
    if (!metair_IsLevelIrv7n()) return 0;
    irv7n_Operand_r* r = ((irv7n_Oper_r*)op)->resultsList;
    if (r == nullptr || irv7n_GetOperandFormat(r) != 8) return 0;
    irv7n_ChangeOperandFormat(r, 10, 1);
    return 1;
}

void irv7n_ResetOperModeCond(void* op) { ((irv7n_Oper_r*)op)->operFlags &= ~(1u << 18); }

void* metair_SuppressArgDefect(void* value, void*, void* def, void* pos)
{
    if (!metair_IsLevelIrv7n()) return nullptr;
    irv7n_Operand_r* v = (irv7n_Operand_r*)value;
    unsigned f = irv7n_GetOperandFormat(v);
    unsigned name = f == 4 ? N(PUTTAGs) : f == 8 ? N(PUTTAGd) : f == 10 ? N(PUTTAGx) : 0u;
    VYQ_CHECK(name != 0, "defect suppression of an odd format");
    irv7n_Operand_r* zero = irv7nopt_MakeConstIntArg(0, 4, pos);
    return irv7nopt_MakeOperArith2(name, v, (irv7n_Oper_r*)def, zero, nullptr, nullptr, (irv7n_Oper_r*)pos);
}

void* metair_SuppressResDefect(void* op, void* pos)
{
    if (!metair_IsLevelIrv7n()) return nullptr;
    irv7n_Oper_r* o = (irv7n_Oper_r*)op;
    VYQ_CHECK(o->resultsList != nullptr, "defect suppression without a result");
    return metair_SuppressArgDefect(irv7nopt_GetOperandCopy(o->resultsList), nullptr, o, pos);
}
