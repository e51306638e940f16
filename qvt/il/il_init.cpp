// The IL core's initialisation at each stage of a compilation.
#include "qvt/il/il_init.h"

#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_parent.h"
#include "qvt/il/il_seq.h"
#include "qvt/il/il_type.h"
#include "support/ice.h"

void il_one_time_init()
{
    VYQ_CHECK(sizeof_il_entry[iek_last] == il_entry_table_end, "sizeof_il_entry: bad end");
    il_alloc_one_time_init();
    il_parent_one_time_init();
    il_seq_one_time_init();
    il_const_copy_one_time_init();
    register_shared_types();
}

void il_init()
{
    il_alloc_init();
    il_seq_init();
    il_const_copy_init();
}

void il_trans_unit_init()
{
    il_alloc_trans_unit_init();
    il_parent_trans_unit_init();
    clear_shared_types();
    il_seq_trans_unit_init();
    il_const_copy_trans_unit_init();
}

void il_reset()
{
    il_seq_reset();
}

void rebuild_structures_on_il_read()
{
    il_seq_rebuild_table();
}

// VYQ_PENDING("keep-in-IL marking"): without the marks every entry counts as needed, so keeping
// the IL whole is what the elimination would do.
void eliminate_unneeded_il_entries(a_scope*) {}
void eliminate_bodies_of_unneeded_functions(a_scope*) {}
