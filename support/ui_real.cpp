// Source types, file names, directories, the process-lifetime allocator, the environment the
// suite recognises, versions and installation paths.
#include "support/ui_real.h"
#include "support/koi8.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "support/ice.h"
#include "support/mem_manager.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_options.h"
#include "vyq_build_config.h"

// ---- Source types ------------------------------------------------------------------------------

const ui_SrcTypeDescr_r ui_ScrTypes[] = {
    {"", "none", UI_SRC_TYPE_NONE},
    {"c", "c", UI_SRC_TYPE_C},
    {"h", "c-header", UI_SRC_TYPE_C_HEADER},
    {"i", "cpp-output", UI_SRC_TYPE_C_PREPROCESSED},
    {"C", "c++", UI_SRC_TYPE_CXX},
    {"cc", nullptr, UI_SRC_TYPE_CXX},
    {"cpp", nullptr, UI_SRC_TYPE_CXX},
    {"cp", nullptr, UI_SRC_TYPE_CXX},
    {"cxx", nullptr, UI_SRC_TYPE_CXX},
    {"c++", nullptr, UI_SRC_TYPE_CXX},
    {"H", "c++-header", UI_SRC_TYPE_CXX_HEADER},
    {"hh", nullptr, UI_SRC_TYPE_CXX_HEADER},
    {"hpp", nullptr, UI_SRC_TYPE_CXX_HEADER},
    {"ii", "c++-cpp-output", UI_SRC_TYPE_CXX_PREPROCESSED},
    {"gch", nullptr, UI_SRC_TYPE_PCH},
    {"f", "f77", UI_SRC_TYPE_FORTRAN_FIXED},
    {"for", nullptr, UI_SRC_TYPE_FORTRAN_FIXED},
    {"ftn", nullptr, UI_SRC_TYPE_FORTRAN_FIXED},
    {"F", "f77-cpp-input", UI_SRC_TYPE_FORTRAN_FIXED_CPP},
    {"FOR", nullptr, UI_SRC_TYPE_FORTRAN_FIXED_CPP},
    {"FTN", nullptr, UI_SRC_TYPE_FORTRAN_FIXED_CPP},
    {"FPP", nullptr, UI_SRC_TYPE_FORTRAN_FIXED_CPP},
    {"f90", "f95", UI_SRC_TYPE_FORTRAN_FREE},
    {"f95", nullptr, UI_SRC_TYPE_FORTRAN_FREE},
    {"f03", nullptr, UI_SRC_TYPE_FORTRAN_FREE},
    {"f08", nullptr, UI_SRC_TYPE_FORTRAN_FREE},
    {"F90", "f95-cpp-input", UI_SRC_TYPE_FORTRAN_FREE_CPP},
    {"F95", nullptr, UI_SRC_TYPE_FORTRAN_FREE_CPP},
    {"F03", nullptr, UI_SRC_TYPE_FORTRAN_FREE_CPP},
    {"F08", nullptr, UI_SRC_TYPE_FORTRAN_FREE_CPP},
    {"wuq", "wuq", UI_SRC_TYPE_WUQ},
    {"a", nullptr, UI_SRC_TYPE_LIBRARY},
    {"al", nullptr, UI_SRC_TYPE_LIBRARY},
    {"o", nullptr, UI_SRC_TYPE_OBJECT},
    {"os", nullptr, UI_SRC_TYPE_OBJECT},
    {"lo", nullptr, UI_SRC_TYPE_OBJECT},
    {"so", nullptr, UI_SRC_TYPE_SHARED},
    {"S", "assembler-with-cpp", UI_SRC_TYPE_ASM_CPP},
    {"s", "assembler", UI_SRC_TYPE_ASM},
    {nullptr, nullptr, UI_SRC_TYPE_NONE},
};

static bool ui_SrcTypeWithoutWUQ;

void ui_SetSrcTypeWithoutWUQ(unsigned int flag)
{
    ui_SrcTypeWithoutWUQ = flag != 0;
}

static bool ui_IsSrcTypeRowUsed(const ui_SrcTypeDescr_r* row)
{
    return !(ui_SrcTypeWithoutWUQ && row->type == UI_SRC_TYPE_WUQ);
}

static bool ui_IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

