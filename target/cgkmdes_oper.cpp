// The assembly writer's operation level: one scheduled SPARC operation of irv7n as GNU as text,
// its operands, block labels, the prologue, inline assembly and the GOT procedure.
#define VYQ_FRIMO32_PER_BUILD // forms are chosen by this build's operation numbers
#include "target/cgkmdes_oper.h"

#include <cstring>

#include <cstdio>
#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7n_cgfields.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_srcpos.h"
#include "irv7n/irv7n_tempattr.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/list.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "target/cgkmdes_asm.h"
#include "target/mdes_opers.h"
#include "target/mdes_reg.h"

irv7n_Oper_r* cgkmdes_CurOper;
void* cgkmdes_CurIR;
int32_t cgkmdes_InstrCount;
int32_t cgkmdes_LastLabelNum;
int32_t cgkmdes_LabelBias;
bool cgkmdes_sparc_IsGetGOTNeed;
bool cgkmdes_sparc_IsOperandFromAsm;
bool cgkmdes_sparc_IsLitN;

static constexpr const char* CGKMDES_GETPC = ".LLGETPC0";

// ---- Forms ---------------------------------------------------------------------------------------
enum cgkmdes_Form_t : uint8_t {
    CGKMDES_FORM_NONE = 0, // not printable: an internal error
    CGKMDES_FORM_NOP,
    CGKMDES_FORM_GENERIC,
    CGKMDES_FORM_CMOV,
    CGKMDES_FORM_CARRY,
    CGKMDES_FORM_CMP,
    CGKMDES_FORM_LOAD,
    CGKMDES_FORM_STORE,
    CGKMDES_FORM_PREFETCH,
    CGKMDES_FORM_RESULT,
    CGKMDES_FORM_PDIST,
    CGKMDES_FORM_BRANCH,
    CGKMDES_FORM_CALL,
    CGKMDES_FORM_RETURN,
    CGKMDES_FORM_LEAF_RETURN,
    CGKMDES_FORM_ENTER,
    CGKMDES_FORM_PROLOG,
    CGKMDES_FORM_ASM,
};

#define N(id) IRV7N_OP_##id

struct cgkmdes_FormTable_r {
    cgkmdes_Form_t form[IRV7N_OP_COUNT];
    uint8_t space[IRV7N_OP_COUNT]; // 1 an immediate address space, 2 the space in %asi
};

