// The input stack. The entries live in one array that grows by 30 entries; curr_ise and base_ise
// are the only pointers into it and set_input_stack_pointers sets both again after every change
// of the array or of the depth, so a growth never leaves them in the freed block.
#include "qvt/lexer/input_stack.h"

#include <sys/stat.h>

#include <cstring>

#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_seq.h"
#include "qvt/lexer/include_search.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/preproc/directive_dispatch.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/preproc/pp_output.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

an_input_stack_entry* input_stack = nullptr;
int size_input_stack = 0;
int depth_input_stack = -1;
an_input_stack_entry* curr_ise = nullptr;
an_input_stack_entry* base_ise = nullptr;
FILE* curr_input_stream = nullptr;
int include_file_depth = 0;
int any_tokens_fetched_from_curr_input_file = 0;
int eof_read_on_curr_input_stream = 0;
int at_end_of_source_file = 0;
a_unicode_source_kind_tag curr_file_unicode_source_kind = usk_none;
long long base_pp_if_stack_depth = 0;
int actual_include_was_suppressed = 0;

void (*verify_that_all_pp_ifs_were_closed_hook)() = nullptr;
a_preinclude_file* macro_preinclude_file_list = nullptr;
a_preinclude_file* preinclude_file_list = nullptr;
a_preinclude_file* next_preinclude_file = nullptr;
int processing_macro_preincludes = 0;

constexpr int input_stack_growth = 30;

a_preinclude_file* alloc_preinclude_file()
{
    a_preinclude_file* p = static_cast<a_preinclude_file*>(alloc_fe(sizeof(a_preinclude_file)));
    p->next = nullptr;
    p->file_name = nullptr;
    return p;
}

static void set_input_stack_pointers()
{
    if (depth_input_stack < 0) {
        curr_ise = nullptr;
        base_ise = nullptr;
        return;
    }
    curr_ise = &input_stack[depth_input_stack];
    int base = depth_input_stack;
    while (base > 0 && (input_stack[base].flags & ise_is_clone)) {
        --base;
    }
    base_ise = &input_stack[base];
}

static void grow_input_stack_if_full()
{
    if (depth_input_stack + 1 < size_input_stack) {
        return;
    }
    size_t old_size = (size_t)size_input_stack * sizeof(an_input_stack_entry);
    size_input_stack += input_stack_growth;
    input_stack = static_cast<an_input_stack_entry*>(
        realloc_buffer(input_stack, old_size, (size_t)size_input_stack * sizeof(an_input_stack_entry)));
    set_input_stack_pointers();
}

static void note_file_identity(const char* full_name, FILE* f, a_file_identity* identity)
{
    memset(identity, 0, sizeof *identity);
    struct stat st;
    if (f == nullptr || fstat(fileno(f), &st) != 0) {
        return;
    }
    (void)full_name;
    identity->id.device = (unsigned long long)st.st_dev;
    identity->id.inode = (unsigned long long)st.st_ino;
    identity->size = (long long)st.st_size;
    identity->modification_time = st.st_mtime;
}

static int same_file_identity(const a_file_identity* a, const a_file_identity* b)
{
    return a->id.device == b->id.device && a->id.inode == b->id.inode && a->size == b->size &&
           a->modification_time == b->modification_time;
}

static int is_stdin_name(const char* name)
{
    return strcmp(name, "-") == 0;
}

int look_for_file_on_input_stack(const char* full_name)
{
    int count = 0;
    for (int i = 0; i <= depth_input_stack; ++i) {
        if (f_compare_file_names(input_stack[i].full_file_name, full_name, 0, 0, 1) == 0) {
            ++count;
        }
    }
    return count;
}

int processing_primary_source_file()
{
    return depth_input_stack == 0;
}

static void list_included_file(int dots, const char* name)
{
    for (int i = 0; i < dots; ++i) {
        fputc('.', f_error);
    }
    fprintf(f_error, " %s\n", format_file_name(name));
}

