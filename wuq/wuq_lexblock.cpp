// The lexical-block tree of a procedure and the references operations, objects and loops hold.
#include "wuq/wuq_lexblock.h"

#include <cstring>
#include <vector>

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfo_infloop.h"
#include "support/list.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_procflags.h"

static inline wuq_LexBlock_r* Blk(const void* block)
{
    return (wuq_LexBlock_r*)block;
}

// The outermost block of a procedure is the block of its procedure object.
static void* wuq_GetProcOuterLexBlock(const wuq_Proc_r* proc)
{
    return proc->proc_obj != nullptr ? wuq_AsObj(proc->proc_obj)->lex_block : nullptr;
}

static bool wuq_IsObjScopeProc(const void* obj)
{
    return ((wuq_AsObj(obj)->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT) ==
           WUQ_SCOPE_PROC;
}

static void wuq_SetProcStateBit(wuq_Proc_r* proc, int state, unsigned v)
{
    state_SetStateValue(proc->states, state, v);
}

static wuq_LexBlock_r* wuq_NewLexBlockUnit(wuq_Proc_r* proc)
{
    if (proc->lex_block_pool == nullptr) {
        proc->lex_block_pool = mem_NewPoolFixed(sizeof(wuq_LexBlock_r), 32);
        proc->lex_block_pool->owner = proc;
    }
    wuq_LexBlock_r* b = (wuq_LexBlock_r*)mem_NewEntry(proc->lex_block_pool);
    std::memset(b, 0, sizeof *b);
    return b;
}

static void wuq_LinkLexBlockChild(wuq_LexBlock_r* parent, wuq_LexBlock_r* child)
{
    child->parent = parent;
    if (parent == nullptr) return;
    child->next_sibling = parent->first_child;
    parent->first_child = child;
}

void* wuq_GetLexBlockProc(const void* block)
{
    return mem_GetEntryPool(block)->owner;
}

void* wuq_NewLexicalBlock(void* parent, void* proc)
{
    wuq_LexBlock_r* b = wuq_NewLexBlockUnit((wuq_Proc_r*)proc);
    if (parent != nullptr) {
        b->marks = Blk(parent)->marks;
    } else {
        // Read at every creation: the flag may change between two roots.
        b->marks = WUQ_LEXB_IPA_SIMPLE |
                   (wuq_IsProcStrictAliasingFlagSet(proc) ? WUQ_LEXB_STRICT_ALIASING : 0u);
    }
    wuq_LinkLexBlockChild(Blk(parent), b);
    return b;
}

// ---- Operation references ----------------------------------------------------------------------

void wuq_SetLexicalBlockBounds(void* block, void* begin_enter, void* end_enter)
{
    wuq_AsOper(begin_enter)->lex_block = block;
    wuq_AsOper(end_enter)->lex_block = block;
}

unsigned int wuq_IsOperLexBlockRequired(const void* oper)
{
    switch (wuq_AsOper(oper)->name) {
    case WUQ_OPER_READ:
    case WUQ_OPER_WRITE:
    case WUQ_OPER_RD_FIELD:
    case WUQ_OPER_WR_FIELD:
    case WUQ_OPER_CALL:
    case WUQ_OPER_INVOKE:
    case WUQ_OPER_RETVAL:
    case WUQ_OPER_RET:
    case WUQ_OPER_SWITCH:
        return 1;
    default:
        return 0;
    }
}

void wuq_SetProcOpersLexBlockRef(void* proc_v)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)proc_v;
    if (wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS) ||
        wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_SUPPRESS))
        return;
    std::vector<void*> open;
    void* root = nullptr;
    wuq_Oper_r* first_given = nullptr;
    for (wuq_Oper_r* o = wuq_AsOper(proc->start_oper); o != nullptr; o = o->next) {
        if (o->name == WUQ_OPER_ENTER) {
            void* b = o->lex_block;
            if (b == nullptr) continue;
            o->lex_block = nullptr;
            wuq_LabelAttr_t attr = wuq_GetOperLabelAttr(o);
            if (attr == WUQ_LABEL_LEXBLOCK_START) {
                open.push_back(b);
                if (root == nullptr) root = b;
            } else if (attr == WUQ_LABEL_LEXBLOCK_END && !open.empty()) {
                open.pop_back();
            }
            continue;
        }
        if (!wuq_IsOperLexBlockRequired(o)) continue;
        void* b = !open.empty() ? open.back() : root;
        if (b == nullptr) continue;
        o->lex_block = b;
        if (first_given == nullptr) first_given = o;
    }
    if (root == nullptr) return;
    // What came before any block opened lies in the outermost scope.
    for (wuq_Oper_r* o = wuq_AsOper(proc->start_oper); o != nullptr && o != first_given;
         o = o->next)
        if (o->name != WUQ_OPER_ENTER && wuq_IsOperLexBlockRequired(o)) o->lex_block = root;
    if (proc->proc_obj != nullptr) wuq_AsObj(proc->proc_obj)->lex_block = root;
    if (proc->auto_obj_pool != nullptr) {
        mem_Search_t search;
        for (void* o = mem_FirstEntry(proc->auto_obj_pool, &search); o != nullptr;
             o = mem_NextEntry(&search))
            if (!(wuq_AsObj(o)->marks_a & WUQ_OBJA_SRC_NAME) && wuq_AsObj(o)->lex_block == nullptr)
                wuq_AsObj(o)->lex_block = root;
    }
    for (void* o = proc->first_static_obj; o != nullptr; o = wuq_AsObj(o)->next)
        if (wuq_AsObj(o)->lex_block == nullptr) wuq_AsObj(o)->lex_block = root;
    wuq_SetProcStateBit(proc, WUQ_PROC_STATE_LEX_BLOCKS, 1);
}

