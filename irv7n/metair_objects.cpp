// The meta IR's variables and constants: where a variable lives at either level, the strides of
// an array variable, and three-valued constant comparisons.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/metair_objects.h"

#include "irv7n/irv7n_constfold.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/irv7nopt_spaces.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_predicates.h"
#include "support/arith/const.h"
#include "support/arith/const_folding.h"
#include "support/ice.h"
#include "support/list.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"

static const irv7n_Layout_r* metair_ObjLayout(const void* var)
{
    return (const irv7n_Layout_r*)((const wuq_Obj_r*)var)->llir_layout;
}

// The layout kind at irv7n, -1 without layout; 0 answers at wuq come from the callers.
static int metair_Kind(const void* var)
{
    const irv7n_Layout_r* l = metair_ObjLayout(var);
    return l == nullptr ? -1 : l->locKind;
}

static int metair_KindIn(const void* var, int lo, int hi)
{
    if (!metair_IsLevelIrv7n()) return 0;
    int k = metair_Kind(var);
    return k >= lo && k <= hi;
}

int metair_IsObjLayoutNo(const void* var) { return metair_KindIn(var, 0, 0); }
int metair_IsObjLayoutRegister(const void* var) { return metair_KindIn(var, 1, 17); }
int metair_IsObjLayoutPhysReg(const void* var) { return metair_KindIn(var, 3, 3); }
int metair_IsObjLayoutPredct(const void* var) { return metair_KindIn(var, 7, 7); }
int metair_IsObjLayoutPhysPredct(const void* var) { return metair_KindIn(var, 12, 12); }

int metair_IsObjLayoutAAReg(const void* var)
{
    int k = metair_Kind(var);
    return k >= 14 && k <= 17;
}

int metair_IsObjLayoutMem(const void* var)
{
    if (metair_IsLevelIrv7n()) return metair_Kind(var) >= IRV7N_LOC_FRAME && metair_Kind(var) <= IRV7N_LOC_SYM;
    const wuq_Obj_r* o = (const wuq_Obj_r*)var;
    return !((o->marks_a & WUQ_OBJA_AUTO) && !(o->marks_d & WUQ_OBJD_ADDR_TAKEN));
}

int metair_IsObjLayoutCTPReg(const void*)
{
    (void)metair_IsLevelIrv7n();
    return 0;
}

list_Unit_r* metair_GetObjObjsList(void* form, void* var)
{
    metair_CheckLevelIrv7n();
    const irv7n_Layout_r* l = metair_ObjLayout(var);
    if (l == nullptr) return nullptr;
    switch (l->locKind) {
    case 1: case 2: case 3: case 5: case 10:
        return irv7nopt_GetRegObjsList(((wuq_Proc_r*)form)->irv7n, irv7nopt_MakeReg(l->locKind, (int)l->loc));
    case 14: case 15: case 16: case 17: {
        list_Unit_r* list = list_New(nullptr);
        list_InsRef(list, var);
        return list;
    }
    default:
        return nullptr;
    }
}

list_Unit_r* metair_GetArgObjsList(void* arg, void* op)
{
    if (!metair_IsLevelIrv7n()) return nullptr;
    const irv7n_Operand_r* a = (const irv7n_Operand_r*)arg;
    unsigned t = irv7n_GetOperandType(a);
    if (t < 1 || t > 12) return nullptr;
    return irv7nopt_GetRegObjsList(irv7n_GetEntryIR(op), irv7n_GetOperandReg(a));
}

// ---- Classes of operation results --------------------------------------------------------------

#define N(x) IRV7N_OP_##x

// The width of an operation's result: a store's access size, the first result's format of the
// format moves, else the machine description's result format.
static unsigned metair_ResWidth(const irv7n_Oper_r* o)
{
    irv7n_OperName_t name = irv7n_GetOperName(o);
    if (irv7n_OperNameAttrTable[name].flags & IRV7N_ATTR_STORE)
        return name == N(FSTQ) ? 16 : irv7n_GetOperNameAccessSize(name);
    if (name == N(GETFMT) || name == N(JOINFMT))
        return o->resultsList != nullptr ? irv7n_GetOperandFormat(o->resultsList) : 0;
    return mdes_GetOperNameOperandsDescr(name)->res.format;
}

