// Sets of names given by the user in string options, such as the procedures that a phase is to
// skip or to confine itself to.
#ifndef VYQ_IPA_IPA_STRSET_H
#define VYQ_IPA_IPA_STRSET_H

#include "support/hash.h"

// An empty set of strings; hash_DeleteTable frees it.
hash_Table_r* ipa_NewStringSet();
// Adds to the set every name of the comma-separated string option (spaces around a name are not
// part of it, empty names are skipped); nothing when the option is absent.
void ipa_ParseExcludeStringOption(hash_Table_r* set, const char* option);
// Whether the name is in the set.
bool ipa_IsStringInSet(hash_Table_r* set, const char* name);

#endif
