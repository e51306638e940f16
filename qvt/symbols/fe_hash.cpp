// The front end's chained hash table. A table grows fourfold as soon as it would hold more
// entries than buckets; the stored full hash spares rehashing on a resize and most compares.
#include "qvt/symbols/fe_hash.h"

#include <cstring>

#include "qvt/control/fe_init.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ice.h"

const unsigned hash_table_sizes[hash_table_size_count + 1] = {
    1,         5,         11,        17,        29,        41,        59,        83,
    127,       179,       251,       353,       499,       701,       983,       1381,
    1949,      2729,      3821,      5351,      7499,      10499,     14699,     20593,
    28837,     40387,     56543,     79181,     110863,    155209,    217307,    304253,
    425959,    596363,    834913,    1168879,   1636457,   2291041,   3207461,   4490459,
    6286661,   8801327,   12321863,  17250641,  24150901,  33811277,  47335793,  66270121,
    92778187,  129889477, 181845299, 254583437, 356416861, 498983623, 698577083, 978007931,
    1369211111, 1916895569, 0,
};

unsigned select_hash_table_size(unsigned wanted)
{
    for (int i = 0; i < hash_table_size_count && hash_table_sizes[i] != 0; i++) {
        if (hash_table_sizes[i] >= wanted)
            return hash_table_sizes[i];
    }
    VYQ_ICE("select_hash_table_size: too large");
}

static a_hash_table_entry** alloc_buckets(int region, unsigned count)
{
    size_t size = sizeof(a_hash_table_entry*) * count;
    auto** heads = static_cast<a_hash_table_entry**>(alloc_general_or_in_region(region, size));
    memset(heads, 0, size);
    return heads;
}

a_hash_table* alloc_hash_table(int region, unsigned requested_size, unsigned char hash_function_index,
                               unsigned char compare_function_index)
{
    unsigned count = select_hash_table_size(requested_size);
    auto* table = static_cast<a_hash_table*>(alloc_general_or_in_region(region, sizeof(a_hash_table)));
    table->hash_function_index = hash_function_index;
    table->compare_function_index = compare_function_index;
    table->region_number = region;
    table->bucket_count = count;
    table->entry_count = 0;
    table->bucket_heads = alloc_buckets(region, count);
    return table;
}

static void resize_hash_table(a_hash_table* table)
{
    unsigned old_count = table->bucket_count;
    a_hash_table_entry** old_heads = table->bucket_heads;
    unsigned count = select_hash_table_size(old_count * 4);
    a_hash_table_entry** heads = alloc_buckets(table->region_number, count);
    for (unsigned b = 0; b < old_count; b++) {
        a_hash_table_entry* e = old_heads[b];
        while (e != nullptr) {
            a_hash_table_entry* next = e->next;
            a_hash_table_entry** head = &heads[e->hash_value % count];
            e->next = *head;
            *head = e;
            e = next;
        }
    }
    // A region's memory goes with its region.
    if (table->region_number == general_memory_region)
        free_general(old_heads, sizeof(a_hash_table_entry*) * old_count);
    table->bucket_count = count;
    table->bucket_heads = heads;
}

void** hash_find(a_hash_table* table, const void* key, int create)
{
    VYQ_CHECK(table->hash_function_index < fpi_last && table->compare_function_index < fpi_last,
              "hash_find: bad function index");
    auto hash = reinterpret_cast<a_hash_function>(function_pointers[table->hash_function_index]);
    auto compare = reinterpret_cast<a_hash_compare_function>(
        function_pointers[table->compare_function_index]);
    VYQ_CHECK(hash != nullptr && compare != nullptr, "hash_find: function not registered");
    unsigned h = hash(key);
    for (a_hash_table_entry* e = table->bucket_heads[h % table->bucket_count]; e != nullptr;
         e = e->next) {
        VYQ_CHECK(e->value != nullptr, "hash_find: entry without value");
        if (e->hash_value == h && compare(e->value, key))
            return &e->value;
    }
    if (!create)
        return nullptr;
    table->entry_count++;
    if ((double)table->entry_count / (double)table->bucket_count > 1.0)
        resize_hash_table(table);
    auto* e = static_cast<a_hash_table_entry*>(
        alloc_general_or_in_region(table->region_number, sizeof(a_hash_table_entry)));
    a_hash_table_entry** head = &table->bucket_heads[h % table->bucket_count];
    e->value = nullptr;
    e->hash_value = h;
    e->next = *head;
    *head = e;
    return &e->value;
}

unsigned hash_source_string(const void* key)
{
    unsigned hash = 0;
    for (const char* p = static_cast<const char*>(key); *p != '\0'; p++)
        hash = hash * 33 + (unsigned)(int)(signed char)*p;
    return hash;
}
