// Precompiled-header and module state with the values of a compilation that uses neither.
#include "qvt/transunit/pch_state.h"

#include "qvt/il/il_entry.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"
#include "support/pending.h"

int create_precompiled_header;
int use_precompiled_header;
int automatic_pch_processing;
int precompiled_header_processing_required;
const char* pch_input_file_name;
const char* pch_output_file_name;
const char* pch_dir_name;
int suppress_pch_messages;
int verbose_pch_messages;

int using_a_pch_file;
int building_pch_prefix;
int pragma_hdrstop_found;
int cannot_create_pch_file;
int cannot_do_pch_processing;
int next_event_resumes_compilation;
int header_stop_position_pending;
int generate_pch_on_return_to_primary_source_file;

a_source_position header_stop_source_position;
a_source_position preinclude_source_position;
a_pch_cmd_line_event* pch_cmd_line_event_list_head;
a_pch_cmd_line_event* pch_cmd_line_event_list_tail;

void add_command_line_pch_event(int event_kind, int option_kind, int value, const char* argument)
{
    VYQ_CHECK(event_kind == pek_command_line, "add_command_line_pch_event: bad event kind");
    auto* e = static_cast<a_pch_cmd_line_event*>(alloc_fe(sizeof(a_pch_cmd_line_event)));
    *e = a_pch_cmd_line_event{nullptr, option_kind, value,
                              argument != nullptr ? copy_string_to_region(0, argument) : nullptr, null_source_position};
    if (pch_cmd_line_event_list_tail == nullptr)
        pch_cmd_line_event_list_head = e;
    else
        pch_cmd_line_event_list_tail->next = e;
    pch_cmd_line_event_list_tail = e;
}

a_module_entity* curr_module_entity;
a_symbol* curr_module_sym;

a_pch_saved_variable* pch_saved_variable_tables[max_pch_saved_variable_tables];
int num_pch_saved_variable_tables;

void register_pch_saved_variables(a_pch_saved_variable* table)
{
    VYQ_CHECK(num_pch_saved_variable_tables < max_pch_saved_variable_tables,
              "register_pch_saved_variables: too many tables");
    pch_saved_variable_tables[num_pch_saved_variable_tables++] = table;
}

void precompiled_header_processing()
{
    VYQ_PENDING("precompiled_header_processing");
}

void pch_early_init()
{
    create_precompiled_header = 0;
    use_precompiled_header = 0;
    automatic_pch_processing = 0;
    precompiled_header_processing_required = 0;
    pch_input_file_name = nullptr;
    pch_output_file_name = nullptr;
    pch_dir_name = nullptr;
    suppress_pch_messages = 0;
    verbose_pch_messages = 0;
    num_pch_saved_variable_tables = 0;
    header_stop_source_position = null_source_position;
    preinclude_source_position = null_source_position;
    pch_cmd_line_event_list_head = pch_cmd_line_event_list_tail = nullptr;
}

void pch_one_time_init()
{
    // Nothing: tables are registered by the other subsystems' one-time initialisations.
}

void pch_init()
{
    using_a_pch_file = 0;
    building_pch_prefix = 0;
    pragma_hdrstop_found = 0;
    cannot_create_pch_file = 0;
    cannot_do_pch_processing = 0;
    next_event_resumes_compilation = 0;
    header_stop_position_pending = 0;
    generate_pch_on_return_to_primary_source_file = 0;
}

void pch_cleanup()
{
    // Nothing: no precompiled-header file is ever open.
}

void modules_one_time_init()
{
    // Nothing: no module is ever imported.
}

void modules_init()
{
    curr_module_entity = nullptr;
    curr_module_sym = nullptr;
}

void modules_wrapup()
{
    // Nothing: no module interface is ever written.
}

void modules_cleanup()
{
    // Nothing: no module file is ever open.
}
