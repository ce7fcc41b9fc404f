/*
 * Exercises the COM side of the studio services: registration, creation by class id or ProgID, and
 * the registry, ini and project file objects that clients get that way. The fixture registers the
 * classes before each test, because creating an unregistered class fails. Project files are built
 * directly with SQLite, so the reader is tested against data it did not write itself. Failures are
 * compared by error number or by the names found in the description.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "ScopedRegistry.h"
#include "TempDir.h"
#include "com/CreateObject.h"
#include "com/HResult.h"
#include "core/Error.h"
#include "studio/services/ProjectFileReader.h"
#include "studio/services/ServicesRegistration.h"
#include "studio/services/StudioServices.h"
#include "win32/Registry.h"

extern "C" com::HRESULT DllRegisterServer();
extern "C" com::HRESULT DllUnregisterServer();

using studio::StudioServices;

namespace {

// Returns 0 when f throws nothing. An error must also carry a description, which is checked on the
// way.
long ErrorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const core::Error& e) {
        EXPECT_FALSE(e.Description.empty());
        return e.Number;
    }
    return 0;
}

class StudioServicesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(DllRegisterServer(), com::S_OK); }
    // As a member it is constructed before SetUp runs, so the registration already finds
    // PN_REGISTRY pointing to the scratch file.
    ScopedRegistry registry;
};

// ASSERT needs a function that returns void, and a failure ends only this function; the calling
// test goes on.
void Exec(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

}  // namespace

TEST_F(StudioServicesTest, CreatedByItsClassIdAndHandsOutFreshObjects) {
    auto services = com::CreateObjectAs<StudioServices>("{967F2F14-677E-11D3-8FB3-006008104A07}");
    auto a = services->GetIniFile();
    auto b = services->GetIniFile();
    // Two requests must give two objects, so that clients do not share one.
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(services->GetRegistry());
    // The ProgID names the same class.
    EXPECT_EQ(com::CLSIDFromProgID(StudioServices::ProgID).ToString(), "{967F2F14-677E-11D3-8FB3-006008104A07}");
}

TEST_F(StudioServicesTest, RegistryReadsTheStoreOrAnswersTheDefault) {
    win32::Registry store;
    // Written as a DWORD, so the read must answer the number 1033 and not a text.
    store.SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID", 1033);
    store.SetString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0\\Projects\\Demo", "Path", "/srv/projects/Demo");
    auto reg = com::CreateObjectAs<StudioServices>(StudioServices::CLSID)->GetRegistry();
    const long hklm = win32::HKEY_LOCAL_MACHINE;
    EXPECT_EQ(reg->ReadValue(hklm, "SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID", core::Variant(1031)), core::Variant(1033));
    EXPECT_EQ(reg->ReadValue(hklm, "software\\orvane\\pelnova\\4.0", "lcid", core::Variant(1031)), core::Variant(1033));
    EXPECT_EQ(reg->ReadValue(hklm, "SOFTWARE\\Orvane\\Pelnova\\4.0\\Projects\\Demo", "Path", core::Variant("")),
              core::Variant("/srv/projects/Demo"));
    // A missing key gives the default just as a missing value does.
    EXPECT_EQ(reg->ReadValue(hklm, "SOFTWARE\\Orvane\\Pelnova\\4.0\\Projects\\Other", "Path", core::Variant("")),
              core::Variant(""));
    EXPECT_TRUE(reg->ReadValue(hklm, "SOFTWARE\\Orvane", "Common", core::Variant()).IsEmpty());
    // 12345 names no root key; that raises error 5 instead of answering the default.
    EXPECT_EQ(ErrorNumberOf([&] { reg->ReadValue(12345, "SOFTWARE", "x", core::Variant()); }), 5);
}

TEST_F(StudioServicesTest, IniFileFromTheServicesWritesAndReads) {
    TempDir dir;
    auto ini = com::CreateObjectAs<StudioServices>(StudioServices::CLSID)->GetIniFile();
    ini->WriteValue("FPNALARMDBSERVER", "TDBMColOrders", core::Variant(",0,1,2"), dir.File("PNEditors.ini"));
    EXPECT_EQ(ini->ReadValue("FPNALARMDBSERVER", "TDBMColOrders", "", dir.File("PNEditors.ini")), ",0,1,2");
}

TEST_F(StudioServicesTest, ProjectFileReaderReadsTheProjectSettings) {
    TempDir dir;
    const std::string path = dir.File("Demo.pns");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Value has no declared type, so SQLite keeps 1033 as an integer and Demo plant as text, and
    // the reader returns them as such.
    Exec(db, "CREATE TABLE TcfgSettings (Section TEXT, Name TEXT, Value);"
             "INSERT INTO TcfgSettings VALUES ('Global', 'LCID', 1033), ('Global', 'Title', 'Demo plant');");
    sqlite3_close(db);

    auto reader = com::CreateObjectAs<studio::ProjectFileReader>("{082E3082-F041-11D3-84A3-0080C8462341}");
    long h = reader->Open(path);
    EXPECT_EQ(reader->ReadValue(h, "Global", "LCID", core::Variant()), core::Variant(1033));
    EXPECT_EQ(reader->ReadValue(h, "GLOBAL", "title", core::Variant()), core::Variant("Demo plant"));
    EXPECT_EQ(reader->ReadValue(h, "Global", "Missing", core::Variant(7)), core::Variant(7));
    // An empty default makes the setting required: with 7 a missing one is answered, with an empty
    // Variant it raises error 5. The registry object, in contrast, hands an empty default back.
    EXPECT_EQ(ErrorNumberOf([&] { reader->ReadValue(h, "Global", "Missing", core::Variant()); }), 5);
    reader->Close(h);
    // A closed handle is refused by both ReadValue and Close.
    EXPECT_EQ(ErrorNumberOf([&] { reader->ReadValue(h, "Global", "LCID", core::Variant()); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { reader->Close(h); }), 5);
}

TEST_F(StudioServicesTest, ProjectFileReaderNamesAFileItCannotRead) {
    TempDir dir;
    dir.Write("text.pns", "this is not a database, just some text that is long enough to have a header");
    auto reader = com::CreateObjectAs<studio::ProjectFileReader>(studio::ProjectFileReader::CLSID);
    // sqlite3_open alone does not read the file's content, so Open has to touch the database to
    // detect text.pns.
    for (const char* name : {"missing.pns", "text.pns"}) {
        try {
            reader->Open(dir.File(name));
            ADD_FAILURE() << name << " opened";
        } catch (const core::Error& e) {
            EXPECT_NE(e.Description.find(name), std::string::npos) << e.Description;
        }
    }
}

TEST_F(StudioServicesTest, AProjectWithoutSettingsAnswersDefaultsAndNamesWhatIsMissing) {
    TempDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("new.pns").c_str(), &db), SQLITE_OK);
    // A valid database without TcfgSettings: the missing table counts like a missing setting.
    Exec(db, "CREATE TABLE TalaGroups (ID INTEGER)");
    sqlite3_close(db);
    auto reader = com::CreateObjectAs<studio::ProjectFileReader>(studio::ProjectFileReader::CLSID);
    long h = reader->Open(dir.File("new.pns"));
    EXPECT_EQ(reader->ReadValue(h, "Global", "LCID", core::Variant(1031)), core::Variant(1031));
    try {
        reader->ReadValue(h, "Global", "LCID", core::Variant());
        FAIL() << "no error";
    } catch (const core::Error& e) {
        EXPECT_NE(e.Description.find("new.pns"), std::string::npos) << e.Description;
        EXPECT_NE(e.Description.find("Global/LCID"), std::string::npos) << e.Description;
    }
    reader->Close(h);
}

TEST_F(StudioServicesTest, UnregisteredServicesCannotBeCreated) {
    ASSERT_EQ(DllUnregisterServer(), com::S_OK);
    // 429 is the Basic error for an object that cannot be created.
    EXPECT_EQ(ErrorNumberOf([] { com::CreateObject(StudioServices::CLSID); }), 429);
    EXPECT_EQ(ErrorNumberOf([] { com::CreateObject(studio::ProjectFileReader::ProgID); }), 429);
    // Registering directly, without the Dll entry point, must make the classes creatable again.
    studio::RegisterStudioServices();
    EXPECT_TRUE(com::CreateObject("PNStudio.VariableBrowser"));
    EXPECT_TRUE(com::CreateObject("PNStudio.ConfigurationDialog"));
    EXPECT_TRUE(com::CreateObject("PNProjectReport.Connect"));
    studio::UnregisterStudioServices();
    EXPECT_EQ(ErrorNumberOf([] { com::CreateObject("PNProjectReport.Connect"); }), 429);
}
