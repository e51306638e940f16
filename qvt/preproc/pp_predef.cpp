// Predefined macros. Each is an ordinary macro symbol with a definition of one raw section; the
// special ones have no text and get their value where they are used (macro_invocation).
#include "qvt/preproc/pp_predef.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qvt/constfold/int_kinds.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/ilwalk/il_to_str_names.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/preproc/macro_buffers.h"
#include "qvt/preproc/macro_defs.h"
#include "qvt/preproc/macro_invocation.h"
#include "qvt/preproc/pp_macro_setup.h"
#include "qvt/symbols/sys_predef_macros.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/pch_state.h"
#include "qvt/types/target_config.h"
#include "support/ice.h"
#include "support/pending.h"

int access_control_sfinae = 0;
int attribute_deprecated_with_message = 0;
int contextual_conversions = 0;
int decltype_keyword_enabled = 0;
int initializer_lists_enabled = 0;
int c_alignas_enabled = 0;
int c_alignof_enabled = 0;
int c_generic_enabled = 0;
int c_static_assert_enabled = 0;
int cxx_static_assert_enabled = 0;
int c_thread_local_enabled = 0;
int cxx_thread_local_enabled = 0;
int cxx_constexpr_string_builtins = 0;

// The position of predefined entries: no line, column 3.
static const a_source_position predef_position = {0, 3, 3, 0, 0};

a_symbol* enter_predef_macro_full(const char* value, const char* name, int is_protected, int is_special,
                                  int function_like)
{
    size_t length = 0;
    const unsigned char* text = value == nullptr ? nullptr : make_repl_text(value, &length);
    a_symbol_locator locator = cleared_locator;
    a_symbol* existing = find_macro_symbol_by_name(name, strlen(name), &locator);
    if (existing != nullptr) {
        const a_macro_def* old = macro_def_of(existing);
        int same = text == nullptr ? old->repl_text == nullptr : equiv_replacement_text(text, length, old);
        if (same) {
            return existing;
        }
        str_catastrophe(ec_bad_predef_macro_redef, name);
    }
    a_symbol* symbol = full_enter_symbol(name, strlen(name), sk_macro, -1);
    auto* def = static_cast<a_macro_def*>(alloc_fe(sizeof(a_macro_def)));
    clear_macro_def(def);
    def->flags = mdf_is_predefined | (function_like ? 0 : mdf_is_object_like) | (is_protected ? mdf_is_protected : 0) |
                 (is_special ? mdf_is_special : 0);
    if (function_like) {
        auto* param = static_cast<a_macro_param*>(alloc_fe(sizeof(a_macro_param)));
        param->name = "";
        param->next = nullptr;
        param->expanded_form_used = 1;
        param->raw_form_used = 0;
        def->params = param;
    }
    def->repl_text = text;
    symbol->entity = def;
    make_il_macro_entry(symbol, &predef_position);
    init_macro_text_map(2, &def->text_map, 0);
    add_entry_to_macro_text_map(&def->text_map, 0, 0, 3, 0);
    add_entry_to_macro_text_map(&def->text_map, length, 0, 3, 0);
    return symbol;
}

a_symbol* enter_predef_macro(const char* value, const char* name, int is_protected, int is_special)
{
    return enter_predef_macro_full(value, name, is_protected, is_special, 0);
}

a_symbol* f_enter_predef_num_macro(long long value, const char* name, int is_protected)
{
    char text[32];
    snprintf(text, sizeof text, "%lld", value);
    return enter_predef_macro(text, name, is_protected, 0);
}

int is_valid_identifier(const char* text, size_t length, a_symbol** macro, a_symbol_locator* locator)
{
    if (length == 0 || (text[0] >= '0' && text[0] <= '9')) {
        return 0;
    }
    for (size_t i = 0; i < length; ++i) {
        int c = char_table_index(text[i]);
        if (!is_id_char[c] || char_ends_id[c]) {
            return 0;
        }
    }
    *locator = cleared_locator;
    locator->position = a_source_position{0, 1, 1, 0, 0};
    *macro = find_macro_symbol_by_name(text, length, locator);
    return 1;
}

