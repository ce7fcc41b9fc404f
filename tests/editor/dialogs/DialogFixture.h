#pragma once
#include <string>

#include <gtest/gtest.h>

#include "forms/Picture.h"
#include "forms/ScriptedModal.h"

namespace pnalarm::testing {

// A fresh folder (the program shares one registry store with the studio's services registered), the text table in the
// studio language, a scripted modal driver that fails the test on anything unexpected, and picture
// files to choose: Cls.bmp and Grp.bmp (two different bitmaps) and Broken.bmp (no image).
class DialogFixture : public ::testing::Test {
protected:
    DialogFixture();
    ~DialogFixture() override;

    void SetLanguage(long lcid);
    std::string File(const std::string& name) const { return m_folder + "/" + name; }
    forms::PicturePtr Cls() const;
    forms::PicturePtr Grp() const;

    // What the studio's file dialog was opened with, and who owned it.
    struct FileDialogSeen {
        std::string title;
        std::string filters;  // the filter descriptions, "|"-separated
        std::string owner;    // the owner form's name, "" for none
    };
    // The next modal form is the studio's open-file dialog: it takes path (typed in, then Open), or
    // is cancelled for an empty path.
    void ExpectFileDialog(const std::string& path, FileDialogSeen* seen = nullptr);
    // Until the guard goes, the studio's services are not installed: creating them fails.
    class ServicesMissing {
    public:
        ServicesMissing();
        ~ServicesMissing();
        ServicesMissing(const ServicesMissing&) = delete;
        ServicesMissing& operator=(const ServicesMissing&) = delete;

    private:
        std::string m_registry;
    };
    // The next box is answered OK.
    void ExpectOkBox() { modal.ExpectBox(forms::vbOK); }
    // "prompt|title|buttons" of every box shown so far, one per line.
    std::string Boxes() const;

    forms::ScriptedModal modal;
    static constexpr const char* kTitle = "PNAlarmEditor";

private:
    std::string m_folder;
    std::string m_oldTitle;
};

}  // namespace pnalarm::testing
