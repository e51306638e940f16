// Pragma text parser: the specifier form of the vectorisation pragmas ("vector always, aligned")
// and the general form "name words (word, word)" of the others.
#include "support/pragma.h"

#include <cstdlib>
#include <cstring>

#include "support/str.h"

pragma_Descr_t pragma_Descr;

static inline bool pragma_IsIdentChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

static inline bool pragma_IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

static inline bool pragma_HasPrefix(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

static char* pragma_SkipBlanks(char* s)
{
    while (pragma_IsBlank(*s))
        s++;
    return s;
}

static char* pragma_SkipIdent(char* s)
{
    while (pragma_IsIdentChar(*s))
        s++;
    return s;
}

static char* pragma_SkipIdentOrBlank(char* s)
{
    while (pragma_IsIdentChar(*s) || pragma_IsBlank(*s))
        s++;
    return s;
}

// Terminates a word of identifier characters and blanks at end, dropping the blanks before it:
// a tab before '(' is as much a separator as a space.
static void pragma_EndWord(char* start, char* end)
{
    while (end > start && pragma_IsBlank(end[-1]))
        end--;
    *end = '\0';
}

static pragma_Descr_t* pragma_Start(const char* text)
{
    pragma_Descr_t* d = &pragma_Descr;
    d->copy = str_GetStrDup(text);
    d->name = d->copy;
    d->count = 0;
    for (char*& word : d->specs)
        word = nullptr;
    return d;
}

static pragma_Descr_t* pragma_Fail(pragma_Descr_t* d)
{
    std::free(d->copy);
    d->copy = nullptr;
    d->name = nullptr;
    d->count = 0;
    return nullptr;
}

static pragma_Descr_t* pragma_ParsePragmaWithSpecificator(const char* text)
{
    pragma_Descr_t* d = pragma_Start(text);
    char* s = pragma_SkipIdent(d->copy);
    if (pragma_HasPrefix(text, "novector")) {
        // The name keeps its trailing blanks.
        return *pragma_SkipBlanks(s) == '\0' ? d : pragma_Fail(d);
    }
    if (*s != ' ') return pragma_Fail(d);
    *s = '\0';
    s = pragma_SkipBlanks(s + 1);
    for (;;) {
        if (!pragma_IsIdentChar(*s) || d->count == PRAGMA_MAX_SPECS) return pragma_Fail(d);
        d->specs[d->count++] = s;
        char* end = pragma_SkipIdent(s);
        s = pragma_SkipBlanks(end);
        char next = *s;
        *end = '\0';
        if (next == '\0') return d;
        if (next != ',') return pragma_Fail(d);
        s = pragma_SkipBlanks(s + 1);
    }
}

static pragma_Descr_t* pragma_ParseGeneral(const char* text)
{
    pragma_Descr_t* d = pragma_Start(text);
    char* end = pragma_SkipIdentOrBlank(d->copy);
    char next = *end;
    pragma_EndWord(d->copy, end);
    if (next == '\0') return d;
    if (next != '(') return pragma_Fail(d);
    char* s = pragma_SkipBlanks(end + 1);
    if (*s == '\0') return d;
    for (;;) {
        if (!pragma_IsIdentChar(*s) || d->count == PRAGMA_MAX_SPECS) return pragma_Fail(d);
        d->specs[d->count++] = s;
        end = pragma_SkipIdentOrBlank(s);
        next = *end;
        pragma_EndWord(s, end);
        if (next == ')') return d;
        if (next != ',') return pragma_Fail(d);
        s = pragma_SkipBlanks(end + 1);
    }
}

pragma_Descr_t* pragma_ParsePragma(const char* text, unsigned* isOmp)
{
    if (text == nullptr) text = "";
    unsigned omp = pragma_HasPrefix(text, "omp") ? 1 : 0;
    if (isOmp != nullptr) *isOmp = omp;
    if (omp != 0 && (pragma_HasPrefix(text, "omp simd") || pragma_HasPrefix(text, "omp for simd") ||
                     pragma_HasPrefix(text, "omp parallel for simd")))
        return pragma_ParsePragmaWithSpecificator("vector always");
    if ((pragma_HasPrefix(text, "vector") && std::strcmp(text, "vector nontemporal") != 0 &&
         std::strcmp(text, "vector_end nontemporal") != 0) ||
        pragma_HasPrefix(text, "novector") || pragma_HasPrefix(text, "reduce"))
        return pragma_ParsePragmaWithSpecificator(text);
    return pragma_ParseGeneral(text);
}

pragma_Descr_t* pragma_FinishDescr(pragma_Descr_t* d)
{
    if (d != nullptr) {
        std::free(d->copy);
        d->copy = nullptr;
    }
    return d;
}
