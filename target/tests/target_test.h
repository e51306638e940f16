// What the target area's tests share: the build they run in, a shell command's output, and a
// fixture that writes the assembly output into a text buffer and hands it back.
#ifndef VYQ_TARGET_TESTS_TARGET_TEST_H
#define VYQ_TARGET_TESTS_TARGET_TEST_H

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "compiler/vusko_options.h"
#include "target/cgkmdes_asm.h"

#ifdef VYQ_FRIMO32
inline constexpr bool kFrimo32 = true;
#else
inline constexpr bool kFrimo32 = false;
#endif

// Runs a shell command; its standard output, and its status in *status.
inline std::string target_RunCommand(const std::string& cmd, int* status)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) {
        *status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    *status = pclose(p);
    return out;
}

// The symbol table is fresh, the output a buffer, the current section none, verbose output off.
class AsmBufferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        symtab_Init();
        buf_ = buff_New();
        out_ = fss_NewOutputByBuff(buf_);
        cgkmdes_InitAsmFile(out_);
        cgkmdes_ResetCurSection();
        vusko_BoolOptions[VUSKO_BOOL_OPTION_VERBOSE_ASM] = 0;
    }
    void TearDown() override
    {
        vusko_BoolOptions[VUSKO_BOOL_OPTION_VERBOSE_ASM] = 0;
        cgkmdes_FinishAsmFile();
        fss_DeleteOutputByBuff(out_);
        buff_Delete(buf_);
        symtab_Finish();
    }
    // The text written since the last call.
    std::string Take()
    {
        std::string s(buff_GetStrUnsafe(buf_), (size_t)buff_GetLength(buf_));
        buff_SetLength(buf_, 0);
        return s;
    }
    buff_Buffer_t* buf_ = nullptr;
    fss_Outut_r* out_ = nullptr;
};

#endif
