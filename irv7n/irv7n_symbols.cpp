// Decisions about symbols for the translation into irv7n: thread-local models, address locality,
// sections of entities derived from a symbol, and constructor and destructor registration.
#include "irv7n/irv7n_symbols.h"

#include <cstdio>
#include <cstring>

#include "support/ice.h"
#include "support/scr.h"
#include "target/symtab_syms.h"

// VYQ_FRIMO32: constructor and destructor lists hold pointers, 4 bytes in frimo.
#ifdef VYQ_FRIMO32
enum : unsigned { IRV7N_PTR_RELOC = 1, IRV7N_PTR_ALIGN = 4 };
#else
enum : unsigned { IRV7N_PTR_RELOC = 2, IRV7N_PTR_ALIGN = 8 };
#endif

symtab_TlsModel_t irv7n_CalcTLSModelWithThreshold(unsigned flag)
{
    bool pic = scr_GetBoolOptionWithDefault("pic", 0) != 0;
    bool pie = scr_GetBoolOptionWithDefault("pie", 0) != 0;
    symtab_TlsModel_t model = pic && !pie ? 1 : flag ? 3 : 4;
    if (!scr_IsOptionExists("default_tls_model")) return model;
    static const char* const names[] = {"global-dynamic", "local-dynamic", "initial-exec",
                                        "local-exec"};
    const char* text = scr_GetStringOption("default_tls_model");
    for (unsigned i = 0; i < 4; i++)
        if (text != nullptr && std::strcmp(text, names[i]) == 0) return model > i + 1 ? model : i + 1;
    VYQ_ICE("unknown default_tls_model");
    return model;
}

bool irv7n_IsSymLocalInExecUnitForAddr(int sym)
{
    unsigned bind = symtab_GetSymBind(sym);
    unsigned vis = symtab_GetSymVisibility(sym);
    int sec = symtab_GetSymSection(sym);
    if (bind == 0) return true;
    if (sec == symtab_SecUNDEF && bind == 2) return false;
    if (vis == 1 || vis == 2) return true;
    return scr_GetBoolOptionWithDefault("pie", 0) != 0 && sec != symtab_SecUNDEF && bind != 2 &&
           bind != 3;
}

bool irv7n_IsSymLocalInExecUnitForCall(int)
{
    VYQ_ICE("call locality is not supported");
    return false;
}

int irv7n_CreateSectionForDerivedEntity(unsigned category, int sym)
{
    const char* group = symtab_GetSymSectionGroupName(sym);
    if (group != nullptr) return symtab_CreateUniqueSectionByCat(category, group, group);
    return symtab_GetBaseSectionByCat(category);
}

void irv7n_AddInitFunc(int sym, irv7n_InitFunc_t kind, int priority)
{
    char name[32];
    switch (kind) {
    case 1: std::snprintf(name, sizeof name, ".ctors"); break;
    case 3: std::snprintf(name, sizeof name, ".dtors"); break;
    case 2: std::snprintf(name, sizeof name, ".ctors.%05d", 65535 - priority); break;
    case 4: std::snprintf(name, sizeof name, ".dtors.%05d", 65535 - priority); break;
    default: VYQ_ICE("unknown initialisation function kind");
    }
    int sec = symtab_CreateRawSectionByCat(SYMTAB_SEC_DATA, name, symtab_GetSymSectionGroupName(sym),
                                           IRV7N_PTR_ALIGN);
    symtab_AppendRawSectionReloc(sec, sym, 0, IRV7N_PTR_RELOC);
}

void irv7n_InitConstr() {}

void irv7n_FinishConstr() {}
