// Small services shared by the driver, the compiler proper and the profile tool: source types,
// file names, directories and terminals, the small-string arena, environment, versions, paths.
#ifndef VYQ_SUPPORT_UI_REAL_H
#define VYQ_SUPPORT_UI_REAL_H

#include <cstddef>
#include <cstdio>

// ---- Source types ------------------------------------------------------------------------------
// The kind of an input file.
enum ui_SrcType_t : int {
    UI_SRC_TYPE_NONE = 0,
    UI_SRC_TYPE_C = 1,
    UI_SRC_TYPE_C_HEADER = 2,
    UI_SRC_TYPE_C_PREPROCESSED = 3,
    UI_SRC_TYPE_CXX = 4,
    UI_SRC_TYPE_CXX_HEADER = 5,
    UI_SRC_TYPE_CXX_PREPROCESSED = 6,
    UI_SRC_TYPE_PCH = 7,
    UI_SRC_TYPE_FORTRAN_FIXED = 8,
    UI_SRC_TYPE_FORTRAN_FIXED_CPP = 9, // to preprocess
    UI_SRC_TYPE_FORTRAN_FREE = 10,
    UI_SRC_TYPE_FORTRAN_FREE_CPP = 11, // to preprocess
    UI_SRC_TYPE_OBJECT = 12,
    UI_SRC_TYPE_LIBRARY = 13,
    UI_SRC_TYPE_SHARED = 14,
    UI_SRC_TYPE_WUQ = 15, // packed wuq
    UI_SRC_TYPE_ASM_CPP = 16,
    UI_SRC_TYPE_ASM = 17,
    UI_SRC_TYPE_COUNT = 18,
};

// One row of the suffix table; the first row of a type carries its main suffix and language name
// (null in the other rows and for types without a language name).
struct ui_SrcTypeDescr_r {
    const char* suffix;
    const char* lang;
    ui_SrcType_t type;
};

// The suffix table, ended by a row with a null suffix.
extern const ui_SrcTypeDescr_r ui_ScrTypes[];

// The driver does not know packed wuq files: with the flag set, neither their suffix nor their
// language name is recognised (both are then taken as unknown).
void ui_SetSrcTypeWithoutWUQ(unsigned int flag);

// Type by the text after the name's last '.', including versioned shared objects (libx.so.1.2).
ui_SrcType_t ui_GetSrcTypeBySuffix(const char* name);
// "." and the type's main suffix, in a static buffer overwritten by the next call.
const char* ui_GetSuffixBySrcType(ui_SrcType_t type);
// Null for types without a language name.
const char* ui_GetLangNameBySrcType(ui_SrcType_t type);
// An unknown language name is a fatal error naming option and listing the valid names.
ui_SrcType_t ui_GetSrcTypeByLangName(const char* language, const char* option);
bool ui_IsFileTypeNeedPreprocess(ui_SrcType_t type);
// Fortran to preprocess -> its preprocessed type; other types are an internal error.
ui_SrcType_t ui_FileTypeToPreprocessedFileType(ui_SrcType_t type);

// ---- File names (new strings from the arena unless stated) -------------------------------------
// Points into name after its last '/' (name itself when it has none or ends in '/').
const char* ui_GetShortFileName(const char* name);
// The part before the last '/'; "." when there is none or the name ends in '/'.
char* ui_GetFileDirName(const char* name);
char* ui_GetFileBaseName(const char* name);
// From the last '.' after the last '/' on; "" when there is none.
char* ui_GetFileExt(const char* name);
// Replaces or appends the suffix; the directory part is dropped unless keep_dir.
char* ui_ChangeFileNameExt(const char* name, const char* suffix, unsigned int keep_dir);
char* ui_ConcatFileNameExt(const char* name, const char* suffix);
// The options-store string "dumpbase" (itself when full, else a copy of its part after the last
// '/'); null when it is not set.
const char* ui_GetBaseName(unsigned int full);
// The options-store string "auxbase_strip" itself for a null suffix, else a copy with its suffix
// replaced; null when it is not set.
const char* ui_CreateAuxName(const char* suffix);
// The name escaped for make dependency output, in memory from mem_Malloc.
char* ui_GetMungedFileNameForDepend(const char* name);

// ---- Directories and terminals -----------------------------------------------------------------
// The directory at the first call, kept.
const char* ui_GetStartDir();
// The directory now, in a buffer overwritten by the next call.
const char* ui_GetCurDir();
void ui_ChDir(const char* dir);
bool ui_IsFileTTY(FILE* file);
// The path itself when absolute, else joined to the start directory.
const char* ui_ConvertPathToAbs(const char* path);
// Whether both name the same file (by their real paths, or as given when those cannot be had).
bool ui_IsFilesTheSame(const char* path1, const char* path2);

