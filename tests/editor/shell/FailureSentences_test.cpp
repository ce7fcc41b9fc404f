// The sentence the person reads when the database refuses what a command or an edit writes comes in
// the studio's language, as every other text of the editor: German in a German studio, English in
// an English one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogEndingsFixture.h"
#include "core/Variant.h"
#include "dialogs/FChannel.h"
#include "dialogs/FIcon.h"
#include "dialogs/FMessage.h"
#include "foundation/EditorImages.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"
#include "studio/services/FileOpenForm.h"

using forms::UserInput;
using grid::GridInput;

namespace {

// Key codes for the studio's tree, with kCtrl as the shift argument. F8 creates a group there,
// Ctrl+C and Ctrl+V copy and paste one.
constexpr std::int16_t kF8 = 119, kC = 67, kV = 86, kCtrl = 2;
// The class Info, the third row of the class grid; its second sign and its first icon, the grid's
// columns 15 and 18.
constexpr long kInfo = 2;
// Both columns lie in the grid's second split, Splits(1). The steps that use them make them
// visible first.
constexpr int kSign2 = 15, kIcon1 = 18;

// One write that must fail, and the sentence it must bring. The test calls start, then puts the
// refusing triggers on table, then calls run. So start may still write to that table, while run
// may not.
struct SentenceCase {
    const char* name;
    void (*start)(DialogEndings&);
    void (*run)(DialogEndings&);  // answers what comes before the sentence and writes
    // For the cases that expect another ending than the refusal because rows vanished, this names
    // a table that the step's own deletes do not touch. Otherwise the trigger would stop the
    // preparation.
    const char* table;            // refuses every write
    // Compared with the whole prompt of the last box, including quoted names and line breaks, not
    // searched for within it.
    const char* german;
    const char* english;
};

// Opens on Pumps and then selects Valves, group 4, with a single click. DeleteGroupGoneMeanwhile
// relies on that number.
void OnValves(DialogEndings& f) {
    f.OnGroup("ALAM2");
    f.Host().Click("ALAM4");
}
void OnPumps(DialogEndings& f) { f.OnGroup("ALAM2"); }
void OnClasses(DialogEndings& f) { f.OnClasses(); }

// Puts the OK for the sentence in the script. It must come before the step that writes, because
// the box is modal and is answered while that step is still running.
void Told(DialogEndings& f) { f.Modal().ExpectBox(forms::vbOK); }
// The Yes for a question asked before the write. Where both are needed it is queued ahead of Told,
// in the order in which the boxes appear.
void Sure(DialogEndings& f) { f.Modal().ExpectBox(forms::vbYes); }
int Column(grid::DataGrid& g, const char* field) { return g.Columns().IndexOf(field); }

void NewGroup(DialogEndings& f) {
    Told(f);
    f.Host().PressKey(kF8);
}
void PasteGroup(DialogEndings& f) {
    // Copies Valves and pastes it under ALAM0, the top of the groups. Told comes after the copy,
    // since the sentence belongs to the paste.
    f.Host().PressKey(kC, kCtrl);
    f.Host().Click("ALAM0");
    Told(f);
    f.Host().PressKey(kV, kCtrl);
}
void DeleteGroup(DialogEndings& f) {
    // Two boxes: the question whether to delete, answered with Yes, and then the sentence.
    Sure(f);
    Told(f);
    f.Menu("mnuAlarmgruppe", 4);
}
// Another editor deleted the group and its messages before the delete runs.
void DeleteGroupGoneMeanwhile(DialogEndings& f) {
    // The triggers are already in place when these deletes run. The case therefore refuses writes
    // to TalaMessageChannels, so that both pass and the editor finds nothing left to delete, which
    // has a sentence of its own.
    ExecSql(f.Db(), "DELETE FROM TalaMessages WHERE ParentID = 4");
    ExecSql(f.Db(), "DELETE FROM TalaGroups WHERE ID = 4");
    DeleteGroup(f);
}
void NewMessage(DialogEndings& f) {
    Told(f);
    f.Menu("mnuMeldung", 0);
}
void PasteMessage(DialogEndings& f) {
    // The record selector marks the whole row, which menu item 2 then copies. Item 3 pastes it
    // into the same group, and that is the write the trigger refuses.
    GridInput::ClickRecordSelector(f.Window().tdbM, 0);
    f.Menu("mnuMeldung", 2);
    Told(f);
    f.Menu("mnuMeldung", 3);
}
void DeleteMessage(DialogEndings& f) {
    GridInput::ClickRecordSelector(f.Window().tdbM, 0);
    Sure(f);
    Told(f);
    f.Menu("mnuMeldung", 4);
}
void MoveMessage(DialogEndings& f) {
    GridInput::ClickRecordSelector(f.Window().tdbM, 0);
    Told(f);
    // The target is group 4, Valves, while the marked message lies in Pumps. FuncMove is called by
    // its name, with its arguments as a list of variants.
    std::vector<core::Variant> target{core::Variant(4L)};
    f.Window().CallMember("FuncMove", target);
}
// An entry in the message grid, written when a command runs.
void MessageEntry(DialogEndings& f) {
    grid::DataGrid& g = f.Window().tdbM;
    // Typing leaves the entry open in the grid and writes nothing yet. VerifyAdds writes it, so
    // the sentence is expected only from there on.
    GridInput::TypeIntoCell(g, 0, Column(g, "Comment"), "mine");
    Told(f);
    f.Window().VerifyAdds();
}
void NewClass(DialogEndings& f) {
    Told(f);
    f.Menu("mnuMeldeklasse", 0);
}
// Three boxes come in turn: two questions answered with Yes and then the sentence. The test
// requires that none stays pending, so a question that is no longer asked fails this case.
void DeleteClass(DialogEndings& f) {
    GridInput::ClickRecordSelector(f.Window().tdbK, kInfo);
    // Messages of the class are asked about as well.
    Sure(f);
    Sure(f);
    Told(f);
    f.Menu("mnuMeldeklasse", 2);
}
void ClassEntry(DialogEndings& f) {
    grid::DataGrid& g = f.Window().tdbK;
    GridInput::TypeIntoCell(g, kInfo, Column(g, "Comment"), "mine");
    Told(f);
    f.Window().VerifyAdds();
}
void ClassSign(DialogEndings& f) {
    grid::DataGrid& g = f.Window().tdbK;
    // The column must be visible before it can be typed into.
    g.Splits(1).Columns()(kSign2).SetVisible(true);
    Told(f);
    GridInput::TypeIntoCell(g, kInfo, kSign2, "IQ2");
    // Return ends the edit and writes the sign. The case refuses TidxTexts, not
    // TalaMessageClasses, so it is the write of the text that fails and the sentence names the
    // archive sign.
    UserInput::PressKey(g, forms::vbKeyReturn);
}
// The icon chooser opened from the class grid's cell button, left with OK on a new icon.
void ClassIcon(DialogEndings& f) {
    grid::DataGrid& g = f.Window().tdbK;
    g.Splits(1).Columns()(kIcon1).SetVisible(true);
    f.Modal().ExpectForm("FIcon", [&f](forms::Form& form) {
        auto& d = dynamic_cast<pnalarm::FIcon&>(form);
        // A new picture gives OK something to write.
        d.imgIcon.SetPicture(pnalarm::EditorPicture("icoCls"));
        // Queued while the chooser is open, so it follows the form in the script and is ready
        // before OK starts the write.
        Told(f);
        UserInput::Click(d.cmdOk);
    });
    GridInput::ClickCellButton(g, kInfo, kIcon1);
}
// Types a value over the Pressure cell of the first message and expects the sentence. The cases
// differ in the text typed and in what was done to the database before.
void FreeParameterValue(DialogEndings& f, const char* typed) {
    grid::DataGrid& g = f.Window().tdbM;
    Told(f);
    UserInput::EditCell(g, 0, Column(g, "Pressure"), typed);
}
// The table of cases takes functions with one parameter, so the name there picks this overload and
// not the one above. The value 13 differs from the 12 the sample project holds, so there is a
// change to write.
void FreeParameterValue(DialogEndings& f) { FreeParameterValue(f, "13"); }
// The triggers refuse TalaMessageOutput here too, yet the expected sentence says that the value
// does not fit its field. So it must be turned down for its size and not by the trigger.
void FreeParameterValueTooLarge(DialogEndings& f) { FreeParameterValue(f, "99999999999"); }
// Another editor clears the value that the grid shows before the person types over it.
void FreeParameterValueChangedMeanwhile(DialogEndings& f) {
    grid::DataGrid& g = f.Window().tdbM;
    // Shows that the grid still holds the old value when the row is deleted behind it. A failing
    // ASSERT leaves only this function; the test goes on and then fails for want of a box.
    ASSERT_EQ(g.CellText(g.RowBookmark(0), Column(g, "Pressure")), "12");
    // Removes the one stored value, found by message and channel. The grid goes on showing 12, so
    // the write that follows meets data that is no longer there.
    ExecSql(f.Db(), "DELETE FROM TalaMessageOutput WHERE ParentID = (SELECT ID FROM TalaMessages WHERE Name = "
                    "'Pump1Fault') AND ChannelID = (SELECT ID FROM TalaMessageChannels WHERE Description = 'Pressure')");
    FreeParameterValue(f, "13");
}
// Another editor deletes the free parameter while its dialog is open.
void FreeParameterDeletedMeanwhile(DialogEndings& f) {
    // The click on the header selects the column, and with it the parameter that menu item 1
    // opens.
    GridInput::ClickHeader(f.Window().tdbM, Column(f.Window().tdbM, "Pressure"));
    f.Modal().ExpectForm("FChannel", [&f](forms::Form& form) {
        auto& d = dynamic_cast<pnalarm::FChannel&>(form);
        // Runs inside the dialog's script, so the dialog has already opened on the parameter when
        // its row disappears. The case puts its triggers on TalaGroups to let this delete through.
        ExecSql(f.Db(), "DELETE FROM TalaMessageChannels WHERE Description = 'Pressure'");
        // Emptied first, because Type enters its text key by key and the old name would otherwise
        // remain beside Bar.
        d.txtName.SetText("");
        UserInput::Type(d.txtName, "Bar");
        Told(f);
        UserInput::Click(d.cmdOk);
    });
    f.Menu("mnuChannel", 1);
}
// In the message dialog the person types over a free-parameter value that another editor has
// cleared since the dialog read it.
void MessageDialogValueChangedMeanwhile(DialogEndings& f) {
    // Makes the first message the current one for the dialog that menu item 1 opens.
    GridInput::ClickCell(f.Window().tdbM, 0, Column(f.Window().tdbM, "Comment"));
    f.Modal().ExpectForm("FMessage", [&f](forms::Form& form) {
        auto& d = dynamic_cast<pnalarm::FMessage&>(form);
        ExecSql(f.Db(), "DELETE FROM TalaMessageOutput WHERE ParentID = (SELECT ID FROM TalaMessages WHERE Name = "
                        "'Pump1Fault') AND ChannelID = (SELECT ID FROM TalaMessageChannels WHERE Description = "
                        "'Pressure')");
        UserInput::Choose(d.tabMessage, 2);
        // Row 0, column 1 of this grid is the value of Pressure, as the expected sentence shows.
        GridInput::TypeIntoCell(d.tdb, 0, 1, "77");
        UserInput::PressKey(d.tdb, forms::vbKeyReturn);
        // Queued after Return and before OK: ending the cell's edit brings no box, since this
        // sentence comes from writing the dialog back. That is why its text starts with a line
        // about the message dialog.
        Told(f);
        UserInput::Click(d.cmdOk);
    });
    f.Menu("mnuMeldung", 1);
}
// A file chosen for the file parameter Manual by its cell button.
void FreeParameterFileChosen(DialogEndings& f) {
    grid::DataGrid& g = f.Window().tdbM;
    f.Modal().ExpectForm("FStudioFileOpen", [&f](forms::Form& form) {
        auto& dlg = dynamic_cast<studio::FileOpenForm&>(form);
        // The project database serves as the chosen file simply because it is a file that exists.
        UserInput::Type(dlg.txtFileName, f.Db());
        Told(f);
        UserInput::Click(dlg.cmdOpen);
    });
    UserInput::ClickCellButton(g, 0, Column(g, "Manual"));
}
// A value too large for the free parameter, typed into the message dialog; the dialog is left with Cancel.
void MessageDialogValueTooLarge(DialogEndings& f) {
    GridInput::ClickCell(f.Window().tdbM, 0, Column(f.Window().tdbM, "Comment"));
    f.Modal().ExpectForm("FMessage", [&f](forms::Form& form) {
        auto& d = dynamic_cast<pnalarm::FMessage&>(form);
        UserInput::Choose(d.tabMessage, 2);
        // Queued before the typing, because here the sentence comes when Return ends the cell's
        // edit and not when the dialog is written back. The expected text therefore lacks the line
        // about the dialog, and Cancel afterwards brings no further box.
        Told(f);
        GridInput::TypeIntoCell(d.tdb, 0, 1, "99999999999");
        UserInput::PressKey(d.tdb, forms::vbKeyReturn);
        UserInput::Click(d.cmdCancel);
    });
    f.Menu("mnuMeldung", 1);
}
// The dialog opens again after the sentence; it is left with Cancel.
void EditFreeParameter(DialogEndings& f) {
    GridInput::ClickHeader(f.Window().tdbM, Column(f.Window().tdbM, "Pressure"));
    f.Modal().ExpectForm("FChannel", [&f](forms::Form& form) {
        auto& d = dynamic_cast<pnalarm::FChannel&>(form);
        d.txtName.SetText("");
        UserInput::Type(d.txtName, "Bar");
        Told(f);
        // Queued after Told, since the sentence comes first and the dialog opens again after it.
        // If it did not open again, this form would stay pending and fail the test.
        f.Modal().ExpectForm("FChannel", [](forms::Form& again) {
            UserInput::Click(dynamic_cast<pnalarm::FChannel&>(again).cmdCancel);
        });
        UserInput::Click(d.cmdOk);
    });
    f.Menu("mnuChannel", 1);
}
void Configuration(DialogEndings& f) {
    f.Modal().ExpectForm("FStudioConfiguration", [&f](forms::Form& form) {
        // Chooses another project language so that OK has a setting to write to TcfgSettings.
        UserInput::Choose(form.ControlAs<forms::ComboBox>("cmbProjectLanguage"), 1);
        Told(f);
        UserInput::Click(form.ControlAs<forms::CommandButton>("cmdOk"));
        // The dialog may stay open after the refused write. Cancel then closes it, so that the
        // menu command can return; if OK has already closed it, there is nothing to click.
        if (form.Visible()) UserInput::Click(form.ControlAs<forms::CommandButton>("cmdCancel"));
    });
    f.Menu("mnuExtra", 5);
}

// Macros and not constants, because the compiler joins neighbouring string literals only. Each
// sentence in the table is its own beginning followed by one of these endings.
#define REFUSED_DE ": die Datenbank hat die Änderung abgelehnt."
#define REFUSED_EN ": the database refused the change."
#define CHANGED_DE ": ein anderes Programm hat die Daten inzwischen geändert oder gelöscht."
#define CHANGED_EN ": another program changed or deleted it meanwhile."

// Most of these fail through the triggers on their table. The others fail for a cause that run
// brings about itself, such as a row deleted meanwhile or a value too large, and expect a
// different ending.
const SentenceCase kCases[] = {
    {"NewGroup", OnValves, NewGroup, "TalaGroups", "Die Meldegruppe konnte nicht angelegt werden" REFUSED_DE,
     "The message group could not be created" REFUSED_EN},
    {"PasteGroup", OnValves, PasteGroup, "TalaGroups", "Die Meldegruppen konnten nicht eingefügt werden" REFUSED_DE,
     "The message groups could not be pasted" REFUSED_EN},
    {"DeleteGroup", OnValves, DeleteGroup, "TalaGroups", "Die Meldegruppe konnte nicht gelöscht werden" REFUSED_DE,
     "The message group could not be deleted" REFUSED_EN},
    {"DeleteGroupGoneMeanwhile", OnValves, DeleteGroupGoneMeanwhile, "TalaMessageChannels",
     "Die Meldegruppe konnte nicht gelöscht werden: die Daten dazu fehlen in der Projektdatenbank.",
     "The message group could not be deleted: its data is missing from the project database."},
    {"NewMessage", OnPumps, NewMessage, "TalaMessages", "Die Meldung konnte nicht angelegt werden" REFUSED_DE,
     "The message could not be created" REFUSED_EN},
    {"PasteMessage", OnPumps, PasteMessage, "TalaMessages", "Die Meldungen konnten nicht eingefügt werden" REFUSED_DE,
     "The messages could not be pasted" REFUSED_EN},
    {"DeleteMessage", OnPumps, DeleteMessage, "TalaMessages", "Die Meldungen konnten nicht gelöscht werden" REFUSED_DE,
     "The messages could not be deleted" REFUSED_EN},
    {"MoveMessage", OnPumps, MoveMessage, "TalaMessages",
     "Die ausgewählten Meldungen konnten nicht verschoben werden" REFUSED_DE,
     "The selected messages could not be moved" REFUSED_EN},
    {"MessageEntry", OnPumps, MessageEntry, "TalaMessages",
     "Die Meldung \"Pump1Fault\" konnte nicht gespeichert werden" REFUSED_DE,
     "The message \"Pump1Fault\" could not be stored" REFUSED_EN},
    {"NewClass", OnClasses, NewClass, "TalaMessageClasses", "Die Meldeklasse konnte nicht angelegt werden" REFUSED_DE,
     "The message class could not be created" REFUSED_EN},
    {"DeleteClass", OnClasses, DeleteClass, "TalaMessageClasses",
     "Die Meldeklasse konnte nicht gelöscht werden" REFUSED_DE, "The message class could not be deleted" REFUSED_EN},
    {"ClassEntry", OnClasses, ClassEntry, "TalaMessageClasses",
     "Die Meldeklasse \"Info\" konnte nicht gespeichert werden" REFUSED_DE,
     "The message class \"Info\" could not be stored" REFUSED_EN},
    {"ClassSign", OnClasses, ClassSign, "TidxTexts",
     "Das Archivkürzel der Meldeklasse \"Info\" konnte nicht gespeichert werden" REFUSED_DE,
     "The archive sign of the message class \"Info\" could not be stored" REFUSED_EN},
    {"ClassIcon", OnClasses, ClassIcon, "TalaMessageClasses",
     "Das Symbol der Meldeklasse \"Info\" konnte nicht gespeichert werden" REFUSED_DE,
     "The icon of the message class \"Info\" could not be stored" REFUSED_EN},
    {"FreeParameterValue", OnPumps, FreeParameterValue, "TalaMessageOutput",
     "Der Wert des freien Parameters \"Pressure\" konnte nicht gespeichert werden" REFUSED_DE,
     "The value of the free parameter \"Pressure\" could not be stored" REFUSED_EN},
    {"FreeParameterValueTooLarge", OnPumps, FreeParameterValueTooLarge, "TalaMessageOutput",
     "Der Wert des freien Parameters \"Pressure\" konnte nicht gespeichert werden: ein Wert passt nicht in sein Feld.",
     "The value of the free parameter \"Pressure\" could not be stored: a value does not fit its field."},
    {"FreeParameterValueChangedMeanwhile", OnPumps, FreeParameterValueChangedMeanwhile, "TalaGroups",
     "Der Wert des freien Parameters \"Pressure\" konnte nicht gespeichert werden" CHANGED_DE,
     "The value of the free parameter \"Pressure\" could not be stored" CHANGED_EN},
    {"FreeParameterDeletedMeanwhile", OnPumps, FreeParameterDeletedMeanwhile, "TalaGroups",
     "Der freie Parameter konnte nicht gespeichert werden" CHANGED_DE,
     "The free parameter could not be stored" CHANGED_EN},
    {"MessageDialogValueChangedMeanwhile", OnPumps, MessageDialogValueChangedMeanwhile, "TalaGroups",
     "Zurückschreiben von Message-Dialog fehlgegangen\r\nDer Wert des freien Parameters \"Pressure\" konnte nicht "
     "gespeichert werden" CHANGED_DE,
     "Error: Write Back Message Dialog\r\nThe value of the free parameter \"Pressure\" could not be stored" CHANGED_EN},
    {"FreeParameterFileChosen", OnPumps, FreeParameterFileChosen, "TalaMessageOutput",
     "Der Wert des freien Parameters \"Manual\" konnte nicht gespeichert werden" REFUSED_DE,
     "The value of the free parameter \"Manual\" could not be stored" REFUSED_EN},
    {"MessageDialogValueTooLarge", OnPumps, MessageDialogValueTooLarge, "TalaMessageOutput",
     "Der Wert des freien Parameters \"Pressure\" konnte nicht gespeichert werden: ein Wert passt nicht in sein Feld.",
     "The value of the free parameter \"Pressure\" could not be stored: a value does not fit its field."},
    {"EditFreeParameter", OnPumps, EditFreeParameter, "TalaMessageChannels",
     "Der freie Parameter konnte nicht gespeichert werden" REFUSED_DE,
     "The free parameter could not be stored" REFUSED_EN},
    {"Configuration", OnPumps, Configuration, "TcfgSettings",
     "Die Projektkonfiguration konnte nicht gespeichert werden" REFUSED_DE,
     "The project configuration could not be stored" REFUSED_EN},
};

// GoogleTest finds this through the namespace of SentenceCase and prints the name of a failing
// case instead of the bytes of the struct.
void PrintTo(const SentenceCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only GetParam. TestWithParam would bring in a second testing::Test
// beside the one that DialogEndings already has.
class RefusedSentence : public DialogEndings, public ::testing::WithParamInterface<SentenceCase> {};

}  // namespace

TEST_P(RefusedSentence, ComesInTheStudioLanguage) {
    const SentenceCase& c = GetParam();
    // Runs the whole case twice, 1031 being German and 1033 English. The language is set before
    // start, so the editor comes up in it.
    for (long lcid : {1031L, 1033L}) {
        SCOPED_TRACE(lcid);
        env.SetStudioLanguage(lcid);
        c.start(*this);
        // An SQLite trigger answers to one kind of statement, hence three of them, refuseINSERT,
        // refuseUPDATE and refuseDELETE. RAISE(ABORT) makes the statement fail and undoes what it
        // had changed.
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            ExecSql(Db(), std::string("CREATE TRIGGER refuse") + op + " BEFORE " + op + " ON " + c.table +
                              " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
        // The list of boxes keeps growing over both rounds. Without this number, a second round in
        // which no box came would compare the German sentence left from the first.
        const std::size_t boxes = modal.Boxes().size();
        c.run(*this);
        EXPECT_EQ(modal.Pending(), 0u);
        ASSERT_GT(modal.Boxes().size(), boxes);
        // The sentence is the last box; questions come before it. DeleteClass, for example, adds
        // three boxes, and only the third is compared.
        EXPECT_EQ(modal.Boxes().back().prompt, lcid == 1031 ? c.german : c.english);
        EXPECT_TRUE(host->TakeFailures().empty());
        // The next round creates triggers with the same names, which SQLite refuses in a database
        // that already has them, and its steps count on the sample data being unchanged. So it
        // needs a new project.
        Again();
        FreshProject();
    }
}

// The last argument names each test after its case, as in
// Writes/RefusedSentence.ComesInTheStudioLanguage/NewGroup. GoogleTest requires these names to be
// unique and without blanks or punctuation, which binds the name of a new case too.
INSTANTIATE_TEST_SUITE_P(Writes, RefusedSentence, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SentenceCase>& info) { return std::string(info.param.name); });
