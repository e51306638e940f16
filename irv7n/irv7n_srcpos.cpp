// Source positions of operations from their sequence numbers, with a one-entry cache; user
// errors and warnings at an operation, the check_stack and check_mem checks and call error texts.
#define VYQ_FRIMO32_PER_BUILD // loads and stores are looked up by this build's numbers
#include "irv7n/irv7n_srcpos.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "support/koi8.h"
#include "support/str.h"
#include "support/ui_message.h"

static irv7n_ConvSeqFunc_t irv7n_ExternConvSeqFunc = nullptr;
static unsigned irv7n_LastSrcSeq = ~0u;
static unsigned irv7n_LastLine = 0;
static const char* irv7n_LastFileName = nullptr;

void irv7n_SetConvSeqFunc(irv7n_ConvSeqFunc_t func)
{
    irv7n_ExternConvSeqFunc = func;
    // Positions cached under another converter may differ.
    irv7n_LastSrcSeq = ~0u;
}

unsigned irv7n_ConvSeqNumber(unsigned seq, const char** file, int* in_system_header)
{
    if (irv7n_ExternConvSeqFunc != nullptr) return irv7n_ExternConvSeqFunc(seq, file, in_system_header);
    if (file != nullptr) *file = nullptr;
    if (in_system_header != nullptr) *in_system_header = 0;
    return seq;
}

static unsigned irv7n_GetSeqSrc(unsigned seq, const char** file)
{
    if (seq != irv7n_LastSrcSeq) {
        irv7n_LastLine = irv7n_ConvSeqNumber(seq, &irv7n_LastFileName, nullptr);
        irv7n_LastSrcSeq = seq;
    }
    if (file != nullptr) *file = irv7n_LastFileName;
    return irv7n_LastLine;
}

unsigned irv7n_GetOperSrc(const irv7n_Oper_r* oper, const char** file)
{
    return irv7n_GetSeqSrc(oper->srcSeq, file);
}

unsigned irv7n_GetIRSrc(void* ir, const char** file)
{
    return irv7n_GetOperSrc(irv7n_GetIRRec(ir)->firstOper, file);
}

unsigned irv7n_GetOperSrcLine(const irv7n_Oper_r* oper) { return irv7n_GetOperSrc(oper, nullptr); }

[[noreturn]] static void irv7n_ErrorAt(unsigned seq, const char* fmt, va_list ap)
{
    const char* file = nullptr;
    unsigned line = irv7n_ConvSeqNumber(seq, &file, nullptr);
    ui_UserErrorWithFileLineVarargs(file, line, fmt, ap);
}

void irv7n_UserErrorBySrcSeq(unsigned seq, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    irv7n_ErrorAt(seq, fmt, ap);
}

void irv7n_UserErrorNoExitBySrcSeq(unsigned seq, const char* fmt, ...)
{
    const char* file = nullptr;
    unsigned line = irv7n_ConvSeqNumber(seq, &file, nullptr);
    va_list ap;
    va_start(ap, fmt);
    ui_UserErrorWithFileLineNoExitVarargs(file, line, fmt, ap);
    va_end(ap);
}

void irv7n_UserErrorByOper(const irv7n_Oper_r* oper, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    irv7n_ErrorAt(oper->srcSeq, fmt, ap);
}

void irv7n_UserWarningByOper(const irv7n_Oper_r* oper, const char* fmt, ...)
{
    const char* file = nullptr;
    int sys = 0;
    unsigned line = irv7n_ConvSeqNumber(oper->srcSeq, &file, &sys);
    va_list ap;
    va_start(ap, fmt);
    ui_UserWarningWithFileLineVarargs(file, line, sys != 0, fmt, ap);
    va_end(ap);
}

void irv7n_UserWarningByOperAndOptions(const irv7n_Oper_r* oper, const char* option,
                                       const char* fmt, ...)
{
    const char* file = nullptr;
    int sys = 0;
    unsigned line = irv7n_ConvSeqNumber(oper->srcSeq, &file, &sys);
    va_list ap;
    va_start(ap, fmt);
    ui_UserWarningWithFileLineByOptionVarargs(file, line, sys != 0, option, fmt, ap);
    va_end(ap);
}

void irv7n_OperCheckStack(const irv7n_Oper_r* oper)
{
    void* ir = irv7n_GetEntryIR(oper);
    irv7n_Reg_r fp = irv7n_GetIRLayoutFPReg(ir), sp = irv7n_GetIRLayoutSPReg(ir);
    for (const irv7n_Operand_r* a = oper->argsList; a != nullptr; a = a->next) {
        unsigned t = irv7n_GetOperandType(a);
        bool reg = (t >= 1 && t <= 6) || t == 8 || t == 10;
        irv7n_Reg_r r = irv7n_GetOperandReg(a);
        if (reg && (r == fp || r == sp))
            irv7n_UserErrorByOper(oper, "%s",
                                  "обращение к стеку в процедуре с атрибутом check_stack"_koi8);
    }
}

void irv7n_OperCheckMem(const irv7n_Oper_r* oper)
{
    uint32_t flags = irv7n_OperNameAttrTable[irv7n_GetOperName(oper)].flags;
    if (flags & (IRV7N_ATTR_LOAD | IRV7N_ATTR_STORE))
        irv7n_UserErrorByOper(oper, "%s",
                              "обращение в память в процедуре с атрибутом check_mem"_koi8);
}

// specAttrs of a call: word 4 the error text, word 5 bit 63 hasCallError.
enum : uint64_t { IRV7N_CALL_HAS_ERROR = 1ull << 63 };

void irv7n_SetOperCallAttrError(irv7n_Oper_r* oper, const char* function, const char* text)
{
    std::string msg;
    if (function != nullptr) {
        int n = std::snprintf(nullptr, 0, "вызов функции %s, объявленной с __attribute__((error)): %s"_koi8,
                              function, text);
        msg.resize((size_t)n + 1);
        std::snprintf(msg.data(), msg.size(),
                      "вызов функции %s, объявленной с __attribute__((error)): %s"_koi8, function,
                      text);
        msg.resize((size_t)n);
    } else {
        msg = text;
    }
    char* copy = str_NewStr(msg.c_str(), irv7n_GetIRRec(irv7n_GetEntryIR(oper))->strPool);
    oper->specAttrs[4] = (uint64_t)(uintptr_t)copy;
    oper->specAttrs[5] |= IRV7N_CALL_HAS_ERROR;
}

const char* irv7n_GetOperCallErrorText(const irv7n_Oper_r* oper)
{
    return (const char*)(uintptr_t)oper->specAttrs[4];
}

bool irv7n_HasOperCallError(const irv7n_Oper_r* oper)
{
    return (oper->specAttrs[5] & IRV7N_CALL_HAS_ERROR) != 0;
}
