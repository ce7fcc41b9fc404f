/*
 * Runs the settings store against a fake window and a fake settings file, so that values set and
 * keys written can be counted. The store holds a tree of keys whose defaults LoadDefaultInit
 * builds; LoadInits overlays them from the file, SetInitToControl pushes them to the window,
 * GetInitFromControl pulls the live values back and SaveInits writes the tree out. Defaults come
 * before loading, since the file touches only keys the tree already has. The tests then fix what
 * happens to missing members, unusable values, and column names with dots or quotes.
 */
#include "foundation/CInit.h"

#include <gtest/gtest.h>

#include "FakeMembers.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Locale.h"
#include "foundation/CInitItem.h"
#include "foundation/InitPath.h"

namespace pnalarm {
namespace {

using core::Variant;
using testing::FakeSettingsFile;
using testing::FakeWindow;

// Picks the default tree and is also the file section that loading and saving use.
constexpr const char* kSection = "FPNALARMDBSERVER";

class SettingsOnWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Numbers with a comma, such as 8,25 in the log and the file, depend on this shared
        // setting, which TearDown puts back.
        core::Locale::SetDecimalSeparator(',');
        store.SetMotherobject(window.me.get());
        store.SetSettingsFile(&file);
        store.LoadDefaultInit(kSection);
    }
    void TearDown() override { core::Locale::Reset(); }

    // Keeps the log's order, so tests can check the order of assignments as well as the values.
    std::vector<std::string> Log(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& l : *window.log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    // The store gets plain pointers to window and file; declared after them, it is destroyed
    // first.
    FakeWindow window;
    FakeSettingsFile file;
    CInit store;
};

TEST_F(SettingsOnWindow, DefaultsApplyToWindowGridsAndStatusBar) {
    for (const char* name : {"Me", "tdbM", "tdbK", "sb"}) store.SetInitToControl(name);
    // 113 of the tree's 126 keys. Left out are the keys of tdbW, a grid this window lacks, and the
    // plain keys such as SaveOnExit that belong to no control.
    EXPECT_EQ(window.log->size(), 12u + 50u + 50u + 1u);
    EXPECT_EQ(Log("WindowState"), std::vector<std::string>{"WindowState=Integer:2"});
    EXPECT_EQ(Log("Font."), (std::vector<std::string>{
                                "Font.Name=String:Arial", "Font.Size=Single:8,25", "Font.Underline=Boolean:False",
                                "Font.Strikethrough=Boolean:False", "Font.Charset=Integer:0",
                                "Font.Italic=Boolean:False", "Font.Weight=Integer:400"}));
    EXPECT_EQ(Log("tdbM.Splits(1).Columns(ClassID)"),
              (std::vector<std::string>{"tdbM.Splits(1).Columns(ClassID).Width=Single:1574,929",
                                        "tdbM.Splits(1).Columns(ClassID).AllowSizing=Boolean:True",
                                        "tdbM.Splits(1).Columns(ClassID).Visible=Boolean:True"}));
    EXPECT_EQ(Log("tdbK.Splits(0)"), (std::vector<std::string>{
                                         "tdbK.Splits(0).Columns(Name).Width=Single:3000",
                                         "tdbK.Splits(0).Columns(Name).AllowSizing=Boolean:True",
                                         "tdbK.Splits(0).Columns(Name).Visible=Boolean:True",
                                         "tdbK.Splits(0).Columns(Name).Order=Integer:1"}));
    EXPECT_EQ(window.Column("tdbM", 1, "VarAckBitNo")->Value("Visible"), Variant(false));
    EXPECT_EQ(window.me->Child("sb")->Value("Visible"), Variant(true));
}

TEST_F(SettingsOnWindow, AnUnknownControlBeforeAnyArgumentReachesTheCaller) {
    // The window has no third grid: the error is the caller's, as for any member the window lacks.
    try {
        // tdbW fails at the first step, before any index, so the error is not swallowed as it is
        // for a missing split or column.
        store.SetInitToControl("tdbW");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, core::err::MemberNotSupported);
    }
    store.SetInitToControl("NoSuchSetting");  // not in the tree: nothing happens
    EXPECT_TRUE(window.log->empty());
}