void push_input_stack(FILE* stream, const char* name_as_written, const char* file_name,
                      const char* full_file_name, int is_include, int is_angle, int is_preinclude,
                      int is_macro_preinclude, int is_implicit, a_unicode_source_kind_tag unicode_kind,
                      a_directory_name_entry* dir_entry, an_include_file_history* include_history)
{
    VYQ_CHECK((curr_ise == nullptr) == (depth_input_stack == -1), "input stack top out of step");
    int copies = look_for_file_on_input_stack(full_file_name);
    if (copies >= max_recursive_includes) {
        str_catastrophe(ec_include_recursion, file_name);
    }
    if (generate_pp_output && f_pp_output != nullptr) {
        gen_pp_output_for_curr_line();
    }
    if (f_raw_listing != nullptr) {
        gen_raw_listing_output_for_curr_line();
    }
    grow_input_stack_if_full();
    if (depth_input_stack >= input_stack_open_limit && curr_ise->file != nullptr) {
        curr_ise->file_position = ftell(curr_ise->file);
        fclose(curr_ise->file);
        curr_ise->file = nullptr;
    }
    an_input_stack_entry* includer = curr_ise;
    unsigned flags = 0;
    if (is_include) {
        if ((includer != nullptr && (includer->flags & ise_is_system_file)) ||
            (dir_entry != nullptr && dir_entry->is_system)) {
            flags |= ise_is_system_file;
        }
        flags |= ise_is_include_file;
        ++include_file_depth;
    }
    if (copies > 0) {
        flags |= ise_is_recursive_include;
    }
    if (any_tokens_fetched_from_curr_input_file) {
        flags |= ise_includer_had_tokens;
    }
    if (is_preinclude) {
        flags |= ise_is_preinclude;
    }
    if (is_macro_preinclude) {
        flags |= ise_is_macro_preinclude;
    }
    ++depth_input_stack;
    set_input_stack_pointers();
    an_input_stack_entry* e = curr_ise;
    memset(e, 0, sizeof *e);
    e->file = stream;
    e->file_name = file_name;
    e->full_file_name = full_file_name;
    e->dir_name = f_directory_of(full_file_name, 1);
    e->dir_entry = dir_entry;
    e->flags = flags;
    e->ifg_state = ifg_nothing_yet;
    e->include_history = include_history;
    e->unicode_source_kind = unicode_kind;
    note_file_identity(full_file_name, stream, &e->identity);
    curr_input_stream = stream;
    curr_file_unicode_source_kind = unicode_kind;
    any_tokens_fetched_from_curr_input_file = 0;
    eof_read_on_curr_input_stream = 0;

    a_source_file* parent = includer != nullptr ? includer->source_file : nullptr;
    if (includer == nullptr && is_implicit) {
        parent = il_header.primary_source_file;
        after_end_of_all_source = 0;
        --seq_number_last_read;
    }
    a_source_file* record = nullptr;
    record_start_of_source_file(parent, seq_number_last_read + 1, 1, file_name, full_file_name, name_as_written,
                                &record, is_include, is_angle, is_preinclude, is_macro_preinclude,
                                is_implicit && includer == nullptr, (flags & ise_is_system_file) != 0);
    record->unicode_kind = (int)unicode_kind;
    e->source_file = record;
    e->initial_source_file = record;
    e->next_index_checkpoint = initialize_file_index(record);
    if (generate_pp_output && f_pp_output != nullptr) {
        gen_pp_line_info(is_include ? '1' : ' ', 1);
    }
    gen_rlisting_line_info(is_include ? '1' : ' ');
    qvt_callback_AddIncludeFile(file_name, (flags & ise_is_system_file) != 0);
    if (list_included_files && is_include && depth_input_stack > 0) {
        list_included_file(depth_input_stack, file_name);
    }
    if (parent != nullptr) {
        push_primary_include_search_dir(e->dir_name, (flags & ise_is_system_file) != 0);
    }
    if (C_dialect != C_dialect_old_c) {
        // The groups open now are the includer's: this file can close none of them.
        e->pp_if_stack_depth = pp_if_stack_depth;
        base_pp_if_stack_depth = pp_if_stack_depth;
    }
}

