// The lexical-block tree: table-driven edits checked after every step against a plain model and
// an invariant checker, the common-block and containment queries, and the references operations
// and objects get from the block marks of a procedure's ENTER operations.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "cfg/cfg_graph.h"
#include "support/hash.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_procflags.h"
#include "wuq/wuq_xform.h"

namespace {

enum EditKind { NEW, MAKE_ROOT, ALIAS_SUBTREE, COPY_SET };

// NEW: a block under block a (-1: a new root). MAKE_ROOT: block a leaves its parent.
// ALIAS_SUBTREE: block a gets strict aliasing b and passes it down. COPY_SET: blocks a and b
// (and their parents when c is 1) are copied, roots hanging under block d (-1: none).
struct Edit {
    EditKind kind;
    int a, b, c, d;
};

// The model: parent index and children, newest first, per block; the blocks in creation order.
struct Model {
    std::vector<int> parent;
    std::vector<std::vector<int>> children;
    std::vector<void*> blocks;
    std::map<void*, int> index;

    int Add(void* b, int p)
    {
        int i = (int)blocks.size();
        blocks.push_back(b);
        index[b] = i;
        parent.push_back(p);
        children.emplace_back();
        if (p >= 0) children[p].insert(children[p].begin(), i);
        return i;
    }
    void Unparent(int i)
    {
        int p = parent[i];
        if (p < 0) return;
        auto& c = children[p];
        c.erase(std::find(c.begin(), c.end(), i));
        parent[i] = -1;
    }
    bool Contains(int outer, int inner) const
    {
        for (int x = inner; x >= 0; x = parent[x])
            if (x == outer) return true;
        return false;
    }
    int Common(int a, int b) const
    {
        for (int x = a; x >= 0; x = parent[x])
            if (Contains(x, b)) return x;
        return -1;
    }
};

class WuqLexTree : public WuqOperTest {
protected:
    // Every block of the pool is in the model, and its links match it exactly.
    void CheckInvariants(const Model& m)
    {
        ASSERT_NE(proc->lex_block_pool, nullptr);
        EXPECT_EQ(proc->lex_block_pool->live, m.blocks.size());
        mem_Search_t search;
        for (void* b = mem_FirstEntry(proc->lex_block_pool, &search); b != nullptr;
             b = mem_NextEntry(&search)) {
            auto it = m.index.find(b);
            ASSERT_NE(it, m.index.end()) << "a block the edits never made";
            int i = it->second;
            EXPECT_EQ(wuq_GetLexBlockProc(b), proc);
            void* p = wuq_GetLexBlockParent(b);
            EXPECT_EQ(p, m.parent[i] < 0 ? nullptr : m.blocks[m.parent[i]]) << "block " << i;
            std::vector<int> kids;
            for (void* c = wuq_GetLexBlockFirstChild(b); c != nullptr;
                 c = wuq_GetLexBlockNextChild(c)) {
                ASSERT_LE(kids.size(), m.blocks.size()) << "a cycle in the child list of " << i;
                EXPECT_EQ(wuq_GetLexBlockParent(c), b);
                kids.push_back(m.index.at(c));
            }
            EXPECT_EQ(kids, m.children[i]) << "children of block " << i;
            EXPECT_EQ(((wuq_LexBlock_r*)b)->marks &
                          ~(WUQ_LEXB_STRICT_ALIASING | WUQ_LEXB_IPA_SIMPLE),
                      0u);
            if (m.parent[i] < 0 && !m.children[i].empty()) {
                // A root sits in nobody's child list.
                for (size_t j = 0; j < m.blocks.size(); j++)
                    for (void* c = wuq_GetLexBlockFirstChild(m.blocks[j]); c != nullptr;
                         c = wuq_GetLexBlockNextChild(c))
                        EXPECT_NE(c, b);
            }
        }
        for (size_t a = 0; a < m.blocks.size(); a++) {
            for (size_t b = 0; b < m.blocks.size(); b++) {
                int common = m.Common((int)a, (int)b);
                EXPECT_EQ(wuq_FindCommonLexBlock(m.blocks[a], m.blocks[b]),
                          common < 0 ? nullptr : m.blocks[common])
                    << a << " " << b;
                EXPECT_EQ(wuq_IsLexBlockContainsBlock(m.blocks[a], m.blocks[b]),
                          m.Contains((int)a, (int)b) ? 1u : 0u)
                    << a << " " << b;
            }
        }
    }

