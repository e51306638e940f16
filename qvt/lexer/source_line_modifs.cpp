// Source-line modifications. The list is kept most recently used first, so the expansion being
// scanned is found at once; exact places are found through the hash table by address.
#include "qvt/lexer/source_line_modifs.h"

#include <cstdint>
#include <cstring>

#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

a_source_line_modif* source_line_modif_list = nullptr;
a_source_line_modif* line_start_source_line_modif = nullptr;
long long sequence_id_for_source_line_modifs = 0;

static a_source_line_modif* avail_source_line_modifs;
static a_concatenation_record* avail_concatenation_records;
static a_source_line_modif* source_line_modif_hash_table[source_line_modif_hash_size];

static unsigned hash_of_place(const char* place)
{
    return (unsigned)(((uintptr_t)place / 8) % source_line_modif_hash_size);
}

void add_source_line_modif_to_hash_table(a_source_line_modif* m)
{
    if (m->place == nullptr) {
        return;
    }
    unsigned b = hash_of_place(m->place);
    m->hash_link = source_line_modif_hash_table[b];
    source_line_modif_hash_table[b] = m;
}

void rem_source_line_modif_from_hash_table(a_source_line_modif* m)
{
    if (m->place == nullptr) {
        return;
    }
    for (a_source_line_modif** link = &source_line_modif_hash_table[hash_of_place(m->place)]; *link != nullptr;
         link = &(*link)->hash_link) {
        if (*link == m) {
            *link = m->hash_link;
            m->hash_link = nullptr;
            return;
        }
    }
    VYQ_ICE("rem_source_line_modif_from_hash_table");
}

a_source_line_modif* add_source_line_modif(char* place, long long replaced_length, char* text_start,
                                           char* text_end)
{
    a_source_line_modif* m = avail_source_line_modifs;
    if (m != nullptr) {
        avail_source_line_modifs = m->next;
    } else {
        m = static_cast<a_source_line_modif*>(alloc_fe(sizeof(a_source_line_modif)));
    }
    memset(m, 0, sizeof *m);
    m->place = place;
    m->replaced_length = replaced_length;
    m->text_start = text_start;
    m->text_end = text_end;
    m->sequence_id = ++sequence_id_for_source_line_modifs;
    if (place != nullptr) {
        m->flags = (unsigned char)*place;
        *place = '\n';
        add_source_line_modif_to_hash_table(m);
    } else {
        VYQ_CHECK(line_start_source_line_modif == nullptr || at_end_of_source_file,
                  "add_source_line_modif: two line starts");
        m->flags = (unsigned char)' ';
        line_start_source_line_modif = m;
    }
    m->next = source_line_modif_list;
    source_line_modif_list = m;
    no_modifs_to_curr_source_line = 0;
    return m;
}

void rem_source_line_modif(a_source_line_modif* m)
{
    a_source_line_modif** link = &source_line_modif_list;
    while (*link != nullptr && *link != m) {
        link = &(*link)->next;
    }
    VYQ_CHECK(*link == m, "rem_source_line_modif: not in the list");
    *link = m->next;
    char replaced = (char)(m->flags & slm_replaced_char_mask);
    if (m == line_start_source_line_modif) {
        line_start_source_line_modif = nullptr;
    } else if (m->place != nullptr) {
        *m->place = replaced;
    } else {
        VYQ_CHECK((m->flags & slm_may_have_no_place) || replaced == ' ', "rem_source_line_modif: line_loc NULL");
    }
    rem_source_line_modif_from_hash_table(m);
}

void free_source_line_modif(a_source_line_modif** m)
{
    a_concatenation_record* c = (*m)->concatenations;
    while (c != nullptr) {
        a_concatenation_record* next = c->next;
        c->next = avail_concatenation_records;
        avail_concatenation_records = c;
        c = next;
    }
    (*m)->next = avail_source_line_modifs;
    avail_source_line_modifs = *m;
    *m = nullptr;
}

static int text_contains(const a_source_line_modif* m, const char* place)
{
    return (uintptr_t)place >= (uintptr_t)m->text_start && (uintptr_t)place <= (uintptr_t)m->text_end;
}

