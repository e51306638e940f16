// A fixture for the tests of the front end's run: a clean options store for every case, the -W
// tags started, and the argument vector, the list options and the verbose output as strings.
#ifndef VYQ_QVT_CONTROL_TESTS_QVT_RUN_FIXTURE_H
#define VYQ_QVT_CONTROL_TESTS_QVT_RUN_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "compiler/vusko_options.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/control/qvt_deps.h"
#include "qvt/control/qvt_run.h"
#include "support/scr.h"
#include "support/tests/ui_test_state.h"
#include "support/ui_message.h"
#include "support/ui_real.h"

namespace qvt_run_test {

using Strings = std::vector<std::string>;

// Every key the run reads or writes.
inline const char* const kRunKeys[] = {"fe.lang.c",
                                       "fe.lang.cxx",
                                       "fe.lang.fortran",
                                       "fe.dialect_options_list",
                                       "fe.iso_mode",
                                       "fe.dialect.c89",
                                       "fe.dialect.c99",
                                       "fe.dialect.c11",
                                       "fe.dialect.c18",
                                       "fe.dialect.cxx03",
                                       "fe.dialect.cxx11",
                                       "fe.dialect.cxx14",
                                       "fe.dialect.cxx17",
                                       "fe.dialect.cxx20",
                                       "fe.forbid_eol_comments",
                                       "qvt.macro.support_char8_t",
                                       "check.parse_dialect_options_done",
                                       "fe.ffe.dialect",
                                       "fe.ffe.dialect_options",
                                       "qvt.dialect_options",
                                       "qvt.woption_list",
                                       "ffe.woption_list",
                                       "fe.woptions_list",
                                       "qvt.predefine_list",
                                       "qvt.include_options",
                                       "tmp.list",
                                       "fe.tune.char8_t.option_on",
                                       "fe.tune.char8_t.option_off",
                                       "fe.tune.aligned_new.option_on",
                                       "fe.tune.aligned_new.option_off",
                                       "fe.tune.unsigned_chars",
                                       "fe.tune.trigraphs",
                                       "fe.tune.cpp_traditional",
                                       "fe.tune.template_depth",
                                       "fe.qvt.preprocessor_for_fortran",
                                       "preprocess",
                                       "make_depends_no_compile",
                                       "make_depends_omit_system",
                                       "make_depends_to_file",
                                       "make_depends_filename",
                                       "make_depends_target",
                                       "make_depends_target_quoted",
                                       "make_depends_phony",
                                       "make_depends_append",
                                       "make_depends_omit_filename",
                                       "fe.cpp.dump_macros",
                                       "fe.cpp.list",
                                       "fe.cpp.no_line",
                                       "fe.cpp.save_comments",
                                       "fe.cpp.keep_include",
                                       "syntax_only",
                                       "fe.input_charset",
                                       "fe.exec_charset",
                                       "fe.qvt.honest_utf8",
                                       "fe.qvt.ushort_wchar",
                                       "fe.qvt.short_enums",
                                       "fe.no_warnings",
                                       "fe.remarks",
                                       "fe.no_cmdline_warnings",
                                       "fe.define_undefine_list",
                                       "fe.include_list_iquote",
                                       "fe.include_list_I",
                                       "fe.include_list_isystem",
                                       "fe.include_list_idirafter",
                                       "fe.no_std_include_path",
                                       "fe.no_cpluslus_std_include_path",
                                       "fe.qvt.verbose_include_paths",
                                       "fe.preinclude_list",
                                       "fe.preinclude_macro_list",
                                       "fe.qvt.verbose_include_duplicate_sys_nonsys",
                                       "fe.print_h_files",
                                       "fe.qvt.disable_eol_comments",
                                       "output_file",
                                       "fe.no_wrap_diagnostics",
                                       "rounding_math",
                                       "fe.qvt.extra_options",
                                       "lang_src_file",
                                       "fe.verbose_run_fe",
                                       "fe.no_predefined_macros",
                                       "fe.macro.asm",
                                       "any_O",
                                       "pic_pie_BIG",
                                       "pie",
                                       "cpu_internal",
                                       "pthreads",
                                       "omp",
                                       "auxbase_strip",
                                       "dumpbase",
                                       "precompiled_header",
                                       "precompiled_header_file"};

// lang: 'c', 'x' (C++), 'f' (Fortran) or 'n' (none of them: another language preprocessed).
inline void Language(char lang)
{
    scr_SetBoolOption("fe.lang.c", lang == 'c');
    scr_SetBoolOption("fe.lang.cxx", lang == 'x');
    scr_SetBoolOption("fe.lang.fortran", lang == 'f');
}

class RunFixture : public UiMessageTest {
protected:
    void SetUp() override
    {
        UiMessageTest::SetUp();
        Clear();
        saved_pic_ = vusko_BoolOptions[VUSKO_BOOL_OPTION_PIC];
        saved_gcc_version_ = ui_GetGCCVersion();
        vusko_BoolOptions[VUSKO_BOOL_OPTION_PIC] = 0;
        ui_InitWTags();
        ui_SetInternalDir("/opt/vyq");
        ui_SetSysFSDir("");
        for (const char* v : {"CPATH", "C_INCLUDE_PATH", "CPLUS_INCLUDE_PATH"}) {
            unsetenv(v);
        }
    }
    void TearDown() override
    {
        ui_FinishWTags();
        Clear();
        vusko_BoolOptions[VUSKO_BOOL_OPTION_PIC] = saved_pic_;
        // The process-wide compatibility version, given back in its option's form ("930").
        std::string version;
        for (const char* c = saved_gcc_version_; *c != '\0'; c++) {
            if (*c != '.') {
                version += *c;
            }
        }
        ui_SetGCCVersion("-gcc-version", version.c_str());
        UiMessageTest::TearDown();
    }

