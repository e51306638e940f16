// Macro definitions: the diagnostics of malformed bodies, what redefinitions do, and the
// "#define" text made back from the stored form.
#include "qvt/preproc/tests/macro_fixture.h"

#include "qvt/il/il_decl.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/control/fe_diag_severity.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/preproc/pp_predef.h"

namespace {

using namespace macro_test;

struct a_definition_case {
    const char* name;
    std::string source;
    const char* macro;
    std::string definition; // as listed; "" when no definition is stored
    const char* diagnostic;
};

void PrintTo(const a_definition_case& c, std::ostream* os)
{
    *os << c.name;
}

const a_definition_case definition_cases[] = {
    {"operators and parameters", "#define F(x,y) x ## y #x z\n", "F", "#define F(x,y) x ## y #x z", ""},
    {"parenthesis after a blank", "#define O (x)\n", "O", "#define O (x)", ""},
    {"white space kept as one blank", "#define W a   +\t b\n", "W", "#define W a + b", ""},
    {"__VA_OPT__ operand", "#define V(a,...) a __VA_OPT__(,__VA_ARGS__)\n", "V",
     "#define V(a,...) a __VA_OPT__(,__VA_ARGS__)", ""},
    {"duplicate parameter", "#define F(x, x) x\n", "F", "#define F(x) x", "duplicate macro parameter name"},
    {"paste first", "#define F ## x\n", "F", "#define F x", "may not be first"},
    {"paste last", "#define F x ##\n", "F", "#define F x", "may not be last"},
    {"# without parameter", "#define F(x) #y\n", "F", "#define F(x) y", "expected a macro parameter name"},
    {"__VA_OPT__ outside variadic", "#define F(x) __VA_OPT__(x)\n", "F", "#define F(x) (x)", "__VA_OPT__"},
    {"unclosed __VA_OPT__", "#define F(...) a __VA_OPT__(b\n", "F", "#define F(...) a b", "missing closing parenthesis"},
    {"no name", "#define 3\n", "3", "", "expected an identifier"},
    {"no blank after the name", "#define A+1\n", "A", "#define A +1", "white space is required"},
    {"same tokens again", "#define A 1  +  2\n#define A 1 + 2\n", "A", "#define A 1 + 2", ""},
};

class MacroDefinition : public Macros, public ::testing::WithParamInterface<a_definition_case> {};

TEST_P(MacroDefinition, IsStoredAndListed)
{
    const a_definition_case& c = GetParam();
    expand(c.source);
    a_symbol* m = macro_named(c.macro);
    if (c.definition.empty()) {
        EXPECT_EQ(m, nullptr);
    } else {
        ASSERT_NE(m, nullptr);
        size_t length = make_definition_string(m);
        EXPECT_EQ(std::string(temp_text_buffer, length), c.definition);
        EXPECT_EQ(std::string(macro_def_of(m)->il_macro->text), c.definition);
    }
    std::string d = diagnostics();
    if (*c.diagnostic == '\0') {
        EXPECT_EQ(d, "");
    } else {
        EXPECT_NE(d.find(c.diagnostic), std::string::npos) << d;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MacroDefinition, ::testing::ValuesIn(definition_cases));

TEST_F(Macros, ASourceNulInTheBodyListsWhole)
{
    null_chars_allowed_in_source = 1;
    expand(std::string("#define N \"a\0b\" c\n", 18));
    null_chars_allowed_in_source = 0;
    a_symbol* m = macro_named("N");
    ASSERT_NE(m, nullptr);
    const std::string whole("#define N \"a\0b\" c", 17);
    size_t length = make_definition_string(m);
    EXPECT_EQ(std::string(temp_text_buffer, length), whole);
    const a_macro* il = macro_def_of(m)->il_macro;
    EXPECT_EQ(std::string(il->text, il->text_length), whole);
    diagnostics();
}

TEST_F(Macros, RedefinitionReplacesTheText)
{
    // The warning names the macro as a symbol, which diagnostics cannot render yet: it is
    // suppressed here, and the replacement is what is checked.
    set_severity_for_error_number(ec_bad_macro_redef, es_suppressed, 1);
    EXPECT_EQ(expand("#define A 1\n#define A 2\nA\n"), "2");
    set_severity_for_error_number(ec_bad_macro_redef, es_warning, 1);
    // Both definitions are in the IL, in order.
    ASSERT_NE(il_header.macros, nullptr);
    EXPECT_STREQ(il_header.macros->text, "#define A 1");
    EXPECT_STREQ(il_header.last_macro->text, "#define A 2");
    diagnostics();
}

TEST_F(Macros, EquivalenceIgnoresSpacingButNotTokens)
{
    expand("#define F(a, b) a+b  c\n");
    a_macro_def* old = macro_def_of(macro_named("F"));
    auto text = [](std::initializer_list<std::string> sections) {
        std::string t;
        for (const std::string& s : sections) {
            t += s;
        }
        return t + std::string(1, '\0');
    };
    auto raw = [](const std::string& s) {
        return std::string(1, '\1') + std::string(1, (char)s.size()) + std::string(2, '\0') + s;
    };
    const std::string arg1 = std::string("\6\1\0\0", 4);
    const std::string arg2 = std::string("\6\2\0\0", 4);
    const std::string boundary("\0\4", 2);
    std::string same = text({arg1, raw(boundary + "+"), arg2, raw(boundary + " c")});
    EXPECT_EQ(equiv_replacement_text((const unsigned char*)same.data(), same.size(), old), 1);
    std::string other = text({arg1, raw(boundary + "-"), arg2, raw(boundary + " c")});
    EXPECT_EQ(equiv_replacement_text((const unsigned char*)other.data(), other.size(), old), 0);
    std::string swapped = text({arg2, raw(boundary + "+"), arg1, raw(boundary + " c")});
    EXPECT_EQ(equiv_replacement_text((const unsigned char*)swapped.data(), swapped.size(), old), 0);
    std::string longer = text({arg1, raw(boundary + "+"), arg2, raw(boundary + " c d")});
    EXPECT_EQ(equiv_replacement_text((const unsigned char*)longer.data(), longer.size(), old), 0);
}

TEST_F(Macros, ListingLeavesOutTheSpecialMacros)
{
    // Predefined ones first, then the source's in order; no __LINE__, __FILE__ or __DATE__.
    init_predefined_macros("Fri Dec 05 05:17:21 2026\n");
    expand("#define B 2\n#define A(x) #x\n");
    FILE* saved = f_pp_output;
    f_pp_output = tmpfile();
    gen_pp_output_for_macro_definitions();
    rewind(f_pp_output);
    std::string listing;
    for (int c; (c = getc(f_pp_output)) != EOF;) {
        listing += (char)c;
    }
    fclose(f_pp_output);
    f_pp_output = saved;
    EXPECT_NE(listing.find("#define __STDC__ 1\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("#define B 2\n#define A(x) #x\n"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("__LINE__"), std::string::npos);
    EXPECT_EQ(listing.find("__FILE__"), std::string::npos);
    EXPECT_EQ(listing.find("__DATE__"), std::string::npos);
    EXPECT_LT(listing.find("__STDC__"), listing.find("#define B"));
}

} // namespace
