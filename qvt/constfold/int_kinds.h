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

// The number of kinds of this build (13 in frimo64, 11 in frimo); that value means no kind,
// and ik_none holds it. Tables of one entry per kind have num_integer_kinds entries.
extern const int num_integer_kinds;
extern const an_integer_kind ik_none;

// One entry per kind, then the check value int_kind_table_end. Entry 0 (plain char) is set by
// the target initialisation from the target's plain char.
extern unsigned char int_kind_is_signed[];
constexpr unsigned char int_kind_table_end = 111;
// Each kind's unsigned counterpart, then the check value.
extern const unsigned char unsigned_int_kind_of[];

// Size in bytes and alignment of a kind; a kind that does not exist is an internal error.
void get_integer_size_and_alignment(unsigned char kind, unsigned long* size, unsigned int* alignment);
// The first kind with that size, alignment and signedness; none is an internal error.
an_integer_kind int_kind_for_size_and_alignment(unsigned long size, unsigned int alignment, int is_signed);
// The kind of a bit-field width (GNU mode prefers int); ik_none when there is none.
an_integer_kind int_kind_for_bit_size(unsigned int bits, int is_signed);

#endif
