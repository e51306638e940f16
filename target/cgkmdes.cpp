// The assembly writer's file level: the file start, the module's global data from the symbol table,
// raw sections and global-register declarations, top-level asm statements and the file's end.
#include "target/cgkmdes.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "irv7n/irv7n_asm.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/list.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_options.h"
#include "support/ui_real.h"
#include "target/cgkmdes_asm.h"
#include "target/cgkmdes_oper.h"
#include "target/mdes_reg.h"

void cgkmdes_Init() {}
void cgkmdes_Finish() {}

// ---- Data ----------------------------------------------------------------------------------------
void cgkmdes_PrintPureData(const uint8_t* bytes, size_t length, unsigned align)
{
    if (length == 0) return;
    if (align == 0) align = 1; // plain data without an alignment is taken byte by byte
    size_t unit = align < 4 ? align : 4;
    size_t skip = 0;
    if (length / unit >= 4) {
        size_t zeros = 0;
        while (zeros < length && bytes[length - 1 - zeros] == 0)
            zeros++;
        zeros = zeros / align * align;
        if (zeros / unit >= 3) skip = zeros;
    }
    size_t left = length - skip, at = 0;
    int run = 0;
    auto line = [&](const char* fmt, unsigned value) {
        cgkmdes_Print(fmt, value);
        if (++run % 16 == 0) cgkmdes_Putc('\n');
    };
    for (; unit == 4 && left - at >= 4; at += 4)
        line("\t.uaword\t0x%x\n", (unsigned)bytes[at] << 24 | (unsigned)bytes[at + 1] << 16 |
                                      (unsigned)bytes[at + 2] << 8 | bytes[at + 3]);
    run = 0;
    for (; unit >= 2 && left - at >= 2; at += 2)
        line("\t.uahalf\t0x%x\n", (unsigned)bytes[at] << 8 | bytes[at + 1]);
    run = 0;
    for (; at < left; at++)
        line("\t.byte\t0x%x\n", bytes[at]);
    if (skip != 0) cgkmdes_OutputSkip(skip);
}

void cgkmdes_PrintPureDataString(const uint8_t* bytes, size_t length)
{
    for (size_t at = 0; at < length; at += 32) {
        cgkmdes_Puts("\t.ascii\t");
        cgkmdes_PutQuoted((const char*)bytes + at, length - at < 32 ? length - at : 32);
        cgkmdes_Putc('\n');
    }
}

// Returns the relocation's size.
static unsigned cgkmdes_PrintReloc(int sym, int64_t addend, unsigned kind, bool aligned)
{
    unsigned size = symtab_GetRelocSize(kind);
    const char* d = size == 4 ? (aligned ? ".long" : ".uaword") : (aligned ? ".xword" : ".uaxword");
    if (kind == 7 || kind == 8)
        cgkmdes_Print("\t%s\t%%%s(%s)", d, kind == 7 ? "r_tls_dtpoff32" : "r_tls_dtpoff64",
                      cgkmdes_GetSymbolName(sym));
    else
        cgkmdes_Print("\t%s\t%s", d, cgkmdes_GetSymbolName(sym));
    if (kind == 5 || kind == 6)
        cgkmdes_Print(" - %s", cgkmdes_GetSymbolName((int)addend));
    else if (addend != 0)
        cgkmdes_Print(" %+lld", (long long)addend);
    cgkmdes_Putc('\n');
    return size;
}

// Plain bytes interleaved with the relocations of a block.
static void cgkmdes_PrintDataContainer(const symtab_Data_r* data, unsigned align, bool is_string)
{
    size_t size = (size_t)symtab_GetDataSize(data);
    std::vector<uint8_t> bytes(size);
    symtab_GetDataValue(data, 0, bytes.data(), size);
    if (is_string) {
        cgkmdes_PrintPureDataString(bytes.data(), size);
        return;
    }
    size_t at = 0;
    while (at < size) {
        int sym;
        uint64_t offset;
        unsigned kind;
        int64_t addend;
        bool found = symtab_FindFirstRelocInData(data, at, size, &sym, &offset, &kind, &addend);
        size_t end = found ? (size_t)offset : size;
        cgkmdes_PrintPureData(bytes.data() + at, end - at, align);
        if (!found) break;
        unsigned rsize = symtab_GetRelocSize(kind);
        at = end + cgkmdes_PrintReloc(sym, addend, kind, align >= rsize && offset % rsize == 0);
    }
}

