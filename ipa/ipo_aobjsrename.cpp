// Distinct names for the automatic objects of every procedure: a name met more than once in one
// procedure gets ".1", ".2", ... appended.
#include "ipa/ipo_aobjsrename.h"

#include <cstdio>
#include <string>

#include "support/hash.h"
#include "support/list.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_objname.h"

static void RenameWithSuffix(void* obj, const char* base, int k)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%d", k);
    wuq_ChangeObjName(obj, (std::string(base) + suffix).c_str());
}

static void SupportProcAutoObjNamesUniqueness(wuq_Proc_r* p)
{
    void* first = p->first_param != nullptr      ? p->first_param
                  : p->first_user_obj != nullptr ? p->first_user_obj
                                                 : p->first_virt_obj;
    // Name -> unit holding the first object met with it and the suffixes given so far (an int:
    // a generated procedure may repeat a name more often than a 16-bit count holds).
    hash_Table_r* names = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_PTR, nullptr);
    list_Unit_r* units = list_New(nullptr);
    for (wuq_Obj_r* o = wuq_AsObj(first); o != nullptr; o = wuq_AsObj(o->next)) {
        if ((o->marks_a & WUQ_OBJA_VIRT) != 0) continue;
        std::string s = wuq_GetObjSymbolNameString(o);
        // An unnamed object has no name to clash with: suffixes alone would make names of it.
        if (s.empty()) continue;
        unsigned created = 0;
        hash_Entry_r* e = hash_AddString(names, s.c_str(), &created);
        if (created) {
            list_Unit_r* u = list_InsRef(units, o);
            u->data[1].num = 0;
            e->val.ref = u;
            continue;
        }
        list_Unit_r* u = (list_Unit_r*)e->val.ref;
        int k = u->data[1].num;
        if (k == 0) {
            RenameWithSuffix(u->data[0].ref, s.c_str(), 1);
            k = 1;
        }
        RenameWithSuffix(o, s.c_str(), k + 1);
        u->data[1].num = k + 1;
    }
    list_DeleteDir(units, 0);
    hash_DeleteTable(names);
}

void ipo_SupportAutoObjNamesUniqueness()
{
    list_Unit_r* procs = wuq_CreateProcsList(1);
    if (procs == nullptr) return;
    for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next)
        SupportProcAutoObjNamesUniqueness(wuq_AsProc(list_GetRef(u)));
    list_DeleteDir(procs, 0);
}
