// The floating tests' shared set-up and value helpers.
#include "qvt/constfold/tests/float_test_support.h"

#include <fstream>
#include <sstream>

#include "qvt/control/fe_settings.h"

void FloatTest::SetUp() {
    target_early_init();
    types_early_init();
    set_target_configuration(-1);
    target_init();
    const_ints_init();
    float_pt_init();
    gnu_mode = 0;
    tuvo_forbid_fp_folding = 0;
}

void FloatTest::TearDown() {
    gnu_mode = 0;
    tuvo_forbid_fp_folding = 0;
}

an_internal_float_value float_value(a_float_kind kind, const char* text) {
    an_internal_float_value v = {};
    int saved = gnu_mode, error;
    gnu_mode = 1;
    fp_string_to_float(kind, text, &v, &error);
    gnu_mode = saved;
    return v;
}

an_internal_float_value float_from_hex(a_float_kind kind, const std::string& hex) {
    an_internal_float_value v = {};
    int count = int(hex.size() / 2);
    for (int i = 0; i < count; ++i) {
        unsigned char byte = (unsigned char)std::stoi(hex.substr(2 * i, 2), nullptr, 16);
        v.bytes[host_little_endian ? count - 1 - i : i] = byte;
    }
    (void)kind;
    return v;
}

std::string hex_of(a_float_kind kind, const an_internal_float_value& v) {
    a_float_text text;
    return fp_to_hex_string(kind, &v, &text);
}

bool all_zero(const an_internal_float_value& v) {
    for (unsigned char byte : v.bytes)
        if (byte != 0)
            return false;
    return true;
}

std::vector<a_reference_r> reference_values(const std::string& what) {
    std::vector<a_reference_r> values;
    std::ifstream in(std::string(VYQ_SOURCE_DIR) + "/qvt/constfold/tests/data/float_reference.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        a_reference_r r;
        words >> r.what >> r.text >> r.value;
        if (r.what == what)
            values.push_back(r);
    }
    EXPECT_FALSE(values.empty()) << what;
    return values;
}
