// Questions about single operations that the def-use graph's construction and its users share.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfa_operclass.h"

#include <vector>

#include "cfg/cfg_content.h"
#include "cfg/cfg_graph.h"
#include "dataflow/dfa_constargs.h"
#include "dataflow/dfa_dugutils.h"
#include "dataflow/dfa_dug.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/metair_level.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "support/scr.h"
#include "wuq/wuq_fold.h"
#include "wuq/wuq_procflags.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

// Whether one of the operation's control-flow successors is the exit node of its graph.
static int IsSuccExit(void* oper)
{
    // At irv7n an edge names the operation that realises it in its source block.
    if (metair_IsLevelIrv7n()) {
        void* cfgNode = dfa_GetOperCFGNode(oper);
        if (cfgNode == nullptr) return 0;
        void* stop = cfg_GetGraphStop(cfg_GetNodeGraph(cfgNode));
        for (void* e = cfg_GetNodeFirstSucc(cfgNode); e != nullptr; e = cfg_GetNextSucc(e))
            if (cfg_GetEdgeRec(e)->oper == oper && cfg_GetEdgeTarget(e) == stop) return 1;
        return 0;
    }
    // Only block ends have edges of their own; the graph comes from the edge, as finding the
    // operation's block would walk back to its start for every operation asked about.
    for (void* e = cfg_GetOperFirstCFGSucc(oper); e != nullptr; e = cfg_GetOperNextCFGSucc(oper, e))
        if (cfg_GetEdgeTarget(e) == cfg_GetGraphStop(cfg_GetNodeGraph(cfg_GetEdgeSource(e)))) return 1;
    return 0;
}

int dfa_IsOperLeaveProcIRV7N(void* oper)
{
    unsigned n = irv7n_GetOperName(oper);
    if (irv7n_IsOperNameIn(n, IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq) ||
        irv7n_IsOperNameIn(n, IRV7N_OP_RETURN, IRV7N_OP_LEAF_RETURN) || n == IRV7N_OP_ASM_GNU)
        return 1;
    if (!irv7n_IsOperNameIn(n, IRV7N_OP_BRANCH, IRV7N_OP_RBRANCH) && n != IRV7N_OP_END) return 0;
    return IsSuccExit(oper);
}

int dfa_IsOperLeaveProcWUQ(void* oper)
{
    switch (wuq_GetOperName(oper)) {
    case WUQ_OPER_CALL:
    case WUQ_OPER_INVOKE:
    case WUQ_OPER_RETVAL:
    case WUQ_OPER_RET:
        return 1;
    default:
        return IsSuccExit(oper);
    }
}

int dfa_IsOperLeaveProc(void* oper)
{
    return metair_IsLevelIrv7n() ? dfa_IsOperLeaveProcIRV7N(oper) : dfa_IsOperLeaveProcWUQ(oper);
}

// ---- Registers the graph tracks ----------------------------------------------------------------

static bool IsZeroReg(uint64_t reg)
{
    return reg == ((uint64_t)IRV7N_OPND_GLOBAL << 32);
}

int dfa_IsRegFlow(void*, uint64_t reg)
{
    if (IsZeroReg(reg)) return 0;
    unsigned kind = (unsigned)(reg >> 32);
    uint32_t n = (uint32_t)reg;
    return kind != IRV7N_OPND_SYSTEM || n == 0 || n == 1 || n == 4 ? 1 : 0;
}

int dfa_IsRegMustFlow(void*, uint64_t reg)
{
    unsigned kind = (unsigned)(reg >> 32);
    if (kind >= IRV7N_REG_KINDS || IsZeroReg(reg)) return 0;
    uint32_t props = irv7n_RegProp[kind].flags;
    if (!(props & IRV7N_REGPROP_TABLES) || !(props & IRV7N_REGPROP_DEFUSE)) return 0;
    return kind != IRV7N_OPND_SYSTEM || (uint32_t)reg == 0 ? 1 : 0;
}

int dfa_IsArgFlow(const void* arg)
{
    auto* a = (const irv7n_Operand_r*)arg;
    if (irv7n_GetOperandType(a) > IRV7N_OPND_CC) return 0;
    return dfa_IsRegFlow(nullptr, irv7n_GetOperandReg(a));
}