static constexpr cgkmdes_FormTable_r cgkmdes_MakeFormTable()
{
    cgkmdes_FormTable_r t{};
    auto one = [&](unsigned n, cgkmdes_Form_t f) { t.form[n] = f; };
    auto range = [&](unsigned first, unsigned last, cgkmdes_Form_t f) {
        for (unsigned n = first; n <= last; n++)
            t.form[n] = f;
    };
    for (unsigned n : {N(ADDs), N(ADDd), N(SUBs), N(SUBd), N(MULs), N(MULd), N(UMULX), N(SDIVs),
                       N(SDIVd), N(UDIVs), N(UDIVd), N(ORNs), N(ORNd), N(NORs), N(XORNs),
                       N(XORNd), N(SHLs), N(SHLd), N(SHRs), N(SHRd), N(SARs), N(SARxts),
                       N(SHRxts), N(SARd), N(FS2SID), N(FS2UID), N(FD2ID), N(IS2FS), N(ID2FD),
                       N(MOVs), N(MOVd), N(FMOVs), N(FMOVd), N(SETHI), N(ADDfh), N(ADDfw),
                       N(SUBfh), N(SUBfw), N(FADDs), N(FADDd), N(FSUBs), N(FSUBd), N(FABSs),
                       N(FABSd), N(FMULs), N(FMULd), N(FSMULsd), N(FDIVs), N(FDIVd), N(FNEGs),
                       N(FNEGd), N(FSQRTs), N(FSQRTd), N(FSTOFD), N(FDTOFS), N(FSTOIStr),
                       N(FDTOIStr), N(FSTOIDtr), N(FDTOIDtr), N(ISTOFS), N(ISTOFD), N(IDTOFS),
                       N(IDTOFD), N(CFs), N(CFd), N(CPFs), N(PADDH), N(PADDW), N(PSUBH), N(PSUBW),
                       N(PAND), N(PANDN), N(POR), N(PXOR), N(PFADDS), N(PFSUBS), N(PFMULS), N(RD),
                       N(WR)})
        one(n, CGKMDES_FORM_GENERIC);
    range(N(ANDs), N(ANDNd), CGKMDES_FORM_GENERIC);
    range(N(MOVRs), N(MOVRGEd), CGKMDES_FORM_GENERIC);
    range(N(ADDCCs), N(ORCCd), CGKMDES_FORM_GENERIC);
    range(N(PMAXSW), N(PMINUB), CGKMDES_FORM_GENERIC);
    range(N(PADDHs), N(FPCSR64), CGKMDES_FORM_GENERIC);
    one(N(NOP), CGKMDES_FORM_NOP);
    range(N(MOVNEs), N(FMOVFOd), CGKMDES_FORM_CMOV);
    one(N(SUBXs), CGKMDES_FORM_CARRY);
    one(N(ADDXs), CGKMDES_FORM_CARRY);
    for (unsigned n : {N(CMPBs), N(CMPBd), N(CMPEs), N(CMPEd), N(CMPBEs), N(CMPBEd), N(CMPLs),
                       N(CMPLd), N(CMPLEs), N(CMPLEd), N(CMPs), N(CMPd), N(FCMPs), N(FCMPd),
                       N(FCMPEQsb), N(FCMPEQdb), N(FCMPNEQsb), N(FCMPNEQdb), N(FCMPLTsb),
                       N(FCMPLTdb), N(FCMPLEsb), N(FCMPLEdb), N(FCMPUODsb), N(FCMPUODdb),
                       N(FCMPLG_S), N(FCMPLG_D)})
        one(n, CGKMDES_FORM_CMP);
    for (unsigned n : {N(LDB), N(LDH), N(LDW), N(LDD), N(SLDB), N(SLDH), N(SLDW), N(FLDW), N(FLDD)})
        one(n, CGKMDES_FORM_LOAD);
    for (unsigned n : {N(STB), N(STH), N(STW), N(STD), N(FSTW), N(FSTD)})
        one(n, CGKMDES_FORM_STORE);
#ifdef VYQ_FRIMO32
    // frimo addresses memory through its 32-bit-address forms.
    for (unsigned n : {N(LDGDB), N(LDGDH), N(LDGDW), N(LDGDD), N(SLDGDB), N(SLDGDH), N(SLDGDW),
                       N(FLDGDW), N(FLDGDD)})
        one(n, CGKMDES_FORM_LOAD);
    for (unsigned n : {N(STGDB), N(STGDH), N(STGDW), N(STGDD), N(FSTGDW), N(FSTGDD)})
        one(n, CGKMDES_FORM_STORE);
#endif
    range(N(LDSBA), N(FLDDA), CGKMDES_FORM_LOAD);
    range(N(STBA), N(FSTDA), CGKMDES_FORM_STORE);
    range(N(LDSBAA), N(FLDDAA), CGKMDES_FORM_LOAD);
    range(N(STBAA), N(FSTDAA), CGKMDES_FORM_STORE);
    for (unsigned n = N(LDSBA); n <= N(FSTDA); n++)
        t.space[n] = 1;
    for (unsigned n = N(LDSBAA); n <= N(FSTDAA); n++)
        t.space[n] = 2;
    one(N(PREFETCH), CGKMDES_FORM_PREFETCH);
    for (unsigned n : {N(ZERO), N(ZEROs), N(ONE), N(ONEs)})
        one(n, CGKMDES_FORM_RESULT);
    one(N(PDIST), CGKMDES_FORM_PDIST);
    one(N(BRANCH), CGKMDES_FORM_BRANCH);
    for (unsigned n : {N(CALL), N(INVOKE), N(UNIMP)})
        one(n, CGKMDES_FORM_CALL);
    one(N(RETURN), CGKMDES_FORM_RETURN);
    one(N(LEAF_RETURN), CGKMDES_FORM_LEAF_RETURN);
    one(N(ENTER), CGKMDES_FORM_ENTER);
    one(N(PROLOG), CGKMDES_FORM_PROLOG);
    one(N(ASM_GNU), CGKMDES_FORM_ASM);
    return t;
}
static constexpr cgkmdes_FormTable_r cgkmdes_FormTable = cgkmdes_MakeFormTable();

// ---- Operands ------------------------------------------------------------------------------------
static bool cgkmdes_IsRegKind(unsigned kind)
{
    return (kind >= 1 && kind <= 6) || kind == 8 || kind == 10;
}

static const char* cgkmdes_GetPartName(unsigned kind)
{
    static const char* const parts[] = {"hi", "lo", "hh", "hm", "lm"};
#ifdef VYQ_FRIMO32
    VYQ_CHECK(kind <= 17, "64-bit address part in frimo");
#endif
    return parts[kind - 16];
}

