// The symbols of the object-level symbol table: numbered symbols of every kind, the data blocks
// of initial contents with their relocations, and the SPARC global registers the module uses.
// VYQ_FRIMO32: frimo neither records nor reports global-register usage.
#include "target/symtab_syms.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

#include "support/ice.h"

namespace {
// Attribute word: type 29-31, binding 27-28, visibility 25-26, TLS model 22-24, unused mark 21.
struct symtab_Sym_r {
    const char* name;
    const char* target; // alias target or resolver
    int section;
    symtab_Data_r* data;
    int64_t size;
    unsigned align;
    uint32_t attrs;
};
struct symtab_Syms_r {
    std::deque<std::string> strings;
    std::vector<symtab_Sym_r> syms; // grown by 1024
    std::vector<int> list;
    std::unordered_map<std::string, int> byName; // the newest symbol of each name
    unsigned gregUsage[8] = {};
    const char* gregName[8] = {};
};
} // namespace

static symtab_Syms_r* symtab_Syms;
static constexpr size_t SYMTAB_SYMS_STEP = 1024;

void symtab_InitSymbol()
{
    symtab_Syms = new symtab_Syms_r;
    symtab_Syms->syms.reserve(SYMTAB_SYMS_STEP);
    symtab_Syms->syms.push_back({}); // number 0 is no symbol
}

void symtab_FinishSymbol()
{
    delete symtab_Syms;
    symtab_Syms = nullptr;
}

static symtab_Syms_r& symtab_GetSyms()
{
    if (symtab_Syms == nullptr) symtab_Init();
    return *symtab_Syms;
}

static symtab_Sym_r& symtab_GetSym(int sym)
{
    symtab_Syms_r& s = symtab_GetSyms();
    VYQ_CHECK(sym > 0 && (size_t)sym < s.syms.size(), "symbol number out of range");
    return s.syms[(size_t)sym];
}

static uint32_t symtab_Field(uint32_t w, unsigned lo, unsigned bits)
{
    return (w >> lo) & ((1u << bits) - 1);
}
static void symtab_SetField(uint32_t* w, unsigned lo, unsigned bits, unsigned v)
{
    uint32_t mask = ((1u << bits) - 1) << lo;
    *w = (*w & ~mask) | ((v << lo) & mask);
}
enum : unsigned { TYPE_LO = 29, BIND_LO = 27, VIS_LO = 25, TLS_LO = 22, UNUSED_LO = 21 };

static void symtab_SetType(symtab_Sym_r& s, unsigned t) { symtab_SetField(&s.attrs, TYPE_LO, 3, t); }
static void symtab_SetBind(symtab_Sym_r& s, unsigned b) { symtab_SetField(&s.attrs, BIND_LO, 2, b); }
static void symtab_SetVis(symtab_Sym_r& s, unsigned v) { symtab_SetField(&s.attrs, VIS_LO, 2, v); }

static const char* symtab_CopyString(const char* text)
{
    symtab_Syms_r& s = symtab_GetSyms();
    s.strings.emplace_back(text);
    return s.strings.back().c_str();
}

// A new symbol of the name: undefined, untyped, local, default, unused; the name now refers to it.
static int symtab_CreateSymName(const char* name)
{
    symtab_Syms_r& s = symtab_GetSyms();
    if (s.syms.size() == s.syms.capacity()) s.syms.reserve(s.syms.size() + SYMTAB_SYMS_STEP);
    int number = (int)s.syms.size();
    symtab_Sym_r sym = {symtab_CopyString(name), nullptr, symtab_SecUNDEF, nullptr, -1, 0, 0};
    symtab_SetField(&sym.attrs, UNUSED_LO, 1, 1);
    s.syms.push_back(sym);
    s.list.push_back(number);
    s.byName[name] = number;
    return number;
}

static int symtab_FindDeclared(const char* name, int section)
{
    return section == symtab_SecUNDEF ? symtab_FindSymByName(name) : 0;
}

static void symtab_Fill(int number, int section, unsigned type, unsigned bind, unsigned vis)
{
    symtab_Sym_r& s = symtab_GetSym(number);
    s.section = section;
    symtab_SetType(s, type);
    symtab_SetBind(s, bind);
    symtab_SetVis(s, vis);
}

static void symtab_MakeData(int number, int64_t size, unsigned align)
{
    symtab_Sym_r& s = symtab_GetSym(number);
    s.size = size;
    s.align = align;
    if (symtab_IsSectionAllowData(s.section) && size >= 0) {
        symtab_Data_r* d = symtab_NewData(size);
        symtab_GetSym(number).data = d;
    }
}

