// Include search and include history. A history is found by the file's name or, for a file
// reached under another name (a link, another directory spelling), by its device and inode, so
// that a once-only or guarded file is skipped however it is named.
#include "qvt/lexer/include_search.h"

#include <cctype>
#include <cstring>

#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_entry.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/lex_symbol_seam.h"
#include "qvt/preproc/macro_defs.h"
#include "qvt/transunit/mem_manage.h"

a_file_suffix* include_file_suffix_list = nullptr;
a_file_suffix* implicit_instantiation_file_suffix_list = nullptr;

constexpr unsigned history_buckets = 1024;
static an_include_file_history* history_by_name[history_buckets];
static an_include_file_history* history_by_id[history_buckets];
static a_text_buffer* combined_name_buffer; // directory + name while searching

// Earlier search results, for the whole process: where a name as written was found from a
// directory, or that it was not there (full_name null), so a repeated #include of a common
// header touches the file system once per directory at most.
struct an_include_search_result {
    an_include_search_result* next;
    const char* cwd_name;
    const char* dir_name;
    const char* file_name; // as written
    const char* full_name; // null: not found there
};
constexpr unsigned search_cache_buckets = 1024;
static an_include_search_result* include_search_hash_table[search_cache_buckets];

// Over the last component only, folded to lower case, so that names differing in directory
// spelling meet in one chain and are told apart by the comparison.
static unsigned hash_include_file_history(const char* name)
{
    unsigned h = 0;
    for (const char* p = start_of_file_name(name); *p != '\0'; ++p) {
        h = h * 32 + (unsigned)tolower((unsigned char)*p);
    }
    return h % history_buckets;
}

static unsigned hash_unique_file_id_for_table(const a_unique_file_id* id)
{
    return (unsigned)((id->device + id->inode) % history_buckets);
}

static char* copy_to_file_scope(const char* text)
{
    size_t n = strlen(text) + 1;
    char* copy = static_cast<char*>(alloc_primary_file_scope_il(n));
    memcpy(copy, text, n);
    return copy;
}

// Appends the text's first length characters unless an entry equal to the whole text is there.
static void add_to_file_suffix_list(a_file_suffix** head, const char* text, size_t length)
{
    a_file_suffix** tail = head;
    for (; *tail != nullptr; tail = &(*tail)->next) {
        if (strncmp((*tail)->suffix, text, length) == 0 && (*tail)->suffix[length] == '\0') {
            return;
        }
    }
    char* suffix = static_cast<char*>(alloc_general(length + 1));
    memcpy(suffix, text, length);
    suffix[length] = '\0';
    a_file_suffix* s = static_cast<a_file_suffix*>(alloc_general(sizeof(a_file_suffix)));
    s->next = nullptr;
    s->suffix = suffix;
    *tail = s;
}

a_file_suffix* make_file_suffix_list(const char* text)
{
    a_file_suffix* head = nullptr;
    const char* p = text != nullptr ? text : "";
    for (;;) {
        const char* colon = strchr(p, ':');
        size_t n = colon != nullptr ? (size_t)(colon - p) : strlen(p);
        add_to_file_suffix_list(&head, p, n);
        if (colon == nullptr) {
            return head;
        }
        p = colon + 1;
    }
}

void include_search_one_time_init()
{
    combined_name_buffer = nullptr;
    memset(include_search_hash_table, 0, sizeof include_search_hash_table);
    include_file_suffix_list = make_file_suffix_list(include_file_suffixes);
    implicit_instantiation_file_suffix_list = make_file_suffix_list("c:C:cpp:CPP:cxx:CXX:cc");
}

void include_search_forget_unique_ids()
{
    memset(history_by_id, 0, sizeof history_by_id);
}

void include_search_trans_unit_init()
{
    memset(history_by_name, 0, sizeof history_by_name);
    memset(history_by_id, 0, sizeof history_by_id);
}

a_directory_name_entry* include_directories_for(int is_angle, int is_include_next)
{
    if (is_include_next && curr_ise != nullptr && curr_ise->dir_entry != nullptr) {
        return curr_ise->dir_entry->next;
    }
    return is_angle ? sys_incl_search_path : incl_search_path;
}

