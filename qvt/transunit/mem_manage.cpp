// The front end's memory. Regions bump-allocate from pieces of system chunks; freeing a region
// hands its pieces to a free-piece store (by block, never by entry), and chunks go back to the
// system only when every region is gone, so a region's tail handed to another region can never
// be freed under it.
#include "qvt/transunit/mem_manage.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "support/ice.h"

a_memory_region** mem_region_table;
int highest_used_region_number;
int highest_used_function_def_number;
void (*free_memory_region_hook)(int region);

namespace {

// A system chunk: this header, then one block header and its data.
struct a_mem_chunk {
    a_mem_chunk* next;
    size_t pad; // keeps the block header 16-byte aligned
};

// A recorded heap block: this header, then the caller's bytes.
enum a_heap_kind : size_t { hk_general = 0x6e6567, hk_resizable = 0x7a6572 };
struct a_heap_header {
    a_heap_header* prev;
    a_heap_header* next;
    size_t size;
    size_t kind;
};

// Free pieces by size class: class k holds pieces of 2^k to 2^(k+1) - 1 data bytes.
constexpr int piece_classes = 48;
// alloc_fe's freed blocks by exact size (index size / 8) up to a block's size, larger ones in a
// short list of size classes.
constexpr size_t fe_map_slots = mem_block_size / 8 + 1;
struct a_fe_big_class {
    a_fe_big_class* next;
    size_t size;
    void* head;
};

a_mem_chunk* chunks;
a_mem_block* free_pieces[piece_classes];
int region_table_size;
void* fe_free_map[fe_map_slots];
a_fe_big_class* fe_big_classes;
a_heap_header* heap_blocks;

} // namespace

// The sanitizer build fills fresh and freed memory so that a field left unset, or memory used
// after it was given back, shows as a wrong value in the tests.
#if defined(__SANITIZE_ADDRESS__)
static void fill_unset(void* p, size_t n)
{
    memset(p, 0xa5, n);
}
#else
static void fill_unset(void*, size_t) {}
#endif

static size_t round_up_8(size_t n)
{
    return n == 0 ? 8 : (n + 7) & ~(size_t)7;
}

static void* checked_malloc(size_t n)
{
    void* p = malloc(n);
    if (!p)
        catastrophe(ec_out_of_memory);
    return p;
}

static char* block_data(a_mem_block* b)
{
    return reinterpret_cast<char*>(b + 1);
}

static int size_class(size_t n)
{
    return 63 - __builtin_clzll((unsigned long long)n);
}

static void put_free_piece(a_mem_block* b)
{
    int k = size_class(b->size);
    b->next = free_pieces[k];
    free_pieces[k] = b;
}

// A piece with room for n data bytes: the smallest class that holds one, else a new chunk.
static a_mem_block* take_piece(size_t n)
{
    int k = size_class(n);
    a_mem_block** head = &free_pieces[k];
    if (*head && (*head)->size >= n) {
        a_mem_block* b = *head;
        *head = b->next;
        return b;
    }
    for (k++; k < piece_classes; k++) {
        if (free_pieces[k]) {
            a_mem_block* b = free_pieces[k];
            free_pieces[k] = b->next;
            return b;
        }
    }
    size_t data = mem_block_size - sizeof(a_mem_chunk) - sizeof(a_mem_block);
    if (n > data)
        data = n;
    auto* c = static_cast<a_mem_chunk*>(checked_malloc(sizeof(a_mem_chunk) + sizeof(a_mem_block) + data));
    c->next = chunks;
    chunks = c;
    auto* b = reinterpret_cast<a_mem_block*>(c + 1);
    b->size = data;
    return b;
}

static void* fe_map_take(size_t n)
{
    void** head = nullptr;
    if (n < fe_map_slots * 8) {
        head = &fe_free_map[n / 8];
    } else {
        for (a_fe_big_class* c = fe_big_classes; c; c = c->next)
            if (c->size == n)
                head = &c->head;
    }
    if (!head || !*head)
        return nullptr;
    void* p = *head;
    *head = *static_cast<void**>(p);
    return p;
}

