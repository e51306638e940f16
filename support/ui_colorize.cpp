// Colouring of messages in the manner of GCC: the decision (GCC_COLORS, -fdiagnostics-color), the
// colour scheme and the replacement of in-band annotation markers by SGR sequences.
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "support/ice.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_real.h"

bool ui_IsColorizeMessages = false;
bool ui_OptionAnnotation = false;

static const char* ui_AnnotationSGR[UI_ANNOTATION_COUNT] = {};

// In-band markers: ESC followed by the kind's number as a byte.
static const char ui_AnnotationMarkers[UI_ANNOTATION_COUNT][3] = {
    "", "\x1b\x01", "\x1b\x02", "\x1b\x03", "\x1b\x04", "\x1b\x05", "\x1b\x06",
};

// Names of the kinds UI_ANNOTATION_ERROR .. UI_ANNOTATION_QUOTE in a colour scheme.
static const char* const ui_AnnotationNames[] = {"error", "warning", "note", "locus", "quote"};

static const char ui_DefaultColorScheme[] =
    "error=01;31:warning=01;35:note=01;36:locus=01:quote=01";

const char* ui_GetAnnotationSGR(ui_Annotation_t kind)
{
    if ((unsigned int)kind >= UI_ANNOTATION_COUNT || ui_AnnotationSGR[kind] == nullptr) {
        return "";
    }
    return ui_AnnotationSGR[kind];
}

const char* ui_GetAnnotationString(ui_Annotation_t kind)
{
    if (!ui_OptionAnnotation || (unsigned int)kind >= UI_ANNOTATION_COUNT) {
        return "";
    }
    return ui_AnnotationMarkers[kind];
}

static char* ui_MakeSGR(const char* value, size_t length)
{
    char* sgr = (char*)ui_Malloc(length + 4);
    sgr[0] = '\x1b';
    sgr[1] = '[';
    memcpy(sgr + 2, value, length);
    sgr[length + 2] = 'm';
    sgr[length + 3] = '\0';
    return sgr;
}

// One "name=value" item of a scheme; unusable items are skipped silently, as GCC does.
static void ui_ApplyColorItem(const char* item, size_t length)
{
    const char* eq = (const char*)memchr(item, '=', length);
    if (eq == nullptr || eq == item || eq == item + length - 1) {
        return;
    }
    const char* value = eq + 1;
    size_t value_length = (size_t)(item + length - value);
    for (size_t i = 0; i < value_length; i++) {
        if (!((value[i] >= '0' && value[i] <= '9') || value[i] == ';')) {
            return;
        }
    }
    size_t name_length = (size_t)(eq - item);
    int kind = -1;
    for (size_t i = 0; i < std::size(ui_AnnotationNames); i++) {
        if (strncmp(item, ui_AnnotationNames[i], name_length) == 0) {
            kind = UI_ANNOTATION_ERROR + (int)i;
        }
    }
    if (kind < 0) {
        return;
    }
    ui_AnnotationSGR[kind] = ui_MakeSGR(value, value_length);
}

void ui_InitColorSchemeByStr(const char* scheme)
{
    ui_AnnotationSGR[UI_ANNOTATION_END] = "\x1b[0m";
    const char* item = scheme;
    for (;;) {
        const char* colon = strchr(item, ':');
        size_t length = colon != nullptr ? (size_t)(colon - item) : strlen(item);
        if (length != 0) {
            ui_ApplyColorItem(item, length);
        }
        if (colon == nullptr) {
            break;
        }
        item = colon + 1;
    }
}

void ui_InitColorize()
{
    const char* gcc_colors = getenv("GCC_COLORS");
    if (gcc_colors != nullptr && gcc_colors[0] == '\0') {
        ui_IsColorizeMessages = false;
        return;
    }
    const char* choice = scr_GetStringOption("diagnostics_color");
    if (choice == nullptr) {
        choice = "auto";
    }
    bool on;
    if (strcmp(choice, "never") == 0) {
        on = false;
    } else if (strcmp(choice, "always") == 0) {
        on = true;
    } else if (strcmp(choice, "auto") == 0) {
        const char* term = getenv("TERM");
        on = ui_IsFileTTY(stderr) && !(term != nullptr && strcmp(term, "dumb") == 0);
    } else {
        VYQ_ICE("unknown diagnostics_color choice");
    }
    if (!on) {
        ui_IsColorizeMessages = false;
        return;
    }
    ui_IsColorizeMessages = true;
    ui_OptionAnnotation = true;
    ui_InitColorSchemeByStr(ui_DefaultColorScheme);
    if (gcc_colors != nullptr) {
        ui_InitColorSchemeByStr(gcc_colors);
    }
}

void ui_ColorizeMessage(ui_Buffer_t* out_p, const char* text)
{
    const char* chunk = text;
    for (const char* p = strchr(text, '\x1b'); p != nullptr; p = strchr(p, '\x1b')) {
        unsigned char kind = (unsigned char)p[1];
        if (kind >= UI_ANNOTATION_COUNT || kind == '\0') {
            p++;
            continue;
        }
        size_t length = (size_t)(p - chunk);
        char* dst = ui_BuffPrepareToAppendData(out_p, length);
        memcpy(dst, chunk, length);
        dst[length] = '\0';
        out_p->used_size += length;
        ui_BuffPutString(out_p, ui_GetAnnotationSGR((ui_Annotation_t)kind));
        p += 2;
        chunk = p;
    }
    ui_BuffPutString(out_p, chunk);
}
