// Parent scopes of IL entities without file-scope entries pointing into function regions, the
// lists of orphaned file-scope entries, the owners of local entities and cutting copies loose.
#ifndef VYQ_QVT_IL_IL_PARENT_H
#define VYQ_QVT_IL_IL_PARENT_H

#include "qvt/il/il_body.h"
#include "qvt/il/il_constant.h"

struct a_translation_unit;

// The upper correspondence bit of an entity whose parent is held by a local scope reference.
constexpr unsigned scf_parent_in_local_ref = 1u << 22;
// The declared-constant flag of a constant (an enumerator's or a member constant's value).
constexpr unsigned cf_declared_constant = 1u << 13;

// One list per entry kind, chained through the prefix's orphan link.
struct an_orphaned_entry_list {
    void* head;
    void* tail;
};
extern an_orphaned_entry_list orphaned_file_scope_il_entries[iek_last];

void set_parent_scope(a_source_correspondence* entity, an_il_entry_kind kind, a_scope* scope);
// The scope that encloses the entity, also when a local scope reference holds it (null when the
// function body holding that reference is not there).
a_scope* f_get_parent_scope_of(const a_source_correspondence* entity);
void clear_parent(a_source_correspondence* entity);
void clear_local_scope_ref_if_present(a_source_correspondence* entity);

void f_possibly_add_orphaned_file_scope_il_entry(void* entry, an_il_entry_kind kind, a_translation_unit* tu);
void add_scope_orphaned_il_lists(a_scope* scope);
// The per-unit state of this module (the header list's tail), with il_trans_unit_init.
void il_parent_trans_unit_init();
void il_parent_one_time_init();

a_source_correspondence* break_source_corresp(a_source_correspondence* sc);
void break_instance_source_corresp(a_source_correspondence* sc);
void break_constant_source_corresp(a_constant* c);
a_source_correspondence* source_corresp_for_il_entry(void* entry, an_il_entry_kind kind);

a_scope* scope_for_routine_or_null(a_routine* routine);
a_scope* scope_for_routine(a_routine* routine);
a_routine* enclosing_routine_for_local_type_or_null(a_type* type);
a_routine* enclosing_routine_for_local_type(a_type* type);
a_scope* function_scope_for_local_type(a_type* type);
a_translation_unit* trans_unit_for_source_corresp(const a_source_correspondence* entity);

#endif
