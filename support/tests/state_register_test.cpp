// State registers: how many bytes initialisation clears, and setting, clearing and reading
// single states without touching their neighbours.
#include <gtest/gtest.h>

#include <cstring>

#include "support/state_register.h"

namespace {

TEST(StateRegister, InitClearsTheBytesOfNStatesPlusOne)
{
    struct Case {
        int n;
        int bytes;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {7, 1}, {8, 2}, {15, 2}, {16, 3}, {17, 3}, {64, 9}};
    for (const Case& c : cases) {
        unsigned char reg[16];
        std::memset(reg, 0xFF, sizeof reg);
        state_InitStateRegister(reg, c.n);
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(reg[i], i < c.bytes ? 0 : 0xFF) << "n " << c.n << " byte " << i;
    }
}

TEST(StateRegister, OnlyTheValueOneSetsAState)
{
    struct Case {
        int i;
        unsigned v;
        int byte;
        unsigned char mask;
        bool set;
    };
    const Case cases[] = {
        {0, 1, 0, 0x01, true},  {7, 1, 0, 0x80, true},   {8, 1, 1, 0x01, true},
        {9, 1, 1, 0x02, true},  {9, 2, 1, 0x02, false},  {9, 0, 1, 0x02, false},
        {23, 1, 2, 0x80, true}, {23, 3, 2, 0x80, false}, {23, 0xFFFFFFFFu, 2, 0x80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.i << " value " << c.v);
        for (unsigned char start : {0x00, 0xFF}) {
            unsigned char reg[3];
            std::memset(reg, start, sizeof reg);
            state_SetStateValue(reg, c.i, c.v);
            for (int b = 0; b < 3; b++) {
                unsigned char expected = start;
                if (b == c.byte)
                    expected =
                        c.set ? (unsigned char)(start | c.mask) : (unsigned char)(start & ~c.mask);
                EXPECT_EQ(reg[b], expected) << "byte " << b;
            }
            EXPECT_EQ(state_GetStateValue(reg, c.i), c.set ? 1u : 0u);
        }
    }
}

TEST(StateRegister, EveryStateIsItsOwnBit)
{
    unsigned char reg[5];
    state_InitStateRegister(reg, 39);
    for (int i = 0; i < 40; i += 3)
        state_SetStateValue(reg, i, 1);
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(state_GetStateValue(reg, i), i % 3 == 0 ? 1u : 0u) << i;
    for (int i = 0; i < 40; i += 6)
        state_SetStateValue(reg, i, 0);
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(state_GetStateValue(reg, i), i % 3 == 0 && i % 6 != 0 ? 1u : 0u) << i;
}

} // namespace
