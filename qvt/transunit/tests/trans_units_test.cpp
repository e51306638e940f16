// Translation units: the order of a unit's phases, per-unit variables across switches, the
// closing of registration, and the single-unit answers of correspondence and PCH registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qvt/control/fe_settings.h"
#include "qvt/il/il_header.h"
#include "qvt/transunit/corresp.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/pch_state.h"
#include "qvt/transunit/trans_units.h"
#include "support/ui_message.h"

namespace {

std::vector<std::string> calls;
// What a phase does besides being recorded (a test sets it to look at the unit being processed).
void (*during_parse)();

#define RECORDING_PHASE(name) [] { calls.push_back(#name); }

const a_trans_unit_phases recording_phases = {
    RECORDING_PHASE(compute_il_prefix_size),
    RECORDING_PHASE(fe_init_part_1),
    RECORDING_PHASE(fe_translation_unit_init),
    RECORDING_PHASE(fe_init_for_pch_prefix_scan),
    RECORDING_PHASE(precompiled_header_processing),
    RECORDING_PHASE(fe_init_part_2),
    RECORDING_PHASE(cpp_driver),
    [] {
        calls.push_back("translation_unit");
        if (during_parse)
            during_parse();
    },
    RECORDING_PHASE(translation_unit_wrapup),
};

class TransUnits : public ::testing::Test {
protected:
    void SetUp() override
    {
        mem_manage_early_init();
        trans_unit_early_init();
        pch_early_init();
        pch_init();
        saved_phases_ = trans_unit_phases;
        trans_unit_phases = recording_phases;
        calls.clear();
        during_parse = nullptr;
        do_preprocessing_only = 0;
    }
    void TearDown() override
    {
        trans_unit_phases = saved_phases_;
        do_preprocessing_only = 0;
        pch_early_init();
        pch_init();
        trans_unit_early_init();
        mem_manage_wrapup();
    }

private:
    a_trans_unit_phases saved_phases_;
};

TEST_F(TransUnits, PhasesRunInTheirOrderForPreprocessingAndForAParse)
{
    const std::vector<std::string> head = {"compute_il_prefix_size", "fe_init_part_1", "fe_translation_unit_init"};
    struct {
        const char* what;
        int preprocess_only, pch_required, pch_disabled;
        std::vector<std::string> rest;
    } const cases[] = {
        {"-E", 1, 0, 0, {"fe_init_part_2", "cpp_driver", "translation_unit_wrapup"}},
        {"-E with PCH", 1, 1, 0, {"fe_init_part_2", "cpp_driver", "translation_unit_wrapup"}},
        {"parse", 0, 0, 0, {"fe_init_part_2", "translation_unit", "translation_unit_wrapup"}},
        {"parse with PCH",
         0,
         1,
         0,
         {"fe_init_for_pch_prefix_scan", "precompiled_header_processing", "fe_init_part_2", "translation_unit",
          "translation_unit_wrapup"}},
        {"parse, PCH disabled", 0, 1, 1, {"fe_init_part_2", "translation_unit", "translation_unit_wrapup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        trans_unit_init();
        calls.clear();
        do_preprocessing_only = c.preprocess_only;
        precompiled_header_processing_required = c.pch_required;
        cannot_do_pch_processing = c.pch_disabled;
        process_translation_unit("a.c", 1, nullptr);
        std::vector<std::string> expected = head;
        expected.insert(expected.end(), c.rest.begin(), c.rest.end());
        EXPECT_EQ(calls, expected);
        // Popped, but still current for the wrap-up of the front end.
        EXPECT_EQ(curr_translation_unit_stack_entry, nullptr);
        EXPECT_EQ(curr_translation_unit, translation_units);
        EXPECT_EQ(is_primary_translation_unit, 1);
        EXPECT_FALSE(more_than_one_translation_unit());
    }
}

int per_unit_int = 5;
long per_unit_long = 50;
const char* per_unit_text = "primary";

TEST_F(TransUnits, SwitchingUnitsSwapsTheirRegisteredVariables)
{
    per_unit_int = 1;
    f_register_trans_unit_variable(&per_unit_int, sizeof per_unit_int, 0);
    f_register_trans_unit_variable(&per_unit_long, sizeof per_unit_long, 0);
    f_register_trans_unit_variable(&per_unit_text, sizeof per_unit_text, 0);
    // Set between registration and the first unit: the primary unit keeps what the process has.
    per_unit_int = 5;
    per_unit_long = 50;
    per_unit_text = "primary";
    process_translation_unit("a.c", 1, nullptr);
    a_translation_unit* primary = curr_translation_unit;

    // A secondary unit starts from the values at registration and changes its own copies.
    during_parse = [] {
        EXPECT_EQ(is_primary_translation_unit, 0);
        EXPECT_EQ(secondary_trans_units_on_stack, 1);
        EXPECT_EQ(per_unit_int, 1);
        per_unit_int = 7;
        per_unit_long = 70;
        per_unit_text = "secondary";
    };
    an_exported_template_file exported = {"dir", "b.c", nullptr};
    calls.clear();
    process_translation_unit("b.c", 0, &exported);
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "fe_init_part_1"), calls.end());
    a_translation_unit* secondary = exported.translation_unit;
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(primary->next, secondary);
    EXPECT_TRUE(more_than_one_translation_unit());
    // The last pop leaves the unit current; switching back restores the primary unit's values.
    EXPECT_EQ(curr_translation_unit, secondary);
    EXPECT_EQ(secondary_trans_units_on_stack, 0);
    switch_translation_unit(primary);
    EXPECT_EQ(is_primary_translation_unit, 1);
    EXPECT_EQ(per_unit_int, 5);
    EXPECT_EQ(per_unit_long, 50);
    EXPECT_STREQ(per_unit_text, "primary");

    switch_translation_unit(secondary);
    EXPECT_EQ(is_primary_translation_unit, 0);
    EXPECT_EQ(per_unit_int, 7);
    EXPECT_EQ(per_unit_long, 70);
    EXPECT_STREQ(per_unit_text, "secondary");
    per_unit_int = 8;
    push_translation_unit_stack(primary);
    EXPECT_EQ(per_unit_int, 5);
    push_translation_unit_stack(secondary);
    EXPECT_EQ(per_unit_int, 8);
    pop_translation_unit_stack();
    EXPECT_EQ(per_unit_int, 5);
    EXPECT_EQ(is_primary_translation_unit, 1);
}

TEST_F(TransUnits, OneUnitCorrespondsByIdentityAndCopiesNothing)
{
    process_translation_unit("a.c", 1, nullptr);
    int a, b;
    auto kind = static_cast<an_il_entry_kind>(11);
    EXPECT_TRUE(corresponding_entries(&a, &a, kind));
    EXPECT_FALSE(corresponding_entries(&a, &b, kind));
    auto* sym = reinterpret_cast<a_symbol*>(&a);
    EXPECT_EQ(find_corresponding_symbol_in_trans_unit(sym, curr_translation_unit), sym);
    set_trans_unit_correspondences();
    mark_secondary_trans_unit_IL_entities_used_from_primary_as_needed();
    copy_secondary_trans_unit_IL_to_primary();
}

TEST_F(TransUnits, PchTablesAreKeptInOrderUpToTheLimit)
{
    static int v;
    static a_pch_saved_variable table[] = {{&v, sizeof v, 0}, {nullptr, 0, 0}};
    for (int i = 0; i < max_pch_saved_variable_tables; i++)
        register_pch_saved_variables(table);
    EXPECT_EQ(num_pch_saved_variable_tables, max_pch_saved_variable_tables);
    EXPECT_EQ(pch_saved_variable_tables[63], table);
    EXPECT_EQ(using_a_pch_file, 0);
    EXPECT_EQ(curr_module_entity, nullptr);
}

TEST_F(TransUnits, CommandLinePchEventsKeepTheirOrderAndTheirOwnText)
{
    char arg[] = "-DX=1";
    add_command_line_pch_event(pek_command_line, 12, 1, arg);
    add_command_line_pch_event(pek_command_line, 40, 0, nullptr);
    arg[2] = 'Y';
    a_pch_cmd_line_event* e = pch_cmd_line_event_list_head;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->option_kind, 12);
    EXPECT_EQ(e->value, 1);
    EXPECT_STREQ(e->argument, "-DX=1");
    EXPECT_EQ(e->position.seq, 0u);
    ASSERT_NE(e->next, nullptr);
    EXPECT_EQ(e->next, pch_cmd_line_event_list_tail);
    EXPECT_EQ(e->next->argument, nullptr);
    EXPECT_EQ(e->next->next, nullptr);
    header_stop_source_position.seq = preinclude_source_position.seq = 5;
    pch_early_init(); // a new compilation starts without events or positions
    EXPECT_EQ(pch_cmd_line_event_list_head, nullptr);
    EXPECT_EQ(pch_cmd_line_event_list_tail, nullptr);
    EXPECT_EQ(header_stop_source_position.seq, 0u);
    EXPECT_EQ(preinclude_source_position.seq, 0u);
}

