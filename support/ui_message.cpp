// Building, wrapping and writing messages; the reporting operations, warning tags and the
// delayed-error flags.
#include "support/ui_message.h"
#include "support/koi8.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/hash.h"
#include "support/ice.h"
#include "support/ui_real.h"
#include "support/vusko_message.h"

unsigned int ui_MessageMargin = 10;
unsigned int ui_MessageMaxWidth = 80;
bool ui_OptionNoWarnings = false;
bool ui_OptionNoWarningsFileLine = false;
bool ui_OptionWarningsFileLineInSystemHeaders = false;
bool ui_OptionOrphanWarningsFileLineAsErrors = false;
ui_ScrOptionToUserOptionHook_t ui_ScrOptionToUserOptionHook = nullptr;
bool ui_HasWarningToError = false;
bool ui_HasNonFatalError = false;
bool ui_IsNoteNeedPrint = false;

static mem_Pool_r* ui_WTagHashPool = nullptr;
static hash_Table_r* ui_WTagHashTable = nullptr;

// Message buffers, kept for the whole process: built text, wrapped, converted, coloured.
static ui_Buffer_t ui_MsgBuffs[4];
static bool ui_IsMsgBuffsReady = false;
// The help printer's pair: wrapped and converted.
static ui_Buffer_t ui_SplitBuffs[2];
static bool ui_IsSplitBuffsReady = false;

// ---- Buffers -----------------------------------------------------------------------------------
// The buffers report their own failures straight to stderr: the message layout needs them.

void ui_BuffUserError(const char* text)
{
    fprintf(stderr, "%s: error: %s\n", ui_GetProgName(), text);
    fflush(stderr);
    vusko_FatalExit();
}

void ui_BuffInternalError(const char* text)
{
    fprintf(stderr, "%s: internal error: %s\n", ui_GetProgName(), text);
    fflush(stderr);
    vusko_FatalExit();
}

void ui_BuffCheck(const ui_Buffer_t* buff_p)
{
    if (!(buff_p->used_size <= buff_p->allocated_size)) {
        ui_BuffInternalError("buff_p->used_size <= buff_p->allocated_size");
    }
    if (!(buff_p->str != NULL)) {
        ui_BuffInternalError("buff_p->str != NULL");
    }
    if (!(buff_p->str[buff_p->used_size - 1] == '\0')) {
        ui_BuffInternalError("buff_p->str[buff_p->used_size - 1] == '\\0'");
    }
}

void ui_BuffInit(ui_Buffer_t* buff_p)
{
    buff_p->allocated_size = 1024;
    buff_p->str = (char*)malloc(buff_p->allocated_size);
    if (buff_p->str == nullptr) {
        ui_BuffUserError("not enough memory");
    }
    buff_p->str[0] = '\0';
    buff_p->used_size = 1;
    ui_BuffCheck(buff_p);
}

void ui_BuffClear(ui_Buffer_t* buff_p)
{
    buff_p->str[0] = '\0';
    buff_p->used_size = 1;
    ui_BuffCheck(buff_p);
}

char* ui_BuffPrepareToAppendData(ui_Buffer_t* buff_p, size_t size)
{
    size_t needed = buff_p->used_size + size;
    if (needed > buff_p->allocated_size) {
        size_t allocated = buff_p->allocated_size;
        while (allocated < needed) {
            allocated *= 2;
        }
        char* str = (char*)realloc(buff_p->str, allocated);
        if (str == nullptr) {
            ui_BuffUserError("not enough memory");
        }
        buff_p->str = str;
        buff_p->allocated_size = allocated;
    }
    return buff_p->str + buff_p->used_size - 1;
}

void ui_BuffPutChar(ui_Buffer_t* buff_p, char c)
{
    char* dst = ui_BuffPrepareToAppendData(buff_p, 1);
    dst[0] = c;
    dst[1] = '\0';
    buff_p->used_size++;
}

static void ui_BuffPutData(ui_Buffer_t* buff_p, const char* data, size_t length)
{
    char* dst = ui_BuffPrepareToAppendData(buff_p, length);
    memcpy(dst, data, length);
    dst[length] = '\0';
    buff_p->used_size += length;
}

void ui_BuffPutString(ui_Buffer_t* buff_p, const char* str)
{
    ui_BuffPutData(buff_p, str, strlen(str));
}

