// The driver's installation and its answers to the installation queries.
#include "driver/vyq_config.h"

#include <cstring>

#include "driver/ui_component.h"
#include "driver/vyq_link.h"
#include "driver/vyq_monitor.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/str.h"
#include "support/ui_message.h"
#include "support/vusko_message.h"

const char* vyq_FsDirToPassToCompiler = "";

static const char* ui_SysBinutilsDir = "";
static const char* ui_SysRunTimeFSDir = "";

// What the table parser stores for an empty --sysroot= or -isysroot=.
static const char vyq_EmptyFsDirMarker[] = "#set_fs_dir.empty_value";

// ---- Installation state ------------------------------------------------------------------------

void ui_SetSysBinutilsDir(const char* dir)
{
    ui_SysBinutilsDir = ui_Strdup(dir);
}

const char* ui_GetSysBinutilsDir()
{
    return ui_SysBinutilsDir;
}

const char* ui_GetBinutilsFilePrefix()
{
    return "";
}

void ui_SetSysRunTimeFSDir(const char* dir)
{
    ui_SysRunTimeFSDir = ui_Strdup(dir);
}

const char* ui_GetSysRunTimeFSDir()
{
    return ui_SysRunTimeFSDir;
}

char* ui_GetFullRunTimeFSPath(const char* path)
{
    return ui_MallocSprintf("%s%s", ui_SysRunTimeFSDir, path);
}

// The root a --sysroot-like option names: "/" and the empty value both mean the host's own.
static const char* vyq_GetFsDirOption(const char* key, const char* dflt)
{
    const char* value = scr_GetStringOption(key);
    if (value == nullptr) return dflt;
    if (strcmp(value, vyq_EmptyFsDirMarker) == 0 || strcmp(value, "/") == 0) return "";
    return value;
}

static const char* vyq_GetStringOptionWithDefault(const char* key, const char* dflt)
{
    const char* value = scr_GetStringOption(key);
    return value != nullptr ? value : dflt;
}

void vyq_SetBaseConfig()
{
    ui_SetTargetBuild(vyq_GetStringOptionWithDefault("set_target_build", "p43-tavel-linux"));
    ui_SetHomeDir(vyq_GetStringOptionWithDefault("set_home_dir", VYQ_DEFAULT_HOME_DIR));
    ui_SetSysBinutilsDir(
        vyq_GetStringOptionWithDefault("set_binutils_dir", VYQ_DEFAULT_BINUTILS_DIR));

    const char* fs_dir = vyq_GetFsDirOption("set_sysroot", VYQ_DEFAULT_SYSROOT);
    ui_SetSysFSDir(fs_dir);
    ui_SetSysRunTimeFSDir("");
    vyq_FsDirToPassToCompiler = ui_Strdup(vyq_GetFsDirOption("set_isysroot", ui_GetSysFSDir()));

    char internal_dir[4096];
    str_Printf(internal_dir, sizeof internal_dir, "%s/%s/%s", ui_GetHomeDir(), ui_GetVYQVersion(),
               ui_GetTargetBuild());
    ui_SetInternalDir(internal_dir);

    scr_SetBoolOption("check.set_base_config_done", 1);
}

// ---- Parameter getters -------------------------------------------------------------------------

const char* vyq_GetConfigTargetArch()
{
    const char* build = ui_GetTargetBuild();
    if (strncmp(build, "p43-", 4) == 0) return "p43";
    if (strncmp(build, "sparc-", 6) == 0) return "sparc";
    ui_UserError("incorrect target-arch");
}

const char* vyq_GetConfigTargetOS()
{
    return "linux";
}

const char* vyq_GetConfigTargetDistrib()
{
    return "halvik32";
}

const char* vyq_GetConfigCrossCompiler()
{
    return "no";
}

const char* ui_GetVYQVersionMarker()
{
    return "";
}

const char* vyq_GetFSMode()
{
    return "sysroot";
}

const char* vyq_GetModeCpu()
{
    const char* cpu = scr_GetStringOption("cpu_internal");
    return cpu != nullptr ? cpu : "";
}

