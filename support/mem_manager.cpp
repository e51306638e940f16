// Memory pools: blocks of fixed units with hidden pool and attribute words, chunks of
// variable-size entries, automatic pools and the checked allocator wrappers.
#include "support/mem_manager.h"

#include <cstdlib>

#include "support/scr.h"
#include "support/ui_message.h"

const char* const mem_BoolOptionStrings[MEM_OPT_COUNT] = {"mem_clear_pool", "mem_clear_free",
                                                          "mem_no_reuse"};
bool mem_BoolOptions[MEM_OPT_COUNT];
bool mem_IsBoolOptionsInit;

// Meta pools: records of fixed-unit pools with 0, 1 and 2 attribute slots, then of variable-size
// pools.
static const unsigned MEM_META_FIXED0 = 0, MEM_META_FLOAT = 3, MEM_META_COUNT = 4;
static mem_Pool_r* mem_MetaPool_p[MEM_META_COUNT];

// Automatic pools in use, and the pool their list records come from.
struct mem_AutoPool_r {
    mem_AutoPool_r* next;
    void** pool_var;
};
static mem_AutoPool_r* mem_AutoPoolsList;
static mem_Pool_r* mem_ListPool;

// Block and chunk headers.
enum : size_t {
    MEM_BLOCK_HEADER = 16,      // next block, unit count
    MEM_CHUNK_HEADER = 32,      // next chunk, previous chunk, bytes left, next free position
    MEM_CHUNK_FULL = 24,        // a chunk with no more than this left is treated as full
    MEM_CHUNK_SEARCH_LIMIT = 8, // chunks with some room passed over before a new one is made
};

struct mem_Chunk_r {
    mem_Chunk_r* next;
    mem_Chunk_r* prev; // the first chunk's is the last chunk
    size_t left;       // bytes from the next free position to the chunk's end
    char* pos;         // where the next entry's data goes; its pool word is just before
};
static_assert(sizeof(mem_Chunk_r) == MEM_CHUNK_HEADER, "chunk header layout");

// ---- System allocator --------------------------------------------------------------------------

[[noreturn]] static void mem_NoMemory()
{
    ui_UserError("not enough memory");
}

// A request of zero bytes is served as one byte, so that a null result always means failure.
void* mem_Malloc(size_t size)
{
    void* p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr) mem_NoMemory();
    return p;
}

void* mem_Calloc(size_t count, size_t size)
{
    if (count == 0 || size == 0) count = size = 1;
    void* p = std::calloc(count, size);
    if (p == nullptr) mem_NoMemory();
    return p;
}

void* mem_Realloc(void* ptr, size_t size)
{
    void* p = std::realloc(ptr, size != 0 ? size : 1);
    if (p == nullptr) mem_NoMemory();
    return p;
}

// ---- Record fields -----------------------------------------------------------------------------

static inline size_t mem_RoundUp8(size_t n)
{
    return (n + 7) & ~(size_t)7;
}

static inline size_t mem_MulChecked(size_t a, size_t b)
{
    size_t r;
    if (__builtin_mul_overflow(a, b, &r)) mem_NoMemory();
    return r;
}

static inline size_t mem_AddChecked(size_t a, size_t b)
{
    size_t r;
    if (__builtin_add_overflow(a, b, &r)) mem_NoMemory();
    return r;
}

static inline unsigned mem_GetPerBlock(const mem_Pool_r* pool)
{
    return pool->layout >> MEM_LAYOUT_PER_BLOCK_SHIFT;
}

static inline size_t mem_GetDataStart(const mem_Pool_r* pool)
{
    return (pool->layout >> MEM_LAYOUT_DATA_START_SHIFT) & MEM_LAYOUT_DATA_START_MASK;
}

static inline unsigned mem_GetLimit(const mem_Pool_r* pool)
{
    return pool->layout & MEM_LAYOUT_LIMIT_MASK;
}

static inline void mem_SetLimit(mem_Pool_r* pool, unsigned limit)
{
    pool->layout = (pool->layout & ~MEM_LAYOUT_LIMIT_MASK) | (limit & MEM_LAYOUT_LIMIT_MASK);
}

