// A fixture for the tests of the host environment: a fresh host state and a scratch directory
// with files written byte for byte.
#ifndef VYQ_QVT_CONTROL_TESTS_FE_HOST_FIXTURE_H
#define VYQ_QVT_CONTROL_TESTS_FE_HOST_FIXTURE_H

#include <cstdlib>
#include <string>

#include "qvt/control/fe_host_exit.h"
#include "qvt/control/tests/fe_diag_fixture.h"

namespace fe_host_test {

class HostFixture : public fe_diag_test::FeDiag {
protected:
    std::string directory;

    void SetUp() override
    {
        FeDiag::SetUp();
        host_envir_early_init();
        char base[] = "/tmp/vyq_host_XXXXXX";
        ASSERT_NE(mkdtemp(base), nullptr);
        directory = base;
    }

    void TearDown() override
    {
        std::string command = "rm -rf " + directory;
        ASSERT_EQ(system(command.c_str()), 0);
        FeDiag::TearDown();
    }

    // The path of the file name in the directory, holding bytes.
    std::string file(const std::string& name, const std::string& bytes)
    {
        std::string path = directory + "/" + name;
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        return path;
    }
};

} // namespace fe_host_test

#endif
