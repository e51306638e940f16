// Timers and identifiers of the host environment. The module identifier is made from the primary
// source's last component so that two units of different directories may share it only when the
// file names agree; the prefix keeps it short by its CRC-32.
#include "qvt/control/fe_host_envir.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/transunit/mem_manage.h"

const char* module_id = nullptr;

void get_timer(a_timer* timer)
{
    timer->cpu_msec = (long long)((double)clock() * 1000.0 / 1000000.0);
    timer->wall = time(nullptr);
}

void display_time_used(const char* label, const a_timer* start, const a_timer* end)
{
    fprintf(f_error, "%-30s %10.2f (CPU) %10.2f (elapsed)\n", label,
            (double)(end->cpu_msec - start->cpu_msec) / 1000.0, difftime(end->wall, start->wall));
}

unsigned long crc_32(const char* text, unsigned long start)
{
    unsigned long crc = ~start & 0xffffffffUL;
    if (*text == '\0') {
        return start;
    }
    for (const unsigned char* p = (const unsigned char*)text; *p != '\0'; p++) {
        crc ^= *p;
        for (int bit = 0; bit < 8; bit++) {
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320UL : crc >> 1;
        }
    }
    return ~crc & 0xffffffffUL;
}

const char* make_module_id(const char* prefix)
{
    if (module_id != nullptr) {
        return module_id;
    }
    const char* source = primary_source_file_name != nullptr ? primary_source_file_name : "";
    char crc_text[16];
    if (prefix == nullptr) {
        prefix = "tuvo";
    } else if (strlen(prefix) > 8) {
        snprintf(crc_text, sizeof crc_text, "%08lx", crc_32(prefix, 0));
        prefix = crc_text;
    }
    const char* component = start_of_file_name(source);
    size_t length = strlen(component);
    size_t size = length + strlen(prefix) + 32;
    char* id = static_cast<char*>(alloc_general(size));
    snprintf(id, size, "_%lu_%s_%s", (unsigned long)length, component, prefix);
    for (char* p = id; *p != '\0'; p++) {
        if (!isalnum((unsigned char)*p)) {
            *p = '_';
        }
    }
    module_id = id;
    return module_id;
}

void set_module_id(const char* id)
{
    if (module_id != nullptr) {
        fe_assert_fail("set_module_id", "module id already set");
    }
    module_id = id;
}

const char* get_module_id()
{
    return module_id;
}

unsigned long strtoul_interface(const char* text, int* error)
{
    if (text == nullptr) {
        fe_assert_fail("strtoul_interface", "null text");
    }
    char* end = nullptr;
    errno = 0;
    unsigned long value = strtoul(text, &end, 0);
    *error = (errno == EINVAL || (errno == ERANGE && (value == 0 || value == ULONG_MAX)) ||
              *end != '\0');
    return value;
}

int smemcmp(const char* text1, const char* text2, size_t length)
{
    for (size_t i = 0; i < length; i++) {
        int a = (unsigned char)text1[i];
        int b = (unsigned char)text2[i];
        if (a != b) {
            return a - b;
        }
    }
    return 0;
}