// "\"Mmm dd yyyy\"" and "\"hh:mm:ss\"" from ctime's text.
static void date_and_time_texts(const char* dt, char* date, char* time)
{
    snprintf(date, 14, "\"%.3s %c%c %.4s\"", dt + 4, dt[8] == '0' ? ' ' : dt[8], dt[9], dt + 20);
    snprintf(time, 11, "\"%.8s\"", dt + 11);
}

static void init_date_and_time_macros(const char* dt)
{
    char date[16];
    char time[16];
    date_and_time_texts(dt, date, time);
    if (using_a_pch_file) {
        for (a_symbol* s : {date_macro_symbol, time_macro_symbol}) {
            VYQ_CHECK(s != nullptr && macro_def_of(s) != nullptr, "date or time macro missing");
            size_t length = 0;
            macro_def_of(s)->repl_text = make_repl_text(s == date_macro_symbol ? date : time, &length);
        }
        return;
    }
    date_macro_symbol = enter_predef_macro(date, "__DATE__", 1, 1);
    time_macro_symbol = enter_predef_macro(time, "__TIME__", 1, 1);
}

void fixup_predefined_macros(const char* date_and_time)
{
    char date[16];
    char time[16];
    date_and_time_texts(date_and_time, date, time);
    size_t length = 0;
    if (date_macro_symbol != nullptr) {
        macro_def_of(date_macro_symbol)->repl_text = make_repl_text(date, &length);
    }
    if (time_macro_symbol != nullptr) {
        macro_def_of(time_macro_symbol)->repl_text = make_repl_text(time, &length);
    }
}

const char* expanded_version_string(unsigned long long version, const char* pattern)
{
    VYQ_CHECK(gnu_mode || clang_mode, "expanded_version_string: not GNU mode");
    unsigned long major = (unsigned long)(version / 10000);
    unsigned long minor = (unsigned long)(version / 100 % 100);
    unsigned long patch = (unsigned long)(version % 100);
    VYQ_CHECK(major < 100, "expanded_version_string: version too large");
    size_t size = strlen(pattern) + 50;
    char* out = static_cast<char*>(alloc_general(size));
    size_t w = 0;
    int seen_v = 0;
    int seen_m = 0;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 'v') {
            VYQ_CHECK(!seen_v, "too many %v in version_string_pattern");
            seen_v = 1;
            w += (size_t)snprintf(out + w, size - w, "%lu.%lu", major, minor);
            if (patch != 0) {
                w += (size_t)snprintf(out + w, size - w, ".%lu", patch);
            }
            ++p;
        } else if (p[0] == '%' && p[1] == 'm') {
            VYQ_CHECK(!seen_m, "too many %m in version_string_pattern");
            seen_m = 1;
            w += (size_t)snprintf(out + w, size - w, "%s", gcc_mode ? "gcc" : "g++");
            ++p;
        } else {
            out[w++] = *p;
        }
    }
    out[w] = '\0';
    VYQ_CHECK(w >= 2 && out[0] == '"' && out[w - 1] == '"', "version_string_pattern must be quote-delimited string");
    return out;
}

