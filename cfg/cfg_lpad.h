// Landing-pad marks of control-flow graph nodes: the node of a landing-pad block start is marked
// so that the graph's walks and transformations treat it as an exception entry.
#ifndef VYQ_CFG_CFG_LPAD_H
#define VYQ_CFG_CFG_LPAD_H

// Sets the node's landing-pad mark and forbids joining it (join attribute 3).
void cfg_SetNodeLandingPad(void* node);

#endif
