// Exception tables of procedures: landing pads with their actions, call sites and the type
// table, and the language-specific data area written in the layout the C++ run-time reads.
#include "irv7n/irv7n_lsda.h"

#include <cstring>
#include <string>

#include "irv7n/irv7n_label.h"
#include "support/array.h"
#include "support/list.h"
#include "support/mem_manager.h"
#include "support/names.h"
#include "support/scr.h"
#include "target/symtab_syms.h"

// VYQ_FRIMO32: frimo's pointers in the type table and the personality reference are 4 bytes.
#ifdef VYQ_FRIMO32
enum : unsigned { IRV7N_PTR_SIZE = 4, IRV7N_PTR_FORMAT = 3, IRV7N_PTR_RELOC = 1 };
#else
enum : unsigned { IRV7N_PTR_SIZE = 8, IRV7N_PTR_FORMAT = 5, IRV7N_PTR_RELOC = 2 };
#endif
enum : unsigned { IRV7N_FMT_BYTE = 0, IRV7N_FMT_ULEB = 8, IRV7N_FMT_SLEB = 9 };
enum : int { IRV7N_ACTION_FILTER = 0, IRV7N_ACTION_CATCH = 1 };

struct irv7n_TypesTable_r {
    arr_Array_t* syms; // int symbols; the type number is the 1-based position
    int count;
};

struct irv7n_LSDA_r {
    int lpStart;
    int lsdaStartSym;
    unsigned lsdaStartEncoding;
    int personalitySym;
    unsigned personalityEncoding;
    irv7n_TypesTable_r* typesTable;
    list_Unit_r* lpList;
    list_Unit_r* csList;
    bool needInCode;
    mem_Pool_r* lpPool;
    mem_Pool_r* csPool;
    mem_Pool_r* listPool;
};

struct irv7n_LP_r {
    int sym;
    list_Unit_r* actions;
    bool cleanup;
    int32_t actionOffset;
    int32_t actionNumber;
};

struct irv7n_CallSite_r {
    int beginSym;
    int endSym;
    irv7n_LP_r* lp;
    bool noLandingPad;
};

static mem_Pool_r* irv7n_TypesTablePool = nullptr;
static mem_Pool_r* irv7n_LSDAPool = nullptr;
static int irv7n_PersonalitySym = 0;
static unsigned irv7n_PersonalityEncoding = 0;

void irv7n_InitException()
{
    if (irv7n_TypesTablePool == nullptr)
        irv7n_TypesTablePool = mem_NewPoolFixed(sizeof(irv7n_TypesTable_r), 32);
    if (irv7n_LSDAPool == nullptr) irv7n_LSDAPool = mem_NewPoolFixed(sizeof(irv7n_LSDA_r), 32);
}

void irv7n_FinishException()
{
    if (irv7n_TypesTablePool != nullptr) mem_DeletePool(irv7n_TypesTablePool);
    if (irv7n_LSDAPool != nullptr) mem_DeletePool(irv7n_LSDAPool);
    irv7n_TypesTablePool = nullptr;
    irv7n_LSDAPool = nullptr;
}

irv7n_LSDA_r* irv7n_CreateLSDA()
{
    irv7n_InitException();
    irv7n_LSDA_r* l = (irv7n_LSDA_r*)mem_NewEntry(irv7n_LSDAPool);
    std::memset(l, 0, sizeof *l);
    l->lsdaStartEncoding = 0xff;
    l->personalityEncoding = 0xff;
    l->typesTable = (irv7n_TypesTable_r*)mem_NewEntry(irv7n_TypesTablePool);
    l->typesTable->syms = arr_NewArray(ARR_TYPE_INT, 0, 16, ARR_INIT_ZERO);
    l->typesTable->count = 0;
    l->lpPool = mem_NewPoolFixed(sizeof(irv7n_LP_r), 32);
    l->lpPool->owner = l;
    l->csPool = mem_NewPoolFixed(sizeof(irv7n_CallSite_r), 32);
    l->csPool->owner = l;
    l->listPool = list_NewPool(16);
    l->lpList = list_New(l->listPool);
    l->csList = list_New(l->listPool);
    return l;
}

void irv7n_DeleteLSDA(irv7n_LSDA_r* l)
{
    arr_DeleteArray(l->typesTable->syms);
    mem_FreeEntry(l->typesTable);
    list_DeletePool(l->listPool);
    mem_DeletePool(l->lpPool);
    mem_DeletePool(l->csPool);
    mem_FreeEntry(l);
}

