// Include directories and dependency output: the search options follow GCC's order, and the
// recorded file names become one make rule with duplicates dropped as it is written.
#include "qvt/control/qvt_deps.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/hash.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_real.h"

int qvt_Makedep = 0;
int qvt_MakedepOmitSystem = 0;

// The opened files in order, copies; grows by doubling.
struct qvt_IncludeList_r {
    char** names;
    size_t count;
    size_t capacity;
};

static qvt_IncludeList_r qvt_IncludeList;

static bool qvt_IsOn(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

static const char* qvt_StringOption(const char* name)
{
    return scr_IsOptionExists(name) ? scr_GetStringOption(name) : nullptr;
}

static void qvt_AddIncludeOption(const char* keyword, const char* dir, bool verbose)
{
    scr_AddStringToList("qvt.include_options", keyword);
    scr_AddStringToList("qvt.include_options", dir);
    if (verbose) {
        ui_UserVerbose(" %s\n", dir);
    }
}

static void qvt_AddIncludeList(const char* list, const char* keyword, bool verbose)
{
    for (list_Unit_r* u = scr_GetFirstListUnit(list); u != nullptr; u = u->prev) {
        qvt_AddIncludeOption(keyword, scr_GetListUnitStringAsRef(u), verbose);
    }
}

static void qvt_AddIncludeEnv(const char* variable, const char* keyword, bool verbose)
{
    scr_DeleteOption("tmp.list");
    ui_AddPathsFromEnvToScrList(variable, "tmp.list");
    qvt_AddIncludeList("tmp.list", keyword, verbose);
    scr_DeleteOption("tmp.list");
}

void qvt_SetIncludePaths()
{
#ifdef VYQ_FRIMO32
    ui_PathDescr_t descr = ui_CreateSubArchDescr(UI_MODE_PTR_32);
    const char* ptr_dir = "ptr32";
#else
    ui_PathDescr_t descr = ui_CreateSubArchDescr(UI_MODE_PTR_64);
    const char* ptr_dir = "ptr64";
#endif
    bool verbose = qvt_IsOn("fe.qvt.verbose_include_paths");
    bool cxx = qvt_IsOn("fe.lang.cxx");
    if (verbose) {
        ui_UserVerbose("#include \"...\" search starts here:\n");
    }
    if (scr_GetFirstListUnit("fe.include_list_iquote") != nullptr) {
        qvt_AddIncludeList("fe.include_list_iquote", "--include_directory", verbose);
        scr_AddStringToList("qvt.include_options", "-I-");
    }
    if (verbose) {
        ui_UserVerbose("#include <...> search starts here:\n");
    }
    for (list_Unit_r* u = scr_GetFirstListUnit("fe.include_list_I"); u != nullptr; u = u->prev) {
        if (strcmp(scr_GetListUnitStringAsRef(u), "-") == 0) {
            ui_UserWarning("опция -I- является устаревшей, пользуйтесь опцией -iquote"_koi8);
        }
    }
    // The front end takes the directory "-" as its own "-I-" separator.
    qvt_AddIncludeList("fe.include_list_I", "--include_directory", verbose);
    qvt_AddIncludeEnv("CPATH", "--include_directory", verbose);
    qvt_AddIncludeList("fe.include_list_isystem", "--sys_include", verbose);
    qvt_AddIncludeEnv(cxx ? "CPLUS_INCLUDE_PATH" : "C_INCLUDE_PATH", "--sys_include", verbose);
    bool no_std = qvt_IsOn("fe.no_std_include_path");
    if (cxx && !no_std && !qvt_IsOn("fe.no_cpluslus_std_include_path")) {
        const char* lib = ui_GetInternalIncludeLibstdcppDir();
        qvt_AddIncludeOption("--sys_include", lib, verbose);
        char dir[4096];
        snprintf(dir, sizeof dir, "%s/tdep.%s", lib, ptr_dir);
        qvt_AddIncludeOption("--sys_include", dir, verbose);
        snprintf(dir, sizeof dir, "%s/backward", lib);
        qvt_AddIncludeOption("--sys_include", dir, verbose);
    }
    if (!no_std) {
        qvt_AddIncludeOption("--sys_include", ui_GetInternalIncludeDir(descr), verbose);
        const ui_SysPaths_r* paths = ui_GetDescrSysPaths(descr);
        for (unsigned int i = 0; i < paths->include_dirs_num; i++) {
            qvt_AddIncludeOption("--sys_include", ui_GetFullFSPath(paths->include_dirs[i]),
                                 verbose);
        }
    }
    qvt_AddIncludeList("fe.include_list_idirafter", "--sys_include", verbose);
    scr_DeleteOption("tmp.list");
    if (verbose) {
        ui_UserVerbose("End of search list.\n");
    }
}

void qvt_CheckDependOptions()
{
    bool asked = scr_IsOptionExists("make_depends_target") ||
                 scr_IsOptionExists("make_depends_filename") || qvt_IsOn("make_depends_phony");
    if (asked && !qvt_IsOn("make_depends_no_compile") && !qvt_IsOn("make_depends_to_file")) {
        ui_UserError("для использования опций -MT, -MQ, -MF и -MP должен быть включен режим -M, "
                     "-MD, -MM или -MMD"_koi8);
    }
}

void qvt_AddIncludeFile(const char* name, int is_system)
{
    if (!qvt_Makedep || (is_system && qvt_MakedepOmitSystem)) {
        return;
    }
    const char* source = qvt_StringOption("lang_src_file");
    if (source != nullptr && strcmp(name, source) == 0 && ui_GetBaseName(1) != nullptr) {
        name = ui_GetBaseName(1);
    }
    qvt_IncludeList_r* list = &qvt_IncludeList;
    if (list->count == list->capacity) {
        list->capacity = list->capacity == 0 ? 16 : list->capacity * 2;
        list->names = static_cast<char**>(realloc(list->names, list->capacity * sizeof(char*)));
    }
    list->names[list->count++] = strdup(name);
}

static void qvt_FreeIncludeList()
{
    for (size_t i = 0; i < qvt_IncludeList.count; i++) {
        free(qvt_IncludeList.names[i]);
    }
    free(qvt_IncludeList.names);
    qvt_IncludeList = qvt_IncludeList_r{};
}

static const char* qvt_DependDefaultTarget()
{
    if (qvt_IsOn("precompiled_header")) {
        return qvt_StringOption("precompiled_header_file");
    }
    return ui_CreateAuxName(nullptr);
}

// The name quoted for make with the format.
static void qvt_WriteMunged(FILE* out, const char* format, const char* name)
{
    char* munged = ui_GetMungedFileNameForDepend(name);
    fprintf(out, format, munged);
    free(munged);
}

static void qvt_WriteTarget(FILE* out)
{
    const char* target = qvt_StringOption("make_depends_target");
    if (target != nullptr && qvt_IsOn("make_depends_target_quoted")) {
        qvt_WriteMunged(out, "%s: ", target);
        return;
    }
    if (target == nullptr) {
        target = qvt_DependDefaultTarget();
    }
    fprintf(out, "%s: ", target != nullptr ? target : "");
}

static void qvt_PrintDeps(FILE* stream)
{
    const char* file_name = qvt_StringOption("make_depends_filename");
    FILE* out = stream;
    if (file_name != nullptr) {
        out = fopen(file_name, qvt_IsOn("make_depends_append") ? "a" : "w");
        if (out == nullptr) {
            int err = errno;
            qvt_FreeIncludeList();
            ui_UserErrorWithErrno(err,
                                  ui_Text("failed to open dependency file %s",
                                          "не удалось открыть файл зависимостей %s"_koi8),
                                  file_name);
        }
    }
    qvt_WriteTarget(out);
    const qvt_IncludeList_r& list = qvt_IncludeList;
    if (list.count > 0 && strcmp(list.names[0], "-") != 0 &&
        !qvt_IsOn("make_depends_omit_filename")) {
        qvt_WriteMunged(out, "%s", list.names[0]);
    }
    hash_Table_r* written = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_NONE, nullptr);
    for (size_t i = 1; i < list.count; i++) {
        unsigned int created = 0;
        hash_AddString(written, list.names[i], &created);
        if (created) {
            qvt_WriteMunged(out, " \\\n %s", list.names[i]);
        }
    }
    fputc('\n', out);
    if (qvt_IsOn("make_depends_phony")) {
        hash_ClearTable(written);
        for (size_t i = 1; i < list.count; i++) {
            unsigned int created = 0;
            hash_AddString(written, list.names[i], &created);
            if (created) {
                fprintf(out, "\n%s: \n", list.names[i]);
            }
        }
    }
    if (file_name != nullptr) {
        fclose(out);
    }
    hash_DeleteTable(written);
    qvt_FreeIncludeList();
}

void qvt_PostPreprocess(FILE* stream)
{
    if (qvt_Makedep) {
        qvt_PrintDeps(stream);
    }
}
