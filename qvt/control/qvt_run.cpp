// The run of the built-in C/C++ front end inside the compiler proper: the options store becomes
// the front end's command line, the front end runs in-process and its status becomes the
// compiler's. The front end leaves by longjmp back into qvt_main, so no frame between qvt_main and
// the front end's exit may own anything with a destructor: plain records only.
#include "qvt/control/qvt_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compiler/vusko_main.h"
#include "compiler/vusko_target.h"
#include "qvt/control/fe_cmd_line.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_envir.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_init.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/qvt_be_options.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/control/qvt_deps.h"
#include "qvt/control/qvt_dialect.h"
#include "qvt/control/qvt_predefine.h"
#include "qvt/transunit/trans_units.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_real.h"
#include "support/ui_tmp.h"
#include "support/vusko_message.h"

static bool qvt_IsOn(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

static const char* qvt_StringOption(const char* name)
{
    return scr_IsOptionExists(name) ? scr_GetStringOption(name) : nullptr;
}

static void qvt_Append(qvt_ArgVector_r* args, const char* text)
{
    // One slot more for the terminating null.
    if (args->count + 1 >= args->capacity) {
        args->capacity = args->capacity == 0 ? 256 : args->capacity * 2;
        args->items =
            static_cast<const char**>(realloc(args->items, args->capacity * sizeof(char*)));
        VYQ_CHECK(args->items != nullptr, "front-end argument vector");
    }
    args->items[args->count++] = text;
    args->items[args->count] = nullptr;
}

static void qvt_AppendList(qvt_ArgVector_r* args, const char* list)
{
    for (list_Unit_r* u = scr_GetFirstListUnit(list); u != nullptr; u = u->prev) {
        qvt_Append(args, scr_GetListUnitStringAsRef(u));
    }
}

// Each element of the list after the option word.
static void qvt_AppendListWith(qvt_ArgVector_r* args, const char* option, const char* list)
{
    for (list_Unit_r* u = scr_GetFirstListUnit(list); u != nullptr; u = u->prev) {
        qvt_Append(args, option);
        qvt_Append(args, scr_GetListUnitStringAsRef(u));
    }
}

static void qvt_AppendMode(qvt_ArgVector_r* args)
{
    if (qvt_IsOn("preprocess")) {
        if (qvt_IsOn("make_depends_no_compile")) {
            qvt_Makedep = 1;
            qvt_Append(args, "--dependencies");
            if (qvt_IsOn("make_depends_omit_system")) {
                qvt_Append(args, "--tuvo_dependencies_omit_system");
            }
            if (qvt_IsOn("fe.cpp.dump_macros")) {
                qvt_Append(args, "--list_macros");
            }
        } else if (qvt_IsOn("fe.cpp.list")) {
            qvt_Append(args, "--no_code_gen");
            qvt_Append(args, "--tuvo_list2");
        } else if (qvt_IsOn("fe.cpp.dump_macros")) {
            qvt_Append(args, "--list_macros");
        } else {
            qvt_Append(args, "--preprocess");
            if (qvt_IsOn("fe.qvt.preprocessor_for_fortran")) {
                qvt_Append(args, "--tuvo_preprocess_fortran");
            }
        }
    } else if (qvt_IsOn("syntax_only")) {
        qvt_Append(args, "--no_code_gen");
    }
}

static void qvt_AppendCharset(qvt_ArgVector_r* args)
{
    const char* input = qvt_StringOption("fe.input_charset");
    if (input == nullptr) {
        input = "utf-8";
    }
    qvt_LocaleForInput = nullptr;
    if (strcmp(input, "ascii") == 0 || qvt_IsOn("preprocess")) {
        // nothing: the preprocessor passes the bytes through
    } else if (strcmp(input, "koi8-r") == 0) {
        qvt_Append(args, "--unicode_source_kind=none");
        qvt_Append(args, "--multibyte_chars");
        qvt_LocaleForInput = "ru_RU.KOI8-R";
    } else if (strcmp(input, "utf-8") == 0) {
        qvt_Append(args, "--unicode_source_kind=UTF-8");
        if (!qvt_IsOn("fe.qvt.honest_utf8")) {
            qvt_Append(args, "--tuvo_omit_multibyte_in_ordinary_literals");
        }
    } else {
        VYQ_ICE("unknown input character set");
    }
    const char* exec = qvt_StringOption("fe.exec_charset");
    if (exec == nullptr) {
        exec = "utf-8";
    }
    if (strcmp(exec, input) != 0) {
        ui_UserError("в текущей реализации требуется совпадение аргументов опций -finput-charset "
                     "и -fexec-charset"_koi8);
    }
}

void qvt_BuildFrontEndArgs(qvt_ArgVector_r* args)
{
    *args = qvt_ArgVector_r{};
    qvt_Makedep = 0;
    qvt_MakedepOmitSystem = 0;
    qvt_InitDialect();
    qvt_Append(args, "qvtcpfe");
    qvt_AppendMode(args);
    switch (ui_GetMessagesLanguageByLocale()) {
    case 1:
    case 2:
        break;
    case 3:
        qvt_Append(args, "--tuvo_lang_rus_koi8");
        break;
    case 4:
        qvt_Append(args, "--tuvo_lang_rus_utf8");
        break;
    default:
        VYQ_ICE("unknown message language");
    }
    qvt_Append(args, ui_IsColorizeMessages ? "--colors" : "--no_colors");
    qvt_AppendCharset(args);
    qvt_SetDialectOptions();
    qvt_AppendList(args, "qvt.dialect_options");
    if (vusko_IsTargetUShortWchar()) {
        qvt_Append(args, "--tuvo_target_ushort_wchar");
    }
    if (qvt_IsOn("fe.qvt.short_enums")) {
        qvt_Append(args, "--short_enums");
    }
    qvt_BuildFrontendWOptionsList(0);
    qvt_AppendList(args, "qvt.woption_list");
    if (qvt_IsOn("fe.no_warnings")) {
        qvt_Append(args, "--no_warnings");
    } else if (qvt_IsOn("fe.remarks")) {
        qvt_Append(args, "--remarks");
    }
    if (qvt_IsOn("fe.no_cmdline_warnings")) {
        qvt_Append(args, "--tuvo_no_cmdline_warnings");
    }
    qvt_SetPredefinedMacros();
    qvt_AppendListWith(args, "--define_macro", "qvt.predefine_list");
    for (list_Unit_r* u = scr_GetFirstListUnit("fe.define_undefine_list"); u != nullptr;
         u = u->prev) {
        const char* entry = scr_GetListUnitStringAsRef(u);
        qvt_Append(args, entry[0] == 'D' ? "--define_macro" : "--undefine_macro");
        qvt_Append(args, entry + 1);
    }
    qvt_SetIncludePaths();
    qvt_AppendList(args, "qvt.include_options");
    qvt_AppendListWith(args, "--preinclude", "fe.preinclude_list");
    qvt_AppendListWith(args, "--preinclude_macros", "fe.preinclude_macro_list");
    if (!qvt_IsOn("fe.qvt.verbose_include_duplicate_sys_nonsys")) {
        qvt_Append(args, "--diag_suppress=incl_dir_both_sys_and_nonsys");
    }
    if (!qvt_IsOn("fe.lang.c") && !qvt_IsOn("fe.lang.cxx")) {
        qvt_Append(args, "--no_token_separators_in_pp_output");
        qvt_Append(args, "--no_check_concatenations");
    }
    if (qvt_IsOn("fe.print_h_files")) {
        qvt_Append(args, "-H");
    }
    if (qvt_IsOn("fe.forbid_eol_comments")) {
        scr_SetBoolOption("fe.qvt.disable_eol_comments", 1);
    }
    if (qvt_IsOn("preprocess")) {
        if (qvt_IsOn("fe.cpp.no_line")) {
            qvt_Append(args, "--no_line_commands");
        }
        if (qvt_IsOn("fe.cpp.save_comments")) {
            qvt_Append(args, "--comments");
        }
        if (qvt_IsOn("fe.cpp.keep_include")) {
            qvt_Append(args, "--tuvo_keep_include_directives_in_pp_output");
        }
        const char* output = qvt_StringOption("output_file");
        if (output != nullptr && strcmp(output, "-") != 0) {
            qvt_Append(args, "-o");
            qvt_Append(args, output);
        }
    }
    if (qvt_IsOn("fe.no_wrap_diagnostics")) {
        qvt_Append(args, "--no_wrap_diagnostics");
    }
    if (qvt_IsOn("rounding_math")) {
        qvt_Append(args, "--tuvo_forbid_fp_folding");
    }
    if (qvt_IsOn("make_depends_to_file")) {
        qvt_Makedep = 1;
        if (!scr_IsOptionExists("make_depends_filename")) {
            const char* name = ui_CreateAuxName(".d");
            if (name != nullptr) {
                scr_SetStringOption("make_depends_filename", name);
            }
        }
        if (qvt_IsOn("make_depends_omit_system")) {
            qvt_MakedepOmitSystem = 1;
        }
    }
    if (qvt_IsOn("make_depends_no_compile") && qvt_IsOn("make_depends_omit_system")) {
        qvt_MakedepOmitSystem = 1;
    }
    qvt_CheckDependOptions();
    qvt_AppendList(args, "fe.qvt.extra_options");
    qvt_Append(args, "--set_flag=preload_builtin_functions");
    const char* source = qvt_StringOption("lang_src_file");
    qvt_Append(args, source != nullptr ? source : "-");
}

void qvt_FreeFrontEndArgs(qvt_ArgVector_r* args)
{
    free(args->items);
    *args = qvt_ArgVector_r{};
}

void qvt_EchoFrontEndArgs(const qvt_ArgVector_r* args)
{
    ui_UserVerbose("--> ");
    for (size_t i = 0; i + 1 < args->count; i++) {
        const char* item = args->items[i];
        const char* next = args->items[i + 1];
        bool keep_with_value = item[0] == '-' && next[0] != '-';
        ui_UserVerbose("%s %s", item, keep_with_value ? "" : "\\\n\t");
    }
    if (args->count > 0) {
        ui_UserVerbose("%s\n", args->items[args->count - 1]);
    }
}

// The front end's main sequence; it always leaves through exit_compilation.
[[noreturn]] static void cfe_main(int argc, char** argv)
{
    f_error = stderr;
    fe_early_init();
    a_timer total_start;
    get_timer(&total_start);
    proc_command_line(argc, argv);
    fe_one_time_init();
    a_timer start;
    a_timer end;
    if (display_compilation_time) {
        get_timer(&start);
    }
    trans_unit_init();
    process_translation_unit(primary_source_file_name, 1, nullptr);
    fe_wrapup();
    if (display_compilation_time) {
        get_timer(&end);
        display_time_used("Front end time", &start, &end);
    }
    if (total_errors != 0) {
        suppress_back_end = 1;
    }
    if (!suppress_back_end) {
        if (display_compilation_time) {
            get_timer(&start);
        }
        back_end();
        if (display_compilation_time) {
            get_timer(&end);
            display_time_used("Back end time", &start, &end);
        }
    }
    fe_wrapup_part_2();
    int severity = total_errors != 0 ? es_error : total_warnings != 0 ? es_warning : es_suppressed;
    if (display_compilation_time) {
        get_timer(&end);
        display_time_used("Total compilation time", &total_start, &end);
    }
    exit_compilation(severity);
}

int qvt_main(int argc, char** argv)
{
    VYQ_CHECK(!qvt_main_active, "the front end is already running");
    qvt_main_active = 1;
    if (setjmp(qvt_main_setjmp_buffer) == 0) {
        cfe_main(argc, argv);
    }
    qvt_main_active = 0;
    fe_cleanup();
    return exit_status;
}

static void qvt_WriteFakePrecompiledHeader()
{
    FILE* file = ui_Fopen(scr_GetStringOption("precompiled_header_file"), "w");
    fputs("fake precompiled header generated by vyq\n", file);
    ui_Fclose(file);
}

void qvt_RunFrontEnd()
{
    qvt_ArgVector_r args;
    qvt_BuildFrontEndArgs(&args);
    if (qvt_IsOn("fe.verbose_run_fe")) {
        qvt_EchoFrontEndArgs(&args);
    }
    int status = qvt_main((int)args.count, const_cast<char**>(args.items));
    qvt_FreeFrontEndArgs(&args);
    if (status != 0) {
        vusko_FatalExit();
    }
    if (qvt_IsOn("precompiled_header")) {
        qvt_WriteFakePrecompiledHeader();
    }
    qvt_FinishDialect();
}