static void ui_BuffVSPrintf(ui_Buffer_t* buff_p, const char* fmt, va_list ap)
{
    va_list measure;
    va_copy(measure, ap);
    int n1 = vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (n1 < 0) {
        ui_BuffInternalError("n1 == n2");
    }
    char* dst = ui_BuffPrepareToAppendData(buff_p, (size_t)n1);
    int n2 = vsnprintf(dst, (size_t)n1 + 1, fmt, ap);
    if (n1 != n2) {
        ui_BuffInternalError("n1 == n2");
    }
    buff_p->used_size += (size_t)n1;
    ui_BuffCheck(buff_p);
}

void ui_BuffSPrintf(ui_Buffer_t* buff_p, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    ui_BuffVSPrintf(buff_p, fmt, ap);
    va_end(ap);
}

static void ui_PrepareBuffs(ui_Buffer_t* buffs, size_t count, bool* ready_p)
{
    for (size_t i = 0; i < count; i++) {
        if (*ready_p) {
            ui_BuffClear(&buffs[i]);
        } else {
            ui_BuffInit(&buffs[i]);
        }
    }
    *ready_p = true;
}

// ---- Wrapping ----------------------------------------------------------------------------------

static const char ui_EscChar = '\x1b';

static void ui_PutBreak(ui_Buffer_t* out_p, unsigned char kind, unsigned int margin)
{
    // Close the annotated piece before the line feed and reopen it after the margin, so that the
    // margin blanks stay uncoloured.
    bool annotated = kind != UI_ANNOTATION_END;
    char* dst = ui_BuffPrepareToAppendData(out_p, 1 + (size_t)margin + (annotated ? 4 : 0));
    if (annotated) {
        *dst++ = ui_EscChar;
        *dst++ = (char)UI_ANNOTATION_END;
    }
    *dst++ = '\n';
    memset(dst, ' ', margin);
    dst += margin;
    if (annotated) {
        *dst++ = ui_EscChar;
        *dst++ = (char)kind;
    }
    *dst = '\0';
    out_p->used_size += 1 + (size_t)margin + (annotated ? 4 : 0);
}

// Length of the word starting at text[i], markers not counted.
static size_t ui_WordLength(const char* text, size_t i, size_t end, bool annotation)
{
    size_t length = 0;
    while (i < end && text[i] != ' ' && text[i] != '\n') {
        if (annotation && text[i] == ui_EscChar && i + 1 < end) {
            i += 2;
            continue;
        }
        length++;
        i++;
    }
    return length;
}

void ui_SplitMessage(ui_Buffer_t* out_p, const char* text, unsigned int column,
                     unsigned int colon_count, unsigned int margin, unsigned int width)
{
    size_t length = strlen(text);
    if (width == 0) {
        ui_BuffPutData(out_p, text, length);
        return;
    }
    size_t end = length;
    while (end > 0 && text[end - 1] == '\n') {
        end--;
    }
    bool annotation = ui_OptionAnnotation;
    bool enabled = colon_count == 0;
    unsigned int colons = 0;
    unsigned char kind = UI_ANNOTATION_END;
    // Copy unbroken runs in one go; most text needs no change at all.
    size_t run = 0;
    for (size_t i = 0; i < end; i++) {
        char c = text[i];
        if (annotation && c == ui_EscChar && i + 1 < end) {
            kind = (unsigned char)text[i + 1];
            i++;
            continue;
        }
        bool is_break = c == '\n';
        if (c == ' ' && enabled) {
            size_t word = ui_WordLength(text, i + 1, end, annotation);
            is_break = column + 1 + word >= width;
        }
        if (is_break) {
            ui_BuffPutData(out_p, text + run, i - run);
            ui_PutBreak(out_p, kind, margin);
            column = margin;
            run = i + 1;
            continue;
        }
        column++;
        if (c == ':' && !enabled && ++colons >= colon_count) {
            enabled = true;
        }
    }
    ui_BuffPutData(out_p, text + run, length - run);
}

// ---- Building and writing ----------------------------------------------------------------------

static bool ui_IsWrappedKind(int kind)
{
    return kind == UI_MSG_ERROR || kind == UI_MSG_WARNING || kind == UI_MSG_WARNING_PARTIAL ||
           kind == UI_MSG_NOTE;
}

static bool ui_HasProgPrefix(int kind)
{
    return ui_IsWrappedKind(kind) || kind < 0 || kind > UI_MSG_VERBOSE;
}

