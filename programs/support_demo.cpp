// Reports how many lines each input file has, through the support library's messages, in
// English or Russian as the locale says; a file that cannot be read is a positioned warning.
#include <cstdio>

#include "compiler/vusko_message.h"
#include "support/buff.h"
#include "support/hash.h"
#include "support/list.h"
#include "support/mem_manager.h"
#include "support/scr.h"
#include "support/ui_message.h"

static const char* demo_Text(const char* english, const char* russian)
{
    return ui_IsLangEnglish ? english : russian;
}

// Counts the lines of one file; -1 when it cannot be read.
static long demo_CountLines(const char* path)
{
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    long lines = 0;
    int c, last = '\n';
    while ((c = getc(f)) != EOF) {
        if (c == '\n') lines++;
        last = c;
    }
    if (last != '\n') lines++;
    fclose(f);
    return lines;
}

int main(int argc, char** argv)
{
    mem_Init();
    ui_SetMessageLanguageByLocale();
    scr_Init();
    ui_InitWTags();
    ui_SetWTagState("unreadable", UI_WTAG_WARNING);
    ui_InitColorize();

    if (argc < 2) {
        // "нет входных файлов"
        ui_UserError("%s", demo_Text("no input files", "\xce\xc5\xd4 \xd7\xc8\xcf\xc4\xce\xd9\xc8 "
                                                       "\xc6\xc1\xca\xcc\xcf\xd7"));
    }

    // A file named twice is counted once, in the order of the command line.
    hash_Table_r* seen = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_NONE, nullptr);
    for (int i = 1; i < argc; i++) {
        unsigned created = 0;
        hash_AddString(seen, argv[i], &created);
        if (created) scr_AddStringToList("demo.inputs", argv[i]);
    }
    hash_DeleteTable(seen);

    long total = 0;
    for (list_Unit_r* u = scr_GetFirstListUnit("demo.inputs"); u; u = u->prev) {
        const char* path = scr_GetListUnitString(u);
        long lines = demo_CountLines(path);
        if (lines < 0) {
            // "файл не читается"
            ui_UserWarningWithFileLineByOption(path, 1, false, "unreadable", "%s",
                                               demo_Text("cannot read the file",
                                                         "\xc6\xc1\xca\xcc \xce\xc5 "
                                                         "\xde\xc9\xd4\xc1\xc5\xd4\xd3\xd1"));
            continue;
        }
        total += lines;
        buff_Buffer_t* line = buff_New();
        // "%s: %ld строк"
        buff_Sprintf(line, demo_Text("%s: %ld lines\n", "%s: %ld \xd3\xd4\xd2\xcf\xcb\n"), path,
                     lines);
        ui_UserMessage("%s", buff_GetStrUnsafe(line));
        buff_Delete(line);
    }
    // "всего: %ld строк"
    ui_UserMessage(
        demo_Text("total: %ld lines\n", "\xd7\xd3\xc5\xc7\xcf: %ld \xd3\xd4\xd2\xcf\xcb\n"), total);
    vusko_PlainExit();
}
