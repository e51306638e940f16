// The link step: "ld" gets its options, the start files, the user's files and linker words in
// command-line order, and the default libraries; -fwhole first gathers, compiles and assembles
// the packed `wuq` of all objects into one more object.
#include "driver/vyq_link.h"

#include <cstring>
#include <string>

#include "driver/ui_component.h"
#include "driver/vyq_config.h"
#include "driver/vyq_monitor.h"
#include "driver/vyq_profile.h"
#include "support/scr.h"
#include "support/ui_tmp.h"

// The input name the whole-program file is named after; the compiler proper's -dumpbase.
static const char* const link_WholeInputName = "__vyq_whole_k2__.c";

static bool link_IsSet(const char* key)
{
    return scr_GetBoolOptionWithDefault(key, 0) != 0;
}

static bool link_IsStatic()
{
    return link_IsSet("link_type.static");
}

static bool link_IsShared()
{
    return link_IsSet("link_type.shared");
}

static bool link_IsPie()
{
    return link_IsSet("link_type.pie");
}

static bool link_IsRelocatable()
{
    return link_IsSet("link_type.relocatable");
}

static void link_AddListWords(vyq_Component_r* args, const char* list_name)
{
    for (list_Unit_r* u = scr_GetFirstListUnit(list_name); u; u = u->prev)
        vyq_AddComponentOption(args, scr_GetListUnitStringAsRef(u));
}

static void link_AddJoined(vyq_Component_r* args, const char* head, const char* tail)
{
    std::string word(head);
    word += tail;
    vyq_AddComponentOption(args, word.c_str());
}

static void link_AddLib(vyq_Component_r* files, const char* word)
{
    vyq_AddComponentFile(files, word, VYQ_FILE_LIBRARY, VYQ_FILE_LIBRARY, nullptr);
}

static void link_AddWord(vyq_Component_r* files, const char* word)
{
    vyq_AddComponentFile(files, word, VYQ_FILE_LINKER_OPTION, VYQ_FILE_LINKER_OPTION, nullptr);
}

// A start file must be present along the library search prefixes; a missing one is fatal.
static void link_AddStartFile(vyq_Component_r* files, const char* name)
{
    const char* path = monitor_Find(name, false, true);
    vyq_AddComponentFile(files, path, VYQ_FILE_START, VYQ_FILE_START, nullptr);
}

ui_PathDescr_t monitor_GetPathDescr()
{
    static bool made = false;
    static ui_PathDescr_t descr;
    if (!made) {
        descr = ui_CreateSubArchDescr(static_cast<ui_ModePtr_t>(monitor_GetPtrMode()));
        made = true;
    }
    return descr;
}

// ---- Files -------------------------------------------------------------------------------------
void monitor_AddLinkerOptionsStartCrtModules(vyq_Component_r* files)
{
    bool is_static = link_IsStatic();
    bool is_shared = link_IsShared();
    bool is_pie = link_IsPie();

    if (!is_shared) {
        const char* crt1 = "crt1.o";
        if (link_IsSet("pg_mode"))
            crt1 = "gcrt1.o";
        else if (is_static)
            crt1 = "crt1.o";
        else if (is_pie)
            crt1 = "Scrt1.o";
        link_AddStartFile(files, crt1);
    }
    link_AddStartFile(files, "crti.o");
    if (link_IsSet("unaligned") && !is_shared) link_AddStartFile(files, "crtunaligned.o");
    if (is_static)
        link_AddStartFile(files, "crtbeginT.o");
    else if (is_shared || is_pie)
        link_AddStartFile(files, "crtbeginS.o");
    else
        link_AddStartFile(files, "crtbegin.o");
}

void monitor_AddLinkerOptionsFinishCrtModules(vyq_Component_r* files)
{
    bool position_independent = link_IsShared() || link_IsPie();
    link_AddStartFile(files, !link_IsStatic() && position_independent ? "crtendS.o" : "crtend.o");
    link_AddStartFile(files, "crtn.o");
}

void monitor_AddLinkerOptionsLIBGCC(vyq_Component_r* files)
{
    if (link_IsStatic() || link_IsSet("static_libgcc")) {
        link_AddLib(files, "-lgcc");
        link_AddLib(files, "-lgcc_eh");
    } else if (link_IsSet("shared_libgcc")) {
        link_AddLib(files, "-lgcc_s");
    } else if (link_IsSet("run_as_vyq")) {
        link_AddLib(files, "-lgcc");
        link_AddWord(files, "--as-needed");
        link_AddLib(files, "-lgcc_s");
        link_AddWord(files, "--no-as-needed");
    } else {
        link_AddLib(files, "-lgcc_s");
    }
    link_AddLib(files, "-lvyq");
    link_AddLib(files, "-lmvec");
}

