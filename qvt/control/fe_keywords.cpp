// The keyword table of every language mode. The groups follow one another in a fixed order: a
// spelling entered twice is found by its later entry, so the order decides which token wins.
// VYQ_FRIMO32: frimo has no 128-bit integers, so __int128 is no keyword there.
#include "qvt/control/fe_keywords.h"

#include <cstdio>
#include <cstring>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/symbols/symbol_tbl.h"

// The variants are built in a buffer of this size.
constexpr size_t gnu_keyword_buffer_size = 50;

static bool is_cplusplus()
{
    return C_dialect == C_dialect_cplusplus;
}

static bool is_c99()
{
    return !is_cplusplus() && std_version > 199900;
}

struct a_keyword_row {
    a_token_kind token;
    const char* spelling;
};

static void enter_keywords(const a_keyword_row* rows, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        enter_keyword(rows[i].token, rows[i].spelling);
    }
}

template <size_t n>
static void enter_keywords(const a_keyword_row (&rows)[n])
{
    enter_keywords(rows, n);
}

void enter_gnu_keyword(a_token_kind token, const char* spelling)
{
    size_t length = strlen(spelling);
    bool underscore = spelling[0] == '_';
    if (length >= (underscore ? 47u : 45u)) {
        fe_assert_fail("enter_gnu_keyword:", "keyword too long");
    }
    if ((underscore || nonstd_gnu_keywords_enabled) &&
        !(tuvo_no_gnu_keywords_enabled && strcmp(spelling, "typeof") == 0)) {
        enter_keyword(token, spelling);
    }
    char variant[gnu_keyword_buffer_size];
    if (underscore) {
        snprintf(variant, sizeof(variant), "%s__", spelling);
        enter_keyword(token, variant);
    } else {
        snprintf(variant, sizeof(variant), "__%s", spelling);
        enter_keyword(token, variant);
        snprintf(variant, sizeof(variant), "__%s__", spelling);
        enter_keyword(token, variant);
    }
}

