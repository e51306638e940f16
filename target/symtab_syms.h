// Symbols and sections of the assembly output by number: label, fake, object and function
// symbols, base, per-entity and raw sections with their comdat groups, and relocated values.
#ifndef VYQ_TARGET_SYMTAB_SYMS_H
#define VYQ_TARGET_SYMTAB_SYMS_H

#include <cstdint>
#include <vector>

enum symtab_SymKind_t : unsigned {
    SYMTAB_SYM_NOTYPE,
    SYMTAB_SYM_LABEL,
    SYMTAB_SYM_FAKE,
    SYMTAB_SYM_OBJECT,
    SYMTAB_SYM_FUNC,
};
// Section categories: 2 text, 4 data, 5 read-only data.
enum : unsigned { SYMTAB_SEC_TEXT = 2, SYMTAB_SEC_DATA = 4, SYMTAB_SEC_RODATA = 5 };
// The undefined section, and the exception-table section ".gcc_except_table".
inline constexpr int symtab_SecUNDEF = 0;
inline constexpr int symtab_SecGCCExceptTable = 1;

// A code writer: the seven operations the back end prints data through, in this order. Data
// formats: 0 .byte, 1 .half, 2 .uahalf, 3 .long, 4 .uaword, 5 .xword, 6 .uaxword, 8 .uleb128,
// 9 .sleb128. Relocation kinds: 1 a 4-byte, 2 an 8-byte address. A null comment format: none.
struct symtab_CodeWriter_t {
    void (*SwitchToSection)(int section);
    void (*VerboseCommentTab)(const char* fmt, ...);
    void (*OutputDataValue)(unsigned format, uint64_t value, const char* comment, ...);
    void (*OutputAlign)(unsigned n);
    void (*OutputSymEntry)(int sym);
    void (*OutputDataLabelDiff)(unsigned format, int a, int b, const char* comment, ...);
    void (*OutputDataReloc)(int sym, int64_t addend, unsigned kind, unsigned aligned,
                            const char* comment, ...);
};

// A relocated value: at `offset`, the target symbol plus the addend (kinds 1 and 2, 4 and 8
// bytes absolute) or minus the base symbol (kinds 5 and 6, 4- and 8-byte differences).
struct symtab_Reloc_r {
    uint64_t offset;
    int target;
    int64_t addendOrBase;
    unsigned kind;
};

// Each returns the symbol's number (never 0), finding an existing symbol of the name.
int symtab_CreateSymLabel(const char* name);
// A symbol that is not emitted, with a size and an alignment.
int symtab_CreateSymFake(const char* name, uint64_t size, unsigned align);
int symtab_CreateSymObj(const char* name, int section, unsigned bind, unsigned visibility,
                        uint64_t size, unsigned align);
int symtab_CreateSymFunc(const char* name, int section, unsigned bind, unsigned visibility);
void symtab_DeleteSym(int sym);
bool symtab_IsSymDeleted(int sym);
// 0 when there is none.
int symtab_FindSymByName(const char* name);
const char* symtab_GetSymName(int sym);
symtab_SymKind_t symtab_GetSymKind(int sym);
uint64_t symtab_GetSymSize(int sym);
unsigned symtab_GetSymAlign(int sym);
int symtab_GetSymSection(int sym);
// 0 local, 1 global, 2 weak, 3 the second weak kind.
unsigned symtab_GetSymBind(int sym);
// 0 default, 1 internal, 2 hidden, 3 protected.
unsigned symtab_GetSymVisibility(int sym);
void symtab_PutSymReloc(int sym, uint64_t offset, int target, int64_t addend_or_base,
                        unsigned kind);
const std::vector<symtab_Reloc_r>& symtab_GetSymRelocs(int sym);

int symtab_GetBaseSectionByCat(unsigned category);
// The category's section for one entity, in the comdat group (null for none); found again by
// the same arguments.
int symtab_CreateUniqueSectionByCat(unsigned category, const char* name, const char* group);
// A section whose contents are appended directly.
int symtab_CreateRawSectionByCat(unsigned category, const char* name, const char* group,
                                 unsigned align);
void symtab_AppendRawSectionReloc(int section, int sym, int64_t addend, unsigned kind);
const std::vector<symtab_Reloc_r>& symtab_GetRawSectionRelocs(int section);
const char* symtab_GetSectionName(int section);
unsigned symtab_GetSectionAlign(int section);
bool symtab_IsSectionGroup(int section);
// Null when the section is in no group.
const char* symtab_GetSectionGroupName(int section);
const char* symtab_GetSymSectionGroupName(int sym);

#endif
