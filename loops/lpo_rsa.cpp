// Run-time memory disambiguation is not built yet: it never registers its corrector.
#include "loops/lpo_rsa.h"

#include <vector>

#include "cfg/cfg_loop.h"
#include "support/pending.h"

int lpo_RSACorrectorControlDelOper = 0;

void lpo_DeleteOperRSACorrector(void*, void*)
{
    VYQ_PENDING("lpo_DeleteOperRSACorrector");
}

// Only a loop that holds a run-time check record has anything to correct; until the checks are
// built no loop has one.
void lpo_CorrectRsaNodes(void* loop)
{
    std::vector<void*> stack{loop};
    while (!stack.empty()) {
        void* l = stack.back();
        stack.pop_back();
        if (cfg_GetLoopRec(l)->rtc_info != nullptr) VYQ_PENDING("lpo_CorrectRsaNodes");
        for (void* e = graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            stack.push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
    }
}

void* lpo_CopyLoopRsaInfo(void* loop, int)
{
    if (cfg_GetLoopRec(loop)->rtc_info == nullptr) return nullptr;
    VYQ_PENDING("lpo_CopyLoopRsaInfo");
}
