// Whether two template-argument lists, or two templates with their argument lists, denote the
// same instance: the question the IL core's comparison of constants and expressions asks.
#ifndef VYQ_QVT_TEMPLATES_TEMPL_EQUIV_H
#define VYQ_QVT_TEMPLATES_TEMPL_EQUIV_H

#include "qvt/il/il_companion.h"
#include "qvt/il/il_decl.h"

// 1 when the lists have the same arguments in the same order (pack-start placeholders aside).
int equiv_template_arg_lists(const a_template_arg* a, const a_template_arg* b, int options);
// 1 when the templates are one (or correspond across units) and their lists are equivalent.
int equiv_templates_and_arg_lists(const a_template* ta, const a_template* tb, const a_template_arg* a,
                                  const a_template_arg* b, int options, int strict);

#endif
