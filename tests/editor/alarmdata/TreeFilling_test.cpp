#include <gtest/gtest.h>

#include "DesignerFixture.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/Clipboard.h"
#include "forms/Screen.h"
#include "foundation/EditorImages.h"
#include "foundation/MResources.h"
#include "studio/host/StudioHost.h"

using namespace pnalarm;

namespace {

class TreeFilling : public DesignerFixture {
protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        InitResources(1033);
        for (const std::string& key : NodeImageKeys()) {
            forms::Clipboard::SetData(EditorPicture(key));
            host->AddImageFromClipboard(key);
        }
        host->AddNode("", "Messages", "ALA0", "0", "icoAlaEditor", -1, 0, -1, 0);
    }
    void Fill() {
        AddClassRootNode(Env().rsALAMsgCls(), *host);
        AddGroupRootNodes(Env().Alarme(), Env().rsALAGrp(), *host);
    }
    std::string Flags(const std::string& key) {
        const auto& f = host->Tree().Node(key).Flags;
        std::string out;
        for (long v : f) out += (out.empty() ? "" : ",") + std::to_string(v);
        return out;
    }
    std::shared_ptr<studio::StudioHost> host = studio::StudioHost::Create();
};

}  // namespace

TEST_F(TreeFilling, ClassesThenGroupRootThenTopLevelGroups) {
    Fill();
    // Pumps lies below Plant and is missing here: only groups whose ParentID is 0 are added at
    // this stage.
    EXPECT_EQ(host->Tree().Render(studio::StudioTree::Label::KeyAndText),
              "ALA0=Messages(ALAK=Message Classes,ALAM0=Message Groups(ALAM1=Plant,ALAM4=Valves))");
    EXPECT_EQ(host->Tree().Node("ALAK").ImageKey, "icoClss");
    EXPECT_EQ(host->Tree().Node("ALAM0").ImageKey, "icoGrps");
    EXPECT_EQ(host->Tree().Node("ALAM4").ImageKey, "icoGrp");
    EXPECT_EQ(Flags("ALAK"), "-1,0,0,0");
    EXPECT_EQ(Flags("ALAM0"), "-1,-1,0,0");
    EXPECT_EQ(Flags("ALAM1"), "0,-1,0,0");
    // The class recordset stays open on its first row for the class grid; the group one is closed.
    EXPECT_EQ(Env().rsALAMsgCls().State(), data::adStateOpen);
    EXPECT_EQ(core::CLng(Env().rsALAMsgCls().Fields("ID").Value()), 1);
    EXPECT_EQ(Env().rsALAGrp().State(), data::adStateClosed);
}

TEST_F(TreeFilling, AProjectWithoutGroupsStillGetsBothRoots) {
    Exec("DELETE FROM TalaGroups");
    Fill();
    EXPECT_EQ(host->Tree().Render(), "ALA0(ALAK,ALAM0)");
}

TEST_F(TreeFilling, ARowClaimingTheRootsIdIsSkipped) {
    // Written by another program: a group with ID 0 would be its own parent and clash with the root.
    Exec("INSERT INTO TalaGroups (ID, ParentID, Name) VALUES (0, 0, 'Loop')");
    Fill();
    EXPECT_EQ(host->Tree().Render(studio::StudioTree::Label::Key, "ALAM0"), "ALAM1,ALAM4");
}

TEST_F(TreeFilling, TheMousePointerShowsTheHourglassAndComesBack) {
    SetHourglass();
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbHourglass);
    ResetMousePointer();
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

TEST_F(TreeFilling, ClassNameSetFromTheClassRecordset) {
    data::Recordset& cls = Env().Run("ALAMsgCls");
    // The filter leaves Info and Warning. Filling the set reads just the filtered rows and must
    // leave both the filter and the current row as they were, which is why the recordset is moved
    // to its last row beforehand.
    cls.SetFilter(core::Variant("ID > 1"));
    cls.MoveLast();
    InitNameList(cls, "Cls");
    EXPECT_FALSE(IsNameFree("warning", "Cls"));
    EXPECT_FALSE(IsNameFree("Info", "Cls"));
    EXPECT_TRUE(IsNameFree("Alarm", "Cls"));  // outside the filter
    EXPECT_EQ(core::CStr(cls.Filter()), "ID > 1");
    EXPECT_EQ(core::CStr(cls.Fields("Name").Value()), "Warning");
    // No rows: the set ends empty.
    cls.SetFilter(core::Variant("ID > 100"));
    InitNameList(cls, "Cls");
    EXPECT_TRUE(IsNameFree("Info", "Cls"));
}
