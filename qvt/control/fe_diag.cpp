// Diagnostic records and the construction of their messages: records and fill-ins come from
// free lists, a catalogue text's markers are replaced by the fill-ins, and the option suffix
// names the -W option that controls a warning.
#include "qvt/control/fe_diag.h"

#include <cstdio>
#include <cstring>

#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_diag_severity.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/control/qvt_callbacks.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/ilwalk/il_to_str.h"
#include "qvt/symbols/symbol_tbl.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/trans_units.h"
#include "support/pending.h"

int diag_memory_region = 0;
a_diagnostic* avail_diagnostics = nullptr;
a_diag_fill_in* avail_diag_fill_ins = nullptr;
a_text_buffer* msg_buffer = nullptr;
a_text_buffer* prefix_buffer = nullptr;

static const int max_option_letters = 29;

static void* alloc_diag_memory(size_t size)
{
    return alloc_general_or_in_region(diag_memory_region, size);
}

static void fill_position_info(unsigned int seq, a_diag_position_info* info)
{
    info->file = source_file_for_seq(seq, &info->line, &info->at_end, 0);
    info->file_name = info->file != nullptr ? info->file->file_name : nullptr;
}

void append_to_diag_list(a_diag_list* list, a_diagnostic* d)
{
    d->next = nullptr;
    if (list->tail != nullptr) {
        list->tail->next = d;
    } else {
        list->head = d;
    }
    list->tail = d;
}

static a_diagnostic* alloc_diagnostic()
{
    a_diagnostic* d;
    if (diag_memory_region != -1 && avail_diagnostics != nullptr) {
        d = avail_diagnostics;
        avail_diagnostics = d->next;
    } else {
        d = (a_diagnostic*)alloc_diag_memory(sizeof(a_diagnostic));
    }
    memset(d, 0, sizeof(*d));
    return d;
}

a_diagnostic* create_primary_diagnostic(an_error_code code, const a_source_position* position,
                                        an_error_severity severity)
{
    if (position == nullptr) {
        fe_assert_fail("create_diagnostic_entry:", "position is NULL");
    }
    bool outside_regions = severity == es_command_line_warning || severity >= es_catastrophe;
    diag_memory_region = outside_regions || !in_front_end ? -1 : 0;
    check_for_overridden_severity(code, &severity, position);
    a_diagnostic* d = alloc_diagnostic();
    d->kind = dk_primary;
    d->code = code;
    d->severity = severity;
    d->translation_unit = curr_translation_unit;
    d->given_position = *position;
    fill_position_info(position->seq, &d->given);
    d->reported_position = *position;
    d->reported = d->given;
    if (position->alt_seq != 0 &&
        (macro_positions_in_diagnostics || position->alt_seq >= position->seq)) {
        d->reported_position.seq = position->alt_seq;
        d->reported_position.column = position->alt_column;
        fill_position_info(position->alt_seq, &d->reported);
    }
    return d;
}

a_diagnostic* create_diagnostic_entry(a_diagnostic* owner, a_diagnostic_kind kind,
                                      an_error_code code, const a_source_position* position,
                                      an_error_severity severity)
{
    if (kind == dk_primary) {
        return create_primary_diagnostic(code, position, severity);
    }
    if (kind > dk_macro_context) {
        fe_assert_fail("create_diagnostic_entry:", "bad diagnostic kind");
    }
    if (owner == nullptr) {
        fe_assert_fail("create_diagnostic_entry:", "entry without owner");
    }
    a_diagnostic* d = alloc_diagnostic();
    d->kind = kind;
    d->code = code;
    d->severity = es_suppressed;
    d->parent = owner;
    d->translation_unit = owner->translation_unit;
    d->given_position = owner->given_position;
    d->given = owner->given;
    d->reported_position = owner->reported_position;
    d->reported = owner->reported;
    a_diag_list* list = kind == dk_supplementary ? &owner->supplementary
                        : kind == dk_context     ? &owner->context
                                                 : &owner->macro_context;
    append_to_diag_list(list, d);
    return d;
}

