// The meta IR's variables and constants: where a variable lives at either level, the strides of
// an array variable, and three-valued constant comparisons.
#ifndef VYQ_IRV7N_METAIR_OBJECTS_H
#define VYQ_IRV7N_METAIR_OBJECTS_H

// Layout tests: 0 at wuq (except metair_IsObjLayoutMem); at irv7n by the layout's kind.
int metair_IsObjLayoutNo(const void* var);
int metair_IsObjLayoutRegister(const void* var);
int metair_IsObjLayoutPhysReg(const void* var);
int metair_IsObjLayoutPredct(const void* var);
int metair_IsObjLayoutPhysPredct(const void* var);
int metair_IsObjLayoutAAReg(const void* var);
int metair_IsObjLayoutMem(const void* var);
int metair_IsObjLayoutCTPReg(const void* var);
// Level 2 only: the predicate register's number.
// The variables sharing a register-held variable's register (a new list the caller frees; null
// when none or in memory); level 2 only. The argument form: null at level 0.
struct list_Unit_r* metair_GetObjObjsList(void* form, void* var);
struct list_Unit_r* metair_GetArgObjsList(void* arg, void* op);
// The class of an operation's result (the wuq operation's own class at level 0); the extended
// form takes a call's result class and a format move's float-ness from the variable it writes.
void* metair_GetOperResClass(void* op);
void* metair_GetOperResClassExt(void* op);
int metair_GetObjPredctAddr(const void* var);
int metair_IsObjNeedFloatContextOpers(const void* var);
// The byte stride of dimension n (from 1) of an array variable; answers whether it is not zero.
int metair_FindObjArrayDimSize(const void* var, unsigned n, unsigned long* size);

// 0 true, 1 false, 2 undecided.
int metair_IsConstsEQ(void* a, void* b);
int metair_IsConstGrt(void* a, void* b);
int metair_IsConstLes(void* a, void* b);

// The def-use graph of the procedure at the level: the wuq procedure's, or its irv7n form's.
void* metair_GetProcDUGraph(void* proc);
// form: the wuq procedure at level 0, the irv7n IR at level 2.
void metair_SetIRDUGraph(void* form, void* graph);
void* metair_CreateDUGraph(void* proc, unsigned nodeSize, unsigned edgeSize);
void metair_DeleteDUGraph(void* graph);
struct list_Unit_r* metair_FindDUFSCC(void* graph, int marker);
// The graph's node and edge pools at either level.
struct mem_Pool_r* metair_GetDUGraphNodesPool(void* graph);
struct mem_Pool_r* metair_GetDUGraphEdgesPool(void* graph);

// A new nameless variable of the class in the procedure; at irv7n it lives on the stack (a frame
// slot once the stack objects are laid out, a new stack object before), aligned to at most the
// ABI's largest slot alignment.
void* metair_NewVirtObjInStack(void* cls, void* proc);

// The layout size in bytes, -1 without layout; whether two variables denote the same storage.
int irv7nopt_GetObjLayoutSize(const void* var);
int irv7nopt_IsObjsEQ(const void* a, const void* b);

#endif