ui_SrcType_t ui_GetSrcTypeBySuffix(const char* name)
{
    const char* dot = strrchr(name, '.');
    if (dot == nullptr) return UI_SRC_TYPE_NONE;
    const char* ext = dot + 1;
    for (const ui_SrcTypeDescr_r* row = ui_ScrTypes; row->suffix; row++) {
        if (ui_IsSrcTypeRowUsed(row) && strcmp(row->suffix, ext) == 0) return row->type;
    }
    if (!ui_IsDigit(ext[0])) return UI_SRC_TYPE_NONE;

    // A versioned shared object: digits and dots after ".so", every dot followed by a digit.
    const char* p = name + strlen(name) - 1;
    for (; p >= name && (ui_IsDigit(*p) || *p == '.'); p--) {
        if (*p == '.' && !ui_IsDigit(p[1])) return UI_SRC_TYPE_NONE;
    }
    if (p - name >= 3 && p[-2] == '.' && p[-1] == 's' && p[0] == 'o') return UI_SRC_TYPE_SHARED;
    return UI_SRC_TYPE_NONE;
}

// The first row of the type: its main suffix and language name.
static const ui_SrcTypeDescr_r* ui_GetSrcTypeMainRow(ui_SrcType_t type)
{
    for (const ui_SrcTypeDescr_r* row = ui_ScrTypes; row->suffix; row++) {
        if (row->type == type) return row;
    }
    return nullptr;
}

const char* ui_GetSuffixBySrcType(ui_SrcType_t type)
{
    static char suffix[16];
    VYQ_CHECK(type >= UI_SRC_TYPE_NONE && type < UI_SRC_TYPE_COUNT, "source type out of range");
    snprintf(suffix, sizeof(suffix), ".%s", ui_GetSrcTypeMainRow(type)->suffix);
    return suffix;
}

const char* ui_GetLangNameBySrcType(ui_SrcType_t type)
{
    if (type < UI_SRC_TYPE_NONE || type >= UI_SRC_TYPE_COUNT) return nullptr;
    return ui_GetSrcTypeMainRow(type)->lang;
}

ui_SrcType_t ui_GetSrcTypeByLangName(const char* language, const char* option)
{
    for (const ui_SrcTypeDescr_r* row = ui_ScrTypes; row->suffix; row++) {
        if (row->lang && ui_IsSrcTypeRowUsed(row) && strcmp(row->lang, language) == 0) {
            return row->type;
        }
    }
    // The language names together are far shorter than this.
    char names[512];
    size_t used = 0;
    names[0] = '\0';
    for (const ui_SrcTypeDescr_r* row = ui_ScrTypes; row->suffix; row++) {
        if (row->lang && ui_IsSrcTypeRowUsed(row)) {
            used += snprintf(names + used, sizeof(names) - used, " %s", row->lang);
        }
    }
    ui_UserError("неправильный аргумент опции \"%s\". Допустимые значения:%s"_koi8, option, names);
}

bool ui_IsFileTypeNeedPreprocess(ui_SrcType_t type)
{
    return type == UI_SRC_TYPE_FORTRAN_FIXED_CPP || type == UI_SRC_TYPE_FORTRAN_FREE_CPP;
}

ui_SrcType_t ui_FileTypeToPreprocessedFileType(ui_SrcType_t type)
{
    if (type == UI_SRC_TYPE_FORTRAN_FIXED_CPP) return UI_SRC_TYPE_FORTRAN_FIXED;
    if (type == UI_SRC_TYPE_FORTRAN_FREE_CPP) return UI_SRC_TYPE_FORTRAN_FREE;
    VYQ_ICE("source type has no preprocessed form");
}

// ---- File names --------------------------------------------------------------------------------

static char* ui_StrndupArena(const char* str, size_t length)
{
    char* copy = static_cast<char*>(ui_Malloc(length + 1));
    memcpy(copy, str, length);
    copy[length] = '\0';
    return copy;
}

const char* ui_GetShortFileName(const char* name)
{
    const char* slash = strrchr(name, '/');
    return slash == nullptr || slash[1] == '\0' ? name : slash + 1;
}

char* ui_GetFileDirName(const char* name)
{
    const char* slash = strrchr(name, '/');
    if (slash == nullptr || slash[1] == '\0') return ui_Strdup(".");
    return ui_StrndupArena(name, static_cast<size_t>(slash - name));
}

char* ui_GetFileBaseName(const char* name)
{
    return ui_Strdup(ui_GetShortFileName(name));
}

// The suffix's '.', or null when the last path element has none.
static const char* ui_FindFileExt(const char* name)
{
    const char* dot = strrchr(name, '.');
    if (dot == nullptr) return nullptr;
    const char* slash = strrchr(name, '/');
    return slash != nullptr && slash > dot ? nullptr : dot;
}