static void init_gnu_predefined_macros()
{
    unsigned long long version = clang_mode ? clang_version : gnu_version;
    if (gpp_mode && !clang_mode) {
        f_enter_predef_num_macro((long long)(version / 10000), "__GNUG__", 0);
    }
    if (gpp_mode && rtti_enabled && version >= 40300) {
        enter_predef_macro("1", "__GXX_RTTI", 0, 0);
    }
    if (version >= 40103) {
        int c99_inlining = gcc_mode ? std_c99_inlining
                                    : (std_version >= 201103 || implicit_microsoft_cpp11_mode);
        if (c99_inlining) {
            enter_predef_macro("1", "__GNUC_STDC_INLINE__", 0, 0);
        } else {
            VYQ_CHECK(gpp_mode || gnu_c89_inlining, "GNU inlining macros: no inlining mode");
            enter_predef_macro("1", "__GNUC_GNU_INLINE__", 0, 0);
        }
    }
    if (clang_mode) {
        enter_predef_macro("1", "__clang__", 0, 0);
        f_enter_predef_num_macro((long long)(version / 10000), "__clang_major__", 0);
        f_enter_predef_num_macro((long long)(version / 100 % 100), "__clang_minor__", 0);
        f_enter_predef_num_macro((long long)(version % 100), "__clang_patchlevel__", 0);
        enter_predef_macro(expanded_version_string(version, "\"%v \""), "__clang_version__", 1, 0);
    } else {
        f_enter_predef_num_macro((long long)(version / 10000), "__GNUC__", 0);
        f_enter_predef_num_macro((long long)(version / 100 % 100), "__GNUC_MINOR__", 0);
        f_enter_predef_num_macro((long long)(version % 100), "__GNUC_PATCHLEVEL__", 0);
        enter_predef_macro(expanded_version_string(version, "\"%v\""), "__VERSION__", 1, 0);
    }
    if (version >= 40400) {
        enter_predef_macro(int_kind_name(targ_char16_t_int_kind), "__CHAR16_TYPE__", 1, 0);
        enter_predef_macro(int_kind_name(targ_char32_t_int_kind), "__CHAR32_TYPE__", 1, 0);
    }
}

static void init_libgcc_macros()
{
    char number[32];
    enter_predef_macro("1", "__LIBGCC_HAS_SF_MODE__", 1, 0);
    enter_predef_macro("0", "__LIBGCC_SF_EXCESS_PRECISION__", 1, 0);
    snprintf(number, sizeof number, "%d", (int)targ_flt_mant_dig);
    enter_predef_macro(number, "__LIBGCC_SF_MANT_DIG__", 1, 0);
    enter_predef_macro("f", "__LIBGCC_SF_FUNC_EXT__", 1, 0);
    enter_predef_macro("1", "__LIBGCC_HAS_DF_MODE__", 1, 0);
    enter_predef_macro("0", "__LIBGCC_DF_EXCESS_PRECISION__", 1, 0);
    snprintf(number, sizeof number, "%d", (int)targ_dbl_mant_dig);
    enter_predef_macro(number, "__LIBGCC_DF_MANT_DIG__", 1, 0);
    enter_predef_macro("", "__LIBGCC_DF_FUNC_EXT__", 1, 0);
    enter_predef_macro("1", "__LIBGCC_HAS_TF_MODE__", 1, 0);
    enter_predef_macro("0", "__LIBGCC_TF_EXCESS_PRECISION__", 1, 0);
    int long_double = float_kind_for_float128 == 2;
    snprintf(number, sizeof number, "%d", (int)(long_double ? targ_ldbl_mant_dig : targ_flt128_mant_dig));
    enter_predef_macro(number, "__LIBGCC_TF_MANT_DIG__", 1, 0);
    enter_predef_macro(long_double ? "l" : "q", "__LIBGCC_TF_FUNC_EXT__", 1, 0);
}

static const char* cplusplus_value()
{
    const int std = std_version;
    const unsigned long long gnu = gnu_version;
    if (std >= 202300) {
        return "202300L";
    }
    if (std >= 202002) {
        return "202002L";
    }
    const char* cpp11 = std >= 201103 || implicit_microsoft_cpp11_mode ? "201103L" : "199711L";
    if (gpp_mode && !clang_mode) {
        if (gnu < 40700) {
            return "1";
        }
        if (std >= 201703 && gnu >= 50100) {
            return gnu < 70100 ? "201500L" : "201703L";
        }
        if (std >= 201402 && gnu >= 40900) {
            return gnu < 50100 ? "201300L" : "201402L";
        }
        return cpp11;
    }
    if (cfront_2_1_mode || cfront_3_0_mode) {
        return "1";
    }
    if (std >= 201703) {
        return clang_mode && clang_version < 50000 ? "201406L" : "201703L";
    }
    if (std >= 201402) {
        return "201402L";
    }
    return cpp11;
}

