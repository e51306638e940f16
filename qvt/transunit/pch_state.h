// Precompiled headers and modules as far as a compilation without them needs: the settings and
// state other subsystems read, with their values when no precompiled header is used, and the
// registration of the variables a header would save.
#ifndef VYQ_QVT_TRANSUNIT_PCH_STATE_H
#define VYQ_QVT_TRANSUNIT_PCH_STATE_H

#include <cstddef>

#include "qvt/il/il_seq.h"

struct a_module_entity;
struct a_symbol;

// A variable saved in and restored from a precompiled header; a table ends at a null address.
struct a_pch_saved_variable {
    void* address;
    size_t size;
    int reserved;
};

constexpr int max_pch_saved_variable_tables = 64;

// Settings written by the command line.
extern int create_precompiled_header;
extern int use_precompiled_header;
extern int automatic_pch_processing;
extern int precompiled_header_processing_required;
extern const char* pch_input_file_name;
extern const char* pch_output_file_name;
extern const char* pch_dir_name;
extern int suppress_pch_messages;
extern int verbose_pch_messages;

// State of the run.
extern int using_a_pch_file;
extern int building_pch_prefix;
extern int pragma_hdrstop_found;
extern int cannot_create_pch_file;
extern int cannot_do_pch_processing;
extern int next_event_resumes_compilation;
extern int header_stop_position_pending;
extern int generate_pch_on_return_to_primary_source_file;

// Where the header stops (#pragma hdrstop or the end of the pre-includes) and where the
// pre-includes end; null positions until known.
extern a_source_position header_stop_source_position;
extern a_source_position preinclude_source_position;

// The command-line options a precompiled header must have been made with, in order.
enum a_pch_event_kind : unsigned char {
    pek_command_line = 1,
};
struct a_pch_cmd_line_event {
    a_pch_cmd_line_event* next;
    int option_kind;
    int value;
    const char* argument; // the event's own copy, or null
    a_source_position position;
};
extern a_pch_cmd_line_event* pch_cmd_line_event_list_head;
extern a_pch_cmd_line_event* pch_cmd_line_event_list_tail;
// Records an option for the precompiled-header check (command-line events only).
void add_command_line_pch_event(int event_kind, int option_kind, int value, const char* argument);

// Modules: the module entity of the declarations being made, the module the unit declares.
extern a_module_entity* curr_module_entity;
extern a_symbol* curr_module_sym;

// The registered tables, in registration order.
extern a_pch_saved_variable* pch_saved_variable_tables[max_pch_saved_variable_tables];
extern int num_pch_saved_variable_tables;

// Adds a table (at most max_pch_saved_variable_tables of them).
void register_pch_saved_variables(a_pch_saved_variable* table);

// Reads or writes the precompiled header of the unit.
void precompiled_header_processing();

void pch_early_init();
void pch_one_time_init();
void pch_init();
void pch_cleanup();
void modules_one_time_init();
void modules_init();
void modules_wrapup();
void modules_cleanup();

#endif