static void cgkmdes_PrintSymAddend(const irv7n_Operand_r* a)
{
    uint64_t addend = 0;
    int sym = irv7n_GetLitAddrSymAddend(a, &addend);
    cgkmdes_Puts(cgkmdes_GetSymbolName(sym));
    if (addend != 0) cgkmdes_Print(" + %lld", (long long)addend);
}

void cgkmdes_sparc_PrintOperand(const irv7n_Operand_r* a)
{
    unsigned kind = irv7n_GetOperandType(a);
    bool from_asm = cgkmdes_sparc_IsOperandFromAsm ||
                    (cgkmdes_CurOper != nullptr && irv7n_GetOperName(cgkmdes_CurOper) == N(ASM_GNU));
    bool bracket = from_asm && cgkmdes_IsRegKind(kind) && irv7n_IsOperandMemory(a);
    if (bracket) cgkmdes_Putc('[');
    switch (kind) {
    case IRV7N_OPND_VIRT_INT: cgkmdes_Print("%%vi%d", a->value.reg.regNum); break;
    case IRV7N_OPND_VIRT_FLOAT: cgkmdes_Print("%%vf%d", a->value.reg.regNum); break;
    case IRV7N_OPND_IN_LOCAL:
    case IRV7N_OPND_OUT:
    case IRV7N_OPND_GLOBAL:
    case IRV7N_OPND_SYSTEM:
    case IRV7N_OPND_FLOAT:
    case IRV7N_OPND_CC:
        cgkmdes_Puts(mdes_GetRegName(mdes_MakeReg(kind, (uint32_t)a->value.reg.regNum)));
        break;
    case IRV7N_OPND_CONST: {
        const void* c = a->value.constant;
        int64_t v = irv7n_GetOperandFormat(a) == 4 ? (int64_t)(int32_t)const_GetInt32(c)
                                                   : (int64_t)const_GetInt64(c);
        if (cgkmdes_sparc_IsLitN) v = (int64_t)(0 - (uint64_t)v);
        cgkmdes_Print("%lli", (long long)v);
        break;
    }
    case IRV7N_OPND_LIT_ADDR:
        if (cgkmdes_sparc_IsLitN) cgkmdes_Putc('-');
        cgkmdes_PrintSymAddend(a);
        break;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
        cgkmdes_Print("%%%s(", cgkmdes_GetPartName(kind));
        cgkmdes_PrintSymAddend(a);
        cgkmdes_Putc(')');
        break;
    default: VYQ_ICE("operand kind without a printed form");
    }
    if (bracket) cgkmdes_Putc(']');
}

static void cgkmdes_PrintArg(const irv7n_Oper_r* oper, int n)
{
    const irv7n_Operand_r* a = irv7n_GetOperArg(oper, n);
    VYQ_CHECK(a != nullptr, "printed operation lacks an argument");
    cgkmdes_sparc_PrintOperand(a);
}

static void cgkmdes_PrintRes(const irv7n_Oper_r* oper)
{
    VYQ_CHECK(oper->resultsList != nullptr, "printed operation lacks its result");
    cgkmdes_sparc_PrintOperand(oper->resultsList);
}

// ---- Labels --------------------------------------------------------------------------------------
static void cgkmdes_PrintBlockLabel(int number)
{
    char label[32];
    std::snprintf(label, sizeof label, ".L%d", number + cgkmdes_LabelBias);
    if (number > cgkmdes_LastLabelNum) cgkmdes_LastLabelNum = number;
    cgkmdes_Puts(label);
}

void cgkmdes_PrintOperandEnterUsage(const irv7n_Operand_r* label)
{
    VYQ_CHECK(irv7n_GetOperandType(label) == IRV7N_OPND_CONST, "branch target is not a block");
    cgkmdes_PrintBlockLabel((int)const_GetInt32(label->value.constant));
}

void cgkmdes_PrintOperEnterEntry(const irv7n_Oper_r* enter)
{
    if (irv7n_GetEnterAlign(enter) != 0) cgkmdes_Print("\t.align\t%u\n", irv7n_GetEnterAlign(enter));
    list_Unit_r* list = irv7n_GetOperLabelsList(enter);
    if (list == nullptr) return;
    for (list_Unit_r* u = list_First(list); u != nullptr && u != list; u = u->next) {
        const irv7n_Label_r* label = (const irv7n_Label_r*)list_GetRef(u);
        if (irv7n_GetLabelKind(label) == IRV7N_LABEL_BLOCK) {
            char text[32];
            std::snprintf(text, sizeof text, ".L%d:", (int)irv7n_GetEnterBlockNum(enter) + cgkmdes_LabelBias);
            if ((int)irv7n_GetEnterBlockNum(enter) > cgkmdes_LastLabelNum)
                cgkmdes_LastLabelNum = (int)irv7n_GetEnterBlockNum(enter);
            cgkmdes_Puts(text);
            if (u->next != nullptr && u->next != list) cgkmdes_Putc('\n');
        } else {
            cgkmdes_Print("%s:", cgkmdes_GetSymbolName(irv7n_GetLabelSymbolEntry(label)));
        }
    }
}

