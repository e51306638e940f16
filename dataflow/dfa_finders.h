// Which tracked objects an operation reads and writes: the shared object list the finders fill,
// the finders of each IR level, call attributes and the call-object conflict table.
#ifndef VYQ_DATAFLOW_DFA_FINDERS_H
#define VYQ_DATAFLOW_DFA_FINDERS_H

#include <cstdint>

#include "dataflow/dfa_dug.h"

// The objects the last finder listed. An object is listed once per generation: its entry in
// the set's table holds the generation at which it was last listed.
struct dfa_ObjList_r {
    uint32_t generation;
    uint32_t count;
    uint32_t capacity;
    void** items;
};
extern dfa_ObjList_r dfa_ObjList_s;

// The temporary attribute slot holding each call's attribute word during construction; 7 none.
extern int dfa_CallAttr;
// Bits of a call's attribute word.
#define DFA_CALL_NO_GLOBAL_EFFECT (1u << 31)
#define DFA_CALL_SAFE (1u << 30)
#define DFA_CALL_KNOWN (1u << 29)
#define DFA_CALL_RESOLVED (1u << 28)
// Candidate (call, object) pairs above which no conflict table is made.
#define DFA_CONFLICT_PAIRS_LIMIT 25000000ull

void dfa_NewObjList(hash_Table_r* table);
void dfa_DeleteObjList();
void dfa_InitObjList();
void dfa_AddObjToList(void* obj, dfa_DugObjs_r* objs);
void dfa_AddObjToListInternal(void* obj, hash_Entry_r* entry);

void dfa_FindOperReadObjInObjSetWUQ(void* oper, dfa_DugObjs_r* objs);
void dfa_FindOperWriteObjInObjSetWUQ(void* oper, dfa_DugObjs_r* objs);
void dfa_FindOperReadObjInObjSetIRV7N(void* oper, dfa_DugObjs_r* objs);
void dfa_FindOperWriteObjInObjSetIRV7N(void* oper, dfa_DugObjs_r* objs);
int dfa_IsOperConflictObjIRV7N(void* obj, void* oper, int mode);
// Plain reads and writes only, no calls: the graph of a procedure's own objects.
void dfa_FindOperReadLocObjInObjSet(void* oper, dfa_DugObjs_r* objs);
void dfa_FindOperWriteLocObjInObjSet(void* oper, dfa_DugObjs_r* objs);

// The call attribute word of an operation (0 without a reserved slot).
uint32_t dfa_GetCallAttr(void* oper);
// Whether the leaving operation may read (mode 1) or write (mode 0) the object.
int dfa_IsOperConflictObj(void* obj, void* oper, int mode);
// Computes the call attributes of the procedure and the conflict table (null when none is
// needed); 0 when the candidate pairs exceed the limit (nothing then kept).
int dfa_PrepareProcIPARes(void* proc, dfa_DugObjs_r* objs, hash_Table_r** conflicts);
// The conflict table of the running construction, or null.
extern hash_Table_r* dfa_ConflictTable;
// Whether a times b plus c exceeds the pair limit, overflow counted as exceeding.
bool dfa_IsOverPairsLimit(uint64_t a, uint64_t b, uint64_t c);

#endif