// "-Bstatic" lib "-Bdynamic" when the library alone is asked to be static in a dynamic link.
static void link_AddLibMaybeStatic(vyq_Component_r* files, const char* lib, const char* key)
{
    if (link_IsSet(key) && !link_IsStatic()) {
        link_AddWord(files, "-Bstatic");
        link_AddLib(files, lib);
        link_AddWord(files, "-Bdynamic");
    } else {
        link_AddLib(files, lib);
    }
}

void monitor_AddLinkerOptionsLibCXX(vyq_Component_r* files)
{
    link_AddLibMaybeStatic(files, "-lstdc++", "static_libstdcxx");
    link_AddLib(files, "-lm");
}

void monitor_AddLinkerOptionsDefaultLibs(vyq_Component_r* files)
{
    if (link_IsSet("gen_profile"))
        link_AddLib(files, link_IsSet("kgen_profile") ? "-lkdranvo" : "-ldranvo");
    if (link_IsSet("omp")) link_AddLib(files, "-lomp");
    if (link_IsSet("fautopar")) {
        link_AddLib(files, "-lqim");
        link_AddLib(files, "-lpthread");
        link_AddLib(files, "-lm");
    }
    if (link_IsSet("run_as_vyqfortran")) {
        link_AddLibMaybeStatic(files, "-lgfortran", "static_libgfortran");
        link_AddLib(files, "-lm");
    }
    if (link_IsSet("run_as_vyqxx")) monitor_AddLinkerOptionsLibCXX(files);
    if (link_IsSet("need_libgcov")) link_AddLib(files, "-lgcov");

    // OpenMP implies threads even when the consistency checks have not run yet.
    bool threads = link_IsSet("pthreads") || link_IsSet("omp");
    if (link_IsStatic()) {
        link_AddWord(files, "--start-group");
        monitor_AddLinkerOptionsLIBGCC(files);
        if (threads) link_AddLib(files, "-lpthread");
        link_AddLib(files, "-lc");
        link_AddWord(files, "--end-group");
    } else {
        monitor_AddLinkerOptionsLIBGCC(files);
        if (threads) link_AddLib(files, "-lpthread");
        link_AddLib(files, "-lc");
        monitor_AddLinkerOptionsLIBGCC(files);
    }
}

void monitor_AddLinkerFiles(vyq_Component_r* files, const vyq_Component_r* linker_files)
{
    bool no_std = link_IsSet("link.no_stdlib") || link_IsRelocatable();
    bool start_files = !no_std && !link_IsSet("link.no_startfiles");
    bool default_libs = !no_std && !link_IsSet("link.no_defaultlibs");

    if (start_files) monitor_AddLinkerOptionsStartCrtModules(files);
    for (vyq_ComponentFile_r* f = linker_files->head; f; f = f->next)
        vyq_AddComponentFile(files, f->name, f->type, f->source_type, nullptr);
    if (default_libs) monitor_AddLinkerOptionsDefaultLibs(files);
    if (start_files) monitor_AddLinkerOptionsFinishCrtModules(files);
}

// ---- Arguments ---------------------------------------------------------------------------------
void monitor_AddLinkerOptionsUserPathsB(vyq_Component_r* args, const char* list_name)
{
    std::string dir;
    for (list_Unit_r* u = scr_GetFirstListUnit(list_name); u; u = u->prev) {
        dir = scr_GetListUnitStringAsRef(u);
        if (!dir.empty() && dir.back() == '/') dir.pop_back();
        if (ui_IsDirExists(dir.c_str(), false)) link_AddJoined(args, "-L", dir.c_str());
    }
}