// ---- Verbose comments ----------------------------------------------------------------------------
static void cgkmdes_PutTabs(int count)
{
    for (int i = count < 1 ? 1 : count; i > 0; i--)
        cgkmdes_Putc('\t');
}

void cgkmdes_PrintOperExtraInfo(const irv7n_Oper_r* oper)
{
    unsigned name = irv7n_GetOperName(oper);
    if (!cgkmdes_IsVerboseAsm() || name == N(ASM_GNU) || name == N(PROLOG) || oper->srcSeq == 0) return;
    int c = cgkmdes_PrintedSymbolsCounter;
    cgkmdes_PutTabs(name == N(NOP)      ? 7 - (c + 8) / 8
                    : name == N(RETURN) ? 7 - (c + 9) / 8
                    : name == N(ENTER)  ? 7 - c / 8
                                        : 7 - (c + 12) / 8);
    cgkmdes_Puts("! ");
    int start = cgkmdes_PrintedSymbolsCounter;
    const char* file = nullptr;
    unsigned line = irv7n_GetOperSrc(oper, &file);
    if (file != nullptr && line != 0) cgkmdes_Print("%s : %u", file, line);
    if (name == N(ENTER) || cgkmdes_InstrCount == CGKMDES_INSTR_COUNT_UNKNOWN) return;
    while (cgkmdes_PrintedSymbolsCounter - start < 20)
        cgkmdes_Putc(' ');
    cgkmdes_Print(" <%s+0x%x> ", cgkmdes_GetSymbolName(irv7n_GetIRSym(cgkmdes_CurIR)),
                  (unsigned)cgkmdes_InstrCount * 4);
}

void cgkmdes_PrintASMGNUIdentStart(const irv7n_Oper_r* oper)
{
    if (!cgkmdes_IsVerboseAsm()) return;
    const irv7n_AsmDescr_r* d = irv7n_GetOperAsmDescr(oper);
    cgkmdes_Puts("\t! asm begin");
    if (d != nullptr && d->asmLength != -1) cgkmdes_Print(", asm_length(%d)", d->asmLength);
    if (oper->srcSeq != 0) {
        cgkmdes_PutTabs(7 - (cgkmdes_PrintedSymbolsCounter + 4) / 8);
        const char* file = nullptr;
        unsigned line = irv7n_GetOperSrc(oper, &file);
        cgkmdes_Puts("  ");
        if (file != nullptr && line != 0) cgkmdes_Print("%s : %u", file, line);
    }
    cgkmdes_Putc('\n');
}

void cgkmdes_PrintASMGNUIdentFinish(const irv7n_Oper_r*)
{
    cgkmdes_VerboseCommentTab("asm end\n");
}

// ---- Call-frame directives -----------------------------------------------------------------------
void cgkmdes_PrintCFIStartProc() { cgkmdes_Puts("\t.cfi_startproc\n"); }
void cgkmdes_PrintCFIEndProc() { cgkmdes_Puts("\t.cfi_endproc\n"); }

void cgkmdes_PrintCFIPersonality(int sym, uint64_t encoding)
{
    cgkmdes_Print("\t.cfi_personality 0x%x, %s\n", (unsigned)encoding, cgkmdes_GetSymbolName(sym));
}

void cgkmdes_PrintCFILSDA(int sym, uint64_t encoding)
{
    cgkmdes_Print("\t.cfi_lsda 0x%x, %s\n", (unsigned)encoding, cgkmdes_GetSymbolName(sym));
}

void cgkmdes_PrintCFISave()
{
    cgkmdes_Puts("\t.cfi_window_save\n\t.cfi_register 15, 31\n\t.cfi_def_cfa_register 30\n");
}

static bool cgkmdes_IsCFI() { return scr_GetBoolOptionWithDefault("cfi", 0) != 0; }

