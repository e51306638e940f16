// The front end's diagnostics fill in symbols through the IL-to-text names and types: the kind
// word, the quoted (qualified) name, the full form with the declared type around the name, and
// the declaration's position.
#include "qvt/control/tests/fe_diag_fixture.h"

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_errors.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_header.h"
#include "qvt/il/il_type.h"
#include "qvt/symbols/symbol_tbl.h"

namespace {

using fe_diag_test::at;

class SymbolFillIns : public fe_diag_test::FeDiag {
protected:
    a_type int_t{};
    a_type pointer_to_array{};
    a_type array_of_3{};
    a_constant three{};
    a_variable variable{};
    a_symbol_header header{};
    a_symbol symbol{};

    void SetUp() override
    {
        FeDiag::SetUp();
        brief_diagnostics = 1;
        il_header.il_is_c_level = 1;
        int_t.kind_and_flags = unsigned(tk_integer) << tf_kind_shift;
        int_t.part.integer.word = unsigned(ik_int) << itf_kind_shift;
        three.kind = ck_integer;
        three.type = &int_t;
        set_integer_value(&three.variant.integer_value, 3);
        array_of_3.kind_and_flags = unsigned(tk_array) << tf_kind_shift;
        array_of_3.part.array.element_type = &int_t;
        array_of_3.part.array.bound = &three;
        pointer_to_array.kind_and_flags = unsigned(tk_pointer) << tf_kind_shift;
        pointer_to_array.part.pointer.type = &array_of_3;
        variable.source_corresp.name = "p";
        variable.type = &pointer_to_array;
        header.identifier = "p";
        symbol.header = &header;
        symbol.kind = sk_variable;
        symbol.entity = &variable;
        symbol.decl_position = *at(2);
    }
    void TearDown() override
    {
        il_header.il_is_c_level = 0;
        FeDiag::TearDown();
    }
};

TEST_F(SymbolFillIns, KindWordNameTypeAndPosition)
{
    pos_sy_error(ec_already_defined, at(3), &symbol);
    EXPECT_EQ(output(), "vyq: \"a.c\", line 3: error: variable \"p\" (declared at line 2) has already been defined\n");
    pos_sy_error(ec_not_compatible_with_previous_decl, at(3), &symbol);
    EXPECT_EQ(output(),
              "vyq: \"a.c\", line 3: error: declaration is incompatible with \"int (*p)[3]\" (declared at line 2)\n");
}

// A symbol whose entity belongs elsewhere than the symbol says is named by the symbol's own
// spelling (here the entity has another name).
TEST_F(SymbolFillIns, DisagreeingMembershipUsesTheSpelling)
{
    variable.source_corresp.name = "q";
    variable.source_corresp.flags |= scf_class_member;
    pos_sy_error(ec_already_defined, at(3), &symbol);
    EXPECT_EQ(output(), "vyq: \"a.c\", line 3: error: variable \"p\" (declared at line 2) has already been defined\n");
    variable.source_corresp.flags &= ~scf_class_member;
    pos_sy_error(ec_already_defined, at(3), &symbol);
    EXPECT_EQ(output(), "vyq: \"a.c\", line 3: error: variable \"q\" (declared at line 2) has already been defined\n");
}

} // namespace
