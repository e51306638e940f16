// Identifier lookup as the lexer does it: find_symbol over every identifier of the SPARC cross
// C library headers, in file order, against std::unordered_map keyed by the same spellings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_init.h"
#include "qvt/il/tests/il_unit_setup.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/target_config.h"

namespace {

const char headers_dir[] = "/usr/sparc64-linux-gnu/include";

// The texts of the headers and the identifiers in them, read once.
struct a_corpus {
    std::vector<std::string> texts;
    std::vector<std::string_view> identifiers;
};

const a_corpus& corpus()
{
    static a_corpus c = [] {
        a_corpus c;
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (auto& e : std::filesystem::recursive_directory_iterator(headers_dir, ec))
            if (e.is_regular_file())
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            c.texts.push_back(ss.str());
        }
        for (const std::string& t : c.texts) {
            for (size_t i = 0; i < t.size();) {
                unsigned char ch = (unsigned char)t[i];
                if (isalpha(ch) || ch == '_') {
                    size_t j = i + 1;
                    while (j < t.size() && (isalnum((unsigned char)t[j]) || t[j] == '_'))
                        j++;
                    c.identifiers.emplace_back(t.data() + i, j - i);
                    i = j;
                } else if (isdigit(ch)) {
                    while (i < t.size() && (isalnum((unsigned char)t[i]) || t[i] == '_' || t[i] == '.'))
                        i++;
                } else {
                    i++;
                }
            }
        }
        return c;
    }();
    return c;
}

// A primary unit's file-scope region, where the spellings are kept, and a fresh symbol table.
void start_symbol_table()
{
    il_test::start_primary_unit_il();
    symbol_tbl_one_time_init();
    symbol_tbl_init();
}

void BM_FindSymbol(benchmark::State& state)
{
    const a_corpus& c = corpus();
    start_symbol_table();
    for (auto _ : state) {
        for (std::string_view id : c.identifiers) {
            a_symbol_locator l = cleared_locator;
            benchmark::DoNotOptimize(find_symbol(id.data(), id.size(), &l));
            benchmark::DoNotOptimize(l.header);
        }
    }
    state.SetItemsProcessed(state.iterations() * (long)c.identifiers.size());
    symbol_tbl_cleanup();
    mem_manage_wrapup();
}

void BM_UnorderedMap(benchmark::State& state)
{
    const a_corpus& c = corpus();
    std::unordered_map<std::string, int> map;
    int next = 0;
    for (auto _ : state) {
        for (std::string_view id : c.identifiers) {
            auto it = map.find(std::string(id));
            if (it == map.end())
                it = map.emplace(std::string(id), next++).first;
            benchmark::DoNotOptimize(it->second);
        }
    }
    state.SetItemsProcessed(state.iterations() * (long)c.identifiers.size());
}

// The same map without the key copy a lookup of a text in the source buffer costs.
struct a_view_hash {
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
void BM_UnorderedMapOfViews(benchmark::State& state)
{
    const a_corpus& c = corpus();
    std::unordered_map<std::string_view, int, a_view_hash> map;
    int next = 0;
    for (auto _ : state) {
        for (std::string_view id : c.identifiers) {
            auto [it, added] = map.try_emplace(id, next);
            next += added;
            benchmark::DoNotOptimize(it->second);
        }
    }
    state.SetItemsProcessed(state.iterations() * (long)c.identifiers.size());
}

BENCHMARK(BM_FindSymbol)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapOfViews)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
