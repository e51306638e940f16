// Blocks of the optimiser's form: paired delimiters cut the operation chain into straight runs,
// blocks are made, split, deleted and filled, and each block can link its uses to its definitions.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7nopt_blocks.h"

#include <initializer_list>

#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_tempattr.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/list.h"
#include "support/scr.h"
#include "target/mdes_opers.h"

#define N(x) IRV7N_OP_##x

// Word 5 of a call's attributes: the call may let control return a second time.
enum : uint64_t { IRV7NOPT_INDUCE_GLOBAL_ENTRY = 1ull << 51 };
// The temporary attribute slot that means none.
enum : int { IRV7NOPT_NO_SLOT = 7 };

static bool irv7nopt_IsDelimiter(unsigned n)
{
    return n == N(ENTER) || n == N(BEGPROC) || n == N(END) || n == N(STOP);
}

static bool irv7nopt_IsCall(unsigned n) { return n >= N(CALL) && n <= N(IINVOKEDq); }

static bool irv7nopt_EndsBlock(unsigned n)
{
    return (n >= N(RETURN) && n <= N(LEAF_RETURN)) || n == N(BRANCH) || n == N(LBRANCH) || n == N(ILBRANCH) ||
           n == N(IBRANCH) || n == N(IBRANCHDd) || n == N(IBRANCHDq) || n == N(RBRANCH);
}

irv7n_Oper_r* irv7nopt_GetBlockPair(const irv7n_Oper_r* op)
{
    if (!irv7nopt_IsDelimiter(irv7n_GetOperName(op))) return nullptr;
    return (irv7n_Oper_r*)(uintptr_t)op->specAttrs[0];
}

void irv7nopt_SetBlockPair(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    VYQ_CHECK(irv7nopt_IsDelimiter(irv7n_GetOperName(a)) && irv7nopt_IsDelimiter(irv7n_GetOperName(b)),
              "block pair of a non-delimiter");
    a->specAttrs[0] = (uint64_t)(uintptr_t)b;
    b->specAttrs[0] = (uint64_t)(uintptr_t)a;
}

int irv7nopt_IsOperInduceGlobalEntry(const irv7n_Oper_r* call)
{
    return irv7nopt_IsCall(irv7n_GetOperName(call)) && (call->specAttrs[5] & IRV7NOPT_INDUCE_GLOBAL_ENTRY) != 0;
}

void irv7nopt_SetOperInduceGlobalEntry(irv7n_Oper_r* call, unsigned flag)
{
    VYQ_CHECK(irv7nopt_IsCall(irv7n_GetOperName(call)), "global-entry mark on a non-call");
    if (flag) call->specAttrs[5] |= IRV7NOPT_INDUCE_GLOBAL_ENTRY;
    else call->specAttrs[5] &= ~IRV7NOPT_INDUCE_GLOBAL_ENTRY;
}

// ---- Making and deleting blocks ----------------------------------------------------------------

irv7n_Oper_r* irv7nopt_NewBlock(void* ir, unsigned closeName, const char*)
{
    irv7n_Oper_r* enter = irv7nopt_MakeOper0(ir, N(ENTER), nullptr);
    irv7n_Oper_r* close = irv7nopt_MakeOper0(ir, closeName, enter);
    irv7nopt_SetBlockPair(enter, close);
    return enter;
}

// Callback, then deletion (which turns the uses of op's results back into plain operands).
static void irv7nopt_DeleteWithCallback(irv7n_Oper_r* op, irv7nopt_BlockOperCallback_t callback)
{
    if (callback != nullptr) callback(op);
    irv7nopt_DeleteOper(op);
}

