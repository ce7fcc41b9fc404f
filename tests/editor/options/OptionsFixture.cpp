/*
 * Sets up what the options dialog works on: a sample project in a temporary folder, the database
 * environment, a window with two grids, and the settings store. The constructor opens the database
 * and creates the window; Build then fills the store and makes the grids from it. Open queues a
 * script for the dialog before showing it on Target. The remaining methods turn grid and store
 * state into text that tests can compare.
 */
#include "OptionsFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "alarmdata/MAlarmDB.h"
#include "core/Text.h"
#include "data/Field.h"
#include "data/Recordset.h"
#include "core/Convert.h"
#include "forms/App.h"
#include "forms/UserInput.h"
#include "foundation/CInitItem.h"
#include "foundation/MResources.h"
#include "grid/Split.h"
#include "shell/MSurfingGrid.h"
#include "studio/project/SampleProject.h"
#include "editor/support/StudioRegistryEnvironment.h"
#include "studio/services/ServicesRegistration.h"

namespace pnalarm::testing {

namespace {

// Registered while globals are initialised, before the tests run. googletest takes ownership of
// the environment, so the pointer is never deleted here.
[[maybe_unused]] ::testing::Environment* const g_registry =
    ::testing::AddGlobalTestEnvironment(new StudioRegistryEnvironment("pnoptions"));

// Pairs a database field with the number of the resource text used as its column caption.
struct Caption {
    const char* field;
    std::int32_t text;
};
constexpr Caption kMessageCaptions[] = {
    {"Name", 213},      {"ClassID", 201},       {"VarEvent", 202},   {"VarEventBitNo", 203},
    {"VarState", 204},  {"VarStateBitNo", 205}, {"VarAck", 206},     {"VarAckBitNo", 207},
    {"LowActive", 208}, {"Priority", 210},      {"Parameter2", 211}, {"Parameter1", 212},
    {"Enabled", 214},   {"Comment", 226},       {"TextID", 209},
};
// Fields shown in split 1. Name is missing because it goes to split 0, and TextID because it is
// shown in neither.
constexpr const char* kMessageSplit1[] = {"Enabled",   "ClassID",  "VarEvent",   "VarEventBitNo", "VarState",
                                          "VarStateBitNo", "VarAck", "VarAckBitNo", "LowActive",  "Priority",
                                          "Parameter2", "Parameter1", "Comment"};
constexpr Caption kClassCaptions[] = {
    {"Name", 220},       {"Acknowledge", 221}, {"SingleQuit", 239}, {"Print", 224},      {"Save", 225},
    {"ForeColor1", 227}, {"ForeColor2", 228},  {"ForeColor3", 229}, {"ForeColor4", 230}, {"BackColor1", 243},
    {"BackColor2", 244}, {"BackColor3", 245},  {"BackColor4", 246}, {"Sign1", 231},      {"Sign2", 232},
    {"Sign3", 233},      {"Sign4", 234},       {"Icon1", 235},      {"Icon2", 236},      {"Icon3", 237},
    {"Icon4", 238},      {"Comment", 226},
};
constexpr const char* kClassSplit1[] = {"Acknowledge", "Print",      "Save",       "Comment",    "ForeColor1",
                                        "ForeColor2",  "ForeColor3", "ForeColor4", "BackColor1", "BackColor2",
                                        "BackColor3",  "BackColor4", "Icon1",      "Icon2",      "Icon3",
                                        "Icon4",       "SingleQuit", "Sign1",      "Sign2",      "Sign3",
                                        "Sign4"};

// N is deduced from the array, so a list can grow without a separate count.
template <std::size_t N>
bool OneOf(const std::string& name, const char* const (&names)[N]) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// Uses the field number as the column number, which holds because the grids add one column per
// field in order and further columns come after them. A field without an entry keeps its caption.
template <std::size_t N>
void SetCaptions(grid::DataGrid& tdb, data::Recordset& rs, const Caption (&captions)[N]) {
    for (long f = 0; f < rs.FieldCount(); ++f)
        for (const Caption& c : captions)
            if (rs.Fields(f).Name() == c.field) tdb.Columns()(static_cast<int>(f)).SetCaption(GetResourceText(c.text));
}

// Shows a column in one split and hides it in the other. With -1 neither split matches, so the
// column is hidden in both.
void Place(grid::DataGrid& tdb, int col, int shownInSplit) {
    for (int split = 0; split <= 1; ++split) {
        grid::Column& c = tdb.Splits(split).Columns()(col);
        c.SetAllowSizing(split == shownInSplit);
        c.SetVisible(split == shownInSplit);
    }
}

// Walks the settings tree depth first and writes one line per leaf, with the names on the way
// joined by dots, as in "tdbM.Font.Name=Arial". For an item with children, only the children are
// written.
void Leaves(const CInitItems& items, const std::string& prefix, std::string& out) {
    for (const auto& item : items) {
        std::string path = prefix.empty() ? item->Name : prefix + "." + item->Name;
        if (item->itms.Count() == 0)
            out += path + "=" + CInit::ValueToString(item->val) + "\n";
        else
            Leaves(item->itms, path, out);
    }
}

}  // namespace

OptionsWindow::OptionsWindow()
    : Form("frmtabGrid"), tdbM(Add<grid::DataGrid>("tdbM")), tdbK(Add<grid::DataGrid>("tdbK")),
      sb(Add<forms::StatusBar>("sb")) {
    // Adds split 1 beside the existing split 0, since the fixture addresses both by index.
    tdbM.AddSplit(1);
    tdbK.AddSplit(1);
}

// Problems the modal driver reports become non-fatal test failures, so the test can still unwind
// normally.
OptionsFixture::OptionsFixture() : modal([](const std::string& message) { ADD_FAILURE() << message; }) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pnoptions-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_dir = pattern;
    // The title is global to the application, so it is saved here and restored in the destructor.
    // The message box checks rely on the name set next.
    m_oldTitle = forms::App::Title();
    forms::App::SetTitle("PNAlarmEditor");
    InitResources(1031);
    studio::CreateSampleProject(m_dir + "/Plant.pns");
    env = std::make_shared<ADOAlarmDesigner>();
    env->Alarme().OpenFile(m_dir + "/Plant.pns");
    SetAlarmDataEnv(env);
    window = forms::New<OptionsWindow>();
}

