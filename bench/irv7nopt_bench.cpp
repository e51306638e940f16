// The optimiser base on procedures of 1,000, 10,000 and 100,000 operations: creation through the
// one road with a corrector registered, operand changes with data-flow edges made and cut, and
// deletion. Per-operation times that stay flat across the sizes show the base is linear.
#define VYQ_FRIMO32_PER_BUILD // operation names are frimo64's here
#include <benchmark/benchmark.h>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_init.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "support/arith/const.h"
#include "support/list.h"
#include "support/mem_manager.h"
#include "support/names.h"
#include "support/scr.h"
#include "target/mdes_opers.h"

namespace {

long g_events = 0;
void CountEvent(void*, void*) { g_events++; }

irv7n_Operand_r Reg(irv7n_Reg_r reg)
{
    irv7n_Operand_r a;
    irv7n_InitStrOperand(&a);
    irv7n_SetOperandType(&a, irv7nopt_GetRegKind(reg));
    irv7n_SetOperandFormat(&a, 8);
    a.value.reg.regNum = irv7nopt_GetRegNumber(reg);
    return a;
}

// ADDd with a result: the least machine description describes no operands.
void InstallDescription()
{
    static const uint32_t regs = (1u << 1) | (1u << 3);
    static const mdes_OperOperandsDescr_r d[] = {
        {},
        {1, 2, 0, {regs, 8, 0}, {{regs, 8, 0}, {regs | (1u << 14), 8, 13}, {}, {}}, regs},
    };
    mdes_OperOperandsDescr = d;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_ADDd].operandsDescr = 1;
}

void BM_OptCreateChangeDelete(benchmark::State& state)
{
    irv7nopt_Init();
    InstallDescription();
    const int n = (int)state.range(0);
    std::vector<irv7n_Oper_r*> ops((size_t)n);
    for (auto _ : state) {
        void* ir = irv7nopt_CreateIR(1, nullptr);
        irv7nopt_SetTransformCorrector(ir, IRV7NOPT_TRANSFORM_CREATE, CountEvent);
        irv7n_Oper_r* prev = irv7nopt_MakeOper0(ir, IRV7N_OP_ENTER, nullptr);
        irv7n_Reg_r last = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_INT, 8);
        for (int i = 0; i < n; i++) {
            irv7n_Reg_r res = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_INT, 8);
            irv7n_Operand_r args[2] = {Reg(last), Reg(irv7nopt_MakeReg(IRV7N_OPND_IN_LOCAL, i & 15))};
            irv7n_Operand_r r = Reg(res);
            prev = irv7nopt_NewOper(ir, IRV7N_OP_ADDd, args, 2, nullptr, &r, 1, prev);
            ops[(size_t)i] = prev;
            last = res;
        }
        // Each operation's first argument is tied to the operation before it, its second moved
        // to another physical register, and half of the edges are cut again.
        for (int i = 1; i < n; i++) {
            irv7nopt_MakeDepDF(ops[(size_t)i - 1], ops[(size_t)i], 1);
            irv7n_Operand_r other = Reg(irv7nopt_MakeReg(IRV7N_OPND_IN_LOCAL, (i + 7) & 15));
            irv7nopt_ChangeOperArg(ops[(size_t)i], irv7n_GetOperArg(ops[(size_t)i], 2),
                                   irv7nopt_NewTempOperand(ir, &other), 0);
            if (i % 2) irv7nopt_DeleteDepDF(ops[(size_t)i]->argsList);
        }
        for (int i = 0; i < n; i++)
            irv7nopt_DeleteOper(ops[(size_t)i]);
        irv7nopt_DeleteIR(ir);
    }
    benchmark::DoNotOptimize(g_events);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OptCreateChangeDelete)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace

// The pools, the options store and the name counters must exist before the IR is made.
int main(int argc, char** argv)
{
    mem_Init();
    scr_Init();
    names_Init();
    list_Init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
