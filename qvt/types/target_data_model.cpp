// The target's data model, per build: frimo64 is the SPARC V9 LP64 ABI, frimo (VYQ_FRIMO32)
// the ILP32 ABI. Machine modes and the new-alignment follow sparc64-linux-gnu-gcc -m64 / -m32
// (word mode for the libgcc comparison result and shift count, as GCC's defaults).
#include "qvt/types/target_data_model.h"

#include "qvt/types/target_config.h"

void set_target_data_model()
{
#ifdef VYQ_FRIMO32
    targ_sizeof_long = 4;
    targ_alignof_long = 4;
    targ_sizeof_int128 = 0; // no 128-bit integers
    targ_alignof_int128 = 0;
    targ_sizeof_largest_integer = 8;
    targ_sizeof_pointer = 4;
    targ_alignof_pointer = 4;
    targ_alignof_long_double = 8;
    targ_alignof_float80 = 8;
    targ_alignof_float128 = 8;
    targ_sizeof_virtual_function_info = 4;
    targ_alignof_virtual_function_info = 4;
    targ_default_new_alignment = 8;
    targ_maximum_intrinsic_alignment = 8;
    targ_size_t_int_kind = ik_unsigned_int;
    targ_ptrdiff_t_int_kind = ik_int;
    targ_intmax_kind = ik_long_long;
    targ_uintmax_kind = ik_unsigned_long_long;
    targ_max_class_object_size = 0xffffffffUL;
    targ_max_base_class_offset = 0x7fffffffUL; // the range of the delta kind, int
    const a_type_mode_kind word = tmk_SI;
#else
    targ_sizeof_long = 8;
    targ_alignof_long = 8;
    targ_sizeof_int128 = 16;
    targ_alignof_int128 = 16;
    targ_sizeof_largest_integer = 16;
    targ_sizeof_pointer = 8;
    targ_alignof_pointer = 8;
    targ_alignof_long_double = 16;
    targ_alignof_float80 = 16;
    targ_alignof_float128 = 16;
    targ_sizeof_virtual_function_info = 8;
    targ_alignof_virtual_function_info = 8;
    targ_default_new_alignment = 16;
    targ_maximum_intrinsic_alignment = 16;
    targ_size_t_int_kind = ik_unsigned_long;
    targ_ptrdiff_t_int_kind = ik_long;
    targ_intmax_kind = ik_long;
    targ_uintmax_kind = ik_unsigned_long;
    targ_max_class_object_size = 0xffffffffffffffffUL;
    targ_max_base_class_offset = 0x7fffffffffffffffUL; // the range of the delta kind, long
    const a_type_mode_kind word = tmk_DI;
#endif
    targ_pointer_mode = word;
    targ_word_mode = word;
    targ_unwind_word_mode = word;
    targ_libgcc_cmp_return_mode = word;
    targ_libgcc_shift_count_mode = word;
}
