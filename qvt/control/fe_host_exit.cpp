// How the front end ends: the summary line counts what the diagnostics reported, the closing
// line and the exit status follow the severity that ended the compilation.
#include "qvt/control/fe_host_exit.h"

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_envir.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_entry.h"
#include "qvt/preproc/pp_macro_setup.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"

int exit_status = 0;
int suppress_assertion_line_number = 0;
const char* primary_source_file_name = nullptr;

jmp_buf qvt_main_setjmp_buffer;
int qvt_main_active = 0;
const char* qvt_base_directory = "";

[[noreturn]] static void cfe_exit(int status)
{
    exit_status = status;
    fflush(f_error);
    if (qvt_main_active) {
        longjmp(qvt_main_setjmp_buffer, 1);
    }
    exit(status);
}

void exit_compilation(int severity)
{
    int status;
    switch (severity) {
    case es_suppressed:
    case es_remark:
    case es_warning:
        status = 0;
        break;
    case es_error:
        status = 2;
        break;
    case es_catastrophe:
    case es_command_line_error:
        fprintf(f_error, "Compilation terminated.\n");
        status = 4;
        break;
    case es_internal_error:
        fprintf(f_error, "Compilation aborted.\n");
        status = 4;
        break;
    default:
        status = 4;
        break;
    }
    cfe_exit(status);
}

void term_compilation(int severity)
{
    write_signoff();
    exit_compilation(severity);
}

void write_signoff()
{
    if (total_errors == 0 && total_catastrophes == 0) {
        return;
    }
    if (total_errors != 0) {
        fprintf(f_error, "%lu %s", (unsigned long)total_errors,
                error_text(total_errors > 1 ? ec_summary_errors : ec_summary_error));
        if (total_catastrophes != 0) {
            fprintf(f_error, " %s ", error_text(ec_summary_and));
        }
    }
    if (total_catastrophes != 0) {
        fprintf(
            f_error, "%lu %s", (unsigned long)total_catastrophes,
            error_text(total_catastrophes > 1 ? ec_summary_catastrophes : ec_summary_catastrophe));
    }
    fputc(' ', f_error);
    const char* name = primary_source_file_name;
    if (name != nullptr && name[0] != '\0' && !(name[0] == '-' && name[1] == '\0')) {
        fprintf(f_error, error_text(ec_summary_detected_in_file), name);
    } else {
        fputs(error_text(ec_summary_detected), f_error);
    }
    fputc('\n', f_error);
}

// The working directory in internal encoding, in general memory; the buffer grows by 256
// characters while the directory does not fit.
static void read_current_directory()
{
    size_t size = 256;
    char* buffer = static_cast<char*>(malloc(size));
    while (getcwd(buffer, size) == nullptr && errno == ERANGE) {
        size += 256;
        buffer = static_cast<char*>(realloc(buffer, size));
    }
    const char* name = buffer[0] != '\0' ? buffer : ".";
    char* copy = static_cast<char*>(alloc_general(strlen(name) + 1));
    strcpy(copy, name);
    current_directory_name = copy;
    free(buffer);
}

// The files, names, encodings and predefined-macro modes start afresh here.
void host_envir_early_init()
{
    // The temporary text buffer went with an earlier compilation's heap.
    temp_text_buffer = nullptr;
    size_temp_text_buffer = 0;
    pos_in_temp_text_buffer = 0;
    reset_predef_macro_modes();
    reset_directory_lists();
    reset_host_files();
    reset_host_encoding();
    C_dialect = C_dialect_cplusplus;
    if (setlocale(LC_NUMERIC, "C") == nullptr) {
        fe_assert_fail("could not set LC_NUMERIC locale", nullptr);
    }
    read_current_directory();
    const char* base = getenv("QVT_BASE");
    qvt_base_directory = base != nullptr ? base : "";
    const char* value = getenv("QVT_SUPPRESS_ASSERTION_LINE_NUMBER");
    suppress_assertion_line_number = value != nullptr && strcmp(value, "0") != 0;
    put_dir_of_each_opened_source_file_on_incl_search_path = 1;
    stack_referenced_include_directories = 0;
    prototype_instantiations_in_il = 1;
    all_template_info_in_il = 1;
    pragma_define_type_info_is_required = 1;
    // The host's own order: the target-value routines read host binary128 values by it, and this
    // host need not be the big-endian one the front end was first written for.
    host_little_endian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    memset(predef_macro_mode_values, 0, sizeof predef_macro_mode_values);
    module_id = nullptr;
    primary_source_file_name = nullptr;
    object_file_name = nullptr;
    exit_status = 0;
}

void host_envir_one_time_init()
{
    f_register_trans_unit_variable(&incl_search_path, sizeof incl_search_path, 0);
    f_register_trans_unit_variable(&sys_incl_search_path, sizeof sys_incl_search_path, 0);
    add_to_front_of_include_search_path(current_directory_name != nullptr ? current_directory_name
                                                                          : ".",
                                        &module_search_path, &end_module_search_path);
    const char* modules = getenv("QVT_MODULES_PATH");
    if (modules != nullptr) {
        add_to_specified_include_search_path(modules, 0, &module_search_path,
                                             &end_module_search_path);
    }
    f_register_trans_unit_variable(&module_id, sizeof module_id, 0);
}

void host_envir_init()
{
    clear_il_directory_names();
}

void host_envir_trans_unit_init()
{
    module_id = nullptr;
}
