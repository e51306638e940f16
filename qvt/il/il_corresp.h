// The source correspondence of IL entries as far as copies need it: cutting a copy loose from
// the symbol, scope and name of the entity it was copied from.
#ifndef VYQ_QVT_IL_IL_CORRESP_H
#define VYQ_QVT_IL_IL_CORRESP_H

#include "qvt/il/il_constant.h"

// The declared-constant flag of a constant (an enumerator's or a member constant's value).
constexpr unsigned cf_declared_constant = 1u << 13;

a_source_correspondence* break_source_corresp(a_source_correspondence* sc);
void break_constant_source_corresp(a_constant* c);

#endif
