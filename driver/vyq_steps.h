// The driver's steps: the records of one step's argument list and files, the eight file lists,
// the classification of inputs into steps, and the running of the steps in order.
#ifndef VYQ_DRIVER_VYQ_STEPS_H
#define VYQ_DRIVER_VYQ_STEPS_H

#include <cstddef>

// What a file entry is at its step.  The driver's numbering has no packed `wuq` type, so the
// two assembler types are 15 and 16 here; 17 and 18 exist only in the driver.
enum vyq_FileType_t : int {
    VYQ_FILE_NONE = 0,
    VYQ_FILE_C = 1,
    VYQ_FILE_C_HEADER = 2,
    VYQ_FILE_C_PREPROCESSED = 3,
    VYQ_FILE_CXX = 4,
    VYQ_FILE_CXX_HEADER = 5,
    VYQ_FILE_CXX_PREPROCESSED = 6,
    VYQ_FILE_PCH = 7,
    VYQ_FILE_FORTRAN_FIXED = 8,
    VYQ_FILE_FORTRAN_FIXED_CPP = 9,
    VYQ_FILE_FORTRAN_FREE = 10,
    VYQ_FILE_FORTRAN_FREE_CPP = 11,
    VYQ_FILE_OBJECT = 12,
    VYQ_FILE_LIBRARY = 13,
    VYQ_FILE_SHARED = 14,
    VYQ_FILE_ASM_CPP = 15,
    VYQ_FILE_ASM = 16,
    VYQ_FILE_LINKER_OPTION = 17,
    VYQ_FILE_START = 18,
};

struct vyq_ComponentFile_r;

// One step's command and files.  The same record serves as an argument list being built (argv)
// and as a list of files (head .. tail).
struct vyq_Component_r {
    const char* name; // not used by the steps; null
    int count;        // argument words, slot 0 included; starts at 1
    int capacity;     // allocated argument slots; starts at 1, grows by 32
    char** argv;      // slot 0 is reserved for the program and stays null
    vyq_ComponentFile_r* head;
    vyq_ComponentFile_r* tail;
    int primary; // entries whose type equals their source type
};

// One file entry.  Entries and their names live in the driver's pools until vyq_Done.
struct vyq_ComponentFile_r {
    int id;
    vyq_ComponentFile_r* next;
    int type;        // a vyq_FileType_t
    int source_type; // the type of the user's input this entry descends from
    char* name;
    vyq_ComponentFile_r* producer; // the entry whose step writes this file
    vyq_ComponentFile_r* output;   // the entry that receives this step's output, or null
};

static_assert(offsetof(vyq_Component_r, name) == 0 && offsetof(vyq_Component_r, count) == 8 &&
                  offsetof(vyq_Component_r, capacity) == 12 &&
                  offsetof(vyq_Component_r, argv) == 16 && offsetof(vyq_Component_r, head) == 24 &&
                  offsetof(vyq_Component_r, tail) == 32 && offsetof(vyq_Component_r, primary) == 40,
              "step record layout");
static_assert(offsetof(vyq_ComponentFile_r, id) == 0 && offsetof(vyq_ComponentFile_r, next) == 8 &&
                  offsetof(vyq_ComponentFile_r, type) == 16 &&
                  offsetof(vyq_ComponentFile_r, source_type) == 20 &&
                  offsetof(vyq_ComponentFile_r, name) == 24 &&
                  offsetof(vyq_ComponentFile_r, producer) == 32 &&
                  offsetof(vyq_ComponentFile_r, output) == 40,
              "file entry layout");

// Appends what replaces the file placeholder of an argument list for one file.
typedef void (*vyq_FileHook_t)(vyq_Component_r* argv, vyq_ComponentFile_r* file);

// The word of an argument list that a hook replaces.
#define VYQ_FILENAME_PLACEHOLDER "-#FILENAME_PLACEHOLDER"

// ---- The eight file lists ----------------------------------------------------------------------
extern vyq_Component_r vyq_AllFiles;              // inputs and linker words, command-line order
extern vyq_Component_r vyq_PreprocessorFiles;     // to preprocess in execute mode 1
extern vyq_Component_r vyq_HeaderFiles;           // headers to precompile
extern vyq_Component_r vyq_AsmPreprocFiles;       // assembler sources to preprocess
extern vyq_Component_r vyq_WorkPreprocessorFiles; // Fortran sources preprocessed separately
extern vyq_Component_r vyq_CompilerFiles;         // sources and preprocessed files to compile
extern vyq_Component_r vyq_AsmFiles;              // assembly files to assemble
extern vyq_Component_r vyq_LinkerFiles;           // files and words for the linker

