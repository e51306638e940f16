// What the interprocedural phases use of the data layout transformations: marking the objects
// whose addresses an initialiser constant holds.
#ifndef VYQ_IPA_IPO_DLT_H
#define VYQ_IPA_IPO_DLT_H

// Marks address used the base object of an address constant, and of every address element of an
// aggregate at any depth, when mark_all is set or the object has procedure scope.
void ipo_EvalArrConstAddrUsedRec(void* constant, unsigned mark_all);

#endif
