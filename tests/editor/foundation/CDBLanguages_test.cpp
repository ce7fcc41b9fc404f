/*
 * Checks how a project's languages are loaded from its database, named, offered in a combo box and
 * reported when the choice changes. The fixture creates a project file, points two unopened
 * recordsets at it and subscribes to LanguageChanged; a test may then change rows, calls Init and
 * compares the outcome as text. Init has to run before the box is filled, because the box takes
 * its entries from the loaded list. The plain TEST cases for fonts and display names call static
 * functions and need no project.
 */
#include "foundation/CDBLanguages.h"

#include <gtest/gtest.h>

#include "StudioFixture.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "forms/ComboBox.h"
#include "forms/Form.h"
#include "forms/UserInput.h"
#include "studio/project/ProjectDatabase.h"

namespace pnalarm {
namespace {

using core::Variant;

class LanguageWindow : public forms::Form {
public:
    LanguageWindow() : Form("frmLanguages"), cmbLanguage(Add<forms::ComboBox>("cmbLanguage")) {
        cmbLanguage.SetStyle(forms::vbComboDropdownList);
    }
    forms::ComboBox& cmbLanguage;
};

// Turns an expected failure into a number to compare; 0 means that f returned normally. An
// exception of another type is not caught here and fails the test.
long ErrorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const core::Error& e) {
        EXPECT_FALSE(e.Description.empty());
        return e.Number;
    }
    return 0;
}

// A project with the languages 1031 and 1033 and whatever rows a test adds to TcfgLanguages.
class ProjectLanguages : public testing::StudioFixture {
protected:
    void SetUp() override {
        path = File("Plant.pns");
        studio::CreateProjectDatabase(path, {1031, 1033});
        studio::OpenProjectDatabase(cnn, path);
        // The recordsets get a connection and a source but stay closed, since opening them is part
        // of what Init is tested for.
        idxTexts->SetActiveConnection(cnn);
        idxTexts->SetSource("SELECT * FROM TidxTexts");
        languagesRs->SetActiveConnection(cnn);
        languagesRs->SetSource("SELECT * FROM TcfgLanguages ORDER BY ID");
        // Entries are appended, not replaced, so an event raised twice leaves two entries with a
        // comma between them and fails the comparison.
        langs.LanguageChanged.Subscribe([this](CDBLanguage* now, CDBLanguage* old) {
            events += (events.empty() ? "" : ", ") + Name(now) + "<-" + Name(old);
        });
    }
    // The event passes null for a language that the list lacks.
    static std::string Name(const CDBLanguage* l) { return l ? l->HeaderString : "none"; }

    // Variant parameters let a test store Null or text where a number belongs.
    void AddRow(const Variant& lcid, const Variant& layout, const Variant& font) {
        cnn.Execute("INSERT INTO TcfgLanguages (LCID, kbLayout, Font) VALUES (?, ?, ?)", {lcid, layout, font});
    }
    void Init() { langs.Init(*idxTexts, *languagesRs, path); }
    // "DBColName ColIndex HeaderString" per language in load order.
    std::string Loaded() const {
        // ColIndex tells the languages apart: the two the project was created with show 5 and 6,
        // one merely added to TcfgLanguages shows -1.
        std::string out;
        for (const auto& l : langs)
            out += (out.empty() ? "" : " | ") + l->DBColName + " " + std::to_string(l->ColIndex) + " " + l->HeaderString;
        return out;
    }

    std::string path;
    // Declared before the recordsets that use it, so it is destroyed after them.
    data::Connection cnn;
    std::shared_ptr<data::Recordset> idxTexts = std::make_shared<data::Recordset>();
    std::shared_ptr<data::Recordset> languagesRs = std::make_shared<data::Recordset>();
    CDBLanguages langs;
    std::string events;
};

