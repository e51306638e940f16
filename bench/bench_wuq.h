// What the benchmarks over wuq bodies share: a procedure object made by hand, as the translation
// would make it, so that a body can be built without the front end.
#ifndef VYQ_BENCH_BENCH_WUQ_H
#define VYQ_BENCH_BENCH_WUQ_H

#include <cstring>

#include "support/mem_manager.h"
#include "wuq/wuq.h"

// The module's only object: a global procedure "f".
inline wuq_Obj_r* bench_NewProcObj(void* module)
{
    wuq_Module_r* m = (wuq_Module_r*)module;
    wuq_Obj_r* o = (wuq_Obj_r*)mem_NewEntry(m->obj_pool);
    std::memset(o, 0, sizeof *o);
    o->sym_name = (char*)"f";
    o->marks_a = (WUQ_SCOPE_GLOBAL << WUQ_OBJA_SCOPE_SHIFT) | WUQ_OBJA_PROC;
    o->owner = m;
    o->pack_num = -2;
    m->first_obj = m->last_obj = o;
    return o;
}

#endif
