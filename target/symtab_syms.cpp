// Symbols of the assembly output by number: label, fake, object and function symbols that the
// back end makes by name, found again by name, with their sizes and alignments.
#include "target/symtab_syms.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "support/ice.h"

// VYQ_PENDING("symtab_CreateSymObj"): optional, the least symbol table keeps names, kinds,
// sizes and alignments; sections, data blocks and relocations join it with the assembly writer.
namespace {
struct symtab_Sym_r {
    std::string name;
    symtab_SymKind_t kind;
    uint64_t size;
    unsigned align;
};
std::vector<symtab_Sym_r>& symtab_Syms()
{
    static std::vector<symtab_Sym_r> syms(1); // number 0 names no symbol
    return syms;
}
std::unordered_map<std::string, int>& symtab_ByName()
{
    static std::unordered_map<std::string, int> by_name;
    return by_name;
}
} // namespace

static int symtab_CreateSym(const char* name, symtab_SymKind_t kind, uint64_t size,
                            unsigned align)
{
    auto [it, created] = symtab_ByName().emplace(name, (int)symtab_Syms().size());
    if (created) symtab_Syms().push_back({name, kind, size, align});
    return it->second;
}

int symtab_CreateSymLabel(const char* name)
{
    return symtab_CreateSym(name, SYMTAB_SYM_LABEL, 0, 0);
}

int symtab_CreateSymFake(const char* name, uint64_t size, unsigned align)
{
    return symtab_CreateSym(name, SYMTAB_SYM_FAKE, size, align);
}

int symtab_FindSymByName(const char* name)
{
    auto it = symtab_ByName().find(name);
    return it == symtab_ByName().end() ? 0 : it->second;
}

static const symtab_Sym_r& symtab_GetSym(int sym)
{
    VYQ_CHECK(sym > 0 && (size_t)sym < symtab_Syms().size(), "symbol number out of range");
    return symtab_Syms()[(size_t)sym];
}

const char* symtab_GetSymName(int sym) { return symtab_GetSym(sym).name.c_str(); }
symtab_SymKind_t symtab_GetSymKind(int sym) { return symtab_GetSym(sym).kind; }
uint64_t symtab_GetSymSize(int sym) { return symtab_GetSym(sym).size; }
unsigned symtab_GetSymAlign(int sym) { return symtab_GetSym(sym).align; }
