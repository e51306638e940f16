// What the front end asks of the compiler around it: plain delegations to the support library
// and to the -W option table.
#include "qvt/control/qvt_callbacks.h"

#include "qvt/control/qvt_be_options.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_real.h"

const char* qvt_callback_GetProgName()
{
    return ui_GetProgName();
}

const char* qvt_callback_ConvertStringFromKOI8RToUTF8(const char* text)
{
    return ui_ConvertStringFromKOI8RToUTF8(text);
}

const char* qvt_callback_GetUserOptionByWTag(const char* tag, int is_error)
{
    return qvt_qvt_GetUserOptionByWTag(tag, is_error != 0);
}

const char* qvt_LocaleForInput = nullptr;

const char* qvt_callback_GetLocaleForInput()
{
    return qvt_LocaleForInput;
}

bool qvt_callback_IsBoolOptionSet(const char* name)
{
    return scr_GetBoolOptionWithDefault(name, 0) != 0;
}

// VYQ_PENDING("qvt_callback_BuildDebugInfo"): optional until the debug-information builder
// exists.
void qvt_callback_BuildDebugInfo() {}

// VYQ_PENDING("qvt_callback_PostPreprocess"): optional until the compiler writes dependencies.
void qvt_callback_PostPreprocess(FILE*) {}
