// The driver's steps: every input becomes a chain of file entries across the step lists, and the
// steps then run in a fixed order, each as one child process per file.
#include "driver/vyq_steps.h"

#include <cstdlib>
#include <cstring>

#include "driver/ui_component.h"
#include "driver/ui_exec.h"
#include "driver/vyq_config.h"
#include "driver/vyq_link.h"
#include "driver/vyq_monitor.h"
#include "driver/vyq_profile.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/mem_manager.h"
#include "support/scr.h"
#include "support/str.h"
#include "support/ui_message.h"
#include "support/ui_real.h"
#include "support/ui_tmp.h"
#include "support/vusko_message.h"

vyq_Component_r vyq_AllFiles;
vyq_Component_r vyq_PreprocessorFiles;
vyq_Component_r vyq_HeaderFiles;
vyq_Component_r vyq_AsmPreprocFiles;
vyq_Component_r vyq_WorkPreprocessorFiles;
vyq_Component_r vyq_CompilerFiles;
vyq_Component_r vyq_AsmFiles;
vyq_Component_r vyq_LinkerFiles;

static vyq_Component_r* const vyq_FileLists[] = {
    &vyq_AllFiles,        &vyq_PreprocessorFiles,     &vyq_HeaderFiles,
    &vyq_AsmPreprocFiles, &vyq_WorkPreprocessorFiles, &vyq_CompilerFiles,
    &vyq_AsmFiles,        &vyq_LinkerFiles,
};

// File entries and their names live here until vyq_Done; the driver is short-lived, and the
// free-standing output entries belong to no list that could free them.
static mem_Pool_r* vyq_FilePool = nullptr;
static mem_Pool_r* vyq_NamePool = nullptr;
static int vyq_FileCounter = 0;

// ---- Records -----------------------------------------------------------------------------------

void vyq_InitComponent(vyq_Component_r* comp)
{
    comp->name = nullptr;
    comp->count = 1;
    comp->capacity = 1;
    comp->argv = (char**)mem_Calloc(1, sizeof(char*));
    comp->head = nullptr;
    comp->tail = nullptr;
    comp->primary = 0;
}

void vyq_DoneComponent(vyq_Component_r* comp)
{
    if (comp->argv) {
        for (int i = 0; i < comp->count; i++)
            free(comp->argv[i]);
        free(comp->argv);
    }
    comp->argv = nullptr;
    comp->count = 0;
    comp->capacity = 0;
    comp->head = nullptr;
    comp->tail = nullptr;
    comp->primary = 0;
}

void vyq_AddComponentOption(vyq_Component_r* comp, const char* word)
{
    if (comp->count == comp->capacity) {
        comp->capacity += 32;
        comp->argv = (char**)mem_Realloc(comp->argv, comp->capacity * sizeof(char*));
    }
    comp->argv[comp->count++] = str_GetStrDup(word);
}

static vyq_ComponentFile_r* vyq_NewFileEntry(const char* name, int type, int source_type)
{
    vyq_ComponentFile_r* file = (vyq_ComponentFile_r*)mem_NewEntry(vyq_FilePool);
    file->id = ++vyq_FileCounter;
    file->next = nullptr;
    file->type = type;
    file->source_type = source_type;
    file->name = str_NewStr(name, vyq_NamePool);
    file->producer = nullptr;
    file->output = nullptr;
    return file;
}

vyq_ComponentFile_r* vyq_AddComponentFile(vyq_Component_r* list, const char* name, int type,
                                          int source_type, vyq_ComponentFile_r* output)
{
    vyq_ComponentFile_r* file = vyq_NewFileEntry(name, type, source_type);
    file->output = output;
    if (output) output->producer = file;
    if (list->tail)
        list->tail->next = file;
    else
        list->head = file;
    list->tail = file;
    if (type == source_type) list->primary++;
    return file;
}

vyq_ComponentFile_r* monitor_NewFile(const char* name, int type, int source_type)
{
    return vyq_NewFileEntry(name, type, source_type);
}

void vyq_FreeComponentFile(vyq_ComponentFile_r* file)
{
    mem_FreeEntry(file);
}