    void Apply(Model& m, const Edit& e)
    {
        switch (e.kind) {
        case NEW: {
            void* parent = e.a < 0 ? nullptr : m.blocks[e.a];
            void* b = wuq_NewLexicalBlock(parent, proc);
            if (parent != nullptr)
                EXPECT_EQ(((wuq_LexBlock_r*)b)->marks, ((wuq_LexBlock_r*)parent)->marks);
            else
                EXPECT_TRUE(wuq_IsLexBlockIpaSimpleEnabled(b));
            m.Add(b, e.a);
            break;
        }
        case MAKE_ROOT:
            wuq_MakeLexBlockRoot(m.blocks[e.a]);
            m.Unparent(e.a);
            break;
        case ALIAS_SUBTREE: {
            wuq_SetLexBlockStrictAliasingEnabled(m.blocks[e.a], (unsigned)e.b);
            std::vector<unsigned> simple;
            for (void* b : m.blocks)
                simple.push_back(wuq_IsLexBlockIpaSimpleEnabled(b));
            wuq_CorrectLexBlockSubtreeAliasPropertyRec(m.blocks[e.a]);
            for (size_t i = 0; i < m.blocks.size(); i++) {
                EXPECT_EQ(wuq_IsLexBlockIpaSimpleEnabled(m.blocks[i]), simple[i]);
                if (m.Contains(e.a, (int)i)) {
                    EXPECT_EQ(wuq_IsLexBlockEnableStrictAliasing(m.blocks[i]), (unsigned)e.b) << i;
                }
            }
            break;
        }
        case COPY_SET: {
            hash_Table_r* t = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
            std::vector<int> keys = {e.a, e.b};
            if (e.c) {
                for (int k : {e.a, e.b})
                    if (m.parent[k] >= 0) keys.push_back(m.parent[k]);
            }
            std::vector<int> uniq;
            for (int k : keys)
                if (std::find(uniq.begin(), uniq.end(), k) == uniq.end()) uniq.push_back(k);
            unsigned created;
            for (int k : uniq)
                hash_AddRef(t, m.blocks[k], &created);
            void* root_parent = e.d < 0 ? nullptr : m.blocks[e.d];
            wuq_CopyLexBlocksSet(t, proc, root_parent);
            // The copies are linked in table order, each at the front of its parent's children.
            std::map<int, int> copy_of;
            for (int k : uniq)
                copy_of[k] = -1;
            std::vector<std::pair<int, void*>> made;
            for (int k : uniq)
                made.push_back({k, hash_FindRef(t, m.blocks[k])->val.ref});
            for (auto& [k, copy] : made) {
                int p = m.parent[k];
                int cp = p < 0 ? e.d : (copy_of.count(p) ? -2 : p);
                if (cp == -2) cp = -3; // resolved below, once the parent's copy is numbered
                copy_of[k] = m.Add(copy, -1);
                m.parent[copy_of[k]] = cp;
                EXPECT_EQ(((wuq_LexBlock_r*)copy)->marks, ((wuq_LexBlock_r*)m.blocks[k])->marks);
            }
            for (auto& [k, copy] : made) {
                int ci = copy_of[k];
                if (m.parent[ci] == -3) m.parent[ci] = copy_of[m.parent[k]];
                int p = m.parent[ci];
                if (p >= 0) m.children[p].insert(m.children[p].begin(), ci);
            }
            hash_DeleteTable(t);
            break;
        }
        }
    }
};

TEST_F(WuqLexTree, TableDrivenEditsKeepTheInvariants)
{
    const Edit edits[] = {
        {NEW, -1, 0, 0, 0},                             // 0: the root
        {NEW, 0, 0, 0, 0},                              // 1
        {NEW, 0, 0, 0, 0},                              // 2: before 1 in the child list
        {NEW, 1, 0, 0, 0},                              // 3
        {NEW, 3, 0, 0, 0},                              // 4: grandchild of 1
        {NEW, 2, 0, 0, 0},                              // 5
        {NEW, -1, 0, 0, 0},                             // 6: a second tree
        {NEW, 6, 0, 0, 0},                              // 7
        {ALIAS_SUBTREE, 1, 0, 0, 0},                    // 1, 3, 4 lose strict aliasing
        {ALIAS_SUBTREE, 0, 1, 0, 0},                    // and all get it back
        {ALIAS_SUBTREE, 3, 0, 0, 0}, {NEW, 4, 0, 0, 0}, // 8: inherits the cleared mark
        {MAKE_ROOT, 2, 0, 0, 0}, // the middle of 0's children goes: 5 moves along
        {MAKE_ROOT, 7, 0, 0, 0}, // the only child: 6 is left without children
        {MAKE_ROOT, 0, 0, 0, 0}, // already a root: nothing changes
        {COPY_SET, 4, 8, 0, -1}, // 8's parent is a key: its copy hangs under 4's copy
        {COPY_SET, 3, 5, 1, 6},  // with parents: roots 1 and 2 go under 6
        {COPY_SET, 2, 2, 0, 0},  // a lone root's copy hangs under the given block
        {NEW, 0, 0, 0, 0},
    };
    Model m;
    for (size_t i = 0; i < sizeof edits / sizeof edits[0]; i++) {
        SCOPED_TRACE(i);
        Apply(m, edits[i]);
        CheckInvariants(m);
        if (HasFatalFailure()) return;
    }
}

TEST_F(WuqLexTree, NewRootsReadTheStrictAliasingFlagEveryTime)
{
    unsigned before = wuq_IsProcStrictAliasingFlagSet(proc);
    void* r1 = wuq_NewLexicalBlock(nullptr, proc);
    EXPECT_EQ(wuq_IsLexBlockEnableStrictAliasing(r1), before);
    proc->flags1 ^= 1u << 6; // the flag's bit in the first flag word
    ASSERT_NE(wuq_IsProcStrictAliasingFlagSet(proc), before);
    void* r2 = wuq_NewLexicalBlock(nullptr, proc);
    EXPECT_NE(wuq_IsLexBlockEnableStrictAliasing(r2), before);
    EXPECT_EQ(wuq_FindCommonLexBlock(r1, r2), nullptr);
    EXPECT_EQ(wuq_FindCommonLexBlock(r1, r1), r1);
}

// f() { R1; { W2; { C3 } R4 } RET5 }: the chain as the translators leave it.
TEST_F(WuqLexTree, EnterMarksBecomeReferences)
{
    void* obj = wuq_NewVirtObj(wuq_SInt32Class, proc);
    void* user = wuq_NewUserAutoObj("u", wuq_SInt32Class, proc);
    void* stat = wuq_NewStaticObj("s", wuq_SInt32Class, proc, WUQ_SCOPE_PROC, 0);
    ((wuq_Obj_r*)user)->marks_a |= WUQ_OBJA_SRC_NAME;
    void* outer = wuq_NewLexicalBlock(nullptr, proc);
    void* inner = wuq_NewLexicalBlock(outer, proc);
    void* innermost = wuq_NewLexicalBlock(inner, proc);
    wuq_Oper_r* start = (wuq_Oper_r*)proc->start_oper;
    wuq_Oper_r* r1 = Op(WUQ_OPER_READ, obj, nullptr, start, true);
    wuq_Oper_r* b_out = Op(WUQ_OPER_ENTER, nullptr, nullptr, r1);
    wuq_Oper_r* b_in = Op(WUQ_OPER_ENTER, nullptr, nullptr, b_out);
    wuq_Oper_r* w2 = Op(WUQ_OPER_WRITE, obj, r1, b_in, true);
    wuq_Oper_r* b_most = Op(WUQ_OPER_ENTER, nullptr, nullptr, w2);
    wuq_Oper_r* c3 = ListOp(WUQ_OPER_CALL, obj, true, {});
    wuq_LinkOpers(b_most, c3);
    wuq_Oper_r* add = Op(WUQ_OPER_ADD_I, r1, r1, c3);
    wuq_Oper_r* e_most = Op(WUQ_OPER_ENTER, nullptr, nullptr, add);
    wuq_Oper_r* r4 = Op(WUQ_OPER_READ, obj, nullptr, e_most, true);
    wuq_Oper_r* e_in = Op(WUQ_OPER_ENTER, nullptr, nullptr, r4);
    wuq_Oper_r* e_out = Op(WUQ_OPER_ENTER, nullptr, nullptr, e_in);
    wuq_Oper_r* ret5 = Op(WUQ_OPER_RET, nullptr, nullptr, e_out);
    wuq_SetLexicalBlockBounds(outer, b_out, e_out);
    wuq_SetLexicalBlockBounds(inner, b_in, e_in);
    wuq_SetLexicalBlockBounds(innermost, b_most, e_most);
    for (wuq_Oper_r* e : {b_out, b_in, b_most})
        wuq_SetOperLabelAttr(e, WUQ_LABEL_LEXBLOCK_START);
    for (wuq_Oper_r* e : {e_out, e_in, e_most})
        wuq_SetOperLabelAttr(e, WUQ_LABEL_LEXBLOCK_END);

    wuq_SetProcOpersLexBlockRef(proc);

    EXPECT_TRUE(wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS));
    const std::pair<wuq_Oper_r*, void*> want[] = {
        {r1, outer}, {w2, inner},   {c3, innermost},  {add, nullptr},
        {r4, inner}, {ret5, outer}, {b_out, nullptr}, {e_in, nullptr},
    };
    for (auto& [o, b] : want)
        EXPECT_EQ(o->lex_block, b) << wuq_GetOperNameText(wuq_GetOperName(o));
    EXPECT_EQ(((wuq_Obj_r*)proc->proc_obj)->lex_block, outer);
    EXPECT_EQ(((wuq_Obj_r*)obj)->lex_block, outer);
    EXPECT_EQ(((wuq_Obj_r*)user)->lex_block, nullptr); // has a source name
    EXPECT_EQ(((wuq_Obj_r*)stat)->lex_block, outer);

