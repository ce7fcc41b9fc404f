// Free parameters whose names the settings could mistake: named like a bound column, holding a
// character the settings file cannot store, or differing from another only in letter case.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "ShownColumns.h"
#include "alarmdata/CMessageChannels.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "forms/Menu.h"
#include "forms/UserInput.h"
#include "foundation/CInit.h"
#include "foundation/StudioSettingsFile.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"
#include "shell/frmtabGrid.h"

using forms::UserInput;
using grid::GridInput;
using pnalarm::frmtabGrid;

namespace {

class FreeParameterSettings : public EntryFixture {
protected:
    std::string Ini() const { return pnalarm::StudioSettingsFile::PathBeside(db); }
    std::string IniText() const {
        std::stringstream s;
        s << std::ifstream(Ini()).rdbuf();
        return s.str();
    }
    void Rename(const std::string& from, const std::string& to) {
        ExecSql(db, "UPDATE TalaMessageChannels SET Description = '" + to + "' WHERE Description = '" + from + "'");
    }
    frmtabGrid& Start() {
        Connect(db);
        host->Click("ALA0");
        host->Expand("ALAM0");
        host->Click("ALAM2");
        host->DoubleClick("ALAM2");
        EXPECT_TRUE(connect->Started());
        return *connect->MainWindow();
    }
    static std::string Key(const std::string& column, const std::string& ending) {
        return "tdbM.Splits(1).Columns(\"" + column + "\")." + ending;
    }
};

TEST_F(FreeParameterSettings, AFreeParameterNamedLikeABoundFieldKeepsToItsOwnColumn) {
    Rename("Note", "Parameter1");
    Rename("Manual", "comment");
    frmtabGrid& w = Start();
    // Both free columns show; the bound Parameter1 stays hidden, the bound comment keeps its width.
    EXPECT_EQ(ShownColumns(w.tdbM, 1), "VarEvent,VarEventBitNo,L1031,ClassID,Priority,Comment,Pressure,Factor,Parameter1,comment,Symbol");
    EXPECT_NEAR(w.tdbM.Splits(1).Columns()("Comment").Width(), 2429.858, 1);
    EXPECT_EQ(core::CStr(w.inits().ReadAValueFromCInits(Key("Parameter1", "Visible"), "")), "False");

    // Deleting the free parameter leaves the bound column's settings alone.
    const int free = w.tdbM.Splits(1).Columns().Count() - 3;
    ASSERT_EQ(w.tdbM.Columns()(free).Caption(), "Parameter1");
    GridInput::ClickHeader(w.tdbM, free, 0, 1);
    modal.ExpectBox(forms::vbYes);
    UserInput::ChooseMenu(w.MenuItem("mnuChannel", 2));
    EXPECT_EQ(QuerySql(db, "SELECT COUNT(*) FROM TalaMessageChannels WHERE Description = 'Parameter1'"), "0");
    EXPECT_TRUE(w.inits().ParamExist(Key("Parameter1", "Width")));
    EXPECT_TRUE(w.inits().ParamExist(Key("Parameter1", "Visible")));
}

TEST_F(FreeParameterSettings, ANameTheSettingsFileCannotHoldFailsTheSaveOnceAndTheOtherKeysAreWritten) {
    Rename("Factor", "Min=Max");
    frmtabGrid& w = Start();
    w.tdbM.Splits(1).Columns()("Priority").SetWidth(1234);
    // The close reports one failure to the studio, naming the keys the file could not take.
    std::string reported;
    try {
        Disconnect();
    } catch (const core::Error& e) {
        reported = e.Description;
    }
    EXPECT_EQ(reported.rfind("3 Einstellungen konnten nicht in die Einstellungsdatei geschrieben werden: ", 0), 0u)
        << reported;
    EXPECT_NE(reported.find("Columns(\"Min=Max\").Visible"), std::string::npos) << reported;
    const std::string ini = IniText();
    // Keys before and after the refused ones are all there.
    EXPECT_NE(ini.find(Key("Priority", "Width") + "=1234"), std::string::npos) << ini;
    EXPECT_NE(ini.find(Key("Symbol", "Visible") + "=True"), std::string::npos) << ini;
    EXPECT_NE(ini.find("CurrentLCID="), std::string::npos) << ini;
    EXPECT_EQ(ini.find("Min=Max"), std::string::npos) << ini;
}

TEST_F(FreeParameterSettings, TwoNamesDifferingOnlyInLetterCaseStartWithTheFirstAndOneMessage) {
    Rename("Factor", "pressure");
    modal.ExpectBox(forms::vbOK);
    frmtabGrid& w = Start();
    ASSERT_EQ(modal.Boxes().size(), 1u);
    const std::string& prompt = modal.Boxes()[0].prompt;
    EXPECT_NE(prompt.find("\"Pressure\""), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("\"pressure\""), std::string::npos) << prompt;
    EXPECT_EQ(ShownColumns(w.tdbM, 1), "VarEvent,VarEventBitNo,L1031,ClassID,Priority,Comment,Pressure,Note,Manual,Symbol");
    // Another group: the grid is built again without a second message.
    host->Click("ALAM4");
    EXPECT_EQ(modal.Boxes().size(), 1u);
    EXPECT_TRUE(w.CChannels->IsChannelCol("Pressure"));
}

}  // namespace
