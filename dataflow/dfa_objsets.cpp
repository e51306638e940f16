// The objects a def-use graph tracks.  Only objects whose every access is an explicit read or
// write of the object itself can be put in SSA form.
#define VYQ_FRIMO32_PER_BUILD // register kinds are this build's
#include "dataflow/dfa_objsets.h"

#include "cfg/cfg_graph.h"
#include "dataflow/dfa_operclass.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_objects.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_fold.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_oper.h"

// Object mark word D, bit 30: a mark of its own that keeps the object out of every graph.
static const uint32_t kObjDNoDUG = 1u << 30;

void* dfa_GetNextOper(void* oper)
{
    if (metair_IsLevelIrv7n()) return ((irv7n_Oper_r*)oper)->next;
    return wuq_AsOper(oper)->next;
}

void* dfa_GetPrevOper(void* oper)
{
    if (metair_IsLevelIrv7n()) return ((irv7n_Oper_r*)oper)->prev;
    return wuq_AsOper(oper)->prev;
}

// The register tests the own-object walk and the object test share (2 to 4 of the object test).
static bool PassesRegisterMarks(const wuq_Obj_r* o)
{
    if (o->marks_b & (WUQ_OBJB_EXT_REFERENCED | WUQ_OBJB_COMDAT)) return false;
    if (o->marks_a & WUQ_OBJA_VOLATILE) return false;
    if (wuq_GetObjAsmKind(o) == WUQ_ASM_REDEFINE) return false;
    if ((o->marks_a & WUQ_OBJA_PROC) && wuq_GetObjSectionNameString(o) != nullptr) return false;
    return !(o->marks_d & WUQ_OBJD_ADDR_TAKEN);
}

int dfa_IsObjEnableDUGConstr(void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    if (!wuq_IsClassScalar(o->cls) || !PassesRegisterMarks(o)) return 0;
    if (metair_IsLevelIrv7n() && metair_IsObjLayoutNo(obj)) return 0;
    return (o->marks_d & kObjDNoDUG) ? 0 : 1;
}

// The first object of the procedure's three automatic chains, which run on into each other.
static void* FirstAutoObj(const wuq_Proc_r* p)
{
    if (p->first_param != nullptr) return p->first_param;
    if (p->first_user_obj != nullptr) return p->first_user_obj;
    return p->first_virt_obj;
}

dfa_DugObjs_r* dfa_FormSSAProcObjsSet(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    dfa_DugObjs_r* objs = dfa_NewDugObjs(nullptr);
    for (void* x = FirstAutoObj(p); x != nullptr; x = wuq_AsObj(x)->next) {
        const wuq_Obj_r* o = wuq_AsObj(x);
        if ((o->marks_d & WUQ_OBJD_FAKE_ADDR) || !PassesRegisterMarks(o)) continue;
        if ((o->marks_c & WUQ_OBJC_VLA_LENGTH) || !wuq_IsClassScalar(o->cls)) continue;
        dfa_EnterDugObj(objs, x);
    }
    // The value an INVOKE stores at the end of its block is not put in SSA form.
    if (p->cfg != nullptr)
        for (void* n = graph_GetFirstNode(p->cfg); n != nullptr; n = graph_GetNextNode(n)) {
            void* end = cfg_GetNodeLastOper(n);
            if (end == nullptr) continue;
            wuq_Oper_r* w = wuq_AsOper(end)->prev;
            if (w == nullptr || (w->name != WUQ_OPER_WRITE && w->name != WUQ_OPER_WR_FIELD) ||
                !wuq_IsOperArg1Obj(w) || w->prev == nullptr || w->prev->name != WUQ_OPER_INVOKE)
                continue;
            if (hash_Entry_r* e = hash_FindRef(objs->table, w->arg1)) hash_DeleteEntry(e);
        }
    return objs;
}

