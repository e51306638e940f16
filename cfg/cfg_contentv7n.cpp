// Content questions on irv7n nodes. A backward walk runs from the block end down to, not
// including, the block start; a forward walk from the operation after the start up to, not
// including, the end.
#define VYQ_FRIMO32_PER_BUILD // names are tested by this build's numbers
#include "cfg/cfg_contentv7n.h"

#include "cfg/cfg_content.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_looplist.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_pending27.h"
#include "irv7n/metair_predicates.h"
#include "support/list.h"

// Label kind of a debug-statement position on an ENTER.
#define CFG_IRV7N_LABEL_DEBUG 4u
// Third bit of an operation's mode field (bits 18 to 20 of its flag word).
#define CFG_IRV7N_MODE_THIRD (1u << 20)
// A call that lets control come back a second time (bit 51 of attribute word 5).
#define CFG_IRV7N_CALL_GLOBAL_ENTRY (1ull << 51)

typedef bool (*OperTest_t)(const irv7n_Oper_r* x);

static irv7n_OperName_t Name(const irv7n_Oper_r* x)
{
    return irv7n_GetOperName(x);
}

static bool InRange(irv7n_OperName_t n, irv7n_OperName_t first, irv7n_OperName_t last)
{
    return n >= first && n <= last;
}

static bool IsCall(const irv7n_Oper_r* x)
{
    return InRange(Name(x), IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq);
}

static bool IsInvoke(const irv7n_Oper_r* x)
{
    return InRange(Name(x), IRV7N_OP_INVOKE, IRV7N_OP_IINVOKEDq);
}

static bool IsLoad(const irv7n_Oper_r* x)
{
    return (irv7n_OperNameAttrTable[Name(x)].flags & IRV7N_ATTR_LOAD) != 0;
}

static bool IsAbnOrAbp(const irv7n_Oper_r* x)
{
    return Name(x) == IRV7N_OP_ABN || Name(x) == IRV7N_OP_ABP;
}

static bool IsAsm(const irv7n_Oper_r* x)
{
    return Name(x) == IRV7N_OP_ASM_GNU;
}

static bool IsAsmCall(const irv7n_Oper_r* x)
{
    return IsAsm(x) || IsCall(x);
}

static bool IsMOVA(const irv7n_Oper_r* x)
{
    return InRange(Name(x), IRV7N_OP_MOVAUB, IRV7N_OP_MOVAQ);
}

static bool IsSTAA(const irv7n_Oper_r* x)
{
    return InRange(Name(x), IRV7N_OP_STAAB, IRV7N_OP_STAAQP);
}

static bool IsNoPredct(const irv7n_Oper_r* x)
{
    irv7n_OperName_t n = Name(x);
    return n == IRV7N_OP_ASM_GNU || n == IRV7N_OP_CLPAND || n == IRV7N_OP_CLPLAND ||
           n == IRV7N_OP_CTPM || n == IRV7N_OP_CTPMQ;
}

static bool IsNoJoin(const irv7n_Oper_r* x)
{
    irv7n_OperName_t n = Name(x);
    if (n == IRV7N_OP_SETWD || n == IRV7N_OP_SETBN || n == IRV7N_OP_SETBP || n == IRV7N_OP_WAIT ||
        n == IRV7N_OP_ASM_GNU)
        return true;
    if (n == IRV7N_OP_BARRIER) return (x->operFlags & CFG_IRV7N_MODE_THIRD) != 0;
    return IsCall(x) && (x->specAttrs[5] & CFG_IRV7N_CALL_GLOBAL_ENTRY) != 0;
}

