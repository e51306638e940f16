// The GNU compatibility modes: the features and behaviours of the emulated gcc, g++ or clang
// version, or the rejection of GNU-only options outside those modes.
#ifndef VYQ_QVT_CONTROL_FE_GNU_MODES_H
#define VYQ_QVT_CONTROL_FE_GNU_MODES_H

// After the C or C++ mode settings; exactly one of the three runs.
void check_and_set_gcc_mode_options();
void check_and_set_gpp_mode_options();
void exclude_gnu_specific_options();

#endif