static void init_cplusplus_macros()
{
    enter_predef_macro(cplusplus_value(), "__cplusplus", 0, 0);
    struct {
        int on;
        const char* name;
    } const flags[] = {
        {cfront_2_1_mode || cfront_3_0_mode, "c_plusplus"},
        {report_embedded_cplusplus_noncompliance, "__embedded_cplusplus"},
        {wchar_t_is_keyword, "_WCHAR_T"},
        {char16_t_and_char32_t_are_keywords, "__CHAR16_T_AND_CHAR32_T"},
        {bool_is_keyword, "_BOOL"},
        {array_new_and_delete_enabled, "__ARRAY_OPERATORS"},
        {exceptions_enabled, "__EXCEPTIONS"},
        {rtti_enabled, "__RTTI"},
        {exceptions_enabled, "__PLACEMENT_DELETE"},
        {1, "__QVT_RUNTIME_USES_NAMESPACES"},
        {implicit_using_std, "__QVT_IMPLICIT_USING_STD"},
        {1, "__QVT_IA64_ABI"},
    };
    for (const auto& f : flags) {
        if (f.on) {
            enter_predef_macro("1", f.name, 1, 0);
        }
    }
    if (!define_portable_feature_test_macros) {
        return;
    }
#define FEATURE_MACRO(setting, macro, value)                                                                         \
    if (setting && !(gpp_mode && strtol(value, nullptr, 10) > std_version)) {                                       \
        enter_predef_macro(value, macro, 1, 0);                                                                      \
    }
#include "qvt/preproc/pp_feature_macros.def"
    const int std = std_version;
    const char* constexpr_value = std >= 202300               ? "202110L"
                                  : std >= 202002             ? "201907L"
                                  : constexpr_lambdas_enabled ? "201603L"
                                  : relaxed_constexpr_enabled ? "201304L"
                                  : constexpr_enabled         ? "200704L"
                                                              : nullptr;
    if (constexpr_value != nullptr) {
        enter_predef_macro(constexpr_value, "__cpp_constexpr", 1, 0);
    }
    if (class_template_arg_deduction_enabled) {
        enter_predef_macro(std >= 202002 ? "201907L" : "201703L", "__cpp_deduction_guides", 1, 0);
    }
    if (range_based_for_enabled) {
        enter_predef_macro(relaxed_range_based_for_enabled ? "201603L" : "200907L", "__cpp_range_based_for", 1, 0);
    }
    if (generalized_nontype_arguments) {
        enter_predef_macro(std >= 202002 ? "201911L" : "201411L", "__cpp_nontype_template_args", 1, 0);
    }
    if (static_assert_enabled) {
        const char* v = clang_mode  ? (std >= 201703 ? "201411L" : "200410")
                        : gnu_mode ? (std >= 201703 ? "201411" : "200410")
                                   : (terse_static_assert_enabled ? "201411L" : "200410L");
        enter_predef_macro(v, "__cpp_static_assert", 1, 0);
    }
    if (init_capture_enabled) {
        enter_predef_macro(pack_init_capture_enabled ? "201803L" : "201304L", "__cpp_init_captures", 1, 0);
    }
    if (lambda_template_param_list_enabled) {
        enter_predef_macro("201707L", "__cpp_generic_lambdas", 1, 0);
    } else if (generic_lambdas_enabled) {
        enter_predef_macro("201304L", "__cpp_generic_lambdas", 1, 0);
    }
    if (clang_mode && coroutines_enabled) {
        enter_predef_macro("201902L", "__cpp_coroutines", 1, 0);
    }
}

