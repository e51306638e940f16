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
        {tok___is_layout_compatible, "__is_layout_compatible"},
        {tok___is_pointer_interconvertible_base_of, "__is_pointer_interconvertible_base_of"},
        {tok___builtin_is_corresponding_member, "__builtin_is_corresponding_member"},
        {tok___builtin_is_pointer_interconvertible_with_class,
         "__builtin_is_pointer_interconvertible_with_class"},
    };
    static constexpr a_keyword_row common[] = {
        {tok___has_nothrow_assign, "__has_nothrow_assign"},
        {tok___has_nothrow_constructor, "__has_nothrow_constructor"},
        {tok___has_nothrow_copy, "__has_nothrow_copy"},
        {tok___has_trivial_assign, "__has_trivial_assign"},
        {tok___has_trivial_constructor, "__has_trivial_constructor"},
        {tok___has_trivial_copy, "__has_trivial_copy"},
        {tok___has_trivial_destructor, "__has_trivial_destructor"},
        {tok___has_virtual_destructor, "__has_virtual_destructor"},
        {tok___is_abstract, "__is_abstract"},
        {tok___is_base_of, "__is_base_of"},
        {tok___is_class, "__is_class"},
        {tok___is_convertible_to, "__is_convertible_to"},
        {tok___is_empty, "__is_empty"},
        {tok___is_enum, "__is_enum"},
        {tok___is_function, "__is_function"},
        {tok___is_pod, "__is_pod"},
        {tok___is_polymorphic, "__is_polymorphic"},
        {tok___is_union, "__is_union"},
        {tok___is_trivial, "__is_trivial"},
        {tok___is_standard_layout, "__is_standard_layout"},
        {tok___is_trivially_copyable, "__is_trivially_copyable"},
        {tok___is_literal_type, "__is_literal_type"},
    };
    static constexpr a_keyword_row clang[] = {
        {tok___is_array, "__is_array"},
        {tok___array_rank, "__array_rank"},
        {tok___array_extent, "__array_extent"},
        {tok___is_arithmetic, "__is_arithmetic"},
        {tok___is_complete_type, "__is_complete_type"},
        {tok___is_compound, "__is_compound"},
        {tok___is_const, "__is_const"},
        {tok___is_floating_point, "__is_floating_point"},
        {tok___is_fundamental, "__is_fundamental"},
        {tok___is_integral, "__is_integral"},
        {tok___is_lvalue_reference, "__is_lvalue_reference"},
        {tok___is_member_function_pointer, "__is_member_function_pointer"},
        {tok___is_member_object_pointer, "__is_member_object_pointer"},
        {tok___is_member_pointer, "__is_member_pointer"},
        {tok___is_object, "__is_object"},
        {tok___is_pointer, "__is_pointer"},
        {tok___is_reference, "__is_reference"},
        {tok___is_rvalue_reference, "__is_rvalue_reference"},
        {tok___is_scalar, "__is_scalar"},
        {tok___is_unsigned, "__is_unsigned"},
        {tok___is_void, "__is_void"},
        {tok___is_volatile, "__is_volatile"},
        {tok___is_same_as, "__is_same_as"},
        {tok___reference_binds_to_temporary, "__reference_binds_to_temporary"},
        {tok___is_literal_type, "__is_literal"},
        {tok___is_convertible_to, "__is_convertible"},
    };
    static constexpr a_keyword_row later[] = {
        {tok___has_trivial_move_constructor, "__has_trivial_move_constructor"},
        {tok___has_trivial_move_assign, "__has_trivial_move_assign"},
        {tok___has_nothrow_move_assign, "__has_nothrow_move_assign"},
        {tok___is_constructible, "__is_constructible"},
        {tok___is_nothrow_constructible, "__is_nothrow_constructible"},
        {tok___is_trivially_constructible, "__is_trivially_constructible"},
        {tok___is_destructible, "__is_destructible"},
        {tok___is_nothrow_destructible, "__is_nothrow_destructible"},
        {tok___is_trivially_destructible, "__is_trivially_destructible"},
        {tok___is_assignable, "__is_assignable"},
        {tok___is_nothrow_assignable, "__is_nothrow_assignable"},
        {tok___is_trivially_assignable, "__is_trivially_assignable"},
        {tok___underlying_type, "__underlying_type"},
        {tok___is_final, "__is_final"},
        {tok___has_unique_object_representations, "__has_unique_object_representations"},
        {tok___is_aggregate, "__is_aggregate"},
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
    enter_keyword(tok___extension__, "__extension__");
    enter_gnu_keyword(tok___typeof__, "typeof");
    if (gcc_mode && gnu_version > 40899) {
        enter_keyword(tok___auto_type, "__auto_type");
    }
    if (gpp_mode && gnu_version > 30399) {
        enter_gnu_keyword(tok___INTADDR__, "__offsetof");
    }
    enter_gnu_keyword(tok___builtin_types_compatible_p, "__builtin_types_compatible_p");
#ifndef VYQ_FRIMO32
    if (gnu_version > 40599 && int128_extensions_enabled) {
        enter_keyword(tok___int128, "__int128");
    }
#endif
    if (gnu_version > 40699) {
        enter_keyword(tok___bases, "__bases");
        enter_keyword(tok___direct_bases, "__direct_bases");
    }
    if (gpp_mode && !clang_mode) {
        if (gnu_version > 69999) {
            enter_keyword(tok___is_same_as, "__is_same_as");
        }
        if (gnu_version > 79999) {
            enter_keyword(tok___integer_pack, "__integer_pack");
        }
        if (gnu_version > 99999) {
            enter_keyword(tok___is_same, "__is_same");
        }
    }
    if (gnu_version > 89999) {
        enter_gnu_keyword(tok___builtin_has_attribute, "__builtin_has_attribute");
    }
    enter_gnu_keyword(tok_inline, "__inline");
    enter_gnu_keyword(tok_asm, "__asm");
    enter_gnu_keyword(tok_const, "__const");
    enter_gnu_keyword(tok_signed, "__signed");
    enter_gnu_keyword(tok_volatile, "__volatile");
    enter_keyword(tok___ALIGNOF__, "__alignof");
    if (gnu_version >= (gcc_mode ? 40700u : 40800u)) {
        enter_keyword(tok___builtin_shuffle, "__builtin_shuffle");
    }
    if (clang_mode) {
        enter_keyword(tok___builtin_shufflevector, "__builtin_shufflevector");
    }
    if (clang_mode || gnu_version > 89999) {
        enter_keyword(tok___builtin_convertvector, "__builtin_convertvector");
    }
    enter_keyword(tok___qvt_vector_type__, "__qvt_vector_type__");
}