TEST_F(ProjectLanguages, LoadsTheProjectLanguagesWithTheirColumnsAndNames) {
    SetStudioLanguage(1033);
    Init();
    EXPECT_EQ(Loaded(), "L1031 5 German (Germany) | L1033 6 English (United States)");
    EXPECT_EQ(langs.DeveloperLanguage(), 1033);
    EXPECT_EQ(langs.ProjectPath(), path);
    EXPECT_EQ(langs.Item(Variant("L1033")).LCID, 1033);
    // Equal addresses show that keys match without regard to case and that numeric indexes start
    // at 1.
    EXPECT_EQ(&langs.Item(Variant("l1033")), &langs.Item(Variant(2)));
    EXPECT_EQ(langs.Item(Variant(1)).kbLayout, 1031);
    EXPECT_EQ(langs.Item(Variant(1)).Font->Describe(), "Arial 10");
    // Both recordsets are left closed.
    EXPECT_EQ(idxTexts->State(), data::adStateClosed);
    EXPECT_EQ(languagesRs->State(), data::adStateClosed);
    // An unknown key and an index out of range raise different numbers. With two languages loaded,
    // 3 lies just above the range and 0 just below it.
    EXPECT_EQ(ErrorNumber([&] { langs.Item(Variant("L1036")); }), 5);
    EXPECT_EQ(ErrorNumber([&] { langs.Item(Variant(3)); }), 9);
    EXPECT_EQ(ErrorNumber([&] { langs.Item(Variant(0)); }), 9);
}

TEST_F(ProjectLanguages, BadRowsAreSkippedAndUnknownLanguagesNamedByTheirColumn) {
    // Weight 700 makes Describe say Bold, so this font can be told from the Arial 10 of the first
    // German row.
    const std::string font = studio::LanguageFontText("Tahoma", 9, 0, 700);
    AddRow(Variant(1036), Variant::Null(), Variant(font));      // no keyboard layout
    AddRow(Variant(1040), Variant(1040), Variant::Null());      // no font
    AddRow(Variant::Null(), Variant(0), Variant(font));         // no language
    AddRow(Variant("deutsch"), Variant(0), Variant(font));      // not a number
    AddRow(Variant(1031), Variant(1031), Variant(font));        // the German row once more
    AddRow(Variant(9999), Variant(9999), Variant(font));        // a language the system does not know
    AddRow(Variant(2055), Variant(2055), Variant(""));          // a font text without values
    Init();
    // Without a studio language in the registry the studio is a German one: German names.
    EXPECT_EQ(Loaded(), "L1031 5 Deutsch (Deutschland) | L1033 6 Englisch (Vereinigte Staaten) | L9999 -1 L9999 | "
                        "L2055 -1 Deutsch (Schweiz)");
    EXPECT_EQ(langs.Item(Variant("L1031")).Font->Describe(), "Arial 10");  // the first row wins
    EXPECT_EQ(langs.Item(Variant("L9999")).Font->Describe(), "Tahoma 9 Bold");
    // An empty font text differs from a Null one: this row is kept and gets the default font,
    // while the row for 1040 is dropped.
    EXPECT_EQ(langs.Item(Variant("L2055")).Font->Describe(), forms::Font().Describe());
    EXPECT_EQ(langs.DeveloperLanguage(), 1031);  // the registry holds no studio language
}

TEST_F(ProjectLanguages, InitOpensClosedRecordsetsWithoutTheirFilterAndLoadsAgain) {
    SetStudioLanguage(1033);
    languagesRs->Open();
    // If Init respected this filter, it would load one language instead of two.
    languagesRs->SetFilter(Variant("LCID = 1033"));
    Init();
    EXPECT_EQ(langs.Count(), 2);
    // Added after the first Init, so French can appear only if the second one reads the table
    // again. The two earlier languages must not be listed twice.
    AddRow(Variant(1036), Variant(1036), Variant(studio::LanguageFontText("Arial", 10, 0, 400)));
    Init();
    EXPECT_EQ(Loaded(), "L1031 5 German (Germany) | L1033 6 English (United States) | L1036 -1 French (France)");
}

TEST_F(ProjectLanguages, LanguageBoxShowsTheNamesAndSelectsTheEditedLanguage) {
    SetStudioLanguage(1033);
    Init();
    auto window = forms::New<LanguageWindow>();
    window->Show();
    langs.InitLanguageComboBox(window->cmbLanguage, 1033);
    EXPECT_EQ(window->cmbLanguage.Describe(), "German (Germany)|[English (United States)]");
    EXPECT_EQ(window->cmbLanguage.ItemData(0), 1031);
    EXPECT_EQ(langs.actualLCID(), 1033);
    // The requested 1033 is already the edited language when the selection raises the event, which
    // is why English stands on both sides.
    EXPECT_EQ(events, "English (United States)<-English (United States)");

    events.clear();
    forms::UserInput::Choose(window->cmbLanguage, "German (Germany)");
    EXPECT_EQ(langs.actualLCID(), 1031);
    EXPECT_EQ(events, "German (Germany)<-English (United States)");

    // -1 keeps the edited language; building the box again re-binds it without doubling the events.
    events.clear();
    langs.InitLanguageComboBox(window->cmbLanguage);
    EXPECT_EQ(window->cmbLanguage.Describe(), "[German (Germany)]|English (United States)");
    EXPECT_EQ(events, "German (Germany)<-German (Germany)");
    events.clear();
    // Box positions start at 0, so 1 is the English entry here, whereas Item(1) is the first
    // language.
    forms::UserInput::Choose(window->cmbLanguage, 1);
    EXPECT_EQ(events, "English (United States)<-German (Germany)");
}

