// The IR level that a procedure's body, a control-flow graph or the meta operations are on.
// Only the two levels below are ever set by the main flow.
#ifndef VYQ_COMPILER_VUSKO_IRTYPE_H
#define VYQ_COMPILER_VUSKO_IRTYPE_H

enum vusko_IRType_t : unsigned int {
    VUSKO_IR_TYPE_WUQ = 0,
    VUSKO_IR_TYPE_IRV7N = 2,
};

#endif