char* ui_GetFileExt(const char* name)
{
    const char* dot = ui_FindFileExt(name);
    return ui_Strdup(dot ? dot : "");
}

char* ui_ChangeFileNameExt(const char* name, const char* suffix, unsigned int keep_dir)
{
    const char* base = keep_dir ? name : ui_GetShortFileName(name);
    const char* dot = ui_FindFileExt(base);
    size_t stem = dot ? static_cast<size_t>(dot - base) : strlen(base);
    size_t suffix_len = strlen(suffix);
    char* result = static_cast<char*>(ui_Malloc(stem + suffix_len + 1));
    memcpy(result, base, stem);
    memcpy(result + stem, suffix, suffix_len + 1);
    return result;
}

char* ui_ConcatFileNameExt(const char* name, const char* suffix)
{
    return ui_MallocSprintf("%s%s", name, suffix);
}

const char* ui_GetBaseName(unsigned int full)
{
    const char* dumpbase = scr_GetStringOption("dumpbase");
    if (dumpbase == nullptr || full) return dumpbase;
    return ui_GetFileBaseName(dumpbase);
}

const char* ui_CreateAuxName(const char* suffix)
{
    const char* auxbase = scr_GetStringOption("auxbase_strip");
    if (auxbase == nullptr || suffix == nullptr) return auxbase;
    return ui_ChangeFileNameExt(auxbase, suffix, 1);
}

char* ui_GetMungedFileNameForDepend(const char* name)
{
    // Every character becomes at most two.
    char* result = static_cast<char*>(mem_Malloc(2 * strlen(name) + 1));
    char* out = result;
    size_t backslashes = 0; // directly before the current character
    for (const char* p = name; *p; p++) {
        switch (*p) {
        case ' ':
        case '\t':
            // make reads 2n backslashes before a blank as n of them.
            for (size_t i = 0; i < backslashes; i++)
                *out++ = '\\';
            *out++ = '\\';
            break;
        case '#':
            *out++ = '\\';
            break;
        case '$':
            *out++ = '$';
            break;
        default:
            break;
        }
        backslashes = *p == '\\' ? backslashes + 1 : 0;
        *out++ = *p;
    }
    *out = '\0';
    return result;
}

// ---- Directories and terminals -----------------------------------------------------------------

enum : size_t { UI_DIR_BUFFER_SIZE = 4096 };

static void ui_GetCwdInto(char* buffer)
{
    if (getcwd(buffer, UI_DIR_BUFFER_SIZE) == nullptr) {
        ui_UserErrorWithErrno(errno, ui_Text("cannot get current directory",
                                             "не удалось получить текущий каталог"_koi8));
    }
}

const char* ui_GetStartDir()
{
    static char start_dir[UI_DIR_BUFFER_SIZE];
    if (start_dir[0] == '\0') ui_GetCwdInto(start_dir);
    return start_dir;
}

const char* ui_GetCurDir()
{
    static char cur_dir[UI_DIR_BUFFER_SIZE];
    ui_GetCwdInto(cur_dir);
    return cur_dir;
}

void ui_ChDir(const char* dir)
{
    if (chdir(dir) != 0) {
        ui_UserErrorWithErrno(
            errno,
            ui_Text("cannot change directory to '%s'", "не удалось перейти в каталог '%s'"_koi8),
            dir);
    }
}

bool ui_IsFileTTY(FILE* file)
{
    return isatty(fileno(file)) != 0;
}

const char* ui_ConvertPathToAbs(const char* path)
{
    if (path[0] == '/') return path;
    return ui_MallocSprintf("%s/%s", ui_GetStartDir(), path);
}

bool ui_IsFilesTheSame(const char* path1, const char* path2)
{
    char real1[PATH_MAX];
    char real2[PATH_MAX];
    const char* name1 = realpath(path1, real1) ? real1 : path1;
    const char* name2 = realpath(path2, real2) ? real2 : path2;
    return strcmp(name1, name2) == 0;
}

// ---- Allocation --------------------------------------------------------------------------------

// Paths, names and option copies are numerous and tiny and live as long as the process, so
// most of them are bump-allocated from one static arena instead of costing a malloc each.
enum : size_t {
    UI_ARENA_SIZE = 65536,
    UI_ARENA_UNIT = 8,
};

