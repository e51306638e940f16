// The current token's shared state.
#include "qvt/lexer/token_state.h"

#include <cstring>

#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/token_kinds.h"

char* start_of_curr_token = nullptr;
char* end_of_curr_token = nullptr;
long long len_of_curr_token = 0;
a_source_position pos_curr_token;
a_constant const_for_curr_token;
unsigned curr_token_sequence_number = 0;
unsigned last_token_sequence_number_of_token = 0;
unsigned last_token_sequence_number_used = 0;
int treat_newline_as_token = 0;
int any_initial_get_token_tests_needed = 0;
int number_contains_digit_separator = 0;

int is_keyword_token(a_token_kind kind)
{
    if (kind <= tok_unimplemented || kind >= tok_last) {
        return 0;
    }
    return is_id_char[char_table_index(token_names[kind][0])];
}

int same_string_ignoring_underscores(const char* name, const char* spelling)
{
    if (strcmp(name, spelling) == 0) {
        return 1;
    }
    size_t n = strlen(name);
    return strlen(spelling) == n + 4 && strncmp(spelling, "__", 2) == 0 && strncmp(spelling + 2, name, n) == 0 &&
           strcmp(spelling + 2 + n, "__") == 0;
}