static an_include_file_history* find_by_name(const char* name, int compare_as_file_names)
{
    for (an_include_file_history* h = history_by_name[hash_include_file_history(name)]; h != nullptr;
         h = h->next_by_name) {
        if (compare_as_file_names ? f_compare_file_names(h->file_name, name, 0, 0, 1) == 0
                                  : strcmp(h->file_name, name) == 0) {
            return h;
        }
    }
    return nullptr;
}

static an_include_file_history* find_by_id(const a_unique_file_id* id)
{
    if (id->device == 0 && id->inode == 0) {
        return nullptr;
    }
    for (an_include_file_history* h = history_by_id[hash_unique_file_id_for_table(id)]; h != nullptr;
         h = h->next_by_id) {
        if (same_unique_file_ids(&h->unique_id, id)) {
            return h;
        }
    }
    return nullptr;
}

static void enter_by_name(an_include_file_history* h, const char* name)
{
    unsigned b = hash_include_file_history(name);
    h->next_by_name = history_by_name[b];
    history_by_name[b] = h;
}

static an_include_file_history* make_history(const char* name, const a_unique_file_id* id_in)
{
    a_unique_file_id id = *id_in;
    an_include_file_history* h = static_cast<an_include_file_history*>(alloc_fe(sizeof(an_include_file_history)));
    h->file_name = copy_to_file_scope(name);
    h->flags = 0;
    h->guard_macro_name = nullptr;
    h->unique_id = id;
    h->next_by_name = nullptr;
    h->next_by_id = nullptr;
    enter_by_name(h, h->file_name);
    if (id.device != 0 || id.inode != 0) {
        unsigned b = hash_unique_file_id_for_table(&id);
        h->next_by_id = history_by_id[b];
        history_by_id[b] = h;
    }
    return h;
}

// A history found only by id keeps the name it was made under: the id finds it again on every
// later lookup under another name, and one record keeps the flags of the file in one place.
static an_include_file_history* lookup_history(const char* name, int create, int compare_as_file_names,
                                               int* existed)
{
    an_include_file_history* h = find_by_name(name, compare_as_file_names);
    if (h == nullptr) {
        a_unique_file_id id;
        get_unique_id_for_file(name, &id);
        h = find_by_id(&id);
        if (h == nullptr && create) {
            *existed = 0;
            return make_history(name, &id);
        }
    }
    *existed = h != nullptr;
    return h;
}

int find_include_history(const char* name, an_include_file_history** out_history, int create,
                         int compare_as_file_names)
{
    int existed = 0;
    *out_history = lookup_history(name, create, compare_as_file_names, &existed);
    return existed;
}

// Whether the guard macro is in the state that makes the file's text empty.
static int guard_says_skip(const an_include_file_history* h)
{
    if (!(h->flags & ifh_guard_confirmed) || !(h->flags & (ifh_skip_if_defined | ifh_skip_unless_defined))) {
        return 0;
    }
    size_t length = strlen(h->guard_macro_name);
    a_symbol_header* header = lex_symbol_services->find_symbol_header(h->guard_macro_name, length);
    int defined = find_defined_macro(header) != nullptr;
    return (h->flags & ifh_skip_if_defined) ? defined : !defined;
}

static int history_says_skip(const an_include_file_history* h)
{
    return h != nullptr && ((h->flags & ifh_once_only) || guard_says_skip(h));
}

int suppress_subsequent_include_of_file(const char* name, an_include_file_history** out_history,
                                        int create, int compare_as_file_names)
{
    int existed = 0;
    an_include_file_history* h = lookup_history(name, create, compare_as_file_names, &existed);
    *out_history = h;
    return history_says_skip(h);
}

// Opens the file unless its history says an inclusion is skipped, which counts as found.
static FILE* try_to_open_source_file_if_not_already_included(const char* full_name, int* out_already_included,
                                                            an_open_file_result* result,
                                                            a_unicode_source_kind_tag* kind)
{
    an_include_file_history* h = find_by_name(full_name, 0);
    if (h == nullptr) {
        a_unique_file_id id;
        get_unique_id_for_file(full_name, &id);
        h = find_by_id(&id);
    }
    if (history_says_skip(h)) {
        *out_already_included = 1;
        return nullptr;
    }
    return open_source_file(full_name, result, kind);
}

