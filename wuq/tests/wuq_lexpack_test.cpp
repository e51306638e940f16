// Packing of the lexical-block tree: trees of several shapes survive a pack and an unpack with
// their links, marks and references; the exact bit layout of small cases; and packed images cut
// short or damaged are refused with a user error instead of being trusted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "cfg/cfg_graph.h"
#include "support/bstream.h"
#include "support/koi8.h"
#include "support/state_register.h"
#include "support/ui_message.h"
#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_lexpack.h"
#include "wuq/wuq_object.h"

namespace {

// parents[i]: the index of block i's parent among the earlier blocks, -1 for a root.
struct Shape {
    const char* name;
    std::vector<int> parents;
    int width; // expected W
};

std::vector<int> Chain(int n)
{
    std::vector<int> p(n);
    for (int i = 0; i < n; i++)
        p[i] = i - 1;
    return p;
}

std::vector<int> Star(int n)
{
    std::vector<int> p(n, 0);
    p[0] = -1;
    return p;
}

// A complete binary tree.
std::vector<int> Binary(int n)
{
    std::vector<int> p(n);
    for (int i = 0; i < n; i++)
        p[i] = i == 0 ? -1 : (i - 1) / 2;
    return p;
}

class WuqLexPack : public WuqOperTest {
protected:
    void SetUp() override
    {
        WuqOperTest::SetUp();
        was_english = ui_IsLangEnglish;
        ui_IsLangEnglish = true;
        wuq_InitPackLexTree();
        bstream_InitBuffer(&stream);
    }
    void TearDown() override
    {
        bstream_DestroyBuffer(&stream);
        wuq_FinishPackLexTree();
        ui_IsLangEnglish = was_english;
        WuqOperTest::TearDown();
    }

    // Blocks of the shape with alternating marks; one READ per block referring to it, then a READ
    // without a block and an ENTER (which carries none); the outermost block is block 0.
    void Build(const std::vector<int>& parents)
    {
        obj = wuq_NewVirtObj(wuq_SInt32Class, proc);
        blocks.clear();
        for (size_t i = 0; i < parents.size(); i++) {
            void* b = wuq_NewLexicalBlock(parents[i] < 0 ? nullptr : blocks[parents[i]], proc);
            wuq_SetLexBlockStrictAliasingEnabled(b, i % 2);
            wuq_SetLexBlockIpaSimpleEnabled(b, i % 3 == 0);
            blocks.push_back(b);
        }
        wuq_Oper_r* prev = (wuq_Oper_r*)proc->start_oper;
        opers.clear();
        for (void* b : blocks) {
            prev = Op(WUQ_OPER_READ, obj, nullptr, prev, true);
            prev->lex_block = b;
            opers.push_back(prev);
        }
        prev = Op(WUQ_OPER_READ, obj, nullptr, prev, true);
        opers.push_back(prev);
        opers.push_back(Op(WUQ_OPER_ENTER, nullptr, nullptr, prev));
        ((wuq_Obj_r*)proc->proc_obj)->lex_block = blocks[0];
    }

    // The image written so far, in an allocation of exactly its size.
    std::vector<char> Image()
    {
        int n = stream.byte_pos + (stream.bit_pos != 0 ? 1 : 0);
        return std::vector<char>(stream.storage, stream.storage + n);
    }

    // Forgets every block and reference, then reads bytes back into the procedure.
    void UnPack(std::vector<char> bytes)
    {
        proc->lex_block_pool = nullptr; // the old pool stays alive: the check compares with it
        for (wuq_Oper_r* o : opers)
            o->lex_block = nullptr;
        ((wuq_Obj_r*)proc->proc_obj)->lex_block = nullptr;
        state_SetStateValue(proc->states, WUQ_PROC_STATE_LEX_BLOCKS, 0);
        // A heap copy of exactly the image: a read past it is a sanitizer error.
        char* heap = (char*)std::malloc(bytes.size() + 1);
        if (!bytes.empty()) std::memcpy(heap, bytes.data(), bytes.size());
        bstream_Buffer_t in;
        bstream_SetBuffer(&in, heap, (int)bytes.size());
        EXPECT_EQ(wuq_UnPackLexTree(proc, &in), 0);
        read_bits = in.byte_pos * 8L + in.bit_pos;
        std::free(heap);
    }