const char* vyq_GetModePtr()
{
    switch (monitor_GetPtrMode()) {
    case 1:
        return "32";
    case 2:
        return "64";
    default:
        VYQ_ICE("pointer mode neither 32 nor 64 bits");
    }
}

const char* vyq_GetModeLibC()
{
    return "glibc";
}

const char* vyq_GetInternalDirLib()
{
    return ui_GetInternalLibDir(monitor_GetPathDescr());
}

const char* vyq_GetInternalDirInclude()
{
    return ui_GetInternalIncludeDir(monitor_GetPathDescr());
}

const char* vyq_GetInternalDirIncludeCPP()
{
    return ui_GetInternalIncludeCplusplusDir(monitor_GetPathDescr());
}

const char* vyq_GetInternalDirIncludeCPPSTL()
{
    return ui_GetInternalIncludeLibstdcppDir();
}

const char* vyq_GetInternalDirIL()
{
    return ui_GetInternalILDir();
}

const char* vyq_GetInternalDirLibInSys()
{
    return ui_GetDescrSysPaths(monitor_GetPathDescr())->sys_lib_dir;
}

// ---- Parameter tables --------------------------------------------------------------------------

const vyq_ParamDescr_r vyq_ConfigTable[] = {
    {"target-arch", vyq_GetConfigTargetArch},
    {"target-os", vyq_GetConfigTargetOS},
    {"target-distrib", vyq_GetConfigTargetDistrib},
    {"target-build", ui_GetTargetBuild},
    {"cross-compiler", vyq_GetConfigCrossCompiler},
    {"version", ui_GetVYQVersion},
    {"version-marker", ui_GetVYQVersionMarker},
    {"gcc-version", ui_GetGCCVersion},
    {"build-date", ui_GetCompilerBuildDateTime},
    {"fs-mode", vyq_GetFSMode},
    {"home-dir", ui_GetHomeDir},
    {"binutils-dir", ui_GetSysBinutilsDir},
    {"fs-dir", ui_GetSysFSDir},
    {"rfs-dir", ui_GetSysRunTimeFSDir},
    {nullptr, nullptr},
};

const vyq_ParamDescr_r vyq_ModeTable[] = {
    {"cpu", vyq_GetModeCpu},
    {"ptr", vyq_GetModePtr},
    {"libc", vyq_GetModeLibC},
    {nullptr, nullptr},
};

const vyq_ParamDescr_r vyq_InternalDirTable[] = {
    {"base", ui_GetInternalDir},
    {"bin", ui_GetInternalBinDir},
    {"lib", vyq_GetInternalDirLib},
    {"include", vyq_GetInternalDirInclude},
    {"include-c++", vyq_GetInternalDirIncludeCPP},
    {"include-c++-stl", vyq_GetInternalDirIncludeCPPSTL},
    {"ffe-mod", ui_GetInternalFFEModDir},
    {"il", vyq_GetInternalDirIL},
    {"lib-in-sys", vyq_GetInternalDirLibInSys},
    {nullptr, nullptr},
};

void vyq_PrintParamTable(const vyq_ParamDescr_r* table, const char* name, const char* option)
{
    bool all = strcmp(name, "all") == 0;
    for (const vyq_ParamDescr_r* row = table; row->name != nullptr; row++) {
        if (all) {
            ui_UserMessage("%s: %s\n", row->name, row->getter());
        } else if (strcmp(row->name, name) == 0) {
            ui_UserMessage("%s\n", row->getter());
            return;
        }
    }
    if (all) return;
    ui_UserError(
        "неизвестный параметр опции %s: \"%s\". Для просмотра полного списка подайте опцию "
        "%s=all"_koi8,
        option, name, option);
}

// ---- Version and machine output ----------------------------------------------------------------

void ui_DumpVersion()
{
    ui_UserMessage("%s\n", ui_GetGCCVersion());
}

void ui_DumpMachine()
{
    ui_UserMessage("%s\n", "sparc64-linux-gnu");
}

void ui_DumpMultiarch(ui_PathDescr_t descr)
{
    ui_UserMessage("%s\n",
                   descr.mode_ptr == UI_MODE_PTR_32 ? "sparc-linux-gnu" : "sparc64-linux-gnu");
}