static inline unsigned mem_GetSlots(const mem_Pool_r* pool)
{
    return pool->flags >> MEM_FLAG_SLOTS_SHIFT;
}

static inline bool mem_IsFixed(const mem_Pool_r* pool)
{
    return (pool->flags & MEM_FLAG_FIXED) != 0;
}

static inline void* mem_GetWord(const void* p, size_t index)
{
    void* w;
    std::memcpy(&w, (const char*)p + 8 * index, sizeof w);
    return w;
}

static inline void mem_SetWord(void* p, size_t index, const void* w)
{
    std::memcpy((char*)p + 8 * index, &w, sizeof w);
}

static inline void* mem_GetBlockNext(const void* block)
{
    return mem_GetWord(block, 0);
}

static inline size_t mem_GetBlockCount(const void* block)
{
    return (size_t)mem_GetWord(block, 1);
}

static inline char* mem_GetBlockUnit(const mem_Pool_r* pool, void* block, size_t index)
{
    return (char*)block + mem_GetDataStart(pool) + index * pool->stride;
}

static inline void mem_SetLink(void* unit, void* next)
{
    std::memcpy(unit, &next, sizeof next);
}

static inline void* mem_GetLink(const void* unit)
{
    void* next;
    std::memcpy(&next, unit, sizeof next);
    return next;
}

// ---- Creation ----------------------------------------------------------------------------------

static void mem_NewFixedUnitWithAttrs(mem_Pool_r* pool, size_t count);
static mem_Pool_r* mem_NewAttrPool(mem_Pool_r* pool, size_t size, unsigned initial);

// Fills a pool record of the given slot count.
static void mem_FillPool(mem_Pool_r* pool, const mem_InitPool_t* init, unsigned slots)
{
    pool->blocks = nullptr;
    pool->free = nullptr;
    pool->owner = init->owner;
    pool->live = 0;
    pool->size = init->size;
    unsigned data_start = (unsigned)(MEM_BLOCK_HEADER + 8 + 8 * slots);
    if (init->fixed) {
        size_t unit = init->size < 8 ? 8 : init->size;
        pool->stride = mem_RoundUp8(mem_AddChecked(unit, 8 + 8 * (size_t)slots));
        unsigned per_block = init->per_block > 0xffff ? 0xffff : init->per_block;
        pool->layout = per_block << MEM_LAYOUT_PER_BLOCK_SHIFT;
        pool->flags = (slots << MEM_FLAG_SLOTS_SHIFT) | MEM_FLAG_FIXED;
    } else {
        pool->stride = init->size;
        size_t chunk;
        if (__builtin_mul_overflow((size_t)init->per_block, init->size == 1 ? 8 : init->size,
                                   &chunk) ||
            chunk > 0xffff)
            chunk = 0xffff;
        pool->layout = (uint32_t)chunk << MEM_LAYOUT_PER_BLOCK_SHIFT;
        pool->flags = 0;
    }
    pool->layout |= data_start << MEM_LAYOUT_DATA_START_SHIFT;
    pool->layout |= 255u;
    for (unsigned i = 0; i < slots; i++)
        pool->attr[i] = nullptr;
}

static size_t mem_RecordSize(unsigned slots)
{
    return offsetof(mem_Pool_r, attr) + sizeof(mem_Pool_r*) * slots;
}

mem_Pool_r* mem_NewPoolS(const mem_InitPool_t* init)
{
    unsigned slots = init->fixed ? (init->attr_count > 2 ? 2 : init->attr_count) : 0;
    mem_Pool_r* meta = mem_MetaPool_p[init->fixed ? MEM_META_FIXED0 + slots : MEM_META_FLOAT];
    mem_Pool_r* pool = (mem_Pool_r*)mem_NewEntry(meta);
    mem_FillPool(pool, init, slots);
    if (slots >= 1 && init->attr1_size != 0)
        pool->attr[0] = mem_NewAttrPool(pool, init->attr1_size, 0);
    if (slots >= 2 && init->attr2_size != 0)
        pool->attr[1] = mem_NewAttrPool(pool, init->attr2_size, 0);
    if (init->fixed && init->initial != 0) mem_NewFixedUnitWithAttrs(pool, init->initial);
    return pool;
}

