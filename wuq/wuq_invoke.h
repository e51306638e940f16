// INVOKE handling: calls that cannot throw lose their landing pads, result stores move onto the
// normal successor, and inlining an INVOKE site keeps exception handling right.
#ifndef VYQ_WUQ_WUQ_INVOKE_H
#define VYQ_WUQ_WUQ_INVOKE_H

#include <cstdint>

#include "wuq/wuq_object.h"

// The procedure object's cannot-throw mark in its mark word B; set only by the INVOKE handling.
#define WUQ_OBJB_NOTHROW (1u << 11)
inline unsigned int wuq_IsObjNoThrow(const void* obj)
{
    return (((const wuq_Obj_r*)obj)->marks_b & WUQ_OBJB_NOTHROW) != 0;
}
inline void wuq_SetObjNoThrow(void* obj, unsigned int on)
{
    wuq_Obj_r* o = (wuq_Obj_r*)obj;
    o->marks_b = on ? (o->marks_b | WUQ_OBJB_NOTHROW) : (o->marks_b & ~WUQ_OBJB_NOTHROW);
}

// Made per inlined INVOKE from an automatic pool.
struct wuq_InlineInvokeInfo_r {
    void* lpad_label; // the INVOKE's landing-pad ENTER
    void* lpad_edge;  // its control-flow edge to the landing pad; null once deleted
};
typedef wuq_InlineInvokeInfo_r wuq_InlineInvokeInfo_t;

// Valid while one wuq_RunInvokeOpt runs; the marker is -32 otherwise.
extern int wuq_LpadMarker;
extern int wuq_LpadCnt;
// The inliner's node set, published only while wuq_CorrectInvokeInline collects garbage.
extern void* wuq_InlNodesSet;

// Whole program: marks procedures known not to throw, then runs wuq_RunInvokeOpt on every
// procedure with a body; true when any procedure changed.
bool wuq_RunInvokeOptForModule();
// Needs the procedure's control-flow graph; true when the procedure changed.
bool wuq_RunInvokeOpt(void* proc);
// Moves the store of each INVOKE's result onto the normal successor.  Needs the graph.
void wuq_SplitInvokeWrites(void* proc);
// Splits loop-head and global-entry nodes at the INVOKEs that end them.
void wuq_SplitInvokesNodesForProfile(void* proc);

// Inlining an INVOKE site: prepare before the body is copied, correct after, then delete.
wuq_InlineInvokeInfo_t* wuq_PrepareInvokeBeforeInline(void* invoke);
// set: the control-flow nodes the inlined body occupies (reference-keyed hash table) or null.
// Returns the landing-pad nodes only the inlined body reaches, or null.
void* wuq_CorrectInvokeInline(void* proc, wuq_InlineInvokeInfo_t* info, void* set);
void wuq_DeleteInvokeInfoInline(wuq_InlineInvokeInfo_t* info);

#endif
