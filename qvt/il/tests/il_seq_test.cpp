// Source sequence numbers: files, includes, #line regions and resumption recorded as the input
// stack reports them, looked up through the cache, the table of runs and the tree walk.
#include "qvt/il/tests/il_fixture.h"

#include <vector>

#include "qvt/il/il_seq.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/preproc/lex_diag_services.h"

namespace {

using namespace il_test;

struct a_where {
    const char* name;
    unsigned long line;
    int at_end;
};

class SeqNumbers : public IlCore {
protected:
    a_source_file* a = nullptr;
    a_source_file* b = nullptr;
    a_source_file* x = nullptr;

    // a.c lines 1-3, then b.h (a system header, lines 1-2), a.c lines 4-5, then #line 100 "x.c"
    // for the last two lines of a.c.
    void read_example()
    {
        record_start_of_source_file(nullptr, 1, 1, "a.c", "a.c", "a.c", &a, 0, 0, 0, 0, 0, 0);
        record_start_of_source_file(a, 4, 1, "b.h", "/inc/b.h", "b.h", &b, 1, 1, 0, 0, 0, 1);
        record_end_of_source_file(b, 5);
        record_resumption_of_source_file(a, 6, 4);
        record_start_of_source_file(a, 8, 100, "x.c", nullptr, nullptr, &x, 0, 0, 0, 0, 0, 0);
        record_end_of_source_file(x, 9);
        record_end_of_source_file(a, 9);
    }

    a_where logical(unsigned seq)
    {
        const char *name, *full_name;
        unsigned long line;
        int at_end;
        conv_seq_to_file_and_line(seq, &name, &full_name, &line, &at_end);
        return {name, line, at_end};
    }

    a_where physical(unsigned seq)
    {
        a_source_file* f;
        unsigned long line;
        int at_end;
        conv_seq_to_physical_file_and_line(seq, &f, &line, &at_end);
        return {f != nullptr ? f->file_name : "", line, at_end};
    }
};

void expect_where(const a_where& got, const a_where& want)
{
    EXPECT_STREQ(got.name, want.name);
    EXPECT_EQ(got.line, want.line);
    EXPECT_EQ(got.at_end, want.at_end);
}

TEST_F(SeqNumbers, SequenceNumbersMapToFileAndLineAcrossIncludesAndLineDirectives)
{
    read_example();
    const struct {
        unsigned seq;
        a_where logical, physical;
    } cases[] = {
        {0, {"", 0, 0}, {"", 0, 0}},
        {1, {"a.c", 1, 0}, {"a.c", 1, 0}},
        {3, {"a.c", 3, 0}, {"a.c", 3, 0}},
        {4, {"b.h", 1, 0}, {"b.h", 1, 0}},
        {5, {"b.h", 2, 0}, {"b.h", 2, 0}},
        {6, {"a.c", 4, 0}, {"a.c", 4, 0}}, // the included lines do not count
        {7, {"a.c", 5, 0}, {"a.c", 5, 0}},
        {8, {"x.c", 100, 0}, {"a.c", 6, 0}}, // a #line region is physically a.c's
        {9, {"x.c", 101, 0}, {"a.c", 7, 0}},
        {10, {"x.c", 101, 1}, {"a.c", 7, 1}}, // one past the end: the last line
    };
    // Through the table, then through the tree walk with the table forbidden.
    for (int table = 1; table >= 0; --table) {
        okay_to_use_seq_number_lookup_table = table;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "table " << table << ", seq " << c.seq);
            seq_cache = a_seq_cache{};
            // At the end, the walk of the tree stays in the top-level file, where the table
            // finds the run of the #line region that ended it.
            if (c.seq == 10 && !table) {
                expect_where(logical(c.seq), {"a.c", 7, 1});
                continue;
            }
            expect_where(logical(c.seq), c.logical);
            expect_where(physical(c.seq), c.physical);
            // Again, now from the cache where the run was cached.
            expect_where(logical(c.seq), {c.logical.name, c.logical.line, c.seq == 10 ? 1 : 0});
        }
    }
    okay_to_use_seq_number_lookup_table = 1;
    EXPECT_TRUE(seq_is_in_system_header(4));
    EXPECT_FALSE(seq_is_in_system_header(6));
    EXPECT_TRUE(seq_is_in_include_file(5));
    EXPECT_FALSE(seq_is_in_include_file(2));
    EXPECT_TRUE(seq_is_in_include_file(8)); // a #line region naming another file
    EXPECT_EQ(primary_source_file_for_seq(5), a);
    EXPECT_TRUE(is_at_end_of_translation_unit(10));
    EXPECT_FALSE(is_at_end_of_translation_unit(9));
    a_source_position p1 = {1, 0, 0, 0, 0}, p7 = {7, 0, 0, 0, 0}, p4 = {4, 0, 0, 0, 0}, p8 = {8, 0, 0, 0, 0};
    EXPECT_TRUE(same_source_file(&p1, &p7));
    EXPECT_FALSE(same_source_file(&p1, &p4));
    EXPECT_FALSE(same_source_file(&p8, &p8)); // no full name
    EXPECT_EQ(eff_primary_source_file(), a);
}

