// The host environment's files. Every name is UTF-8 and goes to the system in its external form;
// a name without one is an invalid file name rather than some other file.
#include "qvt/control/fe_host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/transunit/mem_manage.h"

FILE* f_mmap_file = nullptr;
int mmap_file_number = -1;
long page_size = 0;

static const char* temp_dir;
static unsigned long temp_seed;
static a_text_buffer* line_buffer;
static DIR* listed_directory;

// The host's allocation increment, which every page size must divide.
constexpr long host_allocation_increment = 65536;
// The room a temporary file's name needs after its directory, and the limit of the whole.
constexpr size_t temp_name_room = 24;
constexpr size_t temp_path_limit = 150;
constexpr int temp_name_attempts = 21;

void clear_open_file_result(an_open_file_result* result)
{
    result->flags = 0;
    result->error_number = 0;
}

static bool stat_name(const char* name, struct stat* st)
{
    const char* external = file_name_in_external_encoding(name);
    return external != nullptr && stat(external, st) == 0;
}

FILE* fopen_with_result(const char* name, const char* mode, an_open_file_result* result)
{
    clear_open_file_result(result);
    const char* external = *name != '\0' ? file_name_in_external_encoding(name) : nullptr;
    if (external == nullptr) {
        result->flags = off_invalid_name;
        return nullptr;
    }
    FILE* f = fopen(external, mode);
    if (f == nullptr) {
        result->error_number = errno;
        result->flags = errno == ENOENT ? off_not_found : off_system_error;
        return nullptr;
    }
    if (strcmp(name, "/dev/null") == 0) {
        return f;
    }
    // The opened descriptor is examined, so the name cannot be switched in between.
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
        return f;
    }
    bool directory = fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode);
    fclose(f);
    result->flags = directory ? off_directory : off_not_regular_file;
    return nullptr;
}

FILE* open_input_file(const char* name, int binary, an_open_file_result* result)
{
    return fopen_with_result(name, binary ? "rb" : "r", result);
}

FILE* open_source_file(const char* name, an_open_file_result* result,
                       a_unicode_source_kind_tag* kind)
{
    *kind = usk_none;
    FILE* f = fopen_with_result(name, "r", result);
    if (f != nullptr) {
        *kind = check_source_byte_order_mark(f, name);
    }
    return f;
}

FILE* reopen_source_file(const char* name, a_unicode_source_kind_tag* kind)
{
    *kind = usk_none;
    const char* external = file_name_in_external_encoding(name);
    FILE* f = external != nullptr ? fopen(external, "r") : nullptr;
    if (f != nullptr) {
        *kind = check_source_byte_order_mark(f, name);
    }
    return f;
}

int okay_as_output_file(const char* name)
{
    return primary_source_file_name == nullptr || strcmp(name, primary_source_file_name) != 0;
}

FILE* open_output_file(const char* name, int binary, int update, an_open_file_result* result)
{
    if (!okay_as_output_file(name)) {
        clear_open_file_result(result);
        result->flags = off_invalid_name;
        return nullptr;
    }
    static constexpr const char* modes[2][2] = {{"w", "wb"}, {"w+", "w+b"}};
    return fopen_with_result(name, modes[update != 0][binary != 0], result);
}

int close_output_file(FILE* f, int* error_number)
{
    if (f == nullptr) {
        return 0;
    }
    bool failed = false;
    if (fflush(f) != 0) {
        failed = true;
        *error_number = errno;
    }
    if (ferror(f)) {
        failed = true;
        *error_number = errno;
    }
    if (f != stdout && fclose(f) != 0) {
        failed = true;
        *error_number = errno;
    }
    return failed;
}

void close_file_if_open(FILE** f)
{
    if (*f != nullptr) {
        fclose(*f);
        *f = nullptr;
    }
}

void delete_file(const char* name)
{
    const char* external = file_name_in_external_encoding(name);
    if (external == nullptr) {
        str_errno_catastrophe(ec_file_delete_error_reason, name, EILSEQ);
    }
    if (remove(external) != 0) {
        str_errno_catastrophe(ec_file_delete_error_reason, name, errno);
    }
}