bool monitor_AddLinkerOptionsHead(vyq_Component_r* args)
{
    bool is_static = link_IsStatic();
    bool is_shared = link_IsShared();
    bool is_relocatable = link_IsRelocatable();
    bool held_shared = false;
    ui_PathDescr_t descr = monitor_GetPathDescr();

    link_AddJoined(args, "--sysroot=", ui_GetSysFSDir());
    if (!is_static) vyq_AddComponentOption(args, "--eh-frame-hdr");
    vyq_AddComponentOption(args,
                           descr.mode_ptr == UI_MODE_PTR_32 ? "-melf32_sparc" : "-melf64_sparc");

    if (is_shared) {
        if (link_IsSet("whole_mode") && link_IsSet("whole_shared"))
            held_shared = true;
        else
            vyq_AddComponentOption(args, "-shared");
    } else if (is_static) {
        vyq_AddComponentOption(args, "-static");
    } else {
        if (link_IsSet("export_dynamic")) vyq_AddComponentOption(args, "--export-dynamic");
        vyq_AddComponentOption(args, "-dynamic-linker");
        vyq_AddComponentOption(args,
                               ui_GetFullRunTimeFSPath(ui_GetDescrSysPaths(descr)->dynamic_linker));
    }
    if (link_IsPie() && !is_static && !is_shared && !is_relocatable)
        vyq_AddComponentOption(args, "-pie");

    link_AddListWords(args, "LinkerOptions_Independent");
    if (const char* out = scr_GetStringOption("output_name")) {
        vyq_AddComponentOption(args, "-o");
        vyq_AddComponentOption(args, out);
    }
    if (is_relocatable) vyq_AddComponentOption(args, "--relocatable");
    link_AddListWords(args, "LinkerOptions_UserPaths");
    monitor_AddLinkerOptionsUserPathsB(args, "prefixes_B");
    monitor_AddLinkerOptionsUserPathsB(args, "prefixes_LIBRARY_PATH");
    link_AddJoined(args, "-L", ui_GetInternalLibDir(descr));
    vyq_AddComponentOption(args, VYQ_FILENAME_PLACEHOLDER);
    link_AddListWords(args, "LinkerOptions_Finish");
    return held_shared;
}

void monitor_AddLinkerOptionsTail(vyq_Component_r* args, bool held_shared)
{
    link_AddListWords(args, "Linker2Options_Independent");
    if (held_shared) vyq_AddComponentOption(args, "-shared");
}

// ---- Whole-program link ------------------------------------------------------------------------
int monitor_AddWholeCompilerOptions(vyq_Component_r* args, const char* asm_name)
{
    monitor_AddCompilerOptions(args);
    if (int status = monitor_AddCompilerOptionsProfiler(args)) return status;
    vyq_ComponentFile_r* source = monitor_NewFile(link_WholeInputName, VYQ_FILE_OBJECT, VYQ_FILE_C);
    monitor_FileHookCompilerAux(args, source);
    vyq_FreeComponentFile(source);
    vyq_AddComponentOption(args, VYQ_FILENAME_PLACEHOLDER);
    vyq_AddComponentOption(args, "-o");
    vyq_AddComponentOption(args, asm_name);
    return 0;
}

void monitor_AddWholeGatherOptions(vyq_Component_r* args, const vyq_Component_r* link_args,
                                   const char* wuq_name)
{
    vyq_AddComponentOption(args, "--link-mixed-wuq=2");
    vyq_AddComponentOption(args, "--relocatable");
    vyq_AddComponentOption(args, link_IsStatic() ? "-dn" : "-dy");
    vyq_AddComponentOption(args, "--binary-wuq-output");

    // The final link's output is not the gathering link's.
    for (int i = 1; i < link_args->count; i++) {
        const char* word = link_args->argv[i];
        if (strcmp(word, "-o") == 0) {
            i++;
            continue;
        }
        if (strncmp(word, "-o", 2) == 0) continue;
        vyq_AddComponentOption(args, word);
    }

    const ui_SysPaths_r* paths = ui_GetDescrSysPaths(monitor_GetPathDescr());
    for (unsigned int i = 0; i < paths->lib_dirs_num; i++)
        link_AddJoined(args, "-L", ui_GetFullFSPath(paths->lib_dirs[i]));
    vyq_AddComponentOption(args, "-o");
    vyq_AddComponentOption(args, wuq_name);
}

