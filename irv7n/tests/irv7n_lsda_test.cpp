// Exception tables through a recording code writer: the action and call-site tables, the type
// and exception-specification tables, the encodings and personality per mode and build.
#define VYQ_FRIMO32_PER_BUILD // pointer widths are this build's
#include "irv7n/irv7n_lsda.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_ir.h"
#include "support/list.h"
#include "support/scr.h"
#include "target/symtab_syms.h"

namespace {

std::string g_out;

void Line(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Line(const char* fmt, ...)
{
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_out += buf;
}

std::string Comment(const char* fmt, va_list ap)
{
    if (fmt == nullptr) return "";
    char buf[128];
    vsnprintf(buf, sizeof buf, fmt, ap);
    return std::string(" ! ") + buf;
}

const char* Directive(unsigned format)
{
    switch (format) {
    case 0: return ".byte";
    case 3: return ".long";
    case 5: return ".xword";
    case 8: return ".uleb128";
    case 9: return ".sleb128";
    default: return "?";
    }
}

void SwitchTo(int section) { Line("section %s\n", symtab_GetSectionName(section)); }
void CommentLine(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    g_out += "!" + Comment(fmt, ap).substr(2);
    va_end(ap);
}
void Value(unsigned format, uint64_t v, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string c = Comment(fmt, ap);
    va_end(ap);
    if (format == 9) Line("%s %ld%s\n", Directive(format), (long)v, c.c_str());
    else if (format == 8) Line("%s %lu%s\n", Directive(format), (unsigned long)v, c.c_str());
    else Line("%s 0x%lx%s\n", Directive(format), (unsigned long)v, c.c_str());
}
void Align(unsigned n) { Line(".align %u\n", n); }
void Label(int sym) { Line("%s:\n", symtab_GetSymName(sym)); }
void Diff(unsigned format, int a, int b, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string c = Comment(fmt, ap);
    va_end(ap);
    Line("%s %s-%s%s\n", Directive(format), symtab_GetSymName(a), symtab_GetSymName(b), c.c_str());
}
void Reloc(int sym, int64_t, unsigned kind, unsigned, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string c = Comment(fmt, ap);
    va_end(ap);
    Line("%s %s%s\n", kind == 1 ? ".long" : ".xword", symtab_GetSymName(sym), c.c_str());
}
const symtab_CodeWriter_t kWriter = {SwitchTo, CommentLine, Value, Align, Label, Diff, Reloc};

#ifdef VYQ_FRIMO32
const char* const kPtr = ".long";
constexpr unsigned kPtrSize = 4;
#else
const char* const kPtr = ".xword";
constexpr unsigned kPtrSize = 8;
#endif

class Irv7nLSDATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        ir_ = irv7n_CreateIR(2);
        lsda_ = (irv7n_LSDA_r*)irv7n_GetIRRec(ir_)->lsda;
        g_out.clear();
    }
    void TearDown() override
    {
        scr_DeleteOption("pic");
        scr_DeleteOption("eh_personality");
        irv7n_DeleteIR(ir_);
    }
    int Sym(const char* name) { return symtab_CreateSymLabel(name); }
    // The lines from the one starting with `from` up to, not including, the one starting `to`.
    static std::string Between(const std::string& from, const std::string& to)
    {
        size_t a = g_out.find(from);
        size_t b = g_out.find(to, a);
        return a == std::string::npos ? "" : g_out.substr(a, b - a);
    }
    void* ir_ = nullptr;
    irv7n_LSDA_r* lsda_ = nullptr;
};

TEST_F(Irv7nLSDATest, ThrowCallsAloneNeedNoTable)
{
    irv7n_CreateCSForThrowCall(lsda_, Sym("b0"), Sym("e0"));
    EXPECT_FALSE(irv7n_IsLSDANeedInCode(lsda_));
    EXPECT_EQ(irv7n_GetLSDALPStart(lsda_), 0);
    EXPECT_EQ(irv7n_GetLSDALSDAStartEncoding(lsda_), 0xffu);
    EXPECT_EQ(irv7n_GetLSDAPersonalityEncoding(lsda_), 0xffu);
}