void vyq_InitFileLists()
{
    if (!vyq_FilePool) {
        vyq_FilePool = mem_NewPoolFixed(sizeof(vyq_ComponentFile_r), 64);
        vyq_NamePool = str_CreatePool(nullptr);
    }
    for (vyq_Component_r* list : vyq_FileLists)
        vyq_InitComponent(list);
}

void vyq_DoneFileLists()
{
    for (vyq_Component_r* list : vyq_FileLists)
        vyq_DoneComponent(list);
    if (vyq_FilePool) {
        mem_DeletePool(vyq_FilePool);
        str_DestroyPool(vyq_NamePool);
        vyq_FilePool = nullptr;
        vyq_NamePool = nullptr;
    }
}

// ---- Suffix table -------------------------------------------------------------------------------
// The shared source types count packed `wuq` as 15 and the assembler types as 16 and 17; the
// driver never takes `wuq` as an input (vyq_Init turns its rows off), so the assembler types
// move down by one here.
static int vyq_FileTypeFromSrcType(ui_SrcType_t src_type)
{
    if (src_type == UI_SRC_TYPE_WUQ) return VYQ_FILE_NONE;
    if (src_type > UI_SRC_TYPE_WUQ) return src_type - 1;
    return src_type;
}

static ui_SrcType_t vyq_SrcTypeFromFileType(int type)
{
    VYQ_CHECK(type >= 0 && type <= VYQ_FILE_ASM, "driver file type has no source type");
    return (ui_SrcType_t)(type >= VYQ_FILE_ASM_CPP ? type + 1 : type);
}

int vyq_GetFileTypeBySuffix(const char* name)
{
    return vyq_FileTypeFromSrcType(ui_GetSrcTypeBySuffix(name));
}

int vyq_GetFileTypeByLangName(const char* language, const char* option)
{
    return vyq_FileTypeFromSrcType(ui_GetSrcTypeByLangName(language, option));
}

const char* vyq_GetSuffixByFileType(int type)
{
    return ui_GetSuffixBySrcType(vyq_SrcTypeFromFileType(type));
}

const char* vyq_GetLangNameByFileType(int type)
{
    if (type < 0 || type > VYQ_FILE_ASM) return nullptr;
    return ui_GetLangNameBySrcType(vyq_SrcTypeFromFileType(type));
}

// ---- Classification ----------------------------------------------------------------------------

void monitor_CheckFileExist(vyq_Component_r* list)
{
    for (vyq_ComponentFile_r* file = list->head; file; file = file->next) {
        if (strcmp(file->name, "-") == 0 || file->type == VYQ_FILE_LIBRARY ||
            file->type == VYQ_FILE_LINKER_OPTION)
            continue;
        ui_IsFileOrDirExists(file->name, true);
    }
}

char* monitor_GenOutFileName(const char* name, const char* suffix)
{
    const char* out = scr_GetStringOption("output_name");
    if (out) return ui_MallocSprintf("%s", out);
    return ui_ChangeFileNameExt(ui_GetShortFileName(name), suffix, 0);
}

int monitor_CorrectFortranFileType(int type)
{
    VYQ_CHECK(type >= VYQ_FILE_FORTRAN_FIXED && type <= VYQ_FILE_FORTRAN_FREE_CPP,
              "file type is not a Fortran type");
    bool has_cpp = type == VYQ_FILE_FORTRAN_FIXED_CPP || type == VYQ_FILE_FORTRAN_FREE_CPP;
    bool want_cpp = has_cpp;
    if (scr_GetBoolOptionWithDefault("cpp.option_on", 0))
        want_cpp = true;
    else if (scr_GetBoolOptionWithDefault("cpp.option_off", 0))
        want_cpp = false;
    if (want_cpp == has_cpp) return type;
    switch (type) {
    case VYQ_FILE_FORTRAN_FIXED:
        return VYQ_FILE_FORTRAN_FIXED_CPP;
    case VYQ_FILE_FORTRAN_FIXED_CPP:
        return VYQ_FILE_FORTRAN_FIXED;
    case VYQ_FILE_FORTRAN_FREE:
        return VYQ_FILE_FORTRAN_FREE_CPP;
    default:
        return VYQ_FILE_FORTRAN_FREE;
    }
}

static vyq_ComponentFile_r* vyq_AddLinkerFile(const char* name, int type, int source_type)
{
    return vyq_AddComponentFile(&vyq_LinkerFiles, name, type, source_type, nullptr);
}

