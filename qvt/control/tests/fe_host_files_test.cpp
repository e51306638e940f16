// Tests of the host environment's files, temporary file and mappings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_files.h"
#include "qvt/control/tests/fe_host_fixture.h"

namespace {

using ::testing::ExitedWithCode;
using ::testing::HasSubstr;

class HostFiles : public fe_host_test::HostFixture {
protected:
    void TearDown() override
    {
        close_mapped_il_temp_file();
        unsetenv("TMPDIR");
        primary_source_file_name = nullptr;
        HostFixture::TearDown();
    }

    // The message of a failed open, unwrapped.
    std::string reason(const char* name, const an_open_file_result& result)
    {
        file_open_error(es_error, ec_file_kind_source, name, &result);
        std::string text = output();
        for (size_t at; (at = text.find("\n          ")) != std::string::npos;) {
            text.replace(at, 11, " ");
        }
        return text;
    }
};

TEST_F(HostFiles, ClassifiesWhatCannotBeOpened)
{
    std::string source = file("a.c", "int x;\n");
    primary_source_file_name = source.c_str();
    struct {
        const char* name;
        bool output;
        unsigned flags;
        const char* reason;
    } cases[] = {
        {directory.c_str(), false, off_directory, "is a directory"},
        {"/dev/zero", false, off_not_regular_file, "not a regular file"},
        {"", false, off_invalid_name, "invalid file name"},
        {"файл.c", false, off_invalid_name, "invalid file name"},
        {"/no/such/file.c", false, off_not_found, "file \"/no/such/file.c\"\n"},
        {source.c_str(), true, off_invalid_name, "invalid file name"},
    };
    for (const auto& c : cases) {
        an_open_file_result result = {99, 99};
        FILE* f = c.output ? open_output_file(c.name, 0, 0, &result)
                           : open_input_file(c.name, 0, &result);
        EXPECT_EQ(f, nullptr) << c.name;
        EXPECT_EQ(result.flags, c.flags) << c.name;
        EXPECT_EQ(result.error_number, c.flags == off_not_found ? ENOENT : 0) << c.name;
        EXPECT_THAT(reason(c.name, result), HasSubstr(c.reason)) << c.name;
    }
    an_open_file_result result;
    FILE* f = open_input_file("/dev/null", 1, &result);
    ASSERT_NE(f, nullptr);
    fclose(f);
    f = open_output_file((directory + "/out.o").c_str(), 1, 1, &result);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(okay_as_output_file(source.c_str()));
    EXPECT_TRUE(okay_as_output_file("other.c"));
    int error = 0;
    EXPECT_FALSE(close_output_file(f, &error));
    EXPECT_FALSE(close_output_file(nullptr, &error));
    // A failed write shows at the flush.
    f = fopen("/dev/full", "w");
    fputs("text", f);
    EXPECT_TRUE(close_output_file(f, &error));
    EXPECT_EQ(error, ENOSPC);
}

TEST_F(HostFiles, ExaminesFilesAndDirectories)
{
    std::string a = file("a.pch", "1"), b = file("b.pch", "2");
    file("c.txt", "3");
    EXPECT_TRUE(is_directory(directory.c_str()));
    EXPECT_FALSE(is_directory(a.c_str()));
    EXPECT_TRUE(is_regular_file(a.c_str()));
    EXPECT_TRUE(is_regular_file("/dev/null"));
    EXPECT_FALSE(is_regular_file(directory.c_str()));

    time_t time = 5;
    EXPECT_FALSE(get_file_modification_time(directory.c_str(), &time));
    EXPECT_EQ(time, 5);
    EXPECT_FALSE(get_file_modification_time("/no/such", &time));
    EXPECT_EQ(time, 0);
    EXPECT_TRUE(get_file_modification_time(a.c_str(), &time));
    EXPECT_NE(time, 0);
    const char* text = get_file_modification_time_string(a.c_str(), 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(strchr(text, '\n'), nullptr);
    EXPECT_EQ(get_file_modification_time_string(directory.c_str(), 0), nullptr);

    std::vector<std::string> found;
    for (const char* name = get_file_name_from_dir(1, directory.c_str(), ".pch"); name != nullptr;
         name = get_file_name_from_dir(0, nullptr, ".pch")) {
        found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"a.pch", "b.pch"}));

