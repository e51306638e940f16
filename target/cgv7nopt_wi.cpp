// Wide instructions: the operations the scheduler issues in one cycle, chained per block, with
// their pools, linking, operation references and the queries on what a group holds.
#define VYQ_FRIMO32_PER_BUILD // the queries go by operation names, which frimo numbers differently
#include "target/cgv7nopt_wi.h"

#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_opername.h"
#include "support/list.h"
#include "support/mem_manager.h"
#include "target/cgv7nopt_sch.h"

mem_Pool_r* cgv7nopt_WIsPool = nullptr;
mem_Pool_r* cgv7nopt_WIListsPool = nullptr;

static irv7n_Oper_r* UnitOper(const list_Unit_r* u)
{
    return (irv7n_Oper_r*)list_GetRef(u);
}

// The back link is kept only in final scheduling, and only for operations that have a record.
static cgv7nopt_OperAttr_t* BackLink(const irv7n_Oper_r* oper)
{
    return cgv7nopt_IsFinalSched() ? cgv7nopt_GetOperAttr(oper) : nullptr;
}

void cgv7nopt_InitWIs()
{
    cgv7nopt_WIsPool = mem_NewPoolFixed(sizeof(cgv7nopt_WI_t), 64);
    // The reference and the dummy mark fit the standard unit's two data words.
    cgv7nopt_WIListsPool = list_NewPool(0);
}

cgv7nopt_WI_t* cgv7nopt_NewWI(int cycle)
{
    cgv7nopt_WI_t* wi = (cgv7nopt_WI_t*)mem_NewEntry(cgv7nopt_WIsPool);
    wi->cycle = cycle;
    wi->mark = -1;
    wi->opers = list_New(cgv7nopt_WIListsPool);
    wi->prev = nullptr;
    wi->next = nullptr;
    return wi;
}

void cgv7nopt_InsertWIAfter(cgv7nopt_WI_t* a, cgv7nopt_WI_t* w)
{
    w->prev = a;
    if (a == nullptr) {
        w->next = nullptr;
        return;
    }
    w->next = a->next;
    a->next = w;
    if (w->next != nullptr) w->next->prev = w;
}

void cgv7nopt_DeleteWI(cgv7nopt_WI_t* wi)
{
    if (wi->opers != nullptr) {
        if (cgv7nopt_IsFinalSched())
            for (list_Unit_r* u = list_First(wi->opers); u != nullptr; u = u->next)
                if (cgv7nopt_OperAttr_t* a = cgv7nopt_GetOperAttr(UnitOper(u)))
                    if (a->wi == wi) a->wi = nullptr;
        list_DeleteDir(wi->opers, 0);
    }
    mem_FreeEntry(wi);
}

void cgv7nopt_MoveWIInternals(cgv7nopt_WI_t* source, cgv7nopt_WI_t* dest)
{
    *dest = *source;
    source->opers = list_New(cgv7nopt_WIListsPool);
    if (cgv7nopt_IsFinalSched())
        for (list_Unit_r* u = list_First(dest->opers); u != nullptr; u = u->next)
            if (cgv7nopt_OperAttr_t* a = cgv7nopt_GetOperAttr(UnitOper(u))) a->wi = dest;
}

void cgv7nopt_DeleteAllWIs()
{
    if (cgv7nopt_WIListsPool != nullptr) list_DeletePool(cgv7nopt_WIListsPool);
    if (cgv7nopt_WIsPool != nullptr) mem_DeletePool(cgv7nopt_WIsPool);
    cgv7nopt_WIListsPool = nullptr;
    cgv7nopt_WIsPool = nullptr;
}

void cgv7nopt_InsertOperRef2WI(cgv7nopt_WI_t* wi, irv7n_Oper_r* oper)
{
    unsigned name = irv7n_GetOperName(oper);
    bool first = name == IRV7N_OP_ENTER || name == IRV7N_OP_BEGPROC;
    list_Unit_r* u = list_InsRefDir(wi->opers, first ? 1 : 0, oper);
    u->data[1].num = 0;
    if (cgv7nopt_OperAttr_t* a = BackLink(oper)) {
        a->wi = wi;
        a->position = list_LengthDir(wi->opers, 0);
    }
}

list_Unit_r* cgv7nopt_FindOperListUnitInWI(const cgv7nopt_WI_t* wi, const irv7n_Oper_r* oper)
{
    if (wi->opers == nullptr) return nullptr;
    for (list_Unit_r* u = list_First(wi->opers); u != nullptr; u = u->next)
        if (UnitOper(u) == oper) return u;
    return nullptr;
}

int cgv7nopt_SubstituteOperRef(cgv7nopt_WI_t* wi, irv7n_Oper_r* old_oper, irv7n_Oper_r* new_oper)
{
    list_Unit_r* u = cgv7nopt_FindOperListUnitInWI(wi, old_oper);
    if (u == nullptr) return 0;
    list_SetRef(u, new_oper);
    return 1;
}