static void ui_PrintMessage(int kind, const char* file, unsigned int line, const char* prefix,
                            const char* fmt, va_list ap, const char* tail1, const char* tail2,
                            const char* tail3, const char* tail4)
{
    ui_PrepareBuffs(ui_MsgBuffs, 4, &ui_IsMsgBuffsReady);
    ui_Buffer_t* text_p = &ui_MsgBuffs[0];
    const char* end_marker = ui_GetAnnotationString(UI_ANNOTATION_END);

    if (ui_HasProgPrefix(kind)) {
        ui_BuffSPrintf(text_p, "%s: ", ui_GetProgName());
    }
    if (file != nullptr && line != 0) {
        ui_BuffSPrintf(text_p, "%s\"%s\", %s %u:%s ", ui_GetAnnotationString(UI_ANNOTATION_LOCUS),
                       file, ui_Text("line", "строка"_koi8), line, end_marker);
    }
    const char* label = nullptr;
    ui_Annotation_t label_color = UI_ANNOTATION_ERROR;
    switch (kind) {
    case UI_MSG_ERROR:
        label = ui_Text("error", "ошибка"_koi8);
        break;
    case UI_MSG_WARNING:
        label = ui_Text("warning", "предупреждение"_koi8);
        label_color = UI_ANNOTATION_WARNING;
        break;
    case UI_MSG_NOTE:
        label = ui_Text("note", "примечание"_koi8);
        label_color = UI_ANNOTATION_NOTE;
        break;
    default:
        if (ui_HasProgPrefix(kind) && !ui_IsWrappedKind(kind)) {
            label = "???";
        }
        break;
    }
    if (label != nullptr) {
        ui_BuffSPrintf(text_p, "%s%s%s: ", ui_GetAnnotationString(label_color), label, end_marker);
    }
    // Wrapping starts after the colons of the prefix; counting the colons actually written keeps a
    // file name with colons in it from letting the prefix be broken.
    unsigned int colon_count = 0;
    for (const char* p = text_p->str; *p != '\0'; p++) {
        colon_count += *p == ':';
    }
    if (prefix != nullptr) {
        ui_BuffPutString(text_p, prefix);
    }
    ui_BuffVSPrintf(text_p, fmt, ap);
    const char* tails[] = {tail1, tail2, tail3, tail4};
    for (const char* tail : tails) {
        if (tail != nullptr) {
            ui_BuffPutString(text_p, tail);
        }
    }
    ui_BuffCheck(text_p);

    const char* result = text_p->str;
    if (ui_IsWrappedKind(kind) && ui_MessageMaxWidth != 0) {
        ui_SplitMessage(&ui_MsgBuffs[1], result, 0, colon_count, ui_MessageMargin,
                        ui_MessageMaxWidth);
        ui_BuffCheck(&ui_MsgBuffs[1]);
        result = ui_MsgBuffs[1].str;
    }
    if (ui_OptionConvertKOI8ToUTF8) {
        ui_ConvertMessage(&ui_MsgBuffs[2], result);
        result = ui_MsgBuffs[2].str;
    }
    if (ui_IsColorizeMessages) {
        ui_ColorizeMessage(&ui_MsgBuffs[3], result);
        ui_BuffCheck(&ui_MsgBuffs[3]);
        result = ui_MsgBuffs[3].str;
    }
    // Flush everything first so that our text keeps its place among stdout and children's output.
    FILE* stream = kind == UI_MSG_PLAIN ? stdout : stderr;
    fflush(nullptr);
    fprintf(stream, "%s", result);
    fflush(stream);
}

static void ui_PrintMessageTail(int kind, const char* file, unsigned int line, const char* fmt,
                                va_list ap, const char* tail1, const char* tail2, const char* tail3,
                                const char* tail4)
{
    ui_PrintMessage(kind, file, line, nullptr, fmt, ap, tail1, tail2, tail3, tail4);
}

// A message of a kind without position.
static void ui_PrintMessageTech(int kind, const char* prefix, const char* tail, const char* fmt,
                                ...) UI_PRINTF_FORMAT(4, 5);
static void ui_PrintMessageTech(int kind, const char* prefix, const char* tail, const char* fmt,
                                ...)
{
    va_list ap;
    va_start(ap, fmt);
    ui_PrintMessage(kind, nullptr, 0, prefix, fmt, ap, tail, nullptr, nullptr, nullptr);
    va_end(ap);
}

