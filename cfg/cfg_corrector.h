// Transform correctors: call-backs that analyses register per control-flow graph, or for every
// graph, to be told of each kind of graph edit so that they can keep their own data in step.
#ifndef VYQ_CFG_CFG_CORRECTOR_H
#define VYQ_CFG_CFG_CORRECTOR_H

#include "cfg/cfg_graph.h"
#include "support/list.h"
#include "support/mem_manager.h"

// Correctors of every graph, one list per kind (null until the first registration).
extern list_Unit_r* cfg_TransformCorrectorsList[CFG_TRANSFORM_COUNT];
// Pool of every corrector list, made by cfg_Init.
extern mem_Pool_r* cfg_TransformCorrectorsListPool;

// A null graph means every graph. Registering again raises the call-back's count.
void cfg_SetTransformCorrector(void* graph, cfg_TransformType_t kind,
                               cfg_TransformCorrector_t func);
unsigned cfg_IsTransformCorrectorSet(void* graph, cfg_TransformType_t kind,
                                     cfg_TransformCorrector_t func);
// Lowers the count; the last unregistration removes the call-back. An absent one is an internal
// compiler error.
void cfg_DeleteTransformCorrector(void* graph, cfg_TransformType_t kind,
                                  cfg_TransformCorrector_t func);
// The correctors of every graph first, then the graph's own; returns 1.
int cfg_ActivateTransformCorrectors(void* graph, cfg_TransformType_t kind, void* first,
                                    void* second);
// Whether the graph's own list of the kind has a call-back (the global lists are not asked).
unsigned cfg_TestTransformCorrectors(void* graph, cfg_TransformType_t kind);
void cfg_CopyTransformCorrectors(void* from, void* to);

#endif