int cgv7nopt_IsOperSchedInWI(const irv7n_Oper_r* oper, const cgv7nopt_WI_t* wi)
{
    return cgv7nopt_FindOperListUnitInWI(wi, oper) != nullptr;
}

int cgv7nopt_IsWIEmpty(const cgv7nopt_WI_t* wi)
{
    return wi->opers == nullptr || list_First(wi->opers) == nullptr;
}

int cgv7nopt_GetWIOperDummy(const list_Unit_r* unit)
{
    return unit->data[1].num;
}

void cgv7nopt_SetWIOperDummy(list_Unit_r* unit, int dummy)
{
    unit->data[1].num = dummy;
}

// One walk over the group, yes at the first operation the test accepts.
template <class Test>
static int AnyOper(const cgv7nopt_WI_t* wi, Test test)
{
    if (wi->opers == nullptr) return 0;
    for (list_Unit_r* u = list_First(wi->opers); u != nullptr; u = u->next)
        if (test(UnitOper(u), irv7n_GetOperName(UnitOper(u)))) return 1;
    return 0;
}

static bool InRange(unsigned n, irv7n_OperName_t first, irv7n_OperName_t last)
{
    return irv7n_IsOperNameIn(n, first, last);
}

int cgv7nopt_IsWIContainsCall(const cgv7nopt_WI_t* wi)
{
    return AnyOper(wi, [](const irv7n_Oper_r*, unsigned n) {
        return InRange(n, IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq);
    });
}

int cgv7nopt_IsWIContainsOperWhichIsNotFactorOper(const cgv7nopt_WI_t* wi)
{
    return AnyOper(wi, [](const irv7n_Oper_r*, unsigned n) {
        return n != IRV7N_OP_ENTER && n != IRV7N_OP_BEGPROC && n != IRV7N_OP_STOP &&
               n != IRV7N_OP_ENDPROC && n != IRV7N_OP_END;
    });
}

int cgv7nopt_IsWIContainsCT(const cgv7nopt_WI_t* wi)
{
    return AnyOper(wi, [](const irv7n_Oper_r*, unsigned n) {
        return InRange(n, IRV7N_OP_BRANCH, IRV7N_OP_LEAF_RETURN);
    });
}

int cgv7nopt_IsWIContainsBranch(const cgv7nopt_WI_t* wi)
{
    return AnyOper(wi, [](const irv7n_Oper_r*, unsigned n) {
        return n == IRV7N_OP_BRANCH || n == IRV7N_OP_LBRANCH || n == IRV7N_OP_ILBRANCH ||
               n == IRV7N_OP_IBRANCH;
    });
}

int cgv7nopt_IsWIContainsStore(const cgv7nopt_WI_t* wi)
{
    return AnyOper(wi, [](const irv7n_Oper_r*, unsigned n) {
        return (irv7n_OperNameAttrTable[n].flags & IRV7N_ATTR_STORE) != 0;
    });
}

int cgv7nopt_IsWIContainsLoad(const cgv7nopt_WI_t* wi)
{
    return AnyOper(wi, [](const irv7n_Oper_r*, unsigned n) {
        return (irv7n_OperNameAttrTable[n].flags & IRV7N_ATTR_LOAD) != 0;
    });
}

int cgv7nopt_IsWIContainsOperName(const cgv7nopt_WI_t* wi, unsigned name)
{
    return AnyOper(wi, [name](const irv7n_Oper_r*, unsigned n) { return n == name; });
}

static bool IsSetWdParam(unsigned n)
{
    return n == IRV7N_OP_SETBN || n == IRV7N_OP_SETBP || n == IRV7N_OP_SETWD;
}

int cgv7nopt_IsSetWdParamOpersSchedInWI(const cgv7nopt_WI_t* wi)
{
    return AnyOper(wi, [](const irv7n_Oper_r*, unsigned n) { return IsSetWdParam(n); });
}

int cgv7nopt_IsOperTailCallSchedInWI(const cgv7nopt_WI_t* wi)
{
    return AnyOper(wi, [](const irv7n_Oper_r*, unsigned n) {
        return n == IRV7N_OP_TAIL_CALL || n == IRV7N_OP_TAIL_CALL_FP ||
               n == IRV7N_OP_ITAIL_CALL || n == IRV7N_OP_ITAIL_CALL_FP;
    });
}

int cgv7nopt_Is64bLiteralsOpt(const cgv7nopt_WI_t* wi, const irv7n_Operand_r* literal)
{
    if (wi->opers == nullptr) return 1;
    const irv7n_Oper_r* sp = nullptr;
    for (list_Unit_r* u = list_First(wi->opers); u != nullptr; u = u->next) {
        unsigned n = irv7n_GetOperName(UnitOper(u));
        if (IsSetWdParam(n) || n == IRV7N_OP_ADD_0X1_d) return 0;
        if (n == IRV7N_OP_GETSP || n == IRV7N_OP_GETSAP) sp = UnitOper(u);
    }
    if (sp != nullptr && sp->argsList != nullptr && irv7n_IsArgsEQ(sp->argsList, literal)) return 0;
    return 1;
}
