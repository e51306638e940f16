// The driver program: vyq (C), vyq++ (C++) or vyqfortran (Fortran), by the language this file is
// built for.
#include <cstdlib>

#include "driver/ui_argv.h"
#include "driver/vyq_monitor.h"
#include "driver/vyq_steps.h"
#include "support/ui_message.h"
#include "support/ui_real.h"
#include "support/ui_tmp.h"

#if defined(VYQ_DRIVER_LANG_CXX)
static const char vyq_LangFlag[] = "run_as_vyqxx";
#elif defined(VYQ_DRIVER_LANG_FORTRAN)
static const char vyq_LangFlag[] = "run_as_vyqfortran";
#else
static const char vyq_LangFlag[] = "run_as_vyq";
#endif

int main(int argc, char** argv)
{
    ui_Init(argv[0]);
    ui_SetMessageLanguageByLocale();
    vyq_Init();
    // An empty value names no file; appending a bare "@" would only break every command line.
    const char* flags_file = getenv("TUVO_CFLAGS_FILE");
    if (flags_file && flags_file[0]) {
        // "опция "@%s" неявно добавлена в конец командной строки"
        ui_UserWarning(ui_IsLangEnglish
                           ? "option \"@%s\" implicitly appended to the end of command line"
                           : "\xcf\xd0\xc3\xc9\xd1 \"@%s\" \xce\xc5\xd1\xd7\xce\xcf "
                             "\xc4\xcf\xc2\xc1\xd7\xcc\xc5\xce\xc1 \xd7 \xcb\xcf\xce\xc5\xc3 "
                             "\xcb\xcf\xcd\xc1\xce\xc4\xce\xcf\xca \xd3\xd4\xd2\xcf\xcb\xc9",
                       flags_file);
        ui_AppendDogFileToArgv(&argc, &argv, flags_file);
    }
    ui_ExpandArgv(&argc, &argv);
    monitor_LangFlagName = vyq_LangFlag;
    monitor_ParseOptions(argc, argv, vyq_ProcessPrimaryMonitorOptions);
    ui_AddPathsFromEnvToScrList("LIBRARY_PATH", "prefixes_LIBRARY_PATH");
    int status = vyq_Run();
    vyq_Done();
    return status;
}
