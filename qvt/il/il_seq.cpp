// Source sequence numbers: the source-file tree and the table of runs the input stack's reports
// build, and the lookups from a sequence number to its file and line (a one-entry cache, then
// a binary search over the runs, or the tree walk for physical lines).
#include "qvt/il/il_seq.h"

#include <cstring>
#include <new>

#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/preproc/lex_diag_services.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"
#include "support/ice.h"
#include "support/pending.h"

const a_source_position null_source_position = {};
const a_seq_services* seq_services = nullptr;

a_seq_number_lookup_entry** seq_number_lookup_table;
unsigned long seq_number_lookup_table_size;
a_seq_number_lookup_entry* curr_seq_number_lookup_entry;
int okay_to_use_seq_number_lookup_table;
a_seq_cache seq_cache;
a_source_file* effective_primary_source_file;

constexpr unsigned long first_table_size = 1024;

void il_seq_one_time_init()
{
    seq_number_lookup_table = nullptr;
    seq_number_lookup_table_size = 0;
    okay_to_use_seq_number_lookup_table = 1;
    f_register_trans_unit_variable(&seq_cache, sizeof(seq_cache), 0);
    f_register_trans_unit_variable(&effective_primary_source_file, sizeof(effective_primary_source_file), 0);
}

void il_seq_init()
{
    curr_seq_number_lookup_entry = nullptr;
}

void il_seq_trans_unit_init()
{
    seq_cache = a_seq_cache{};
    effective_primary_source_file = nullptr;
}

void il_seq_reset()
{
    okay_to_use_seq_number_lookup_table = 0;
    seq_cache = a_seq_cache{};
}

static void grow_lookup_table(unsigned long at_least)
{
    unsigned long size = seq_number_lookup_table_size == 0 ? first_table_size : seq_number_lookup_table_size * 2;
    if (size < at_least)
        size = at_least;
    seq_number_lookup_table = static_cast<a_seq_number_lookup_entry**>(
        realloc_buffer(seq_number_lookup_table, seq_number_lookup_table_size * sizeof(a_seq_number_lookup_entry*),
                       size * sizeof(a_seq_number_lookup_entry*)));
    seq_number_lookup_table_size = size;
}

void il_seq_rebuild_table()
{
    unsigned long saved = il_header.num_seq_number_lookup_entries;
    if (saved > seq_number_lookup_table_size)
        grow_lookup_table(saved);
    unsigned long count = 0;
    for (a_seq_number_lookup_entry* e = il_header.seq_number_lookup_entries; e != nullptr; e = e->next) {
        if (count == seq_number_lookup_table_size)
            grow_lookup_table(0);
        seq_number_lookup_table[count++] = e;
    }
    il_header.num_seq_number_lookup_entries = count;
    okay_to_use_seq_number_lookup_table = 1;
    effective_primary_source_file = nullptr;
}

// ---- Building ------------------------------------------------------------------------------

static a_source_file* alloc_source_file()
{
    auto* f = new (alloc_primary_file_scope_il(sizeof(a_source_file))) a_source_file{};
    f->last_seq = seq_open;
    return f;
}

static void add_seq_number_lookup_entry(a_source_file* file, unsigned seq, unsigned line)
{
    a_seq_number_lookup_entry* e = curr_seq_number_lookup_entry;
    if (e == nullptr || e->first_seq != seq) {
        if (e != nullptr && e->last_seq == seq_open)
            e->last_seq = seq - 1;
        e = new (alloc_primary_file_scope_il(sizeof(a_seq_number_lookup_entry))) a_seq_number_lookup_entry{};
        unsigned long count = il_header.num_seq_number_lookup_entries;
        if (count == seq_number_lookup_table_size)
            grow_lookup_table(0);
        if (curr_seq_number_lookup_entry != nullptr)
            curr_seq_number_lookup_entry->next = e;
        else
            il_header.seq_number_lookup_entries = e;
        seq_number_lookup_table[count] = e;
        il_header.num_seq_number_lookup_entries = count + 1;
        curr_seq_number_lookup_entry = e;
    }
    // Entered at the number where the last run began: that run is replaced.
    e->first_seq = seq;
    e->last_seq = seq_open;
    e->line = line;
    e->file = file;
    // Everything read next in this file hits the cache.
    seq_cache = a_seq_cache{seq, seq_open, long(line) - long(seq), 0, file};
}