using TransUnitsDeathTest = TransUnits;

TEST_F(TransUnitsDeathTest, MisuseIsAnInternalError)
{
    struct {
        void (*misuse)();
        const char* reason;
    } const cases[] = {
        {[] { add_command_line_pch_event(2, 1, 1, nullptr); }, "add_command_line_pch_event: bad event kind"},
        {[] {
             process_translation_unit("a.c", 1, nullptr);
             static int late;
             f_register_trans_unit_variable(&late, sizeof late, 0);
         },
         "f_register_trans_unit_variable: registration too late"},
        {[] {
             static int flagged;
             f_register_trans_unit_variable(&flagged, sizeof flagged, 1);
         },
         "f_register_trans_unit_variable: flags must be 0"},
        {[] { process_translation_unit("b.c", 0, nullptr); },
         "process_translation_unit: the primary unit must be the first"},
        {[] {
             process_translation_unit("a.c", 1, nullptr);
             process_translation_unit("a.c", 1, nullptr);
         },
         "process_translation_unit: the primary unit must be the first"},
        {[] { pop_translation_unit_stack(); }, "pop_translation_unit_stack: stack is empty"},
        {[] {
             static int v;
             static a_pch_saved_variable table[] = {{&v, sizeof v, 0}, {nullptr, 0, 0}};
             for (int i = 0; i <= max_pch_saved_variable_tables; i++)
                 register_pch_saved_variables(table);
         },
         "register_pch_saved_variables: too many tables"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(
            {
                ui_SetMessageMaxWidth(0); // one line, so that the reason is matched whole
                c.misuse();
            },
            ::testing::ExitedWithCode(1), std::string("internal compiler error: ") + c.reason);
}

TEST_F(TransUnitsDeathTest, SeveralUnitsNeedTheCorrespondenceMachinery)
{
    process_translation_unit("a.c", 1, nullptr);
    process_translation_unit("b.c", 0, nullptr);
    int a;
    ui_SetMessageMaxWidth(0); // one line, so that the service's name is matched whole
    EXPECT_EXIT(corresponding_entries(&a, &a, static_cast<an_il_entry_kind>(11)), ::testing::ExitedWithCode(1),
                "service 'corresponding_entries across translation units' is not available yet");
    EXPECT_EXIT(copy_secondary_trans_unit_IL_to_primary(), ::testing::ExitedWithCode(1),
                "service 'copy_secondary_trans_unit_IL_to_primary' is not available yet");
}

} // namespace
