// Landing-pad marks of control-flow graph nodes.
#include "cfg/cfg_lpad.h"

#include "cfg/cfg_graph.h"

void cfg_SetNodeLandingPad(void* node)
{
    cfg_SetNodeFlag(node, CFG_NODE_FLAG_LANDING_PAD, 1);
    cfg_SetNodeJoinAttr(node, CFG_JOIN_ATTR_NEVER);
}
