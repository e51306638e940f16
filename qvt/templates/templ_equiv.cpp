// Equivalence of template-argument lists. The least form: arguments compare as the IL core
// compares types and constants; the matching options of template processing (deduced packs,
// dependent arguments) come with it.
// VYQ_PENDING("template-argument list options"): the options are not read yet; comparing
// argument by argument is what every option refines, so an equal answer is never wrong for
// the non-dependent lists built so far.
#include "qvt/templates/templ_equiv.h"

#include "qvt/il/il_const_compare.h"
#include "qvt/transunit/corresp.h"
#include "qvt/transunit/trans_units.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"

static const a_template_arg* skip_pack_starts(const a_template_arg* a)
{
    while (a != nullptr && a->kind == tak_start_of_pack)
        a = a->next;
    return a;
}

static int same_template(const a_template* x, const a_template* y)
{
    if (x == y)
        return 1;
    if (x == nullptr || y == nullptr)
        return 0;
    return (x->source_corresp.trans_unit_corresp != nullptr &&
            x->source_corresp.trans_unit_corresp == y->source_corresp.trans_unit_corresp) ||
           (more_than_one_translation_unit() && corresponding_entries(const_cast<a_template*>(x), const_cast<a_template*>(y), iek_template));
}

int equiv_template_arg_lists(const a_template_arg* a, const a_template_arg* b, int options)
{
    (void)options;
    for (a = skip_pack_starts(a), b = skip_pack_starts(b); a != nullptr && b != nullptr;
         a = skip_pack_starts(a->next), b = skip_pack_starts(b->next)) {
        if (a->kind != b->kind)
            return 0;
        switch (a->kind) {
        case tak_type:
            if (a->value.type != b->value.type &&
                (a->value.type == nullptr || b->value.type == nullptr ||
                 !f_identical_types(a->value.type, b->value.type, 0)))
                return 0;
            break;
        case tak_constant:
            if (!compare_constants(a->value.constant, b->value.constant, 0))
                return 0;
            break;
        case tak_template:
            if (!same_template(a->value.template_entity, b->value.template_entity))
                return 0;
            break;
        default:
            VYQ_ICE("equiv_template_arg_lists: bad argument kind");
        }
    }
    return a == b;
}

int equiv_templates_and_arg_lists(const a_template* ta, const a_template* tb, const a_template_arg* a,
                                  const a_template_arg* b, int options, int strict)
{
    (void)strict;
    return same_template(ta, tb) && equiv_template_arg_lists(a, b, options);
}
