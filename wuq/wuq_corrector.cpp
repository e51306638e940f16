// Transform correctors: per-procedure counted registrations of call-backs by transformation kind.
#include "wuq/wuq_corrector.h"

#include "support/ice.h"
#include "support/list.h"
#include "wuq/wuq_module.h"

mem_Pool_r* wuq_TransformCorrectorsListPool = nullptr;

// A unit holds the function in its first data word and the registration count in its second.
static list_Unit_r** wuq_GetProcCorrectorSlot(void* proc, wuq_TransformType_t kind)
{
    VYQ_CHECK(kind == WUQ_TRANSFORM_OBJ_DELETE, "unknown procedure corrector kind");
    return &((wuq_Proc_r*)proc)->obj_deletion_correctors;
}

static inline wuq_TransformCorrectorFunc_t wuq_GetUnitCorrector(const list_Unit_r* unit)
{
    return (wuq_TransformCorrectorFunc_t)list_GetFunc(unit);
}

static list_Unit_r* wuq_FindCorrectorUnit(list_Unit_r* list, wuq_TransformCorrectorFunc_t func)
{
    return list_FindFunc(list_First(list), (list_Func_t)func);
}

void wuq_SetTransformCorrector(void* proc, wuq_TransformType_t kind,
                               wuq_TransformCorrectorFunc_t func)
{
    list_Unit_r** slot = wuq_GetProcCorrectorSlot(proc, kind);
    if (*slot == nullptr) {
        if (wuq_TransformCorrectorsListPool == nullptr)
            wuq_TransformCorrectorsListPool = list_NewPool(0);
        *slot = list_New(wuq_TransformCorrectorsListPool);
    } else if (list_Unit_r* unit = wuq_FindCorrectorUnit(*slot, func)) {
        list_SetInt2(unit, list_GetInt2(unit) + 1);
        return;
    }
    list_Unit_r* unit = list_InsertDir(*slot, 1);
    list_SetFunc(unit, (list_Func_t)func);
    list_SetInt2(unit, 1);
}

void wuq_DeleteTransformCorrector(void* proc, wuq_TransformType_t kind,
                                  wuq_TransformCorrectorFunc_t func)
{
    list_Unit_r** slot = wuq_GetProcCorrectorSlot(proc, kind);
    if (*slot == nullptr || list_First(*slot) == nullptr) return;
    list_Unit_r* unit = wuq_FindCorrectorUnit(*slot, func);
    VYQ_CHECK(unit != nullptr, "deleting a corrector never registered");
    if (list_GetInt2(unit) >= 2) {
        list_SetInt2(unit, list_GetInt2(unit) - 1);
        return;
    }
    list_RemoveDir(unit, 0);
    if (list_First(*slot) != nullptr) return;
    list_DeleteDir(*slot, 0);
    *slot = nullptr;
    if (wuq_TransformCorrectorsListPool->live == 0) {
        list_DeletePool(wuq_TransformCorrectorsListPool);
        wuq_TransformCorrectorsListPool = nullptr;
    }
}

unsigned int wuq_IsTransformCorrectorSet(void* proc, wuq_TransformType_t kind,
                                         wuq_TransformCorrectorFunc_t func)
{
    list_Unit_r* list = *wuq_GetProcCorrectorSlot(proc, kind);
    return list != nullptr && wuq_FindCorrectorUnit(list, func) != nullptr;
}

unsigned int wuq_ActivateTransformCorrectors(void* proc, wuq_TransformType_t kind, void* first,
                                             void* second)
{
    list_Unit_r* list = *wuq_GetProcCorrectorSlot(proc, kind);
    if (list == nullptr || list_First(list) == nullptr) return 0;
    // A corrector may take its own registration away while it runs.
    for (list_Unit_r* unit = list_First(list); unit != nullptr;) {
        list_Unit_r* next = unit->next;
        wuq_GetUnitCorrector(unit)(first, second);
        unit = next;
    }
    return 1;
}
