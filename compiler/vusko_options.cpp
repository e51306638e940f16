// The compiler proper's command line: turns the words the driver passes into the options store,
// checks and derives settings, and answers which optimisations the user switched off.
#include "compiler/vusko_options.h"

#include <cstring>
#include <string>

#include "qvt/control/qvt_be_options.h"
#include "qvt2wuq/qvt2wuq.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/mem_manager.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_tmp.h"
#include "support/vusko_message.h"
#include "target/mdes.h"

// ---- Module state ------------------------------------------------------------------------------

const char* const vusko_BoolOptionNames[VUSKO_BOOL_OPTION_COUNT] = {
    nullptr,         "debug",       "pic",         "enable_fp_opt",
    "std_name_libs", "use_builtin", "verbose_asm", "nonstd_gregs_api",
    nullptr,
};
int vusko_BoolOptions[VUSKO_BOOL_OPTION_COUNT];

ui_SrcType_t vusko_CurrentSrcType = UI_SRC_TYPE_NONE;
hash_Table_r* vusko_ExcludeOptListTable = nullptr;

static bool vusko_IsInputSeen = false;

// The 32-bit compiler frimo is this source built with VYQ_FRIMO32; it reads the v8plus
// inline-template files and keeps more VIS helpers out of line.
#ifdef VYQ_FRIMO32
static constexpr bool vusko_IsPtr32 = true;
#else
static constexpr bool vusko_IsPtr32 = false;
#endif

// ---- Small helpers -----------------------------------------------------------------------------