TEST_F(SeqNumbers, APhysicalLookupMissesALogicalCacheEntry)
{
    read_example();
    expect_where(logical(8), {"x.c", 100, 0});
    EXPECT_EQ(seq_cache.physical, 0);
    expect_where(physical(8), {"a.c", 6, 0});
    EXPECT_EQ(seq_cache.physical, 1);
    expect_where(logical(8), {"x.c", 100, 0});
}

TEST_F(SeqNumbers, AFileEndingInAnIncludeStillHasAnEnd)
{
    // a.c's last line includes b.h; a.c resumes and ends at once.
    record_start_of_source_file(nullptr, 1, 1, "a.c", "a.c", "a.c", &a, 0, 0, 0, 0, 0, 0);
    record_start_of_source_file(a, 3, 1, "b.h", "b.h", "b.h", &b, 1, 0, 0, 0, 0, 0);
    record_end_of_source_file(b, 4);
    record_resumption_of_source_file(a, 5, 3);
    record_end_of_source_file(a, 4);
    for (int table = 1; table >= 0; --table) {
        okay_to_use_seq_number_lookup_table = table;
        seq_cache = a_seq_cache{};
        expect_where(logical(5), {"a.c", 2, 1});
        expect_where(logical(4), {"b.h", 2, 0});
    }
}

TEST_F(SeqNumbers, APragmaOnAFilesFirstLineReplacesItsFirstRun)
{
    record_start_of_source_file(nullptr, 1, 1, "a.c", "a.c", "a.c", &a, 0, 0, 0, 0, 0, 0);
    record_start_of_source_file(a, 2, 1, "b.h", "b.h", "b.h", &b, 1, 0, 0, 0, 0, 0);
    unsigned long runs = il_header.num_seq_number_lookup_entries;
    // #pragma GCC system_header on b.h's first line: the rest of b.h from that very line.
    record_start_of_source_file(b, 2, 1, "b.h", nullptr, nullptr, &x, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(il_header.num_seq_number_lookup_entries, runs);
    EXPECT_TRUE(seq_is_in_system_header(2));
    seq_cache = a_seq_cache{};
    EXPECT_TRUE(seq_is_in_system_header(2));
}

TEST_F(SeqNumbers, AMarkerRestartingTheFirstLineNamesTheEffectivePrimaryFile)
{
    record_start_of_source_file(nullptr, 1, 1, "t.i", "t.i", "t.i", &a, 0, 0, 0, 0, 0, 0);
    record_start_of_source_file(a, 2, 1, "orig.c", nullptr, nullptr, &x, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(eff_primary_source_file(), x);
    EXPECT_FALSE(seq_is_in_include_file(3));
}

TEST_F(SeqNumbers, ThousandsOfFileChangesStayResolvableAndTheTableDoubles)
{
    const unsigned includes = 1500;
    record_start_of_source_file(nullptr, 1, 1, "a.c", "a.c", "a.c", &a, 0, 0, 0, 0, 0, 0);
    unsigned seq = 2;
    std::vector<a_source_file*> headers(includes);
    for (unsigned i = 0; i < includes; ++i) {
        record_start_of_source_file(a, seq, 1, "h.h", "h.h", "h.h", &headers[i], 1, 0, 0, 0, 0, 0);
        record_end_of_source_file(headers[i], seq + 1); // two lines each
        record_resumption_of_source_file(a, seq + 2, i + 2);
        seq += 3; // the included lines, then one line of a.c
    }
    record_end_of_source_file(a, seq - 1);
    EXPECT_EQ(il_header.num_seq_number_lookup_entries, 1u + 2 * includes);
    EXPECT_EQ(seq_number_lookup_table_size, 4096u);
    for (int table = 1; table >= 0; --table) {
        okay_to_use_seq_number_lookup_table = table;
        for (unsigned i = 0; i < includes; i += 97) {
            seq_cache = a_seq_cache{};
            unsigned long line;
            int at_end;
            unsigned first = 2 + 3 * i;
            EXPECT_EQ(source_file_for_seq(first + 1, &line, &at_end, 0), headers[i]);
            EXPECT_EQ(line, 2u);
            EXPECT_EQ(source_file_for_seq(first + 2, &line, &at_end, 0), a);
            EXPECT_EQ(line, i + 2u);
        }
    }
    // Read back from a precompiled header: the table is made again from the entry list.
    okay_to_use_seq_number_lookup_table = 1;
    il_reset();
    EXPECT_EQ(okay_to_use_seq_number_lookup_table, 0);
    for (unsigned long i = 0; i < seq_number_lookup_table_size; ++i)
        seq_number_lookup_table[i] = nullptr;
    rebuild_structures_on_il_read();
    EXPECT_EQ(okay_to_use_seq_number_lookup_table, 1);
    const char *name, *full_name;
    unsigned long line;
    int at_end;
    EXPECT_EQ(conv_seq_to_file_and_line(2 + 3 * 1000 + 2, &name, &full_name, &line, &at_end), a);
    EXPECT_EQ(line, 1002u);
}

// A module's source file takes its lines' sequence numbers at the point of the import, as if
// it had been included there, whether or not an input file is open.
class ModuleSourceFiles : public SeqNumbers {
protected:
    an_input_stack_entry ise{};
    a_module* module = reinterpret_cast<a_module*>(&ise); // any address: only stored

    void TearDown() override
    {
        curr_ise = nullptr;
        seq_number_last_read = 0;
        curr_seq_number = 0;
        SeqNumbers::TearDown();
    }
};

TEST_F(ModuleSourceFiles, WithAnInputFileOpenTheIncludingFileGoesOnAfterTheModulesLines)
{
    record_start_of_source_file(nullptr, 1, 1, "a.cc", "a.cc", "a.cc", &a, 0, 0, 0, 0, 0, 0);
    curr_ise = &ise;
    ise.line_number = 10;
    seq_number_last_read = 10; // a.cc lines 1-10 read
    a_source_position pos;
    memset(&pos, dirt, sizeof pos);
    record_inclusion_of_module_source_file("m.ccm", &pos, module, 5);
    a_source_file* m = a->first_included;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m, a->last_included);
    EXPECT_STREQ(m->full_name, "m.ccm");
    EXPECT_STREQ(m->name_as_written, "m.ccm");
    EXPECT_EQ(m->module, module);
    EXPECT_EQ(m->flags, unsigned(sff_included));
    EXPECT_EQ(m->first_seq, 11u);
    EXPECT_EQ(m->first_line, 0u);
    EXPECT_EQ(m->last_seq, 16u);
    EXPECT_EQ(seq_number_last_read, 16u);
    EXPECT_EQ(pos.seq, 11u);
    EXPECT_EQ(pos.alt_seq, 11u);
    EXPECT_EQ(pos.column, 0);
    EXPECT_EQ(pos.alt_column, 0);
    EXPECT_EQ(pos.macro_invocation, 0u);
    EXPECT_EQ(seq_cache.file, a); // primed for the lines read next
    const struct {
        unsigned seq;
        a_where logical;
    } cases[] = {
        {10, {"a.cc", 10, 0}}, {11, {"m.ccm", 0, 0}}, {16, {"m.ccm", 5, 0}}, {17, {"a.cc", 11, 0}},
    };
    for (int table = 1; table >= 0; --table) {
        okay_to_use_seq_number_lookup_table = table;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "table " << table << ", seq " << c.seq);
            seq_cache = a_seq_cache{};
            expect_where(logical(c.seq), c.logical);
        }
    }
    EXPECT_TRUE(seq_is_in_include_file(12));
}