// The -o file as a free-standing output of type none, or null without -o.
static vyq_ComponentFile_r* vyq_NewOutFile()
{
    const char* out = scr_GetStringOption("output_name");
    return out ? monitor_NewFile(out, VYQ_FILE_NONE, VYQ_FILE_NONE) : nullptr;
}

// A source of type t (C, C++, preprocessed, or corrected Fortran): its compile entry and the
// entries its later steps need, by execute mode.
static void vyq_ProcessSourceFile(const char* name, int t, int mode)
{
    vyq_ComponentFile_r* out = nullptr;
    switch (mode) {
    case VYQ_EXEC_LINK: {
        vyq_ComponentFile_r* obj =
            vyq_AddLinkerFile(ui_GenTmpFileName(name, ".o"), VYQ_FILE_OBJECT, t);
        out = vyq_AddComponentFile(&vyq_AsmFiles, ui_GenTmpFileName(name, ".s"), VYQ_FILE_ASM, t,
                                   obj);
        break;
    }
    case VYQ_EXEC_OBJECT: {
        vyq_ComponentFile_r* obj =
            monitor_NewFile(monitor_GenOutFileName(name, ".o"), VYQ_FILE_OBJECT, t);
        out = vyq_AddComponentFile(&vyq_AsmFiles, ui_GenTmpFileName(name, ".s"), VYQ_FILE_ASM, t,
                                   obj);
        break;
    }
    case VYQ_EXEC_ASM:
        out = monitor_NewFile(monitor_GenOutFileName(name, ".s"), VYQ_FILE_ASM, t);
        break;
    default:
        out = vyq_NewOutFile();
        break;
    }

    if (t == VYQ_FILE_FORTRAN_FIXED_CPP || t == VYQ_FILE_FORTRAN_FREE_CPP) {
        int pt = t == VYQ_FILE_FORTRAN_FIXED_CPP ? VYQ_FILE_FORTRAN_FIXED : VYQ_FILE_FORTRAN_FREE;
        const char* suffix =
            mode == VYQ_EXEC_SYNTAX ? vyq_GetSuffixByFileType(pt) : ui_GetFileExt(name);
        vyq_ComponentFile_r* pre = vyq_AddComponentFile(
            &vyq_CompilerFiles, ui_GenTmpFileName(nullptr, suffix), pt, t, out);
        vyq_AddComponentFile(&vyq_WorkPreprocessorFiles, name, t, t, pre);
    } else {
        vyq_AddComponentFile(&vyq_CompilerFiles, name, t, t, out);
    }
}

// Assembler sources: to preprocess (15) or to assemble (16); ignored when no object is wanted.
static void vyq_ProcessAsmFile(const char* name, int type, int mode)
{
    if (mode != VYQ_EXEC_LINK && mode != VYQ_EXEC_OBJECT &&
        !(mode == VYQ_EXEC_ASM && type == VYQ_FILE_ASM_CPP))
        return;
    vyq_ComponentFile_r* out;
    if (mode == VYQ_EXEC_ASM) {
        out = monitor_NewFile(monitor_GenOutFileName(name, ".s"), VYQ_FILE_ASM, type);
    } else {
        vyq_ComponentFile_r* obj =
            mode == VYQ_EXEC_LINK
                ? vyq_AddLinkerFile(ui_GenTmpFileName(name, ".o"), VYQ_FILE_OBJECT, type)
                : monitor_NewFile(monitor_GenOutFileName(name, ".o"), VYQ_FILE_OBJECT, type);
        if (type == VYQ_FILE_ASM) {
            vyq_AddComponentFile(&vyq_AsmFiles, name, type, type, obj);
            return;
        }
        out = vyq_AddComponentFile(&vyq_AsmFiles, ui_GenTmpFileName(name, ".s"), VYQ_FILE_ASM, type,
                                   obj);
    }
    vyq_AddComponentFile(&vyq_AsmPreprocFiles, name, type, type, out);
}

