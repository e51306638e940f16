// Transform correctors: call-backs that analyses register on a procedure to be told when one kind
// of transformation happens to it, so they can keep their own data in step.
#ifndef VYQ_WUQ_WUQ_CORRECTOR_H
#define VYQ_WUQ_WUQ_CORRECTOR_H

#include "support/mem_manager.h"

// The kinds of transformation a corrector can be told of.
typedef int wuq_TransformType_t;
enum : int {
    WUQ_TRANSFORM_OBJ_DELETE = 0, // an object of the procedure is being deleted: (object, proc)
};

typedef void (*wuq_TransformCorrectorFunc_t)(void* first, void* second);

// The pool of every procedure's corrector lists; it lives while any list does.
extern mem_Pool_r* wuq_TransformCorrectorsListPool;

// Registrations are counted: every registration needs its own deletion.
void wuq_SetTransformCorrector(void* proc, wuq_TransformType_t kind,
                               wuq_TransformCorrectorFunc_t func);
// The function must be registered for the kind unless the kind's list is empty.
void wuq_DeleteTransformCorrector(void* proc, wuq_TransformType_t kind,
                                  wuq_TransformCorrectorFunc_t func);
unsigned int wuq_IsTransformCorrectorSet(void* proc, wuq_TransformType_t kind,
                                         wuq_TransformCorrectorFunc_t func);
// Calls each registered function once, latest first registered first; 1 when any is registered.
unsigned int wuq_ActivateTransformCorrectors(void* proc, wuq_TransformType_t kind, void* first,
                                             void* second);

#endif