static a_diag_fill_in* add_fill_in(a_diagnostic* d, a_fill_in_kind kind)
{
    a_diag_fill_in* f;
    if (diag_memory_region != -1 && avail_diag_fill_ins != nullptr) {
        f = avail_diag_fill_ins;
        avail_diag_fill_ins = f->next;
    } else {
        f = (a_diag_fill_in*)alloc_diag_memory(sizeof(a_diag_fill_in));
    }
    memset(f, 0, sizeof(*f));
    f->kind = kind;
    f->depth = -1;
    if (d->fill_ins_tail != nullptr) {
        d->fill_ins_tail->next = f;
    } else {
        d->fill_ins_head = f;
    }
    d->fill_ins_tail = f;
    return f;
}

void add_number_fill_in(a_diagnostic* d, long number)
{
    add_fill_in(d, fk_number)->number = number;
}

void add_position_fill_in(a_diagnostic* d, const a_source_position* position)
{
    add_fill_in(d, fk_position)->position = *position;
}

void add_string_fill_in(a_diagnostic* d, const char* text)
{
    add_fill_in(d, fk_string)->string = text;
}

void add_symbol_fill_in_with_depth(a_diagnostic* d, a_symbol* symbol, int depth)
{
    a_diag_fill_in* f = add_fill_in(d, fk_symbol);
    f->symbol = symbol;
    f->depth = depth;
}

void add_type_fill_in(a_diagnostic* d, a_type* type)
{
    add_fill_in(d, fk_type)->type = type;
}

void add_template_args_fill_in(a_diagnostic* d, a_template_arg* args)
{
    add_fill_in(d, fk_template_args)->template_args = args;
}

a_diagnostic* general_context_diagnostic(a_diagnostic* owner, a_diagnostic_kind kind,
                                         an_error_code code, const char* text,
                                         const a_source_position* position)
{
    a_diagnostic* d = create_diagnostic_entry(owner, kind, code, nullptr, es_suppressed);
    if (text != nullptr) {
        add_string_fill_in(d, text);
    }
    if (position != nullptr) {
        add_position_fill_in(d, position);
    }
    return d;
}

a_diagnostic* add_symbol_pos_context_diag(a_diagnostic* owner, an_error_code code, a_symbol* symbol,
                                          int depth, const a_source_position* position)
{
    a_diagnostic* d = create_diagnostic_entry(owner, dk_context, code, nullptr, es_suppressed);
    add_symbol_fill_in_with_depth(d, symbol, depth);
    add_position_fill_in(d, position);
    return d;
}

a_diagnostic* add_number_context_diag(a_diagnostic* owner, a_diagnostic_kind kind,
                                      an_error_code code, long number)
{
    a_diagnostic* d = create_diagnostic_entry(owner, kind, code, nullptr, es_suppressed);
    add_number_fill_in(d, number);
    return d;
}

void free_diag_list_elements(a_diag_list* list)
{
    a_diagnostic* d = list->head;
    list->head = list->tail = nullptr;
    if (diag_memory_region == -1) {
        return;
    }
    while (d != nullptr) {
        a_diagnostic* next = d->next;
        free_diag_list_elements(&d->supplementary);
        free_diag_list_elements(&d->context);
        free_diag_list_elements(&d->macro_context);
        free_diag_list_elements(&d->more_info);
        if (d->fill_ins_tail != nullptr) {
            d->fill_ins_tail->next = avail_diag_fill_ins;
            avail_diag_fill_ins = d->fill_ins_head;
        }
        d->next = avail_diagnostics;
        avail_diagnostics = d;
        d = next;
    }
}

// ---- Rendering of fill-ins --------------------------------------------------------------------

static void add_text(const char* text)
{
    f_add_string_to_text_buffer(msg_buffer, text);
}

