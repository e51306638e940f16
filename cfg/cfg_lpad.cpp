// Landing-pad marks of control-flow graph nodes; the control-flow graph is not built yet.
#include "cfg/cfg_lpad.h"

#include "support/pending.h"

void cfg_SetNodeLandingPad(void*)
{
    VYQ_PENDING("cfg_SetNodeLandingPad");
}