TEST_F(ProjectLanguages, AnEditedLanguageTheProjectLacksFallsBackToTheFirst) {
    SetStudioLanguage(1033);
    Init();
    auto window = forms::New<LanguageWindow>();
    window->Show();
    // 1036 has no entry, so the first one is selected and becomes the edited language. The old
    // language is reported as none because 1036 is not in the list either.
    langs.InitLanguageComboBox(window->cmbLanguage, 1036);
    EXPECT_EQ(window->cmbLanguage.Describe(), "[German (Germany)]|English (United States)");
    EXPECT_EQ(langs.actualLCID(), 1031);
    EXPECT_EQ(events, "German (Germany)<-none");
}

TEST_F(ProjectLanguages, AnEmptyLanguageListLeavesTheBoxEmptyAndTheLanguageAsItWas) {
    cnn.Execute("DELETE FROM TcfgLanguages");
    Init();
    EXPECT_EQ(langs.Count(), 0);
    auto window = forms::New<LanguageWindow>();
    window->Show();
    // This leftover entry shows that the box is emptied even though the call then fails.
    window->cmbLanguage.AddItem("old");
    // SetActualLCID accepts a language that the list lacks and raises no event. The failing call
    // below must leave this value in place.
    langs.SetActualLCID(1033);
    EXPECT_EQ(ErrorNumber([&] { langs.InitLanguageComboBox(window->cmbLanguage, -1); }), 380);
    EXPECT_EQ(window->cmbLanguage.ListCount(), 0);
    EXPECT_EQ(langs.actualLCID(), 1033);
    EXPECT_EQ(events, "");
}

TEST_F(ProjectLanguages, TheBoxOutlivingTheLanguagesOrTheOtherWayRoundIsSafe) {
    Init();
    auto window = forms::New<LanguageWindow>();
    window->Show();
    {
        CDBLanguages other;
        // other has an edited language but never ran Init, so its list is empty and filling the
        // box throws without raising an event.
        other.SetActualLCID(1031);
        int raised = 0;
        other.LanguageChanged.Subscribe([&](CDBLanguage*, CDBLanguage*) { ++raised; });
        EXPECT_THROW(other.InitLanguageComboBox(window->cmbLanguage), core::Error);  // no languages
        EXPECT_EQ(raised, 0);
    }
    // other was destroyed at the end of the block while the box lives on. The entry gives the next
    // line something to select.
    window->cmbLanguage.AddItem("x");
    window->cmbLanguage.SetListIndex(0);  // the dead object no longer listens
    langs.InitLanguageComboBox(window->cmbLanguage, 1033);
    // Now the opposite order: the window goes first, and langs must keep its edited language and
    // its list.
    window->Unload();
    window.reset();
    EXPECT_EQ(langs.actualLCID(), 1033);
    EXPECT_EQ(langs.Count(), 2);
}

TEST_F(ProjectLanguages, ProjectLanguageComesFromTheProjectFile) {
    Init();
    EXPECT_EQ(langs.ProjectLanguage(), Variant(1031));  // the first language of a new project
    // Changed behind the object's back and without another Init, so the new value shows that the
    // setting is queried at each call.
    cnn.Execute("UPDATE TcfgSettings SET Value = 1033 WHERE Section = 'Global' AND Name = 'LCID'");
    EXPECT_EQ(langs.ProjectLanguage(), Variant(1033));  // read afresh, not the edited language
    // Without the settings row the call raises an error instead of falling back to a loaded
    // language.
    cnn.Execute("DELETE FROM TcfgSettings");
    EXPECT_EQ(ErrorNumber([&] { langs.ProjectLanguage(); }), 5);
    CDBLanguages missing;
    EXPECT_NE(ErrorNumber([&] { missing.ProjectLanguage(); }), 0);  // no project file at all
}

