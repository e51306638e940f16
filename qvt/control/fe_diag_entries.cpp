// The reporting entry points whose fill-ins are types, symbols or template arguments: each one
// attaches its fill-ins in argument order (strings, symbols, types, template arguments,
// positions) through general_diagnostic.
#include <cstring>

#include "qvt/control/fe_errors.h"

namespace {

struct a_fill_in_set {
    const char* s1 = nullptr;
    const char* s2 = nullptr;
    a_symbol* sym1 = nullptr;
    a_symbol* sym2 = nullptr;
    a_type* t1 = nullptr;
    a_type* t2 = nullptr;
    a_template_arg* args = nullptr;
    const a_source_position* pos2 = nullptr;
};

a_diagnostic* issue(an_error_severity severity, an_error_code code, const a_source_position* pos,
                    const a_fill_in_set& f, a_diag_list* list = nullptr)
{
    return general_diagnostic(severity, code, pos, f.s1, f.s2, f.sym1, f.sym2, f.t1, f.t2, f.args,
                              f.pos2, list);
}

a_diagnostic* start(an_error_severity severity, an_error_code code, const a_source_position* pos,
                    const a_fill_in_set& f)
{
    // A private list keeps the record from the wrap-up; the caller ends it.
    a_diag_list list = {};
    return issue(severity, code, pos, f, &list);
}

a_diag_list* required(a_diag_list* list)
{
    if (list == nullptr) {
        fe_assert_fail("more_info_diagnostic:", "no list");
    }
    return list;
}

bool has_fill_in_marker(const char* text)
{
    for (const char* p = strchr(text, '%'); p != nullptr; p = strchr(p + 2, '%')) {
        if (p[1] != '%') {
            return true;
        }
    }
    return false;
}

} // namespace

void pos_ty2_diagnostic(an_error_severity severity, an_error_code code,
                        const a_source_position* pos, a_type* t1, a_type* t2)
{
    issue(severity, code, pos, {.t1 = t1, .t2 = t2});
}

void pos_sy2_diagnostic(an_error_severity severity, an_error_code code,
                        const a_source_position* pos, a_symbol* sym1, a_symbol* sym2)
{
    issue(severity, code, pos, {.sym1 = sym1, .sym2 = sym2});
}

void pos_syty_diagnostic(an_error_severity severity, an_error_code code,
                         const a_source_position* pos, a_symbol* sym, a_type* t)
{
    issue(severity, code, pos, {.sym1 = sym, .t1 = t});
}

void pos_stsy_diagnostic(an_error_severity severity, an_error_code code,
                         const a_source_position* pos, const char* s, a_symbol* sym)
{
    issue(severity, code, pos, {.s1 = s, .sym1 = sym});
}

void pos_sy_ty2_diagnostic(an_error_severity severity, an_error_code code,
                           const a_source_position* pos, a_symbol* sym, a_type* t1, a_type* t2)
{
    issue(severity, code, pos, {.sym1 = sym, .t1 = t1, .t2 = t2});
}

void pos2_st_diagnostic(an_error_severity severity, an_error_code code,
                        const a_source_position* pos, const a_source_position* pos2, const char* s)
{
    issue(severity, code, pos, {.s1 = s, .pos2 = pos2});
}

void pos2_sy_diagnostic(an_error_severity severity, an_error_code code,
                        const a_source_position* pos, const a_source_position* pos2, a_symbol* sym)
{
    issue(severity, code, pos, {.sym1 = sym, .pos2 = pos2});
}

void pos_ty_remark(an_error_code code, const a_source_position* pos, a_type* t)
{
    issue(es_remark, code, pos, {.t1 = t});
}

void pos_sy_remark(an_error_code code, const a_source_position* pos, a_symbol* sym)
{
    issue(es_remark, code, pos, {.sym1 = sym});
}

void pos_stsy_remark(an_error_code code, const a_source_position* pos, const char* s, a_symbol* sym)
{
    issue(es_remark, code, pos, {.s1 = s, .sym1 = sym});
}

void sym_remark(an_error_code code, a_symbol* sym)
{
    issue(es_remark, code, &error_position, {.sym1 = sym});
}

