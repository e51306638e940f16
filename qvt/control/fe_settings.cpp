// Front-end settings read by the foundation, with their built-in defaults.
#include "qvt/control/fe_settings.h"

int do_preprocessing_only = 0;
