// Inline-assembly descriptors: the text, its operands and clobbers and the properties the
// optimiser respects; their output with operand references substituted; file-scope assembly.
#define VYQ_FRIMO32_PER_BUILD // the copy keeps the source operation's name
#include "irv7n/irv7n_asm.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_srcpos.h"
#include "irv7n/irv7nopt_attrs.h"
#include "support/buff.h"
#include "support/koi8.h"
#include "support/list.h"
#include "support/str.h"
#include "support/ui_message.h"

static list_Unit_r* irv7n_AsmEntryList = nullptr;
static unsigned irv7n_AsmStatementCounter = 0;

void irv7n_SetAsmOperandName(irv7n_AsmOperandDescr_t* d, const char* name)
{
    size_t n = strnlen(name, IRV7N_ASM_NAME_SIZE - 1);
    std::memcpy(d->name, name, n);
    d->name[n] = '\0';
}

unsigned irv7n_GetAsmOperandParamNum(const irv7n_AsmOperandDescr_t* d)
{
    return (d->flags >> 21) & 255;
}

void irv7n_SetAsmOperandParamNum(irv7n_AsmOperandDescr_t* d, unsigned n)
{
    d->flags = (d->flags & ~(255u << 21)) | ((n & 255u) << 21);
}

// Reports a limit error and returns the count cut to the limit.
static uint32_t irv7n_CheckAsmLimits(uint32_t src_seq, uint32_t* num_operands, uint32_t num_clobbers)
{
    if (*num_operands > IRV7N_ASM_MAX_OPERANDS) {
        irv7n_UserErrorNoExitBySrcSeq(src_seq, "%s", "слишком много операндов ассемблерной вставки"_koi8);
        *num_operands = IRV7N_ASM_MAX_OPERANDS;
    }
    if (num_clobbers > IRV7N_ASM_MAX_CLOBBERS) {
        irv7n_UserErrorNoExitBySrcSeq(src_seq, "%s", "слишком много clobber'ов ассемблерной вставки"_koi8);
        num_clobbers = IRV7N_ASM_MAX_CLOBBERS;
    }
    return num_clobbers;
}

irv7n_AsmDescr_r* irv7n_CreateAsmDescr(void* ir, irv7n_AsmKind_t kind, uint32_t mod_flags,
                                       uint32_t src_seq, const char* text, uint32_t volatile_word,
                                       const irv7n_AsmOperandDescr_t* operands,
                                       uint32_t num_operands, const irv7n_Operand_r* clobbers,
                                       uint32_t num_clobbers, uint32_t clobbers_memory,
                                       uint32_t clobbers_cc, int32_t asm_length)
{
    num_clobbers = irv7n_CheckAsmLimits(src_seq, &num_operands, num_clobbers);
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    irv7n_AsmDescr_r* d = (irv7n_AsmDescr_r*)mem_NewEntry(r->asmDescrPool);
    std::memset(d, 0, sizeof *d);
    d->kind = kind;
    d->modFlags = mod_flags;
    d->srcSeq = src_seq;
    size_t len = std::strlen(text);
    d->text = (char*)mem_NewFloatEntry(r->asmFloatPool, len + 1);
    std::memcpy(d->text, text, len + 1);
    d->volatileWord = volatile_word;
    d->numOperands = num_operands;
    if (num_operands > 0) std::memcpy(d->operands, operands, num_operands * sizeof *operands);
    d->numClobbers = num_clobbers;
    for (uint32_t i = 0; i < num_clobbers; i++) {
        d->clobberValues[i] = clobbers[i];
        d->clobbers[i] = irv7n_NewOperand(ir, &clobbers[i]);
    }
    d->clobbersMemory = clobbers_memory;
    d->clobbersCC = clobbers_cc;
    d->asmLength = asm_length;
    return d;
}

void irv7n_DeleteAsmDescr(irv7n_AsmDescr_r* descr)
{
    for (uint32_t i = 0; i < descr->numClobbers; i++)
        mem_FreeEntry(descr->clobbers[i]);
    mem_FreeEntry(descr);
}

irv7n_AsmDescr_r* irv7n_CopyAsmDescr(void* ir, const irv7n_AsmDescr_r* src)
{
    irv7n_Operand_r values[IRV7N_ASM_MAX_CLOBBERS];
    for (uint32_t i = 0; i < src->numClobbers; i++)
        values[i] = *src->clobbers[i];
    return irv7n_CreateAsmDescr(ir, src->kind, src->modFlags, src->srcSeq, src->text,
                                src->volatileWord, src->operands, src->numOperands, values,
                                src->numClobbers, src->clobbersMemory, src->clobbersCC,
                                src->asmLength);
}

