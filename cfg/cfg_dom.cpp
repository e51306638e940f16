// Dominance questions; the dominator trees are not built yet.
#include "cfg/cfg_dom.h"

#include "support/pending.h"

int cfg_IsDom(void*, void*, cfg_TreeType_t)
{
    VYQ_PENDING("cfg_IsDom");
}

// VYQ_PENDING("cfa_BuildDomTreeReachability"): optional, nothing reads this analysis until its
// readers are built.
void cfa_BuildDomTreeReachability(void*) {}

// VYQ_PENDING("cfa_DeleteDomTreeReachability"): optional, nothing was built that could be released.
void cfa_DeleteDomTreeReachability(void*) {}

// VYQ_PENDING("cfa_DominFast"): optional, nothing reads this analysis until its readers are built.
void cfa_DominFast(void*) {}

// VYQ_PENDING("cfa_PDominFast"): optional, nothing reads this analysis until its readers are built.
void cfa_PDominFast(void*) {}

// VYQ_PENDING("cfg_ClearTree"): optional, no dominator or post-dominator tree can be built yet, so
// there is none to drop.
void cfg_ClearTree(void*, cfg_TreeType_t) {}