// The global objects the procedure reads or writes directly, each once, the one found last
// first; every new one also joins the set's table.
static list_Unit_r* FormProcUsedGlobObjSet(wuq_Proc_r* p, hash_Table_r* scratch,
                                           hash_Table_r* table, mem_Pool_r* listPool)
{
    list_Unit_r* list = list_New(listPool);
    for (void* n = graph_GetFirstNode(p->cfg); n != nullptr; n = graph_GetNextNode(n)) {
        for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(n)); x != nullptr; x = x->next) {
            if (wuq_IsOperNameBlockEnd((wuq_OperName_t)x->name)) break;
            if (x->name != WUQ_OPER_READ && x->name != WUQ_OPER_RD_FIELD &&
                x->name != WUQ_OPER_WRITE && x->name != WUQ_OPER_WR_FIELD)
                continue;
            void* obj = wuq_GetObjParseContextOper(x);
            if (obj == nullptr || !dfa_IsObjEnableDUGConstr(obj) || hash_FindRef(table, obj))
                continue;
            // A local object missing here was left out of the own-object set on purpose (an
            // invoke's result, a fake address, a length of a variable-length array): taking it
            // back in would put it in SSA form after all.
            if (wuq_AsObj(obj)->marks_a & WUQ_OBJA_AUTO) continue;
            unsigned created = 0;
            hash_AddRef(scratch, obj, &created);
            if (!created) continue;
            hash_AddRef(table, obj, nullptr);
            list_InsRefDir(list, 1, obj);
        }
    }
    return list;
}

static void AddProcDUGraphGlobObjs(wuq_Proc_r* p, dfa_DugObjs_r* objs)
{
    if (objs->outsideObjs != nullptr) {
        for (list_Unit_r* u = list_First(objs->outsideObjs); u != nullptr; u = u->next)
            if (hash_Entry_r* e = hash_FindRef(objs->table, list_GetRef(u))) hash_DeleteEntry(e);
        list_DeleteDir(objs->outsideObjs, 0);
        objs->outsideObjs = nullptr;
    }
    hash_Table_r* scratch = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, wuq_GetProcDUGHashPool(p));
    list_Unit_r* list = FormProcUsedGlobObjSet(p, scratch, objs->table, wuq_GetProcDUGListPool(p));
    // Volatile globals are collected first and dropped here, out of the list and the set.
    for (list_Unit_r* u = list_First(list); u != nullptr;) {
        list_Unit_r* next = u->next;
        void* obj = list_GetRef(u);
        if (wuq_AsObj(obj)->marks_a & WUQ_OBJA_VOLATILE) {
            if (hash_Entry_r* e = hash_FindRef(objs->table, obj)) hash_DeleteEntry(e);
            list_RemoveDir(u, 0);
        }
        u = next;
    }
    objs->outsideObjs = list;
    hash_MutateValKind(objs->table, HASH_VAL_INT);
    for (hash_Entry_r* e = hash_GetFirstEntry(objs->table); e != nullptr; e = hash_GetNextEntry(e))
        e->val.ref = nullptr;
    hash_DeleteTable(scratch);
}

// ---- The irv7n level: register views ----------------------------------------------------------

static bool IsPredctKind(unsigned kind)
{
    return kind == IRV7N_OPND_VIRT_PRED || kind == IRV7N_OPND_PRED2 || kind == IRV7N_OPND_CC;
}

// The variable standing for the register viewed in the format (predicates have one view).
static void* ViewObj(void* ir, irv7n_Reg_r reg, unsigned f)
{
    bool pred = IsPredctKind((unsigned)(reg >> 32));
    irv7nopt_RegInfo_r* info = irv7nopt_GetAlignedByFormatRegInfo(ir, reg, pred ? 4 : f);
    if (info == nullptr) return nullptr;
    return info->objs[pred || f <= 4 || f > 16 ? 0 : f == 16 ? 2 : 1];
}

// Every format view of the register from its kind's narrowest format up, doubling.
template <typename F>
static void ForEachView(void* ir, irv7n_Reg_r reg, F f)
{
    const irv7n_RegProp_r& prop = irv7n_RegProp[reg >> 32];
    for (unsigned fmt = prop.min_format; fmt <= prop.max_format && fmt != 0; fmt *= 2) {
        if (void* obj = ViewObj(ir, reg, fmt)) f(fmt, obj);
        if (prop.min_format == prop.max_format) break;
    }
}

static void RemoveObj(dfa_DugObjs_r* objs, void* obj)
{
    if (hash_Entry_r* e = hash_FindRef(objs->table, obj)) hash_DeleteEntry(e);
}

// Enters the object and lists it in outsideObjs once (its mark set).
static void EnterOutside(dfa_DugObjs_r* objs, void* obj)
{
    unsigned created = 0;
    hash_Entry_r* e = hash_AddRef(objs->table, obj, &created);
    if (!created && hash_GetEntryIntVal(e) != 0) return;
    list_InsRefDir(objs->outsideObjs, 1, obj);
    hash_SetEntryIntVal(e, 1);
}