// Makes the eight lists empty / frees their entries and every argument vector they hold.
void vyq_InitFileLists();
void vyq_DoneFileLists();

// ---- Records -----------------------------------------------------------------------------------
// An empty record (count 1, capacity 1, slot 0 null); its argument vector is freed by
// vyq_DoneComponent, which also empties the file list (the entries stay in the pools).
void vyq_InitComponent(vyq_Component_r* comp);
void vyq_DoneComponent(vyq_Component_r* comp);
// Appends a copy of word (or null), growing the vector by 32 slots when full.
void vyq_AddComponentOption(vyq_Component_r* comp, const char* word);
// A new entry with a copy of name, appended to list; output's producer becomes the new entry.
vyq_ComponentFile_r* vyq_AddComponentFile(vyq_Component_r* list, const char* name, int type,
                                          int source_type, vyq_ComponentFile_r* output);
// A free-standing entry, in no list.
vyq_ComponentFile_r* monitor_NewFile(const char* name, int type, int source_type);
// Returns one entry (taken out of every list by the caller) to the pool.
void vyq_FreeComponentFile(vyq_ComponentFile_r* file);

// ---- The driver's view of the suffix table: types as vyq_FileType_t, packed `wuq` unknown ----
int vyq_GetFileTypeBySuffix(const char* name);
// An unknown language name is a fatal error naming option.
int vyq_GetFileTypeByLangName(const char* language, const char* option);
// "." and the type's main suffix (a static buffer), and the type's language name or null.
const char* vyq_GetSuffixByFileType(int type);
const char* vyq_GetLangNameByFileType(int type);

// ---- Classification ----------------------------------------------------------------------------
void monitor_ProcessFile(const char* name, int type, int execute_mode);
// Every entry other than "-", libraries and linker options must exist (fatal otherwise).
void monitor_CheckFileExist(vyq_Component_r* list);
// The -o value, else name without its directory and with suffix in place of its own; a copy.
char* monitor_GenOutFileName(const char* name, const char* suffix);
// Applies -cpp / -nocpp to a Fortran type.
int monitor_CorrectFortranFileType(int type);

// ---- Steps -------------------------------------------------------------------------------------
// The compiler component's path: frimo/frimo64 for an optimising compile, else gurvet/gurvet64.
const char* vyq_GetCompNameInternal();
// Runs program with args, once per entry of files, once with all of them (single_run), or once
// without files (files null); the first non-zero status is returned.
int monitor_RunComponent(const char* program, vyq_Component_r* args, vyq_Component_r* files,
                         bool single_run, vyq_FileHook_t hook);

void monitor_FileHookStd(vyq_Component_r* argv, vyq_ComponentFile_r* file);
void monitor_FileHookStdMerge(vyq_Component_r* argv, vyq_ComponentFile_r* file);
void monitor_FileHookCompilerAux(vyq_Component_r* argv, vyq_ComponentFile_r* file);
void monitor_FileHookCompilerSrcFile(vyq_Component_r* argv, vyq_ComponentFile_r* file);
void monitor_FileHookPreprocessor(vyq_Component_r* argv, vyq_ComponentFile_r* file);
void monitor_FileHookCompiler(vyq_Component_r* argv, vyq_ComponentFile_r* file);
void monitor_FileHookPCH(vyq_Component_r* argv, vyq_ComponentFile_r* file);

// The common options of every compiler-proper run, and their parts.
void monitor_AddCompilerOptions(vyq_Component_r* args);
void monitor_AddCompilerOptionsSimpleFlags(vyq_Component_r* args);
void monitor_AddCompilerOptionsUser(vyq_Component_r* args);
// The assembler's architecture options.
void monitor_AddAsmOptionsSubArch(vyq_Component_r* args);

int monitor_RunPreprocessor(vyq_Component_r* files);
int monitor_RunCompiler(vyq_Component_r* files);
// All steps in order; the driver's exit status.
int vyq_Run();

#endif