void pos_ty_warning(an_error_code code, const a_source_position* pos, a_type* t)
{
    issue(es_warning, code, pos, {.t1 = t});
}

void pos_ty2_warning(an_error_code code, const a_source_position* pos, a_type* t1, a_type* t2)
{
    issue(es_warning, code, pos, {.t1 = t1, .t2 = t2});
}

void pos_sy2_warning(an_error_code code, const a_source_position* pos, a_symbol* sym1,
                     a_symbol* sym2)
{
    issue(es_warning, code, pos, {.sym1 = sym1, .sym2 = sym2});
}

void pos_syty_warning(an_error_code code, const a_source_position* pos, a_symbol* sym, a_type* t)
{
    issue(es_warning, code, pos, {.sym1 = sym, .t1 = t});
}

void pos_stsy_warning(an_error_code code, const a_source_position* pos, const char* s,
                      a_symbol* sym)
{
    issue(es_warning, code, pos, {.s1 = s, .sym1 = sym});
}

void pos_stty_warning(an_error_code code, const a_source_position* pos, const char* s, a_type* t)
{
    issue(es_warning, code, pos, {.s1 = s, .t1 = t});
}

void type_warning(an_error_code code, a_type* t)
{
    issue(es_warning, code, &error_position, {.t1 = t});
}

void pos_stty_error(an_error_code code, const a_source_position* pos, const char* s, a_type* t)
{
    issue(es_error, code, pos, {.s1 = s, .t1 = t});
}

void pos_ty_error(an_error_code code, const a_source_position* pos, a_type* t)
{
    issue(es_error, code, pos, {.t1 = t});
}

void pos_ty2_error(an_error_code code, const a_source_position* pos, a_type* t1, a_type* t2)
{
    issue(es_error, code, pos, {.t1 = t1, .t2 = t2});
}

void pos_ty_str_error(an_error_code code, const a_source_position* pos, a_type* t, const char* s)
{
    issue(es_error, code, pos, {.s1 = s, .t1 = t});
}

void pos_sy2_error(an_error_code code, const a_source_position* pos, a_symbol* sym1, a_symbol* sym2)
{
    issue(es_error, code, pos, {.sym1 = sym1, .sym2 = sym2});
}

void pos_syty_error(an_error_code code, const a_source_position* pos, a_symbol* sym, a_type* t)
{
    issue(es_error, code, pos, {.sym1 = sym, .t1 = t});
}

void pos_stsy_error(an_error_code code, const a_source_position* pos, const char* s, a_symbol* sym)
{
    issue(es_error, code, pos, {.s1 = s, .sym1 = sym});
}

void type_error(an_error_code code, a_type* t)
{
    issue(es_error, code, &error_position, {.t1 = t});
}

void pos_opt_ty2_diagnostic(an_error_severity severity, an_error_code code,
                            const a_source_position* pos, a_type* t1, a_type* t2)
{
    if (has_fill_in_marker(error_text(code))) {
        issue(severity, code, pos, {.t1 = t1, .t2 = t2});
    } else {
        issue(severity, code, pos, {});
    }
}

void pos_opt_ty2_warning(an_error_code code, const a_source_position* pos, a_type* t1, a_type* t2)
{
    pos_opt_ty2_diagnostic(es_warning, code, pos, t1, t2);
}

void pos_opt_ty2_error(an_error_code code, const a_source_position* pos, a_type* t1, a_type* t2)
{
    pos_opt_ty2_diagnostic(es_error, code, pos, t1, t2);
}

void pos_ty_catastrophe(an_error_code code, const a_source_position* pos, a_type* t)
{
    issue(es_catastrophe, code, pos, {.t1 = t});
    fe_assert_fail("pos_ty_catastrophe:", "catastrophe did not end the compilation");
}

a_diagnostic* pos_ty_start_diagnostic(an_error_severity severity, an_error_code code,
                                      const a_source_position* pos, a_type* t)
{
    return start(severity, code, pos, {.t1 = t});
}

a_diagnostic* pos_sy_start_diagnostic(an_error_severity severity, an_error_code code,
                                      const a_source_position* pos, a_symbol* sym)
{
    return start(severity, code, pos, {.sym1 = sym});
}

