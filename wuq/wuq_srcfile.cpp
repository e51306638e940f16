// Source-file records and the conversion of sequence numbers into files and lines.
#include "wuq/wuq_srcfile.h"

#include <cstring>

#include "wuq/wuq_context.h"

mem_Pool_r* wuq_DbgInfoListPool = nullptr;

// The last conversion: most questions repeat the line of the same operation.
static uint32_t CachedSeq = 0;
static uint32_t CachedLine = 0;
static unsigned int CachedSystem = 0;

void wuq_ResetSeqNumberCache()
{
    CachedSeq = 0;
    CachedLine = 0;
    CachedSystem = 0;
}

wuq_SrcFile_r* wuq_AddFileInfo(const char* name, wuq_SrcFile_r* parent, uint32_t first,
                               uint32_t last, uint32_t first_line, int is_system, int mark)
{
    wuq_Context_r* ctx = &wuq_ContextInfo;
    if (wuq_DbgInfoListPool == nullptr) wuq_DbgInfoListPool = list_NewPool(0);
    wuq_SrcFile_r* rec = (wuq_SrcFile_r*)mem_NewEntry(ctx->src_file_pool);
    const char* text = name != nullptr ? name : "";
    size_t len = std::strlen(text) + 1;
    char* copy = (char*)mem_NewFloatEntry(ctx->name_mem, len);
    std::memcpy(copy, text, len);
    rec->name = copy;
    rec->children = list_New(wuq_DbgInfoListPool);
    rec->first = first;
    rec->last = last;
    rec->first_line = first_line;
    rec->flags = (is_system ? WUQ_SRCFILE_SYSTEM : 0u) | (mark ? WUQ_SRCFILE_MARK : 0u);
    rec->pack_num = -2;
    list_InsRefDir(parent != nullptr ? parent->children : ctx->src_file_list, 0, rec);
    return rec;
}

void wuq_SeqToFileStr(uint32_t s, wuq_SrcFile_r** record, uint32_t* line)
{
    wuq_SrcFile_r* cand = nullptr;
    list_Unit_r* files = wuq_ContextInfo.src_file_list;
    if (files != nullptr) {
        for (list_Unit_r* u = list_First(files); u != nullptr; u = u->next) {
            wuq_SrcFile_r* r = (wuq_SrcFile_r*)list_GetRef(u);
            if (r->first <= s && s <= r->last) {
                cand = r;
                break;
            }
        }
    }
    if (cand == nullptr) {
        if (record != nullptr) *record = nullptr;
        if (line != nullptr) *line = 0;
        return;
    }
    // Lines run on past an included file as if the inclusion took no numbers.
    uint32_t base = cand->first;
    list_Unit_r* kids = cand->children;
    list_Unit_r* u = list_First(kids);
    while (u != nullptr) {
        wuq_SrcFile_r* c = (wuq_SrcFile_r*)list_GetRef(u);
        if (s < c->first) break;
        if (c->last < s) {
            base += c->last - c->first + 1;
            u = u->next;
            continue;
        }
        cand = c;
        base = c->first;
        kids = c->children;
        u = list_First(kids);
    }
    if (record != nullptr) *record = cand;
    if (line != nullptr) *line = s - base + cand->first_line;
}

uint32_t wuq_ConvSeqNumber(uint32_t s, const char** name, unsigned int* is_system)
{
    if (s == CachedSeq && name == nullptr) {
        if (is_system != nullptr) *is_system = CachedSystem;
        return CachedLine;
    }
    if (s == 0) {
        if (name != nullptr) *name = "";
        if (is_system != nullptr) *is_system = 0;
        return 0;
    }
    wuq_SrcFile_r* rec;
    uint32_t line;
    wuq_SeqToFileStr(s, &rec, &line);
    unsigned int sys = rec != nullptr && (rec->flags & WUQ_SRCFILE_SYSTEM) ? 1u : 0u;
    CachedSeq = s;
    CachedLine = line;
    CachedSystem = sys;
    if (name != nullptr) *name = rec != nullptr ? rec->name : "";
    if (is_system != nullptr) *is_system = sys;
    return line;
}

uint32_t wuq_FileStrToSeq(const wuq_SrcFile_r* record, uint32_t line)
{
    return line + record->first - 1;
}