TEST_F(ModuleSourceFiles, WithNoInputFileTheModuleFollowsTheEndOfTheSource)
{
    record_start_of_source_file(nullptr, 1, 1, "a.cc", "a.cc", "a.cc", &a, 0, 0, 0, 0, 0, 0);
    seq_number_last_read = 4;
    a_source_position pos;
    record_inclusion_of_module_source_file("m.ccm", &pos, module, 2);
    a_source_file* m = a->first_included;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->flags, unsigned(sff_included | sff_after_end_of_source));
    EXPECT_EQ(m->first_seq, 4u);
    EXPECT_EQ(m->last_seq, 6u);
    EXPECT_EQ(pos.seq, 4u);
    EXPECT_EQ(seq_number_last_read, 6u);
    EXPECT_EQ(curr_seq_number, 7u);
    EXPECT_EQ(curr_seq_number_lookup_entry->file, a);
    EXPECT_EQ(curr_seq_number_lookup_entry->first_seq, 7u);
    seq_cache = a_seq_cache{};
    expect_where(logical(5), {"m.ccm", 1, 0});
}

TEST_F(ModuleSourceFiles, MisuseIsAnInternalError)
{
    a_source_position pos;
    EXPECT_IL_ICE(record_inclusion_of_module_source_file("m.ccm", &pos, module, 1),
                  "record_inclusion_of_module_source_file");
    record_start_of_source_file(nullptr, 1, 1, "a.cc", "a.cc", "a.cc", &a, 0, 0, 0, 0, 0, 0);
    EXPECT_IL_ICE(record_inclusion_of_module_source_file("m.ccm", &pos, module, 0),
                  "record_inclusion_of_module_source_file");
    // A line marker returning to a file copies the entry of the file being read: there must be one.
    EXPECT_IL_ICE(record_resumption_of_source_file(nullptr, 2, 1), "resumption without an input file");
}

} // namespace
