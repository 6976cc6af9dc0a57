// Tests of lodo-cli: the commands run in-process (wxBase initialised once),
// and the built program where its process matters.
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