int symtab_CreateSymFunc(const char* name, int section, unsigned bind, unsigned visibility)
{
    int found = symtab_FindSymByName(name);
    if (found != 0 && section == symtab_SecUNDEF) return found;
    int number = found != 0 ? found : symtab_CreateSymName(name);
    symtab_Fill(number, section, SYMTAB_TYPE_FUNC, bind, visibility);
    return number;
}

int symtab_CreateSymObj(const char* name, int section, unsigned bind, unsigned visibility,
                        int64_t size, unsigned align)
{
    int found = symtab_FindDeclared(name, section);
    if (found != 0) {
        symtab_SetVis(symtab_GetSym(found), visibility);
        return found;
    }
    int number = symtab_CreateSymName(name);
    symtab_Fill(number, section, SYMTAB_TYPE_OBJECT, bind, visibility);
    symtab_MakeData(number, size, align);
    return number;
}

int symtab_CreateSymTLS(const char* name, int section, unsigned bind, unsigned visibility,
                        int64_t size, unsigned align, unsigned model)
{
    int number = symtab_CreateSymName(name);
    symtab_Fill(number, section, SYMTAB_TYPE_TLS, bind, visibility);
    symtab_SetSymTlsModel(number, model);
    symtab_MakeData(number, size, align);
    return number;
}

int symtab_CreateSymLabel(const char* name)
{
    int number = symtab_CreateSymName(name);
    symtab_GetSym(number).section = symtab_SecUnknown;
    return number;
}

// The declaration rule, else a new symbol of the type with default visibility.
static int symtab_CreateDeclared(const char* name, int section, unsigned type, unsigned bind)
{
    int found = symtab_FindDeclared(name, section);
    if (found != 0) return found;
    int number = symtab_CreateSymName(name);
    symtab_Fill(number, section, type, bind, SYMTAB_VIS_DEFAULT);
    return number;
}

int symtab_CreateSymNoType(const char* name, int section, unsigned bind)
{
    return symtab_CreateDeclared(name, section, SYMTAB_TYPE_NOTYPE, bind);
}

int symtab_CreateSymSection(const char* name, int section)
{
    return symtab_CreateDeclared(name, section, SYMTAB_TYPE_SECTION, SYMTAB_LOCAL);
}

int symtab_CreateSymABS(const char* name, int64_t value)
{
    VYQ_CHECK(value == 0, "absolute symbol with a value");
    int number = symtab_CreateSymName(name);
    symtab_Fill(number, symtab_SecABS, SYMTAB_TYPE_NOTYPE, SYMTAB_WEAK, SYMTAB_VIS_DEFAULT);
    return number;
}

int symtab_CreateSymFake(const char* name, int64_t size, unsigned align)
{
    int number = symtab_CreateSymName(name);
    symtab_Fill(number, symtab_SecUnknown, SYMTAB_TYPE_FAKE, SYMTAB_LOCAL, SYMTAB_VIS_INTERNAL);
    symtab_GetSym(number).size = size;
    symtab_GetSym(number).align = align;
    return number;
}

static int symtab_CreateNamedTarget(const char* name, const char* target, unsigned type,
                                    unsigned bind, unsigned visibility)
{
    int number = symtab_FindSymByName(name);
    if (number == 0) number = symtab_CreateSymName(name);
    symtab_Fill(number, symtab_SecUnknown, type, bind, visibility);
    const char* copy = symtab_CopyString(target);
    symtab_GetSym(number).target = copy;
    return number;
}

int symtab_CreateAliasByName(const char* name, const char* target, unsigned bind,
                             unsigned visibility, unsigned unused)
{
    int number = symtab_CreateNamedTarget(name, target, SYMTAB_TYPE_ALIAS, bind, visibility);
    symtab_SetSymUseless(number, unused != 0);
    return number;
}

int symtab_CreateIFuncByName(const char* name, const char* resolver, unsigned bind,
                             unsigned visibility)
{
    return symtab_CreateNamedTarget(name, resolver, SYMTAB_TYPE_IFUNC, bind, visibility);
}

int symtab_FindSymByName(const char* name)
{
    symtab_Syms_r& s = symtab_GetSyms();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? 0 : it->second;
}

void symtab_DeleteSym(int sym) { symtab_SetType(symtab_GetSym(sym), SYMTAB_TYPE_FAKE); }
bool symtab_IsSymDeleted(int sym) { return symtab_GetSymType(sym) == SYMTAB_TYPE_FAKE; }
void symtab_SetSymAlign(int sym, unsigned align) { symtab_GetSym(sym).align = align; }
void symtab_SetSymSection(int sym, int section) { symtab_GetSym(sym).section = section; }

void symtab_SetSymTlsModel(int sym, unsigned model)
{
    symtab_SetField(&symtab_GetSym(sym).attrs, TLS_LO, 3, model);
}

void symtab_SetSymUseless(int sym, unsigned flag)
{
    symtab_SetField(&symtab_GetSym(sym).attrs, UNUSED_LO, 1, flag != 0);
}

