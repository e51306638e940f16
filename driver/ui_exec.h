// Command lines of the driver's child processes: a small record of a program and its words, and
// running it with fork, execvp and waitpid, optionally printing the command first.
#ifndef VYQ_DRIVER_UI_EXEC_H
#define VYQ_DRIVER_UI_EXEC_H

#include "support/list.h"

// One command line.  The words are kept in the order added and do not include the program.
struct ui_Exec_r {
    char* program;        // own copy; null after ui_RunExec
    int param_count;      // words in params
    slist_Unit_r* params; // first word; each unit's ref is an own copy of its word
    slist_Unit_r* last;   // last word, where the next one is appended
};

// A record with a copy of program (null stays null) and no words.
ui_Exec_r* ui_CreateExec(const char* program);
// Replaces the program by a copy.
void ui_ChangeExecProg(ui_Exec_r* exec, const char* program);
// Appends a copy of word.
void ui_AddExecParam(ui_Exec_r* exec, const char* word);
// Prints the command when verbose, runs it and returns its status (ui_Spawn); afterwards the
// record's program is null.
int ui_RunExec(ui_Exec_r* exec, bool verbose);
// Runs argv[0] (looked up by execvp) with argv, a null-terminated vector, and waits for it.
// Returns 0 for success, the exit status of a failing child, or 128 plus the signal number of a
// child killed by a signal.  A child that cannot execute the program ends with status 1.
int ui_Spawn(char** argv, bool verbose);
// Ends the use of the record.
void ui_DeleteExec(ui_Exec_r* exec);

#endif
