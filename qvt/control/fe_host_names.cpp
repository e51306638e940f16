// The host environment's search paths and file names. Names are UTF-8; a '/' or '.' byte is
// looked for only where a character begins, and names reach the system in external encoding.
#include "qvt/control/fe_host_names.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_encoding.h"
#include "qvt/transunit/mem_manage.h"

a_directory_name_entry* incl_search_path = nullptr;
a_directory_name_entry* end_incl_search_path = nullptr;
a_directory_name_entry* sys_incl_search_path = nullptr;
a_directory_name_entry* template_search_path = nullptr;
a_directory_name_entry* end_template_search_path = nullptr;
a_directory_name_entry* module_search_path = nullptr;
a_directory_name_entry* end_module_search_path = nullptr;
a_directory_name_entry* module_map_search_path = nullptr;
a_directory_name_entry* end_module_map_search_path = nullptr;

int put_dir_of_each_opened_source_file_on_incl_search_path = 1;
int stack_referenced_include_directories = 0;
const char* current_directory_name = nullptr;
const char* object_file_name = nullptr;

static a_directory_name_entry* avail_directory_name_entries;
// Each directory text once per memory: general memory for the run, IL memory per compilation.
static a_directory_name_entry* dir_name_list_general;
static a_directory_name_entry* dir_name_list_il;

// The IL memory of the compilation: the primary translation unit's file-scope region.
constexpr int il_memory_region = 1;

// Starting sizes; a long path grows them.
static a_text_buffer* dir_buffer_1;
static a_text_buffer* dir_buffer_2;
static a_text_buffer* joined_name_buffer;


