// Distinct names for the automatic objects of every procedure: a name met more than once in one
// procedure gets ".1", ".2", ... appended.
#ifndef VYQ_IPA_IPO_AOBJSRENAME_H
#define VYQ_IPA_IPO_AOBJSRENAME_H

void ipo_SupportAutoObjNamesUniqueness();

#endif
