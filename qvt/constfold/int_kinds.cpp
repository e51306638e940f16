// The target's integer kinds, per build (VYQ_FRIMO32 drops the 128-bit kinds).
#include "qvt/constfold/int_kinds.h"

#ifdef VYQ_FRIMO32
const int num_integer_kinds = 11;
unsigned char int_kind_is_signed[12] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, int_kind_table_end};
#else
const int num_integer_kinds = 13;
unsigned char int_kind_is_signed[14] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, int_kind_table_end};
#endif
