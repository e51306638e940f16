// Loop-tree edits.  Loop trees are not built yet, so nothing can reach these but a hand-made tree.
#include "cfg/cfg_loopedit.h"

#include "support/pending.h"

void cfg_ExcludeLoop(void*, const char*)
{
    VYQ_PENDING("cfg_ExcludeLoop");
}

void cfg_DeleteLoopTree(void*, int)
{
    VYQ_PENDING("cfg_DeleteLoopTree");
}
