// The front end's chained hash table, whose hash and compare functions are named by their index
// in function_pointers so that a table survives in a precompiled header, and the string hash.
#ifndef VYQ_QVT_SYMBOLS_FE_HASH_H
#define VYQ_QVT_SYMBOLS_FE_HASH_H

struct a_hash_table_entry {
    a_hash_table_entry* next;
    void* value; // the caller's item, which is also the stored key
    unsigned hash_value;
};

struct a_hash_table {
    unsigned char hash_function_index;
    unsigned char compare_function_index;
    int region_number; // of the record, the buckets and the entries; -1 the general heap
    unsigned bucket_count;
    int entry_count; // entries are never removed
    a_hash_table_entry** bucket_heads;
};

// What the function_pointers entries of a table's indices are.
using a_hash_function = unsigned (*)(const void* key);
using a_hash_compare_function = int (*)(const void* stored, const void* key);

// The admissible bucket counts, increasing, then 0.
constexpr int hash_table_size_count = 58;
extern const unsigned hash_table_sizes[hash_table_size_count + 1];
// The first admissible count not below wanted.
unsigned select_hash_table_size(unsigned wanted);

a_hash_table* alloc_hash_table(int region, unsigned requested_size, unsigned char hash_function_index,
                               unsigned char compare_function_index);
// The value slot of key's entry; a missing key gives null, or with create a new entry whose
// slot the caller must fill at once.
void** hash_find(a_hash_table* table, const void* key, int create);
// key is a NUL-terminated string; hash = hash * 33 + signed character.
unsigned hash_source_string(const void* key);

#endif
