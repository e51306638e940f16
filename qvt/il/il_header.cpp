// The IL header of the current translation unit.
#include "qvt/il/il_header.h"

an_il_header il_header;