    void* obj = nullptr;
    std::vector<void*> blocks;
    std::vector<wuq_Oper_r*> opers;
    bstream_Buffer_t stream;
    long read_bits = 0;
    bool was_english = false;
};

class WuqLexPackShapes : public WuqLexPack, public testing::WithParamInterface<Shape> {};

TEST_P(WuqLexPackShapes, PackThenUnPackGivesTheSameTree)
{
    const Shape& shape = GetParam();
    Build(shape.parents);
    std::vector<wuq_LexBlock_r> old;
    for (void* b : blocks)
        old.push_back(*(wuq_LexBlock_r*)b);
    wuq_PackLexTree(proc, &stream);
    std::vector<char> image = Image();
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image[0], shape.width);
    const long written = stream.byte_pos * 8L + stream.bit_pos;
    UnPack(image);
    EXPECT_EQ(read_bits, written) << "the reader takes exactly the bits the writer wrote";
    EXPECT_TRUE(wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS));
    ASSERT_NE(proc->lex_block_pool, nullptr);
    ASSERT_EQ(proc->lex_block_pool->live, blocks.size());

    // The operations name the new blocks one to one; links and marks follow that map.
    std::map<void*, void*> to_new;
    std::map<void*, void*> to_old;
    for (size_t i = 0; i < blocks.size(); i++) {
        void* nb = opers[i]->lex_block;
        ASSERT_NE(nb, nullptr);
        ASSERT_EQ(mem_GetEntryPool(nb), proc->lex_block_pool);
        ASSERT_TRUE(to_old.emplace(nb, blocks[i]).second) << "two blocks read as one";
        to_new[blocks[i]] = nb;
    }
    to_new[nullptr] = nullptr;
    for (size_t i = 0; i < blocks.size(); i++) {
        const wuq_LexBlock_r* nb = (const wuq_LexBlock_r*)to_new[blocks[i]];
        SCOPED_TRACE(i);
        EXPECT_EQ(nb->parent, to_new[old[i].parent]);
        EXPECT_EQ(nb->first_child, to_new[old[i].first_child]);
        EXPECT_EQ(nb->next_sibling, to_new[old[i].next_sibling]);
        EXPECT_EQ(nb->marks, old[i].marks);
    }
    EXPECT_EQ(opers[blocks.size()]->lex_block, nullptr);
    EXPECT_EQ(((wuq_Obj_r*)proc->proc_obj)->lex_block, to_new[blocks[0]]);
}

