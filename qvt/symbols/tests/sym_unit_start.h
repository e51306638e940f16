// The start of a primary translation unit as the front end makes it, for tests that need real
// symbols and scopes: the symbol table and scope stack initialised at every level and the unit's
// file scope pushed.
#ifndef VYQ_QVT_SYMBOLS_TESTS_SYM_UNIT_START_H
#define VYQ_QVT_SYMBOLS_TESTS_SYM_UNIT_START_H

#include "qvt/il/il_body.h"
#include "qvt/il/il_entry.h"
#include "qvt/scopes/scope_entry.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/trans_units.h"

namespace sym_test {

inline void start_primary_unit(a_translation_unit* unit)
{
    symbol_tbl_one_time_init();
    scope_stk_one_time_init();
    unit->region_number = file_scope_region_number;
    curr_translation_unit = unit;
    is_primary_translation_unit = 1;
    in_front_end = 1;
    symbol_tbl_init();
    scope_stk_init();
    symbol_tbl_trans_unit_init();
    scope_stk_trans_unit_init();
    unit->file_scope = new_file_scope(file_scope_number);
    push_file_scope(0);
}

} // namespace sym_test

#endif