int open_file_and_push_input_stack(const char* name, int search, int is_include, int is_angle,
                                   int is_preinclude, int is_macro_preinclude, int is_implicit,
                                   int is_include_next, int missing_is_error, int* out_suppressed)
{
    if (out_suppressed != nullptr) {
        *out_suppressed = 0;
    }
    VYQ_CHECK((curr_ise == nullptr) == (depth_input_stack == -1), "input stack top out of step");
    a_directory_name_entry* dirs = nullptr;
    if (search) {
        dirs = include_directories_for(is_angle, is_include_next);
    }
    FILE* f = nullptr;
    const char* full_name = nullptr;
    int already_included = 0;
    an_open_file_result result;
    clear_open_file_result(&result);
    a_unicode_source_kind_tag kind = usk_none;
    a_directory_name_entry* found_in = nullptr;
    if (curr_ise == nullptr && is_stdin_name(name)) {
        f = stdin;
        full_name = name;
    } else if (!search_for_input_file(name, search, dirs, include_file_suffix_list, 0, is_preinclude, &full_name,
                                      &f, &already_included, &result, &kind, &found_in, 0)) {
        if (!missing_is_error) {
            file_open_error(is_preinclude ? es_command_line_error : es_catastrophe, ec_file_kind_source, name,
                            &result);
        } else {
            // Dependency lists that omit system headers report nothing here, once they exist.
            file_open_error(es_discretionary_error, ec_file_kind_source, name, &result);
        }
        return 0;
    }
    an_include_file_history* history = nullptr;
    if (!already_included && is_include) {
        already_included = suppress_subsequent_include_of_file(full_name, &history, 1, 1);
    }
    if (already_included) {
        if (f != nullptr) {
            fclose(f);
        }
        if (out_suppressed != nullptr) {
            *out_suppressed = 1;
        }
        actual_include_was_suppressed = 1;
        if (list_included_files) {
            list_included_file(depth_input_stack + 1, full_name);
        }
        return 0;
    }
    push_input_stack(f, name, full_name, full_name, is_include, is_angle, is_preinclude, is_macro_preinclude,
                     is_implicit, kind, found_in, history);
    return 1;
}

an_ifg_state get_ifg_state()
{
    if (curr_ise == nullptr || !(curr_ise->flags & ise_is_include_file)) {
        return ifg_not_guarded;
    }
    if (curr_ise->ifg_state < ifg_not_guarded && any_tokens_fetched_from_curr_input_file) {
        curr_ise->ifg_state = ifg_not_guarded;
    }
    return (an_ifg_state)curr_ise->ifg_state;
}

void set_ifg_state(an_ifg_state state)
{
    if (curr_ise == nullptr || !(curr_ise->flags & ise_is_include_file)) {
        return;
    }
    curr_ise->ifg_state = (unsigned char)state;
    if (state == ifg_after_guard_endif) {
        any_tokens_fetched_from_curr_input_file = 0;
    }
}

// The primary file lies outside the directory the compiler runs in.
static int primary_dir_differs_from_current_dir()
{
    return depth_input_stack >= 0 && current_directory_name != nullptr &&
           compare_dir_names(input_stack[0].dir_name, current_directory_name, 0) != 0;
}

// Reopens a file closed while deeper files were read, at its old position, and only when it is
// still the file that was read: a file replaced or changed meanwhile ends the compilation.
static void reopen_closed_input_file(an_input_stack_entry* e)
{
    a_unicode_source_kind_tag kind = usk_none;
    FILE* f = reopen_source_file(e->full_file_name, &kind);
    a_file_identity now;
    note_file_identity(e->full_file_name, f, &now);
    if (f == nullptr || kind != e->unicode_source_kind || !same_file_identity(&now, &e->identity) ||
        fseek(f, e->file_position, SEEK_SET) != 0) {
        if (f != nullptr) {
            fclose(f);
        }
        an_open_file_result result;
        clear_open_file_result(&result);
        file_open_error(es_catastrophe, ec_file_kind_source, e->full_file_name, &result);
        term_compilation(es_catastrophe);
    }
    e->file = f;
}