OptionsFixture::~OptionsFixture() {
    // The window goes first, because its grids use the environment as their data source. The
    // database is closed before its folder is deleted.
    window.reset();
    SetAlarmDataEnv(nullptr);
    env->Alarme().Close();
    env.reset();
    UnloadResources();
    forms::App::SetTitle(m_oldTitle);
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

// Has to be called before Build, which sets up the channels and the grid columns from the
// database.
void OptionsFixture::AddFreeParameter(const std::string& name, long dataType) {
    env->Alarme().Execute("INSERT INTO TalaMessageChannels (Description, DataType) VALUES (?, ?)",
                          {core::Variant(name), core::Variant(static_cast<std::int32_t>(dataType))});
}

// The order matters: defaults first, then the settings of symbols, channels and languages, and the
// grids last, because they take their column settings from the store.
void OptionsFixture::Build() {
    // The settings as the window's load makes them.
    store.SetMotherobject(window.get());
    store.LoadDefaultInit("FPNALARMDBSERVER");
    for (int i = 1; i <= 4; ++i) {
        // The two bases cover the captions 231 to 234 and 235 to 238. For base 230 and i = 1 this
        // gives text 231 and order 17; for base 234 and i = 4, text 238 and order 24. The columns
        // are stored as hidden, but their keys exist, so the dialog can offer them.
        for (int base : {230, 234}) {
            const std::string caption = GetResourceText(base + i);
            store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "Width"), 3000);
            store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "AllowSizing"), false);
            store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "Visible"), false);
            store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "Order"), (base == 230 ? 16 : 20) + i);
        }
    }
    ASSERT_TRUE(channels.Init(env->Alarme()));
    channels.AddToCInit(store);
    langs.Init(env->rsALAMsgTxt(), env->rsTLanguages(), m_dir + "/Plant.pns");
    ASSERT_EQ(langs.Count(), 2);
    // Languages are counted from 1, and that number also serves as the column's stored order.
    for (long i = 1; i <= langs.Count(); ++i) {
        const std::string& column = langs.Item(core::Variant(i)).DBColName;
        store.WriteAValueToCInits(GridColumnKey("tdbM", 1, column, "Width"), 3000);
        store.WriteAValueToCInits(GridColumnKey("tdbM", 1, column, "Order"), static_cast<std::int32_t>(i));
    }
    // Needed before the message grid is built, which picks the text column by this language. 1033
    // applies when the store has no CurrentLCID.
    langs.SetActualLCID(core::CLng(store.ReadAValueFromCInits("CurrentLCID", 1033)));
    store.SetInitToControl("sb");
    store.SetInitToControl("Me.Font");
    BuildMessageGrid();
    BuildClassGrid();
}

