/*
 * Checks the project report from a caller's side: the object is created by ProgID, its Show method
 * is called by name, and the text in the form is compared with LastReport. A hand-made database
 * gives known counts. A second test sends wrong calls and unreadable files through the same
 * late-bound call and compares the error numbers.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "ScopedRegistry.h"
#include "TempDir.h"
#include "com/CreateObject.h"
#include "com/HResult.h"
#include "com/Invoke.h"
#include "core/Error.h"
#include "forms/ScriptedModal.h"
#include "forms/UserInput.h"
#include "studio/services/ProjectReport.h"
#include "studio/services/ReportForm.h"

extern "C" com::HRESULT DllRegisterServer();

namespace {

// Builds a project whose main tables differ in size, with 3 groups, 4 messages, 2 classes and 1
// variable, so that a count taken from the wrong one of them shows. An ASSERT in here ends only
// this helper and not the calling test.
void MakeProject(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TABLE TalaGroups (ID INTEGER, ParentID INTEGER, Name TEXT);"
        "INSERT INTO TalaGroups VALUES (1, 0, 'Pumps'), (2, 0, 'Valves'), (3, 1, 'North');"
        "CREATE TABLE TalaMessages (ID INTEGER, ParentID INTEGER);"
        "INSERT INTO TalaMessages VALUES (1, 1), (2, 1), (3, 2), (4, 3);"
        "CREATE TABLE TalaMessageClasses (ID INTEGER); INSERT INTO TalaMessageClasses VALUES (1), (2);"
        "CREATE TABLE TalaMessageChannels (ID INTEGER);"
        "CREATE TABLE TpdbVars (Name TEXT); INSERT INTO TpdbVars VALUES ('Pump1.Run');"
        "CREATE TABLE TcfgLanguages (LCID INTEGER); INSERT INTO TcfgLanguages VALUES (1031), (1033);";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

TEST(ProjectReport, CreatedByNameAndCalledLateBound) {
    ScopedRegistry registry;
    ASSERT_EQ(DllRegisterServer(), com::S_OK);
    TempDir dir;
    const std::string path = dir.File("Plant.pns");
    MakeProject(path);

    forms::ScriptedModal modal([](const std::string& failure) { ADD_FAILURE() << failure; });
    std::string shown;
    modal.ExpectForm("FStudioProjectReport", [&](forms::Form& form) {
        auto& f = dynamic_cast<studio::ReportForm&>(form);
        shown = f.txtReport.Text();
        // Closes the form with Esc; the modal Show would not return otherwise.
        forms::UserInput::PressKey(f, 27);
    });
    auto report = com::CreateObject("PNProjectReport.Connect");
    // Invoke takes the arguments as a vector that the called method can write back to, hence the
    // check on args[1] after the call.
    std::vector<core::Variant> args{core::Variant("PNAlarm"), core::Variant(path), core::Variant(0)};
    com::Invoke(report.Object(), "Show", args);
    EXPECT_EQ(args[1], core::Variant(path));  // the path passed by reference comes back unchanged
    auto object = std::dynamic_pointer_cast<studio::ProjectReport>(report.Object());
    ASSERT_TRUE(object);
    EXPECT_EQ(object->LastReport(),
              "Project report\nRequested by: PNAlarm\nProject database: " + path +
                  "\nMessage groups: 3\nMessages: 4\nMessage classes: 2\nFree parameters: 0\n"
                  "Process variables: 1\nLanguages: 1031, 1033\n");
    EXPECT_EQ(shown, object->LastReport());
}

TEST(ProjectReport, WrongCallsAndUnreadableProjectsAreClearErrors) {
    TempDir dir;
    auto report = std::make_shared<studio::ProjectReport>();
    // Turns the outcome of a call into a number, with 0 for no error, so a call that wrongly
    // succeeds fails the comparison.
    auto numberOf = [&](const char* member, std::vector<core::Variant> args) {
        try {
            com::Invoke(report, member, args);
        } catch (const core::Error& e) {
            return e.Number;
        }
        return 0L;
    };
    // 438 is the Basic error for an unknown member and 450 the one for a wrong number of
    // arguments.
    EXPECT_EQ(numberOf("Print", {}), 438);
    EXPECT_EQ(numberOf("Show", {core::Variant("PNAlarm")}), 450);
    EXPECT_EQ(numberOf("Show", {core::Variant("PNAlarm"), core::Variant(dir.File("none.pns")), core::Variant(0)}), 75);
    dir.Write("text.pns", "plain text, not a database at all, long enough for a header of one");
    EXPECT_EQ(numberOf("Show", {core::Variant("PNAlarm"), core::Variant(dir.File("text.pns")), core::Variant(0)}), 75);
    // No failed call leaves a partial report behind.
    EXPECT_EQ(report->LastReport(), "");
}
