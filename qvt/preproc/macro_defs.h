// The stored form of a macro: its definition record, parameters and encoded replacement text,
// the scan of a #define body, redefinition checks, and the "#define" text for the IL and listings.
#ifndef VYQ_QVT_PREPROC_MACRO_DEFS_H
#define VYQ_QVT_PREPROC_MACRO_DEFS_H

#include <cstddef>

#include "qvt/il/il_seq.h"
#include "qvt/lexer/token_kinds.h"
#include "qvt/preproc/macro_text_map.h"

struct a_macro;
struct a_symbol;
struct a_symbol_header;

enum : unsigned {
    mdf_is_object_like = 1u << 31,
    mdf_is_protected = 1u << 30,
    mdf_is_special = 1u << 29,
    mdf_is_variadic = 1u << 28,
    mdf_is_predefined = 1u << 27,
};

struct a_macro_param {
    const char* name; // "__VA_ARGS__" for a bare "..."
    a_macro_param* next;
    unsigned char expanded_form_used;
    unsigned char raw_form_used;
};

struct a_macro_def {
    unsigned flags; // mdf_* bits
    a_macro_param* params;
    const unsigned char* repl_text; // sections, ended by a 0 byte; null only when cleared
    a_macro* il_macro;
    a_macro_text_map text_map;
};

// The sections of a replacement text: a kind byte, a 24-bit number (least significant byte
// first), then the payload.
enum a_repl_text_seq_kind : unsigned char {
    rts_end = 0,
    rts_raw_text = 1,     // number: bytes of text that follow
    rts_paste = 2,        // "##"
    rts_raw_arg = 3,      // number: the parameter
    rts_stringized_arg = 4,
    rts_expanded_arg = 6,
    rts_va_opt = 9, // number: bytes of the operand's sections that follow
};
constexpr size_t repl_section_header_size = 4;
inline unsigned long repl_section_number(const unsigned char* section)
{
    return (unsigned long)section[1] | ((unsigned long)section[2] << 8) | ((unsigned long)section[3] << 16);
}

// The macro the symbol defines (its entity).
inline a_macro_def* macro_def_of(a_symbol* symbol);

// Reads "NAME[(params)] body" to the end of the directive line; the current token stands
// before the name. Returns the macro symbol, or null when no name was given.
a_symbol* proc_define();
a_token_kind mdefn_get_token(a_macro_param* params, int* param_number, a_macro_param** param, int* white_space_before);
int id_matches_macro_param_name(a_macro_param* params, a_macro_param** param);
// Appends to the raw section *open_section designates, opening one when it is null.
void put_raw_text(const char* text, size_t length, char** open_section);
// length counts the text's final 0 byte.
int equiv_replacement_text(const unsigned char* text, size_t length, const a_macro_def* old);
// The "#define" text of the macro in the temporary text buffer from position 0, NUL-terminated;
// returns its length, which counts the NUL bytes a macro's text may contain (a source NUL).
size_t make_definition_string(a_symbol* macro);
a_macro* make_il_macro_entry(a_symbol* macro, const a_source_position* position);
void gen_pp_output_for_macro_definitions();
void clear_macro_def(a_macro_def* def);
a_symbol* find_defined_macro(a_symbol_header* header);
const unsigned char* make_repl_text(const char* value, size_t* length);

// Set while the macro name of a #define is read.
extern int scanning_macro_name;

#include "qvt/symbols/symbol_tbl.h"

inline a_macro_def* macro_def_of(a_symbol* symbol)
{
    return static_cast<a_macro_def*>(symbol->entity);
}

#endif
