// The expansion text of one invocation: the macro's replacement text with its arguments put in
// (as written, stringized or macro-expanded), pastes joined, __VA_OPT__ operands kept or
// dropped, and the text map and concatenation records of the result.
#ifndef VYQ_QVT_PREPROC_MACRO_EXPAND_H
#define VYQ_QVT_PREPROC_MACRO_EXPAND_H

#include <cstddef>

#include "qvt/preproc/macro_text_map.h"

struct a_symbol;
struct a_macro_arg;
struct a_macro_def;
struct a_concatenation_record;

// The arguments of one invocation by parameter number (from 1): the first ones in an array,
// the rest through the argument records' links from the last of them.
constexpr int macro_arg_array_size = 50;
struct a_macro_arg_set {
    a_macro_arg* first[macro_arg_array_size];
    int count;
    int variadic_arg_empty;
};
a_macro_arg* macro_arg_number(const a_macro_arg_set* args, int number);

size_t length_of_replacement_text(const unsigned char* text, int num_params, const a_macro_def* def,
                                  const a_macro_arg_set* args, int variadic_arg_empty);
// The stringized argument, quotes included, written at *output (advanced) unless it is null;
// returns its length.
size_t stringized_arg(const a_macro_arg* arg, char** output, int single_quote);
// The comma rule: a raw section before "##" and an empty variable argument loses its comma.
void adjust_length_for_magic_arg(const unsigned char* section, const unsigned char* next, int num_params,
                                 const a_macro_def* def, const a_macro_arg_set* args, size_t* length, int* flag);

// Writes the expansion into the macro buffer at next_avail_in_macro_buffer, ended by NUL 3, and
// its map entries at the end of the global map. Returns the text's offset in the macro buffer;
// *length is the text's length without the NUL 3.
size_t write_expansion_text(a_symbol* macro, const a_macro_arg_set* args, unsigned invocation, size_t* length,
                            a_concatenation_record** concatenations);
// The same for a ready text (a special macro's value, an inert name) and its map, from offset.
size_t write_ready_expansion_text(const char* text, size_t text_length, const a_macro_text_map* map, size_t map_offset,
                                  unsigned invocation, size_t* length);

#endif
