// User errors and warnings reported at the source position of a wuq operation or object, for
// phases that find them long after the front end has gone.
#ifndef VYQ_WUQ_WUQ_MESSAGE_H
#define VYQ_WUQ_WUQ_MESSAGE_H

#include "support/ui_message.h"

// The errors end the compilation; the warnings return their first argument. A position the
// source files do not cover reports at line 0 with an empty file name.
[[noreturn]] void wuq_UserErrorByOper(void* oper, const char* fmt, ...) UI_PRINTF_FORMAT(2, 3);
[[noreturn]] void wuq_UserErrorByObj(void* obj, const char* fmt, ...) UI_PRINTF_FORMAT(2, 3);
void* wuq_UserWarningByOper(void* oper, const char* fmt, ...) UI_PRINTF_FORMAT(2, 3);
void* wuq_UserWarningByObj(void* obj, const char* fmt, ...) UI_PRINTF_FORMAT(2, 3);
// tag: a back-end warning tag ("warning. ..."), whose state the -W options set; empty behaves as
// a plain warning.
void* wuq_UserWarningByOperAndOptions(void* oper, const char* tag, const char* fmt, ...)
    UI_PRINTF_FORMAT(3, 4);
void* wuq_UserWarningByObjAndOptions(void* obj, const char* tag, const char* fmt, ...)
    UI_PRINTF_FORMAT(3, 4);

#endif
