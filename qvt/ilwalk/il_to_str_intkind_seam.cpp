// The spellings of the integer kinds until the preprocessor's own come in.
// VYQ_PENDING("int_kind_name"): the preprocessor's version replaces this file.
#include "qvt/constfold/int_kinds.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/ilwalk/il_to_str.h"
#include "qvt/types/target_config.h"

const char* int_kind_name_full(unsigned kind, int)
{
    static const char* const names[] = {"char", "signed char", "unsigned char", "short", "unsigned short", "int",
                                        "unsigned int", "long", "unsigned long", "long long",
                                        "unsigned long long"};
    if (kind == static_cast<unsigned>(plain_char_int_kind))
        kind = 0;
    if (kind < sizeof(names) / sizeof(names[0]))
        return names[kind];
    if (kind >= static_cast<unsigned>(num_integer_kinds))
        return "**BAD-INT-KIND**";
    if (!gnu_mode)
        return kind == ik_int128 ? "**128-BIT SIGNED INTEGER**" : "**128-BIT UNSIGNED INTEGER**";
    if (!int128_extensions_enabled)
        internal_error("int_kind_name_full: no 128-bit kinds");
    return kind == ik_int128 ? "__int128_t" : "__uint128_t";
}

const char* int_kind_name(unsigned kind)
{
    return int_kind_name_full(kind, 0);
}
