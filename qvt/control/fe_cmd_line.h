// The front end's command-line processing: the settings, the primary source file and the output
// files from the argument vector the compiler builds.
#ifndef VYQ_QVT_CONTROL_FE_CMD_LINE_H
#define VYQ_QVT_CONTROL_FE_CMD_LINE_H

// A hashed map of pointers with open addressing: from a module name (C-string keys) or a header
// name (path keys, compared as the host compares file names) to a file name.
struct a_ptr_map_slot {
    const char* key;
    const char* value;
};
struct a_ptr_map {
    a_ptr_map_slot* slots;
    unsigned mask; // slots - 1, a power of two minus one
    int count;
    int path_keys;
};
void ptr_map_construct(a_ptr_map* map, int log2_slots, int path_keys);
const char* ptr_map_get(const a_ptr_map* map, const char* key);
// Adds a key that is not in the map yet (callers ask ptr_map_get first).
void ptr_map_map(a_ptr_map* map, const char* key, const char* value);

// Applies every option in order, settles the language mode, takes the source file and opens the
// listing outputs. Every problem is a command-line error that ends the compilation.
void proc_command_line(int argc, char** argv);
// One --diag_suppress, --diag_remark, --diag_warning, --diag_error or --diag_once list.
void process_diag_override_option(int kind, const char* text);

#endif
