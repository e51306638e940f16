// A whole program printed from hand-built irv7n procedures and symbol-table data: the text is
// assembled through the driver, disassembled and its relocations and symbols read, linked through
// the driver with a C main kept as an assembly fixture and run under the SPARC emulator.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/cgkmdes_oper_test.h"

#include <sstream>

#include <gtest/gtest.h>

#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_tempattr.h"
#include "target/cgkmdes.h"
#include "target/cgv7nopt_phases.h"
#include "target/symtab_syms.h"
#include "vyq_build_config.h"

namespace {

#define N(x) IRV7N_OP_##x

class CgkmdesProgramTest : public CgkmdesOperFixture {
protected:
    void Put(void* ir, irv7n_Oper_r* oper, bool delay = false)
    {
        irv7n_SetOperInDelaySlot(oper, delay);
        irv7n_NewFakeWI(ir, oper);
    }
    irv7n_Oper_r* Enter(void* ir, unsigned block, unsigned align = 0)
    {
        irv7n_Oper_r* e = Op(N(ENTER), {}, {}, nullptr, ir);
        irv7n_AddLabelToENTER(e, IRV7N_LABEL_BLOCK);
        irv7n_SetEnterBlockNum(e, block);
        irv7n_SetEnterAlign(e, align);
        return e;
    }
    irv7n_Oper_r* In(void* ir, unsigned name, std::initializer_list<irv7n_Operand_r> args,
                     std::initializer_list<irv7n_Operand_r> res = {})
    {
        return Op(name, args, res, nullptr, ir);
    }
    static std::string Run(const std::string& cmd, int* status) { return target_RunCommand(cmd, status); }
    // How often `needle` occurs in `text`.
    static int Count(const std::string& text, const std::string& needle)
    {
        int n = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
            n++;
        return n;
    }
    // Every procedure and datum of the program.
    void BuildProgram()
    {
        // leaf_add(a, b): a leaf returning with retl, the sum made in its delay slot.
        void* l = NewProc("leaf_add");
        Put(l, Enter(l, 1));
        Put(l, In(l, N(LEAF_RETURN), {}));
        Put(l, In(l, N(ADDd), {O(0), O(1)}, {O(0)}), true);
        irs_order_.push_back(l);

        // sum_to(n): a loop with a conditional branch whose delay slot counts down.
        void* s = NewProc("sum_to");
        irv7n_Operand_r xcc = CC(1);
        Put(s, Enter(s, 1));
        Put(s, In(s, N(ADDd), {G(0), Int(0, 4)}, {O(1)}));
        Put(s, Enter(s, 2, 8));
        Put(s, In(s, N(ADDd), {O(1), O(0)}, {O(1)}));
        Put(s, In(s, N(CMPd), {O(0), Int(1, 4)}, {CC(1)}));
        Put(s, Branch(N(BRANCH), 2, 8, &xcc, s));
        Put(s, In(s, N(SUBd), {O(0), Int(1, 4)}, {O(0)}), true);
        Put(s, Enter(s, 3));
        Put(s, In(s, N(LEAF_RETURN), {}));
        Put(s, In(s, N(ADDd), {O(1), Int(0, 4)}, {O(0)}), true);
        irs_order_.push_back(s);

        // caller(a): a save prologue, a call of leaf_add, and return.
        void* c = NewProc("caller");
        irv7n_SetIRLayoutStackSizes(c, -176, 0);
        int leaf = irv7n_GetIRSym(l);
        Put(c, Enter(c, 1));
        Put(c, In(c, N(PROLOG), {}));
        Put(c, In(c, N(ADDd), {I(0), Int(0, 4)}, {O(0)}));
        Put(c, In(c, N(CALL), {Addr(leaf)}));
        Put(c, In(c, N(ADDd), {G(0), Int(5, 4)}, {O(1)}), true);
        Put(c, In(c, N(ADDd), {O(0), Int(1, 4)}, {I(0)}));
        Put(c, In(c, N(RETURN), {}));
        Put(c, In(c, N(NOP), {}), true);
        irs_order_.push_back(c);

        // big(a): a frame above 4 KB; a is stored at its far end and loaded back.
        void* b = NewProc("big");
        irv7n_SetIRLayoutStackSizes(b, -5008, 0);
        Put(b, Enter(b, 1));
        Put(b, In(b, N(PROLOG), {}));
        Put(b, In(b, N(STD), {I(6), Int(2047 - 5000, 4), I(0)}));
        Put(b, In(b, N(LDD), {I(6), Int(2047 - 5000, 4)}, {O(0)}));
        Put(b, In(b, N(ADDd), {O(0), O(0)}, {I(0)}));
        Put(b, In(b, N(RETURN), {}));
        Put(b, In(b, N(NOP), {}), true);
        irs_order_.push_back(b);

        // sel(i): a switch through a table of case labels in .rodata.
        void* w = NewProc("sel");
        int table = symtab_CreateSymObj("sel_table", symtab_SecRODATA, SYMTAB_LOCAL, SYMTAB_VIS_DEFAULT, 24, 8);
        Put(w, Enter(w, 1));
        Put(w, In(w, N(SHLd), {O(0), Int(3, 4)}, {O(0)}));
        Put(w, In(w, N(SETHI), {Addr(table, 0, 16)}, {G(1)}));
        Put(w, In(w, N(ORd), {G(1), Addr(table, 0, 17)}, {G(1)}));
        Put(w, In(w, N(LDD), {G(1), O(0)}, {G(1)}));
        Put(w, In(w, N(BRANCH), {G(1)}));
        Put(w, In(w, N(NOP), {}), true);
        for (int k = 0; k < 3; k++) {
            irv7n_Oper_r* e = Enter(w, 2 + k);
            int label = irv7n_AddLabelWithSymToENTER(e, IRV7N_LABEL_SWITCH_CASE);
            symtab_PutSymReloc(table, 8 * k, label, 0, 2);
            Put(w, e);
            Put(w, In(w, N(LEAF_RETURN), {}));
            Put(w, In(w, N(ADDd), {G(0), Int(100 * (k + 1), 4)}, {O(0)}), true);
        }
        irs_order_.push_back(w);

        // Data: a string, a literal with a quote, pointers to other symbols, .bss and common.
        const char text[] = "hello, world";
        int msg = symtab_CreateSymObj("msg", symtab_SecRODATA, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT, sizeof text, 1);
        symtab_PutSymArrayValue(msg, 0, text, sizeof text);
        const char lit_text[] = "lit \"q\"";
        int lit = symtab_CreateSymObj(".LC.1", symtab_SecRODATA, SYMTAB_LOCAL, SYMTAB_VIS_DEFAULT, sizeof lit_text, 1);
        symtab_PutSymArrayValue(lit, 0, lit_text, sizeof lit_text);
        int bss = symtab_CreateSymObj("counter_bss", symtab_SecBSS, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT, 8, 8);
        symtab_CreateSymObj("common_data", symtab_SecCOMMON, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT, 8, 8);
        int ptrs = symtab_CreateSymObj("ptrs", symtab_SecDATA, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT, 24, 8);
        symtab_PutSymReloc(ptrs, 0, bss, 0, 2);
        symtab_PutSymReloc(ptrs, 8, msg, 7, 2);
        symtab_PutSymReloc(ptrs, 16, lit, 0, 2);
    }
    std::vector<void*> irs_order_;
};

TEST_F(CgkmdesProgramTest, PrintedProgramAssemblesLinksAndRuns)
{
    if (kFrimo32) GTEST_SKIP() << "the program is a 64-bit one";
    const std::string vyq = VYQ_DEFAULT_HOME_DIR "/../../driver/vyq";
    if (!HasAssembler() || access("/usr/bin/qemu-sparc64", X_OK) != 0 ||
        access(vyq.c_str(), X_OK) != 0 || access(VYQ_DEFAULT_SYSROOT, R_OK) != 0)
        GTEST_SKIP() << "no SPARC tools or driver";
    scr_SetBoolOption("cgkmdes_omit_ident", 1);
    scr_SetStringOption("file_name_bug86035", "prog.c");
    BuildProgram();
    cgkmdes_StartFile(out_);
    for (void* ir : irs_order_)
        cgkmdes_PrintProc(ir, 0);
    cgkmdes_PrintGlobalData();
    cgkmdes_FinishFile();
    std::string text = Take();
    cgkmdes_InitAsmFile(out_); // the fixture finishes a file of its own

    char tmpl[] = "/tmp/vyqtest_prog_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string d = tmpl;
    std::ofstream(d + "/prog.s") << text;
    int status = 0;
    Run(vyq + " -m64 -mcpu=ultrasparc3 -c " + d + "/prog.s -o " + d + "/prog.o 2>&1", &status);
    ASSERT_EQ(status, 0) << text;

    std::string dis = Run("/usr/bin/sparc64-linux-gnu-objdump -d " + d + "/prog.o", &status);
    ASSERT_EQ(status, 0);
    // Instruction text as objdump prints it after the address and the encoding.
    const struct {
        const char* needle;
        int count;
    } instrs[] = {
        {"retl \n", 5},
        {"return  %i7 + 8", 2},
        {"save  %sp, -176, %sp", 1},
        {"sethi  %hi(0xffffec00), %g1", 1}, // -5008: the high 22 bits
        {"or  %g1, 0x70, %g1", 1},
        {"sllx  %g1, 0x20, %g1", 1},
        {"srax  %g1, 0x20, %g1", 1},
        {"save  %sp, %g1, %sp", 1},
        {"cmp  %o0, 1", 1},
        {"bg  %xcc,", 1},
        {"call  ", 1},
        {"jmp  %g1", 1},
        {"stx  %i0, [ %fp + -2953 ]", 1},
        {"ldx  [ %fp + -2953 ], %o0", 1},
        {"ldx  [ %g1 + %o0 ], %g1", 1},
        {"sllx  %o0, 3, %o0", 1},
    };
    for (const auto& i : instrs)
        EXPECT_EQ(Count(dis, i.needle), i.count) << i.needle << "\n" << dis;

    std::string rel = Run("/usr/bin/sparc64-linux-gnu-readelf -r -s -W " + d + "/prog.o", &status);
    ASSERT_EQ(status, 0);
    for (const char* needle : {"R_SPARC_WDISP30        0000000000000000 leaf_add + 0",
                              "R_SPARC_HI22           0000000000000000 .rodata + ",
                              "R_SPARC_LO10           0000000000000000 .rodata + ",
                              "R_SPARC_64             0000000000000000 .text + ",
                              "R_SPARC_64             0000000000000000 counter_bss + 0",
                              "R_SPARC_64             0000000000000018 msg + 7",
                              "FUNC    GLOBAL DEFAULT    1 leaf_add", "FUNC    GLOBAL DEFAULT    1 big",
                              "OBJECT  GLOBAL DEFAULT  COM common_data", "OBJECT  GLOBAL DEFAULT    5 counter_bss"})
        EXPECT_NE(rel.find(needle), std::string::npos) << needle << "\n" << rel;

    std::string main_s = VYQ_SOURCE_DIR "/tests/e2e/asm/printed_main-64.s";
    std::string link = Run(vyq + " -m64 -mcpu=ultrasparc3 -c " + main_s + " -o " + d + "/main.o 2>&1 && " +
                               vyq + " -m64 -mcpu=ultrasparc3 " + d + "/main.o " + d + "/prog.o -o " + d +
                               "/prog 2>&1", &status);
    ASSERT_EQ(status, 0) << link;
    std::string out = Run(VYQ_SOURCE_DIR "/scripts/run-sparc --root " VYQ_DEFAULT_SYSROOT " " + d + "/prog", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "5 55 13 18\n100 200 300\nhello, world|world|lit \"q\"|5 7\n") << text;
    std::system(("rm -rf " + d).c_str());
}

// The initialisers of tests/e2e/src/printed_data.c made through the symbol table: .data and
// .rodata of the assembled file hold what gcc's object holds for them.
TEST_F(CgkmdesProgramTest, InitialisersEqualTheCrossCompilers)
{
    if (kFrimo32) GTEST_SKIP() << "the record is a 64-bit one";
    const std::string vyq = VYQ_DEFAULT_HOME_DIR "/../../driver/vyq";
    if (access("/usr/bin/sparc64-linux-gnu-readelf", X_OK) != 0 || access(vyq.c_str(), X_OK) != 0)
        GTEST_SKIP() << "no SPARC tools or driver";
    scr_SetBoolOption("cgkmdes_omit_ident", 1);
    scr_SetStringOption("file_name_bug86035", "printed_data.c");
    struct Init {
        const char* name;
        int section;
        std::vector<uint8_t> bytes;
        unsigned align; // as gcc aligns the C object
    };
    const Init inits[] = {
        {"i32", symtab_SecDATA, {0x12, 0x34, 0x56, 0x78}, 4},
        {"c3", symtab_SecDATA, {'A', 'B', 'C'}, 8},
        {"s2", symtab_SecDATA, {0x80, 0x01, 0, 0}, 4},
        {"d64", symtab_SecDATA, {0x40, 0x09, 0x21, 0xfb, 0x54, 0x44, 0x2d, 0x18}, 8},
        {"arr", symtab_SecBSS, std::vector<uint8_t>(40, 0), 8},
        {"tail", symtab_SecDATA, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8},
        {"ro", symtab_SecRODATA, {0xde, 0xad, 0xbe, 0xef, 0, 1}, 8},
        {"str", symtab_SecRODATA, {'o', 'k', '\n', '"', 0}, 8},
    };
    for (const Init& in : inits) {
        int sym = symtab_CreateSymObj(in.name, in.section, SYMTAB_GLOBAL, SYMTAB_VIS_DEFAULT,
                                      (int64_t)in.bytes.size(), in.align);
        if (in.section != symtab_SecBSS) symtab_PutSymArrayValue(sym, 0, in.bytes.data(), in.bytes.size());
    }
    cgkmdes_StartFile(out_);
    cgkmdes_PrintGlobalData();
    cgkmdes_FinishFile();
    std::string text = Take();
    cgkmdes_InitAsmFile(out_);

    char tmpl[] = "/tmp/vyqtest_init_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string d = tmpl;
    std::ofstream(d + "/data.s") << text;
    int status = 0;
    std::string as = Run(vyq + " -m64 -mcpu=ultrasparc3 -c " + d + "/data.s -o " + d + "/data.o 2>&1", &status);
    ASSERT_EQ(status, 0) << as << text;
    std::string hex = Run("/usr/bin/sparc64-linux-gnu-readelf -x .data -x .rodata " + d + "/data.o", &status);
    std::ifstream f(VYQ_SOURCE_DIR "/tests/e2e/expected/printed_data-64.hex");
    std::string expected((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(hex, expected) << text;
    std::system(("rm -rf " + d).c_str());
}

} // namespace