std::vector<int> Forest()
{
    // Two trees: the second root with two children, the first with a chain.
    return {-1, 0, 1, -1, 3, 3};
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WuqLexPackShapes,
    testing::Values(Shape{"one", {-1}, 1}, Shape{"two", Chain(2), 2}, Shape{"three", Star(3), 2},
                    Shape{"four", Binary(4), 3}, Shape{"chain7", Chain(7), 3},
                    Shape{"forest", Forest(), 3}, Shape{"star255", Star(255), 8},
                    Shape{"binary256", Binary(256), 9}, Shape{"chain1000", Chain(1000), 10}),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// One block, no operations carrying one: W = 1, N = 1, three zero numbers, two marks, outer 1.
TEST_F(WuqLexPack, OneBlockImageIsExact)
{
    void* b = wuq_NewLexicalBlock(nullptr, proc);
    wuq_SetLexBlockStrictAliasingEnabled(b, 1);
    wuq_SetLexBlockIpaSimpleEnabled(b, 0);
    ((wuq_Obj_r*)proc->proc_obj)->lex_block = b;
    wuq_PackLexTree(proc, &stream);
    EXPECT_EQ(stream.byte_pos * 8 + (int)stream.bit_pos, 8 + 1 + 3 + 2 + 1);
    EXPECT_EQ((unsigned char)stream.storage[0], 1u);
    // Bits after the width byte: N=1, 0, 0, 0, strict 1, simple 0, outer 1.
    EXPECT_EQ((unsigned char)stream.storage[1], 0x8Au);
}

// An operation without a block writes one 0 bit; a WRITE with one writes 1 and its number.
TEST_F(WuqLexPack, OperationEntries)
{
    void* b = wuq_NewLexicalBlock(nullptr, proc);
    ((wuq_Obj_r*)proc->proc_obj)->lex_block = b;
    wuq_PackLexTree(proc, &stream);
    const long base = stream.byte_pos * 8L + stream.bit_pos;
    bstream_ClearBuffer(&stream);
    void* v = wuq_NewVirtObj(wuq_SInt32Class, proc);
    wuq_Oper_r* r = Op(WUQ_OPER_READ, v, nullptr, (wuq_Oper_r*)proc->start_oper, true);
    wuq_Oper_r* w = Op(WUQ_OPER_WRITE, v, r, r, true);
    w->lex_block = b;
    wuq_PackLexTree(proc, &stream);
    EXPECT_EQ(stream.byte_pos * 8L + stream.bit_pos, base + 1 + 2);
}

// Parameters and procedure-scope statics write their entry; globals and procedure objects don't.
TEST_F(WuqLexPack, ObjectEntries)
{
    Build(Chain(3));
    void* param = wuq_NewParamObj("p", wuq_SInt32Class, proc);
    void* stat = wuq_NewStaticObj("s", wuq_SInt32Class, proc, WUQ_SCOPE_PROC, 0);
    void* glob = wuq_NewStaticObj("g", wuq_SInt32Class, module, WUQ_SCOPE_GLOBAL, 0);
    ((wuq_Obj_r*)param)->lex_block = blocks[2];
    ((wuq_Obj_r*)stat)->lex_block = nullptr;
    wuq_PackLexTree(proc, &stream);
    struct Case {
        void* obj;
        long bits;
    } cases[] = {{param, 1 + 2}, {stat, 1}, {glob, 0}, {proc->proc_obj, 0}};
    for (const Case& c : cases) {
        long before = stream.byte_pos * 8L + stream.bit_pos;
        EXPECT_EQ(wuq_PackObjLexBlock(c.obj, &stream), 0);
        EXPECT_EQ(stream.byte_pos * 8L + stream.bit_pos - before, c.bits);
    }
    std::vector<char> image = Image();
    ((wuq_Obj_r*)param)->lex_block = nullptr;
    ((wuq_Obj_r*)stat)->lex_block = blocks[0];
    char* heap = (char*)std::malloc(image.size());
    std::memcpy(heap, image.data(), image.size());
    bstream_Buffer_t in;
    bstream_SetBuffer(&in, heap, (int)image.size());
    proc->lex_block_pool = nullptr;
    ASSERT_EQ(wuq_UnPackLexTree(proc, &in), 0);
    for (const Case& c : cases)
        EXPECT_EQ(wuq_UnPackObjLexBlock(c.obj, &in), 0);
    void* third = opers[2]->lex_block;
    EXPECT_EQ(((wuq_Obj_r*)param)->lex_block, third);
    EXPECT_EQ(((wuq_Obj_r*)stat)->lex_block, blocks[0]) << "a 0 bit leaves the object as it is";
    std::free(heap);
}

// With a control-flow graph the blocks are cut apart: the entries follow the graph's node order
// (newest node first) and, in each node, the operations after its block start up to its end.
TEST_F(WuqLexPack, GraphNodeOrderGivesTheOperationOrder)
{
    void* b1 = wuq_NewLexicalBlock(nullptr, proc);
    void* b2 = wuq_NewLexicalBlock(b1, proc);
    ((wuq_Obj_r*)proc->proc_obj)->lex_block = b1;
    void* v = wuq_NewVirtObj(wuq_SInt32Class, proc);
    wuq_Oper_r* enter_a = Op(WUQ_OPER_ENTER);
    wuq_Oper_r* r1 = Op(WUQ_OPER_READ, v, nullptr, enter_a, true);
    wuq_Oper_r* end_a = Op(WUQ_OPER_END, nullptr, nullptr, r1);
    wuq_Oper_r* enter_b = Op(WUQ_OPER_ENTER);
    wuq_Oper_r* r2 = Op(WUQ_OPER_READ, v, nullptr, enter_b, true);
    wuq_Oper_r* end_b = Op(WUQ_OPER_END, nullptr, nullptr, r2);
    r1->lex_block = b1;
    r2->lex_block = b2;
    void* graph = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
    for (auto [first, end] : {std::pair{enter_a, end_a}, std::pair{enter_b, end_b}}) {
        void* n = cfg_InitNode(graph);
        cfg_GetNodeRec(n)->first_oper = first;
        cfg_GetNodeRec(n)->last_oper = end;
    }
    proc->cfg = graph;
    state_SetStateValue(proc->states, 6, 1);
    wuq_PackLexTree(proc, &stream);
    // Width byte, N, two records of 3W + 2 bits, the outermost block (W = 2); then the entries of
    // node B's READ (block 2) and node A's READ (block 1).
    const int entries = 8 + 2 + 2 * 8 + 2;
    auto bit = [&](int i) { return ((unsigned char)stream.storage[i / 8] >> (7 - i % 8)) & 1; };
    ASSERT_EQ(stream.byte_pos * 8 + (int)stream.bit_pos, entries + 6);
    int got[6];
    for (int i = 0; i < 6; i++)
        got[i] = bit(entries + i);
    EXPECT_EQ(std::vector<int>(got, got + 6), (std::vector<int>{1, 1, 0, 1, 0, 1}));
    opers = {r1, r2};
    UnPack(Image());
    ASSERT_NE(r1->lex_block, nullptr);
    EXPECT_EQ(wuq_GetLexBlockParent(r2->lex_block), r1->lex_block);
    state_SetStateValue(proc->states, 6, 0);
    proc->cfg = nullptr;
    cfg_DeleteIsolatedGraph(graph);
}

// ---- Damaged images -----------------------------------------------------------------------------
using WuqLexPackDeathTest = WuqLexPack;

#define EXPECT_CORRUPT(stmt, what)                                                                 \
    EXPECT_EXIT(stmt, testing::ExitedWithCode(1), "packed lexical block tree is corrupt: " what)

// Every proper prefix of a valid image is refused: no field is read past the end.
TEST_F(WuqLexPackDeathTest, EveryTruncationIsRefused)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    Build(Binary(5));
    wuq_PackLexTree(proc, &stream);
    std::vector<char> image = Image();
    for (size_t len = 0; len < image.size(); len++) {
        SCOPED_TRACE(len);
        std::vector<char> cut(image.begin(), image.begin() + (long)len);
        EXPECT_CORRUPT(UnPack(cut), "data ends too early");
    }
}

