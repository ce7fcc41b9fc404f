/*
 * Gives every test its own project database in a new temporary folder and turns stored values into
 * short strings that tests can compare. The constructor opens the sample project on cnn and binds
 * ch to it; OpenOwn swaps in another project while keeping the same two objects. The lookups turn
 * names into row IDs, and Stored and Rows build on them or on joins to show value bytes as hex.
 * Dialogs are answered by scripts queued on modal before the tested code opens them. The
 * destructor undoes the setup and deletes the folder.
 */
#include "ValuesFixture.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/Convert.h"
#include "data/Recordset.h"
#include "forms/UserInput.h"
#include "foundation/MResources.h"
#include "foundation/MStudioServices.h"
#include "studio/project/ProjectDatabase.h"
#include "studio/project/SampleProject.h"
#include "studio/services/FileOpenForm.h"
#include "editor/support/StudioRegistryEnvironment.h"
#include "studio/services/ServicesRegistration.h"

namespace pnalarm::testing {

namespace {
// Registration runs during static initialization, before the tests start. GoogleTest owns the
// environment from then on, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const g_registry =
    ::testing::AddGlobalTestEnvironment(new StudioRegistryEnvironment("pnvalues"));
}  // namespace

FGrid::FGrid() : Form("frmtabGrid"), tdbM(Add<grid::DataGrid>("tdbM")) {
    tdbM.AddSplit(1);
    for (const char* field : {"Name", "Comment"}) {
        // The current column count is the insert position, so each new column goes to the end:
        // Name, then Comment.
        grid::Column& c = tdbM.Splits(1).Columns().Add(tdbM.Splits(1).Columns().Count());
        c.SetDataField(field);
        c.SetCaption(field);
    }
}

// For a freshly built form the result is "Name/Name Comment/Comment", since the constructor uses
// the field name as caption too.
std::string FGrid::Columns() const {
    std::string s;
    for (const auto& c : tdbM.Splits(1).Columns().Items())
        s += (s.empty() ? "" : " ") + c->Caption() + "/" + c->DataField();
    return s;
}

// The handler records a failure without throwing, so a test runs on after an unexpected form or
// box and is still reported as failed.
ValuesFixture::ValuesFixture() : modal([](const std::string& message) { ADD_FAILURE() << message; }) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pnvalues-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the X characters in place. It needs a writable
    // buffer, and pattern holds the real path only afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
    ReleaseStudioServices();
    InitResources(1031);
    studio::CreateSampleProject(File("sample.pns"));
    studio::OpenProjectDatabase(cnn, File("sample.pns"));
    if (!ch.Init(cnn)) throw std::runtime_error("Init failed");
    KnowColumns();
}

ValuesFixture::~ValuesFixture() {
    // The recordset is closed before its connection, and the connection before the folder with the
    // database file is removed.
    ch.CloseOutputRecordset();
    if (cnn.State() == data::adStateOpen) cnn.Close();
    ReleaseStudioServices();
    UnloadResources();
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

// IDs fetched earlier belong to the previous project and must be looked up again after this call.
// The definitions are inserted before Init, in the order given.
void ValuesFixture::OpenOwn(const std::vector<std::pair<std::string, core::Variant>>& channels) {
    ch.CloseOutputRecordset();
    cnn.Close();
    studio::CreateProjectDatabase(File("own.pns"));
    studio::OpenProjectDatabase(cnn, File("own.pns"));
    for (const auto& [name, type] : channels)
        cnn.Execute("INSERT INTO TalaMessageChannels (Description, DataType) VALUES (?, ?)", {name, type});
    if (!ch.Init(cnn)) throw std::runtime_error("Init failed");
    KnowColumns();
}

void ValuesFixture::KnowColumns() {
    // The callback ignores what it is handed; the call is made for its effect on ch.
    ch.AddToGrid([](const std::string&, long) {});
}

// An unknown name throws, which ends the test at once rather than letting it go on with a made-up
// ID.
std::int32_t ValuesFixture::Msg(const std::string& name) {
    auto rs = cnn.Execute("SELECT ID FROM TalaMessages WHERE Name = ?", {core::Variant(name)});
    if (rs->EOF()) throw std::runtime_error("no message " + name);
    return core::CLng(rs->Fields("ID").Value());
}

std::int32_t ValuesFixture::Channel(const std::string& description) {
    auto rs = cnn.Execute("SELECT ID FROM TalaMessageChannels WHERE Description = ?", {core::Variant(description)});
    if (rs->EOF()) throw std::runtime_error("no free parameter " + description);
    return core::CLng(rs->Fields("ID").Value());
}

void ValuesFixture::WriteFile(const std::string& name, const core::Bytes& bytes) const {
    std::ofstream out(File(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string Hex(const core::Bytes& bytes) {
    std::string s;
    // Two hex digits and the terminator take three of the four chars. A byte of 10 gives "0A", so
    // each byte has the same width; no bytes at all give an empty string.
    char buf[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        s += (s.empty() ? "" : " ") + std::string(buf);
    }
    return s;
}

namespace {
std::string Show(const core::Variant& v) {
    // Null is handled first because it holds no bytes to refer to. A value of zero length prints
    // as an empty string and so stays distinct from "Null".
    if (v.IsNull()) return "Null";
    return Hex(v.BytesRef());
}
}  // namespace

std::string ValuesFixture::Stored(const std::string& msg, const std::string& channel, const std::string& column) {
    // A column name cannot be bound as an SQL parameter, so it is joined into the text; the two
    // IDs are bound. Msg and Channel throw for unknown names, so "none" means both exist but have
    // no value row together.
    auto rs = cnn.Execute("SELECT " + column + " AS v FROM TalaMessageOutput WHERE ParentID = ? AND ChannelID = ?",
                          {core::Variant(Msg(msg)), core::Variant(Channel(channel))});
    if (rs->EOF()) return "none";
    return Show(rs->Fields("v").Value());
}

std::string ValuesFixture::Rows() {
    // The left joins keep value rows whose message or channel no longer exists, so leftovers show
    // up in the result. Order follows the IDs, not the names. A row with the single byte 41 in
    // German and nothing in English ends in "=41|Null".
    auto rs = cnn.Execute(
        "SELECT m.Name AS m, c.Description AS c, o.L1031 AS a, o.L1033 AS b FROM TalaMessageOutput o "
        "LEFT JOIN TalaMessages m ON m.ID = o.ParentID LEFT JOIN TalaMessageChannels c ON c.ID = o.ChannelID "
        "ORDER BY o.ParentID, o.ChannelID");
    std::string out;
    for (; !rs->EOF(); rs->MoveNext())
        out += core::CStr(rs->Fields("m").Value()) + "/" + core::CStr(rs->Fields("c").Value()) + "=" +
               Show(rs->Fields("a").Value()) + "|" + Show(rs->Fields("b").Value()) + "\n";
    return out;
}

void ValuesFixture::ExpectFileDialog(const std::string& path, std::string* title, std::string* filter) {
    // The script runs later, when the dialog opens. The path is copied, but title and filter are
    // kept as pointers, so their targets must live until then.
    modal.ExpectForm("FStudioFileOpen", [path, title, filter](forms::Form& f) {
        auto& dlg = dynamic_cast<studio::FileOpenForm&>(f);
        if (title) *title = dlg.Caption();
        if (filter) *filter = dlg.cmbFilter.List(0);
        if (path.empty()) {
            forms::UserInput::Click(dlg.cmdCancel);
        } else {
            forms::UserInput::Type(dlg.txtFileName, path);
            forms::UserInput::Click(dlg.cmdOpen);
        }
    });
}

}  // namespace pnalarm::testing
