// The message name set after Esc and after a write the database refuses: it holds the names the
// rows have, so no two messages of a group can get the same name.
#include <gtest/gtest.h>

#include "MessageGridFixture.h"
#include "alarmdata/MDblName.h"
#include "forms/Keys.h"
#include "forms/Menu.h"
#include "forms/UserInput.h"
#include "grid/GridInput.h"

using forms::UserInput;
using grid::GridInput;

namespace {

class MessageRenameUndo : public MessageGridFixture {
protected:
    std::string Free(std::initializer_list<const char*> names) {
        std::string out;
        for (const char* n : names) out += std::string(n) + (pnalarm::IsNameFree(n, "Msg") ? ":free " : ":taken ");
        return out;
    }
    // Types a name into the name cell of row and leaves the cell with Enter; the row stays unwritten.
    void TypeName(long row, const std::string& text) {
        GridInput::TypeIntoCell(M(), row, Col("Name"), text);
        UserInput::PressKey(M(), forms::vbKeyReturn);
    }
    // The prompt of every box shown names no statement and no file.
    void ExpectPlainPrompts() {
        for (const auto& box : modal.Boxes()) {
            EXPECT_EQ(box.prompt.find("UPDATE"), std::string::npos) << box.prompt;
            EXPECT_EQ(box.prompt.find(db), std::string::npos) << box.prompt;
        }
    }
    const std::string stored = "Pump1Fault/IdxPump1Fault,Pump2Fault/IdxPump2Fault,PumpPressureLow/IdxPumpPressureLow";
};

}  // namespace

TEST_F(MessageRenameUndo, EscAfterARenameGivesTheNameBackToTheSet) {
    Start();
    for (int renames : {1, 2}) {
        SCOPED_TRACE(renames);
        TypeName(0, "Pumpe");
        if (renames == 2) TypeName(0, "Motor");
        ASSERT_TRUE(M().DataChanged());
        UserInput::PressKey(M(), forms::vbKeyEscape);
        EXPECT_FALSE(M().DataChanged());
        EXPECT_EQ(Column("Name"), "Pump1Fault,Pump2Fault,PumpPressureLow");
        EXPECT_EQ(Free({"Pump1Fault", "Pumpe", "Motor"}), "Pump1Fault:taken Pumpe:free Motor:free ");
    }
    // So another message cannot take the name.
    modal.ExpectBox(forms::vbOK);
    UserInput::EditCell(M(), 1, Col("Name"), "PUMP1FAULT");
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].prompt, "Doppelter Name");
    UserInput::SelectCell(M(), 2, Col("Name"));
    EXPECT_EQ(PumpNames(), stored);
}

TEST_F(MessageRenameUndo, AFillIntoTheSelectedRowsThatIsRefusedHalfwayChangesNoneOfThem) {
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON TalaMessages WHEN NEW.Name = 'Pumpe(2)' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Start();
    GridInput::ClickRecordSelector(M(), 2);
    GridInput::ClickRecordSelector(M(), 1);
    modal.ExpectBox(forms::vbOK);
    UserInput::EditCell(M(), 0, Col("Name"), "Pumpe");
    ASSERT_EQ(modal.Boxes().size(), 1u);
    ExpectPlainPrompts();
    EXPECT_NE(modal.Boxes()[0].prompt.find("Pump2Fault"), std::string::npos) << modal.Boxes()[0].prompt;
    // The row typed into keeps its new name; the filled rows keep theirs.
    EXPECT_EQ(PumpNames(), "Pumpe/Pumpe,Pump2Fault/IdxPump2Fault,PumpPressureLow/IdxPumpPressureLow");
    EXPECT_EQ(Column("Name"), "Pumpe,Pump2Fault,PumpPressureLow");
    EXPECT_EQ(Selected(), "2,1");
    EXPECT_EQ(Free({"Pumpe", "Pumpe(1)", "Pumpe(2)", "Pump1Fault", "PumpPressureLow", "Pump2Fault"}),
              "Pumpe:taken Pumpe(1):free Pumpe(2):free Pump1Fault:free PumpPressureLow:taken Pump2Fault:taken ");
    // The names the rows have are still refused to another message.
    modal.ExpectBox(forms::vbOK);
    UserInput::EditCell(M(), 1, Col("Name"), "pumppressurelow");
    ASSERT_EQ(modal.Boxes().size(), 2u);
    EXPECT_EQ(modal.Boxes()[1].prompt, "Doppelter Name");
}

TEST_F(MessageRenameUndo, ARefusedRowWriteLeavesTheSetAsTheRows) {
    Exec("CREATE TRIGGER refuse BEFORE UPDATE OF Name ON TalaMessages BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Start();
    // Leaving the row writes it: refused.
    TypeName(0, "Pumpe");
    modal.ExpectBox(forms::vbOK);
    UserInput::SelectCell(M(), 1, Col("Name"));
    EXPECT_EQ(PumpNames(), stored);
    EXPECT_EQ(Free({"Pumpe", "Pump1Fault"}), "Pumpe:free Pump1Fault:taken ");
    // A command writes it first: refused, and the entry is dropped.
    TypeName(0, "Pumpe");
    modal.ExpectBox(forms::vbOK);
    UserInput::ChooseMenu(w->MenuItem("mnuMeldung", 2));
    EXPECT_FALSE(M().DataChanged());
    EXPECT_EQ(Column("Name"), "Pump1Fault,Pump2Fault,PumpPressureLow");
    EXPECT_EQ(PumpNames(), stored);
    EXPECT_EQ(Free({"Pumpe", "Pump1Fault"}), "Pumpe:free Pump1Fault:taken ");
    ExpectPlainPrompts();
}
