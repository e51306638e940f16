// What the interprocedural phases use of the data layout transformations: marking the objects
// whose addresses an initialiser constant holds.
#include "ipa/ipo_dlt.h"

#include "wuq/wuq_const.h"
#include "wuq/wuq_object.h"

void ipo_EvalArrConstAddrUsedRec(void* constant, unsigned mark_all)
{
    if (constant == nullptr) return;
    switch (wuq_GetConstKind(constant)) {
    case WUQ_CONST_ADDR: {
        // An absolute address or one into another constant takes no object's address.
        if (wuq_GetConstAddrKind(constant) != WUQ_CONST_ADDR_OBJ) return;
        wuq_Obj_r* base = wuq_AsObj(wuq_GetConstAddrBase(constant));
        if (base == nullptr) return;
        unsigned scope = (base->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT;
        if (mark_all || scope == WUQ_SCOPE_PROC) base->marks_d |= WUQ_OBJD_ADDR_TAKEN;
        return;
    }
    case WUQ_CONST_AGGR: {
        uint64_t n = wuq_GetConstAggrNumInits(constant);
        for (uint64_t i = 0; i < n; i++)
            ipo_EvalArrConstAddrUsedRec(wuq_GetConstAggrNthElem(constant, i), mark_all);
        return;
    }
    default:
        return;
    }
}
