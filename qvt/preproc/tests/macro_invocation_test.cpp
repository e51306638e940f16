// Macro expansion through the token stream: object-like and function-like macros, arguments
// pre-expanded or not, stringizing, pasting, variadic macros, recursion and inert names,
// invocations over several lines, and the places expanded tokens report. Every case also runs
// with every buffer at its least size, so that buffers move at nearly each write.
#include "qvt/preproc/tests/macro_fixture.h"

namespace {

using namespace macro_test;

struct an_expansion_case {
    const char* name;
    std::string source;
    std::string tokens;
    const char* diagnostic; // a piece of the diagnostics, or ""
    int extended_variadic;
};

void PrintTo(const an_expansion_case& c, std::ostream* os)
{
    *os << c.name;
}

const an_expansion_case expansion_cases[] = {
    {"object-like", "#define A 1 + 2\nA;\n", "1 + 2 ;", "", 0},
    {"function-like", "#define F(x, y) x * y\nF(1, 2)\n", "1 * 2", "", 0},
    {"argument expanded first", "#define A 2\n#define F(x) x x\nF(A)\n", "2 2", "", 0},
    {"expansion rescanned", "#define G(x) F(x, x)\n#define F(a, b) a + b\nG(3)\n", "3 + 3", "", 0},
    {"own name is inert", "#define foo foo bar\nfoo\n", "foo bar", "", 0},
    {"inert name stays inert in an argument", "#define x 3\n#define f(a) f(x * (a))\n#define z z[0]\nf(z)\n",
     "f ( 3 * ( z [ 0 ] ) )", "", 0},
    {"recursion through arguments", "#define f(x) x+f(x)\nf(f(1))\n", "1 + f ( 1 ) + f ( 1 + f ( 1 ) )", "", 0},
    {"name without parenthesis", "#define F(x) x\nF + 1\n", "F + 1", "", 0},
    {"invocation over lines", "#define F(x, y) [x|y]\nF\n(1,\n 2\n) end\n", "[ 1 | 2 ] end", "", 0},
    {"name at the end of a line", "#define F(x) x\nF\n+ 1\n", "F + 1", "", 0},
    {"empty argument", "#define F(x) <x>\nF() F( )\n", "< > < >", "", 0},
    {"argument expanding to nothing", "#define E\n#define F(x) <x>\nF(E)\n", "< >", "", 0},
    {"stringizing", "#define S(x) #x\nS(a  \"b\\\" c\"   'q')\n", "\"a \\\"b\\\\\\\" c\\\" 'q'\"", "", 0},
    {"stringizing an empty argument", "#define S(x) #x\nS()\n", "\"\"", "", 0},
    {"pasting", "#define P(a, b) a##b\nP(x, y) P(1, 2) P(, z) P(w, )\n", "xy 12 z w", "", 0},
    {"pasting makes a macro name", "#define AB 7\n#define C(a, b) a ## b\nC(A, B)\n", "7", "", 0},
    {"pasting an inert name", "#define f(x) x\n#define g f ## 2\n#define f2 ok\ng\n", "ok", "", 0},
    {"variadic", "#define V(...) f(__VA_ARGS__)\nV(1, 2) V()\n", "f ( 1 , 2 ) f ( )", "", 0},
    {"__VA_OPT__", "#define O(a, ...) a __VA_OPT__(, __VA_ARGS__)\nO(1) O(1, 2) O(1, )\n", "1 1 , 2 1", "", 0},
    {"GNU comma", "#define E(fmt, args...) p(fmt, ## args)\nE(x) E(x, y)\n", "p ( x ) p ( x , y )", "", 1},
    {"parentheses in arguments", "#define F(x, y) y\nF((a, b), (c, d))\n", "( c , d )", "", 0},
    {"too few arguments", "#define F(x, y) x y\nF(1)\n", "1", "too few arguments", 0},
    {"too many arguments", "#define F(x) x\nF(1, 2)\n", "1", "too many arguments", 0},
    {"unterminated invocation", "#define F(x) x\nF(1\n", "", "improperly terminated macro invocation", 0},
    {"object-like text begins with a parenthesis", "#define O (x)\nO\n", "( x )", "", 0},
    {"comma of a nested invocation", "#define F(x) [x]\n#define C ,\nF(C)\n", "[ , ]", "", 0},
    {"system header style",
     "#define __THROW __attribute__ ((__nothrow__ , __leaf__))\n"
     "#define __nonnull(params) __attribute__ ((__nonnull__ params))\n"
     "#define __REDIRECT(name, proto, alias) name proto __asm__ (__ASMNAME (#alias))\n"
     "#define __ASMNAME(cname)  __ASMNAME2 (__USER_LABEL_PREFIX__, cname)\n"
     "#define __ASMNAME2(prefix, cname) __STRING (prefix) cname\n"
     "#define __STRING(x) #x\n"
     "#define __USER_LABEL_PREFIX__\n"
     "extern int __REDIRECT (foo, (int a, int b), bar) __THROW __nonnull ((1));\n",
     // The empty prefix's string and the name join into one literal.
     "extern int foo ( int a , int b ) __asm__ ( \"bar\" ) __attribute__ ( ( __nothrow__ , __leaf__ ) ) "
     "__attribute__ ( ( __nonnull__ ( 1 ) ) ) ;",
     "", 0},
    {"parenthesized name is not invoked", "#define strlen(s) __builtin_strlen(s)\nn = (strlen)(s) + strlen(t);\n",
     "n = ( strlen ) ( s ) + __builtin_strlen ( t ) ;", "", 0},
    {"argument read from its own macro's expansion", "#define f(x) x\n#define g f(g\ng)\n", "g", "", 0},
    {"arguments after an expansion", "#define f(a) a*g\n#define g(a) f(a)\nf(2)(9)\n", "2 * 9 * g", "", 0},
    {"name last in the file", "#define F(x) x\nF", "F", "last line of file ends without a newline", 0},
    {"invocation whose name comes from an expansion", "#define G F\n#define F(x) <x>\nG(1) G\n(2)\n",
     "< 1 > < 2 >", "", 0},
    {"arguments from an expansion's text", "#define L F(\n#define F(x) <x>\nL 3)\n", "< 3 >", "", 0},
    {"argument spanning a deletion", "#define E\n#define F(x, y) x|y\nF(E a E, E)\n", "a |", "", 0},
};

class MacroExpansion : public Macros, public ::testing::WithParamInterface<an_expansion_case> {};

TEST_P(MacroExpansion, GivesTheTokens)
{
    const an_expansion_case& c = GetParam();
    extended_variadic_macros_allowed = c.extended_variadic;
    EXPECT_EQ(expand(c.source), c.tokens);
    std::string d = diagnostics();
    if (*c.diagnostic == '\0') {
        EXPECT_EQ(d, "");
    } else {
        EXPECT_NE(d.find(c.diagnostic), std::string::npos) << d;
    }
}

TEST_P(MacroExpansion, GivesTheSameTokensWithBuffersMovingAtEachWrite)
{
    const an_expansion_case& c = GetParam();
    extended_variadic_macros_allowed = c.extended_variadic;
    macro_buffers_at_least_size = 1;
    macro_buffers_one_time_init();
    EXPECT_EQ(expand(c.source), c.tokens);
}

INSTANTIATE_TEST_SUITE_P(Cases, MacroExpansion, ::testing::ValuesIn(expansion_cases));

TEST_F(Macros, ExpandedTokensAreAtTheInvocation)
{
    // Tokens of an expansion report the invocation's place; a token after it its own.
    EXPECT_EQ(expand("#define F(x) (x)\nint a = F(  b );\n", true),
              "int@2:1 a@2:5 =@2:7 (@2:9 b@2:9 )@2:9 ;@2:16");
}

TEST_F(Macros, SixtyArguments)
{
    std::string params;
    std::string args;
    for (int i = 1; i <= 60; ++i) {
        params += (i > 1 ? "," : "") + std::string("p") + std::to_string(i);
        args += (i > 1 ? "," : "") + std::to_string(i);
    }
    EXPECT_EQ(expand("#define F(" + params + ") p60 p51 p50 p1\nF(" + args + ")\n"), "60 51 50 1") << diagnostics();
}

TEST_F(Macros, InvocationRecordsNestAndStartAtOne)
{
    expand("#define A B\n#define B 1\nA A\n");
    // A, the B inside it, then the second A and its B.
    ASSERT_EQ(num_macro_invocation_records, 5u);
    a_macro_invocation_record* inner = macro_invocation_record_at_index(2);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->enclosing, 1);
    EXPECT_STREQ(macro_invocation_record_name(inner), "B");
    EXPECT_EQ(macro_invocation_record_at_index(0), nullptr);
    EXPECT_EQ(macro_invocation_record_at_index(5), nullptr);
}