static void enter_cplusplus_keywords()
{
    static constexpr a_keyword_row always[] = {
        {tok_catch, "catch"},         {tok_class, "class"},         {tok_friend, "friend"},
        {tok_inline, "inline"},       {tok_mutable, "mutable"},     {tok_operator, "operator"},
        {tok_private, "private"},     {tok_protected, "protected"}, {tok_public, "public"},
        {tok_template, "template"},   {tok_this, "this"},           {tok_throw, "throw"},
        {tok_try, "try"},             {tok_virtual, "virtual"},     {tok_const_cast, "const_cast"},
        {tok_static_cast, "static_cast"}, {tok_reinterpret_cast, "reinterpret_cast"},
    };
    static constexpr a_keyword_row alternative_tokens[] = {
        {tok_and_and, "and"},   {tok_and_assign, "and_eq"}, {tok_and, "bitand"},
        {tok_or, "bitor"},      {tok_tilde, "compl"},       {tok_exclam, "not"},
        {tok_ne, "not_eq"},     {tok_or_or, "or"},          {tok_or_assign, "or_eq"},
        {tok_xor, "xor"},       {tok_xor_assign, "xor_eq"},
    };
    enter_keywords(always);
    enter_operator_name_symbol(tok_delete, "delete");
    enter_operator_name_symbol(tok_new, "new");
    if (allow_anachronisms) {
        enter_keyword(tok_overload, "overload");
    }
    if (wchar_t_is_keyword) {
        enter_keyword(tok_wchar_t, "wchar_t");
    }
    if (char8_t_enabled) {
        enter_keyword(tok_char8_t, "char8_t");
    }
    if (char16_t_and_char32_t_are_keywords) {
        enter_keyword(tok_char16_t, "char16_t");
        enter_keyword(tok_char32_t, "char32_t");
    }
    if (clang_mode) {
        enter_keyword(tok_char16_t, "__char16_t");
        enter_keyword(tok_char32_t, "__char32_t");
    }
    if (bool_is_keyword) {
        enter_keyword(tok_bool, "bool");
        enter_keyword(tok_false, "false");
        enter_keyword(tok_true, "true");
    }
    if (alternative_tokens_allowed) {
        for (const a_keyword_row& row : alternative_tokens) {
            enter_operator_name_symbol(row.token, row.spelling);
        }
    }
    enter_keyword(tok_dynamic_cast, "dynamic_cast");
    auto keyword_or_reserved = [](int enabled, a_token_kind token, const char* spelling) {
        (enabled ? enter_keyword : enter_reserved_keyword)(token, spelling);
    };
    keyword_or_reserved(rtti_enabled, tok_typeid, "typeid");
    keyword_or_reserved(namespaces_enabled, tok_namespace, "namespace");
    keyword_or_reserved(namespaces_enabled, tok_using, "using");
    keyword_or_reserved(typename_enabled, tok_typename, "typename");
    if (explicit_keyword_enabled) {
        enter_keyword(tok_explicit, "explicit");
    }
    if (module_keywords_enabled && export_keyword_enabled) {
        fe_assert_fail("keyword_init:", "both forms of export enabled");
    }
    if (module_keywords_enabled) {
        enter_keyword(tok_export_module, "export");
    } else if (export_keyword_enabled) {
        enter_keyword(tok_export, "export");
    }
    if (static_assert_enabled) {
        enter_keyword(tok_static_assert, "static_assert");
    }
    if (clang_mode) {
        enter_keyword(tok_static_assert, "_Static_assert");
        enter_keyword(tok___is_same, "__is_same");
    }
    if (decltype_enabled) {
        if (gpp_mode) {
            enter_keyword(tok_decltype, "__decltype");
        }
        if (!enable_underscore_decltype_only) {
            enter_keyword(tok_decltype, "decltype");
        }
    }
    const struct {
        int enabled;
        a_token_kind token;
        const char* spelling;
    } optional[] = {
        {nullptr_enabled, tok_nullptr, "nullptr"},
        {noexcept_enabled, tok_noexcept, "noexcept"},
        {constexpr_enabled, tok_constexpr, "constexpr"},
        {consteval_enabled, tok_consteval, "consteval"},
        {constinit_enabled, tok_constinit, "constinit"},
        {gpp_mode && !clang_mode && gnu_version > 99999, tok_constinit, "__constinit"},
        {alignas_enabled, tok_alignas, "alignas"},
        {alignof_enabled && (!clang_mode || std_version >= 201103 || implicit_microsoft_cpp11_mode),
         tok_alignof, "alignof"},
        {coroutines_enabled, tok_co_yield, "co_yield"},
        {coroutines_enabled, tok_co_return, "co_return"},
        {coroutines_enabled, tok_co_await, "co_await"},
        {concepts_enabled, tok_requires, "requires"},
        {concepts_enabled, tok_concept, "concept"},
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
        {tok_auto, "auto"},       {tok_break, "break"},     {tok_case, "case"},
        {tok_char, "char"},       {tok_continue, "continue"}, {tok_default, "default"},
        {tok_do, "do"},           {tok_double, "double"},   {tok_else, "else"},
        {tok_enum, "enum"},       {tok_extern, "extern"},   {tok_float, "float"},
        {tok_for, "for"},         {tok_goto, "goto"},       {tok_if, "if"},
        {tok_int, "int"},         {tok_long, "long"},       {tok_register, "register"},
        {tok_return, "return"},   {tok_short, "short"},     {tok_sizeof, "sizeof"},
        {tok_static, "static"},   {tok_struct, "struct"},   {tok_switch, "switch"},
        {tok_typedef, "typedef"}, {tok_union, "union"},     {tok_unsigned, "unsigned"},
        {tok_void, "void"},       {tok_while, "while"},
    };
    static constexpr a_keyword_row special[] = {
        {tok___NAN__, "__NAN__"},         {tok___INFINITY__, "__INFINITY__"},
        {tok___ALIGNOF__, "__ALIGNOF__"}, {tok___ALIGNOF__, "__alignof__"},
        {tok___INTADDR__, "__INTADDR__"},
    };
    static constexpr a_keyword_row function_names[] = {
        {tok___func__, "__func__"},
        {tok___FUNCTION__, "__FUNCTION__"},
        {tok___PRETTY_FUNCTION__, "__PRETTY_FUNCTION__"},
    };
    static constexpr a_keyword_row nullability[] = {
        {tok__Nullable, "_Nullable"},
        {tok__Nonnull, "_Nonnull"},
        {tok__Null_unspecified, "_Null_unspecified"},
    };
    static constexpr a_keyword_row internal_types[] = {
        {tok___qvt_type__, "__qvt_type__"},
        {tok___qvt_size_type__, "__qvt_size_type__"},
        {tok___qvt_ptrdiff_type__, "__qvt_ptrdiff_type__"},
        {tok___qvt_bool_type__, "__qvt_bool_type__"},
        {tok___qvt_wchar_type__, "__qvt_wchar_type__"},
        {tok___qvt_opnd__, "__qvt_opnd__"},
        {tok___qvt_fp16__, "__qvt_fp16__"},
    };
    bool c = !is_cplusplus();

    enter_keywords(always);
    if (C_dialect != C_dialect_old_c) {
        enter_keyword(tok_const, "const");
        enter_keyword(tok_signed, "signed");
        enter_keyword(tok_volatile, "volatile");
    }
    if (c99_bool_is_keyword) {
        enter_keyword(tok__Bool, "_Bool");
    }
    if (gnu_mode) {
        enter_keyword(tok__Complex, "_Complex");
        enter_gnu_keyword(tok__Complex, "__complex");
        enter_gnu_keyword(tok___real, "__real");
        enter_gnu_keyword(tok___imag, "__imag");
        enter_keyword(tok___I__, "__I__");
    } else if (is_c99()) {
        enter_keyword(tok__Complex, "_Complex");
        enter_keyword(tok__Imaginary, "_Imaginary");
        enter_keyword(tok___I__, "__I__");
    }
    if (is_c99()) {
        enter_keyword(tok_inline, "inline");
        enter_keyword(tok___generic, "__generic");
    }
    if (is_c99() || gnu_mode) {
        enter_keyword(tok___builtin_complex, "__builtin_complex");
    }
    if (noreturn_keyword_enabled) {
        enter_keyword(tok__Noreturn, "_Noreturn");
    }
    if ((c && std_version > 201111) || (gcc_mode && !clang_mode && gnu_version > 40899) ||
        (clang_mode && clang_version > 29999)) {
        enter_keyword(tok__Generic, "_Generic");
    }
    if (c11_atomic_enabled) {
        enter_keyword(tok__Atomic, "_Atomic");
    }
    if (alignof_enabled && (c || (clang_mode && clang_version > 30199))) {
        enter_keyword(tok___ALIGNOF__, "_Alignof");
    }
    if (std_thread_local_storage_specifier_enabled && (c || (clang_mode && clang_version > 30299))) {
        enter_keyword(tok__Thread_local, "_Thread_local");
    }
    if (c && alignas_enabled) {
        enter_keyword(tok_alignas, "_Alignas");
    }
    if (c && static_assert_enabled) {
        enter_keyword(tok_static_assert, "_Static_assert");
    }
    enter_keywords(special);
    if (restrict_keyword_enabled) {
        enter_keyword(tok_restrict, "restrict");
    }
    if (gnu_restrict_keyword_enabled) {
        enter_gnu_keyword(tok___restrict, "__restrict");
    }
    enter_keywords(function_names);
    if (!c && clang_mode) {
        internal_templates_enabled = 1;
        enter_keyword(tok___internal_alias_decl, "__internal_alias_decl");
    }
    if (type_traits_helpers_enabled) {
        enter_type_traits_helpers();
    }
    if (gcc_mode && (!c || std_version < 199901)) {
        enter_keyword(tok_inline, "inline");
    } else if (gpp_mode) {
        enter_keyword(tok___null, "__null");
    }
    if ((gnu_mode && !clang_mode && gnu_version > 39999) || clang_mode) {
        enter_keyword(tok___builtin_offsetof, "__builtin_offsetof");
    }
    if (gnu_mode) {
        enter_gnu_mode_keywords();
    }
    if (clang_mode || (gnu_mode && gnu_version > 69999)) {
        enter_keyword(tok___builtin_addressof, "__builtin_addressof");
    }
    if ((clang_mode && clang_version > 89999) ||
        (gpp_mode && !clang_mode && gnu_version > 109999)) {
        enter_builtin_keyword(tok___builtin_bit_cast, "__builtin_bit_cast");
    }
    if (nullability_qualifiers_enabled) {
        enter_keywords(nullability);
    }
    if (gnu_attributes_enabled) {
        enter_gnu_keyword(tok___attribute__, "__attribute");
    }
    if (!(C_dialect == C_dialect_c && strict_ansi_mode)) {
        enter_keyword(tok_asm, "asm");
    }
    if (!c) {
        enter_cplusplus_keywords();
    }
    if (thread_local_storage_specifier_enabled) {
        enter_keyword(tok___thread, "__thread");
    }
    if (!c && std_thread_local_storage_specifier_enabled) {
        enter_keyword(tok_thread_local, "thread_local");
    }
    enter_keywords(internal_types);
    enter_keyword(c ? tok___qvt_throw__ : tok_throw, "__qvt_throw__");
}