// ---- Prologue and GOT ----------------------------------------------------------------------------
static void cgkmdes_sparc_PrintProlog(irv7n_Oper_r* oper)
{
    void* ir = cgkmdes_CurIR;
    int32_t local = irv7n_GetIRLayoutLocalSize(ir), real = irv7n_GetIRLayoutRealSize(ir);
    int32_t full = (int32_t)((uint32_t)local - (uint32_t)real);
    cgkmdes_VerboseCommentTab("Prologue start\n");
    cgkmdes_VerboseCommentTab("stack_local = %d (0x%x)\n", local, (unsigned)local);
    cgkmdes_VerboseCommentTab("stack_real = %d (0x%x)\n", real, (unsigned)real);
    cgkmdes_VerboseCommentTab("stack_full = %d (0x%x)\n", full, (unsigned)full);
    if (ui_IsWTagNeedProcessing("warning.frame_larger_than")) {
        long limit = scr_GetIntOptionWithDefault("frame_larger_than_size", 0);
        if ((int64_t)real - (int64_t)local > limit)
            irv7n_UserWarningByOperAndOptions(oper, "warning.frame_larger_than",
                                              "размер стека превышает %d байт"_koi8, (int)limit);
    }
    if (full >= -4096 && full <= 4095) {
        cgkmdes_Print("\tsave\t%%sp, %d, %%sp\n", full);
        cgkmdes_InstrCount++;
    } else {
        uint32_t bits = (uint32_t)full;
        cgkmdes_Print("\tsethi\t%d, %%g1\n", (int)(bits >> 10));
        cgkmdes_InstrCount++;
        if ((bits & 0x3FF) != 0) {
            cgkmdes_Print("\tor\t%%g1, %d, %%g1\n", (int)(bits & 0x3FF));
            cgkmdes_InstrCount++;
        }
#ifndef VYQ_FRIMO32
        cgkmdes_Puts("\tsllx\t%g1, 32, %g1\n\tsrax\t%g1, 32, %g1\n");
        cgkmdes_InstrCount += 2;
#endif
        cgkmdes_Puts("\tsave\t%sp, %g1, %sp\n");
        cgkmdes_InstrCount++;
    }
    if (cgkmdes_IsCFI()) cgkmdes_PrintCFISave();
    if (irv7n_IsIRGOTNeed(ir)) {
        cgkmdes_Print("\tsethi\t%%hi(_GLOBAL_OFFSET_TABLE_-4), %%l%d\n", 7);
        cgkmdes_Print("\tcall\t%s\n", CGKMDES_GETPC);
        cgkmdes_Print("\tadd\t%%l%d, %%lo(_GLOBAL_OFFSET_TABLE_+4), %%l%d\n", 7, 7);
        cgkmdes_InstrCount += 3;
        cgkmdes_sparc_IsGetGOTNeed = true;
    }
    cgkmdes_VerboseCommentTab("Prologue finish\n");
}

void cgkmdes_sparc_PrintGOTProc()
{
    if (!cgkmdes_sparc_IsGetGOTNeed) return;
    cgkmdes_sparc_IsGetGOTNeed = false; // printed once per file
    cgkmdes_VerboseCommentLine();
    cgkmdes_VerboseCommentTab("PIC-mode code to obtain GOT\n");
    // Named directly: the writer's current section stays what it was.
    cgkmdes_Print(".text\n\t.align\t4\n%s:\n", CGKMDES_GETPC);
    if (cgkmdes_IsCFI()) cgkmdes_PrintCFIStartProc();
    cgkmdes_Print("\tretl\n\t add %%o%d, %%l%d, %%l%d\n", 7, 7, 7);
    if (cgkmdes_IsCFI()) cgkmdes_PrintCFIEndProc();
}

// ---- Inline assembly -----------------------------------------------------------------------------
bool cgkmdes_sparc_CheckGnuAsmModyfier(int modifier)
{
    return modifier == 0 || modifier == 'H' || modifier == 'L' || modifier == 'c' || modifier == 'n' ||
           modifier == 'r';
}

bool cgkmdes_CheckGnuAsmModyfier(int modifier, unsigned)
{
    return cgkmdes_sparc_CheckGnuAsmModyfier(modifier);
}