void monitor_ProcessFile(const char* name, int type, int mode)
{
    if (type == VYQ_FILE_NONE && strcmp(name, "-") == 0) {
        if (mode != VYQ_EXEC_PREPROCESS)
            ui_UserError("для использования стандартного ввода (файл \"-\") требуется либо "
                         "опция -E, либо задание типа файла по опции -x"_koi8);
        type = VYQ_FILE_C;
    }

    if (mode == VYQ_EXEC_PREPROCESS) {
        switch (type) {
        case VYQ_FILE_FORTRAN_FIXED:
        case VYQ_FILE_FORTRAN_FREE:
            if (!scr_GetBoolOptionWithDefault("cpp.option_on", 0))
                ui_UserError(
                    ui_Text("to preprocess files of this type, option \"-cpp\" is required",
                            "для препроцессирования файлов этого типа требуется опция "
                            "\"-cpp\""_koi8));
            type = monitor_CorrectFortranFileType(type);
            [[fallthrough]];
        case VYQ_FILE_C:
        case VYQ_FILE_C_HEADER:
        case VYQ_FILE_CXX:
        case VYQ_FILE_CXX_HEADER:
        case VYQ_FILE_FORTRAN_FIXED_CPP:
        case VYQ_FILE_FORTRAN_FREE_CPP:
        case VYQ_FILE_ASM_CPP:
            vyq_AddComponentFile(&vyq_PreprocessorFiles, name, type, type, vyq_NewOutFile());
            break;
        default:
            vyq_AddLinkerFile(name, VYQ_FILE_OBJECT, VYQ_FILE_OBJECT);
            break;
        }
        return;
    }

    switch (type) {
    case VYQ_FILE_C_HEADER:
    case VYQ_FILE_CXX_HEADER: {
        if (scr_GetBoolOptionWithDefault("whole_mode", 0))
            ui_UserError("заголовочные файлы нельзя подавать в компиляцию в режиме -fwhole"_koi8);
        const char* out = scr_GetStringOption("output_name");
        vyq_ComponentFile_r* pch = monitor_NewFile(out ? out : ui_ConcatFileNameExt(name, ".gch"),
                                                   VYQ_FILE_PCH, VYQ_FILE_PCH);
        vyq_AddComponentFile(&vyq_HeaderFiles, name, type, type, pch);
        break;
    }
    case VYQ_FILE_PCH:
        // A precompiled header is only ever read by the compiler for its #include; given as an
        // input it can be neither compiled nor linked.
        ui_UserError(
            ui_Text("precompiled header \"%s\" cannot be used as an input file",
                    "предкомпилированный заголовок \"%s\" не может быть входным файлом"_koi8),
            name);
    case VYQ_FILE_FORTRAN_FIXED:
    case VYQ_FILE_FORTRAN_FIXED_CPP:
    case VYQ_FILE_FORTRAN_FREE:
    case VYQ_FILE_FORTRAN_FREE_CPP:
        vyq_ProcessSourceFile(name, monitor_CorrectFortranFileType(type), mode);
        break;
    case VYQ_FILE_C:
    case VYQ_FILE_C_PREPROCESSED:
    case VYQ_FILE_CXX:
    case VYQ_FILE_CXX_PREPROCESSED:
        vyq_ProcessSourceFile(name, type, mode);
        break;
    case VYQ_FILE_ASM_CPP:
    case VYQ_FILE_ASM:
        vyq_ProcessAsmFile(name, type, mode);
        break;
    case VYQ_FILE_NONE:
    case VYQ_FILE_OBJECT:
    case VYQ_FILE_LIBRARY:
    case VYQ_FILE_SHARED:
    case VYQ_FILE_LINKER_OPTION:
        vyq_AddLinkerFile(name, type, type);
        break;
    default:
        VYQ_ICE("unknown driver file type");
    }
}

// ---- Hooks -------------------------------------------------------------------------------------

void monitor_FileHookStd(vyq_Component_r* argv, vyq_ComponentFile_r* file)
{
    vyq_AddComponentOption(argv, file->name);
    if (file->output) {
        vyq_AddComponentOption(argv, "-o");
        vyq_AddComponentOption(argv, file->output->name);
    }
}

void monitor_FileHookStdMerge(vyq_Component_r* argv, vyq_ComponentFile_r* file)
{
    for (; file; file = file->next)
        vyq_AddComponentOption(argv, file->name);
}

