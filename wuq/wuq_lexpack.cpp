// The "lextree" semantic of packed wuq: a procedure's lexical-block tree and the block references
// of its operations and local objects, as block numbers in a bit stream.
#include "wuq/wuq_lexpack.h"

#include <cstring>

#include "cfg/cfg_graph.h"
#include "support/array.h"
#include "support/graph.h"
#include "support/hash.h"
#include "support/koi8.h"
#include "support/mem_manager.h"
#include "support/state_register.h"
#include "support/ui_message.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"

// The procedure has a control-flow graph.
#define WUQ_LEXPACK_PROC_STATE_CFG 6

// Shared by the call-backs of one procedure: the object part uses the numbering of the procedure
// packed or read last.
static hash_Table_r* wuq_LexBlock2Id = nullptr;
static arr_Array_t* wuq_Id2LexBlock = nullptr;
static int wuq_LexBlockPackBits = 0;
static int wuq_LexBlockCount = 0;

void wuq_InitPackLexTree()
{
    if (wuq_LexBlock2Id == nullptr) {
        wuq_LexBlock2Id = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_INT, nullptr);
    }
}

void wuq_FinishPackLexTree()
{
    if (wuq_LexBlock2Id != nullptr) hash_DeleteTable(wuq_LexBlock2Id);
    if (wuq_Id2LexBlock != nullptr) arr_DeleteArray(wuq_Id2LexBlock);
    wuq_LexBlock2Id = nullptr;
    wuq_Id2LexBlock = nullptr;
    wuq_LexBlockPackBits = 0;
    wuq_LexBlockCount = 0;
}

static void wuq_ResetLexNumbers(int count)
{
    wuq_InitPackLexTree();
    hash_ClearTable(wuq_LexBlock2Id);
    if (wuq_Id2LexBlock != nullptr) arr_DeleteArray(wuq_Id2LexBlock);
    wuq_Id2LexBlock = arr_NewArray(ARR_TYPE_REF, 0, count + 1, ARR_INIT_ZERO);
    wuq_LexBlockCount = count;
    unsigned created = 0;
    hash_AddRef(wuq_LexBlock2Id, nullptr, &created)->val.num = 0;
}

static void** wuq_LexBlockById()
{
    return (void**)arr_GetElems(wuq_Id2LexBlock);
}

static int wuq_BitWidth(unsigned n)
{
    int w = 0;
    for (; n != 0; n >>= 1)
        w++;
    return w;
}

static int wuq_GetLexBlockId(void* block)
{
    hash_Entry_r* e = hash_FindRef(wuq_LexBlock2Id, block);
    if (e == nullptr) {
        ui_UserError("internal compiler error: lexical block %p is not of the packed procedure",
                     block);
    }
    return (int)e->val.num;
}

