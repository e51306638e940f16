// Loop-tree building, rebuilding and subtree correction: not built yet.
#include "cfg/cfg_looptree.h"

#include "support/pending.h"

void* cfa_MakeLoopTreeHavlak(void*)
{
    VYQ_PENDING("cfa_MakeLoopTreeHavlak");
}

void* cfg_RebuildLoopTree(void*)
{
    VYQ_PENDING("cfg_RebuildLoopTree");
}

void* cfg_SetLoopOuterLoop(void*, void*)
{
    VYQ_PENDING("cfg_SetLoopOuterLoop");
}

void cfa_CorrectLoopSubTree(void*)
{
    VYQ_PENDING("cfa_CorrectLoopSubTree");
}

void* cfa_MarkLoopMembers(void*)
{
    VYQ_PENDING("cfa_MarkLoopMembers");
}
