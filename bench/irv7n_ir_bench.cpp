// Creating, walking (operands and attributes) and deleting a procedure's irv7n form of 1,000,
// 10,000 and 100,000 operations. Per-operation times that stay flat across the sizes show that
// the IR's pools, operation chain and operand walks are linear in the procedure's size.
#define VYQ_FRIMO32_PER_BUILD // operation names are frimo64's here
#include <benchmark/benchmark.h>

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "support/list.h"
#include "support/mem_manager.h"
#include "support/names.h"
#include "support/scr.h"

namespace {

irv7n_Operand_r Reg(int num)
{
    irv7n_Operand_r a;
    irv7n_InitStrOperand(&a);
    irv7n_SetOperandType(&a, IRV7N_OPND_VIRT_INT);
    irv7n_SetOperandFormat(&a, 8);
    a.value.reg.regNum = num;
    return a;
}

void BM_Irv7nCreateWalkDelete(benchmark::State& state)
{
    irv7n_Init();
    const int n = (int)state.range(0);
    for (auto _ : state) {
        void* ir = irv7n_CreateIR(2);
        irv7n_Oper_r* prev = nullptr;
        for (int i = 0; i < n; i++) {
            irv7n_Operand_r args[2] = {Reg(i), Reg(i + 1)};
            irv7n_Operand_r res = Reg(i + 2);
            prev = irv7n_NewOperInternal(ir, i % 3 ? IRV7N_OP_ADDd : IRV7N_OP_LDD, args, 2, nullptr,
                                         &res, 1, prev);
        }
        long seen = 0;
        for (irv7n_Oper_r* o = irv7n_GetIRRec(ir)->firstOper; o != nullptr; o = o->next) {
            irv7n_Search_t s;
            for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(o, &s); a != nullptr;
                 a = irv7n_GetOperNextArgList(&s))
                seen += a->value.reg.regNum;
            seen += irv7n_IsOperArith(o) + irv7n_OperPropValue[irv7n_GetOperName(o)].effects;
        }
        benchmark::DoNotOptimize(seen);
        irv7n_DeleteIR(ir);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Irv7nCreateWalkDelete)->Arg(1000)->Arg(10000)->Arg(100000);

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