mem_Pool_r* mem_NewPoolFixed(size_t unit_size, unsigned per_block)
{
    mem_InitPool_t init = {1, unit_size, per_block, 0, 0, 0, 0, nullptr};
    return mem_NewPoolS(&init);
}

mem_Pool_r* mem_NewPoolFloatSize(size_t unit_size, unsigned count)
{
    mem_InitPool_t init = {0, unit_size, count, 0, 0, 0, 0, nullptr};
    return mem_NewPoolS(&init);
}

// ---- Fixed-unit blocks -------------------------------------------------------------------------

// Small pools start with small blocks; busy ones grow in large steps.
static size_t mem_GetFixedUnitOptimalNumEntries(const mem_Pool_r* pool)
{
    size_t n = mem_GetPerBlock(pool);
    size_t live = pool->live;
    size_t count;
    if (live < n / 2)
        count = n / 4;
    else if (live < 2 * n)
        count = n / 2;
    else if (live < 8 * n)
        count = n;
    else if (live < 32 * n)
        count = 2 * n;
    else
        count = 4 * n;
    return count == 0 ? 1 : count;
}

// Adds a block of count units, all free, chained in address order in front of the free chain.
static void* mem_NewFixedUnit(mem_Pool_r* pool, size_t count)
{
    size_t bytes = mem_AddChecked(MEM_BLOCK_HEADER, mem_MulChecked(count, pool->stride));
    void* block = mem_Malloc(bytes);
    mem_SetWord(block, 0, pool->blocks);
    mem_SetWord(block, 1, (void*)count);
    pool->blocks = block;
    char* first = mem_GetBlockUnit(pool, block, 0);
    char* unit = first;
    for (size_t i = 0; i < count; i++, unit += pool->stride) {
        mem_SetHiddenWord(unit, 0, MEM_FREE_MARK);
        mem_SetLink(unit, i + 1 < count ? unit + pool->stride : pool->free);
    }
    pool->free = first;
    return block;
}

// An attribute record: taken like a unit, but its pool word keeps the free mark.
static void* mem_NewFixedEntry(mem_Pool_r* pool)
{
    void* unit = pool->free;
    if (unit == nullptr) unit = mem_AddFixedUnit(pool);
    pool->free = mem_GetLink(unit);
    pool->live++;
    return unit;
}

// Gives each unit of the block a record from every attached attribute pool.
static void mem_GiveBlockAttrs(mem_Pool_r* pool, void* block)
{
    unsigned slots = mem_GetSlots(pool);
    size_t count = mem_GetBlockCount(block);
    for (unsigned s = 0; s < slots; s++) {
        mem_Pool_r* attr = pool->attr[s];
        if (attr == nullptr) continue;
        char* unit = mem_GetBlockUnit(pool, block, 0);
        for (size_t i = 0; i < count; i++, unit += pool->stride)
            mem_SetHiddenWord(unit, 1 + s, (uintptr_t)mem_NewFixedEntry(attr));
    }
}

static void mem_NewFixedUnitWithAttrs(mem_Pool_r* pool, size_t count)
{
    void* block = mem_NewFixedUnit(pool, count);
    mem_GiveBlockAttrs(pool, block);
}

void* mem_AddFixedUnit(mem_Pool_r* pool)
{
    mem_NewFixedUnitWithAttrs(pool, mem_GetFixedUnitOptimalNumEntries(pool));
    return pool->free;
}

// ---- Variable-size chunks ----------------------------------------------------------------------