static void fe_map_put(void* p, size_t n)
{
    void** head;
    if (n < fe_map_slots * 8) {
        head = &fe_free_map[n / 8];
    } else {
        a_fe_big_class* c = fe_big_classes;
        while (c && c->size != n)
            c = c->next;
        if (!c) {
            c = static_cast<a_fe_big_class*>(checked_malloc(sizeof(a_fe_big_class)));
            c->next = fe_big_classes;
            c->size = n;
            c->head = nullptr;
            fe_big_classes = c;
        }
        head = &c->head;
    }
    *static_cast<void**>(p) = *head;
    *head = p;
}

static void fe_map_clear()
{
    memset(fe_free_map, 0, sizeof fe_free_map);
    while (fe_big_classes) {
        a_fe_big_class* next = fe_big_classes->next;
        free(fe_big_classes);
        fe_big_classes = next;
    }
}

static void grow_region_table(int number)
{
    if (number < region_table_size)
        return;
    int size = region_table_size ? region_table_size : 64;
    while (size <= number)
        size *= 2;
    auto* table = static_cast<a_memory_region**>(realloc(mem_region_table, size * sizeof(a_memory_region*)));
    auto* scopes = static_cast<a_scope**>(realloc(il_header.region_scopes, size * sizeof(a_scope*)));
    if (!table || !scopes)
        catastrophe(ec_out_of_memory);
    for (int i = region_table_size; i < size; i++)
        table[i] = nullptr;
    for (int i = il_header.region_scopes_size; i < size; i++)
        scopes[i] = nullptr;
    mem_region_table = table;
    il_header.region_scopes = scopes;
    region_table_size = size;
    il_header.region_scopes_size = size;
}

static a_memory_region* make_region(int number)
{
    grow_region_table(number);
    auto* r = static_cast<a_memory_region*>(checked_malloc(sizeof(a_memory_region)));
    r->blocks = nullptr;
    r->avail = nullptr;
    r->end = nullptr;
    r->done = 0;
    mem_region_table[number] = r;
    return r;
}

// Takes a new block for the region with room for n bytes; for front-end memory the old block's
// rest is kept for exact-size reuse when it is large enough to be worth it.
static void new_region_block(int number, a_memory_region* r, size_t n)
{
    size_t rest = (size_t)(r->end - r->avail);
    if (number == fe_memory_region && rest >= mem_min_reused_rest)
        fe_map_put(r->avail, rest);
    a_mem_block* b = take_piece(n);
    fill_unset(block_data(b), b->size);
    b->next = r->blocks;
    r->blocks = b;
    r->avail = block_data(b);
    r->end = r->avail + b->size;
}

static void* bump(int number, a_memory_region* r, size_t n)
{
    if ((size_t)(r->end - r->avail) < n)
        new_region_block(number, r, n);
    void* p = r->avail;
    r->avail += n;
    return p;
}

static a_memory_region* existing_region(int number, const char* reason)
{
    VYQ_CHECK(number >= 0 && number <= highest_used_region_number && mem_region_table[number], reason);
    return mem_region_table[number];
}

// ---- Initialisation and wrap-up ------------------------------------------------------------

void mem_manage_early_init()
{
    // A process starts with front-end memory only; a repeated start (the tests) first gives back
    // what the previous one held.
    mem_manage_wrapup();
    highest_used_region_number = 0;
    highest_used_function_def_number = 0;
    free_memory_region_hook = nullptr;
    make_region(fe_memory_region);
}

void mem_manage_one_time_init()
{
    // Nothing per process beyond the early start: the region table grows on demand.
}

void mem_manage_init()
{
    // Nothing per compilation: regions are opened by the IL core as it needs them.
}

void mem_manage_trans_unit_init()
{
    // Nothing per unit: a unit's file-scope region is opened by the IL core.
}