int irv7n_GetLSDALPStart(const irv7n_LSDA_r* l) { return l->lpStart; }
int irv7n_GetLSDALSDAStartSym(const irv7n_LSDA_r* l) { return l->lsdaStartSym; }
unsigned irv7n_GetLSDALSDAStartEncoding(const irv7n_LSDA_r* l) { return l->lsdaStartEncoding; }
int irv7n_GetLSDAPersonalitySym(const irv7n_LSDA_r* l) { return l->personalitySym; }
unsigned irv7n_GetLSDAPersonalityEncoding(const irv7n_LSDA_r* l) { return l->personalityEncoding; }
bool irv7n_IsLSDANeedInCode(const irv7n_LSDA_r* l) { return l->needInCode; }

int irv7n_GetLSDATypeNumber(const irv7n_LSDA_r* l, int sym)
{
    const int* syms = (const int*)arr_GetElems(l->typesTable->syms);
    for (int i = 0; i < l->typesTable->count; i++)
        if (syms[i] == sym) return i + 1;
    return 0;
}

static int irv7n_AddType(irv7n_LSDA_r* l, int sym)
{
    int n = irv7n_GetLSDATypeNumber(l, sym);
    if (n != 0) return n;
    irv7n_TypesTable_r* t = l->typesTable;
    if (t->count == t->syms->count) t->syms = arr_ReallocArray(t->syms, t->syms->count + 16);
    ((int*)arr_GetElems(t->syms))[t->count++] = sym;
    return t->count;
}

static irv7n_LSDA_r* irv7n_GetLPTable(const irv7n_LP_r* lp)
{
    return (irv7n_LSDA_r*)mem_GetEntryPool(lp)->owner;
}

irv7n_LP_r* irv7n_CreateLP(irv7n_LSDA_r* l)
{
    irv7n_LP_r* lp = (irv7n_LP_r*)mem_NewEntry(l->lpPool);
    list_InsRefDir(l->lpList, 0, lp);
    lp->sym = irv7n_CreateSymRefByLabelKind(IRV7N_LABEL_LANDING_PAD);
    lp->actions = list_New(l->listPool);
    lp->cleanup = false;
    lp->actionOffset = -1;
    lp->actionNumber = -1;
    return lp;
}

void irv7n_AppendLPActionCleanup(irv7n_LP_r* lp) { lp->cleanup = true; }

static list_Unit_r* irv7n_AppendAction(irv7n_LP_r* lp, int kind)
{
    return list_InsIntDir(lp->actions, 0, kind);
}

void irv7n_AppendLPActionCatch(irv7n_LP_r* lp, int sym)
{
    list_SetInt2(irv7n_AppendAction(lp, IRV7N_ACTION_CATCH), irv7n_AddType(irv7n_GetLPTable(lp), sym));
}

list_Unit_r* irv7n_AppendLPActionFilter(irv7n_LP_r* lp)
{
    list_Unit_r* list = list_New(irv7n_GetLPTable(lp)->listPool);
    list_SetRef2(irv7n_AppendAction(lp, IRV7N_ACTION_FILTER), list);
    return list;
}

void irv7n_AppendLPActionFilterListElem(irv7n_LP_r* lp, list_Unit_r* list, int sym)
{
    list_InsIntDir(list, 0, irv7n_AddType(irv7n_GetLPTable(lp), sym));
}

int irv7n_GetLPSym(const irv7n_LP_r* lp) { return lp->sym; }

irv7n_LP_r* irv7n_CloneLP(irv7n_LP_r* lp)
{
    irv7n_LSDA_r* l = irv7n_GetLPTable(lp);
    irv7n_LP_r* c = irv7n_CreateLP(l);
    c->cleanup = lp->cleanup;
    const int* syms = (const int*)arr_GetElems(l->typesTable->syms);
    for (list_Unit_r* u = list_First(lp->actions); u != nullptr; u = u->next) {
        if (list_GetInt(u) == IRV7N_ACTION_CATCH) {
            irv7n_AppendLPActionCatch(c, syms[list_GetInt2(u) - 1]);
            continue;
        }
        list_Unit_r* list = irv7n_AppendLPActionFilter(c);
        for (list_Unit_r* t = list_First((list_Unit_r*)list_GetRef2(u)); t != nullptr; t = t->next)
            irv7n_AppendLPActionFilterListElem(c, list, syms[list_GetInt(t) - 1]);
    }
    return c;
}

static irv7n_CallSite_r* irv7n_NewCallSite(irv7n_LSDA_r* l, irv7n_LP_r* lp, int b, int e)
{
    irv7n_CallSite_r* cs = (irv7n_CallSite_r*)mem_NewEntry(l->csPool);
    cs->beginSym = b;
    cs->endSym = e;
    cs->lp = lp;
    cs->noLandingPad = lp == nullptr;
    list_InsRefDir(l->csList, 0, cs);
    return cs;
}