    // New operations take the nearest earlier block, or the outermost one.
    wuq_Oper_r* late = Op(WUQ_OPER_READ, obj, nullptr, nullptr, true);
    wuq_LinkOpers(late, r4->next);
    wuq_LinkOpers(r4, late);
    wuq_CorrectNewOperLexBlock(late);
    EXPECT_EQ(late->lex_block, inner);
    wuq_Oper_r* first = Op(WUQ_OPER_WRITE, obj, r1, nullptr, true);
    wuq_LinkOpers(first, start->next);
    wuq_LinkOpers(start, first);
    wuq_CorrectNewOperChainLexBlock(first, first);
    EXPECT_EQ(first->lex_block, outer);
    wuq_SetOperMaxLexBlock(late);
    EXPECT_EQ(late->lex_block, outer);
    wuq_InheritOperLexBlock(late, c3);
    EXPECT_EQ(late->lex_block, innermost);
    wuq_InheritOperLexBlock(add, c3); // ADD carries none
    EXPECT_EQ(add->lex_block, nullptr);

    // A second establishing does nothing.
    w2->lex_block = nullptr;
    wuq_SetProcOpersLexBlockRef(proc);
    EXPECT_EQ(w2->lex_block, nullptr);

    // Unlinking keeps only the tree; twice changes nothing; deleting then drops the pool.
    wuq_UnlinkProcLexTree(proc, 1);
    EXPECT_FALSE(wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS));
    EXPECT_TRUE(wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_UNLINKED));
    for (wuq_Oper_r* o : {r1, c3, r4, ret5, late})
        EXPECT_EQ(o->lex_block, nullptr);
    EXPECT_EQ(((wuq_Obj_r*)proc->proc_obj)->lex_block, nullptr);
    EXPECT_EQ(((wuq_Obj_r*)obj)->lex_block, nullptr);
    EXPECT_EQ(((wuq_Obj_r*)stat)->lex_block, outer); // statics keep theirs
    EXPECT_EQ(wuq_GetLexBlockFirstChild(outer), inner);

    wuq_Proc_r* other = NewTestProc(module, "g");
    hash_Table_r* map = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    wuq_CopyUnlinkedLexTree(proc, other, map);
    ASSERT_EQ(hash_GetTableCount(map), 3u);
    void* outer_copy = hash_FindRef(map, outer)->val.ref;
    void* inner_copy = hash_FindRef(map, inner)->val.ref;
    EXPECT_EQ(wuq_GetLexBlockProc(outer_copy), other);
    EXPECT_EQ(wuq_GetLexBlockParent(outer_copy), nullptr);
    EXPECT_EQ(wuq_GetLexBlockParent(inner_copy), outer_copy);
    EXPECT_EQ(wuq_GetLexBlockParent(hash_FindRef(map, innermost)->val.ref), inner_copy);
    EXPECT_TRUE(wuq_GetProcState(other, WUQ_PROC_STATE_LEX_UNLINKED));
    hash_DeleteTable(map);

    wuq_UnlinkProcLexTree(proc, 1);
    EXPECT_TRUE(wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_UNLINKED));
    wuq_DeleteProcLexTree(proc);
    EXPECT_EQ(proc->lex_block_pool, nullptr);
    EXPECT_FALSE(wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_UNLINKED));
    EXPECT_EQ(((wuq_Obj_r*)stat)->lex_block, nullptr);
    wuq_DeleteProcLexTree(other);
}

