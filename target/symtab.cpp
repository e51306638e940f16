// The object-level symbol table as a whole and its output sections: predefined sections, section
// categories, user, unique and raw sections with their comdat groups and raw contents.
#include "target/symtab.h"

#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/ice.h"
#include "target/symtab_syms.h"

// ---- Data blocks ---------------------------------------------------------------------------------
struct symtab_Data_r {
    int64_t declSize; // -1: growable
    std::vector<uint8_t> buf; // its size is the capacity; allocated on the first non-zero write
    uint64_t highWater;
    std::vector<symtab_Reloc_r> relocs;
};

static std::deque<symtab_Data_r>* symtab_DataPool;

void symtab_InitData() { symtab_DataPool = new std::deque<symtab_Data_r>; }

void symtab_FinishData()
{
    delete symtab_DataPool;
    symtab_DataPool = nullptr;
}

static void symtab_EnsureInit()
{
    if (symtab_DataPool == nullptr) symtab_Init();
}

symtab_Data_r* symtab_NewData(int64_t size)
{
    symtab_EnsureInit();
    symtab_DataPool->push_back({size, {}, 0, {}});
    return &symtab_DataPool->back();
}

unsigned symtab_GetRelocSize(unsigned kind)
{
    VYQ_CHECK(kind >= 1 && kind <= 8, "invalid relocation kind");
    return kind % 2 == 1 ? 4 : 8;
}

void symtab_PutDataValue(symtab_Data_r* d, uint64_t offset, const void* bytes, size_t length)
{
    const uint8_t* b = (const uint8_t*)bytes;
    if (d->declSize != -1) {
        VYQ_CHECK(offset + length <= (uint64_t)d->declSize, "write past a data block");
        bool zero = true;
        for (size_t i = 0; i < length && zero; i++)
            zero = b[i] == 0;
        if (zero) return; // unwritten bytes read as zero
    }
    uint64_t end = offset + length;
    if (end > d->buf.size()) {
        uint64_t cap;
        if (d->declSize != -1 && d->declSize <= 16) {
            cap = (uint64_t)d->declSize;
        } else {
            cap = (end + 15) / 16 * 16;
            if (d->declSize != -1 && cap > (uint64_t)d->declSize) cap = (uint64_t)d->declSize;
        }
        d->buf.resize(cap, 0);
    }
    if (end > d->highWater) d->highWater = end;
    if (length != 0) std::memcpy(d->buf.data() + offset, b, length);
}

void symtab_InsDataValue(symtab_Data_r* d, uint64_t offset, const void* bytes, size_t length)
{
    symtab_PutDataValue(d, offset, bytes, length);
}

void symtab_AppendDataValue(symtab_Data_r* d, const void* bytes, size_t length)
{
    symtab_PutDataValue(d, symtab_GetDataSize(d), bytes, length);
}

void symtab_PutDataReloc(symtab_Data_r* d, uint64_t offset, int sym, int64_t addend,
                         unsigned kind)
{
    symtab_GetRelocSize(kind);
    d->relocs.push_back({offset, sym, addend, kind});
}

void symtab_AppendDataReloc(symtab_Data_r* d, int sym, int64_t addend, unsigned kind)
{
    symtab_PutDataReloc(d, symtab_GetDataSize(d), sym, addend, kind);
}

uint64_t symtab_GetDataSize(const symtab_Data_r* d)
{
    if (d->declSize != -1) return (uint64_t)d->declSize;
    uint64_t size = d->highWater;
    if (!d->relocs.empty()) {
        const symtab_Reloc_r& last = d->relocs.back();
        uint64_t end = last.offset + symtab_GetRelocSize(last.kind);
        if (end > size) size = end;
    }
    return size;
}

void symtab_GetDataValue(const symtab_Data_r* d, uint64_t offset, void* bytes, size_t length)
{
    uint8_t* out = (uint8_t*)bytes;
    for (size_t i = 0; i < length; i++) {
        uint64_t at = offset + i;
        out[i] = at < d->highWater && at < d->buf.size() ? d->buf[at] : 0;
    }
}

