// Expression nodes and statements: allocation, the setup of each kind's operand or variant
// words, and the file-scope free list of expression nodes.
#include "qvt/il/il_body.h"
#include "qvt/il/il_type.h"
#include "support/ice.h"

void set_expr_node_kind(an_expr_node* e, unsigned char kind)
{
    VYQ_CHECK(kind < enk_last, "set_expr_node_kind: bad kind");
    e->kind_and_flags = (e->kind_and_flags & 0x00ffffffu) | unsigned(kind) << 24;
    e->type_2 = nullptr;
    an_il_word& w1 = e->operand;
    an_il_word& w2 = e->operand_2;
    switch (kind) {
    case 0:
    case 15:
    case 18: // the construct kind sets the words
    case 19:
        break;
    case 1:
        w1.parts.byte_1 = 120;
        w1.parts.byte_2 = 17;
        w1.parts.u16 = 0;
        w1.parts.second &= 0x3fffffffu;
        w2.pointer = nullptr;
        break;
    case 7: {
        auto* s = new_current_entry<a_new_delete_supplement>();
        s->flags = 1u << 31;
        w1.pointer = s;
        break;
    }
    case 8:
        w1.pointer = new_current_entry<an_init_expr_supplement>();
        break;
    case 9:
        w1.pointer = new_current_entry<a_scoped_expr_supplement>();
        break;
    case 12:
    case 13:
    case 14:
        w1.parts.byte_1 = 1;
        w1.parts.byte_2 = 0;
        w2.pointer = nullptr;
        break;
    case 16:
    case 17:
    case 21:
    case 22:
    case 26:
    case 32:
    case 36:
        w1.pointer = nullptr;
        break;
    case 24:
        w1.parts.byte_1 = 95;
        w2.pointer = nullptr;
        break;
    case 25:
        w1.halves.first = 0;
        w1.halves.second = 0;
        break;
    case 28:
    case 35:
        w1.pointer = nullptr;
        w2.halves.first &= 0x7fffffffu;
        break;
    case 31:
        w1.pointer = nullptr;
        w2.halves.first = 0;
        w2.halves.second &= 0x7fffffffu;
        break;
    default: // 2-6, 10, 11, 20, 23, 27, 29, 30, 33, 34
        w1.pointer = nullptr;
        w2.pointer = nullptr;
        break;
    }
}

void clear_expr_node(an_expr_node* e, unsigned char kind)
{
    e->type = nullptr;
    e->next = nullptr;
    e->kind_and_flags &= 0x3fu; // bits 0-5 belong to the node's users
    e->position = null_source_position;
    e->fe_only = nullptr;
    set_expr_node_kind(e, kind);
}

an_expr_node* alloc_expr_node(unsigned char kind)
{
    an_expr_node* e;
    if (curr_il_region_number == file_scope_region_number && avail_fs_nodes != nullptr) {
        e = avail_fs_nodes;
        avail_fs_nodes = e->fe_only;
    } else {
        e = new_current_entry<an_expr_node>();
    }
    clear_expr_node(e, kind);
    return e;
}

void set_lowered_eh_construct_node_kind(an_expr_node* e, unsigned char construct_kind)
{
    VYQ_CHECK(construct_kind < num_lowered_eh_construct_kinds,
              "set_lowered_eh_construct_node_kind: bad lowered eh construct kind");
    e->operand.parts.byte_1 = construct_kind;
    switch (construct_kind) {
    case 1:
    case 8:
    case 9:
        break;
    case 4:
        e->operand_2.pointer = new_current_entry<a_lowered_eh_supplement>();
        break;
    default:
        e->operand_2.pointer = nullptr;
        break;
    }
}

an_expr_node* alloc_lowered_eh_construct_node(unsigned char construct_kind)
{
    an_expr_node* e = alloc_expr_node(enk_lowered_eh_construct);
    e->type = void_type();
    set_lowered_eh_construct_node_kind(e, construct_kind);
    return e;
}

// ---- Statements ----------------------------------------------------------------------------

void set_statement_kind(a_statement* s, unsigned char kind)
{
    VYQ_CHECK(kind < stmk_last, "set_statement_kind: bad kind");
    s->kind_and_flags = (s->kind_and_flags & 0x00ffffffu) | unsigned(kind) << 24;
    s->expr = nullptr;
    an_il_word& v1 = s->variant_1;
    an_il_word& v2 = s->variant_2;
    switch (kind) {
    case 0:
    case 10:
    case 42:
    case 43:
        break;
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
    case 15:
        v1.pointer = nullptr;
        v2.pointer = nullptr;
        break;
    case 2:
        v1.pointer = new_current_entry<a_stmt_pair>();
        break;
    case 11: {
        auto* b = new_current_entry<a_block_supplement>();
        b->position = null_source_position;
        b->flags = 1u << 31;
        v1.pointer = nullptr;
        v2.pointer = b;
        break;
    }
    case 13:
        v1.pointer = nullptr;
        v2.pointer = new_current_entry<a_for_loop_supplement>();
        break;
    case 14:
        v1.pointer = nullptr;
        v2.pointer = new_current_entry<a_range_based_for_loop>();
        break;
    case 16:
        v1.pointer = nullptr;
        v2.pointer = new_current_entry<a_switch_stmt_descr>();
        break;
    case 19:
        v1.pointer = new_current_entry<a_try_supplement>();
        break;
    case 20:
        v1.pointer = nullptr;
        v2.halves.first &= 0x7fffffffu;
        break;
    case 22:
        v1.parts.byte_1 = 0;
        v2.pointer = nullptr;
        break;
    default:
        if (kind >= 24 && kind <= 41) {
            v1.pointer = nullptr;
            v2.pointer = nullptr;
            s->variant_3.pointer = nullptr;
        } else { // 5, 8, 9, 12, 17, 18, 21, 23, 44
            v1.pointer = nullptr;
        }
        break;
    }
}

a_statement* alloc_statement(unsigned char kind)
{
    auto* s = new_current_entry<a_statement>();
    s->position = null_source_position;
    set_statement_kind(s, kind);
    return s;
}
