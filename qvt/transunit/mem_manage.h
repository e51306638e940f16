// The front end's memory: numbered regions that are freed as a whole, permanent front-end memory
// with exact-size reuse, recorded heap memory, growable buffers and function-definition numbers.
#ifndef VYQ_QVT_TRANSUNIT_MEM_MANAGE_H
#define VYQ_QVT_TRANSUNIT_MEM_MANAGE_H

#include <cstddef>

// Region arguments everywhere: -1 the general heap, 0 permanent front-end memory (alloc_fe),
// 1 and up an IL region (region 1 is the primary translation unit's file scope).
enum : int {
    general_memory_region = -1,
    fe_memory_region = 0,
};

// Memory is taken from the system in chunks of this size (larger requests get a chunk of their
// own), and a region's current block is a piece of a chunk.
constexpr size_t mem_block_size = 65536;
// A block rest (alloc_fe) or a finished region's tail of at least this many bytes is reused.
constexpr size_t mem_min_reused_rest = 1888;
// Region numbers beyond this are "program too large".
constexpr int mem_max_region_number = 1 << 22;

// One block of a region: a header, then the data.
struct a_mem_block {
    a_mem_block* next; // the region's previous block, or the next free piece
    size_t size;       // bytes of data after the header
};

struct a_memory_region {
    a_mem_block* blocks; // newest first
    char* avail;         // next free byte of the newest block
    char* end;           // end of the newest block's data
    int done;            // finished for allocation (check_for_done_with_memory_region)
};

// By region number; a null slot means the region (and the IL in it) no longer exists.
extern a_memory_region** mem_region_table;
extern int highest_used_region_number;
extern int highest_used_function_def_number;

// Called with the region's number whenever a region is freed; the IL core sets it to empty its
// list of scratch constants when the file-scope region goes.
extern void (*free_memory_region_hook)(int region);

// ---- Initialisation and wrap-up ------------------------------------------------------------
void mem_manage_early_init();
void mem_manage_one_time_init();
void mem_manage_init();
void mem_manage_trans_unit_init();
// Gives every region, recorded heap block and chunk back to the system.
void mem_manage_wrapup();

// ---- Permanent front-end memory ------------------------------------------------------------
// n bytes rounded up to 8, 8-byte aligned, not cleared; a block given back with free_fe of
// exactly that size is reused first.
void* alloc_fe(size_t n);
void free_fe(void* p, size_t n);

// ---- Recorded heap memory ------------------------------------------------------------------
void* alloc_general(size_t n);
// n must be the size it was allocated with.
void free_general(void* p, size_t n);
// -1 alloc_general, 0 alloc_fe, 1 and up alloc_in_region.
void* alloc_general_or_in_region(int region, size_t n);
// Heap memory of the constant-expression interpreter: null when exhausted (the caller reports).
void* malloc_for_interpreter(size_t n);
void free_for_interpreter(void* p, size_t n);

// A heap buffer that can grow; realloc_buffer of null allocates one, otherwise old_size must be
// the buffer's recorded size. Returns the (possibly moved) buffer.
void* alloc_resizable_buffer(size_t n);
void* realloc_buffer(void* p, size_t old_size, size_t new_size);

// ---- Regions -------------------------------------------------------------------------------
int new_memory_region();
// n bytes rounded up to 8 in region (1 and up), 8-byte aligned, not cleared.
void* alloc_in_region(int region, size_t n);
// Frees every block of the region at once and clears its scope in il_header.
void free_memory_region(int region);
void free_all_memory_regions();
// The region is finished for allocation; when at least mem_min_reused_rest bytes of its current
// block are free, that tail is handed to other regions (an allocation after it takes a new block).
void check_for_done_with_memory_region(int region);
// check_for_done_with_memory_region for every live IL region other than the file scope's.
void check_for_done_with_all_function_memory_regions(int file_scope_region);

// The next function-definition number (from 1), with its row in il_header.
int new_function_def_number();

// ---- Text buffers --------------------------------------------------------------------------
struct a_text_buffer {
    size_t allocated_size;
    size_t size; // bytes in use
    char* buffer;
};

a_text_buffer* alloc_text_buffer(size_t initial_size);
void reset_text_buffer(a_text_buffer* tb);
// Grows the buffer to hold at least size bytes.
void expand_text_buffer(a_text_buffer* tb, size_t size);
void add_to_text_buffer(a_text_buffer* tb, const char* text, size_t length);
void f_add_string_to_text_buffer(a_text_buffer* tb, const char* text);

#endif