alignas(UI_ARENA_UNIT) static unsigned char ui_Arena[UI_ARENA_SIZE];
static size_t ui_ArenaUsed;
// Requests the arena cannot take, newest first.
static void** ui_MallocBlocks;

void* ui_Malloc(size_t size)
{
    // Larger requests cannot fit anyway; testing first also keeps the rounding from wrapping.
    if (size <= UI_ARENA_SIZE) {
        // An empty request still takes a unit, so that every result is distinct.
        size_t units = size == 0 ? 1 : (size + UI_ARENA_UNIT - 1) / UI_ARENA_UNIT;
        size_t bytes = units * UI_ARENA_UNIT;
        if (bytes <= UI_ARENA_SIZE - ui_ArenaUsed) {
            void* p = ui_Arena + ui_ArenaUsed;
            ui_ArenaUsed += bytes;
            return p;
        }
    }
    // Each block is chained in front of its data, which keeps it reachable for the process's
    // whole life, as leak checkers expect of memory that is never freed.
    if (size > SIZE_MAX - UI_ARENA_UNIT) ui_UserError("not enough memory");
    void** block = static_cast<void**>(malloc(UI_ARENA_UNIT + size));
    if (!block) ui_UserError("not enough memory");
    block[0] = ui_MallocBlocks;
    ui_MallocBlocks = block;
    return block + 1;
}

char* ui_Strdup(const char* str)
{
    return ui_StrndupArena(str, strlen(str));
}

char* ui_MallocSprintf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int len = vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    VYQ_CHECK(len >= 0, "ui_MallocSprintf format failed");

    char* text = static_cast<char*>(ui_Malloc(static_cast<size_t>(len) + 1));
    va_start(ap, fmt);
    int written = vsnprintf(text, static_cast<size_t>(len) + 1, fmt, ap);
    va_end(ap);
    // The arguments changed between the two passes: the text cannot be trusted.
    VYQ_CHECK(written == len, "ui_MallocSprintf text changed between passes");
    return text;
}

// ---- Environment -------------------------------------------------------------------------------

static const char* const ui_EnvDescrLanguage = "Язык сообщений"_koi8;

const ui_EnvDescr_r ui_EnvDescrs[UI_ENV_DESCRS_NUM] = {
    {"TMPDIR", "Каталог для временных файлов"_koi8},
    {"CPATH", "Дополнительные пути поиска заголовочных файлов"_koi8},
    {"C_INCLUDE_PATH", "Дополнительные пути поиска заголовочных файлов для языка C"_koi8},
    {"CPLUS_INCLUDE_PATH", "Дополнительные пути поиска заголовочных файлов для языка C++"_koi8},
    {"DEPENDENCIES_OUTPUT",
     "Значение вида \"file[ name]\", то же, что опции -MMD -MF file -MT name"_koi8},
    {"SUNPRO_DEPENDENCIES",
     "Значение вида \"file[ name]\", то же, что опции -MD -MF file -MT name"_koi8},
    {"LIBRARY_PATH", "Дополнительные пути поиска библиотек"_koi8},
    {"LC_ALL", ui_EnvDescrLanguage},
    {"LC_MESSAGES", ui_EnvDescrLanguage},
    {"LANG", ui_EnvDescrLanguage},
    {"TUVO_CFLAGS_FILE", "То же, что опция @файл в конце командной строки"_koi8},
    {"GCC_COLORS", "Настройки цветов сообщений; пустое значение отключает раскраску"_koi8},
    {"TERM", "Значение \"dumb\" отключает раскраску сообщений"_koi8},
    {"TUVO_PROF_DIR",
     "Каталог для записи и чтения данных профиля; имеет приоритет перед каталогом, заданным "
     "опцией -fprofile-generate= или -fprofile-use="_koi8},
    {"TUVO_PROF_DIR_PROG",
     "Со значением \"1\" программа, собранная с -fprofile-generate, записывает данные профиля "
     "в каталог исполняемого файла"_koi8},
};

const char* ui_Getenv(const char* name)
{
    return getenv(name);
}

void ui_AddPathsFromEnvToScrList(const char* variable, const char* list_name)
{
    const char* value = getenv(variable);
    if (value == nullptr) return;
    // One copy cut in place at every ':'; the store copies each element.
    char* paths = static_cast<char*>(mem_Malloc(strlen(value) + 1));
    strcpy(paths, value);
    for (char* elem = paths; elem != nullptr;) {
        char* colon = strchr(elem, ':');
        if (colon != nullptr) *colon = '\0';
        if (elem[0] != '\0') scr_AddStringToList(list_name, elem);
        elem = colon ? colon + 1 : nullptr;
    }
    free(paths);
}

