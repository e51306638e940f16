// The program's identity, terminals, and the process-lifetime allocator for small strings.
#include "support/ui_real.h"

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "compiler/vusko_message.h"
#include "support/ui_message.h"

// Paths, names and option copies are numerous and tiny and live as long as the process, so
// most of them are bump-allocated from one static arena instead of costing a malloc each.
enum : size_t {
    UI_ARENA_SIZE = 65536,
    UI_ARENA_UNIT = 8,
};

alignas(UI_ARENA_UNIT) static unsigned char ui_Arena[UI_ARENA_SIZE];
static size_t ui_ArenaUsed;
// Requests the arena cannot take, newest first.
static void** ui_MallocBlocks;

const char* ui_GetProgName()
{
    return "vyq";
}

bool ui_IsFileTTY(FILE* file)
{
    return isatty(fileno(file)) != 0;
}

void* ui_Malloc(size_t size)
{
    // Larger requests cannot fit anyway; testing first also keeps the rounding from wrapping.
    if (size <= UI_ARENA_SIZE) {
        // An empty request still takes a unit, so that every result is distinct.
        size_t units = size == 0 ? 1 : (size + UI_ARENA_UNIT - 1) / UI_ARENA_UNIT;
        size_t bytes = units * UI_ARENA_UNIT;
        if (bytes <= UI_ARENA_SIZE - ui_ArenaUsed) {
            void* p = ui_Arena + ui_ArenaUsed;
            ui_ArenaUsed += bytes;
            return p;
        }
    }
    // Each block is chained in front of its data, which keeps it reachable for the process's
    // whole life, as leak checkers expect of memory that is never freed.
    if (size > SIZE_MAX - UI_ARENA_UNIT) ui_UserError("not enough memory");
    void** block = static_cast<void**>(malloc(UI_ARENA_UNIT + size));
    if (!block) ui_UserError("not enough memory");
    block[0] = ui_MallocBlocks;
    ui_MallocBlocks = block;
    return block + 1;
}

char* ui_MallocSprintf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int len = vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    if (len < 0) vusko_InternalErrorRelease();

    char* text = static_cast<char*>(ui_Malloc(static_cast<size_t>(len) + 1));
    va_start(ap, fmt);
    int written = vsnprintf(text, static_cast<size_t>(len) + 1, fmt, ap);
    va_end(ap);
    // The arguments changed between the two passes: the text cannot be trusted.
    if (written != len) vusko_InternalErrorRelease();
    return text;
}