TEST_F(WuqLexTree, SuppressedOrBlocklessProceduresGetNoReferences)
{
    void* obj = wuq_NewVirtObj(wuq_SInt32Class, proc);
    wuq_Oper_r* r = Op(WUQ_OPER_READ, obj, nullptr, (wuq_Oper_r*)proc->start_oper, true);
    wuq_SetProcOpersLexBlockRef(proc); // no ENTER carries a block
    EXPECT_FALSE(wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS));
    EXPECT_EQ(r->lex_block, nullptr);
    wuq_CorrectNewOperLexBlock(r); // references not valid: nothing
    EXPECT_EQ(r->lex_block, nullptr);

    void* b = wuq_NewLexicalBlock(nullptr, proc);
    wuq_Oper_r* begin = Op(WUQ_OPER_ENTER, nullptr, nullptr, r);
    wuq_Oper_r* end = Op(WUQ_OPER_ENTER, nullptr, nullptr, begin);
    wuq_SetOperLabelAttr(begin, WUQ_LABEL_LEXBLOCK_START);
    wuq_SetOperLabelAttr(end, WUQ_LABEL_LEXBLOCK_END);
    wuq_SetLexicalBlockBounds(b, begin, end);
    state_SetStateValue(proc->states, WUQ_PROC_STATE_LEX_SUPPRESS, 1);
    wuq_SetProcOpersLexBlockRef(proc);
    EXPECT_EQ(begin->lex_block, b);
    EXPECT_EQ(r->lex_block, nullptr);
    state_SetStateValue(proc->states, WUQ_PROC_STATE_LEX_SUPPRESS, 0);
    wuq_SetProcOpersLexBlockRef(proc);
    EXPECT_EQ(r->lex_block, b); // before the first block: the root
    EXPECT_EQ(begin->lex_block, nullptr);
}

