// The part of the target configuration that differs between frimo64 and frimo.
#ifndef VYQ_QVT_TYPES_TARGET_DATA_MODEL_H
#define VYQ_QVT_TYPES_TARGET_DATA_MODEL_H

// Sets long, pointers, the kinds of size_t and its relatives, int128 and the machine modes.
void set_target_data_model();

#endif