static bool wuq_IsObjLexPacked(const void* obj)
{
    const wuq_Obj_r* o = (const wuq_Obj_r*)obj;
    return ((o->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT) == WUQ_SCOPE_PROC &&
           (o->marks_a & WUQ_OBJA_PROC) == 0;
}

// ---- Checked reading ---------------------------------------------------------------------------
// The image comes from an object file: every field is checked against what is left of the stream
// and every number against the block count before it is used.

[[noreturn]] static void wuq_LexPackCorrupt(const char* what_en, const char* what_ru)
{
    ui_UserError(ui_Text("packed lexical block tree is corrupt: %s",
                         "упакованное дерево лексических блоков испорчено: %s"_koi8),
                 ui_Text(what_en, what_ru));
}

#define WUQ_LEXPACK_RU_TRUNCATED "данные обрываются"_koi8
#define WUQ_LEXPACK_RU_WIDTH "неверная ширина номера блока"_koi8
#define WUQ_LEXPACK_RU_COUNT "неверное число блоков"_koi8
#define WUQ_LEXPACK_RU_RANGE "номер блока вне диапазона"_koi8
#define WUQ_LEXPACK_RU_LINK "связи блоков нарушены"_koi8

static long wuq_LexBitsLeft(const bstream_Buffer_t* s)
{
    return (long)s->length * 8 - ((long)s->byte_pos * 8 + (long)s->bit_pos);
}

static void wuq_LexNeedBits(const bstream_Buffer_t* s, long n)
{
    if (s->byte_pos < 0 || s->bit_pos > 7 || wuq_LexBitsLeft(s) < n) {
        wuq_LexPackCorrupt("data ends too early", WUQ_LEXPACK_RU_TRUNCATED);
    }
}

static unsigned wuq_LexGetBool(bstream_Buffer_t* s)
{
    wuq_LexNeedBits(s, 1);
    return bstream_GetBool(s);
}

static void* wuq_LexGetBlock(bstream_Buffer_t* s)
{
    wuq_LexNeedBits(s, wuq_LexBlockPackBits);
    unsigned id = (unsigned)bstream_GetNBits(s, wuq_LexBlockPackBits);
    if (id > (unsigned)wuq_LexBlockCount) {
        wuq_LexPackCorrupt("block number out of range", WUQ_LEXPACK_RU_RANGE);
    }
    return wuq_LexBlockById()[id];
}

// ---- Operations --------------------------------------------------------------------------------
static void wuq_PackOperLexBlock(void* oper, bstream_Buffer_t* s)
{
    if (!wuq_IsOperLexBlockRequired(oper)) return;
    void* block = ((wuq_Oper_r*)oper)->lex_block;
    bstream_PutBool(s, block != nullptr);
    if (block != nullptr) bstream_PutNBits(s, wuq_GetLexBlockId(block), wuq_LexBlockPackBits);
}

static void wuq_UnPackOperLexBlock(void* oper, bstream_Buffer_t* s)
{
    if (!wuq_IsOperLexBlockRequired(oper)) return;
    if (wuq_LexGetBool(s)) {
        void* block = wuq_LexGetBlock(s);
        if (block == nullptr) wuq_LexPackCorrupt("block number out of range", WUQ_LEXPACK_RU_RANGE);
        ((wuq_Oper_r*)oper)->lex_block = block;
    }
}

// Both directions walk the operations in one order.
template <typename F>
static void wuq_ForEachLexPackOper(wuq_Proc_r* proc, F f)
{
    if (proc->cfg != nullptr && wuq_GetProcState(proc, WUQ_LEXPACK_PROC_STATE_CFG)) {
        // With a graph the blocks are cut apart: the writer's order is the graph's node order and,
        // in each node, the operations after its block start up to its block end.
        for (void* n = graph_GetFirstNode(proc->cfg); n != nullptr; n = graph_GetNextNode(n)) {
            wuq_Oper_r* end = (wuq_Oper_r*)cfg_GetNodeLastOper(n);
            for (wuq_Oper_r* o = (wuq_Oper_r*)cfg_GetNodeFirstOper(n); o != end;) {
                o = o->next;
                f(o);
            }
        }
        return;
    }
    for (wuq_Oper_r* o = (wuq_Oper_r*)proc->start_oper; o != nullptr; o = o->next)
        f(o);
}

// ---- The procedure part ------------------------------------------------------------------------
void wuq_PackLexTree(void* proc_v, bstream_Buffer_t* s)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)proc_v;
    int n = proc->lex_block_pool != nullptr ? (int)proc->lex_block_pool->live : 0;
    if (n < 1) {
        ui_UserError("internal compiler error: packing the lexical blocks of procedure %s that "
                     "has none",
                     proc->name != nullptr ? proc->name : "");
    }
    wuq_ResetLexNumbers(n);
    void** by_id = wuq_LexBlockById();
    mem_Search_t search;
    int id = 0;
    for (void* b = mem_FirstEntry(proc->lex_block_pool, &search); b != nullptr;
         b = mem_NextEntry(&search)) {
        by_id[++id] = b;
        unsigned created = 0;
        hash_AddRef(wuq_LexBlock2Id, b, &created)->val.num = id;
    }
    const int w = wuq_BitWidth((unsigned)n);
    wuq_LexBlockPackBits = w;
    bstream_PutNBits(s, w, 8);
    bstream_PutNBits(s, n, w);
    for (int i = 1; i <= n; i++) {
        const wuq_LexBlock_r* b = (const wuq_LexBlock_r*)by_id[i];
        bstream_PutNBits(s, wuq_GetLexBlockId(b->parent), w);
        bstream_PutNBits(s, wuq_GetLexBlockId(b->first_child), w);
        bstream_PutNBits(s, wuq_GetLexBlockId(b->next_sibling), w);
        bstream_PutBool(s, wuq_IsLexBlockEnableStrictAliasing(b));
        bstream_PutBool(s, wuq_IsLexBlockIpaSimpleEnabled(b));
    }
    void* outer = proc->proc_obj != nullptr ? ((wuq_Obj_r*)proc->proc_obj)->lex_block : nullptr;
    bstream_PutNBits(s, wuq_GetLexBlockId(outer), w);
    wuq_ForEachLexPackOper(proc, [s](wuq_Oper_r* o) { wuq_PackOperLexBlock(o, s); });
}