void cgkmdes_sparc_PrintGnuAsmOperand(irv7n_Oper_r*, const irv7n_Operand_r* operand, int modifier,
                                      unsigned src_seq)
{
    unsigned kind = irv7n_GetOperandType(operand);
    irv7n_Operand_r low;
    const irv7n_Operand_r* printed = operand;
    switch (modifier) {
    case 'H':
    case 'L':
        if (!((kind >= 1 && kind <= 5) || kind == 8)) {
            irv7n_UserErrorNoExitBySrcSeq(src_seq, "модификатор '%c' допустимо использовать только для регистров"_koi8, modifier);
            return;
        }
        if ((operand->value.reg.regNum & 1) != 0) {
            irv7n_UserErrorNoExitBySrcSeq(src_seq, "модификатор '%c' требует чётного номера регистра"_koi8, modifier);
            return;
        }
        if (modifier == 'L') {
            // The low word of the pair: a copy, so the operation's own operand stays untouched.
            low = *operand;
            low.value.reg.regNum++;
            printed = &low;
        }
        break;
    case 'c':
    case 'n':
        if (kind < IRV7N_OPND_CONST || kind > IRV7N_OPND_CONST_LAST) {
            irv7n_UserErrorNoExitBySrcSeq(src_seq, ui_Text("operand modifier '%c' should only be used for constants",
                                                           "модификатор операнда '%c' допустимо использовать только для констант"_koi8),
                                          modifier);
            return;
        }
        cgkmdes_sparc_IsLitN = modifier == 'n';
        break;
    case 'r':
        if (kind == IRV7N_OPND_CONST && const_GetInt32(operand->value.constant) == 0) {
            cgkmdes_Puts("%g0");
            return;
        }
        break;
    case 0: break;
    default: VYQ_ICE("unknown inline-assembly modifier");
    }
    cgkmdes_sparc_IsOperandFromAsm = true;
    cgkmdes_sparc_PrintOperand(printed);
    cgkmdes_sparc_IsOperandFromAsm = false;
    cgkmdes_sparc_IsLitN = false;
}

void cgkmdes_PrintGnuAsmOperand(fss_Outut_r* channel, irv7n_Oper_r* context, irv7n_Operand_r* operand,
                                int modifier, unsigned src_seq)
{
    cgkmdes_PushOutput(channel);
    cgkmdes_sparc_PrintGnuAsmOperand(context, operand, modifier, src_seq);
    cgkmdes_PopOutput();
}

static bool cgkmdes_IsAsmModifier(int c, unsigned src_seq) { return cgkmdes_CheckGnuAsmModyfier(c, src_seq); }

static void cgkmdes_PrintAsmGnu(irv7n_Oper_r* oper)
{
    irv7n_AsmDescr_r* d = irv7n_GetOperAsmDescr(oper);
    VYQ_CHECK(d != nullptr, "inline assembly without descriptor");
    cgkmdes_PrintASMGNUIdentStart(oper);
    irv7n_OutputAsmDescr(cgkmdes_GetOutput(), d, oper, cgkmdes_CurIR, cgkmdes_IsAsmModifier,
                         cgkmdes_PrintGnuAsmOperand);
    cgkmdes_PrintASMGNUIdentFinish(oper);
    if (cgkmdes_InstrCount == CGKMDES_INSTR_COUNT_UNKNOWN) return;
    if (d->asmLength < 0)
        cgkmdes_InstrCount = CGKMDES_INSTR_COUNT_UNKNOWN;
    else
        cgkmdes_InstrCount += d->asmLength;
}

// ---- Operations ----------------------------------------------------------------------------------
static const char* const cgkmdes_BranchNames[] = {
    nullptr, "ba", "be",  "bne", "bl",  "bul", "ble", "bule", "bg",   "bug",  "bge",
    "buge",  "bcs", "bleu", "bgu", "bcc", "bu",  "bo",  "blg",  "bue", "bneg", "bpos"};

static void cgkmdes_PrintBranch(const irv7n_Oper_r* oper)
{
    const irv7n_Operand_r* target = irv7n_GetOperArg(oper, 1);
    VYQ_CHECK(target != nullptr, "branch without a target");
    if (cgkmdes_IsRegKind(irv7n_GetOperandType(target))) {
        cgkmdes_Puts("\tjmp\t");
        cgkmdes_sparc_PrintOperand(target);
        return;
    }
    uint32_t second = irv7n_GetOperSecondWord(oper);
    unsigned cond = (second >> 25) & 31;
    VYQ_CHECK(cond >= 1 && cond <= 21, "unknown branch condition");
    cgkmdes_Print("\t%s%s%s\t", (second >> 22) & 1 ? "f" : "", cgkmdes_BranchNames[cond],
                  irv7n_IsOperAnnul(oper) ? ",a" : "");
    if (irv7n_IsOperGuarded(oper) && ((second >> 21) & 1) == 0) {
        cgkmdes_PrintArg(oper, irv7n_GetOperPredctPos(oper));
        cgkmdes_Puts(", ");
    }
    cgkmdes_PrintOperandEnterUsage(target);
}