TEST_F(Macros, RecordsBeyondOneBlockAreFound)
{
    std::string source = "#define M x\n";
    for (int i = 0; i < 300; ++i) {
        source += "M\n";
    }
    expand(source);
    ASSERT_EQ(num_macro_invocation_records, 301u);
    EXPECT_EQ(macro_invocation_record_at_index(127), &last_macro_invocation_record_block->prev->prev->records[127]);
    EXPECT_EQ(macro_invocation_record_at_index(128), &last_macro_invocation_record_block->prev->records[0]);
    EXPECT_EQ(macro_invocation_record_at_index(300)->seq, macro_invocation_record_at_index(299)->seq + 1);
    copy_macro_invocation_tree_to_il();
    EXPECT_EQ(il_header.num_macro_invocation_records, 301u);
    EXPECT_EQ(il_header.macro_invocation_tree, last_macro_invocation_record_block->prev);
}

// F(F(...(1)...)) with the given depth: each level pre-expands its argument inside the scanner.
std::string nested_invocations(int depth)
{
    std::string s = "#define F(x) x\n";
    for (int i = 0; i < depth; ++i) {
        s += "F(";
    }
    s += "1";
    for (int i = 0; i < depth; ++i) {
        s += ")";
    }
    return s + "\n";
}

TEST_F(Macros, NestingUpToTheBoundExpands)
{
    EXPECT_EQ(expand(nested_invocations(max_macro_invocation_nesting)), "1");
    EXPECT_EQ(max_macro_invocation_depth, (unsigned)max_macro_invocation_nesting);
}

TEST_F(Macros, NestingBeyondTheBoundEndsTheCompilation)
{
    EXPECT_EXIT((f_error = stderr, expand(nested_invocations(max_macro_invocation_nesting + 1))),
                ::testing::ExitedWithCode(4),
                "program too large or complicated");
}

} // namespace
