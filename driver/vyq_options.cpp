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
#include "support/mem_manager.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_options.h"
#include "support/ui_real.h"
#include "support/ui_tmp.h"
#include "support/vusko_message.h"

// clang-format off
const ui_OptDescr_t vyq_OptDescrs[VYQ_OPT_DESCRS_COUNT] = {
    {"#", 0, nullptr, '1', "\xf0\xc5\xde\xc1\xd4\xd8 \xd0\xcf\xcd\xcf\xdd\xc9" /* Печать помощи */},
    {"--help", '-', "b:+help,b:-help_raw", '1', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xcf\xd0\xc9\xd3\xc1\xce\xc9\xc5 \xcf\xd0\xc3\xc9\xca" /* |напечатать описание опций */},
    {"--help-raw", '-', "b:+help,b:+help_raw", '1', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xcf\xd0\xc9\xd3\xc1\xce\xc9\xc5 \xcf\xd0\xc3\xc9\xca \xd7 \xd2\xc1\xda\xcd\xc5\xde\xc5\xce\xce\xcf\xcd \xd7\xc9\xc4\xc5" /* |напечатать описание опций в размеченном виде */},
    {"-undef", '-', "D:CompilerOptions", 0, nullptr},

    {"#", 0, nullptr, '1', "\xf5\xd0\xd2\xc1\xd7\xcc\xc5\xce\xc9\xc5 \xcb\xcf\xcd\xd0\xc9\xcc\xd1\xc3\xc9\xc5\xca" /* Управление компиляцией */},
    {"-c", '-', "b:+to_obj_only", '1', "|\xcb\xcf\xcd\xd0\xc9\xcc\xc9\xd2\xcf\xd7\xc1\xd4\xd8 \xc9 \xc1\xd3\xd3\xc5\xcd\xc2\xcc\xc9\xd2\xcf\xd7\xc1\xd4\xd8, \xce\xc5 \xd7\xd9\xd0\xcf\xcc\xce\xd1\xd1 \xcb\xcf\xcd\xd0\xcf\xce\xcf\xd7\xcb\xd5" /* |компилировать и ассемблировать, не выполняя компоновку */},
    {"-S", '-', "b:+to_asm_only", '1', "|\xcb\xcf\xcd\xd0\xc9\xcc\xc9\xd2\xcf\xd7\xc1\xd4\xd8, \xce\xc5 \xd7\xd9\xd0\xcf\xcc\xce\xd1\xd1 \xc1\xd3\xd3\xc5\xcd\xc2\xcc\xc9\xd2\xcf\xd7\xc1\xce\xc9\xc5" /* |компилировать, не выполняя ассемблирование */},
    {"-o", 's', "s:output_name", '1', "<file> (-o <file>)|\xda\xc1\xd0\xc9\xd3\xc1\xd4\xd8 \xd2\xc5\xda\xd5\xcc\xd8\xd4\xc1\xd4 \xd7 \xc6\xc1\xca\xcc <file>" /* <file> (-o <file>)|записать результат в файл <file> */},
    {"-o", 'i', "s:output_name", 0, nullptr},
    {"-v", '-', "b:+verbose,b:+verbose_exec", '1', " (--verbose)|\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xda\xc1\xd0\xd5\xd3\xcb\xc1\xc5\xcd\xd9\xc5 \xcb\xcf\xcd\xc1\xce\xc4\xd9 \xc9 \xd7\xc5\xd2\xd3\xc9\xc9 \xcb\xcf\xcd\xd0\xcf\xce\xc5\xce\xd4" /*  (--verbose)|печатать запускаемые команды и версии компонент */},
    {"--verbose", '-', "E:-v", 0, nullptr},
    {"-vs", '-', "b:-verbose,b:+verbose_exec", '1', "|\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd4\xcf\xcc\xd8\xcb\xcf \xda\xc1\xd0\xd5\xd3\xcb\xc1\xc5\xcd\xd9\xc5 \xcb\xcf\xcd\xc1\xce\xc4\xd9" /* |печатать только запускаемые команды */},
    {"--tempdir", 's', "s:temp_dir,D:CompilerOptions", '1', " <dir>|\xcb\xc1\xd4\xc1\xcc\xcf\xc7 \xc4\xcc\xd1 \xd7\xd2\xc5\xcd\xc5\xce\xce\xd9\xc8 \xc6\xc1\xca\xcc\xcf\xd7" /*  <dir>|каталог для временных файлов */},
    {"-save-temps", '-', "b:+save_temps,D:CompilerOptions", '1', "|\xd3\xcf\xc8\xd2\xc1\xce\xd1\xd4\xd8 \xd0\xd2\xcf\xcd\xc5\xd6\xd5\xd4\xcf\xde\xce\xd9\xc5 \xc6\xc1\xca\xcc\xd9 \xd7 \xd4\xc5\xcb\xd5\xdd\xc5\xcd \xcb\xc1\xd4\xc1\xcc\xcf\xc7\xc5" /* |сохранять промежуточные файлы в текущем каталоге */},
    {"-pthread", '-', "b:+pthreads", '1', " (-pthread)|\xd0\xcf\xc4\xc4\xc5\xd2\xd6\xcb\xc1 \xcd\xce\xcf\xc7\xcf\xd0\xcf\xd4\xcf\xde\xce\xcf\xd3\xd4\xc9 (\xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xc1 pthread)" /*  (-pthread)|поддержка многопоточности (библиотека pthread) */},
    {"-pipe", '-', "-", 0, nullptr},
    {"--pipe", '-', "-", 0, nullptr},
    {"-ww", '-', "D:CompilerOptions,b:+no_process_warnings", '1', "|\xce\xc5 \xd7\xd9\xc4\xc1\xd7\xc1\xd4\xd8 \xd0\xd2\xc5\xc4\xd5\xd0\xd2\xc5\xd6\xc4\xc5\xce\xc9\xd1" /* |не выдавать предупреждения */},

    {"#", 0, nullptr, '1', "\xe3\xc5\xcc\xc5\xd7\xcf\xca \xd2\xc5\xd6\xc9\xcd" /* Целевой режим */},
    {"-mtune=", 'i', "s:cpu_p43_tune", '1', "<cpu>|\xce\xc1\xd3\xd4\xd2\xcf\xc9\xd4\xd8 \xcb\xcf\xc4 \xce\xc1 \xd0\xd2\xcf\xc3\xc5\xd3\xd3\xcf\xd2 <cpu>" /* <cpu>|настроить код на процессор <cpu> */},
    {"-mcpu=", 'i', "s:cpu_p43_cpu", '1', "<cpu>|\xc7\xc5\xce\xc5\xd2\xc9\xd2\xcf\xd7\xc1\xd4\xd8 \xcb\xcf\xc4 \xc4\xcc\xd1 \xd0\xd2\xcf\xc3\xc5\xd3\xd3\xcf\xd2\xc1 <cpu>" /* <cpu>|генерировать код для процессора <cpu> */},
    {"-m32", '-', "s:ptr=32", '1', "|32-\xd2\xc1\xda\xd2\xd1\xc4\xce\xd9\xca \xd2\xc5\xd6\xc9\xcd" /* |32-разрядный режим */},
    {"-m64", '-', "s:ptr=64", '1', "|64-\xd2\xc1\xda\xd2\xd1\xc4\xce\xd9\xca \xd2\xc5\xd6\xc9\xcd" /* |64-разрядный режим */},
    {"-fpermit-unaligned-ldd-std", '-', "b:+unaligned", '1', "|\xd2\xc1\xda\xd2\xc5\xdb\xc9\xd4\xd8 \xce\xc5\xd7\xd9\xd2\xcf\xd7\xce\xc5\xce\xce\xd9\xc5 \xcf\xc2\xd2\xc1\xdd\xc5\xce\xc9\xd1 \xcb\xcf\xcd\xc1\xce\xc4\xc1\xcd\xc9 ldd \xc9 std" /* |разрешить невыровненные обращения командами ldd и std */},

    {"#", 0, nullptr, '3', "\xf2\xc1\xd3\xdb\xc9\xd2\xc5\xce\xce\xcf\xc5 \xd5\xd0\xd2\xc1\xd7\xcc\xc5\xce\xc9\xc5" /* Расширенное управление */},
    {"-B", 's', "S:prefixes_B", '3', "<prefix> (-B <prefix>)|\xc4\xcf\xc2\xc1\xd7\xc9\xd4\xd8 \xd0\xd2\xc5\xc6\xc9\xcb\xd3 \xd0\xcf\xc9\xd3\xcb\xc1 \xcb\xcf\xcd\xd0\xcf\xce\xc5\xce\xd4, \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb \xc9 \xda\xc1\xc7\xcf\xcc\xcf\xd7\xcf\xde\xce\xd9\xc8 \xc6\xc1\xca\xcc\xcf\xd7" /* <prefix> (-B <prefix>)|добавить префикс поиска компонент, библиотек и заголовочных файлов */},
    {"-B", 'i', "S:prefixes_B", 0, nullptr},
    {"-Wa,", 'I', vyq_ParseW, '3', "<opt1>,<opt2>...|\xd0\xc5\xd2\xc5\xc4\xc1\xd4\xd8 \xcf\xd0\xc3\xc9\xc9 \xc1\xd3\xd3\xc5\xcd\xc2\xcc\xc5\xd2\xd5" /* <opt1>,<opt2>...|передать опции ассемблеру */},
    {"-Wc,", 'I', vyq_ParseW, '3', "<opt1>,<opt2>...|\xd0\xc5\xd2\xc5\xc4\xc1\xd4\xd8 \xcf\xd0\xc3\xc9\xc9 \xcb\xcf\xcd\xd0\xc9\xcc\xd1\xd4\xcf\xd2\xd5" /* <opt1>,<opt2>...|передать опции компилятору */},
    {"-Wl,", 'I', vyq_ParseW, '3', "<opt1>,<opt2>...|\xd0\xc5\xd2\xc5\xc4\xc1\xd4\xd8 \xcf\xd0\xc3\xc9\xc9 \xcb\xcf\xcd\xd0\xcf\xce\xcf\xd7\xdd\xc9\xcb\xd5" /* <opt1>,<opt2>...|передать опции компоновщику */},
    {"-Wl2,", 'I', vyq_ParseW, '3', "<opt1>,<opt2>...|\xd0\xc5\xd2\xc5\xc4\xc1\xd4\xd8 \xcf\xd0\xc3\xc9\xc9 \xd7 \xcb\xcf\xce\xc5\xc3 \xcb\xcf\xcd\xc1\xce\xc4\xce\xcf\xca \xd3\xd4\xd2\xcf\xcb\xc9 \xcb\xcf\xcd\xd0\xcf\xce\xcf\xd7\xdd\xc9\xcb\xc1" /* <opt1>,<opt2>...|передать опции в конец командной строки компоновщика */},
    {"-Wp,", 'I', vyq_ParseW, '3', "<opt1>,<opt2>...|\xd0\xc5\xd2\xc5\xc4\xc1\xd4\xd8 \xcf\xd0\xc3\xc9\xc9 \xd0\xd2\xc5\xd0\xd2\xcf\xc3\xc5\xd3\xd3\xcf\xd2\xd5" /* <opt1>,<opt2>...|передать опции препроцессору */},
    {"-Xlinker", 'S', vyq_ParseXlinker, '3', " <opt1>,<opt2>...|\xd0\xc5\xd2\xc5\xc4\xc1\xd4\xd8 \xcf\xd0\xc3\xc9\xc0 \xcb\xcf\xcd\xd0\xcf\xce\xcf\xd7\xdd\xc9\xcb\xd5" /*  <opt1>,<opt2>...|передать опцию компоновщику */},
    {"-x", 'S', vyq_ParseX, '3', "<lang> (-x <lang>)|\xda\xc1\xc4\xc1\xd4\xd8 \xd1\xda\xd9\xcb \xd0\xcf\xd3\xcc\xc5\xc4\xd5\xc0\xdd\xc9\xc8 \xd7\xc8\xcf\xc4\xce\xd9\xc8 \xc6\xc1\xca\xcc\xcf\xd7 (none - \xd0\xcf \xd3\xd5\xc6\xc6\xc9\xcb\xd3\xd5)" /* <lang> (-x <lang>)|задать язык последующих входных файлов (none - по суффиксу) */},
    {"-x", 'I', vyq_ParseX, 0, nullptr},
    {"@", 'I', vyq_ParseFatal, '3', "<file>|\xd0\xd2\xcf\xde\xc9\xd4\xc1\xd4\xd8 \xcf\xd0\xc3\xc9\xc9 \xc9\xda \xc6\xc1\xca\xcc\xc1 <file>" /* <file>|прочитать опции из файла <file> */},

    {"#", 0, nullptr, '3', "\xeb\xcf\xcd\xd0\xcf\xce\xcf\xd7\xcb\xc1" /* Компоновка */},
    {"-static", '-', "b:+link_type.static", '3', " (-dynamic)|\xd3\xd4\xc1\xd4\xc9\xde\xc5\xd3\xcb\xc1\xd1 \xcb\xcf\xcd\xd0\xcf\xce\xcf\xd7\xcb\xc1 (-dynamic - \xc4\xc9\xce\xc1\xcd\xc9\xde\xc5\xd3\xcb\xc1\xd1)" /*  (-dynamic)|статическая компоновка (-dynamic - динамическая) */},
    {"-dynamic", '-', "b:-link_type.static", 0, nullptr},
    {"-L", 's', "D:LinkerOptions_UserPaths", '3', "<dir> (-L <dir>)|\xc4\xcf\xc2\xc1\xd7\xc9\xd4\xd8 \xcb\xc1\xd4\xc1\xcc\xcf\xc7 \xd0\xcf\xc9\xd3\xcb\xc1 \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb" /* <dir> (-L <dir>)|добавить каталог поиска библиотек */},
    {"-L", 'i', "D:LinkerOptions_UserPaths", 0, nullptr},
    {"-l", 'S', vyq_ParseLibS, '3', "<name> (-l <name>)|\xd0\xcf\xc4\xcb\xcc\xc0\xde\xc9\xd4\xd8 \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xd5 lib<name>" /* <name> (-l <name>)|подключить библиотеку lib<name> */},
    {"-l", 'I', vyq_ParseLibI, 0, nullptr},
    {"-nodefaultlibs", '-', "b:+link.no_defaultlibs", '3', "|\xce\xc5 \xd0\xcf\xc4\xcb\xcc\xc0\xde\xc1\xd4\xd8 \xd3\xd4\xc1\xce\xc4\xc1\xd2\xd4\xce\xd9\xc5 \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xc9" /* |не подключать стандартные библиотеки */},
    {"-nostartfiles", '-', "b:+link.no_startfiles", '3', "|\xce\xc5 \xd0\xcf\xc4\xcb\xcc\xc0\xde\xc1\xd4\xd8 \xd3\xd4\xc1\xd2\xd4\xcf\xd7\xd9\xc5 \xc6\xc1\xca\xcc\xd9" /* |не подключать стартовые файлы */},
    {"-nostdlib", '-', "b:+link.no_stdlib", '3', "|\xce\xc5 \xd0\xcf\xc4\xcb\xcc\xc0\xde\xc1\xd4\xd8 \xd3\xd4\xc1\xce\xc4\xc1\xd2\xd4\xce\xd9\xc5 \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xc9 \xc9 \xd3\xd4\xc1\xd2\xd4\xcf\xd7\xd9\xc5 \xc6\xc1\xca\xcc\xd9" /* |не подключать стандартные библиотеки и стартовые файлы */},
    {"-pie", '-', "b:-link_type.shared,b:-link_type.no_pie,b:+link_type.pie,b:-link_type.static_pie", '3', " (-no-pie)|\xd3\xcf\xda\xc4\xc1\xd4\xd8 \xd0\xcf\xda\xc9\xc3\xc9\xcf\xce\xce\xcf-\xce\xc5\xda\xc1\xd7\xc9\xd3\xc9\xcd\xd9\xca \xc9\xd3\xd0\xcf\xcc\xce\xd1\xc5\xcd\xd9\xca \xc6\xc1\xca\xcc (-no-pie - \xce\xc5 \xd3\xcf\xda\xc4\xc1\xd7\xc1\xd4\xd8)" /*  (-no-pie)|создать позиционно-независимый исполняемый файл (-no-pie - не создавать) */},
    {"-no-pie", '-', "b:-link_type.shared,b:+link_type.no_pie,b:-link_type.pie,b:-link_type.static_pie", 0, nullptr},
    {"-r", '-', "b:+link_type.relocatable", '3', "|\xd3\xcf\xda\xc4\xc1\xd4\xd8 \xd0\xc5\xd2\xc5\xcd\xc5\xdd\xc1\xc5\xcd\xd9\xca \xcf\xc2\xdf\xc5\xcb\xd4\xce\xd9\xca \xc6\xc1\xca\xcc" /* |создать перемещаемый объектный файл */},
    {"-rdynamic", '-', "b:+export_dynamic", '3', "|\xd0\xcf\xcd\xc5\xd3\xd4\xc9\xd4\xd8 \xd7\xd3\xc5 \xc7\xcc\xcf\xc2\xc1\xcc\xd8\xce\xd9\xc5 \xd3\xc9\xcd\xd7\xcf\xcc\xd9 \xd7 \xc4\xc9\xce\xc1\xcd\xc9\xde\xc5\xd3\xcb\xd5\xc0 \xd4\xc1\xc2\xcc\xc9\xc3\xd5 \xd3\xc9\xcd\xd7\xcf\xcc\xcf\xd7" /* |поместить все глобальные символы в динамическую таблицу символов */},
    {"-shared", '-', "b:+link_type.shared,b:-link_type.no_pie,b:-link_type.pie,b:-link_type.static_pie", '3', "|\xd3\xcf\xda\xc4\xc1\xd4\xd8 \xd2\xc1\xda\xc4\xc5\xcc\xd1\xc5\xcd\xd5\xc0 \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xd5" /* |создать разделяемую библиотеку */},
    {"--shared", '-', "E:-shared", 0, nullptr},
    {"-shared-libgcc", '-', "b:+shared_libgcc", '3', "|\xc9\xd3\xd0\xcf\xcc\xd8\xda\xcf\xd7\xc1\xd4\xd8 \xd2\xc1\xda\xc4\xc5\xcc\xd1\xc5\xcd\xd5\xc0 \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xd5 libgcc" /* |использовать разделяемую библиотеку libgcc */},
    {"-static-libgcc", '-', "b:+static_libgcc", '3', "|\xc9\xd3\xd0\xcf\xcc\xd8\xda\xcf\xd7\xc1\xd4\xd8 \xd3\xd4\xc1\xd4\xc9\xde\xc5\xd3\xcb\xd5\xc0 \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xd5 libgcc" /* |использовать статическую библиотеку libgcc */},
    {"-static-libstdc++", '-', "b:+static_libstdcxx", '3', "|\xc9\xd3\xd0\xcf\xcc\xd8\xda\xcf\xd7\xc1\xd4\xd8 \xd3\xd4\xc1\xd4\xc9\xde\xc5\xd3\xcb\xd5\xc0 \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xd5 libstdc++" /* |использовать статическую библиотеку libstdc++ */},
    {"-static-libgfortran", '-', "b:+static_libgfortran", '3', "|\xc9\xd3\xd0\xcf\xcc\xd8\xda\xcf\xd7\xc1\xd4\xd8 \xd3\xd4\xc1\xd4\xc9\xde\xc5\xd3\xcb\xd5\xc0 \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xd5 libgfortran" /* |использовать статическую библиотеку libgfortran */},
    {"-symbolic", '-', "S:LinkerOptions_Independent=-Bsymbolic", '3', "|\xd3\xd7\xd1\xda\xd9\xd7\xc1\xd4\xd8 \xc7\xcc\xcf\xc2\xc1\xcc\xd8\xce\xd9\xc5 \xd3\xd3\xd9\xcc\xcb\xc9 \xd7\xce\xd5\xd4\xd2\xc9 \xd2\xc1\xda\xc4\xc5\xcc\xd1\xc5\xcd\xcf\xca \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xc9" /* |связывать глобальные ссылки внутри разделяемой библиотеки */},

    {"#", 0, nullptr, '3', "\xef\xd0\xc3\xc9\xc9, \xd0\xc5\xd2\xc5\xc4\xc1\xd7\xc1\xc5\xcd\xd9\xc5 \xcb\xcf\xcd\xd0\xcf\xce\xcf\xd7\xdd\xc9\xcb\xd5" /* Опции, передаваемые компоновщику */},
    {"-e", 's', "D:LinkerOptions_Independent", '3', "<entry> (-e <entry>)|\xda\xc1\xc4\xc1\xd4\xd8 \xd4\xcf\xde\xcb\xd5 \xd7\xc8\xcf\xc4\xc1 \xd0\xd2\xcf\xc7\xd2\xc1\xcd\xcd\xd9" /* <entry> (-e <entry>)|задать точку входа программы */},
    {"-e", 'i', "D:LinkerOptions_Independent", 0, nullptr},
    {"-h", 's', "D:LinkerOptions_Independent", '3', "<soname> (-h <soname>)|\xda\xc1\xc4\xc1\xd4\xd8 \xc9\xcd\xd1 \xd2\xc1\xda\xc4\xc5\xcc\xd1\xc5\xcd\xcf\xca \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xc9" /* <soname> (-h <soname>)|задать имя разделяемой библиотеки */},
    {"-h", 'i', "D:LinkerOptions_Independent", 0, nullptr},
    {"-u", 's', "D:LinkerOptions_Independent", '3', "<symname> (-u <symname>)|\xd3\xde\xc9\xd4\xc1\xd4\xd8 \xd3\xc9\xcd\xd7\xcf\xcc <symname> \xce\xc5\xcf\xd0\xd2\xc5\xc4\xc5\xcc\xa3\xce\xce\xd9\xcd" /* <symname> (-u <symname>)|считать символ <symname> неопределённым */},
    {"-u", 'i', "D:LinkerOptions_Independent", 0, nullptr},
    {"-z", 's', "D:LinkerOptions_Independent", '3', "<keyword> (-z <keyword>)|\xd0\xc5\xd2\xc5\xc4\xc1\xd4\xd8 \xcb\xcf\xcd\xd0\xcf\xce\xcf\xd7\xdd\xc9\xcb\xd5 \xcb\xcc\xc0\xde\xc5\xd7\xcf\xc5 \xd3\xcc\xcf\xd7\xcf <keyword>" /* <keyword> (-z <keyword>)|передать компоновщику ключевое слово <keyword> */},
    {"-z", 'i', "D:LinkerOptions_Independent", 0, nullptr},
    {"-R", 's', "D:LinkerOptions_UserPaths", '3', "<path> (-R <path>)|\xc4\xcf\xc2\xc1\xd7\xc9\xd4\xd8 \xcb\xc1\xd4\xc1\xcc\xcf\xc7 \xd0\xcf\xc9\xd3\xcb\xc1 \xd2\xc1\xda\xc4\xc5\xcc\xd1\xc5\xcd\xd9\xc8 \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb \xd0\xd2\xc9 \xc9\xd3\xd0\xcf\xcc\xce\xc5\xce\xc9\xc9" /* <path> (-R <path>)|добавить каталог поиска разделяемых библиотек при исполнении */},
    {"-R", 'i', "D:LinkerOptions_UserPaths", 0, nullptr},
    {"-s", '-', "D:LinkerOptions_Independent", '3', ""},
    {"-T", 's', "D:LinkerOptions_Finish", '3', "<script> (-T <script>)|\xc9\xd3\xd0\xcf\xcc\xd8\xda\xcf\xd7\xc1\xd4\xd8 \xd3\xc3\xc5\xce\xc1\xd2\xc9\xca \xcb\xcf\xcd\xd0\xcf\xce\xcf\xd7\xcb\xc9 <script>" /* <script> (-T <script>)|использовать сценарий компоновки <script> */},
    {"-T", 'i', "D:LinkerOptions_Finish", 0, nullptr},

    {"#", 0, nullptr, '3', "\xf0\xc5\xde\xc1\xd4\xd8 \xc9 \xce\xc1\xd3\xd4\xd2\xcf\xca\xcb\xc1 \xcb\xcf\xce\xc6\xc9\xc7\xd5\xd2\xc1\xc3\xc9\xc9" /* Печать и настройка конфигурации */},
    {"--version", '-', "b:+version_gnu", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd7\xc5\xd2\xd3\xc9\xc0 \xcb\xcf\xcd\xd0\xc9\xcc\xd1\xd4\xcf\xd2\xc1" /* |напечатать версию компилятора */},
    {"-dumpmachine", '-', "b:+dumpmachine", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xc9\xcd\xd1 \xc3\xc5\xcc\xc5\xd7\xcf\xca \xcd\xc1\xdb\xc9\xce\xd9" /* |напечатать имя целевой машины */},
    {"-dumpversion", '-', "b:+dumpversion", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd7\xc5\xd2\xd3\xc9\xc0 \xd3\xcf\xd7\xcd\xc5\xd3\xd4\xc9\xcd\xcf\xd3\xd4\xc9 \xd3 GCC" /* |напечатать версию совместимости с GCC */},
    {"-print-multiarch", '-', "b:+print_multiarch", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xc9\xcd\xd1 \xc3\xc5\xcc\xc5\xd7\xcf\xca \xc1\xd2\xc8\xc9\xd4\xc5\xcb\xd4\xd5\xd2\xd9 (multiarch)" /* |напечатать имя целевой архитектуры (multiarch) */},
    {"-print-file-name=", 'i', "s:print_file_name", '3', "<lib>|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd0\xcf\xcc\xce\xd9\xca \xd0\xd5\xd4\xd8 \xcb \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xc5 <lib>" /* <lib>|напечатать полный путь к библиотеке <lib> */},
    {"-print-prog-name=", 'i', "s:print_prog_name", '3', "<prog>|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd0\xcf\xcc\xce\xd9\xca \xd0\xd5\xd4\xd8 \xcb \xcb\xcf\xcd\xd0\xcf\xce\xc5\xce\xd4\xc5 <prog>" /* <prog>|напечатать полный путь к компоненте <prog> */},
    {"-print-search-dirs", '-', "b:+print_search_dirs", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd0\xd5\xd4\xc9 \xd0\xcf\xc9\xd3\xcb\xc1 \xcb\xcf\xcd\xd0\xcf\xce\xc5\xce\xd4 \xc9 \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb" /* |напечатать пути поиска компонент и библиотек */},
    {"-print-libgcc-file-name", '-', "b:+print_libgcc", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd0\xd5\xd4\xd8 \xcb \xc2\xc9\xc2\xcc\xc9\xcf\xd4\xc5\xcb\xc5 libgcc" /* |напечатать путь к библиотеке libgcc */},
    {"--print-multiarch", '-', "b:+print_multiarch", 0, nullptr},
    {"--print-file-name=", 'i', "s:print_file_name", 0, nullptr},
    {"--print-file-name", 's', "s:print_file_name", 0, nullptr},
    {"--print-prog-name=", 'i', "s:print_prog_name", 0, nullptr},
    {"--print-prog-name", 's', "s:print_prog_name", 0, nullptr},
    {"--print-search-dirs", '-', "E:-print-search-dirs", 0, nullptr},
    {"-print-version", '-', "E:-print-config=version", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd7\xc5\xd2\xd3\xc9\xc0 \xd7\xd9\xd0\xd5\xd3\xcb\xc1 \xcb\xcf\xcd\xd0\xc9\xcc\xd1\xd4\xcf\xd2\xc1" /* |напечатать версию выпуска компилятора */},
    {"-set-target-build", 's', "s:set_target_build", '3', " <target-build>|\xda\xc1\xc4\xc1\xd4\xd8 \xc3\xc5\xcc\xc5\xd7\xd5\xc0 \xd3\xc2\xcf\xd2\xcb\xd5" /*  <target-build>|задать целевую сборку */},
    {"-print-home-dir", '-', "E:-print-config=home-dir", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xc4\xcf\xcd\xc1\xdb\xce\xc9\xca \xcb\xc1\xd4\xc1\xcc\xcf\xc7 \xcb\xcf\xcd\xd0\xc9\xcc\xd1\xd4\xcf\xd2\xc1" /* |напечатать домашний каталог компилятора */},
    {"-set-home-dir", 's', "s:set_home_dir", '3', " <dir>|\xda\xc1\xc4\xc1\xd4\xd8 \xc4\xcf\xcd\xc1\xdb\xce\xc9\xca \xcb\xc1\xd4\xc1\xcc\xcf\xc7 \xcb\xcf\xcd\xd0\xc9\xcc\xd1\xd4\xcf\xd2\xc1" /*  <dir>|задать домашний каталог компилятора */},
    {"-print-binutils-dir", '-', "E:-print-config=binutils-dir", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xcb\xc1\xd4\xc1\xcc\xcf\xc7 binutils" /* |напечатать каталог binutils */},
    {"-set-binutils-dir", 's', "s:set_binutils_dir", '3', " <dir>|\xda\xc1\xc4\xc1\xd4\xd8 \xcb\xc1\xd4\xc1\xcc\xcf\xc7 binutils" /*  <dir>|задать каталог binutils */},
    {"--sysroot", 's', "s:set_sysroot", '3', " <dir> (--sysroot=<dir>)|\xda\xc1\xc4\xc1\xd4\xd8 \xcb\xcf\xd2\xce\xc5\xd7\xcf\xca \xcb\xc1\xd4\xc1\xcc\xcf\xc7 \xc3\xc5\xcc\xc5\xd7\xcf\xca \xc6\xc1\xca\xcc\xcf\xd7\xcf\xca \xd3\xc9\xd3\xd4\xc5\xcd\xd9" /*  <dir> (--sysroot=<dir>)|задать корневой каталог целевой файловой системы */},
    {"--sysroot=", 'i', "s:set_sysroot", 0, nullptr},
    {"-print-sysroot", '-', "E:-print-config=fs-dir", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xcb\xcf\xd2\xce\xc5\xd7\xcf\xca \xcb\xc1\xd4\xc1\xcc\xcf\xc7 \xc3\xc5\xcc\xc5\xd7\xcf\xca \xc6\xc1\xca\xcc\xcf\xd7\xcf\xca \xd3\xc9\xd3\xd4\xc5\xcd\xd9" /* |напечатать корневой каталог целевой файловой системы */},
    {"-isysroot", 's', "s:set_isysroot", '3', " <dir> (-isysroot=<dir>)|\xda\xc1\xc4\xc1\xd4\xd8 \xcb\xcf\xd2\xce\xc5\xd7\xcf\xca \xcb\xc1\xd4\xc1\xcc\xcf\xc7 \xc4\xcc\xd1 \xd0\xcf\xc9\xd3\xcb\xc1 \xda\xc1\xc7\xcf\xcc\xcf\xd7\xcf\xde\xce\xd9\xc8 \xc6\xc1\xca\xcc\xcf\xd7" /*  <dir> (-isysroot=<dir>)|задать корневой каталог для поиска заголовочных файлов */},
    {"-isysroot=", 'i', "s:set_isysroot", 0, nullptr},
    {"-print-config", '-', "E:-print-config=all", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd7\xd3\xc5 \xd0\xc1\xd2\xc1\xcd\xc5\xd4\xd2\xd9 \xcb\xcf\xce\xc6\xc9\xc7\xd5\xd2\xc1\xc3\xc9\xc9" /* |напечатать все параметры конфигурации */},
    {"-print-config=", 'i', "s:print_config", '3', "<name>|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd0\xc1\xd2\xc1\xcd\xc5\xd4\xd2 \xcb\xcf\xce\xc6\xc9\xc7\xd5\xd2\xc1\xc3\xc9\xc9 <name> (all - \xd7\xd3\xc5)" /* <name>|напечатать параметр конфигурации <name> (all - все) */},
    {"-print-mode", '-', "E:-print-mode=all", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd7\xd3\xc5 \xd0\xc1\xd2\xc1\xcd\xc5\xd4\xd2\xd9 \xd2\xc5\xd6\xc9\xcd\xc1" /* |напечатать все параметры режима */},
    {"-print-mode=", 'i', "s:print_mode", '3', "<name>|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd0\xc1\xd2\xc1\xcd\xc5\xd4\xd2 \xd2\xc5\xd6\xc9\xcd\xc1 <name> (all - \xd7\xd3\xc5)" /* <name>|напечатать параметр режима <name> (all - все) */},
    {"-print-internal-dir", '-', "E:-print-internal-dir=all", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd7\xd3\xc5 \xd7\xce\xd5\xd4\xd2\xc5\xce\xce\xc9\xc5 \xcb\xc1\xd4\xc1\xcc\xcf\xc7\xc9" /* |напечатать все внутренние каталоги */},
    {"-print-internal-dir=", 'i', "s:print_internal_dir", '3', "<name>|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd7\xce\xd5\xd4\xd2\xc5\xce\xce\xc9\xca \xcb\xc1\xd4\xc1\xcc\xcf\xc7 <name> (all - \xd7\xd3\xc5)" /* <name>|напечатать внутренний каталог <name> (all - все) */},
    {"-print-recognized-environment", '-', "b:+print_recognized_environment", '3', "|\xce\xc1\xd0\xc5\xde\xc1\xd4\xc1\xd4\xd8 \xd0\xc5\xd2\xc5\xcd\xc5\xce\xce\xd9\xc5 \xcf\xcb\xd2\xd5\xd6\xc5\xce\xc9\xd1, \xd7\xcc\xc9\xd1\xc0\xdd\xc9\xc5 \xce\xc1 \xd2\xc1\xc2\xcf\xd4\xd5 \xcb\xcf\xcd\xd0\xc9\xcc\xd1\xd4\xcf\xd2\xc1" /* |напечатать переменные окружения, влияющие на работу компилятора */},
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

    {"#", 0, nullptr, 'S', "\xf3\xc1\xce\xc9\xd4\xc1\xca\xda\xc5\xd2\xd9" /* Санитайзеры */},
    {"-fsanitize=", 'I', vyq_ParseSanitize, 'S', "<san1,san2,...> (-fno-sanitize=<san1,san2,...>)|\xd7\xcb\xcc\xc0\xde\xc9\xd4\xd8 \xd0\xd2\xcf\xd7\xc5\xd2\xcb\xc9 \xd3\xc1\xce\xc9\xd4\xc1\xca\xda\xc5\xd2\xcf\xd7 (-fno-sanitize= - \xd7\xd9\xcb\xcc\xc0\xde\xc9\xd4\xd8)" /* <san1,san2,...> (-fno-sanitize=<san1,san2,...>)|включить проверки санитайзеров (-fno-sanitize= - выключить) */},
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
            ui_UserError(ui_IsLangEnglish
                             ? "unrecognized command line option \"%s\""
                             : "\xce\xc5\xd2\xc1\xd3\xd0\xcf\xda\xce\xc1\xce\xce\xc1\xd1 "
                               "\xcf\xd0\xc3\xc9\xd1 \xcb\xcf\xcd\xc1\xce\xc4\xce\xcf\xca "
                               "\xd3\xd4\xd2\xcf\xcb\xc9 \"%s\"" /* нераспознанная опция командной
                                                                    строки \"%s\" */
                         ,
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
            ui_UserError("%s", "\xcf\xd0\xc3\xc9\xc9 -fwhole \xc9 -fwhole-shared \xce\xc5\xcc\xd8\xda\xd1 \xc9\xd3\xd0\xcf\xcc\xd8\xda\xcf\xd7\xc1\xd4\xd8 \xcf\xc4\xce\xcf\xd7\xd2\xc5\xcd\xc5\xce\xce\xcf" /* опции -fwhole и -fwhole-shared нельзя использовать одновременно */);
        if (vyq_IsOn("pic_mode") || vyq_IsOn("link_type.shared")) {
            scr_SetBoolOption("whole_mode", 1);
            scr_SetBoolOption("whole_shared", 1);
        }
    }
    if (vyq_IsOn("whole_mode")) {
        if (!vyq_IsOn("whole_shared") &&
            (vyq_IsOn("link_type.shared") || vyq_IsOn("pic_mode") || vyq_IsOn("pie_mode")))
            ui_UserError("%s", "\xd7 \xd2\xc5\xd6\xc9\xcd\xc5 -fwhole \xce\xc5\xcc\xd8\xda\xd1 \xc9\xd3\xd0\xcf\xcc\xd8\xda\xcf\xd7\xc1\xd4\xd8 \xcf\xd0\xc3\xc9\xc9 -fPIC, -fPIE, -shared" /* в режиме -fwhole нельзя использовать опции -fPIC, -fPIE, -shared */);
        if (!vyq_IsOn("is_opt"))
            ui_UserError(
                "%s",
                "\xd7 \xd2\xc5\xd6\xc9\xcd\xc5 -fwhole \xd4\xd2\xc5\xc2\xd5\xc5\xd4\xd3\xd1 "
                "\xda\xc1\xc4\xc1\xd4\xd8 \xd5\xd2\xcf\xd7\xc5\xce\xd8 "
                "\xcf\xd0\xd4\xc9\xcd\xc9\xda\xc1\xc3\xc9\xca -O1 \xc9\xcc\xc9 \xd7\xd9\xdb\xc5" /* в режиме -fwhole требуется задать уровень оптимизаций -O1 или выше */);
    }
    if (vyq_IsOn("gen_profile") && vyq_IsOn("use_profile")) {
        if (vyq_IsOn("prof_atomic_add"))
            ui_UserError("%s", "\xcf\xd0\xc3\xc9\xc9 -fprofile-generate-parallel \xc9 -fprofile-use \xce\xc5\xcc\xd8\xda\xd1 \xda\xc1\xc4\xc1\xd7\xc1\xd4\xd8 \xcf\xc4\xce\xcf\xd7\xd2\xc5\xcd\xc5\xce\xce\xcf" /* опции -fprofile-generate-parallel и -fprofile-use нельзя задавать одновременно */);
        ui_UserError("%s", "\xcf\xd0\xc3\xc9\xc9 -fprofile-generate \xc9 -fprofile-use \xce\xc5\xcc\xd8\xda\xd1 \xda\xc1\xc4\xc1\xd7\xc1\xd4\xd8 \xcf\xc4\xce\xcf\xd7\xd2\xc5\xcd\xc5\xce\xce\xcf" /* опции -fprofile-generate и -fprofile-use нельзя задавать одновременно */);
    }
    const char* out = scr_GetStringOption("output_name");
    if (out && monitor_GetExecuteMode() != VYQ_EXEC_LINK &&
        vyq_AllFiles.primary - vyq_LinkerFiles.primary > 1)
        ui_UserError(
            "%s",
            ui_IsLangEnglish ? "cannot specify -o with multiple files without linking" : "\xce\xc5\xcc\xd8\xda\xd1 \xda\xc1\xc4\xc1\xd7\xc1\xd4\xd8 -o \xc4\xcc\xd1 \xce\xc5\xd3\xcb\xcf\xcc\xd8\xcb\xc9\xc8 \xc6\xc1\xca\xcc\xcf\xd7 \xc2\xc5\xda \xcb\xcf\xcd\xd0\xcf\xce\xcf\xd7\xcb\xc9" /* нельзя задавать -o для нескольких файлов без компоновки */);
    if (out && strcmp(out, "/dev/null") != 0 && strcmp(out, "-") != 0) {
        for (vyq_ComponentFile_r* file = vyq_AllFiles.head; file; file = file->next)
            if (file->type != VYQ_FILE_LINKER_OPTION && ui_IsFilesTheSame(file->name, out))
                ui_UserError(ui_IsLangEnglish
                                 ? "input file \"%s\" matches the output file given by -o "
                                   "option"
                                 : "\xd7\xc8\xcf\xc4\xce\xcf\xca \xc6\xc1\xca\xcc \"%s\" "
                                   "\xd3\xcf\xd7\xd0\xc1\xc4\xc1\xc5\xd4 \xd3 "
                                   "\xd7\xd9\xc8\xcf\xc4\xce\xd9\xcd \xc6\xc1\xca\xcc\xcf\xcd, "
                                   "\xda\xc1\xc4\xc1\xce\xce\xd9\xcd \xcf\xd0\xc3\xc9\xc5\xca "
                                   "-o" /* входной файл \"%s\" совпадает с выходным файлом,
                                           заданным опцией -o */
                             ,
                             file->name);
    }
    if (vyq_IsOn("kgen_profile") && !vyq_IsOn("kernel"))
        ui_UserError("%s", "\xcf\xd0\xc3\xc9\xd1 -fprofile-generate-kernel \xc4\xcf\xcc\xd6\xce\xc1 \xc9\xd3\xd0\xcf\xcc\xd8\xda\xcf\xd7\xc1\xd4\xd8\xd3\xd1 \xd7\xcd\xc5\xd3\xd4\xc5 \xd3 -fkernel" /* опция -fprofile-generate-kernel должна использоваться вместе с -fkernel */);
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

// A value outside the list of valid ones (processor names, sanitizer names).
[[noreturn]] static void vyq_ErrorIncorrectArgument(const char* option, const char* valid)
{
    ui_UserError(ui_IsLangEnglish
                     ? "incorrect argument for \"%s\" switch. Valid arguments are: %s"
                     : "\xce\xc5\xd0\xd2\xc1\xd7\xc9\xcc\xd8\xce\xd9\xca "
                       "\xc1\xd2\xc7\xd5\xcd\xc5\xce\xd4 \xcf\xd0\xc3\xc9\xc9 \"%s\". "
                       "\xe4\xcf\xd0\xd5\xd3\xd4\xc9\xcd\xd9\xc5 \xda\xce\xc1\xde\xc5\xce\xc9\xd1: "
                       "%s" /* неправильный аргумент опции \"%s\". Допустимые значения: %s */,
                 option, valid);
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
            vyq_ErrorIncorrectArgument(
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
        ui_IsLangEnglish
            ? "cannot read options file \"%s\""
            : "\xce\xc5 \xd5\xc4\xc1\xa3\xd4\xd3\xd1 \xd0\xd2\xcf\xde\xc9\xd4\xc1\xd4\xd8 "
              "\xc6\xc1\xca\xcc \xcf\xd0\xc3\xc9\xca \"%s\"" /* не удаётся прочитать файл опций
                                                                \"%s\" */
        ;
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
                ui_UserError("%s",
                             ui_IsLangEnglish ? "cannot swich on all sanitizers at the same time"
                                              : "\xce\xc5\xcc\xd8\xda\xd1 "
                                                "\xd7\xcb\xcc\xc0\xde\xc9\xd4\xd8 \xd7\xd3\xc5 "
                                                "\xd3\xc1\xce\xc9\xd4\xc1\xca\xda\xc5\xd2\xd9 "
                                                "\xcf\xc4\xce\xcf\xd7\xd2\xc5\xcd\xc5\xce\xce\xcf" /* нельзя включить все санитайзеры одновременно */);
            scr_SetBoolOption("address_sanitizer", 0);
            scr_SetBoolOption("leak_sanitizer", 0);
            scr_SetBoolOption("memory_sanitizer", 0);
            continue;
        }
        bool known = false;
        for (const char* i : ignored)
            if (strcmp(name, i) == 0) known = true;
        if (!known) vyq_ErrorIncorrectArgument(option, "address, leak, memory, all");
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
    ui_UserMessage(
        ui_IsLangEnglish
            ? "Usage: %s [options] files\n"
            : "\xe9\xd3\xd0\xcf\xcc\xd8\xda\xcf\xd7\xc1\xce\xc9\xc5: %s [\xcf\xd0\xc3\xc9\xc9] "
              "\xc6\xc1\xca\xcc\xd9\n" /* Использование: %s [опции] файлы\n */,
        prog);
    ui_UserMessage(
        ui_IsLangEnglish
            ? "Run \"%s --help\" for more information\n"
            : "\xe4\xcc\xd1 \xd0\xcf\xcc\xd5\xde\xc5\xce\xc9\xd1 "
              "\xd0\xcf\xc4\xd2\xcf\xc2\xce\xcf\xca \xc9\xce\xc6\xcf\xd2\xcd\xc1\xc3\xc9\xc9 "
              "\xda\xc1\xd0\xd5\xd3\xd4\xc9\xd4\xc5 \"%s --help\"\n" /* Для получения подробной
                                                                        информации запустите \"%s
                                                                        --help\"\n */
        ,
        prog);
}

void monitor_HelpInternal(bool raw)
{
    static const char component[] = "frimo";
    if (!raw)
        ui_UserMessage("\xe9\xd3\xd0\xcf\xcc\xd8\xda\xcf\xd7\xc1\xce\xc9\xc5: %s "
                       "[\xcf\xd0\xc3\xc9\xc9] [\xc6\xc1\xca\xcc\xd9] [\xcf\xd0\xc3\xc9\xc9] "
                       "[\xc6\xc1\xca\xcc\xd9] ...\n" /* Использование: %s [опции] [файлы] [опции]
                                                         [файлы] ...\n */
                       ,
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
        ui_UserError("\xd7 \xd0\xd2\xcf\xc3\xc5\xd3\xd3\xc5 \xd0\xc5\xde\xc1\xd4\xc9 "
                     "\xd0\xcf\xcd\xcf\xdd\xc9 \xce\xc5 \xd5\xc4\xc1\xcc\xcf\xd3\xd8 "
                     "\xce\xc1\xca\xd4\xc9 \xcb\xcf\xcd\xd0\xcf\xce\xc5\xce\xd4\xd5 %s "
                     "\xc9\xcc\xc9 \xd7\xcf\xda\xce\xc9\xcb\xcc\xc9 "
                     "\xd0\xd2\xcf\xc2\xcc\xc5\xcd\xd9 \xd3 \xc5\xa3 "
                     "\xda\xc1\xd0\xd5\xd3\xcb\xcf\xcd, \xd0\xc5\xde\xc1\xd4\xd8 "
                     "\xd7\xd9\xd7\xc5\xc4\xc5\xce\xc1 \xce\xc5 "
                     "\xd0\xcf\xcc\xce\xcf\xd3\xd4\xd8\xc0" /* в процессе печати помощи не удалось
                                                               найти компоненту %s или возникли
                                                               проблемы с её запуском, печать
                                                               выведена не полностью */
                     ,
                     component);
}
