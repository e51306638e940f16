// Messages of every program of the suite: errors, warnings, notes and plain output in the GCC
// layout, with line wrapping, GCC_COLORS colours, the message language (KOI8-R or UTF-8) and
// warning tags.
#ifndef VYQ_SUPPORT_UI_MESSAGE_H
#define VYQ_SUPPORT_UI_MESSAGE_H

#include <cstdarg>
#include <cstddef>
#include <cstdio>

#define UI_PRINTF_FORMAT(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))

// How a message is laid out and where it goes.
enum ui_MsgKind_t : int {
    UI_MSG_ERROR = 0,
    UI_MSG_ERROR_TRAILER = 1,
    UI_MSG_WARNING = 2,
    UI_MSG_WARNING_PARTIAL = 3,
    UI_MSG_WARNING_TRAILER = 4,
    UI_MSG_NOTE = 5,
    UI_MSG_NOTE_TRAILER = 6,
    UI_MSG_PLAIN = 7,
    UI_MSG_VERBOSE = 8,
};

// Kinds of annotated pieces; an annotated piece is wrapped in in-band markers (ESC, kind) ... (ESC,
// 1) while a message is built, and the markers become colour sequences at the end.
enum ui_Annotation_t : int {
    UI_ANNOTATION_NONE = 0,
    UI_ANNOTATION_END = 1,
    UI_ANNOTATION_ERROR = 2,
    UI_ANNOTATION_WARNING = 3,
    UI_ANNOTATION_NOTE = 4,
    UI_ANNOTATION_LOCUS = 5,
    UI_ANNOTATION_QUOTE = 6,
    UI_ANNOTATION_COUNT = 7,
};

enum ui_WTagState_t : int {
    UI_WTAG_OFF = 0,     // not reported
    UI_WTAG_WARNING = 1, // reported as a warning
    UI_WTAG_ERROR = 2,   // reported as an error (delayed)
};

// Message language modes found from the locale.
enum ui_Lang_t : int {
    UI_LANG_UNKNOWN = 0,
    UI_LANG_ENGLISH = 1,
    UI_LANG_ENGLISH_UTF8 = 2,
    UI_LANG_RUSSIAN_KOI8R = 3,
    UI_LANG_RUSSIAN_UTF8 = 4,
};

// (options-store name, as error) -> the option as the user writes it, or null.
typedef const char* (*ui_ScrOptionToUserOptionHook_t)(const char* scr_name, unsigned int as_error);

// The module's growable text buffer; used_size counts the terminating NUL (1 when empty).
struct ui_Buffer_t {
    char* str;
    size_t used_size;
    size_t allocated_size;
};

// ---- Module state ------------------------------------------------------------------------------
extern bool ui_IsLangEnglish;
extern bool ui_OptionConvertKOI8ToUTF8;
extern bool ui_IsColorizeMessages;
extern bool ui_OptionAnnotation;
extern unsigned int ui_MessageMargin;
extern unsigned int ui_MessageMaxWidth;
extern bool ui_OptionNoWarnings;
extern bool ui_OptionNoWarningsFileLine;
extern bool ui_OptionWarningsFileLineInSystemHeaders;
extern bool ui_OptionOrphanWarningsFileLineAsErrors;
extern ui_ScrOptionToUserOptionHook_t ui_ScrOptionToUserOptionHook;
extern bool ui_HasWarningToError;
extern bool ui_HasNonFatalError;
extern bool ui_IsNoteNeedPrint;

// ---- Language ----------------------------------------------------------------------------------
// The text of the message language: ui_Text("no input files", "не заданы входные файлы"_koi8).
// Both stay printf formats to the compiler's format checks.
__attribute__((format_arg(1), format_arg(2))) inline const char* ui_Text(const char* english,
                                                                         const char* russian)
{
    return ui_IsLangEnglish ? english : russian;
}
int ui_GetMessagesLanguageByLocale(); // a ui_Lang_t, computed once from LC_ALL / LC_MESSAGES / LANG
void ui_SetMessageLanguageByLocale();
const char* ui_ConvertSymbolFromKOI8RToUTF8(char c); // static buffer, overwritten by the next call
char* ui_ConvertStringFromKOI8RToUTF8(const char* str); // process-lifetime copy (ui_Malloc)

// ---- Colours -----------------------------------------------------------------------------------
void ui_InitColorize();
const char* ui_GetAnnotationSGR(ui_Annotation_t kind);
const char* ui_GetAnnotationString(ui_Annotation_t kind);

// ---- Settings ----------------------------------------------------------------------------------
void ui_SetMessageOptionAnnotation(unsigned int flag);
void ui_SetMessageOptionNoWarnings(unsigned int flag);
void ui_SetMessageOptionNoWarningsFileLine(unsigned int flag);
void ui_SetMessageOptionWarningsFileLineInSystemHeaders(unsigned int flag);
void ui_SetMessageOptionOrphanWarningsFileLineAsErrors(unsigned int flag);
void ui_SetMessageMargin(unsigned int margin);
void ui_SetMessageMaxWidth(unsigned int width);
void ui_SetScrOptionToUserOptionHook(ui_ScrOptionToUserOptionHook_t hook);

