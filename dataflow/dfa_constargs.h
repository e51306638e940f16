// Which node defines an argument's value, and which compile-time constant an irv7n argument
// carries, looking through register moves and loads of constant objects.
#ifndef VYQ_DATAFLOW_DFA_CONSTARGS_H
#define VYQ_DATAFLOW_DFA_CONSTARGS_H

#include <cstdint>

// The defining node of the argument (a fixed argument's source, else the source of the def-use
// edge of its object); *isOper (may be null) tells whether it is an operation of the graph.
void* dfa_GetArgDUFPred(void* oper, void* arg, int* isOper);
// The same, but a def-use node yields null.
void* dfa_GetArgDUFPredOper(void* oper, void* arg);
int dfa_IsConstArgCompileTimeConst(const void* arg);
// The constant the argument carries (oper may be null for a constant operand); *out (may be
// null) is cleared first and set on success.
int dfa_FindArgConstInternal(void* oper, void* arg, int allowAddr, int stopAtPredicated, void** out);
int dfa_GetConstLoadConst(void* load, void** out);
void* dfa_GetArgConst(void* oper, void* arg);
int dfa_FindArgConstIntVal(void* oper, void* arg, int64_t* value);
int dfa_FindArgConstUIntVal(void* oper, void* arg, uint64_t* value);
int dfa_FindArgConstBinVal(void* oper, void* arg, uint64_t* value);
int dfa_FindArgConstBinValAndSize(void* oper, void* arg, uint64_t* value, unsigned* size);
int dfa_FindArgConstBinQP(void* oper, void* arg, int ignored, uint64_t* low, uint64_t* high);
int dfa_FindArgConstQP(void* oper, void* arg, int ignored, void** first, void** second);
uint64_t dfa_GetConstBinVal(const void* constant, int isSigned);
int dfa_IsArgConstSpecified(void* oper, void* arg, uint64_t value);
int dfa_IsArgConstIntSpecified(void* oper, void* arg, uint64_t value);
int dfa_IsArgConstBinSpecQP(void* oper, void* arg, int wide, uint64_t low, uint64_t high);
// A register move whose source carries a constant.
int dfa_IsOperMovConst(void* oper);

#endif
