// The assembly writer's procedure level: symbol directives, label, call-frame directives, the
// operations in code order, the size directive and the procedure's exception table.
#include <cstdint>

#include "irv7n/irv7n_cgfields.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_lsda.h"
#include "irv7n/irv7n_srcpos.h"
#include "irv7n/irv7n_tempattr.h"
#include "support/list.h"
#include "support/scr.h"
#include "target/cgkmdes_asm.h"
#include "target/cgkmdes_oper.h"
#include "target/cgv7nopt_phases.h"
#include "target/symtab_syms.h"

void cgkmdes_PrintProc(void* ir, unsigned)
{
    cgkmdes_CurIR = ir;
    cgkmdes_InstrCount = 0;
    cgkmdes_LabelBias += cgkmdes_LastLabelNum;
    cgkmdes_LastLabelNum = 0;
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    if (irv7n_IsIRThunk(ir) && (irv7n_GetIRLayoutLocalSize(ir) != 0 || irv7n_GetIRLayoutRealSize(ir) != 0) &&
        r->firstOper != nullptr)
        irv7n_UserWarningByOper(r->firstOper, "internal inconsistency: thunk function have local "
                                              "stack usage, programm may work incorrectly");
    cgkmdes_VerboseCommentLine();
    int sym = irv7n_GetIRSym(ir);
    cgkmdes_SwitchToSection(symtab_GetSymSection(sym));
    if (cgkmdes_IsVerboseAsm()) {
        const char* file = nullptr;
        unsigned line = irv7n_GetIRSrc(ir, &file);
        cgkmdes_Puts("! ");
        if (file != nullptr && line != 0) cgkmdes_Print("%s : %u", file, line);
        cgkmdes_Putc('\n');
    }
    cgkmdes_stub_DeclareLabelBind(sym);
    cgkmdes_stub_DeclareLabelVisibility(sym);
    cgkmdes_stub_DeclareLabelType(sym);
    unsigned align = symtab_GetSymAlign(sym);
    cgkmdes_Print("\t.align\t%lu\n", (unsigned long)(align != 0 ? align : 32));
    cgkmdes_OutputSymEntry(sym);

    bool cfi = scr_GetBoolOptionWithDefault("cfi", 0) != 0;
    irv7n_LSDA_r* lsda = (irv7n_LSDA_r*)r->lsda;
    bool need_lsda = lsda != nullptr && irv7n_IsLSDANeedInCode(lsda);
    if (cfi) cgkmdes_PrintCFIStartProc();
    // The table refers to its landing-pad start label whether or not call-frame directives are
    // printed, so the label is defined with the table, not with the directives.
    if (need_lsda) cgkmdes_OutputSymEntry(irv7n_GetLSDALPStart(lsda));
    if (cfi && need_lsda) {
        cgkmdes_PrintCFIPersonality(irv7n_GetLSDAPersonalitySym(lsda), irv7n_GetLSDAPersonalityEncoding(lsda));
        cgkmdes_PrintCFILSDA(irv7n_GetLSDALSDAStartSym(lsda), irv7n_GetLSDALSDAStartEncoding(lsda));
    }
    list_Unit_r* list = irv7n_GetIRWIList(ir);
    for (list_Unit_r* u = list_First(list); u != nullptr && u != list; u = u->next)
        cgkmdes_stub_PrintWI((const irv7n_WI_r*)list_GetRef(u));
    if (cfi) cgkmdes_PrintCFIEndProc();
    if (scr_GetBoolOptionWithDefault("cgkmdes_inhibit_size", 0) == 0) {
        const char* name = cgkmdes_GetSymbolName(sym);
        cgkmdes_Print("\t.size\t%s, .- %s\n", name, name);
    }
    if (need_lsda) {
        cgkmdes_VerboseCommentLine();
        cgkmdes_VerboseCommentTab("LSDA for procedure \"%s\"\n", cgkmdes_GetSymbolName(sym));
        irv7n_WriteLSDA(lsda, &symtab_AsmWriter);
    }
}