const char* ui_GetVYQVersionFull()
{
    static char full[128];
    str_Printf(full, sizeof full, "%s:%s:%s:%s", ui_GetProgName(), ui_GetVYQVersion(),
               VYQ_BUILD_DATE, ui_GetTargetBuild());
    for (char* p = full; *p != '\0'; p++) {
        if (*p == ' ') *p = '-';
    }
    return full;
}

void ui_DumpCompilerVersionGNU(bool c_driver, bool cxx_driver, bool fortran_driver,
                               bool preprocessor)
{
    VYQ_CHECK(c_driver || cxx_driver || fortran_driver || preprocessor,
              "GNU version dump for no kind of driver");
    ui_UserMessage("%s\n", ui_GetVYQVersionFull());
    if (c_driver) {
        ui_UserMessage("gcc (GCC) %s compatible\n", ui_GetGCCVersion());
    } else if (cxx_driver) {
        ui_UserMessage("g++ (GCC) %s compatible\n", ui_GetGCCVersion());
    } else if (fortran_driver) {
        // The Fortran front end follows its own GCC release whatever -gcc-version says.
        ui_UserMessage("GNU Fortran 95 (GCC) %s compatible\n", "10.3.0");
    } else {
        ui_UserMessage("cpp (GCC) %s compatible\n", ui_GetGCCVersion());
    }
}

// ---- Queries -----------------------------------------------------------------------------------

bool vyq_ProcessPrintOptions()
{
    bool asked = false;
    const char* name;

    if ((name = scr_GetStringOption("print_config")) != nullptr) {
        vyq_PrintParamTable(vyq_ConfigTable, name, "-print-config");
        asked = true;
    }
    if ((name = scr_GetStringOption("print_mode")) != nullptr) {
        vyq_PrintParamTable(vyq_ModeTable, name, "-print-mode");
        asked = true;
    }
    if ((name = scr_GetStringOption("print_internal_dir")) != nullptr) {
        vyq_PrintParamTable(vyq_InternalDirTable, name, "-print-internal-dir");
        asked = true;
    }
    if (scr_GetBoolOptionWithDefault("print_recognized_environment", 0)) {
        ui_VerboseRecongnizedEnvironment(1);
        asked = true;
    }
    if (scr_GetBoolOptionWithDefault("print_search_dirs", 0)) {
        ui_UserMessage("install: %s\n", ui_GetInternalDir());
        ui_UserMessage("programs: %s\n", monitor_GetExecFileSearchPrefixes());
        ui_UserMessage("libraries: %s\n", monitor_GetNonExecFileSearchPrefixes());
        asked = true;
    }
    if (scr_GetBoolOptionWithDefault("print_libgcc", 0)) {
        ui_UserMessage("%s\n", monitor_Find("libgcc.a", false, false));
        asked = true;
    }
    if (scr_GetBoolOptionWithDefault("dumpversion", 0)) {
        ui_DumpVersion();
        asked = true;
    }
    if (scr_GetBoolOptionWithDefault("dumpmachine", 0)) {
        ui_DumpMachine();
        asked = true;
    }
    if (scr_GetBoolOptionWithDefault("print_multiarch", 0)) {
        ui_DumpMultiarch(monitor_GetPathDescr());
        asked = true;
    }
    if (scr_GetBoolOptionWithDefault("version_gnu", 0)) {
        ui_DumpCompilerVersionGNU(scr_GetBoolOptionWithDefault("run_as_vyq", 0) != 0,
                                  scr_GetBoolOptionWithDefault("run_as_vyqxx", 0) != 0,
                                  scr_GetBoolOptionWithDefault("run_as_vyqfortran", 0) != 0, false);
        asked = true;
    }
    if ((name = scr_GetStringOption("print_prog_name")) != nullptr) {
        ui_UserMessage("%s\n", monitor_Find(name, true, false));
        asked = true;
    }
    if ((name = scr_GetStringOption("print_file_name")) != nullptr) {
        ui_UserMessage("%s\n", monitor_Find(name, false, false));
        asked = true;
    }
    return asked;
}