// ---- Settings ----------------------------------------------------------------------------------

void ui_SetMessageOptionAnnotation(unsigned int flag)
{
    ui_OptionAnnotation = flag != 0;
}

void ui_SetMessageOptionNoWarnings(unsigned int flag)
{
    ui_OptionNoWarnings = flag != 0;
}

void ui_SetMessageOptionNoWarningsFileLine(unsigned int flag)
{
    ui_OptionNoWarningsFileLine = flag != 0;
}

void ui_SetMessageOptionWarningsFileLineInSystemHeaders(unsigned int flag)
{
    ui_OptionWarningsFileLineInSystemHeaders = flag != 0;
}

void ui_SetMessageOptionOrphanWarningsFileLineAsErrors(unsigned int flag)
{
    ui_OptionOrphanWarningsFileLineAsErrors = flag != 0;
}

void ui_SetMessageMargin(unsigned int margin)
{
    ui_MessageMargin = margin;
}

void ui_SetMessageMaxWidth(unsigned int width)
{
    ui_MessageMaxWidth = width;
}

void ui_SetScrOptionToUserOptionHook(ui_ScrOptionToUserOptionHook_t hook)
{
    ui_ScrOptionToUserOptionHook = hook;
}

// ---- Warning tags and delayed errors -----------------------------------------------------------

void ui_InitWTags()
{
    ui_WTagHashPool = hash_NewTablePool(nullptr);
    ui_WTagHashTable = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_INT, ui_WTagHashPool);
}

void ui_FinishWTags()
{
    if (ui_WTagHashPool != nullptr) {
        hash_DeleteTablePool(ui_WTagHashPool);
    }
    ui_WTagHashPool = nullptr;
    ui_WTagHashTable = nullptr;
}

void ui_SetWTagState(const char* tag, ui_WTagState_t state)
{
    hash_Entry_r* entry = hash_AddString(ui_WTagHashTable, tag, nullptr);
    entry->val.num = state;
}

// The state of a known tag; an unknown tag is a fault of the caller's table.
static ui_WTagState_t ui_GetWTagState(const char* tag)
{
    hash_Entry_r* entry =
        ui_WTagHashTable != nullptr ? hash_FindString(ui_WTagHashTable, tag) : nullptr;
    VYQ_CHECK(entry != nullptr, "warning tag missing from the tag table");
    return (ui_WTagState_t)entry->val.num;
}

bool ui_IsWTagNeedProcessing(const char* tag)
{
    return ui_GetWTagState(tag) != UI_WTAG_OFF;
}

bool ui_HasDelayedErrors()
{
    return ui_HasWarningToError || ui_HasNonFatalError;
}

// ---- Errors ------------------------------------------------------------------------------------

void ui_UserError(const char* fmt, ...)
{
    ui_IsNoteNeedPrint = false;
    va_list ap;
    va_start(ap, fmt);
    ui_PrintMessageTail(UI_MSG_ERROR, nullptr, 0, fmt, ap, "\n", nullptr, nullptr, nullptr);
    va_end(ap);
    vusko_FatalExit();
}

void ui_UserErrorWithErrno(int err, const char* fmt, ...)
{
    ui_IsNoteNeedPrint = false;
    va_list ap;
    va_start(ap, fmt);
    ui_PrintMessageTail(UI_MSG_ERROR, nullptr, 0, fmt, ap, " (", strerror(err), ")", "\n");
    va_end(ap);
    vusko_FatalExit();
}

static void ui_PrintErrorWithFileLine(const char* file, unsigned int line, const char* fixed,
                                      const char* fmt, va_list ap)
{
    ui_IsNoteNeedPrint = false;
    ui_PrintMessageTail(UI_MSG_ERROR, file, line, fmt, ap, "\n", nullptr, nullptr, nullptr);
    if (fixed != nullptr) {
        ui_PrintMessageTech(UI_MSG_ERROR_TRAILER, "  ", "\n", "%s", fixed);
    }
    ui_PrintMessageTech(UI_MSG_ERROR_TRAILER, nullptr, nullptr, "\n");
}

void ui_UserErrorWithFileLineVarargs(const char* file, unsigned int line, const char* fmt,
                                     va_list ap)
{
    ui_PrintErrorWithFileLine(file, line, nullptr, fmt, ap);
    vusko_FatalExit();
}