void ui_VerboseRecongnizedEnvironment(unsigned int as_request)
{
    if (!as_request) {
        ui_UserVerbose("%s",
                       ui_Text("Environment affecting the compiler:\n",
                               "Переменные окружения, влияющие на работу компилятора:\n"_koi8));
    }
    for (const ui_EnvDescr_r& env : ui_EnvDescrs) {
        const char* value = getenv(env.name);
        if (value != nullptr)
            ui_UserVerbose("%s%s=\"%s\"\n", as_request ? "" : " ", env.name, value);
    }
    if (!as_request) {
        ui_UserVerbose(
            "%s", ui_Text("End of environment.\n", "Конец списка переменных окружения.\n"_koi8));
    }
}

void ui_PrintEnvHelp(unsigned int raw)
{
    for (const ui_EnvDescr_r& env : ui_EnvDescrs)
        ui_PrintOptionsHelpLine(env.name, "", env.descr, raw);
}

// ---- Versions and program identity -------------------------------------------------------------

static const char* ui_TargetBuild = "p43-tavel-linux";
static const char* ui_GCCVersion = "9.3.0";

const char* ui_GetProgName()
{
    return "vyq";
}

const char* ui_GetVYQVersion()
{
    return VYQ_RELEASE_VERSION;
}

const char* ui_GetCompilerBuildDateTime()
{
    static char date_time[64];
    snprintf(date_time, sizeof(date_time), "%s::%s", VYQ_BUILD_DATE, VYQ_BUILD_TIME);
    return date_time;
}

void ui_SetTargetBuild(const char* name)
{
    ui_TargetBuild = ui_Strdup(name);
}

const char* ui_GetTargetBuild()
{
    return ui_TargetBuild;
}

void ui_SetGCCVersion(const char* option, const char* value)
{
    static const struct {
        const char* code;
        const char* version;
    } versions[] = {
        {"440", "4.4.0"}, {"480", "4.8.0"}, {"550", "5.5.0"}, {"730", "7.3.0"}, {"930", "9.3.0"},
    };
    for (const auto& v : versions) {
        if (strcmp(v.code, value) == 0) {
            ui_GCCVersion = v.version;
            return;
        }
    }
    ui_UserError(
        "неправильный аргумент опции \"%s\". Допустимые значения: 440, 480, 550, 730, 930"_koi8,
        option);
}

const char* ui_GetGCCVersion()
{
    return ui_GCCVersion;
}

static void ui_ReplaceChars(char* text, const char* from, char to)
{
    for (char* p = text; *p; p++) {
        if (strchr(from, *p)) *p = to;
    }
}

const char* ui_CompilerFamilyWord = "halvik_optimizing_compiler";

const char* ui_GetCompilerIdentLabelName()
{
    static char label[128];
    snprintf(label, sizeof(label), "%s_v%s_%s", ui_CompilerFamilyWord, VYQ_RELEASE_VERSION,
             VYQ_BUILD_DATE);
    ui_ReplaceChars(label, " -", '_');
    return label;
}

void ui_VerboseCompilerVersion()
{
    char* line = ui_MallocSprintf("%s:%s:%s:%s", ui_GetProgName(), VYQ_RELEASE_VERSION,
                                  VYQ_BUILD_DATE, ui_TargetBuild);
    ui_ReplaceChars(line, " ", '-');
    ui_UserVerbose("%s\n", line);
    ui_UserVerbose("Thread model: posix\n");
    ui_UserVerbose("gcc version %s compatible.\n", ui_GCCVersion);
}

// ---- Installation paths ------------------------------------------------------------------------

const ui_SysPaths_r ui_SysPaths_p43_linux_32 = {
    "/lib/ld-linux.so.2",
    "/usr/lib",
    3,
    {"/usr/local/lib", "/lib", "/usr/lib"},
    4,
    {"/usr/local/include/sparc-linux-gnu", "/usr/local/include", "/usr/include/sparc-linux-gnu",
     "/usr/include"},
};

const ui_SysPaths_r ui_SysPaths_p43_linux_64 = {
    "/lib64/ld-linux.so.2",
    "/usr/lib64",
    3,
    {"/usr/local/lib64", "/lib64", "/usr/lib64"},
    4,
    {"/usr/local/include/sparc-linux-gnu", "/usr/local/include", "/usr/include/sparc-linux-gnu",
     "/usr/include"},
};