void irv7nopt_DeleteBlock(irv7n_Oper_r* enter, irv7nopt_BlockOperCallback_t callback, const char*)
{
    irv7n_Oper_r* close = irv7nopt_GetBlockPair(enter);
    VYQ_CHECK(close != nullptr, "block to delete has no closing pair");
    irv7n_Oper_r* end = irv7n_GetOperName(close) == N(END) ? close : nullptr;
    irv7n_Oper_r* p = end != nullptr ? end->prev : close;
    // A checked load (LDCB to LDCHECKQ, INSFCHECKs/d) needs no walk of its own: its
    // control-transfer preparations stand in the same block before it and go in this walk too.
    while (p != nullptr && p != enter) {
        irv7n_Oper_r* prev = p->prev;
        irv7nopt_DeleteWithCallback(p, callback);
        p = prev;
    }
    VYQ_CHECK(p == enter, "block delimiters not on one chain");
    if (end != nullptr) irv7nopt_DeleteWithCallback(end, callback);
    irv7nopt_DeleteWithCallback(enter, callback);
}

// ---- Cutting a chain into blocks ---------------------------------------------------------------

static bool irv7nopt_IsPredctDefining(unsigned n)
{
    return (mdes_GetOperNameOperandsDescr(n)->res.flags >> IRV7N_OPND_VIRT_PRED) & 1;
}

static bool irv7nopt_IsName(const irv7n_Oper_r* op, unsigned n) { return op != nullptr && irv7n_GetOperName(op) == n; }

void* irv7nopt_CreateBlocks(void* ir, irv7n_Oper_r* first, irv7n_Oper_r* stop)
{
    irv7n_Oper_r* entry = nullptr;
    irv7n_Oper_r* p = first;
    while (p != nullptr && p != stop) {
        unsigned n = irv7n_GetOperName(p);
        irv7n_Oper_r* last = p; // the last operation handled; the scan goes on after it
        if (n == N(BEGPROC)) {
            irv7n_Oper_r* end = irv7nopt_MakeOper0(ir, N(END), p);
            irv7nopt_SetBlockPair(p, end);
            last = end;
            if (!irv7nopt_IsName(end->next, N(ENTER))) last = entry = irv7nopt_MakeOper0(ir, N(ENTER), end);
        } else if (n == N(END) || n == N(STOP)) {
            VYQ_CHECK(entry != nullptr, "block end without a block entry");
            irv7nopt_SetBlockPair(entry, p);
            entry = nullptr;
        } else if (irv7nopt_EndsBlock(n)) {
            VYQ_CHECK(entry != nullptr, "block end without a block entry");
            irv7n_Oper_r* end = p->next;
            if (!irv7nopt_IsName(end, N(END))) end = irv7nopt_MakeOper0(ir, N(END), p);
            irv7nopt_SetBlockPair(entry, end);
            entry = nullptr;
            last = end;
            if (end->next != nullptr && !irv7nopt_IsName(end->next, N(ENTER)))
                last = entry = irv7nopt_MakeOper0(ir, N(ENTER), end);
        } else if (irv7nopt_IsCall(n)) {
            VYQ_CHECK(entry != nullptr, "call outside a block");
            bool mark = irv7nopt_IsOperInduceGlobalEntry(p);
            irv7nopt_SetOperInduceGlobalEntry(p, 0);
            irv7n_Oper_r* at = p;
            irv7n_Oper_r* next = p->next;
            // The move of the call's result stays with the call.
            if (next != nullptr && next != stop && !mark && irv7n_IsOperUseCallRes(next) &&
                !irv7nopt_IsPredctDefining(irv7n_GetOperName(next)) &&
                !irv7n_IsOperNameIn(irv7n_GetOperName(next), N(CTPD), N(CTPR)))
                at = next;
            irv7n_Oper_r* end = irv7nopt_MakeOper0(ir, N(END), at);
            irv7nopt_SetBlockPair(entry, end);
            last = end;
            if (mark) {
                entry = irv7nopt_MakeOper0(ir, N(ENTER), end);
                irv7n_SetOperLabelReferenced(entry, true);
                last = entry;
                if (!irv7nopt_IsName(entry->next, N(ENTER))) {
                    // The marked entry's empty block: closed here, and a plain entry follows.
                    irv7n_Oper_r* close = irv7nopt_MakeOper0(ir, N(END), entry);
                    irv7nopt_SetBlockPair(entry, close);
                    last = entry = irv7nopt_MakeOper0(ir, N(ENTER), close);
                }
            } else if (!irv7nopt_IsName(end->next, N(ENTER))) {
                last = entry = irv7nopt_MakeOper0(ir, N(ENTER), end);
            } else {
                entry = nullptr;
            }
        } else if (n == N(ENTER)) {
            if (!irv7nopt_IsName(p->prev, N(END)) && !irv7nopt_IsName(p->prev, N(STOP)) && p->prev != nullptr) {
                VYQ_CHECK(entry != nullptr, "block entry after an open block");
                irv7n_Oper_r* end = irv7nopt_MakeOper0(ir, N(END), p->prev);
                irv7nopt_SetBlockPair(entry, end);
            }
            entry = p;
            if (irv7n_IsOperLabelReferenced(p)) {
                irv7n_Oper_r* close = irv7nopt_MakeOper0(ir, N(END), p);
                irv7nopt_SetBlockPair(p, close);
                last = entry = irv7nopt_MakeOper0(ir, N(ENTER), close);
            }
        }
        p = last->next;
    }
    return ir;
}

