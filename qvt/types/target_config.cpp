// The SPARC target configuration. Values the front-end texts give are taken as given; the rest
// follow the SPARC psABI as sparc64-linux-gnu-gcc implements it (big-endian, plain char signed,
// long double IEEE binary128), so that objects link with GCC-built ones.
#include "qvt/types/target_config.h"

#include <cstdio>
#include <cstring>

#include "qvt/types/target_data_model.h"
#include "support/ice.h"

#define TARG_SETTING(type, variable, dump_name, form) type variable;
#include "qvt/types/target_settings.def"
#undef TARG_SETTING

an_integer_kind plain_char_int_kind;
int enum_type_is_integral;
a_float_kind float_kind_for_float80;
a_float_kind float_kind_for_float128;

const char* target_configuration_name = nullptr;
int target_configuration_index = -1;

namespace {

enum a_dump_form { tdf_int, tdf_ulong, tdf_ulong_if_set, tdf_kind, tdf_mode };

struct a_dumped_setting {
    const char* name;
    a_dump_form form;
    const void* variable;
};

const a_dumped_setting dumped_settings[] = {
#define TARG_SETTING(type, variable, dump_name, form) {#dump_name, form, &variable},
#include "qvt/types/target_settings.def"
#undef TARG_SETTING
};

const char* const integer_kind_names[] = {
    "ik_char",      "ik_signed_char", "ik_unsigned_char", "ik_short",           "ik_unsigned_short",
    "ik_int",       "ik_unsigned_int", "ik_long",         "ik_unsigned_long",   "ik_long_long",
    "ik_unsigned_long_long", "ik_int128", "ik_unsigned_int128",
};

const char* const mode_names[] = {"tmk_QI", "tmk_HI", "tmk_SI", "tmk_DI", "tmk_TI"};

} // namespace

// The settings both builds share; set_target_data_model sets the others.
static void set_sparc_configuration()
{
    targ_char_bit = 8;
    targ_has_signed_chars = 1;
    targ_little_endian = 0;
    targ_host_string_char_bit = 8;
    // GCC forms 'ab' as 'a' * 256 + 'b'.
    targ_char_constant_first_char_most_significant = 1;

    targ_sizeof_short = 2;
    targ_alignof_short = 2;
    targ_sizeof_int = 4;
    targ_alignof_int = 4;
    targ_sizeof_long_long = 8;
    targ_alignof_long_long = 8;
    targ_all_pointers_same_size = 1;
    targ_sizeof_wchar_t = 4;
    targ_sizeof_char16_t = 2;
    targ_sizeof_char32_t = 4;
    targ_sizeof_float = 4;
    targ_alignof_float = 4;
    targ_sizeof_double = 8;
    targ_alignof_double = 8;
    targ_sizeof_long_double = 16;
    // __float80 and __float128 are long double here (float kind 2), so they take its size.
    targ_sizeof_float80 = 16;
    targ_sizeof_float128 = 16;

    targ_bool_int_kind = ik_unsigned_char;
    targ_c_bool_int_kind = ik_unsigned_char;
    targ_wchar_t_int_kind = ik_int;
    targ_wint_t_int_kind = ik_unsigned_int;
    targ_char16_t_int_kind = ik_unsigned_short;
    targ_char32_t_int_kind = ik_unsigned_int;

    targ_flt_mant_dig = 24;
    targ_flt_min_exp = -125;
    targ_flt_max_exp = 128;
    targ_dbl_mant_dig = 53;
    targ_dbl_min_exp = -1021;
    targ_dbl_max_exp = 1024;
    targ_ldbl_mant_dig = 113;
    targ_ldbl_min_exp = -16381;
    targ_ldbl_max_exp = 16384;
    targ_flt80_mant_dig = 64;
    targ_flt80_min_exp = -16381;
    targ_flt80_max_exp = 16384;
    targ_flt128_mant_dig = 113;
    targ_flt128_min_exp = -16381;
    targ_flt128_max_exp = 16384;

    targ_right_shift_is_arithmetic = 1;
    targ_too_large_shift_count_is_taken_modulo_size = 0;

    targ_plain_int_bit_field_is_unsigned = 0;
    targ_enum_bit_fields_are_always_unsigned = 0;
    // GCC gives an enumeration without negative values an unsigned underlying type.
    targ_nonnegative_enum_bit_field_is_unsigned = 1;
    targ_force_one_bit_bit_field_to_be_unsigned = 0;
    targ_enum_types_can_be_smaller_than_int = 0;
    targ_bit_field_container_size = -1;
    targ_microsoft_bit_field_allocation = 0;
    targ_zero_width_bit_field_alignment = -1;
    targ_zero_width_bit_field_affects_struct_alignment = 0;
    targ_unnamed_bit_field_affects_struct_alignment = 0;
    targ_bit_field_affects_union_alignment = 1;
    targ_user_control_of_struct_packing_affects_bit_fields = 1;
    packing_applies_to_base_classes = 1;
    targ_pad_bit_fields_larger_than_base_type = 1;
    targ_reuse_tail_padding = 1;
    targ_optimize_empty_base_class_layout = 1;
    targ_field_alloc_sequence_equals_decl_sequence = 1;
    targ_minimum_struct_alignment = 1;
    targ_minimum_pack_alignment = 1;
    targ_maximum_pack_alignment = 2147483648UL;
    targ_dual_alignments_for_builtin_types = 0;
    targ_ia64_abi_variant_key_function = 0;
    targ_supports_x86_64 = 0;

    set_target_data_model();
}

