// Component lookup along search prefix lists, and the driver's two prefix lists.
#include "driver/ui_component.h"

#include <cstring>
#include <sys/stat.h>

#include "driver/vyq_config.h"
#include "driver/vyq_link.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_real.h"
#include "support/ui_tmp.h"

// Built once per run, after the base configuration has fixed the directories they name.
static const char* monitor_ExecFileSearchPrefixes;
static const char* monitor_NonExecFileSearchPrefixes;

static bool ui_IsCandidateFit(const char* path, bool executable)
{
    struct stat st;
    if (stat(path, &st) != 0) return false;
    if (!executable) return true;
    return S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

char* ui_FindComponentInternal(const char* name, const char* prefixes, bool executable)
{
    buff_Buffer_t candidate;
    buff_Init(&candidate);
    char* found = nullptr;
    const char* element = prefixes;
    for (;;) {
        const char* colon = strchr(element, ':');
        int length = colon != nullptr ? (int)(colon - element) : (int)strlen(element);
        buff_SetLength(&candidate, 0);
        buff_PutSubString(&candidate, element, length);
        buff_PutString(&candidate, name);
        const char* path = buff_GetStrUnsafe(&candidate);
        if (ui_IsCandidateFit(path, executable)) {
            // execvp searches PATH for a name without '/', which would run some other program
            // than the one checked here; "./" pins it to the file that was found.
            found = executable && strchr(path, '/') == nullptr ? ui_MallocSprintf("./%s", path)
                                                               : ui_MallocSprintf("%s", path);
            break;
        }
        if (colon == nullptr) break;
        element = colon + 1;
    }
    buff_Destroy(&candidate);
    return found;
}

char* ui_FindComponent(const char* name, const char* prefixes, bool executable, bool must_exist)
{
    char* found = ui_FindComponentInternal(name, prefixes, executable);
    if (found == nullptr && must_exist) {
        ui_UserError(ui_Text("component \"%s\" not found (search prefixes %s)",
                             "компонента \"%s\" не найдена (префиксы поиска %s)"_koi8),
                     name, prefixes);
    }
    return found;
}

const char* monitor_Find(const char* name, bool executable, bool must_exist)
{
    const char* prefixes =
        executable ? monitor_GetExecFileSearchPrefixes() : monitor_GetNonExecFileSearchPrefixes();
    const char* found = ui_FindComponent(name, prefixes, executable, must_exist);
    return found != nullptr ? found : name;
}

void monitor_AddPrefixesFromScrList(buff_Buffer_t* buf, const char* list_name)
{
    for (list_Unit_r* u = scr_GetFirstListUnit(list_name); u != nullptr; u = u->prev) {
        const char* element = scr_GetListUnitString(u);
        if (element == nullptr) continue;
        size_t length = strlen(element);
        // A prefix that is not a directory, such as /opt/x/cross-, is glued to the name as is.
        bool as_written =
            (length > 0 && element[length - 1] == '/') || !ui_IsDirExists(element, false);
        buff_Sprintf(buf, as_written ? "%s:" : "%s/:", element);
    }
}

const char* monitor_GetExecFileSearchPrefixes()
{
    if (monitor_ExecFileSearchPrefixes == nullptr) {
        buff_Buffer_t* buf = buff_New();
        monitor_AddPrefixesFromScrList(buf, "prefixes_B");
        buff_Sprintf(buf, "%s/:", ui_GetInternalBinDir());
        buff_Sprintf(buf, "%s/bin/%s:", ui_GetSysBinutilsDir(), ui_GetBinutilsFilePrefix());
        monitor_ExecFileSearchPrefixes = ui_MallocSprintf("%s", buff_GetStrUnsafe(buf));
        buff_Delete(buf);
    }
    return monitor_ExecFileSearchPrefixes;
}

const char* monitor_GetNonExecFileSearchPrefixes()
{
    if (monitor_NonExecFileSearchPrefixes == nullptr) {
        ui_PathDescr_t descr = monitor_GetPathDescr();
        buff_Buffer_t* buf = buff_New();
        monitor_AddPrefixesFromScrList(buf, "prefixes_B");
        monitor_AddPrefixesFromScrList(buf, "prefixes_LIBRARY_PATH");
        buff_Sprintf(buf, "%s/:", ui_GetInternalDir());
        buff_Sprintf(buf, "%s/:", ui_GetInternalLibDir(descr));
        const ui_SysPaths_r* sys = ui_GetDescrSysPaths(descr);
        for (unsigned i = 0; i < sys->lib_dirs_num; i++) {
            buff_Sprintf(buf, "%s/:", ui_GetFullFSPath(sys->lib_dirs[i]));
        }
        monitor_NonExecFileSearchPrefixes = ui_MallocSprintf("%s", buff_GetStrUnsafe(buf));
        buff_Delete(buf);
    }
    return monitor_NonExecFileSearchPrefixes;
}