static void append_included(a_source_file* parent, a_source_file* f)
{
    if (parent->last_included == nullptr)
        parent->first_included = f;
    else
        parent->last_included->next = f;
    parent->last_included = f;
    if (parent == il_header.source_files)
        parent->last_seq = seq_open; // the primary source is read again after this one
}

// The flag when the argument's lowest bit is set.
static unsigned bit_if(int arg, unsigned flag)
{
    return (arg & 1) ? flag : 0u;
}

a_source_file* record_start_of_source_file(a_source_file* parent, unsigned first_seq, unsigned first_line,
                                           const char* file_name, const char* full_name,
                                           const char* name_as_written, a_source_file** store, int included,
                                           int angle, int preinclude, int macro_preinclude, int after_end,
                                           int system_header)
{
    a_source_file* f = alloc_source_file();
    *store = f;
    f->file_name = file_name;
    f->full_name = full_name;
    f->name_as_written = name_as_written;
    f->first_seq = first_seq;
    f->first_line = first_line;
    f->flags = bit_if(included, sff_included) | bit_if(angle, sff_angle_brackets) | bit_if(preinclude, sff_preinclude) |
               bit_if(macro_preinclude, sff_macro_preinclude) | bit_if(after_end, sff_after_end_of_source) |
               bit_if(system_header, sff_system_header);
    if (parent != nullptr) {
        append_included(parent, f);
    } else {
        f->flags |= sff_top_level;
        a_source_file** link = &il_header.source_files;
        while (*link != nullptr)
            link = &(*link)->next;
        *link = f;
    }
    add_seq_number_lookup_entry(f, first_seq, first_line);
    return f;
}

void record_end_of_source_file(a_source_file* file, unsigned last_seq)
{
    file->last_seq = last_seq;
    seq_cache = a_seq_cache{};
    if (curr_seq_number_lookup_entry != nullptr)
        curr_seq_number_lookup_entry->last_seq = last_seq;
}

a_source_file* record_resumption_of_source_file(a_source_file* file, unsigned seq, unsigned line)
{
    if (file == nullptr) {
        // A line marker returning to a file: the lines from here on are a new region of the
        // file being read, a copy of its entry that the input stack makes current.
        VYQ_CHECK(curr_ise != nullptr && curr_ise->source_file != nullptr, "resumption without an input file");
        a_source_file* copied = curr_ise->source_file;
        clone_current_input_file(seq, line);
        file = curr_ise->source_file;
        VYQ_CHECK(file != copied, "resumption: the input file was not copied");
        copied->last_seq = seq_number_last_read;
        if (curr_seq_number_lookup_entry != nullptr)
            curr_seq_number_lookup_entry->last_seq = seq_number_last_read;
        seq_cache = a_seq_cache{};
    }
    add_seq_number_lookup_entry(file, seq, line);
    return file;
}

void record_inclusion_of_module_source_file(const char* name, a_source_position* pos, a_module* module,
                                            unsigned line_count)
{
    VYQ_CHECK(curr_seq_number_lookup_entry != nullptr && curr_seq_number_lookup_entry->file != nullptr &&
                  line_count >= 1,
              "record_inclusion_of_module_source_file");
    a_source_file* including = curr_seq_number_lookup_entry->file;
    bool no_input = curr_ise == nullptr;
    if (no_input)
        --seq_number_last_read;
    unsigned first = seq_number_last_read + 1;
    a_source_file* f = alloc_source_file();
    f->file_name = f->full_name = f->name_as_written = name;
    f->first_seq = first;
    f->first_line = 0;
    f->flags = sff_included | (no_input ? sff_after_end_of_source : 0u);
    append_included(including, f);
    add_seq_number_lookup_entry(f, first, 0);
    f->module = module;
    *pos = a_source_position{first, 0, 0, first, 0};
    // The module's lines take up sequence numbers as if they had been read here.
    seq_number_last_read += line_count + 1;
    f->last_seq = seq_number_last_read;
    curr_seq_number_lookup_entry->last_seq = seq_number_last_read;
    seq_cache = a_seq_cache{};
    if (!no_input) {
        add_seq_number_lookup_entry(including, seq_number_last_read + 1, curr_ise->line_number + 1);
    } else {
        add_seq_number_lookup_entry(including, seq_number_last_read + 1, seq_number_last_read + 1);
        curr_seq_number = seq_number_last_read + 1;
    }
}

