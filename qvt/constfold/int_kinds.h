// The target's integer kinds and which of them are signed. frimo has no 128-bit kinds: its
// tables are shorter, so their length is a per-build constant, never an enumerator.
#ifndef VYQ_QVT_CONSTFOLD_INT_KINDS_H
#define VYQ_QVT_CONSTFOLD_INT_KINDS_H

enum an_integer_kind : unsigned char {
    ik_char,
    ik_signed_char,
    ik_unsigned_char,
    ik_short,
    ik_unsigned_short,
    ik_int,
    ik_unsigned_int,
    ik_long,
    ik_unsigned_long,
    ik_long_long,
    ik_unsigned_long_long,
    ik_int128, // frimo64 only
    ik_unsigned_int128,
};

// The number of kinds of this build (13 in frimo64, 11 in frimo); that value means no kind.
extern const int num_integer_kinds;

// One entry per kind, then the check value int_kind_table_end. Entry 0 (plain char) is set by
// the target initialisation from the target's plain char.
extern unsigned char int_kind_is_signed[];
constexpr unsigned char int_kind_table_end = 111;

#endif