int dfa_IsArgMustFlow(const void* arg)
{
    auto* a = (const irv7n_Operand_r*)arg;
    if (irv7n_GetOperandType(a) > IRV7N_OPND_CC) return 0;
    return dfa_IsRegMustFlow(nullptr, irv7n_GetOperandReg(a));
}

static bool IsAnalysable(irv7n_Operand_r* a)
{
    if (irv7n_IsOperandConst(a)) return true;
    unsigned t = irv7n_GetOperandType(a);
    bool kind = t == IRV7N_OPND_VIRT_INT || t == IRV7N_OPND_VIRT_FLOAT || t == IRV7N_OPND_IN_LOCAL ||
                t == IRV7N_OPND_VIRT_PRED || t == IRV7N_OPND_FLOAT;
    return kind && irv7nopt_GetOperandObj(a) != nullptr;
}

int dfa_IsOperAnalysableInDUG(void* oper)
{
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList((irv7n_Oper_r*)oper, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s))
        if (!IsAnalysable(a)) return 0;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstResList((irv7n_Oper_r*)oper, &s); a != nullptr;
         a = irv7n_GetOperNextResList(&s))
        if (!IsAnalysable(a)) return 0;
    return 1;
}

void* dfa_NewVirtObj(void* cls, void* proc)
{
    void* obj = irv7nopt_NewVirtObj(cls, proc);
    if (obj != nullptr) dfa_EnterDugObj(dfa_GetProcDUGraph(proc)->objs, obj);
    return obj;
}

// ---- Definitions of an object -----------------------------------------------------------------

static bool IsRegMove(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_MOVs, IRV7N_OP_FMOVq);
}

static bool DefinesObj(dfa_DUGraph_r* dug, void* x, void* obj)
{
    if (!dfa_IsOperNode(dug, x)) return dfa_GetDUNodeRec(x)->obj == obj;
    if (!metair_IsLevelIrv7n()) {
        unsigned n = wuq_GetOperName(x);
        return (n == WUQ_OPER_READ || n == WUQ_OPER_RD_FIELD) && wuq_GetObjParseContextOper(x) == obj;
    }
    auto* op = (irv7n_Oper_r*)x;
    unsigned n = irv7n_GetOperName(op);
    if ((irv7n_OperNameAttrTable[n].flags & IRV7N_ATTR_LOAD) && irv7nopt_GetOperObj(op) == obj) return true;
    return op->resultsList != nullptr && irv7nopt_GetOperandObj(op->resultsList) == obj;
}

void* dfa_SkipNonObjDefs(void* obj, void* node, dfa_DUGraph_r* dug)
{
    void* x = node;
    if (DefinesObj(dug, x, obj)) return x;
    while (metair_IsLevelIrv7n() && dfa_IsOperNode(dug, x) && IsRegMove(irv7n_GetOperName(x))) {
        irv7n_Operand_r* src = irv7n_GetOperArg((irv7n_Oper_r*)x, 1);
        void* y = src != nullptr ? dfa_FindOperDUFPredOperByArg(x, src, dug) : nullptr;
        if (y == nullptr) return nullptr;
        if (DefinesObj(dug, y, obj)) return y;
        x = y;
    }
    return nullptr;
}

// ---- Fields and extensions ---------------------------------------------------------------------

// The integer constant of the descriptor argument (the second).
static bool DescrOf(irv7n_Oper_r* op, uint64_t* descr)
{
    irv7n_Operand_r* d = irv7n_GetOperArg(op, 2);
    uint64_t v = 0;
    if (d == nullptr || !dfa_FindArgConstUIntVal(op, d, &v)) return false;
    *descr = v;
    return true;
}

static void Put(unsigned* out, unsigned v)
{
    if (out != nullptr) *out = v;
}

static int GetfParams(void* oper, unsigned* width, unsigned* offset, unsigned* isSigned, bool check)
{
    auto* op = (irv7n_Oper_r*)oper;
    uint64_t descr;
    if (!DescrOf(op, &descr)) return 0;
    unsigned fmt = irv7n_GetOperResFmt(op);
    unsigned w = 0, o = 0, sg = 0, pos = 0;
    if (!irv7n_GetGETFParamsByDescr(fmt, descr, &w, &o, &sg, &pos)) return 0;
    if (check && (w == 0 || o + w > fmt * 8)) return 0;
    Put(width, w);
    Put(offset, o);
    Put(isSigned, sg);
    return 1;
}

