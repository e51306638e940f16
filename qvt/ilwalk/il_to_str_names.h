// The spellings of integer kinds as the IL-to-text output and the predefined macros write them.
#ifndef VYQ_QVT_ILWALK_IL_TO_STR_NAMES_H
#define VYQ_QVT_ILWALK_IL_TO_STR_NAMES_H

// The kind's spelling ("unsigned long", "__int128_t", ...); unused does not change it.
const char* int_kind_name_full(int kind, int unused);
const char* int_kind_name(int kind);

#endif