// ---- Lookups -------------------------------------------------------------------------------

static a_source_file* lookup_hit(unsigned seq, unsigned long* line, int physical)
{
    if (seq_cache.file == nullptr || seq_cache.physical != physical || seq < seq_cache.first_seq ||
        seq > seq_cache.last_seq)
        return nullptr;
    *line = static_cast<unsigned long>(long(seq) + seq_cache.offset);
    return seq_cache.file;
}

// The top-level file that holds seq or whose end seq lies just past.
static a_source_file* top_level_file_for_seq(unsigned seq)
{
    a_source_file* f = il_header.source_files;
    VYQ_CHECK(f != nullptr && seq >= f->first_seq, "find_file_for_seq: seq before the first file");
    for (; f != nullptr; f = f->next)
        if (f->last_seq >= seq - 1)
            return f;
    VYQ_ICE("find_file_for_seq: bad seq number");
}

static a_source_file* find_seq_in_lookup_table(unsigned seq, unsigned long* line, int* at_end)
{
    for (a_source_file* f = il_header.source_files; f != nullptr; f = f->next) {
        if (seq - 1 == f->last_seq) {
            *at_end = 1;
            --seq;
            break;
        }
    }
    unsigned long lo = 0, hi = il_header.num_seq_number_lookup_entries;
    while (lo < hi) {
        unsigned long mid = (lo + hi) / 2;
        a_seq_number_lookup_entry* e = seq_number_lookup_table[mid];
        bool found = false;
        if (*at_end && e->last_seq == seq && (e->file->flags & sff_included)) {
            lo = mid + 1; // the top-level file's own run ends here too
            continue;
        }
        // A file whose last line included another resumes and ends at once: its last run is
        // closed before it begins, yet it is the run of the end of the file.
        if (*at_end && e->last_seq == seq)
            found = true;
        else if (seq < e->first_seq) {
            hi = mid;
        } else if (seq > e->last_seq) {
            lo = mid + 1;
        } else {
            found = true;
        }
        if (found) {
            seq_cache = a_seq_cache{e->first_seq, e->last_seq, long(e->line) - long(e->first_seq), 0, e->file};
            *line = seq + e->line - e->first_seq;
            return e->file;
        }
    }
    VYQ_ICE("find_seq_in_lookup_table: seq_number not found");
}

// Lines of a finished entry that count in the file holding it: its own when it was opened, else
// those of the opened files it begins with.
static unsigned long physical_lines_of(const a_source_file* e)
{
    if (e->full_name != nullptr)
        return e->last_seq - e->first_seq + 1;
    unsigned long lines = 0;
    for (const a_source_file* i = e->first_included; i != nullptr && i->full_name != nullptr; i = i->next)
        lines += i->last_seq - i->first_seq + 1;
    return lines;
}

static a_source_file* find_seq_in_source_files(unsigned seq, unsigned long* line, int* at_end, int physical)
{
    a_source_file* current = top_level_file_for_seq(seq);
    if (seq - 1 == current->last_seq) {
        *at_end = 1;
        --seq;
    }
    unsigned long skipped = 0;
    unsigned run_start = current->first_seq;
    a_source_file* physical_file = current->full_name != nullptr ? current : nullptr;
    a_source_file* entry = current->first_included;
    while (entry != nullptr && entry->first_seq <= seq) {
        if (seq <= entry->last_seq && !*at_end) {
            current = entry;
            run_start = entry->first_seq;
            if (!physical) {
                skipped = 0;
            } else if (entry->full_name != nullptr) {
                skipped = 0;
                physical_file = entry;
            }
            entry = entry->first_included;
            continue;
        }
        skipped += physical_lines_of(entry);
        run_start = entry->last_seq + 1;
        entry = entry->next;
    }
    a_source_file* result = physical ? physical_file : current;
    VYQ_CHECK(result != nullptr, "find_seq_in_source_files: no physical file");
    long offset = long(result->first_line) - long(skipped) - long(result->first_seq);
    unsigned run_end = entry != nullptr ? entry->first_seq - 1 : current->last_seq;
    seq_cache = a_seq_cache{run_start, run_end, offset, physical, result};
    *line = static_cast<unsigned long>(long(seq) + offset);
    return result;
}