static mem_Chunk_r* mem_NewFloatUnit(mem_Pool_r* pool, size_t need)
{
    size_t bytes = mem_AddChecked(need, MEM_CHUNK_HEADER + 8);
    if (bytes <= 512) {
        size_t chunk = mem_GetPerBlock(pool);
        if (chunk > bytes) bytes = chunk;
    }
    mem_Chunk_r* c = (mem_Chunk_r*)mem_Malloc(bytes);
    mem_Chunk_r* first = (mem_Chunk_r*)pool->blocks;
    c->next = first;
    if (first != nullptr) {
        c->prev = first->prev;
        first->prev = c;
    } else {
        c->prev = c;
    }
    c->pos = (char*)c + MEM_CHUNK_HEADER + 8;
    c->left = bytes - MEM_CHUNK_HEADER - 8;
    pool->blocks = c;
    return c;
}

// Moves a full chunk to the end of the chain so that chunks with room stay in front.
static void mem_MoveChunkToEnd(mem_Pool_r* pool, mem_Chunk_r* c)
{
    mem_Chunk_r* first = (mem_Chunk_r*)pool->blocks;
    mem_Chunk_r* last = first->prev;
    if (c == last) return;
    // Unlink.
    mem_Chunk_r* next = c->next;
    if (c == first) {
        pool->blocks = next;
        next->prev = last;
        first = next;
    } else {
        c->prev->next = next;
        next->prev = c->prev;
    }
    // Append.
    last->next = c;
    c->prev = last;
    c->next = nullptr;
    first->prev = c;
}

void* mem_NewFloatEntry(mem_Pool_r* pool, size_t count)
{
    size_t need = mem_AddChecked(mem_MulChecked(count, pool->stride), 8 + 7) & ~(size_t)7;
    // Chunks with a little room left stay in front; without a bound on how many are passed
    // over, a run of entries that just miss them would walk them all every time.
    mem_Chunk_r* c = (mem_Chunk_r*)pool->blocks;
    unsigned passed = 0;
    while (c != nullptr && c->left < need) {
        if (c->left <= MEM_CHUNK_FULL || ++passed > MEM_CHUNK_SEARCH_LIMIT) {
            c = nullptr;
            break;
        }
        c = c->next;
    }
    if (c == nullptr) c = mem_NewFloatUnit(pool, need);
    char* entry = c->pos;
    mem_SetHiddenWord(entry, 0, (uintptr_t)pool);
    c->left -= need;
    c->pos += need;
    if (c->left <= MEM_CHUNK_FULL && c->next != nullptr && c->next->left > MEM_CHUNK_FULL)
        mem_MoveChunkToEnd(pool, c);
    pool->live += count;
    return entry;
}

// ---- Copy --------------------------------------------------------------------------------------

void mem_Copy(void* source, void* target)
{
    const mem_Pool_r* pool = (const mem_Pool_r*)mem_GetHiddenWord(source, 0);
    std::memmove(target, source, pool->size);
}

// ---- Clearing ----------------------------------------------------------------------------------

static void mem_FreeChain(void* block)
{
    while (block != nullptr) {
        void* next = mem_GetBlockNext(block);
        std::free(block);
        block = next;
    }
}

// Keeps blocks from the head until they hold at least `keep` units, frees the others, and makes
// every kept unit free; the free chain runs through the kept blocks in chain and address order.
// Returns the number of kept units.
static size_t mem_KeepBlocks(mem_Pool_r* pool, size_t keep)
{
    size_t kept = 0;
    void* block = pool->blocks;
    void* last = nullptr;
    void* head = nullptr;
    char* tail = nullptr;
    while (block != nullptr && kept < keep) {
        size_t count = mem_GetBlockCount(block);
        char* unit = mem_GetBlockUnit(pool, block, 0);
        for (size_t i = 0; i < count; i++, unit += pool->stride) {
            mem_SetHiddenWord(unit, 0, MEM_FREE_MARK);
            if (tail != nullptr)
                mem_SetLink(tail, unit);
            else
                head = unit;
            tail = unit;
        }
        kept += count;
        last = block;
        block = mem_GetBlockNext(block);
    }
    if (tail != nullptr) mem_SetLink(tail, nullptr);
    if (last != nullptr) mem_SetWord(last, 0, nullptr);
    mem_FreeChain(block);
    pool->free = head;
    pool->live = 0;
    return kept;
}

