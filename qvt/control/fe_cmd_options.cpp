// The front end's option table and scanner. The table is rebuilt for every command-line pass;
// lookup is a linear scan, which the few hundred records and short command lines allow.
#include "qvt/control/fe_cmd_options.h"

#include <cstring>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/types/target_config.h"

an_option_description option_descriptions[max_option_descriptions];
int option_descriptions_used = 0;
unsigned char option_kind_used[option_kind_count];
int opt_ind = 1;
const char* optchar = nullptr;
const char* opt_arg = nullptr;
a_def_undef_string* defs_from_cmd_line = nullptr;
a_def_undef_string* last_defs_from_cmd_line = nullptr;

namespace {

struct a_flag_name {
    const char* name;
    int* setting;
};

const a_flag_name flag_names[] = {
    {"suppress_inline_corresp_check", &suppress_inline_corresp_check},
    {"allow_anon_types_in_anon_unions", &allow_anon_types_in_anon_unions},
    {"emulate_gnu_abi_bugs", &emulate_gnu_abi_bugs},
    {"emulate_unsafe_gnu_abi_bugs", &emulate_unsafe_gnu_abi_bugs},
    {"warn_about_tail_padding_use", &warn_about_tail_padding_use},
    {"reuse_tail_padding", &targ_reuse_tail_padding},
    {"packing_applies_to_base_classes", &packing_applies_to_base_classes},
    {"stack_referenced_include_directories", &stack_referenced_include_directories},
    {"use_nonstd_partial_ordering", &use_nonstd_partial_ordering},
    {"no_checking_pragmas", &no_checking_pragmas},
    {"warn_on_try_statement", &warn_on_try_statement},
    {"terse_range_based_for_enabled", &terse_range_based_for_enabled},
    {"relaxed_constexpr", &relaxed_constexpr_enabled},
    {"constexpr_implies_const", &constexpr_implies_const},
    {"mangle_had_been_implicitly_const", &mangle_had_been_implicitly_const},
    {"coroutines", &coroutines_enabled},
    {"suppress_deferral_on_partial_spec_members", &suppress_deferral_on_partial_spec_members},
    {"no_very_expensive_checking", &no_very_expensive_checking},
    {"diag_override_does_not_affect_sfinae", &diag_override_does_not_affect_sfinae},
    {"preload_builtin_functions", &preload_builtin_functions},
    {"gen_qvt_special_types", &gen_qvt_special_types},
    {"lazy_field_initializers", &always_delay_field_initializer_processing},
    {"core_constant_expr_is_noexcept", &core_constant_expr_is_noexcept},
    {"null_template_ptr_arg_enabled", &null_template_ptr_arg_enabled},
    {"skip_module_imports", &skip_module_imports},
    {"skip_module_version_check", &skip_module_version_check},
    {nullptr, nullptr},
};

} // namespace

void reset_command_line_scan()
{
    option_descriptions_used = 0;
    memset(option_kind_used, 0, sizeof option_kind_used);
    opt_ind = 1;
    last_defs_from_cmd_line = nullptr;
    defs_from_cmd_line = nullptr;
    optchar = nullptr;
    opt_arg = nullptr;
}

void add_config_dependent_option_description(an_option_kind kind, const char* name, char short_name,
                                             int value, int takes_arg,
                                             int pch_event_kind, int available)
{
    if (option_descriptions_used >= max_option_descriptions) {
        fe_assert_fail("add_config_dependent_option_description", "too many options");
    }
    an_option_description* d = &option_descriptions[option_descriptions_used++];
    d->kind = kind;
    d->name = name;
    d->short_name = short_name;
    d->value = (unsigned char)value;
    d->takes_arg = (unsigned char)takes_arg;
    d->available = (unsigned char)available;
    d->name_length = name != nullptr ? strlen(name) : 0;
    d->pch_event_kind = (unsigned char)pch_event_kind;
}

void initialize_option_descriptions()
{
#define FE_OPTION(ident, kind, name, short_name, value, takes_arg, pch, available)                 \
    add_config_dependent_option_description(kind, name, short_name, value, takes_arg, pch,         \
                                            available);
#include "qvt/control/fe_cmd_options.def"
#undef FE_OPTION
}

static an_option_description* mark_used(an_option_description* d)
{
    option_kind_used[d->kind] = 1;
    return d;
}

[[noreturn]] static void ambiguous_option(const char* text, size_t length)
{
    a_diagnostic* d = start_command_line_error(ec_cl_ambiguous_option);
    add_string_fill_in(d, text);
    for (int i = 0; i < option_descriptions_used; i++) {
        an_option_description* o = &option_descriptions[i];
        if (o->name_length > length && strncmp(o->name, text, length) == 0) {
            str_add_diag_info(d, ec_cl_ambiguous_option_candidate, o->name);
        }
    }
    end_command_line_error(d);
}