bool symtab_FindFirstRelocInData(const symtab_Data_r* d, uint64_t from, uint64_t to, int* sym,
                                 uint64_t* offset, unsigned* kind, int64_t* addend)
{
    for (const symtab_Reloc_r& r : d->relocs) {
        if (r.offset >= from && r.offset < to) {
            *sym = r.target;
            *offset = r.offset;
            *kind = r.kind;
            *addend = r.addendOrBase;
            return true;
        }
    }
    *sym = 0;
    *offset = 0;
    *kind = 0;
    *addend = 0;
    return false;
}

const std::vector<symtab_Reloc_r>& symtab_GetDataRelocs(const symtab_Data_r* d) { return d->relocs; }

// ---- Sections ------------------------------------------------------------------------------------
namespace {
struct symtab_Section_r {
    const char* name;
    unsigned type;
    unsigned flags;
    const char* group; // null: none
    symtab_Data_r* data;
    unsigned align;
    int sym;
    bool predefined;
};
struct symtab_Sections_r {
    std::deque<std::string> strings;
    std::vector<symtab_Section_r> secs;
    std::unordered_map<std::string, int> byKey;
    std::vector<int> raw;
    bool makingPredefined = false;
};
} // namespace

static symtab_Sections_r* symtab_Secs;

static symtab_Sections_r& symtab_GetSecs()
{
    symtab_EnsureInit();
    return *symtab_Secs;
}

static symtab_Section_r& symtab_GetSec(int section)
{
    symtab_Sections_r& s = symtab_GetSecs();
    VYQ_CHECK(section >= 0 && (size_t)section < s.secs.size(), "section number out of range");
    return s.secs[(size_t)section];
}

// Name and group, each with its length, so that a name alone and the same name in a group differ.
static std::string symtab_SectionKey(const char* name, const char* group)
{
    std::string g = group != nullptr ? group : "";
    return std::to_string(std::strlen(name)) + "|" + name + "|" + std::to_string(g.size()) + "|" +
           g;
}

static int symtab_CreateSectionImpl(const char* name, unsigned type, unsigned flags,
                                    const char* group, bool is_raw, unsigned align)
{
    symtab_Sections_r& s = symtab_GetSecs();
    std::string key = symtab_SectionKey(name, group);
    auto it = s.byKey.find(key);
    if (it != s.byKey.end()) return it->second;
    s.strings.emplace_back(name);
    const char* name_copy = s.strings.back().c_str();
    const char* group_copy = nullptr;
    if (group != nullptr) {
        s.strings.emplace_back(group);
        group_copy = s.strings.back().c_str();
    }
    int number = (int)s.secs.size();
    s.secs.push_back({name_copy, type, flags, group_copy, is_raw ? symtab_NewData(-1) : nullptr,
                      is_raw ? align : 0, 0, s.makingPredefined});
    s.byKey.emplace(key, number);
    if (is_raw) s.raw.push_back(number);
    return number;
}

struct symtab_Category_r {
    const char* base;   // null: none
    const char* prefix; // of unique sections; null: none
    unsigned type;
    unsigned flags;
};
static constexpr unsigned RW = SYMTAB_SECF_WRITE | SYMTAB_SECF_ALLOC;
static const symtab_Category_r symtab_Categories[] = {
    {"<.undef>", nullptr, SYMTAB_SECTYPE_PSEUDO, 0},
    {"<.common>", nullptr, SYMTAB_SECTYPE_PSEUDO, 0},
    {".text", ".text.", SYMTAB_SECTYPE_PROGBITS, SYMTAB_SECF_ALLOC | SYMTAB_SECF_EXEC},
    {".bss", ".bss.", SYMTAB_SECTYPE_NOBITS, RW},
    {".data", ".data.", SYMTAB_SECTYPE_PROGBITS, RW},
    {".rodata", ".rodata.", SYMTAB_SECTYPE_PROGBITS, SYMTAB_SECF_ALLOC},
    {".tbss", ".tbss.", SYMTAB_SECTYPE_NOBITS, RW | SYMTAB_SECF_TLS},
    {".tdata", ".tdata.", SYMTAB_SECTYPE_PROGBITS, RW | SYMTAB_SECF_TLS},
    {nullptr, nullptr, SYMTAB_SECTYPE_UNSPEC, RW},
    {nullptr, nullptr, SYMTAB_SECTYPE_UNSPEC, SYMTAB_SECF_ALLOC},
    {nullptr, nullptr, SYMTAB_SECTYPE_PROGBITS, 0},
};

