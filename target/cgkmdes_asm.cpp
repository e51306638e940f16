// The assembly writer's output layer: the current channel and its character counter, comments,
// section directives, labels, symbol-attribute directives and data directives of GNU as for SPARC.
#include "target/cgkmdes_asm.h"

#include <cctype>
#include <cstdarg>
#include <cstring>

#include "compiler/vusko_options.h"
#include "support/ice.h"

int32_t cgkmdes_PrintedSymbolsCounter;
static fss_Outut_r* cgkmdes_AsmOutput;
static fss_Outut_r* cgkmdes_AsmOutputSave;
static bool cgkmdes_SkipNextLine;
static int cgkmdes_CurSection = -1;
static bool cgkmdes_WriteFailed;

void cgkmdes_InitAsmFile(fss_Outut_r* output)
{
    cgkmdes_AsmOutput = output;
    cgkmdes_WriteFailed = false;
}

void cgkmdes_FinishAsmFile() { cgkmdes_AsmOutput = nullptr; }
fss_Outut_r* cgkmdes_GetOutput() { return cgkmdes_AsmOutput; }

void cgkmdes_PushOutput(fss_Outut_r* output)
{
    VYQ_CHECK(cgkmdes_AsmOutputSave == nullptr, "assembly output pushed twice");
    cgkmdes_AsmOutputSave = cgkmdes_AsmOutput;
    cgkmdes_AsmOutput = output;
}

void cgkmdes_PopOutput()
{
    cgkmdes_AsmOutput = cgkmdes_AsmOutputSave;
    cgkmdes_AsmOutputSave = nullptr;
}

bool cgkmdes_IsOutputOk() { return !cgkmdes_WriteFailed; }

static fss_Outut_r* cgkmdes_Out()
{
    VYQ_CHECK(cgkmdes_AsmOutput != nullptr, "no assembly output");
    return cgkmdes_AsmOutput;
}

static void cgkmdes_VPrint(const char* fmt, va_list args)
{
    fss_Outut_r* out = cgkmdes_Out();
    int n;
    if (out->kind == 1) {
        n = vfprintf(out->file, fmt, args);
        if (n < 0) {
            cgkmdes_WriteFailed = true;
            return;
        }
    } else {
        n = buff_Vsprintf(out->buff, fmt, args);
    }
    cgkmdes_PrintedSymbolsCounter += n;
}

void cgkmdes_Print(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    cgkmdes_VPrint(fmt, args);
    va_end(args);
}

void cgkmdes_Puts(const char* text)
{
    fss_Outut_r* out = cgkmdes_Out();
    if (out->kind == 1) {
        if (fputs(text, out->file) < 0) cgkmdes_WriteFailed = true;
    } else {
        buff_PutString(out->buff, text);
    }
    cgkmdes_PrintedSymbolsCounter += (int32_t)std::strlen(text);
}

void cgkmdes_Putc(char c)
{
    fss_Outut_r* out = cgkmdes_Out();
    if (out->kind == 1) {
        if (fputc(c, out->file) == EOF) cgkmdes_WriteFailed = true;
    } else {
        buff_PutSymbol(out->buff, c);
    }
    cgkmdes_PrintedSymbolsCounter++;
}

// The letter that follows a backslash for a byte with a short escape, or 0.
static char cgkmdes_EscapeLetter(unsigned char c)
{
    switch (c) {
    case '\b': return 'b';
    case '\f': return 'f';
    case '\t': return 't';
    case '\r': return 'r';
    case '\n': return 'n';
    case '"': return '"';
    case '\\': return '\\';
    default: return 0;
    }
}

void cgkmdes_PutQuoted(const char* bytes, size_t length)
{
    cgkmdes_Putc('"');
    for (size_t i = 0; i < length; i++) {
        unsigned char c = (unsigned char)bytes[i];
        if (char letter = cgkmdes_EscapeLetter(c); letter != 0)
            cgkmdes_Print("\\%c", letter);
        else if (std::isprint(c))
            cgkmdes_Putc((char)c);
        else
            cgkmdes_Print("\\%03o", c);
    }
    cgkmdes_Putc('"');
}

// ---- Comments ------------------------------------------------------------------------------------
bool cgkmdes_IsVerboseAsm() { return vusko_BoolOptions[VUSKO_BOOL_OPTION_VERBOSE_ASM] != 0; }

void cgkmdes_PrintCommentStart() { cgkmdes_Puts("! "); }

static void cgkmdes_VCommentWith(const char* start, const char* fmt, va_list args)
{
    cgkmdes_Puts(start);
    cgkmdes_VPrint(fmt, args);
}

void cgkmdes_PrintCommentTab(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    cgkmdes_VCommentWith("\t! ", fmt, args);
    va_end(args);
}

void cgkmdes_VerboseComment(const char* fmt, ...)
{
    if (!cgkmdes_IsVerboseAsm()) return;
    va_list args;
    va_start(args, fmt);
    cgkmdes_VCommentWith("! ", fmt, args);
    va_end(args);
}

