// The front end's reporting: entry points that create a diagnostic with its severity, code,
// position and fill-ins, the wrap-up that filters, prints, counts and ends the compilation on
// fatal severities, internal errors and assertions, file errors and the diagnostic state's
// initialisation.
#ifndef VYQ_QVT_CONTROL_FE_ERRORS_H
#define VYQ_QVT_CONTROL_FE_ERRORS_H

#include <cstdio>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_diag.h"

struct an_open_file_result;

// ---- Counters and state ----------------------------------------------------------------------
extern unsigned long long total_remarks;
extern unsigned long long total_warnings;
extern unsigned long long total_errors;
extern unsigned long long total_catastrophes;
// The current token's position, used by the entry points that take none.
extern a_source_position error_position;
// Sequence number 0, columns 1 and 1: where command-line diagnostics are reported.
extern const a_source_position cmd_line_position;
extern int catastrophe_has_occurred;
extern int internal_error_loop;
extern int error_codes_initialized;

// ---- General --------------------------------------------------------------------------------
a_diagnostic* general_diagnostic(an_error_severity severity, an_error_code code,
                                 const a_source_position* position, const char* s1, const char* s2,
                                 a_symbol* sym1, a_symbol* sym2, a_type* t1, a_type* t2,
                                 a_template_arg* targs, const a_source_position* pos_fill_in,
                                 a_diag_list* list);
void wrap_up_diagnostic(a_diagnostic* d);
void end_diagnostic(a_diagnostic* d);

void diagnostic(an_error_severity severity, an_error_code code);
void pos_diagnostic(an_error_severity severity, an_error_code code, const a_source_position* pos);
void pos_st_diagnostic(an_error_severity severity, an_error_code code, const a_source_position* pos,
                       const char* s);
void pos_st2_diagnostic(an_error_severity severity, an_error_code code,
                        const a_source_position* pos, const char* s1, const char* s2);
void pos_ty_diagnostic(an_error_severity severity, an_error_code code, const a_source_position* pos,
                       a_type* t);
void pos_sy_diagnostic(an_error_severity severity, an_error_code code, const a_source_position* pos,
                       a_symbol* sym);
void sym_diagnostic(an_error_severity severity, an_error_code code, a_symbol* sym);
void pos2_diagnostic(an_error_severity severity, an_error_code code, const a_source_position* pos,
                     const a_source_position* pos2);
void pos_st_num2_diagnostic(an_error_severity severity, an_error_code code,
                            const a_source_position* pos, const char* s, long n1, long n2);

void pos_remark(an_error_code code, const a_source_position* pos);
void pos_st_remark(an_error_code code, const a_source_position* pos, const char* s);

void pos_warning(an_error_code code, const a_source_position* pos);
void pos_st_warning(an_error_code code, const a_source_position* pos, const char* s);
void pos_st2_warning(an_error_code code, const a_source_position* pos, const char* s1,
                     const char* s2);
void pos_sy_warning(an_error_code code, const a_source_position* pos, a_symbol* sym);
void str_warning(an_error_code code, const char* s);
void sym_warning(an_error_code code, a_symbol* sym);

void pos_error(an_error_code code, const a_source_position* pos);
void pos_st_error(an_error_code code, const a_source_position* pos, const char* s);
void pos_st2_error(an_error_code code, const a_source_position* pos, const char* s1,
                   const char* s2);
void pos_sy_error(an_error_code code, const a_source_position* pos, a_symbol* sym);
void str_error(an_error_code code, const char* s);
void sym_error(an_error_code code, a_symbol* sym);
void syntax_error(an_error_code code);
void embedded_cplusplus_noncompliance_diagnostic(an_error_code code, const a_source_position* pos);

[[noreturn]] void catastrophe(an_error_code code);
[[noreturn]] void str_catastrophe(an_error_code code, const char* s);
[[noreturn]] void pos_st_catastrophe(an_error_code code, const a_source_position* pos,
                                     const char* s);
[[noreturn]] void pos_str2_catastrophe(an_error_code code, const a_source_position* pos,
                                       const char* s1, const char* s2);
[[noreturn]] void str_errno_catastrophe(an_error_code code, const char* s, int error_number);

void str_command_line_warning(an_error_code code, const char* s);
[[noreturn]] void command_line_error(an_error_code code);
[[noreturn]] void str_command_line_error(an_error_code code, const char* s);
a_diagnostic* start_command_line_error(an_error_code code);
[[noreturn]] void end_command_line_error(a_diagnostic* d);

// Started diagnostics: returned unprinted; the caller adds entries and calls end_diagnostic.
a_diagnostic* pos_start_diagnostic(an_error_severity severity, an_error_code code,
                                   const a_source_position* pos);