void pop_input_stack()
{
    VYQ_CHECK(curr_ise != nullptr && depth_input_stack >= 0, "pop of an empty input stack");
    while (curr_ise->flags & ise_is_clone) {
        record_end_of_source_file(curr_ise->source_file, seq_number_last_read);
        pop_cloned_input_stack_entry();
    }
    an_input_stack_entry* e = curr_ise;
    if (e->flags & ise_is_include_file) {
        an_ifg_state state = get_ifg_state();
        if ((state == ifg_nothing_yet || state == ifg_after_guard_endif || state == ifg_pragma_once) &&
            e->include_history != nullptr) {
            e->include_history->flags |= ifh_guard_confirmed;
        }
    }
    any_tokens_fetched_from_curr_input_file = (e->flags & ise_includer_had_tokens) != 0;
    record_end_of_source_file(e->initial_source_file, seq_number_last_read);
    if (e->source_file != e->initial_source_file) {
        record_end_of_source_file(e->source_file, seq_number_last_read);
    }
    if (e->file != nullptr && e->file != stdin) {
        fclose(e->file);
    }
    e->file = nullptr;
    eof_read_on_curr_input_stream = 0;
    at_end_of_source_file = 0;
    if (generate_pp_output && f_pp_output != nullptr) {
        gen_pp_output_for_curr_line();
    }
    if (f_raw_listing != nullptr) {
        gen_raw_listing_output_for_curr_line();
    }
    // The precompiled header written on return to the primary file comes with its writer.
    if (verify_that_all_pp_ifs_were_closed_hook != nullptr &&
        (depth_input_stack == 0 || C_dialect != C_dialect_old_c)) {
        verify_that_all_pp_ifs_were_closed_hook();
    }
    int was_preinclude = (e->flags & ise_is_preinclude) != 0;
    int was_system = (e->flags & ise_is_system_file) != 0;
    int had_parent = e->source_file != nullptr && !(e->source_file->flags & sff_top_level);
    (void)was_system;
    if (e->flags & ise_is_include_file) {
        --include_file_depth;
    }
    --depth_input_stack;
    set_input_stack_pointers();
    if (curr_ise == nullptr) {
        curr_input_stream = nullptr;
        curr_file_unicode_source_kind = usk_none;
        return;
    }
    an_input_stack_entry* top = curr_ise;
    if (top->file == nullptr) {
        reopen_closed_input_file(top);
    }
    curr_input_stream = top->file;
    curr_file_unicode_source_kind = top->unicode_source_kind;
    top->source_file = record_resumption_of_source_file(top->source_file, seq_number_last_read + 1,
                                                        top->line_number + 1);
    // The lines that follow are the includer's again, though their sequence numbers go on
    // without a gap: only a marker says so.
    if (generate_pp_output && f_pp_output != nullptr) {
        gen_pp_line_info('2', 1);
    }
    if (had_parent) {
        // A pre-include was read with the current directory in the primary file's place.
        const char* resumed_dir = top->dir_name;
        if (stack_referenced_include_directories && was_preinclude &&
            primary_dir_differs_from_current_dir()) {
            resumed_dir = current_directory_name;
        }
        pop_primary_include_search_dir(resumed_dir, (top->flags & ise_is_system_file) != 0);
    }
    if (C_dialect != C_dialect_old_c) {
        base_pp_if_stack_depth = top->pp_if_stack_depth;
    }
    if (was_preinclude) {
        push_next_preinclude_file();
    }
}

void push_next_preinclude_file()
{
    for (;;) {
        if (next_preinclude_file == nullptr && processing_macro_preincludes) {
            processing_macro_preincludes = 0;
            next_preinclude_file = preinclude_file_list;
        }
        a_preinclude_file* p = next_preinclude_file;
        int other_dir = primary_dir_differs_from_current_dir();
        if (p == nullptr) {
            if ((macro_preinclude_file_list != nullptr || preinclude_file_list != nullptr) && other_dir) {
                change_primary_include_search_dir(input_stack[0].dir_name);
            }
            return;
        }
        if (other_dir) {
            // Pre-includes are named relative to where the compiler runs.
            change_primary_include_search_dir(current_directory_name);
        }
        next_preinclude_file = p->next;
        size_t n = strlen(p->file_name) + 1;
        char* name = static_cast<char*>(alloc_primary_file_scope_il(n));
        memcpy(name, p->file_name, n);
        const char* full_name = nullptr;
        FILE* f = nullptr;
        int already = 0;
        an_open_file_result result;
        a_unicode_source_kind_tag kind = usk_none;
        a_directory_name_entry* found_in = nullptr;
        // A pre-include named "-" is a file of that name: the standard input is only ever the
        // primary file, which is open by now.
        if (!search_for_input_file(name, 1, incl_search_path, include_file_suffix_list, 0, 1, &full_name, &f,
                                   &already, &result, &kind, &found_in, 1)) {
            file_open_error(es_command_line_error, ec_file_kind_source, name, &result);
            continue;
        }
        an_include_file_history* history = nullptr;
        if (!already) {
            already = suppress_subsequent_include_of_file(full_name, &history, 1, 1);
        }
        if (already) {
            if (f != nullptr) {
                fclose(f);
            }
            actual_include_was_suppressed = 1;
            continue;
        }
        push_input_stack(f, name, full_name, full_name, 1, 0, 1, processing_macro_preincludes, 0, kind, found_in,
                         history);
        return;
    }
}