const char* symtab_GetSymName(int sym) { return symtab_GetSym(sym).name; }
int64_t symtab_GetSymSize(int sym) { return symtab_GetSym(sym).size; }
unsigned symtab_GetSymAlign(int sym) { return symtab_GetSym(sym).align; }
int symtab_GetSymSection(int sym) { return symtab_GetSym(sym).section; }
unsigned symtab_GetSymBind(int sym) { return symtab_Field(symtab_GetSym(sym).attrs, BIND_LO, 2); }
unsigned symtab_GetSymVisibility(int sym) { return symtab_Field(symtab_GetSym(sym).attrs, VIS_LO, 2); }
unsigned symtab_GetSymType(int sym) { return symtab_Field(symtab_GetSym(sym).attrs, TYPE_LO, 3); }
symtab_Data_r* symtab_GetSymData(int sym) { return symtab_GetSym(sym).data; }
unsigned symtab_GetSymTlsModel(int sym) { return symtab_Field(symtab_GetSym(sym).attrs, TLS_LO, 3); }
unsigned symtab_GetSymUseless(int sym) { return symtab_Field(symtab_GetSym(sym).attrs, UNUSED_LO, 1); }
const char* symtab_GetTargetNameForAlias(int sym) { return symtab_GetSym(sym).target; }
int64_t symtab_GetSymAbsValue(int) { return 0; }

symtab_SymKind_t symtab_GetSymKind(int sym)
{
    switch (symtab_GetSymType(sym)) {
    case SYMTAB_TYPE_OBJECT:
    case SYMTAB_TYPE_TLS: return SYMTAB_SYM_OBJECT;
    case SYMTAB_TYPE_FUNC:
    case SYMTAB_TYPE_IFUNC: return SYMTAB_SYM_FUNC;
    case SYMTAB_TYPE_FAKE: return SYMTAB_SYM_FAKE;
    default:
        return symtab_GetSymSection(sym) == symtab_SecUnknown ? SYMTAB_SYM_LABEL : SYMTAB_SYM_NOTYPE;
    }
}

const char* symtab_GetSymSectionGroupName(int sym)
{
    return symtab_GetSectionGroupName(symtab_GetSymSection(sym));
}

bool symtab_IsSymFuncOrAliasFunc(int sym)
{
    // A chain of aliases is followed at most as many steps as there are symbols, so that a cycle
    // of aliases answers 0 instead of looping.
    size_t limit = symtab_GetSyms().syms.size();
    for (size_t step = 0; step < limit && sym != 0; step++) {
        unsigned type = symtab_GetSymType(sym);
        if (type == SYMTAB_TYPE_FUNC) return true;
        if (type != SYMTAB_TYPE_ALIAS) return false;
        sym = symtab_FindSymByName(symtab_GetSym(sym).target);
    }
    return false;
}

bool symtab_IsSymTLSOrAliasTLS(int sym)
{
    unsigned type = symtab_GetSymType(sym);
    if (type == SYMTAB_TYPE_TLS) return true;
    if (type != SYMTAB_TYPE_ALIAS) return false;
    int target = symtab_FindSymByName(symtab_GetSym(sym).target);
    return target != 0 && symtab_GetSymType(target) == SYMTAB_TYPE_TLS;
}

const int* symtab_GetSymsList(size_t* count)
{
    symtab_Syms_r& s = symtab_GetSyms();
    *count = s.list.size();
    return s.list.data();
}

static symtab_Data_r* symtab_GetSymDataChecked(int sym)
{
    symtab_Data_r* d = symtab_GetSym(sym).data;
    VYQ_CHECK(d != nullptr, "symbol without data");
    return d;
}

void symtab_PutSymScalarValue(int sym, uint64_t offset, const void* bytes, size_t length)
{
    symtab_PutDataValue(symtab_GetSymDataChecked(sym), offset, bytes, length);
}

void symtab_PutSymArrayValue(int sym, uint64_t offset, const void* bytes, size_t length)
{
    symtab_PutDataValue(symtab_GetSymDataChecked(sym), offset, bytes, length);
}

void symtab_PutSymReloc(int sym, uint64_t offset, int target, int64_t addend_or_base,
                        unsigned kind)
{
    symtab_PutDataReloc(symtab_GetSymDataChecked(sym), offset, target, addend_or_base, kind);
    symtab_SetSymUseless(target, 0);
}