// An attribute pool keeps at least as many records as the main pool kept units.
static void mem_ClearAttrPool(mem_Pool_r* attr, size_t keep)
{
    mem_KeepBlocks(attr, keep);
}

static void mem_ClearFixedPool(mem_Pool_r* pool)
{
    size_t k = pool->live < 16 ? 16 : pool->live;
    unsigned limit = mem_GetLimit(pool);
    if (k < limit) limit = (unsigned)k;
    mem_SetLimit(pool, limit);
    size_t kept = pool->blocks != nullptr ? mem_KeepBlocks(pool, 2 * (size_t)limit) : 0;
    unsigned slots = mem_GetSlots(pool);
    for (unsigned s = 0; s < slots; s++) {
        mem_Pool_r* attr = pool->attr[s];
        if (attr == nullptr) continue;
        mem_ClearAttrPool(attr, kept);
    }
    for (void* block = pool->blocks; block != nullptr; block = mem_GetBlockNext(block))
        mem_GiveBlockAttrs(pool, block);
}

void mem_ClearPool(mem_Pool_r* pool)
{
    if (mem_IsFixed(pool)) {
        mem_ClearFixedPool(pool);
        return;
    }
    mem_FreeChain(pool->blocks); // chunks are chained through their first word as blocks are
    pool->blocks = nullptr;
    pool->free = nullptr;
    pool->live = 0;
}

// ---- Releasing free blocks ---------------------------------------------------------------------

static size_t mem_CountUnits(const mem_Pool_r* pool)
{
    size_t n = 0;
    for (void* block = pool->blocks; block != nullptr; block = mem_GetBlockNext(block))
        n += mem_GetBlockCount(block);
    return n;
}

// Gives back the blocks without a live unit (all but the first when nothing is live).
// Returns whether any block was released.
static bool mem_FreePoolUnitsInternal(mem_Pool_r* pool)
{
    bool released = false;
    bool keep_first = pool->live == 0;
    for (void* block = pool->blocks; block != nullptr; block = mem_GetBlockNext(block)) {
        if (keep_first && block == pool->blocks) continue;
        size_t count = mem_GetBlockCount(block);
        char* unit = mem_GetBlockUnit(pool, block, 0);
        size_t i = 0;
        for (; i < count; i++, unit += pool->stride)
            if (mem_GetHiddenWord(unit, 0) != MEM_FREE_MARK) break;
        if (i < count) continue;
        unit = mem_GetBlockUnit(pool, block, 0);
        for (i = 0; i < count; i++, unit += pool->stride)
            mem_SetHiddenWord(unit, 0, MEM_RELEASE_MARK);
        released = true;
    }
    if (!released) return false;
    // The free chain without the released units, in its old order.
    void* head = nullptr;
    void* tail = nullptr;
    for (void* unit = pool->free; unit != nullptr; unit = mem_GetLink(unit)) {
        if (mem_GetHiddenWord(unit, 0) == MEM_RELEASE_MARK) continue;
        if (tail != nullptr)
            mem_SetLink(tail, unit);
        else
            head = unit;
        tail = unit;
    }
    if (tail != nullptr) mem_SetLink(tail, nullptr);
    pool->free = head;
    // Unlink and free the released blocks.
    void** link = &pool->blocks;
    while (*link != nullptr) {
        void* block = *link;
        void* next = mem_GetBlockNext(block);
        if (mem_GetHiddenWord(mem_GetBlockUnit(pool, block, 0), 0) == MEM_RELEASE_MARK) {
            *link = next;
            std::free(block);
        } else {
            link = (void**)block;
        }
    }
    return true;
}