void monitor_SplitWholeFiles(vyq_Component_r* files, vyq_Component_r* gather_files,
                             const char* obj_name)
{
    vyq_ComponentFile_r* old = files->head;
    files->head = nullptr;
    files->tail = nullptr;
    files->primary = 0;

    bool obj_placed = false;
    while (old) {
        vyq_ComponentFile_r* next = old->next;
        // The profile run-time holds no packed `wuq`; only the final link needs it.
        if (!(old->type == VYQ_FILE_LIBRARY && strcmp(old->name, "-ldranvo") == 0))
            vyq_AddComponentFile(gather_files, old->name, old->type, old->source_type, nullptr);
        if (!obj_placed && old->type == VYQ_FILE_OBJECT) {
            link_AddWord(files, "--ignore-pure-wuq-files");
            vyq_AddComponentFile(files, obj_name, VYQ_FILE_OBJECT, VYQ_FILE_OBJECT, nullptr);
            obj_placed = true;
        }
        vyq_AddComponentFile(files, old->name, old->type, old->source_type, nullptr);
        vyq_FreeComponentFile(old);
        old = next;
    }
}

int monitor_RunLinkerCompilerForWhole(vyq_Component_r* args, vyq_Component_r* files)
{
    const char* wuq_name = ui_GenTmpFileName(link_WholeInputName, ".wuq");
    const char* asm_name = ui_GenTmpFileName(link_WholeInputName, ".s");
    const char* obj_name = ui_GenTmpFileName(link_WholeInputName, ".o");

    vyq_Component_r comp_args, gather_args, gather_files, wuq_files, as_args, as_files;
    vyq_InitComponent(&comp_args);
    vyq_InitComponent(&gather_args);
    vyq_InitComponent(&gather_files);
    vyq_InitComponent(&wuq_files);
    vyq_InitComponent(&as_args);
    vyq_InitComponent(&as_files);

    int status = monitor_AddWholeCompilerOptions(&comp_args, asm_name);
    if (status == 0) {
        monitor_AddWholeGatherOptions(&gather_args, args, wuq_name);
        monitor_SplitWholeFiles(files, &gather_files, obj_name);
        status = monitor_RunComponent(monitor_Find("ld", true, true), &gather_args, &gather_files,
                                      true, monitor_FileHookStdMerge);
    }
    if (status == 0) {
        vyq_AddComponentFile(&wuq_files, wuq_name, VYQ_FILE_NONE, VYQ_FILE_NONE, nullptr);
        const char* compiler = monitor_GetPtrMode() == UI_MODE_PTR_32 ? "frimo" : "frimo64";
        status = monitor_RunComponent(monitor_Find(compiler, true, true), &comp_args, &wuq_files,
                                      true, monitor_FileHookStd);
    }
    if (status == 0) {
        monitor_AddAsmOptionsSubArch(&as_args);
        link_AddListWords(&as_args, "AsmOptions");
        vyq_AddComponentOption(&as_args, VYQ_FILENAME_PLACEHOLDER);
        vyq_ComponentFile_r* obj = monitor_NewFile(obj_name, VYQ_FILE_OBJECT, VYQ_FILE_OBJECT);
        vyq_AddComponentFile(&as_files, asm_name, VYQ_FILE_ASM, VYQ_FILE_ASM, obj);
        status = monitor_RunComponent(monitor_Find("as", true, true), &as_args, &as_files, true,
                                      monitor_FileHookStd);
        vyq_FreeComponentFile(obj);
    }

    for (vyq_Component_r* list : {&gather_files, &wuq_files, &as_files}) {
        for (vyq_ComponentFile_r* f = list->head; f;) {
            vyq_ComponentFile_r* next = f->next;
            vyq_FreeComponentFile(f);
            f = next;
        }
    }
    for (vyq_Component_r* comp :
         {&comp_args, &gather_args, &gather_files, &wuq_files, &as_args, &as_files})
        vyq_DoneComponent(comp);
    return status;
}

// ---- The link ----------------------------------------------------------------------------------
int monitor_RunLinker(vyq_Component_r* linker_files)
{
    vyq_Component_r args, files;
    vyq_InitComponent(&args);
    vyq_InitComponent(&files);

    bool held_shared = monitor_AddLinkerOptionsHead(&args);
    monitor_AddLinkerFiles(&files, linker_files);

    int status = 0;
    if (link_IsSet("whole_mode")) status = monitor_RunLinkerCompilerForWhole(&args, &files);
    if (status == 0) {
        monitor_AddLinkerOptionsTail(&args, held_shared);
        status = monitor_RunComponent(monitor_Find("ld", true, true), &args, &files, true,
                                      monitor_FileHookStdMerge);
    }

    for (vyq_ComponentFile_r* f = files.head; f;) {
        vyq_ComponentFile_r* next = f->next;
        vyq_FreeComponentFile(f);
        f = next;
    }
    vyq_DoneComponent(&args);
    vyq_DoneComponent(&files);
    return status;
}