void wuq_CorrectNewOperLexBlock(void* oper)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    const wuq_Proc_r* proc = (const wuq_Proc_r*)wuq_GetOperProc(o);
    if (!wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS) || !wuq_IsOperLexBlockRequired(o))
        return;
    void* b = nullptr;
    for (wuq_Oper_r* p = o->prev; p != nullptr && b == nullptr; p = p->prev)
        b = p->lex_block;
    o->lex_block = b != nullptr ? b : wuq_GetProcOuterLexBlock(proc);
}

void wuq_CorrectNewOperChainLexBlock(void* first, void* last)
{
    for (wuq_Oper_r* o = wuq_AsOper(first); o != nullptr; o = o->next) {
        wuq_CorrectNewOperLexBlock(o);
        if (o == last) break;
    }
}

void wuq_InheritOperLexBlock(void* oper, const void* from)
{
    if (!wuq_IsOperLexBlockRequired(oper) || !wuq_IsOperLexBlockRequired(from)) return;
    if (!wuq_GetProcState(wuq_GetOperProc(from), WUQ_PROC_STATE_LEX_BLOCKS)) return;
    wuq_AsOper(oper)->lex_block = wuq_AsOper(from)->lex_block;
}

void wuq_SetOperMaxLexBlock(void* oper)
{
    const wuq_Proc_r* proc = (const wuq_Proc_r*)wuq_GetOperProc(oper);
    if (wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS))
        wuq_AsOper(oper)->lex_block = wuq_GetProcOuterLexBlock(proc);
}

// ---- Loops -------------------------------------------------------------------------------------

static void* wuq_GetOuterLoop(void* loop)
{
    void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP);
    return e != nullptr ? graph_GetEdgeNode(e, GRAPH_DIR_PRED) : nullptr;
}

