// A class renamed in the class grid before its row is written: a second rename, Esc and a write
// the database refuses leave the class name set, the class's texts and the rows in step.
#include <gtest/gtest.h>

#include "ClassFixture.h"
#include "alarmdata/MDblName.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"
#include "grid/GridInput.h"

using forms::UserInput;
using grid::GridInput;

namespace {

constexpr long kInfo = 2;  // the row of the class Info

class ClassRenameUndo : public ClassFixture {
protected:
    // Types a name into the class name cell of row and leaves the cell with Enter; the row stays
    // unwritten.
    void TypeName(long row, const std::string& text) {
        GridInput::ClickCell(w->tdbK, row, Col("Name"));
        w->tdbK.SetText(text);
        UserInput::PressKey(w->tdbK, forms::vbKeyReturn);
    }
    // Row, text group, sign text names and message grid's class list, for one class name.
    std::string State(const std::string& name) {
        return Classes() + "|" + ClassTextGroups() + "|" + SignNames(name) + "|" + ClassList();
    }
    std::string SignNames(const std::string& name) const {
        return QuerySql(db, "SELECT GROUP_CONCAT(t.Name, ',') FROM TalaMessageClasses c JOIN TidxTexts t ON t.ID IN "
                            "(c.Sign1, c.Sign2, c.Sign3, c.Sign4) WHERE c.Name = '" + name + "'");
    }
    std::string Free(std::initializer_list<const char*> names) {
        std::string out;
        for (const char* n : names) out += std::string(n) + (pnalarm::IsNameFree(n, "Cls") ? ":free " : ":taken ");
        return out;
    }
    const std::string infoTexts = "Info gekommen,Info gekommen quittiert,Info gegangen,Info quittiert gegangen";
};

}  // namespace

TEST_F(ClassRenameUndo, ASecondRenameBeforeTheRowIsWrittenIsCheckedAgainstTheNameBeforeIt) {
    Start();
    TypeName(kInfo, "Notice");
    TypeName(kInfo, "Hint");
    EXPECT_EQ(modal.Boxes().size(), 0u);
    w->VerifyAdds();
    EXPECT_EQ(State("Hint"), "Alarm,Warning,Hint|Alarm,Warning,Hint|Hint gekommen,Hint gekommen quittiert,"
                             "Hint gegangen,Hint quittiert gegangen|Alarm,Warning,Hint");
    EXPECT_EQ(Free({"Info", "Notice", "Hint"}), "Info:free Notice:free Hint:taken ");
    // The second rename refused: the row keeps the name it had before it.
    TypeName(kInfo, "Notice");
    modal.ExpectBox(forms::vbOK);
    TypeName(kInfo, "WARNING");
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].prompt, "Doppelter Name");
    EXPECT_EQ(w->tdbK.CellText(w->tdbK.RowBookmark(kInfo), Col("Name")), "Notice");
    w->VerifyAdds();
    EXPECT_EQ(Classes(), "Alarm,Warning,Notice");
    EXPECT_EQ(SignNames("Notice"), "Notice gekommen,Notice gekommen quittiert,Notice gegangen,Notice quittiert gegangen");
    EXPECT_EQ(Free({"Hint", "Notice", "Warning"}), "Hint:free Notice:taken Warning:taken ");
}

TEST_F(ClassRenameUndo, EscGivesTheTextsAndTheNameSetBackWithTheRow) {
    Start();
    const std::string before = State("Info");
    for (int renames : {1, 2}) {
        SCOPED_TRACE(renames);
        TypeName(kInfo, "Notice");
        if (renames == 2) TypeName(kInfo, "Hint");
        ASSERT_TRUE(w->tdbK.DataChanged());
        UserInput::PressKey(w->tdbK, forms::vbKeyEscape);
        EXPECT_FALSE(w->tdbK.DataChanged());
        EXPECT_EQ(GridNames(), "Alarm,Warning,Info");
        EXPECT_EQ(State("Info"), before);
        EXPECT_EQ(SignNames("Info"), infoTexts);
        EXPECT_EQ(Free({"Info", "Notice", "Hint"}), "Info:taken Notice:free Hint:free ");
    }
    // So no other class can take the old name.
    modal.ExpectBox(forms::vbOK);
    TypeName(1, "info");
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].prompt, "Doppelter Name");
    w->VerifyAdds();
    EXPECT_EQ(Classes(), "Alarm,Warning,Info");
}

TEST_F(ClassRenameUndo, ARefusedWriteGivesTheTextsAndTheNameSetBackAndSaysWhy) {
    ExecSql(db, "CREATE TRIGGER refuse BEFORE UPDATE OF Name ON TalaMessageClasses BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Start();
    const std::string before = State("Info");
    // Leaving the row: the write fails, the person is told and the entry stays for another try.
    TypeName(kInfo, "Notice");
    modal.ExpectBox(forms::vbOK);
    GridInput::ClickCell(w->tdbK, 0, Col("Comment"));
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(w->tdbK.Row(), kInfo);
    EXPECT_TRUE(w->tdbK.DataChanged());
    // Esc then drops it.
    UserInput::PressKey(w->tdbK, forms::vbKeyEscape);
    EXPECT_EQ(State("Info"), before);
    EXPECT_EQ(Free({"Info", "Notice"}), "Info:taken Notice:free ");
    // A command that writes the row first: the entry is dropped and the person is told.
    TypeName(kInfo, "Notice");
    modal.ExpectBox(forms::vbOK);
    host->Click("ALAM0");
    ASSERT_EQ(modal.Boxes().size(), 2u);
    EXPECT_EQ(State("Info"), before);
    EXPECT_EQ(SignNames("Info"), infoTexts);
    EXPECT_EQ(Free({"Info", "Notice"}), "Info:taken Notice:free ");
    for (const auto& box : modal.Boxes()) {
        EXPECT_NE(box.prompt.find("Info"), std::string::npos) << box.prompt;
        EXPECT_EQ(box.prompt.find("UPDATE"), std::string::npos) << box.prompt;
        EXPECT_EQ(box.prompt.find(db), std::string::npos) << box.prompt;
    }
}
