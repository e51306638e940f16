// A live pass manager for tests, and lines put together by hand from registered points, so that
// runs and assignments can be tested without the line texts.
#ifndef VYQ_COMPILER_TESTS_GOS_TEST_FIXTURE_H
#define VYQ_COMPILER_TESTS_GOS_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "compiler/gos_core.h"
#include "compiler/gos_line.h"
#include "support/buff.h"
#include "support/hash.h"
#include "support/list.h"

class GosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gos_Init();
        keeper = gos_Keeper;
    }
    void TearDown() override { gos_Done(); }

    // An evaluated-looking line over the named points, each with a copy of its template.
    gos_Line_r* MakeLine(std::initializer_list<const char*> points, int level = 3)
    {
        gos_Line_r* line = (gos_Line_r*)mem_NewEntry(keeper->line_pool);
        std::memset((void*)line, 0, sizeof *line);
        line->keeper = keeper;
        line->points = list_New(keeper->list_pool);
        line->texts = list_New(keeper->list_pool);
        line->cur = -1;
        line->opt_level = level;
        line->func_name = buff_NewS("gos_LineTest");
        int position = 0;
        for (const char* name : points) {
            gos_Point_r* point = gos_FindPoint(keeper, name);
            EXPECT_NE(point, nullptr) << name;
            gos_LinePoint_r* lp = (gos_LinePoint_r*)mem_NewEntry(keeper->line_point_pool);
            lp->point = point;
            lp->bag = gos_CloneParamsBag(point->bag);
            lp->position = ++position;
            lp->launch = position;
            list_InsRefDir(line->points, 0, lp);
        }
        return line;
    }

    // Enters the line in the keeper's table under the name, as registration does.
    gos_Line_r* RegisterLine(const char* name, gos_Line_r* line)
    {
        unsigned int created = 0;
        hash_SetEntryVal(hash_AddString(keeper->lines, name, &created), line);
        if (line->name == nullptr) line->name = buff_NewS(name);
        return line;
    }

    gos_LinePoint_r* LinePointAt(gos_Line_r* line, int index)
    {
        list_Unit_r* u = list_First(line->points);
        while (index-- > 0)
            u = u->next;
        return (gos_LinePoint_r*)list_GetRef(u);
    }

    gos_Keeper_r* keeper = nullptr;
};

#endif
