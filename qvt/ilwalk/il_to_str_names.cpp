// Integer kind spellings. frimo has no 128-bit kinds (VYQ_FRIMO32): their numbers are bad kinds
// there, like any number beyond the table.
#include "qvt/ilwalk/il_to_str_names.h"

#include "qvt/constfold/int_kinds.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/types/target_config.h"
#include "support/ice.h"

static const char* const int_kind_spellings[] = {
    "char", "signed char", "unsigned char", "short", "unsigned short", "int", "unsigned int",
    "long", "unsigned long", "long long", "unsigned long long",
};

const char* int_kind_name_full(int kind, int unused)
{
    (void)unused;
    if (kind == plain_char_int_kind) {
        kind = ik_char;
    }
    if (kind >= 0 && kind <= ik_unsigned_long_long) {
        return int_kind_spellings[kind];
    }
#ifdef VYQ_FRIMO32
    return "**BAD-INT-KIND**";
#else
    if (kind == ik_int128 || kind == ik_unsigned_int128) {
        if (gnu_mode) {
            VYQ_CHECK(int128_extensions_enabled, "int_kind_name: 128-bit kind not enabled");
            return kind == ik_int128 ? "__int128_t" : "__uint128_t";
        }
        return kind == ik_int128 ? "**128-BIT SIGNED INTEGER**" : "**128-BIT UNSIGNED INTEGER**";
    }
    return "**BAD-INT-KIND**";
#endif
}

const char* int_kind_name(int kind)
{
    return int_kind_name_full(kind, 0);
}