static char* copy_text(const char* text, size_t length, int region)
{
    char* copy = (char*)alloc_general_or_in_region(region, length + 1);
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// ---- Search lists ----------------------------------------------------------------------------

static a_directory_name_entry* new_directory_entry(const char* name, unsigned is_system)
{
    a_directory_name_entry* e = avail_directory_name_entries;
    if (e != nullptr) {
        avail_directory_name_entries = e->next;
    } else {
        e = (a_directory_name_entry*)alloc_general(sizeof(a_directory_name_entry));
    }
    *e = {name, is_system, nullptr};
    return e;
}

static void free_directory_entry(a_directory_name_entry* e)
{
    e->next = avail_directory_name_entries;
    avail_directory_name_entries = e;
}

void add_to_specified_include_search_path(const char* name, unsigned is_system,
                                          a_directory_name_entry** first,
                                          a_directory_name_entry** last)
{
    a_directory_name_entry* e = new_directory_entry(name, is_system);
    if (*first == nullptr) {
        *first = e;
    } else {
        (*last)->next = e;
    }
    *last = e;
}

void add_to_include_search_path(const char* name, unsigned is_system)
{
    add_to_specified_include_search_path(name, is_system, &incl_search_path,
                                         &end_incl_search_path);
}

void add_to_front_of_include_search_path(const char* name, a_directory_name_entry** first,
                                         a_directory_name_entry** last)
{
    a_directory_name_entry* e = new_directory_entry(name, 0);
    e->next = *first;
    if (*first == nullptr) {
        *last = e;
    }
    *first = e;
}

// The compiler passes its default directories as --sys_include options.
void add_default_include_search_path(a_directory_name_entry**) {}

void add_to_template_search_path(const char* name)
{
    add_to_specified_include_search_path(name, 0, &template_search_path,
                                         &end_template_search_path);
}

void change_primary_include_search_dir(const char* name)
{
    if (incl_search_path == nullptr) {
        add_to_include_search_path(name, 0);
        return;
    }
    incl_search_path->name = name;
}

void push_primary_include_search_dir(const char* name, unsigned is_system)
{
    if (!put_dir_of_each_opened_source_file_on_incl_search_path) {
        return;
    }
    if (stack_referenced_include_directories) {
        add_to_front_of_include_search_path(name, &incl_search_path, &end_incl_search_path);
    } else {
        change_primary_include_search_dir(name);
    }
    incl_search_path->is_system = is_system;
}

void pop_primary_include_search_dir(const char* name, unsigned is_system)
{
    if (!put_dir_of_each_opened_source_file_on_incl_search_path) {
        return;
    }
    if (stack_referenced_include_directories) {
        a_directory_name_entry* e = incl_search_path;
        if (e == nullptr || e->next == nullptr || strcmp(e->next->name, name) != 0) {
            fe_assert_fail("pop_primary_include_search_dir:", "directory does not match");
        }
        incl_search_path = e->next;
        free_directory_entry(e);
    } else {
        change_primary_include_search_dir(name);
    }
    incl_search_path->is_system = is_system;
}

void clear_il_directory_names()
{
    dir_name_list_il = nullptr;
}

void reset_directory_lists()
{
    incl_search_path = end_incl_search_path = sys_incl_search_path = nullptr;
    template_search_path = end_template_search_path = nullptr;
    module_search_path = end_module_search_path = nullptr;
    module_map_search_path = end_module_map_search_path = nullptr;
    avail_directory_name_entries = nullptr;
    dir_name_list_general = dir_name_list_il = nullptr;
    dir_buffer_1 = dir_buffer_2 = joined_name_buffer = nullptr;
}

// ---- Normalising and comparing -----------------------------------------------------------------

// Appends the components of text: runs of '/' are one separator, "." is dropped and ".." takes
// back the last component already there.
static void add_components(a_text_buffer* tb, const char* text, bool leading_slash)
{
    const char* p = text;
    while (*p != '\0') {
        while (*p == '/') {
            p++;
        }
        const char* start = p;
        while (*p != '\0' && *p != '/') {
            p += f_mbc_length(p, nullptr, 0);
        }
        size_t length = (size_t)(p - start);
        if (length == 0 || (length == 1 && start[0] == '.')) {
            continue;
        }
        if (length == 2 && start[0] == '.' && start[1] == '.') {
            size_t cut = 0;
            for (size_t i = tb->size; i > 0; i--) {
                if (tb->buffer[i - 1] == '/') {
                    cut = i - 1;
                    break;
                }
            }
            tb->size = cut;
            continue;
        }
        if (leading_slash || tb->size > 0) {
            add_to_text_buffer(tb, "/", 1);
        }
        add_to_text_buffer(tb, start, length);
    }
}

static const char* normalize_into(a_text_buffer* tb, const char* name, int no_current_directory)
{
    reset_text_buffer(tb);
    bool absolute = is_absolute_file_name(name);
    bool from_current = !absolute && !no_current_directory && current_directory_name != nullptr;
    if (from_current) {
        add_components(tb, current_directory_name, is_absolute_file_name(current_directory_name));
    }
    add_components(tb, name, absolute);
    if (tb->size == 0 && (absolute || from_current)) {
        add_to_text_buffer(tb, "/", 1);
    }
    add_to_text_buffer(tb, "", 1);
    return tb->buffer;
}

const char* normalize_file_name(const char* name)
{
    return normalize_into(reusable_text_buffer(&joined_name_buffer, 256), name, 0);
}

struct a_file_identity {
    unsigned long long device;
    unsigned long long inode;
};

static a_file_identity identity_of(const char* name)
{
    struct stat st;
    const char* external = file_name_in_external_encoding(name);
    if (external == nullptr || stat(external, &st) != 0) {
        return {0, 0};
    }
    return {(unsigned long long)st.st_dev, (unsigned long long)st.st_ino};
}

static bool same_identity(a_file_identity a, a_file_identity b)
{
    return a.device == b.device && a.inode == b.inode && (a.device != 0 || a.inode != 0);
}

int compare_dir_names(const char* name1, const char* name2, int no_current_directory)
{
    const char* n1 = normalize_into(reusable_text_buffer(&dir_buffer_1, 128), name1, no_current_directory);
    const char* n2 = normalize_into(reusable_text_buffer(&dir_buffer_2, 128), name2, no_current_directory);
    if (strcmp(n1, n2) == 0) {
        return 0;
    }
    if (no_current_directory) {
        return 1;
    }
    return same_identity(identity_of(name1), identity_of(name2)) ? 0 : 1;
}

int f_compare_file_names(const char* name1, const char* name2, int strip_delimiters,
                         int no_current_directory, int general)
{
    if (!general && (mem_region_table == nullptr || highest_used_region_number < il_memory_region ||
                     mem_region_table[il_memory_region] == nullptr)) {
        fe_assert_fail("f_compare_file_names:", "no IL memory");
    }
    std::string stripped1, stripped2;
    if (strip_delimiters) {
        size_t l1 = strlen(name1), l2 = strlen(name2);
        stripped1.assign(name1 + (l1 > 0), l1 >= 2 ? l1 - 2 : 0);
        stripped2.assign(name2 + (l2 > 0), l2 >= 2 ? l2 - 2 : 0);
        name1 = stripped1.c_str();
        name2 = stripped2.c_str();
    }
    if (strcmp(start_of_file_name(name1), start_of_file_name(name2)) != 0) {
        return 1;
    }
    return compare_dir_names(f_directory_of(name1, general), f_directory_of(name2, general),
                             no_current_directory);
}

// Pass 1 and pass 0 of the duplicate removal compare every pair, so each entry's normalised
// name and identity are taken once.
struct a_search_dir {
    a_directory_name_entry* entry;
    std::string normalized;
    a_file_identity identity;
    bool removed;
};

static bool same_directory(const a_search_dir& a, const a_search_dir& b)
{
    return a.normalized == b.normalized || same_identity(a.identity, b.identity);
}

static void remove_search_dir(std::vector<a_search_dir>& dirs, size_t at,
                              a_directory_name_entry** separator)
{
    a_directory_name_entry* e = dirs[at].entry;
    a_directory_name_entry* previous = nullptr;
    for (size_t i = at; i > 0; i--) {
        if (!dirs[i - 1].removed) {
            previous = dirs[i - 1].entry;
            break;
        }
    }
    if (previous == nullptr) {
        incl_search_path = e->next;
    } else {
        previous->next = e->next;
    }
    if (end_incl_search_path == e) {
        end_incl_search_path = previous;
    }
    if (*separator == e) {
        *separator = previous;
    }
    if (sys_incl_search_path == e) {
        sys_incl_search_path = e->next;
    }
    dirs[at].removed = true;
    free_directory_entry(e);
}

void remove_duplicate_include_dirs(a_directory_name_entry** separator, int pass)
{
    std::vector<a_search_dir> dirs;
    for (a_directory_name_entry* e = incl_search_path; e != nullptr; e = e->next) {
        dirs.push_back({e, normalize_file_name(e->name), identity_of(e->name), false});
    }
    for (size_t s = 0; s < dirs.size(); s++) {
        if (dirs[s].removed) {
            continue;
        }
        if (pass == 1) {
            if (!dirs[s].entry->is_system) {
                continue;
            }
            for (size_t i = 0; i < dirs.size(); i++) {
                if (!dirs[i].removed && !dirs[i].entry->is_system && same_directory(dirs[s], dirs[i])) {
                    str_command_line_warning(ec_incl_dir_both_sys_and_nonsys, dirs[i].entry->name);
                    remove_search_dir(dirs, i, separator);
                }
            }
            continue;
        }
        bool stop_at_separator = !dirs[s].entry->is_system;
        for (size_t i = s + 1; i < dirs.size(); i++) {
            if (dirs[i].removed) {
                continue;
            }
            if (stop_at_separator && *separator != nullptr && dirs[i].entry == (*separator)->next) {
                break;
            }
            if (same_directory(dirs[s], dirs[i])) {
                remove_search_dir(dirs, i, separator);
            }
        }
    }
}

// ---- File names --------------------------------------------------------------------------------

const char* mbc_strchr(const char* text, int c)
{
    for (const char* p = text;; p += f_mbc_length(p, nullptr, 0)) {
        if (*p == (char)c) {
            return p;
        }
        if (*p == '\0') {
            return nullptr;
        }
    }
}

const char* mbc_strrchr(const char* text, int c)
{
    const char* found = nullptr;
    for (const char* p = text;; p += f_mbc_length(p, nullptr, 0)) {
        if (*p == (char)c) {
            found = p;
        }
        if (*p == '\0') {
            return found;
        }
    }
}

int is_absolute_file_name(const char* name)
{
    return name[0] == '/';
}

const char* start_of_file_name(const char* name)
{
    const char* slash = mbc_strrchr(name, '/');
    return slash != nullptr ? slash + 1 : name;
}

const char* suffix_of(const char* name)
{
    const char* last = start_of_file_name(name);
    const char* dot = mbc_strrchr(last, '.');
    return dot != nullptr ? dot : last + strlen(last);
}

const char* f_directory_of(const char* name, int general)
{
    const char* last = start_of_file_name(name);
    size_t length = strcmp(name, "-") == 0 ? 0 : (size_t)(last - name);
    a_directory_name_entry** list = general ? &dir_name_list_general : &dir_name_list_il;
    for (a_directory_name_entry* e = *list; e != nullptr; e = e->next) {
        if (strncmp(e->name, name, length) == 0 && e->name[length] == '\0') {
            return e->name;
        }
    }
    int region = general ? general_memory_region : il_memory_region;
    auto* shared = (a_directory_name_entry*)alloc_general_or_in_region(
        region, sizeof(a_directory_name_entry));
    *shared = {copy_text(name, length, region), 0, *list};
    *list = shared;
    return shared->name;
}

const char* derived_name(const char* name, const char* suffix)
{
    const char* last = start_of_file_name(name);
    const char* dot = mbc_strrchr(last, '.');
    size_t base = dot != nullptr ? (size_t)(dot - last) : strlen(last);
    size_t suffix_length = strlen(suffix);
    // The base alone comes from the name: the suffix may be longer than what it replaces.
    size_t size = base + suffix_length + 1;
    char* result = (char*)alloc_general_or_in_region(general_memory_region, size);
    memcpy(result, last, base);
    memcpy(result + base, suffix, suffix_length + 1);
    return result;
}

void replace_file_name_suffix(const char* suffix, a_text_buffer* tb)
{
    if (tb->size == 0 || tb->buffer[tb->size - 1] != '\0') {
        fe_assert_fail("replace_file_name_suffix:", "name not NUL-terminated");
    }
    const char* last = start_of_file_name(tb->buffer);
    const char* dot = mbc_strrchr(last, '.');
    tb->size = dot != nullptr ? (size_t)(dot - tb->buffer) : tb->size - 1;
    if (*suffix != '\0') {
        add_to_text_buffer(tb, ".", 1);
        f_add_string_to_text_buffer(tb, suffix);
    }
    add_to_text_buffer(tb, "", 1);
}

void append_to_path_name(a_text_buffer* tb, const char* name)
{
    if (tb->size > 0 && tb->buffer[tb->size - 1] == '\0') {
        tb->size--;
    }
    if (tb->size > 0 && tb->buffer[tb->size - 1] != '/') {
        add_to_text_buffer(tb, "/", 1);
    }
    f_add_string_to_text_buffer(tb, name);
    add_to_text_buffer(tb, "", 1);
}

const char* combine_dir_and_file_name(const char* directory, const char* name, a_text_buffer* tb)
{
    if (tb == nullptr) {
        tb = reusable_text_buffer(&joined_name_buffer, 256);
    } else {
        reset_text_buffer(tb);
    }
    f_add_string_to_text_buffer(tb, directory);
    append_to_path_name(tb, name);
    return tb->buffer;
}