int dfa_GetOperGETFParams(void* oper, unsigned* width, unsigned* offset, unsigned* isSigned)
{
    return GetfParams(oper, width, offset, isSigned, true);
}

int dfa_GetOperGETFParamsNoCheck(void* oper, unsigned* width, unsigned* offset, unsigned* isSigned)
{
    return GetfParams(oper, width, offset, isSigned, false);
}

int dfa_GetOperINSFParams(void* oper, unsigned* width, unsigned* offset)
{
    auto* op = (irv7n_Oper_r*)oper;
    uint64_t descr;
    if (!DescrOf(op, &descr)) return 0;
    unsigned w = 0, o = 0;
    irv7n_GetINSFParamsByDescr(irv7n_GetOperResFmt(op), descr, &w, &o);
    Put(width, w);
    Put(offset, o);
    return 1;
}

int dfa_GetOperSXTParams(void* oper, void** source, unsigned* width, unsigned* isSigned)
{
    auto* op = (irv7n_Oper_r*)oper;
    irv7n_Operand_r* mode = irv7n_GetOperArg(op, 1);
    if (mode == nullptr || !irv7n_IsOperandConst(mode)) return 0;
    void* c = mode->value.constant;
    if (const_GetType(c) != const_TYPE_INT) return 0;
    uint64_t code = const_GetIntVal(c);
    static const unsigned kWidth[7] = {8, 16, 32, 0, 8, 16, 32};
    if (code > 6 || code == 3) return 0;
    if (source != nullptr) *source = irv7n_GetOperArg(op, 2);
    Put(width, kWidth[code]);
    Put(isSigned, code < 3 ? 1 : 0);
    return 1;
}

int dfa_IsOperExt(void* oper, void** source, unsigned* width, unsigned* isSigned)
{
    if (source != nullptr) *source = nullptr;
    Put(width, 0);
    Put(isSigned, 0);
    auto* op = (irv7n_Oper_r*)oper;
    unsigned n = irv7n_GetOperName(op);
    if (n == IRV7N_OP_SXT) return dfa_GetOperSXTParams(oper, source, width, isSigned);
    if (n != IRV7N_OP_GETFs && n != IRV7N_OP_GETFd) return 0;
    unsigned w = 0, o = 0, sg = 0;
    if (!dfa_GetOperGETFParams(oper, &w, &o, &sg) || o != 0 || (w != 8 && w != 16 && w != 32)) return 0;
    if (source != nullptr) *source = irv7n_GetOperArg(op, 1);
    Put(width, w);
    Put(isSigned, sg);
    return 1;
}

// ---- Predicates and equal arguments ------------------------------------------------------------

// The definer of an argument: a fixed argument's source, else the source of the def-use edge of
// its object.
static void* ArgDefiner(void* oper, irv7n_Operand_r* a)
{
    if ((a->descr >> 31) != 0) return irv7nopt_GetEdgeDefOper(a);
    void* obj = irv7nopt_GetOperandObj(a);
    return obj != nullptr ? dfa_FindDUPredByObjIfExists(oper, obj) : nullptr;
}

int dfa_IsPredctArgConst(void* oper, void* arg, int* value)
{
    if (value != nullptr) *value = 0;
    auto* p = (irv7n_Operand_r*)arg;
    void* def = ArgDefiner(oper, p);
    if (def == nullptr) return 0;
    if ((p->descr >> 31) == 0) {
        dfa_DUGraph_r* dug = dfa_GetProcDUGraph(irv7n_GetIRRec(graph_GetNodeGraph(oper))->proc);
        if (dug == nullptr || !dfa_IsOperNode(dug, def)) return 0;
    }
    auto* cmp = (irv7n_Oper_r*)def;
    unsigned n = irv7n_GetOperName(cmp);
    if (n != IRV7N_OP_CMPEs && n != IRV7N_OP_CMPEd && n != IRV7N_OP_CMPEQs && n != IRV7N_OP_CMPEQd) return 0;
    int64_t a = 0, b = 0;
    irv7n_Operand_r* x = irv7n_GetOperArg(cmp, 1);
    irv7n_Operand_r* y = irv7n_GetOperArg(cmp, 2);
    if (x == nullptr || y == nullptr || !dfa_FindArgConstIntVal(cmp, x, &a) || !dfa_FindArgConstIntVal(cmp, y, &b))
        return 0;
    bool truth = irv7n_GetOperandPredctPatn(p) != 0 ? a == b : a != b;
    if (value != nullptr) *value = truth ? 1 : 0;
    return 1;
}

