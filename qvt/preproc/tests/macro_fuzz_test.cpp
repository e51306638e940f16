// Random macro definitions and invocations from fixed seeds: nested and recursive macros,
// stringizing, pasting, variadic arguments, empty and parenthesized arguments, invocations over
// lines. Each source is read twice, the second time with every buffer at its least size: the
// tokens must be the same, and nothing may touch freed memory (run under AddressSanitizer).
#include "qvt/preproc/tests/macro_fixture.h"

#include <functional>
#include <random>
#include <vector>

#include "qvt/control/fe_diag_severity.h"

namespace {

using namespace macro_test;

class MacroFuzz : public Macros, public ::testing::WithParamInterface<unsigned> {};

struct a_random_macro {
    int params; // -1: object-like
    bool variadic;
};

std::string random_source(unsigned seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    const int count = 10;
    std::vector<a_random_macro> macros;
    std::string source;
    for (int i = 0; i < count; ++i) {
        a_random_macro m{pick(3) == 0 ? -1 : pick(4), pick(4) == 0};
        if (m.params < 0) {
            m.variadic = false;
        }
        macros.push_back(m);
        std::string def = "#define M" + std::to_string(i);
        std::vector<std::string> names;
        if (m.params >= 0) {
            def += "(";
            for (int p = 0; p < m.params; ++p) {
                names.push_back("p" + std::to_string(p));
                def += (p > 0 ? ", " : "") + names.back();
            }
            if (m.variadic) {
                def += m.params > 0 ? ", ..." : "...";
                names.push_back("__VA_ARGS__");
            }
            def += ")";
        }
        def += " ";
        int items = pick(7);
        int references = 0;
        for (int k = 0; k < items; ++k) {
            switch (pick(10)) {
            case 0:
            case 1:
                def += names.empty() ? "x" : names[(size_t)pick((int)names.size())];
                break;
            case 2:
                if (!names.empty()) {
                    def += "#" + names[(size_t)pick((int)names.size())];
                }
                break;
            case 3:
                def += names.empty() ? "a ## b" : names[(size_t)pick((int)names.size())] + " ## " + (pick(2) ? "z" : "1");
                break;
            case 4:
                if (references < 2) {
                    // Earlier macros and itself: the growth stays bounded, the self-reference inert.
                    def += "M" + std::to_string(pick(i + 1));
                    ++references;
                }
                break;
            case 5:
                def += pick(2) ? "(" : ")";
                break;
            case 6:
                def += pick(2) ? "," : "+";
                break;
            case 7:
                def += "\"s\\\"q\"";
                break;
            case 8:
                def += m.variadic ? "__VA_OPT__(, v)" : "42";
                break;
            default:
                def += "id" + std::to_string(pick(5));
                break;
            }
            def += pick(3) ? " " : "";
        }
        source += def + "\n";
    }
    // An argument: tokens, nested invocations and parentheses; commas only inside parentheses.
    std::function<std::string(int)> argument = [&](int depth) {
        std::string a;
        int n = pick(4);
        for (int k = 0; k < n; ++k) {
            int c = pick(6);
            if (c == 0 && depth < 3) {
                int j = pick(count);
                a += "M" + std::to_string(j);
                if (macros[(size_t)j].params >= 0) {
                    a += "(" + argument(depth + 1) + ")";
                }
            } else if (c == 1 && depth < 3) {
                a += "(" + argument(depth + 1) + ", " + argument(depth + 1) + ")";
            } else if (c == 2) {
                a += "'c'";
            } else {
                a += "t" + std::to_string(pick(3));
            }
            a += " ";
        }
        return a;
    };
    for (int line = 0; line < 30; ++line) {
        int j = pick(count);
        source += "M" + std::to_string(j);
        if (macros[(size_t)j].params >= 0 && pick(5) != 0) {
            int args = macros[(size_t)j].params + (macros[(size_t)j].variadic ? pick(3) : 0) + (pick(8) == 0 ? 1 : 0);
            source += pick(4) == 0 ? "\n(" : "(";
            for (int a = 0; a < args; ++a) {
                source += (a > 0 ? (pick(6) == 0 ? ",\n" : ",") : "") + argument(0);
            }
            source += ")";
        }
        source += " ;\n";
    }
    return source;
}

TEST_P(MacroFuzz, TheSameTokensWhenBuffersMoveAtEachWrite)
{
    set_severity_for_error_number(ec_bad_macro_redef, es_suppressed, 1);
    const std::string source = random_source(GetParam());
    const std::string first = expand(source);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first.find('\0'), std::string::npos);
    diagnostics();
    macro_buffers_at_least_size = 1;
    reopen();
    EXPECT_EQ(expand(source), first) << source;
    set_severity_for_error_number(ec_bad_macro_redef, es_warning, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MacroFuzz, ::testing::Range(1u, 25u));

} // namespace
