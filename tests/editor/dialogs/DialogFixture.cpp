/*
 * Prepares a clean folder with picture files, German texts and a known application title for each
 * dialog test, and puts the title back afterwards. Tests queue answers on modal first and then
 * trigger the dialog; the queued script records what it saw and presses the buttons.
 * ServicesMissing switches the registry path for a limited scope to make service creation fail.
 * Boxes gives the message boxes shown so far as text.
 */
#include "DialogFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/Text.h"
#include "forms/App.h"
#include "forms/UserInput.h"
#include "foundation/EditorImages.h"
#include "foundation/MResources.h"
#include "foundation/MStudioServices.h"
#include "studio/services/FileOpenForm.h"
#include "editor/support/StudioRegistryEnvironment.h"
#include "studio/services/ServicesRegistration.h"

namespace pnalarm::testing {

namespace {
[[maybe_unused]] ::testing::Environment* const g_registry =
    ::testing::AddGlobalTestEnvironment(new StudioRegistryEnvironment("pndialogs"));

void WriteBytes(const std::string& path, const core::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

DialogFixture::DialogFixture() : modal([](const std::string& message) { ADD_FAILURE() << message; }) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pndialogs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
    ReleaseStudioServices();
    // The title is application-wide, so the old one is saved before it is replaced and restored in
    // the destructor.
    m_oldTitle = forms::App::Title();
    forms::App::SetTitle(kTitle);
    SetLanguage(1031);
    WriteBytes(File("Cls.bmp"), Cls()->Data());
    WriteBytes(File("Grp.bmp"), Grp()->Data());
    // The unnamed stream closes at the end of the statement, so the file is complete before a test
    // reads it.
    std::ofstream(File("Broken.bmp")) << "this is no picture";
}

DialogFixture::~DialogFixture() {
    ReleaseStudioServices();
    UnloadResources();
    forms::App::SetTitle(m_oldTitle);
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

// PN_REGISTRY must already be set, because a string cannot be built from a null pointer. The old
// path is kept and ".empty" is added to it. Services are released before each switch, so none
// obtained under one path is carried over to the other.
DialogFixture::ServicesMissing::ServicesMissing() : m_registry(std::getenv("PN_REGISTRY")) {
    ReleaseStudioServices();
    ::setenv("PN_REGISTRY", (m_registry + ".empty").c_str(), 1);
}

DialogFixture::ServicesMissing::~ServicesMissing() {
    ReleaseStudioServices();
    ::setenv("PN_REGISTRY", m_registry.c_str(), 1);
}

void DialogFixture::SetLanguage(long lcid) { InitResources(static_cast<std::int32_t>(lcid)); }

forms::PicturePtr DialogFixture::Cls() const { return EditorPicture("icoCls"); }
forms::PicturePtr DialogFixture::Grp() const { return EditorPicture("icoGrp"); }

void DialogFixture::ExpectFileDialog(const std::string& path, FileDialogSeen* seen) {
    modal.ExpectForm("FStudioFileOpen", [path, seen](forms::Form& f) {
        auto& dlg = dynamic_cast<studio::FileOpenForm&>(f);
        // The dialog is read before the click that answers it. seen is stored as a pointer and
        // must outlive the dialog.
        if (seen) {
            seen->title = dlg.Caption();
            std::vector<std::string> filters;
            for (int i = 0; i < dlg.cmbFilter.ListCount(); ++i) filters.push_back(dlg.cmbFilter.List(i));
            seen->filters = core::Join(filters, "|");
            seen->owner = dlg.Owner() ? dlg.Owner()->Name() : "";
        }
        if (path.empty()) {
            forms::UserInput::Click(dlg.cmdCancel);
        } else {
            forms::UserInput::Type(dlg.txtFileName, path);
            forms::UserInput::Click(dlg.cmdOpen);
        }
    });
}

// Buttons appear as their number, so an OK-only box ends in "|0". A prompt with line breaks
// spreads its entry over several lines.
std::string DialogFixture::Boxes() const {
    std::string out;
    for (const auto& b : modal.Boxes())
        out += b.prompt + "|" + b.title + "|" + std::to_string(b.buttons) + "\n";
    return out;
}

}  // namespace pnalarm::testing
