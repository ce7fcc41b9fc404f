/*
 * Drives the variable browser through its registered component, with scripted forms standing in
 * for a user. Each test starts from a new project database with six variables, made known to the
 * process-wide session before the browser is created by its ProgID. A test queues a script for the
 * next form, then makes the call that opens it; the script checks the form, fills it in and closes
 * it, and the test then checks what the call returned or changed.
 */
#include <gtest/gtest.h>

#include "ScopedRegistry.h"
#include "TempDir.h"
#include "com/CreateObject.h"
#include "com/HResult.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "forms/ScriptedModal.h"
#include "forms/UserInput.h"
#include "studio/project/ProjectDatabase.h"
#include "studio/services/IndexTextForm.h"
#include "studio/services/StudioSession.h"
#include "studio/services/VariableBrowserObject.h"
#include "studio/services/VariableChooserForm.h"

extern "C" com::HRESULT DllRegisterServer();

using forms::UserInput;
using studio::VariableBrowser;

namespace {

class VariableBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.File("Plant.pns");
        studio::CreateProjectDatabase(path);
        data::Connection cnn;
        cnn.OpenFile(path);
        const std::pair<const char*, const char*> vars[] = {
            {"Pump1.Run", "BIT"}, {"Pump1.Speed", "REAL"}, {"Alarm.Priority", "INT"},
            {"Valve2.Open", "bool"}, {"Line.Name", "STRING"}, {"Boiler.Level", "DWORD"},
        };
        // Name and type are bound as parameters. The rows go in unsorted and with one type in
        // lower case, which the list expectations below rely on.
        for (const auto& [name, type] : vars)
            cnn.Execute("INSERT INTO TpdbVars (Name, DataType) VALUES (?, ?)", {core::Variant(name), core::Variant(type)});
        cnn.Close();
        studio::StudioSession::SetProjectDatabase(path);
        // Registration has to come before CreateObjectAs, which finds the class by its ProgID. The
        // ASSERT leaves SetUp on failure, so no creation is tried without it.
        ASSERT_EQ(DllRegisterServer(), com::S_OK);
        browser = com::CreateObjectAs<VariableBrowser>(VariableBrowser::ProgID);
    }
    // The session's path is static and outlives the fixture, so it is emptied here; otherwise the
    // next test would begin with a path into a deleted folder.
    void TearDown() override { studio::StudioSession::SetProjectDatabase(""); }

    // Queues the script before the call, because the form runs inside ChooseVariable. The cast to
    // a reference throws if a form of another type turns up. name and flags are copies, so a test
    // sees only the returned string.
    std::string Choose(std::string name, long flags, std::function<void(studio::VariableChooserForm&)> script) {
        modal.ExpectForm("FStudioVariableChooser",
                         [script](forms::Form& f) { script(dynamic_cast<studio::VariableChooserForm&>(f)); });
        return browser->ChooseVariable(name, flags);
    }

    ScopedRegistry registry;
    TempDir dir;
    std::string path;
    forms::ScriptedModal modal{[](const std::string& failure) { ADD_FAILURE() << failure; }};
    com::ComPtr<VariableBrowser> browser;
};

}  // namespace

