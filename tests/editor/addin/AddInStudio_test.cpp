// The add-in as the studio sees it: registered into the registry store, created by its ProgID and
// driven through the studio's tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "EditorEnvironment.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "forms/App.h"
#include "forms/ScriptedModal.h"
#include "help/Help.h"
#include "studio/host/StudioDriver.h"
#include "studio/project/SampleProject.h"
#include "win32/Registry.h"

using studio::StudioDriver;
using studio::StudioTree;

namespace {

constexpr const char* kProgId = "PNAlarmEditor.Connect";

// Gives each test a registered add-in library and a new sample project that can be opened in two
// ways: by its file path in db, or by the registered name Plant.
class AddInStudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes first because Load creates the add-in by its ProgID, which is looked
        // up in the registry store.
        EditorEnvironment::RegisterLibrary(PN_ALARM_EDITOR);
        db = env.File("Plant.pns");
        studio::CreateSampleProject(db);
        env.RegisterProject("Plant", env.Dir());
        // The help log is reached through static calls, so entries of an earlier test are dropped
        // before a test looks at the last one.
        help::Help::Reset();
    }
    // The studio with the editor loaded for a project argument.
    std::unique_ptr<StudioDriver> Load(const std::string& project) {
        auto s = std::make_unique<StudioDriver>(project);
        s->Load(kProgId);
        return s;
    }
    // The prompts of the message boxes shown so far, joined by "|" in the order they appeared.
    std::string Boxes() {
        std::string out;
        for (const auto& b : modal.Boxes()) out += (out.empty() ? "" : "|") + b.prompt;
        return out;
    }

    EditorEnvironment env;
    // Whatever the scripted modal reports through this callback fails the running test. Tests
    // announce the boxes they expect with ExpectBox beforehand.
    forms::ScriptedModal modal{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::string db;
};

}  // namespace

// Follows the registration in a circle, from the ProgID to the class and back to the ProgID, then
// from the class to its type library and to the library file.
TEST_F(AddInStudio, RegistersItsClassAndTypeLibrary) {
    win32::Registry reg;
    const auto clsid = reg.GetString("HKEY_CLASSES_ROOT\\PNAlarmEditor.Connect\\CLSID", "");
    // Must stop the test here, because the class ID is dereferenced to build the next keys.
    ASSERT_TRUE(clsid);
    EXPECT_EQ(reg.GetString("HKEY_CLASSES_ROOT\\CLSID\\" + *clsid + "\\ProgID", ""), "PNAlarmEditor.Connect");
    const auto lib = reg.GetString("HKEY_CLASSES_ROOT\\CLSID\\" + *clsid + "\\TypeLib", "");
    ASSERT_TRUE(lib);
    EXPECT_EQ(reg.GetString("HKEY_CLASSES_ROOT\\TypeLib\\" + *lib + "\\1.0", "Name"), "PNAlarmEditor");
    EXPECT_EQ(reg.GetString("HKEY_CLASSES_ROOT\\TypeLib\\" + *lib + "\\1.0", ""), "PelnovaStudio Alarm-Editor");
    const auto path = reg.GetString("HKEY_CLASSES_ROOT\\CLSID\\" + *clsid + "\\InprocServer32", "");
    ASSERT_TRUE(path);
    // Only the file name is compared, since the folder depends on where the library was built.
    EXPECT_NE(path->find("PNAlarmEditor.so"), std::string::npos) << *path;
}

TEST_F(AddInStudio, TheLoadedLibraryNamesTheComponentAndItsFolder) {
    // Loading the library (registration and the studio) gives the component its identity.
    auto studio = Load(db);
    // The default title of the editor's message boxes, and where its file choosers start.
    EXPECT_EQ(forms::App::Title(), "PNAlarmEditor");
    // The expected folder is made canonical, so a symbolic link in the build path is resolved
    // before the comparison.
    EXPECT_EQ(forms::App::Path(), std::filesystem::canonical(PN_ALARM_EDITOR).parent_path().string());
}

TEST_F(AddInStudio, InitializeAddsTheRootNodeInTheStudioLanguage) {
    struct Case {
        long lcid;
        bool byName;
        const char* text;
    } cases[] = {{1033, false, "Messages"}, {1033, true, "Messages"},
                 // Another language keeps the one of the last build.
                 {1036, true, "Messages"},  {1031, false, "Meldungen"}, {1031, true, "Meldungen"},
                 {1036, true, "Meldungen"}};
    // The cases depend on their order: 1036 expects Messages after a 1033 round and Meldungen
    // after a 1031 round, because that language takes over the text of the round before.
    // Reordering them changes the expected texts.
    for (const Case& c : cases) {
        env.SetStudioLanguage(c.lcid);
        // Both ways of naming the project, registered name and file path, have to lead to the same
        // root node.
        auto studio = Load(c.byName ? "Plant" : db);
        EXPECT_EQ(studio->Tree(StudioTree::Label::KeyAndText), std::string("ALA0=") + c.text) << c.lcid;
        const auto& node = studio->Host().Tree().Node("ALA0");
        EXPECT_EQ(node.Tag, "0");
        EXPECT_EQ(node.ImageKey, "icoAlaEditor");
        EXPECT_EQ(node.Flags, (std::array<long, 4>{-1, 0, -1, 0}));
        for (const char* image : {"icoAlaEditor", "icoGrp", "icoCls", "icoClss", "icoGrps"})
            EXPECT_TRUE(studio->Host().Images().Exists(image)) << image;
        // Nothing is opened before the first tree event: the database can go away meanwhile.
        EXPECT_TRUE(modal.Boxes().empty());
    }
}

