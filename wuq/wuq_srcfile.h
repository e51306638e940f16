// Source-file records and sequence numbers: the tree of files that covers the numbered lines of
// a translation unit, and the conversion of a sequence number into a file and a line.
#ifndef VYQ_WUQ_WUQ_SRCFILE_H
#define VYQ_WUQ_WUQ_SRCFILE_H

#include <cstddef>
#include <cstdint>

#include "support/list.h"
#include "support/mem_manager.h"

#define WUQ_SRCFILE_SYSTEM (1u << 31) // a system header
#define WUQ_SRCFILE_MARK (1u << 30)   // the caller's mark (the short name was recorded)

struct wuq_SrcFile_r {
    const char* name;      // in the context's name memory
    list_Unit_r* children; // included files, ordered by their ranges
    uint32_t first;        // first sequence number of the range
    uint32_t last;         // last sequence number (included files' ranges lie inside)
    uint32_t first_line;   // line of the first sequence number
    uint32_t flags;
    int32_t pack_num; // -2 until packed
};
static_assert(offsetof(wuq_SrcFile_r, first) == 16 && offsetof(wuq_SrcFile_r, flags) == 28 &&
                  offsetof(wuq_SrcFile_r, pack_num) == 32,
              "source-file fields in their fixed order");

// The list pool of the children lists, made on first use.
extern mem_Pool_r* wuq_DbgInfoListPool;

// Appends a new record to parent's children, or to the context's file list for a null parent.
wuq_SrcFile_r* wuq_AddFileInfo(const char* name, wuq_SrcFile_r* parent, uint32_t first,
                               uint32_t last, uint32_t first_line, int is_system, int mark);
// The innermost record covering s and its line; a null record and line 0 when none covers it.
void wuq_SeqToFileStr(uint32_t s, wuq_SrcFile_r** record, uint32_t* line);
// The line of s with its file name and system-header flag (either output may be null); 0 and ""
// when no record covers s.
uint32_t wuq_ConvSeqNumber(uint32_t s, const char** name, unsigned int* is_system);
// The sequence number of a line of a file that includes nothing before it and starts at line 1.
uint32_t wuq_FileStrToSeq(const wuq_SrcFile_r* record, uint32_t line);

// Forgets the cached last conversion (at start-up and finish of the context).
void wuq_ResetSeqNumberCache();

#endif
