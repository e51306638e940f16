// The translation-unit loop: not built yet; the translation-unit processing reaches it when it
// compiles rather than preprocesses.
#include "qvt/decls/trans_unit_parse.h"

#include "support/pending.h"

void translation_unit()
{
    VYQ_PENDING("translation_unit");
}
