// The driver's command line: its option table, the passes that turn the words into the options
// store and the file lists, the modes derived from them, the consistency checks and the help.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "driver/ui_component.h"
#include "driver/vyq_config.h"
#include "driver/vyq_monitor.h"
#include "driver/vyq_steps.h"
#include "support/buff.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/mem_manager.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_options.h"
#include "support/ui_real.h"
#include "support/ui_tmp.h"
#include "support/vusko_message.h"

// clang-format off
const ui_OptDescr_t vyq_OptDescrs[VYQ_OPT_DESCRS_COUNT] = {
    {"#", 0, nullptr, '1', "Печать помощи"_koi8},
    {"--help", '-', "b:+help,b:-help_raw", '1', "|напечатать описание опций"_koi8},
    {"--help-raw", '-', "b:+help,b:+help_raw", '1', "|напечатать описание опций в размеченном виде"_koi8},
    {"-undef", '-', "D:CompilerOptions", 0, nullptr},

    {"#", 0, nullptr, '1', "Управление компиляцией"_koi8},
    {"-c", '-', "b:+to_obj_only", '1', "|компилировать и ассемблировать, не выполняя компоновку"_koi8},
    {"-S", '-', "b:+to_asm_only", '1', "|компилировать, не выполняя ассемблирование"_koi8},
    {"-o", 's', "s:output_name", '1', "<file> (-o <file>)|записать результат в файл <file>"_koi8},
    {"-o", 'i', "s:output_name", 0, nullptr},
    {"-v", '-', "b:+verbose,b:+verbose_exec", '1', " (--verbose)|печатать запускаемые команды и версии компонент"_koi8},
    {"--verbose", '-', "E:-v", 0, nullptr},
    {"-vs", '-', "b:-verbose,b:+verbose_exec", '1', "|печатать только запускаемые команды"_koi8},
    {"--tempdir", 's', "s:temp_dir,D:CompilerOptions", '1', " <dir>|каталог для временных файлов"_koi8},
    {"-save-temps", '-', "b:+save_temps,D:CompilerOptions", '1', "|сохранять промежуточные файлы в текущем каталоге"_koi8},
    {"-pthread", '-', "b:+pthreads", '1', " (-pthread)|поддержка многопоточности (библиотека pthread)"_koi8},
    {"-pipe", '-', "-", 0, nullptr},
    {"--pipe", '-', "-", 0, nullptr},
    {"-ww", '-', "D:CompilerOptions,b:+no_process_warnings", '1', "|не выдавать предупреждения"_koi8},

    {"#", 0, nullptr, '1', "Целевой режим"_koi8},
    {"-mtune=", 'i', "s:cpu_p43_tune", '1', "<cpu>|настроить код на процессор <cpu>"_koi8},
    {"-mcpu=", 'i', "s:cpu_p43_cpu", '1', "<cpu>|генерировать код для процессора <cpu>"_koi8},
    {"-m32", '-', "s:ptr=32", '1', "|32-разрядный режим"_koi8},
    {"-m64", '-', "s:ptr=64", '1', "|64-разрядный режим"_koi8},
    {"-fpermit-unaligned-ldd-std", '-', "b:+unaligned", '1', "|разрешить невыровненные обращения командами ldd и std"_koi8},

    {"#", 0, nullptr, '3', "Расширенное управление"_koi8},
    {"-B", 's', "S:prefixes_B", '3', "<prefix> (-B <prefix>)|добавить префикс поиска компонент, библиотек и заголовочных файлов"_koi8},
    {"-B", 'i', "S:prefixes_B", 0, nullptr},
    {"-Wa,", 'I', vyq_ParseW, '3', "<opt1>,<opt2>...|передать опции ассемблеру"_koi8},
    {"-Wc,", 'I', vyq_ParseW, '3', "<opt1>,<opt2>...|передать опции компилятору"_koi8},
    {"-Wl,", 'I', vyq_ParseW, '3', "<opt1>,<opt2>...|передать опции компоновщику"_koi8},
    {"-Wl2,", 'I', vyq_ParseW, '3', "<opt1>,<opt2>...|передать опции в конец командной строки компоновщика"_koi8},
    {"-Wp,", 'I', vyq_ParseW, '3', "<opt1>,<opt2>...|передать опции препроцессору"_koi8},
    {"-Xlinker", 'S', vyq_ParseXlinker, '3', " <opt1>,<opt2>...|передать опцию компоновщику"_koi8},
    {"-x", 'S', vyq_ParseX, '3', "<lang> (-x <lang>)|задать язык последующих входных файлов (none - по суффиксу)"_koi8},
    {"-x", 'I', vyq_ParseX, 0, nullptr},
    {"@", 'I', vyq_ParseFatal, '3', "<file>|прочитать опции из файла <file>"_koi8},

    {"#", 0, nullptr, '3', "Компоновка"_koi8},
    {"-static", '-', "b:+link_type.static", '3', " (-dynamic)|статическая компоновка (-dynamic - динамическая)"_koi8},
    {"-dynamic", '-', "b:-link_type.static", 0, nullptr},
    {"-L", 's', "D:LinkerOptions_UserPaths", '3', "<dir> (-L <dir>)|добавить каталог поиска библиотек"_koi8},
    {"-L", 'i', "D:LinkerOptions_UserPaths", 0, nullptr},
    {"-l", 'S', vyq_ParseLibS, '3', "<name> (-l <name>)|подключить библиотеку lib<name>"_koi8},
    {"-l", 'I', vyq_ParseLibI, 0, nullptr},
    {"-nodefaultlibs", '-', "b:+link.no_defaultlibs", '3', "|не подключать стандартные библиотеки"_koi8},
    {"-nostartfiles", '-', "b:+link.no_startfiles", '3', "|не подключать стартовые файлы"_koi8},
    {"-nostdlib", '-', "b:+link.no_stdlib", '3', "|не подключать стандартные библиотеки и стартовые файлы"_koi8},
    {"-pie", '-', "b:-link_type.shared,b:-link_type.no_pie,b:+link_type.pie,b:-link_type.static_pie", '3', " (-no-pie)|создать позиционно-независимый исполняемый файл (-no-pie - не создавать)"_koi8},
    {"-no-pie", '-', "b:-link_type.shared,b:+link_type.no_pie,b:-link_type.pie,b:-link_type.static_pie", 0, nullptr},
    {"-r", '-', "b:+link_type.relocatable", '3', "|создать перемещаемый объектный файл"_koi8},
    {"-rdynamic", '-', "b:+export_dynamic", '3', "|поместить все глобальные символы в динамическую таблицу символов"_koi8},
    {"-shared", '-', "b:+link_type.shared,b:-link_type.no_pie,b:-link_type.pie,b:-link_type.static_pie", '3', "|создать разделяемую библиотеку"_koi8},
    {"--shared", '-', "E:-shared", 0, nullptr},
    {"-shared-libgcc", '-', "b:+shared_libgcc", '3', "|использовать разделяемую библиотеку libgcc"_koi8},
    {"-static-libgcc", '-', "b:+static_libgcc", '3', "|использовать статическую библиотеку libgcc"_koi8},
    {"-static-libstdc++", '-', "b:+static_libstdcxx", '3', "|использовать статическую библиотеку libstdc++"_koi8},
    {"-static-libgfortran", '-', "b:+static_libgfortran", '3', "|использовать статическую библиотеку libgfortran"_koi8},
    {"-symbolic", '-', "S:LinkerOptions_Independent=-Bsymbolic", '3', "|связывать глобальные ссылки внутри разделяемой библиотеки"_koi8},

    {"#", 0, nullptr, '3', "Опции, передаваемые компоновщику"_koi8},
    {"-e", 's', "D:LinkerOptions_Independent", '3', "<entry> (-e <entry>)|задать точку входа программы"_koi8},
    {"-e", 'i', "D:LinkerOptions_Independent", 0, nullptr},
    {"-h", 's', "D:LinkerOptions_Independent", '3', "<soname> (-h <soname>)|задать имя разделяемой библиотеки"_koi8},
    {"-h", 'i', "D:LinkerOptions_Independent", 0, nullptr},
    {"-u", 's', "D:LinkerOptions_Independent", '3', "<symname> (-u <symname>)|считать символ <symname> неопределённым"_koi8},
    {"-u", 'i', "D:LinkerOptions_Independent", 0, nullptr},
    {"-z", 's', "D:LinkerOptions_Independent", '3', "<keyword> (-z <keyword>)|передать компоновщику ключевое слово <keyword>"_koi8},
    {"-z", 'i', "D:LinkerOptions_Independent", 0, nullptr},
    {"-R", 's', "D:LinkerOptions_UserPaths", '3', "<path> (-R <path>)|добавить каталог поиска разделяемых библиотек при исполнении"_koi8},
    {"-R", 'i', "D:LinkerOptions_UserPaths", 0, nullptr},
    {"-s", '-', "D:LinkerOptions_Independent", '3', ""},
    {"-T", 's', "D:LinkerOptions_Finish", '3', "<script> (-T <script>)|использовать сценарий компоновки <script>"_koi8},
    {"-T", 'i', "D:LinkerOptions_Finish", 0, nullptr},

    {"#", 0, nullptr, '3', "Печать и настройка конфигурации"_koi8},
    {"--version", '-', "b:+version_gnu", '3', "|напечатать версию компилятора"_koi8},
    {"-dumpmachine", '-', "b:+dumpmachine", '3', "|напечатать имя целевой машины"_koi8},
    {"-dumpversion", '-', "b:+dumpversion", '3', "|напечатать версию совместимости с GCC"_koi8},
    {"-print-multiarch", '-', "b:+print_multiarch", '3', "|напечатать имя целевой архитектуры (multiarch)"_koi8},
    {"-print-file-name=", 'i', "s:print_file_name", '3', "<lib>|напечатать полный путь к библиотеке <lib>"_koi8},
    {"-print-prog-name=", 'i', "s:print_prog_name", '3', "<prog>|напечатать полный путь к компоненте <prog>"_koi8},
    {"-print-search-dirs", '-', "b:+print_search_dirs", '3', "|напечатать пути поиска компонент и библиотек"_koi8},
    {"-print-libgcc-file-name", '-', "b:+print_libgcc", '3', "|напечатать путь к библиотеке libgcc"_koi8},
    {"--print-multiarch", '-', "b:+print_multiarch", 0, nullptr},
    {"--print-file-name=", 'i', "s:print_file_name", 0, nullptr},
    {"--print-file-name", 's', "s:print_file_name", 0, nullptr},
    {"--print-prog-name=", 'i', "s:print_prog_name", 0, nullptr},
    {"--print-prog-name", 's', "s:print_prog_name", 0, nullptr},
    {"--print-search-dirs", '-', "E:-print-search-dirs", 0, nullptr},
    {"-print-version", '-', "E:-print-config=version", '3', "|напечатать версию выпуска компилятора"_koi8},
    {"-set-target-build", 's', "s:set_target_build", '3', " <target-build>|задать целевую сборку"_koi8},
    {"-print-home-dir", '-', "E:-print-config=home-dir", '3', "|напечатать домашний каталог компилятора"_koi8},
    {"-set-home-dir", 's', "s:set_home_dir", '3', " <dir>|задать домашний каталог компилятора"_koi8},
    {"-print-binutils-dir", '-', "E:-print-config=binutils-dir", '3', "|напечатать каталог binutils"_koi8},
    {"-set-binutils-dir", 's', "s:set_binutils_dir", '3', " <dir>|задать каталог binutils"_koi8},
    {"--sysroot", 's', "s:set_sysroot", '3', " <dir> (--sysroot=<dir>)|задать корневой каталог целевой файловой системы"_koi8},
    {"--sysroot=", 'i', "s:set_sysroot", 0, nullptr},
    {"-print-sysroot", '-', "E:-print-config=fs-dir", '3', "|напечатать корневой каталог целевой файловой системы"_koi8},
    {"-isysroot", 's', "s:set_isysroot", '3', " <dir> (-isysroot=<dir>)|задать корневой каталог для поиска заголовочных файлов"_koi8},
    {"-isysroot=", 'i', "s:set_isysroot", 0, nullptr},
    {"-print-config", '-', "E:-print-config=all", '3', "|напечатать все параметры конфигурации"_koi8},
    {"-print-config=", 'i', "s:print_config", '3', "<name>|напечатать параметр конфигурации <name> (all - все)"_koi8},
    {"-print-mode", '-', "E:-print-mode=all", '3', "|напечатать все параметры режима"_koi8},
    {"-print-mode=", 'i', "s:print_mode", '3', "<name>|напечатать параметр режима <name> (all - все)"_koi8},
    {"-print-internal-dir", '-', "E:-print-internal-dir=all", '3', "|напечатать все внутренние каталоги"_koi8},
    {"-print-internal-dir=", 'i', "s:print_internal_dir", '3', "<name>|напечатать внутренний каталог <name> (all - все)"_koi8},
    {"-print-recognized-environment", '-', "b:+print_recognized_environment", '3', "|напечатать переменные окружения, влияющие на работу компилятора"_koi8},
    {"-fsyntax-only", '-', "b:+comp_nocode_only,D:CompilerOptions", 0, nullptr},
    {"-fkernel", '-', "b:+kernel,D:CompilerOptions", 0, nullptr},
    {"-fPIC", '-', "b:+pic_mode,D:CompilerOptions", 0, nullptr},
    {"-fpic", '-', "b:+pic_mode,D:CompilerOptions", 0, nullptr},
    {"-fPIE", '-', "b:+pie_mode,D:CompilerOptions", 0, nullptr},
    {"-fpie", '-', "b:+pie_mode,D:CompilerOptions", 0, nullptr},
    {"-fprofile-arcs", '-', "b:+gcov_mode,b:+need_libgcov,D:CompilerOptions", 0, nullptr},
    {"-ftest-coverage", '-', "b:+gcov_mode,D:CompilerOptions", 0, nullptr},
    {"--coverage", '-', "E:-fprofile-arcs,E:-ftest-coverage", 0, nullptr},
    {"-gcc-version", 'S', vyq_ParseGCCVersion, 0, nullptr},
    {"--dump-builtin-prototypes", '-', "b:+comp_nocode_only,b:+comp_no_files,D:CompilerOptions", 0, nullptr},
    {"-fwhole", '-', "b:+whole_mode", 0, nullptr},
    {"-fwhole-shared", '-', "b:+whole_shared_option", 0, nullptr},
    {"-fprofile-generate", '-', "b:+gen_profile,b:-prof_atomic_add", 0, nullptr},
    {"-fprofile-generate=", 'i', "b:+gen_profile,b:-prof_atomic_add,s:profile_name", 0, nullptr},
    {"-fprofile-generate-parallel", '-', "b:+gen_profile,b:+prof_atomic_add", 0, nullptr},
    {"-fprofile-generate-parallel=", 'i', "b:+gen_profile,b:+prof_atomic_add,s:profile_name", 0, nullptr},
    {"-fprofile-generate-kernel", '-', "E:-fprofile-generate,b:+kgen_profile,b:+prof_atomic_add", 0, nullptr},
    {"-fprofile-kernel-generate", '-', "E:-fprofile-generate-kernel", 0, nullptr},
    {"-fprofile-use", '-', "b:+use_profile", 0, nullptr},
    {"-fprofile-use=", 'i', "b:+use_profile,s:profile_name", 0, nullptr},
    {"-E", '-', "b:+cpp_mode", 0, nullptr},
    {"-cpp", '-', "b:+cpp.option_on,b:-cpp.option_off", 0, nullptr},
    {"-nocpp", '-', "b:-cpp.option_on,b:+cpp.option_off", 0, nullptr},
    {"-fopenmp", '-', "b:+omp", 0, nullptr},
    {"-fno-openmp", '-', "b:-omp", 0, nullptr},
    {"-fopenmp-simd", '-', "b:+omp_simd_only", 0, nullptr},
    {"-fno-openmp-simd", '-', "b:-omp_simd_only", 0, nullptr},
    {"-fautopar", '-', "b:+fautopar,D:CompilerOptions", 0, nullptr},

    {"#", 0, nullptr, 'S', "Санитайзеры"_koi8},
    {"-fsanitize=", 'I', vyq_ParseSanitize, 'S', "<san1,san2,...> (-fno-sanitize=<san1,san2,...>)|включить проверки санитайзеров (-fno-sanitize= - выключить)"_koi8},
    {"-fno-sanitize=", 'I', vyq_ParseNoSanitize, 0, nullptr},
    {"-I", 's', "D:CompilerOptions", 0, nullptr},
    {"-I", 'i', "D:CompilerOptions", 0, nullptr},
    {"-D", 's', "D:CompilerOptions", 0, nullptr},
    {"-U", 's', "D:CompilerOptions", 0, nullptr},
    {"-iquote", 's', "D:CompilerOptions", 0, nullptr},
    {"-iquote", 'i', "S:CompilerOptions=-iquote,S:CompilerOptions", 0, nullptr},
    {"-isystem", 's', "D:CompilerOptions", 0, nullptr},
    {"-isystem", 'i', "S:CompilerOptions=-isystem,S:CompilerOptions", 0, nullptr},
    {"-idirafter", 's', "D:CompilerOptions", 0, nullptr},
    {"-idirafter", 'i', "S:CompilerOptions=-idirafter,S:CompilerOptions", 0, nullptr},
    {"-include", 's', "D:CompilerOptions", 0, nullptr},
    {"-include", 'i', "S:CompilerOptions=-include,S:CompilerOptions", 0, nullptr},
    {"-imacros", 's', "D:CompilerOptions", 0, nullptr},
    {"-imacros", 'i', "S:CompilerOptions=-imacros,S:CompilerOptions", 0, nullptr},
    {"--include", 's', "S:CompilerOptions=-include,S:CompilerOptions", 0, nullptr},
    {"--imacros", 's', "S:CompilerOptions=-imacros,S:CompilerOptions", 0, nullptr},
    {"-M", '-', "b:+cpp_mode,D:CompilerOptions_Depend", 0, nullptr},
    {"-MD", '-', "D:CompilerOptions_Depend", 0, nullptr},
    {"-MF", 's', "D:CompilerOptions_Depend", 0, nullptr},
    {"-MM", '-', "b:+cpp_mode,D:CompilerOptions_Depend", 0, nullptr},
    {"-MMD", '-', "D:CompilerOptions_Depend", 0, nullptr},
    {"-MQ", 's', "D:CompilerOptions_Depend", 0, nullptr},
    {"-MT", 's', "D:CompilerOptions_Depend", 0, nullptr},
    {"--param", 's', "D:CompilerOptions", 0, nullptr},
    {"-F", 's', "-", 0, nullptr},
    {"-F", 'i', "-", 0, nullptr},
    {"-O0", '-', "b:-is_opt,s:opt_level=-fake", 0, nullptr},
    {"-Og", '-', "E:-O0", 0, nullptr},
    {"-O1", '-', "b:+is_opt,s:opt_level=-O1", 0, nullptr},
    {"-O2", '-', "b:+is_opt,s:opt_level=-O2", 0, nullptr},
    {"-O3", '-', "b:+is_opt,s:opt_level=-O3", 0, nullptr},
    {"-O4", '-', "b:+is_opt,s:opt_level=-O4", 0, nullptr},
    {"-O", '-', "E:-O2", 0, nullptr},
    {"-Osize", '-', "E:-O2", 0, nullptr},
    {"-Os", '-', "E:-O2", 0, nullptr},
    {"-Ofast", '-', "b:+is_opt,s:opt_level=-Ofast", 0, nullptr},
    {"-pg", '-', "b:+pg_mode,D:CompilerOptions", 0, nullptr},
    {"-fmessage-length=", 'i', "i:message_width,D:CompilerOptions", 0, nullptr},
};
// clang-format on

