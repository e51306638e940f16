// Process start and end, signal handling, exit hooks, temporary files removed at exit, and file
// operations that end the process with a message when they fail.
#ifndef VYQ_SUPPORT_UI_TMP_H
#define VYQ_SUPPORT_UI_TMP_H

#include <cstddef>
#include <cstdio>

#include "support/ui_real.h"

// ---- Process start and end ---------------------------------------------------------------------
// First call of every program: the signal handlers, the temporary files, the option parser.  The
// program path is not used.
void ui_Init(const char* prog_path);
// Installs the signal handlers again (after a component that may have changed them).
void ui_InitSignal();
// Releases the option parser's data and the alternate signal stack.
void ui_Finish();

// ---- Exit hooks --------------------------------------------------------------------------------
typedef void (*ui_AtExitHook_t)();
enum : unsigned int { UI_AT_EXIT_HOOKS_MAX = 2 };

// The hook runs at normal exit and, before the process dies by it, on every handled signal, so
// it must be safe at any point of the program.  More than UI_AT_EXIT_HOOKS_MAX hooks are an
// internal error.
void ui_AtExitAndSignal(ui_AtExitHook_t hook);

// Runs the hooks, then ends the process by the same signal.
void ui_SignalHandler(int sig);

// ---- Temporary files ---------------------------------------------------------------------------
// The directory of temporary files; the string is borrowed.
void ui_SetOptionTmpDir(const char* dir);
// Names made from the input name (-save-temps), and whether such files are kept.
void ui_SetOptionFixedNameTmpFiles(unsigned int flag);
void ui_SetOptionSaveFixedNameTmpFiles(unsigned int flag);
// Whether random-name files are kept (their names then carry "save_temps_").
void ui_SetOptionSaveRandomNameTmpFiles(unsigned int flag);
// dir when given, else a non-empty TMPDIR, else "/tmp".
const char* ui_GetDefaultTmpDir(const char* dir);
// Registers the removal of temporary files as an exit hook (once).
void ui_InitTmp();
// A temporary file name for the input name (may be null) with suffix (its dot included).  A
// random name is created empty (mode 0600) by this call, so that no one else can take it; a
// fixed name is left to be written.  Files that are not kept are removed at exit.
char* ui_GenTmpFileName(const char* input_name, const char* suffix);
// Removes the temporary files made by this process, in order of creation.
void ui_DeleteTmpFiles();

// ---- Checked file access: every failure is a fatal user error (status 1) -----------------------
FILE* ui_Fopen(const char* path, const char* mode);
void ui_Fclose(FILE* file);
// Fewer items than count is an error (an end of file included).
void ui_Fread(void* buffer, size_t size, size_t count, FILE* file);
void ui_Fwrite(const void* data, size_t size, size_t count, FILE* file);
void ui_Write(int fd, const void* data, size_t length);
// Nothing when path is a directory that can be read and searched; otherwise made with mode.
void ui_Mkdir(const char* path, unsigned int mode);

// Existence checks; with fatal a failing check is an error, else it gives false.
// "/dev/null", or a readable regular file, directory or FIFO.
bool ui_IsFileOrDirExists(const char* path, bool fatal);
// A directory that can be read and searched.
bool ui_IsDirExists(const char* path, bool fatal);
// "/dev/null", or a readable regular file or FIFO.
bool ui_IsFileExists(const char* path, bool fatal);

#endif