static void form_source_position(const a_source_position* position, a_diagnostic* d,
                                 const char* before, const char* after, const char* at_end_text)
{
    if (position->seq == 0) {
        return;
    }
    a_diag_position_info info;
    fill_position_info(position->seq, &info);
    const a_diagnostic* owner = d->parent != nullptr ? d->parent : d;
    const char* reference = owner->reported.file_name;
    bool different = info.file_name != nullptr && strcmp(info.file_name, "-") != 0 &&
                     (reference == nullptr || strcmp(info.file_name, reference) != 0);
    annotate_diagnostic(msg_buffer, dak_range1);
    if (!info.at_end) {
        add_text(before);
        if (info.line != 0) {
            char number[32];
            snprintf(number, sizeof(number), "%lu", info.line);
            add_text(error_text(ec_at_line));
            add_text(number);
        } else if (different) {
            add_text(error_text(ec_in_word));
        }
        if (different) {
            if (info.line != 0) {
                add_text(error_text(ec_of_file));
            }
            add_text("\"");
            add_text(info.file_name);
            add_text("\"");
        }
        add_text(after);
    } else {
        add_text(at_end_text);
    }
    annotate_diagnostic(msg_buffer, dak_end);
}

static a_diag_fill_in* process_fill_in(a_diagnostic* d, char kind_letter, int ordinal,
                                       const char* options, int option_count)
{
    a_fill_in_kind kind;
    switch (kind_letter) {
    case 'd':
        kind = fk_number;
        break;
    case 'p':
        kind = fk_position;
        break;
    case 's':
        kind = fk_string;
        break;
    case 'n':
        kind = fk_symbol;
        break;
    case 't':
        kind = fk_type;
        break;
    case 'T':
        kind = fk_template_args;
        break;
    default:
        fe_assert_fail("process_fill_in:", "bad fill-in kind");
    }
    a_diag_fill_in* f = d->fill_ins_head;
    int seen = 0;
    for (; f != nullptr; f = f->next) {
        if (f->kind == kind && ++seen == ordinal) {
            break;
        }
    }
    if (f == nullptr) {
        fe_assert_fail("process_fill_in:", "specified fill-in not found");
    }
    f->used = 1;
    for (int i = 0; i < option_count; i++) {
        char o = options[i];
        if (kind == fk_symbol) {
            switch (o) {
            case 'f':
                f->full = 1;
                break;
            case 'o':
                f->omit_kind_word = 1;
                break;
            case 'p':
                f->parameters = 1;
                break;
            case 't':
                f->full = f->template_form = 1;
                break;
            case 'a':
                f->omit_kind_word = f->args_from_scope = 1;
                break;
            case 'd':
                f->declaration_position = 1;
                break;
            case 'T':
                f->translation_unit = 1;
                break;
            default:
                break;
            }
        } else if (kind != fk_string || o != 'q') {
            fe_assert_fail("process_fill_in: bad option", "");
        }
    }
    return f;
}

// A block that writes into the message text with the dialect's diagnostic settings.
static void message_block(an_il_to_str_output_control_block* block)
{
    clear_il_to_str_output_control_block(block);
    block->output_str = put_str_into_text_buffer;
    block->client_data = msg_buffer;
    block->old_c_output = C_dialect == C_dialect_old_c;
    block->c99_bool_spelling = C_dialect != C_dialect_cplusplus && std_version >= 199901;
    block->display_template_typedefs = display_template_typedefs_in_diagnostics != 0;
}

#define SYMBOL_KIND(e, name) name,
static const char* const symbol_kind_words[] = {
#include "qvt/symbols/symbol_kinds.def"
};

// The word that names what kind of entity a symbol declares.
static const char* symbol_kind_word(const a_symbol* symbol)
{
    int cplusplus = il_header.il_is_c_level == 0;
    switch (symbol->kind) {
    case sk_keyword:
    case sk_macro:
    case sk_constant:
    case sk_type:
    case sk_union_tag:
    case sk_enum_tag:
    case sk_variable:
    case sk_parameter:
    case sk_label:
    case sk_overloaded_function:
    case sk_class_template:
    case sk_function_template:
    case sk_variable_template:
    case sk_namespace:
        return symbol_kind_words[symbol->kind];
    case sk_class_or_struct_tag:
        return cplusplus ? "class" : "struct";
    case sk_field:
        return cplusplus ? "member" : "field";
    case sk_static_data_member:
        return "member";
    case sk_member_function:
    case sk_routine:
        return "function";
    case sk_concept:
        return "concept template";
    default:
        fe_assert_fail("form_symbol_summary: unsupported symbol kind", "");
    }
}

