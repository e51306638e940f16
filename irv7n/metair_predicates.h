// The meta IR's questions about operations at either level: control, start, division and
// unsigned compares, result kinds, distances in elements, and the partner argument.
#ifndef VYQ_IRV7N_METAIR_PREDICATES_H
#define VYQ_IRV7N_METAIR_PREDICATES_H

int metair_IsOperFloatDiv(const void* op);
int metair_IsOperControl(const void* op);
int metair_IsOperIBranch(const void* op);
int metair_IsOperStart(const void* op);
int metair_IsOperCmpUnsigned(const void* op);
int metair_IsOperDivModI(const void* op);
int metair_IsOperDivIU(const void* op);
// wuq only: the operation's class is an integer class.
int metair_IsOperConstIntegral(const void* op);
int metair_IsOperResSizeConst(const void* op);
// irv7n only.
int metair_IsOperResExt(const void* op);
int metair_IsOperDefBReg(const void* op);
int metair_IsOperDefGlobReg(const void* op);
int metair_IsOperDefPhysRegPar(const void* op);
int metair_IsOperAccessPrivilegedReg(const void* op);
// irv7n, level not read: conversions with traps, array-unit accesses and test loads keep their
// predicate.
int metair_IsOperCanBeRmPredct(const void* op);
// A byte distance between memory accesses in elements of the access (irv7n), or in bytes
// (wuq). An operation that accesses no memory is an internal error.
long metair_GetUniDistance(const void* op, long distance);
// Of a two-argument operation, the other argument (the first unless arg is the first).
void* metair_GetCoArg(const void* op, const void* arg);

#endif