static void cgkmdes_PrintAddress(const irv7n_Oper_r* oper, unsigned space)
{
    cgkmdes_PrintArg(oper, 1);
    cgkmdes_Puts(" + ");
    cgkmdes_PrintArg(oper, 2);
    cgkmdes_Putc(']');
    if (space == 1) cgkmdes_Print("0x%x", irv7n_GetOperAddrSpace(oper));
    if (space == 2) cgkmdes_Puts("%asi");
}

static bool cgkmdes_IsFloatRegOperand(const irv7n_Operand_r* a)
{
    unsigned kind = a != nullptr ? irv7n_GetOperandType(a) : 0;
    return kind == IRV7N_OPND_FLOAT || kind == IRV7N_OPND_VIRT_FLOAT;
}

static const char* cgkmdes_GetMnemonic(const irv7n_Oper_r* oper)
{
    unsigned name = irv7n_GetOperName(oper);
    const char* m;
    if (name == N(CFs) || name == N(CFd) || name == N(CPFs)) {
        uint32_t second = irv7n_GetOperSecondWord(oper);
        m = mdes_sparc_GetCombOperStrName(second >> 21, (second >> 10) & 0x7FF);
    } else if (name == N(LDD) && cgkmdes_IsFloatRegOperand(oper->resultsList)) {
        m = mdes_GetOperMnemonic(N(FLDD));
    } else if (name == N(STD) && cgkmdes_IsFloatRegOperand(irv7n_GetOperArg(oper, 3))) {
        m = mdes_GetOperMnemonic(N(FSTD));
    } else {
        m = mdes_GetOperMnemonic(name);
    }
    VYQ_CHECK(m != nullptr, "operation without a mnemonic");
    return m;
}

