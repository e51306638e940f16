// Identifiers through a stand-in of the symbol services: keyword tokens, one header per
// spelling, "$" by setting, and multibyte letters of the locale counted as one column each.
#include "qvt/lexer/tests/lexer_fixture.h"

#include <clocale>
#include <map>
#include <string>

#include "qvt/lexer/identifier_scanner.h"
#include "qvt/lexer/lex_symbol_seam.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/white_space.h"
#include "qvt/symbols/symbol_tbl.h"

namespace {

using namespace lexer_test;

// Headers are the addresses of the spellings' map entries.
std::map<std::string, a_token_kind> stand_in_symbols;

a_symbol_header* stand_in_header(const char* text, size_t length)
{
    auto it = stand_in_symbols.emplace(std::string(text, length), tok_identifier).first;
    return reinterpret_cast<a_symbol_header*>(&*it);
}

a_token_kind stand_in_keyword(a_symbol_header* header)
{
    return reinterpret_cast<std::pair<const std::string, a_token_kind>*>(header)->second;
}

a_symbol* stand_in_macro(a_symbol_header*)
{
    return nullptr;
}

const a_lex_symbol_services stand_in = {stand_in_header, stand_in_keyword, stand_in_macro};

class Identifiers : public Lexer {
protected:
    void SetUp() override
    {
        Lexer::SetUp();
        stand_in_symbols = {{"int", tok_int}, {"while", tok_while}};
        lex_symbol_services = &stand_in;
    }

    void TearDown() override
    {
        lex_symbol_services = &table_lex_symbol_services;
        setlocale(LC_ALL, "C");
        allow_dollar_in_id_chars = 0;
        multibyte_chars = 0;
        Lexer::TearDown();
    }

    static std::string scan_one()
    {
        if (*curr_char_loc == '$' && !allow_dollar_in_id_chars) {
            ++curr_char_loc;
            return "$";
        }
        a_token_kind kind = scan_identifier();
        return std::string(token_names[kind]) + ":" + std::string(start_of_curr_token, end_of_curr_token + 1);
    }

    std::string dump(const std::string& text)
    {
        lexical_one_time_init();
        return dump_line("i.c", text, scan_one);
    }
};

TEST_F(Identifiers, KeywordsComeFromTheSymbols)
{
    EXPECT_EQ(dump("int x1 while _w int2"),
              "int:int@1 identifier:x1@5 while:while@8 identifier:_w@14 identifier:int2@17");
    a_symbol_header* first = nullptr;
    open_primary(file("j.c", "same same\n"));
    read_logical_source_line(1, 0);
    scan_identifier();
    first = header_of_curr_identifier;
    skip_white_space();
    scan_identifier();
    EXPECT_EQ(header_of_curr_identifier, first);
}

TEST_F(Identifiers, DollarSignsBySetting)
{
    EXPECT_EQ(dump("a$b"), "identifier:a@1 $@2 identifier:b@3");
    allow_dollar_in_id_chars = 1;
    EXPECT_EQ(dump("a$b"), "identifier:a$b@1");
}

TEST_F(Identifiers, MultibyteLettersOfTheLocale)
{
    ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
    multibyte_chars = 1;
    multibyte_chars_in_source_enabled = 1;
    EXPECT_EQ(dump("caf\xc3\xa9 x \xd0\xb4\xd0\xb0 y"),
              "identifier:caf\xc3\xa9@1 identifier:x@6 identifier:\xd0\xb4\xd0\xb0@8 identifier:y@11");
    multibyte_chars_in_source_enabled = 0;
}

TEST_F(Identifiers, TheSymbolTableGivesHeadersKeywordsAndDroppedKeywords)
{
    lex_symbol_services = &table_lex_symbol_services;
    symbol_tbl_one_time_init();
    symbol_tbl_init();
    symbol_tbl_trans_unit_init();
    enter_keyword(tok_while, "while");
    enter_keyword(tok_int, "int");
    lexical_one_time_init();
    open_primary(file("k.c", "while x x int\n"));
    read_logical_source_line(1, 0);
    EXPECT_EQ(scan_identifier(), tok_while);
    skip_white_space();
    EXPECT_EQ(scan_identifier(), tok_identifier);
    a_symbol_header* x = header_of_curr_identifier;
    EXPECT_STREQ(x->identifier, "x");
    skip_white_space();
    scan_identifier();
    EXPECT_EQ(header_of_curr_identifier, x);
    skip_white_space();
    a_symbol_header* int_header = find_symbol_header("int", 3, &locator_for_curr_id);
    int_header->symbols->keyword.dropped = 1;
    EXPECT_EQ(scan_identifier(), tok_identifier);
}

} // namespace
