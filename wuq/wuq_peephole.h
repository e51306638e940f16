// One-level peephole evaluation of wuq operation trees: decides an operation's value at compile
// time from what is known about its two arguments (constants, equal or differing values, objects).
#ifndef VYQ_WUQ_WUQ_PEEPHOLE_H
#define VYQ_WUQ_WUQ_PEEPHOLE_H

#include <cstddef>
#include <cstdint>

#include "wuq/wuq_oper.h"

// What the rules return.
enum wuq_PHResult_t : unsigned int {
    WUQ_PH_NONE = 0,  // no rule applies
    WUQ_PH_CONST = 1, // the record's result constant
    WUQ_PH_TRUE = 2,  // boolean true
    WUQ_PH_FALSE = 3, // boolean false
    WUQ_PH_ARG1 = 4,  // the first argument
    WUQ_PH_ARG2 = 5,  // the second argument
};

// Answers of wuq_IsPHArgsEQ.
enum : unsigned int {
    WUQ_PH_ARGS_EQUAL = 0,
    WUQ_PH_ARGS_DIFFER = 1,
    WUQ_PH_ARGS_UNKNOWN = 2,
};

struct wuq_PHArg_r {
    void* constant; // null when not constant
    void* obj;      // the object the value addresses, when no constant
    uint32_t known; // the byte offset into obj is known
    int64_t offset;
};

// One evaluation's facts, filled by the caller for each operation before the rules run.
struct wuq_PHInfo_t {
    void* proc;
    uint32_t same;
    uint32_t differ;
    uint32_t complement;
    uint32_t result_code;
    void* result_const;
    void* arg1_cls;
    void* result_cls;
    wuq_PHArg_r arg[2];
};
static_assert(offsetof(wuq_PHInfo_t, same) == 8 && offsetof(wuq_PHInfo_t, result_code) == 20 &&
                  offsetof(wuq_PHInfo_t, result_const) == 24 &&
                  offsetof(wuq_PHInfo_t, arg1_cls) == 32 && offsetof(wuq_PHInfo_t, arg) == 48,
              "peephole record fields in their fixed order");

// The constant an operation tree evaluates to (at most four levels looked at), or null.
void* wuq_ComputeBoolOperConst(void* oper);

// The steps of the evaluation, open to the phases that fill a record themselves.
wuq_PHResult_t wuq_OneLevelPeephole(wuq_OperName_t name, wuq_PHInfo_t* info);
unsigned int wuq_IsPHArgsEQ(const wuq_PHInfo_t* info, unsigned int* same_object);
void wuq_SetPHInfoArgsRelation(wuq_PHInfo_t* info, void* first, void* second);

#endif
