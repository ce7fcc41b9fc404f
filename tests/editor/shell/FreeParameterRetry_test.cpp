// The free-parameter dialog when the database refuses what the person typed: they are told, the
// dialog opens again with their entry as they left it, and OK stores it once the database takes it,
// while Cancel leaves everything as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogEndingsFixture.h"
#include "alarmdata/CMessageChannels.h"
#include "core/Convert.h"
#include "dialogs/FChannel.h"
#include "forms/UserInput.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"

using forms::UserInput;
using pnalarm::FChannel;

namespace {

constexpr const char* kRefuse = " ON TalaMessageChannels BEGIN SELECT RAISE(ABORT, 'refused by the test'); END";

class FreeParameterRetry : public DialogEndings {
public:
    // The editor on Pumps, the column of the free parameter Symbol (a picture without values) chosen.
    void OnSymbol() {
        OnGroup("ALAM2");
        WorksWith(2, -1, false);
        grid::GridInput::ClickHeader(Window().tdbM, Window().tdbM.Columns().IndexOf("Symbol"));
    }
    void Refuse() {
        ExecSql(Db(), std::string("CREATE TRIGGER refuseUpdate BEFORE UPDATE") + kRefuse);
        ExecSql(Db(), std::string("CREATE TRIGGER refuseInsert BEFORE INSERT") + kRefuse);
    }
    void TakeAgain() {
        ExecSql(Db(), "DROP TRIGGER refuseUpdate");
        ExecSql(Db(), "DROP TRIGGER refuseInsert");
    }
    // What the dialog shows: name, type code, whether the type can change, the name it started from
    // and the names it refuses.
    static std::string Shows(FChannel& d) {
        std::string used;
        const core::Array& a = d.UsedNames.ArrayRef();
        for (std::size_t i = 0; i < a.Size(); ++i) used += "," + core::CStr(a.At(a.LBound() + static_cast<long>(i)));
        return d.txtName.Text() + "|" + std::to_string(d.cmbDataType.ItemData(d.cmbDataType.ListIndex())) + "|" +
               (d.cmbDataType.Enabled() ? "enabled" : "disabled") + "|" + d.orgName + "|" + used;
    }
    // The person renames Symbol to Photo and makes it a text, then presses OK on a database that
    // refuses it; again does what they do in the dialog that opens after the sentence.
    void TypeAndRefuse(void (*again)(FreeParameterRetry&, FChannel&)) {
        modal.ExpectForm("FChannel", [this, again](forms::Form& form) {
            auto& d = dynamic_cast<FChannel&>(form);
            first = Shows(d);
            d.txtName.SetText("");
            UserInput::Type(d.txtName, "Photo");
            UserInput::Choose(d.cmbDataType, 2);
            Refuse();
            modal.ExpectBox([this, again](const forms::MessageBoxRequest& box) {
                told = box.prompt;
                modal.ExpectForm("FChannel", [this, again](forms::Form& reopened) {
                    auto& r = dynamic_cast<FChannel&>(reopened);
                    shown.push_back(Shows(r));
                    // Nothing was written meanwhile.
                    rowsWhileOpen = Changes(before, Rows() + Tree());
                    again(*this, r);
                });
                return forms::vbOK;
            });
            UserInput::Click(d.cmdOk);
        });
        before = Rows() + Tree();
        settings = Settings();
        Menu("mnuChannel", 1);
    }

    std::string before, settings, first, told, rowsWhileOpen;
    // What each dialog opened after a sentence showed.
    std::vector<std::string> shown;
    // What the first opening shows after name and type: the names the dialog refuses.
    std::string Rest() const { return first.substr(std::string("Symbol|4").size()); }
};

std::string Column(pnalarm::frmtabGrid& w, const char* caption) {
    return w.tdbM.Columns().IndexOf(caption) >= 0 ? "column" : "no column";
}

}  // namespace

