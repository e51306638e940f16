// The vocabulary and scanner of the front end's command line: the option table, long options
// with unambiguous abbreviations and bundled single letters, numbers, named flags, -D/-U lists.
#ifndef VYQ_QVT_CONTROL_FE_CMD_OPTIONS_H
#define VYQ_QVT_CONTROL_FE_CMD_OPTIONS_H

#include <cstddef>

using an_option_kind = int; // 1 to 207, fixed (precompiled headers store them)

// The kind of every option by its name: ok_lambdas and ok_no_lambdas are both 137 ("++" is "pp",
// "." is "_").
enum an_option_kind_name : int {
#define FE_OPTION(ident, kind, name, short_name, value, takes_arg, pch, available) ident = kind,
#include "qvt/control/fe_cmd_options.def"
#undef FE_OPTION
};

struct an_option_description {
    an_option_kind kind;
    const char* name;    // without the leading "--"
    char short_name;     // 0: none
    unsigned char value; // 1 positive form, 0 negative form
    unsigned char takes_arg;
    unsigned char available; // 0: recognised but rejected
    size_t name_length;
    unsigned char pch_event_kind; // 0, or the a_pch_event_kind its uses are recorded under
};

constexpr int max_option_descriptions = 416;
constexpr int option_kind_count = 209;
extern an_option_description option_descriptions[max_option_descriptions];
extern int option_descriptions_used;
// 1 for every kind a lookup returned: chosen on the command line rather than by default.
extern unsigned char option_kind_used[option_kind_count];

// Scanner state: the next argument, the place in the current one, the argument just taken.
extern int opt_ind;
extern const char* optchar;
extern const char* opt_arg;

// A -D or -U of the command line; the text is the option argument itself.
struct a_def_undef_string {
    a_def_undef_string* next;
    const char* text;
    int is_undef;
};
extern a_def_undef_string* defs_from_cmd_line;
extern a_def_undef_string* last_defs_from_cmd_line;

// The command-line state before a pass: no records, no kinds used, the scan at argument 1, no
// definitions.
void reset_command_line_scan();
// Registers every record in order (after reset_command_line_scan).
void initialize_option_descriptions();
void add_config_dependent_option_description(an_option_kind kind, const char* name, char short_name,
                                             int value, int takes_arg,
                                             int pch_event_kind, int available);
// text follows "-" or "--"; length is the long name's (up to '=' or the end). An ambiguous
// abbreviation is a command-line error listing its candidates.
an_option_description* look_up_option_description(const char* text, int long_name, size_t length);
// The next option, or null at the first operand, a lone "-", or after "--" (consumed).
an_option_description* get_option(int argc, char** argv);
[[noreturn]] void invalid_argument_error(int argc, char** argv);
// All decimal digits up to 2^63 - 1 ("invalid number" otherwise); an empty text is 0.
long long scan_opt_arg_number(const char* text);
// At the first '=' not escaped by a backslash: *name a copy of the part before, *value the rest;
// without one *name is the text and *value null.
void split_opt_arg_on_char(const char* text, const char** name, const char** value, char split_char,
                           int flag);
void set_flag_value(const char* flag_name, int value);
void add_to_def_undef_list(const char* text, a_def_undef_string** head, a_def_undef_string** tail,
                           int is_undef);

#endif