static void enter_type_traits_helpers()
{
    static constexpr a_keyword_row newer_gnu[] = {
        {tk___is_layout_compatible, "__is_layout_compatible"},
        {tk___is_pointer_interconvertible_base_of, "__is_pointer_interconvertible_base_of"},
        {tk___builtin_is_corresponding_member, "__builtin_is_corresponding_member"},
        {tk___builtin_is_pointer_interconvertible_with_class,
         "__builtin_is_pointer_interconvertible_with_class"},
    };
    static constexpr a_keyword_row common[] = {
        {tk___has_nothrow_assign, "__has_nothrow_assign"},
        {tk___has_nothrow_constructor, "__has_nothrow_constructor"},
        {tk___has_nothrow_copy, "__has_nothrow_copy"},
        {tk___has_trivial_assign, "__has_trivial_assign"},
        {tk___has_trivial_constructor, "__has_trivial_constructor"},
        {tk___has_trivial_copy, "__has_trivial_copy"},
        {tk___has_trivial_destructor, "__has_trivial_destructor"},
        {tk___has_virtual_destructor, "__has_virtual_destructor"},
        {tk___is_abstract, "__is_abstract"},
        {tk___is_base_of, "__is_base_of"},
        {tk___is_class, "__is_class"},
        {tk___is_convertible_to, "__is_convertible_to"},
        {tk___is_empty, "__is_empty"},
        {tk___is_enum, "__is_enum"},
        {tk___is_function, "__is_function"},
        {tk___is_pod, "__is_pod"},
        {tk___is_polymorphic, "__is_polymorphic"},
        {tk___is_union, "__is_union"},
        {tk___is_trivial, "__is_trivial"},
        {tk___is_standard_layout, "__is_standard_layout"},
        {tk___is_trivially_copyable, "__is_trivially_copyable"},
        {tk___is_literal_type, "__is_literal_type"},
    };
    static constexpr a_keyword_row clang[] = {
        {tk___is_array, "__is_array"},
        {tk___array_rank, "__array_rank"},
        {tk___array_extent, "__array_extent"},
        {tk___is_arithmetic, "__is_arithmetic"},
        {tk___is_complete_type, "__is_complete_type"},
        {tk___is_compound, "__is_compound"},
        {tk___is_const, "__is_const"},
        {tk___is_floating_point, "__is_floating_point"},
        {tk___is_fundamental, "__is_fundamental"},
        {tk___is_integral, "__is_integral"},
        {tk___is_lvalue_reference, "__is_lvalue_reference"},
        {tk___is_member_function_pointer, "__is_member_function_pointer"},
        {tk___is_member_object_pointer, "__is_member_object_pointer"},
        {tk___is_member_pointer, "__is_member_pointer"},
        {tk___is_object, "__is_object"},
        {tk___is_pointer, "__is_pointer"},
        {tk___is_reference, "__is_reference"},
        {tk___is_rvalue_reference, "__is_rvalue_reference"},
        {tk___is_scalar, "__is_scalar"},
        {tk___is_unsigned, "__is_unsigned"},
        {tk___is_void, "__is_void"},
        {tk___is_volatile, "__is_volatile"},
        {tk___is_same_as, "__is_same_as"},
        {tk___reference_binds_to_temporary, "__reference_binds_to_temporary"},
        {tk___is_literal_type, "__is_literal"},
        {tk___is_convertible_to, "__is_convertible"},
    };
    static constexpr a_keyword_row later[] = {
        {tk___has_trivial_move_constructor, "__has_trivial_move_constructor"},
        {tk___has_trivial_move_assign, "__has_trivial_move_assign"},
        {tk___has_nothrow_move_assign, "__has_nothrow_move_assign"},
        {tk___is_constructible, "__is_constructible"},
        {tk___is_nothrow_constructible, "__is_nothrow_constructible"},
        {tk___is_trivially_constructible, "__is_trivially_constructible"},
        {tk___is_destructible, "__is_destructible"},
        {tk___is_nothrow_destructible, "__is_nothrow_destructible"},
        {tk___is_trivially_destructible, "__is_trivially_destructible"},
        {tk___is_assignable, "__is_assignable"},
        {tk___is_nothrow_assignable, "__is_nothrow_assignable"},
        {tk___is_trivially_assignable, "__is_trivially_assignable"},
        {tk___underlying_type, "__underlying_type"},
        {tk___is_final, "__is_final"},
        {tk___has_unique_object_representations, "__has_unique_object_representations"},
        {tk___is_aggregate, "__is_aggregate"},
    };
    if (gnu_mode && !clang_mode && gnu_version >= 120100) {
        enter_keywords(newer_gnu);
    }
    enter_keywords(common);
    if (clang_mode) {
        enter_keywords(clang);
    }
    enter_keywords(later);
}

static void enter_gnu_mode_keywords()
{
    enter_keyword(tk___extension__, "__extension__");
    enter_gnu_keyword(tk___typeof__, "typeof");
    if (gcc_mode && gnu_version > 40899) {
        enter_keyword(tk___auto_type, "__auto_type");
    }
    if (gpp_mode && gnu_version > 30399) {
        enter_gnu_keyword(tk___INTADDR__, "__offsetof");
    }
    enter_gnu_keyword(tk___builtin_types_compatible_p, "__builtin_types_compatible_p");
#ifndef VYQ_FRIMO32
    if (gnu_version > 40599 && int128_extensions_enabled) {
        enter_keyword(tk___int128, "__int128");
    }
#endif
    if (gnu_version > 40699) {
        enter_keyword(tk___bases, "__bases");
        enter_keyword(tk___direct_bases, "__direct_bases");
    }
    if (gpp_mode && !clang_mode) {
        if (gnu_version > 69999) {
            enter_keyword(tk___is_same_as, "__is_same_as");
        }
        if (gnu_version > 79999) {
            enter_keyword(tk___integer_pack, "__integer_pack");
        }
        if (gnu_version > 99999) {
            enter_keyword(tk___is_same, "__is_same");
        }
    }
    if (gnu_version > 89999) {
        enter_gnu_keyword(tk___builtin_has_attribute, "__builtin_has_attribute");
    }
    enter_gnu_keyword(tk_inline, "__inline");
    enter_gnu_keyword(tk_asm, "__asm");
    enter_gnu_keyword(tk_const, "__const");
    enter_gnu_keyword(tk_signed, "__signed");
    enter_gnu_keyword(tk_volatile, "__volatile");
    enter_keyword(tk___ALIGNOF__, "__alignof");
    if (gnu_version >= (gcc_mode ? 40700u : 40800u)) {
        enter_keyword(tk___builtin_shuffle, "__builtin_shuffle");
    }
    if (clang_mode) {
        enter_keyword(tk___builtin_shufflevector, "__builtin_shufflevector");
    }
    if (clang_mode || gnu_version > 89999) {
        enter_keyword(tk___builtin_convertvector, "__builtin_convertvector");
    }
    enter_keyword(tk___qvt_vector_type__, "__qvt_vector_type__");
}

