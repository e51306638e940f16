// Copying constants: the field copy, the deep copy across regions, and the repairs a copy needs
// when it lands in file-scope memory but still points into a function's region.
#ifndef VYQ_QVT_IL_IL_CONST_COPY_H
#define VYQ_QVT_IL_IL_CONST_COPY_H

#include "qvt/il/il_constant.h"

// Every field, then no list link and no marks of the source's list membership.
void copy_constant(const a_constant* src, a_constant* dst);
// Whether c refers, directly or through its parts, to an entry outside file-scope memory.
int has_non_file_scope_ref(const a_constant* c);
a_constant* copy_constant_full(const a_constant* src, a_constant* dst, unsigned copy_flags);
// A file-scope constant loses what points into function memory.
a_constant* fix_memory_region_problems_in_copied_constant(a_constant* c);

#endif
