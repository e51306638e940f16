// Front-end settings read by the foundation, with their built-in defaults.
#include "qvt/control/fe_settings.h"

int do_preprocessing_only = 0;

// The constant arithmetic's settings.
int gnu_mode = 0;
int host_little_endian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
int tuvo_forbid_fp_folding = 0;
int IEEE_handling_on_float_operation_exceptions = 1;
