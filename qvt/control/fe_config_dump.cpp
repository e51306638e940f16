// The configuration dump. VYQ_FRIMO32: the data model and the integer-value representation
// differ between the builds, so the table does too.
#include "qvt/control/fe_config_dump.h"

#include <cstdio>

#include "qvt/control/fe_diag_output.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/types/target_config.h"

namespace {

enum fe_ConfigForm_t : unsigned {
    cf_number,
    cf_unsigned,
    cf_text,
    cf_undefined,
    cf_note,
    cf_hosted,
};

struct fe_ConfigMacro_r {
    const char* name;
    fe_ConfigForm_t form;
    long long number;
    const char* text;
};

const fe_ConfigMacro_r config_macros[] = {
#define QVT_CONFIG_NUM(name, value) {#name, cf_number, value, nullptr},
#define QVT_CONFIG_UNUM(name, value) {#name, cf_unsigned, static_cast<long long>(value), nullptr},
#define QVT_CONFIG_TEXT(name, text) {#name, cf_text, 0, text},
#define QVT_CONFIG_UNDEF(name) {#name, cf_undefined, 0, nullptr},
#define QVT_CONFIG_NOTE(name, value) {#name, cf_note, value, nullptr},
#define QVT_CONFIG_HOSTED(name) {#name, cf_hosted, 0, nullptr},
#include "qvt/control/fe_config_macros.def"
#undef QVT_CONFIG_NUM
#undef QVT_CONFIG_UNUM
#undef QVT_CONFIG_TEXT
#undef QVT_CONFIG_UNDEF
#undef QVT_CONFIG_NOTE
#undef QVT_CONFIG_HOSTED
};

} // namespace

void dump_configuration_macros()
{
    FILE* out = f_error;
    fprintf(out, "/* Configuration data for the C/C++ front end. */\n");
    fprintf(out, "/* version %s, built on %s at %s. */\n\n", "6.3", __DATE__, __TIME__);
    for (const fe_ConfigMacro_r& macro : config_macros) {
        switch (macro.form) {
        case cf_number:
            fprintf(out, "#define %s %lli\n", macro.name, macro.number);
            break;
        case cf_unsigned:
            fprintf(out, "#define %s %llu\n", macro.name,
                    static_cast<unsigned long long>(macro.number));
            break;
        case cf_text:
            fprintf(out, "#define %s %s\n", macro.name, macro.text);
            break;
        case cf_undefined:
            fprintf(out, "/*      %s not defined */\n", macro.name);
            break;
        case cf_note:
            fprintf(out, "/*      %s %lli */\n", macro.name, macro.number);
            break;
        case cf_hosted:
            fprintf(out, "#define %s %i\n", macro.name,
                    qvt_callback_IsBoolOptionSet(fe_freestanding_option) ? 0 : 1);
            break;
        }
    }
    // The legacy part is the type system's; it writes to standard error, which is the
    // diagnostic stream while options are read.
    fflush(out);
    dump_target_configurations();
}
