// The operation printer: the exact lines of each form in this build, operands of every kind,
// block labels, the prologue's frame sizes and GOT code, the verbose offsets, inline-assembly
// modifiers, refused operations, and procedures with their directives and exception tables.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/cgkmdes_oper_test.h"

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_lsda.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_srcpos.h"
#include "irv7n/irv7n_tempattr.h"
#include "target/cgv7nopt_phases.h"
#include "target/cgkmdes.h"

namespace {

#define N(x) IRV7N_OP_##x
#ifdef VYQ_FRIMO32
constexpr unsigned kLDW = N(LDGDW), kLDD = N(LDGDD), kSTW = N(STGDW), kSTD = N(STGDD);
const char* const kLdxText = "ldd"; // frimo's 64-bit load into integer registers is a pair load
const char* const kStxText = "std";
#else
constexpr unsigned kLDW = N(LDW), kLDD = N(LDD), kSTW = N(STW), kSTD = N(STD);
const char* const kLdxText = "ldx";
const char* const kStxText = "stx";
#endif

class CgkmdesOperTest : public CgkmdesOperFixture {};

TEST_F(CgkmdesOperTest, EachFormPrintsItsLine)
{
    int g = symtab_CreateSymObj("g", symtab_SecUNDEF, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT, 0, 0);
    irv7n_Operand_r icc = CC(0), fcc1 = CC(3);
    struct Case {
        const char* what;
        std::function<irv7n_Oper_r*()> make;
        std::string line;
    };
    const Case cases[] = {
        {"nop", [&] { return Op(N(NOP), {}); }, "\tnop"},
        {"generic", [&] { return Op(N(ADDs), {O(1), Int(5, 4)}, {O(2)}); }, "\tadd\t%o1, 5, %o2"},
        {"delay slot",
         [&] {
             irv7n_Oper_r* o = Op(N(ADDs), {O(1), Int(5, 4)}, {O(2)});
             irv7n_SetOperInDelaySlot(o, true);
             return o;
         },
         "\t add\t%o1, 5, %o2"},
        {"hi part", [&] { return Op(N(SETHI), {Addr(g, 8, 16)}, {G(1)}); }, "\tsethi\t%hi(g + 8), %g1"},
        {"lo part", [&] { return Op(N(ORs), {G(1), Addr(g, 0, 17)}, {G(1)}); }, "\tor\t%g1, %lo(g), %g1"},
        {"virtual registers", [&] { return Op(N(FADDs), {Reg(2, 4, 4), Reg(2, 4, 5)}, {Reg(2, 4, 6)}); },
         "\tfadds\t%vf4, %vf5, %vf6"},
        {"negative 32-bit constant", [&] { return Op(N(SUBs), {Reg(1, 4, 3), Int(0xFFFFFFFF, 4)}, {O(0)}); },
         "\tsub\t%vi3, -1, %o0"},
        {"conditional move", [&] { return Op(N(MOVNEs), {O(1)}, {O(2)}, &icc); }, "\tmovne\t%icc, %o1, %o2"},
        {"carry", [&] { return Op(N(SUBXs), {O(1), O(2), CC(0)}, {O(4)}); }, "\tsubx\t%o1, %o2, %o4"},
        {"integer compare", [&] { return Op(N(CMPs), {O(1), Int(3, 4)}, {CC(0)}); }, "\tcmp\t%o1, 3"},
        {"floating compare", [&] { return Op(N(FCMPd), {F(2), F(4)}, {fcc1}); }, "\tfcmpd\t%fcc1, %f2, %f4"},
        {"load", [&] { return Op(kLDW, {O(1), Int(4, 4)}, {O(2)}); }, "\tld\t[%o1 + 4], %o2"},
        {"pair load into integer", [&] { return Op(kLDD, {O(1), Int(8, 4)}, {O(2)}); },
         std::string("\t") + kLdxText + "\t[%o1 + 8], %o2"},
        {"pair load into float", [&] { return Op(kLDD, {O(1), Int(8, 4)}, {F(2)}); }, "\tldd\t[%o1 + 8], %f2"},
        {"store", [&] { return Op(kSTW, {O(1), Int(4, 4), O(2)}); }, "\tst\t%o2, [%o1 + 4]"},
        {"pair store from integer", [&] { return Op(kSTD, {I(6), Int(-8, 4), O(2)}); },
         std::string("\t") + kStxText + "\t%o2, [%fp + -8]"},
        {"pair store from float", [&] { return Op(kSTD, {I(6), Int(-8, 4), F(2)}); }, "\tstd\t%f2, [%fp + -8]"},
        {"immediate address space",
         [&] {
             irv7n_Oper_r* o = Op(N(LDSBA), {O(1), G(0)}, {O(2)});
             irv7n_SetOperAddrSpace(o, 0x80);
             return o;
         },
         "\tldsba\t[%o1 + %g0]0x80, %o2"},
        {"address space in %asi", [&] { return Op(N(STBAA), {O(1), Int(0, 4), O(2)}); },
         "\tstba\t%o2, [%o1 + 0]%asi"},
        {"prefetch", [&] { return Op(N(PREFETCH), {O(1), Int(0, 4), Int(3, 4)}); },
         "\tprefetch\t[%o1 + 0], #one_write"},
        {"result only", [&] { return Op(N(ZERO), {}, {F(0)}); }, "\tfzero\t%f0"},
        {"combined",
         [&] {
             irv7n_Oper_r* o = Op(N(CFs), {F(1, 4), F(2, 4), F(3, 4)}, {F(4, 4)});
             irv7n_SetOperSecondWord(o, N(FMULs) << 21 | N(FADDs) << 10);
             return o;
         },
         "\tfmadds\t%f1, %f2, %f3, %f4"},
        {"branch always", [&] { return Branch(N(BRANCH), 3, 1); }, "\tba\t.L3"},
        {"branch annulled, prefix ignored",
         [&] {
             irv7n_Oper_r* b = Branch(N(BRANCH), 3, 2);
             irv7n_SetOperAnnul(b, true);
             irv7n_SetOperInDelaySlot(b, true);
             return b;
         },
         "\tbe,a\t.L3"},
        {"branch on %xcc", [&] { irv7n_Operand_r x = CC(1); return Branch(N(BRANCH), 4, 14, &x); },
         "\tbgu\t%xcc, .L4"},
        {"branch on floating condition",
         [&] {
             irv7n_Oper_r* b = Branch(N(BRANCH), 5, 19, &fcc1);
             irv7n_SetOperSecondWord(b, 19u << 25 | 1u << 22);
             return b;
         },
         "\tfbue\t%fcc1, .L5"},
        {"condition-code argument left out",
         [&] {
             irv7n_Oper_r* b = Branch(N(BRANCH), 5, 21, &icc);
             irv7n_SetOperSecondWord(b, 21u << 25 | 1u << 21);
             return b;
         },
         "\tbpos\t.L5"},
        {"jump through a register", [&] { return Op(N(BRANCH), {G(1)}); }, "\tjmp\t%g1"},
        {"call", [&] { return Op(N(CALL), {Addr(g, 4)}); }, "\tcall\tg + 4"},
        {"indirect call", [&] { return Op(N(CALL), {G(1)}); }, "\tcall\t%g1"},
        {"return, prefix ignored",
         [&] {
             irv7n_Oper_r* r = Op(N(RETURN), {});
             irv7n_SetOperInDelaySlot(r, true);
             return r;
         },
         "\treturn\t%i7+8"},
        {"leaf return", [&] { return Op(N(LEAF_RETURN), {}); }, "\tretl"},
    };
    std::string all = ".L3:\n.L4:\n.L5:\n";
    for (const Case& c : cases) {
        std::string text = PrintOne(c.make());
        EXPECT_EQ(text, c.line + "\n") << c.what;
        // Virtual registers never reach the assembler; a nop keeps branches out of delay slots.
        if (text.find("%v") == std::string::npos) all += text + "\tnop\n";
    }
    EXPECT_EQ(cgkmdes_InstrCount, (int)(sizeof cases / sizeof cases[0]));
    EXPECT_EQ(cgkmdes_LastLabelNum, 5);
    if (!HasAssembler()) GTEST_SKIP() << "no SPARC assembler";
    std::string errors;
    EXPECT_EQ(Assemble(all, &errors), 0) << errors;
    EXPECT_EQ(errors, "");
}

TEST_F(CgkmdesOperTest, AddressPartsAndWideConstantsPerBuild)
{
    int g = symtab_CreateSymObj("g", symtab_SecUNDEF, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT, 0, 0);
    if (kFrimo32) {
        EXPECT_DEATH(PrintOne(Op(N(SETHI), {Addr(g, 0, 18)}, {G(1)})), "64-bit address part in frimo");
        return;
    }
    EXPECT_EQ(PrintOne(Op(N(SETHI), {Addr(g, 0, 18)}, {G(1)})), "\tsethi\t%hh(g), %g1\n");
    EXPECT_EQ(PrintOne(Op(N(ORd), {G(1), Addr(g, -4, 19)}, {G(1)})), "\tor\t%g1, %hm(g + -4), %g1\n");
    EXPECT_EQ(PrintOne(Op(N(ORd), {G(1), Addr(g, 0, 20)}, {G(1)})), "\tor\t%g1, %lm(g), %g1\n");
    EXPECT_EQ(PrintOne(Op(N(ADDd), {G(1), Int(1ll << 32)}, {G(2)})), "\tadd\t%g1, 4294967296, %g2\n");
}

TEST_F(CgkmdesOperTest, UnprintableOperationsAreInternalErrors)
{
    EXPECT_DEATH(PrintOne(Op(N(MERGEs), {O(1), O(2)}, {O(3)})), "operation without a printed form");
    EXPECT_DEATH(PrintOne(Branch(N(BRANCH), 1, 22)), "unknown branch condition");
    EXPECT_DEATH(PrintOne(Branch(N(BRANCH), 1, 0)), "unknown branch condition");
    EXPECT_DEATH(PrintOne(Op(N(ADDs), {Reg(IRV7N_OPND_PREFETCH, 4, 0), O(1)}, {O(2)})),
                 "operand kind without a printed form");
}

TEST_F(CgkmdesOperTest, BlockEntriesPrintTheirLabels)
{
    int sc = symtab_CreateSymLabel(".LSC.9");
    irv7n_Oper_r* e = Op(N(ENTER), {});
    irv7n_AddLabelToENTER(e, IRV7N_LABEL_BLOCK);
    irv7n_AddSymbolToENTER(e, IRV7N_LABEL_SWITCH_CASE, sc); // first in the list
    irv7n_SetEnterBlockNum(e, 6);
    cgkmdes_LabelBias = 10;
    EXPECT_EQ(PrintOne(e), ".LSC.9:.L16:\n");
    irv7n_Oper_r* aligned = Op(N(ENTER), {});
    irv7n_AddSymbolToENTER(aligned, IRV7N_LABEL_SWITCH_CASE, sc);
    irv7n_AddLabelToENTER(aligned, IRV7N_LABEL_BLOCK);
    irv7n_SetEnterBlockNum(aligned, 2);
    irv7n_SetEnterAlign(aligned, 16);
    EXPECT_EQ(PrintOne(aligned), "\t.align\t16\n.L12:\n.LSC.9:\n");
    EXPECT_EQ(cgkmdes_InstrCount, 0); // entries are no instructions
    EXPECT_EQ(cgkmdes_LastLabelNum, 6);
}

TEST_F(CgkmdesOperTest, PrologueFrames)
{
    struct Case {
        int32_t local, real;
        bool got;
        std::string text;
        int count;
    };
    const std::string got = "\tsethi\t%hi(_GLOBAL_OFFSET_TABLE_-4), %l7\n\tcall\t.LLGETPC0\n"
                            "\tadd\t%l7, %lo(_GLOBAL_OFFSET_TABLE_+4), %l7\n";
    const std::string ext = kFrimo32 ? "" : "\tsllx\t%g1, 32, %g1\n\tsrax\t%g1, 32, %g1\n";
    const int ext_count = kFrimo32 ? 0 : 2;
    const Case cases[] = {
        {-176, 0, false, "\tsave\t%sp, -176, %sp\n", 1},
        {-4096, 0, false, "\tsave\t%sp, -4096, %sp\n", 1},
        {-4097, 0, false, "\tsethi\t4194299, %g1\n\tor\t%g1, 1023, %g1\n" + ext + "\tsave\t%sp, %g1, %sp\n",
         3 + ext_count},
        // -5000 is 0xffffec78: the high 22 bits 4194299, the low 10 bits 120.
        {-5000, 0, false, "\tsethi\t4194299, %g1\n\tor\t%g1, 120, %g1\n" + ext + "\tsave\t%sp, %g1, %sp\n",
         3 + ext_count},
        // -8192 has no low bits: no or.
        {-8000, 192, false, "\tsethi\t4194296, %g1\n" + ext + "\tsave\t%sp, %g1, %sp\n", 2 + ext_count},
        {-192, 0, true, "\tsave\t%sp, -192, %sp\n" + got, 4},
    };
    std::string all;
    for (const Case& c : cases) {
        irv7n_SetIRLayoutStackSizes(ir_, c.local, c.real);
        irv7n_SetIRGOTNeed(ir_, c.got);
        cgkmdes_InstrCount = 0;
        std::string text = PrintOne(Op(N(PROLOG), {}));
        EXPECT_EQ(text, c.text + "\n") << c.local;
        EXPECT_EQ(cgkmdes_InstrCount, c.count) << c.local;
        all += text;
    }
    EXPECT_TRUE(cgkmdes_sparc_IsGetGOTNeed);
    scr_SetBoolOption("cfi", 1);
    irv7n_SetIRGOTNeed(ir_, false);
    irv7n_SetIRLayoutStackSizes(ir_, -176, 0);
    EXPECT_EQ(PrintOne(Op(N(PROLOG), {})),
              "\tsave\t%sp, -176, %sp\n\t.cfi_window_save\n\t.cfi_register 15, 31\n"
              "\t.cfi_def_cfa_register 30\n\n");
    cgkmdes_sparc_PrintGOTProc();
    EXPECT_EQ(Take(), ".text\n\t.align\t4\n.LLGETPC0:\n\t.cfi_startproc\n\tretl\n\t add %o7, %l7, %l7\n"
                      "\t.cfi_endproc\n");
    cgkmdes_sparc_PrintGOTProc(); // once per file
    EXPECT_EQ(Take(), "");
    if (!HasAssembler()) GTEST_SKIP() << "no SPARC assembler";
    std::string errors;
    all += ".LLGETPC0:\n\tretl\n\t add %o7, %l7, %l7\n";
    EXPECT_EQ(Assemble(all, &errors), 0) << errors;
    EXPECT_EQ(errors, "");
}

TEST_F(CgkmdesOperTest, LargeFrameWarning)
{
    ui_SetWTagState("warning.frame_larger_than", UI_WTAG_WARNING);
    scr_SetIntOption("frame_larger_than_size", 4000);
    irv7n_SetIRLayoutStackSizes(ir_, -4000, 0);
    testing::internal::CaptureStderr();
    PrintOne(Op(N(PROLOG), {}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    irv7n_SetIRLayoutStackSizes(ir_, -4001, 0);
    testing::internal::CaptureStderr();
    PrintOne(Op(N(PROLOG), {}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("4000"), std::string::npos);
}

unsigned TestSrc(unsigned seq, const char** file, int* sys)
{
    if (file != nullptr) *file = "a.c";
    if (sys != nullptr) *sys = 0;
    return seq;
}

TEST_F(CgkmdesOperTest, VerboseCommentsNameTheOffset)
{
    vusko_BoolOptions[VUSKO_BOOL_OPTION_VERBOSE_ASM] = 1;
    irv7n_SetConvSeqFunc(TestSrc);
    cgkmdes_InstrCount = 3;
    irv7n_Oper_r* add = Op(N(ADDs), {O(1), Int(5, 4)}, {O(2)});
    add->srcSeq = 12;
    // 16 characters: 7 - (16 + 12) / 8 = 4 tabs; "a.c : 12" padded to 20 characters.
    EXPECT_EQ(PrintOne(add), "\tadd\t%o1, 5, %o2\t\t\t\t! a.c : 12             <f+0xc> \n");
    irv7n_Oper_r* nop = Op(N(NOP), {});
    EXPECT_EQ(PrintOne(nop), "\tnop\n"); // no source position, no comment

    irv7n_AsmOperandDescr_t ops[1];
    std::memset(ops, 0, sizeof ops);
    ops[0].operand = O(3);
    ops[0].flags = IRV7N_ASM_OPND_ARG;
    irv7n_AsmDescr_r* d = irv7n_CreateAsmDescr(ir_, 2, 0, 13, "tst %0", 0, ops, 1, nullptr, 0, 0, 0, -1);
    irv7n_Oper_r* as = Op(N(ASM_GNU), {});
    irv7n_SetOperAsmDescr(as, d);
    as->srcSeq = 13;
    EXPECT_EQ(PrintOne(as), "\t! asm begin\t\t\t\t\t  a.c : 13\ntst %o3\n\t! asm end\n\n");
    EXPECT_EQ(cgkmdes_InstrCount, CGKMDES_INSTR_COUNT_UNKNOWN);
    EXPECT_EQ(PrintOne(add), "\tadd\t%o1, 5, %o2\t\t\t\t! a.c : 12\n"); // offsets unknown from here on
    irv7n_SetConvSeqFunc(nullptr);
}

TEST_F(CgkmdesOperTest, InlineAssemblyOperandModifiers)
{
    int g = symtab_CreateSymObj("g", symtab_SecUNDEF, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT, 0, 0);
    struct Case {
        irv7n_Operand_r operand;
        int modifier;
        const char* text; // null: a user error
    };
    irv7n_Operand_r mem = O(2);
    irv7n_SetOperandMemory(&mem, true);
    const Case cases[] = {
        {O(2), 'L', "%o3"},   {O(2), 'H', "%o2"},  {O(3), 'L', nullptr}, {O(3), 'H', nullptr},
        {Int(4), 'L', nullptr}, {O(1), 'c', nullptr}, {Int(5), 'n', "-5"},  {Int(5), 'c', "5"},
        {Addr(g, 4), 'n', "-g + 4"}, {Int(0), 'r', "%g0"}, {Int(7), 'r', "7"}, {O(4), 'r', "%o4"},
        {mem, 0, "[%o2]"},    {mem, 'L', "[%o3]"}, {Int(-3), 0, "-3"},
    };
    for (const Case& c : cases) {
        ui_HasNonFatalError = false;
        testing::internal::CaptureStderr();
        cgkmdes_sparc_PrintGnuAsmOperand(nullptr, &c.operand, c.modifier, 0);
        std::string err = testing::internal::GetCapturedStderr();
        if (c.text == nullptr) {
            EXPECT_TRUE(ui_HasNonFatalError) << (char)c.modifier;
            EXPECT_EQ(Take(), "") << (char)c.modifier;
            EXPECT_FALSE(err.empty());
        } else {
            EXPECT_FALSE(ui_HasNonFatalError) << c.text;
            EXPECT_EQ(Take(), c.text);
        }
        EXPECT_FALSE(cgkmdes_sparc_IsLitN);
        EXPECT_FALSE(cgkmdes_sparc_IsOperandFromAsm);
    }
    ui_HasNonFatalError = false;
    for (int m : {0, (int)'H', (int)'L', (int)'c', (int)'n', (int)'r'})
        EXPECT_TRUE(cgkmdes_CheckGnuAsmModyfier(m, 0)) << m;
    for (int m : {(int)'a', (int)'h', (int)'l', (int)'P'})
        EXPECT_FALSE(cgkmdes_CheckGnuAsmModyfier(m, 0)) << m;
    EXPECT_DEATH(cgkmdes_sparc_PrintGnuAsmOperand(nullptr, &cases[0].operand, 'P', 0),
                 "unknown inline-assembly modifier");
}

TEST_F(CgkmdesOperTest, RefusedOperationsPrintNothing)
{
    int g = symtab_CreateSymObj("g", symtab_SecUNDEF, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT, 0, 0);
    irv7n_Oper_r* call = Op(N(CALL), {Addr(g)});
    irv7n_SetOperCallAttrError(call, "g", "call to g is refused");
    testing::internal::CaptureStderr();
    EXPECT_EQ(PrintOne(call), "");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is refused"), std::string::npos) << err;
    EXPECT_TRUE(ui_HasNonFatalError);
    ui_HasNonFatalError = false;

    irv7n_Oper_r* fp = Op(N(ADDs), {I(6), Int(8, 4)}, {I(6)});
    EXPECT_EQ(PrintOne(fp), "\tadd\t%fp, 8, %fp\n");
    scr_SetBoolOption("async_unwind", 1);
    for (int n : {6, 7}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(PrintOne(Op(N(ADDs), {I(6), Int(8, 4)}, {I(n)})), "");
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
        EXPECT_TRUE(ui_HasNonFatalError);
        ui_HasNonFatalError = false;
    }
    EXPECT_EQ(PrintOne(Op(N(ADDs), {I(6), Int(8, 4)}, {I(5)})), "\tadd\t%fp, 8, %i5\n");
}

// ---- Procedures ----------------------------------------------------------------------------------
class CgkmdesProcTest : public CgkmdesOperFixture {
protected:
    void Append(void* ir, irv7n_Oper_r* oper) { irv7n_NewFakeWI(ir, oper); }
    irv7n_Oper_r* Enter(void* ir, unsigned block)
    {
        irv7n_Oper_r* e = Op(N(ENTER), {}, {}, nullptr, ir);
        irv7n_AddLabelToENTER(e, IRV7N_LABEL_BLOCK);
        irv7n_SetEnterBlockNum(e, block);
        return e;
    }
};

TEST_F(CgkmdesProcTest, DirectivesLabelsAndSizes)
{
    Append(ir_, Enter(ir_, 7));
    Append(ir_, Op(N(LEAF_RETURN), {}));
    Append(ir_, Op(N(NOP), {}));
    void* h = NewProc("h", 0);
    Append(h, Enter(h, 1));
    Append(h, Branch(N(BRANCH), 1, 1, nullptr, h));
    Append(h, Op(N(NOP), {}, {}, nullptr, h));
    cgkmdes_PrintProc(ir_, 0);
    EXPECT_EQ(Take(), "\t.text\n\t.global\tf\n\t.type\tf, #function\n\t.align\t4\nf:\n"
                      ".L7:\n\tretl\n\tnop\n\t.size\tf, .- f\n");
    cgkmdes_PrintProc(h, 0);
    // h's blocks follow f's: its block 1 prints as .L8; a symbol without alignment gets 32.
    EXPECT_EQ(Take(), "\t.global\th\n\t.type\th, #function\n\t.align\t32\nh:\n.L8:\n\tba\t.L8\n\tnop\n"
                      "\t.size\th, .- h\n");
    scr_SetBoolOption("cgkmdes_inhibit_size", 1);
    scr_SetBoolOption("cfi", 1);
    cgkmdes_PrintProc(h, 0);
    EXPECT_EQ(Take(), "\t.global\th\n\t.type\th, #function\n\t.align\t32\nh:\n\t.cfi_startproc\n.L9:\n"
                      "\tba\t.L9\n\tnop\n\t.cfi_endproc\n");
}

TEST_F(CgkmdesProcTest, ThunkWithAFrameIsWarnedAbout)
{
    Append(ir_, Op(N(LEAF_RETURN), {}));
    irv7n_SetIRThunk(ir_, true);
    irv7n_SetIRLayoutStackSizes(ir_, -176, 0);
    testing::internal::CaptureStderr();
    cgkmdes_PrintProc(ir_, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("internal inconsistency: thunk"),
              std::string::npos);
    EXPECT_NE(Take().find("\tretl\n"), std::string::npos);
    irv7n_SetIRLayoutStackSizes(ir_, 0, 0);
    testing::internal::CaptureStderr();
    cgkmdes_PrintProc(ir_, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The exception table refers to the landing-pad start label: it is defined with or without
// call-frame directives, and the personality and LSDA directives come only with them.
TEST_F(CgkmdesProcTest, LandingPadStartIsDefinedWheneverTheTableIsPrinted)
{
    irv7n_LSDA_r* lsda = (irv7n_LSDA_r*)irv7n_GetIRRec(ir_)->lsda;
    irv7n_LP_r* lp = irv7n_CreateLP(lsda);
    irv7n_AppendLPActionCleanup(lp);
    irv7n_CreateCSForInvoke(lsda, lp, symtab_CreateSymLabel(".Lb"), symtab_CreateSymLabel(".Le"));
    ASSERT_TRUE(irv7n_IsLSDANeedInCode(lsda));
    Append(ir_, Op(N(LEAF_RETURN), {}));
    std::string start = symtab_GetSymName(irv7n_GetLSDALPStart(lsda)) + std::string(":\n");
    for (bool cfi : {false, true}) {
        scr_SetBoolOption("cfi", cfi ? 1 : 0);
        cgkmdes_PrintProc(ir_, 0);
        std::string text = Take();
        size_t label = text.find("f:\n");
        ASSERT_NE(label, std::string::npos);
        EXPECT_EQ(text.find(start), label + 3 + (cfi ? std::strlen("\t.cfi_startproc\n") : 0)) << text;
        EXPECT_EQ(text.find(".cfi_personality") != std::string::npos, cfi);
        EXPECT_EQ(text.find(".cfi_lsda") != std::string::npos, cfi);
        EXPECT_NE(text.find(".gcc_except_table"), std::string::npos);
    }
}

} // namespace
