// The driver's hand-over of one operation and its result records; the walk over whole procedures
// is exercised with the translators it calls.
#include "wuq2v7n/tests/wuq2v7n_fixture.h"

#include "wuq/wuq_oper.h"
#include "wuq2v7n/wuq2v7n_driver.h"

namespace {

class DriverTest : public XlatTest {
protected:
    wuq_Oper_r Oper(unsigned name, uint32_t seq = 0)
    {
        wuq_Oper_r o{};
        o.name = (uint8_t)name;
        o.src_pos = seq;
        o.temp_attr[0] = &rec_;
        return o;
    }
    wuq2v7n_OperRes_r rec_{};
};

TEST_F(DriverTest, ResultRecordsGiveTheirFirstOperand)
{
    wuq_Oper_r o = Oper(WUQ_OPER_ADD_I);
    rec_.res[0] = VReg(8);
    irv7n_Operand_r out;
    wuq2v7n_GetOperResSingleOperand(&o, &out);
    EXPECT_EQ(irv7n_GetOperandReg(&out), irv7n_GetOperandReg(&rec_.res[0]));
    wuq2v7n_GetOperResSingleOperandV2(&o, &out);
    EXPECT_EQ(irv7n_GetOperandReg(&out), irv7n_GetOperandReg(&rec_.res[0]));
    EXPECT_EQ(Count(), 0); // a value in a register is not loaded
}

using DriverDeathTest = DriverTest;

TEST_F(DriverDeathTest, EachNameGoesToItsTranslatorAndNoneBeyondTheList)
{
    struct {
        unsigned name;
        const char* translator;
    } rows[] = {
        {WUQ_OPER_ADD_I, "wuq2v7n_ConvOperArith"},     {WUQ_OPER_SRA, "wuq2v7n_ConvOperArith"},
        {WUQ_OPER_EQ_I, "wuq2v7n_ConvOperCmp"},        {WUQ_OPER_MIN_I, "wuq2v7n_ConvOperArith"},
        {WUQ_OPER_SEXT, "wuq2v7n_ConvOperConvers"},    {WUQ_OPER_ABS_I, "wuq2v7n_ConvOperArith"},
        {WUQ_OPER_LE_F, "wuq2v7n_ConvOperCmp"},        {WUQ_OPER_MAX_F, "wuq2v7n_ConvOperArith"},
        {WUQ_OPER_F2F, "wuq2v7n_ConvOperConvers"},     {WUQ_OPER_SUB_P, "wuq2v7n_ConvOperArith"},
        {WUQ_OPER_EQ_P, "wuq2v7n_ConvOperCmp"},        {WUQ_OPER_I2P, "wuq2v7n_ConvOperConvers"},
        {WUQ_OPER_CONST, "wuq2v7n_ConvOperConst"},     {WUQ_OPER_OBJ_PTR, "wuq2v7n_ConvOperContext"},
        {WUQ_OPER_N2ND, "wuq2v7n_ConvOperContext"},    {WUQ_OPER_CALL, "wuq2v7n_ConvOperCall"},
        {WUQ_OPER_INVOKE, "wuq2v7n_ConvOperCall"},     {WUQ_OPER_RETVAL, "wuq2v7n_ConvOperControl"},
        {WUQ_OPER_STOP, "wuq2v7n_ConvOperControl"},    {WUQ_OPER_LAST, "wuq operation name out of range"},
    };
    for (auto& r : rows) {
        wuq_Oper_r o = Oper(r.name);
        EXPECT_DEATH(wuq2v7n_ConvOper(&o), r.translator) << r.name;
    }
}

TEST_F(DriverDeathTest, AValueInMemoryIsLoaded)
{
    wuq_Oper_r o = Oper(WUQ_OPER_READ);
    rec_.word = WUQ2V7N_RES_IN_MEMORY;
    irv7n_Operand_r out;
    EXPECT_DEATH(wuq2v7n_GetOperResSingleOperandV2(&o, &out), "wuq2v7n_MakeLoadRaw");
}

TEST_F(DriverTest, TheOperationsPositionIsStampedAndTheLastKnownKept)
{
    wuq2v7n_SetCurSrcSeq(7);
    wuq2v7n_SetCurSrcSeq(0);
    EXPECT_EQ(wuq2v7n_GetCurSrcSeqForIRV7N(), 0u);
    EXPECT_EQ(wuq2v7n_GetCurSrcSeqForMessages(), 7u);
    wuq2v7n_SetCurSrcSeq(9);
    EXPECT_EQ(wuq2v7n_GetCurSrcSeqForIRV7N(), 9u);
    EXPECT_EQ(wuq2v7n_GetCurSrcSeqForMessages(), 9u);
}

} // namespace
