// The host environment's files as the diagnostics see them: the result of an attempt to open a
// file, whose flags say why it failed.
#ifndef VYQ_QVT_CONTROL_FE_HOST_FILES_H
#define VYQ_QVT_CONTROL_FE_HOST_FILES_H

enum an_open_failure_flag : unsigned {
    off_not_found = 1,
    off_system_error = 2,
    off_not_regular_file = 4,
    off_directory = 8,
    off_invalid_name = 16,
};

struct an_open_file_result {
    unsigned flags;   // an_open_failure_flag bits
    int error_number; // kept with off_system_error
};

#endif