struct symtab_Predefined_r {
    const char* name;
    unsigned type;
    unsigned flags;
    unsigned rawAlign; // 0: not raw
};
static const symtab_Predefined_r symtab_PredefinedSections[SYMTAB_PREDEFINED_SECTIONS] = {
    {"<.undef>", SYMTAB_SECTYPE_PSEUDO, 0, 0},
    {"<.common>", SYMTAB_SECTYPE_PSEUDO, 0, 0},
    {"<.abs>", SYMTAB_SECTYPE_PSEUDO, 0, 0},
    {"<.unknown>", SYMTAB_SECTYPE_PSEUDO, 0, 0},
    {".bss", SYMTAB_SECTYPE_NOBITS, RW, 0},
    {".text", SYMTAB_SECTYPE_PROGBITS, SYMTAB_SECF_ALLOC | SYMTAB_SECF_EXEC, 0},
    {".data", SYMTAB_SECTYPE_PROGBITS, RW, 0},
    {".rodata", SYMTAB_SECTYPE_PROGBITS, SYMTAB_SECF_ALLOC, 0},
    {".tbss", SYMTAB_SECTYPE_NOBITS, RW | SYMTAB_SECF_TLS, 0},
    {".tdata", SYMTAB_SECTYPE_PROGBITS, RW | SYMTAB_SECF_TLS, 0},
    {".debug_info", SYMTAB_SECTYPE_PROGBITS, 0, 1},
    {".debug_abbrev", SYMTAB_SECTYPE_PROGBITS, 0, 1},
    {".debug_line", SYMTAB_SECTYPE_PROGBITS, 0, 1},
    {".debug_pubnames", SYMTAB_SECTYPE_PROGBITS, 0, 1},
    {".debug_aranges", SYMTAB_SECTYPE_PROGBITS, 0, 1},
    {".GCC.command.line", SYMTAB_SECTYPE_PROGBITS, 0, 0},
    {".gcc_except_table", SYMTAB_SECTYPE_PROGBITS, SYMTAB_SECF_ALLOC, 0},
    {".pack_pure_wuq", SYMTAB_SECTYPE_PROGBITS, 0, 4},
    {".pack_mixed_wuq", SYMTAB_SECTYPE_PROGBITS, 0, 4},
};

void symtab_InitSection()
{
    symtab_Secs = new symtab_Sections_r;
    symtab_Secs->makingPredefined = true;
    for (int i = 0; i < SYMTAB_PREDEFINED_SECTIONS; i++) {
        const symtab_Predefined_r& p = symtab_PredefinedSections[i];
        int n = symtab_CreateSectionImpl(p.name, p.type, p.flags, nullptr, p.rawAlign != 0,
                                         p.rawAlign);
        VYQ_CHECK(n == i, "predefined sections out of order");
    }
    symtab_Secs->makingPredefined = false;
}

void symtab_FinishSection()
{
    delete symtab_Secs;
    symtab_Secs = nullptr;
}

void symtab_Init()
{
    if (symtab_DataPool != nullptr) symtab_Finish();
    symtab_InitData();
    symtab_InitSection();
    symtab_InitSymbol();
}

void symtab_Finish()
{
    symtab_FinishSymbol();
    symtab_FinishSection();
    symtab_FinishData();
}

static const symtab_Category_r& symtab_GetCategory(unsigned category, unsigned first,
                                                   unsigned last)
{
    VYQ_CHECK(category >= first && category <= last, "section category out of range");
    return symtab_Categories[category];
}

int symtab_GetBaseSectionByCat(unsigned category)
{
    static const int base[] = {symtab_SecUNDEF, symtab_SecCOMMON, symtab_SecTEXT, symtab_SecBSS,
                               symtab_SecDATA,  symtab_SecRODATA, symtab_SecTBSS, symtab_SecTDATA};
    symtab_GetCategory(category, 0, 7);
    symtab_EnsureInit();
    return base[category];
}

