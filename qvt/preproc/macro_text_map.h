// The map from each offset of generated macro text to the source position it came from: sorted
// entries, each covering the offsets up to the next one's.
#ifndef VYQ_QVT_PREPROC_MACRO_TEXT_MAP_H
#define VYQ_QVT_PREPROC_MACRO_TEXT_MAP_H

struct a_macro_text_map_entry {
    unsigned long long offset;
    unsigned seq; // 0: the text has no source position (the last entry of a complete map)
    unsigned short column;
    unsigned invocation;
};

struct a_macro_text_map {
    unsigned long long capacity;
    unsigned long long count;
    int may_grow; // entries from alloc_resizable_buffer; otherwise in permanent memory
    a_macro_text_map_entry* entries;
};

#endif