void ui_UserErrorWithFileLine(const char* file, unsigned int line, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    ui_UserErrorWithFileLineVarargs(file, line, fmt, ap);
}

void ui_UserErrorWithFileLineFixedText(const char* file, unsigned int line, const char* fixed,
                                       const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    ui_PrintErrorWithFileLine(file, line, fixed, fmt, ap);
    va_end(ap);
    vusko_FatalExit();
}

void ui_UserErrorNoExit(const char* fmt, ...)
{
    ui_IsNoteNeedPrint = false;
    va_list ap;
    va_start(ap, fmt);
    ui_PrintMessageTail(UI_MSG_ERROR, nullptr, 0, fmt, ap, "\n", nullptr, nullptr, nullptr);
    va_end(ap);
    // The run goes on, but it must not end with status 0.
    ui_HasNonFatalError = true;
}

void ui_UserErrorWithFileLineNoExitVarargs(const char* file, unsigned int line, const char* fmt,
                                           va_list ap)
{
    ui_IsNoteNeedPrint = false;
    ui_PrintMessageTail(UI_MSG_ERROR, file, line, fmt, ap, "\n", nullptr, nullptr, nullptr);
    ui_HasNonFatalError = true;
}

void ui_UserNonFatalErrorWithFileLine(const char* file, unsigned int line, const char* fmt, ...)
{
    // The message is printed so that the user sees what went wrong before the internal-error
    // report.
    va_list ap;
    va_start(ap, fmt);
    ui_PrintErrorWithFileLine(file, line, nullptr, fmt, ap);
    va_end(ap);
    ui_HasNonFatalError = true;
    VYQ_ICE("non-fatal error with a place is not supported");
}

// ---- Warnings, notes and plain output ----------------------------------------------------------

void ui_UserWarning(const char* fmt, ...)
{
    ui_IsNoteNeedPrint = false;
    if (ui_OptionNoWarnings) {
        return;
    }
    va_list ap;
    va_start(ap, fmt);
    ui_PrintMessageTail(UI_MSG_WARNING, nullptr, 0, fmt, ap, "\n", nullptr, nullptr, nullptr);
    va_end(ap);
}

void ui_UserWarningWithErrno(int err, const char* fmt, ...)
{
    ui_IsNoteNeedPrint = false;
    if (ui_OptionNoWarnings) {
        return;
    }
    va_list ap;
    va_start(ap, fmt);
    ui_PrintMessageTail(UI_MSG_WARNING, nullptr, 0, fmt, ap, " (", strerror(err), ")", "\n");
    va_end(ap);
}

static bool ui_IsPositionSilenced(bool in_system_header)
{
    return ui_OptionNoWarningsFileLine ||
           (in_system_header && !ui_OptionWarningsFileLineInSystemHeaders);
}

// The positioned warnings: tag null for the forms without a tag.
static void ui_ReportWarningWithFileLine(const char* file, unsigned int line, bool in_system_header,
                                         const char* tag, const char* fixed, const char* fmt,
                                         va_list ap)
{
    ui_IsNoteNeedPrint = true;
    if (ui_IsPositionSilenced(in_system_header)) {
        ui_IsNoteNeedPrint = false;
        return;
    }
    bool as_error = false;
    const char* bracketed = nullptr;
    if (tag != nullptr) {
        switch (ui_GetWTagState(tag)) {
        case UI_WTAG_OFF:
            ui_IsNoteNeedPrint = false;
            return;
        case UI_WTAG_WARNING:
            break;
        case UI_WTAG_ERROR:
            as_error = true;
            break;
        default:
            VYQ_ICE("unknown warning tag state");
        }
        if (ui_ScrOptionToUserOptionHook != nullptr) {
            bracketed = ui_ScrOptionToUserOptionHook(tag, as_error);
        }
    } else if (ui_OptionOrphanWarningsFileLineAsErrors) {
        as_error = true;
        bracketed = "-Werrror";
    }
    int kind = as_error ? UI_MSG_ERROR : UI_MSG_WARNING;
    int trailer = as_error ? UI_MSG_ERROR_TRAILER : UI_MSG_WARNING_TRAILER;
    if (bracketed != nullptr) {
        ui_PrintMessageTail(kind, file, line, fmt, ap, " [", bracketed, "]", "\n");
    } else {
        ui_PrintMessageTail(kind, file, line, fmt, ap, "\n", nullptr, nullptr, nullptr);
    }
    if (fixed != nullptr) {
        ui_PrintMessageTech(trailer, "  ", "\n", "%s", fixed);
    }
    ui_PrintMessageTech(trailer, nullptr, nullptr, "\n");
    if (as_error) {
        // Delayed: the compiler stops at the end of the phase.
        ui_HasWarningToError = true;
    }
}