static unsigned hash_source_string(const char* text)
{
    unsigned h = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        h = h * 31 + (unsigned char)*p;
    }
    return h;
}

static int same_text(const char* a, const char* b)
{
    return a == b || (a != nullptr && b != nullptr && strcmp(a, b) == 0);
}

static char* permanent_copy(const char* text)
{
    size_t n = strlen(text) + 1;
    char* copy = static_cast<char*>(alloc_fe(n));
    memcpy(copy, text, n);
    return copy;
}

// The record of the key, made (without a full name) when unseen; *is_new tells which.
static an_include_search_result* find_include_search_result(const char* dir_name, const char* file_name, int* is_new)
{
    const char* cwd = current_directory_name != nullptr ? current_directory_name : "";
    unsigned b = (hash_source_string(dir_name) + hash_source_string(file_name)) % search_cache_buckets;
    for (an_include_search_result* r = include_search_hash_table[b]; r != nullptr; r = r->next) {
        if (same_text(r->cwd_name, cwd) && same_text(r->dir_name, dir_name) && same_text(r->file_name, file_name)) {
            *is_new = 0;
            return r;
        }
    }
    an_include_search_result* r = static_cast<an_include_search_result*>(alloc_fe(sizeof(an_include_search_result)));
    r->cwd_name = cwd;
    r->dir_name = dir_name;
    r->file_name = permanent_copy(file_name);
    r->full_name = nullptr;
    r->next = include_search_hash_table[b];
    include_search_hash_table[b] = r;
    *is_new = 1;
    return r;
}

int search_for_input_file(const char* name, int search, a_directory_name_entry* dirs,
                          a_file_suffix* suffixes, int use_suffix_replacement, int try_name_first,
                          const char** out_full_name, FILE** out_stream, int* out_already_included,
                          an_open_file_result* open_result, a_unicode_source_kind_tag* out_unicode_kind,
                          a_directory_name_entry** out_dir_entry, int allow_empty_path)
{
    *out_full_name = nullptr;
    *out_stream = nullptr;
    *out_already_included = 0;
    *out_unicode_kind = usk_none;
    *out_dir_entry = nullptr;
    clear_open_file_result(open_result);
    int replace = use_suffix_replacement || *suffix_of(name) == '\0';
    int absolute = is_absolute_file_name(name);
    if (!search || try_name_first || absolute) {
        FILE* f = try_to_open_source_file_if_not_already_included(name, out_already_included, open_result,
                                                                 out_unicode_kind);
        if (f != nullptr || *out_already_included) {
            *out_stream = f;
            *out_full_name = copy_to_file_scope(name);
            return 1;
        }
        if (!search || (!try_name_first && absolute)) {
            return 0;
        }
    }
    if (dirs == nullptr) {
        if (allow_empty_path) {
            return 0;
        }
        str_catastrophe(ec_empty_include_search_path, name);
    }
    a_text_buffer* combined = reusable_text_buffer(&combined_name_buffer, 256);
    const char* tried_as_is = (!search || try_name_first || absolute) ? name : nullptr;
    for (a_directory_name_entry* d = dirs; d != nullptr; d = d->next) {
        if (d->name == tried_as_is) {
            continue;
        }
        an_include_search_result* cached = nullptr;
        FILE* f = nullptr;
        if (!use_suffix_replacement) {
            int is_new = 0;
            cached = find_include_search_result(d->name, name, &is_new);
            if (cached->full_name != nullptr) {
                f = try_to_open_source_file_if_not_already_included(cached->full_name, out_already_included,
                                                                   open_result, out_unicode_kind);
                if (f != nullptr || *out_already_included) {
                    *out_stream = f;
                    *out_full_name = cached->full_name;
                    *out_dir_entry = d;
                    return 1;
                }
            } else if (!is_new) {
                continue; // a recorded miss
            }
        }
        reset_text_buffer(combined);
        combine_dir_and_file_name(d->name, name, combined);
        if (!replace || suffixes == nullptr) {
            f = try_to_open_source_file_if_not_already_included(combined->buffer, out_already_included,
                                                               open_result, out_unicode_kind);
        } else {
            // Each suffix replaces the name's own in turn, starting from the combined name.
            size_t saved_size = combined->size;
            char* saved = static_cast<char*>(alloc_general(saved_size));
            memcpy(saved, combined->buffer, saved_size);
            for (a_file_suffix* s = suffixes; s != nullptr && f == nullptr && !*out_already_included;
                 s = s->next) {
                reset_text_buffer(combined);
                add_to_text_buffer(combined, saved, saved_size);
                if (*s->suffix != '\0') {
                    replace_file_name_suffix(s->suffix, combined);
                }
                f = try_to_open_source_file_if_not_already_included(combined->buffer, out_already_included,
                                                                   open_result, out_unicode_kind);
            }
            free_general(saved, saved_size);
        }
        if (f != nullptr || *out_already_included) {
            *out_stream = f;
            *out_full_name = copy_to_file_scope(combined->buffer);
            *out_dir_entry = d;
            if (cached != nullptr && cached->full_name == nullptr) {
                cached->full_name = permanent_copy(combined->buffer);
            }
            return 1;
        }
    }
    return 0;
}

