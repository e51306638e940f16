// The compiler proper's option table: its shape (sections, kinds, counts), well-formed action
// lists, the order that lets every form be reached, rows as the users rely on them, and the store
// effects of the options that build on other rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "compiler/vusko_options.h"
#include "support/scr.h"
#include "support/ui_options.h"

namespace {

using Strings = std::vector<std::string>;

const ui_OptDescr_t* Rows()
{
    return vusko_OptDescrs;
}

bool IsSection(const ui_OptDescr_t& row)
{
    return strcmp(row.name, "#") == 0;
}

bool IsRoutineKind(char kind)
{
    return kind == '=' || kind == 'S' || kind == 'I';
}

bool IsJoinedKind(char kind)
{
    return kind == 'i' || kind == 'I';
}

// The row that the option parser gives the word to, by its matching rules; -1 for none.
int FindRow(const char* word)
{
    for (int i = 0; i < VUSKO_OPT_DESCRS_COUNT; i++) {
        const ui_OptDescr_t& row = Rows()[i];
        if (IsSection(row)) continue;
        size_t len = strlen(row.name);
        if (strncmp(word, row.name, len) != 0) continue;
        if (IsJoinedKind(row.kind) || word[len] == '\0') return i;
    }
    return -1;
}

// The exact (no-argument) row of this name; -1 for none.
int FindExactRow(const char* name)
{
    for (int i = 0; i < VUSKO_OPT_DESCRS_COUNT; i++)
        if (Rows()[i].kind == '-' && strcmp(Rows()[i].name, name) == 0) return i;
    return -1;
}

Strings SplitItems(const char* list)
{
    Strings items;
    std::string cur;
    for (const char* p = list;; p++) {
        if (*p == ',' || *p == '\0') {
            items.push_back(cur);
            cur.clear();
            if (*p == '\0') break;
        } else {
            cur += *p;
        }
    }
    return items;
}

bool IsIntText(const std::string& s)
{
    size_t i = 0;
    bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    if (hex) i = 2;
    if (i == s.size()) return false;
    for (; i < s.size(); i++)
        if (!(hex ? isxdigit((unsigned char)s[i]) : isdigit((unsigned char)s[i]))) return false;
    return true;
}

// ---- Shape
// ---------------------------------------------------------------------------------------

struct SectionCase {
    char group;
    int rows;
};

// In table order; the environment section closes the table with no rows of its own.
const SectionCase kSections[] = {
    {'1', 7},   {'1', 42}, {'1', 67}, {'1', 38}, {'1', 2},  {'1', 39},  {'1', 31}, {'2', 14},
    {'2', 24},  {'2', 3},  {'1', 17}, {'1', 26}, {'1', 65}, {'2', 120}, {'2', 25}, {'3', 3},
    {'3', 200}, {'3', 1},  {'W', 4},  {'W', 3},  {'W', 21}, {'E', 0},
};

TEST(CompilerOptionTable, SectionsAndKindCounts)
{
    std::map<char, int> kinds;
    std::vector<int> perSection;
    std::vector<char> groups;
    ASSERT_TRUE(IsSection(Rows()[0])) << "the table starts with a section";
    for (int i = 0; i < VUSKO_OPT_DESCRS_COUNT; i++) {
        const ui_OptDescr_t& row = Rows()[i];
        SCOPED_TRACE(std::to_string(i) + " " + row.name);
        if (IsSection(row)) {
            EXPECT_EQ(row.kind, 0);
            EXPECT_EQ(row.action.list, nullptr);
            ASSERT_NE(row.help, nullptr);
            EXPECT_GT(strlen(row.help), 0u);
            EXPECT_EQ(strchr(row.help, '|'), nullptr) << "a title has no placeholder";
            groups.push_back(row.group);
            perSection.push_back(0);
            continue;
        }
        kinds[row.kind]++;
        perSection.back()++;
    }
    EXPECT_EQ(kinds['-'], 620);
    EXPECT_EQ(kinds['i'], 98);
    EXPECT_EQ(kinds['s'], 19);
    EXPECT_EQ(kinds['S'], 4);
    EXPECT_EQ(kinds['I'], 11);
    EXPECT_EQ(kinds['='], 0);
    EXPECT_EQ(kinds.size(), 6u) << "no other kind";
    ASSERT_EQ(groups.size(), std::size(kSections));
    for (size_t s = 0; s < groups.size(); s++) {
        SCOPED_TRACE("section " + std::to_string(s + 1));
        EXPECT_EQ(groups[s], kSections[s].group);
        EXPECT_EQ(perSection[s], kSections[s].rows);
    }
}

// Every row's action list or routine is one the parser can carry out without a fault: known
// letters, a value for every item that needs one, integers where integers go, and "E:" words that
// some row takes without needing an argument it cannot have.
TEST(CompilerOptionTable, ActionListsAreWellFormed)
{
    for (int i = 0; i < VUSKO_OPT_DESCRS_COUNT; i++) {
        const ui_OptDescr_t& row = Rows()[i];
        if (IsSection(row)) continue;
        SCOPED_TRACE(std::to_string(i) + " " + row.name + " [" + row.kind + "]");
        ASSERT_NE(strchr("-sSiI", row.kind), nullptr);
        EXPECT_GT(strlen(row.name), 1u);
        EXPECT_EQ(row.name[0], '-');
        if (IsRoutineKind(row.kind)) {
            EXPECT_NE(row.action.routine, nullptr);
            continue;
        }
        ASSERT_NE(row.action.list, nullptr);
        ASSERT_LT(strlen(row.action.list), 2048u) << "the parser's copy buffer";
        bool hasArg = row.kind == 's' || row.kind == 'i';
        Strings items = SplitItems(row.action.list);
        if (items.size() == 1 && items[0] == "-") continue;
        for (const std::string& item : items) {
            SCOPED_TRACE(item);
            ASSERT_GE(item.size(), 3u);
            ASSERT_EQ(item[1], ':');
            char letter = item[0];
            std::string rest = item.substr(2);
            ASSERT_NE(strchr("bsifSILDE", letter), nullptr) << "letter";
            if (letter == 'b') {
                EXPECT_TRUE(rest[0] == '+' || rest[0] == '-');
                EXPECT_GT(rest.size(), 1u);
                EXPECT_EQ(rest.find('='), std::string::npos);
                continue;
            }
            if (letter == 'E') {
                int target = FindRow(rest.c_str());
                ASSERT_GE(target, 0) << "no row takes " << rest;
                EXPECT_NE(target, i) << "a row that re-parses itself";
                const ui_OptDescr_t& t = Rows()[target];
                EXPECT_TRUE(t.kind == '-' || (IsJoinedKind(t.kind) && rest.size() > strlen(t.name)))
                    << "re-parsed words carry no separate argument";
                continue;
            }
            size_t eq = rest.find('=');
            std::string name = rest.substr(0, eq);
            EXPECT_FALSE(name.empty());
            if (eq == std::string::npos) {
                // The argument is the value; only 'D' stands without one (it adds the word).
                EXPECT_TRUE(hasArg || letter == 'D') << "item needs the option's argument";
            } else {
                std::string value = rest.substr(eq + 1);
                EXPECT_FALSE(value.empty());
                EXPECT_NE(letter, 'D');
                if (letter == 'i' || letter == 'I') {
                    EXPECT_TRUE(IsIntText(value)) << value;
                }
                if (letter == 'f') {
                    EXPECT_TRUE(isdigit((unsigned char)value[0])) << value;
                }
            }
        }
    }
}

// A row reached by no word is a lost option.  The only ones are forms an earlier row takes with
// the same meaning ("-ffixed-line-length-none" is added by the joined row as typed) or the GCC
// spellings listed again among the ignored options after the front-end sections handled them.
TEST(CompilerOptionTable, EveryFormIsReachable)
{
    const std::set<std::string> taken = {
        "-ffixed-line-length-none",     "-ffree-line-length-none",   "-fbuilding-libgcc",
        "-fdiagnostics-show-location=", "-fdiagnostics-show-option", "-fno-diagnostics-show-option",
        "-fsecond-underscore",          "-fno-second-underscore",
    };
    std::set<std::string> shadowed;
    for (int i = 0; i < VUSKO_OPT_DESCRS_COUNT; i++) {
        const ui_OptDescr_t& row = Rows()[i];
        if (IsSection(row)) continue;
        SCOPED_TRACE(std::to_string(i) + " " + row.name);
        // A joined row is reached by its name plus a non-empty rest, the others by their name.
        std::string word = std::string(row.name) + (IsJoinedKind(row.kind) ? "x" : "");
        int taker = FindRow(word.c_str());
        ASSERT_GE(taker, 0);
        if (taker == i) continue;
        shadowed.insert(row.name);
        const ui_OptDescr_t& t = Rows()[taker];
        EXPECT_LT(taker, i);
        if (t.kind == 'i' && strcmp(t.name, row.name) != 0) {
            EXPECT_STREQ(t.action.list, row.action.list) << "taken by " << t.name << " differently";
        }
        EXPECT_TRUE(row.group == '-' || strcmp(t.action.list, row.action.list) == 0)
            << "an unreachable row is not printed";
    }
    EXPECT_EQ(shadowed, taken);

    // The pairs sharing a name: the exact or separate form first.
    const char* pairs[][2] = {{"-I", "s"},  {"-D", "S"},  {"-U", "S"}, {"-MT", "s"},
                              {"-MQ", "s"}, {"-MF", "s"}, {"-o", "s"}, {"-x", "S"},
                              {"-F", "s"},  {"-w", "-"},  {"-W", "-"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p[0]);
        int first = -1, joined = -1;
        for (int i = 0; i < VUSKO_OPT_DESCRS_COUNT; i++) {
            if (strcmp(Rows()[i].name, p[0]) != 0) continue;
            if (IsJoinedKind(Rows()[i].kind))
                joined = i;
            else if (Rows()[i].kind == p[1][0])
                first = i;
        }
        ASSERT_GE(first, 0);
        ASSERT_GE(joined, 0);
        EXPECT_LT(first, joined);
    }
}

// A printed row carries a placeholder (ASCII, empty for options without an argument) and a
// description; rows of group '-' have no text.
TEST(CompilerOptionTable, HelpTexts)
{
    int printed = 0;
    for (int i = 0; i < VUSKO_OPT_DESCRS_COUNT; i++) {
        const ui_OptDescr_t& row = Rows()[i];
        if (IsSection(row)) continue;
        SCOPED_TRACE(std::to_string(i) + " " + row.name);
        if (row.group == '-') {
            EXPECT_EQ(row.help, nullptr);
            continue;
        }
        printed++;
        ASSERT_NE(row.help, nullptr);
        const char* bar = strchr(row.help, '|');
        std::string placeholder = bar ? std::string(row.help, bar) : "";
        std::string description = bar ? bar + 1 : row.help;
        EXPECT_FALSE(description.empty());
        for (char c : placeholder)
            EXPECT_LT((unsigned char)c, 0x80u) << "placeholder " << placeholder;
        if (row.kind != '-') {
            EXPECT_NE(placeholder.find('<'), std::string::npos) << placeholder;
        }
        // The row belongs to the help group of its section.
        int s = i;
        while (!IsSection(Rows()[s]))
            s--;
        EXPECT_EQ(row.group, Rows()[s].group);
    }
    EXPECT_GT(printed, 400);
}

// ---- Rows as the users rely on them ------------------------------------------------------------

struct RowCase {
    const char* name;
    char kind;
    const char* action; // null for a routine row
    ui_OptParser_t routine;
};

TEST(CompilerOptionTable, SpotRows)
{
    const RowCase cases[] = {
        {"-std=", 'i', "D:fe.dialect_options_list", nullptr},
        {"--ansi", '-', "E:-ansi", nullptr},
        {"-gcc-version", 'S', nullptr, vusko_ParseGCCVersion},
        {"-fopenmp", '-', "D:fe.ffe.user_options,b:+omp,b:-array_padding,E:-fno-memopt", nullptr},
        {"-fasynchronous-unwind-tables", '-', "E:-funwind-tables,b:+async_unwind", nullptr},
        {"-ftemplate-depth-", 'i', "i:fe.tune.template_depth", nullptr},
        {"-fconstexpr-loop-limit=", 'i', "-", nullptr},
        {"-fno-strict-f77", '-', "b:+not_strict_f77", nullptr},
        {"-fdec-math", '-', "D:fe.ffe.user_options", nullptr},
        {"-fmax-stack-var-size=", 'i', "D:fe.ffe.user_options,b:+have_max_stack_var_size", nullptr},
        {"-fstrict-loop-counter", '-', "S:fe.ffe.user_options=-wqm-new-do-loop", nullptr},
        {"-fshort-enums", '-', "b:+fe.qvt.short_enums", nullptr},
        {"-I", 's', "S:fe.include_list_I,D:fe.ffe.user_options", nullptr},
        {"-D", 'S', nullptr, vusko_ParseDU},
        {"-U", 'I', nullptr, vusko_ParseDU},
        {"-MM", '-',
         "b:+frontend_only,b:+preprocess,b:+make_depends_no_compile,b:+make_depends_omit_system",
         nullptr},
        {"-MQ", 'i', "s:make_depends_target,b:+make_depends_target_quoted", nullptr},
        {"-nostdinc++", '-', "b:+fe.no_cpluslus_std_include_path", nullptr},
        {"-fwide-exec-charset=", 'I', nullptr, vusko_ParseWideExecCharset},
        {"-J", 'i', "D:fe.ffe.user_options", nullptr},
        {"-cpp", '-', "-", nullptr},
        {"-fno-builtin-", 'i', "S:no_builtin_list", nullptr},
        {"-fpie", '-', "b:+pic,b:+pie,b:-pic_pie_BIG", nullptr},
        {"-fno-pie", '-', "E:-fno-PIC", nullptr},
        {"--tempdir", 's', "s:temp_dir", nullptr},
        {"-x", 'I', nullptr, vusko_ParseX},
        {"-O1", '-', "b:+O1,s:gos_line=minimalLine,E:-fipa0,E:-fstruct-to-reg", nullptr},
        {"-O4", '-', "E:-O3,b:+O4,s:gos_line=defaultLine,b:-gos_solver", nullptr},
        {"-Ofast", '-', "E:-O3,E:-ffast-math,b:+maybe_stack_arrays", nullptr},
        {"-O0", '-', "-", nullptr},
        {"-Og", '-', "E:-O0", nullptr},
        {"-O", '-', "E:-O2", nullptr},
        {"-Osize", '-', "E:-O2", nullptr},
        {"-fprofile-generate-kernel", '-',
         "b:+gen_profile,b:+kgen_profile,b:+prof_atomic_add,b:+prof_kernel_add", nullptr},
        {"-fprofile-subst=", 'I', nullptr, vusko_ParseProfileSubst},
        {"-fprofile-skip-proc=", 'i', "L:prof_skip_proc", nullptr},
        {"--set-sysfs-dir", 's', "s:sysfs_dir", nullptr},
        {"--output-pch=", 'i', "b:+precompiled_header,s:precompiled_header_file", nullptr},
        {"--fwhole-shared", '-', "E:-fwhole,b:+whole_shared", nullptr},
        {"-mallow-inconcistent-m-contrsraint", '-', "b:+allow_inconcistent_m_contrsraint", nullptr},
        {"-mno-integer-ldd-std", '-', "b:+no_integer_ldd_std", nullptr},
        {"-mvis", '-', "b:+vis,b:+il_inline", nullptr},
        {"-mno-vis", '-', "b:-vis,b:-il_inline", nullptr},
        {"-g0", '-', "b:-debug,b:-gline", nullptr},
        {"--help-raw=", 'i', "b:+help,b:+help_raw,s:help_one", nullptr},
        {"-fno-ident", '-', "b:+cgkmdes_omit_ident", nullptr},
        {"-ftls-model=", 'I', nullptr, vusko_ParseTlsModel},
        {"-falign-jumps=", 'i', "b:+align_jumps,b:+cgkmdes_print_wi_offset,i:align_jumps_value",
         nullptr},
        {"-fno-align-jumps", '-', "b:-align_jumps,b:-cgkmdes_print_wi_offset", nullptr},
        {"-fno-devirtualize", '-', "b:-ipo_unvirt,b:-ipo_unptr,b:-ipo_typeunptr,b:-ipo_profunptr",
         nullptr},
        {"-finline-atomics", '-', "b:-forbid_inline_atomic", nullptr},
        {"-fno-inline-atomics", '-', "b:+forbid_inline_atomic", nullptr},
        {"-fblack-hole=", 'i', "b:+use_black_hole,b:+black_hole_with_prob,f:black_hole_threshold",
         nullptr},
        {"-fno-vect", '-',
         "S:exclude_opt_list=LPO_MAW,S:exclude_opt_list=LPO_VECT,S:exclude_opt_list=VECT_ALIGNOPT",
         nullptr},
        {"-fipa0", '-',
         "b:-ipa_analysis,E:-fno-ipa-align,E:-fno-ipa-ptrs,E:-fno-ipa-attrs,E:-fno-canon-calls,"
         "E:-fno-ipo-cprop",
         nullptr},
        {"-fno-struct-reorg", '-',
         "b:-structpeel,b:-sarr2arrs,b:-structsplit,b:-glob_struct_decomp", nullptr},
        {"-fno-strict-overflow", '-', "b:+no_strict_overflow", nullptr},
        {"-finline-level=", 'i', "f:inline_level", nullptr},
        {"-frestrict-disable=", 'i', "L:restrict_skip_proc", nullptr},
        {"-fpar-numa=", 'i', "b:+par_numa,i:distr_mem_node_num", nullptr},
        {"-fno-math-errno", '-', "b:+ignore_errno", nullptr},
        {"-fno-cx-fortran-rules", '-',
         "b:-cx_fortran_rules.option_on,b:+cx_fortran_rules.option_off", nullptr},
        {"-ffinite-math-only", '-',
         "b:+no_infs_nsnans,b:-signaling_nans,b:+finite_math_only_macro,D:fe.ffe.user_options",
         nullptr},
        {"-ffp-contract=", 'I', nullptr, vusko_ParseFFPContractOption},
        {"-fcopy-aggregate-memcpy", '-', "i:copy_aggregate_memcpy=0", nullptr},
        {"-fsanitize-recover=", 's', "-", nullptr},
        {"--param=", 'i', "-", nullptr},
        {"-pipe", '-', "-", nullptr},
        {"-fipo-cprop-arrays", '-', "S:deprecated_warning=-fipo-cprop-arrays", nullptr},
        {"-fdiagnostics-color=", 'I', nullptr, vusko_ParseDiagnosticsColor},
        {"-Wno-fatal-errors", '-', "b:-fe.fatal_errors", nullptr},
        {"-Werrror", '-', "D:fe.woptions_list,b:+orphan_warnings_file_line_as_errors", nullptr},
        {"-Werror", '-', "D:fe.woptions_list", nullptr},
        {"-Werror=frame-larger-than=", 'i',
         "i:frame_larger_than_size,b:+fe.warning.frame_larger_than,"
         "b:+fe.warning_as_error.frame_larger_than",
         nullptr},
        {"-w", 'i', "I:fe.qvt.suppress_warning_num_list", nullptr},
        {"-W", 'i', "D:fe.woptions_list", nullptr},
        {"-Wstack-usage=", 'i', "-", nullptr},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " [" + c.kind + "]");
        int found = -1;
        for (int i = 0; i < VUSKO_OPT_DESCRS_COUNT && found < 0; i++)
            if (strcmp(Rows()[i].name, c.name) == 0 && Rows()[i].kind == c.kind) found = i;
        ASSERT_GE(found, 0);
        const ui_OptDescr_t& row = Rows()[found];
        if (c.action) {
            EXPECT_STREQ(row.action.list, c.action);
        } else {
            EXPECT_EQ(row.action.routine, c.routine);
        }
    }
}