void cgkmdes_sparc_PrintOper(irv7n_Oper_r* oper)
{
    cgkmdes_CurOper = oper;
    unsigned name = irv7n_GetOperName(oper);
    VYQ_CHECK(name < IRV7N_OP_COUNT, "operation name out of range");
    cgkmdes_Form_t form = cgkmdes_FormTable.form[name];
    if (form == CGKMDES_FORM_NONE) VYQ_ICE("operation without a printed form");
    bool own = form == CGKMDES_FORM_ENTER || form == CGKMDES_FORM_PROLOG || form == CGKMDES_FORM_ASM;
    const char* prefix = irv7n_IsOperInDelaySlot(oper) ? " " : "";
    const char* m = own || form == CGKMDES_FORM_BRANCH || form == CGKMDES_FORM_RETURN ||
                            form == CGKMDES_FORM_LEAF_RETURN
                        ? nullptr
                        : cgkmdes_GetMnemonic(oper);
    switch (form) {
    case CGKMDES_FORM_NOP: cgkmdes_Print("\t%s%s", prefix, m); break;
    case CGKMDES_FORM_GENERIC:
        cgkmdes_Print("\t%s%s\t", prefix, m);
        for (const irv7n_Operand_r* a = oper->argsList; a != nullptr; a = a->next) {
            cgkmdes_sparc_PrintOperand(a);
            cgkmdes_Puts(", ");
        }
        cgkmdes_PrintRes(oper);
        break;
    case CGKMDES_FORM_CMOV:
        cgkmdes_Print("\t%s%s\t", prefix, m);
        cgkmdes_PrintArg(oper, irv7n_GetOperPredctPos(oper));
        cgkmdes_Puts(", ");
        cgkmdes_PrintArg(oper, 1);
        cgkmdes_Puts(", ");
        cgkmdes_PrintRes(oper);
        break;
    case CGKMDES_FORM_CARRY:
    case CGKMDES_FORM_PDIST:
        cgkmdes_Print("\t%s%s\t", prefix, m);
        cgkmdes_PrintArg(oper, 1);
        cgkmdes_Puts(", ");
        cgkmdes_PrintArg(oper, 2);
        cgkmdes_Puts(", ");
        cgkmdes_PrintRes(oper);
        break;
    case CGKMDES_FORM_CMP: {
        cgkmdes_Print("\t%s%s\t", prefix, m);
        const mdes_OperNameAttr_r& row = mdes_sparc_OperNameAttrTable[name];
        VYQ_CHECK(row.floatDescr < MDES_FLOAT_DESCRS, "float description out of range");
        if ((mdes_OperFloatOperandsDescr[row.floatDescr] & 2) != 0) {
            cgkmdes_PrintRes(oper);
            cgkmdes_Puts(", ");
        }
        cgkmdes_PrintArg(oper, 1);
        cgkmdes_Puts(", ");
        cgkmdes_PrintArg(oper, 2);
        break;
    }
    case CGKMDES_FORM_LOAD:
        cgkmdes_Print("\t%s%s\t[", prefix, m);
        cgkmdes_PrintAddress(oper, cgkmdes_FormTable.space[name]);
        cgkmdes_Puts(", ");
        cgkmdes_PrintRes(oper);
        break;
    case CGKMDES_FORM_STORE:
        cgkmdes_Print("\t%s%s\t", prefix, m);
        cgkmdes_PrintArg(oper, 3);
        cgkmdes_Puts(", [");
        cgkmdes_PrintAddress(oper, cgkmdes_FormTable.space[name]);
        break;
    case CGKMDES_FORM_PREFETCH: {
        cgkmdes_Print("\t%s%s\t[", prefix, m);
        cgkmdes_PrintAddress(oper, 0);
        const irv7n_Operand_r* mode = irv7n_GetOperArg(oper, 3);
        VYQ_CHECK(mode != nullptr && irv7n_GetOperandType(mode) == IRV7N_OPND_CONST,
                  "prefetch without a mode constant");
        const char* text = mdes_sparc_GetOperPrefetchModeStrByVal(const_GetInt32(mode->value.constant));
        VYQ_CHECK(text != nullptr, "unknown prefetch mode");
        cgkmdes_Print(", %s", text);
        break;
    }
    case CGKMDES_FORM_RESULT:
        cgkmdes_Print("\t%s%s\t", prefix, m);
        cgkmdes_PrintRes(oper);
        break;
    case CGKMDES_FORM_BRANCH: cgkmdes_PrintBranch(oper); break;
    case CGKMDES_FORM_CALL: {
        cgkmdes_Print("\t%s\t", m);
        const irv7n_Operand_r* target = irv7n_GetOperArg(oper, 1);
        VYQ_CHECK(target != nullptr, "call without a target");
        if (name != N(UNIMP) && irv7n_GetOperandType(target) == IRV7N_OPND_LIT_ADDR)
            cgkmdes_PrintSymAddend(target);
        else
            cgkmdes_sparc_PrintOperand(target);
        break;
    }
    case CGKMDES_FORM_RETURN: cgkmdes_Print("\treturn\t%%i%d+8", 7); break;
    case CGKMDES_FORM_LEAF_RETURN: cgkmdes_Puts("\tretl"); break;
    case CGKMDES_FORM_ENTER: cgkmdes_PrintOperEnterEntry(oper); break;
    case CGKMDES_FORM_PROLOG: cgkmdes_sparc_PrintProlog(oper); break;
    case CGKMDES_FORM_ASM: cgkmdes_PrintAsmGnu(oper); break;
    case CGKMDES_FORM_NONE: break;
    }
    cgkmdes_PrintOperExtraInfo(oper);
    cgkmdes_Putc('\n');
    if (own && cgkmdes_InstrCount != CGKMDES_INSTR_COUNT_UNKNOWN) cgkmdes_InstrCount--;
    if (cgkmdes_InstrCount != CGKMDES_INSTR_COUNT_UNKNOWN) cgkmdes_InstrCount++;
    cgkmdes_CurOper = nullptr;
}

void cgkmdes_PrintOper(irv7n_Oper_r* oper)
{
    unsigned name = irv7n_GetOperName(oper);
    if (irv7n_IsOperNameIn(name, N(CALL), N(IINVOKEDq)) && irv7n_HasOperCallError(oper)) {
        irv7n_UserErrorNoExitBySrcSeq(oper->srcSeq, "%s", irv7n_GetOperCallErrorText(oper));
        return;
    }
    if (scr_GetBoolOptionWithDefault("async_unwind", 0) != 0) {
        for (const irv7n_Operand_r* r = oper->resultsList; r != nullptr; r = r->next)
            if (irv7n_GetOperandType(r) == IRV7N_OPND_IN_LOCAL &&
                (r->value.reg.regNum == 6 || r->value.reg.regNum == 7) ) {
                irv7n_UserErrorNoExitBySrcSeq(oper->srcSeq, "операция записи в %%i6 или %%i7"_koi8);
                return;
            }
    }
    cgkmdes_PrintedSymbolsCounter = 0;
    cgkmdes_sparc_PrintOper(oper);
}

void cgkmdes_stub_PrintWI(const irv7n_WI_r* wi)
{
    if (wi->oper != nullptr) cgkmdes_PrintOper(wi->oper);
}
