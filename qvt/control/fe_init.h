// The front end's initialisation and wrap-up of one translation unit, in the order the
// translation-unit processing calls them.
#ifndef VYQ_QVT_CONTROL_FE_INIT_H
#define VYQ_QVT_CONTROL_FE_INIT_H

void fe_init_part_1();
void fe_translation_unit_init();
void fe_init_for_pch_prefix_scan();
void fe_init_part_2();
void translation_unit_wrapup();

#endif
