// The driver program: vyq (C), vyq++ (C++) or vyqfortran (Fortran), by the language this file is
// built for.
#include <cstdlib>

#include "driver/ui_argv.h"
#include "driver/vyq_monitor.h"
#include "driver/vyq_steps.h"
#include "support/koi8.h"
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
        ui_UserWarning(ui_Text("option \"@%s\" implicitly appended to the end of command line",
                               "опция \"@%s\" неявно добавлена в конец командной строки"_koi8),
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
