// The def-use graph frame and the loops over LPasp array elements. The operation graph library
// and the control-flow graph services they rest on are not built yet.
#include "wuq/wuq_duhandle.h"

#include "support/pending.h"

void wuq_CreateDUGraph(void*, size_t, size_t)
{
    VYQ_PENDING("wuq_CreateDUGraph");
}

void wuq_DeleteDUGraph(void*)
{
    VYQ_PENDING("wuq_DeleteDUGraph");
}

list_Unit_r* wuq_FindDUFSCC(void*, int)
{
    VYQ_PENDING("wuq_FindDUFSCC");
    return nullptr;
}

void* wuq_MakeLoopForLPaspArrayElemsAccess(void*, void*, hash_Table_r*, hash_Table_r*)
{
    VYQ_PENDING("wuq_MakeLoopForLPaspArrayElemsAccess");
    return nullptr;
}

void* wuq_GetLPaspArrayElem(void*, hash_Table_r*, void*)
{
    VYQ_PENDING("wuq_GetLPaspArrayElem");
    return nullptr;
}