// ---- Symbols -------------------------------------------------------------------------------------
static void cgkmdes_DumpSymObject(int sym)
{
    const char* name = symtab_GetSymName(sym);
    bool literal = std::strncmp(name, ".LC.", 4) == 0;
    cgkmdes_SwitchToSection(symtab_GetSymSection(sym));
    int64_t size = symtab_GetSymSize(sym);
    if (!literal) {
        cgkmdes_stub_DeclareLabelBind(sym);
        cgkmdes_stub_DeclareLabelVisibility(sym);
        cgkmdes_stub_DeclareLabelType(sym);
        cgkmdes_stub_DeclareObjectSize(sym, (uint64_t)size);
    }
    cgkmdes_OutputAlign(symtab_GetSymAlign(sym));
    cgkmdes_OutputSymEntry(sym);
    if (size <= 0) return;
    if (symtab_GetSectionType(symtab_GetSymSection(sym)) == SYMTAB_SECTYPE_NOBITS) {
        cgkmdes_OutputSkip((uint64_t)size);
        return;
    }
    const symtab_Data_r* data = symtab_GetSymData(sym);
    if (data == nullptr) {
        cgkmdes_OutputSkip((uint64_t)size);
        return;
    }
    cgkmdes_PrintDataContainer(data, symtab_GetSymAlign(sym), literal);
}

static void cgkmdes_DumpSym(int sym)
{
    unsigned type = symtab_GetSymType(sym);
    int section = symtab_GetSymSection(sym);
    if (type == SYMTAB_TYPE_ALIAS || type == SYMTAB_TYPE_IFUNC) {
        cgkmdes_VerboseCommentLine();
        cgkmdes_stub_DeclareLabelBind(sym);
        cgkmdes_stub_DeclareLabelVisibility(sym);
        if (type == SYMTAB_TYPE_IFUNC) cgkmdes_stub_DeclareLabelType(sym);
        cgkmdes_stub_DeclareAlias(sym);
        return;
    }
    if (type == SYMTAB_TYPE_SECTION) return;
    if (section == symtab_SecUNDEF) {
        cgkmdes_VerboseCommentLine();
        bool printed = false;
        if (symtab_GetSymUseless(sym) == 0) {
            if (symtab_GetSymBind(sym) == SYMTAB_WEAK) {
                cgkmdes_Print("\t.weak\t%s\n", cgkmdes_GetSymbolName(sym));
                printed = true;
            }
            if (symtab_GetSymVisibility(sym) != SYMTAB_VIS_DEFAULT) {
                cgkmdes_stub_DeclareLabelVisibility(sym);
                printed = true;
            }
        }
        if (!printed) cgkmdes_SkipNextCommenLine();
        return;
    }
    if (section == symtab_SecCOMMON) {
        cgkmdes_VerboseCommentLine();
        cgkmdes_stub_DeclareLabelVisibility(sym);
        cgkmdes_Print("\t%s\t%s, 0x%llx, %u\n", type == SYMTAB_TYPE_TLS ? ".tls_common" : ".common",
                      cgkmdes_GetSymbolName(sym), (unsigned long long)symtab_GetSymSize(sym),
                      symtab_GetSymAlign(sym));
        return;
    }
    if (section == symtab_SecABS) {
        cgkmdes_VerboseCommentLine();
        cgkmdes_stub_DeclareLabelBind(sym);
        cgkmdes_stub_DeclareLabelVisibility(sym);
        cgkmdes_stub_DeclareLabelAbsValue(sym);
        return;
    }
    if (type == SYMTAB_TYPE_OBJECT || type == SYMTAB_TYPE_TLS) {
        cgkmdes_VerboseCommentLine();
        cgkmdes_DumpSymObject(sym);
    }
}