TEST_F(SettingsOnWindow, AFailedLookupAfterAnArgumentAbandonsOnlyThatKey) {
    // The objects before the failing step have a Width too: the value must not land there.
    auto split1 = window.me->Child("tdbM")->Indexed("Splits", std::int16_t{1});
    split1->Prop("Width", 0.0f);
    window.me->Child("tdbM")->Prop("Width", 0.0f);
    // The first path breaks off at split 1, the second at the grid itself.
    store.WriteAValueToCInits("tdbM.Splits(1).Columns(\"Gone\").Width", 111.0);
    store.WriteAValueToCInits("tdbM.Splits(7).Width", 222.0);
    store.SetInitToControl("tdbM.Splits(1)");
    store.SetInitToControl("tdbM.Splits(7)");
    EXPECT_EQ(split1->Value("Width"), Variant(0.0f));
    EXPECT_EQ(window.me->Child("tdbM")->Value("Width"), Variant(0.0f));
    EXPECT_EQ(window.log->size(), 39u);  // the keys of the existing columns of split 1 and nothing else
    EXPECT_EQ(Log("tdbM.Splits(1).Columns(Comment).Width"),
              std::vector<std::string>{"tdbM.Splits(1).Columns(Comment).Width=Single:2429,858"});
}

TEST_F(SettingsOnWindow, InvalidStoredValuesAreSkippedKeyByKey) {
    // The predicate names the values that pass: -5 yields false and is refused, so Height keeps
    // its 0.
    window.me->Refuse("Height", [](const Variant& v) { return core::CLng(v) >= 0; });
    store.WriteAValueToCInits("Me.Width", "breit");
    store.WriteAValueToCInits("Me.Height", -5.0);
    store.WriteAValueToCInits("tdbM.Splits(1).Columns(\"Comment\").Visible", "vielleicht");
    // Fails because it is too large for a 32-bit integer, whereas "breit" is no number and
    // "vielleicht" no Boolean.
    store.WriteAValueToCInits("Me.PosLeft", 1e12);
    store.SetInitToControl("Me");
    store.SetInitToControl("tdbM.Splits(1).Columns(\"Comment\")");
    EXPECT_EQ(window.me->Value("Width"), Variant(0));
    EXPECT_EQ(window.me->Value("Height"), Variant(0));
    EXPECT_EQ(window.me->Value("PosLeft"), Variant(0));
    EXPECT_EQ(window.me->Value("PosTop"), Variant(0));
    EXPECT_EQ(window.me->Child("Font")->Value("Name"), Variant("Arial"));  // the rest applied
    // The width of the same column still arrives although its Visible value failed, as each key
    // stands alone.
    EXPECT_EQ(window.Column("tdbM", 1, "Comment")->Value("Width"), Variant(2429.858f));
    EXPECT_EQ(window.Column("tdbM", 1, "Comment")->Value("Visible"), Variant(false));
}

TEST_F(SettingsOnWindow, WideAndNegativePositionsSurviveSaveAndLoad) {
    store.SetInitToControl("Me");
    // 40000 is more than a signed 16-bit Integer holds, whose limit is 32767.
    window.me->SetMember("Width", {}, 40000);
    window.me->SetMember("PosLeft", {}, -120);
    window.me->Child("Font")->SetMember("Size", {}, 9.75f);
    store.GetInitFromControl("Me");
    store.SaveInits("/p/PNEditors.ini");
    EXPECT_NE(file.Dump(kSection).find("Me.Width=40000\nMe.Height=3000\n"), std::string::npos);
    EXPECT_NE(file.Dump(kSection).find("Me.PosLeft=-120\n"), std::string::npos);
    EXPECT_NE(file.Dump(kSection).find("Me.Font.Size=9,75\n"), std::string::npos);

    // The second window and store share nothing with the first but the file, so a value that
    // returns must have gone through its text.
    FakeWindow fresh;
    CInit next;
    next.SetMotherobject(fresh.me.get());
    next.SetSettingsFile(&file);
    next.LoadDefaultInit(kSection);
    next.LoadInits("/p/PNEditors.ini");
    next.SetInitToControl("Me");
    EXPECT_EQ(fresh.me->Value("Width"), Variant(40000));
    EXPECT_EQ(fresh.me->Value("PosLeft"), Variant(-120));
    EXPECT_EQ(fresh.me->Child("Font")->Value("Size"), Variant(9.75f));
}