a_diagnostic* pos_st2_start_diagnostic(an_error_severity severity, an_error_code code,
                                       const a_source_position* pos, const char* s1,
                                       const char* s2);
a_diagnostic* pos_start_error(an_error_code code, const a_source_position* pos);
a_diagnostic* pos_st_start_error(an_error_code code, const a_source_position* pos, const char* s);
a_diagnostic* pos_st2_start_error(an_error_code code, const a_source_position* pos, const char* s1,
                                  const char* s2);

// Supplementary entries of a started diagnostic.
void add_diag_info(a_diagnostic* d, an_error_code code);
void str_add_diag_info(a_diagnostic* d, an_error_code code, const char* s);
void copy_str_add_diag_info(a_diagnostic* d, an_error_code code, const char* s);
void st_num3_add_diag_info(a_diagnostic* d, an_error_code code, const char* s, long n1, long n2,
                           long n3);

// Notes collected on a list, printed under the diagnostic they are later moved to.
void more_info_diagnostic(an_error_code code, const a_source_position* pos, a_diag_list* list);
void more_info_num_diagnostic(an_error_code code, const a_source_position* pos, long n,
                              a_diag_list* list);
void add_more_info_list(a_diagnostic* d, a_diag_list* list);
void splice_diag_list(a_diag_list* source, a_diag_list* destination, a_diagnostic* after);
void discard_more_info_list(a_diag_list* list);

// ---- Members with types, symbols and template arguments ---------------------------------------
void pos_ty2_diagnostic(an_error_severity severity, an_error_code code,
                        const a_source_position* pos, a_type* t1, a_type* t2);
void pos_sy2_diagnostic(an_error_severity severity, an_error_code code,
                        const a_source_position* pos, a_symbol* sym1, a_symbol* sym2);
void pos_syty_diagnostic(an_error_severity severity, an_error_code code,
                         const a_source_position* pos, a_symbol* sym, a_type* t);
void pos_stsy_diagnostic(an_error_severity severity, an_error_code code,
                         const a_source_position* pos, const char* s, a_symbol* sym);
void pos_sy_ty2_diagnostic(an_error_severity severity, an_error_code code,
                           const a_source_position* pos, a_symbol* sym, a_type* t1, a_type* t2);
void pos2_st_diagnostic(an_error_severity severity, an_error_code code,
                        const a_source_position* pos, const a_source_position* pos2, const char* s);
void pos2_sy_diagnostic(an_error_severity severity, an_error_code code,
                        const a_source_position* pos, const a_source_position* pos2, a_symbol* sym);
void pos_ty_remark(an_error_code code, const a_source_position* pos, a_type* t);
void pos_sy_remark(an_error_code code, const a_source_position* pos, a_symbol* sym);
void pos_stsy_remark(an_error_code code, const a_source_position* pos, const char* s,
                     a_symbol* sym);
void sym_remark(an_error_code code, a_symbol* sym);
void pos_ty_warning(an_error_code code, const a_source_position* pos, a_type* t);
void pos_ty2_warning(an_error_code code, const a_source_position* pos, a_type* t1, a_type* t2);
void pos_sy2_warning(an_error_code code, const a_source_position* pos, a_symbol* sym1,
                     a_symbol* sym2);
void pos_syty_warning(an_error_code code, const a_source_position* pos, a_symbol* sym, a_type* t);
void pos_stsy_warning(an_error_code code, const a_source_position* pos, const char* s,
                      a_symbol* sym);
void pos_stty_warning(an_error_code code, const a_source_position* pos, const char* s, a_type* t);
void type_warning(an_error_code code, a_type* t);
void pos_stty_error(an_error_code code, const a_source_position* pos, const char* s, a_type* t);
void pos_ty_error(an_error_code code, const a_source_position* pos, a_type* t);
void pos_ty2_error(an_error_code code, const a_source_position* pos, a_type* t1, a_type* t2);
void pos_ty_str_error(an_error_code code, const a_source_position* pos, a_type* t, const char* s);
void pos_sy2_error(an_error_code code, const a_source_position* pos, a_symbol* sym1,
                   a_symbol* sym2);
void pos_syty_error(an_error_code code, const a_source_position* pos, a_symbol* sym, a_type* t);
void pos_stsy_error(an_error_code code, const a_source_position* pos, const char* s, a_symbol* sym);
void type_error(an_error_code code, a_type* t);
// The two types are attached only when the code's text has a fill-in marker.
void pos_opt_ty2_diagnostic(an_error_severity severity, an_error_code code,
                            const a_source_position* pos, a_type* t1, a_type* t2);