static bool metair_IsIntMul(irv7n_OperName_t name)
{
    return name == N(MULs) || name == N(MULd) || name == N(UMULX) || name == N(SMULX);
}

void* metair_GetOperResClass(void* op)
{
    if (!metair_IsLevelIrv7n()) return ((wuq_Oper_r*)op)->cls;
    const irv7n_Oper_r* o = (const irv7n_Oper_r*)op;
    irv7n_OperName_t name = irv7n_GetOperName(o);
    unsigned w = metair_ResWidth(o);
    if (w == 17) return nullptr;
    if (w == 18) return wuq_BoolClass;
    if (w == 10) return wuq_FindClassFloat(10);
    if (metair_IsOperUseFPFRArith(o) && !metair_IsIntMul(name)) return wuq_FindClassFloat(w);
    if (irv7n_IsOperNameIn(name, N(MOVs), N(FMOVq)) && o->resultsList != nullptr &&
        irv7n_GetOperandType(o->resultsList) == IRV7N_OPND_VIRT_FLOAT)
        return wuq_FindClassFloat(w);
    return wuq_FindClassInt(w, 1);
}

void* metair_GetOperResClassExt(void* op)
{
    if (!metair_IsLevelIrv7n()) return ((wuq_Oper_r*)op)->cls;
    irv7n_Oper_r* o = (irv7n_Oper_r*)op;
    irv7n_OperName_t name = irv7n_GetOperName(o);
    if (irv7n_IsOperNameIn(name, N(CALL), N(IINVOKEDq)))
        return o->resultsList != nullptr ? irv7nopt_GetOperandClass(o->resultsList) : nullptr;
    unsigned w = metair_ResWidth(o);
    if (w == 17) return nullptr;
    if (w == 18) return wuq_BoolClass;
    bool floating = w == 10;
    if (name == N(GETFMT) || name == N(JOINFMT)) {
        const wuq_Obj_r* held = o->resultsList != nullptr ? (const wuq_Obj_r*)irv7nopt_GetOperandObj(o->resultsList) : nullptr;
        floating |= held != nullptr && held->cls != nullptr && wuq_GetClassName(held->cls) == WUQ_CLASS_FLOAT;
    } else if (!metair_IsIntMul(name)) {
        floating |= metair_IsOperUseFPFRArith(o) != 0;
    }
    return floating ? wuq_FindClassFloat(w) : wuq_FindClassInt(w, 1);
}

#undef N

int metair_GetObjPredctAddr(const void* var)
{
    metair_CheckLevelIrv7n();
    const irv7n_Layout_r* l = metair_ObjLayout(var);
    VYQ_CHECK(l != nullptr, "predicate variable without layout");
    return (int)l->loc;
}

int metair_IsObjNeedFloatContextOpers(const void* var)
{
    const void* cls = ((const wuq_Obj_r*)var)->cls;
    return cls != nullptr && wuq_GetClassName(cls) == WUQ_CLASS_FLOAT;
}

int metair_FindObjArrayDimSize(const void* var, unsigned n, unsigned long* size)
{
    const wuq_Class_r* cls = (const wuq_Class_r*)((const wuq_Obj_r*)var)->cls;
    for (unsigned i = 1; i < n; i++) {
        VYQ_CHECK(wuq_GetClassName(cls) == WUQ_CLASS_ARRAY, "array dimension beyond the class");
        cls = (const wuq_Class_r*)cls->ref1;
    }
    VYQ_CHECK(wuq_GetClassName(cls) == WUQ_CLASS_ARRAY, "array dimension beyond the class");
    *size = (unsigned long)wuq_GetClassDataSize(cls->ref1);
    return *size != 0;
}

// ---- Constants ---------------------------------------------------------------------------------