static void enter_cplusplus_keywords()
{
    static constexpr a_keyword_row always[] = {
        {tk_catch, "catch"},         {tk_class, "class"},         {tk_friend, "friend"},
        {tk_inline, "inline"},       {tk_mutable, "mutable"},     {tk_operator, "operator"},
        {tk_private, "private"},     {tk_protected, "protected"}, {tk_public, "public"},
        {tk_template, "template"},   {tk_this, "this"},           {tk_throw, "throw"},
        {tk_try, "try"},             {tk_virtual, "virtual"},     {tk_const_cast, "const_cast"},
        {tk_static_cast, "static_cast"}, {tk_reinterpret_cast, "reinterpret_cast"},
    };
    static constexpr a_keyword_row alternative_tokens[] = {
        {tk_and_and, "and"},   {tk_and_assign, "and_eq"}, {tk_and, "bitand"},
        {tk_or, "bitor"},      {tk_tilde, "compl"},       {tk_exclam, "not"},
        {tk_ne, "not_eq"},     {tk_or_or, "or"},          {tk_or_assign, "or_eq"},
        {tk_xor, "xor"},       {tk_xor_assign, "xor_eq"},
    };
    enter_keywords(always);
    enter_operator_name_symbol(tk_delete, "delete");
    enter_operator_name_symbol(tk_new, "new");
    if (allow_anachronisms) {
        enter_keyword(tk_overload, "overload");
    }
    if (wchar_t_is_keyword) {
        enter_keyword(tk_wchar_t, "wchar_t");
    }
    if (char8_t_enabled) {
        enter_keyword(tk_char8_t, "char8_t");
    }
    if (char16_t_and_char32_t_are_keywords) {
        enter_keyword(tk_char16_t, "char16_t");
        enter_keyword(tk_char32_t, "char32_t");
    }
    if (clang_mode) {
        enter_keyword(tk_char16_t, "__char16_t");
        enter_keyword(tk_char32_t, "__char32_t");
    }
    if (bool_is_keyword) {
        enter_keyword(tk_bool, "bool");
        enter_keyword(tk_false, "false");
        enter_keyword(tk_true, "true");
    }
    if (alternative_tokens_allowed) {
        for (const a_keyword_row& row : alternative_tokens) {
            enter_operator_name_symbol(row.token, row.spelling);
        }
    }
    enter_keyword(tk_dynamic_cast, "dynamic_cast");
    auto keyword_or_reserved = [](int enabled, a_token_kind token, const char* spelling) {
        (enabled ? enter_keyword : enter_reserved_keyword)(token, spelling);
    };
    keyword_or_reserved(rtti_enabled, tk_typeid, "typeid");
    keyword_or_reserved(namespaces_enabled, tk_namespace, "namespace");
    keyword_or_reserved(namespaces_enabled, tk_using, "using");
    keyword_or_reserved(typename_enabled, tk_typename, "typename");
    if (explicit_keyword_enabled) {
        enter_keyword(tk_explicit, "explicit");
    }
    if (module_keywords_enabled && export_keyword_enabled) {
        fe_assert_fail("keyword_init:", "both forms of export enabled");
    }
    if (module_keywords_enabled) {
        enter_keyword(tk_export_module, "export");
    } else if (export_keyword_enabled) {
        enter_keyword(tk_export, "export");
    }
    if (static_assert_enabled) {
        enter_keyword(tk_static_assert, "static_assert");
    }
    if (clang_mode) {
        enter_keyword(tk_static_assert, "_Static_assert");
        enter_keyword(tk___is_same, "__is_same");
    }
    if (decltype_enabled) {
        if (gpp_mode) {
            enter_keyword(tk_decltype, "__decltype");
        }
        if (!enable_underscore_decltype_only) {
            enter_keyword(tk_decltype, "decltype");
        }
    }
    const struct {
        int enabled;
        a_token_kind token;
        const char* spelling;
    } optional[] = {
        {nullptr_enabled, tk_nullptr, "nullptr"},
        {noexcept_enabled, tk_noexcept, "noexcept"},
        {constexpr_enabled, tk_constexpr, "constexpr"},
        {consteval_enabled, tk_consteval, "consteval"},
        {constinit_enabled, tk_constinit, "constinit"},
        {gpp_mode && !clang_mode && gnu_version > 99999, tk_constinit, "__constinit"},
        {alignas_enabled, tk_alignas, "alignas"},
        {alignof_enabled && (!clang_mode || std_version >= 201103 || implicit_microsoft_cpp11_mode),
         tk_alignof, "alignof"},
        {coroutines_enabled, tk_co_yield, "co_yield"},
        {coroutines_enabled, tk_co_return, "co_return"},
        {coroutines_enabled, tk_co_await, "co_await"},
        {concepts_enabled, tk_requires, "requires"},
        {concepts_enabled, tk_concept, "concept"},
    };
    for (const auto& row : optional) {
        if (row.enabled) {
            enter_keyword(row.token, row.spelling);
        }
    }
}

