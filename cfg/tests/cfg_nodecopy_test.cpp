// Which nodes, node sets and loops may be copied: only a switch node with a jump table may hold a
// copy back, when the operations taking the table's address cannot be known (no def-use graph, as
// in these graphs) or some lie outside the copied nodes (cfg_linkv7n_test has such operations).
#include <gtest/gtest.h>

#include "cfg/cfg_loopedit.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_nodecopy.h"
#include "cfg/cfg_set.h"
#include "cfg/tests/cfg_graph_shapes.h"

namespace {

class CfgNodeCopyTest : public CfgLoopShapeTest {
protected:
    cfg_NodeExt_r ext{};
    int table = 0;
    void TearDown() override
    {
        for (void* n : nodes)
            cfg_GetNodeRec(n)->ext = nullptr;
        CfgLoopShapeTest::TearDown();
    }
    // The node becomes a switch, with a jump table when asked.
    void MakeSwitch(void* n, bool with_table)
    {
        cfg_SetNodeType(n, CFG_NODE_SWITCH);
        ext.switch_table = &table;
        cfg_GetNodeRec(n)->ext = with_table ? &ext : nullptr;
    }
};

TEST_F(CfgNodeCopyTest, OnlyASwitchWithATableMayHoldACopyBack)
{
    Lay({"one", 2, {{0, 1}}, 0, 1, {}});
    unsigned mark = graph_NewMarker(graph);
    const cfg_NodeType_t kinds[] = {CFG_NODE_SIMPLE, CFG_NODE_IF, CFG_NODE_HYPER, CFG_NODE_RETURN};
    for (cfg_NodeType_t k : kinds) {
        cfg_SetNodeType(nodes[0], k);
        cfg_GetNodeRec(nodes[0])->ext = &ext;
        EXPECT_EQ(cfg_IsNodeCanBeCopied(nodes[0], mark, 0), 1) << k;
    }
    MakeSwitch(nodes[0], false);
    EXPECT_EQ(cfg_IsNodeCanBeCopied(nodes[0], mark, 0), 1) << "no table to share";
    MakeSwitch(nodes[0], true);
    graph_MarkNode(nodes[0], mark);
    EXPECT_EQ(cfg_IsNodeCanBeCopied(nodes[0], mark, 0), 0) << "its table's users are not known";
    graph_FreeMarker(graph, mark);
}

TEST_F(CfgNodeCopyTest, SetsAndLoopsFailOnASwitchWithATableInside)
{
    struct Case {
        const char* what;
        int switch_at; // -1 none
        bool table;
        int set_ok, outer_ok, inner_ok;
    };
    // Outer loop 1-4 around the inner loop 2-3; the set holds 2 and 3.
    const Case cases[] = {
        {"no switch", -1, false, 1, 1, 1},
        {"switch without table in the inner loop", 3, false, 1, 1, 1},
        {"switch with table in the inner loop", 3, true, 0, 0, 0},
        {"switch with table in the outer loop only", 4, true, 1, 0, 1},
        {"switch with table outside", 5, true, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lay(kNestedLoops);
        cfa_MakeLoopTreeHavlak(graph);
        if (c.switch_at >= 0) MakeSwitch(nodes[(size_t)c.switch_at], c.table);
        hash_Table_r* set = cfg_NewSet();
        hash_AddRef(set, nodes[2], nullptr);
        hash_AddRef(set, nodes[3], nullptr);
        EXPECT_EQ(cfg_IsNodeSetCanBeCopied(set, graph, 0), c.set_ok);
        cfg_DeleteSet(set);
        EXPECT_EQ(cfg_IsLoopCanBeCopied(LoopAt(1), 0), c.outer_ok);
        EXPECT_EQ(cfg_IsLoopCanBeCopied(LoopAt(2), 0), c.inner_ok);
        EXPECT_TRUE(graph_IsAllMarkersFree(graph));
        for (void* n : nodes)
            cfg_GetNodeRec(n)->ext = nullptr;
        cfg_DeleteLoopTree(Tree(), 1);
    }
}

} // namespace
