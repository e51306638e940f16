// Correspondence of entities across translation units, for a single unit: by identity. With
// several units an answer by identity would be wrong, so those paths stop as pending.
#include "qvt/transunit/corresp.h"

#include "qvt/il/il_type.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"
#include "support/pending.h"

a_trans_unit_corresp* alloc_trans_unit_corresp(void* entity, an_il_entry_kind kind)
{
    // Correspondences outlive the units whose entities they join: front-end memory.
    auto* c = static_cast<a_trans_unit_corresp*>(alloc_fe(sizeof(a_trans_unit_corresp)));
    *c = a_trans_unit_corresp{entity, kind, (il_entry_flags(entity) & ilpf_secondary) ? nullptr : entity};
    return c;
}

int corresponding_entries(void* a, void* b, an_il_entry_kind)
{
    if (more_than_one_translation_unit())
        VYQ_PENDING("corresponding_entries across translation units");
    return a == b;
}

void record_builtin_type(a_type*)
{
    // The primary unit's builtin types are the canonical ones.
    if (!is_primary_translation_unit)
        VYQ_PENDING("record_builtin_type of a secondary unit");
}

a_type* primary_int_type(unsigned char int_kind)
{
    if (!is_primary_translation_unit)
        VYQ_PENDING("primary_int_type of a secondary unit");
    return integer_type(static_cast<an_integer_kind>(int_kind));
}

a_symbol* find_corresponding_symbol_in_trans_unit(a_symbol* sym, a_translation_unit*)
{
    if (more_than_one_translation_unit())
        VYQ_PENDING("find_corresponding_symbol_in_trans_unit across translation units");
    return sym;
}

a_type* find_corresponding_class_instance_in_trans_unit(a_type* type, a_translation_unit*)
{
    if (more_than_one_translation_unit())
        VYQ_PENDING("find_corresponding_class_instance_in_trans_unit across translation units");
    return type;
}

void set_trans_unit_correspondences()
{
    if (more_than_one_translation_unit())
        VYQ_PENDING("set_trans_unit_correspondences");
}

void mark_secondary_trans_unit_IL_entities_used_from_primary_as_needed()
{
    if (more_than_one_translation_unit())
        VYQ_PENDING("mark_secondary_trans_unit_IL_entities_used_from_primary_as_needed");
}

void copy_secondary_trans_unit_IL_to_primary()
{
    if (more_than_one_translation_unit())
        VYQ_PENDING("copy_secondary_trans_unit_IL_to_primary");
}

void corresp_one_time_init()
{
    // Nothing: a single unit keeps no correspondence tables.
}

void corresp_init()
{
    // Nothing: as above.
}

void corresp_trans_unit_init()
{
    // Nothing: as above.
}

void trans_copy_one_time_init()
{
    // Nothing: a single unit is never copied.
}