// The count grows for every loop visited; a nest deeper than depth below the loop is not small.
static bool wuq_IsSmallNestRec(void* loop, int depth, int* count)
{
    (*count)++;
    void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
    if (e == nullptr) return true;
    if (depth <= 0) return false;
    for (; e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        if (!wuq_IsSmallNestRec(graph_GetEdgeNode(e, GRAPH_DIR_SUCC), depth - 1, count))
            return false;
    return true;
}

// Calls visit for every operation of the loop's nodes strictly between each node's block start
// and block end; stops early when visit answers false.
template <typename Visit>
static bool wuq_VisitLoopInnerOpers(void* loop, Visit visit)
{
    list_Unit_r* nodes = cfg_MakeLoopNodeList(loop);
    bool whole = true;
    for (list_Unit_r* u = nodes; u != nullptr && whole; u = u->next) {
        wuq_Oper_r* first = wuq_AsOper(cfg_GetNodeFirstOper(list_GetRef(u)));
        wuq_Oper_r* last = wuq_AsOper(cfg_GetNodeLastOper(list_GetRef(u)));
        if (first == nullptr || first == last) continue;
        for (wuq_Oper_r* o = first->next; o != nullptr && o != last && whole; o = o->next)
            whole = visit(o);
    }
    list_DeleteDir(nodes, 0);
    return whole;
}

// The blocks of the loop's operations other than block, with every block between them and block,
// so that each child of block that holds part of the loop is in the table; null when some
// operation's block lies outside block's subtree.
static hash_Table_r* wuq_FindLoopLexBlocks(void* loop, void* block)
{
    hash_Table_r* table = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    bool inside = wuq_VisitLoopInnerOpers(loop, [&](wuq_Oper_r* o) {
        wuq_LexBlock_r* b = Blk(o->lex_block);
        // A block met before was proven to lie inside, and so were the blocks above it.
        for (; b != nullptr && b != block; b = b->parent) {
            unsigned created;
            hash_AddRef(table, b, &created);
            if (!created) return true;
        }
        return b != nullptr || o->lex_block == nullptr;
    });
    if (inside) return table;
    hash_DeleteTable(table);
    return nullptr;
}

// Moves the children of from that are in blocks, with their subtrees, to the front of to's.
static void wuq_MoveLexSubTree(void* from, void* to, hash_Table_r* blocks)
{
    wuq_LexBlock_r** link = &Blk(from)->first_child;
    while (*link != nullptr) {
        wuq_LexBlock_r* c = *link;
        if (hash_FindRef(blocks, c) == nullptr) {
            link = &c->next_sibling;
            continue;
        }
        *link = c->next_sibling;
        c->next_sibling = nullptr;
        wuq_LinkLexBlockChild(Blk(to), c);
    }
}

static void wuq_ChangeLoopOpersLexBlock(void* loop, void* old_block, void* new_block)
{
    wuq_VisitLoopInnerOpers(loop, [&](wuq_Oper_r* o) {
        if (o->lex_block == old_block) o->lex_block = new_block;
        return true;
    });
}

// The block of the first operation that has one, from the head on along the simple nodes that
// only the head's chain enters.
static void* wuq_FindLoopHeadLexBlock(void* loop)
{
    void* head = cfg_GetLoopHead(loop);
    for (void* n = head;;) {
        wuq_Oper_r* first = wuq_AsOper(cfg_GetNodeFirstOper(n));
        wuq_Oper_r* last = wuq_AsOper(cfg_GetNodeLastOper(n));
        if (first != nullptr && first != last) {
            for (wuq_Oper_r* o = first->next; o != nullptr; o = o->next) {
                if (o->lex_block != nullptr) return o->lex_block;
                if (o == last) break;
            }
        }
        if (cfg_GetNodeType(n) != CFG_NODE_SIMPLE) return nullptr;
        void* e = cfg_GetNodeFirstSucc(n);
        if (e == nullptr || cfg_GetEdgeType(e) != CFG_EDGE_SIMPLE || cfg_IsEdgeLoopBack(e, loop))
            return nullptr;
        n = cfg_GetEdgeTarget(e);
        // Back at the head only round a cycle nothing enters.
        if (n == head || cfg_GetNodeFirstPred(n) != e || cfg_GetNextPred(e) != nullptr)
            return nullptr;
    }
}

// The block of the last operation with one in the node, its block start excluded; null for none.
static void* wuq_FindNodeLastLexBlock(void* node)
{
    wuq_Oper_r* first = wuq_AsOper(cfg_GetNodeFirstOper(node));
    for (wuq_Oper_r* o = wuq_AsOper(cfg_GetNodeLastOper(node)); o != nullptr && o != first;
         o = o->prev)
        if (o->lex_block != nullptr) return o->lex_block;
    return nullptr;
}

static void wuq_SetLoopLexBlock(void* loop, hash_Table_r* done)
{
    void* block = wuq_FindLoopHeadLexBlock(loop);
    if (block == nullptr) return;
    // A block already given to another loop cannot be shared.
    bool need_new = hash_FindRef(done, block) != nullptr;
    void* head = cfg_GetLoopHead(loop);
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e)) {
        if (cfg_IsEdgeLoopBack(e, loop)) continue;
        void* from = wuq_FindNodeLastLexBlock(cfg_GetEdgeSource(e));
        if (from == nullptr || from == block) {
            need_new = true;
        } else if (!wuq_IsLexBlockContainsBlock(from, block)) {
            return;
        }
    }
    unsigned created;
    if (!need_new) {
        cfg_SetLoopLexBlock(loop, block);
        hash_AddRef(done, block, &created);
        return;
    }
    int count = 0;
    if (wuq_GetOuterLoop(loop) == nullptr || !wuq_IsSmallNestRec(loop, 3, &count) || count > 16)
        return;
    hash_Table_r* inner = wuq_FindLoopLexBlocks(loop, block);
    if (inner == nullptr) return;
    void* nb = wuq_NewLexicalBlock(block, wuq_GetLexBlockProc(block));
    wuq_MoveLexSubTree(block, nb, inner);
    hash_DeleteTable(inner);
    wuq_ChangeLoopOpersLexBlock(loop, block, nb);
    cfg_SetLoopLexBlock(loop, nb);
    hash_AddRef(done, nb, &created);
}