void push_cloned_input_stack_entry()
{
    VYQ_CHECK(curr_ise != nullptr, "clone of an empty input stack");
    grow_input_stack_if_full();
    input_stack[depth_input_stack + 1] = input_stack[depth_input_stack];
    ++depth_input_stack;
    input_stack[depth_input_stack].flags |= ise_is_clone;
    set_input_stack_pointers();
}

// A clone reads its file's stream: the stream (closed and reopened meanwhile, perhaps) and the
// place in it go back to the entry below.
static void hand_stream_back_from_clone()
{
    an_input_stack_entry* below = &input_stack[depth_input_stack - 1];
    below->file = curr_ise->file;
    below->file_position = curr_ise->file_position;
    below->physical_line_count = curr_ise->physical_line_count;
    below->next_index_checkpoint = curr_ise->next_index_checkpoint;
}

void pop_cloned_input_stack_entry()
{
    VYQ_CHECK(curr_ise != nullptr && (curr_ise->flags & ise_is_clone), "pop of an input entry no clone");
    hand_stream_back_from_clone();
    --depth_input_stack;
    set_input_stack_pointers();
}

// The record whose list of included records ends with child, searched depth first below
// first and its siblings.
static a_source_file* find_parent_file_of(a_source_file* first, const a_source_file* child)
{
    for (a_source_file* f = first; f != nullptr; f = f->next) {
        if (f->last_included == child) {
            return f;
        }
        if (a_source_file* found = find_parent_file_of(f->first_included, child)) {
            return found;
        }
    }
    return nullptr;
}

void clone_current_input_file(unsigned first_seq_number, unsigned first_line)
{
    VYQ_CHECK(curr_ise != nullptr, "clone of no input file");
    a_source_file* current = curr_ise->source_file;
    a_source_file* parent = nullptr;
    if (!(current->flags & sff_top_level)) {
        int base = (int)(base_ise - input_stack);
        a_source_file* includer = base > 0 ? input_stack[base - 1].source_file : nullptr;
        if (includer != nullptr && includer->last_included == current) {
            parent = includer;
        } else if (il_header.primary_source_file != nullptr &&
                   il_header.primary_source_file->last_included == current) {
            parent = il_header.primary_source_file;
        } else {
            parent = find_parent_file_of(il_header.source_files, current);
        }
        VYQ_CHECK(parent != nullptr, "clone_current_input_file: no parent");
    } else {
        VYQ_CHECK(current->next == nullptr, "clone_current_input_file: not last");
    }
    // Appended to the parent's list (or the top-level files) it is the current record's next
    // sibling and the parent's last child; its runs of sequence numbers begin here.
    a_source_file* clone = nullptr;
    record_start_of_source_file(parent, first_seq_number, first_line, current->file_name, current->full_name,
                                current->name_as_written, &clone, 0, 0, 0, 0, 0, 0);
    clone->flags = current->flags;
    clone->module = current->module;
    clone->unicode_kind = current->unicode_kind;
    curr_ise->source_file = clone;
}

void input_stack_trans_unit_init()
{
    depth_input_stack = -1;
    curr_ise = nullptr;
    base_ise = nullptr;
    curr_input_stream = nullptr;
    include_file_depth = 0;
    curr_file_unicode_source_kind = usk_none;
    any_tokens_fetched_from_curr_input_file = 0;
    eof_read_on_curr_input_stream = 0;
    at_end_of_source_file = 0;
    actual_include_was_suppressed = 0;
}

void input_stack_cleanup()
{
    for (int i = 0; i <= depth_input_stack; ++i) {
        if (input_stack[i].file != nullptr && input_stack[i].file != stdin) {
            fclose(input_stack[i].file);
        }
    }
    // The array goes with the front end's heap memory.
    input_stack = nullptr;
    size_input_stack = 0;
    input_stack_trans_unit_init();
}
