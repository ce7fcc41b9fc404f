#include <gtest/gtest.h>

#include <algorithm>

#include "LoopFixture.h"
#include "com/CreateObject.h"
#include "core/Convert.h"
#include "studio/host/StudioDriver.h"
#include "studio/services/ServicesRegistration.h"
#include "win32/Registry.h"

using studio::StudioDriver;

namespace {
const char* kProgId = "PNStudioTest.TreeAddIn";

bool AddInLibraryLoaded() {
    auto libs = com::LoadedLibraries();
    return std::any_of(libs.begin(), libs.end(),
                       [](const std::string& p) { return p.find("pnstudio_testaddin") != std::string::npos; });
}
}  // namespace

TEST_F(LoopFixture, RegisterCreateInitializeDriveTerminateUnregister) {
    std::string out;
    ASSERT_EQ(RegSvr({PN_TEST_ADDIN}, &out), 0) << out;
    studio::RegisterStudioServices();
    win32::Registry().SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID", 1033);
    {
        StudioDriver studio("Plant");
        studio.Host().AddNode("", "Variables", "VAR0", "", "", 0, 0, 0, 0);  // another editor's node
        studio.Load(kProgId);
        EXPECT_EQ(studio.Tree(), "VAR0,TST0");

        studio.Click("TST0");
        EXPECT_EQ(studio.Tree(), "VAR0,TST0(TSTA,TSTB)");
        EXPECT_EQ(studio.Host().SelectedKey(), "TST0");
        EXPECT_EQ(studio.Host().FocusOwner(), studio::StudioHost::Focus::Tree);

        EXPECT_TRUE(studio.Expand("TST0"));
        EXPECT_EQ(studio.Tree(studio::StudioTree::Label::Text), "Variables,Plant(Alpha(Alpha 1),Beta(Beta 1))");
        studio.Collapse("TST0");
        EXPECT_TRUE(studio.Expand("TST0"));  // raised again, but the add-in has loaded this level already
        EXPECT_EQ(studio.Tree(), "VAR0,TST0(TSTA(TSTA1),TSTB(TSTB1))");

        studio.DoubleClick("TSTB");  // the add-in asks the studio's services for the language
        EXPECT_EQ(studio.PressKey(119).KeyCode, 0);  // F8 taken by the add-in
        EXPECT_EQ(studio.Tree(studio::StudioTree::Label::Key, "TSTB"), "TSTB1,TSTBN1");
        EXPECT_EQ(studio.PressKey(119, 1).KeyCode, 119);  // Shift+F8 left to the studio
        EXPECT_EQ(studio.PressKey(13).KeyAscii, 0);
        EXPECT_EQ(studio.PressKey('A').KeyAscii, 'a');

        studio.RightPress("VAR0");
        auto log = studio.Host().SendMessage("Test", "Log", core::Variant());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(core::CStr(log[0]),
                  "Initialize(Plant)\n"
                  "NodeClick(TST0)\n"
                  "NodeExpand(TST0,0)\n"
                  "NodeExpand(TST0,exp)\n"
                  "NodeClick(TSTB)\nNodeDblClick(TSTB,1033)\n"
                  "NodeKeyDown(TSTB,119,0)\n"
                  "NodeKeyDown(TSTB,119,1)\n"
                  "NodeKeyDown(TSTB,13,0)\nNodeKeyPress(TSTB,13)\n"
                  "NodeKeyDown(TSTB,65,0)\nNodeKeyPress(TSTB,97)\n"
                  "NodeClick(VAR0)\nNodeMouseDown(VAR0,2)\nNodeMouseUp(VAR0,2)\n");

        studio.Unload(kProgId);
        EXPECT_EQ(studio.Tree(), "VAR0");
        EXPECT_TRUE(studio.Host().AddInNames().empty());
    }
    // Nothing holds an object of the add-in any more: its library can go.
    EXPECT_TRUE(AddInLibraryLoaded());
    com::FreeUnusedLibraries();
    EXPECT_FALSE(AddInLibraryLoaded());

    ASSERT_EQ(RegSvr({"-u", PN_TEST_ADDIN}, &out), 0) << out;
    StudioDriver again("Plant");
    try {
        again.Load(kProgId);
        FAIL() << "created after unregistering";
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 429);
        EXPECT_NE(e.Description.find(kProgId), std::string::npos) << e.Description;
    }
}

TEST_F(LoopFixture, AHandlerFailureReachesTheDriversCaller) {
    ASSERT_EQ(RegSvr({PN_TEST_ADDIN}), 0);
    StudioDriver studio("");  // the add-in adds no root for an empty project
    studio.Load(kProgId);
    EXPECT_EQ(studio.Tree(), "");
    studio.Host().AddNode("", "Lone", "TSTX", "", "", 0, 0, 0, 0);
    // The add-in's click handler adds below "TST0", which is not there.
    try {
        studio.Click("TSTX");
        FAIL() << "no error";
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 35601);
        EXPECT_NE(e.Description.find("PNStudioTest.TreeAddIn NodeClick"), std::string::npos) << e.Description;
    }
    // Terminate then fails too (no "TST0" to remove); the studio has let the add-in go all the same.
    EXPECT_THROW(studio.Unload(kProgId), core::Error);
    EXPECT_TRUE(studio.Host().AddInNames().empty());
}