static void set_derived_settings()
{
    const int cplusplus = C_dialect == C_dialect_cplusplus;
    const int cpp11 = cplusplus && (std_version >= 201103 || implicit_microsoft_cpp11_mode);
    access_control_sfinae = cpp11 && !cpp11_sfinae_ignore_access;
    attribute_deprecated_with_message = gnu_version >= 40500;
    contextual_conversions = 1;
    decltype_keyword_enabled = decltype_enabled && !enable_underscore_decltype_only;
    initializer_lists_enabled = cpp11;
    c_alignas_enabled = !cplusplus && alignas_enabled;
    c_alignof_enabled = !cplusplus && alignof_enabled;
    c_generic_enabled = !cplusplus && std_version >= 201112;
    c_static_assert_enabled = !cplusplus && static_assert_enabled;
    cxx_static_assert_enabled = cplusplus && static_assert_enabled;
    cxx_thread_local_enabled = cplusplus && std_thread_local_storage_specifier_enabled;
    cxx_constexpr_string_builtins = cplusplus && constexpr_enabled && clang_mode && clang_version >= 40000;
    c_thread_local_enabled = thread_local_storage_specifier_enabled;
}

static void init_special_macros()
{
    line_macro_symbol = enter_predef_macro(nullptr, "__LINE__", 1, 0);
    file_macro_symbol = enter_predef_macro(nullptr, "__FILE__", 1, 0);
    defined_macro_symbol = enter_predef_macro(nullptr, "defined", 1, 0);
    base_file_macro_symbol = enter_predef_macro(nullptr, "__BASE_FILE__", 1, 0);
    if (pragma_operator_allowed) {
        Pragma_macro_symbol = enter_predef_macro(nullptr, "_Pragma", 1, 0);
    }
    if (gnu_mode) {
        counter_macro_symbol = enter_predef_macro(nullptr, "__COUNTER__", 1, 0);
        timestamp_macro_symbol = enter_predef_macro(nullptr, "__TIMESTAMP__", 1, 0);
    }
    include_level_symbol = enter_predef_macro(nullptr, "__INCLUDE_LEVEL__", 1, 0);
    const int cplusplus = C_dialect == C_dialect_cplusplus;
    if ((cplusplus && std_version >= 201703) || clang_mode || (gnu_mode && gnu_version >= 40902)) {
        has_include_symbol = enter_predef_macro(nullptr, "__has_include", 1, 0);
    }
    if (clang_mode || (gnu_mode && gnu_version >= 40902)) {
        has_include_next_symbol = enter_predef_macro(nullptr, "__has_include_next", 1, 0);
    }
    if (clang_mode) {
        has_feature_symbol = enter_predef_macro_full(nullptr, "__has_feature", 1, 0, 1);
        has_extension_symbol = enter_predef_macro_full(nullptr, "__has_extension", 1, 0, 1);
        has_attribute_symbol = enter_predef_macro_full(nullptr, "__has_attribute", 1, 0, 1);
        has_builtin_symbol = enter_predef_macro_full(nullptr, "__has_builtin", 1, 0, 1);
        is_identifier_symbol = enter_predef_macro(nullptr, "__is_identifier", 1, 0);
    } else if (gnu_mode && gnu_version >= 70300) {
        has_attribute_symbol = enter_predef_macro_full(nullptr, "__has_attribute", 1, 0, 1);
    }
    if (has_include_symbol == nullptr && cplusplus && (define_portable_feature_test_macros || std_version >= 201703)) {
        has_include_symbol = enter_predef_macro(nullptr, "__has_include", 1, 0);
    }
    if (cplusplus && define_portable_feature_test_macros) {
        has_cpp_attribute_symbol = enter_predef_macro_full(nullptr, "__has_cpp_attribute", 1, 0, 1);
    }
}

