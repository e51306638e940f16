// Services the dead-code elimination asks of subsystems not built yet: the least versions.
#ifndef VYQ_DATAFLOW_DFO_PENDING36_H
#define VYQ_DATAFLOW_DFO_PENDING36_H

// 1 when the procedure named by the object is known always to return to its caller.
unsigned int ipa_IsObjProcAlwaysReturns(void* obj);

#endif
