// The front end's start-up and the initialisation and wrap-up of one translation unit, in the
// order the compiler entry and the translation-unit processing call them.
#ifndef VYQ_QVT_CONTROL_FE_INIT_H
#define VYQ_QVT_CONTROL_FE_INIT_H

// The functions that saved state names by index (precompiled headers store the indices).
enum a_function_pointer_index : unsigned {
    fpi_none = 0,
#define FUNCTION_POINTER(name, index) name = index,
#include "qvt/control/fe_function_pointers.def"
    fpi_count,
};
using a_generic_function = void (*)();
// Entry 0 is null and entry fpi_last is fe_function_pointers_end; the owners of the other
// entries fill them.
extern a_generic_function function_pointers[fpi_count];
void fe_function_pointers_end();

// The date and time of the compilation as ctime gives it, newline included.
extern char curr_date_time[128];

// The operator-function name of each operator kind (1 to 47) as it follows the word operator.
constexpr int opname_kind_count = 48;
extern const char* opname_names[opname_kind_count];
void initialize_opname_names();

// Every step of the phases below is reported here first, with the module function's name.
extern void (*fe_phase_step_hook)(const char* step);

void fe_early_init();
void fe_one_time_init();
void fe_init_part_1();
void fe_translation_unit_init();
void fe_init_for_pch_prefix_scan();
void fe_init_part_2();
void translation_unit_wrapup();
// After the parse: finishes the IL of the primary unit for the back-end hook.
void fe_wrapup();
// After fe_wrapup and the back-end hook: the error summary, then the memory regions go.
void fe_wrapup_part_2();
// On the way back through the jump context, whatever state the front end was in.
void fe_cleanup();

#endif
