// The loop optimiser's per-procedure run-time disambiguation data and the pools of its records
// and conditions, as the optimiser's form of a procedure makes and ends them.
#ifndef VYQ_LOOPS_LPO_RSADATA_H
#define VYQ_LOOPS_LPO_RSADATA_H

struct mem_Pool_r;

void* lpo_NewRsaData();
// Returns null, for the caller to store.
void* lpo_DeleteRsaData(void* data);
mem_Pool_r* lpo_NewRsaPool();
mem_Pool_r* lpo_NewRsaConditionPool();
// The loop dependence analysis' data of a procedure's form.
void lda_DeleteProcInfo(void* info);

#endif