// ---- Splitting ---------------------------------------------------------------------------------

irv7n_Oper_r* irv7nopt_SplitBlock(irv7n_Oper_r* begin, irv7n_Oper_r* op, irv7nopt_SplitCallback_t callback)
{
    unsigned bn = irv7n_GetOperName(begin);
    VYQ_CHECK(bn == N(ENTER) || bn == N(BEGPROC), "block split not at a block entry");
    void* ir = irv7n_GetEntryIR(begin);
    irv7n_Oper_r* close = irv7nopt_GetBlockPair(begin);
    irv7n_Oper_r* end = irv7nopt_MakeOper0(ir, N(END), op->prev);
    irv7n_Oper_r* enter = irv7nopt_MakeOper0(ir, N(ENTER), end);
    irv7nopt_SetBlockPair(begin, end);
    irv7nopt_SetBlockPair(enter, close);
    irv7nopt_LinkOpers(end, nullptr);
    irv7nopt_LinkOpers(nullptr, enter);
    if (end->prev == begin) return enter;
    // Edges whose definition stayed in the first part: the parts are stamped through a slot, so
    // one walk of each part finds them.
    irv7n_OperTempAttr_t slot = irv7n_AllocOperTempAttr(ir, false);
    for (irv7n_Oper_r* o = begin; o != nullptr && o != end; o = o->next)
        o->tempAttrEntries[slot] = begin;
    for (irv7n_Oper_r* o = enter; o != nullptr; o = o->next) {
        o->tempAttrEntries[slot] = enter;
        if (o == close) break;
    }
    for (irv7n_Oper_r* o = enter; o != nullptr; o = o->next) {
        for (irv7n_Operand_r* a = o->argsList; a != nullptr;) {
            irv7n_Operand_r* next = a->next;
            if ((a->descr >> 31) != 0) {
                irv7n_Oper_r* def = irv7nopt_GetEdgeDefOper(a);
                if (def->tempAttrEntries[slot] != enter) {
                    void* obj = irv7nopt_GetOperandObj(a);
                    irv7nopt_DeleteDepDF(a);
                    if (callback != nullptr) callback(irv7n_GetIRRec(ir)->duGraph, def, o, obj);
                }
            }
            a = next;
        }
        if (o == close) break;
    }
    irv7n_FreeOperTempAttr(ir, slot);
    return enter;
}

// ---- Block bounds and moves --------------------------------------------------------------------

irv7n_Oper_r* irv7nopt_GetBlockEnd(irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    if (n == N(ENTER) || n == N(BEGPROC)) return irv7nopt_GetBlockPair(op);
    irv7n_Oper_r* p = op;
    while (p != nullptr && irv7n_GetOperName(p) != N(END) && irv7n_GetOperName(p) != N(STOP))
        p = p->next;
    VYQ_CHECK(p != nullptr, "operation chain ends outside a block");
    return p;
}

