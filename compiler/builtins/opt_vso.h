// Whether a procedure's variable stack objects have been expanded into frame slots, which the
// stack-object expansion pass records.
#ifndef VYQ_COMPILER_BUILTINS_OPT_VSO_H
#define VYQ_COMPILER_BUILTINS_OPT_VSO_H

bool opt_IsVSOExpanded(const void* proc);

#endif
