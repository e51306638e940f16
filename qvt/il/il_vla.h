// The run-time dimensions of variable-length arrays: one entry per array type in the function
// that declares it, found again by the array type when the array is sized or lowered.
#ifndef VYQ_QVT_IL_IL_VLA_H
#define VYQ_QVT_IL_IL_VLA_H

#include "qvt/il/il_body.h"

// The entry's word holds the bound expression; further, when set, is the entry it stands for.
a_vla_dimension* make_vla_dimension(a_type* array_type, an_expr_node* bound, int make_size_statement,
                                    const a_source_position* position);
a_vla_dimension* find_vla_dimension(a_type* array_type);

#endif