// Hand-made images with one field wrong each.
struct Bad {
    const char* name;
    std::vector<std::pair<int, int>> fields; // (value, width)
    const char* message;
};

class WuqLexPackBad : public WuqLexPack, public testing::WithParamInterface<Bad> {};

TEST_P(WuqLexPackBad, IsRefused)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (auto [v, w] : GetParam().fields)
        bstream_PutNBits(&stream, v, w);
    // Padding, so that a wrong field is found before the end of the data.
    for (int i = 0; i < 8; i++)
        bstream_PutNBits(&stream, 0, 8);
    std::vector<char> image = Image();
    EXPECT_EXIT(UnPack(image), testing::ExitedWithCode(1),
                std::string("packed lexical block tree is corrupt: ") + GetParam().message);
}

// Two blocks (W = 2) and a record as (parent, child, sibling, strict, simple).
#define REC(p, c, s)                                                                               \
    {p, 2}, {c, 2}, {s, 2}, {0, 1},                                                                \
    {                                                                                              \
        0, 1                                                                                       \
    }

INSTANTIATE_TEST_SUITE_P(
    Fields, WuqLexPackBad,
    testing::Values(Bad{"width0", {{0, 8}}, "bad block number width"},
                    Bad{"width40", {{40, 8}}, "bad block number width"},
                    Bad{"width255", {{255, 8}}, "bad block number width"},
                    Bad{"count0", {{2, 8}, {0, 2}}, "bad block count"},
                    Bad{"countTooFewDigits", {{2, 8}, {1, 2}}, "bad block count"},
                    Bad{"countPastData", {{30, 8}, {(1 << 29) + 5, 30}}, "data ends too early"},
                    Bad{"parentPastCount",
                        {{2, 8}, {2, 2}, REC(3, 0, 0), REC(0, 0, 0), {1, 2}},
                        "block number out of range"},
                    Bad{"outerPastCount",
                        {{2, 8}, {2, 2}, REC(0, 2, 0), REC(1, 0, 0), {3, 2}},
                        "block number out of range"},
                    Bad{"selfParent",
                        {{2, 8}, {2, 2}, REC(1, 1, 0), REC(0, 0, 0), {1, 2}},
                        "block links are broken"},
                    Bad{"childNotListed",
                        {{2, 8}, {2, 2}, REC(0, 0, 0), REC(1, 0, 0), {1, 2}},
                        "block links are broken"},
                    Bad{"twoParentCycle",
                        {{2, 8}, {2, 2}, REC(2, 2, 0), REC(1, 1, 0), {1, 2}},
                        "block links are broken"},
                    Bad{"siblingCycle",
                        {{2, 8}, {2, 2}, REC(0, 2, 0), REC(1, 0, 2), {1, 2}},
                        "block links are broken"},
                    Bad{"rootWithSibling",
                        {{2, 8}, {2, 2}, REC(0, 0, 2), REC(0, 0, 0), {1, 2}},
                        "block links are broken"}),
    [](const testing::TestParamInfo<Bad>& info) { return std::string(info.param.name); });

