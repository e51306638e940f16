// Translation units: the list (the primary unit first), the stack of current units, the
// variables whose values each unit keeps, and the processing of one unit.
#ifndef VYQ_QVT_TRANSUNIT_TRANS_UNITS_H
#define VYQ_QVT_TRANSUNIT_TRANS_UNITS_H

#include <cstddef>

struct a_scope;
struct a_translation_unit;

// A file that holds exported template definitions, and its unit once processed.
struct an_exported_template_file {
    const char* directory;
    const char* file_name;
    a_translation_unit* translation_unit;
};

struct a_translation_unit {
    a_translation_unit* next;
    const char* source_file_name;
    int region_number;   // its file-scope region, set by the IL core
    a_scope* file_scope; // set by the IL core
    const char* module_id;
    an_exported_template_file* exported_template_file;
    char* saved_variables; // the registered variables' values while the unit is not current
};

struct a_translation_unit_stack_entry {
    a_translation_unit_stack_entry* next;
    a_translation_unit* translation_unit;
};

extern a_translation_unit* translation_units; // never empty once a unit exists
extern a_translation_unit* curr_translation_unit;
extern int is_primary_translation_unit;
extern a_translation_unit_stack_entry* curr_translation_unit_stack_entry;
extern int secondary_trans_units_on_stack;
extern int in_front_end;
extern int tu_is_module_interface;

// Whether a unit besides the primary one exists. The list always holds the primary unit, so a
// test of the list for emptiness says nothing about several units.
int more_than_one_translation_unit();

// The variable's value is kept per translation unit; flags must be 0. Only before the first
// unit exists ("registration too late" otherwise).
void f_register_trans_unit_variable(void* variable, size_t size, int flags);

// Makes the unit current, saving the current unit's registered variables and restoring its own.
void switch_translation_unit(a_translation_unit* tu);
void push_translation_unit_stack(a_translation_unit* tu);
// Makes the unit current before the last push current again.
void pop_translation_unit_stack();

// The phases one unit runs through, in order. They belong to higher subsystems of the front end;
// the table is how this one reaches them, and how a test watches their order.
struct a_trans_unit_phases {
    void (*compute_il_prefix_size)();
    void (*fe_init_part_1)();
    void (*fe_translation_unit_init)();
    void (*fe_init_for_pch_prefix_scan)();
    void (*precompiled_header_processing)();
    void (*fe_init_part_2)();
    void (*cpp_driver)();
    void (*translation_unit)();
    void (*translation_unit_wrapup)();
};
extern a_trans_unit_phases trans_unit_phases;

// Creates the unit (the primary one first: is_primary 1), makes it current, runs it through the
// phases (preprocessing only or a parse) and pops it again.
void process_translation_unit(const char* file_name, int is_primary, an_exported_template_file* exported);

void trans_unit_early_init();
void trans_unit_one_time_init();
// Empties the list and the stack before the first unit.
void trans_unit_init();

#endif
