// The symbols of the object-level symbol table: numbered symbols of every kind, the data blocks
// of initial contents with their relocations, and the SPARC global registers the module uses.
#ifndef VYQ_TARGET_SYMTAB_SYMS_H
#define VYQ_TARGET_SYMTAB_SYMS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "target/symtab.h"

// Symbol types, bindings and visibilities; TLS models are 0 none, 1 global dynamic, 2 local
// dynamic, 3 initial exec, 4 local exec.
enum symtab_SymType_t : unsigned {
    SYMTAB_TYPE_NOTYPE = 0,
    SYMTAB_TYPE_OBJECT = 1,
    SYMTAB_TYPE_FUNC = 2,
    SYMTAB_TYPE_SECTION = 3,
    SYMTAB_TYPE_TLS = 4,
    SYMTAB_TYPE_IFUNC = 5,
    SYMTAB_TYPE_ALIAS = 6,
    SYMTAB_TYPE_FAKE = 7, // fake or deleted
};
enum symtab_Bind_t : unsigned { SYMTAB_LOCAL, SYMTAB_GLOBAL, SYMTAB_WEAK, SYMTAB_UNIQUE };
enum symtab_Visibility_t : unsigned {
    SYMTAB_VIS_DEFAULT,
    SYMTAB_VIS_INTERNAL,
    SYMTAB_VIS_HIDDEN,
    SYMTAB_VIS_PROTECTED,
};
// The coarse kind that the code generator's tests ask for.
enum symtab_SymKind_t : unsigned {
    SYMTAB_SYM_NOTYPE,
    SYMTAB_SYM_LABEL,
    SYMTAB_SYM_FAKE,
    SYMTAB_SYM_OBJECT,
    SYMTAB_SYM_FUNC,
};

// A relocation at `offset` of a data block: the target symbol plus the addend (kinds 1-4), minus
// the symbol numbered by the addend (kinds 5 and 6), or its DTP-relative offset (7 and 8).
struct symtab_Reloc_r {
    uint64_t offset;
    int target;
    int64_t addendOrBase;
    unsigned kind;
};
// Bytes of a relocation kind (4 or 8); an invalid kind is an internal error.
unsigned symtab_GetRelocSize(unsigned kind);

// A code writer: the seven operations the back end prints data through, in this order. Data
// formats: 0 .byte, 1 .half, 2 .uahalf, 3 .long, 4 .uaword, 5 .xword, 6 .uaxword, 8 .uleb128,
// 9 .sleb128. A null comment format: none.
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

// ---- Creating symbols (each returns the number; 0 is no symbol) ----
int symtab_CreateSymFunc(const char* name, int section, unsigned bind, unsigned visibility);
int symtab_CreateSymObj(const char* name, int section, unsigned bind, unsigned visibility,
                        int64_t size, unsigned align);
int symtab_CreateSymTLS(const char* name, int section, unsigned bind, unsigned visibility,
                        int64_t size, unsigned align, unsigned model);
int symtab_CreateSymLabel(const char* name);
int symtab_CreateSymNoType(const char* name, int section, unsigned bind);
int symtab_CreateSymSection(const char* name, int section);
// Only the value 0 is supported.
int symtab_CreateSymABS(const char* name, int64_t value);
// A symbol that is never printed, with a size and an alignment.
int symtab_CreateSymFake(const char* name, int64_t size, unsigned align);
int symtab_CreateAliasByName(const char* name, const char* target, unsigned bind,
                             unsigned visibility, unsigned unused);
int symtab_CreateIFuncByName(const char* name, const char* resolver, unsigned bind,
                             unsigned visibility);