void init_predefined_macros(const char* date_and_time)
{
    const int cplusplus = C_dialect == C_dialect_cplusplus;
    const int strict_c = strict_ansi_mode && !cplusplus;
    if (targ_has_signed_chars) {
        enter_predef_macro("1", "__SIGNED_CHARS__", 0, 0);
    }
    enter_predef_macro("1", "__PRAGMA_REDEFINE_EXTNAME", 0, 0);
    init_date_and_time_macros(date_and_time);
    stdc_value = 1;
    if (!tuvo_omit_stdc_macro) {
        if (stdc_zero_in_nonstrict_mode) {
            stdc_value = strict_ansi_mode;
        }
        if (stdc_zero_in_system_headers) {
            stdc_macro_symbol = enter_predef_macro(nullptr, "__STDC__", strict_c, 0);
        } else {
            enter_predef_macro(stdc_value ? "1" : "0", "__STDC__", strict_c, 0);
        }
    }
    if (!cplusplus) {
        if (!(gcc_mode && std_version < 199901)) {
            const char* v = std_version >= 201710   ? "201710L"
                            : std_version >= 201112 ? "201112L"
                            : std_version >= 199901 ? "199901L"
                                                    : "199409L";
            enter_predef_macro(v, "__STDC_VERSION__", 1, 0);
        }
        if (std_version >= 199901) {
            if (!vla_enabled) {
                enter_predef_macro("1", "__STDC_NO_VLA__", 1, 0);
            }
            if (!c11_atomic_enabled) {
                enter_predef_macro("1", "__STDC_NO_ATOMICS__", 1, 0);
            }
            if (uliterals_enabled) {
                enter_predef_macro("1", "__STDC_UTF_16__", 1, 0);
                enter_predef_macro("1", "__STDC_UTF_32__", 1, 0);
            }
        }
    }
    enter_predef_macro(qvt_callback_IsBoolOptionSet("qvt.macro.freestanding") ? "0" : "1", "__STDC_HOSTED__", 1, 0);
    set_derived_settings();
    if (cplusplus) {
        init_cplusplus_macros();
    }
    if (strict_ansi_mode && !long_long_is_standard) {
        enter_predef_macro("1", "__NO_LONG_LONG", 1, 0);
    }
    if (type_traits_helpers_enabled) {
        enter_predef_macro("1", "__QVT_TYPE_TRAITS_ENABLED", 1, 0);
    }
    if (variadic_templates_enabled) {
        enter_predef_macro("1", "__VARIADIC_TEMPLATES", 1, 0);
    }
    if (cplusplus && std_thread_local_storage_specifier_enabled) {
        enter_predef_macro("1", "__STDCPP_THREADS__", 1, 0);
    }
    if (overaligned_allocation_enabled) {
        char text[48];
        const char* suffix = targ_size_t_int_kind == ik_unsigned_int    ? "u"
                             : targ_size_t_int_kind == ik_unsigned_long ? "ul"
                                                                        : "ull";
        snprintf(text, sizeof text, "%lu%s", (unsigned long)targ_default_new_alignment, suffix);
        enter_predef_macro(text, "__STDCPP_DEFAULT_NEW_ALIGNMENT__", 1, 0);
    }
    if (constexpr_enabled) {
        enter_predef_macro("1", "__QVT_CONSTEXPR_ENABLED__", 1, 0);
    }
    enter_predef_macro("1", "__QVT__", 1, 0);
    enter_predef_macro("603", "__QVT_VERSION__", 1, 0);
    enter_predef_macro(int_kind_name(targ_size_t_int_kind), "__QVT_SIZE_TYPE__", 1, 0);
    enter_predef_macro(int_kind_name(targ_ptrdiff_t_int_kind), "__QVT_PTRDIFF_TYPE__", 1, 0);
    if (gnu_mode) {
        init_gnu_predefined_macros();
    }
    if (building_runtime) {
        VYQ_PENDING("init_runtime_macros");
    }
    if (int128_extensions_enabled) {
        f_enter_predef_num_macro((long long)targ_sizeof_int128, "__SIZEOF_INT128__", 0);
    }
    if (float128_enabled) {
        f_enter_predef_num_macro((long long)targ_sizeof_float128, "__SIZEOF_FLOAT128__", 0);
    }
    if (tuvo_building_libgcc) {
        init_libgcc_macros();
    }
    init_special_macros();
    enter_system_specific_predefined_macros_and_assertions();
    if (use_predefined_macro_file) {
        process_predefined_macro_file();
    }
    if (gnu_mode && gnu_version >= 30000) {
        process_command_line_macro_definitions(1, 1);
    } else {
        process_command_line_macro_definitions(1, 0);
        process_command_line_macro_definitions(0, 1);
    }
}
