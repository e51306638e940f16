// Translation units: creation, the stack of current units, per-unit variables and the order in
// which one unit is processed.
#include "qvt/transunit/trans_units.h"

#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_init.h"
#include "qvt/control/fe_settings.h"
#include "qvt/decls/trans_unit_parse.h"
#include "qvt/il/il_header.h"
#include "qvt/preproc/cpp_driver.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/pch_state.h"
#include "support/ice.h"

a_translation_unit* translation_units;
a_translation_unit* curr_translation_unit;
int is_primary_translation_unit;
a_translation_unit_stack_entry* curr_translation_unit_stack_entry;
int secondary_trans_units_on_stack;
int in_front_end;
int tu_is_module_interface;

a_trans_unit_phases trans_unit_phases = {
    compute_il_prefix_size,
    fe_init_part_1,
    fe_translation_unit_init,
    fe_init_for_pch_prefix_scan,
    precompiled_header_processing,
    fe_init_part_2,
    cpp_driver,
    translation_unit,
    translation_unit_wrapup,
};

namespace {

struct a_registered_variable {
    void* address;
    size_t size;
    size_t offset; // in a unit's saved values and in the initial values
};

a_registered_variable* registered;
int num_registered;
int registered_capacity;
size_t registered_size;   // bytes of one unit's saved values
char* initial_values;     // the values at registration, which a secondary unit starts from
int trans_unit_allocated; // a unit exists: registration is closed
a_translation_unit* last_translation_unit;

} // namespace

int more_than_one_translation_unit()
{
    return translation_units && translation_units->next;
}

void f_register_trans_unit_variable(void* variable, size_t size, int flags)
{
    VYQ_CHECK(!trans_unit_allocated, "f_register_trans_unit_variable: registration too late");
    VYQ_CHECK(flags == 0, "f_register_trans_unit_variable: flags must be 0");
    if (num_registered == registered_capacity) {
        registered_capacity = registered_capacity ? registered_capacity * 2 : 64;
        registered = static_cast<a_registered_variable*>(
            realloc(registered, (size_t)registered_capacity * sizeof(a_registered_variable)));
        if (!registered)
            catastrophe(ec_out_of_memory);
    }
    registered[num_registered++] = {variable, size, registered_size};
    registered_size += size;
    initial_values = static_cast<char*>(realloc(initial_values, registered_size));
    if (!initial_values)
        catastrophe(ec_out_of_memory);
    memcpy(initial_values + registered_size - size, variable, size);
}

static void save_variables(char* to)
{
    for (int i = 0; i < num_registered; i++)
        memcpy(to + registered[i].offset, registered[i].address, registered[i].size);
}

static void load_variables(const char* from)
{
    for (int i = 0; i < num_registered; i++)
        memcpy(registered[i].address, from + registered[i].offset, registered[i].size);
}

static a_translation_unit* alloc_translation_unit(const char* file_name, an_exported_template_file* exported)
{
    auto* tu = static_cast<a_translation_unit*>(alloc_fe(sizeof(a_translation_unit)));
    tu->next = nullptr;
    tu->source_file_name = file_name;
    tu->region_number = 0;
    tu->file_scope = nullptr;
    tu->module_id = nullptr;
    tu->exported_template_file = exported;
    tu->saved_variables = registered_size ? static_cast<char*>(alloc_fe(registered_size)) : nullptr;
    // The primary unit takes the values the process has; a secondary one starts from the values
    // the variables had when they were registered.
    if (!translation_units)
        save_variables(tu->saved_variables);
    else if (registered_size)
        memcpy(tu->saved_variables, initial_values, registered_size);
    if (last_translation_unit)
        last_translation_unit->next = tu;
    else
        translation_units = tu;
    last_translation_unit = tu;
    trans_unit_allocated = 1;
    if (exported)
        exported->translation_unit = tu;
    return tu;
}

void switch_translation_unit(a_translation_unit* tu)
{
    VYQ_CHECK(tu, "switch_translation_unit: no translation unit");
    if (tu == curr_translation_unit)
        return;
    if (curr_translation_unit)
        save_variables(curr_translation_unit->saved_variables);
    load_variables(tu->saved_variables);
    curr_translation_unit = tu;
    is_primary_translation_unit = tu == translation_units;
}

void push_translation_unit_stack(a_translation_unit* tu)
{
    auto* e = static_cast<a_translation_unit_stack_entry*>(alloc_fe(sizeof(a_translation_unit_stack_entry)));
    e->next = curr_translation_unit_stack_entry;
    e->translation_unit = tu;
    curr_translation_unit_stack_entry = e;
    if (tu != translation_units)
        secondary_trans_units_on_stack++;
    switch_translation_unit(tu);
}

void pop_translation_unit_stack()
{
    a_translation_unit_stack_entry* e = curr_translation_unit_stack_entry;
    VYQ_CHECK(e, "pop_translation_unit_stack: stack is empty");
    curr_translation_unit_stack_entry = e->next;
    if (e->translation_unit != translation_units)
        secondary_trans_units_on_stack--;
    free_fe(e, sizeof(a_translation_unit_stack_entry));
    // The last pop leaves the unit current: the wrap-up still works on it.
    if (curr_translation_unit_stack_entry)
        switch_translation_unit(curr_translation_unit_stack_entry->translation_unit);
}

void process_translation_unit(const char* file_name, int is_primary, an_exported_template_file* exported)
{
    VYQ_CHECK((is_primary != 0) == (translation_units == nullptr),
              "process_translation_unit: the primary unit must be the first");
    a_translation_unit* tu = alloc_translation_unit(file_name, exported);
    push_translation_unit_stack(tu);
    const a_trans_unit_phases& ph = trans_unit_phases;
    ph.compute_il_prefix_size();
    if (is_primary)
        ph.fe_init_part_1();
    ph.fe_translation_unit_init();
    if (do_preprocessing_only) {
        ph.fe_init_part_2();
        ph.cpp_driver();
    } else {
        if (precompiled_header_processing_required && !cannot_do_pch_processing) {
            ph.fe_init_for_pch_prefix_scan();
            ph.precompiled_header_processing();
        }
        ph.fe_init_part_2();
        ph.translation_unit();
    }
    ph.translation_unit_wrapup();
    pop_translation_unit_stack();
}

void trans_unit_early_init()
{
    // A process starts with no registration; a repeated start (the tests) forgets the last one.
    free(registered);
    free(initial_values);
    registered = nullptr;
    initial_values = nullptr;
    num_registered = 0;
    registered_capacity = 0;
    registered_size = 0;
    trans_unit_allocated = 0;
    trans_unit_init();
}

void trans_unit_one_time_init()
{
    // Nothing: the other subsystems register their per-unit variables in their own one-time
    // initialisations.
}

void trans_unit_init()
{
    translation_units = nullptr;
    last_translation_unit = nullptr;
    curr_translation_unit = nullptr;
    is_primary_translation_unit = 0;
    curr_translation_unit_stack_entry = nullptr;
    secondary_trans_units_on_stack = 0;
    in_front_end = 0;
    tu_is_module_interface = 0;
}