irv7n_Oper_r* irv7n_CopyOperAsmGnu(void* ir, irv7n_Oper_r* oper, irv7n_Oper_r* after)
{
    irv7n_AsmDescr_r* descr = irv7n_CopyAsmDescr(ir, irv7n_GetOperAsmDescr(oper));
    irv7n_Oper_r* follower = after != nullptr ? after->next : nullptr;
    irv7n_Oper_r* copy = irv7n_NewOperInternal(ir, irv7n_GetOperName(oper), nullptr, 0, nullptr,
                                               nullptr, 0, after);
    irv7n_LinkOpers(copy, follower);
    irv7n_SetOperAsmDescr(copy, descr);
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgRes(oper, &s); a != nullptr;
         a = irv7n_GetOperNextArgRes(&s)) {
        irv7n_Operand_r* c = irv7n_NewOperand(ir, a);
        c->next = nullptr;
        irv7n_AddArgResToOperAddOpnds(copy, c, irv7n_IsCurrentArgRead(&s), irv7n_IsCurrentArgWrite(&s));
    }
    copy->srcSeq = oper->srcSeq;
    irv7nopt_InheritOperObj(copy, oper);
    copy->ppgIndex = oper->ppgIndex;
    irv7nopt_InheritVectOperProp(oper, copy);
    // VYQ_PENDING("irv7nopt_CopyOperInGraph"): optional, the copy is not linked to its source in
    // the graph records until those records exist.
    const uint32_t pred_bits = 7u << 18;
    copy->operFlags = (copy->operFlags & ~pred_bits) | (oper->operFlags & pred_bits);
    irv7n_SetOperIsFromAsm(copy, irv7n_IsOperFromAsm(oper), "");
    irv7n_SetOperIsFromAsmVolatile(copy, irv7n_IsOperFromAsmVolatile(oper), "");
    return copy;
}

namespace {
// One statement's output: where to print, what to print it with, and whether it stopped.
struct irv7n_AsmOut_r {
    fss_Outut_r* out;
    irv7n_AsmDescr_r* descr;
    irv7n_Oper_r* oper;
    void* ir;
    irv7n_AsmIsModifier_t is_modifier;
    irv7n_AsmPrintOperand_t print_operand;
};
} // namespace

static void irv7n_AsmError(const irv7n_AsmOut_r& o, const char* fmt, ...)
    __attribute__((format(printf, 2, 3)));
