// The steps of the front end's start-up and wrap-up phases: each names a module function, which
// is reported to fe_phase_step_hook and then run; a module not built yet is named and skipped.
#ifndef VYQ_QVT_CONTROL_FE_PHASE_STEPS_H
#define VYQ_QVT_CONTROL_FE_PHASE_STEPS_H

#include <cstddef>

#include "qvt/control/fe_init.h"

struct a_phase_step {
    const char* name;
    void (*run)(); // null: the module is not built yet and has no state
};

#define STEP(function) {#function, function}
// VYQ_PENDING: optional, the module's step comes with the module.
#define PENDING_STEP(function) {#function, nullptr}

inline void report_step(const char* name)
{
    if (fe_phase_step_hook != nullptr) {
        fe_phase_step_hook(name);
    }
}

template <size_t n>
void run_steps(const a_phase_step (&steps)[n])
{
    for (const a_phase_step& step : steps) {
        report_step(step.name);
        if (step.run != nullptr) {
            step.run();
        }
    }
}

#endif