void wuq_SetLoopsLexBlocks(void* proc)
{
    if (!wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS)) return;
    hash_Table_r* done = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    // Enclosing loops first: a block made for an inner loop then always nests inside the blocks
    // of the loops around it.
    list_Unit_r* loops = cfg_GetProcLoopOrderList(proc, 0);
    for (list_Unit_r* u = loops; u != nullptr; u = u->next) {
        void* loop = list_GetRef(u);
        if (wuq_GetOuterLoop(loop) != nullptr && cfg_IsLoopReducible(loop) &&
            !cfo_IsLoopInfinite(loop))
            wuq_SetLoopLexBlock(loop, done);
    }
    list_DeleteDir(loops, 0);
    hash_DeleteTable(done);
}

// One pass over every holder of a block in proc after an import: with blocks null, each holder's
// foreign block is entered in foreign (objects without a block first take the outermost one);
// otherwise each foreign block is replaced by its copy.
static void wuq_VisitImportedHolders(wuq_Proc_r* proc, hash_Table_r* imported_nodes,
                                     hash_Table_r* obj_map, hash_Table_r* foreign, bool replace)
{
    auto visit = [&](void** slot) {
        if (*slot == nullptr || wuq_GetLexBlockProc(*slot) == proc) return;
        unsigned created;
        if (!replace) {
            hash_AddRef(foreign, *slot, &created);
            return;
        }
        hash_Entry_r* e = hash_FindRef(foreign, *slot);
        if (e != nullptr) *slot = e->val.ref;
    };
    auto visit_obj = [&](void* o) {
        if (!replace && wuq_AsObj(o)->lex_block == nullptr)
            wuq_AsObj(o)->lex_block = wuq_GetProcOuterLexBlock(proc);
        visit(&wuq_AsObj(o)->lex_block);
    };
    if (imported_nodes != nullptr) {
        // The operations of each node after its block start, up to its block end.
        for (hash_Entry_r* e = hash_GetFirstEntry(imported_nodes); e != nullptr;
             e = hash_GetNextEntry(e)) {
            wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(e->key.ref));
            for (wuq_Oper_r* o = wuq_AsOper(cfg_GetNodeFirstOper(e->key.ref)); o != end;) {
                o = o->next;
                visit(&o->lex_block);
            }
        }
    } else if (proc->oper_pool != nullptr) {
        mem_Search_t search;
        for (void* o = mem_FirstEntry(proc->oper_pool, &search); o != nullptr;
             o = mem_NextEntry(&search))
            visit(&wuq_AsOper(o)->lex_block);
    }
    if (proc->proc_obj != nullptr) visit(&wuq_AsObj(proc->proc_obj)->lex_block);
    if (obj_map != nullptr) {
        for (hash_Entry_r* e = hash_GetFirstEntry(obj_map); e != nullptr; e = hash_GetNextEntry(e))
            if (e->val.ref != nullptr) visit_obj(e->val.ref);
    } else if (proc->auto_obj_pool != nullptr) {
        mem_Search_t search;
        for (void* o = mem_FirstEntry(proc->auto_obj_pool, &search); o != nullptr;
             o = mem_NextEntry(&search))
            visit_obj(o);
    }
    for (void* o = proc->first_static_obj; o != nullptr; o = wuq_AsObj(o)->next)
        visit_obj(o);
    if (void* tree = cfg_GetProcLoopTree(proc))
        for (void* loop = graph_GetFirstNode(tree); loop != nullptr; loop = graph_GetNextNode(loop))
            visit(&cfg_GetLoopRec(loop)->lex_block);
}