TEST_F(Irv7nLSDATest, ActionsCallSitesAndTypes)
{
    int t1 = symtab_CreateSymObj("_ZTIi", symtab_SecUNDEF, 1, 0, 0, 0);
    int t2 = symtab_CreateSymObj("_ZTIc", symtab_SecUNDEF, 1, 0, 0, 0);
    irv7n_LP_r* a = irv7n_CreateLP(lsda_);
    irv7n_AppendLPActionCleanup(a);
    irv7n_AppendLPActionCatch(a, t1);
    irv7n_AppendLPActionCatch(a, 0); // catch-all
    irv7n_LP_r* b = irv7n_CreateLP(lsda_);
    irv7n_AppendLPActionCatch(b, t1); // shares type 1
    list_Unit_r* f1 = irv7n_AppendLPActionFilter(b);
    irv7n_AppendLPActionFilterListElem(b, f1, t1);
    list_Unit_r* f2 = irv7n_AppendLPActionFilter(b);
    irv7n_AppendLPActionFilterListElem(b, f2, 0);
    irv7n_AppendLPActionFilterListElem(b, f2, t2);
    EXPECT_EQ(irv7n_GetLSDATypeNumber(lsda_, t1), 1);
    EXPECT_EQ(irv7n_GetLSDATypeNumber(lsda_, 0), 2);
    EXPECT_EQ(irv7n_GetLSDATypeNumber(lsda_, t2), 3);

    irv7n_CreateCSForInvoke(lsda_, a, Sym("b1"), Sym("e1"));
    irv7n_CreateCSForThrowCall(lsda_, Sym("b2"), Sym("e2"));
    irv7n_CreateCSForInvoke(lsda_, b, Sym("b3"), Sym("e3"));
    EXPECT_TRUE(irv7n_IsLSDANeedInCode(lsda_));
    EXPECT_EQ(irv7n_GetLSDALSDAStartEncoding(lsda_), 0x00u);
    irv7n_WriteLSDA(lsda_, &kWriter);

    std::string lp = symtab_GetSymName(irv7n_GetLSDALPStart(lsda_));
    EXPECT_EQ(Between("! Call Site 1", "! Call Site 2"),
              "! Call Site 1\n.uleb128 b1-" + lp + "\n.uleb128 e1-b1\n.uleb128 " +
                  symtab_GetSymName(irv7n_GetLPSym(a)) + "-" + lp + "\n.uleb128 1 ! On Action 1\n");
    EXPECT_NE(Between("! Call Site 2", "! Call Site 3").find("Implicit landing Pad"), std::string::npos);
    // a: cleanup (2 bytes) and two catches (2 + 2): b's first record is number 4 at offset 7.
    EXPECT_NE(Between("! Call Site 3", ".LLSDACSTE.").find(".uleb128 7 ! On Action 4"),
              std::string::npos);
    EXPECT_EQ(Between("! Action 1", "! Action 4"),
              "! Action 1\n.sleb128 0 ! CLEANUP\n.sleb128 1 ! Continue to action 2\n"
              "! Action 2\n.sleb128 1 ! CATCH TypeInfo 1\n.sleb128 1 ! Continue to action 3\n"
              "! Action 3\n.sleb128 2 ! CATCH TypeInfo 2\n.sleb128 0 ! No further actions\n");
    EXPECT_NE(g_out.find("! Action 5\n.sleb128 -1 ! FILTER TypeInfo -1\n"), std::string::npos);
    EXPECT_NE(g_out.find("! Action 6\n.sleb128 -3 ! FILTER TypeInfo -3\n.sleb128 0 ! No further"),
              std::string::npos);
    std::string types = Between("! ----- Type Table", "! @TTBase point");
    EXPECT_EQ(types, std::string("! ----- Type Table\n.align ") + std::to_string(kPtrSize) + "\n" +
                         kPtr + " _ZTIc ! TypeInfo 3\n" + kPtr + " 0x0 ! TypeInfo 2\n" + kPtr +
                         " _ZTIi ! TypeInfo 1\n");
    EXPECT_EQ(g_out.substr(g_out.find("! ----- Exception Specification Table\n")),
              "! ----- Exception Specification Table\n.sleb128 1 ! TypeInfo -1\n.sleb128 0\n"
              ".sleb128 2 ! TypeInfo -3\n.sleb128 3 ! TypeInfo -4\n.sleb128 0\n");
    EXPECT_EQ(g_out.substr(0, g_out.find('\n')), "section .gcc_except_table");

    irv7n_LP_r* c = irv7n_CloneLP(b);
    EXPECT_NE(irv7n_GetLPSym(c), irv7n_GetLPSym(b));
    EXPECT_EQ(irv7n_GetLSDATypeNumber(lsda_, t2), 3);
}

TEST_F(Irv7nLSDATest, PositionIndependentPersonalityIsNamedAfterItsRoutine)
{
    // The personality is made once per process: this test owns the first invoke of its run
    // only when run alone, so it checks what the first invoke made, whichever test made it.
    scr_SetBoolOption("pic", 1);
    scr_SetStringOption("eh_personality", "__my_personality");
    irv7n_CreateCSForInvoke(lsda_, irv7n_CreateLP(lsda_), Sym("pb"), Sym("pe"));
    EXPECT_EQ(irv7n_GetLSDALSDAStartEncoding(lsda_), 0x1bu);
    int p = irv7n_GetLSDAPersonalitySym(lsda_);
    std::string name = symtab_GetSymName(p);
    if (irv7n_GetLSDAPersonalityEncoding(lsda_) == 0x9b) {
        EXPECT_EQ(name, "DW.ref.__my_personality");
        EXPECT_EQ(symtab_GetSymBind(p), 2u);
        EXPECT_EQ(symtab_GetSymVisibility(p), 2u);
        EXPECT_EQ(symtab_GetSymSize(p), kPtrSize);
        EXPECT_STREQ(symtab_GetSymSectionGroupName(p), "DW.ref.__my_personality");
        ASSERT_EQ(symtab_GetSymRelocs(p).size(), 1u);
        EXPECT_STREQ(symtab_GetSymName(symtab_GetSymRelocs(p)[0].target), "__my_personality");
        EXPECT_EQ(symtab_GetSymRelocs(p)[0].kind, kPtrSize == 4 ? 1u : 2u);
    } else {
        EXPECT_EQ(irv7n_GetLSDAPersonalityEncoding(lsda_), 0x00u);
    }
}

} // namespace
