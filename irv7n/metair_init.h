// The meta IR as the main flow drives it: its start and end and the IR level its operations act
// on.
#ifndef VYQ_IRV7N_METAIR_INIT_H
#define VYQ_IRV7N_METAIR_INIT_H

#include "compiler/vusko_irtype.h"

// Nothing to set up.
void metair_Init();
// Nothing to release.
void metair_Done();
// Sets the IR level the meta operations act on (metair_level.h).
void metair_InitGlobIRType(vusko_IRType_t type);

// The context the shared phases fill once per procedure; nothing in it is owned.
struct metair_MainData_t {
    void* module;
    void* proc;
    void* cfg;
    void* duGraph; // at the current level
    void* form;    // the wuq procedure at level 0, its irv7n form at any other level
    void* loopTree;
};
void metair_InitMainData(metair_MainData_t* data, void* proc);

#endif
