// The macro processor's services as the directives see them until macro definitions exist.
#include "qvt/preproc/pp_seam_31b.h"

#include "qvt/lexer/identifier_scanner.h"
#include "qvt/lexer/lex_symbol_seam.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/symbols/symbol_tbl.h"
#include "support/pending.h"

a_symbol* find_defined_macro(a_symbol_header* header)
{
    // VYQ_PENDING("find_defined_macro"): the operator-like special macros come with the macro
    // table; until then the lexer's macro lookup answers, which knows no special macros.
    return lex_symbol_services->find_macro_symbol(header);
}

a_symbol* proc_define()
{
    VYQ_PENDING("proc_define");
}

void proc_assert()
{
    VYQ_PENDING("proc_assert");
}

void proc_unassert()
{
    VYQ_PENDING("proc_unassert");
}

int is_valid_identifier(const char* text, size_t length, a_symbol** macro, a_symbol_locator* locator)
{
    // VYQ_PENDING("is_valid_identifier"): extended identifier characters come with the macro
    // table's version; a guard name of plain characters is all this accepts.
    (void)locator;
    *macro = nullptr;
    if (length == 0 || (text[0] >= '0' && text[0] <= '9')) {
        return 0;
    }
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              (c == '$' && is_id_char[char_table_index(c)]))) {
            return 0;
        }
    }
    *macro = lex_symbol_services->find_macro_symbol(lex_symbol_services->find_symbol_header(text, length));
    return 1;
}

void push_macro_pragma(a_pending_pragma* pragma)
{
    (void)pragma;
    VYQ_PENDING("push_macro_pragma");
}

void pop_macro_pragma(a_pending_pragma* pragma)
{
    (void)pragma;
    VYQ_PENDING("pop_macro_pragma");
}
