/*
 * Checks how a CInit store carries window settings between its own keys, a live form and an INI
 * file shared with other editors. The fixture hands the store a window and a settings file object
 * and loads the defaults. From then on LoadInits and SaveInits move values between store and file,
 * while SetInitToControl and GetInitFromControl move them between store and window. The decimal
 * separator is shared state that shapes how fractions are written, so the fixture sets it before
 * the defaults load and resets it after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "StudioFixture.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Locale.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/StatusBar.h"
#include "forms/TextBox.h"
#include "foundation/CInit.h"
#include "foundation/StudioSettingsFile.h"

namespace pnalarm {
namespace {

using core::Variant;

constexpr const char* kSection = "FPNALARMDBSERVER";

// The controls of the main window that the forms runtime has: the window with its position inside
// the studio window, the status bar with its panels, a text box and a label array.
class EditorWindow : public forms::Form {
public:
    // Both labels carry the name lblState and differ by index, which a key such as
    // lblState(1).Caption has to resolve.
    EditorWindow()
        : Form("frmtabGrid"),
          sb(Add<forms::StatusBar>("sb")),
          txtFind(Add<forms::TextBox>("txtFind")),
          lblState0(Add<forms::Label>("lblState", nullptr, 0)),
          lblState1(Add<forms::Label>("lblState", nullptr, 1)) {
        // Adds four panels, so that panels 2 to 4 used below exist while 9 does not.
        for (int i = 2; i <= 5; ++i) sb.AddPanel();
        // Keys such as Me.PosLeft reach these members by name. CSng lets a set accept the Double
        // that a number read from the file arrives as.
        AddProperty("PosLeft", [this] { return Variant(Left()); }, [this](const Variant& v) { SetLeft(core::CSng(v)); });
        AddProperty("PosTop", [this] { return Variant(Top()); }, [this](const Variant& v) { SetTop(core::CSng(v)); });
    }
    // The window as the settings see it.
    std::string Describe() const {
        // One string lets a single comparison notice a change in any of these properties. The size
        // is taken from the Restore values, so it can be compared in state 2 as well.
        std::ostringstream s;
        s << "state " << WindowState() << " at " << Left() << "," << Top() << " size " << RestoreWidth() << "x"
          << RestoreHeight() << " font " << Font()->Describe() << " charset " << Font()->Charset() << " weight "
          << Font()->Weight() << " sb " << (sb.Visible() ? "shown" : "hidden");
        return s.str();
    }
    forms::StatusBar& sb;
    forms::TextBox& txtFind;
    forms::Label& lblState0;
    forms::Label& lblState1;
};

// Gives 0 when f throws nothing, so a test that expects 438 also fails if the error does not come.
// Exceptions of other types pass through to the test.
long ErrorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const core::Error& e) {
        EXPECT_FALSE(e.Description.empty());
        return e.Number;
    }
    return 0;
}

// A window, its store loaded with the defaults, and the settings file of a project folder reached
// through the studio's INI object.
class WindowSettings : public testing::StudioFixture {
protected:
    void SetUp() override {
        // The expected file texts write fractions with a comma, as in 9,75, so the separator must
        // be in force before anything is loaded or saved.
        core::Locale::SetDecimalSeparator(',');
        iniPath = StudioSettingsFile::PathBeside(File("Plant.pns"));
        Load(store, *window);
    }
    void TearDown() override { core::Locale::Reset(); }
    // The round trip test calls this for a second store and window; both stores then work on the
    // fixture's one file object.
    void Load(CInit& s, EditorWindow& w) {
        s.SetMotherobject(&w);
        s.SetSettingsFile(&file);
        s.LoadDefaultInit(kSection);
    }

    // Members are destroyed in reverse order: the store, which was given the addresses of window
    // and file, goes before both. Keep it declared after them.
    std::shared_ptr<EditorWindow> window = forms::New<EditorWindow>();
    StudioSettingsFile file{Services()};
    CInit store;
    std::string iniPath;
};

TEST_F(WindowSettings, SettingsFileLivesBesideTheProjectDatabase) {
    EXPECT_EQ(iniPath, File("PNEditors.ini"));
    EXPECT_EQ(StudioSettingsFile::PathBeside("C:\\Projekte\\Anlage.pns"), "C:\\Projekte\\PNEditors.ini");
    // A path without a folder gives the bare file name, not one with a leading separator.
    EXPECT_EQ(StudioSettingsFile::PathBeside("Anlage.pns"), "PNEditors.ini");
    EXPECT_EQ(ErrorNumber([] { StudioSettingsFile none(nullptr); }), 91);
}

TEST_F(WindowSettings, DefaultsApplyToTheWindowAndItsStatusBar) {
    // Window and status bar are first moved away from the defaults, so the values compared below
    // must have come from the store.
    window->sb.SetVisible(false);
    window->Move(300, 200, 9000, 7000);
    store.SetInitToControl("Me");
    store.SetInitToControl("sb");
    EXPECT_EQ(window->Describe(),
              "state 2 at 0,0 size 6000x3000 font Arial 8.25 charset 0 weight 400 sb shown");
    // The grids are not part of this window: their keys reach no control, and the caller hears of it.
    for (const char* grid : {"tdbM", "tdbK", "tdbW"}) EXPECT_EQ(ErrorNumber([&] { store.SetInitToControl(grid); }), 438);
    EXPECT_EQ(ErrorNumber([&] { store.GetInitFromControl("tdbM"); }), 438);
}

TEST_F(WindowSettings, EveryControlOfTheWindowGetsItsKeysAndAFailingOneStopsNothing) {
    // Three of these six keys cannot be applied: an unknown member, a missing panel and a refused
    // width. They stand between valid ones, so stopping at the first failure would leave the
    // caption and the width of panel 2 unset.
    store.WriteAValueToCInits("txtFind.Text", "Pumpe");
    store.WriteAValueToCInits("txtFind.NoSuchMember", 1.0);
    store.WriteAValueToCInits("lblState(1).Caption", "quittiert");
    store.WriteAValueToCInits("sb.Panels(2).Width", 2000.0);
    store.WriteAValueToCInits("sb.Panels(9).Width", 5.0);  // no such panel
    store.WriteAValueToCInits("sb.Panels(3).Width", -1.0);  // refused by the panel
    window->sb.SetVisible(false);
    window->SetWidth(9000);
    store.SetInitToMotherObject();
    EXPECT_EQ(window->txtFind.Text(), "Pumpe");
    EXPECT_EQ(window->lblState1.Caption(), "quittiert");
    EXPECT_EQ(window->lblState0.Caption(), "");
    EXPECT_EQ(window->sb.Panels(2).Width(), 2000.0f);
    EXPECT_EQ(window->sb.Panels(3).Width(), 1440.0f);
    EXPECT_TRUE(window->sb.Visible());
    EXPECT_EQ(window->RestoreWidth(), 9000.0f);  // the window itself is not one of its controls
}

TEST_F(WindowSettings, LiveValuesPulledFromTheWindow) {
    store.SetInitToControl("Me");
    window->SetWindowState(forms::vbNormal);
    // 45000 and 40000 lie above 32767, so a 16-bit Integer could not carry them; they come back as
    // Single.
    window->Move(-120, 45000, 40000, 2500);
    window->Font()->SetName("Tahoma");
    window->Font()->SetSize(9.75f);
    window->Font()->SetWeight(700);
    window->sb.Panels(4).SetWidth(777);
    // The stored 0 differs from the panel's 777, so the 777 read below can only come from the live
    // panel.
    store.WriteAValueToCInits("sb.Panels(4).Width", 0.0);
    store.GetInitFromControl("Me");
    store.GetInitFromControl("sb");
    // In these reads the second argument differs from the expected value, so handing it back would
    // fail the test. The results keep the property's own type, here a 16-bit 0, not a Double.
    EXPECT_EQ(store.ReadAValueFromCInits("Me.WindowState", 9), Variant(std::int16_t{0}));
    EXPECT_EQ(store.ReadAValueFromCInits("Me.PosLeft", 0), Variant(-120.0f));
    EXPECT_EQ(store.ReadAValueFromCInits("Me.PosTop", 0), Variant(45000.0f));
    EXPECT_EQ(store.ReadAValueFromCInits("Me.Width", 0), Variant(40000.0f));
    EXPECT_EQ(store.ReadAValueFromCInits("Me.Font.Name", 0), Variant("Tahoma"));
    EXPECT_EQ(store.ReadAValueFromCInits("Me.Font.Size", 0), Variant(9.75f));
    EXPECT_EQ(store.ReadAValueFromCInits("Me.Font.Weight", 0), Variant(std::int16_t{700}));
    EXPECT_EQ(store.ReadAValueFromCInits("sb.Visible", 0), Variant(true));
    EXPECT_EQ(store.ReadAValueFromCInits("sb.Panels(4).Width", 0), Variant(777.0f));
}

// The same key names occur in several sections with different values: SaveOnExit is False for one
// editor and True for this one. Reading or writing the wrong section therefore shows up.
const char* const kSharedFile =
    "; settings of the editors of this project\n"
    "[FPNEDITOR_VARS]\n"
    "Me.Width=1234\n"
    "SaveOnExit=False\n"
    "Me.Font.Size=10,5\n"
    "\n"
    "[FPNALARMDBSERVER]\n"
    "Me.Height=4000\n"
    "SaveOnExit=True\n"
    "Obsolete.Key=kept\n"
    "\n"
    "[FPNEDITOR_TEXTS]\n"
    "CurrentLCID=1033\n";

TEST_F(WindowSettings, RoundTripThroughASharedSettingsFile) {
    Write("PNEditors.ini", kSharedFile);
    store.LoadInits(iniPath);
    // The section's 4000 replaces the default height and arrives as Double. CurrentLCID keeps its
    // default 1031 although another section holds 1033.
    EXPECT_EQ(store.ReadAValueFromCInits("Me.Height", 0), Variant(4000.0));
    EXPECT_EQ(store.ReadAValueFromCInits("Me.Width", 0), Variant(6000.0));  // another editor's key
    EXPECT_EQ(store.ReadAValueFromCInits("CurrentLCID", 0), Variant(1031.0));
    EXPECT_FALSE(store.ParamExist("Obsolete.Key"));

    // Applies the loaded values first, so properties not changed below are pulled back unchanged.
    store.SetInitToControl("Me");
    window->SetWindowState(forms::vbNormal);
    window->Move(-120, 300, 40000, 5000);
    window->Font()->SetSize(9.75f);
    store.GetInitFromControl("Me");
    store.WriteAValueToCInits("CurrentLCID", 1033);
    store.SaveInits(iniPath);

    const std::string saved = Read("PNEditors.ini");
    // The other editors' sections and the keys this editor does not know stay as they were.
    EXPECT_EQ(saved.substr(0, saved.find("[FPNALARMDBSERVER]")),
              std::string(kSharedFile).substr(0, std::string(kSharedFile).find("[FPNALARMDBSERVER]")));
    EXPECT_NE(saved.find("[FPNEDITOR_TEXTS]\nCurrentLCID=1033\n"), std::string::npos);
    EXPECT_NE(saved.find("Obsolete.Key=kept\n"), std::string::npos);
    // The tdbM line belongs to a grid this window lacks: saving writes the store's keys whether or
    // not a control exists for them.
    for (const char* line : {"Me.WindowState=0\n", "Me.PosLeft=-120\n", "Me.Width=40000\n", "Me.Height=5000\n",
                             "Me.Font.Size=9,75\n", "SaveOnExit=True\n", "CurrentLCID=1033\n",
                             "tdbM.Splits(1).Columns(\"ClassID\").Width=1574,929\n", "TDBMColOrders=,12,13,10,3,14,23\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;

    // A new window comes back where it was left.
    auto next = forms::New<EditorWindow>();
    // The second store starts from the defaults and takes over the file's values, so 9,75 has to
    // be parsed back to 9.75.
    CInit nextStore;
    Load(nextStore, *next);
    nextStore.LoadInits(iniPath);
    nextStore.SetInitToControl("Me");
    EXPECT_EQ(next->Describe(), "state 0 at -120,300 size 40000x5000 font Arial 9.75 charset 0 weight 400 sb shown");
    // Stored as an integer before the save, 1033 is a Double after its trip through text.
    EXPECT_EQ(nextStore.ReadAValueFromCInits("CurrentLCID", 0), Variant(1033.0));
}

TEST_F(WindowSettings, SaveOnExitOffWritesOnlyThatKey) {
    Write("PNEditors.ini", kSharedFile);
    store.LoadInits(iniPath);
    store.WriteToIni("SaveOnExit", false);
    std::string expected = kSharedFile;
    const std::size_t own = expected.find("[FPNALARMDBSERVER]");
    // 15 is the length of "SaveOnExit=True". The search starts at this editor's section, and the
    // rest of the file must match byte for byte.
    expected.replace(expected.find("SaveOnExit=True", own), 15, "SaveOnExit=False");
    EXPECT_EQ(Read("PNEditors.ini"), expected);
}

TEST_F(WindowSettings, FirstSaveCreatesTheFileWithEveryKey) {
    store.LoadInits(iniPath);  // no file yet: the defaults stay
    EXPECT_EQ(store.ReadAValueFromCInits("Me.Font.Size", 0), Variant(8.25));
    // Without an argument the path given to LoadInits is used, even though no file was there to
    // load.
    store.SaveInits();
    const std::string saved = Read("PNEditors.ini");
    // rfind with position 0 tries the start only, so this means "begins with". A newly created
    // file gets CRLF line ends.
    EXPECT_EQ(saved.rfind("[FPNALARMDBSERVER]\r\n", 0), 0u);
    long keys = 0;
    // Counts keys by their equals signs, which holds as long as no saved value contains one.
    for (char c : saved) keys += c == '=';
    EXPECT_EQ(keys, 126);
    EXPECT_NE(saved.find("Me.Font.Size=8,25\r\n"), std::string::npos);
}

TEST_F(WindowSettings, CorruptValuesInTheFileAreIgnoredKeyByKey) {
    Write("PNEditors.ini",
          "[FPNALARMDBSERVER]\n"
          "Me.Width=breit\n"
          "Me.Height=4500\n"
          "Me.Font.Size=0\n"
          "Me.Font.Italic=vielleicht\n"
          "Me.Font.Name=Verdana\n"
          "Me.WindowState=99999\n"
          "sb.Visible=False\n");
    store.LoadInits(iniPath);
    store.SetInitToControl("Me");
    store.SetInitToControl("sb");
    // Width and font size stay at the defaults 6000 and 8.25 while the valid lines around them
    // apply. 99999 does not fit a 16-bit Integer, and the state ends at 0, not at the default 2.
    EXPECT_EQ(window->Describe(), "state 0 at 0,0 size 6000x4500 font Verdana 8.25 charset 0 weight 400 sb hidden");
}

}  // namespace
}  // namespace pnalarm