irv7n_Oper_r* irv7nopt_GetBlockBeg(irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    if (n == N(ENTER) || n == N(BEGPROC)) return op;
    return irv7nopt_GetBlockPair(irv7nopt_GetBlockEnd(op));
}

void irv7nopt_MoveOperInBlock(irv7n_Oper_r* op, irv7n_Oper_r* before)
{
    void* ir = irv7n_GetEntryIR(op);
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    if (r->firstOper == op) r->firstOper = op->next;
    irv7nopt_LinkOpers(op->prev, op->next);
    irv7n_InsOper(op, before);
    if (r->firstOper == before) r->firstOper = op;
    irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_BLOCK, op, before->block);
    op->block = before->block;
}

void irv7nopt_MoveOperNonLocal(irv7n_Oper_r* op, irv7n_Oper_r* before)
{
    irv7nopt_MoveOperInBlock(op, before);
}

// ---- Moving operations -------------------------------------------------------------------------

irv7n_Oper_r* irv7nopt_MoveOper(irv7n_Oper_r* op, irv7n_Oper_r* before)
{
    void* ir = irv7n_GetEntryIR(op);
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    if (r->firstOper == op) r->firstOper = op->next;
    irv7n_LinkOpers(op->prev, op->next);
    irv7n_Oper_r* prev = before->prev;
    void* block = prev != nullptr ? prev->block : nullptr;
    irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_BLOCK, op, block);
    op->block = block;
    irv7nopt_LinkOpers(prev, op);
    irv7nopt_LinkOpers(op, before);
    if (r->firstOper == before) r->firstOper = op;
    return op;
}

static irv7n_Oper_r* irv7nopt_MoveListedOpers(irv7n_Oper_r* target, list_Unit_r* list)
{
    if (list == nullptr) return target;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next) {
        irv7n_Oper_r* op = (irv7n_Oper_r*)u->data[0].ref;
        u->data[1].ref = op->next;
        irv7nopt_MoveOper(op, target);
    }
    return target;
}

irv7n_Oper_r* irv7nopt_MoveOpersBeforeOper(irv7n_Oper_r* target, list_Unit_r* list)
{
    return irv7nopt_MoveListedOpers(target, list);
}

irv7n_Oper_r* irv7nopt_MoveOpersAfterOper(irv7n_Oper_r* target, list_Unit_r* list)
{
    return irv7nopt_MoveListedOpers(target, list);
}

// ---- Block data-flow graphs --------------------------------------------------------------------

// The least answer of the data-flow analysis: a register operand other than %g0, of the system
// registers only 0, 1 and 4.
static bool irv7nopt_IsArgFlow(const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    if (t < 1 || t > 12 || t == IRV7N_OPND_PREFETCH || t == IRV7N_OPND_LOOP_GEN || t == IRV7N_OPND_PRED2) return false;
    int n = a->value.reg.regNum;
    if (t == IRV7N_OPND_GLOBAL && n == 0) return false;
    if (t == IRV7N_OPND_SYSTEM) return n == 0 || n == 1 || n == 4;
    return true;
}

// The definition table of the operand's register, or null where the set has none (formats 1
// and 2, 80-bit and 128-bit system values).
static hash_Table_r* irv7nopt_DefTable(hash_Table_r** tables, const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    if (t == IRV7N_OPND_CC) return tables[16];
    return (hash_Table_r*)irv7n_GetHashTblByOperand((void* const*)tables, irv7n_GetOperandFormat(a), t);
}

