// Source positions of the IL: the sequence-number table is not built yet, so the queries go to
// the services record; sequence number 0 needs no table and is answered here.
#include "qvt/il/il_seq.h"

#include "support/pending.h"

const a_seq_services* seq_services = nullptr;
const a_source_position null_source_position = {};

static const a_seq_services* services()
{
    if (seq_services == nullptr) {
        VYQ_PENDING("source positions of sequence numbers");
    }
    return seq_services;
}

a_source_file* source_file_for_seq(unsigned int seq, unsigned long* line, int* at_end, int physical)
{
    *line = 0;
    *at_end = 0;
    if (seq == 0) {
        return nullptr;
    }
    return services()->file_for_seq(seq, line, at_end, physical);
}

void conv_seq_to_file_and_line(unsigned int seq, const char** name, const char** full_name,
                               unsigned long* line, int* at_end)
{
    a_source_file* file = source_file_for_seq(seq, line, at_end, 0);
    *name = file != nullptr ? file->file_name : nullptr;
    *full_name = file != nullptr ? file->full_name : nullptr;
}

void conv_seq_to_physical_file_and_line(unsigned int seq, a_source_file** file, unsigned long* line,
                                        int* at_end)
{
    *file = source_file_for_seq(seq, line, at_end, 1);
}

a_source_file* primary_source_file_for_seq(unsigned int seq)
{
    return seq == 0 ? nullptr : services()->primary_file_for_seq(seq);
}

int seq_is_in_system_header(unsigned int seq)
{
    return seq == 0 ? 0 : services()->in_system_header(seq);
}
