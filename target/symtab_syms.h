// Symbols of the assembly output by number: label, fake, object and function symbols that the
// back end makes by name, found again by name, with their sizes and alignments.
#ifndef VYQ_TARGET_SYMTAB_SYMS_H
#define VYQ_TARGET_SYMTAB_SYMS_H

#include <cstdint>

enum symtab_SymKind_t : unsigned {
    SYMTAB_SYM_NOTYPE,
    SYMTAB_SYM_LABEL,
    SYMTAB_SYM_FAKE,
    SYMTAB_SYM_OBJECT,
    SYMTAB_SYM_FUNC,
};

// Each returns the symbol's number (never 0), finding an existing symbol of the name.
int symtab_CreateSymLabel(const char* name);
// A symbol that is not emitted, with a size and an alignment.
int symtab_CreateSymFake(const char* name, uint64_t size, unsigned align);
// 0 when there is none.
int symtab_FindSymByName(const char* name);
const char* symtab_GetSymName(int sym);
symtab_SymKind_t symtab_GetSymKind(int sym);
uint64_t symtab_GetSymSize(int sym);
unsigned symtab_GetSymAlign(int sym);

#endif
