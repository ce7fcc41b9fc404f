/*
 * Drives the configuration dialog end to end with a scripted user in place of a person. The
 * fixture builds a project database and enters its folder in a scratch registry; Show queues a
 * script and then opens the dialog, which runs the script against the live form. ProjectLanguage
 * afterwards reads the file through a separate reader, so the checks see what was stored and not
 * what the form displayed.
 */
#include <gtest/gtest.h>

#include "ScopedRegistry.h"
#include "TempDir.h"
#include "com/CreateObject.h"
#include "com/HResult.h"
#include "core/Error.h"
#include "forms/ScriptedModal.h"
#include "forms/UserInput.h"
#include "studio/project/ProjectDatabase.h"
#include "studio/services/ConfigurationForm.h"
#include "studio/services/ConfigurationObject.h"
#include "studio/services/ProjectFileReader.h"
#include "win32/Registry.h"

extern "C" com::HRESULT DllRegisterServer();

using forms::UserInput;

namespace {

class ConfigurationDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        studio::CreateProjectDatabase(dir.File("Plant.pns"), {1031, 1033});
        // The registry value holds only the folder, so the dialog has to get from the name Plant
        // to the file Plant.pns by itself.
        win32::Registry().SetString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0\\Projects\\Plant", "Path",
                                    dir.Path());
        ASSERT_EQ(DllRegisterServer(), com::S_OK);
    }
    long Show(const std::string& project, std::function<void(studio::ConfigurationForm&)> script) {
        // The expectation must be queued before ShowConfiguration, which returns only after the
        // script has closed the form.
        modal.ExpectForm("FStudioConfiguration",
                         [script](forms::Form& f) { script(dynamic_cast<studio::ConfigurationForm&>(f)); });
        auto dialog = com::CreateObjectAs<studio::ConfigurationDialog>(studio::ConfigurationDialog::ProgID);
        return dialog->ShowConfiguration(0, project, "", core::Variant());
    }
    core::Variant ProjectLanguage() {
        auto reader = com::CreateObjectAs<studio::ProjectFileReader>(studio::ProjectFileReader::CLSID);
        long h = reader->Open(dir.File("Plant.pns"));
        // The default "none" tells a language that was never stored from a stored LCID.
        core::Variant v = reader->ReadValue(h, "Global", "LCID", core::Variant("none"));
        reader->Close(h);
        return v;
    }

    ScopedRegistry registry;
    TempDir dir;
    forms::ScriptedModal modal{[](const std::string& failure) { ADD_FAILURE() << failure; }};
};

}  // namespace

TEST_F(ConfigurationDialogTest, ShowsTheRegisteredProjectAndStoresTheChosenLanguage) {
    long answer = Show("Plant", [&](studio::ConfigurationForm& f) {
        EXPECT_EQ(f.lblProject.Caption(), "Plant");
        EXPECT_EQ(f.lblDatabase.Caption(), dir.File("Plant.pns"));
        EXPECT_EQ(f.lstLanguages.ListCount(), 2);
        EXPECT_EQ(f.lstLanguages.List(1), "English (United States) (1033)");
        EXPECT_EQ(f.cmbProjectLanguage.ListIndex(), 0);  // nothing stored yet: the first
        UserInput::Choose(f.cmbProjectLanguage, 1);
        UserInput::Click(f.cmdOk);
    });
    EXPECT_EQ(answer, forms::vbOK);
    EXPECT_EQ(ProjectLanguage(), core::Variant(1033));

    // The second round names the project by its file path instead of its registered name and
    // cancels after choosing index 0, so 1033 must survive.
    answer = Show(dir.File("Plant.pns"), [&](studio::ConfigurationForm& f) {
        EXPECT_EQ(f.cmbProjectLanguage.ListIndex(), 1);  // the stored language
        UserInput::Choose(f.cmbProjectLanguage, 0);
        UserInput::Click(f.cmdCancel);
    });
    EXPECT_EQ(answer, forms::vbCancel);
    EXPECT_EQ(ProjectLanguage(), core::Variant(1033));
}

TEST_F(ConfigurationDialogTest, AnUnknownProjectIsAClearErrorAndShowsNothing) {
    auto dialog = com::CreateObjectAs<studio::ConfigurationDialog>(studio::ConfigurationDialog::CLSID);
    EXPECT_THROW(dialog->ShowConfiguration(0, "Nowhere", "", core::Variant()), core::Error);
    EXPECT_THROW(dialog->ShowConfiguration(0, dir.File("gone.pns"), "", core::Variant()), core::Error);
    // An empty log proves that both errors came before any form was shown.
    EXPECT_TRUE(modal.Log().empty());
}