// Moves the attribute records of the remaining units to a new, compact attribute pool.
static void mem_ReallocAttrPool(mem_Pool_r* pool, unsigned slot)
{
    mem_Pool_r* old = pool->attr[slot];
    size_t units = mem_CountUnits(pool);
    if (units > 0xffffffffu) units = 0xffffffffu;
    mem_Pool_r* attr = mem_NewAttrPool(pool, old->size, (unsigned)units);
    for (void* block = pool->blocks; block != nullptr; block = mem_GetBlockNext(block)) {
        size_t count = mem_GetBlockCount(block);
        char* unit = mem_GetBlockUnit(pool, block, 0);
        for (size_t i = 0; i < count; i++, unit += pool->stride) {
            void* record = mem_NewFixedEntry(attr);
            if (mem_GetHiddenWord(unit, 0) != MEM_FREE_MARK)
                std::memcpy(record, (void*)mem_GetHiddenWord(unit, 1 + slot), old->size);
            mem_SetHiddenWord(unit, 1 + slot, (uintptr_t)record);
        }
    }
    pool->attr[slot] = attr;
    mem_DeletePool(old);
}

void mem_FreePoolUnits(mem_Pool_r* pool)
{
    if (!mem_IsFixed(pool)) return;
    if (!mem_FreePoolUnitsInternal(pool)) return;
    unsigned slots = mem_GetSlots(pool);
    for (unsigned s = 0; s < slots; s++)
        if (pool->attr[s] != nullptr) mem_ReallocAttrPool(pool, s);
}

// ---- Deleting ----------------------------------------------------------------------------------

void mem_DeletePool(mem_Pool_r* pool)
{
    if (mem_IsFixed(pool)) {
        unsigned slots = mem_GetSlots(pool);
        for (unsigned s = 0; s < slots; s++) {
            if (pool->attr[s] != nullptr) mem_DeletePool(pool->attr[s]);
            pool->attr[s] = nullptr;
        }
    }
    mem_FreeChain(pool->blocks);
    pool->blocks = nullptr;
    pool->free = nullptr;
    pool->live = 0;
    if (!(pool->flags & MEM_FLAG_META)) mem_FreeEntry(pool);
}

void mem_DeleteEmptyPool(mem_Pool_r* pool)
{
    mem_DeletePool(pool);
}

// ---- Walks -------------------------------------------------------------------------------------

void* mem_FirstEntry(mem_Pool_r* pool, mem_Search_t* search)
{
    search->pool = pool;
    search->block = mem_IsFixed(pool) ? pool->blocks : nullptr;
    search->index = 0;
    if (search->block == nullptr) {
        search->pool = nullptr;
        return nullptr;
    }
    char* unit = mem_GetBlockUnit(pool, search->block, 0);
    if (mem_GetHiddenWord(unit, 0) != MEM_FREE_MARK) return unit;
    return mem_NextEntry(search);
}

void* mem_NextEntry(mem_Search_t* search)
{
    mem_Pool_r* pool = search->pool;
    void* block = search->block;
    size_t index = search->index + 1;
    while (block != nullptr) {
        size_t count = mem_GetBlockCount(block);
        char* unit = mem_GetBlockUnit(pool, block, index);
        for (; index < count; index++, unit += pool->stride) {
            if (mem_GetHiddenWord(unit, 0) != MEM_FREE_MARK) {
                search->block = block;
                search->index = index;
                return unit;
            }
        }
        block = mem_GetBlockNext(block);
        index = 0;
    }
    search->block = nullptr;
    search->pool = nullptr;
    search->index = 0;
    return nullptr;
}

// ---- Attribute records -------------------------------------------------------------------------

static mem_Pool_r* mem_NewAttrPool(mem_Pool_r* pool, size_t size, unsigned initial)
{
    unsigned main_count = mem_GetPerBlock(pool);
    unsigned per_block;
    if (size < 256)
        per_block = main_count;
    else if (size < 1024)
        per_block = main_count == 4 ? 4 : 16;
    else
        per_block = 4;
    mem_InitPool_t init = {1, size, per_block, 0, 0, 0, initial, pool};
    return mem_NewPoolS(&init);
}