int open_file_for_input(const char* name, int search, int is_angle, int is_include_next, int use_implicit_suffixes,
                        int is_preinclude, int missing_is_error, const char** out_name, const char** out_name2,
                        FILE** out_stream, int* out_already_included, a_unicode_source_kind_tag* out_unicode_kind,
                        a_directory_name_entry** out_dir_entry)
{
    *out_name = nullptr;
    *out_name2 = nullptr;
    if (curr_ise == nullptr && strcmp(name, "-") == 0) {
        *out_name = name;
        *out_name2 = name;
        *out_stream = stdin;
        *out_already_included = 0;
        *out_unicode_kind = usk_none;
        *out_dir_entry = nullptr;
        return 1;
    }
    a_directory_name_entry* dirs = search ? include_directories_for(is_angle, is_include_next) : nullptr;
    an_open_file_result result;
    const char* full_name = nullptr;
    int found = 0;
    if (use_implicit_suffixes) {
        found = search_for_input_file(name, search, dirs, implicit_instantiation_file_suffix_list, 1, is_preinclude,
                                      &full_name, out_stream, out_already_included, &result, out_unicode_kind,
                                      out_dir_entry, 1);
    } else {
        found = search_for_input_file(name, search, dirs, include_file_suffix_list, 0, is_preinclude, &full_name,
                                      out_stream, out_already_included, &result, out_unicode_kind, out_dir_entry, 0);
        if (!found) {
            if (missing_is_error) {
                file_open_error(es_discretionary_error, ec_file_kind_source, name, &result);
            } else {
                file_open_error(is_preinclude ? es_command_line_error : es_catastrophe, ec_file_kind_source, name,
                                &result);
            }
        }
    }
    if (found) {
        *out_name = full_name;
        *out_name2 = full_name;
    }
    return found;
}

static const char* resolve(const char* name, int is_angle, int is_include_next, int allow_empty_path)
{
    const char* full = nullptr;
    FILE* f = nullptr;
    int already = 0;
    an_open_file_result result;
    a_unicode_source_kind_tag kind;
    a_directory_name_entry* dir = nullptr;
    if (!search_for_input_file(name, 1, include_directories_for(is_angle, is_include_next),
                               include_file_suffix_list, 0, 0, &full, &f, &already, &result, &kind, &dir,
                               allow_empty_path)) {
        return nullptr;
    }
    if (f != nullptr) {
        fclose(f);
    }
    return full;
}

const char* resolve_header(const char* name, int is_angle, int is_include_next, int allow_empty_path)
{
    return resolve(name, is_angle, is_include_next, allow_empty_path);
}

int header_can_be_found(const char* name, int is_angle, int is_include_next)
{
    return resolve(name, is_angle, is_include_next, 1) != nullptr;
}