int find_target_configuration(const char* name)
{
    if (name && target_configuration_name && strcmp(name, target_configuration_name) == 0)
        return 0;
    return -1;
}

void set_target_configuration(int index)
{
    if (index == -1)
        index = 0;
    VYQ_CHECK(index == 0, "set_target_configuration: bad configuration index");
    set_sparc_configuration();
    target_configuration_index = index;
}

static void dump_target_settings(FILE* f)
{
    for (const a_dumped_setting& s : dumped_settings) {
        if (!s.name[0])
            continue;
        switch (s.form) {
        case tdf_int:
            fprintf(f, "#define %s %li\n", s.name, (long)*static_cast<const int*>(s.variable));
            break;
        case tdf_ulong:
            fprintf(f, "#define %s %lu\n", s.name, *static_cast<const unsigned long*>(s.variable));
            break;
        case tdf_ulong_if_set:
            if (*static_cast<const unsigned long*>(s.variable))
                fprintf(f, "#define %s %lu\n", s.name, *static_cast<const unsigned long*>(s.variable));
            else
                fprintf(f, "/*      %s not defined */\n", s.name);
            break;
        case tdf_kind:
            fprintf(f, "#define %s ((an_integer_kind)%s)\n", s.name,
                    integer_kind_names[*static_cast<const an_integer_kind*>(s.variable)]);
            break;
        case tdf_mode:
            fprintf(f, "#define %s ((a_type_mode_kind)%s)\n", s.name,
                    mode_names[*static_cast<const a_type_mode_kind*>(s.variable)]);
            break;
        }
    }
}

void dump_legacy_config_as_target_config(const char* name)
{
    fprintf(stderr, "/* Target configuration: %s */\n", name ? name : "<unnamed>");
    fprintf(stderr, "/* NOTE: For multiple target configurations, change _1 below as necessary. */\n");
    fprintf(stderr, "#define TARGET_CONFIGURATION_1 %s\n", name ? name : "NULL");
    dump_target_settings(stderr);
}

void dump_target_configurations()
{
    fprintf(stderr, "\n");
    if (target_configuration_name) {
        fprintf(stderr, "/* Legacy configuration: %s */\n", target_configuration_name);
        fprintf(stderr, "#define LEGACY_TARGET_CONFIGURATION_NAME \"%s\"\n", target_configuration_name);
    } else {
        fprintf(stderr, "/* Legacy configuration: <unnamed> */\n");
        fprintf(stderr, "#define LEGACY_TARGET_CONFIGURATION_NAME NULL\n");
    }
}

void target_early_init()
{
    set_target_configuration(-1);
}

void target_one_time_init()
{
    // Nothing: the configuration is complete once set.
}

void target_init()
{
    VYQ_CHECK(int_kind_is_signed[num_integer_kinds] == int_kind_table_end,
              "target_init: int_kind_is_signed does not end with its check value");
    int_kind_is_signed[ik_char] = targ_has_signed_chars != 0;
}

void types_early_init()
{
    plain_char_int_kind = ik_char;
    enum_type_is_integral = 0;
    float_kind_for_float80 = fk_long_double;
    float_kind_for_float128 = fk_long_double;
}
