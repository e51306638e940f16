// The start of a primary translation unit's IL as a compilation has it, without gtest, for the
// IL tests' fixture and the IL core's benchmark.
#ifndef VYQ_QVT_IL_TESTS_IL_UNIT_SETUP_H
#define VYQ_QVT_IL_TESTS_IL_UNIT_SETUP_H

#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_init.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/target_config.h"

namespace il_test {

// Memory, target and IL of a primary C++ unit; its file-scope region (region 1) is made and
// current.
inline void start_primary_unit_il()
{
    mem_manage_early_init();
    trans_unit_early_init();
    target_early_init();
    types_early_init();
    set_target_configuration(-1);
    target_init();
    C_dialect = C_dialect_cplusplus;
    // The command line's defaults make literals const; these tests build plain char arrays
    // unless one says otherwise.
    string_literals_are_const = 0;
    il_header.source_files = nullptr;
    il_header.seq_number_lookup_entries = nullptr;
    il_header.num_seq_number_lookup_entries = 0;
    il_one_time_init();
    is_primary_translation_unit = 1;
    compute_il_prefix_size();
    il_trans_unit_init();
    il_init();
    avail_param_types = nullptr; // one list for the process: not emptied per unit
    initial_value_for_il_lowering_flag = 0;
    // The primary unit's file scope is region 1, as in a compilation.
    file_scope_region_number = new_memory_region();
    curr_il_region_number = file_scope_region_number;
}

inline void stop_primary_unit_il()
{
    C_dialect = C_dialect_c;
    is_primary_translation_unit = 0;
    mem_manage_wrapup();
}

} // namespace il_test

#endif