bool symtab_IsPossibleToCreateUserSectionByCat(unsigned category, const char* name,
                                               const char* group)
{
    symtab_Sections_r& s = symtab_GetSecs();
    auto it = s.byKey.find(symtab_SectionKey(name, nullptr));
    if (it == s.byKey.end()) return true;
    const symtab_Section_r& old = s.secs[(size_t)it->second];
    if (old.predefined) return true;
    const symtab_Category_r& c = symtab_GetCategory(category, 2, 10);
    VYQ_CHECK(group == nullptr, "group for an existing user section");
    return old.type == c.type && old.flags == c.flags;
}

int symtab_CreateUserSectionByCat(unsigned category, const char* name, const char* group)
{
    const symtab_Category_r& c = symtab_GetCategory(category, 2, 10);
    if (group == nullptr) return symtab_CreateSectionImpl(name, c.type, c.flags, nullptr, false, 0);
    VYQ_CHECK(c.type == SYMTAB_SECTYPE_PROGBITS || c.type == SYMTAB_SECTYPE_NOBITS,
              "grouped section of unspecified type");
    return symtab_CreateSectionImpl(name, c.type, c.flags | SYMTAB_SECF_GROUP, group, false, 0);
}

int symtab_CreateUniqueSectionByCat(unsigned category, const char* name, const char* group)
{
    const symtab_Category_r& c = symtab_GetCategory(category, 2, 7);
    std::string full = std::string(c.prefix) + name;
    return symtab_CreateUserSectionByCat(category, full.c_str(), group);
}

int symtab_CreateRawSectionByCat(unsigned category, const char* name, const char* group,
                                 unsigned align)
{
    const symtab_Category_r& c = symtab_GetCategory(category, 2, 10);
    VYQ_CHECK(c.type == SYMTAB_SECTYPE_PROGBITS, "raw section without program bits");
    unsigned flags = c.flags | (group != nullptr ? (unsigned)SYMTAB_SECF_GROUP : 0u);
    return symtab_CreateSectionImpl(name, c.type, flags, group, true, align);
}

const int* symtab_GetRawSectionsList(size_t* count)
{
    symtab_Sections_r& s = symtab_GetSecs();
    *count = s.raw.size();
    return s.raw.data();
}

const char* symtab_GetSectionName(int section) { return symtab_GetSec(section).name; }
unsigned symtab_GetSectionType(int section) { return symtab_GetSec(section).type; }
unsigned symtab_GetSectionFlags(int section) { return symtab_GetSec(section).flags; }

bool symtab_IsSectionGroup(int section)
{
    return (symtab_GetSec(section).flags & SYMTAB_SECF_GROUP) != 0;
}

const char* symtab_GetSectionGroupName(int section) { return symtab_GetSec(section).group; }
symtab_Data_r* symtab_GetSecData(int section) { return symtab_GetSec(section).data; }
unsigned symtab_GetSectionAlign(int section) { return symtab_GetSec(section).align; }
int symtab_GetSecSym(int section) { return symtab_GetSec(section).sym; }
bool symtab_IsSectionPredefined(int section) { return symtab_GetSec(section).predefined; }

bool symtab_IsSectionAllowData(int section)
{
    unsigned type = symtab_GetSec(section).type;
    return type != SYMTAB_SECTYPE_NOBITS && type != SYMTAB_SECTYPE_PSEUDO;
}

static symtab_Data_r* symtab_GetRawData(int section)
{
    symtab_Data_r* d = symtab_GetSec(section).data;
    VYQ_CHECK(d != nullptr, "contents of a section that is not raw");
    return d;
}

void symtab_InsRawSectionValue(int section, uint64_t offset, const void* bytes, size_t length)
{
    symtab_InsDataValue(symtab_GetRawData(section), offset, bytes, length);
}

void symtab_AppendRawSectionValue(int section, const void* bytes, size_t length)
{
    symtab_AppendDataValue(symtab_GetRawData(section), bytes, length);
}

void symtab_AppendRawSectionReloc(int section, int sym, int64_t addend, unsigned kind)
{
    symtab_AppendDataReloc(symtab_GetRawData(section), sym, addend, kind);
}

void symtab_AppendRawSectionSym(int section, int sym) { symtab_GetSec(section).sym = sym; }

uint64_t symtab_GetRawSectionSize(int section)
{
    return symtab_GetDataSize(symtab_GetRawData(section));
}

const std::vector<symtab_Reloc_r>& symtab_GetRawSectionRelocs(int section)
{
    return symtab_GetRawData(section)->relocs;
}