// Operation entries naming a block past the count (7 of 4), or "present" with number 0.
TEST_F(WuqLexPackDeathTest, OperationEntryOutOfRangeIsRefused)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    Build(Chain(4)); // W = 3, N = 4
    wuq_PackLexTree(proc, &stream);
    const std::vector<char> image = Image();
    // The first operation entry follows the header, the records and the outer number.
    const long at = 8 + 3 + 4 * (3 * 3 + 2) + 3;
    ASSERT_NE(image[at / 8] & (0x80 >> (at % 8)), 0) << "the first READ carries a block";
    for (int value : {7, 0}) {
        SCOPED_TRACE(value);
        std::vector<char> bad = image;
        for (int i = 0; i < 3; i++) {
            const long bit = at + 1 + i;
            const int mask = 0x80 >> (bit % 8);
            const bool on = (value >> (2 - i)) & 1;
            bad[bit / 8] = (char)(on ? (bad[bit / 8] | mask) : (bad[bit / 8] & ~mask));
        }
        EXPECT_CORRUPT(UnPack(bad), "block number out of range");
    }
}

// Flipping any byte of a valid image never crashes nor reads past it: the result is either a
// tree that passed every check or the user error.
TEST_F(WuqLexPackDeathTest, FlippedBytesNeverCrash)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    Build(Forest());
    wuq_PackLexTree(proc, &stream);
    std::vector<char> image = Image();
    for (size_t i = 0; i < image.size(); i++) {
        SCOPED_TRACE(i);
        std::vector<char> flipped = image;
        flipped[i] = (char)~flipped[i];
        EXPECT_EXIT(
            {
                UnPack(flipped);
                ui_UserError("packed lexical block tree is corrupt: accepted");
            },
            testing::ExitedWithCode(1), "packed lexical block tree is corrupt: ");
    }
}

// The Russian twin of the message.
TEST_F(WuqLexPackDeathTest, RussianMessage)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            ui_IsLangEnglish = false;
            UnPack({});
        },
        testing::ExitedWithCode(1), "данные обрывают"_koi8);
}

} // namespace
