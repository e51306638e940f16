// Landing pads of wuq: the cleanup mark and the clause lists (catch, filter, terminate) that a
// landing-pad ENTER holds for exception handling.
#ifndef VYQ_WUQ_WUQ_LANDPAD_H
#define VYQ_WUQ_WUQ_LANDPAD_H

#include "support/list.h"

// A clause is one list unit: data word 0 the kind (0 catch or terminate, 1 filter), data word 1
// the type object caught (null for terminate) or the filter's list of type objects.
void wuq_SetOperLabelLandingPad(void* enter, int flag);
void wuq_SetLandingPadCleanup(void* enter, int flag);
bool wuq_IsLandingPadCleanup(void* enter);
void wuq_AddLandingPadCatchClause(void* enter, void* type_obj);
void wuq_AddLandingPadFilterClause(void* enter, list_Unit_r* type_objs);
void wuq_AddLandingPadTerminateClause(void* enter);
list_Unit_r* wuq_GetLandingPadFirstClause(void* enter);
list_Unit_r* wuq_GetLandingPadNextClause(list_Unit_r* clause);
bool wuq_IsLandingPadCatchClause(list_Unit_r* clause);
int wuq_IsLandingPadFilterClause(list_Unit_r* clause);
void* wuq_GetLandingPadCatchClauseObj(list_Unit_r* clause);
void wuq_SetLandingPadCatchClauseObj(list_Unit_r* clause, void* type_obj);
list_Unit_r* wuq_GetLandingPadFilterClauseObjList(list_Unit_r* clause);
void wuq_InheritOperLabelLandingPad(void* enter, void* from_enter);

#endif