void cgkmdes_VerboseCommentTab(const char* fmt, ...)
{
    if (!cgkmdes_IsVerboseAsm()) return;
    va_list args;
    va_start(args, fmt);
    cgkmdes_VCommentWith("\t! ", fmt, args);
    va_end(args);
}

void cgkmdes_VerboseTailCommentV(const char* fmt, va_list args)
{
    if (cgkmdes_IsVerboseAsm() && fmt != nullptr) {
        cgkmdes_Puts("\t! ");
        cgkmdes_VPrint(fmt, args);
    }
    cgkmdes_Putc('\n');
}

void cgkmdes_VerboseCommentLine()
{
    if (!cgkmdes_SkipNextLine)
        cgkmdes_VerboseComment("%s\n", "-----------------------------------------------------------"
                                       "------------------");
    cgkmdes_SkipNextLine = false;
}

void cgkmdes_SkipNextCommenLine() { cgkmdes_SkipNextLine = true; }

// ---- Sections ------------------------------------------------------------------------------------
// A name the assembler takes bare; any other is quoted and escaped.
static bool cgkmdes_IsPlainSectionName(const char* name)
{
    if (*name == 0) return false;
    for (const char* p = name; *p != 0; p++)
        if (!std::isalnum((unsigned char)*p) && std::strchr("._$-", *p) == nullptr) return false;
    return true;
}

static void cgkmdes_PutSectionName(const char* name)
{
    if (cgkmdes_IsPlainSectionName(name))
        cgkmdes_Puts(name);
    else
        cgkmdes_PutQuoted(name, std::strlen(name));
}

void cgkmdes_stub_OutputSection(int section)
{
    const char* name = symtab_GetSectionName(section);
    VYQ_CHECK(section != symtab_SecCOMMON, "common section as a directive");
    if (section == symtab_SecTEXT || section == symtab_SecDATA) {
        cgkmdes_Print("\t%s\n", name);
        return;
    }
    if (section == symtab_SecBSS || section == symtab_SecRODATA ||
        (section >= symtab_SecDebugInfo && section <= symtab_SecDebugAranges)) {
        cgkmdes_Print("\t.section %s\n", name);
        return;
    }
    if (section == symtab_SecGCCCommandLine) {
        cgkmdes_Print("\t.section %s, \"MS\", @progbits, 1\n", name);
        return;
    }
    unsigned flags = symtab_GetSectionFlags(section);
    unsigned type = symtab_GetSectionType(section);
    cgkmdes_Puts("\t.section ");
    cgkmdes_PutSectionName(name);
    cgkmdes_Print(", \"%s%s%s%s%s\"%s", (flags & SYMTAB_SECF_ALLOC) ? "a" : "",
                  (flags & SYMTAB_SECF_WRITE) ? "w" : "", (flags & SYMTAB_SECF_EXEC) ? "x" : "",
                  (flags & SYMTAB_SECF_TLS) ? "T" : "", (flags & SYMTAB_SECF_GROUP) ? "G" : "",
                  type == SYMTAB_SECTYPE_UNSPEC     ? ""
                  : type == SYMTAB_SECTYPE_PROGBITS ? ", @progbits"
                                                    : ", @nobits");
    if (flags & SYMTAB_SECF_GROUP) {
        cgkmdes_Puts(", ");
        cgkmdes_PutSectionName(symtab_GetSectionGroupName(section));
        cgkmdes_Puts(", comdat");
    }
    cgkmdes_Putc('\n');
}

int cgkmdes_SwitchToSection(int section)
{
    if (section != cgkmdes_CurSection || symtab_IsSectionGroup(section))
        cgkmdes_stub_OutputSection(section);
    cgkmdes_CurSection = section;
    return section;
}

int cgkmdes_GetCurSection() { return cgkmdes_CurSection; }
void cgkmdes_ResetCurSection() { cgkmdes_CurSection = -1; }

// ---- Symbols -------------------------------------------------------------------------------------
const char* cgkmdes_GetSymbolName(int sym)
{
    symtab_SetSymUseless(sym, 0);
    return symtab_GetSymName(sym);
}

void cgkmdes_OutputSymEntry(int sym) { cgkmdes_Print("%s:\n", cgkmdes_GetSymbolName(sym)); }
void cgkmdes_OutputAlign(unsigned bytes) { cgkmdes_Print("\t.align\t%u\n", bytes); }
void cgkmdes_OutputSkip(uint64_t bytes) { cgkmdes_Print("\t.skip\t0x%llx\n", (unsigned long long)bytes); }

void cgkmdes_stub_DeclareLabelBind(int sym)
{
    static const char* const directives[] = {".local", ".global", ".weak", ".weak"};
    unsigned bind = symtab_GetSymBind(sym);
    VYQ_CHECK(bind < 4, "unknown symbol binding");
    cgkmdes_Print("\t%s\t%s\n", directives[bind], cgkmdes_GetSymbolName(sym));
}

void cgkmdes_stub_DeclareLabelVisibility(int sym)
{
    static const char* const directives[] = {nullptr, ".internal", ".hidden", ".protected"};
    unsigned vis = symtab_GetSymVisibility(sym);
    VYQ_CHECK(vis < 4, "unknown symbol visibility");
    if (directives[vis] != nullptr)
        cgkmdes_Print("\t%s\t%s\n", directives[vis], cgkmdes_GetSymbolName(sym));
}

