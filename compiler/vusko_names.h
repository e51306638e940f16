// Classes of standard library function names that the compiler treats specially: builtin
// expansion, vectorisation, allocation, functions that return twice or never return, stdio users.
#ifndef VYQ_COMPILER_VUSKO_NAMES_H
#define VYQ_COMPILER_VUSKO_NAMES_H

// Each predicate takes a function name (never null) and returns 1 when it belongs to the class,
// else 0. Membership is exact, case-sensitive equality of the whole name: nothing is stripped.

// The front end may expand a call of it as a builtin.
int vusko_IsStdFuncMayExpandAsBuiltin(const char* name);
// A loop's calls of it may become calls of a vector math routine.
int vusko_IsStdFuncMayReplaceToVect(const char* name);
// Either of the two above.
int vusko_IsStdFuncMayReplaced(const char* name);
// Either of the two lists, or "__builtin_" followed by the name is a builtin implemented by a
// library function.
int vusko_IsStdFuncHaveBuiltin(const char* name);

// Allocation and release entries with the parameters of realloc, malloc or calloc ("alloca"
// counts as malloc-like).
int vusko_IsStdFuncHasSameParamsAsRealloc(const char* name);
int vusko_IsStdFuncHasSameParamsAsMalloc(const char* name);
int vusko_IsStdFuncHasSameParamsAsCalloc(const char* name);

// Functions that may return a second time (setjmp and its kin).
int vusko_IsStdFuncInduceGlobalEntry(const char* name);
// Functions that leave by a long jump and never return normally.
int vusko_IsStdFuncLongjmp(const char* name);

// Functions of the standard input and of the standard output classes.
int vusko_IsStdFuncUseStdin(const char* name);
int vusko_IsStdFuncUseStdout(const char* name);

#endif