void symtab_PutSymBitField(int sym, uint64_t offset, unsigned bit_offset, unsigned bit_width,
                           uint64_t value)
{
    VYQ_CHECK(bit_width >= 1 && bit_width <= 64, "bit-field width out of range");
    unsigned first = bit_offset / 8, last = (bit_offset + bit_width - 1) / 8;
    uint8_t bytes[9] = {};
    symtab_GetSymScalarValue(sym, offset + first, bytes, last - first + 1);
    for (unsigned i = 0; i < bit_width; i++) {
        if (((value >> (bit_width - 1 - i)) & 1) == 0) continue;
        unsigned bit = bit_offset + i - first * 8;
        bytes[bit / 8] |= (uint8_t)(0x80u >> (bit % 8));
    }
    symtab_PutSymScalarValue(sym, offset + first, bytes, last - first + 1);
}

void symtab_GetSymScalarValue(int sym, uint64_t offset, void* bytes, size_t length)
{
    symtab_GetDataValue(symtab_GetSymDataChecked(sym), offset, bytes, length);
}

void symtab_GetSymArrayValue(int sym, uint64_t offset, void* bytes, size_t length)
{
    symtab_GetDataValue(symtab_GetSymDataChecked(sym), offset, bytes, length);
}

bool symtab_IsCorrectParamsForGetSymData(int sym, int64_t offset, int64_t length)
{
    unsigned type = symtab_GetSymType(sym);
    if (type != SYMTAB_TYPE_OBJECT && type != SYMTAB_TYPE_TLS) return false;
    return offset >= 0 && offset + length <= symtab_GetSymSize(sym);
}

unsigned symtab_GetSymDataKind(int sym, uint64_t offset, uint64_t length)
{
    int section = symtab_GetSymSection(sym);
    symtab_Data_r* d = symtab_GetSym(sym).data;
    // Without a data block a symbol of a zero-initialised section reads as zero; any other has
    // unknown contents, which is never "all zero".
    if (section == symtab_SecBSS || section == symtab_SecCOMMON) return 0;
    if (d == nullptr) return symtab_GetSectionType(section) == SYMTAB_SECTYPE_NOBITS ? 0 : 3;
    int target;
    uint64_t at;
    unsigned kind;
    int64_t addend;
    uint64_t from = offset >= 7 ? offset - 7 : 0;
    if (!symtab_FindFirstRelocInData(d, from, offset + length, &target, &at, &kind, &addend))
        return 1;
    return at == offset && symtab_GetRelocSize(kind) == length ? 2 : 3;
}

const std::vector<symtab_Reloc_r>& symtab_GetSymRelocs(int sym)
{
    static const std::vector<symtab_Reloc_r> none;
    symtab_Data_r* d = symtab_GetSym(sym).data;
    return d != nullptr ? symtab_GetDataRelocs(d) : none;
}

// ---- Global registers ----------------------------------------------------------------------------
#ifdef VYQ_FRIMO32
void symtab_SetRegUsageForGReg(unsigned, unsigned, unsigned, const char*) {}
unsigned symtab_GetRegUsageForGReg(unsigned) { return SYMTAB_REG_NONE; }
const char* symtab_GetSymNameForGReg(unsigned) { return nullptr; }
#else
void symtab_SetRegUsageForGReg(unsigned first, unsigned size, unsigned usage, const char* name)
{
    symtab_Syms_r& s = symtab_GetSyms();
    unsigned count = (size + 7) / 8;
    for (unsigned i = 0; i < count; i++) {
        unsigned r = first + i;
        if (r >= 8) break;
        if (usage == SYMTAB_REG_VARIABLE && i > 0) {
            if (s.gregUsage[r] == SYMTAB_REG_VARIABLE) continue;
            char part[32];
            std::snprintf(part, sizeof part, ".gnu.part%u.", i);
            s.gregUsage[r] = SYMTAB_REG_VARIABLE;
            s.gregName[r] = symtab_CopyString((std::string(part) + name).c_str());
            continue;
        }
        if (r != 2 && r != 3 && r != 6 && r != 7) continue;
        unsigned old = s.gregUsage[r];
        if (old == SYMTAB_REG_VARIABLE) continue;
        bool weak = usage == SYMTAB_REG_SCRATCH || usage == SYMTAB_REG_IGNORE;
        if (weak && (old == SYMTAB_REG_SCRATCH || old == SYMTAB_REG_IGNORE)) continue;
        s.gregUsage[r] = usage == SYMTAB_REG_SCRATCH && r == 7 ? SYMTAB_REG_IGNORE : usage;
        if (usage == SYMTAB_REG_VARIABLE) s.gregName[r] = symtab_CopyString(name);
    }
}

unsigned symtab_GetRegUsageForGReg(unsigned reg)
{
    VYQ_CHECK(reg < 8, "global register out of range");
    return symtab_GetSyms().gregUsage[reg];
}

const char* symtab_GetSymNameForGReg(unsigned reg)
{
    VYQ_CHECK(reg < 8, "global register out of range");
    return symtab_GetSyms().gregName[reg];
}
#endif