void wuq_CorrectProcLexBlocksAfterImport(void* proc_v, void* call_oper,
                                         hash_Table_r* imported_nodes, hash_Table_r* obj_map,
                                         unsigned int clear_simple_mark)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)proc_v;
    if (!wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS)) return;
    hash_Table_r* foreign = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    wuq_VisitImportedHolders(proc, imported_nodes, obj_map, foreign, false);
    if (hash_GetTableCount(foreign) != 0) {
        // Ancestors come along so that the copies keep the imported nesting.
        for (hash_Entry_r* e = hash_GetFirstEntry(foreign); e != nullptr;
             e = hash_GetNextEntry(e)) {
            unsigned created;
            for (wuq_LexBlock_r* p = Blk(hash_GetEntryRef(e))->parent; p != nullptr;
                 p = p->parent) {
                hash_AddRef(foreign, p, &created);
                if (!created) break;
            }
        }
        if (proc->lex_block_pool == nullptr)
            wuq_SetProcStateBit(proc, WUQ_PROC_STATE_LEX_BLOCKS, 1);
        void* root_parent = nullptr;
        if (call_oper != nullptr && scr_GetBoolOptionWithDefault("restrict_unsafe", 0))
            root_parent = wuq_AsOper(call_oper)->lex_block;
        wuq_CopyLexBlocksSet(foreign, proc, root_parent);
        if (clear_simple_mark) {
            for (hash_Entry_r* e = hash_GetFirstEntry(foreign); e != nullptr;
                 e = hash_GetNextEntry(e))
                wuq_SetLexBlockIpaSimpleEnabled(e->val.ref, 0);
        }
        wuq_VisitImportedHolders(proc, imported_nodes, obj_map, foreign, true);
    }
    hash_DeleteTable(foreign);
}

// ---- Object references -------------------------------------------------------------------------

void wuq_InheritProcObjLexBlock(void* target, void* source)
{
    wuq_Proc_r* t = (wuq_Proc_r*)target;
    const wuq_Proc_r* s = (const wuq_Proc_r*)source;
    if (!wuq_GetProcState(s, WUQ_PROC_STATE_LEX_BLOCKS)) return;
    wuq_SetProcStateBit(t, WUQ_PROC_STATE_LEX_BLOCKS, 1);
    // The block may still belong to the source; the import correction replaces it by a copy.
    if (t->proc_obj != nullptr && wuq_AsObj(t->proc_obj)->lex_block == nullptr)
        wuq_AsObj(t->proc_obj)->lex_block = wuq_GetProcOuterLexBlock(s);
}

void wuq_SetObjMaxLexBlock(void* obj)
{
    const wuq_Proc_r* proc = (const wuq_Proc_r*)wuq_GetObjProc(obj);
    if (proc != nullptr && wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS))
        wuq_AsObj(obj)->lex_block = wuq_GetProcOuterLexBlock(proc);
}