TEST_F(FreeParameterRetry, TheEntryOpensAgainAfterTheSentenceAndLandsOnceTheDatabaseTakesIt) {
    OnSymbol();
    TypeAndRefuse([](FreeParameterRetry& f, FChannel& d) {
        f.TakeAgain();
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(modal.Pending(), 0u);
    EXPECT_EQ(told, "Der freie Parameter konnte nicht gespeichert werden: die Datenbank hat die Änderung abgelehnt.");
    // The name and type as typed; the name it started from and the names in use as at the first opening.
    EXPECT_EQ(first.substr(0, 24), "Symbol|4|enabled|Symbol|");
    EXPECT_NE(first.find(",Name,Name,"), std::string::npos) << first;
    EXPECT_EQ(shown, std::vector<std::string>{"Photo|2" + Rest()});
    EXPECT_EQ(rowsWhileOpen, "");
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(Q("SELECT Description || '|' || DataType FROM TalaMessageChannels WHERE ID = 5"), "Photo|2");
    EXPECT_EQ(Column(Window(), "Photo") + "|" + Column(Window(), "Symbol"), "column|no column");
    EXPECT_EQ(Changes(settings, Settings()),
              "+tdbM.Splits(1).Columns(\"Photo\").Width=3000\n+tdbM.Splits(1).Columns(\"Photo\").AllowSizing=True\n"
              "+tdbM.Splits(1).Columns(\"Photo\").Visible=True\n-tdbM.Splits(1).Columns(\"Symbol\").Width=3000\n"
              "-tdbM.Splits(1).Columns(\"Symbol\").AllowSizing=True\n-tdbM.Splits(1).Columns(\"Symbol\").Visible=True\n");
    EXPECT_TRUE(host->TakeFailures().empty());
}

TEST_F(FreeParameterRetry, OkOnARefusalThatStaysTellsAgainAndCancelThenChangesNothing) {
    OnSymbol();
    TypeAndRefuse([](FreeParameterRetry& f, FChannel& d) {
        // A second OK is refused as well: told once more, the entry still there.
        f.Modal().ExpectBox(forms::vbOK);
        f.Modal().ExpectForm("FChannel", [&f](forms::Form& third) {
            auto& t = dynamic_cast<FChannel&>(third);
            f.shown.push_back(Shows(t));
            // Once the database would take it, Cancel still writes nothing.
            f.TakeAgain();
            UserInput::Click(t.cmdCancel);
        });
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(modal.Pending(), 0u);
    ASSERT_EQ(modal.Boxes().size(), 2u);
    EXPECT_EQ(modal.Boxes()[1].prompt, told);
    EXPECT_EQ(shown, (std::vector<std::string>{"Photo|2" + Rest(), "Photo|2" + Rest()}));
    EXPECT_EQ(Changes(before, Rows() + Tree()), "");
    EXPECT_EQ(Changes(settings, Settings()), "");
    EXPECT_EQ(Column(Window(), "Symbol") + "|" + Column(Window(), "Photo"), "column|no column");
    EXPECT_EQ(NameSetMismatches(), "");
    // Nothing of the entry waits to be written by a later look-up: the message grid reads its free
    // parameters again, and the studio closes.
    Window().tdbM.ReBind();
    EXPECT_EQ(Window().CChannels->ColDataType("Symbol"), 4);
    Again();
    EXPECT_EQ(Q("SELECT Description || '|' || DataType FROM TalaMessageChannels WHERE ID = 5"), "Symbol|4");
    EXPECT_TRUE(host->TakeFailures().empty());
}

TEST_F(FreeParameterRetry, CancelRightAfterTheSentenceChangesNothing) {
    OnSymbol();
    TypeAndRefuse([](FreeParameterRetry&, FChannel& d) { UserInput::Click(d.cmdCancel); });
    EXPECT_EQ(modal.Pending(), 0u);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(shown, std::vector<std::string>{"Photo|2" + Rest()});
    TakeAgain();
    EXPECT_EQ(Changes(before, Rows() + Tree()), "");
    EXPECT_EQ(Changes(settings, Settings()), "");
    EXPECT_EQ(NameSetMismatches(), "");
    EXPECT_EQ(Window().CChannels->ColDataType("Symbol"), 4);
    EXPECT_EQ(Window().CChannels->IsChannelCol("Photo"), false);
    Again();
    EXPECT_EQ(Q("SELECT Description || '|' || DataType FROM TalaMessageChannels WHERE ID = 5"), "Symbol|4");
}