// The type a full summary shows before and after the name; null for a symbol without one.
static a_type* symbol_type_to_show(const a_symbol* symbol)
{
    if (symbol->entity == nullptr)
        return nullptr;
    switch (symbol->kind) {
    case sk_constant:
        return static_cast<a_constant*>(symbol->entity)->type;
    case sk_variable:
    case sk_static_data_member:
    case sk_parameter:
        return static_cast<a_variable*>(symbol->entity)->type;
    case sk_field:
        return static_cast<a_field*>(symbol->entity)->type;
    case sk_member_function:
    case sk_routine:
        return static_cast<a_routine*>(symbol->entity)->type;
    default:
        return nullptr;
    }
}

static void form_symbol_summary(a_diagnostic* d, a_diag_fill_in* f)
{
    a_symbol* symbol = f->symbol;
    if (symbol->kind == sk_projection)
        symbol = static_cast<a_projection_record*>(symbol->entity)->projected;
    const char* word = symbol_kind_word(symbol);
    a_type* type = f->full ? symbol_type_to_show(symbol) : nullptr;
    if (!f->omit_kind_word && type == nullptr) {
        add_text(word);
        add_text(" ");
    }
    an_il_to_str_output_control_block block;
    message_block(&block);
    annotate_diagnostic(msg_buffer, dak_quote);
    add_text("\"");
    if (type != nullptr)
        form_type_first_part(type, 0, 1, 0, 0, &block);
    form_symbol_name(symbol, &block);
    if (type != nullptr)
        form_type_second_part(type, 0, 0, &block);
    add_text("\"");
    annotate_diagnostic(msg_buffer, dak_end);
    // VYQ_PENDING("template arguments from scope"): the scope stack's arguments are not shown.
    if (f->declaration_position)
        form_source_position(&symbol->decl_position, d, " (declared ", ")", "(at end of source)");
    // VYQ_PENDING("translation unit of a symbol"): the unit's name is left out.
}

static void render_fill_in(a_diagnostic* d, a_diag_fill_in* f, int quoted)
{
    switch (f->kind) {
    case fk_number: {
        char number[32];
        snprintf(number, sizeof(number), "%ld", f->number);
        add_text(number);
        break;
    }
    case fk_string:
        if (quoted) {
            add_text("\"");
            annotate_diagnostic(msg_buffer, dak_quote);
            add_text(f->string);
            annotate_diagnostic(msg_buffer, dak_end);
            add_text("\"");
        } else {
            add_text(f->string);
        }
        break;
    case fk_position:
        form_source_position(&f->position, d, "", "", error_text(ec_at_end_of_source_paren));
        break;
    case fk_type: {
        unsigned long length;
        const char* text = format_type_string(f->type, &length);
        add_text("\"");
        add_text(text);
        add_text("\"");
        break;
    }
    case fk_symbol:
        form_symbol_summary(d, f);
        break;
    case fk_template_args: {
        an_il_to_str_output_control_block block;
        message_block(&block);
        add_text("\"<");
        int first = 1;
        for (a_template_arg* a = f->template_args; a != nullptr; a = a->next) {
            if (a->kind == tak_start_of_pack)
                continue;
            if (!first)
                add_text(", ");
            form_a_template_arg(a, &block);
            first = 0;
        }
        add_text(">\"");
        break;
    }
    }
}

// Rendered after whatever the temporary text buffer holds, which stays as it was: the text is
// valid until the buffer is next written.
const char* format_type_string(a_type* type, unsigned long* length)
{
    unsigned long start = pos_in_temp_text_buffer;
    put_str_to_temp_text_buffer("");
    an_il_to_str_output_control_block block;
    clear_il_to_str_output_control_block(&block);
    block.output_str = put_str_to_temp_text_buffer_octl;
    block.old_c_output = C_dialect == C_dialect_old_c;
    block.c99_bool_spelling = C_dialect != C_dialect_cplusplus && std_version >= 199901;
    block.display_template_typedefs = display_template_typedefs_in_diagnostics != 0;
    form_type(type, &block);
    *length = pos_in_temp_text_buffer - start;
    pos_in_temp_text_buffer = start;
    return temp_text_buffer + start;
}

