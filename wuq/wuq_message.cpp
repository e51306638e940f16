// User errors and warnings at the source position of an operation or object.
#include "wuq/wuq_message.h"

#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_srcfile.h"

static uint32_t wuq_GetOperSeq(const void* oper)
{
    return ((const wuq_Oper_r*)oper)->src_pos;
}

static uint32_t wuq_GetObjSeq(const void* obj)
{
    return ((const wuq_Obj_r*)obj)->seq;
}

[[noreturn]] static void wuq_ErrorAt(uint32_t seq, const char* fmt, va_list ap)
{
    const char* file = "";
    uint32_t line = wuq_ConvSeqNumber(seq, &file, nullptr);
    ui_UserErrorWithFileLineVarargs(file != nullptr ? file : "", line, fmt, ap);
}

static void wuq_WarningAt(uint32_t seq, const char* tag, const char* fmt, va_list ap)
{
    const char* file = "";
    unsigned int is_system = 0;
    uint32_t line = wuq_ConvSeqNumber(seq, &file, &is_system);
    if (file == nullptr) file = "";
    // The message services take an empty tag for an unknown one; here it means "no tag".
    if (tag == nullptr || tag[0] == '\0')
        ui_UserWarningWithFileLineVarargs(file, line, is_system != 0, fmt, ap);
    else
        ui_UserWarningWithFileLineByOptionVarargs(file, line, is_system != 0, tag, fmt, ap);
}

void wuq_UserErrorByOper(void* oper, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    wuq_ErrorAt(wuq_GetOperSeq(oper), fmt, ap);
}

void wuq_UserErrorByObj(void* obj, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    wuq_ErrorAt(wuq_GetObjSeq(obj), fmt, ap);
}

void* wuq_UserWarningByOper(void* oper, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    wuq_WarningAt(wuq_GetOperSeq(oper), nullptr, fmt, ap);
    va_end(ap);
    return oper;
}

void* wuq_UserWarningByObj(void* obj, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    wuq_WarningAt(wuq_GetObjSeq(obj), nullptr, fmt, ap);
    va_end(ap);
    return obj;
}

void* wuq_UserWarningByOperAndOptions(void* oper, const char* tag, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    wuq_WarningAt(wuq_GetOperSeq(oper), tag, fmt, ap);
    va_end(ap);
    return oper;
}

void* wuq_UserWarningByObjAndOptions(void* obj, const char* tag, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    wuq_WarningAt(wuq_GetObjSeq(obj), tag, fmt, ap);
    va_end(ap);
    return obj;
}