TEST_F(VariableBrowserTest, FlagsChooseWhichVariablesAreOffered) {
    // 16 offers BIT and bool, 32 offers INT and DWORD, and 48 is 16 | 32, so it offers both
    // groups. 0 sets no filter, which is the only case where REAL and STRING show up. The names
    // are expected in alphabetical order, not in the order of insertion.
    struct Case {
        long flags;
        const char* names;
    } cases[] = {
        {0, "Alarm.Priority|Boiler.Level|Line.Name|Pump1.Run|Pump1.Speed|Valve2.Open"},
        {16, "Pump1.Run|Valve2.Open"},
        {32, "Alarm.Priority|Boiler.Level"},
        {48, "Alarm.Priority|Boiler.Level|Pump1.Run|Valve2.Open"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The script has finished by the time Choose returns, so capturing shown by reference
        // works and it is filled before the comparison.
        Choose("", c.flags, [&](studio::VariableChooserForm& f) {
            shown = f.ListText();
            UserInput::Click(f.cmdCancel);
        });
        EXPECT_EQ(shown, c.names) << c.flags;
    }
}

TEST_F(VariableBrowserTest, TheChosenVariableComesBackAndCancelGivesNothing) {
    // The name is passed in lower case, so preselection must ignore case and show the stored
    // spelling.
    std::string chosen = Choose("pump1.run", 16, [](studio::VariableChooserForm& f) {
        EXPECT_EQ(f.lstVariables.Text(), "Pump1.Run");  // the current name is preselected
        UserInput::Choose(f.lstVariables, "Valve2.Open");
        UserInput::Click(f.cmdOk);
    });
    EXPECT_EQ(chosen, "Valve2.Open");
    chosen = Choose("Pump1.Run", 0, [](studio::VariableChooserForm& f) {
        UserInput::Type(f.txtSearch, "level");
        EXPECT_EQ(f.ListText(), "Boiler.Level");
        // Row 0 counts within the filtered list, so this selects Boiler.Level. Esc must still give
        // an empty result although a row is selected.
        UserInput::Choose(f.lstVariables, 0);
        UserInput::PressKey(f, 27);  // Esc
    });
    EXPECT_EQ(chosen, "");
    chosen = Choose("", 32, [](studio::VariableChooserForm& f) {
        UserInput::Choose(f.lstVariables, "Boiler.Level");
        // A double click accepts the row by itself, with no click on OK.
        UserInput::DoubleClick(f.lstVariables);
    });
    EXPECT_EQ(chosen, "Boiler.Level");
}

TEST_F(VariableBrowserTest, WithoutAnOpenProjectChoosingIsAClearError) {
    studio::StudioSession::SetProjectDatabase("");
    std::string name;
    long flags = 16;
    EXPECT_THROW(browser->ChooseVariable(name, flags), core::Error);
    // The path is set but no such file was created, unlike the empty path above. The error must
    // name the file so that the user can tell the two cases apart.
    studio::StudioSession::SetProjectDatabase(dir.File("gone.pns"));
    try {
        browser->ChooseVariable(name, flags);
        FAIL() << "no error";
    } catch (const core::Error& e) {
        EXPECT_NE(e.Description.find("gone.pns"), std::string::npos) << e.Description;
    }
    // No form is queued in this test: both calls have to fail before one opens.
    EXPECT_TRUE(modal.Log().empty());
}

TEST_F(VariableBrowserTest, EditIndexTextChangesTextAndNamesOnlyOnOk) {
    auto font = forms::Font::Make("Arial", 10);
    std::string text = "Pump @1 failed";
    core::Variant names("Pump");
    modal.ExpectForm("FStudioIndexText", [&](forms::Form& form) {
        auto& f = dynamic_cast<studio::IndexTextForm&>(form);
        // The caption follows from the language id 1033 passed in the call below.
        EXPECT_EQ(f.lblLanguage.Caption(), "English (United States)");
        EXPECT_EQ(f.txtText.Font()->Describe(), font->Describe());
        EXPECT_EQ(f.txtParamNames.Text(), "Pump");
        f.txtText.SetText("Pump @1 stopped at @2");
        f.txtParamNames.SetText("Pump;Station");
        UserInput::Click(f.cmdOk);
    });
    EXPECT_TRUE(browser->EditIndexText(text, names, 1033, font, 0));
    EXPECT_EQ(text, "Pump @1 stopped at @2");
    EXPECT_EQ(names, core::Variant("Pump;Station"));

    modal.ExpectForm("FStudioIndexText", [&](forms::Form& form) {
        auto& f = dynamic_cast<studio::IndexTextForm&>(form);
        f.txtText.SetText("thrown away");
        UserInput::Click(f.cmdCancel);
    });
    EXPECT_FALSE(browser->EditIndexText(text, names, 1031, font, 0));
    // The text is still the one accepted by the first OK, so the edit made before Cancel was not
    // written back.
    EXPECT_EQ(text, "Pump @1 stopped at @2");

    core::Variant none = core::Variant::Null();
    modal.ExpectForm("FStudioIndexText", [&](forms::Form& form) {
        UserInput::Click(dynamic_cast<studio::IndexTextForm&>(form).cmdOk);
    });
    // Neither names nor a font are given here. OK still returns true, and the null must not come
    // back as an empty string.
    EXPECT_TRUE(browser->EditIndexText(text, none, 1031, nullptr, 0));
    EXPECT_TRUE(none.IsNull());  // no names given: still none
}