a_source_line_modif* assoc_source_line_modif_full(const char* place, int may_fail)
{
    a_source_line_modif** link = &source_line_modif_list;
    while (*link != nullptr && !text_contains(*link, place)) {
        link = &(*link)->next;
    }
    a_source_line_modif* m = *link;
    if (m == nullptr) {
        VYQ_CHECK(may_fail, "assoc_source_line_modif");
        return nullptr;
    }
    if (link != &source_line_modif_list && !(m->flags & slm_fixed_in_list)) {
        *link = m->next;
        m->next = source_line_modif_list;
        source_line_modif_list = m;
    }
    return m;
}

static int in_line_buffer(const char* place)
{
    return (uintptr_t)place >= (uintptr_t)curr_source_line &&
           (uintptr_t)place < (uintptr_t)after_end_of_curr_source_line;
}

a_source_line_modif* f_parent_source_line_modif(a_source_line_modif* m)
{
    if (!(m->flags & slm_parent_known)) {
        m->parent = m->place == nullptr || in_line_buffer(m->place) ? nullptr
                                                                    : assoc_source_line_modif_full(m->place, 0);
        m->flags |= slm_parent_known;
    }
    return m->parent;
}

static a_source_line_modif* find_at_place(const char* place)
{
    for (a_source_line_modif* m = source_line_modif_hash_table[hash_of_place(place)]; m != nullptr;
         m = m->hash_link) {
        if (m->place == place) {
            return m;
        }
    }
    return nullptr;
}

a_source_line_modif* nested_source_line_modif(const char* place)
{
    a_source_line_modif* m = find_at_place(place);
    VYQ_CHECK(m != nullptr, "nested_source_line_modif: not found");
    return m;
}

int has_nested_source_line_modif(const char* place)
{
    return find_at_place(place) != nullptr;
}

void add_concatenation_record(a_concatenation_record** head, a_concatenation_record** tail, const char* place,
                              a_symbol* symbol)
{
    a_concatenation_record* c = avail_concatenation_records;
    if (c != nullptr) {
        avail_concatenation_records = c->next;
    } else {
        c = static_cast<a_concatenation_record*>(alloc_fe(sizeof(a_concatenation_record)));
    }
    c->next = nullptr;
    c->place = place;
    c->symbol = symbol;
    if (*head == nullptr) {
        *head = c;
    } else {
        (*tail)->next = c;
    }
    *tail = c;
}

int compare_macro_text_map_entry_with_offset(const unsigned long long* offset, const a_macro_text_map_entry* entry)
{
    if (*offset < entry->offset) {
        return -1;
    }
    const a_macro_text_map_entry* next = entry + 1;
    if (*offset < next->offset || (*offset == next->offset && next->seq == 0)) {
        return 0;
    }
    return 1;
}

void get_source_pos_from_macro_text_map(const a_source_line_modif* m, const char* place, unsigned* seq,
                                        unsigned short* column, unsigned* invocation)
{
    const a_macro_text_map* map = &m->text_map;
    unsigned long long offset = (unsigned long long)((uintptr_t)place - (uintptr_t)m->text_start);
    // Entries 0 .. count-2 cover ranges; the last one only ends the previous range.
    size_t lo = 0;
    size_t hi = map->count > 0 ? (size_t)map->count - 1 : 0;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int order = compare_macro_text_map_entry_with_offset(&offset, &map->entries[mid]);
        if (order == 0) {
            const a_macro_text_map_entry* e = &map->entries[mid];
            *seq = e->seq;
            *column = e->seq != 0 ? (unsigned short)(e->column + (offset - e->offset)) : e->column;
            *invocation = e->invocation;
            return;
        }
        if (order < 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    VYQ_ICE("get_source_pos_from_macro_text_map: offset not found");
}

void release_source_line_modifs()
{
    while (source_line_modif_list != nullptr) {
        a_source_line_modif* m = source_line_modif_list;
        rem_source_line_modif(m);
        free_source_line_modif(&m);
    }
}

void source_line_modifs_one_time_init()
{
    avail_source_line_modifs = nullptr;
    avail_concatenation_records = nullptr;
    source_line_modifs_trans_unit_init();
}

void source_line_modifs_trans_unit_init()
{
    source_line_modif_list = nullptr;
    line_start_source_line_modif = nullptr;
    sequence_id_for_source_line_modifs = 0;
    memset(source_line_modif_hash_table, 0, sizeof source_line_modif_hash_table);
}