// ---- Process-wide state ------------------------------------------------------------------------

int monitor_CurrentSrcType = 0;
const char* monitor_LangFlagName = "run_as_vyq";

static buff_Buffer_t* vyq_ScratchBuffer = nullptr;
static int monitor_ExecuteMode = 0;
static int monitor_PtrMode = 0;
static bool monitor_OptCompile = false;
static bool monitor_OptCompileKnown = false;

static bool vyq_IsOn(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

void vyq_Init()
{
    // The support objects are shared with the compiler proper; the label names the driver's family.
    ui_CompilerFamilyWord = "halvik_compiler";
    mem_Init();
    scr_Init();
    ui_SetSrcTypeWithoutWUQ(1);
    vyq_ScratchBuffer = buff_New();
    ui_SetOptionsTable(vyq_OptDescrs, VYQ_OPT_DESCRS_COUNT);
    vyq_InitFileLists();
    monitor_CurrentSrcType = 0;
    monitor_ExecuteMode = 0;
    monitor_PtrMode = 0;
    monitor_OptCompile = false;
    monitor_OptCompileKnown = false;
}

void vyq_Done()
{
    if (vyq_ScratchBuffer) buff_Delete(vyq_ScratchBuffer);
    vyq_ScratchBuffer = nullptr;
    vyq_DoneFileLists();
}

// ---- Parsing -----------------------------------------------------------------------------------

// Options of the compiler proper that only the driver may give: the driver passes them itself,
// and one taken from the user would contradict or duplicate them.
static bool vyq_IsCompilerInternalOption(const char* word)
{
    static const char* const exact[] = {
        "-dumpbase",          "-auxbase-strip",        "--lang-asm",
        "--lang-fortran",     "--preprocessed-source", "--fwhole-shared",
        "--set-internal-dir", "--set-sysfs-dir"};
    static const char* const prefixes[] = {"--output-pch=", "--mcpu-internal=", "--fsanitize-"};
    for (const char* e : exact)
        if (strcmp(word, e) == 0) return true;
    for (const char* p : prefixes)
        if (strncmp(word, p, strlen(p)) == 0) return true;
    return false;
}

static int vyq_GetInputType(const char* name)
{
    if (monitor_CurrentSrcType != 0) return monitor_CurrentSrcType;
    int type = vyq_GetFileTypeBySuffix(name);
    if (vyq_IsOn("run_as_vyqxx")) {
        if (type == VYQ_FILE_C)
            type = VYQ_FILE_CXX;
        else if (type == VYQ_FILE_C_HEADER)
            type = VYQ_FILE_CXX_HEADER;
        else if (type == VYQ_FILE_C_PREPROCESSED)
            type = VYQ_FILE_CXX_PREPROCESSED;
    }
    return type;
}

void monitor_PrimaryParseOptions(char** argv)
{
    for (char** cursor = argv + 1; *cursor; cursor++) {
        const char* word = *cursor;
        // An @file that the expansion could not read is left in place; it goes to the table's
        // "@" row, which reports it, instead of passing for an input file.
        if ((word[0] != '-' && word[0] != '@') || strcmp(word, "-") == 0) {
            int type = vyq_GetInputType(word);
            vyq_AddComponentFile(&vyq_AllFiles, word, type, type, nullptr);
            continue;
        }
        if (vyq_IsCompilerInternalOption(word))
            ui_UserError(ui_Text("unrecognized command line option \"%s\"",
                                 "нераспознанная опция командной строки \"%s\""_koi8),
                         word);
        if (!ui_ParseOptionByTable(&cursor)) scr_AddStringToList("CompilerOptions", word);
    }
}

void monitor_ParseOptions(int argc, char** argv, void (*after_first_pass)())
{
    scr_SetBoolOption(monitor_LangFlagName, 1);
    if (argc <= 1) {
        monitor_ShortHelp();
        vusko_FatalExit();
    }
    monitor_PrimaryParseOptions(argv);
    if (after_first_pass) after_first_pass();
    int mode = monitor_GetExecuteMode();
    monitor_CheckFileExist(&vyq_AllFiles);
    for (vyq_ComponentFile_r* file = vyq_AllFiles.head; file; file = file->next)
        monitor_ProcessFile(file->name, file->type, mode);
    monitor_PostProcessOptions();
    if (!monitor_IsOptCompile()) scr_SetBoolOption("use_profile", 0);
}

void vyq_ProcessPrimaryMonitorOptions()
{
    vyq_SetBaseConfig();
    monitor_sparc_ParseOptionsCPU();
    if (vyq_ProcessPrintOptions()) vusko_PlainExit();
    if (vyq_IsOn("help")) {
        scr_SetBoolOption("verbose_exec", 0);
        monitor_HelpInternal(vyq_IsOn("help_raw"));
        vusko_PlainExit();
    }
    if (vyq_IsOn("save_temps")) {
        ui_SetOptionTmpDir(".");
        ui_SetOptionFixedNameTmpFiles(1);
        ui_SetOptionSaveFixedNameTmpFiles(1);
    } else {
        ui_SetOptionTmpDir(ui_GetDefaultTmpDir(scr_GetStringOption("temp_dir")));
        ui_SetOptionFixedNameTmpFiles(0);
        ui_SetOptionSaveFixedNameTmpFiles(0);
    }
    ui_SetOptionSaveRandomNameTmpFiles(0);
    ui_SetMessageOptionNoWarnings(scr_GetBoolOptionWithDefault("no_process_warnings", 0));
    if (scr_IsOptionExists("message_width") && scr_GetIntOption("message_width") == 0)
        ui_SetMessageMaxWidth(0);
}

// ---- Consistency checks ------------------------------------------------------------------------

void monitor_PostProcessOptions()
{
    if (vyq_IsOn("whole_shared_option")) {
        if (vyq_IsOn("whole_mode"))
            ui_UserError("%s",
                         "опции -fwhole и -fwhole-shared нельзя использовать одновременно"_koi8);
        if (vyq_IsOn("pic_mode") || vyq_IsOn("link_type.shared")) {
            scr_SetBoolOption("whole_mode", 1);
            scr_SetBoolOption("whole_shared", 1);
        }
    }
    if (vyq_IsOn("whole_mode")) {
        if (!vyq_IsOn("whole_shared") &&
            (vyq_IsOn("link_type.shared") || vyq_IsOn("pic_mode") || vyq_IsOn("pie_mode")))
            ui_UserError("%s", "в режиме -fwhole нельзя использовать опции -fPIC, -fPIE, "
                               "-shared"_koi8);
        if (!vyq_IsOn("is_opt"))
            ui_UserError("%s",
                         "в режиме -fwhole требуется задать уровень оптимизаций -O1 или выше"_koi8);
    }
    if (vyq_IsOn("gen_profile") && vyq_IsOn("use_profile")) {
        if (vyq_IsOn("prof_atomic_add"))
            ui_UserError("%s", "опции -fprofile-generate-parallel и -fprofile-use нельзя "
                               "задавать одновременно"_koi8);
        ui_UserError("%s", "опции -fprofile-generate и -fprofile-use нельзя задавать "
                           "одновременно"_koi8);
    }
    const char* out = scr_GetStringOption("output_name");
    if (out && monitor_GetExecuteMode() != VYQ_EXEC_LINK &&
        vyq_AllFiles.primary - vyq_LinkerFiles.primary > 1)
        ui_UserError("%s", ui_Text("cannot specify -o with multiple files without linking",
                                   "нельзя задавать -o для нескольких файлов без компоновки"_koi8));
    if (out && strcmp(out, "/dev/null") != 0 && strcmp(out, "-") != 0) {
        for (vyq_ComponentFile_r* file = vyq_AllFiles.head; file; file = file->next)
            if (file->type != VYQ_FILE_LINKER_OPTION && ui_IsFilesTheSame(file->name, out))
                ui_UserError(ui_Text("input file \"%s\" matches the output file given by -o "
                                     "option",
                                     "входной файл \"%s\" совпадает с выходным файлом, заданным "
                                     "опцией -o"_koi8),
                             file->name);
    }
    if (vyq_IsOn("kgen_profile") && !vyq_IsOn("kernel"))
        ui_UserError("%s", "опция -fprofile-generate-kernel должна использоваться вместе с "
                           "-fkernel"_koi8);
    if (vyq_IsOn("omp")) scr_SetBoolOption("pthreads", 1);
}

// ---- Modes -------------------------------------------------------------------------------------

int monitor_GetExecuteMode()
{
    if (monitor_ExecuteMode == 0) {
        if (vyq_IsOn("cpp_mode"))
            monitor_ExecuteMode = VYQ_EXEC_PREPROCESS;
        else if (vyq_IsOn("comp_nocode_only"))
            monitor_ExecuteMode = VYQ_EXEC_SYNTAX;
        else if (vyq_IsOn("to_asm_only"))
            monitor_ExecuteMode = VYQ_EXEC_ASM;
        else if (vyq_IsOn("to_obj_only"))
            monitor_ExecuteMode = VYQ_EXEC_OBJECT;
        else
            monitor_ExecuteMode = VYQ_EXEC_LINK;
    }
    return monitor_ExecuteMode;
}

int monitor_GetPtrMode()
{
    if (monitor_PtrMode == 0) {
        const char* ptr = scr_GetStringOption("ptr");
        monitor_PtrMode = !ptr || strcmp(ptr, "32") == 0 ? 1 : 2;
    }
    return monitor_PtrMode;
}

bool monitor_IsOptCompile()
{
    if (!monitor_OptCompileKnown) {
        static const char* const keys[] = {"is_opt",  "gen_profile", "whole_mode",   "gcov_mode",
                                           "pg_mode", "omp",         "omp_simd_only"};
        monitor_OptCompile = false;
        for (const char* key : keys)
            monitor_OptCompile = monitor_OptCompile || vyq_IsOn(key);
        monitor_OptCompileKnown = true;
    }
    return monitor_OptCompile;
}

static bool vyq_StartsWith(const char* s, const char* prefix)
{
    return strncmp(s, prefix, strlen(prefix)) == 0;
}

void monitor_sparc_ParseOptionsCPU()
{
    const char* build = ui_GetTargetBuild();
    const char* cpu;
    if (vyq_StartsWith(build, "p43-tavel-"))
        cpu = "tavel";
    else if (vyq_StartsWith(build, "p43-sorin-"))
        cpu = "sorin";
    else if (vyq_StartsWith(build, "p43-sorin+-"))
        cpu = "sorin+";
    else
        ui_UserError("incorrect default cpu for target_build=%s", build);

    const char* option = "-mtune";
    const char* value = scr_GetStringOption("cpu_p43_tune");
    if (!value) {
        option = "-mcpu";
        value = scr_GetStringOption("cpu_p43_cpu");
    }
    if (value) {
        static const char* const accepted[] = {"v8",    "v9",    "ultrasparc", "ultrasparc3",
                                               "tavel", "sorin", "sorin+"};
        bool known = strcmp(value, "native") == 0;
        for (const char* a : accepted)
            if (strcmp(value, a) == 0) {
                cpu = a;
                known = true;
            }
        if (!known)
            ui_ErrorIncorrectArgument(
                option, "native, v8, v9, ultrasparc, ultrasparc3, tavel, sorin, sorin+");
        if (strcmp(cpu, "v8") == 0 || strcmp(cpu, "v9") == 0 || strcmp(cpu, "ultrasparc") == 0)
            cpu = "ultrasparc3";
    }
    scr_SetStringOption("cpu_internal", cpu);
}

// ---- Parser routines ---------------------------------------------------------------------------

void vyq_ParseW(const char* option, const char* argument)
{
    char target = option[2];
    const char* list = nullptr;
    bool linker_words = false;
    switch (target) {
    case 'a':
        list = "AsmOptions";
        break;
    case 'c':
    case 'p':
        list = "CompilerOptions";
        break;
    case 'l':
        if (option[3] == '2')
            list = "Linker2Options_Independent";
        else
            linker_words = true;
        break;
    default:
        VYQ_ICE("-W option for an unknown tool letter");
    }
    buff_Buffer_t* piece = vyq_ScratchBuffer;
    for (const char* p = argument;;) {
        const char* comma = strchr(p, ',');
        int len = comma ? (int)(comma - p) : (int)strlen(p);
        buff_SetLength(piece, 0);
        buff_PutSubString(piece, p, len);
        const char* word = buff_GetStrUnsafe(piece);
        if (linker_words) {
            vyq_AddComponentFile(&vyq_AllFiles, word, VYQ_FILE_LINKER_OPTION,
                                 VYQ_FILE_LINKER_OPTION, nullptr);
        } else {
            scr_AddStringToList(list, word);
            // -MD and -MMD name their output with the next piece, which the compiler proper
            // only takes after -MF.
            if (target != 'a' && target != 'l' &&
                (strcmp(word, "-MD") == 0 || strcmp(word, "-MMD") == 0))
                scr_AddStringToList(list, "-MF");
        }
        if (!comma) break;
        p = comma + 1;
    }
}

void vyq_ParseXlinker(const char*, const char* argument)
{
    vyq_AddComponentFile(&vyq_AllFiles, argument, VYQ_FILE_LINKER_OPTION, VYQ_FILE_LINKER_OPTION,
                         nullptr);
}

void vyq_ParseLibS(const char* option, const char* argument)
{
    vyq_AddComponentFile(&vyq_AllFiles, option, VYQ_FILE_LIBRARY, VYQ_FILE_LIBRARY, nullptr);
    vyq_AddComponentFile(&vyq_AllFiles, argument, VYQ_FILE_LIBRARY, VYQ_FILE_LIBRARY, nullptr);
}

void vyq_ParseLibI(const char* option, const char* argument)
{
    char* word = ui_MallocSprintf("%s%s", option, argument);
    vyq_AddComponentFile(&vyq_AllFiles, word, VYQ_FILE_LIBRARY, VYQ_FILE_LIBRARY, nullptr);
}

void vyq_ParseX(const char* option, const char* argument)
{
    monitor_CurrentSrcType =
        strcmp(argument, "none") == 0 ? 0 : vyq_GetFileTypeByLangName(argument, option);
}

void vyq_ParseGCCVersion(const char* option, const char* argument)
{
    ui_SetGCCVersion(option, argument);
    scr_AddStringToList("CompilerOptions", option);
    scr_AddStringToList("CompilerOptions", argument);
}

void vyq_ParseFatal(const char*, const char* argument)
{
    // The expansion of @file arguments leaves a file it cannot read in place; say so plainly.
    const char* text =
        ui_Text("cannot read options file \"%s\"", "не удаётся прочитать файл опций \"%s\""_koi8);
    FILE* f = fopen(argument, "r");
    if (!f) ui_UserErrorWithErrno(errno, text, argument);
    fclose(f);
    ui_UserError(text, argument);
}

void vyq_ParseSanitizeImpl(const char* option, const char* names, bool enable)
{
    static const char* const ignored[] = {
        "float-divide-by-zero",
        "function",
        "undefined",
        "vptr",
        "shift",
        "alignment",
        "bool",
        "builtin",
        "bounds",
        "array-bounds",
        "local-bounds",
        "enum",
        "float-cast-overflow",
        "implicit-unsigned-integer-truncation",
        "implicit-signed-integer-truncation",
        "implicit-integer-sign-change",
        "integer-divide-by-zero",
        "nonnull-attribute",
        "null",
        "nullability-arg",
        "nullability-assign",
        "nullability-return",
        "objc-cast",
        "object-size",
        "pointer-overflow",
        "return",
        "returns-nonnull-attribute",
        "shift-base",
        "shift-exponent",
        "unsigned-shift-base",
        "signed-integer-overflow",
        "unreachable",
        "unsigned-integer-overflow",
        "vla-bound",
        "undefined-trap",
        "implicit-integer-truncation",
        "implicit-integer-arithmetic-value-change",
        "implicit-conversion",
        "integer",
        "nullability",
    };
    const char* list = ui_SplitStringToTmpList(option, names, ',');
    for (list_Unit_r* u = scr_GetFirstListUnit(list); u; u = u->prev) {
        const char* name = scr_GetListUnitString(u);
        if (strcmp(name, "all") == 0) {
            if (enable)
                ui_UserError("%s", ui_Text("cannot swich on all sanitizers at the same time",
                                           "нельзя включить все санитайзеры одновременно"_koi8));
            scr_SetBoolOption("address_sanitizer", 0);
            scr_SetBoolOption("leak_sanitizer", 0);
            scr_SetBoolOption("memory_sanitizer", 0);
            continue;
        }
        bool known = false;
        for (const char* i : ignored)
            if (strcmp(name, i) == 0) known = true;
        if (!known) ui_ErrorIncorrectArgument(option, "address, leak, memory, all");
    }
    ui_FinishSplitString(list);
}

void vyq_ParseSanitize(const char* option, const char* argument)
{
    vyq_ParseSanitizeImpl(option, argument, true);
}

void vyq_ParseNoSanitize(const char* option, const char* argument)
{
    vyq_ParseSanitizeImpl(option, argument, false);
}

// ---- Help --------------------------------------------------------------------------------------

void monitor_ShortHelp()
{
    const char* prog = ui_GetProgName();
    ui_UserMessage(ui_Text("Usage: %s [options] files\n", "Использование: %s [опции] файлы\n"_koi8),
                   prog);
    ui_UserMessage(ui_Text("Run \"%s --help\" for more information\n",
                           "Для получения подробной информации запустите \"%s --help\"\n"_koi8),
                   prog);
}

void monitor_HelpInternal(bool raw)
{
    static const char component[] = "frimo";
    if (!raw)
        ui_UserMessage("Использование: %s [опции] [файлы] [опции] [файлы] ...\n"_koi8,
                       ui_GetProgName());
    const char* path = ui_FindComponent(component, monitor_GetExecFileSearchPrefixes(), true, true);
    // A copy found in the current directory only is not the installation's compiler proper.
    bool under_prefix = strcmp(path, component) != 0 &&
                        !(path[0] == '.' && path[1] == '/' && strcmp(path + 2, component) == 0);
    bool failed = !under_prefix;
    for (const char* group = "1Ww2S3E"; *group; group++) {
        char letter[2] = {*group, 0};
        ui_PrintOptionsHelp(letter, raw);
        if (!under_prefix) continue;
        vyq_Component_r args;
        vyq_InitComponent(&args);
        vyq_AddComponentOption(&args,
                               ui_MallocSprintf(raw ? "--help-raw=%c" : "--help=%c", *group));
        if (monitor_RunComponent(path, &args, nullptr, false, nullptr) != 0) failed = true;
        vyq_DoneComponent(&args);
    }
    if (failed)
        ui_UserError("в процессе печати помощи не удалось найти компоненту %s или возникли "
                     "проблемы с её запуском, печать выведена не полностью"_koi8,
                     component);
}