static void irv7n_AsmError(const irv7n_AsmOut_r& o, const char* fmt, ...)
{
    char msg[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    irv7n_UserErrorNoExitBySrcSeq(o.descr->srcSeq, "%s", msg);
}

// Prints operand i with modifier m; false when it could not (an error was reported).
static bool irv7n_AsmPrintOperand(const irv7n_AsmOut_r& o, unsigned i, int m, const char* name,
                                  int name_len)
{
    irv7n_AsmOperandDescr_t* d = &o.descr->operands[i];
    if (o.oper != nullptr) {
        irv7n_Operand_r* a = irv7n_FindOperArgResByAsmParamID(o.oper, irv7n_GetAsmOperandParamNum(d));
        if (a == nullptr) {
            if (name != nullptr) irv7n_AsmError(o, "неопределённый операнд %%[%.*s]"_koi8, name_len, name);
            else irv7n_AsmError(o, "недопустимый номер операнда (%%%d)"_koi8, (int)i);
            return false;
        }
        o.print_operand(o.out, o.oper, a, m, o.descr->srcSeq);
        return true;
    }
    irv7n_Operand_r* copy = irv7n_NewOperand(o.ir, &d->operand);
    o.print_operand(o.out, nullptr, copy, m, o.descr->srcSeq);
    mem_FreeEntry(copy);
    return true;
}

static bool irv7n_IsDigit(char c) { return c >= '0' && c <= '9'; }
static bool irv7n_IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A numbered reference at p (its first digit); returns the position after it, or null on error.
static const char* irv7n_AsmNumbered(const irv7n_AsmOut_r& o, const char* p, int m)
{
    unsigned n = (unsigned)(*p++ - '0');
    if (irv7n_IsDigit(*p)) n = n * 10 + (unsigned)(*p++ - '0');
    if (n >= o.descr->numOperands) {
        irv7n_AsmError(o, "недопустимый номер операнда (%%%d)"_koi8, (int)n);
        return nullptr;
    }
    if (irv7n_IsDigit(*p)) {
        irv7n_AsmError(o, "недопустимый номер операнда (%%%d%c)"_koi8, (int)n, *p);
        return nullptr;
    }
    return irv7n_AsmPrintOperand(o, n, m, nullptr, 0) ? p : nullptr;
}

// A name reference at p (just after the [); returns the position after the ], or null.
static const char* irv7n_AsmNamed(const irv7n_AsmOut_r& o, const char* p, int m)
{
    const char* end = std::strchr(p, ']');
    if (end == nullptr) {
        irv7n_AsmError(o, "%s", "незавершённая конструкция %[name]"_koi8);
        return nullptr;
    }
    size_t len = (size_t)(end - p);
    for (unsigned i = 0; i < o.descr->numOperands; i++) {
        const char* name = o.descr->operands[i].name;
        if (strnlen(name, IRV7N_ASM_NAME_SIZE) == len && std::memcmp(name, p, len) == 0)
            return irv7n_AsmPrintOperand(o, i, m, p, (int)len) ? end + 1 : nullptr;
    }
    irv7n_AsmError(o, "неопределённый операнд %%[%.*s]"_koi8, (int)len, p);
    return nullptr;
}

// The reference after a %, at p; returns the position after it, or null when output stops.
static const char* irv7n_AsmReference(const irv7n_AsmOut_r& o, const char* p)
{
    char c = *p;
    if (c == '\0') {
        // A % that ends the text refers to nothing; nothing past the text is read.
        irv7n_AsmError(o, "%s", "незавершённая ссылка на операнд в конце текста"_koi8);
        return nullptr;
    }
    if (c == '%') {
        fss_Printf(o.out, "%%");
        return p + 1;
    }
    if (irv7n_IsDigit(c)) return irv7n_AsmNumbered(o, p, 0);
    if (c == '[') return irv7n_AsmNamed(o, p + 1, 0);
    if (c == '=') {
        fss_Printf(o.out, "%u", irv7n_AsmStatementCounter);
        return p + 1;
    }
    if (irv7n_IsLetter(c)) {
        if (!o.is_modifier(c, o.descr->modFlags)) {
            irv7n_AsmError(o, ui_Text("unknown operand modifier '%c'",
                                      "неизвестный модификатор операнда '%c'"_koi8),
                           c);
            return nullptr;
        }
        if (irv7n_IsDigit(p[1])) return irv7n_AsmNumbered(o, p + 1, c);
        if (p[1] == '[') return irv7n_AsmNamed(o, p + 2, c);
        irv7n_AsmError(o, "недопустимый символ после '%%%c'"_koi8, c);
        return nullptr;
    }
    if (o.is_modifier(c, o.descr->modFlags)) {
        o.print_operand(o.out, o.oper, nullptr, c, o.descr->srcSeq);
        return p + 1;
    }
    irv7n_AsmError(o, "неизвестный модификатор операнда '%c'"_koi8, c);
    return nullptr;
}

void irv7n_OutputAsmDescr(fss_Outut_r* out, irv7n_AsmDescr_r* descr, irv7n_Oper_r* oper,
                          void* ir, irv7n_AsmIsModifier_t is_modifier,
                          irv7n_AsmPrintOperand_t print_operand)
{
    const char* text = descr->text;
    size_t len = std::strlen(text);
    bool newline = len == 0 || text[len - 1] != '\n';
    irv7n_AsmStatementCounter++;
    if (descr->kind != 2) {
        fss_Printf(out, "%s%s", text, newline ? "\n" : "");
        return;
    }
    irv7n_AsmOut_r o = {out, descr, oper, ir, is_modifier, print_operand};
    const char* p = text;
    while (*p != '\0') {
        const char* pct = std::strchr(p, '%');
        if (pct == nullptr) {
            fss_Printf(out, "%s", p);
            break;
        }
        fss_Printf(out, "%.*s", (int)(pct - p), p);
        p = irv7n_AsmReference(o, pct + 1);
        if (p == nullptr) return;
    }
    if (newline) fss_Printf(out, "\n");
}

void irv7n_AddAsmEntry(const char* text)
{
    if (irv7n_AsmEntryList == nullptr) irv7n_AsmEntryList = list_New(list_NewPool(16));
    list_InsRefDir(irv7n_AsmEntryList, 0, str_GetStrDup(text));
}

list_Unit_r* irv7n_GetAsmEntryList() { return irv7n_AsmEntryList; }

bool irv7n_IsOperASMGNUSafeToHWBUG72559(const irv7n_Oper_r* oper)
{
    const irv7n_AsmDescr_r* d = irv7n_GetOperAsmDescr(oper);
    return d != nullptr && d->modFlags != 0;
}
