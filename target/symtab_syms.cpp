// Symbols and sections of the assembly output by number: label, fake, object and function
// symbols, base, per-entity and raw sections with their comdat groups, and relocated values.
#include "target/symtab_syms.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "support/ice.h"

// VYQ_PENDING("symtab_Init"): optional, the least symbol table keeps symbols, sections and
// relocations in memory; data blocks and the printing of sections join it with the assembly
// writer.
namespace {
struct symtab_Sym_r {
    std::string name;
    symtab_SymKind_t kind;
    uint64_t size;
    unsigned align;
    int section;
    unsigned bind;
    unsigned visibility;
    bool deleted;
    std::vector<symtab_Reloc_r> relocs;
};
struct symtab_Sec_r {
    std::string name;
    unsigned category;
    std::string group; // empty: none
    unsigned align;
    std::vector<symtab_Reloc_r> relocs; // raw sections
};
struct symtab_State_r {
    std::vector<symtab_Sym_r> syms{1};                     // number 0 names no symbol
    std::vector<symtab_Sec_r> secs{symtab_Sec_r{"UNDEF", 0, "", 0, {}},
                                   symtab_Sec_r{".gcc_except_table", 5, "", 8, {}}};
    std::unordered_map<std::string, int> by_name;
    std::map<std::pair<std::string, std::string>, int> sec_by_name; // (name, group)
};
symtab_State_r& symtab_State()
{
    static symtab_State_r state;
    return state;
}
} // namespace

static int symtab_CreateSym(const char* name, symtab_SymKind_t kind, uint64_t size,
                            unsigned align, int section, unsigned bind, unsigned visibility)
{
    symtab_State_r& s = symtab_State();
    auto [it, created] = s.by_name.emplace(name, (int)s.syms.size());
    if (created) s.syms.push_back({name, kind, size, align, section, bind, visibility, false, {}});
    return it->second;
}

int symtab_CreateSymLabel(const char* name)
{
    return symtab_CreateSym(name, SYMTAB_SYM_LABEL, 0, 0, symtab_SecUNDEF, 0, 0);
}

int symtab_CreateSymFake(const char* name, uint64_t size, unsigned align)
{
    return symtab_CreateSym(name, SYMTAB_SYM_FAKE, size, align, symtab_SecUNDEF, 0, 0);
}

int symtab_CreateSymObj(const char* name, int section, unsigned bind, unsigned visibility,
                        uint64_t size, unsigned align)
{
    return symtab_CreateSym(name, SYMTAB_SYM_OBJECT, size, align, section, bind, visibility);
}

int symtab_CreateSymFunc(const char* name, int section, unsigned bind, unsigned visibility)
{
    return symtab_CreateSym(name, SYMTAB_SYM_FUNC, 0, 0, section, bind, visibility);
}

int symtab_FindSymByName(const char* name)
{
    auto it = symtab_State().by_name.find(name);
    return it == symtab_State().by_name.end() ? 0 : it->second;
}

static symtab_Sym_r& symtab_GetSym(int sym)
{
    VYQ_CHECK(sym > 0 && (size_t)sym < symtab_State().syms.size(), "symbol number out of range");
    return symtab_State().syms[(size_t)sym];
}

static symtab_Sec_r& symtab_GetSec(int sec)
{
    VYQ_CHECK(sec >= 0 && (size_t)sec < symtab_State().secs.size(), "section number out of range");
    return symtab_State().secs[(size_t)sec];
}

void symtab_DeleteSym(int sym) { symtab_GetSym(sym).deleted = true; }
bool symtab_IsSymDeleted(int sym) { return symtab_GetSym(sym).deleted; }
const char* symtab_GetSymName(int sym) { return symtab_GetSym(sym).name.c_str(); }
symtab_SymKind_t symtab_GetSymKind(int sym) { return symtab_GetSym(sym).kind; }
uint64_t symtab_GetSymSize(int sym) { return symtab_GetSym(sym).size; }
unsigned symtab_GetSymAlign(int sym) { return symtab_GetSym(sym).align; }
int symtab_GetSymSection(int sym) { return symtab_GetSym(sym).section; }
unsigned symtab_GetSymBind(int sym) { return symtab_GetSym(sym).bind; }
unsigned symtab_GetSymVisibility(int sym) { return symtab_GetSym(sym).visibility; }

void symtab_PutSymReloc(int sym, uint64_t offset, int target, int64_t addend_or_base,
                        unsigned kind)
{
    symtab_GetSym(sym).relocs.push_back({offset, target, addend_or_base, kind});
}

const std::vector<symtab_Reloc_r>& symtab_GetSymRelocs(int sym) { return symtab_GetSym(sym).relocs; }

static int symtab_FindOrMakeSection(const std::string& name, unsigned category, const char* group,
                                    unsigned align)
{
    symtab_State_r& s = symtab_State();
    std::string g = group != nullptr ? group : "";
    auto [it, created] = s.sec_by_name.emplace(std::make_pair(name, g), (int)s.secs.size());
    if (created) s.secs.push_back({name, category, g, align, {}});
    return it->second;
}

static const char* symtab_GetCategoryPrefix(unsigned category)
{
    switch (category) {
    case SYMTAB_SEC_TEXT: return ".text";
    case SYMTAB_SEC_DATA: return ".data";
    case SYMTAB_SEC_RODATA: return ".rodata";
    default: VYQ_ICE("section category without a base section");
    }
    return nullptr;
}

int symtab_GetBaseSectionByCat(unsigned category)
{
    return symtab_FindOrMakeSection(symtab_GetCategoryPrefix(category), category, nullptr, 8);
}

int symtab_CreateUniqueSectionByCat(unsigned category, const char* name, const char* group)
{
    std::string full = std::string(symtab_GetCategoryPrefix(category)) + "." + name;
    return symtab_FindOrMakeSection(full, category, group, 8);
}

int symtab_CreateRawSectionByCat(unsigned category, const char* name, const char* group,
                                 unsigned align)
{
    return symtab_FindOrMakeSection(name, category, group, align);
}

void symtab_AppendRawSectionReloc(int section, int sym, int64_t addend, unsigned kind)
{
    symtab_Sec_r& sec = symtab_GetSec(section);
    uint64_t offset = 0;
    for (const symtab_Reloc_r& r : sec.relocs)
        offset += r.kind == 1 || r.kind == 5 ? 4 : 8;
    sec.relocs.push_back({offset, sym, addend, kind});
}

const std::vector<symtab_Reloc_r>& symtab_GetRawSectionRelocs(int section)
{
    return symtab_GetSec(section).relocs;
}

const char* symtab_GetSectionName(int section) { return symtab_GetSec(section).name.c_str(); }
unsigned symtab_GetSectionAlign(int section) { return symtab_GetSec(section).align; }
bool symtab_IsSectionGroup(int section) { return !symtab_GetSec(section).group.empty(); }

const char* symtab_GetSectionGroupName(int section)
{
    const symtab_Sec_r& s = symtab_GetSec(section);
    return s.group.empty() ? nullptr : s.group.c_str();
}

const char* symtab_GetSymSectionGroupName(int sym)
{
    return symtab_GetSectionGroupName(symtab_GetSymSection(sym));
}