static void mem_AllocAttr(mem_Pool_r* pool, unsigned slot, size_t size)
{
    if (!mem_IsFixed(pool) || mem_GetSlots(pool) <= slot) return;
    if (pool->attr[slot] != nullptr) mem_DeletePool(pool->attr[slot]);
    size_t live = pool->live > 0xffffffffu ? 0xffffffffu : pool->live;
    mem_Pool_r* attr = mem_NewAttrPool(pool, size, (unsigned)live);
    pool->attr[slot] = attr;
    for (void* block = pool->blocks; block != nullptr; block = mem_GetBlockNext(block)) {
        size_t count = mem_GetBlockCount(block);
        char* unit = mem_GetBlockUnit(pool, block, 0);
        for (size_t i = 0; i < count; i++, unit += pool->stride)
            mem_SetHiddenWord(unit, 1 + slot, (uintptr_t)mem_NewFixedEntry(attr));
    }
}

void mem_AllocAttr1(mem_Pool_r* pool, size_t size)
{
    mem_AllocAttr(pool, 0, size);
}

void mem_AllocAttr2(mem_Pool_r* pool, size_t size)
{
    mem_AllocAttr(pool, 1, size);
}

static void mem_DeleteAttr(mem_Pool_r* pool, unsigned slot)
{
    if (!mem_IsFixed(pool) || mem_GetSlots(pool) <= slot) return;
    if (pool->attr[slot] != nullptr) mem_DeletePool(pool->attr[slot]);
    pool->attr[slot] = nullptr;
}

void mem_DeleteAttr1(mem_Pool_r* pool)
{
    mem_DeleteAttr(pool, 0);
}

void mem_DeleteAttr2(mem_Pool_r* pool)
{
    mem_DeleteAttr(pool, 1);
}

// ---- Automatic pools ---------------------------------------------------------------------------

void* mem_NewAutoEntryInternal(void** pool_var, size_t size)
{
    mem_Pool_r* pool = (mem_Pool_r*)*pool_var;
    if (pool == nullptr) {
        pool = mem_NewPoolFixed(size, 32);
        *pool_var = pool;
        mem_AutoPool_r* rec = (mem_AutoPool_r*)mem_NewEntry(mem_ListPool);
        rec->pool_var = pool_var;
        rec->next = mem_AutoPoolsList;
        mem_AutoPoolsList = rec;
    }
    return mem_NewEntry(pool);
}

void mem_DeleteAutoPools(unsigned int)
{
    mem_AutoPool_r* rec = mem_AutoPoolsList;
    mem_AutoPoolsList = nullptr;
    while (rec != nullptr) {
        mem_AutoPool_r* next = rec->next;
        mem_DeletePool((mem_Pool_r*)*rec->pool_var);
        *rec->pool_var = nullptr;
        mem_FreeEntry(rec);
        rec = next;
    }
}

// ---- Package -----------------------------------------------------------------------------------

static mem_Pool_r* mem_NewMetaPool(size_t record_size)
{
    mem_Pool_r* meta = (mem_Pool_r*)mem_Calloc(1, mem_RecordSize(0));
    mem_InitPool_t init = {1, record_size, 32, 0, 0, 0, 0, nullptr};
    mem_FillPool(meta, &init, 0);
    meta->flags |= MEM_FLAG_META;
    return meta;
}

void mem_Init()
{
    if (mem_MetaPool_p[0] == nullptr) {
        for (unsigned slots = 0; slots <= 2; slots++)
            mem_MetaPool_p[MEM_META_FIXED0 + slots] = mem_NewMetaPool(mem_RecordSize(slots));
        mem_MetaPool_p[MEM_META_FLOAT] = mem_NewMetaPool(mem_RecordSize(0));
        mem_ListPool = mem_NewPoolFixed(sizeof(mem_AutoPool_r), 32);
    }
    mem_AutoPoolsList = nullptr;
}

void mem_Finish() {}

void mem_InitOptions()
{
    for (int i = 0; i < MEM_OPT_COUNT; i++)
        mem_BoolOptions[i] = scr_GetBoolOptionWithDefault(mem_BoolOptionStrings[i], 0) != 0;
    mem_IsBoolOptionsInit = true;
}