static void irv7nopt_LinkArg(irv7n_Oper_r* op, irv7n_Operand_r* a, int slot, hash_Table_r** tables, void* tag)
{
    bool edge = (a->descr >> 31) != 0;
    hash_Table_r* t = irv7nopt_IsArgFlow(a) ? irv7nopt_DefTable(tables, a) : nullptr;
    hash_Entry_r* e = t != nullptr ? hash_FindInt(t, a->value.reg.regNum) : nullptr;
    irv7n_Oper_r* d = e != nullptr ? (irv7n_Oper_r*)hash_GetEntryVal(e) : nullptr;
    if (d != nullptr && slot == IRV7NOPT_NO_SLOT) {
        if (!edge) irv7nopt_MakeDFEdge(d, op, a);
        return;
    }
    if (d != nullptr && d->tempAttrEntries[slot] == tag) {
        if (edge && irv7nopt_GetEdgeDefOper(a) == d) return;
        if (edge) a = irv7nopt_DeleteDepDF(a);
        irv7nopt_MakeDFEdge(d, op, a);
        return;
    }
    if (edge) irv7nopt_DeleteDepDF(a);
}

static void irv7nopt_Record(irv7n_Oper_r* op, const irv7n_Operand_r* r, int slot, hash_Table_r** tables, void* tag)
{
    unsigned t = irv7n_GetOperandType(r);
    if (!irv7nopt_IsArgFlow(r) || t < 1 || (t > 8 && t != IRV7N_OPND_CC)) return;
    hash_Table_r* table = irv7nopt_DefTable(tables, r);
    if (table == nullptr) return;
    if (slot != IRV7NOPT_NO_SLOT) op->tempAttrEntries[slot] = tag;
    hash_SetEntryVal(hash_AddInt(table, r->value.reg.regNum, nullptr), op);
}

static void irv7nopt_Forget(hash_Table_r** tables, const irv7n_Operand_r* r)
{
    hash_Table_r* table = irv7nopt_DefTable(tables, r);
    hash_Entry_r* e = table != nullptr ? hash_FindInt(table, r->value.reg.regNum) : nullptr;
    if (e != nullptr) hash_DeleteEntry(e);
}

// Empties the table but for the record of register keep (-1: none).
static void irv7nopt_ClearTableExcept(hash_Table_r* t, int keep)
{
    if (t == nullptr) return;
    hash_Entry_r* e = keep >= 0 ? hash_FindInt(t, keep) : nullptr;
    void* kept = e != nullptr ? hash_GetEntryVal(e) : nullptr;
    hash_ClearTable(t);
    if (kept != nullptr) hash_SetEntryVal(hash_AddInt(t, keep, nullptr), kept);
}

// The tables of one register kind, format classes 4, 8 and 16.
static void irv7nopt_ClearKind(hash_Table_r** tables, unsigned kind, int keep)
{
    for (unsigned f : {4u, 8u, 16u})
        irv7nopt_ClearTableExcept((hash_Table_r*)irv7n_GetHashTblByOperand((void* const*)tables, f, kind), keep);
}

// A clobbered register loses its records in every format that overlaps it.
static void irv7nopt_ForgetClobber(hash_Table_r** tables, const irv7n_Operand_r* c)
{
    unsigned kind = irv7n_GetOperandType(c);
    if (kind < 1 || kind > 8 || kind == IRV7N_OPND_VIRT_PRED) return;
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    unsigned f = irv7n_GetOperandFormat(c);
    int g = c->value.reg.regNum;
    unsigned h = irv7nopt_GetFormatSpan(kind, f);
    for (unsigned e = f; e >= p.min_format && e >= 1; e /= 2) {
        unsigned s = irv7nopt_GetFormatSpan(kind, e);
        hash_Table_r* t = (hash_Table_r*)irv7n_GetHashTblByOperand((void* const*)tables, e, kind);
        for (int n = g; t != nullptr && n < g + (int)h; n += (int)s) {
            hash_Entry_r* en = hash_FindInt(t, n);
            if (en != nullptr) hash_DeleteEntry(en);
        }
        if (e == p.min_format) break;
    }
}

