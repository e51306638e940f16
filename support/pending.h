// Marks a service of a subsystem that is not built yet, so that what is left stays visible:
// a grep for the macro's name followed by its parenthesis lists every mark in the tree.
#ifndef VYQ_SUPPORT_PENDING_H
#define VYQ_SUPPORT_PENDING_H

// Reaching a pending service that the run cannot do without is an internal compiler error
// naming the service.  An optional optimisation whose absence keeps the code correct carries
// the mark in a comment instead (the macro's name, then the service's name in parentheses and
// quotes, then why leaving the input unchanged is sound) and returns its input unchanged.
[[noreturn]] void vyq_PendingReached(const char* name);

#define VYQ_PENDING(name) vyq_PendingReached(name)

#endif