int dfa_IsPredctArgTrue(void* oper, void* arg)
{
    int v = 0;
    return dfa_IsPredctArgConst(oper, arg, &v) && v == 1 ? 1 : 0;
}

int dfa_IsPredctArgFalse(void* oper, void* arg)
{
    int v = 1;
    return dfa_IsPredctArgConst(oper, arg, &v) && v == 0 ? 1 : 0;
}

int dfa_IsOpersArgsEQ(void* oper1, void* arg1, void* oper2, void* arg2)
{
    auto* a = (irv7n_Operand_r*)arg1;
    auto* b = (irv7n_Operand_r*)arg2;
    if (!irv7n_IsArgsEQ(a, b)) return 0;
    if (irv7n_IsOperandConst(a)) return 1;
    if (irv7n_IsOperandPredct(a) && irv7n_GetOperandPredctPatn(a) != irv7n_GetOperandPredctPatn(b)) return 0;
    void* da = ArgDefiner(oper1, a);
    void* db = ArgDefiner(oper2, b);
    return da != nullptr && da == db ? 1 : 0;
}

int dfa_MayCallOrAsmRetDiagnRes(void* proc)
{
    static int unsafe = -1;
    if (unsafe < 0) unsafe = scr_GetBoolOptionWithDefault("unsafe_call_params", 0) ? 1 : 0;
    return unsafe || !wuq_IsProcToBeOptimized(proc) ? 1 : 0;
}

// ---- Checks of def-use inputs ------------------------------------------------------------------

void dfa_CheckDUNodePreds(dfa_DUGraph_r* dug, void* node, int* reachesEntry, unsigned* maxFormat,
                          int* noDef, int* unused, int* quadExt)
{
    *reachesEntry = 0;
    *maxFormat = 1;
    *noDef = 1;
    *unused = 0;
    *quadExt = 0;
    void* obj = dfa_GetDUNodeRec(node)->obj;
    unsigned m = graph_NewMarker(dug->graph);
    struct Frame_r {
        void* node;
        void* edge;
    };
    std::vector<Frame_r> stack{{node, graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_PRED, dfa_GetDUSpace())}};
    graph_MarkNode(node, m);
    while (!stack.empty()) {
        Frame_r& f = stack.back();
        if (f.edge == nullptr) {
            stack.pop_back();
            continue;
        }
        void* e = f.edge;
        f.edge = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED);
        void* s = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
        if (dfa_IsOperNode(dug, s)) {
            auto* op = (irv7n_Oper_r*)s;
            unsigned n = irv7n_GetOperName(op);
            irv7n_Search_t it;
            if (irv7n_IsOperNameIn(n, IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq) || n == IRV7N_OP_ASM_GNU ||
                n == IRV7N_OP_PREPARE_GOT) {
                for (irv7n_Operand_r* r = irv7n_GetOperFirstResList(op, &it); r != nullptr;
                     r = irv7n_GetOperNextResList(&it))
                    if (irv7nopt_GetOperandObj(r) == obj && irv7n_GetOperandFormat(r) > *maxFormat)
                        *maxFormat = irv7n_GetOperandFormat(r);
            } else if (op->resultsList != nullptr && irv7n_GetOperandFormat(op->resultsList) > *maxFormat) {
                *maxFormat = irv7n_GetOperandFormat(op->resultsList);
            }
            if (irv7n_IsOperDefQx(op)) *quadExt = 1;
            *noDef = 0;
            f.edge = nullptr; // the node's other inputs are not looked at
        } else if (s == dug->entryNode) {
            *reachesEntry = 1;
            f.edge = nullptr;
        } else if (!graph_IsNodeMarked(s, m)) {
            graph_MarkNode(s, m);
            stack.push_back({s, graph_GetNodeFirstEdgeInSpace(s, GRAPH_DIR_PRED, dfa_GetDUSpace())});
        }
    }
    graph_FreeMarker(dug->graph, m);
}

int dfa_IsOperDUGCorrect(void*)
{
    return 1;
}