// An inverse row clears exactly the booleans its positive row sets and sets those it clears, and
// follows that row.
TEST(CompilerOptionTable, InverseRows)
{
    const char* inverses[] = {
        "-fno-exceptions",
        "-fno-unwind-tables",
        "-fno-rtti",
        "-fno-for-scope",
        "-fno-operator-names",
        "-fno-gnu89-inline",
        "-fno-sized-deallocation",
        "-fno-aligned-new",
        "-fno-char8_t",
        "-fno-extended-identifiers",
        "-fno-stack-arrays",
        "-fno-unconstrained-commons",
        "-fno-builtin",
        "-fno-common",
        "-fno-gos-solver",
        "-mno-asm-inline",
        "-mno-fpu",
        "-mno-integer-ldd-std",
        "-mno-app-regs",
        "-mno-vis",
        "--no-dwarf2-64bit",
        "-gno-record-gcc-switches",
        "-fno-verbose-asm",
        "-fno-ident",
        "-fno-record-gcc-switches",
        "-fno-inline-part",
        "-fno-inline-to-small-functions",
        "-fno-inline-static-functions",
        "-fno-inline-functions-called-once",
        "-fno-semantic-interposition",
        "-fno-stdlib",
        "-fno-visibility-inlines-hidden",
        "-fno-strict-aliasing",
        "-fno-ext-strict-aliasing",
        "-fno-ipa-attrs",
        "-fno-align-functions",
        "-fno-align-jumps",
        "-fno-devirtualize",
        "-fno-data-sections",
        "-fno-function-sections",
        "-fno-delete-null-pointer-checks",
        "-fno-struct-to-reg",
        "-fno-fortran-extern-commons",
        "-fno-inline-atomics",
        "-fno-loop-reverse",
        "-fno-vir",
        "-fno-gsr",
        "-fno-dce-fp",
        "-fno-int-divide-opt",
        "-fno-prefetch",
        "-fno-struct-reorg",
        "-fno-array-reorg",
        "-fno-ipo-cprop",
        "-fno-ipa-align",
        "-fno-ipa-ptrs",
        "-fno-malloc-opt",
        "-fno-strict-overflow",
        "-fno-zero-strides",
        "-fno-canon-calls",
        "-fno-associative-math",
        "-fno-math-errno",
        "-fno-signaling-nans",
        "-fno-rounding-math",
        "-fno-cx-limited-range",
        "-fno-cx-fortran-rules",
        "-Wno-fatal-errors",
        "-Wno-remarks",
    };
    EXPECT_EQ(std::size(inverses), 67u);
    const char* prefixes[][2] = {
        {"-fno-", "-f"}, {"-mno-", "-m"}, {"--no-", "--"}, {"-gno-", "-g"}, {"-Wno-", "-W"}};
    for (const char* name : inverses) {
        SCOPED_TRACE(name);
        std::string positive;
        for (const auto& p : prefixes)
            if (positive.empty() && strncmp(name, p[0], strlen(p[0])) == 0)
                positive = std::string(p[1]) + (name + strlen(p[0]));
        int inv = FindExactRow(name);
        int pos = FindExactRow(positive.c_str());
        ASSERT_GE(inv, 0);
        ASSERT_GE(pos, 0);
        EXPECT_EQ(inv, pos + 1);
        Strings expected;
        for (const std::string& item : SplitItems(Rows()[pos].action.list)) {
            ASSERT_EQ(item.compare(0, 2, "b:"), 0) << "a positive with " << item;
            expected.push_back(std::string("b:") + (item[2] == '+' ? '-' : '+') + item.substr(3));
        }
        EXPECT_EQ(SplitItems(Rows()[inv].action.list), expected);
        EXPECT_EQ(Rows()[inv].group, '-');
    }
}

