// The parse of a whole translation unit into IL.
#ifndef VYQ_QVT_DECLS_TRANS_UNIT_PARSE_H
#define VYQ_QVT_DECLS_TRANS_UNIT_PARSE_H

void translation_unit();

#endif
