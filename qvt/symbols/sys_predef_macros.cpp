// The system's predefined assertions.
#include "qvt/symbols/sys_predef_macros.h"

#include "qvt/preproc/pp_assert.h"

void enter_system_specific_predefined_macros_and_assertions()
{
    enter_assert_predicate("sparc ", "machine");
}