void wuq_InheritObjLexBlock(void* obj, const void* from)
{
    if (!wuq_IsObjScopeProc(obj)) return;
    const wuq_Proc_r* proc = (const wuq_Proc_r*)wuq_GetObjProc(obj);
    if (proc == nullptr || !wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS)) return;
    wuq_AsObj(obj)->lex_block =
        wuq_IsObjScopeProc(from) ? wuq_AsObj(from)->lex_block : wuq_GetProcOuterLexBlock(proc);
}

// ---- Tree edits and queries
// ----------------------------------------------------------------------

void wuq_CorrectLexBlockSubtreeAliasPropertyRec(void* block)
{
    // Pre-order walk over the links (no recursion: trees of generated code can be deep).
    wuq_LexBlock_r* top = Blk(block);
    wuq_LexBlock_r* b = top->first_child;
    while (b != nullptr) {
        b->marks =
            (b->marks & ~WUQ_LEXB_STRICT_ALIASING) | (b->parent->marks & WUQ_LEXB_STRICT_ALIASING);
        if (b->first_child != nullptr) {
            b = b->first_child;
            continue;
        }
        while (b != top && b->next_sibling == nullptr)
            b = b->parent;
        b = b == top ? nullptr : b->next_sibling;
    }
}

static wuq_LexBlock_r* wuq_FindLexBlockRoot(wuq_LexBlock_r* b, unsigned* depth)
{
    unsigned d = 0;
    while (b->parent != nullptr) {
        b = b->parent;
        d++;
    }
    *depth = d;
    return b;
}

void* wuq_FindCommonLexBlock(void* a, void* b)
{
    if (a == b) return a;
    wuq_LexBlock_r* x = Blk(a);
    wuq_LexBlock_r* y = Blk(b);
    unsigned dx, dy;
    if (wuq_FindLexBlockRoot(x, &dx) != wuq_FindLexBlockRoot(y, &dy)) return nullptr;
    if (dx == 0) return x;
    if (dy == 0) return y;
    for (; dx > dy; dx--)
        x = x->parent;
    for (; dy > dx; dy--)
        y = y->parent;
    while (x != y) {
        x = x->parent;
        y = y->parent;
    }
    return x;
}

unsigned int wuq_IsLexBlockContainsBlock(const void* outer, const void* inner)
{
    for (const wuq_LexBlock_r* b = Blk(inner); b != nullptr; b = b->parent)
        if (b == outer) return 1;
    return 0;
}

void wuq_MakeLexBlockRoot(void* block)
{
    wuq_LexBlock_r* b = Blk(block);
    if (b->parent != nullptr) {
        for (wuq_LexBlock_r** link = &b->parent->first_child; *link != nullptr;
             link = &(*link)->next_sibling) {
            if (*link == b) {
                *link = b->next_sibling;
                break;
            }
        }
    }
    b->parent = nullptr;
    b->next_sibling = nullptr;
}

// ---- Whole trees -------------------------------------------------------------------------------

void wuq_UnlinkProcLexTree(void* proc_v, unsigned int with_loops)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)proc_v;
    if (wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_UNLINKED)) return;
    if (proc->lex_block_pool == nullptr && !wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS))
        return;
    if (proc->oper_pool != nullptr) {
        mem_Search_t search;
        for (void* o = mem_FirstEntry(proc->oper_pool, &search); o != nullptr;
             o = mem_NextEntry(&search))
            wuq_AsOper(o)->lex_block = nullptr;
    }
    if (void* tree = with_loops ? cfg_GetProcLoopTree(proc) : nullptr)
        for (void* loop = graph_GetFirstNode(tree); loop != nullptr; loop = graph_GetNextNode(loop))
            cfg_SetLoopLexBlock(loop, nullptr);
    if (proc->proc_obj != nullptr) wuq_AsObj(proc->proc_obj)->lex_block = nullptr;
    if (proc->auto_obj_pool != nullptr) {
        mem_Search_t search;
        for (void* o = mem_FirstEntry(proc->auto_obj_pool, &search); o != nullptr;
             o = mem_NextEntry(&search))
            wuq_AsObj(o)->lex_block = nullptr;
    }
    wuq_SetProcStateBit(proc, WUQ_PROC_STATE_LEX_BLOCKS, 0);
    wuq_SetProcStateBit(proc, WUQ_PROC_STATE_LEX_UNLINKED, 1);
}