// The personality routine, or under position-independent code a hidden weak pointer to it in a
// group of its own. The pointer is named after the routine, so that a routine other than the
// standard one never shares a group (and so a definition) with another object's pointer to the
// standard one.
static void irv7n_MakePersonality(bool pic)
{
    const char* routine = scr_IsOptionExists("eh_personality") ? scr_GetStringOption("eh_personality")
                                                               : "__gxx_personality_v0";
    int func = symtab_CreateSymFunc(routine, symtab_SecUNDEF, 1, 0);
    if (!pic) {
        irv7n_PersonalitySym = func;
        irv7n_PersonalityEncoding = 0x00;
        return;
    }
    std::string name = std::string("DW.ref.") + routine;
    int sec = symtab_CreateUniqueSectionByCat(SYMTAB_SEC_DATA, name.c_str(), name.c_str());
    int ref = symtab_CreateSymObj(name.c_str(), sec, 2, 2, IRV7N_PTR_SIZE, IRV7N_PTR_SIZE);
    symtab_PutSymReloc(ref, 0, func, 0, IRV7N_PTR_RELOC);
    irv7n_PersonalitySym = ref;
    irv7n_PersonalityEncoding = 0x9b;
}

irv7n_CallSite_r* irv7n_CreateCSForInvoke(irv7n_LSDA_r* l, irv7n_LP_r* lp, int begin_sym,
                                          int end_sym)
{
    irv7n_CallSite_r* cs = irv7n_NewCallSite(l, lp, begin_sym, end_sym);
    if (!l->needInCode) {
        bool pic = scr_GetBoolOptionWithDefault("pic", 0) != 0;
        l->lpStart = symtab_CreateSymLabel(names_GenUniqName(".LLPStart."));
        l->lsdaStartSym = symtab_CreateSymLabel(names_GenUniqName(".LLSDA."));
        l->lsdaStartEncoding = pic ? 0x1b : 0x00;
        if (irv7n_PersonalitySym == 0) irv7n_MakePersonality(pic);
        l->personalitySym = irv7n_PersonalitySym;
        l->personalityEncoding = irv7n_PersonalityEncoding;
    }
    l->needInCode = true;
    return cs;
}

irv7n_CallSite_r* irv7n_CreateCSForThrowCall(irv7n_LSDA_r* l, int begin_sym, int end_sym)
{
    return irv7n_NewCallSite(l, nullptr, begin_sym, end_sym);
}

static unsigned irv7n_SlebSize(int64_t v)
{
    unsigned n = 0;
    for (;;) {
        uint8_t byte = (uint8_t)(v & 0x7f);
        v >>= 7;
        n++;
        if ((v == 0 && !(byte & 0x40)) || (v == -1 && (byte & 0x40))) return n;
    }
}

// One layout pass over the landing pads: 1 lays the action table out, 2 prints it, 3 prints the
// exception-specification lists.
static void irv7n_ProcessLPList(list_Unit_r* lps, int pass, const symtab_CodeWriter_t* w)
{
    unsigned number = 1;
    int32_t offset = 1;
    int64_t filter = -1;
    auto displacement = [&](bool last) {
        if (pass == 2) {
            if (last) w->OutputDataValue(IRV7N_FMT_SLEB, 0, "No further actions");
            else w->OutputDataValue(IRV7N_FMT_SLEB, 1, "Continue to action %u", number + 1);
        }
        if (pass == 1) offset += 1;
    };
    for (list_Unit_r* u = list_First(lps); u != nullptr; u = u->next) {
        irv7n_LP_r* lp = (irv7n_LP_r*)list_GetRef(u);
        if (pass == 1) {
            lp->actionOffset = offset;
            lp->actionNumber = (int32_t)number;
        }
        list_Unit_r* first = list_First(lp->actions);
        if (lp->cleanup) {
            if (pass == 2) {
                w->VerboseCommentTab("Action %u\n", number);
                w->OutputDataValue(IRV7N_FMT_SLEB, 0, "CLEANUP");
            }
            if (pass == 1) offset += 1;
            displacement(first == nullptr);
            number++;
        }
        for (list_Unit_r* a = first; a != nullptr; a = a->next) {
            if (list_GetInt(a) == IRV7N_ACTION_FILTER) {
                if (pass == 2) {
                    w->VerboseCommentTab("Action %u\n", number);
                    w->OutputDataValue(IRV7N_FMT_SLEB, (uint64_t)filter, "FILTER TypeInfo %d", (int)filter);
                }
                if (pass == 1) offset += (int32_t)irv7n_SlebSize(filter);
                for (list_Unit_r* t = list_First((list_Unit_r*)list_GetRef2(a)); t != nullptr; t = t->next) {
                    int type = list_GetInt(t);
                    if (pass == 3) w->OutputDataValue(IRV7N_FMT_SLEB, (uint64_t)(int64_t)type, "TypeInfo %d", (int)filter);
                    filter -= irv7n_SlebSize(type);
                }
                if (pass == 3) w->OutputDataValue(IRV7N_FMT_SLEB, 0, nullptr);
                filter -= 1;
            } else {
                int type = list_GetInt2(a);
                if (pass == 2) {
                    w->VerboseCommentTab("Action %u\n", number);
                    w->OutputDataValue(IRV7N_FMT_SLEB, (uint64_t)(int64_t)type, "CATCH TypeInfo %u", (unsigned)type);
                }
                if (pass == 1) offset += (int32_t)irv7n_SlebSize(type);
            }
            displacement(a->next == nullptr);
            number++;
        }
    }
}