a_diagnostic* pos_ty_start_error(an_error_code code, const a_source_position* pos, a_type* t)
{
    return start(es_error, code, pos, {.t1 = t});
}

a_diagnostic* pos_ty2_start_error(an_error_code code, const a_source_position* pos, a_type* t1,
                                  a_type* t2)
{
    return start(es_error, code, pos, {.t1 = t1, .t2 = t2});
}

a_diagnostic* pos_sy_start_error(an_error_code code, const a_source_position* pos, a_symbol* sym)
{
    return start(es_error, code, pos, {.sym1 = sym});
}

a_diagnostic* pos_stsy_start_error(an_error_code code, const a_source_position* pos, const char* s,
                                   a_symbol* sym)
{
    return start(es_error, code, pos, {.s1 = s, .sym1 = sym});
}

a_diagnostic* pos_st2_num2_start_error(an_error_code code, const a_source_position* pos,
                                       const char* s1, const char* s2, long n1, long n2)
{
    a_diagnostic* d = start(es_error, code, pos, {.s1 = s1, .s2 = s2});
    add_number_fill_in(d, n1);
    add_number_fill_in(d, n2);
    return d;
}

void ty_add_diag_info(a_diagnostic* d, an_error_code code, a_type* t)
{
    add_type_fill_in(create_diagnostic_entry(d, dk_supplementary, code, nullptr, es_suppressed), t);
}

void sym_add_diag_info(a_diagnostic* d, an_error_code code, a_symbol* sym)
{
    a_diagnostic* e = create_diagnostic_entry(d, dk_supplementary, code, nullptr, es_suppressed);
    add_symbol_fill_in_with_depth(e, sym, -1);
}

void pos_sy_add_diag_info(a_diagnostic* d, an_error_code code, const a_source_position* pos,
                          a_symbol* sym)
{
    a_diagnostic* e = create_diagnostic_entry(d, dk_supplementary, code, nullptr, es_suppressed);
    add_symbol_fill_in_with_depth(e, sym, -1);
    add_position_fill_in(e, pos);
}

void add_diag_info_with_pos_insert(a_diagnostic* d, an_error_code code,
                                   const a_source_position* pos)
{
    general_context_diagnostic(d, dk_supplementary, code, nullptr, pos);
}

void more_info_type_diagnostic(an_error_code code, const a_source_position* pos, a_type* t,
                               a_diag_list* list)
{
    issue(es_note, code, pos, {.t1 = t}, list);
}

void more_info_type2_diagnostic(an_error_code code, const a_source_position* pos, a_type* t1,
                                a_type* t2, a_diag_list* list)
{
    issue(es_note, code, pos, {.t1 = t1, .t2 = t2}, list);
}

void more_info_sym_diagnostic(an_error_code code, const a_source_position* pos, a_symbol* sym,
                              a_diag_list* list)
{
    issue(es_note, code, pos, {.sym1 = sym}, list);
}

void more_info_sym_type_diagnostic(an_error_code code, const a_source_position* pos, a_symbol* sym,
                                   a_type* t, a_diag_list* list)
{
    issue(es_note, code, pos, {.sym1 = sym, .t1 = t}, list);
}

void more_info_sym2_diagnostic(an_error_code code, const a_source_position* pos, a_symbol* sym1,
                               a_symbol* sym2, a_diag_list* list)
{
    issue(es_note, code, pos, {.sym1 = sym1, .sym2 = sym2}, list);
}

void more_info_num2_diagnostic(an_error_code code, const a_source_position* pos, long n1, long n2,
                               a_diag_list* list)
{
    a_diag_list* l = required(list);
    a_diag_list own = {};
    a_diagnostic* d = issue(es_note, code, pos, {}, &own);
    add_number_fill_in(d, n1);
    add_number_fill_in(d, n2);
    append_to_diag_list(l, d);
}

void more_info_tap_diagnostic(an_error_code code, const a_source_position* pos,
                              a_template_arg* args, a_diag_list* list)
{
    issue(es_note, code, pos, {.args = args}, list);
}
