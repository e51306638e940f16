// The scope globals that a push saves and the pop restores, one row each. A row either gives
// back the value from before the push (kept in the popped entry) or the value in effect inside
// the scope that is on top again (kept in that entry).
#include "qvt/scopes/scope_saved_globals.h"

#include <cstddef>

#include "qvt/il/il_body.h"
#include "qvt/scopes/scope_stack.h"

enum a_restore_source_t : unsigned char {
    rs_popped_entry, // the value from before the push
    rs_new_top,      // the value in effect inside the scope on top after the pop
};

// Kinds whose push saves the row's global.
constexpr unsigned all_scope_kinds = (1u << skind_count) - 1;

struct a_saved_int_global {
    int* global;
    size_t field; // an int of the entry
    a_restore_source_t source;
    int empty_stack_value; // the value when the stack becomes empty
};

struct a_saved_pointer_global {
    void** global;
    size_t field; // a pointer of the entry
    unsigned kinds;
};

#define FIELD(name) offsetof(a_scope_stack_entry, name)

static const a_saved_int_global saved_ints[] = {
    {&decl_scope_level, FIELD(saved_decl_scope_level), rs_popped_entry, -1},
    {&depth_innermost_instantiation_scope, FIELD(saved_instantiation_scope_depth), rs_popped_entry, -1},
    {&depth_of_innermost_scope_that_affects_access_control, FIELD(saved_access_control_depth),
     rs_popped_entry, -1},
    {&curr_deferred_access_scope, FIELD(saved_deferred_access_scope), rs_popped_entry, -1},
    {&depth_of_initial_lookup_scope, FIELD(saved_initial_lookup_depth), rs_popped_entry, -1},
    {&depth_innermost_function_scope, FIELD(function_scope_depth), rs_new_top, -1},
    {&depth_innermost_namespace_scope, FIELD(namespace_scope_depth), rs_new_top, -1},
    {&depth_template_declaration_scope, FIELD(template_decl_scope_depth), rs_new_top, -1},
};

static const a_saved_pointer_global saved_pointers[] = {
    {reinterpret_cast<void**>(&expr_stack), FIELD(saved_expr_stack), all_scope_kinds},
    {reinterpret_cast<void**>(&curr_object_lifetime), FIELD(saved_object_lifetime), all_scope_kinds},
    {&pack_expansion_stack, FIELD(saved_pack_expansion_stack),
     1u << skind_template_declaration | 1u << skind_template_instantiation},
};

#undef FIELD

static int& int_field(a_scope_stack_entry* e, size_t field)
{
    return *reinterpret_cast<int*>(reinterpret_cast<char*>(e) + field);
}
static int int_field(const a_scope_stack_entry* e, size_t field)
{
    return *reinterpret_cast<const int*>(reinterpret_cast<const char*>(e) + field);
}
static void*& pointer_field(a_scope_stack_entry* e, size_t field)
{
    return *reinterpret_cast<void**>(reinterpret_cast<char*>(e) + field);
}
static void* pointer_field(const a_scope_stack_entry* e, size_t field)
{
    return *reinterpret_cast<void* const*>(reinterpret_cast<const char*>(e) + field);
}

void save_scope_globals(a_scope_stack_entry* e)
{
    for (const a_saved_int_global& row : saved_ints)
        int_field(e, row.field) = *row.global;
    for (const a_saved_pointer_global& row : saved_pointers) {
        if (row.kinds & (1u << e->kind))
            pointer_field(e, row.field) = *row.global;
    }
}

void record_scope_globals_in_effect(a_scope_stack_entry* e)
{
    for (const a_saved_int_global& row : saved_ints) {
        if (row.source == rs_new_top)
            int_field(e, row.field) = *row.global;
    }
    if (inside_local_class)
        e->f1 |= sf1_inside_local_class;
    else
        e->f1 &= ~sf1_inside_local_class;
}

void restore_scope_globals(const a_scope_stack_entry* popped, const a_scope_stack_entry* new_top)
{
    for (const a_saved_int_global& row : saved_ints) {
        if (row.source == rs_popped_entry)
            *row.global = int_field(popped, row.field);
        else
            *row.global = new_top != nullptr ? int_field(new_top, row.field) : row.empty_stack_value;
    }
    for (const a_saved_pointer_global& row : saved_pointers) {
        if (row.kinds & (1u << popped->kind))
            *row.global = pointer_field(popped, row.field);
    }
    inside_local_class = new_top != nullptr && (new_top->f1 & sf1_inside_local_class) != 0;
    innermost_function_scope =
        depth_innermost_function_scope >= 0 ? scope_stack[depth_innermost_function_scope].il_scope : nullptr;
    if (popped->kind != skind_file) {
        curr_fp_contract_state = popped->f2 >> sf2_fp_contract_shift & 3;
        curr_fenv_access_state = popped->f2 >> sf2_fenv_access_shift & 3;
        curr_cx_limited_range_state = popped->f2 >> sf2_cx_limited_range_shift & 3;
    }
}