static int WalkBackward(void* node, OperTest_t test)
{
    const irv7n_Oper_r* start = (const irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    for (const irv7n_Oper_r* x = (const irv7n_Oper_r*)cfg_GetNodeLastOper(node);
         x != nullptr && x != start; x = x->prev)
        if (test(x)) return 1;
    return 0;
}

static int WalkForward(void* node, OperTest_t test)
{
    const irv7n_Oper_r* start = (const irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    const irv7n_Oper_r* end = (const irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    if (start == nullptr) return 0;
    for (const irv7n_Oper_r* x = start->next; x != nullptr && x != end; x = x->next)
        if (test(x)) return 1;
    return 0;
}

static int AnyMember(void* loop, OperTest_t test, bool forward)
{
    list_Unit_r* nodes = cfg_MakeLoopNodeList(loop);
    int found = 0;
    for (list_Unit_r* u = nodes; u != nullptr && !found; u = u->next)
        found = forward ? WalkForward(list_GetRef(u), test) : WalkBackward(list_GetRef(u), test);
    list_DeleteDir(nodes, 0);
    return found;
}

void* cfg_FindNodeInvokeIRV7N(void* node)
{
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    if (kind != CFG_NODE_IF && kind < CFG_NODE_HYPER) return nullptr;
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    for (irv7n_Oper_r* x = end != nullptr ? end->prev : nullptr; x != nullptr; x = x->prev) {
        if (Name(x) == IRV7N_OP_BEGPROC || Name(x) == IRV7N_OP_ENTER) break;
        if (IsInvoke(x)) return x;
    }
    return nullptr;
}

int cfg_IsNodeContainsCallIRV7N(void* node)
{
    return WalkBackward(node, IsCall);
}

int cfg_IsNodeIREmptyIRV7N(void* node)
{
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    if (kind != CFG_NODE_SIMPLE && kind != CFG_NODE_HYPER) return 0;
    void* succ = cfg_GetNodeFirstSucc(node);
    if (succ == nullptr || cfg_GetNextSucc(succ) != nullptr) return 0;
    irv7n_Oper_r* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    if (start == nullptr || end == nullptr) return 0;
    // A label that a symbol names is a place others refer to: the node must stay.
    if (Name(start) == IRV7N_OP_ENTER && irv7n_IsSomeSymbolsInOper(start)) return 0;
    if (cfg_GetEdgeOper(succ) != end || start->next != end) return 0;
    return cfg_GetEdgeTarget(succ) != node ? 1 : 0;
}

int cfg_IsOperEnterDbgLabelIRV7N(void* oper)
{
    const irv7n_Oper_r* x = (const irv7n_Oper_r*)oper;
    return x != nullptr && Name(x) == IRV7N_OP_ENTER &&
                   irv7n_HasOperLabelOfKind(x, CFG_IRV7N_LABEL_DEBUG)
               ? 1
               : 0;
}

int cfg_IsLoopContainsCallIRV7N(void* loop)
{
    return AnyMember(loop, IsCall, true);
}

// ---- irv7n-only questions -----------------------------------------------------------------------

int cfg_IsNodeContainsLoad(void* node)
{
    return WalkBackward(node, IsLoad);
}

int cfg_IsNodeContainsOper(void* node, unsigned name)
{
    const irv7n_Oper_r* start = (const irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    for (const irv7n_Oper_r* x = (const irv7n_Oper_r*)cfg_GetNodeLastOper(node);
         x != nullptr && x != start; x = x->prev)
        if (Name(x) == name) return 1;
    return 0;
}

int cfg_IsNodeContainsAbnOrAbp(void* node)
{
    return WalkBackward(node, IsAbnOrAbp);
}

int cfg_IsNodeContainsAsm(void* node)
{
    return WalkBackward(node, IsAsm);
}

int cfg_IsNodeContainsAsmCall(void* node)
{
    return WalkBackward(node, IsAsmCall);
}

int cfg_IsNodeContainsMOVA(void* node)
{
    return WalkBackward(node, IsMOVA);
}

int cfg_IsNodeContainsNoPredctOpers(void* node)
{
    return WalkForward(node, IsNoPredct);
}

int cfg_IsNodeContainsNoJoinOpers(void* node)
{
    return WalkForward(node, IsNoJoin);
}

int cfg_IsLoopContainsLoad(void* loop)
{
    return AnyMember(loop, IsLoad, false);
}

int cfg_IsLoopContainsSTAA(void* loop)
{
    return AnyMember(loop, IsSTAA, false);
}

// Bits of the loop-property mask that operations give (cfa_DefineLoopProperties).
enum : unsigned {
    PROP_CALL = 0x20,
    PROP_INVOKE = 0x40,
    PROP_NO_PREDICATE = 0x80,
    PROP_BARRIER = 0x100,
    PROP_NOP_ASM = 0x200,
};

static unsigned OperProps(const irv7n_Oper_r* op, unsigned mask)
{
    unsigned n = irv7n_GetOperName(op);
    unsigned bits = 0;
    if (n >= IRV7N_OP_CALL && n <= IRV7N_OP_IINVOKEDq) bits |= PROP_CALL;
    if (n >= IRV7N_OP_INVOKE && n <= IRV7N_OP_IINVOKEDq) bits |= PROP_INVOKE;
    if (n == IRV7N_OP_BARRIER) bits |= PROP_BARRIER;
    if (n == IRV7N_OP_NOP || n == IRV7N_OP_ASM_GNU) bits |= PROP_NOP_ASM;
    // The control-transfer preparations go with their transfer and pseudo operations emit no
    // instruction: neither needs a guard of its own.
    bool exempt = (n >= IRV7N_OP_CTPD && n <= IRV7N_OP_CTPR) || irv7n_IsOperNamePseudo((irv7n_OperName_t)n);
    if ((mask & PROP_NO_PREDICATE) != 0 && !exempt && !irv7nopt_IsOperCanBeSetPredct(op)) bits |= PROP_NO_PREDICATE;
    return bits;
}

unsigned cfg_GetNodeOperPropsIRV7N(void* node, unsigned mask)
{
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    unsigned bits = 0;
    for (irv7n_Oper_r* x = ((irv7n_Oper_r*)cfg_GetNodeFirstOper(node))->next; x != nullptr && x != end; x = x->next)
        bits |= OperProps(x, mask);
    return bits & mask;
}

// Control operations end the block's work; a plain call returns into it, an invoke may not.
static bool IsActionRunOper(const irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    if (n >= IRV7N_OP_INVOKE && n <= IRV7N_OP_IINVOKEDq) return true;
    if (n >= IRV7N_OP_CALL && n <= IRV7N_OP_IINVOKEDq) return false;
    return metair_IsOperControl(op) != 0;
}

void* cfg_ScanActionRunIRV7N(void* node, void** run)
{
    irv7n_Oper_r* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    irv7n_Oper_r* x = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    *run = nullptr;
    while (x != nullptr && x != first && IsActionRunOper(x)) {
        *run = x;
        x = x->prev;
    }
    return x;
}
