// The loop optimiser's per-procedure run-time disambiguation data and the pools of its records
// and conditions, as the optimiser's form of a procedure makes and ends them.
#include "loops/lpo_rsadata.h"

#include "support/mem_manager.h"

// VYQ_PENDING("lpo_NewRsaData"): optional, no loop phase records run-time checks yet, so a
// procedure has no data to keep.
void* lpo_NewRsaData()
{
    return nullptr;
}

void* lpo_DeleteRsaData(void*)
{
    return nullptr;
}

// VYQ_PENDING("lpo_NewRsaPool"): the records' layout comes with the loop optimiser; until then
// the pools stay empty.
mem_Pool_r* lpo_NewRsaPool()
{
    return mem_NewPoolFixed(64, 32);
}

mem_Pool_r* lpo_NewRsaConditionPool()
{
    return mem_NewPoolFixed(32, 32);
}

// VYQ_PENDING("lda_DeleteProcInfo"): optional, nothing makes the analysis' data yet.
void lda_DeleteProcInfo(void*) {}