void wuq_DeleteProcLexTree(void* proc_v)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)proc_v;
    wuq_UnlinkProcLexTree(proc, 1);
    if (proc->lex_block_pool == nullptr) return;
    // Procedure-scope statics keep their blocks through an unlink, but not past the pool.
    for (void* o = proc->first_static_obj; o != nullptr; o = wuq_AsObj(o)->next)
        wuq_AsObj(o)->lex_block = nullptr;
    mem_DeletePool(proc->lex_block_pool);
    proc->lex_block_pool = nullptr;
    wuq_SetProcStateBit(proc, WUQ_PROC_STATE_LEX_BLOCKS, 0);
    wuq_SetProcStateBit(proc, WUQ_PROC_STATE_LEX_UNLINKED, 0);
}

// Links the copies of a table (source -> copy in the value word) as their sources are linked.
static void wuq_LinkLexBlockCopies(hash_Table_r* blocks, wuq_LexBlock_r* root_parent)
{
    for (hash_Entry_r* e = hash_GetFirstEntry(blocks); e != nullptr; e = hash_GetNextEntry(e)) {
        wuq_LexBlock_r* src = (wuq_LexBlock_r*)hash_GetEntryRef(e);
        wuq_LexBlock_r* copy = (wuq_LexBlock_r*)e->val.ref;
        wuq_LexBlock_r* parent = root_parent;
        if (src->parent != nullptr) {
            hash_Entry_r* pe = hash_FindRef(blocks, src->parent);
            parent = pe != nullptr ? (wuq_LexBlock_r*)pe->val.ref : src->parent;
        }
        wuq_LinkLexBlockChild(parent, copy);
        copy->marks = src->marks;
    }
}

void wuq_CopyLexBlocksSet(hash_Table_r* blocks, void* proc, void* root_parent)
{
    for (hash_Entry_r* e = hash_GetFirstEntry(blocks); e != nullptr; e = hash_GetNextEntry(e))
        e->val.ref = wuq_NewLexBlockUnit((wuq_Proc_r*)proc);
    wuq_LinkLexBlockCopies(blocks, Blk(root_parent));
}

void wuq_CorrectModuleLexBlocksAfterInline()
{
    for (list_Unit_r* u = list_First(wuq_ContextInfo.module_list); u != nullptr; u = u->next) {
        wuq_Module_r* m = (wuq_Module_r*)list_GetRef(u);
        for (void* o = m->first_obj; o != nullptr; o = wuq_AsObj(o)->next)
            if (!(wuq_AsObj(o)->marks_a & WUQ_OBJA_PROC)) wuq_AsObj(o)->lex_block = nullptr;
    }
}

void wuq_CopyUnlinkedLexTree(void* source, void* target, hash_Table_r* map)
{
    wuq_Proc_r* s = (wuq_Proc_r*)source;
    wuq_Proc_r* t = (wuq_Proc_r*)target;
    if (!wuq_GetProcState(s, WUQ_PROC_STATE_LEX_UNLINKED) ||
        wuq_GetProcState(t, WUQ_PROC_STATE_LEX_UNLINKED) || s->lex_block_pool == nullptr)
        return;
    // A pool of its own: whatever the target held before is no longer reached.
    t->lex_block_pool = nullptr;
    mem_Search_t search;
    for (void* b = mem_FirstEntry(s->lex_block_pool, &search); b != nullptr;
         b = mem_NextEntry(&search)) {
        unsigned created;
        hash_Entry_r* e = hash_AddRef(map, b, &created);
        e->val.ref = wuq_NewLexBlockUnit(t);
    }
    wuq_LinkLexBlockCopies(map, nullptr);
    wuq_SetProcStateBit(t, WUQ_PROC_STATE_LEX_UNLINKED, 1);
}