void cgkmdes_stub_DeclareLabelType(int sym)
{
    const char* type = nullptr;
    switch (symtab_GetSymType(sym)) {
    case SYMTAB_TYPE_OBJECT:
    case SYMTAB_TYPE_TLS:
        type = symtab_GetSymBind(sym) == SYMTAB_UNIQUE ? "#gnu_unique_object" : "#object";
        break;
    case SYMTAB_TYPE_FUNC: type = "#function"; break;
    case SYMTAB_TYPE_IFUNC: type = "#gnu_indirect_function"; break;
    default: VYQ_ICE("unknown symbol type");
    }
    cgkmdes_Print("\t.type\t%s, %s\n", cgkmdes_GetSymbolName(sym), type);
}

void cgkmdes_stub_DeclareFunctionSize(int sym)
{
    const char* name = cgkmdes_GetSymbolName(sym);
    cgkmdes_Print("\t.size\t%s, .- %s\n", name, name);
}

void cgkmdes_stub_DeclareObjectSize(int sym, uint64_t size)
{
    cgkmdes_Print("\t.size\t%s, 0x%llx\n", cgkmdes_GetSymbolName(sym), (unsigned long long)size);
}

void cgkmdes_stub_DeclareLabelAbsValue(int sym)
{
    cgkmdes_Print("\t%s = 0x%llx\n", cgkmdes_GetSymbolName(sym),
                  (unsigned long long)symtab_GetSymAbsValue(sym));
}

void cgkmdes_stub_DeclareAlias(int sym)
{
    cgkmdes_Print("\t%s = %s\n", cgkmdes_GetSymbolName(sym), symtab_GetTargetNameForAlias(sym));
}

void cgkmdes_stub_DeclareFile(const char* name)
{
    cgkmdes_Puts("\t.file\t");
    cgkmdes_PutQuoted(name != nullptr ? name : "", name != nullptr ? std::strlen(name) : 0);
    cgkmdes_Putc('\n');
}

// ---- Data ----------------------------------------------------------------------------------------
static const char* const cgkmdes_DataDirectives[10] = {
    ".byte", ".half", ".uahalf", ".long", ".uaword", ".xword", ".uaxword", nullptr, ".uleb128",
    ".sleb128"};

static const char* cgkmdes_GetDataDirective(unsigned format)
{
    VYQ_CHECK(format < 10 && format != 7, "unknown data format");
    return cgkmdes_DataDirectives[format];
}

void cgkmdes_OutputDataValue(unsigned format, uint64_t value, const char* comment, ...)
{
    const char* d = cgkmdes_GetDataDirective(format);
    switch (format) {
    case 0: cgkmdes_Print("\t%s\t0x%x", d, (unsigned)(value & 0xFF)); break;
    case 1:
    case 2: cgkmdes_Print("\t%s\t0x%x", d, (unsigned)(value & 0xFFFF)); break;
    case 3:
    case 4: cgkmdes_Print("\t%s\t0x%x", d, (unsigned)value); break;
    case 5:
    case 6: cgkmdes_Print("\t%s\t0x%llx", d, (unsigned long long)value); break;
    case 8: cgkmdes_Print("\t%s\t%llu", d, (unsigned long long)value); break;
    default: cgkmdes_Print("\t%s\t%lld", d, (long long)value); break;
    }
    va_list args;
    va_start(args, comment);
    cgkmdes_VerboseTailCommentV(comment, args);
    va_end(args);
}

void cgkmdes_OutputDataLabelDiff(unsigned format, int a, int b, const char* comment, ...)
{
    cgkmdes_Print("\t%s\t%s-%s", cgkmdes_GetDataDirective(format), symtab_GetSymName(a),
                  symtab_GetSymName(b));
    va_list args;
    va_start(args, comment);
    cgkmdes_VerboseTailCommentV(comment, args);
    va_end(args);
}

void cgkmdes_OutputDataReloc(int sym, int64_t, unsigned kind, unsigned aligned,
                             const char* comment, ...)
{
    VYQ_CHECK(kind == 1 || kind == 2, "unknown relocation kind");
    const char* d = kind == 1 ? (aligned ? ".long" : ".uaword") : (aligned ? ".xword" : ".uaxword");
    cgkmdes_Print("\t%s\t%s", d, cgkmdes_GetSymbolName(sym));
    va_list args;
    va_start(args, comment);
    cgkmdes_VerboseTailCommentV(comment, args);
    va_end(args);
}

static void cgkmdes_SwitchToSectionVoid(int section) { cgkmdes_SwitchToSection(section); }

const symtab_CodeWriter_t symtab_AsmWriter = {
    cgkmdes_SwitchToSectionVoid, cgkmdes_VerboseCommentTab,   cgkmdes_OutputDataValue,
    cgkmdes_OutputAlign,         cgkmdes_OutputSymEntry,      cgkmdes_OutputDataLabelDiff,
    cgkmdes_OutputDataReloc,
};
