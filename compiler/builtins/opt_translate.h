// The passes a procedure goes through just before and just after its translation from wuq into
// irv7n, in both the non-optimising and the optimising flow.
#ifndef VYQ_COMPILER_BUILTINS_OPT_TRANSLATE_H
#define VYQ_COMPILER_BUILTINS_OPT_TRANSLATE_H

// The flag of opt_FinishAfterWUQ2V7N.
enum opt_TranslationFlow_t : unsigned {
    OPT_FLOW_NON_OPT = 0,
    OPT_FLOW_OPT = 1,
};

// Unlinks the lexical tree, orders the wuq sequence from the graph and sets the objects' access
// attributes as final.
void opt_PrepareBeforeWUQ2V7N(void* proc);
// Closes the wuq operations, switches the procedure to irv7n, brings its register tables up to
// date and splits nodes after invoke operations; in the optimising flow also makes irreducible
// loops reducible.
void opt_FinishAfterWUQ2V7N(void* proc, unsigned flow);

#endif
