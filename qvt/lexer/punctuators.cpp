// Punctuators. A table of spellings would need the language rules anyway ("::" in C++ only,
// "<?" in g++ mode, the "<:" look-ahead), so each first character decides in code.
#include "qvt/lexer/punctuators.h"

#include "qvt/control/fe_diag.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/lexer/source_lines.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/pp_state.h"

static void warn_at(an_error_code code, const char* place)
{
    a_source_position pos;
    conv_line_loc_to_source_pos(place, &pos);
    pos_warning(code, &pos);
}

// "<:" followed by ":": the digraph unless C++11 (or later) reads "<" then "::".
static int lbracket_digraph_wanted(const char* p)
{
    if (p[2] != ':' || p[3] == ':' || p[3] == '>') {
        return 1;
    }
    if (C_dialect != C_dialect_cplusplus) {
        return 1;
    }
    int cpp11 = std_version >= 201103 || implicit_microsoft_cpp11_mode;
    int old_gnu = gnu_mode && !clang_mode && gnu_version < 40800;
    if (cpp11 && !old_gnu) {
        return 0;
    }
    warn_at(ec_probable_inadvertent_lbracket_digraph, p);
    return 1;
}

a_token_kind scan_punctuator()
{
    char* p = curr_char_loc;
    const int cplusplus = C_dialect == C_dialect_cplusplus;
    a_token_kind kind = tok_error;
    int length = 1;
    auto pick = [&](a_token_kind k, int n) {
        kind = k;
        length = n;
    };
    switch (p[0]) {
    case '!': p[1] == '=' ? pick(tok_ne, 2) : pick(tok_exclam, 1); break;
    case '%':
        if (p[1] == '=') {
            pick(tok_percent_assign, 2);
        } else if (p[1] == '>') {
            pick(tok_rbrace, 2);
        } else if (p[1] == ':') {
            if (in_preprocessing_directive && p[2] == '%' && p[3] == ':') {
                pick(tok_sharp_sharp, 4);
            } else {
                if (cplusplus && p[2] == ':' && p[3] != ':') {
                    warn_at(ec_probable_inadvertent_sharp_digraph, p);
                }
                pick(tok_sharp, 2);
            }
        } else {
            pick(tok_percent, 1);
        }
        break;
    case '&': p[1] == '&' ? pick(tok_and_and, 2) : p[1] == '=' ? pick(tok_and_assign, 2) : pick(tok_and, 1); break;
    case '(': pick(tok_lparen, 1); break;
    case ')': pick(tok_rparen, 1); break;
    case ',': pick(tok_comma, 1); break;
    case ';': pick(tok_semicolon, 1); break;
    case '?': pick(tok_question, 1); break;
    case '[': pick(tok_lbracket, 1); break;
    case ']': pick(tok_rbracket, 1); break;
    case '{': pick(tok_lbrace, 1); break;
    case '}': pick(tok_rbrace, 1); break;
    case '~': pick(tok_tilde, 1); break;
    case '*': p[1] == '=' ? pick(tok_star_assign, 2) : pick(tok_star, 1); break;
    case '+': p[1] == '+' ? pick(tok_plus_plus, 2) : p[1] == '=' ? pick(tok_plus_assign, 2) : pick(tok_plus, 1); break;
    case '-':
        if (p[1] == '-') {
            pick(tok_minus_minus, 2);
        } else if (p[1] == '>') {
            cplusplus && p[2] == '*' ? pick(tok_arrow_star, 3) : pick(tok_arrow, 2);
        } else {
            p[1] == '=' ? pick(tok_minus_assign, 2) : pick(tok_minus, 1);
        }
        break;
    case '.':
        if (p[1] >= '0' && p[1] <= '9') {
            return tok_error; // a number
        }
        if (p[1] == '.' && p[2] == '.') {
            pick(tok_ellipsis, 3);
        } else {
            cplusplus && p[1] == '*' ? pick(tok_dot_star, 2) : pick(tok_dot, 1);
        }
        break;
    case '/': p[1] == '=' ? pick(tok_divide_assign, 2) : pick(tok_divide, 1); break;
    case ':':
        if (cplusplus && p[1] == ':') {
            pick(tok_colon_colon, 2);
        } else {
            p[1] == '>' ? pick(tok_rbracket, 2) : pick(tok_colon, 1);
        }
        break;
    case '<':
        if (p[1] == '<') {
            p[2] == '=' ? pick(tok_lshift_assign, 3) : pick(tok_lshift, 2);
        } else if (p[1] == '=') {
            p[2] == '>' && spaceship_enabled ? pick(tok_spaceship, 3) : pick(tok_le, 2);
        } else if (p[1] == '%') {
            pick(tok_lbrace, 2);
        } else if (p[1] == '?' && gpp_mode) {
            pick(tok_min, 2);
        } else if (p[1] == ':' && lbracket_digraph_wanted(p)) {
            pick(tok_lbracket, 2);
        } else {
            pick(tok_lt, 1);
        }
        break;
    case '=': p[1] == '=' ? pick(tok_eq, 2) : pick(tok_assign, 1); break;
    case '>':
        if (p[1] == '>') {
            p[2] == '=' ? pick(tok_rshift_assign, 3) : pick(tok_rshift, 2);
        } else if (p[1] == '=') {
            pick(tok_ge, 2);
        } else {
            p[1] == '?' && gpp_mode ? pick(tok_max, 2) : pick(tok_gt, 1);
        }
        break;
    case '^': p[1] == '=' ? pick(tok_xor_assign, 2) : pick(tok_xor, 1); break;
    case '|': p[1] == '|' ? pick(tok_or_or, 2) : p[1] == '=' ? pick(tok_or_assign, 2) : pick(tok_or, 1); break;
    case '#':
        if (in_preprocessing_directive && p[1] == '#') {
            pick(tok_sharp_sharp, 2);
        } else {
            pick(tok_sharp, 1);
        }
        break;
    default:
        return tok_error;
    }
    start_of_curr_token = p;
    end_of_curr_token = p + length - 1;
    len_of_curr_token = length;
    curr_char_loc = p + length;
    return kind;
}