    static void Clear()
    {
        for (const char* key : kRunKeys) {
            scr_DeleteOption(key);
        }
        qvt_Makedep = 0;
        qvt_MakedepOmitSystem = 0;
    }

    static Strings List(const char* name)
    {
        Strings out;
        for (list_Unit_r* u = scr_GetFirstListUnit(name); u != nullptr; u = u->prev) {
            out.push_back(scr_GetListUnitString(u));
        }
        return out;
    }

    static Strings Vector()
    {
        qvt_ArgVector_r args;
        qvt_BuildFrontEndArgs(&args);
        Strings out(args.items, args.items + args.count);
        EXPECT_EQ(args.items[args.count], nullptr);
        qvt_FreeFrontEndArgs(&args);
        return out;
    }

    // The vector without the -W options and the predefined macros (checked on their own).
    static Strings Skeleton(const Strings& v)
    {
        Strings woptions = List("qvt.woption_list");
        Strings out;
        size_t w = 0;
        for (size_t i = 0; i < v.size(); i++) {
            if (w < woptions.size() && v[i] == woptions[w]) {
                w++;
                continue;
            }
            if (v[i] == "--define_macro" && i + 1 < v.size() && IsPredefined(v[i + 1])) {
                i++;
                continue;
            }
            out.push_back(v[i]);
        }
        EXPECT_EQ(w, woptions.size());
        return out;
    }

    static bool IsPredefined(const std::string& text)
    {
        for (const std::string& p : List("qvt.predefine_list")) {
            if (p == text) {
                return true;
            }
        }
        return false;
    }

private:
    int saved_pic_ = 0;
    const char* saved_gcc_version_ = "9.3.0";
};

// Whether the items occur in v one after another.
inline bool HasRun(const Strings& v, const Strings& items)
{
    for (size_t i = 0; i + items.size() <= v.size(); i++) {
        if (std::equal(items.begin(), items.end(), v.begin() + i)) {
            return true;
        }
    }
    return false;
}

inline bool Has(const Strings& v, const std::string& item)
{
    return HasRun(v, {item});
}

// What a statement writes to stderr.
template <typename F>
std::string CaptureStderr(F f)
{
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

} // namespace qvt_run_test

#endif
