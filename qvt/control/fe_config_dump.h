// The configuration dump: the values of the configuration macros this front end was built with,
// written as preprocessor directives for the option that asks for them.
#ifndef VYQ_QVT_CONTROL_FE_CONFIG_DUMP_H
#define VYQ_QVT_CONTROL_FE_CONFIG_DUMP_H

// The compiler's boolean option that makes STDC_HOSTED 0.
inline constexpr const char* fe_freestanding_option = "qvt.macro.freestanding";

// Writes the header, every configuration macro and the legacy target configuration to the
// diagnostic stream in use (f_error); changes no setting.
void dump_configuration_macros();

#endif
