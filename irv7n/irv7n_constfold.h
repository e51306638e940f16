// Constant folding of irv7n operations: maps an operation name to the compile-time constant
// arithmetic and decides when folding is allowed, and evaluates compares on constants.
#ifndef VYQ_IRV7N_IRV7N_CONSTFOLD_H
#define VYQ_IRV7N_IRV7N_CONSTFOLD_H

// Failed folds return null and set *failed; with `must` they are internal errors instead.
void* irv7n_ConstOper1(unsigned name, void* arg, unsigned must, const void* proc,
                       unsigned* failed);
void* irv7n_ConstOper2(unsigned name, void* a, void* b, unsigned must, const void* proc,
                       unsigned* failed);
void* irv7n_ConstOper3(unsigned name, void* a, void* b, void* c, unsigned must, unsigned* failed);
// Resizes an integer (sign-extended first when asked) or converts a floating constant to the
// floating format of `size` bits; `type` is 0 integer or 1 floating.
void* irv7n_ConstConv(void* constant, unsigned sign_extend, unsigned type, unsigned type2,
                      unsigned size, unsigned must, unsigned* failed);
// 0 when the compare's relation holds for a and b, 1 when it does not, 2 when undecided.
int irv7n_ConstCompare(unsigned name, void* a, void* b);

#endif