void pos_opt_ty2_warning(an_error_code code, const a_source_position* pos, a_type* t1, a_type* t2);
void pos_opt_ty2_error(an_error_code code, const a_source_position* pos, a_type* t1, a_type* t2);
[[noreturn]] void pos_ty_catastrophe(an_error_code code, const a_source_position* pos, a_type* t);
a_diagnostic* pos_ty_start_diagnostic(an_error_severity severity, an_error_code code,
                                      const a_source_position* pos, a_type* t);
a_diagnostic* pos_sy_start_diagnostic(an_error_severity severity, an_error_code code,
                                      const a_source_position* pos, a_symbol* sym);
a_diagnostic* pos_ty_start_error(an_error_code code, const a_source_position* pos, a_type* t);
a_diagnostic* pos_ty2_start_error(an_error_code code, const a_source_position* pos, a_type* t1,
                                  a_type* t2);
a_diagnostic* pos_sy_start_error(an_error_code code, const a_source_position* pos, a_symbol* sym);
a_diagnostic* pos_stsy_start_error(an_error_code code, const a_source_position* pos, const char* s,
                                   a_symbol* sym);
a_diagnostic* pos_st2_num2_start_error(an_error_code code, const a_source_position* pos,
                                       const char* s1, const char* s2, long n1, long n2);
void ty_add_diag_info(a_diagnostic* d, an_error_code code, a_type* t);
void sym_add_diag_info(a_diagnostic* d, an_error_code code, a_symbol* sym);
void pos_sy_add_diag_info(a_diagnostic* d, an_error_code code, const a_source_position* pos,
                          a_symbol* sym);
// A supplementary entry whose text has a position fill-in.
void add_diag_info_with_pos_insert(a_diagnostic* d, an_error_code code,
                                   const a_source_position* pos);
void more_info_type_diagnostic(an_error_code code, const a_source_position* pos, a_type* t,
                               a_diag_list* list);
void more_info_type2_diagnostic(an_error_code code, const a_source_position* pos, a_type* t1,
                                a_type* t2, a_diag_list* list);
void more_info_sym_diagnostic(an_error_code code, const a_source_position* pos, a_symbol* sym,
                              a_diag_list* list);
void more_info_sym_type_diagnostic(an_error_code code, const a_source_position* pos, a_symbol* sym,
                                   a_type* t, a_diag_list* list);
void more_info_sym2_diagnostic(an_error_code code, const a_source_position* pos, a_symbol* sym1,
                               a_symbol* sym2, a_diag_list* list);
void more_info_num2_diagnostic(an_error_code code, const a_source_position* pos, long n1, long n2,
                               a_diag_list* list);
void more_info_tap_diagnostic(an_error_code code, const a_source_position* pos,
                              a_template_arg* args, a_diag_list* list);

// ---- Files ----------------------------------------------------------------------------------
void file_open_error(an_error_severity severity, an_error_code kind, const char* name,
                     const an_open_file_result* result);
void file_open_error_full(an_error_severity severity, an_error_code kind, const char* name,
                          const an_open_file_result* result, const a_source_position* pos);
void file_write_error(an_error_code kind, int error_number);
// An output file that cannot be opened ends the compilation.
[[noreturn]] void output_file_open_error(int invalid_name, an_error_code kind, const char* name,
                                         an_error_severity severity);
// The code's text as a format with the primary source file name and text, straight to f_error.
void pch_message(an_error_code code, const char* text);

// ---- Internal errors ------------------------------------------------------------------------
[[noreturn]] void internal_error(const char* text);
[[noreturn]] void assertion_failed(const char* file, int line, const char* function,
                                   const char* message1, const char* message2);
void record_expected_error(const char* file, int line, const char* function, const char* message1,
                           const char* message2);
void check_expected_errors();

// A front-end consistency failure at the caller's place.
#define fe_assert_fail(message1, message2)                                                         \
    assertion_failed(__FILE__, __LINE__, __func__, (message1), (message2))

// ---- Initialisation -------------------------------------------------------------------------
void error_early_init();
void error_one_time_init();
void error_init();
void error_trans_unit_init();
void error_cleanup();

// ---- Growable arrays of the front end's permanent memory ------------------------------------
struct a_dyn_array {
    void* elements;
    unsigned long capacity;
    unsigned long count;
    unsigned long element_size;
};
void dyn_array_init(a_dyn_array* array, unsigned long element_size, unsigned long capacity);
// Room for one more element at the end; returns it (uncleared) and counts it.
void* dyn_array_append(a_dyn_array* array);
void* dyn_array_at(a_dyn_array* array, unsigned long index);
// Opens a gap at index by moving the rest one place up; returns the gap.
void* dyn_array_insert(a_dyn_array* array, unsigned long index);

#endif
