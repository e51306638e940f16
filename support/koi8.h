// KOI8-R texts written in the sources as UTF-8: "Внутренняя ошибка"_koi8 is a const char* to
// static KOI8-R bytes, worked out by the compiler, so a message is read as Russian where it is
// written and still prints the bytes the messages module expects. A character that KOI8-R cannot
// hold stops the compilation.
#ifndef VYQ_SUPPORT_KOI8_H
#define VYQ_SUPPORT_KOI8_H

#include <cstddef>

// Upper half of the KOI8-R code page (RFC 1489) as Unicode code points; the lower half is ASCII.
inline constexpr unsigned short koi8_HighHalf[128] = {
    0x2500, 0x2502, 0x250c, 0x2510, 0x2514, 0x2518, 0x251c, 0x2524, //
    0x252c, 0x2534, 0x253c, 0x2580, 0x2584, 0x2588, 0x258c, 0x2590, //
    0x2591, 0x2592, 0x2593, 0x2320, 0x25a0, 0x2219, 0x221a, 0x2248, //
    0x2264, 0x2265, 0x00a0, 0x2321, 0x00b0, 0x00b2, 0x00b7, 0x00f7, //
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556, //
    0x2557, 0x2558, 0x2559, 0x255a, 0x255b, 0x255c, 0x255d, 0x255e, //
    0x255f, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565, //
    0x2566, 0x2567, 0x2568, 0x2569, 0x256a, 0x256b, 0x256c, 0x00a9, //
    0x044e, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433, //
    0x0445, 0x0438, 0x0439, 0x043a, 0x043b, 0x043c, 0x043d, 0x043e, //
    0x043f, 0x044f, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432, //
    0x044c, 0x044b, 0x0437, 0x0448, 0x044d, 0x0449, 0x0447, 0x044a, //
    0x042e, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413, //
    0x0425, 0x0418, 0x0419, 0x041a, 0x041b, 0x041c, 0x041d, 0x041e, //
    0x041f, 0x042f, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412, //
    0x042c, 0x042b, 0x0417, 0x0428, 0x042d, 0x0429, 0x0427, 0x042a, //
};

// Declared only: reaching one of these while a literal is encoded makes the constant evaluation
// fail, and the compiler names the function in its error.
void koi8_CharacterNotInKOI8R();
void koi8_MalformedUTF8();

// The UTF-8 literal as a template argument.
template <std::size_t N>
struct koi8_Utf8Text_r {
    char text[N];

    consteval koi8_Utf8Text_r(const char (&utf8)[N])
    {
        for (std::size_t i = 0; i < N; i++) {
            text[i] = utf8[i];
        }
    }
};

template <std::size_t N>
struct koi8_Bytes_r {
    char bytes[N];
};

// Length in bytes of the UTF-8 sequence led by `lead`.
consteval std::size_t koi8_SequenceLength(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xe0) == 0xc0) {
        return 2;
    }
    if ((lead & 0xf0) == 0xe0) {
        return 3;
    }
    if ((lead & 0xf8) == 0xf0) {
        return 4;
    }
    koi8_MalformedUTF8();
    return 1;
}

// Characters in the text, the terminating NUL included: the size of the KOI8-R form.
template <std::size_t N>
consteval std::size_t koi8_CountCharacters(const koi8_Utf8Text_r<N>& utf8)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < N; i += koi8_SequenceLength((unsigned char)utf8.text[i])) {
        count++;
    }
    return count;
}

consteval char koi8_EncodeCodePoint(unsigned int code_point)
{
    if (code_point < 0x80) {
        return (char)code_point;
    }
    for (unsigned int i = 0; i < 128; i++) {
        if (koi8_HighHalf[i] == code_point) {
            return (char)(0x80 + i);
        }
    }
    koi8_CharacterNotInKOI8R();
    return '?';
}

template <koi8_Utf8Text_r S>
consteval koi8_Bytes_r<koi8_CountCharacters(S)> koi8_Encode()
{
    koi8_Bytes_r<koi8_CountCharacters(S)> out{};
    constexpr std::size_t size = sizeof(S.text);
    std::size_t o = 0;
    for (std::size_t i = 0; i < size;) {
        std::size_t length = koi8_SequenceLength((unsigned char)S.text[i]);
        if (i + length > size) {
            koi8_MalformedUTF8();
        }
        unsigned int code_point = length == 1 ? (unsigned char)S.text[i]
                                              : (unsigned char)S.text[i] & (0xff >> (length + 1));
        for (std::size_t k = 1; k < length; k++) {
            unsigned char next = (unsigned char)S.text[i + k];
            if ((next & 0xc0) != 0x80) {
                koi8_MalformedUTF8();
            }
            code_point = (code_point << 6) | (next & 0x3f);
        }
        out.bytes[o++] = koi8_EncodeCodePoint(code_point);
        i += length;
    }
    return out;
}

// One static copy per distinct text.
template <koi8_Utf8Text_r S>
inline constexpr koi8_Bytes_r<koi8_CountCharacters(S)> koi8_Storage = koi8_Encode<S>();

template <koi8_Utf8Text_r S>
consteval const char* operator""_koi8()
{
    return koi8_Storage<S>.bytes;
}

#endif