void keyword_init()
{
    static constexpr a_keyword_row always[] = {
        {tk_auto, "auto"},       {tk_break, "break"},     {tk_case, "case"},
        {tk_char, "char"},       {tk_continue, "continue"}, {tk_default, "default"},
        {tk_do, "do"},           {tk_double, "double"},   {tk_else, "else"},
        {tk_enum, "enum"},       {tk_extern, "extern"},   {tk_float, "float"},
        {tk_for, "for"},         {tk_goto, "goto"},       {tk_if, "if"},
        {tk_int, "int"},         {tk_long, "long"},       {tk_register, "register"},
        {tk_return, "return"},   {tk_short, "short"},     {tk_sizeof, "sizeof"},
        {tk_static, "static"},   {tk_struct, "struct"},   {tk_switch, "switch"},
        {tk_typedef, "typedef"}, {tk_union, "union"},     {tk_unsigned, "unsigned"},
        {tk_void, "void"},       {tk_while, "while"},
    };
    static constexpr a_keyword_row special[] = {
        {tk___NAN__, "__NAN__"},         {tk___INFINITY__, "__INFINITY__"},
        {tk___ALIGNOF__, "__ALIGNOF__"}, {tk___ALIGNOF__, "__alignof__"},
        {tk___INTADDR__, "__INTADDR__"},
    };
    static constexpr a_keyword_row function_names[] = {
        {tk___func__, "__func__"},
        {tk___FUNCTION__, "__FUNCTION__"},
        {tk___PRETTY_FUNCTION__, "__PRETTY_FUNCTION__"},
    };
    static constexpr a_keyword_row nullability[] = {
        {tk__Nullable, "_Nullable"},
        {tk__Nonnull, "_Nonnull"},
        {tk__Null_unspecified, "_Null_unspecified"},
    };
    static constexpr a_keyword_row internal_types[] = {
        {tk___qvt_type__, "__qvt_type__"},
        {tk___qvt_size_type__, "__qvt_size_type__"},
        {tk___qvt_ptrdiff_type__, "__qvt_ptrdiff_type__"},
        {tk___qvt_bool_type__, "__qvt_bool_type__"},
        {tk___qvt_wchar_type__, "__qvt_wchar_type__"},
        {tk___qvt_opnd__, "__qvt_opnd__"},
        {tk___qvt_fp16__, "__qvt_fp16__"},
    };
    bool c = !is_cplusplus();

    enter_keywords(always);
    if (C_dialect != C_dialect_old_c) {
        enter_keyword(tk_const, "const");
        enter_keyword(tk_signed, "signed");
        enter_keyword(tk_volatile, "volatile");
    }
    if (c99_bool_is_keyword) {
        enter_keyword(tk__Bool, "_Bool");
    }
    if (gnu_mode) {
        enter_keyword(tk__Complex, "_Complex");
        enter_gnu_keyword(tk__Complex, "__complex");
        enter_gnu_keyword(tk___real, "__real");
        enter_gnu_keyword(tk___imag, "__imag");
        enter_keyword(tk___I__, "__I__");
    } else if (is_c99()) {
        enter_keyword(tk__Complex, "_Complex");
        enter_keyword(tk__Imaginary, "_Imaginary");
        enter_keyword(tk___I__, "__I__");
    }
    if (is_c99()) {
        enter_keyword(tk_inline, "inline");
        enter_keyword(tk___generic, "__generic");
    }
    if (is_c99() || gnu_mode) {
        enter_keyword(tk___builtin_complex, "__builtin_complex");
    }
    if (noreturn_keyword_enabled) {
        enter_keyword(tk__Noreturn, "_Noreturn");
    }
    if ((c && std_version > 201111) || (gcc_mode && !clang_mode && gnu_version > 40899) ||
        (clang_mode && clang_version > 29999)) {
        enter_keyword(tk__Generic, "_Generic");
    }
    if (c11_atomic_enabled) {
        enter_keyword(tk__Atomic, "_Atomic");
    }
    if (alignof_enabled && (c || (clang_mode && clang_version > 30199))) {
        enter_keyword(tk___ALIGNOF__, "_Alignof");
    }
    if (std_thread_local_storage_specifier_enabled && (c || (clang_mode && clang_version > 30299))) {
        enter_keyword(tk__Thread_local, "_Thread_local");
    }
    if (c && alignas_enabled) {
        enter_keyword(tk_alignas, "_Alignas");
    }
    if (c && static_assert_enabled) {
        enter_keyword(tk_static_assert, "_Static_assert");
    }
    enter_keywords(special);
    if (restrict_keyword_enabled) {
        enter_keyword(tk_restrict, "restrict");
    }
    if (gnu_restrict_keyword_enabled) {
        enter_gnu_keyword(tk___restrict, "__restrict");
    }
    enter_keywords(function_names);
    if (!c && clang_mode) {
        internal_templates_enabled = 1;
        enter_keyword(tk___internal_alias_decl, "__internal_alias_decl");
    }
    if (type_traits_helpers_enabled) {
        enter_type_traits_helpers();
    }
    if (gcc_mode && (!c || std_version < 199901)) {
        enter_keyword(tk_inline, "inline");
    } else if (gpp_mode) {
        enter_keyword(tk___null, "__null");
    }
    if ((gnu_mode && !clang_mode && gnu_version > 39999) || clang_mode) {
        enter_keyword(tk___builtin_offsetof, "__builtin_offsetof");
    }
    if (gnu_mode) {
        enter_gnu_mode_keywords();
    }
    if (clang_mode || (gnu_mode && gnu_version > 69999)) {
        enter_keyword(tk___builtin_addressof, "__builtin_addressof");
    }
    if ((clang_mode && clang_version > 89999) ||
        (gpp_mode && !clang_mode && gnu_version > 109999)) {
        enter_builtin_keyword(tk___builtin_bit_cast, "__builtin_bit_cast");
    }
    if (nullability_qualifiers_enabled) {
        enter_keywords(nullability);
    }
    if (gnu_attributes_enabled) {
        enter_gnu_keyword(tk___attribute__, "__attribute");
    }
    if (!(C_dialect == C_dialect_c && strict_ansi_mode)) {
        enter_keyword(tk_asm, "asm");
    }
    if (!c) {
        enter_cplusplus_keywords();
    }
    if (thread_local_storage_specifier_enabled) {
        enter_keyword(tk___thread, "__thread");
    }
    if (!c && std_thread_local_storage_specifier_enabled) {
        enter_keyword(tk_thread_local, "thread_local");
    }
    enter_keywords(internal_types);
    enter_keyword(c ? tk___qvt_throw__ : tk_throw, "__qvt_throw__");
}
