// The front end's initialisation and wrap-up of one translation unit: not built yet; the
// translation-unit processing reaches them in the order it fixes.
#include "qvt/control/fe_init.h"

#include "support/pending.h"

void fe_init_part_1()
{
    VYQ_PENDING("fe_init_part_1");
}

void fe_translation_unit_init()
{
    VYQ_PENDING("fe_translation_unit_init");
}

void fe_init_for_pch_prefix_scan()
{
    VYQ_PENDING("fe_init_for_pch_prefix_scan");
}

void fe_init_part_2()
{
    VYQ_PENDING("fe_init_part_2");
}

void translation_unit_wrapup()
{
    VYQ_PENDING("translation_unit_wrapup");
}