static void expand_text(a_diagnostic* d, const char* text)
{
    const char* p = text;
    while (*p != '\0') {
        const char* percent = strchr(p, '%');
        if (percent == nullptr) {
            add_text(p);
            break;
        }
        add_to_text_buffer(msg_buffer, p, percent - p);
        p = percent + 1;
        if (*p == '%') {
            add_text("%");
            p++;
            continue;
        }
        if (*p == '[') {
            const char* close = strchr(p + 1, ']');
            const char* label =
                close != nullptr ? label_fill_in_text(p + 1, close - (p + 1)) : nullptr;
            if (label == nullptr) {
                fe_assert_fail("get_label_fill_in_entry: no label fill-in found", "");
            }
            add_text(label);
            p = close + 1;
            continue;
        }
        char kind_letter = *p;
        if (kind_letter == '\0') {
            fe_assert_fail("process_fill_in:", "bad fill-in kind");
        }
        p++;
        int ordinal = 1;
        char options[max_option_letters];
        int option_count = 0;
        for (;; p++) {
            char c = *p;
            if (c >= '0' && c <= '9') {
                ordinal = c - '0';
            } else if ((c >= 'a' && c <= 'y') || (c >= 'A' && c <= 'Y')) {
                if (option_count == max_option_letters) {
                    fe_assert_fail("construct_message:", "too many option characters");
                }
                options[option_count++] = c;
            } else {
                if (c == 'z' || c == 'Z') {
                    p++;
                }
                break;
            }
        }
        a_diag_fill_in* f = process_fill_in(d, kind_letter, ordinal, options, option_count);
        render_fill_in(d, f, option_count > 0 && f->kind == fk_string);
    }
}

static void add_option_suffix(a_diagnostic* d)
{
    if (d->severity != es_warning && d->severity != es_discretionary_error) {
        return;
    }
    unsigned long line;
    int at_end;
    if (source_file_for_seq(d->given_position.seq, &line, &at_end, 0) == nullptr || at_end) {
        return;
    }
    const char* tag = error_tag_of_code(d->code);
    if (tag == nullptr) {
        fe_assert_fail("construct_message:", "diagnostic without a tag");
    }
    if (cmd_line_severity_of(d->code) != 0) {
        const char* option =
            qvt_callback_GetUserOptionByWTag(tag, d->severity == es_discretionary_error);
        if (option == nullptr) {
            fe_assert_fail("construct_message:", "no option for the tag");
        }
        add_text(" [");
        add_text(option);
        add_text("]");
    } else if (d->severity == es_discretionary_error) {
        if (d->code == tuvo_cur_orphan_warning_to_error) {
            add_text(" [-Werrror]");
        }
        tuvo_cur_orphan_warning_to_error = 0;
    }
}

static void construct_list(a_diag_list* list)
{
    for (a_diagnostic* e = list->head; e != nullptr; e = e->next) {
        construct_message(e);
    }
}

void construct_message(a_diagnostic* d)
{
    reset_text_buffer(prefix_buffer);
    reset_text_buffer(msg_buffer);
    if (d->kind == dk_primary) {
        add_primary_prefix(d);
    }
    expand_text(d, error_text(d->code));
    for (a_diag_fill_in* f = d->fill_ins_head; f != nullptr; f = f->next) {
        if (!f->used) {
            fe_assert_fail("construct_message:", "not all fill-ins used");
        }
    }
    add_option_suffix(d);
    display_message(d);
    if (d->kind == dk_primary) {
        construct_list(&d->supplementary);
        if (!brief_diagnostics) {
            write_source_line(&d->reported_position, &d->reported);
        }
    }
    if (d->kind != dk_primary || d->severity == es_note) {
        return;
    }
    construct_list(&d->macro_context);
    if (!brief_diagnostics && macro_positions_in_diagnostics &&
        d->given_position.seq != d->reported_position.seq) {
        write_source_line(&d->given_position, &d->given);
    }
    for (a_diagnostic* m = d->more_info.head; m != nullptr; m = m->next) {
        m->parent = d;
        construct_message(m);
    }
    construct_list(&d->context);
    if (!brief_diagnostics) {
        add_to_text_buffer(write_diagnostic_buffer, "\n", 1);
    }
    fwrite(write_diagnostic_buffer->buffer, 1, write_diagnostic_buffer->size, f_error);
    fflush(f_error);
    reset_text_buffer(write_diagnostic_buffer);
}
