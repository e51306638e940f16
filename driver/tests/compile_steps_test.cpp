// The compile steps of the built driver seen through recording stand-ins: the exact words of every
// run for each kind of input, compiler and pointer size; preprocessing and dependency output;
// where temporary files live and that they go; interruption; failing and crashing children;
// profile runs; and the usage errors in English and Russian.
#include <iconv.h>

#include <csignal>

#include "driver/tests/driver_program.h"

namespace {

using Strings = std::vector<std::string>;

// A pattern matches a text when its pieces between "..." occur in order, the first at the start
// and the last at the end (unless the pattern begins or ends with "...").
bool Matches(const std::string& pattern, const std::string& text)
{
    size_t at = 0, from = 0;
    for (bool first = true;; first = false) {
        size_t dots = pattern.find("...", from);
        std::string piece = pattern.substr(from, dots == std::string::npos ? dots : dots - from);
        if (dots == std::string::npos)
            return text.size() >= at + piece.size() &&
                   text.compare(text.size() - piece.size(), piece.size(), piece) == 0 &&
                   (!first || text.size() == piece.size());
        size_t found = first ? (text.compare(0, piece.size(), piece) == 0 ? 0 : std::string::npos)
                             : text.find(piece, at);
        if (found == std::string::npos) return false;
        at = found + piece.size();
        from = dots + 3;
    }
}

void ExpectLines(const Strings& got, const Strings& expected, const char* what)
{
    bool same = got.size() == expected.size();
    for (size_t i = 0; same && i < got.size(); i++)
        same = Matches(expected[i], got[i]);
    if (same) return;
    std::string text;
    for (const std::string& line : got)
        text += "  " + line + "\n";
    ADD_FAILURE() << what << " differ; got:\n" << text;
}

std::string ToKoi8(const std::string& utf8)
{
    iconv_t cd = iconv_open("KOI8-R", "UTF-8");
    if (cd == (iconv_t)-1) {
        ADD_FAILURE() << "no KOI8-R conversion";
        return utf8;
    }
    std::string in = utf8, out(utf8.size(), '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t left = in.size(), room = out.size();
    if (iconv(cd, &src, &left, &dst, &room) == (size_t)-1) ADD_FAILURE() << "cannot convert";
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

class CompileSteps : public DriverProgram {
protected:
    // A compiler-proper run: the program, the common words and the rest.
    static std::string Comp(const std::string& program, const std::string& rest,
                            const std::string& opt = "")
    {
        return program + Common(opt) + (rest.empty() ? "" : " " + rest);
    }
};

// ---- Compile steps -----------------------------------------------------------------------------

struct StepCase {
    const char* name;
    const char* program;
    Strings args;
    Strings runs; // numbered temporaries
    Strings files;
};

TEST_F(CompileSteps, ArgumentsOfEveryRun)
{
    const std::string aux_a = "-dumpbase a.c -auxbase-strip a.o";
    const StepCase cases[] = {
        {"C at -O0 -m64: gurvet64",
         "vyq",
         {"-c", "-m64", "a.c"},
         {Comp("gurvet64", aux_a + " a.c -o TMP1.s"), "as -64 -Atavel TMP1.s -o a.o"},
         {"a.o"}},
        {"the last of -m64 and -m32 wins",
         "vyq",
         {"-c", "-m64", "-m32", "a.c"},
         {Comp("gurvet", aux_a + " a.c -o TMP1.s"), "as -32 -Atavel TMP1.s -o a.o"},
         {"a.o"}},
        {"C at -O2 -m32: frimo",
         "vyq",
         {"-c", "-O2", "a.c"},
         {Comp("frimo", aux_a + " a.c -o TMP1.s", "-O2"), "as -32 -Atavel TMP1.s -o a.o"},
         {"a.o"}},
        {"C++ at -Os -m64: frimo64 with -O2",
         "vyq",
         {"-Os", "-m64", "-c", "a.cpp"},
         {Comp("frimo64", "-dumpbase a.cpp -auxbase-strip a.o a.cpp -o TMP1.s", "-O2"),
          "as -64 -Atavel TMP1.s -o a.o"},
         {"a.o"}},
        {"-O0 after -O2 goes back to gurvet",
         "vyq",
         {"-c", "-O2", "-O0", "-m64", "a.c"},
         {Comp("gurvet64", aux_a + " a.c -o TMP1.s"), "as -64 -Atavel TMP1.s -o a.o"},
         {"a.o"}},
        {"vyq++ compiles a .c as C++",
         "vyq++",
         {"-c", "a.c"},
         {Comp("gurvet", aux_a + " -x c++ a.c -o TMP1.s"), "as -32 -Atavel TMP1.s -o a.o"},
         {"a.o"}},
        {"vyq++ with -x c keeps it C",
         "vyq++",
         {"-c", "-O2", "-x", "c", "a.c"},
         {Comp("frimo", aux_a + " a.c -o TMP1.s", "-O2"), "as -32 -Atavel TMP1.s -o a.o"},
         {"a.o"}},
        {"vyq++ takes a .i as preprocessed C++",
         "vyq++",
         {"-c", "a.i"},
         {Comp("gurvet", "-dumpbase a.i -auxbase-strip a.o -x c++-cpp-output a.i -o TMP1.s"),
          "as -32 -Atavel TMP1.s -o a.o"},
         {"a.o"}},
        {"preprocessed C and C++ are compiled directly",
         "vyq",
         {"-c", "-m64", "a.i", "a.ii"},
         {Comp("gurvet64", "-dumpbase a.i -auxbase-strip a.o a.i -o TMP1.s"),
          Comp("gurvet64", "-dumpbase a.ii -auxbase-strip a.o a.ii -o TMP2.s"),
          "as -64 -Atavel TMP1.s -o a.o", "as -64 -Atavel TMP2.s -o a.o"},
         {"a.o"}},
        {"-x c++ applies until -x none",
         "vyq",
         {"-c", "-x", "c++", "a.c", "-x", "none", "b.c"},
         {Comp("gurvet", aux_a + " -x c++ a.c -o TMP1.s"),
          Comp("gurvet", "-dumpbase b.c -auxbase-strip b.o b.c -o TMP2.s"),
          "as -32 -Atavel TMP1.s -o a.o", "as -32 -Atavel TMP2.s -o b.o"},
         {"a.o", "b.o"}},
        {"-x c on a C++ suffix",
         "vyq",
         {"-c", "-x", "c", "a.cpp"},
         {Comp("gurvet", "-dumpbase a.cpp -auxbase-strip a.o -x c a.cpp -o TMP1.s"),
          "as -32 -Atavel TMP1.s -o a.o"},
         {"a.o"}},
        {"Fortran to preprocess at -O2 -m64: two frimo64 runs",
         "vyqfortran",
         {"-c", "-O2", "-m64", "a.F90"},
         {Comp("frimo64 -E", "--lang-fortran -dumpbase a.F90 -auxbase-strip a.o a.F90 -o TMP1.F90",
               "-O2"),
          Comp("frimo64",
               "--preprocessed-source -dumpbase a.F90 -auxbase-strip a.o -x f95 TMP1.F90 -o TMP2.s",
               "-O2"),
          "as -64 -Atavel TMP2.s -o a.o"},
         {"a.o"}},
        {"Fortran at -O0 -m64 with -nocpp: one gurvet64 run",
         "vyqfortran",
         {"-c", "-m64", "-nocpp", "a.F90"},
         {Comp("gurvet64", "-dumpbase a.F90 -auxbase-strip a.o -x f95 a.F90 -o TMP1.s"),
          "as -64 -Atavel TMP1.s -o a.o"},
         {"a.o"}},
        {"a syntax check of Fortran preprocesses into a .f90",
         "vyq",
         {"-fsyntax-only", "-O2", "a.F90"},
         {Comp("frimo -E",
               "-fsyntax-only --lang-fortran -dumpbase a.F90 -auxbase-strip a.o a.F90 -o TMP1.f90",
               "-O2"),
          Comp("frimo",
               "-fsyntax-only --preprocessed-source -dumpbase a.F90 -auxbase-strip a.o TMP1.f90",
               "-O2")},
         {}},
        {"-o names the object and the auxiliary base",
         "vyq",
         {"-c", "-o", "x.o", "a.c"},
         {Comp("gurvet", "-dumpbase a.c -auxbase-strip x.o a.c -o TMP1.s"),
          "as -32 -Atavel TMP1.s -o x.o"},
         {"x.o"}},
        {"-S with -o",
         "vyq",
         {"-S", "-m64", "-oout.s", "a.c"},
         {Comp("gurvet64", "-dumpbase a.c -auxbase-strip out.s a.c -o out.s")},
         {"out.s"}},
        {"unknown options reach the compiler proper unchanged",
         "vyq",
         {"-c", "-fno-foo", "-DX=1", "-I", "inc", "a.c"},
         {Comp("gurvet", "-fno-foo -DX=1 -I inc " + aux_a + " a.c -o TMP1.s"),
          "as -32 -Atavel TMP1.s -o a.o"},
         {"a.o"}},
        {"two sources linked",
         "vyq",
         {"-O2", "-m64", "-nostdlib", "-o", "prog", "a.c", "b.c"},
         {Comp("frimo64", aux_a + " a.c -o TMP1.s", "-O2"),
          Comp("frimo64", "-dumpbase b.c -auxbase-strip b.o b.c -o TMP2.s", "-O2"),
          "as -64 -Atavel TMP1.s -o TMP3.o", "as -64 -Atavel TMP2.s -o TMP4.o",
          "ld ... -o prog ... TMP3.o TMP4.o"},
         {"prog"}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Options options;
        options.program = c.program;
        Result r = Run(c.args, options);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ExpectLines(r.numbered, c.runs, "runs");
        EXPECT_EQ(r.files, c.files);
        EXPECT_EQ(r.tmp_left, Strings{});
    }
}

// ---- Preprocessing and dependency output -------------------------------------------------------

struct PreprocessCase {
    const char* name;
    Strings args;
    Strings runs;
    std::string out;
    std::string err;
    Strings files;
};

TEST_F(CompileSteps, PreprocessingAndDependencies)
{
    const std::string aux_a = "-dumpbase a.c -auxbase-strip a.o";
    const std::string shown = "preprocessed by gurvet\n";
    const PreprocessCase cases[] = {
        {"-E writes to standard output",
         {"-E", "a.c"},
         {Comp("gurvet -E", aux_a + " a.c")},
         shown,
         "",
         {}},
        {"-E with -o",
         {"-E", "-m64", "-O2", "-o", "a.pp", "a.cpp"},
         {Comp("frimo64 -E", "-dumpbase a.cpp -auxbase-strip a.o a.cpp -o a.pp", "-O2")},
         "",
         "",
         {"a.pp"}},
        {"-E of standard input is C",
         {"-E", "-"},
         {Comp("gurvet -E", "-dumpbase - -auxbase-strip -.o -x c -")},
         shown,
         "",
         {}},
        {"-E warns about an unused object",
         {"-E", "a.c", "foo.o"},
         {Comp("gurvet -E", aux_a + " a.c")},
         shown,
         "vyq: warning: linker input file \"foo.o\" unused because linking not done\n",
         {}},
        {"-M preprocesses",
         {"-M", "a.c"},
         {Comp("gurvet -E", "-M " + aux_a + " a.c")},
         shown,
         "",
         {}},
        {"-MM with -MT and -MF",
         {"-MM", "-MT", "t", "-MF", "a.d", "a.c"},
         {Comp("gurvet -E", "-MM -MT t -MF a.d " + aux_a + " a.c")},
         shown,
         "",
         {}},
        {"-MD -MF -MT while compiling",
         {"-c", "-MD", "-MF", "d.d", "-MT", "t", "a.c"},
         {Comp("gurvet", "-MD -MF d.d -MT t " + aux_a + " a.c -o TMP1.s"),
          "as -32 -Atavel TMP1.s -o a.o"},
         "",
         "",
         {"a.o"}},
        {"-MMD at -O2, after the other compiler options",
         {"-c", "-O2", "-MMD", "-DX", "a.c"},
         {Comp("frimo", "-DX -MMD " + aux_a + " a.c -o TMP1.s", "-O2"),
          "as -32 -Atavel TMP1.s -o a.o"},
         "",
         "",
         {"a.o"}},
        {"-Wp,-MD,deps.d",
         {"-c", "-Wp,-MD,deps.d", "a.c"},
         {Comp("gurvet", "-MD -MF deps.d " + aux_a + " a.c -o TMP1.s"),
          "as -32 -Atavel TMP1.s -o a.o"},
         "",
         "",
         {"a.o"}},
        {"-Wp,-MMD,x.d,-DY",
         {"-S", "-Wp,-MMD,x.d,-DY", "a.c"},
         {Comp("gurvet", "-MMD -MF x.d -DY " + aux_a + " a.c -o a.s")},
         "",
         "",
         {"a.s"}},
    };
    for (const PreprocessCase& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = Run(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        ExpectLines(r.numbered, c.runs, "runs");
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.files, c.files);
    }
}

// ---- Temporary files ---------------------------------------------------------------------------

struct TempCase {
    const char* name;
    const char* program;
    Strings args;
    Strings runs;
    Strings temps; // per run, the temporaries of TMPDIR that exist while it runs
    Strings files;
};

TEST_F(CompileSteps, TemporaryFilesExistWhileNeededAndGoAfterwards)
{
    const std::string all = "TMP1.s TMP2.s TMP3.o TMP4.o";
    const TempCase cases[] = {
        {"random names in TMPDIR, made before the first step",
         "vyq",
         {"-nostdlib", "-o", "prog", "a.c", "b.c"},
         {Comp("gurvet", "-dumpbase a.c -auxbase-strip a.o a.c -o TMP1.s"),
          Comp("gurvet", "-dumpbase b.c -auxbase-strip b.o b.c -o TMP2.s"),
          "as -32 -Atavel TMP1.s -o TMP3.o", "as -32 -Atavel TMP2.s -o TMP4.o", "ld ..."},
         {"gurvet: " + all, "gurvet: " + all, "as: " + all, "as: " + all, "ld: " + all},
         {"prog"}},
        {"-c keeps no object in TMPDIR",
         "vyq",
         {"-c", "a.c"},
         {Comp("gurvet", "-dumpbase a.c -auxbase-strip a.o a.c -o TMP1.s"),
          "as -32 -Atavel TMP1.s -o a.o"},
         {"gurvet: TMP1.s", "as: TMP1.s"},
         {"a.o"}},
        {"--tempdir moves them",
         "vyq",
         {"-c", "--tempdir", "sub", "a.c"},
         {Comp("gurvet", "--tempdir sub -dumpbase a.c -auxbase-strip a.o a.c -o sub/TMP1.s"),
          "as -32 -Atavel sub/TMP1.s -o a.o"},
         {"gurvet:", "as:"},
         {"a.o", "sub/"}},
        {"-save-temps: fixed names in the current directory, kept",
         "vyq",
         {"-save-temps", "-c", "a.c"},
         {Comp("gurvet", "-save-temps -dumpbase a.c -auxbase-strip a.o a.c -o a.s"),
          "as -32 -Atavel a.s -o a.o"},
         {"gurvet:", "as:"},
         {"a.o", "a.s"}},
        {"-save-temps with a link",
         "vyq",
         {"-save-temps", "-m64", "-nostdlib", "-o", "prog", "a.c", "x.S"},
         {Comp("gurvet64 -E", "-save-temps --lang-asm -dumpbase x.S -auxbase-strip x.o x.S -o x.s"),
          Comp("gurvet64", "-save-temps -dumpbase a.c -auxbase-strip a.o a.c -o a.s"),
          "as -64 -Atavel a.s -o a.o", "as -64 -Atavel x.s -o x.o", "ld ... -o prog ... a.o x.o"},
         {"gurvet64:", "gurvet64:", "as:", "as:", "ld:"},
         {"a.o", "a.s", "prog", "x.o", "x.s"}},
        {"-save-temps: the preprocessed Fortran has no fixed name and goes",
         "vyqfortran",
         {"-save-temps", "-c", "-O2", "a.F90"},
         {Comp("frimo -E",
               "-save-temps --lang-fortran -dumpbase a.F90 -auxbase-strip a.o a.F90 -o ./TMP1.F90",
               "-O2"),
          Comp("frimo",
               "-save-temps --preprocessed-source -dumpbase a.F90 -auxbase-strip a.o -x f95 "
               "./TMP1.F90 -o a.s",
               "-O2"),
          "as -32 -Atavel a.s -o a.o"},
         {"frimo:", "frimo:", "as:"},
         {"a.o", "a.s"}},
    };
    for (const TempCase& c : cases) {
        SCOPED_TRACE(c.name);
        mkdir((dir_ + "/sub").c_str(), 0755);
        Options options;
        options.program = c.program;
        Result r = Run(c.args, options);
        EXPECT_EQ(r.status, 0) << r.err;
        ExpectLines(r.numbered, c.runs, "runs");
        EXPECT_EQ(r.temps, c.temps);
        Strings files = c.files;
        if (std::find(files.begin(), files.end(), "sub/") == files.end()) files.push_back("sub/");
        std::sort(files.begin(), files.end());
        EXPECT_EQ(r.files, files);
        EXPECT_EQ(r.tmp_left, Strings{});
    }
}

// ---- Interruption ------------------------------------------------------------------------------

// The compiler signals the driver while it runs; the driver removes its temporaries and ends by
// that same signal, running nothing more.
TEST_F(CompileSteps, SignalToTheDriverRemovesTemporariesAndEndsIt)
{
    struct {
        const char* name;
        int signal;
    } signals[] = {{"INT", SIGINT}, {"TERM", SIGTERM}, {"HUP", SIGHUP}};
    for (const auto& s : signals) {
        SCOPED_TRACE(s.name);
        Options options;
        options.fail_on = "gurvet";
        std::string action = std::string("kill -") + s.name + " $PPID; exit 0";
        options.action = action.c_str();
        Result r = Run({"-nostdlib", "a.c", "b.c"}, options);
        EXPECT_EQ(r.status, 128 + s.signal);
        ExpectLines(r.numbered, {"gurvet ...a.c -o TMP1.s"}, "runs");
        EXPECT_EQ(r.temps, (Strings{"gurvet: TMP.o TMP.o TMP.s TMP1.s"}));
        EXPECT_EQ(r.tmp_left, Strings{});
        EXPECT_EQ(r.files, Strings{});
        EXPECT_EQ(r.out, "");
    }
}

// Fixed names are kept even then; a random name made under -save-temps in the current directory
// is not.
TEST_F(CompileSteps, InterruptedSaveTempsKeepsOnlyTheFixedNames)
{
    const struct {
        const char* program;
        Strings args;
        Strings runs;
        Strings files;
    } cases[] = {
        {"vyq",
         {"-save-temps", "-nostdlib", "-o", "prog", "a.c", "b.c"},
         {"gurvet ...a.c -o a.s", "gurvet ...b.c -o b.s", "as ... a.s -o a.o"},
         {"a.s", "b.s"}},
        {"vyqfortran",
         {"-save-temps", "-c", "-O2", "a.F90"},
         {"frimo -E ...a.F90 -o ./TMP1.F90", "frimo ... ./TMP1.F90 -o a.s", "as ... a.s -o a.o"},
         {"a.s"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        Options options;
        options.program = c.program;
        options.fail_on = "as";
        options.action = "kill -INT $PPID; exit 0";
        Result r = Run(c.args, options);
        EXPECT_EQ(r.status, 128 + SIGINT);
        ExpectLines(r.numbered, c.runs, "runs");
        EXPECT_EQ(r.files, c.files);
        EXPECT_EQ(r.tmp_left, Strings{});
    }
}

// ---- Failing children --------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    Strings args;
    const char* fail_on;
    const char* action;
    const char* lang; // LANG, or null for the C locale
    int status;
    Strings runs;
    std::string out;
    std::string err; // a pattern
};

TEST_F(CompileSteps, FailingStepEndsTheDriverWithItsStatus)
{
    const std::string segv = strsignal(SIGSEGV);
    const std::string killed = strsignal(SIGKILL);
    const FailureCase cases[] = {
        {"a failing compile stops before assembling, silently",
         {"-c", "a.c"},
         "gurvet",
         "exit 3",
         nullptr,
         3,
         {"gurvet ..."},
         "",
         ""},
        {"a failing assembler stops before the link",
         {"-nostdlib", "-o", "prog", "a.c"},
         "as",
         "exit 3",
         nullptr,
         3,
         {"gurvet ...", "as ..."},
         "",
         ""},
        {"a failing link",
         {"-nostdlib", "-o", "prog", "a.c"},
         "ld",
         "exit 5",
         nullptr,
         5,
         {"gurvet ...", "as ...", "ld ..."},
         "",
         ""},
        {"-v reports the return code",
         {"-v", "-c", "a.c"},
         "gurvet",
         "exit 3",
         nullptr,
         3,
         {"gurvet ..."},
         "",
         "...\n-> DIR/bin/gurvet --set-internal-dir ...\nExecution of DIR/bin/gurvet completed "
         "with "
         "error (return code 3)\n"},
        {"-v reports the assembler's return code",
         {"-v", "-m64", "-c", "a.c"},
         "as",
         "exit 7",
         nullptr,
         7,
         {"gurvet64 ...", "as ..."},
         "",
         "...\nExecution of DIR/bin/as completed with error (return code 7)\n"},
        {"-v in Russian",
         {"-v", "-c", "a.c"},
         "gurvet",
         "exit 3",
         "ru_RU.UTF-8",
         3,
         {"gurvet ..."},
         "",
         "...\nВыполнение DIR/bin/gurvet завершилось с ошибкой (код возврата 3)\n"},
        {"a crashing compiler is reported on standard output",
         {"-c", "a.c", "b.c"},
         "gurvet",
         "kill -SEGV $$",
         nullptr,
         128 + SIGSEGV,
         {"gurvet ...a.c -o TMP1.s"},
         "Execution of DIR/bin/gurvet terminated by signal \"" + segv + "\" (11)\n",
         ""},
        {"a killed assembler",
         {"-c", "-O2", "a.c"},
         "as",
         "kill -KILL $$",
         nullptr,
         128 + SIGKILL,
         {"frimo ...", "as ..."},
         "Execution of DIR/bin/as terminated by signal \"" + killed + "\" (9)\n",
         ""},
        {"a crash reported in Russian",
         {"-c", "a.c"},
         "gurvet",
         "kill -SEGV $$",
         "ru_RU.UTF-8",
         128 + SIGSEGV,
         {"gurvet ..."},
         "Выполнение DIR/bin/gurvet прервано сигналом \"" + segv + "\" (11)\n",
         ""},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Options options;
        options.fail_on = c.fail_on;
        options.action = c.action;
        if (c.lang) options.env = {"LC_ALL", std::string("LANG=") + c.lang};
        Result r = Run(c.args, options);
        EXPECT_EQ(r.status, c.status);
        ExpectLines(r.numbered, c.runs, "runs");
        EXPECT_EQ(Canon(r.out), c.out);
        EXPECT_TRUE(Matches(c.err, Canon(r.err))) << r.err;
        EXPECT_EQ(r.files, Strings{});
        EXPECT_EQ(r.tmp_left, Strings{});
    }
}

// ---- Profile runs ------------------------------------------------------------------------------

struct ProfileCase {
    const char* name;
    Strings args;
    Strings env;
    Strings make; // made before the run; a name ending in '/' is a directory
    Strings runs;
};

TEST_F(CompileSteps, ProfileOptionsAndToolRuns)
{
    const std::string aux_a = "-dumpbase a.c -auxbase-strip a.o a.c -o TMP1.s";
    const std::string as = "as -32 -Atavel TMP1.s -o a.o";
    const ProfileCase cases[] = {
        {"generate without a directory: frimo even at -O0, no tool run",
         {"-c", "-fprofile-generate", "a.c"},
         {},
         {},
         {Comp("frimo", "-fprofile-generate " + aux_a), as}},
        {"generate into a directory cleans it first",
         {"-c", "-fprofile-generate=prof", "a.c"},
         {},
         {},
         {"dranvo --vyqmsg -c -d prof", Comp("frimo", "-fprofile-generate=prof " + aux_a), as}},
        {"one clean for a step over two sources",
         {"-c", "-O2", "-fprofile-generate=prof", "a.c", "b.c"},
         {},
         {},
         {"dranvo --vyqmsg -c -d prof", Comp("frimo", "-fprofile-generate=prof " + aux_a, "-O2"),
          Comp("frimo", "-fprofile-generate=prof -dumpbase b.c -auxbase-strip b.o b.c -o TMP2.s",
               "-O2"),
          as, "as -32 -Atavel TMP2.s -o b.o"}},
        {"parallel, verbose, -m64",
         {"-v", "-m64", "-c", "-fprofile-generate-parallel=prof", "a.c"},
         {},
         {},
         {"dranvo -v --vyqmsg -c -d prof",
          Comp("frimo64", "-fprofile-generate-parallel=prof " + aux_a, "-v"),
          "as -64 -Atavel TMP1.s -o a.o"}},
        {"TUVO_PROF_DIR wins over the option's directory",
         {"-c", "-fprofile-generate=prof", "a.c"},
         {"TUVO_PROF_DIR=envdir"},
         {},
         {"dranvo --vyqmsg -c -d envdir", Comp("frimo", "-fprofile-generate=envdir " + aux_a), as}},
        {"use sums the current directory into a temporary",
         {"-c", "-O2", "-fprofile-use", "a.c"},
         {},
         {},
         {"dranvo --vyqmsg -d . -s TMP1.sum",
          Comp("frimo", "-fprofile-use=TMP1.sum -dumpbase a.c -auxbase-strip a.o a.c -o TMP2.s",
               "-O2"),
          "as -32 -Atavel TMP2.s -o a.o"}},
        {"use takes ./dranvo.sum",
         {"-c", "-O2", "-fprofile-use", "a.c"},
         {},
         {"dranvo.sum"},
         {Comp("frimo", "-fprofile-use=./dranvo.sum " + aux_a, "-O2"), as}},
        {"use takes a directory's dranvo.sum",
         {"-c", "-O2", "-fprofile-use=pdir", "a.c"},
         {},
         {"pdir/", "pdir/dranvo.sum"},
         {Comp("frimo", "-fprofile-use=pdir/dranvo.sum " + aux_a, "-O2"), as}},
        {"use sums a directory without one",
         {"-c", "-O3", "-fprofile-use=pdir/", "a.c"},
         {},
         {"pdir/"},
         {"dranvo --vyqmsg -d pdir/ -s TMP1.sum",
          Comp("frimo", "-fprofile-use=TMP1.sum -dumpbase a.c -auxbase-strip a.o a.c -o TMP2.s",
               "-O3"),
          "as -32 -Atavel TMP2.s -o a.o"}},
        {"use takes a file as it is",
         {"-c", "-O2", "-m64", "-fprofile-use=x.sum", "a.c"},
         {},
         {"x.sum"},
         {Comp("frimo64", "-fprofile-use=x.sum " + aux_a, "-O2"), "as -64 -Atavel TMP1.s -o a.o"}},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : c.make) {
            if (name.back() == '/')
                mkdir((dir_ + "/" + name).c_str(), 0755);
            else
                Write(name);
        }
        Options options;
        options.env = c.env;
        Result r = Run(c.args, options);
        EXPECT_EQ(r.status, 0) << r.err;
        ExpectLines(r.numbered, c.runs, "runs");
        EXPECT_EQ(r.tmp_left, Strings{});
    }
}

// ---- Usage errors in English and Russian -------------------------------------------------------

struct UsageCase {
    const char* name;
    Strings args;
    bool prefix;
    bool on_stdout;
    std::string en; // UTF-8; Russian-only texts come out in KOI8-R under en_US
    std::string ru; // UTF-8
};

TEST_F(CompileSteps, UsageErrorsInEveryLanguage)
{
    const UsageCase cases[] = {
        {"no arguments",
         {},
         false,
         true,
         "Usage: vyq [options] files\nRun \"vyq --help\" for more information\n",
         "Использование: vyq [опции] файлы\nДля получения подробной информации запустите \"vyq "
         "--help\"\n"},
        {"no input files",
         {"-c"},
         true,
         false,
         "vyq: error: no input files\n",
         "vyq: ошибка: не заданы входные файлы\n"},
        {"an internal option of the compiler proper",
         {"--set-internal-dir", "x", "a.c"},
         true,
         false,
         "vyq: error: unrecognized command line option \"--set-internal-dir\"\n",
         "vyq: ошибка: нераспознанная опция командной строки \"--set-internal-dir\"\n"},
        {"an internal option by its beginning",
         {"-c", "--mcpu-internal=v9", "a.c"},
         true,
         false,
         "vyq: error: unrecognized command line option \"--mcpu-internal=v9\"\n",
         "vyq: ошибка: нераспознанная опция командной строки \"--mcpu-internal=v9\"\n"},
        {"a bad -mcpu= value",
         {"-mcpu=foo", "-c", "a.c"},
         true,
         false,
         "vyq: error: incorrect argument for \"-mcpu\" switch. Valid arguments are: native,\n"
         "          v8, v9, ultrasparc, ultrasparc3, tavel, sorin, sorin+\n",
         "vyq: ошибка: неправильный аргумент опции \"-mcpu\". Допустимые значения: native,\n"
         "          v8, v9, ultrasparc, ultrasparc3, tavel, sorin, sorin+\n"},
        {"-o with two sources and -c",
         {"-c", "-o", "x.o", "a.c", "b.c"},
         true,
         false,
         "vyq: error: cannot specify -o with multiple files without linking\n",
         "vyq: ошибка: нельзя задавать -o для нескольких файлов без компоновки\n"},
        {"-o without its argument",
         {"-c", "a.c", "-o"},
         true,
         false,
         "vyq: error: missing argument for \"-o\" switch\n",
         "vyq: ошибка: отсутствует аргумент опции \"-o\"\n"},
        {"an unknown language, Russian only",
         {"-x", "foo", "a.c"},
         true,
         false,
         "vyq: error: неправильный аргумент опции \"-x\". Допустимые значения: none c\n"
         "          c-header cpp-output c++ c++-header c++-cpp-output f77 f77-cpp-input\n"
         "          f95 f95-cpp-input assembler-with-cpp assembler\n",
         "vyq: ошибка: неправильный аргумент опции \"-x\". Допустимые значения: none c\n"
         "          c-header cpp-output c++ c++-header c++-cpp-output f77 f77-cpp-input\n"
         "          f95 f95-cpp-input assembler-with-cpp assembler\n"},
        {"profile generation with use, Russian only",
         {"-c", "-O2", "-fprofile-generate", "-fprofile-use", "a.c"},
         true,
         false,
         "vyq: error: опции -fprofile-generate и -fprofile-use нельзя задавать\n"
         "          одновременно\n",
         "vyq: ошибка: опции -fprofile-generate и -fprofile-use нельзя задавать\n"
         "          одновременно\n"},
    };
    struct {
        const char* lang;
        bool russian;
        bool koi8;
    } langs[] = {{"en_US", false, true},
                 {"C", false, false},
                 {"ru_RU.UTF-8", true, false},
                 {"ru_RU.KOI8-R", true, true}};
    for (const UsageCase& c : cases) {
        for (const auto& l : langs) {
            SCOPED_TRACE(std::string(c.name) + " in " + l.lang);
            std::string text = l.russian ? c.ru : c.en;
            if (l.koi8) text = ToKoi8(text);
            Options options;
            options.prefix = c.prefix;
            options.env = {"LC_ALL", std::string("LANG=") + l.lang};
            Result r = Run(c.args, options);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, c.on_stdout ? text : "");
            EXPECT_EQ(r.err, c.on_stdout ? "" : text);
            EXPECT_EQ(r.runs, Strings{});
            EXPECT_EQ(r.files, Strings{});
        }
    }
}

} // namespace
