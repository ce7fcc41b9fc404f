/*
 * Checks how the code tells that it runs inside the add-in library: IsAddInLibraryFile judges a
 * file name by its ending, ignoring case, and IsRunningAsDll has to say no in a test program that
 * links the same code.
 */
#include "foundation/MDebugOrEXE.h"

#include <gtest/gtest.h>

#include "win32/Module.h"

namespace pnalarm {
namespace {

TEST(RunningAsLibrary, TheLibraryIsKnownByTheEndOfItsFileName) {
    struct Case { const char* file; bool library; } cases[] = {
        {"/usr/lib/pelnova/PNAlarmEditor.so", true},
        {"/USR/LIB/PNALARMEDITOR.SO", true},
        {"pnalarmeditor.so", true},
        {"/opt/x/PNAlarmEditor.so.bak", false},
        {"/opt/x/PNAlarmEditor.dll", false},
        {"/opt/x/PNAlarmEditor", false},
        {"Editor.so", false},
        {"", false},
        {"/opt/\xC3\x9C" "berPNAlarmEditor.so", true},  // the comparison takes only the last characters
    };
    for (const auto& c : cases) EXPECT_EQ(IsAddInLibraryFile(c.file), c.library) << c.file;
}

TEST(RunningAsLibrary, ATestProgramThatLinksTheCodeIsNotTheLibrary) {
    // The address of a linked function is used to find the module containing it, which is the test
    // executable here.
    std::string self = win32::GetModuleFileName(reinterpret_cast<const void*>(&IsRunningAsDll));
    EXPECT_NE(self.find("test_foundation"), std::string::npos) << self;
    EXPECT_FALSE(IsRunningAsDll());
}

}  // namespace
}  // namespace pnalarm