static bool vusko_IsOn(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

static void vusko_SetOn(const char* name)
{
    scr_SetBoolOption(name, 1);
}

static void vusko_SetOff(const char* name)
{
    scr_SetBoolOption(name, 0);
}

static bool vusko_IsStrEq(const char* a, const char* b)
{
    return a != nullptr && strcmp(a, b) == 0;
}

static bool vusko_IsFortranInput()
{
    return vusko_IsOn("fe.lang.fortran");
}

static bool vusko_IsCOrCxxInput()
{
    return vusko_IsOn("fe.lang.c") || vusko_IsOn("fe.lang.cxx");
}

[[noreturn]] static void vusko_ErrorNoInputFiles()
{
    ui_UserError(ui_Text("no input files", "не заданы входные файлы"_koi8));
}

// The index of arg among names, or -1.
static int vusko_FindArg(const char* arg, const char* const* names, int count)
{
    for (int i = 0; i < count; i++)
        if (strcmp(arg, names[i]) == 0) return i;
    return -1;
}

// ---- Parser routines ---------------------------------------------------------------------------

void vusko_ParseDU(const char* word, const char* arg)
{
    // "D" or "U" and the argument, so that defines and undefines keep their command-line order
    // in one list.
    std::string item(1, word[1]);
    item += arg;
    ui_AddStrToList(word, "fe.define_undefine_list", item.c_str());
}

void vusko_ParseX(const char* word, const char* arg)
{
    vusko_CurrentSrcType = ui_GetSrcTypeByLangName(arg, word);
}

void vusko_ParseGCCVersion(const char* word, const char* arg)
{
    ui_SetGCCVersion(word, arg);
}

static const char vusko_CharsetList[] = "ascii, ASCII, koi8r, koi8-r, KOI8R, KOI8-R, utf8, utf-8, "
                                        "UTF8, UTF-8";

// The canonical charset name of one of the ten accepted spellings.
static const char* vusko_GetCharset(const char* word, const char* arg)
{
    static const char* const names[] = {"ascii",  "ASCII", "koi8r", "koi8-r", "KOI8R",
                                        "KOI8-R", "utf8",  "utf-8", "UTF8",   "UTF-8"};
    int i = vusko_FindArg(arg, names, 10);
    if (i < 0) ui_ErrorIncorrectArgument(word, vusko_CharsetList);
    return i < 2 ? "ascii" : i < 6 ? "koi8-r" : "utf-8";
}

void vusko_ParseInputCharset(const char* word, const char* arg)
{
    scr_SetStringOption("fe.input_charset", vusko_GetCharset(word, arg));
}

void vusko_ParseExecCharset(const char* word, const char* arg)
{
    scr_SetStringOption("fe.exec_charset", vusko_GetCharset(word, arg));
}

void vusko_ParseWideExecCharset(const char* word, const char* arg)
{
    static const char* const names[] = {"utf32", "utf-32", "UTF32", "UTF-32"};
    if (vusko_FindArg(arg, names, 4) < 0)
        ui_ErrorIncorrectArgument(word, "utf32, utf-32, UTF32, UTF-32");
}

void vusko_ParseFFPContractOption(const char* word, const char* arg)
{
    static const char* const names[] = {"fast", "off", "on"};
    int i = vusko_FindArg(arg, names, 3);
    if (i < 0) ui_ErrorIncorrectArgument(word, "on, off, fast");
    scr_SetBoolOption("gen_fma", i == 0 ? 1 : 0);
}

void vusko_ParseVisibility(const char* word, const char* arg)
{
    static const char* const names[] = {"default", "hidden", "protected", "internal"};
    if (vusko_FindArg(arg, names, 4) < 0)
        ui_ErrorIncorrectArgument(word, "default, hidden, protected, internal");
    scr_SetStringOption("default_visibility", arg);
}

void vusko_ParseTlsModel(const char* word, const char* arg)
{
    static const char* const names[] = {"global-dynamic", "local-dynamic", "initial-exec",
                                        "local-exec"};
    if (vusko_FindArg(arg, names, 4) < 0)
        ui_ErrorIncorrectArgument(word, "global-dynamic, local-dynamic, initial-exec, local-exec");
    scr_SetStringOption("default_tls_model", arg);
}

void vusko_ParseDiagnosticsColor(const char* word, const char* arg)
{
    static const char* const names[] = {"never", "always", "auto"};
    if (vusko_FindArg(arg, names, 3) < 0) ui_ErrorIncorrectArgument(word, "never, always, auto");
    scr_SetStringOption("diagnostics_color", arg);
}

void vusko_ParseProfileSubst(const char* word, const char* arg)
{
    vusko_SetOn("fprofile_subst");
    const char* pieces = ui_SplitStringToTmpList(word, arg, ',');
    for (list_Unit_r* u = scr_GetFirstListUnit(pieces); u != nullptr; u = u->prev) {
        const char* piece = scr_GetListUnitStringAsRef(u);
        const char* colon = strchr(piece, ':');
        if (colon == nullptr) ui_ErrorIncorrectArgument(word, nullptr);
        std::string from(piece, (size_t)(colon - piece));
        scr_AddStringToList("fprofile_subst_list", from.c_str());
        scr_AddStringToList("fprofile_subst_list", colon + 1);
        scr_AddIntToList("fprofile_subst_list", 1);
    }
    ui_FinishSplitString(pieces);
}

// ---- Parsing -----------------------------------------------------------------------------------

// Takes the one input file of the command line and classifies it by its source type.
static void vusko_TakeInputFile(const char* word)
{
    if (vusko_IsInputSeen) ui_UserError("several input files in compiler input");
    vusko_IsInputSeen = true;
    ui_SrcType_t type = vusko_CurrentSrcType != UI_SRC_TYPE_NONE ? vusko_CurrentSrcType
                                                                 : ui_GetSrcTypeBySuffix(word);
    scr_SetStringOption("preprocess_src_file", word);
    const char* lang = "fe.lang.unknown";
    const char* key = "unknown_src_file";
    switch (type) {
    case UI_SRC_TYPE_C:
    case UI_SRC_TYPE_C_HEADER:
    case UI_SRC_TYPE_C_PREPROCESSED:
        lang = "fe.lang.c";
        key = "lang_src_file";
        break;
    case UI_SRC_TYPE_CXX:
    case UI_SRC_TYPE_CXX_HEADER:
    case UI_SRC_TYPE_CXX_PREPROCESSED:
        lang = "fe.lang.cxx";
        key = "lang_src_file";
        break;
    case UI_SRC_TYPE_FORTRAN_FIXED:
    case UI_SRC_TYPE_FORTRAN_FIXED_CPP:
    case UI_SRC_TYPE_FORTRAN_FREE:
    case UI_SRC_TYPE_FORTRAN_FREE_CPP:
        lang = "fe.lang.fortran";
        key = "lang_src_file";
        break;
    case UI_SRC_TYPE_WUQ:
        lang = "fe.lang.wuq";
        key = "wuq_src_file";
        break;
    default:
        break;
    }
    vusko_SetOn(lang);
    scr_SetStringOption(key, word);
}

// Make-style dependency output asked for through the environment, as GCC's cpp does.
static void vusko_ParseDependenciesEnv()
{
    if (vusko_IsOn("make_depends_no_compile") || vusko_IsOn("make_depends_to_file")) return;
    const char* value = ui_Getenv("DEPENDENCIES_OUTPUT");
    const char* omit = "make_depends_omit_system";
    if (value == nullptr) {
        value = ui_Getenv("SUNPRO_DEPENDENCIES");
        omit = "make_depends_omit_filename";
    }
    if (value == nullptr) return;
    vusko_SetOn("make_depends_to_file");
    vusko_SetOn("make_depends_append");
    vusko_SetOn(omit);
    if (const char* blank = strchr(value, ' ')) {
        std::string file(value, (size_t)(blank - value));
        scr_SetStringOption("make_depends_filename", file.c_str());
        scr_SetStringOption("make_depends_target", blank + 1);
    } else {
        scr_SetStringOption("make_depends_filename", value);
    }
}

void vusko_ParseOptions(int argc, char** argv)
{
    ui_SetOptionsTable(vusko_OptDescrs, VUSKO_OPT_DESCRS_COUNT);
    ui_SaveCmdLine(argc, argv);
    char** end = argv + argc;
    for (char** cursor = argv + 1; cursor < end; cursor++) {
        const char* word = *cursor;
        if (word[0] == '-' && word[1] != '\0') {
            if (!ui_ParseOptionByTable(&cursor))
                ui_UserError(ui_Text("unrecognized command line option \"%s\"",
                                     "нераспознанная опция командной строки \"%s\""_koi8),
                             word);
        } else {
            vusko_TakeInputFile(word);
        }
    }

    if (vusko_IsOn("preprocess")) {
        // Preprocessing reads any input as text; the C preprocessor serves Fortran too.
        if (const char* src = scr_GetStringOption("preprocess_src_file"))
            scr_SetStringOption("lang_src_file", src);
        if (vusko_IsFortranInput()) {
            vusko_SetOff("fe.lang.fortran");
            vusko_SetOn("fe.lang.unknown");
        }
    } else if (const char* unknown = scr_GetStringOption("unknown_src_file")) {
        ui_UserError(
            ui_Text("unknown extension of file \"%s\"", "неизвестное расширение файла \"%s\""_koi8),
            unknown);
    }

    vusko_ParseDependenciesEnv();

    bool fortran = vusko_IsFortranInput();
    if (fortran) ui_ParseSingleOption("-fforce-delin");
    if (vusko_IsOn("cx_fortran_rules.option_on") ||
        (!vusko_IsOn("cx_fortran_rules.option_off") && fortran))
        vusko_SetOn("cx_fortran_rules");
    if (vusko_IsOn("maybe_stack_arrays") && !vusko_IsOn("have_max_stack_var_size"))
        ui_ParseSingleOption("-fstack-arrays");
    if (!vusko_IsOn("stack_arrays.option_on") && (vusko_IsOn("stack_arrays.option_off") || fortran))
        vusko_SetOn("vla_heap");

    bool exceptions = vusko_IsOn("exceptions.option_on") ||
                      (!vusko_IsOn("exceptions.option_off") && vusko_IsOn("fe.lang.cxx"));
    if (exceptions) {
        vusko_SetOff("fe.tune.no_exceptions");
        vusko_SetOn("qvt.macro.exceptions");
        vusko_SetOn("cfi");
    } else {
        vusko_SetOn("fe.tune.no_exceptions");
        vusko_SetOff("qvt.macro.exceptions");
        scr_SetBoolOption("cfi", vusko_IsOn("unwind.option") ? 1 : 0);
    }
}

// ---- Derived settings --------------------------------------------------------------------------

// Checks and settings of -fwhole: a source file is written out as an unoptimised wuq module, a
// wuq file is the whole program the link step gathered.
static void vusko_ProcessWholeOptions()
{
    if (vusko_BoolOptions[VUSKO_BOOL_OPTION_DEBUG])
        ui_UserError("в режиме -fwhole нельзя формировать отладочную информацию"_koi8);
    const char* src = scr_GetStringOption("lang_src_file");
    const char* wuq = scr_GetStringOption("wuq_src_file");
    VYQ_CHECK((src != nullptr) != (wuq != nullptr), "-fwhole needs either a source or a wuq input");
    vusko_SetOff("function_sections");
    vusko_SetOff("data_sections");
    if (src != nullptr) {
        vusko_SetOn("save_wuq");
        vusko_SetOn("save_wuq_early");
        static const char* const off[] = {
            "whole",    "whole_program",   "gen_code_trace", "print_code_trace",
            "emul_exe", "emul_exe_silent", "print_opt_info"};
        for (const char* name : off)
            vusko_SetOff(name);
        return;
    }
    if (vusko_IsOn("whole_shared")) {
        vusko_SetOn("pic");
        // The cache was filled before; the phases read pic from it.
        vusko_BoolOptions[VUSKO_BOOL_OPTION_PIC] = 1;
    }
    const char* out = scr_GetStringOption("output_file");
    VYQ_CHECK(out != nullptr && strcmp(out, wuq) != 0,
              "-fwhole output missing or the same as its wuq input");
    vusko_SetOn("whole");
    if (!vusko_IsOn("whole_shared")) vusko_SetOn("whole_program");
}

static void vusko_AddILFile(const char* name)
{
    char* path = ui_MallocSprintf("%s/%s", ui_GetInternalILDir(), name);
    scr_AddStringToList("il_src_list", path);
    if (vusko_IsOn("verbose"))
        ui_UserVerbose(ui_Text("Using file \"%s\"\n", "Используется файл \"%s\"\n"_koi8), path);
}

// The inline templates of the math library and of the visual instruction set of the model.
static void vusko_AddILFiles(const char* cpu)
{
    if (vusko_BoolOptions[VUSKO_BOOL_OPTION_USE_BUILTIN] && !vusko_IsOn("il_inline"))
        vusko_AddILFile(vusko_IsPtr32 ? "libm.v8plusb.il" : "libm.v9b.il");
    if (!vusko_IsOn("vis")) return;
    bool sorin_plus = vusko_IsStrEq(cpu, "sorin+");
    bool sorin = sorin_plus || vusko_IsStrEq(cpu, "sorin");
    vusko_AddILFile(vusko_IsPtr32 ? "vis.v8plus-tavel.il" : "vis.v9-tavel.il");
    if (sorin) vusko_AddILFile(vusko_IsPtr32 ? "vis.v8plus-sorin.il" : "vis.v9-sorin.il");
    if (sorin_plus)
        vusko_AddILFile(vusko_IsPtr32 ? "vis.v8plus-sorinplus.il" : "vis.v9-sorinplus.il");
    static const char* const not_inline[] = {"__vis_read_bmask", "__vis_read_gsr32",
                                             "__vis_write_gsr32", "__vis_read_gsr64",
                                             "__vis_write_gsr64"};
    for (const char* name : not_inline)
        scr_AddStringToList("il_functions_not_inline", name);
    if (vusko_IsPtr32) {
        static const char* const not_inline32[] = {
            "__vis_array8",        "__vis_array16",         "__vis_array32",
            "__vis_lzcnt_sorin",   "__vis_xmulx_sorinplus", "__vis_xmulxhi_sorinplus",
            "__vis_movxtod_sorin", "__vis_movdtox_sorin"};
        for (const char* name : not_inline32)
            scr_AddStringToList("il_functions_not_inline", name);
    }
}

void vusko_ProcessOptions()
{
    bool frontend_only = vusko_IsOn("frontend_only");
    if (!frontend_only && vusko_IsOn("whole_option")) vusko_ProcessWholeOptions();

    if (vusko_IsOn("O1") || vusko_IsOn("O2") || vusko_IsOn("O3") || scr_IsOptionExists("Of"))
        vusko_SetOn("any_O");

    if (!scr_IsOptionExists("lang_src_file") && !scr_IsOptionExists("wuq_src_file")) {
        if (vusko_IsOn("verbose")) {
            ui_VerboseCompilerVersion();
            vusko_PlainExit();
        }
        vusko_ErrorNoInputFiles();
    }

    vusko_SetOff("array_padding");
    vusko_SetOff("array_padding_precise");
    if (!vusko_BoolOptions[VUSKO_BOOL_OPTION_DEBUG]) vusko_SetOff("debug_level1");

    if (!frontend_only && !scr_IsOptionExists("output_file"))
        scr_SetStringOption("output_file", "a.s");

    const char* cpu = scr_GetStringOption("cpu_internal");
    if (vusko_IsOn("vis")) {
        if (vusko_IsStrEq(cpu, "sorin+"))
            vusko_SetOn("vis4");
        else if (vusko_IsStrEq(cpu, "tavel") || vusko_IsStrEq(cpu, "sorin"))
            vusko_SetOn("vis3");
        else if (vusko_IsStrEq(cpu, "ultrasparc3"))
            vusko_SetOn("vis2");
    }

    if (!frontend_only) vusko_AddILFiles(cpu);

    if (vusko_IsOn("rounding_math")) vusko_SetOff("associative_math");
    if (vusko_IsOn("pthreads") && vusko_IsOn("gen_profile")) vusko_SetOn("prof_atomic_add");
}

void vusko_ProcessOptionsCompatibility()
{
    for (list_Unit_r* u = scr_GetFirstListUnit("deprecated_warning"); u != nullptr; u = u->prev)
        ui_UserWarning(
            ui_Text("option \"%s\" is deprecated and will be removed in future, it can be "
                    "removed from the command line",
                    "опция \"%s\" устарела и будет удалена в будущем, её можно убрать из "
                    "командной строки"_koi8),
            scr_GetListUnitStringAsRef(u));

    if (vusko_IsOn("omp") && vusko_IsOn("omp_simd_only")) vusko_SetOff("omp_simd_only");

    if (vusko_IsOn("omp") && vusko_IsOn("parallel_nests")) {
        bool useful = vusko_IsOn("parallel_useful");
        ui_UserWarning("автоматическое распараллеливание и OpenMP одновременно не "
                       "поддерживаются, игнорируем опцию %s"_koi8,
                       useful ? "-fautopar" : "-fautopar-force");
        vusko_SetOff("parallel_nests");
        if (useful) vusko_SetOff("parallel_useful");
    }

    bool gnu_coverage = vusko_IsOn("gnu_test_coverage") || vusko_IsOn("gnu_profile_arcs");
    if (vusko_IsOn("gen_profile") && gnu_coverage)
        ui_UserError(
            "нельзя одновременно использовать режим -fprofile-generate и gnu-покрытие"_koi8);

    if (vusko_IsFortranInput() && gnu_coverage) {
        vusko_SetOff("gnu_profile_arcs");
        vusko_SetOff("gnu_test_coverage");
        ui_UserWarning(ui_Text("coverage is not supported for Fortran",
                               "покрытие не поддерживается для языка Fortran"_koi8));
    }

    if (vusko_IsOn("fe.qvt.ushort_wchar") && !vusko_IsCOrCxxInput()) {
        ui_UserWarning("опция -fshort-wchar имеет смысл только для языков C/C++"_koi8);
        vusko_SetOff("fe.qvt.ushort_wchar");
    }
    if (vusko_IsOn("fe.qvt.short_enums") && !vusko_IsCOrCxxInput()) {
        ui_UserWarning("опция -fshort-enums имеет смысл только для языков C/C++"_koi8);
        vusko_SetOff("fe.qvt.short_enums");
    }
}

void vusko_PrintHelp()
{
    const char* groups = scr_GetStringOption("help_one");
    if (groups != nullptr) {
        unsigned int raw = vusko_IsOn("help_raw") ? 1 : 0;
        if (strcmp(groups, "w") == 0) qvt_WOptionsPrintHelp(raw);
        ui_PrintOptionsHelp(groups, raw);
        if (strcmp(groups, "E") == 0) ui_PrintEnvHelp(raw);
        return;
    }
    ui_PrintOptionsHelp("1F", 0);
    ui_PrintOptionsHelp("W", 0);
    qvt_WOptionsPrintHelp(0);
    ui_PrintOptionsHelp("w", 0);
    ui_PrintOptionsHelp("f23IiE", 0);
    ui_PrintEnvHelp(0);
}

// ---- The whole set-up --------------------------------------------------------------------------

static void vusko_SetDefaults()
{
    static const char* const on[] = {"use_builtin",
                                     "support_exits",
                                     "simple_channel_assignment",
                                     "use_relative_alignment",
                                     "rm_ld_test_loads",
                                     "rsepredct_repeat_after",
                                     "split_by_ineq_only_for_self",
                                     "link_opers_rivie",
                                     "not_cut_index",
                                     "new_deps_copy_iface",
                                     "apb_support_dc_mas_loads",
                                     "prefetch",
                                     "ldhwbug_opt",
                                     "getva_signed_curptr",
                                     "debug.record_gcc_switches",
                                     "debug.format64"};
    for (const char* name : on)
        vusko_SetOn(name);
    scr_SetStringOption("fe.input_charset", "utf-8");
    scr_SetStringOption("fe.exec_charset", "utf-8");
}

static void vusko_SetDirs()
{
    const char* internal = scr_GetStringOption("internal_dir");
    if (internal == nullptr) ui_UserError("не задан путь до internal_dir"_koi8);
    ui_SetInternalDir(internal);
    const char* sysfs = scr_GetStringOption("sysfs_dir");
    if (sysfs == nullptr) ui_UserError("не задан путь sysfs_dir"_koi8);
    ui_SetSysFSDir(strcmp(sysfs, "#set_fs_dir.empty_value") == 0 ? "" : sysfs);
}

static void vusko_SetTmpFiles()
{
    bool save = vusko_IsOn("save_temps");
    ui_SetOptionTmpDir(save ? "." : ui_GetDefaultTmpDir(scr_GetStringOption("temp_dir")));
    ui_SetOptionFixedNameTmpFiles(save ? 1 : 0);
    ui_SetOptionSaveFixedNameTmpFiles(save ? 1 : 0);
    ui_SetOptionSaveRandomNameTmpFiles(0);
}

static void vusko_SetMessageOptions()
{
    if (scr_GetIntOptionWithDefault("message_width", -1) == 0) {
        vusko_SetOn("fe.no_wrap_diagnostics");
        vusko_SetOn("asm.no_wrap_diagnostics");
        ui_SetMessageMaxWidth(0);
    }
    ui_SetMessageOptionNoWarnings(vusko_IsOn("no_process_warnings") ? 1 : 0);
    ui_SetMessageOptionNoWarningsFileLine(vusko_IsOn("no_warnings") ? 1 : 0);
    ui_SetMessageOptionOrphanWarningsFileLineAsErrors(
        vusko_IsOn("orphan_warnings_file_line_as_errors") ? 1 : 0);
    ui_SetMessageOptionWarningsFileLineInSystemHeaders(
        vusko_IsOn("warnings_in_system_headers") ? 1 : 0);
    ui_SetScrOptionToUserOptionHook(qvt_be_GetUserOptionByWTag);
}

static void vusko_FillBoolOptions()
{
    int i = 1;
    for (; i < VUSKO_BOOL_OPTION_COUNT && vusko_BoolOptionNames[i] != nullptr; i++)
        vusko_BoolOptions[i] = vusko_IsOn(vusko_BoolOptionNames[i]) ? 1 : 0;
    for (; i < VUSKO_BOOL_OPTION_COUNT; i++)
        vusko_BoolOptions[i] = 0;
}

void vusko_InitOptions(int argc, char** argv)
{
    if (argc == 1) vusko_ErrorNoInputFiles();
    vusko_SetDefaults();
    vusko_ParseOptions(argc, argv);
    vusko_SetOn("check.parse_options_done");
    ui_InitColorize();
    if (vusko_IsOn("help")) {
        vusko_PrintHelp();
        vusko_PlainExit();
    }
    vusko_SetDirs();
    vusko_SetTmpFiles();
    vusko_SetMessageOptions();
    vusko_FillBoolOptions();
    mdes_InitOptions();
    if (vusko_IsOn("dump_builtin_prototypes")) {
        qvt2wuq_DumpBuiltinPrototypes();
        vusko_PlainExit();
    }
    vusko_ProcessOptions();
    vusko_ProcessOptionsCompatibility();
    if (!scr_IsOptionExists("dumpbase")) ui_UserError("не задано значение dumpbase"_koi8);
    if (!scr_IsOptionExists("auxbase_strip")) ui_UserError("не задано значение auxbase"_koi8);
    mem_InitOptions();
}

// ---- Switched-off optimisations ----------------------------------------------------------------

bool vusko_IsOptDisabled(const char* name)
{
    if (vusko_ExcludeOptListTable != nullptr)
        return hash_GetTableCount(vusko_ExcludeOptListTable) != 0 &&
               hash_FindString(vusko_ExcludeOptListTable, name) != nullptr;
    return scr_IsStringInList("exclude_opt_list", name);
}

void vusko_InitFastListOptions()
{
    vusko_ExcludeOptListTable = scr_TransformListOption("exclude_opt_list");
}

void vusko_DoneFastListOptions()
{
    if (vusko_ExcludeOptListTable == nullptr) return;
    hash_DeleteTableCheck(vusko_ExcludeOptListTable);
    vusko_ExcludeOptListTable = nullptr;
}
