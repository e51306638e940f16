// Landing pads of wuq: the cleanup mark and the clause lists of landing-pad ENTER operations.
#include "wuq/wuq_landpad.h"

#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

enum : int {
    LANDPAD_CLAUSE_CATCH = 0, // catch, or terminate with a null object
    LANDPAD_CLAUSE_FILTER = 1,
};

void wuq_SetOperLabelLandingPad(void* enter, int flag)
{
    wuq_SetOperLabelAttr(enter, flag ? WUQ_LABEL_LANDING_PAD : WUQ_LABEL_NONE);
}

void wuq_SetLandingPadCleanup(void* enter, int flag)
{
    wuq_Oper_r* o = (wuq_Oper_r*)enter;
    o->flags =
        flag ? (o->flags | WUQ_OPER_FLAG_LP_CLEANUP) : (o->flags & ~WUQ_OPER_FLAG_LP_CLEANUP);
}

bool wuq_IsLandingPadCleanup(void* enter)
{
    return (((wuq_Oper_r*)enter)->flags & WUQ_OPER_FLAG_LP_CLEANUP) != 0;
}

static list_Unit_r* AddClause(void* enter, int kind, void* data)
{
    wuq_Oper_r* o = (wuq_Oper_r*)enter;
    list_Unit_r* list = (list_Unit_r*)o->arg1;
    if (list == nullptr) {
        list = list_New(wuq_GetProcLandingPadListPool(wuq_GetOperProc(o)));
        o->arg1 = list;
    }
    list_Unit_r* u = list_InsertDir(list, 0);
    u->data[0].ref = nullptr;
    u->data[0].num = kind;
    u->data[1].ref = data;
    return u;
}

void wuq_AddLandingPadCatchClause(void* enter, void* type_obj)
{
    AddClause(enter, LANDPAD_CLAUSE_CATCH, type_obj);
}

void wuq_AddLandingPadFilterClause(void* enter, list_Unit_r* type_objs)
{
    mem_Pool_r* pool = wuq_GetProcLandingPadListPool(wuq_GetOperProc(enter));
    AddClause(enter, LANDPAD_CLAUSE_FILTER, list_CopyInPool(type_objs, pool));
}

void wuq_AddLandingPadTerminateClause(void* enter)
{
    AddClause(enter, LANDPAD_CLAUSE_CATCH, nullptr);
}

list_Unit_r* wuq_GetLandingPadFirstClause(void* enter)
{
    list_Unit_r* list = (list_Unit_r*)((wuq_Oper_r*)enter)->arg1;
    return list != nullptr ? list_First(list) : nullptr;
}

list_Unit_r* wuq_GetLandingPadNextClause(list_Unit_r* clause)
{
    return clause->next;
}

bool wuq_IsLandingPadCatchClause(list_Unit_r* clause)
{
    return clause->data[0].num == LANDPAD_CLAUSE_CATCH;
}

int wuq_IsLandingPadFilterClause(list_Unit_r* clause)
{
    return clause->data[0].num;
}

void* wuq_GetLandingPadCatchClauseObj(list_Unit_r* clause)
{
    return clause->data[1].ref;
}

void wuq_SetLandingPadCatchClauseObj(list_Unit_r* clause, void* type_obj)
{
    clause->data[1].ref = type_obj;
}

list_Unit_r* wuq_GetLandingPadFilterClauseObjList(list_Unit_r* clause)
{
    return (list_Unit_r*)clause->data[1].ref;
}

void wuq_InheritOperLabelLandingPad(void* enter, void* from_enter)
{
    if (wuq_IsLandingPadCleanup(from_enter)) wuq_SetLandingPadCleanup(enter, 1);
    for (list_Unit_r* c = wuq_GetLandingPadFirstClause(from_enter); c != nullptr; c = c->next) {
        if (wuq_IsLandingPadFilterClause(c))
            wuq_AddLandingPadFilterClause(enter, wuq_GetLandingPadFilterClauseObjList(c));
        else
            AddClause(enter, LANDPAD_CLAUSE_CATCH, wuq_GetLandingPadCatchClauseObj(c));
    }
}
