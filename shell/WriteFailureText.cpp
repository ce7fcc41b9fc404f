/*
 * Turns a failed command or write into one German or English sentence. A FailureSubject supplies
 * the grammatical subject, the error number or grid code selects a fixed reason, and FailedTo
 * supplies the participle. Both WriteFailureText overloads end in Sentence, which puts the parts
 * together in the language that ResourceTextsInGerman reports at that moment. Subjects and reasons
 * carry both languages until then, so callers need not know which one is in use.
 * ReportCommandFailure adds the message box for menu commands.
 */
#include "shell/WriteFailureText.h"

#include "core/Error.h"
#include "data/Types.h"
#include "alarmdata/MSurfingTree.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/Constants.h"

namespace pnalarm {

namespace {

// One wording in both languages.
struct Words {
    // Both pointers refer to string literals, so a Words value can be a constant and can be copied
    // or returned without anyone owning the text.
    const char* german;
    const char* english;
};

// The reasons are clauses, not sentences: they follow a colon and Sentence adds the final period.
// A new one should start as it would in mid-sentence and carry no period of its own.
constexpr Words kRefused = {"die Datenbank hat die Änderung abgelehnt", "the database refused the change"};
constexpr Words kChanged = {"ein anderes Programm hat die Daten inzwischen geändert oder gelöscht",
                            "another program changed or deleted it meanwhile"};
constexpr Words kBadValue = {"ein Wert passt nicht in sein Feld", "a value does not fit its field"};
constexpr Words kLocked = {"ein anderes Programm verwendet gerade die Projektdatenbank; bitte versuchen Sie es "
                           "später noch einmal",
                           "another program is using the project database; please try again later"};
constexpr Words kReadOnly = {"die Projektdatenbank kann nicht beschrieben werden",
                             "the project database cannot be written"};
constexpr Words kMissing = {"die Daten dazu fehlen in der Projektdatenbank",
                            "its data is missing from the project database"};
// Used by the grid overload alone, because it promises that the entry is still in the row and
// tells the person how to store it. It would mislead after a menu command, which leaves no row to
// return to.
constexpr Words kBusy = {"ein anderer Editor schreibt gerade in die Projektdatenbank; Ihre Eingabe bleibt erhalten, "
                         "verlassen Sie die Zeile noch einmal, um sie zu speichern",
                         "another editor is writing to the project database just now; your entry is kept, leave the "
                         "row again to store it"};

// The participle of what could not be done.
Words Participle(FailedTo done) {
    // There is no default label, so a compiler can warn when a new FailedTo value is not handled
    // here. Store leaves the switch and shares the return below with values outside the
    // enumeration.
    switch (done) {
        case FailedTo::Create: return {"angelegt", "created"};
        case FailedTo::Copy: return {"kopiert", "copied"};
        case FailedTo::Paste: return {"eingefügt", "pasted"};
        case FailedTo::Delete: return {"gelöscht", "deleted"};
        case FailedTo::Move: return {"verschoben", "moved"};
        case FailedTo::Count: return {"ermittelt", "counted"};
        case FailedTo::Refresh: return {"aktualisiert", "refreshed"};
        case FailedTo::Show: return {"angezeigt", "shown"};
        case FailedTo::Store: break;
    }
    return {"gespeichert", "stored"};
}

// Takes the reason by value because it trims it. Trailing periods and blanks go first, so a reason
// that is already a sentence does not end in two periods: "Name is taken. " becomes "Name is
// taken" and then gets one period back.
std::string Sentence(const FailureSubject& subject, std::string reason, FailedTo done) {
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
    const Words participle = Participle(done);
    // German puts the participle before "werden" and needs the plural verb, as in "Die Meldungen
    // konnten nicht kopiert werden: ...". English "could" is the same for one and many, so plural
    // is not looked at there.
    if (ResourceTextsInGerman())
        return subject.german + (subject.plural ? " konnten" : " konnte") + " nicht " + participle.german +
               " werden: " + reason + ".";
    return subject.english + " could not be " + participle.english + ": " + reason + ".";
}

std::string Sentence(const FailureSubject& subject, const Words& reason, FailedTo done) {
    // Picks the reason in the same language that the string overload then uses for the frame. The
    // chosen pointer converts to std::string, so this call reaches the overload above and does not
    // recurse.
    return Sentence(subject, ResourceTextsInGerman() ? reason.german : reason.english, done);
}

// The leading blank belongs to the result, so callers append it directly to a noun. Quotes inside
// the name are not escaped, since the text is only for reading.
std::string Quoted(const std::string& name) { return " \"" + name + "\""; }

}  // namespace

// The third initializer marks a German plural; where it is left out, plural stays false.
// Statistics is singular because the German noun is, although the English one looks plural.
FailureSubject SubjectOf(Thing thing) {
    switch (thing) {
        case Thing::Message: return {"Die Meldung", "The message"};
        case Thing::Messages: return {"Die Meldungen", "The messages", true};
        case Thing::SelectedMessages: return {"Die ausgewählten Meldungen", "The selected messages", true};
        case Thing::Group: return {"Die Meldegruppe", "The message group"};
        case Thing::Groups: return {"Die Meldegruppen", "The message groups", true};
        case Thing::Class: return {"Die Meldeklasse", "The message class"};
        case Thing::FreeParameter: return {"Der freie Parameter", "The free parameter"};
        case Thing::Statistics: return {"Die Statistik", "The statistics"};
        case Thing::Editor: return {"Der Editor", "The editor"};
        case Thing::Options: return {"Die Optionen", "The options", true};
        case Thing::ProjectConfiguration: return {"Die Projektkonfiguration", "The project configuration"};
        case Thing::Report: return {"Der Report", "The report"};
    }
    // Reached only by a value outside the enumeration; the neutral subject still gives a complete
    // sentence.
    return {"Die Änderung", "The change"};
}

// The name goes unchanged into both languages. As in the other named subjects below, plural stays
// false because the verb follows the leading noun, whatever the name looks like.
FailureSubject MessageSubject(const std::string& name) {
    return {"Die Meldung" + Quoted(name), "The message" + Quoted(name)};
}

FailureSubject ClassSubject(const std::string& name) {
    return {"Die Meldeklasse" + Quoted(name), "The message class" + Quoted(name)};
}

FailureSubject ClassSignSubject(const std::string& name) {
    return {"Das Archivkürzel der Meldeklasse" + Quoted(name), "The archive sign of the message class" + Quoted(name)};
}

FailureSubject ClassIconSubject(const std::string& name) {
    return {"Das Symbol der Meldeklasse" + Quoted(name), "The icon of the message class" + Quoted(name)};
}

FailureSubject FreeParameterValueSubject(const std::string& name) {
    return {"Der Wert des freien Parameters" + Quoted(name), "The value of the free parameter" + Quoted(name)};
}

// Chooses the reason by error number alone. Numbers that mean the same to the person share one
// wording, and only the default branch lets the error's own description through.
std::string WriteFailureText(const FailureSubject& subject, const core::Error& e, FailedTo done) {
    switch (e.Number) {
        case data::dataerr::DatabaseLocked: return Sentence(subject, kLocked, done);
        case data::dataerr::NotSupported: return Sentence(subject, kReadOnly, done);
        // A row that cannot be found and one that was altered look alike to the person: the data
        // is no longer what the editor read.
        case data::dataerr::RowNotFound:
        case data::dataerr::RowDeletedOrChanged: return Sentence(subject, kChanged, done);
        // Conversion failures from the core count as bad values too, just like a text that is too
        // long for its column.
        case data::dataerr::DataTooLong:
        case core::err::TypeMismatch:
        case core::err::Overflow: return Sentence(subject, kBadValue, done);
        case data::dataerr::DataStoreError: return Sentence(subject, kRefused, done);
        // A row the command needs is gone, or was never there.
        case data::dataerr::BofOrEof: return Sentence(subject, kMissing, done);
        // The description is a std::string and so goes to the string overload. It is shown in
        // whatever language it was written in, while the frame around it follows the editor's
        // texts.
        default:
            // The editor's own errors are sentences already.
            return Sentence(subject, e.Description, done);
    }
}

// A grid reports only a code, with no description to fall back on. The action is fixed to Store
// because these codes come from writing a row.
std::string WriteFailureText(const FailureSubject& subject, int dataError) {
    switch (dataError) {
        case grid::dataErrorBadValue: return Sentence(subject, kBadValue, FailedTo::Store);
        case grid::dataErrorWriteConflict: return Sentence(subject, kChanged, FailedTo::Store);
        case grid::dataErrorBusy: return Sentence(subject, kBusy, FailedTo::Store);
        // Holds the plain refusal as well as any code not listed above, so an unfamiliar code
        // still gives a readable sentence.
        default: return Sentence(subject, kRefused, FailedTo::Store);
    }
}

void ReportCommandFailure(const char* title, const FailureSubject& subject, const core::Error& e, FailedTo done) {
    // Comes before the box, so that a wait pointer left by the failed command does not stay while
    // the person reads the message.
    ResetMousePointer();
    // Building the text is inside the Try as well as showing it, so that an error in either does
    // not escape from a caller's own error handling.
    core::Try([&] { EditorMsgBox(WriteFailureText(subject, e, done), 0, title); });
}

FailedTo CommandDone(int index) {
    // The position in the array is the menu index, so its order must follow the menu items.
    // Editing, index 1, counts as storing.
    static const FailedTo done[] = {FailedTo::Create, FailedTo::Store, FailedTo::Copy, FailedTo::Paste,
                                    FailedTo::Delete};
    // The bound must grow with the array. Index 3 gives Paste, while -1 and 5 both give Store.
    return index >= 0 && index < 5 ? done[index] : FailedTo::Store;
}

}  // namespace pnalarm
