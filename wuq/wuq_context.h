// The process-wide wuq context: the pools, tables and lists that no module or procedure owns,
// and the start-up and finish of the whole wuq data model.
#ifndef VYQ_WUQ_WUQ_CONTEXT_H
#define VYQ_WUQ_WUQ_CONTEXT_H

#include <cstddef>
#include <cstdint>

#include "support/hash.h"
#include "support/list.h"
#include "support/mem_manager.h"

struct wuq_NameTable_r;

// Context-wide states (a five-bit register, cleared at start-up and not set by wuq itself).
#define WUQ_CONTEXT_STATE_COUNT 5

// Read and written directly by every part of wuq; there are no accessors.
struct wuq_Context_r {
    uint32_t initialised;          // 1 between wuq_Init and wuq_Finish
    mem_Pool_r* class_pool;        // classes other than structures; one attribute slot
    mem_Pool_r* struct_class_pool; // structure and union classes; one attribute slot
    mem_Pool_r* param_pool;        // parameters of function classes; one attribute slot
    mem_Pool_r* struct_body_mem;   // field arrays of structures: 8-byte entries
    mem_Pool_r* field_pool;        // one attribute slot
    mem_Pool_r* inherit_list_pool; // units of the base-class lists
    mem_Pool_r* module_pool;       // one attribute slot
    mem_Pool_r* decomp_pool;       // structure decompositions; one attribute slot
    mem_Pool_r* name_mem;          // bytes: names and source-file texts, never freed piecemeal
    mem_Pool_r* list_pool;         // the context's lists and every module's
    mem_Pool_r* table_pool;        // every table of the context and of the constants
    mem_Pool_r* name_table_pool;   // name tables; one attribute slot
    wuq_NameTable_r* global_name_table;
    mem_Pool_r* src_file_pool;         // source-file records
    list_Unit_r* src_file_list;        // top-level source-file records, oldest first
    hash_Table_r* decomp_table;        // (field, inner decomposition) -> shared decomposition
    hash_Table_r* array_class_table;   // 16-byte (element class, length) -> shared array class
    hash_Table_r* string_obj_table;    // text -> static object holding it
    list_Unit_r* module_list;          // every module, oldest first
    list_Unit_r* proc_copy_correctors; // called with (old, new) procedure when linking copies one
    void* main_proc_obj;               // procedure object of the program's main, or null
    uint32_t static_virt_obj_counter;  // numbers of "__wuq_static_virt_obj%d"
    uint32_t struct_class_counter;     // running number of structure classes
    uint32_t next_global_oper_num;     // 1 + the largest operation number given anywhere
    unsigned char states[1];           // WUQ_CONTEXT_STATE_COUNT state bits
};

static_assert(offsetof(wuq_Context_r, class_pool) == 8 &&
                  offsetof(wuq_Context_r, global_name_table) == 104 &&
                  offsetof(wuq_Context_r, module_list) == 152 &&
                  offsetof(wuq_Context_r, main_proc_obj) == 168 &&
                  offsetof(wuq_Context_r, next_global_oper_num) == 184 &&
                  offsetof(wuq_Context_r, states) == 188,
              "context fields in their fixed order");

extern wuq_Context_r wuq_ContextInfo;
// The module made last by wuq_NewModule; new classes record it as theirs.
extern void* wuq_CurrentModule;

// Builds the context once; a second call changes nothing.  Returns the context.
wuq_Context_r* wuq_Init();
// Releases the context; without wuq_Init it does nothing.  Returns the context.
wuq_Context_r* wuq_Finish();

// A fixed-unit pool that records owner (the module or procedure whose records it holds); nothing
// is allocated in advance.
mem_Pool_r* wuq_NewPoolInternal(size_t unit_size, unsigned per_block, unsigned attr_count,
                                void* owner);

#endif