// What a call or an inline-assembly statement destroys.
static void irv7nopt_ClearAfter(irv7n_Oper_r* op, hash_Table_r** tables)
{
    bool isAsm = irv7n_GetOperName(op) == N(ASM_GNU);
    bool nonstdGregs = !isAsm && scr_GetBoolOptionWithDefault("nonstd_gregs_api", 0) != 0;
    irv7nopt_ClearKind(tables, IRV7N_OPND_GLOBAL, isAsm || nonstdGregs ? -1 : 7);
    int sp = -1;
    if (!isAsm) {
        irv7n_Reg_r r = irv7n_GetIRLayoutSPReg(irv7n_GetEntryIR(op));
        if (irv7nopt_GetRegKind(r) == IRV7N_OPND_OUT) sp = irv7nopt_GetRegNumber(r);
    }
    irv7nopt_ClearKind(tables, IRV7N_OPND_OUT, sp);
    irv7nopt_ClearKind(tables, IRV7N_OPND_SYSTEM, -1);
    irv7nopt_ClearKind(tables, IRV7N_OPND_FLOAT, -1);
}

void irv7nopt_CreateBlockDFGraphForProc(irv7n_Oper_r* enter, int slot, hash_Table_r** tables, void* tag)
{
    if (irv7n_GetOperName(enter) == N(END)) return;
    for (irv7n_Oper_r* op = enter; op != nullptr; op = op->next) {
        unsigned n = irv7n_GetOperName(op);
        if (n == N(STOP)) break;
        for (irv7n_Operand_r* a = op->argsList; a != nullptr;) {
            irv7n_Operand_r* next = a->next;
            irv7nopt_LinkArg(op, a, slot, tables, tag);
            a = next;
        }
        irv7n_AsmDescr_r* asmDescr = n == N(ASM_GNU) ? irv7n_GetOperAsmDescr(op) : nullptr;
        if (n == N(ASM_GNU)) {
            // An inline-assembly result leaves its register without a known definition.
            irv7n_Search_t s;
            for (irv7n_Operand_r* r = irv7n_GetOperFirstResList(op, &s); r != nullptr; r = irv7n_GetOperNextResList(&s))
                if (irv7nopt_IsArgFlow(r)) irv7nopt_Forget(tables, r);
        } else if (!irv7n_IsOperNameIn(n, N(LDCB), N(LDCHECKQ))) {
            for (irv7n_Operand_r* r = op->resultsList; r != nullptr; r = r->next)
                irv7nopt_Record(op, r, slot, tables, tag);
        }
        if (asmDescr != nullptr && asmDescr->kind == 2) {
            for (uint32_t i = 0; i < asmDescr->numClobbers; i++)
                if (asmDescr->clobbers[i] != nullptr) irv7nopt_ForgetClobber(tables, asmDescr->clobbers[i]);
        } else if (n == N(ASM_GNU) || irv7nopt_IsCall(n)) {
            irv7nopt_ClearAfter(op, tables);
        }
        if (n == N(END)) break;
    }
}

void irv7nopt_CreateBlockDFGraph(irv7n_Oper_r* enter)
{
    hash_Table_r* tables[23] = {};
    irv7nopt_CreateHashTblsForDFProc(tables);
    irv7nopt_CreateBlockDFGraphForProc(enter, IRV7NOPT_NO_SLOT, tables, nullptr);
    irv7nopt_DeleteHashTblsForDFProc(tables);
}

void irv7nopt_DeleteBlockDFGraph(irv7n_Oper_r* enter)
{
    for (irv7n_Oper_r* op = enter; op != nullptr; op = op->next) {
        for (irv7n_Operand_r* a = op->argsList; a != nullptr;) {
            irv7n_Operand_r* next = a->next;
            if ((a->descr >> 31) != 0) irv7nopt_DeleteDepDF(a);
            a = next;
        }
        unsigned n = irv7n_GetOperName(op);
        if (n == N(END) || n == N(STOP)) break;
    }
}