void irv7n_WriteLSDA(irv7n_LSDA_r* l, const symtab_CodeWriter_t* w)
{
    int ttd = symtab_CreateSymLabel(names_GenUniqName(".LLSDATTD."));
    int tt = symtab_CreateSymLabel(names_GenUniqName(".LLSDATT."));
    int cstb = symtab_CreateSymLabel(names_GenUniqName(".LLSDACSTB."));
    int cste = symtab_CreateSymLabel(names_GenUniqName(".LLSDACSTE."));
    w->SwitchToSection(symtab_SecGCCExceptTable);
    w->OutputAlign(IRV7N_PTR_SIZE);
    w->OutputSymEntry(l->lsdaStartSym);
    w->VerboseCommentTab("----- LSDA Header\n");
    w->OutputDataValue(IRV7N_FMT_BYTE, 0xff, "@LPStart encoding = DW_EH_PE_omit");
    w->OutputDataValue(IRV7N_FMT_BYTE, 0x00, "@TTBase encoding = DW_EH_PE_absptr");
    w->OutputDataLabelDiff(IRV7N_FMT_ULEB, tt, ttd, "Offset from this field to @TTBase");
    w->OutputSymEntry(ttd);
    w->OutputDataValue(IRV7N_FMT_BYTE, 0x01, "Call Site Table Encoding = DW_EH_PE_uleb128");
    w->OutputDataLabelDiff(IRV7N_FMT_ULEB, cste, cstb, "Call Site Table length");
    w->VerboseCommentTab("----- Call Site Table\n");
    w->OutputSymEntry(cstb);
    irv7n_ProcessLPList(l->lpList, 1, w);
    unsigned n = 1;
    for (list_Unit_r* u = list_First(l->csList); u != nullptr; u = u->next, n++) {
        irv7n_CallSite_r* cs = (irv7n_CallSite_r*)list_GetRef(u);
        w->VerboseCommentTab("Call Site %u\n", n);
        w->OutputDataLabelDiff(IRV7N_FMT_ULEB, cs->beginSym, l->lpStart, nullptr);
        w->OutputDataLabelDiff(IRV7N_FMT_ULEB, cs->endSym, cs->beginSym, nullptr);
        if (cs->noLandingPad) {
            w->OutputDataValue(IRV7N_FMT_ULEB, 0, "Implicit landing Pad");
            w->OutputDataValue(IRV7N_FMT_ULEB, 0, "On Action CLEANUP");
        } else {
            w->OutputDataLabelDiff(IRV7N_FMT_ULEB, cs->lp->sym, l->lpStart, nullptr);
            w->OutputDataValue(IRV7N_FMT_ULEB, (uint64_t)cs->lp->actionOffset, "On Action %u",
                               (unsigned)cs->lp->actionNumber);
        }
    }
    w->OutputSymEntry(cste);
    w->VerboseCommentTab("----- Action Table\n");
    irv7n_ProcessLPList(l->lpList, 2, w);
    w->VerboseCommentTab("----- Type Table\n");
    w->OutputAlign(IRV7N_PTR_SIZE);
    const int* syms = (const int*)arr_GetElems(l->typesTable->syms);
    for (int k = l->typesTable->count; k >= 1; k--) {
        if (syms[k - 1] == 0) w->OutputDataValue(IRV7N_PTR_FORMAT, 0, "TypeInfo %u", (unsigned)k);
        else w->OutputDataReloc(syms[k - 1], 0, IRV7N_PTR_RELOC, 1, "TypeInfo %u", (unsigned)k);
    }
    w->VerboseCommentTab("@TTBase point\n");
    w->OutputSymEntry(tt);
    w->VerboseCommentTab("----- Exception Specification Table\n");
    irv7n_ProcessLPList(l->lpList, 3, w);
}