// The name comes first, then seven fields of four characters from position 32: size, bold,
// charset, three style flags and weight. In the first hand-written case the size field holds 8 and
// the last field 700, which gives Arial 8 Bold.
TEST(CDBLanguagesFont, FixedColumnsOfTheStudiosFontText) {
    auto text = [](std::string name, const char* fields) {
        // Padding to 31 characters puts the size field at position 32. A longer name would be cut,
        // so the overlapping case below is written out in full.
        name.resize(31, ' ');
        return name + fields;
    };
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {studio::LanguageFontText("Arial", 10, 0, 400), "Arial 10 charset 0 weight 400"},
        {studio::LanguageFontText("Courier New", 12, 204, 700), "Courier New 12 Bold charset 204 weight 700"},
        // Weight decides the boldness, whatever the bold field says.
        {text("Arial", "   8   0   0   0   0   0 700"), "Arial 8 Bold charset 0 weight 700"},
        {text("Arial", "   8  -1   0   0   0   0 400"), "Arial 8 charset 0 weight 400"},
        {text("Arial", "   9   0   0  -1   1   1 400"), "Arial 9 Italic Underline Strikethrough charset 0 weight 400"},
        {text("Arial", " 9.5   0   0   0   0   0 400"), "Arial 9.5 charset 0 weight 400"},
        // Position 32 is the name's last character and the size's first.
        {"Abcdefghijklmnopqrstuvwxyz012341      0   0   0   0   0 400",
         "Abcdefghijklmnopqrstuvwxyz012341 1 charset 0 weight 400"},
        // Values the font refuses keep its defaults.
        {text("Arial", "   0   0   0   0   0   02000"), "Arial 8.25 charset 0 weight 400"},
        {"", "MS Sans Serif 8.25 charset 0 weight 0"},
    };
    for (const auto& c : cases) {
        auto f = CDBLanguages::StringToFont(c.text);
        // Describe gives face, size and styles but neither charset nor weight, so both are
        // appended.
        EXPECT_EQ(f->Describe() + " charset " + std::to_string(f->Charset()) + " weight " + std::to_string(f->Weight()),
                  c.expected)
            << c.text;
    }
}

TEST_F(ProjectLanguages, TheLanguageNamesAreInTheStudioLanguage) {
    // 3079 and 1031 share the low ten bits, 7, which hold the primary language of a Windows
    // language identifier; both cases expect the same names.
    struct Case {
        long studio;
        const char* names;
    } cases[] = {
        {1031, "Deutsch (Deutschland)|[Englisch (Vereinigte Staaten)]"},
        {3079, "Deutsch (Deutschland)|[Englisch (Vereinigte Staaten)]"},  // Austrian German is German too
        {1033, "German (Germany)|[English (United States)]"},
        {1036, "German (Germany)|[English (United States)]"},  // no French names: English ones
    };
    for (const Case& c : cases) {
        SetStudioLanguage(c.studio);
        // Loads again for each case, so that the names follow the studio language just set.
        Init();
        auto window = forms::New<LanguageWindow>();
        window->Show();
        langs.InitLanguageComboBox(window->cmbLanguage, 1033);
        EXPECT_EQ(window->cmbLanguage.Describe(), c.names) << c.studio;
    }
}

// A column name is L followed by the LCID. Where no language is known for the number, as for 9999
// and 0, the column name comes back unchanged.
TEST(CDBLanguagesName, DisplayNamesOfLanguageColumns) {
    EXPECT_EQ(CDBLanguages::GetNameFromLLCID("L1031", 1031), "Deutsch (Deutschland)");
    EXPECT_EQ(CDBLanguages::GetNameFromLLCID("L2057", 1031), "Englisch (Vereinigtes Königreich)");
    EXPECT_EQ(CDBLanguages::GetNameFromLLCID("L9999", 1031), "L9999");
    EXPECT_EQ(CDBLanguages::GetNameFromLLCID("L1031"), "German (Germany)");
    EXPECT_EQ(CDBLanguages::GetNameFromLLCID("L1033"), "English (United States)");
    EXPECT_EQ(CDBLanguages::GetNameFromLLCID("L3079"), "German (Austria)");
    EXPECT_EQ(CDBLanguages::GetNameFromLLCID("L9999"), "L9999");
    EXPECT_EQ(CDBLanguages::GetNameFromLLCID("L0"), "L0");
}

}  // namespace
}  // namespace pnalarm