// ---- Warning tags and delayed errors -----------------------------------------------------------
void ui_InitWTags();
void ui_FinishWTags();
void ui_SetWTagState(const char* tag, ui_WTagState_t state);
bool ui_IsWTagNeedProcessing(const char* tag);
bool ui_HasDelayedErrors();

// ---- Reporting ---------------------------------------------------------------------------------
[[noreturn]] void ui_UserError(const char* fmt, ...) UI_PRINTF_FORMAT(1, 2);
[[noreturn]] void ui_UserErrorWithErrno(int err, const char* fmt, ...) UI_PRINTF_FORMAT(2, 3);
[[noreturn]] void ui_UserErrorWithFileLine(const char* file, unsigned int line, const char* fmt,
                                           ...) UI_PRINTF_FORMAT(3, 4);
[[noreturn]] void ui_UserErrorWithFileLineVarargs(const char* file, unsigned int line,
                                                  const char* fmt, va_list ap)
    UI_PRINTF_FORMAT(3, 0);
[[noreturn]] void ui_UserErrorWithFileLineFixedText(const char* file, unsigned int line,
                                                    const char* fixed, const char* fmt, ...)
    UI_PRINTF_FORMAT(4, 5);
void ui_UserErrorNoExit(const char* fmt, ...) UI_PRINTF_FORMAT(1, 2);
// An error at a place after which the run goes on; it still ends with a failure status.
void ui_UserErrorWithFileLineNoExitVarargs(const char* file, unsigned int line, const char* fmt,
                                           va_list ap) UI_PRINTF_FORMAT(3, 0);
[[noreturn]] void ui_UserNonFatalErrorWithFileLine(const char* file, unsigned int line,
                                                   const char* fmt, ...) UI_PRINTF_FORMAT(3, 4);

void ui_UserWarning(const char* fmt, ...) UI_PRINTF_FORMAT(1, 2);
void ui_UserWarningWithErrno(int err, const char* fmt, ...) UI_PRINTF_FORMAT(2, 3);
void ui_UserWarningWithFileLine(const char* file, unsigned int line, bool in_system_header,
                                const char* fmt, ...) UI_PRINTF_FORMAT(4, 5);
void ui_UserWarningWithFileLineVarargs(const char* file, unsigned int line, bool in_system_header,
                                       const char* fmt, va_list ap) UI_PRINTF_FORMAT(4, 0);
void ui_UserWarningWithFileLineFixedText(const char* file, unsigned int line, bool in_system_header,
                                         const char* fixed, const char* fmt, ...)
    UI_PRINTF_FORMAT(5, 6);
void ui_UserWarningWithFileLineByOption(const char* file, unsigned int line, bool in_system_header,
                                        const char* tag, const char* fmt, ...)
    UI_PRINTF_FORMAT(5, 6);
void ui_UserWarningWithFileLineByOptionVarargs(const char* file, unsigned int line,
                                               bool in_system_header, const char* tag,
                                               const char* fmt, va_list ap) UI_PRINTF_FORMAT(5, 0);
bool ui_UserWarningPartial(const char* file, unsigned int line, bool in_system_header,
                           const char* tag, const char* fmt, ...) UI_PRINTF_FORMAT(5, 6);
void ui_UserNoteWithFileLine(const char* file, unsigned int line, const char* fmt, ...)
    UI_PRINTF_FORMAT(3, 4);
void ui_UserMessage(const char* fmt, ...) UI_PRINTF_FORMAT(1, 2);
void ui_UserVerbose(const char* fmt, ...) UI_PRINTF_FORMAT(1, 2);

// Wraps text (start column, colons to pass before wrapping may begin, continuation margin, width;
// width 0 wraps nothing), converts it to the output encoding and writes it to the stream.
void ui_PrintTextWithSplitConvert(FILE* stream, const char* text, unsigned int column,
                                  unsigned int colon_count, unsigned int margin,
                                  unsigned int width);

// ---- Shared between the module's own files (ui_message, ui_colorize, ui_language) ---------------
void ui_BuffInit(ui_Buffer_t* buff_p);
void ui_BuffClear(ui_Buffer_t* buff_p);
void ui_BuffCheck(const ui_Buffer_t* buff_p);
char* ui_BuffPrepareToAppendData(ui_Buffer_t* buff_p, size_t size); // room for size more bytes
void ui_BuffPutChar(ui_Buffer_t* buff_p, char c);
void ui_BuffPutString(ui_Buffer_t* buff_p, const char* str);
void ui_BuffSPrintf(ui_Buffer_t* buff_p, const char* fmt, ...) UI_PRINTF_FORMAT(2, 3);
[[noreturn]] void ui_BuffUserError(const char* text);
[[noreturn]] void ui_BuffInternalError(const char* text);
void ui_SplitMessage(ui_Buffer_t* out_p, const char* text, unsigned int column,
                     unsigned int colon_count, unsigned int margin, unsigned int width);
void ui_ConvertMessage(ui_Buffer_t* out_p, const char* text); // KOI8-R -> UTF-8, appended
void ui_ColorizeMessage(ui_Buffer_t* out_p,
                        const char* text); // markers -> colour sequences, appended
void ui_InitColorSchemeByStr(const char* scheme);

#endif