// ---- Store effects through the option parser ---------------------------------------------------
// Each check runs in a child process: the store is process-wide, and the other tests of this
// program must not see the options set here.

// The words in order as the compiler reads its command line; each must be taken by a row.
void Parse(const Strings& words)
{
    std::vector<char*> argv;
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    for (char** cursor = argv.data(); *cursor; cursor++)
        ASSERT_TRUE(ui_ParseOptionByTable(&cursor)) << *cursor;
}

Strings List(const char* name)
{
    Strings out;
    for (list_Unit_r* u = scr_GetFirstListUnit(name); u; u = u->prev)
        out.push_back(scr_GetListUnitString(u));
    return out;
}

void Forget(const Strings& names)
{
    for (const std::string& n : names)
        scr_DeleteOption(n.c_str());
}

[[noreturn]] void ExitWithResult()
{
    exit(testing::Test::HasFailure() ? 1 : 0);
}

struct EffectCase {
    const char* title;
    Strings words;
    Strings on;
    Strings off;
    std::vector<std::pair<const char*, const char*>> strings;
    std::vector<std::pair<const char*, Strings>> lists;
};

void CheckEffects()
{
    const EffectCase cases[] = {
        {"-O4 is -O3 with a fixed line and no solver",
         {"-fgos-solver", "-O4"},
         {"O3", "O4", "ipa_analysis", "ipa_align", "ipo_const_prop", "inline", "inline_aggr"},
         {"gos_solver"},
         {{"gos_line", "defaultLine"}},
         {}},
        {"levels accumulate, the last line wins",
         {"-O3", "-O1"},
         {"O3", "O1"},
         {"ipa_analysis", "ipo_const_prop"},
         {{"gos_line", "minimalLine"}},
         {}},
        {"-Os is -O2", {"-Os"}, {"O2", "size_saving_mode"}, {}, {{"gos_line", "O2Line"}}, {}},
        {"-Ofast adds fast math",
         {"-Ofast"},
         {"O3", "maybe_stack_arrays", "gen_fma", "qvt.macro.fast_math", "ignore_zero_sign",
          "no_infs_nsnans", "cx_limited_range", "associative_math"},
         {"signaling_nans", "rounding_math"},
         {},
         {}},
        {"-fno-vect switches three names off",
         {"-fno-vect", "-fno-loop-ivrm"},
         {},
         {},
         {},
         {{"exclude_opt_list",
           {"LPO_MAW", "LPO_VECT", "VECT_ALIGNOPT", "LPO_INDVARSRM", "LPO_PINDVARSRM"}}}},
        {"inverse after positive",
         {"-fexceptions", "-fno-exceptions", "-mvis", "-mno-vis"},
         {"exceptions.option_off"},
         {"exceptions.option_on", "vis", "il_inline"},
         {},
         {}},
        {"freestanding reaches the warnings through the catch-all -W row",
         {"-ffreestanding"},
         {"qvt.macro.freestanding", "no_use_memcpy", "no_use_memset"},
         {"std_name_libs", "use_builtin", "malloc_opt"},
         {},
         {{"fe.woptions_list", {"-Wno-main", "-Wno-builtin-functions-redefined"}}}},
        {"words added as typed, separate arguments after their option",
         {"-std=c99", "-I", "inc", "-Iinc2", "-fdec"},
         {},
         {},
         {},
         {{"fe.dialect_options_list", {"-std=c99"}},
          {"fe.include_list_I", {"inc", "inc2"}},
          {"fe.ffe.user_options", {"-I", "inc", "-Iinc2", "-fdec"}}}},
        {"separate and joined forms store alike",
         {"-MT", "t1", "-MQt2", "-MF", "deps.d", "-oout.s"},
         {"make_depends_target_quoted"},
         {},
         {{"make_depends_target", "t2"},
          {"make_depends_filename", "deps.d"},
          {"output_file", "out.s"}},
         {}},
        {"deprecated options are recorded for the warning",
         {"-fipo-cprop-arrays"},
         {},
         {},
         {},
         {{"deprecated_warning", {"-fipo-cprop-arrays"}}}},
        {"list arguments split at commas",
         {"-fprofile-skip-proc=main,foo", "-fno-tls-list=tv"},
         {},
         {},
         {},
         {{"prof_skip_proc", {"main", "foo"}}, {"disable_tls_list", {"tv"}}}},
        {"--coverage is both gcov options; the kernel mode switches phases off",
         {"--coverage", "-fkernel"},
         {"gnu_profile_arcs", "gnu_test_coverage", "kernel", "force_inline",
          "ral_not_use_glob_regs", "nonstd_gregs_api"},
         {"ipo_unvirt", "part_inline"},
         {},
         {{"exclude_opt_list",
           {"LPO_MAW", "LPO_VECT", "VECT_ALIGNOPT", "MCO_PEELING", "MCO_NESTING"}}}},
        {"ignored GCC options change nothing",
         {"-fomit-frame-pointer", "-fno-tree-vectorize", "--param", "x=1", "-flto=4", "-pipe"},
         {},
         {},
         {},
         {}},
    };
    ui_SetOptionsTable(vusko_OptDescrs, VUSKO_OPT_DESCRS_COUNT);
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.title);
        Strings keys = c.on;
        keys.insert(keys.end(), c.off.begin(), c.off.end());
        for (const auto& s : c.strings)
            keys.push_back(s.first);
        for (const auto& l : c.lists)
            keys.push_back(l.first);
        Forget(keys);
        Forget({"fe.woptions_list", "fe.ffe.user_options", "exclude_opt_list"});
        Parse(c.words);
        for (const std::string& k : c.on)
            EXPECT_EQ(scr_GetBoolOptionWithDefault(k.c_str(), 0), 1u) << k;
        for (const std::string& k : c.off)
            EXPECT_EQ(scr_GetBoolOptionWithDefault(k.c_str(), 1), 0u) << k;
        for (const auto& s : c.strings)
            EXPECT_STREQ(scr_GetStringOption(s.first), s.second) << s.first;
        for (const auto& l : c.lists)
            EXPECT_EQ(List(l.first), l.second) << l.first;
    }
}

