// What the front end asks of the compiler around it: plain delegations to the support library,
// the options store, the -W option table and the dependency output.
#include "qvt/control/qvt_callbacks.h"

#include "compiler/vusko_names.h"
#include "compiler/vusko_options.h"
#include "qvt/control/qvt_be_options.h"
#include "qvt/control/qvt_deps.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_real.h"
#include "target/mdes.h"
#include "wuq/wuq_procopts.h"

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

void qvt_callback_PostPreprocess(FILE* pp_output)
{
    qvt_PostPreprocess(pp_output);
}

void qvt_callback_AddIncludeFile(const char* name, int is_system)
{
    qvt_AddIncludeFile(name, is_system);
}

bool qvt_callback_IsImplicitRoutineAlias(const char* name)
{
    return vusko_BoolOptions[VUSKO_BOOL_OPTION_USE_BUILTIN] &&
           !scr_IsStringInList("no_builtin_list", name) &&
           (vusko_IsStdFuncMayExpandAsBuiltin(name) || vusko_IsStdFuncMayReplaceToVect(name));
}

int qvt_callback_GetFunctionAlign()
{
    return 32;
}

bool qvt_callback_IsOptimizeSupported(const char* text)
{
    return wuq_IsAttrOptimizeSupported(text) != 0;
}

bool qvt_callback_IsAtomicSupported(unsigned size, unsigned alignment)
{
    return mdes_IsAtomicSupported(size, alignment);
}
