// The two ways the one wuq module is compiled: the non-optimising flow, a fixed list of phases for
// every procedure, and the optimising flow, which gives each procedure to the pass manager.
#ifndef VYQ_COMPILER_VUSKO_FLOW_H
#define VYQ_COMPILER_VUSKO_FLOW_H

#include <cstddef>

#include "compiler/vusko_services.h"
#include "support/list.h"

void vusko_NonOptCompile(void* module);
// A procedure of an optimising compilation that is not to be optimised, down to its assembly.
void vusko_NonOptProcCompile(void* proc);
void vusko_OptCompile(void* module);
// The option set-up of the optimising flow alone, for those who want its settings without a
// compilation.
void vusko_OptCompileInit();

// Calls step on every procedure with code, of every module (marked or not).
void vusko_ForEachProcWithCode(void (*step)(void* proc));
// Calls step on every procedure with code, of every module, that is marked to be optimised.
void vusko_RunOpt(void (*step)(void* proc));
// The same for a procedure service of the services table, looked up when it runs, so that a
// replaced service is the one called.
using vusko_ProcService_t = void (*vusko_Services_r::*)(void* proc);
void vusko_ForEachProcWithCode(vusko_ProcService_t step);
void vusko_RunOpt(vusko_ProcService_t step);
// Graph, loop tree, finite loops and loop pragmas for every procedure with code.
void vusko_InitCFG();
// The module's own procedure list; with "sort_proc_list" sorted first, smallest first.
list_Unit_r* vusko_CreateModuleProcsListForOpt(void* module);
// 1 when a has more operations than b, -1 when fewer, 0 when as many.
int vusko_CmpProcSize(void* a, void* b);

// The end of a phase: the boundary through the service table, named after the step before it.
void vusko_EndPhase(const char* name);

// What the steps of a flow work on; each flow fills what its steps read.
struct vusko_FlowContext_r {
    void* module;
    void* proc;
    void* ir;
    void* graph;
    list_Unit_r* procs;     // the procedures in the order they are compiled
    unsigned int recursion; // for the recursion analysis
    unsigned int changed;   // what the last step that answers one said
};
// One step of a flow: taken when its option is on (none named: always) and its condition holds
// (none given: always); it runs, then ends its phase when it names one.
struct vusko_FlowStep_r {
    const char* option;
    bool (*when)(const vusko_FlowContext_r* c);
    void (*run)(vusko_FlowContext_r* c);
    const char* phase;
};
// Takes the steps in order.
void vusko_RunFlowSteps(const vusko_FlowStep_r* steps, size_t count, vusko_FlowContext_r* c);
template <size_t N>
inline void vusko_RunFlowSteps(const vusko_FlowStep_r (&steps)[N], vusko_FlowContext_r* c)
{
    vusko_RunFlowSteps(steps, N, c);
}
// The body of a step: statements over the services s and the context c.
#define VUSKO_STEP(...)                                                                            \
    [](vusko_FlowContext_r* c) {                                                                   \
        [[maybe_unused]] vusko_Services_r& s = vusko_Services;                                     \
        (void)c;                                                                                   \
        __VA_ARGS__;                                                                               \
    }

#endif