// ---- Allocation --------------------------------------------------------------------------------
// Memory that lives until the process ends and is never freed.  Small requests are carved in
// 8-byte units from a 64 KiB arena; once it is used up, requests go to malloc.  Every result is
// 8-byte aligned; running out of memory is the fatal error "not enough memory".
void* ui_Malloc(size_t size);
char* ui_Strdup(const char* str);
// The formatted text in memory from ui_Malloc.
char* ui_MallocSprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// ---- Environment -------------------------------------------------------------------------------
// One environment variable the suite recognises, with its (Russian) description.
struct ui_EnvDescr_r {
    const char* name;
    const char* descr;
};
enum : unsigned int { UI_ENV_DESCRS_NUM = 15 };
extern const ui_EnvDescr_r ui_EnvDescrs[UI_ENV_DESCRS_NUM];

const char* ui_Getenv(const char* name);
// Appends each non-empty ':'-separated element of the variable's value to the list option.
void ui_AddPathsFromEnvToScrList(const char* variable, const char* list_name);
// The recognised variables that are set, to stderr; as_request drops the frame and indentation.
void ui_VerboseRecongnizedEnvironment(unsigned int as_request);
// One help line per recognised variable.
void ui_PrintEnvHelp(unsigned int raw);

// ---- Versions and program identity -------------------------------------------------------------
// "vyq": the prefix of every message.
const char* ui_GetProgName();
// The release, three dot-separated numbers.
const char* ui_GetVYQVersion();
// "<build date>::<build time>".
const char* ui_GetCompilerBuildDateTime();
// The target build name ("p43-tavel-linux" until set).
void ui_SetTargetBuild(const char* name);
const char* ui_GetTargetBuild();
// The version code of option (440, 480, 550, 730, 930); any other is a fatal error.
void ui_SetGCCVersion(const char* option, const char* value);
// "9.3.0" until another is selected.
const char* ui_GetGCCVersion();
// The family word of the label below: the compiler proper's until the driver's entry puts its own.
extern const char* ui_CompilerFamilyWord;
// An identifier made of the family word, the release and the build date.
const char* ui_GetCompilerIdentLabelName();
// The version lines of -v, to stderr.
void ui_VerboseCompilerVersion();

// ---- Installation paths ------------------------------------------------------------------------
// The pointer-size mode.
enum ui_ModePtr_t : int {
    UI_MODE_PTR_32 = 1,
    UI_MODE_PTR_64 = 2,
};

// The sub-architecture descriptor, passed by value.
struct ui_PathDescr_t {
    ui_ModePtr_t mode_ptr;
};

enum : unsigned int { UI_SYS_PATHS_MAX = 5 };

// The system paths of a pointer mode.
struct ui_SysPaths_r {
    const char* dynamic_linker;
    const char* sys_lib_dir;
    unsigned int lib_dirs_num;
    const char* lib_dirs[UI_SYS_PATHS_MAX];
    unsigned int include_dirs_num;
    const char* include_dirs[UI_SYS_PATHS_MAX];
};

extern const ui_SysPaths_r ui_SysPaths_p43_linux_32;
extern const ui_SysPaths_r ui_SysPaths_p43_linux_64;

void ui_SetHomeDir(const char* dir);
const char* ui_GetHomeDir();
// Setting it again forgets the subdirectories joined so far.
void ui_SetInternalDir(const char* dir);
const char* ui_GetInternalDir();
void ui_VerboseInternalDir();
// Subdirectories of the internal directory, which must be set before; each is joined once.
const char* ui_GetInternalBinDir();
const char* ui_GetInternalIncludeDir(ui_PathDescr_t descr);
const char* ui_GetInternalIncludeCplusplusDir(ui_PathDescr_t descr);
const char* ui_GetInternalIncludeLibstdcppDir();
const char* ui_GetInternalFFEModDir();
const char* ui_GetInternalLibDir(ui_PathDescr_t descr);
const char* ui_GetInternalILDir();
// The file-system root; "" (the initial value) means the host's own.
void ui_SetSysFSDir(const char* dir);
const char* ui_GetSysFSDir();
// The file-system root followed by path.
char* ui_GetFullFSPath(const char* path);
// The 32-bit table for the 32-bit descriptor, else the 64-bit one.
const ui_SysPaths_r* ui_GetDescrSysPaths(ui_PathDescr_t descr);
ui_PathDescr_t ui_CreateSubArchDescr(ui_ModePtr_t mode);

#endif