static bool HasDefsOrUses(void* ir, irv7n_Reg_r reg)
{
    return irv7nopt_GetRegDefsCount(ir, reg) != 0 || irv7nopt_GetRegUsesCount(ir, reg) != 0;
}

// Global registers and the float registers that carry call arguments are visible outside.
static void AddRegisterOutsideObjs(void* ir, dfa_DugObjs_r* objs)
{
    for (irv7n_Reg_r r = irv7nopt_GetIRFirstUsedReg(ir, IRV7N_OPND_GLOBAL); r != IRV7NOPT_NO_REG;
         r = irv7nopt_GetIRNextUsedReg(ir, r)) {
        bool keep = dfa_IsRegMustFlow(ir, r) && HasDefsOrUses(ir, r);
        ForEachView(ir, r, [&](unsigned, void* obj) {
            if (keep) EnterOutside(objs, obj);
            else RemoveObj(objs, obj);
        });
    }
    for (irv7n_Reg_r r = irv7nopt_GetIRFirstUsedReg(ir, IRV7N_OPND_FLOAT); r != IRV7NOPT_NO_REG;
         r = irv7nopt_GetIRNextUsedReg(ir, r)) {
        bool keep = irv7nopt_IsRegDU(ir, r, 19) && HasDefsOrUses(ir, r);
        ForEachView(ir, r, [&](unsigned, void* obj) {
            if (keep) EnterOutside(objs, obj);
            else RemoveObj(objs, obj);
        });
    }
}

static dfa_DugObjs_r* ComputeRegisterSet(wuq_Proc_r* p)
{
    void* ir = p->irv7n;
    dfa_DugObjs_r* objs = dfa_NewDugObjs(wuq_GetProcDUGHashPool(p));
    irv7nopt_AllocObjsForAllRegs(ir);
    list_Unit_r* callRegs = list_New(wuq_GetProcDUGListPool(p));
    for (unsigned kind = 1; kind < IRV7N_REG_KINDS; kind++) {
        uint32_t props = irv7n_RegProp[kind].flags;
        if (!(props & IRV7N_REGPROP_TABLES) || !(props & IRV7N_REGPROP_DEFUSE)) continue;
        for (irv7n_Reg_r r = irv7nopt_GetIRFirstUsedReg(ir, kind); r != IRV7NOPT_NO_REG;
             r = irv7nopt_GetIRNextUsedReg(ir, r)) {
            if (!dfa_IsRegMustFlow(ir, r)) continue;
            ForEachView(ir, r, [&](unsigned fmt, void* obj) {
                wuq_AsObj(obj)->marks_a &= ~WUQ_OBJA_VOLATILE;
                if (!irv7nopt_IsRegDU(ir, r, fmt)) {
                    RemoveObj(objs, obj);
                    return;
                }
                unsigned created = 0;
                hash_AddRef(objs->table, obj, &created);
                if (created && (kind == IRV7N_OPND_OUT || kind == IRV7N_OPND_FLOAT))
                    list_InsRefDir(callRegs, 1, obj);
            });
        }
    }
    objs->callRegObjs = callRegs;
    // Global objects join only for unoptimised procedures with globals2regs; they are not put in
    // the graph here at all, which leaves them to memory.
    objs->outsideObjs = list_New(wuq_GetProcDUGListPool(p));
    hash_MutateValKind(objs->table, HASH_VAL_INT);
    for (hash_Entry_r* e = hash_GetFirstEntry(objs->table); e != nullptr; e = hash_GetNextEntry(e))
        hash_SetEntryIntVal(e, 0);
    AddRegisterOutsideObjs(ir, objs);
    // The status-register field variables are left out: no finder tells which operation reads or
    // writes which field yet. Objects of a structure class never join.
    for (hash_Entry_r* e = hash_GetFirstEntry(objs->table); e != nullptr;) {
        hash_Entry_r* next = hash_GetNextEntry(e);
        if (wuq_GetClassName(wuq_AsObj(hash_GetEntryRef(e))->cls) == WUQ_CLASS_STRUCT) hash_DeleteEntry(e);
        e = next;
    }
    return objs;
}

dfa_DugObjs_r* dfa_ComputeDUGraphObjSetForProc(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (metair_IsLevelIrv7n()) return ComputeRegisterSet(p);
    dfa_DugObjs_r* objs = dfa_FormSSAProcObjsSet(p);
    AddProcDUGraphGlobObjs(p, objs);
    return objs;
}