an_option_description* look_up_option_description(const char* text, int long_name, size_t length)
{
    if (!long_name) {
        for (int i = 0; i < option_descriptions_used; i++) {
            if (option_descriptions[i].short_name == text[0]) {
                return mark_used(&option_descriptions[i]);
            }
        }
        return nullptr;
    }
    for (int i = 0; i < option_descriptions_used; i++) {
        an_option_description* o = &option_descriptions[i];
        if (o->name_length == length && strncmp(o->name, text, length) == 0) {
            return mark_used(o);
        }
    }
    an_option_description* found = nullptr;
    for (int i = 0; i < option_descriptions_used; i++) {
        an_option_description* o = &option_descriptions[i];
        if (o->name_length > length && strncmp(o->name, text, length) == 0) {
            if (found != nullptr) {
                ambiguous_option(text, length);
            }
            found = o;
        }
    }
    return found != nullptr ? mark_used(found) : nullptr;
}

void invalid_argument_error(int argc, char** argv)
{
    str_command_line_error(ec_cl_invalid_option, argv[opt_ind < argc ? opt_ind : argc - 1]);
}

// A long option: "--name", "--name=arg" or "--name" "arg".
static an_option_description* get_long_option(int argc, char** argv)
{
    const char* name = argv[opt_ind] + 2;
    const char* equals = strchr(name, '=');
    size_t length = equals != nullptr ? (size_t)(equals - name) : strlen(name);
    an_option_description* d = look_up_option_description(name, 1, length);
    if (d == nullptr || !d->available) {
        invalid_argument_error(argc, argv);
    }
    optchar = nullptr;
    if (!d->takes_arg) {
        if (equals != nullptr) {
            invalid_argument_error(argc, argv);
        }
        opt_arg = nullptr;
        opt_ind++;
        return d;
    }
    if (equals != nullptr) {
        if (equals[1] == '\0') {
            invalid_argument_error(argc, argv);
        }
        opt_arg = equals + 1;
        opt_ind++;
        return d;
    }
    if (opt_ind + 1 >= argc) {
        str_command_line_error(ec_cl_missing_argument, argv[opt_ind]);
    }
    opt_arg = argv[opt_ind + 1];
    opt_ind += 2;
    return d;
}

an_option_description* get_option(int argc, char** argv)
{
    if (optchar != nullptr && *optchar == '\0') {
        optchar = nullptr;
        opt_ind++;
    }
    if (optchar == nullptr) {
        if (opt_ind >= argc) {
            return nullptr;
        }
        const char* arg = argv[opt_ind];
        if (arg[0] != '-' || arg[1] == '\0') {
            return nullptr;
        }
        if (arg[1] == '-' && arg[2] == '\0') {
            opt_ind++;
            return nullptr;
        }
        if (arg[1] == '-') {
            return get_long_option(argc, argv);
        }
        optchar = arg + 1;
    }
    an_option_description* d = look_up_option_description(optchar, 0, 1);
    if (d == nullptr || !d->available) {
        invalid_argument_error(argc, argv);
    }
    optchar++;
    if (!d->takes_arg) {
        opt_arg = nullptr;
        return d;
    }
    if (*optchar != '\0') {
        opt_arg = optchar;
        opt_ind++;
    } else {
        if (opt_ind + 1 >= argc) {
            opt_ind++;
            invalid_argument_error(argc, argv);
        }
        opt_arg = argv[opt_ind + 1];
        opt_ind += 2;
    }
    optchar = nullptr;
    return d;
}

long long scan_opt_arg_number(const char* text)
{
    const long long max = 0x7fffffffffffffffLL;
    long long value = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (*p < '0' || *p > '9') {
            str_command_line_error(ec_cl_invalid_number, text);
        }
        int digit = *p - '0';
        if (value > max / 10 || value * 10 > max - digit) {
            str_command_line_error(ec_cl_invalid_number, text);
        }
        value = value * 10 + digit;
    }
    return value;
}

void split_opt_arg_on_char(const char* text, const char** name, const char** value, char split_char,
                           int)
{
    for (const char* p = text; *p != '\0'; p++) {
        if (*p == '\\' && p[1] != '\0') {
            p++;
            continue;
        }
        if (*p == split_char) {
            size_t length = (size_t)(p - text);
            char* copy = static_cast<char*>(alloc_general(length + 1));
            memcpy(copy, text, length);
            copy[length] = '\0';
            *name = copy;
            *value = p + 1;
            return;
        }
    }
    *name = text;
    *value = nullptr;
}

void set_flag_value(const char* flag_name, int value)
{
    for (const a_flag_name* f = flag_names; f->name != nullptr; f++) {
        if (strcmp(f->name, flag_name) == 0) {
            *f->setting = value;
            return;
        }
    }
    str_command_line_error(ec_cl_invalid_flag_name, flag_name);
}

void add_to_def_undef_list(const char* text, a_def_undef_string** head, a_def_undef_string** tail,
                           int is_undef)
{
    a_def_undef_string* d =
        static_cast<a_def_undef_string*>(alloc_general(sizeof(a_def_undef_string)));
    d->next = nullptr;
    d->text = text;
    d->is_undef = is_undef;
    if (*tail != nullptr) {
        (*tail)->next = d;
    } else {
        *head = d;
    }
    *tail = d;
}
