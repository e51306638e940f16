// The host environment's timers and identifiers: processor and wall-clock time, the module
// identifier that makes generated external names unique, CRC-32 and small text conversions.
#ifndef VYQ_QVT_CONTROL_FE_HOST_ENVIR_H
#define VYQ_QVT_CONTROL_FE_HOST_ENVIR_H

#include <cstddef>
#include <ctime>

struct a_timer {
    long long cpu_msec;
    time_t wall;
};

void get_timer(a_timer* timer);
// "%-30s %10.2f (CPU) %10.2f (elapsed)" on f_error.
void display_time_used(const char* label, const a_timer* start, const a_timer* end);

// The translation unit's identifier, per translation unit; null until made or set.
extern const char* module_id;
// "_<length>_<last component of the primary source>_<prefix>" with every other character than
// letters and digits made '_'; the prefix (null: "tuvo") becomes its CRC-32 in hexadecimal when it
// is longer than 8 characters. Made once per translation unit.
const char* make_module_id(const char* prefix);
// Sets the identifier once (an exported-template unit takes it from its file).
void set_module_id(const char* id);
const char* get_module_id();

// The IEEE 802.3 CRC-32 of the text continuing from start (0 for a fresh one).
unsigned long crc_32(const char* text, unsigned long start);
// An unsigned number in base 10, 16 (0x) or 8 (leading 0); *error set when it is not a whole
// number or does not fit.
unsigned long strtoul_interface(const char* text, int* error);
// The difference of the first differing bytes (as unsigned), or 0.
int smemcmp(const char* text1, const char* text2, size_t length);

#endif
