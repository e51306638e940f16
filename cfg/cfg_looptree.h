// The loop tree of a graph, and keeping it in step after control-flow edits: building it by
// Havlak's method, hanging a loop under another, recomputing the members of a subtree.
#ifndef VYQ_CFG_CFG_LOOPTREE_H
#define VYQ_CFG_CFG_LOOPTREE_H

#include <cstddef>
#include <vector>

#include "cfg/cfg_graph.h"
#include "support/list.h"

// Cleared while the membership marking meets a loop entered other than through its head.
extern unsigned cfa_CurrentLoopIsReducible;

// The loop tree of the graph, built when procedure state 8 is clear; returns the tree.
void* cfa_MakeLoopTreeHavlak(void* graph);
// Builds the loop tree again, carrying over the information of loops that remain; returns it.
void* cfg_RebuildLoopTree(void* graph);
// Makes the loop a child of the outer loop and tells the transform correctors; returns the former
// outer loop or null.
void* cfg_SetLoopOuterLoop(void* loop, void* outer);
// Recomputes the member nodes and reducible marks of every loop of the subtree; returns the loop.
void* cfa_MarkLoopMembers(void* loop);
// The same for the whole tree.
void* cfa_MarkLoopTreeMembers(void* tree);
// Every loop nested in the loop at any depth, each inserted in front in the order of a pre-order
// walk (so deepest loops stand ahead of their outer loops); with the flag the loop itself first.
// Null when empty.
list_Unit_r* cfa_MakeLoopList(void* loop, int flag);

// Pre-order intervals of the loops of a subtree, by loop node number: a loop contains another
// when its interval holds the other's. For walks over a tree that does not change meanwhile,
// where a walk up the outer links for every question would cost the depth of the nest each time.
struct cfg_LoopIntervals_r {
    std::vector<int> first, last; // -1 outside the subtree

    void Build(void* loop)
    {
        struct Frame {
            void* loop;
            void* edge;
        };
        int counter = 0;
        std::vector<Frame> stack;
        Enter(loop, counter++);
        stack.push_back(
            {loop, graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP)});
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.edge == nullptr) {
                last[Slot(f.loop)] = counter - 1;
                stack.pop_back();
                continue;
            }
            void* c = graph_GetEdgeNode(f.edge, GRAPH_DIR_SUCC);
            f.edge = graph_GetEdgeNextInSpace(f.edge, GRAPH_DIR_SUCC);
            Enter(c, counter++);
            stack.push_back({c, graph_GetNodeFirstEdgeInSpace(c, GRAPH_DIR_SUCC, CFG_SPACE_LOOP)});
        }
    }
    bool Contains(void* a, void* b) const
    {
        if (b == nullptr) return false;
        size_t ia = Slot(a), ib = Slot(b);
        if (ib >= first.size() || first[ib] < 0) return false;
        return first[ia] <= first[ib] && last[ib] <= last[ia];
    }

private:
    static size_t Slot(void* loop) { return (size_t)graph_GetNodeNumber(loop, GRAPH_NUM_NODE); }
    void Enter(void* loop, int n)
    {
        size_t i = Slot(loop);
        if (first.size() <= i) {
            first.resize(i + 1, -1);
            last.resize(i + 1, -1);
        }
        first[i] = n;
    }
};

#endif
