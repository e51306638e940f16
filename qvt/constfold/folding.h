// Constant conversions: a constant converted in place to another type, by the pairs of type
// kinds, with the diagnostics whose severity the context decides.
#ifndef VYQ_QVT_CONSTFOLD_FOLDING_H
#define VYQ_QVT_CONSTFOLD_FOLDING_H

#include "qvt/constfold/float_pt.h"
#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_diag.h"
#include "qvt/il/il_entry.h"

struct a_constant;

// The floating value truncated toward zero into result, read with is_signed; 1 when it fits.
// frimo64 reaches past 64 bits through the value's decimal text. *second_status is cleared.
int conv_float_value_to_int_value(const an_internal_float_value* value, a_float_kind kind, an_integer_value* result,
                                  int is_signed, int* second_status);

// The arithmetic conversions of source into result, whose type is already the target type. Each
// reports the diagnostic it found in *code and *severity (0 and warning when none) and issues
// nothing; the caller decides.
// The value made an integer constant of the constant's type: out of its kind's range it
// saturates or wraps to the width, and with diagnose sets integer_overflow unless a code is set.
void trunc_and_set_integer(const an_integer_value* value, a_constant* constant, int diagnose, int saturate,
                           an_error_code* code, an_error_severity* severity);
// Wraps to the target's width; with diagnose a changed value is integer_truncated or, when only
// its sign changed, integer_sign_change (not for a constant written in another radix).
void conv_integer_to_integer(const a_constant* source, a_constant* result, int diagnose, an_error_code* code,
                             an_error_severity* severity);
// A value beyond the target saturates in GNU mode (GCC 3.4 on); float_to_integer_conversion is
// a warning there when a constant is required, an error otherwise.
void conv_float_to_integer(const a_constant* source, a_constant* result, an_error_code* code,
                           an_error_severity* severity, int* second_status, int constant_required);

// ---- The entry points ---------------------------------------------------------------------
// Converts constant in place to type. implicit: an implicit conversion (only these warn about
// a changed value); constant_required: the language requires a constant, so a problem is an
// error (elsewhere a warning, and the conversion is left to run time); diagnose: 0 turns every
// diagnostic into a refusal; class_conversions_allowed: addresses may move between related
// classes; check_access and diagnose_ambiguity: of the base classes a class cast passes;
// no_class_adjustment: a reinterpreting cast; keep_expression: the result keeps the source's
// expression under a cast. *not_folded is 1 when the caller must convert at run time; with
// error_code an error is returned there instead of being issued.
void type_change_constant_full(a_constant* constant, a_type* type, int implicit, int constant_required, int diagnose,
                               int class_conversions_allowed, int reserved_flag, int check_access,
                               int diagnose_ambiguity, int no_class_adjustment, int keep_expression, int* not_folded,
                               an_error_code* error_code, const a_source_position* position);
// The common form: a constant required, diagnosed, access checked for implicit conversions.
void type_change_constant(a_constant* constant, a_type* type, int implicit, int keep_expression, int* not_folded,
                          const a_source_position* position);
// A pointer or reference to a derived class made one to its base (the record of one of the
// source class's bases) with target_class's qualifiers. Left to run time for now (*not_folded).
struct a_base_class;
void fold_base_class_cast(const a_constant* source, a_base_class* base, a_type* target_class, a_constant* result,
                          int check_access, int diagnose_ambiguity, int implicit, int adjust_null, int no_expression,
                          int* not_folded, const a_source_position* position, an_error_code* error_code);
// The constant gets the type as an implicit conversion that keeps its bits.
void implicit_cast(a_constant* c, a_type* type);
// Issues or returns a conversion's diagnostic as the context asks: a refusal without diagnose;
// outside a constant context an error becomes a warning and a refusal; an error makes constant
// the error constant. The two types fill in a message that names them.
void issue_folding_diagnostic(an_error_code code, an_error_severity severity, int constant_required, int diagnose,
                              int* not_folded, an_error_code* error_code, const a_source_position* position,
                              a_constant* constant, a_type* from_type, a_type* to_type);

#endif
