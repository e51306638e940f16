// The target's integer kinds, per build (VYQ_FRIMO32 drops the 128-bit kinds).
#include "qvt/constfold/int_kinds.h"

#include "qvt/control/fe_settings.h"
#include "qvt/types/target_config.h"
#include "support/ice.h"

#ifdef VYQ_FRIMO32
const int num_integer_kinds = 11;
unsigned char int_kind_is_signed[12] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, int_kind_table_end};
const unsigned char unsigned_int_kind_of[12] = {2, 2, 2, 4, 4, 6, 6, 8, 8, 10, 10, int_kind_table_end};
#else
const int num_integer_kinds = 13;
unsigned char int_kind_is_signed[14] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, int_kind_table_end};
const unsigned char unsigned_int_kind_of[14] = {2, 2, 2, 4, 4, 6, 6, 8, 8, 10, 10, 12, 12,
                                                int_kind_table_end};
#endif
const an_integer_kind ik_none = an_integer_kind(num_integer_kinds);

void get_integer_size_and_alignment(unsigned char kind, unsigned long* size, unsigned int* alignment) {
    switch (kind) {
    case ik_char:
    case ik_signed_char:
    case ik_unsigned_char:
        *size = 1;
        *alignment = 1;
        return;
    case ik_short:
    case ik_unsigned_short:
        *size = targ_sizeof_short;
        *alignment = unsigned(targ_alignof_short);
        return;
    case ik_int:
    case ik_unsigned_int:
        *size = targ_sizeof_int;
        *alignment = unsigned(targ_alignof_int);
        return;
    case ik_long:
    case ik_unsigned_long:
        *size = targ_sizeof_long;
        *alignment = unsigned(targ_alignof_long);
        return;
    case ik_long_long:
    case ik_unsigned_long_long:
        *size = targ_sizeof_long_long;
        *alignment = unsigned(targ_alignof_long_long);
        return;
#ifndef VYQ_FRIMO32
    case ik_int128:
    case ik_unsigned_int128:
        *size = targ_sizeof_int128;
        *alignment = unsigned(targ_alignof_int128);
        return;
#endif
    default:
        VYQ_ICE("bad integer kind");
    }
}

an_integer_kind int_kind_for_size_and_alignment(unsigned long size, unsigned int alignment, int is_signed) {
    for (int kind = 0; kind < num_integer_kinds; ++kind) {
        unsigned long kind_size;
        unsigned int kind_alignment;
        get_integer_size_and_alignment((unsigned char)kind, &kind_size, &kind_alignment);
        if (kind_size == size && kind_alignment == alignment && (int_kind_is_signed[kind] != 0) == (is_signed != 0))
            return an_integer_kind(kind);
    }
    VYQ_ICE("no integer kind of that size/alignment");
}

an_integer_kind int_kind_for_bit_size(unsigned int bits, int is_signed) {
    if (targ_char_bit <= 0 || bits % unsigned(targ_char_bit) != 0)
        return ik_none;
    unsigned long size = bits / unsigned(targ_char_bit);
    if (gnu_mode && targ_sizeof_int == size)
        return is_signed ? ik_int : ik_unsigned_int;
    for (int kind = gnu_mode ? 1 : 0; kind < num_integer_kinds; ++kind) {
        unsigned long kind_size;
        unsigned int kind_alignment;
        get_integer_size_and_alignment((unsigned char)kind, &kind_size, &kind_alignment);
        if (kind_size == size && (int_kind_is_signed[kind] != 0) == (is_signed != 0))
            return an_integer_kind(kind);
    }
    return ik_none;
}
