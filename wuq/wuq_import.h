// Import between procedures: copies a callee's objects, classes, operations and blocks into another
// procedure for inlining, cloning, splitting and outlining, and moves procedure statics to module
// scope.
#ifndef VYQ_WUQ_WUQ_IMPORT_H
#define VYQ_WUQ_WUQ_IMPORT_H

#include <cstdint>

#include "support/hash.h"
#include "wuq/wuq_oper.h"

// The 16 bytes of an object from mark word A to mark word C, copied as one unit.
struct wuq_ObjLangInfo_r {
    uint32_t marks_a;
    uint32_t fe_generated;
    uint32_t marks_b;
    uint32_t marks_c;
};
static_assert(sizeof(wuq_ObjLangInfo_r) == 16, "language-information block is 16 bytes");

// Usage marks of mark word D owned by other phases: the first two merge, the third is copied for
// objects that are not procedure objects.
#define WUQ_OBJD_IMPORT_MARK31 (1u << 31)
#define WUQ_OBJD_IMPORT_MARK29 (1u << 29)
#define WUQ_OBJD_IMPORT_MARK27 (1u << 27)

// Numbers copied user objects whose names clash; grows by one per clash.
extern int32_t obj_copy_num;

unsigned int wuq_IsProcCanBeImported(void* call, void* callee, int spare, int strict);
// Returns the object map (reference keys, object values); the caller deletes it.
hash_Table_r* wuq_ImportProcAutoObjs(void* source, void* target, void* call_site,
                                     int params_as_user_objs, int copy_marks);
void* wuq_ImportAutoObj(void* obj, void* target, int kind);
void* wuq_ImportBlock(void* start, void* target, hash_Table_r* obj_map, int inline_returns,
                      void* result_obj, void* continuation, int slot);
void wuq_VLAClassCorrection(void* oper, hash_Table_r* obj_map);
void wuq_GetVLAClassObjs(void* oper, hash_Table_r* set);

void wuq_InheritObjInfo(void* target, void* source, int copy_marks);
void wuq_InheritObjUsageInfo(void* source, void* target);
void wuq_InheritObjLangInfo(void* source, void* target);
void wuq_CopyObjLangInfo(void* obj, const wuq_ObjLangInfo_r* block);
void wuq_FillObjLangInfo(wuq_ObjLangInfo_r* block, const void* obj);

void wuq_ExpandProcStaticObjsScope(void* proc);
void wuq_ExpandProcStaticObjScope(void* obj);

#endif