TEST_F(WuqLexTree, InliningLeavesOnlyProcedureObjectsWithBlocks)
{
    void* b = wuq_NewLexicalBlock(nullptr, proc);
    void* g = wuq_NewStaticObj("g", wuq_SInt32Class, module, WUQ_SCOPE_GLOBAL, 0);
    ((wuq_Obj_r*)g)->lex_block = b;
    ((wuq_Obj_r*)proc->proc_obj)->lex_block = b;
    wuq_CorrectModuleLexBlocksAfterInline();
    EXPECT_EQ(((wuq_Obj_r*)g)->lex_block, nullptr);
    EXPECT_EQ(((wuq_Obj_r*)proc->proc_obj)->lex_block, b);
}

// After inlining g into f: f's operations and objects that still name g's blocks get copies owned
// by f, nested as in g; with "restrict_unsafe" the copied roots hang under the call's block.
TEST_F(WuqLexTree, ImportedBlocksAreReplacedByCopies)
{
    for (bool restrict_unsafe : {false, true}) {
        SCOPED_TRACE(restrict_unsafe);
        scr_SetBoolOption("restrict_unsafe", restrict_unsafe ? 1 : 0);
        wuq_Proc_r* g = NewTestProc(module, restrict_unsafe ? "g2" : "g1");
        void* g_outer = wuq_NewLexicalBlock(nullptr, g);
        void* g_inner = wuq_NewLexicalBlock(g_outer, g);
        wuq_NewLexicalBlock(g_outer, g); // not referenced: not copied
        void* f_root = wuq_NewLexicalBlock(nullptr, proc);
        ((wuq_Obj_r*)proc->proc_obj)->lex_block = f_root;
        state_SetStateValue(proc->states, WUQ_PROC_STATE_LEX_BLOCKS, 1);
        void* obj = wuq_NewVirtObj(wuq_SInt32Class, proc);
        wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, obj, true, {});
        call->lex_block = f_root;
        wuq_Oper_r* r = Op(WUQ_OPER_READ, obj, nullptr, nullptr, true);
        r->lex_block = g_inner;
        ((wuq_Obj_r*)obj)->lex_block = g_outer;
        size_t live = proc->lex_block_pool->live;

        wuq_CorrectProcLexBlocksAfterImport(proc, call, nullptr, nullptr, 1);

        EXPECT_EQ(proc->lex_block_pool->live, live + 2);
        void* inner_copy = r->lex_block;
        void* outer_copy = ((wuq_Obj_r*)obj)->lex_block;
        EXPECT_EQ(wuq_GetLexBlockProc(inner_copy), proc);
        EXPECT_EQ(wuq_GetLexBlockParent(inner_copy), outer_copy);
        EXPECT_EQ(wuq_GetLexBlockParent(outer_copy), restrict_unsafe ? f_root : nullptr);
        EXPECT_FALSE(wuq_IsLexBlockIpaSimpleEnabled(inner_copy));
        EXPECT_TRUE(wuq_IsLexBlockIpaSimpleEnabled(f_root));
        EXPECT_EQ(call->lex_block, f_root);
        EXPECT_EQ(wuq_GetLexBlockFirstChild(g_outer) != nullptr, true); // g keeps its tree
        wuq_RmOper(r);
        wuq_RmOper(call);
        wuq_DeleteProcLexTree(proc);
    }
    scr_SetBoolOption("restrict_unsafe", 0);
}