TEST_F(SettingsOnWindow, PullKeepsTheStoredValueOfAColumnThatIsGone) {
    store.WriteAValueToCInits("tdbM.Splits(1).Columns(\"Gone\").Width", 111.0);
    window.Column("tdbM", 1, "Comment")->SetMember("Width", {}, 1234.5f);
    store.GetInitFromControl("tdbM");
    EXPECT_EQ(store.ReadAValueFromCInits("tdbM.Splits(1).Columns(\"Gone\").Width", 0), Variant(111.0));
    EXPECT_EQ(store.ReadAValueFromCInits("tdbM.Splits(1).Columns(\"Comment\").Width", 0), Variant(1234.5f));
    // Pulling is stricter than pushing: SetInitToControl passes over a name the tree lacks, while
    // this throws.
    EXPECT_THROW(store.GetInitFromControl("tdbX"), core::Error);
    EXPECT_THROW(store.GetInitFromControl("tdbW"), core::Error);  // the window lacks the grid
}

TEST_F(SettingsOnWindow, FileOverlaysOnlyKeysTheTreeHolds) {
    // Key names match whatever their case, and the 1,5 below is read with the decimal comma.
    file.Set(kSection, "ME.WIDTH", "7000");
    file.Set(kSection, "Unknown.Key", "1");
    file.Set(kSection, "tdbM.Splits(1).Columns(\"Comment\").Width", "1,5");
    file.Set(kSection, "SaveOnExit", "False");
    file.Set("OTHEREDITOR", "Me.Height", "99");
    store.LoadInits("/p/PNEditors.ini");
    EXPECT_EQ(store.File(), "/p/PNEditors.ini");
    EXPECT_EQ(store.ReadAValueFromCInits("Me.Width", 0), Variant(7000.0));
    EXPECT_EQ(store.ReadAValueFromCInits("Me.Height", 0), Variant(3000.0));
    EXPECT_EQ(store.ReadAValueFromCInits("tdbM.Splits(1).Columns(\"Comment\").Width", 0), Variant(1.5));
    EXPECT_EQ(store.ReadAValueFromCInits("SaveOnExit", true), Variant(false));
    EXPECT_FALSE(store.ParamExist("Unknown.Key"));
    EXPECT_EQ(store.ReadAValueFromCInits("tdbM.Splits(0).Columns(\"Name\").Width", 0), Variant(3000.189));
    for (const auto& f : file.files) EXPECT_EQ(f, "/p/PNEditors.ini");
    // One lookup for each of the 126 keys in the tree: the file is asked for known keys, not
    // listed, so Unknown.Key does not come in.
    EXPECT_EQ(file.files.size(), 126u);
}

TEST_F(SettingsOnWindow, AFileValueOfTheWrongKindIsIgnoredForItsKey) {
    file.Set(kSection, "SaveOnExit", "vielleicht");
    file.Set(kSection, "Me.Width", "breit");
    file.Set(kSection, "Me.PosLeft", "-120");
    file.Set(kSection, "Me.Font.Name", "12");
    store.LoadInits("f.ini");
    EXPECT_EQ(store.ReadAValueFromCInits("SaveOnExit", 0), Variant(true));
    EXPECT_EQ(store.ReadAValueFromCInits("Me.Width", 0), Variant(6000.0));
    // A negative number stays text in the tree and becomes a number when the window takes it; the
    // save and load test above gets -120 back that way.
    EXPECT_EQ(store.ReadAValueFromCInits("Me.PosLeft", 0), Variant("-120"));
    // Digits turn into a number even though the default here is text.
    EXPECT_EQ(store.ReadAValueFromCInits("Me.Font.Name", 0), Variant(12.0));
}