static const char* ui_HomeDir;
static const char* ui_InternalDir;
static const char* ui_SysFSDir = "";

// The internal subdirectories, each joined at its first use.
enum ui_InternalSubDir_t : int {
    UI_SUBDIR_BIN,
    UI_SUBDIR_INCLUDE,
    UI_SUBDIR_INCLUDE_CXX,
    UI_SUBDIR_INCLUDE_LIBSTDCPP,
    UI_SUBDIR_FFE_MOD,
    UI_SUBDIR_IL,
    UI_SUBDIR_LIB32,
    UI_SUBDIR_LIB64,
    UI_SUBDIR_LIB_FAKE,
    UI_SUBDIR_COUNT,
};

static const char* const ui_InternalSubDirNames[UI_SUBDIR_COUNT] = {
    "bin",   "include", "include/c++/include",     "include/c++/g++-v3", "mod", "il",
    "lib32", "lib64",   "_fake_internal_lib_dir_",
};
static const char* ui_InternalSubDirs[UI_SUBDIR_COUNT];

void ui_SetHomeDir(const char* dir)
{
    ui_HomeDir = ui_Strdup(dir);
}

const char* ui_GetHomeDir()
{
    return ui_HomeDir;
}

void ui_SetInternalDir(const char* dir)
{
    ui_InternalDir = ui_Strdup(dir);
    for (const char*& sub : ui_InternalSubDirs)
        sub = nullptr;
}

const char* ui_GetInternalDir()
{
    return ui_InternalDir;
}

void ui_VerboseInternalDir()
{
    ui_UserVerbose(ui_Text("Internal dir: %s\n", "Внутренний каталог: %s\n"_koi8),
                   ui_InternalDir ? ui_InternalDir : "");
}

static const char* ui_GetInternalSubDir(ui_InternalSubDir_t sub)
{
    if (ui_InternalSubDirs[sub] == nullptr) {
        VYQ_CHECK(ui_InternalDir != nullptr, "internal directory not set");
        ui_InternalSubDirs[sub] =
            ui_MallocSprintf("%s/%s", ui_InternalDir, ui_InternalSubDirNames[sub]);
    }
    return ui_InternalSubDirs[sub];
}

const char* ui_GetInternalBinDir()
{
    return ui_GetInternalSubDir(UI_SUBDIR_BIN);
}

const char* ui_GetInternalIncludeDir(ui_PathDescr_t)
{
    return ui_GetInternalSubDir(UI_SUBDIR_INCLUDE);
}

const char* ui_GetInternalIncludeCplusplusDir(ui_PathDescr_t)
{
    return ui_GetInternalSubDir(UI_SUBDIR_INCLUDE_CXX);
}

const char* ui_GetInternalIncludeLibstdcppDir()
{
    return ui_GetInternalSubDir(UI_SUBDIR_INCLUDE_LIBSTDCPP);
}

const char* ui_GetInternalFFEModDir()
{
    return ui_GetInternalSubDir(UI_SUBDIR_FFE_MOD);
}

const char* ui_GetInternalLibDir(ui_PathDescr_t descr)
{
    switch (descr.mode_ptr) {
    case UI_MODE_PTR_32:
        return ui_GetInternalSubDir(UI_SUBDIR_LIB32);
    case UI_MODE_PTR_64:
        return ui_GetInternalSubDir(UI_SUBDIR_LIB64);
    }
    return ui_GetInternalSubDir(UI_SUBDIR_LIB_FAKE);
}

const char* ui_GetInternalILDir()
{
    return ui_GetInternalSubDir(UI_SUBDIR_IL);
}

void ui_SetSysFSDir(const char* dir)
{
    ui_SysFSDir = ui_Strdup(dir);
}

const char* ui_GetSysFSDir()
{
    return ui_SysFSDir;
}

char* ui_GetFullFSPath(const char* path)
{
    return ui_MallocSprintf("%s%s", ui_SysFSDir, path);
}

const ui_SysPaths_r* ui_GetDescrSysPaths(ui_PathDescr_t descr)
{
    return descr.mode_ptr == UI_MODE_PTR_32 ? &ui_SysPaths_p43_linux_32 : &ui_SysPaths_p43_linux_64;
}

ui_PathDescr_t ui_CreateSubArchDescr(ui_ModePtr_t mode)
{
    return ui_PathDescr_t{mode};
}