int metair_IsConstsEQ(void* a, void* b)
{
    if (a == b) return 0;
    unsigned ta = const_GetType(a), tb = const_GetType(b);
    if (ta != tb) return 2;
    if (ta == 0 || ta == 2) return irv7n_ConstCompare(IRV7N_OP_CMPEd, a, b);
    if (ta == 1) return irv7n_ConstCompare(IRV7N_OP_FCMPEQdb, a, b);
    return 2;
}

static int metair_ConstRelation(const_Oper_t code, void* a, void* b)
{
    unsigned failed = 0, result = 0;
    const_Compare(code, a, b, &failed, &result);
    if (failed) return 2;
    return result ? 0 : 1;
}

int metair_IsConstGrt(void* a, void* b) { return metair_ConstRelation(const_OPER_SGT, a, b); }
int metair_IsConstLes(void* a, void* b) { return metair_ConstRelation(const_OPER_SLT, a, b); }

// ---- Def-use graphs ----------------------------------------------------------------------------

void* metair_GetProcDUGraph(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    if (!metair_IsLevelIrv7n()) return p->dug;
    return p->irv7n != nullptr ? irv7n_GetIRRec(p->irv7n)->duGraph : nullptr;
}

void metair_SetIRDUGraph(void* form, void* graph)
{
    if (!metair_IsLevelIrv7n()) ((wuq_Proc_r*)form)->dug = graph;
    else irv7n_GetIRRec(form)->duGraph = graph;
}

void* metair_CreateDUGraph(void* proc, unsigned nodeSize, unsigned edgeSize)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    if (metair_IsLevelIrv7n()) return irv7nopt_CreateDUGraph(p->irv7n, nodeSize, edgeSize);
    wuq_CreateDUGraph(p, nodeSize, edgeSize);
    return p->proc_graph;
}

void metair_DeleteDUGraph(void* graph)
{
    if (metair_IsLevelIrv7n()) irv7nopt_DeleteDUGraph(graph);
    else wuq_DeleteDUGraph(graph);
}

mem_Pool_r* metair_GetDUGraphNodesPool(void* graph)
{
    return metair_IsLevelIrv7n() ? irv7nopt_GetDUGraphNodesPool(graph) : wuq_GetDUGraphNodesPool(graph);
}

mem_Pool_r* metair_GetDUGraphEdgesPool(void* graph)
{
    return metair_IsLevelIrv7n() ? irv7nopt_GetDUGraphEdgesPool(graph) : wuq_GetDUGraphEdgesPool(graph);
}

list_Unit_r* metair_FindDUFSCC(void* graph, int marker)
{
    return metair_IsLevelIrv7n() ? irv7nopt_FindDUFSCC(graph, marker) : wuq_FindDUFSCC(graph, marker);
}

// ---- Storage of variables ----------------------------------------------------------------------

void* metair_NewVirtObjInStack(void* cls, void* proc)
{
    wuq_Obj_r* obj = wuq_AsObj(wuq_NewVirtObj(cls, proc));
    if (!metair_IsLevelIrv7n()) return obj;
    obj->llir_layout = irv7nopt_NewStackLayout(proc, (uint32_t)wuq_GetClassDataSize(cls),
                                               (uint32_t)wuq_GetClassAlign(cls));
    return obj;
}

int irv7nopt_GetObjLayoutSize(const void* var)
{
    const irv7n_Layout_r* l = metair_ObjLayout(var);
    return l == nullptr ? -1 : l->size;
}

int irv7nopt_IsObjsEQ(const void* a, const void* b)
{
    if (a == b) return 1;
    const irv7n_Layout_r* la = metair_ObjLayout(a);
    const irv7n_Layout_r* lb = metair_ObjLayout(b);
    if (la == nullptr || lb == nullptr || la->locKind != lb->locKind || la->locKind < 1 || la->locKind > 17) return 0;
    unsigned kind = la->locKind;
    auto alignDown = [kind](uint32_t n, int size) {
        unsigned span = irv7nopt_GetFormatSpan(kind, (unsigned)size);
        return span <= 1 ? n : n & ~(span - 1);
    };
    if (la->size > lb->size) return la->loc == alignDown(lb->loc, la->size);
    if (la->size < lb->size) return lb->loc == alignDown(la->loc, lb->size);
    return 0;
}
