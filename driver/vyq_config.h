// The driver's installation (target build, home, internal, binutils and file-system root
// directories) and its answers to the installation queries (-print-*, -dump*, --version).
#ifndef VYQ_DRIVER_VYQ_CONFIG_H
#define VYQ_DRIVER_VYQ_CONFIG_H

// The build's generated configuration: release, build date, installation defaults.
#include "vyq_build_config.h"

#include "support/ui_real.h"

// One row of a parameter table: the parameter's name and the getter of its value.  A table
// ends with a row whose name is null.
struct vyq_ParamDescr_r {
    const char* name;
    const char* (*getter)();
};

extern const vyq_ParamDescr_r vyq_ConfigTable[];      // -print-config=
extern const vyq_ParamDescr_r vyq_ModeTable[];        // -print-mode=
extern const vyq_ParamDescr_r vyq_InternalDirTable[]; // -print-internal-dir=

// The file-system root given to the compiler proper (--set-sysfs-dir); "" for the host's own.
extern const char* vyq_FsDirToPassToCompiler;

// Fixes the installation from -set-target-build, -set-home-dir, -set-binutils-dir, --sysroot
// and -isysroot, or the build's defaults.  Run right after the first pass over the command line.
void vyq_SetBaseConfig();
// Answers the installation queries that were asked; true when any was.
bool vyq_ProcessPrintOptions();
// "all" prints every row as "name: value", a row's name its value; any other name is a fatal
// error naming option.
void vyq_PrintParamTable(const vyq_ParamDescr_r* table, const char* name, const char* option);

// ---- Installation state ------------------------------------------------------------------------
void ui_SetSysBinutilsDir(const char* dir);
const char* ui_GetSysBinutilsDir();
// Put before "as" and "ld" in the binutils bin directory: empty.
const char* ui_GetBinutilsFilePrefix();
void ui_SetSysRunTimeFSDir(const char* dir);
const char* ui_GetSysRunTimeFSDir();
// The run-time file-system root followed by path, a new string.
char* ui_GetFullRunTimeFSPath(const char* path);

// ---- Parameter getters -------------------------------------------------------------------------
const char* vyq_GetConfigTargetArch();
const char* vyq_GetConfigTargetOS();
const char* vyq_GetConfigTargetDistrib();
const char* vyq_GetConfigCrossCompiler();
const char* ui_GetVYQVersionMarker();
const char* vyq_GetFSMode();
const char* vyq_GetModeCpu();
const char* vyq_GetModePtr();
const char* vyq_GetModeLibC();
const char* vyq_GetInternalDirLib();
const char* vyq_GetInternalDirInclude();
const char* vyq_GetInternalDirIncludeCPP();
const char* vyq_GetInternalDirIncludeCPPSTL();
const char* vyq_GetInternalDirIL();
const char* vyq_GetInternalDirLibInSys();

// ---- Version and machine output (standard output) ----------------------------------------------
void ui_DumpVersion();
void ui_DumpMachine();
void ui_DumpMultiarch(ui_PathDescr_t descr);
// The full version line, then the GCC-compatibility line of the first driver language set; an
// internal error with none set.
void ui_DumpCompilerVersionGNU(bool c_driver, bool cxx_driver, bool fortran_driver,
                               bool preprocessor);
// "vyq:<release>:<build date>:<target build>" with every blank turned into '-'; a static buffer.
const char* ui_GetVYQVersionFull();

#endif
