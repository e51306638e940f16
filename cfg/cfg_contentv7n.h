// The irv7n side of the node and loop content questions (cfg/cfg_content.h states them all):
// walks over a node's irv7n operations that test operation names, kept apart because the two
// builds number those names differently.
#ifndef VYQ_CFG_CFG_CONTENTV7N_H
#define VYQ_CFG_CFG_CONTENTV7N_H

void* cfg_FindNodeInvokeIRV7N(void* node);
int cfg_IsNodeContainsCallIRV7N(void* node);
int cfg_IsNodeIREmptyIRV7N(void* node);
int cfg_IsOperEnterDbgLabelIRV7N(void* oper);
int cfg_IsLoopContainsCallIRV7N(void* loop);
// Scans back from the node's last operation over the run of control operations (calls aside,
// invokes included) that ends the block; *run gets the run's earliest operation or null. Returns
// the operation the scan stopped at.
void* cfg_ScanActionRunIRV7N(void* node, void** run);
// The loop-property bits (0x20 to 0x200) of the operations strictly inside the node's block that
// the mask asks for: calls, invokes, operations that cannot be guarded, BARRIER, NOP or ASM_GNU.
unsigned cfg_GetNodeOperPropsIRV7N(void* node, unsigned mask);

#endif