void monitor_FileHookCompilerAux(vyq_Component_r* argv, vyq_ComponentFile_r* file)
{
    vyq_ComponentFile_r* src = file;
    if (file->type != file->source_type &&
        !(file->type == VYQ_FILE_OBJECT && file->source_type == VYQ_FILE_C) && file->producer)
        src = file->producer;
    vyq_AddComponentOption(argv, "-dumpbase");
    vyq_AddComponentOption(argv, src->name);
    vyq_AddComponentOption(argv, "-auxbase-strip");
    int mode = monitor_GetExecuteMode();
    const char* out = scr_GetStringOption("output_name");
    if ((mode == VYQ_EXEC_ASM || mode == VYQ_EXEC_OBJECT) && out)
        vyq_AddComponentOption(argv, out);
    else
        vyq_AddComponentOption(argv, ui_ChangeFileNameExt(src->name, ".o", 0));
}

void monitor_FileHookCompilerSrcFile(vyq_Component_r* argv, vyq_ComponentFile_r* file)
{
    if (vyq_GetFileTypeBySuffix(file->name) != file->type) {
        const char* lang = vyq_GetLangNameByFileType(file->type);
        if (lang) {
            vyq_AddComponentOption(argv, "-x");
            vyq_AddComponentOption(argv, lang);
        }
    }
    vyq_AddComponentOption(argv, file->name);
}

static void vyq_AddOutputOption(vyq_Component_r* argv, vyq_ComponentFile_r* file)
{
    if (file->output) {
        vyq_AddComponentOption(argv, "-o");
        vyq_AddComponentOption(argv, file->output->name);
    }
}

void monitor_FileHookPreprocessor(vyq_Component_r* argv, vyq_ComponentFile_r* file)
{
    if (file->type == VYQ_FILE_FORTRAN_FIXED_CPP || file->type == VYQ_FILE_FORTRAN_FREE_CPP)
        vyq_AddComponentOption(argv, "--lang-fortran");
    else if (file->type == VYQ_FILE_ASM_CPP || file->type == VYQ_FILE_ASM)
        vyq_AddComponentOption(argv, "--lang-asm");
    monitor_FileHookCompilerAux(argv, file);
    monitor_FileHookCompilerSrcFile(argv, file);
    vyq_AddOutputOption(argv, file);
}

void monitor_FileHookCompiler(vyq_Component_r* argv, vyq_ComponentFile_r* file)
{
    if (file->type != file->source_type) vyq_AddComponentOption(argv, "--preprocessed-source");
    monitor_FileHookCompilerAux(argv, file);
    monitor_FileHookCompilerSrcFile(argv, file);
    vyq_AddOutputOption(argv, file);
}

void monitor_FileHookPCH(vyq_Component_r* argv, vyq_ComponentFile_r* file)
{
    monitor_FileHookCompilerAux(argv, file);
    monitor_FileHookCompilerSrcFile(argv, file);
    if (file->output) {
        char* word = ui_MallocSprintf("--output-pch=%s", file->output->name);
        vyq_AddComponentOption(argv, word);
    }
}

// ---- Argument lists ----------------------------------------------------------------------------

static void vyq_AddListOption(vyq_Component_r* args, const char* list_name)
{
    for (list_Unit_r* u = scr_GetFirstListUnit(list_name); u; u = u->prev)
        vyq_AddComponentOption(args, scr_GetListUnitString(u));
}