void OptionsFixture::BuildMessageGrid() {
    grid::DataGrid& tdb = window->tdbM;
    data::Recordset& rs = env->Run("tabAlaMsg", "2");
    tdb.SetDataSource(env);
    tdb.SetDataMember("tabALAMsg");
    while (tdb.Columns().Count() > 0) tdb.Columns().Remove(0);
    const int fields = static_cast<int>(rs.FieldCount());
    for (int f = 0; f < fields; ++f) {
        grid::Column& c = tdb.Columns().Add(f);
        c.SetDataField(rs.Fields(f).Name());
        c.SetCaption(rs.Fields(f).Name());
        // All language columns get the same caption, so only the data field tells them apart.
        for (const auto& lang : langs)
            if (c.DataField() == lang->DBColName) c.SetCaption(GetResourceText(253));
    }
    // Appended after the table's fields, so the field numbers used below still match the column
    // numbers.
    channels.AddToGrid(tdb);
    SetCaptions(tdb, rs, kMessageCaptions);
    const std::string textColumn = "L" + std::to_string(langs.actualLCID());
    for (int f = 0; f < fields; ++f) {
        const std::string name = rs.Fields(f).Name();
        // Name goes to split 0; the edited language's text, for example L1031, and the listed
        // fields go to split 1; the rest is hidden.
        Place(tdb, f, name == "Name" ? 0 : (name == textColumn || OneOf(name, kMessageSplit1)) ? 1 : -1);
    }
    // Written before the store is applied to the grid, so that the stored settings agree with the
    // language being edited.
    for (const auto& lang : langs) {
        const bool edited = lang->LCID == langs.actualLCID();
        store.WriteAValueToCInits(GridColumnKey("tdbM", 1, lang->DBColName, "AllowSizing"), edited);
        store.WriteAValueToCInits(GridColumnKey("tdbM", 1, lang->DBColName, "Visible"), edited);
    }
    store.SetInitToControl("tdbM");
    RestoreColumnOrder("TDBMColOrders", tdb.Splits(1).Columns(), store);
    tdb.ReBind();
}

void OptionsFixture::BuildClassGrid() {
    grid::DataGrid& tdb = window->tdbK;
    data::Recordset& rs = env->Run("ALAMsgCls");
    tdb.SetDataSource(env);
    tdb.SetDataMember("ALAMsgCls");
    while (tdb.Columns().Count() > 0) tdb.Columns().Remove(0);
    const int fields = static_cast<int>(rs.FieldCount());
    for (int f = 0; f < fields; ++f) {
        const std::string name = rs.Fields(f).Name();
        grid::Column& c = tdb.Columns().Add(f);
        c.SetDataField(name);
        c.SetCaption(name);
        // These columns are detached from the data. SetCaptions still finds them, because it takes
        // the names from the recordset.
        if (name.rfind("Sign", 0) == 0 || name.rfind("Icon", 0) == 0) c.SetDataField("");
    }
    SetCaptions(tdb, rs, kClassCaptions);
    for (int f = 0; f < fields; ++f) {
        const std::string name = rs.Fields(f).Name();
        Place(tdb, f, name == "Name" ? 0 : OneOf(name, kClassSplit1) ? 1 : -1);
    }
    store.SetInitToControl("tdbK");
    RestoreColumnOrder("TDBKColOrders", tdb.Splits(1).Columns(), store);
    tdb.ReBind();
}

// Holds references into the fixture and a callback capturing this, so it must not outlive the
// fixture.
ConfigEditorWindow OptionsFixture::Target() {
    return ConfigEditorWindow{*window, window->tdbM, window->tdbK, window->sb, store, &langs, [this] { ++resizes; }};
}

// The script is copied into the handler, since it runs only when the form appears. The cast to a
// reference throws if another kind of form turns up.
void OptionsFixture::ExpectDialog(std::function<void(FConfigEditor&)> script) {
    modal.ExpectForm("FConfigEditor", [script](forms::Form& f) { script(dynamic_cast<FConfigEditor&>(f)); });
}

void OptionsFixture::Open(std::function<void(FConfigEditor&)> script) {
    ExpectDialog(std::move(script));
    ShowConfigEditor(Target());
}

// The script must leave the dialog open, because OK is clicked after it.
void OptionsFixture::OpenAndConfirm(std::function<void(FConfigEditor&)> script) {
    Open([script](FConfigEditor& d) {
        script(d);
        forms::UserInput::Click(d.cmdOk);
    });
}

// Lists the captions in display order, so a comparison covers both visibility and position.
std::string OptionsFixture::Displayed(grid::DataGrid& tdb) {
    std::vector<std::string> shown;
    grid::Split& split = tdb.Splits(1);
    for (int col : split.VisibleColumns()) shown.push_back(split.Columns()(col).Caption());
    return core::Join(shown, "|");
}

std::string OptionsFixture::DisplayedInSplit0(grid::DataGrid& tdb) {
    std::vector<std::string> shown;
    grid::Split& split = tdb.Splits(0);
    for (int col : split.VisibleColumns()) shown.push_back(split.Columns()(col).Caption());
    return core::Join(shown, "|");
}

std::string OptionsFixture::StoreText() const {
    std::string out;
    Leaves(store.Items(), "", out);
    return out;
}

std::string OptionsFixture::Value(const std::string& key) const {
    // Keeps a missing key distinct from one that holds an empty value.
    if (!store.ParamExist(key)) return "(missing)";
    return CInit::ValueToString(store.ReadAValueFromCInits(key, core::Variant()));
}

std::string OptionsFixture::Boxes() const {
    std::string out;
    for (const auto& b : modal.Boxes()) out += b.prompt + "|" + b.title + "|" + std::to_string(b.buttons) + "\n";
    return out;
}

}  // namespace pnalarm::testing