void cgkmdes_PrintGlobalData()
{
    size_t count = 0;
    const int* syms = symtab_GetSymsList(&count);
    for (size_t i = 0; i < count; i++)
        cgkmdes_DumpSym(syms[i]);

    const int* raw = symtab_GetRawSectionsList(&count);
    for (size_t i = 0; i < count; i++) {
        int section = raw[i];
        const symtab_Data_r* data = symtab_GetSecData(section);
        if (symtab_GetDataSize(data) == 0) continue;
        cgkmdes_VerboseCommentLine();
        cgkmdes_SwitchToSection(section);
        cgkmdes_OutputAlign(symtab_GetSectionAlign(section));
        if (symtab_GetSecSym(section) != 0) cgkmdes_OutputSymEntry(symtab_GetSecSym(section));
        cgkmdes_PrintDataContainer(data, symtab_GetSectionAlign(section), false);
    }

    // frimo's symbol table records no global registers, so it prints none.
    bool first = true;
    for (unsigned r = 0; r < 8; r++) {
        unsigned usage = symtab_GetRegUsageForGReg(r);
        if (usage == SYMTAB_REG_NONE) continue;
        if (first) cgkmdes_VerboseCommentLine();
        first = false;
        const char* name = mdes_GetRegName(mdes_MakeReg(5, r));
        switch (usage) {
        case SYMTAB_REG_SCRATCH: cgkmdes_Print("\t.register\t%s, #scratch\n", name); break;
        case SYMTAB_REG_VARIABLE:
            cgkmdes_Print("\t.register\t%s, %s\n", name, symtab_GetSymNameForGReg(r));
            break;
        case SYMTAB_REG_IGNORE: cgkmdes_Print("\t.register\t%s, #ignore\n", name); break;
        default: VYQ_ICE("unknown global register usage");
        }
    }
}

void cgkmdes_PrintAsmEntries()
{
    list_Unit_r* list = irv7n_GetAsmEntryList();
    list_Unit_r* first = list_First(list);
    if (first == nullptr || first == list) return;
    cgkmdes_SwitchToSection(symtab_SecTEXT);
    for (list_Unit_r* u = first; u != nullptr && u != list; u = u->next) {
        cgkmdes_VerboseCommentLine();
        cgkmdes_Print("\n%s\n", (const char*)list_GetRef(u));
    }
}

void cgkmdes_PrintCmdLine()
{
    const char* line = ui_GetCmdLineAsSingleString();
    cgkmdes_SwitchToSection(symtab_SecGCCCommandLine);
    cgkmdes_PrintPureDataString((const uint8_t*)line, std::strlen(line) + 1);
}

void cgkmdes_PrintIdentLabel()
{
    cgkmdes_DumpSym(symtab_CreateSymABS(ui_GetCompilerIdentLabelName(), 0));
}

// ---- File start and end --------------------------------------------------------------------------
void cgkmdes_sparc_OutputStartFile() {}

void cgkmdes_sparc_OutputFinishFile() { cgkmdes_sparc_PrintGOTProc(); }

void cgkmdes_StartFile(fss_Outut_r* output)
{
    cgkmdes_InitAsmFile(output);
    cgkmdes_ResetCurSection();
    if (cgkmdes_IsVerboseAsm()) {
        // The command line is user text: escaped, it cannot start a line of its own.
        const char* line = ui_GetCmdLineAsSingleString();
        cgkmdes_Puts("! options passed: ");
        cgkmdes_PutQuoted(line, std::strlen(line));
        cgkmdes_Putc('\n');
    }
    cgkmdes_VerboseCommentLine();
    const char* file = scr_GetStringOption("file_name_bug86035");
    const char* base = file != nullptr ? file : ui_GetBaseName(0);
    if (file != nullptr && std::strrchr(file, '/') != nullptr) base = std::strrchr(file, '/') + 1;
    cgkmdes_stub_DeclareFile(base);
    if (scr_GetBoolOptionWithDefault("record_gcc_switches", 0) != 0) {
        cgkmdes_VerboseCommentLine();
        cgkmdes_PrintCmdLine();
    }
}

void cgkmdes_FinishFile()
{
    cgkmdes_sparc_OutputFinishFile();
    if (scr_GetBoolOptionWithDefault("cgkmdes_omit_ident", 0) == 0) cgkmdes_PrintIdentLabel();
    cgkmdes_SwitchToSection(
        symtab_CreateRawSectionByCat(SYMTAB_SEC_NONALLOC, ".note.GNU-stack", nullptr, 1));
    fss_Outut_r* out = cgkmdes_GetOutput();
    bool ok = cgkmdes_IsOutputOk();
    int err = 0;
    if (out != nullptr && out->kind == 1) {
        errno = 0;
        if (fflush(out->file) != 0 || ferror(out->file)) ok = false;
        err = errno != 0 ? errno : EIO;
    }
    cgkmdes_FinishAsmFile();
    if (!ok) {
        const char* path = scr_GetStringOption("output_file");
        ui_UserErrorWithErrno(err != 0 ? err : EIO, "%s '%s'",
                              ui_Text("cannot write file", "не удалось записать файл"_koi8),
                              path != nullptr ? path : "-");
    }
}
