// Headless core tests: wxBase is initialised once for the whole run.
#include "core/app/lbFu.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <clocale>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::setlocale(LC_ALL, "C.UTF-8");
    wxInitializer init(argc, argv);
    if (!init.IsOk())
        return 2;
    lbInitRegistry();
    return RUN_ALL_TESTS();
}
