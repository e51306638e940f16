// The checker and the interpreter every wuq and control-flow edit test runs before and after an
// edit: the checker proves the body is well formed, the interpreter that it still computes what
// it computed before.
#ifndef VYQ_WUQ_TESTS_IR_CHECK_H
#define VYQ_WUQ_TESTS_IR_CHECK_H

#include <map>
#include <string>
#include <vector>

#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

bool irck_IsBlockStart(unsigned name);
bool irck_IsBlockEnd(unsigned name);

// The operations an operation uses as arguments, as the argument slots hold them.
std::vector<wuq_Oper_r*> irck_GetOperArgs(const wuq_Oper_r* x);

// Empty when the body is well formed, else what is wrong. Without a graph the chain is walked
// from START: it must be a sequence of blocks. With a graph its nodes are walked (building a graph
// may cut the chain into blocks): each node's block runs from its start, which names the node,
// to its end. Either way: start and end are partners, no block start or end lies inside a block,
// the links agree both ways, every argument comes earlier in its user's block, every END leads to
// a block start of the body and every use count matches the argument slots.
std::string irck_CheckBody(const wuq_Proc_r* proc, void* graph);

// The names of the chain from START, "START END ENTER ...".
std::string irck_DumpChain(const wuq_Proc_r* proc);

// What running the body shows: the arguments of every call in order, the returned value and the
// final contents of the user's variables.
struct irck_Run_r {
    std::vector<long> calls;
    long ret = -1;
    std::map<void*, long> vars;
    bool operator==(const irck_Run_r&) const = default;
};
// Runs the body from START over integer values: vars gives the variables and their values at
// entry, consts the value of each integer constant the body uses. A CALL yields the sum of its
// arguments plus 1000 times the number of values recorded so far; OBJ_PTR a value made of the
// object's address.
irck_Run_r irck_RunBody(const wuq_Proc_r* proc, const std::map<void*, long>& vars,
                        const std::map<void*, long>& consts);

#endif
