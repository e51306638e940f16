// Transform correctors: counted registrations of call-backs per graph and kind.
#include "cfg/cfg_corrector.h"

#include "support/ice.h"

list_Unit_r* cfg_TransformCorrectorsList[CFG_TRANSFORM_COUNT];
mem_Pool_r* cfg_TransformCorrectorsListPool = nullptr;

// A unit holds the call-back in its first data word and the registration count in its second.
static list_Unit_r** cfg_GetCorrectorSlot(void* graph, cfg_TransformType_t kind)
{
    VYQ_CHECK(kind >= 0 && kind < CFG_TRANSFORM_COUNT, "unknown graph corrector kind");
    return graph != nullptr ? &cfg_GetGraphRec(graph)->correctors[kind]
                            : &cfg_TransformCorrectorsList[kind];
}

static list_Unit_r* cfg_FindCorrectorUnit(list_Unit_r* list, cfg_TransformCorrector_t func)
{
    return list != nullptr ? list_FindFunc(list_First(list), (list_Func_t)func) : nullptr;
}

static void cfg_EnsureCorrectorsPool()
{
    if (cfg_TransformCorrectorsListPool == nullptr)
        cfg_TransformCorrectorsListPool = list_NewPool(0);
}

void cfg_SetTransformCorrector(void* graph, cfg_TransformType_t kind, cfg_TransformCorrector_t func)
{
    list_Unit_r** slot = cfg_GetCorrectorSlot(graph, kind);
    if (*slot == nullptr) {
        cfg_EnsureCorrectorsPool();
        *slot = list_New(cfg_TransformCorrectorsListPool);
    } else if (list_Unit_r* unit = cfg_FindCorrectorUnit(*slot, func)) {
        list_SetInt2(unit, list_GetInt2(unit) + 1);
        return;
    }
    list_Unit_r* unit = list_InsertDir(*slot, 1);
    list_SetFunc(unit, (list_Func_t)func);
    list_SetInt2(unit, 1);
}

unsigned cfg_IsTransformCorrectorSet(void* graph, cfg_TransformType_t kind,
                                     cfg_TransformCorrector_t func)
{
    return cfg_FindCorrectorUnit(*cfg_GetCorrectorSlot(graph, kind), func) != nullptr;
}

void cfg_DeleteTransformCorrector(void* graph, cfg_TransformType_t kind,
                                  cfg_TransformCorrector_t func)
{
    list_Unit_r* unit = cfg_FindCorrectorUnit(*cfg_GetCorrectorSlot(graph, kind), func);
    // Unregistering what was never registered would let a stale call-back outlive its owner's
    // data: stop rather than guess.
    VYQ_CHECK(unit != nullptr, "deleting a corrector never registered");
    if (list_GetInt2(unit) >= 2) {
        list_SetInt2(unit, list_GetInt2(unit) - 1);
        return;
    }
    list_RemoveDir(unit, 0);
}

static void cfg_CallCorrectors(list_Unit_r* list, void* first, void* second)
{
    if (list == nullptr) return;
    // A corrector may take its own registration away while it runs.
    for (list_Unit_r* unit = list_First(list); unit != nullptr;) {
        list_Unit_r* next = unit->next;
        ((cfg_TransformCorrector_t)list_GetFunc(unit))(first, second);
        unit = next;
    }
}

int cfg_ActivateTransformCorrectors(void* graph, cfg_TransformType_t kind, void* first,
                                    void* second)
{
    cfg_CallCorrectors(*cfg_GetCorrectorSlot(nullptr, kind), first, second);
    if (graph != nullptr) cfg_CallCorrectors(*cfg_GetCorrectorSlot(graph, kind), first, second);
    return 1;
}

unsigned cfg_TestTransformCorrectors(void* graph, cfg_TransformType_t kind)
{
    list_Unit_r* list = *cfg_GetCorrectorSlot(graph, kind);
    return list != nullptr && list_First(list) != nullptr;
}

void cfg_CopyTransformCorrectors(void* from, void* to)
{
    cfg_Graph_r* f = cfg_GetGraphRec(from);
    cfg_Graph_r* t = cfg_GetGraphRec(to);
    for (int k = 0; k < CFG_TRANSFORM_COUNT; k++) {
        if (t->correctors[k] != nullptr) list_DeleteDir(t->correctors[k], 0);
        t->correctors[k] = nullptr;
        if (f->correctors[k] == nullptr) continue;
        cfg_EnsureCorrectorsPool();
        t->correctors[k] = list_CopyInPool(f->correctors[k], cfg_TransformCorrectorsListPool);
    }
}