void change_directory(const char* name)
{
    const char* external = file_name_in_external_encoding(name);
    if (external == nullptr || chdir(external) != 0) {
        str_catastrophe(ec_cannot_chdir, name);
    }
}

int is_directory(const char* name)
{
    struct stat st;
    return stat_name(name, &st) && S_ISDIR(st.st_mode);
}

int is_regular_file(const char* name)
{
    if (strcmp(name, "/dev/null") == 0) {
        return 1;
    }
    struct stat st;
    return stat_name(name, &st) && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode));
}

int get_file_modification_time(const char* name, time_t* time)
{
    struct stat st;
    if (!stat_name(name, &st)) {
        if (time != nullptr) {
            *time = 0;
        }
        return 0;
    }
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
        return 0;
    }
    if (time != nullptr) {
        *time = st.st_mtime;
    }
    return 1;
}

const char* get_file_modification_time_string(const char* name, int cut_newline)
{
    static char text[64];
    time_t time;
    if (!get_file_modification_time(name, &time) || ctime_r(&time, text) == nullptr) {
        return nullptr;
    }
    char* newline = strchr(text, '\n');
    if (cut_newline && newline != nullptr) {
        *newline = '\0';
    }
    return text;
}

const char* get_file_name_from_dir(int first_call, const char* directory, const char* suffix)
{
    if (first_call) {
        if (listed_directory != nullptr) {
            closedir(listed_directory);
        }
        const char* external = file_name_in_external_encoding(directory != nullptr ? directory : ".");
        listed_directory = external != nullptr ? opendir(external) : nullptr;
        if (listed_directory == nullptr) {
            fe_assert_fail("get_file_name_from_dir:", "cannot open directory");
        }
    }
    if (listed_directory == nullptr) {
        return nullptr;
    }
    while (struct dirent* entry = readdir(listed_directory)) {
        const char* name = file_name_in_internal_encoding(entry->d_name);
        if (strcmp(suffix_of(name), suffix) == 0) {
            return name;
        }
    }
    closedir(listed_directory);
    listed_directory = nullptr;
    return nullptr;
}

void get_unique_id_for_file(const char* name, a_unique_file_id* id)
{
    struct stat st;
    if (!stat_name(name, &st)) {
        clear_unique_file_id(id);
        return;
    }
    id->device = (unsigned long long)st.st_dev;
    id->inode = (unsigned long long)st.st_ino;
}

int same_unique_file_ids(const a_unique_file_id* id1, const a_unique_file_id* id2)
{
    return id1->device == id2->device && id1->inode == id2->inode &&
           (id1->device != 0 || id1->inode != 0);
}

unsigned hash_unique_file_id(const a_unique_file_id* id)
{
    return (unsigned)(id->device + id->inode);
}

void clear_unique_file_id(a_unique_file_id* id)
{
    id->device = 0;
    id->inode = 0;
}

const char* read_line_from_file(FILE* f)
{
    if (line_buffer == nullptr) {
        line_buffer = alloc_text_buffer(1024);
    }
    a_text_buffer* line = line_buffer;
    reset_text_buffer(line);
    int c;
    bool any = false;
    while ((c = getc(f)) != EOF) {
        any = true;
        if (c == '\n') {
            break;
        }
        char byte = (char)c;
        add_to_text_buffer(line, &byte, 1);
    }
    if (!any) {
        return nullptr;
    }
    add_to_text_buffer(line, "", 1);
    // The last non-blank character is found by whole sequences, so a blank byte is never taken
    // from inside one.
    size_t end = 0;
    for (size_t i = 0; line->buffer[i] != '\0';) {
        int length = f_mbc_length(line->buffer + i, nullptr, 0);
        if (line->buffer[i] != ' ' && line->buffer[i] != '\t') {
            end = i + (size_t)length;
        }
        i += (size_t)length;
    }
    line->buffer[end] = '\0';
    return line->buffer;
}

// ---- Mapped memory -----------------------------------------------------------------------------