void mem_manage_wrapup()
{
    for (int i = 0; i < region_table_size; i++) {
        free(mem_region_table[i]);
        mem_region_table[i] = nullptr;
    }
    free(mem_region_table);
    mem_region_table = nullptr;
    region_table_size = 0;
    free(il_header.region_scopes);
    il_header.region_scopes = nullptr;
    il_header.region_scopes_size = 0;
    free(il_header.function_defs);
    il_header.function_defs = nullptr;
    il_header.function_defs_size = 0;
    while (chunks) {
        a_mem_chunk* next = chunks->next;
        free(chunks);
        chunks = next;
    }
    memset(free_pieces, 0, sizeof free_pieces);
    fe_map_clear();
    while (heap_blocks) {
        a_heap_header* next = heap_blocks->next;
        free(heap_blocks);
        heap_blocks = next;
    }
    // The temporary text buffer was one of those blocks: the next writer starts a new one.
    temp_text_buffer = nullptr;
    size_temp_text_buffer = 0;
    pos_in_temp_text_buffer = 0;
}

// ---- Permanent front-end memory ------------------------------------------------------------

void* alloc_fe(size_t n)
{
    n = round_up_8(n);
    void* p = fe_map_take(n);
    if (p)
        return p;
    a_memory_region* r = region_table_size ? mem_region_table[fe_memory_region] : nullptr;
    // Front-end memory freed at the end of the front end starts anew on a later request.
    if (!r)
        r = make_region(fe_memory_region);
    return bump(fe_memory_region, r, n);
}

void free_fe(void* p, size_t n)
{
    n = round_up_8(n);
    fill_unset(p, n);
    fe_map_put(p, n);
}

// ---- Recorded heap memory ------------------------------------------------------------------

static void heap_link(a_heap_header* h, size_t n)
{
    h->prev = nullptr;
    h->next = heap_blocks;
    if (heap_blocks)
        heap_blocks->prev = h;
    heap_blocks = h;
    h->size = n;
}

static void* heap_alloc(size_t n, a_heap_kind kind)
{
    auto* h = static_cast<a_heap_header*>(checked_malloc(sizeof(a_heap_header) + n));
    heap_link(h, n);
    h->kind = kind;
    return h + 1;
}

static void heap_unlink(a_heap_header* h)
{
    if (h->prev)
        h->prev->next = h->next;
    else
        heap_blocks = h->next;
    if (h->next)
        h->next->prev = h->prev;
}

void* alloc_general(size_t n)
{
    return heap_alloc(n, hk_general);
}

void free_general(void* p, size_t n)
{
    if (!p)
        return;
    a_heap_header* h = static_cast<a_heap_header*>(p) - 1;
    VYQ_CHECK(h->kind == hk_general, "free_general: not memory of alloc_general");
    VYQ_CHECK(h->size == n, "free_general: size differs from the allocated size");
    heap_unlink(h);
    free(h);
}

void* alloc_general_or_in_region(int region, size_t n)
{
    if (region == general_memory_region)
        return alloc_general(n);
    if (region == fe_memory_region)
        return alloc_fe(n);
    return alloc_in_region(region, n);
}

void* malloc_for_interpreter(size_t n)
{
    return malloc(n);
}

void free_for_interpreter(void* p, size_t)
{
    free(p);
}

void* alloc_resizable_buffer(size_t n)
{
    return heap_alloc(n, hk_resizable);
}

void* realloc_buffer(void* p, size_t old_size, size_t new_size)
{
    if (!p)
        return alloc_resizable_buffer(new_size);
    a_heap_header* h = static_cast<a_heap_header*>(p) - 1;
    VYQ_CHECK(h->kind == hk_resizable, "realloc_buffer: not a resizable buffer");
    VYQ_CHECK(h->size == old_size, "realloc_buffer: old size differs from the recorded size");
    heap_unlink(h);
    auto* n = static_cast<a_heap_header*>(realloc(h, sizeof(a_heap_header) + new_size));
    if (!n)
        catastrophe(ec_out_of_memory);
    heap_link(n, new_size);
    return n + 1;
}

// ---- Regions -------------------------------------------------------------------------------

int new_memory_region()
{
    if (highest_used_region_number >= mem_max_region_number)
        catastrophe(ec_program_too_large);
    // Numbers are never reused: a function-definition row naming a freed region must keep
    // finding its slot empty.
    int number = ++highest_used_region_number;
    make_region(number);
    return number;
}

void* alloc_in_region(int region, size_t n)
{
    VYQ_CHECK(region >= 1, "alloc_in_region: not an IL region");
    a_memory_region* r = existing_region(region, "alloc_in_region: region does not exist");
    return bump(region, r, round_up_8(n));
}