static bool vyq_IsOn(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

void monitor_AddCompilerOptionsSimpleFlags(vyq_Component_r* args)
{
    const char* cpu = scr_GetStringOption("cpu_internal");
    vyq_AddComponentOption(args, ui_MallocSprintf("--mcpu-internal=%s", cpu ? cpu : ""));
    if (vyq_IsOn("omp")) vyq_AddComponentOption(args, "-fopenmp");
    if (vyq_IsOn("omp_simd_only")) vyq_AddComponentOption(args, "-fopenmp-simd");
    if (vyq_IsOn("pthreads")) vyq_AddComponentOption(args, "-pthread");
    if (vyq_IsOn("verbose")) vyq_AddComponentOption(args, "-v");
}

void monitor_AddCompilerOptionsUser(vyq_Component_r* args)
{
    for (list_Unit_r* u = scr_GetFirstListUnit("prefixes_B"); u; u = u->prev) {
        const char* prefix = scr_GetListUnitString(u);
        size_t len = strlen(prefix);
        vyq_AddComponentOption(args, "-isystem");
        vyq_AddComponentOption(args, ui_MallocSprintf("%s%sinclude", prefix,
                                                      len && prefix[len - 1] == '/' ? "" : "/"));
    }
    vyq_AddListOption(args, "CompilerOptions");
    vyq_AddListOption(args, "CompilerOptions_Depend");
}

void monitor_AddCompilerOptions(vyq_Component_r* args)
{
    vyq_AddComponentOption(args, "--set-internal-dir");
    vyq_AddComponentOption(args, ui_GetInternalDir());
    vyq_AddComponentOption(args, "--set-sysfs-dir");
    vyq_AddComponentOption(args, vyq_FsDirToPassToCompiler ? vyq_FsDirToPassToCompiler : "");
    monitor_AddCompilerOptionsSimpleFlags(args);
    if (vyq_IsOn("whole_mode")) {
        vyq_AddComponentOption(args, vyq_IsOn("whole_shared") ? "--fwhole-shared" : "-fwhole");
        vyq_AddComponentOption(args, "-fexceptions");
    }
    if (vyq_IsOn("is_opt")) vyq_AddComponentOption(args, scr_GetStringOption("opt_level"));
    monitor_AddCompilerOptionsUser(args);
}

void monitor_AddAsmOptionsSubArch(vyq_Component_r* args)
{
    vyq_AddComponentOption(args, monitor_GetPtrMode() == 1 ? "-32" : "-64");
    const char* cpu = scr_GetStringOption("cpu_internal");
    if (cpu && strcmp(cpu, "ultrasparc3") == 0)
        vyq_AddComponentOption(args, "-Av9b");
    else
        vyq_AddComponentOption(args, ui_MallocSprintf("-A%s", cpu ? cpu : ""));
    if (vyq_IsOn("pic_mode") || vyq_IsOn("pie_mode")) {
        vyq_AddComponentOption(args, "-K");
        vyq_AddComponentOption(args, "PIC");
    }
}

// ---- Running -----------------------------------------------------------------------------------

const char* vyq_GetCompNameInternal()
{
    bool ptr32 = monitor_GetPtrMode() == 1;
    const char* name;
    if (monitor_IsOptCompile())
        name = ptr32 ? "frimo" : "frimo64";
    else
        name = ptr32 ? "gurvet" : "gurvet64";
    return monitor_Find(name, true, true);
}

int monitor_RunComponent(const char* program, vyq_Component_r* args, vyq_Component_r* files,
                         bool single_run, vyq_FileHook_t hook)
{
    vyq_ComponentFile_r* file = nullptr;
    if (files) {
        monitor_CheckFileExist(files);
        file = files->head;
        if (!file) return 0;
    }
    bool verbose = vyq_IsOn("verbose_exec");
    for (;;) {
        vyq_Component_r vec;
        vyq_InitComponent(&vec);
        vec.argv[0] = str_GetStrDup(program);
        for (int i = 1; i < args->count; i++) {
            const char* word = args->argv[i];
            if (!word) continue;
            if (strcmp(word, VYQ_FILENAME_PLACEHOLDER) == 0) {
                if (file && hook) hook(&vec, file);
            } else {
                vyq_AddComponentOption(&vec, word);
            }
        }
        ui_Exec_r* exec = ui_CreateExec(vec.argv[0]);
        for (int i = 1; i < vec.count; i++)
            if (vec.argv[i]) ui_AddExecParam(exec, vec.argv[i]);
        int status = ui_RunExec(exec, verbose);
        ui_DeleteExec(exec);
        vyq_DoneComponent(&vec);
        if (status != 0) return status;
        if (!file || single_run || !file->next) return 0;
        file = file->next;
    }
}

int monitor_RunPreprocessor(vyq_Component_r* files)
{
    vyq_Component_r args;
    vyq_InitComponent(&args);
    vyq_AddComponentOption(&args, "-E");
    monitor_AddCompilerOptions(&args);
    vyq_AddComponentOption(&args, VYQ_FILENAME_PLACEHOLDER);
    int status = monitor_RunComponent(vyq_GetCompNameInternal(), &args, files, false,
                                      monitor_FileHookPreprocessor);
    vyq_DoneComponent(&args);
    return status;
}

int monitor_RunCompiler(vyq_Component_r* files)
{
    vyq_Component_r args;
    vyq_InitComponent(&args);
    monitor_AddCompilerOptions(&args);
    int status = 0;
    if (!vyq_IsOn("whole_mode")) status = monitor_AddCompilerOptionsProfiler(&args);
    if (status == 0) {
        if (files) vyq_AddComponentOption(&args, VYQ_FILENAME_PLACEHOLDER);
        status = monitor_RunComponent(vyq_GetCompNameInternal(), &args, files, false,
                                      monitor_FileHookCompiler);
    }
    vyq_DoneComponent(&args);
    return status;
}

static int vyq_RunHeaders()
{
    vyq_Component_r args;
    vyq_InitComponent(&args);
    vyq_AddComponentOption(&args, "-fsyntax-only");
    monitor_AddCompilerOptions(&args);
    vyq_AddComponentOption(&args, VYQ_FILENAME_PLACEHOLDER);
    int status = monitor_RunComponent(vyq_GetCompNameInternal(), &args, &vyq_HeaderFiles, false,
                                      monitor_FileHookPCH);
    vyq_DoneComponent(&args);
    return status;
}

static int vyq_RunAssembler()
{
    vyq_Component_r args;
    vyq_InitComponent(&args);
    monitor_AddAsmOptionsSubArch(&args);
    vyq_AddListOption(&args, "AsmOptions");
    vyq_AddComponentOption(&args, VYQ_FILENAME_PLACEHOLDER);
    int status = monitor_RunComponent(monitor_Find("as", true, true), &args, &vyq_AsmFiles, false,
                                      monitor_FileHookStd);
    vyq_DoneComponent(&args);
    return status;
}

int vyq_Run()
{
    int n = vyq_AllFiles.primary;
    bool dump_prototypes = vyq_IsOn("comp_no_files");
    bool verbose = vyq_IsOn("verbose");
    if (n == 0 && !dump_prototypes) {
        if (verbose) {
            ui_VerboseCompilerVersion();
            return 0;
        }
        ui_UserError(ui_Text("no input files", "не заданы входные файлы"_koi8));
    }
    if (verbose) {
        ui_VerboseCompilerVersion();
        ui_VerboseInternalDir();
        ui_VerboseRecongnizedEnvironment(0);
    }

    int mode = monitor_GetExecuteMode();
    if (mode != VYQ_EXEC_LINK) {
        for (vyq_ComponentFile_r* file = vyq_LinkerFiles.head; file; file = file->next)
            if (file->type != VYQ_FILE_LINKER_OPTION)
                ui_UserWarning(ui_Text("linker input file \"%s\" unused because linking not done",
                                       "входной файл компоновщика \"%s\" не используется, так как "
                                       "компоновка не выполняется"_koi8),
                               file->name);
    }
    if (mode == VYQ_EXEC_PREPROCESS)
        return vyq_PreprocessorFiles.head ? monitor_RunPreprocessor(&vyq_PreprocessorFiles) : 0;

    int status;
    if (vyq_HeaderFiles.head) {
        if ((status = vyq_RunHeaders()) != 0) return status;
        if (n == vyq_HeaderFiles.primary) return 0;
    }
    if (vyq_AsmPreprocFiles.head && (status = monitor_RunPreprocessor(&vyq_AsmPreprocFiles)) != 0)
        return status;
    if (vyq_WorkPreprocessorFiles.head &&
        (status = monitor_RunPreprocessor(&vyq_WorkPreprocessorFiles)) != 0)
        return status;
    if (dump_prototypes) return monitor_RunCompiler(nullptr);
    if (vyq_CompilerFiles.head && (status = monitor_RunCompiler(&vyq_CompilerFiles)) != 0)
        return status;
    if (mode == VYQ_EXEC_SYNTAX || mode == VYQ_EXEC_ASM) return 0;
    if (vyq_AsmFiles.head && (status = vyq_RunAssembler()) != 0) return status;
    if (mode == VYQ_EXEC_OBJECT) return 0;
    return monitor_RunLinker(&vyq_LinkerFiles);
}