void ui_UserWarningWithFileLineVarargs(const char* file, unsigned int line, bool in_system_header,
                                       const char* fmt, va_list ap)
{
    ui_ReportWarningWithFileLine(file, line, in_system_header, nullptr, nullptr, fmt, ap);
}

void ui_UserWarningWithFileLine(const char* file, unsigned int line, bool in_system_header,
                                const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    ui_ReportWarningWithFileLine(file, line, in_system_header, nullptr, nullptr, fmt, ap);
    va_end(ap);
}

void ui_UserWarningWithFileLineFixedText(const char* file, unsigned int line, bool in_system_header,
                                         const char* fixed, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    ui_ReportWarningWithFileLine(file, line, in_system_header, nullptr, fixed, fmt, ap);
    va_end(ap);
}

void ui_UserWarningWithFileLineByOptionVarargs(const char* file, unsigned int line,
                                               bool in_system_header, const char* tag,
                                               const char* fmt, va_list ap)
{
    ui_ReportWarningWithFileLine(file, line, in_system_header, tag, nullptr, fmt, ap);
}

void ui_UserWarningWithFileLineByOption(const char* file, unsigned int line, bool in_system_header,
                                        const char* tag, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    ui_ReportWarningWithFileLine(file, line, in_system_header, tag, nullptr, fmt, ap);
    va_end(ap);
}

bool ui_UserWarningPartial(const char* file, unsigned int line, bool in_system_header,
                           const char* tag, const char* fmt, ...)
{
    ui_IsNoteNeedPrint = false;
    if (ui_GetWTagState(tag) == UI_WTAG_OFF || ui_IsPositionSilenced(in_system_header)) {
        return false;
    }
    va_list ap;
    va_start(ap, fmt);
    ui_PrintMessageTail(UI_MSG_WARNING_PARTIAL, file, line, fmt, ap, "\n", nullptr, nullptr,
                        nullptr);
    va_end(ap);
    return true;
}

void ui_UserNoteWithFileLine(const char* file, unsigned int line, const char* fmt, ...)
{
    if (!ui_IsNoteNeedPrint) {
        return;
    }
    va_list ap;
    va_start(ap, fmt);
    ui_PrintMessageTail(UI_MSG_NOTE, file, line, fmt, ap, "\n", nullptr, nullptr, nullptr);
    va_end(ap);
    ui_PrintMessageTech(UI_MSG_NOTE_TRAILER, nullptr, nullptr, "\n");
}

void ui_UserMessage(const char* fmt, ...)
{
    ui_IsNoteNeedPrint = false;
    va_list ap;
    va_start(ap, fmt);
    ui_PrintMessageTail(UI_MSG_PLAIN, nullptr, 0, fmt, ap, nullptr, nullptr, nullptr, nullptr);
    va_end(ap);
}

void ui_UserVerbose(const char* fmt, ...)
{
    ui_IsNoteNeedPrint = false;
    va_list ap;
    va_start(ap, fmt);
    ui_PrintMessageTail(UI_MSG_VERBOSE, nullptr, 0, fmt, ap, nullptr, nullptr, nullptr, nullptr);
    va_end(ap);
}

void ui_PrintTextWithSplitConvert(FILE* stream, const char* text, unsigned int column,
                                  unsigned int colon_count, unsigned int margin, unsigned int width)
{
    ui_PrepareBuffs(ui_SplitBuffs, 2, &ui_IsSplitBuffsReady);
    ui_SplitMessage(&ui_SplitBuffs[0], text, column, colon_count, margin, width);
    ui_BuffCheck(&ui_SplitBuffs[0]);
    const char* result = ui_SplitBuffs[0].str;
    if (ui_OptionConvertKOI8ToUTF8) {
        ui_ConvertMessage(&ui_SplitBuffs[1], result);
        result = ui_SplitBuffs[1].str;
    }
    fflush(nullptr);
    fprintf(stream, "%s", result);
    fflush(stream);
}
