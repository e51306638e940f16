// @file expansion of the command line and the appending of one @file argument.
#include "driver/ui_argv.h"

#include <cstring>
// <cstring> already declares basename with the C++ overloads; libiberty must not redeclare it.
#define HAVE_DECL_BASENAME 1
#include <libiberty/libiberty.h>

#include "support/ui_real.h"

// A copy of the vector and its words in process-lifetime memory.
static char** ui_CopyArgvForLife(int argc, char** argv)
{
    char** copy = (char**)ui_Malloc(sizeof(char*) * ((size_t)argc + 1));
    for (int i = 0; i < argc; i++) {
        copy[i] = ui_MallocSprintf("%s", argv[i]);
    }
    copy[argc] = nullptr;
    return copy;
}

void ui_ExpandArgv(int* argc, char*** argv)
{
    char** before = *argv;
    expandargv(argc, argv);
    // libiberty gives a vector of its own only when it expanded something; the driver keeps its
    // arguments for its whole life, so that vector moves into memory that stays reachable.
    if (*argv != before) {
        char** expanded = *argv;
        *argv = ui_CopyArgvForLife(*argc, expanded);
        freeargv(expanded);
    }
}

void ui_AppendDogFileToArgv(int* argc, char*** argv, const char* file)
{
    int n = *argc;
    char** grown = (char**)ui_Malloc(sizeof(char*) * ((size_t)n + 2));
    if (n > 0) memcpy(grown, *argv, sizeof(char*) * (size_t)n);
    grown[n] = ui_MallocSprintf("@%s", file);
    grown[n + 1] = nullptr;
    *argc = n + 1;
    *argv = grown;
}
