// The object-level symbol table as a whole and its output sections: predefined sections, section
// categories, user, unique and raw sections with their comdat groups and raw contents.
#ifndef VYQ_TARGET_SYMTAB_H
#define VYQ_TARGET_SYMTAB_H

#include <cstddef>
#include <cstdint>

// Section types and flags.
enum symtab_SecType_t : unsigned {
    SYMTAB_SECTYPE_NOBITS = 1,
    SYMTAB_SECTYPE_PROGBITS = 2,
    SYMTAB_SECTYPE_UNSPEC = 3,
    SYMTAB_SECTYPE_PSEUDO = 4,
};
enum : unsigned {
    SYMTAB_SECF_WRITE = 1,
    SYMTAB_SECF_ALLOC = 2,
    SYMTAB_SECF_EXEC = 4,
    SYMTAB_SECF_GROUP = 8,
    SYMTAB_SECF_TLS = 16,
};
// Section categories.
enum symtab_SecCat_t : unsigned {
    SYMTAB_SEC_UNDEF = 0,
    SYMTAB_SEC_COMMON = 1,
    SYMTAB_SEC_TEXT = 2,
    SYMTAB_SEC_BSS = 3,
    SYMTAB_SEC_DATA = 4,
    SYMTAB_SEC_RODATA = 5,
    SYMTAB_SEC_TBSS = 6,
    SYMTAB_SEC_TDATA = 7,
    SYMTAB_SEC_USER_WRITE = 8,
    SYMTAB_SEC_USER_READONLY = 9,
    SYMTAB_SEC_NONALLOC = 10,
};
// Sections are numbered in creation order; the predefined ones come first, in this order.
enum : int {
    symtab_SecUNDEF,
    symtab_SecCOMMON,
    symtab_SecABS,
    symtab_SecUnknown,
    symtab_SecBSS,
    symtab_SecTEXT,
    symtab_SecDATA,
    symtab_SecRODATA,
    symtab_SecTBSS,
    symtab_SecTDATA,
    symtab_SecDebugInfo,
    symtab_SecDebugAbbrev,
    symtab_SecDebugLine,
    symtab_SecDebugPubnames,
    symtab_SecDebugAranges,
    symtab_SecGCCCommandLine,
    symtab_SecGCCExceptTable,
    symtab_SecPackPureWUQ,
    symtab_SecPackMixedWUQ,
    SYMTAB_PREDEFINED_SECTIONS
};

// A fresh table with the predefined sections (any earlier table is dropped). The operations of
// the table make one on first use when none exists.
void symtab_Init();
// Frees symbols, data blocks and sections.
void symtab_Finish();
// The parts, in the order symtab_Init makes them and symtab_Finish frees them in reverse.
void symtab_InitData();
void symtab_InitSection();
void symtab_InitSymbol();
void symtab_FinishSymbol();
void symtab_FinishSection();
void symtab_FinishData();

// The base section of categories 0-7; another category is an internal error.
int symtab_GetBaseSectionByCat(unsigned category);
// Whether a user section of that name may be made in the category.
bool symtab_IsPossibleToCreateUserSectionByCat(unsigned category, const char* name,
                                               const char* group);
// The section of that name and group (null: none) for categories 2-10.
int symtab_CreateUserSectionByCat(unsigned category, const char* name, const char* group);
// The category's unique prefix followed by name, for categories 2-7.
int symtab_CreateUniqueSectionByCat(unsigned category, const char* name, const char* group);
// A section carrying its own growable contents, of a program-bits category (2, 4, 5, 7, 10).
int symtab_CreateRawSectionByCat(unsigned category, const char* name, const char* group,
                                 unsigned align);
// The raw sections in creation order and their count.
const int* symtab_GetRawSectionsList(size_t* count);

const char* symtab_GetSectionName(int section);
unsigned symtab_GetSectionType(int section);
unsigned symtab_GetSectionFlags(int section);
bool symtab_IsSectionGroup(int section);
// Null when the section is in no group.
const char* symtab_GetSectionGroupName(int section);
// The contents of a raw section (null for others).
struct symtab_Data_r;
symtab_Data_r* symtab_GetSecData(int section);
unsigned symtab_GetSectionAlign(int section);
int symtab_GetSecSym(int section);
bool symtab_IsSectionAllowData(int section);
bool symtab_IsSectionPredefined(int section);

// Raw section contents.
void symtab_InsRawSectionValue(int section, uint64_t offset, const void* bytes, size_t length);
void symtab_AppendRawSectionValue(int section, const void* bytes, size_t length);
void symtab_AppendRawSectionReloc(int section, int sym, int64_t addend, unsigned kind);
void symtab_AppendRawSectionSym(int section, int sym);
uint64_t symtab_GetRawSectionSize(int section);

#endif
