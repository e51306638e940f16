// Profile options of the compiling step: where an instrumented program writes its profile and
// which summed profile a profile-using compile reads, with the profile tool's clean and sum runs.
#include "driver/vyq_profile.h"

#include <cstring>
#include <string>

#include "driver/ui_component.h"
#include "support/scr.h"
#include "support/ui_real.h"
#include "support/ui_tmp.h"

// The summed profile of the current directory when no directory is named.
static const char* const prof_DefaultSum = "./dranvo.sum";

static bool prof_IsSet(const char* key)
{
    return scr_GetBoolOptionWithDefault(key, 0) != 0;
}

static void prof_AddJoined(vyq_Component_r* args, const char* head, const char* tail)
{
    std::string word(head);
    word += tail;
    vyq_AddComponentOption(args, word.c_str());
}

// The environment's directory wins over the one given with the option; an empty value names no
// directory, so it is taken as not set rather than as a directory called "".
static const char* prof_GetDirOrFile()
{
    const char* env = ui_Getenv("TUVO_PROF_DIR");
    if (env && env[0]) return env;
    return scr_GetStringOption("profile_name");
}

buff_Buffer_t* monitor_MakePathToProf(const char* directory)
{
    buff_Buffer_t* path = buff_NewS(directory);
    if (buff_GetLastSymbol(path) != '/') buff_PutSymbol(path, '/');
    buff_PutString(path, "dranvo.sum");
    return path;
}

void monitor_AddProfilerOptions(vyq_Component_r* args, bool clean, const char* directory,
                                const char* output)
{
    if (prof_IsSet("verbose")) vyq_AddComponentOption(args, "-v");
    vyq_AddComponentOption(args, "--vyqmsg");
    if (clean) {
        vyq_AddComponentOption(args, "-c");
        vyq_AddComponentOption(args, "-d");
        vyq_AddComponentOption(args, directory ? directory : ".");
    } else {
        vyq_AddComponentOption(args, "-d");
        vyq_AddComponentOption(args, directory);
        vyq_AddComponentOption(args, "-s");
        vyq_AddComponentOption(args, output);
    }
}

int monitor_RunProfiler(bool clean, const char* directory, const char* output)
{
    vyq_Component_r args;
    vyq_InitComponent(&args);
    monitor_AddProfilerOptions(&args, clean, directory, output);
    int status =
        monitor_RunComponent(monitor_Find("dranvo", true, true), &args, nullptr, true, nullptr);
    vyq_DoneComponent(&args);
    return status;
}

// Sums the profile files of directory into a new temporary file; null when the tool failed.
static const char* prof_SumToTmp(const char* directory)
{
    const char* sum = ui_GenTmpFileName("dranvo", ".sum");
    if (monitor_RunProfiler(false, directory, sum) != 0) return nullptr;
    return sum;
}

// The summed profile file a profile-using compile reads; null when summing failed.
static const char* prof_FindUseProfile(const char* dir_or_file)
{
    if (!dir_or_file) {
        if (ui_IsFileExists(prof_DefaultSum, false)) return prof_DefaultSum;
        return prof_SumToTmp(".");
    }
    if (ui_IsFileExists(dir_or_file, false)) return dir_or_file;

    size_t length = strlen(dir_or_file);
    bool dir_named = length > 0 && dir_or_file[length - 1] == '/';
    if (dir_named || ui_IsDirExists(dir_or_file, false)) {
        buff_Buffer_t* path = monitor_MakePathToProf(dir_or_file);
        const char* profile = nullptr;
        if (ui_IsFileExists(buff_GetStrUnsafe(path), false)) {
            scr_SetStringOption("profile_name", buff_GetStrUnsafe(path));
            profile = scr_GetStringOption("profile_name");
        } else {
            profile = prof_SumToTmp(dir_or_file);
        }
        buff_Delete(path);
        return profile;
    }
    return dir_or_file;
}

int monitor_AddCompilerOptionsProfiler(vyq_Component_r* args)
{
    int result = 0;
    if (prof_IsSet("gen_profile")) {
        const char* dir = prof_GetDirOrFile();
        const char* option =
            prof_IsSet("prof_atomic_add") ? "-fprofile-generate-parallel" : "-fprofile-generate";
        if (dir) {
            std::string word(option);
            word += '=';
            word += dir;
            vyq_AddComponentOption(args, word.c_str());
            if (monitor_RunProfiler(true, dir, nullptr) != 0) result = 1;
        } else {
            vyq_AddComponentOption(args, option);
        }
    } else if (prof_IsSet("use_profile")) {
        const char* profile = prof_FindUseProfile(prof_GetDirOrFile());
        if (!profile) return 1;
        prof_AddJoined(args, "-fprofile-use=", profile);
    } else {
        return 0;
    }
    if (prof_IsSet("kgen_profile")) vyq_AddComponentOption(args, "-fprofile-generate-kernel");
    return result;
}