    std::string linked = directory + "/linked.pch";
    ASSERT_EQ(link(a.c_str(), linked.c_str()), 0);
    a_unique_file_id ida, idb, idl, none;
    get_unique_id_for_file(a.c_str(), &ida);
    get_unique_id_for_file(b.c_str(), &idb);
    get_unique_id_for_file(linked.c_str(), &idl);
    get_unique_id_for_file("/no/such", &none);
    EXPECT_TRUE(same_unique_file_ids(&ida, &idl));
    EXPECT_FALSE(same_unique_file_ids(&ida, &idb));
    EXPECT_FALSE(same_unique_file_ids(&none, &none));
    EXPECT_EQ(hash_unique_file_id(&ida), (unsigned)(ida.device + ida.inode));

    delete_file(linked.c_str());
    EXPECT_FALSE(is_regular_file(linked.c_str()));
    EXPECT_EXIT((f_error = stderr, delete_file(linked.c_str())), ExitedWithCode(4),
                HasSubstr("error while deleting file"));
    EXPECT_EXIT((f_error = stderr, change_directory(a.c_str())), ExitedWithCode(4),
                HasSubstr("is not a valid directory"));
}

TEST_F(HostFiles, ReadsLinesWithoutTrailingBlanks)
{
    struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"one  \t\nlast", {"one", "last"}},
        {"\n\n", {"", ""}},
        {"", {}},
        {"caf\xC3\xA9 \n", {"caf\xC3\xA9"}},
        {"x\xE2\x80\x80 \n", {"x\xE2\x80\x80"}},
    };
    for (const auto& c : cases) {
        FILE* f = fopen(file("lines", c.text).c_str(), "r");
        std::vector<std::string> lines;
        while (const char* line = read_line_from_file(f)) {
            lines.push_back(line);
        }
        fclose(f);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    // A line longer than the buffer's first size.
    std::string longer(5000, 'y');
    FILE* f = fopen(file("long", longer + "\nz").c_str(), "r");
    EXPECT_EQ(read_line_from_file(f), longer);
    EXPECT_STREQ(read_line_from_file(f), "z");
    fclose(f);
}

std::string temp_name(const std::string& dir, unsigned long seed)
{
    return dir + "/qvt" + std::to_string(seed) + "_" + std::to_string((long)getpid());
}