void free_memory_region(int region)
{
    a_memory_region* r = existing_region(region, "free_memory_region: region does not exist");
    for (a_mem_block* b = r->blocks; b;) {
        a_mem_block* next = b->next;
        fill_unset(block_data(b), b->size);
        put_free_piece(b);
        b = next;
    }
    if (region == fe_memory_region)
        fe_map_clear();
    free(r);
    mem_region_table[region] = nullptr;
    il_header.region_scopes[region] = nullptr;
    if (free_memory_region_hook)
        free_memory_region_hook(region);
}

void free_all_memory_regions()
{
    for (int i = 0; i <= highest_used_region_number && i < region_table_size; i++)
        if (mem_region_table[i])
            free_memory_region(i);
    // No region is left, so no piece is in use: the chunks go back to the system.
    while (chunks) {
        a_mem_chunk* next = chunks->next;
        free(chunks);
        chunks = next;
    }
    memset(free_pieces, 0, sizeof free_pieces);
}

void check_for_done_with_memory_region(int region)
{
    VYQ_CHECK(region >= 1, "check_for_done_with_memory_region: not an IL region");
    a_memory_region* r = existing_region(region, "check_for_done_with_memory_region: region does not exist");
    r->done = 1;
    size_t rest = (size_t)(r->end - r->avail);
    if (rest < mem_min_reused_rest)
        return;
    // Split the current block: the region keeps what it used, the tail becomes a free piece.
    a_mem_block* b = r->blocks;
    auto* tail = reinterpret_cast<a_mem_block*>(r->avail);
    tail->size = rest - sizeof(a_mem_block);
    b->size = (size_t)(r->avail - block_data(b));
    put_free_piece(tail);
    r->end = r->avail;
}

void check_for_done_with_all_function_memory_regions(int file_scope_region)
{
    for (int i = 1; i <= highest_used_region_number; i++)
        if (i != file_scope_region && mem_region_table[i] && !mem_region_table[i]->done)
            check_for_done_with_memory_region(i);
}

int new_function_def_number()
{
    if (highest_used_function_def_number == INT_MAX)
        catastrophe(ec_program_too_large);
    int number = highest_used_function_def_number + 1;
    if (number >= il_header.function_defs_size) {
        int size = il_header.function_defs_size ? il_header.function_defs_size * 2 : 256;
        if (size <= number)
            size = number + 1;
        auto* rows = static_cast<a_function_def_entry*>(
            realloc(il_header.function_defs, (size_t)size * sizeof(a_function_def_entry)));
        if (!rows)
            catastrophe(ec_out_of_memory);
        for (int i = il_header.function_defs_size; i < size; i++) {
            rows[i].scope = nullptr;
            rows[i].region_number = 0;
        }
        il_header.function_defs = rows;
        il_header.function_defs_size = size;
    }
    highest_used_function_def_number = number;
    return number;
}

// ---- Text buffers --------------------------------------------------------------------------

a_text_buffer* alloc_text_buffer(size_t initial_size)
{
    auto* tb = static_cast<a_text_buffer*>(alloc_fe(sizeof(a_text_buffer)));
    tb->allocated_size = initial_size;
    tb->size = 0;
    tb->buffer = static_cast<char*>(alloc_resizable_buffer(initial_size));
    return tb;
}

void reset_text_buffer(a_text_buffer* tb)
{
    tb->size = 0;
}

void expand_text_buffer(a_text_buffer* tb, size_t size)
{
    if (size <= tb->allocated_size)
        return;
    // Doubling keeps a run of appends linear.
    size_t grown = tb->allocated_size * 2;
    if (grown < size)
        grown = size;
    tb->buffer = static_cast<char*>(realloc_buffer(tb->buffer, tb->allocated_size, grown));
    tb->allocated_size = grown;
}

void add_to_text_buffer(a_text_buffer* tb, const char* text, size_t length)
{
    expand_text_buffer(tb, tb->size + length);
    memcpy(tb->buffer + tb->size, text, length);
    tb->size += length;
}

void f_add_string_to_text_buffer(a_text_buffer* tb, const char* text)
{
    add_to_text_buffer(tb, text, strlen(text));
}
