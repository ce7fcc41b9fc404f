// The reasons a failure sentence gives, by the error the data layer raised or the data error a grid
// reported, in both languages; the language is the one the editor's text table answers in.
#include <string>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "data/Types.h"
#include "foundation/MResources.h"
#include "grid/Constants.h"
#include "shell/WriteFailureText.h"

using pnalarm::FailedTo;
using pnalarm::Thing;

namespace {

class WriteFailureTextTest : public ::testing::Test {
protected:
    // The chosen language outlives a single call, so it is unloaded after each test; otherwise the
    // next test would start in the language this one ended with.
    void TearDown() override { pnalarm::UnloadResources(); }
};

// The default description stands for raw details. The exact comparisons in the callers show that
// it stays out of the sentence for data errors and overflow, and is used as the reason only for
// ObjectRequired.
std::string Text(long number, const std::string& description = "statement and path") {
    return pnalarm::WriteFailureText(pnalarm::MessageSubject("Pump1"), core::Error(number, description, "data"),
                                     FailedTo::Store);
}

}  // namespace

TEST_F(WriteFailureTextTest, EveryReasonInBothLanguages) {
    // Different numbers may share a reason: RowNotFound and RowDeletedOrChanged both blame another
    // program, DataTooLong and Overflow both blame the value. Each is listed so that none falls
    // through to another sentence unnoticed.
    const struct {
        long number;
        const char* german;
        const char* english;
    } cases[] = {
        {data::dataerr::DataStoreError, "die Datenbank hat die Änderung abgelehnt", "the database refused the change"},
        {data::dataerr::DatabaseLocked,
         "ein anderes Programm verwendet gerade die Projektdatenbank; bitte versuchen Sie es später noch einmal",
         "another program is using the project database; please try again later"},
        {data::dataerr::NotSupported, "die Projektdatenbank kann nicht beschrieben werden",
         "the project database cannot be written"},
        {data::dataerr::RowNotFound, "ein anderes Programm hat die Daten inzwischen geändert oder gelöscht",
         "another program changed or deleted it meanwhile"},
        {data::dataerr::RowDeletedOrChanged, "ein anderes Programm hat die Daten inzwischen geändert oder gelöscht",
         "another program changed or deleted it meanwhile"},
        {data::dataerr::DataTooLong, "ein Wert passt nicht in sein Feld", "a value does not fit its field"},
        {core::err::Overflow, "ein Wert passt nicht in sein Feld", "a value does not fit its field"},
        // The editor's own errors are sentences already: taken as they are, without their full stop.
        {core::err::ObjectRequired, "statement and path", "statement and path"},
    };
    // The language is set before each call because the sentence is put together in the language
    // current at that moment: 1031 is German, 1033 English.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        pnalarm::InitResources(1031);
        EXPECT_EQ(Text(c.number), std::string("Die Meldung \"Pump1\" konnte nicht gespeichert werden: ") + c.german + ".");
        pnalarm::InitResources(1033);
        EXPECT_EQ(Text(c.number), std::string("The message \"Pump1\" could not be stored: ") + c.english + ".");
    }
    // The description ends in a full stop and a space. Both are dropped before the sentence adds
    // its own stop, so the result ends in "nicht." and not in "nicht. .".
    pnalarm::InitResources(1031);
    EXPECT_EQ(Text(core::err::ObjectRequired, "Das geht nicht. "),
              "Die Meldung \"Pump1\" konnte nicht gespeichert werden: Das geht nicht.");
}