a_source_file* source_file_for_seq(unsigned int seq, unsigned long* line, int* at_end, int physical)
{
    *line = 0;
    *at_end = 0;
    if (seq != 0 && seq_services != nullptr)
        return seq_services->file_for_seq(seq, line, at_end, physical);
    if (seq == 0 || il_header.source_files == nullptr)
        return nullptr;
    if (a_source_file* f = lookup_hit(seq, line, physical))
        return f;
    if (physical || !okay_to_use_seq_number_lookup_table)
        return find_seq_in_source_files(seq, line, at_end, physical);
    return find_seq_in_lookup_table(seq, line, at_end);
}

a_source_file* conv_seq_to_file_and_line(unsigned int seq, const char** name, const char** full_name,
                                         unsigned long* line, int* at_end)
{
    a_source_file* f = source_file_for_seq(seq, line, at_end, 0);
    *name = f != nullptr && f->file_name != nullptr ? f->file_name : "";
    *full_name = f != nullptr && f->full_name != nullptr ? f->full_name : "";
    return f;
}

void conv_seq_to_physical_file_and_line(unsigned int seq, a_source_file** file, unsigned long* line, int* at_end)
{
    *file = source_file_for_seq(seq, line, at_end, 1);
}

a_source_file* primary_source_file_for_seq(unsigned int seq)
{
    if (seq != 0 && seq_services != nullptr)
        return seq_services->primary_file_for_seq(seq);
    if (seq == 0 || il_header.source_files == nullptr)
        return nullptr;
    return top_level_file_for_seq(seq);
}

int is_at_end_of_translation_unit(unsigned int seq)
{
    if (seq == 0 || il_header.source_files == nullptr)
        return 0;
    return seq - 1 == top_level_file_for_seq(seq)->last_seq;
}

// The opened file's full name of a logical lookup, "" without one.
static const char* full_name_of(unsigned seq)
{
    const char *name, *full_name;
    unsigned long line;
    int at_end;
    conv_seq_to_file_and_line(seq, &name, &full_name, &line, &at_end);
    return full_name;
}

int same_source_file(const a_source_position* a, const a_source_position* b)
{
    const char* name_a = full_name_of(a->seq);
    const char* name_b = full_name_of(b->seq);
    // Names as the input stack recorded them: the same file was found under the same path.
    return *name_a != '\0' && *name_b != '\0' && strcmp(name_a, name_b) == 0;
}

a_source_file* eff_primary_source_file()
{
    if (effective_primary_source_file != nullptr)
        return effective_primary_source_file;
    a_source_file* primary = il_header.source_files;
    if (primary == nullptr)
        return nullptr;
    a_source_file* first = primary->first_included;
    while (first != nullptr && (first->flags & sff_preinclude))
        first = first->next;
    if (first == nullptr)
        return primary;
    // A line marker or #line on the first line that restarts at line 1 names the real source.
    bool restarts = first->full_name == nullptr && first->first_seq == 2 && first->first_line == 1;
    effective_primary_source_file = restarts ? first : primary;
    return effective_primary_source_file;
}

int seq_is_in_include_file(unsigned int seq)
{
    const char *name, *full_name;
    unsigned long line;
    int at_end;
    a_source_file* f = conv_seq_to_file_and_line(seq, &name, &full_name, &line, &at_end);
    if (f == nullptr)
        return 0;
    if (f->flags & sff_included)
        return 1;
    if (f->full_name != nullptr)
        return 0;
    a_source_file* primary = eff_primary_source_file();
    const char* primary_name = primary != nullptr && primary->file_name != nullptr ? primary->file_name : "";
    return strcmp(f->file_name != nullptr ? f->file_name : "", primary_name) != 0;
}

int seq_is_in_system_header(unsigned int seq)
{
    if (seq != 0 && seq_services != nullptr)
        return seq_services->in_system_header(seq);
    unsigned long line;
    int at_end;
    a_source_file* f = source_file_for_seq(seq, &line, &at_end, 0);
    return f != nullptr && (f->flags & sff_system_header) != 0;
}
