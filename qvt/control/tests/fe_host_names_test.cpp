// Tests of the host environment's search paths and file names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/control/tests/fe_diag_fixture.h"

namespace {

using fe_diag_test::FeDiag;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

class HostNames : public FeDiag {
protected:
    void SetUp() override
    {
        FeDiag::SetUp();
        host_envir_early_init();
        current_directory_name = "/work/dir";
    }
};

TEST_F(HostNames, NormalisesDotsDotDotsAndRepeatedSlashes)
{
    struct {
        const char* name;
        const char* normalized;
    } cases[] = {
        {"/usr//include/./sys/../", "/usr/include"},
        {"/usr/include", "/usr/include"},
        {"///a/./b//c/..", "/a/b"},
        {"/a/../..", "/"},
        {"x/./y", "/work/dir/x/y"},
        {"../y", "/work/y"},
        {"/каталог/./файлы/", "/каталог/файлы"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(normalize_file_name(c.name), c.normalized) << c.name;
    }
}

// The reusable buffers start small; a long name grows them.
TEST_F(HostNames, LongPathsGrowTheBuffers)
{
    std::string directory, expected;
    for (int i = 0; i < 100; i++) {
        directory += "/component";
        expected += "/component";
    }
    directory += "//./x/../";
    ASSERT_GT(directory.size(), 1000u);
    EXPECT_EQ(normalize_file_name(directory.c_str()), expected);
    EXPECT_EQ(compare_dir_names(directory.c_str(), expected.c_str(), 1), 0);
    std::string joined = combine_dir_and_file_name(expected.c_str(), "f.h", nullptr);
    EXPECT_EQ(joined, expected + "/f.h");
}

TEST_F(HostNames, ComparesDirectoriesByTextThenByIdentity)
{
    EXPECT_EQ(compare_dir_names("/usr//include/./sys/../", "/usr/include", 1), 0);
    EXPECT_EQ(compare_dir_names("/usr/include", "/usr/lib", 0), 1);

    char base[] = "/tmp/vyq_names_XXXXXX";
    ASSERT_NE(mkdtemp(base), nullptr);
    std::string real = std::string(base) + "/real", link = std::string(base) + "/link";
    ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    // A link names the same directory for the file system, not by its text.
    EXPECT_EQ(compare_dir_names(real.c_str(), link.c_str(), 0), 0);
    EXPECT_EQ(compare_dir_names(real.c_str(), link.c_str(), 1), 1);
    // Names that cannot be examined never match by identity.
    EXPECT_EQ(compare_dir_names("/no/such/a", "/no/such/b", 0), 1);
    unlink(link.c_str());
    rmdir(real.c_str());
    rmdir(base);
}

TEST_F(HostNames, ComparesIncludeOperandsWithStrippedDelimiters)
{
    EXPECT_EQ(f_compare_file_names("<a/b.h>", "<a/./b.h>", 1, 1, 1), 0);
    EXPECT_EQ(f_compare_file_names("\"a/b.h\"", "\"a/c/../b.h\"", 1, 1, 1), 0);
    EXPECT_EQ(f_compare_file_names("<a/b.h>", "<a/c.h>", 1, 1, 1), 1);
    EXPECT_EQ(f_compare_file_names("<a/b.h>", "<b/b.h>", 1, 1, 1), 1);
    EXPECT_EQ(f_compare_file_names("a/b.h", "a/./b.h", 0, 1, 1), 0);
    EXPECT_EXIT((f_error = stderr, f_compare_file_names("a.h", "a.h", 0, 1, 0)),
                ExitedWithCode(4), HasSubstr("no IL memory"));
}

TEST_F(HostNames, TakesNamesApartByWholeCharacters)
{
    struct {
        const char* name;
        const char* start;
        const char* suffix;
        const char* directory;
        const char* derived;
    } cases[] = {
        {"dir/archive.tar.gz", "archive.tar.gz", ".gz", "dir/", "archive.tar.o"},
        {"dir.d/file", "file", "", "dir.d/", "file.o"},
        {"a.c", "a.c", ".c", "", "a.o"},
        {"-", "-", "", "", "-.o"},
        {"/каталог.д/файл.с", "файл.с", ".с", "/каталог.д/", "файл.o"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(start_of_file_name(c.name), c.start) << c.name;
        EXPECT_STREQ(suffix_of(c.name), c.suffix) << c.name;
        EXPECT_STREQ(f_directory_of(c.name, 1), c.directory) << c.name;
        EXPECT_STREQ(derived_name(c.name, ".o"), c.derived) << c.name;
    }
    // One shared copy per directory text.
    EXPECT_EQ(f_directory_of("x/y/a.h", 1), f_directory_of("x/y/b.h", 1));
    EXPECT_EQ(mbc_strrchr("a/б/в", '/') - "a/б/в", 4);
    EXPECT_EQ(mbc_strchr("бв", '/'), nullptr);
}

TEST_F(HostNames, EditsNamesInTextBuffers)
{
    a_text_buffer* tb = alloc_text_buffer(4);
    f_add_string_to_text_buffer(tb, "dir.d/name.c");
    add_to_text_buffer(tb, "", 1);
    replace_file_name_suffix("ii", tb);
    EXPECT_STREQ(tb->buffer, "dir.d/name.ii");
    replace_file_name_suffix("", tb);
    EXPECT_STREQ(tb->buffer, "dir.d/name");
    append_to_path_name(tb, "more");
    EXPECT_STREQ(tb->buffer, "dir.d/name/more");
    EXPECT_STREQ(combine_dir_and_file_name("d/", "f", tb), "d/f");
    EXPECT_STREQ(combine_dir_and_file_name("", "f", tb), "f");
    reset_text_buffer(tb);
    EXPECT_EXIT((f_error = stderr, replace_file_name_suffix("o", tb)), ExitedWithCode(4),
                HasSubstr("replace_file_name_suffix"));
}

TEST_F(HostNames, PushesAndPopsTheDirectoryOfTheFileBeingRead)
{
    add_to_front_of_include_search_path("src/", &incl_search_path, &end_incl_search_path);
    add_to_include_search_path("/inc", 0);
    push_primary_include_search_dir("sub/", 1);
    EXPECT_STREQ(incl_search_path->name, "sub/");
    EXPECT_EQ(incl_search_path->is_system, 1u);
    pop_primary_include_search_dir("src/", 0);
    EXPECT_STREQ(incl_search_path->name, "src/");
    EXPECT_EQ(incl_search_path->next, end_incl_search_path);

    stack_referenced_include_directories = 1;
    push_primary_include_search_dir("sub/", 0);
    push_primary_include_search_dir("sub/deeper/", 1);
    EXPECT_STREQ(incl_search_path->name, "sub/deeper/");
    EXPECT_STREQ(incl_search_path->next->name, "sub/");
    pop_primary_include_search_dir("sub/", 0);
    EXPECT_STREQ(incl_search_path->name, "sub/");
    EXPECT_EXIT((f_error = stderr, pop_primary_include_search_dir("elsewhere/", 0)),
                ExitedWithCode(4), HasSubstr("directory does not match"));

    put_dir_of_each_opened_source_file_on_incl_search_path = 0;
    push_primary_include_search_dir("ignored/", 0);
    EXPECT_STREQ(incl_search_path->name, "sub/");
}

std::string path_names()
{
    std::string names;
    for (a_directory_name_entry* e = incl_search_path; e != nullptr; e = e->next) {
        names += std::string(e->name) + (e->is_system ? "(s) " : " ");
    }
    return names;
}

TEST_F(HostNames, DropsNonSystemEntriesOfSystemDirectories)
{
    add_to_include_search_path("/a", 0);
    add_to_include_search_path("/b", 0);
    add_to_include_search_path("/a/", 0);
    add_to_include_search_path("/a", 1);
    a_directory_name_entry* separator = nullptr;
    remove_duplicate_include_dirs(&separator, 1);
    EXPECT_EQ(path_names(), "/b /a(s) ");
    std::string warnings = output();
    EXPECT_THAT(warnings, HasSubstr("\"/a\" was specified as both a system and non-system"));
    EXPECT_THAT(warnings, HasSubstr("\"/a/\" was specified"));
    remove_duplicate_include_dirs(&separator, 0);
    EXPECT_EQ(path_names(), "/b /a(s) ");
    EXPECT_EQ(end_incl_search_path->next, nullptr);
    EXPECT_STREQ(end_incl_search_path->name, "/a");
}

TEST_F(HostNames, KeepsOneEntryOnEachSideOfTheSeparator)
{
    add_to_include_search_path("/x", 0);
    add_to_include_search_path("/x/.", 0);
    add_to_include_search_path("/y", 0);
    a_directory_name_entry* separator = end_incl_search_path;
    add_to_include_search_path("/x", 0);
    add_to_include_search_path("/y//", 0);
    sys_incl_search_path = separator->next;
    remove_duplicate_include_dirs(&separator, 0);
    EXPECT_EQ(path_names(), "/x /y /x /y// ");
    EXPECT_STREQ(separator->name, "/y");
    EXPECT_EQ(sys_incl_search_path, separator->next);
    EXPECT_EQ(output(), "");
}

} // namespace
