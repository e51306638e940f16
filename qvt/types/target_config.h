// The SPARC target configuration: the data model and layout rules of the target (never of the
// host) as the front end reads them, its set-up and its dump.
#ifndef VYQ_QVT_TYPES_TARGET_CONFIG_H
#define VYQ_QVT_TYPES_TARGET_CONFIG_H

#include "qvt/constfold/int_kinds.h"

enum a_type_mode_kind : unsigned char { tmk_QI, tmk_HI, tmk_SI, tmk_DI, tmk_TI };
enum a_float_kind : unsigned char {
    fk_float,
    fk_double,
    fk_long_double,
    fk_float80,
    fk_float128,
    fk_none,
};

#define TARG_SETTING(type, variable, dump_name, form) extern type variable;
#include "qvt/types/target_settings.def"
#undef TARG_SETTING

// Type-system settings beside the target's.
extern an_integer_kind plain_char_int_kind;
extern int enum_type_is_integral;
extern a_float_kind float_kind_for_float80;
extern a_float_kind float_kind_for_float128;

// One configuration exists; its name (null: unnamed) and the index made current.
extern const char* target_configuration_name;
extern int target_configuration_index;

// Index of the named configuration, -1 when there is none.
int find_target_configuration(const char* name);
// Makes configuration index current; -1 selects the default, 0.
void set_target_configuration(int index);

// To the diagnostic stream: the named configuration as definitions; the legacy configuration.
void dump_legacy_config_as_target_config(const char* name);
void dump_target_configurations();

void target_early_init();
void target_one_time_init();
// Plain char's signedness into int_kind_is_signed, after checking the table's end.
void target_init();
void types_early_init();

#endif