// The links must form a tree: each child's parent is the block listing it, and a walk from any
// block to the root ends within n steps. Checked in linear time before anything uses the links.
static void wuq_CheckLexTreeLinks(int n)
{
    void** by_id = wuq_LexBlockById();
    // Parent of every listed child; children listed twice or under the wrong parent are refused.
    arr_Array_t* seen = arr_NewArray(ARR_TYPE_INT, 0, n + 1, ARR_INIT_ZERO);
    int* listed = (int*)arr_GetElems(seen);
    bool ok = true;
    for (int i = 1; i <= n && ok; i++) {
        const wuq_LexBlock_r* p = (const wuq_LexBlock_r*)by_id[i];
        long steps = 0;
        for (const wuq_LexBlock_r* c = p->first_child; c != nullptr && ok; c = c->next_sibling) {
            int cid = wuq_GetLexBlockId((void*)c);
            if (c->parent != p || listed[cid] != 0 || ++steps > n)
                ok = false;
            else
                listed[cid] = i;
        }
    }
    for (int i = 1; i <= n && ok; i++) {
        const wuq_LexBlock_r* b = (const wuq_LexBlock_r*)by_id[i];
        // A block with a parent must be among that parent's children; a root must not have a
        // sibling, it is no one's child.
        if (b->parent != nullptr ? listed[i] == 0 : (listed[i] != 0 || b->next_sibling != nullptr))
            ok = false;
    }
    arr_DeleteArray(seen);
    // Every child is listed exactly once under its parent, so the parent links have no cycle only
    // when each block reaches a root; the depth walk below is bounded by n per chain start and
    // done once per root, hence linear.
    if (ok) {
        long reached = 0;
        for (int i = 1; i <= n; i++) {
            const wuq_LexBlock_r* r = (const wuq_LexBlock_r*)by_id[i];
            if (r->parent != nullptr) continue;
            // Iterative pre-order walk over first-child/next-sibling links.
            const wuq_LexBlock_r* b = r;
            while (b != nullptr && reached <= n) {
                reached++;
                if (b->first_child != nullptr) {
                    b = b->first_child;
                    continue;
                }
                while (b != r && b->next_sibling == nullptr)
                    b = b->parent;
                b = b == r ? nullptr : b->next_sibling;
            }
        }
        ok = reached == n;
    }
    if (!ok) wuq_LexPackCorrupt("block links are broken", WUQ_LEXPACK_RU_LINK);
}

int wuq_UnPackLexTree(void* proc_v, bstream_Buffer_t* s)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)proc_v;
    wuq_LexNeedBits(s, 8);
    const int w = bstream_GetNBits(s, 8);
    if (w < 1 || w > 31) wuq_LexPackCorrupt("bad block number width", WUQ_LEXPACK_RU_WIDTH);
    wuq_LexNeedBits(s, w);
    const long n = bstream_GetNBits(s, w);
    // N has exactly W binary digits; and its records must fit in what is left, which bounds the
    // allocation below by the image's size.
    if (n < 1 || wuq_BitWidth((unsigned)n) != w) {
        wuq_LexPackCorrupt("bad block count", WUQ_LEXPACK_RU_COUNT);
    }
    wuq_LexNeedBits(s, n * (3L * w + 2) + w);
    wuq_ResetLexNumbers((int)n);
    wuq_LexBlockPackBits = w;
    proc->lex_block_pool = mem_NewPoolFixed(32, 32);
    proc->lex_block_pool->owner = proc;
    void** by_id = wuq_LexBlockById();
    for (int i = 1; i <= n; i++) {
        void* b = mem_NewEntry(proc->lex_block_pool);
        std::memset(b, 0, sizeof(wuq_LexBlock_r));
        by_id[i] = b;
        unsigned created = 0;
        hash_AddRef(wuq_LexBlock2Id, b, &created)->val.num = i;
    }
    for (int i = 1; i <= n; i++) {
        wuq_LexBlock_r* b = (wuq_LexBlock_r*)by_id[i];
        b->parent = (wuq_LexBlock_r*)wuq_LexGetBlock(s);
        b->first_child = (wuq_LexBlock_r*)wuq_LexGetBlock(s);
        b->next_sibling = (wuq_LexBlock_r*)wuq_LexGetBlock(s);
        wuq_SetLexBlockStrictAliasingEnabled(b, wuq_LexGetBool(s));
        wuq_SetLexBlockIpaSimpleEnabled(b, wuq_LexGetBool(s));
    }
    wuq_CheckLexTreeLinks((int)n);
    void* outer = wuq_LexGetBlock(s);
    if (proc->proc_obj != nullptr) ((wuq_Obj_r*)proc->proc_obj)->lex_block = outer;
    wuq_ForEachLexPackOper(proc, [s](wuq_Oper_r* o) { wuq_UnPackOperLexBlock(o, s); });
    state_SetStateValue(proc->states, WUQ_PROC_STATE_LEX_BLOCKS, 1);
    return 0;
}

// ---- The object part ---------------------------------------------------------------------------
int wuq_PackObjLexBlock(void* obj, bstream_Buffer_t* s)
{
    if (!wuq_IsObjLexPacked(obj)) return 0;
    void* block = ((wuq_Obj_r*)obj)->lex_block;
    bstream_PutBool(s, block != nullptr);
    if (block != nullptr) bstream_PutNBits(s, wuq_GetLexBlockId(block), wuq_LexBlockPackBits);
    return 0;
}

int wuq_UnPackObjLexBlock(void* obj, bstream_Buffer_t* s)
{
    if (!wuq_IsObjLexPacked(obj)) return 0;
    if (wuq_Id2LexBlock == nullptr) {
        wuq_LexPackCorrupt("block number out of range", WUQ_LEXPACK_RU_RANGE);
    }
    if (wuq_LexGetBool(s)) {
        void* block = wuq_LexGetBlock(s);
        if (block == nullptr) wuq_LexPackCorrupt("block number out of range", WUQ_LEXPACK_RU_RANGE);
        ((wuq_Obj_r*)obj)->lex_block = block;
    }
    return 0;
}