// The file is created exclusively, without following a link and readable only by its owner, so
// a name planted between the choice and the creation can neither redirect nor expose it.
void open_mapped_il_temp_file()
{
    if (temp_dir == nullptr) {
        const char* value = getenv("TMPDIR");
        temp_dir = value != nullptr && *value != '\0' ? value : "/tmp";
    }
    size_t dir_length = strlen(temp_dir);
    const char* separator = dir_length > 0 && temp_dir[dir_length - 1] == '/' ? "" : "/";
    if (dir_length + strlen(separator) + temp_name_room > temp_path_limit) {
        str_catastrophe(ec_temp_file_dir_name_too_long, temp_dir);
    }
    char name[temp_path_limit + 64];
    for (int attempt = 0; attempt < temp_name_attempts; attempt++) {
        snprintf(name, sizeof(name), "%s%sqvt%lu_%ld", temp_dir, separator, temp_seed++,
                 (long)getpid());
        const char* external = file_name_in_external_encoding(name);
        struct stat st;
        if (external == nullptr || lstat(external, &st) == 0) {
            continue;
        }
        int fd = open(external, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            continue;
        }
        FILE* f = fdopen(fd, "w+b");
        unlink(external);
        if (f == nullptr) {
            close(fd);
            continue;
        }
        f_mmap_file = f;
        mmap_file_number = fd;
        return;
    }
    output_file_open_error(0, ec_file_kind_temporary, name, es_catastrophe);
}

void close_mapped_il_temp_file()
{
    if (f_mmap_file != nullptr) {
        fclose(f_mmap_file);
        f_mmap_file = nullptr;
        mmap_file_number = -1;
    }
}

void* map_file_region(size_t length, long long offset)
{
    if (f_mmap_file == nullptr || fseeko(f_mmap_file, (off_t)(offset + (long long)length), SEEK_SET) != 0 ||
        putc(0, f_mmap_file) == EOF || fflush(f_mmap_file) != 0) {
        return nullptr;
    }
    void* address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, mmap_file_number,
                         (off_t)offset);
    return address == MAP_FAILED ? nullptr : address;
}

// A fixed address never replaces what is mapped there: a refused or different address is the
// same failure as no mapping.
void* map_input_file_to_region(FILE* f, int read_only, long long offset, size_t length,
                               void* address, const char* name)
{
    int protection = read_only ? PROT_READ : PROT_READ | PROT_WRITE;
    int flags = MAP_PRIVATE | (address != nullptr ? MAP_FIXED_NOREPLACE : 0);
    void* mapped = mmap(address, length, protection, flags, fileno(f), (off_t)offset);
    int error = errno;
    if (mapped != MAP_FAILED && address != nullptr && mapped != address) {
        munmap(mapped, length);
        mapped = MAP_FAILED;
        error = EEXIST;
    }
    if (mapped == MAP_FAILED || mapped == nullptr) {
        static const a_source_position null_position = {};
        pos_str2_catastrophe(ec_unable_to_get_mapped_memory_reason, &null_position, name, strerror(error));
    }
    return mapped;
}

void unmap_memory(void* address, size_t length)
{
    if (munmap(address, length) != 0) {
        fe_assert_fail("unmap_memory: munmap failed", "");
    }
}

static long get_page_size()
{
    if (page_size == 0) {
        long size = sysconf(_SC_PAGESIZE);
        if (size < 1) {
            fe_assert_fail("get_page_size:", "invalid page size");
        }
        if (host_allocation_increment % size != 0) {
            fe_assert_fail("get_page_size:", "invalid HOST_ALLOCATION_INCREMENT for page size");
        }
        page_size = size;
    }
    return page_size;
}

size_t do_page_alignment(size_t size)
{
    size_t page = (size_t)get_page_size();
    return (size + page - 1) / page * page;
}

long long seek_to_page_alignment(FILE* f)
{
    long long position = (long long)ftello(f);
    long long aligned = (long long)do_page_alignment((size_t)position);
    if (aligned != position && fseeko(f, (off_t)aligned, SEEK_SET) != 0) {
        fe_assert_fail("seek_to_page_alignment: fseek error", "");
    }
    return aligned;
}

// The line buffer went with the front end's memory.
void reset_host_files()
{
    temp_dir = nullptr;
    temp_seed = 0;
    page_size = 0;
    f_mmap_file = nullptr;
    mmap_file_number = -1;
    line_buffer = nullptr;
    if (listed_directory != nullptr) {
        closedir(listed_directory);
        listed_directory = nullptr;
    }
}
