// How the front end ends: the summary line counts what the diagnostics reported, the closing
// line and the exit status follow the severity that ended the compilation.
#include "qvt/control/fe_host_exit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/control/fe_lang_settings.h"

int exit_status = 0;
int suppress_assertion_line_number = 0;
const char* primary_source_file_name = nullptr;

// VYQ_PENDING("cfe_exit"): the jump back into qvt_main comes with the front end's run; until
// then the status ends the process, so a failed compilation is never taken for success.
[[noreturn]] static void cfe_exit(int status)
{
    exit_status = status;
    fflush(f_error);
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

// VYQ_PENDING("host_envir_early_init"): the working directory and the predefined-macro state
// come with the rest of the host environment; its files, names and encodings start afresh here.
void host_envir_early_init()
{
    reset_directory_lists();
    reset_host_files();
    reset_host_encoding();
    put_dir_of_each_opened_source_file_on_incl_search_path = 1;
    stack_referenced_include_directories = 0;
    prototype_instantiations_in_il = 1;
    all_template_info_in_il = 1;
    const char* value = getenv("QVT_SUPPRESS_ASSERTION_LINE_NUMBER");
    suppress_assertion_line_number = value != nullptr && strcmp(value, "0") != 0;
}

// VYQ_PENDING("host_envir_one_time_init"): optional; the module search path and the
// per-translation-unit variables come with modules and the module identifier.
void host_envir_one_time_init() {}

void host_envir_init()
{
    clear_il_directory_names();
}

// VYQ_PENDING("host_envir_trans_unit_init"): optional; the module identifier it clears comes with
// the rest of the host environment.
void host_envir_trans_unit_init() {}