// The name is in no registration, so the add-in reports it in one box and adds neither a node nor
// an image.
TEST_F(AddInStudio, AnUnregisteredProjectNameAddsNothingAndSaysWhichName) {
    env.SetStudioLanguage(1033);
    modal.ExpectBox(forms::vbOK);
    auto studio = Load("Elsewhere");
    EXPECT_EQ(Boxes(), "Pelnova Database or interface not found: \"Elsewhere\"");
    EXPECT_EQ(studio->Tree(), "");
    EXPECT_TRUE(studio->Host().Images().Count() == 0);
    // Terminate still asks the studio to remove the root node; the studio answers that it has none.
    EXPECT_THROW(studio->Unload(kProgId), core::Error);
    // Although Unload throws, the add-in must be gone from the studio's list afterwards.
    EXPECT_TRUE(studio->Host().AddInNames().empty());
}

TEST_F(AddInStudio, TerminateBeforeAnyTreeEventRemovesTheNodeAndReleasesTheHost) {
    auto studio = Load(db);
    // Counted while the add-in is loaded. A lower count after unloading shows that it gave back at
    // least one reference to the host.
    const long held = studio->Host().RefCount();
    studio->Unload(kProgId);
    EXPECT_EQ(studio->Tree(), "");
    EXPECT_LT(studio->Host().RefCount(), held);
    EXPECT_EQ(help::Help::Log().back(), "close all");
    EXPECT_TRUE(modal.Boxes().empty());
}

TEST_F(AddInStudio, TheFirstClickStartsTheEditorAndFillsTheTree) {
    env.SetStudioLanguage(1033);
    auto studio = Load("Plant");
    studio->Click("ALA0");
    // The number in a group's key is its ID, so Plant (1) is ALAM1 and Valves (4) is ALAM4. Pumps
    // and Motors lie deeper and are not loaded yet.
    EXPECT_EQ(studio->Tree(StudioTree::Label::Text), "Messages(Message Classes,Message Groups(Plant,Valves))");
    EXPECT_EQ(studio->Tree(), "ALA0(ALAK,ALAM0(ALAM1,ALAM4))");
    EXPECT_EQ(studio->Host().SelectedKey(), "ALA0");
    EXPECT_EQ(studio->Host().FocusOwner(), studio::StudioHost::Focus::Tree);
    // A second click starts nothing again.
    studio->Click("ALAM0");
    studio->Click("ALA0");
    EXPECT_EQ(studio->Tree(), "ALA0(ALAK,ALAM0(ALAM1,ALAM4))");
    EXPECT_TRUE(modal.Boxes().empty());
}

// Expanding a node loads the children of its children, so the studio can already draw their expand
// signs. Expanding ALAM0 brings ALAM2 below ALAM1, and expanding ALAM1 then brings ALAM3 below
// ALAM2.
TEST_F(AddInStudio, ExpandingLoadsOneLevelAheadAndOnlyOnce) {
    auto studio = Load(db);
    studio->Click("ALA0");
    EXPECT_TRUE(studio->Expand("ALA0"));  // not a group node: nothing to load
    EXPECT_EQ(studio->Tree(), "ALA0(ALAK,ALAM0(ALAM1,ALAM4))");
    EXPECT_TRUE(studio->Expand("ALAM0"));
    // The tag marks a node whose next level has been loaded; the second expansion further down
    // adds nothing to it.
    EXPECT_EQ(studio->Host().Tree().Node("ALAM0").Tag, "exp");
    EXPECT_EQ(studio->Tree(), "ALA0(ALAK,ALAM0(ALAM1(ALAM2),ALAM4))");
    EXPECT_TRUE(studio->Expand("ALAM1"));
    EXPECT_EQ(studio->Tree(StudioTree::Label::Text, "ALAM1"), "Pumps(Motors)");
    EXPECT_EQ(studio->Host().Tree().Node("ALAM3").Flags, (std::array<long, 4>{0, 0, 0, 0}));

    // A group added by another program below Valves is not picked up by a node that was expanded.
    ExecSql(db, "INSERT INTO TalaGroups (ParentID, Name) VALUES (4, 'Late')");
    studio->Collapse("ALAM0");
    EXPECT_TRUE(studio->Expand("ALAM0"));
    // The new group would have appeared below ALAM4 if the second expansion had read the database
    // again.
    EXPECT_EQ(studio->Tree(), "ALA0(ALAK,ALAM0(ALAM1(ALAM2(ALAM3)),ALAM4))");
}