TEST_F(WriteFailureTextTest, GridDataErrorsInBothLanguages) {
    // A busy database gets a longer reason here than DatabaseLocked does above: the grid keeps the
    // entry, so the person is told that leaving the row again stores it. The plain number 16 gets
    // the general refusal.
    const struct {
        int dataError;
        const char* german;
        const char* english;
    } cases[] = {
        {grid::dataErrorBadValue, "ein Wert passt nicht in sein Feld", "a value does not fit its field"},
        {grid::dataErrorWriteConflict, "ein anderes Programm hat die Daten inzwischen geändert oder gelöscht",
         "another program changed or deleted it meanwhile"},
        {grid::dataErrorBusy,
         "ein anderer Editor schreibt gerade in die Projektdatenbank; Ihre Eingabe bleibt erhalten, verlassen Sie "
         "die Zeile noch einmal, um sie zu speichern",
         "another editor is writing to the project database just now; your entry is kept, leave the row again to "
         "store it"},
        {16, "die Datenbank hat die Änderung abgelehnt", "the database refused the change"},
    };
    // This overload takes the grid's error number and no FailedTo; its sentences say that the
    // class could not be stored.
    const pnalarm::FailureSubject info = pnalarm::ClassSubject("Info");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataError);
        pnalarm::InitResources(1031);
        EXPECT_EQ(pnalarm::WriteFailureText(info, c.dataError),
                  std::string("Die Meldeklasse \"Info\" konnte nicht gespeichert werden: ") + c.german + ".");
        pnalarm::InitResources(1033);
        EXPECT_EQ(pnalarm::WriteFailureText(info, c.dataError),
                  std::string("The message class \"Info\" could not be stored: ") + c.english + ".");
    }
}

// The extras commands' subjects and what they do; "konnten" for the options, more than one.
TEST_F(WriteFailureTextTest, TheExtrasSubjects) {
    const struct {
        Thing thing;
        FailedTo done;
        const char* german;
        const char* english;
    } cases[] = {
        {Thing::Statistics, FailedTo::Count, "Die Statistik konnte nicht ermittelt werden",
         "The statistics could not be counted"},
        {Thing::Editor, FailedTo::Refresh, "Der Editor konnte nicht aktualisiert werden",
         "The editor could not be refreshed"},
        {Thing::Options, FailedTo::Store, "Die Optionen konnten nicht gespeichert werden",
         "The options could not be stored"},
        {Thing::Report, FailedTo::Show, "Der Report konnte nicht angezeigt werden", "The report could not be shown"},
    };
    // The description carries a statement and a path; comparing whole sentences proves that
    // neither reaches the person, whatever the subject.
    const core::Error refused(data::dataerr::DataStoreError, "UPDATE ... in /tmp/x.db", "data");
    for (const auto& c : cases) {
        pnalarm::InitResources(1031);
        EXPECT_EQ(pnalarm::WriteFailureText(pnalarm::SubjectOf(c.thing), refused, c.done),
                  std::string(c.german) + ": die Datenbank hat die Änderung abgelehnt.");
        pnalarm::InitResources(1033);
        EXPECT_EQ(pnalarm::WriteFailureText(pnalarm::SubjectOf(c.thing), refused, c.done),
                  std::string(c.english) + ": the database refused the change.");
    }
}

// A studio language the text table has no texts for keeps the language chosen before (German at
// first); the sentences keep it with the table.
TEST_F(WriteFailureTextTest, FollowTheTextTablesLanguage) {
    // A "before" of 0 means that no language was chosen yet. With 1033 then 1036 the texts stay
    // English ("Cancel"), while 1033 then 1031 does switch to German, so the old language is kept
    // only when the new one has no texts.
    const struct {
        long before, now;
        const char* cancel;
        const char* start;
    } cases[] = {
        {0, 1036, "Abbrechen", "Die Meldung"},
        {1033, 1036, "Cancel", "The message"},
        {1031, 1036, "Abbrechen", "Die Meldung"},
        {1033, 1031, "Abbrechen", "Die Meldung"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + "->" + std::to_string(c.now));
        // Drops the language of the previous case; the case without a "before" relies on starting
        // with none loaded.
        pnalarm::UnloadResources();
        if (c.before) pnalarm::InitResources(static_cast<std::int32_t>(c.before));
        pnalarm::InitResources(static_cast<std::int32_t>(c.now));
        EXPECT_EQ(pnalarm::GetResourceText(11), c.cancel);
        // rfind with position 0 matches only at the start, so this tests the sentence's first
        // words. Checked next to the table's own text, it shows that both follow the same
        // language.
        EXPECT_EQ(Text(data::dataerr::DataStoreError).rfind(c.start, 0), 0u) << Text(data::dataerr::DataStoreError);
    }
}