TEST_F(HostFiles, CreatesTheTemporaryFileExclusively)
{
    // A link planted under the first name is never followed.
    std::string victim = directory + "/victim";
    ASSERT_EQ(symlink(victim.c_str(), temp_name(directory, 0).c_str()), 0);
    setenv("TMPDIR", directory.c_str(), 1);
    open_mapped_il_temp_file();
    ASSERT_NE(f_mmap_file, nullptr);
    struct stat st;
    EXPECT_NE(lstat(victim.c_str(), &st), 0);
    EXPECT_EQ(lstat(temp_name(directory, 1).c_str(), &st), -1); // removed at once
    ASSERT_EQ(fstat(mmap_file_number, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_nlink, 0u);

    // Mapped regions are shared with the file: what one mapping wrote the next one reads.
    size_t page = do_page_alignment(1);
    char* region = (char*)map_file_region(page, (long long)page);
    ASSERT_NE(region, nullptr);
    strcpy(region, "kept");
    unmap_memory(region, page);
    region = (char*)map_file_region(page, (long long)page);
    ASSERT_NE(region, nullptr);
    EXPECT_STREQ(region, "kept");
    unmap_memory(region, page);
    EXPECT_EXIT((f_error = stderr, unmap_memory((void*)1, page)), ExitedWithCode(4),
                HasSubstr("munmap failed"));
}

TEST_F(HostFiles, LimitsTheTemporaryDirectory)
{
    struct {
        size_t length;
        bool slash;
        bool accepted;
    } cases[] = {{125, false, true}, {126, false, false}, {126, true, true}};
    for (const auto& c : cases) {
        std::string dir = directory + "/";
        dir += std::string(c.length - dir.size() - (c.slash ? 1 : 0), 'd');
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
        if (c.slash) {
            dir += "/";
        }
        ASSERT_EQ(dir.size(), c.length);
        setenv("TMPDIR", dir.c_str(), 1);
        reset_host_files();
        if (c.accepted) {
            open_mapped_il_temp_file();
            EXPECT_NE(f_mmap_file, nullptr) << c.length;
            close_mapped_il_temp_file();
        } else {
            EXPECT_EXIT((f_error = stderr, open_mapped_il_temp_file()), ExitedWithCode(4),
                        HasSubstr("name of directory for temporary files is too long"));
        }
        rmdir(dir.c_str());
    }
    setenv("TMPDIR", "", 1);
    reset_host_files();
    open_mapped_il_temp_file();
    EXPECT_NE(f_mmap_file, nullptr);
}

// The names carry the process number, so they are taken in the process that dies.
void take_temp_names(const std::string& dir)
{
    for (unsigned long seed = 0; seed < 21; seed++) {
        fclose(fopen(temp_name(dir, seed).c_str(), "w"));
    }
    setenv("TMPDIR", dir.c_str(), 1);
}

TEST_F(HostFiles, GivesUpAfterTwentyOneNames)
{
    EXPECT_EXIT((take_temp_names(directory), f_error = stderr, open_mapped_il_temp_file()),
                ExitedWithCode(4), HasSubstr("cannot open temporary file"));
}

TEST_F(HostFiles, MapsInputFilesWithoutReplacingMappings)
{
    size_t page = do_page_alignment(1);
    std::string text(2 * page, 'q');
    text[page] = 'r';
    std::string name = file("input.pch", text);
    FILE* f = fopen(name.c_str(), "rb");
    char* mapped = (char*)map_input_file_to_region(f, 1, (long long)page, page, nullptr, "input.pch");
    EXPECT_EQ(mapped[0], 'r');
    unmap_memory(mapped, page);

    // A free address is taken as asked.
    void* wanted = mmap(nullptr, page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(wanted, MAP_FAILED);
    munmap(wanted, page);
    EXPECT_EQ(map_input_file_to_region(f, 0, 0, page, wanted, "input.pch"), wanted);
    EXPECT_EQ(((char*)wanted)[0], 'q');
    // An occupied one is refused and the mapping there stays.
    EXPECT_EXIT((f_error = stderr, map_input_file_to_region(f, 1, 0, page, wanted, "input.pch")),
                ExitedWithCode(4), HasSubstr("unable to obtain mapped memory for \"input.pch\""));
    EXPECT_EQ(((char*)wanted)[0], 'q');
    unmap_memory(wanted, page);
    fclose(f);
}

TEST_F(HostFiles, AlignsToPages)
{
    size_t page = do_page_alignment(1);
    EXPECT_EQ(65536 % page, 0u);
    EXPECT_EQ(do_page_alignment(0), 0u);
    EXPECT_EQ(do_page_alignment(page), page);
    EXPECT_EQ(do_page_alignment(page + 1), 2 * page);
    FILE* f = tmpfile();
    EXPECT_EQ(seek_to_page_alignment(f), 0);
    fputs("x", f);
    EXPECT_EQ(seek_to_page_alignment(f), (long long)page);
    EXPECT_EQ(ftell(f), (long)page);
    fclose(f);
}

} // namespace