TEST_F(AddInStudio, AFailedStartShowsTwoMessagesAndTheNextClickStartsAfresh) {
    const std::string later = env.File("Later.pns");
    auto studio = Load(later);  // no such file yet
    // Loading succeeds without the file, because the database is opened only by the first click.
    EXPECT_EQ(studio->Tree(), "ALA0");
    modal.ExpectBox(forms::vbOK);
    modal.ExpectBox(forms::vbOK);
    studio->Click("ALA0");
    ASSERT_EQ(modal.Boxes().size(), 2u);
    EXPECT_NE(modal.Boxes()[0].prompt.find("Later.pns"), std::string::npos) << modal.Boxes()[0].prompt;
    EXPECT_NE(modal.Boxes()[0].prompt.find(" (3024)"), std::string::npos) << modal.Boxes()[0].prompt;
    EXPECT_EQ(modal.Boxes()[1].prompt, "Pelnova Datenbank oder Schnittstelle wurde nicht gefunden");
    EXPECT_EQ(modal.Boxes()[1].title, "PNAlarmEditor");
    EXPECT_EQ(studio->Tree(), "ALA0");

    // The same studio and add-in go on, now with the file in place. The box count staying at two
    // shows that the second start raised no message.
    studio::CreateSampleProject(later);
    studio->Click("ALA0");
    EXPECT_EQ(studio->Tree(), "ALA0(ALAK,ALAM0(ALAM1,ALAM4))");
    EXPECT_EQ(modal.Boxes().size(), 2u);
}

TEST_F(AddInStudio, AStartThatFailsFillingTheTreeTakesBackTheNodesItAdded) {
    // A group without a name lets the database open but makes filling the tree fail, so the second
    // message differs from that of a missing file.
    ExecSql(db, "UPDATE TalaGroups SET Name = NULL WHERE ID = 4");
    auto studio = Load(db);
    modal.ExpectBox(forms::vbOK);
    modal.ExpectBox(forms::vbOK);
    studio->Click("ALA0");
    ASSERT_EQ(modal.Boxes().size(), 2u);
    EXPECT_EQ(modal.Boxes()[1].prompt, "Fehler beim Initialisieren der Baumansicht aus der Datenbank");
    // Only the root node is left, so a later start can add the same keys again.
    EXPECT_EQ(studio->Tree(), "ALA0");

    ExecSql(db, "UPDATE TalaGroups SET Name = 'Valves' WHERE ID = 4");
    studio->Click("ALA0");
    EXPECT_EQ(studio->Tree(), "ALA0(ALAK,ALAM0(ALAM1,ALAM4))");
}

// The file name holds a semicolon, a piece that looks like a connection setting, and both kinds of
// quotes. Renaming group 1 to Odd in this file alone proves that it was the one opened.
TEST_F(AddInStudio, AProjectPathWithSeparatorsAndQuotesOpensThatFile) {
    const std::string odd = env.File("a;Data Source=x.pns;b 'q' \"d\".pns");
    studio::CreateSampleProject(odd);
    ExecSql(odd, "UPDATE TalaGroups SET Name = 'Odd' WHERE ID = 1");
    auto studio = Load(odd);
    studio->Click("ALA0");
    EXPECT_EQ(studio->Tree(StudioTree::Label::Text, "ALAM0"), "Odd,Valves");
}

TEST_F(AddInStudio, KeysAndCharactersOnNodes) {
    auto studio = Load(db);
    studio->Click("ALA0");
    studio->Click("ALAM1");
    // Enter, Ctrl+C and Ctrl+V never reach the studio as characters; other characters pass.
    struct Case {
        std::int16_t key, shift, ascii;
    } cases[] = {{13, 0, 0}, {'C', 2, 0}, {'V', 2, 0}, {'A', 0, 'a'}, {'X', 2, 24}};
    // A KeyAscii of 0 means the editor swallowed the character. Ctrl+X passes as its control code
    // 24, unlike Ctrl+C and Ctrl+V.
    for (const Case& c : cases) EXPECT_EQ(studio->PressKey(c.key, c.shift).KeyAscii, c.ascii) << c.key;
    // F1 opens the topic of the node kind.
    EXPECT_EQ(studio->PressKey(112).KeyCode, 0);
    EXPECT_NE(help::Help::Log().back().find("#20025"), std::string::npos) << help::Help::Log().back();
    studio->Click("ALAK");
    studio->PressKey(112);
    EXPECT_NE(help::Help::Log().back().find("#20029"), std::string::npos);
    EXPECT_NE(help::Help::Log().back().find("helpfiles/Alarmsystem.chm"), std::string::npos);
    // Keys the editor does not take stay with the studio.
    EXPECT_EQ(studio->PressKey(113).KeyCode, 113);
}

// Asked once before the first click and once after it, so the empty answer is checked both without
// and with a started editor.
TEST_F(AddInStudio, GetMessageAnswersEmpty) {
    auto studio = Load(db);
    auto answers = studio->Host().SendMessage("Studio", "Anything", core::Variant(12));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsEmpty());
    studio->Click("ALA0");
    answers = studio->Host().SendMessage("", "", core::Variant());
    EXPECT_TRUE(answers[0].IsEmpty());
}