// ---- Symbols ----
// The newest symbol of the name, or 0.
int symtab_FindSymByName(const char* name);
// Retypes the symbol as deleted.
void symtab_DeleteSym(int sym);
bool symtab_IsSymDeleted(int sym);
void symtab_SetSymAlign(int sym, unsigned align);
void symtab_SetSymSection(int sym, int section);
void symtab_SetSymTlsModel(int sym, unsigned model);
void symtab_SetSymUseless(int sym, unsigned flag);
const char* symtab_GetSymName(int sym);
int64_t symtab_GetSymSize(int sym);
unsigned symtab_GetSymAlign(int sym);
int symtab_GetSymSection(int sym);
unsigned symtab_GetSymBind(int sym);
unsigned symtab_GetSymVisibility(int sym);
unsigned symtab_GetSymType(int sym);
symtab_SymKind_t symtab_GetSymKind(int sym);
symtab_Data_r* symtab_GetSymData(int sym);
unsigned symtab_GetSymTlsModel(int sym);
unsigned symtab_GetSymUseless(int sym);
const char* symtab_GetTargetNameForAlias(int sym);
const char* symtab_GetSymSectionGroupName(int sym);
int64_t symtab_GetSymAbsValue(int sym);
bool symtab_IsSymFuncOrAliasFunc(int sym);
bool symtab_IsSymTLSOrAliasTLS(int sym);
// The symbol numbers in creation order and their count.
const int* symtab_GetSymsList(size_t* count);

// ---- Values in a symbol's data (offsets from the symbol's start) ----
void symtab_PutSymScalarValue(int sym, uint64_t offset, const void* bytes, size_t length);
void symtab_PutSymArrayValue(int sym, uint64_t offset, const void* bytes, size_t length);
// Clears the target's unused mark.
void symtab_PutSymReloc(int sym, uint64_t offset, int target, int64_t addend_or_base,
                        unsigned kind);
// Bits numbered from the most significant bit of the byte at offset; OR-ed into zero bits.
void symtab_PutSymBitField(int sym, uint64_t offset, unsigned bit_offset, unsigned bit_width,
                           uint64_t value);
void symtab_GetSymScalarValue(int sym, uint64_t offset, void* bytes, size_t length);
void symtab_GetSymArrayValue(int sym, uint64_t offset, void* bytes, size_t length);
bool symtab_IsCorrectParamsForGetSymData(int sym, int64_t offset, int64_t length);
// 0 all zero, 1 plain bytes, 2 one relocation exactly, 3 mixed.
unsigned symtab_GetSymDataKind(int sym, uint64_t offset, uint64_t length);
// The relocations of the symbol's data, in the order added (none without data).
const std::vector<symtab_Reloc_r>& symtab_GetSymRelocs(int sym);

// ---- Data blocks ----
// Of a declared size, or growable with -1.
symtab_Data_r* symtab_NewData(int64_t size);
void symtab_PutDataValue(symtab_Data_r* data, uint64_t offset, const void* bytes, size_t length);
void symtab_InsDataValue(symtab_Data_r* data, uint64_t offset, const void* bytes, size_t length);
void symtab_AppendDataValue(symtab_Data_r* data, const void* bytes, size_t length);
void symtab_PutDataReloc(symtab_Data_r* data, uint64_t offset, int sym, int64_t addend,
                         unsigned kind);
void symtab_AppendDataReloc(symtab_Data_r* data, int sym, int64_t addend, unsigned kind);
uint64_t symtab_GetDataSize(const symtab_Data_r* data);
// Copies what was written and zero-fills the rest of `length`.
void symtab_GetDataValue(const symtab_Data_r* data, uint64_t offset, void* bytes, size_t length);
// The first relocation, in the order added, whose offset lies in [from, to); false when none
// (the outputs are then 0).
bool symtab_FindFirstRelocInData(const symtab_Data_r* data, uint64_t from, uint64_t to, int* sym,
                                 uint64_t* offset, unsigned* kind, int64_t* addend);
const std::vector<symtab_Reloc_r>& symtab_GetDataRelocs(const symtab_Data_r* data);
// The relocations of a raw section's contents.
const std::vector<symtab_Reloc_r>& symtab_GetRawSectionRelocs(int section);

// ---- Global registers (frimo64 only; frimo records nothing) ----
enum symtab_RegUsage_t : unsigned {
    SYMTAB_REG_NONE,
    SYMTAB_REG_SCRATCH,
    SYMTAB_REG_VARIABLE,
    SYMTAB_REG_IGNORE,
};
void symtab_SetRegUsageForGReg(unsigned first, unsigned size, unsigned usage, const char* name);
unsigned symtab_GetRegUsageForGReg(unsigned reg);
const char* symtab_GetSymNameForGReg(unsigned reg);

#endif
