// The driver's last step: the system linker's argument list and files (start files, the user's
// inputs in command-line order, default libraries) and the whole-program link of -fwhole.
#ifndef VYQ_DRIVER_VYQ_LINK_H
#define VYQ_DRIVER_VYQ_LINK_H

#include "driver/vyq_steps.h"
#include "support/ui_real.h"

// Builds the link over the linker list and runs "ld" once with every file; its status.
int monitor_RunLinker(vyq_Component_r* linker_files);

// ---- The link's files --------------------------------------------------------------------------
// The start files put before the objects (crt1.o, crti.o, crtbegin.o and their variants).
void monitor_AddLinkerOptionsStartCrtModules(vyq_Component_r* files);
// The start files put after the libraries (crtend.o or crtendS.o, crtn.o).
void monitor_AddLinkerOptionsFinishCrtModules(vyq_Component_r* files);
// The run-time libraries every program gets unless -nodefaultlibs.
void monitor_AddLinkerOptionsDefaultLibs(vyq_Component_r* files);
// libgcc in the form the link kind asks for, then the suite's own run-time libraries.
void monitor_AddLinkerOptionsLIBGCC(vyq_Component_r* files);
// The C++ library of the C++ driver.
void monitor_AddLinkerOptionsLibCXX(vyq_Component_r* files);
// The whole file list of the link: start files, a copy of every entry of linker_files in order,
// default libraries, finishing start files, each group unless the link kind drops it.
void monitor_AddLinkerFiles(vyq_Component_r* files, const vyq_Component_r* linker_files);

// ---- The link's arguments ----------------------------------------------------------------------
// "-L" and each element of the list option that is an existing directory, less one trailing '/'.
void monitor_AddLinkerOptionsUserPathsB(vyq_Component_r* args, const char* list_name);
// Every argument up to the file placeholder and the -T scripts; true when "-shared" is held back
// for monitor_AddLinkerOptionsTail (shared whole-program mode).
bool monitor_AddLinkerOptionsHead(vyq_Component_r* args);
// The -Wl2, words, then the held-back "-shared".
void monitor_AddLinkerOptionsTail(vyq_Component_r* args, bool held_shared);

// ---- Whole-program link (-fwhole) --------------------------------------------------------------
// Gathers the packed `wuq` of all objects into one file, compiles and assembles it, and rewrites
// files so that the final link takes the new object before the others; the first failing status.
int monitor_RunLinkerCompilerForWhole(vyq_Component_r* args, vyq_Component_r* files);
// The compiler proper's arguments for the gathered file, with output asm_name; 1 when a profile
// tool run failed, else 0.
int monitor_AddWholeCompilerOptions(vyq_Component_r* args, const char* asm_name);
// The gathering link's arguments, from the final link's arguments so far, writing wuq_name.
void monitor_AddWholeGatherOptions(vyq_Component_r* args, const vyq_Component_r* link_args,
                                   const char* wuq_name);
// Rebuilds files for the final link: the same entries in order, with "--ignore-pure-wuq-files"
// and obj_name before the first object; gather_files gets every entry but "-ldranvo".
void monitor_SplitWholeFiles(vyq_Component_r* files, vyq_Component_r* gather_files,
                             const char* obj_name);

// The sub-architecture descriptor of the pointer mode, made on first use.
ui_PathDescr_t monitor_GetPathDescr();

#endif
