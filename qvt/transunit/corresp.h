// Correspondence of entities across translation units. While one unit is processed an entity
// corresponds only to itself; several units need the correspondence machinery (not built).
#ifndef VYQ_QVT_TRANSUNIT_CORRESP_H
#define VYQ_QVT_TRANSUNIT_CORRESP_H

struct a_symbol;
struct a_type;
struct a_translation_unit;
enum an_il_entry_kind : unsigned char;

// What corresponding entities of several units share: the entity that named it first, its kind
// and the canonical entry all of them stand for.
struct a_trans_unit_corresp {
    void* entity;
    an_il_entry_kind kind;
    void* canonical; // null when the entity is not canonical
};
// A new correspondence naming the entity; the entity is its canonical entry unless its prefix
// marks it as a secondary unit's copy. The caller links the entity to it.
a_trans_unit_corresp* alloc_trans_unit_corresp(void* entity, an_il_entry_kind kind);

// Whether two IL entries of the kind stand for the same entity.
int corresponding_entries(void* a, void* b, an_il_entry_kind kind);
a_symbol* find_corresponding_symbol_in_trans_unit(a_symbol* sym, a_translation_unit* tu);
a_type* find_corresponding_class_instance_in_trans_unit(a_type* type, a_translation_unit* tu);

// A builtin type made in the current unit; a secondary unit's is recorded against the primary
// unit's canonical type of the same kind.
void record_builtin_type(a_type* type);
// The primary unit's canonical type of the kind.
a_type* primary_int_type(unsigned char int_kind);

// Copying secondary units into the primary one: nothing to do for a single unit.
void set_trans_unit_correspondences();
void mark_secondary_trans_unit_IL_entities_used_from_primary_as_needed();
void copy_secondary_trans_unit_IL_to_primary();

void corresp_one_time_init();
void corresp_init();
void corresp_trans_unit_init();
void trans_copy_one_time_init();

#endif
