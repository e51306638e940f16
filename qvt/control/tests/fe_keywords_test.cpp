// Tests of the keyword table of every language mode.
// VYQ_FRIMO32: frimo has no __int128 keyword, frimo64 has it in the GNU modes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "qvt/control/fe_keywords.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/tests/fe_diag_fixture.h"
#include "qvt/il/il_entry.h"
#include "qvt/lexer/lex_symbol_seam.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"

namespace {

using fe_diag_test::FeDiag;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

enum a_mode : unsigned {
    m_old_c,
    m_c89,
    m_c99,
    m_c11,
    m_gnu_c89,
    m_gnu_c11,
    m_cpp98,
    m_cpp11,
    m_cpp14,
    m_cpp17,
    m_cpp20,
    m_clang_cpp17,
    m_count,
};

void reset_settings()
{
    C_dialect = C_dialect_c;
    std_version = 0;
    gnu_version = 80100;
    clang_version = 90100;
    for (int* flag :
         {&gnu_mode, &gcc_mode, &gpp_mode, &clang_mode, &strict_ansi_mode, &allow_anachronisms,
          &c99_bool_is_keyword, &noreturn_keyword_enabled, &c11_atomic_enabled, &alignof_enabled,
          &alignas_enabled, &static_assert_enabled, &std_thread_local_storage_specifier_enabled,
          &gnu_restrict_keyword_enabled, &internal_templates_enabled, &int128_extensions_enabled,
          &nullability_qualifiers_enabled, &gnu_attributes_enabled, &char8_t_enabled,
          &char16_t_and_char32_t_are_keywords, &module_keywords_enabled, &decltype_enabled,
          &enable_underscore_decltype_only, &nullptr_enabled, &noexcept_enabled,
          &constexpr_enabled, &consteval_enabled, &constinit_enabled,
          &implicit_microsoft_cpp11_mode, &coroutines_enabled, &concepts_enabled,
          &nonstd_gnu_keywords_enabled, &tuvo_no_gnu_keywords_enabled}) {
        *flag = 0;
    }
    for (int* flag : {&restrict_keyword_enabled, &type_traits_helpers_enabled,
                      &wchar_t_is_keyword, &bool_is_keyword, &alternative_tokens_allowed,
                      &rtti_enabled, &namespaces_enabled, &typename_enabled,
                      &explicit_keyword_enabled, &export_keyword_enabled,
                      &thread_local_storage_specifier_enabled}) {
        *flag = 1;
    }
}

// The settings each mode's command line leaves behind.
void set_mode(a_mode mode)
{
    reset_settings();
    bool cplusplus = mode >= m_cpp98;
    bool gnu = mode == m_gnu_c89 || mode == m_gnu_c11 || cplusplus;
    static constexpr int versions[m_count] = {0,      199000, 199901, 201112, 199000, 201112,
                                              199711, 201103, 201402, 201703, 202002, 201703};
    std_version = versions[mode];
    C_dialect = cplusplus ? C_dialect_cplusplus : mode == m_old_c ? C_dialect_old_c : C_dialect_c;
    strict_ansi_mode = mode == m_c89 || mode == m_c99 || mode == m_c11;
    c99_bool_is_keyword = !cplusplus && std_version > 199900;
    bool c11 = mode == m_c11;
    if (gnu) {
        gnu_mode = 1;
        gcc_mode = !cplusplus;
        gpp_mode = cplusplus;
        clang_mode = mode == m_clang_cpp17;
        nonstd_gnu_keywords_enabled = gnu_restrict_keyword_enabled = gnu_attributes_enabled = 1;
        int128_extensions_enabled = 1;
        c99_bool_is_keyword = !cplusplus;
        c11 = !cplusplus;
    }
    if (c11) {
        noreturn_keyword_enabled = c11_atomic_enabled = alignof_enabled = alignas_enabled = 1;
        static_assert_enabled = std_thread_local_storage_specifier_enabled = 1;
    }
    if (cplusplus && std_version > 201102) {
        nullptr_enabled = noexcept_enabled = constexpr_enabled = decltype_enabled = 1;
        alignas_enabled = alignof_enabled = static_assert_enabled = 1;
        std_thread_local_storage_specifier_enabled = char16_t_and_char32_t_are_keywords = 1;
    }
    if (cplusplus && std_version > 202001) {
        consteval_enabled = constinit_enabled = char8_t_enabled = 1;
        coroutines_enabled = concepts_enabled = 1;
    }
}

// What a spelling means after the table is built: the later of two entries counts. A keyword
// shows its token's name, an operator word "op " and its token, a builtin keyword "builtin "
// and a reserved word "reserved"; "-" is an ordinary identifier.
std::map<std::string, std::string> keyword_meanings()
{
    std::map<std::string, std::string> meanings;
    for (unsigned long i = 0; i < entered_keyword_count; i++) {
        const a_keyword_entry& e = entered_keywords[i];
        static constexpr const char* prefixes[] = {"", "builtin ", "op ", "reserved "};
        meanings[e.spelling] = std::string(prefixes[e.form]) + token_names[e.token];
    }
    return meanings;
}

std::map<std::string, std::string> keywords_of(a_mode mode)
{
    set_mode(mode);
    clear_entered_keywords();
    keyword_init();
    return keyword_meanings();
}

class Keywords : public FeDiag {
protected:
    void TearDown() override
    {
        reset_settings();
        clear_entered_keywords();
        FeDiag::TearDown();
    }
};

#ifdef VYQ_FRIMO32
constexpr const char* int128 = "-";
#else
constexpr const char* int128 = "__int128";
#endif

TEST_F(Keywords, EachModeHasItsKeywords)
{
    using row = std::array<const char*, m_count + 1>;
    // spelling | old C, C89, C99, C11, GNU C89, GNU C11 | g++ C++98, 11, 14, 17, 20 | clang++ 17
    const row rows[] = {
        {"const", "-", "const", "const", "const", "const", "const", "const", "const", "const", "const", "const", "const"},
        {"asm", "asm", "-", "-", "-", "asm", "asm", "asm", "asm", "asm", "asm", "asm", "asm"},
        {"_Bool", "-", "-", "_Bool", "_Bool", "_Bool", "_Bool", "-", "-", "-", "-", "-", "-"},
        {"inline", "-", "-", "inline", "inline", "inline", "inline", "inline", "inline", "inline", "inline", "inline", "inline"},
        {"_Complex", "-", "-", "_Complex", "_Complex", "_Complex", "_Complex", "_Complex", "_Complex", "_Complex", "_Complex", "_Complex", "_Complex"},
        {"__complex__", "-", "-", "-", "-", "_Complex", "_Complex", "_Complex", "_Complex", "_Complex", "_Complex", "_Complex", "_Complex"},
        {"_Imaginary", "-", "-", "_Imaginary", "_Imaginary", "-", "-", "-", "-", "-", "-", "-", "-"},
        {"_Generic", "-", "-", "-", "_Generic", "_Generic", "_Generic", "-", "-", "-", "-", "-", "_Generic"},
        {"typeof", "-", "-", "-", "-", "__typeof__", "__typeof__", "__typeof__", "__typeof__", "__typeof__", "__typeof__", "__typeof__", "__typeof__"},
        {"__int128", "-", "-", "-", "-", int128, int128, int128, int128, int128, int128, int128, int128},
        {"__auto_type", "-", "-", "-", "-", "__auto_type", "__auto_type", "-", "-", "-", "-", "-", "-"},
        {"__null", "-", "-", "-", "-", "-", "-", "__null", "__null", "__null", "__null", "__null", "__null"},
        {"__restrict__", "-", "-", "-", "-", "__restrict", "__restrict", "__restrict", "__restrict", "__restrict", "__restrict", "__restrict", "__restrict"},
        {"__attribute__", "-", "-", "-", "-", "__attribute__", "__attribute__", "__attribute__", "__attribute__", "__attribute__", "__attribute__", "__attribute__", "__attribute__"},
        {"__asm__", "-", "-", "-", "-", "asm", "asm", "asm", "asm", "asm", "asm", "asm", "asm"},
        {"__offsetof__", "-", "-", "-", "-", "-", "-", "__INTADDR__", "__INTADDR__", "__INTADDR__", "__INTADDR__", "__INTADDR__", "__INTADDR__"},
        {"__is_same", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "__is_same"},
        {"__integer_pack", "-", "-", "-", "-", "-", "-", "__integer_pack", "__integer_pack", "__integer_pack", "__integer_pack", "__integer_pack", "-"},
        {"__is_same_as", "-", "-", "-", "-", "-", "-", "__is_same_as", "__is_same_as", "__is_same_as", "__is_same_as", "__is_same_as", "__is_same_as"},
        {"__is_literal", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "__is_literal_type"},
        {"__has_trivial_copy", "__has_trivial_copy", "__has_trivial_copy", "__has_trivial_copy", "__has_trivial_copy", "__has_trivial_copy", "__has_trivial_copy", "__has_trivial_copy", "__has_trivial_copy", "__has_trivial_copy", "__has_trivial_copy", "__has_trivial_copy", "__has_trivial_copy"},
        {"catch", "-", "-", "-", "-", "-", "-", "catch", "catch", "catch", "catch", "catch", "catch"},
        {"and", "-", "-", "-", "-", "-", "-", "op &&", "op &&", "op &&", "op &&", "op &&", "op &&"},
        {"new", "-", "-", "-", "-", "-", "-", "op new", "op new", "op new", "op new", "op new", "op new"},
        {"nullptr", "-", "-", "-", "-", "-", "-", "-", "nullptr", "nullptr", "nullptr", "nullptr", "nullptr"},
        {"decltype", "-", "-", "-", "-", "-", "-", "-", "decltype", "decltype", "decltype", "decltype", "decltype"},
        {"__decltype", "-", "-", "-", "-", "-", "-", "-", "decltype", "decltype", "decltype", "decltype", "decltype"},
        {"alignof", "-", "-", "-", "-", "-", "-", "-", "alignof", "alignof", "alignof", "alignof", "alignof"},
        {"_Alignof", "-", "-", "-", "__ALIGNOF__", "__ALIGNOF__", "__ALIGNOF__", "-", "-", "-", "-", "-", "__ALIGNOF__"},
        {"_Static_assert", "-", "-", "-", "static_assert", "static_assert", "static_assert", "-", "-", "-", "-", "-", "static_assert"},
        {"static_assert", "-", "-", "-", "-", "-", "-", "-", "static_assert", "static_assert", "static_assert", "static_assert", "static_assert"},
        {"_Thread_local", "-", "-", "-", "_Thread_local", "_Thread_local", "_Thread_local", "-", "-", "-", "-", "-", "_Thread_local"},
        {"thread_local", "-", "-", "-", "-", "-", "-", "-", "thread_local", "thread_local", "thread_local", "thread_local", "thread_local"},
        {"char8_t", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "char8_t", "-"},
        {"co_await", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "co_await", "-"},
        {"concept", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "concept", "-"},
        {"__char16_t", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "char16_t"},
        {"__builtin_bit_cast", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "builtin __builtin_bit_cast"},
        {"__builtin_addressof", "-", "-", "-", "-", "__builtin_addressof", "__builtin_addressof", "__builtin_addressof", "__builtin_addressof", "__builtin_addressof", "__builtin_addressof", "__builtin_addressof", "__builtin_addressof"},
        {"__internal_alias_decl", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "__internal_alias_decl"},
        {"__builtin_convertvector", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "__builtin_convertvector"},
        {"__builtin_shuffle", "-", "-", "-", "-", "__builtin_shuffle", "__builtin_shuffle", "__builtin_shuffle", "__builtin_shuffle", "__builtin_shuffle", "__builtin_shuffle", "__builtin_shuffle", "__builtin_shuffle"},
        {"__qvt_throw__", "__qvt_throw__", "__qvt_throw__", "__qvt_throw__", "__qvt_throw__", "__qvt_throw__", "__qvt_throw__", "throw", "throw", "throw", "throw", "throw", "throw"},
        {"export", "-", "-", "-", "-", "-", "-", "export", "export", "export", "export", "export", "export"},
        {"overload", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"},
    };
    for (unsigned mode = 0; mode < m_count; mode++) {
        std::map<std::string, std::string> meanings = keywords_of((a_mode)mode);
        for (const row& r : rows) {
            auto found = meanings.find(r[0]);
            std::string meaning = found == meanings.end() ? "-" : found->second;
            EXPECT_EQ(meaning, r[mode + 1]) << r[0] << " in mode " << mode;
        }
    }
}

// The whole table of every mode, as the lexer finds it in the symbol table. A row gives the
// modes (old C, C89, C99, C11, GNU C89, GNU C11 | g++ C++98, 11, 14, 17, 20 | clang++ 17; 'x'
// where entered), the meaning ("" for the spelling's own token; prefixes as keyword_meanings)
// and the spellings.
struct a_keyword_row {
    const char* modes;
    const char* meaning;
    const char* spellings;
};

constexpr a_keyword_row full_table[] = {
    {"xxxxxxxxxxxx", "", "auto break case char continue default do double else enum extern float "
                         "for goto if int long register return short sizeof static struct switch "
                         "typedef union unsigned void while"},
    {".xxxxxxxxxxx", "", "const signed volatile"},
    {"..xxxx......", "", "_Bool"},
    {"....xxxxxxxx", "", "_Complex __real __imag"},
    {"....xxxxxxxx", "__real", "__real__"},
    {"....xxxxxxxx", "__imag", "__imag__"},
    {"....xxxxxxxx", "_Complex", "__complex __complex__"},
    {"..xxxxxxxxxx", "", "__I__ __builtin_complex"},
    {"..xx........", "", "_Complex _Imaginary"},
    {"..xx.x......", "", "__generic"},
    {"....xxxxxxxx", "", "__builtin_offsetof"},
    {"...xxx.....x", "", "_Generic"},
    {"...xxx......", "", "_Noreturn _Atomic"},
    {"...xxx.....x", "__ALIGNOF__", "_Alignof"},
    {"...xxx.....x", "", "_Thread_local"},
    {"...xxx......", "alignas", "_Alignas"},
    {"...xxx.....x", "static_assert", "_Static_assert"},
    {"xxxxxxxxxxxx", "", "__NAN__ __INFINITY__ __ALIGNOF__ __INTADDR__ restrict __func__ "
                         "__FUNCTION__ __PRETTY_FUNCTION__ __thread __qvt_type__ "
                         "__qvt_size_type__ __qvt_ptrdiff_type__ __qvt_bool_type__ "
                         "__qvt_wchar_type__ __qvt_opnd__ __qvt_fp16__"},
    {"xxxxxxxxxxxx", "__ALIGNOF__", "__alignof__"},
    {"....xxxxxxxx", "__ALIGNOF__", "__alignof"},
    {"....xxxxxxxx", "__restrict", "__restrict __restrict__"},
    {"...........x", "", "__internal_alias_decl __builtin_shufflevector __builtin_convertvector"},
    {"xxxxxxxxxxxx", "", "__has_nothrow_assign __has_nothrow_constructor __has_nothrow_copy "
                         "__has_trivial_assign __has_trivial_constructor __has_trivial_copy "
                         "__has_trivial_destructor __has_virtual_destructor __is_abstract "
                         "__is_base_of __is_class __is_convertible_to __is_empty __is_enum "
                         "__is_function __is_pod __is_polymorphic __is_union __is_trivial "
                         "__is_standard_layout __is_trivially_copyable __is_literal_type "
                         "__has_trivial_move_constructor __has_trivial_move_assign "
                         "__has_nothrow_move_assign __is_constructible "
                         "__is_nothrow_constructible __is_trivially_constructible "
                         "__is_destructible __is_nothrow_destructible "
                         "__is_trivially_destructible __is_assignable __is_nothrow_assignable "
                         "__is_trivially_assignable __underlying_type __is_final "
                         "__has_unique_object_representations __is_aggregate"},
    {"...........x", "", "__is_array __array_rank __array_extent __is_arithmetic "
                         "__is_complete_type __is_compound __is_const __is_floating_point "
                         "__is_fundamental __is_integral __is_lvalue_reference "
                         "__is_member_function_pointer __is_member_object_pointer "
                         "__is_member_pointer __is_object __is_pointer __is_reference "
                         "__is_rvalue_reference __is_scalar __is_unsigned __is_void "
                         "__is_volatile __reference_binds_to_temporary __is_same"},
    {"...........x", "__is_literal_type", "__is_literal"},
    {"...........x", "__is_convertible_to", "__is_convertible"},
    {"......xxxxxx", "", "__is_same_as"},
    {"......xxxxx.", "", "__integer_pack"},
    {"......xxxxxx", "", "__null"},
    {"....xxxxxxxx", "", "__extension__ __builtin_types_compatible_p __bases __direct_bases __builtin_shuffle "
                         "__qvt_vector_type__ __builtin_addressof __attribute__"},
    {"....xxxxxxxx", "__builtin_types_compatible_p", "__builtin_types_compatible_p__"},
    {"....xxxxxxxx", "__typeof__", "typeof __typeof __typeof__"},
    {"....xx......", "", "__auto_type"},
    {"......xxxxxx", "__INTADDR__", "__offsetof __offsetof__"},
#ifndef VYQ_FRIMO32
    {"....xxxxxxxx", "", "__int128"},
#endif
    {"....xxxxxxxx", "inline", "__inline __inline__"},
    {"....xxxxxxxx", "asm", "__asm __asm__"},
    {"....xxxxxxxx", "const", "__const __const__"},
    {"....xxxxxxxx", "signed", "__signed __signed__"},
    {"....xxxxxxxx", "volatile", "__volatile __volatile__"},
    {"....xxxxxxxx", "__attribute__", "__attribute"},
    {"..xxxxxxxxxx", "", "inline"},
    {"...........x", "builtin __builtin_bit_cast", "__builtin_bit_cast"},
    {"x...xxxxxxxx", "", "asm"},
    {"......xxxxxx", "", "catch class friend mutable operator private protected public template "
                         "this throw try virtual const_cast static_cast reinterpret_cast wchar_t "
                         "bool false true dynamic_cast typeid namespace using typename explicit "
                         "export"},
    {"......xxxxxx", "op new", "new"},
    {"......xxxxxx", "op delete", "delete"},
    {"......xxxxxx", "op &&", "and"},
    {"......xxxxxx", "op &=", "and_eq"},
    {"......xxxxxx", "op &", "bitand"},
    {"......xxxxxx", "op |", "bitor"},
    {"......xxxxxx", "op ~", "compl"},
    {"......xxxxxx", "op !", "not"},
    {"......xxxxxx", "op !=", "not_eq"},
    {"......xxxxxx", "op ||", "or"},
    {"......xxxxxx", "op |=", "or_eq"},
    {"......xxxxxx", "op ^", "xor"},
    {"......xxxxxx", "op ^=", "xor_eq"},
    {".......xxxxx", "", "char16_t char32_t static_assert decltype nullptr noexcept constexpr "
                         "alignas alignof thread_local"},
    {".......xxxxx", "decltype", "__decltype"},
    {"...........x", "char16_t", "__char16_t"},
    {"...........x", "char32_t", "__char32_t"},
    {"..........x.", "", "char8_t consteval constinit co_yield co_return co_await requires "
                         "concept"},
    {"xxxxxx......", "", "__qvt_throw__"},
    {"......xxxxxx", "throw", "__qvt_throw__"},
};

// What the lexer and the symbol table make of the spelling: as keyword_meanings, "-" for none.
std::string table_meaning(const std::string& spelling)
{
    a_symbol_header* header = lex_symbol_services->find_symbol_header(spelling.c_str(), spelling.size());
    a_symbol* keyword = nullptr;
    for (a_symbol* s = header != nullptr ? header->symbols : nullptr; s != nullptr; s = s->next) {
        if (s->kind == sk_keyword) {
            keyword = s;
            break;
        }
    }
    if (keyword == nullptr) {
        return "-";
    }
    a_token_kind token = lex_symbol_services->keyword_token(header);
    std::string prefix = keyword->keyword.operator_name ? "op "
                         : keyword->keyword.reserved    ? "reserved "
                         : header->is_builtin_name      ? "builtin "
                                                        : "";
    return prefix + token_names[token];
}

TEST_F(Keywords, EveryModeEntersItsWholeTableInTheSymbolTable)
{
    for (unsigned mode = 0; mode < m_count; mode++) {
        std::map<std::string, std::string> expected;
        for (const a_keyword_row& row : full_table) {
            ASSERT_EQ(strlen(row.modes), (size_t)m_count) << row.spellings;
            if (row.modes[mode] != 'x') {
                continue;
            }
            std::istringstream words(row.spellings);
            for (std::string word; words >> word;) {
                expected[word] = *row.meaning != '\0' ? row.meaning : word;
            }
        }
        // A fresh compilation's symbol table for each mode.
        mem_manage_early_init();
        file_scope_region_number = new_memory_region();
        curr_il_region_number = file_scope_region_number;
        symbol_tbl_one_time_init();
        symbol_tbl_init();
        symbol_tbl_trans_unit_init();
        set_mode((a_mode)mode);
        clear_entered_keywords();
        keyword_init();
        std::set<std::string> entered;
        for (unsigned long i = 0; i < entered_keyword_count; i++) {
            entered.insert(entered_keywords[i].spelling);
        }
        for (const std::string& spelling : entered) {
            EXPECT_EQ(expected.count(spelling), 1u) << spelling << " in mode " << mode;
        }
        for (const auto& [spelling, meaning] : expected) {
            EXPECT_EQ(table_meaning(spelling), meaning) << spelling << " in mode " << mode;
        }
        EXPECT_EQ(table_meaning("typeof_"), "-");
        symbol_tbl_cleanup();
    }
    mem_manage_early_init();
}

TEST_F(Keywords, EntersTheCommonKeywordsFirstInOrder)
{
    keywords_of(m_old_c);
    const char* first[] = {"auto", "break", "case", "char", "continue", "default", "do",
                           "double", "else", "enum", "extern", "float", "for", "goto",
                           "if", "int", "long", "register", "return", "short", "sizeof",
                           "static", "struct", "switch", "typedef", "union", "unsigned", "void",
                           "while", "__NAN__"};
    ASSERT_GT(entered_keyword_count, std::size(first));
    for (size_t i = 0; i < std::size(first); i++) {
        EXPECT_STREQ(entered_keywords[i].spelling, first[i]);
        EXPECT_STREQ(token_names[entered_keywords[i].token], first[i]);
    }
}

TEST_F(Keywords, GnuSpellingsFollowTheTypeofRules)
{
    struct {
        int nonstd;
        int no_gnu_keywords;
        bool plain_typeof;
    } cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}};
    for (const auto& c : cases) {
        reset_settings();
        nonstd_gnu_keywords_enabled = c.nonstd;
        tuvo_no_gnu_keywords_enabled = c.no_gnu_keywords;
        clear_entered_keywords();
        enter_gnu_keyword(tok___typeof__, "typeof");
        enter_gnu_keyword(tok_asm, "__asm");
        enter_gnu_keyword(tok_inline, "inline");
        std::map<std::string, std::string> m = keyword_meanings();
        EXPECT_EQ(m.count("typeof"), c.plain_typeof ? 1u : 0u);
        EXPECT_EQ(m["__typeof"], "__typeof__");
        EXPECT_EQ(m["__typeof__"], "__typeof__");
        EXPECT_EQ(m["__asm"], "asm");
        EXPECT_EQ(m["__asm__"], "asm");
        EXPECT_EQ(m.count("inline"), c.nonstd ? 1u : 0u);
        EXPECT_EQ(m["__inline__"], "inline");
    }
    // The variants must fit a 50-character buffer.
    enter_gnu_keyword(tok_asm, ("_" + std::string(45, 'a')).c_str());
    enter_gnu_keyword(tok_asm, std::string(44, 'a').c_str());
    EXPECT_EXIT((f_error = stderr, enter_gnu_keyword(tok_asm, ("_" + std::string(46, 'a')).c_str())),
                ExitedWithCode(4), HasSubstr("keyword too long"));
    EXPECT_EXIT((f_error = stderr, enter_gnu_keyword(tok_asm, std::string(45, 'a').c_str())),
                ExitedWithCode(4), HasSubstr("keyword too long"));
}

TEST_F(Keywords, DisabledCplusplusKeywordsAreReserved)
{
    set_mode(m_cpp98);
    rtti_enabled = namespaces_enabled = typename_enabled = 0;
    clear_entered_keywords();
    keyword_init();
    std::map<std::string, std::string> m = keyword_meanings();
    EXPECT_EQ(m["typeid"], "reserved typeid");
    EXPECT_EQ(m["namespace"], "reserved namespace");
    EXPECT_EQ(m["using"], "reserved using");
    EXPECT_EQ(m["typename"], "reserved typename");

    set_mode(m_cpp20);
    export_keyword_enabled = 0;
    module_keywords_enabled = 1;
    clear_entered_keywords();
    keyword_init();
    EXPECT_EQ(entered_keywords[entered_keyword_count - 1].token, tok_throw);
    bool module_export = false;
    for (unsigned long i = 0; i < entered_keyword_count; i++) {
        module_export |= entered_keywords[i].token == tok_export_module;
    }
    EXPECT_TRUE(module_export);
    export_keyword_enabled = 1;
    EXPECT_EXIT((f_error = stderr, keyword_init()), ExitedWithCode(4),
                HasSubstr("both forms of export"));
}

} // namespace