TEST(CompilerOptionParse, Effects)
{
    EXPECT_EXIT(
        {
            CheckEffects();
            ExitWithResult();
        },
        testing::ExitedWithCode(0), "");
}

void CheckNumbers()
{
    ui_SetOptionsTable(vusko_OptDescrs, VUSKO_OPT_DESCRS_COUNT);
    Forget({"copy_aggregate_memcpy", "black_hole_threshold", "fe.tune.template_depth",
            "sle_optim_level", "fe.qvt.suppress_warning_num_list"});
    Parse({"-fcopy-aggregate-memcpy", "-ftemplate-depth=0x1F", "-fblack-hole=0.25", "-ffast",
           "-w175", "-w0x10"});
    EXPECT_EQ(scr_GetIntOption("copy_aggregate_memcpy"), 0);
    EXPECT_EQ(scr_GetIntOption("fe.tune.template_depth"), 31);
    EXPECT_EQ(scr_GetIntOption("sle_optim_level"), 4);
    EXPECT_DOUBLE_EQ(scr_GetFloatOption("black_hole_threshold"), 0.25);
    std::vector<long> nums;
    for (list_Unit_r* u = scr_GetFirstListUnit("fe.qvt.suppress_warning_num_list"); u; u = u->prev)
        nums.push_back(scr_GetListUnitInt(u));
    EXPECT_EQ(nums, (std::vector<long>{175, 16}));
    Parse({"-fcopy-aggregate-memcpy=64"});
    EXPECT_EQ(scr_GetIntOption("copy_aggregate_memcpy"), 64);
}

TEST(CompilerOptionParse, NumbersFromArguments)
{
    EXPECT_EXIT(
        {
            CheckNumbers();
            ExitWithResult();
        },
        testing::ExitedWithCode(0), "");
}

// Every row carried out by an action list parses without an error, with a plain argument where it
// takes one: the whole vocabulary, every "E:" chain included.
void ParseEveryActionRow()
{
    ui_SetOptionsTable(vusko_OptDescrs, VUSKO_OPT_DESCRS_COUNT);
    for (int i = 0; i < VUSKO_OPT_DESCRS_COUNT; i++) {
        const ui_OptDescr_t& row = vusko_OptDescrs[i];
        if (IsSection(row) || IsRoutineKind(row.kind)) continue;
        SCOPED_TRACE(row.name);
        if (row.kind == 'i')
            Parse({std::string(row.name) + "1"});
        else if (row.kind == 's')
            Parse({row.name, "1"});
        else
            Parse({row.name});
    }
}

TEST(CompilerOptionParse, EveryActionRowParses)
{
    EXPECT_EXIT(
        {
            ParseEveryActionRow();
            ExitWithResult();
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
