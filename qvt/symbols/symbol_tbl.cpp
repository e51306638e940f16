// The keyword symbols, until the symbol table holds them: each entry is recorded in order so the
// keyword initialisation of every language mode can be followed.
#include "qvt/symbols/symbol_tbl.h"

#include <deque>
#include <string>
#include <vector>

// VYQ_PENDING("keyword symbols"): the symbol table is not built; keywords are recorded, not
// looked up.
static std::vector<a_keyword_entry> recorded;
// The symbol header keeps its own copy of the spelling.
static std::deque<std::string> spellings;
const a_keyword_entry* entered_keywords = nullptr;
unsigned long entered_keyword_count = 0;

static void record(a_token_kind token, const char* spelling, a_keyword_form_t form)
{
    spellings.emplace_back(spelling);
    recorded.push_back({token, spellings.back().c_str(), form});
    entered_keywords = recorded.data();
    entered_keyword_count = recorded.size();
}

void enter_keyword(a_token_kind token, const char* spelling)
{
    record(token, spelling, kwf_keyword);
}

void enter_builtin_keyword(a_token_kind token, const char* spelling)
{
    record(token, spelling, kwf_builtin);
}

void enter_operator_name_symbol(a_token_kind token, const char* spelling)
{
    record(token, spelling, kwf_operator_name);
}

void enter_reserved_keyword(a_token_kind token, const char* spelling)
{
    record(token, spelling, kwf_reserved);
}

void clear_entered_keywords()
{
    recorded.clear();
    spellings.clear();
    entered_keywords = nullptr;
    entered_keyword_count = 0;
}