// With a table of imported control-flow nodes only the operations inside those nodes (after each
// block start, up to its end) are looked at; the rest of the procedure keeps what it names.
TEST_F(WuqLexTree, ImportedNodesLimitTheOperationsLookedAt)
{
    wuq_Proc_r* g = NewTestProc(module, "g");
    void* g_block = wuq_NewLexicalBlock(nullptr, g);
    void* f_root = wuq_NewLexicalBlock(nullptr, proc);
    ((wuq_Obj_r*)proc->proc_obj)->lex_block = f_root;
    state_SetStateValue(proc->states, WUQ_PROC_STATE_LEX_BLOCKS, 1);
    void* obj = wuq_NewVirtObj(wuq_SInt32Class, proc);
    ((wuq_Obj_r*)obj)->lex_block = f_root;
    wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, obj, true, {});
    call->lex_block = f_root;
    wuq_Oper_r* enter = Op(WUQ_OPER_ENTER);
    wuq_Oper_r* inside = Op(WUQ_OPER_READ, obj, nullptr, enter, true);
    wuq_Oper_r* end = Op(WUQ_OPER_END, nullptr, nullptr, inside);
    wuq_Oper_r* outside = Op(WUQ_OPER_READ, obj, nullptr, nullptr, true);
    inside->lex_block = g_block;
    outside->lex_block = g_block;
    void* graph = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
    void* node = cfg_InitNode(graph);
    cfg_GetNodeRec(node)->first_oper = enter;
    cfg_GetNodeRec(node)->last_oper = end;
    hash_Table_r* nodes = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    unsigned created;
    hash_AddRef(nodes, node, &created);

    wuq_CorrectProcLexBlocksAfterImport(proc, call, nodes, nullptr, 1);

    EXPECT_EQ(wuq_GetLexBlockProc(inside->lex_block), proc);
    EXPECT_NE(inside->lex_block, g_block);
    EXPECT_EQ(outside->lex_block, g_block);
    hash_DeleteTable(nodes);
    cfg_DeleteIsolatedGraph(graph);
    for (wuq_Oper_r* o : {outside, end, inside, enter, call})
        wuq_RmOper(o);
    wuq_DeleteProcLexTree(proc);
}

} // namespace
