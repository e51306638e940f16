// The preprocessing driver: not built yet; the translation-unit processing reaches it with -E.
#include "qvt/preproc/cpp_driver.h"

#include "support/pending.h"

void cpp_driver()
{
    VYQ_PENDING("cpp_driver");
}
