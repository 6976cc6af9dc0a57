// Which reference directory the default download address points at: the
// source tree's for a program inside the build tree, the installed one
// beside the program's "bin" directory for any other.
#include "core/app/lbDownload.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

namespace {
struct RefDirCase {
    const char* exe;
    const char* build;
    const char* expected;
};
} // namespace

TEST(ReferenceDir, FollowsWhereTheProgramLies) {
    const RefDirCase cases[] = {
        {"/src/lodo/build/lodo", "/src/lodo/build", "/src/lodo/reference"},
        {"/src/lodo/build/tests/core_tests", "/src/lodo/build", "/src/lodo/reference"},
        {"/src/lodo/build/lodo", "/src/lodo/build/", "/src/lodo/reference"},
        {"/usr/bin/lodo", "/src/lodo/build", "/usr/share/lodo/reference"},
        {"/usr/local/bin/lodo", "/src/lodo/build", "/usr/local/share/lodo/reference"},
        // An unpacked package keeps its files together.
        {"/tmp/root/usr/bin/lodo", "/src/lodo/build", "/tmp/root/usr/share/lodo/reference"},
        // A sibling whose name starts like the build directory is not inside it.
        {"/src/lodo/build-asan/bin/lodo", "/src/lodo/build", "/src/lodo/build-asan/share/lodo/reference"},
        // The build directory above an installed tree does not count when the
        // program lies outside it.
        {"/opt/bin/lodo", "/opt/bin/x", "/opt/share/lodo/reference"},
        // Installed into a prefix inside the build tree: still the build tree.
        {"/src/lodo/build/stage/usr/bin/lodo", "/src/lodo/build", "/src/lodo/reference"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exe);
        EXPECT_EQ(lbReferenceDirFor(c.exe, c.build, "/src/lodo/reference"), c.expected);
    }
}

// The tests run from the build tree, so the shipped files are the source
// tree's, whatever is installed on the machine.
TEST(ReferenceDir, BuildTreeUsesTheSourceTree) {
    EXPECT_EQ(lbReferenceDir(), LODO_REFERENCE_DIR);
    EXPECT_EQ(lbDefaultRefUrl(), lbFileUrl(LODO_REFERENCE_DIR));
    EXPECT_TRUE(wxFileName::FileExists(lbReferenceDir() + "/" + lbRefChartPath));
}