TEST_F(SettingsOnWindow, SaveWritesEveryLeafAndKeepsOtherSections) {
    file.Set("OTHEREDITOR", "Me.Width", "1");
    // Adds a 127th key, quoted so that the dot in a.b does not split the path.
    store.WriteAValueToCInits("tdbM.Splits(1).Columns(" + QuoteInitName("a.b") + ").Width", 10.5);
    store.SaveInits("f.ini");
    const std::string dump = file.Dump(kSection);
    EXPECT_EQ(file.writes, 127);
    // Keys go out in tree order, and Me.WindowState is the first.
    EXPECT_EQ(dump.substr(0, dump.find('\n')), "Me.WindowState=2");
    EXPECT_NE(dump.find("Me.Font.Size=8,25\n"), std::string::npos);
    EXPECT_NE(dump.find("tdbM.Splits(1).Columns(\"ClassID\").Width=1574,929\n"), std::string::npos);
    EXPECT_NE(dump.find("TDBMColOrders=,12,13,10,3,14,23\n"), std::string::npos);
    EXPECT_NE(dump.find("tdbM.Splits(1).Columns(\"a.b\").Width=10,5\n"), std::string::npos);
    EXPECT_EQ(file.Dump("OTHEREDITOR"), "Me.Width=1\n");
    // Only the separator changes between the two saves, so 8,25 turning into 8.25 shows that
    // numbers are formatted at saving.
    core::Locale::SetDecimalSeparator('.');
    store.SaveInits();  // keeps the file of the last save
    EXPECT_NE(file.Dump(kSection).find("Me.Font.Size=8.25\n"), std::string::npos);
    EXPECT_EQ(file.files.back(), "f.ini");
}

TEST_F(SettingsOnWindow, SaveOnExitOffWritesOnlyItsKey) {
    // Goes straight to the file with one write and leaves the rest of the tree unsaved.
    store.WriteToIni("SaveOnExit", false);
    EXPECT_EQ(file.Dump(kSection), "SaveOnExit=False\n");
    EXPECT_EQ(file.writes, 1);
}

TEST_F(SettingsOnWindow, ADeletedColumnLeavesNoEmptyKeyInTheFile) {
    const std::string col = "tdbM.Splits(1).Columns(" + QuoteInitName("P") + ")";
    for (const char* p : {".Width", ".AllowSizing", ".Visible"}) store.WriteAValueToCInits(col + p, 1.0);
    // With its last value gone the column's node must go too: an item without children counts as a
    // value and would be written as an empty key.
    for (const char* p : {".Width", ".AllowSizing", ".Visible"}) store.DeleteAValueInCInits(col + p);
    store.SaveInits("f.ini");
    EXPECT_EQ(file.Dump(kSection).find("\"P\""), std::string::npos);
    EXPECT_EQ(file.writes, 126);
}

TEST_F(SettingsOnWindow, ANameWithQuotesAndDotsChangesOnlyItsOwnKeys) {
    // Put between quotes as it stands, this would read Columns("x").Columns("Name") and end at the
    // column Name.
    const std::string tricky = "x\").Columns(\"Name";
    store.WriteAValueToCInits("tdbM.Splits(0).Columns(" + QuoteInitName(tricky) + ").Width", 55.0);
    store.WriteAValueToCInits("tdbM.Splits(1).Columns(" + QuoteInitName("a.b") + ").Width", 66.0);
    // Must remove the odd column's key and not the Width of Name, which is checked next.
    store.DeleteAValueInCInits("tdbM.Splits(0).Columns(" + QuoteInitName(tricky) + ").Width");
    EXPECT_EQ(store.ReadAValueFromCInits("tdbM.Splits(0).Columns(\"Name\").Width", 0), Variant(3000.189));
    EXPECT_EQ(store.ReadAValueFromCInits("tdbM.Splits(1).Columns(\"a.b\").Width", 0), Variant(66.0));
    // Applying them reaches no other column (the fake window has neither).
    store.SetInitToControl("tdbM");
    EXPECT_EQ(window.Column("tdbM", 0, "Name")->Value("Width"), Variant(3000.189f));
    EXPECT_EQ(Log("tdbM.Splits(1).Columns(a.b)").size(), 0u);
}

}  // namespace
}  // namespace pnalarm
