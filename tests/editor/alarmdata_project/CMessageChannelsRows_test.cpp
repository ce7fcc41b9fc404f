#include <gtest/gtest.h>

#include "ValuesFixture.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "dialogs/FChannelPicture.h"
#include "forms/PropertyBag.h"
#include "forms/UserInput.h"
#include "foundation/EditorImages.h"
#include "foundation/MWindow.h"

namespace pnalarm::testing {
namespace {

using forms::UserInput;

// The picture held in a stored Picture value.
forms::PicturePtr PictureOf(const core::Variant& stored) {
    // The stored bytes are the contents of a property bag that holds the picture under the name
    // Prop, so they must be loaded into a bag before the picture can be read.
    forms::PropertyBag bag;
    bag.SetContents(stored.BytesRef());
    return bag.ReadProperty("Prop").As<forms::Picture>();
}

core::Variant StoredValue(data::Connection& cnn, std::int32_t msg, std::int32_t channel, const char* column) {
    // The column name is joined into the SQL text because a placeholder can stand for a value but
    // not for a column; the two ids are bound.
    auto rs = cnn.Execute(std::string("SELECT ") + column + " AS v FROM TalaMessageOutput WHERE ParentID = ? AND ChannelID = ?",
                          {core::Variant(msg), core::Variant(channel)});
    // A missing row and a row with an empty column both give Null here. Use Stored where the
    // difference matters.
    return rs->EOF() ? core::Variant::Null() : rs->Fields("v").Value();
}

using ChannelRowsTest = ValuesFixture;

TEST_F(ChannelRowsTest, APictureValueIsChosenInThePictureDialog) {
    WriteFile("grp.bmp", EditorPicture("icoGrp")->Data());
    const std::int32_t stop = Msg("PlantStop"), symbol = Channel("Symbol");
    bool paused = false;
    // The handler runs inside the WriteValue call below, while the dialog is open, so it must be
    // registered first. The locals it captures by reference are still alive then.
    modal.ExpectForm("FChannelPicture", [&](forms::Form& f) {
        // A cast to a reference throws std::bad_cast if another form was opened, so the wrong
        // dialog cannot pass unnoticed.
        auto& dlg = dynamic_cast<FChannelPicture&>(f);
        paused = ActivationPaused();
        EXPECT_EQ(dlg.img.Picture()->Handle(), 0);  // no value yet: an empty picture
        // The search button opens a second dialog from within the first, so its answer has to be
        // waiting before the click.
        ExpectFileDialog(File("grp.bmp"));
        UserInput::Click(dlg.cmdSearch);
        UserInput::Click(dlg.cmdOk);
    });
    // A single blank asks for the dialog; an exactly empty text would clear the value instead.
    ch.WriteValue("Symbol", stop, "L1033", " ");
    EXPECT_TRUE(paused);
    EXPECT_FALSE(ActivationPaused());
    core::Variant stored = StoredValue(cnn, stop, symbol, "L1033");
    // Stops the test here, since the next line reads the value as bytes.
    ASSERT_FALSE(stored.IsNull());
    EXPECT_TRUE(PictureOf(stored)->SameImage(*EditorPicture("icoGrp")));
    // The new row was made for the English value, so its German column exists but is empty:
    // "Null", not "none".
    EXPECT_EQ(Stored("PlantStop", "Symbol", "L1031"), "Null");

    // Opened again, the dialog shows the stored picture; Cancel keeps the value.
    modal.ExpectForm("FChannelPicture", [&](forms::Form& f) {
        auto& dlg = dynamic_cast<FChannelPicture&>(f);
        EXPECT_TRUE(dlg.img.Picture()->SameImage(*EditorPicture("icoGrp")));
        // Another picture is put in before Cancel; without it, a Cancel that saved by mistake
        // would store the same picture and go unseen.
        dlg.img.SetPicture(EditorPicture("icoCls"));
        UserInput::Click(dlg.cmdCancel);
    });
    ch.WriteValue("Symbol", stop, "L1033", " ");
    EXPECT_EQ(StoredValue(cnn, stop, symbol, "L1033"), stored);

    // OK with another picture replaces it.
    modal.ExpectForm("FChannelPicture", [&](forms::Form& f) {
        auto& dlg = dynamic_cast<FChannelPicture&>(f);
        dlg.img.SetPicture(EditorPicture("icoCls"));
        UserInput::Click(dlg.cmdOk);
    });
    ch.WriteValue("Symbol", stop, "L1033", " ");
    EXPECT_TRUE(PictureOf(StoredValue(cnn, stop, symbol, "L1033"))->SameImage(*EditorPicture("icoCls")));

    // Cancel where there is no value adds no row.
    modal.ExpectForm("FChannelPicture", [&](forms::Form& f) { UserInput::Click(dynamic_cast<FChannelPicture&>(f).cmdCancel); });
    ch.WriteValue("Symbol", Msg("Valve1Open"), "L1031", " ");
    EXPECT_EQ(Stored("Valve1Open", "Symbol", "L1031"), "none");
    // No scripted dialog is left over, so each expected dialog was really opened.
    EXPECT_EQ(modal.Pending(), 0u);
}

TEST_F(ChannelRowsTest, AStoredPictureValueThatIsNoBagFailsBeforeAnyDialog) {
    const std::int32_t stop = Msg("PlantStop");
    // The three bytes are inserted by SQL because WriteValue would take a picture from the dialog.
    // They are no property bag, so loading the old value fails before a form appears.
    cnn.Execute("INSERT INTO TalaMessageOutput (ParentID, ChannelID, L1031) VALUES (?, ?, ?)",
                {core::Variant(stop), core::Variant(Channel("Symbol")), core::Variant(core::Bytes{1, 2, 3})});
    // Taken after the insert, so the unreadable row itself must also survive the failed call.
    const std::string before = Rows();
    try {
        ch.WriteValue("Symbol", stop, "L1031", " ");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 5);
    }
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(modal.Log().size(), 0u);
}

TEST_F(ChannelRowsTest, AMessagesValuesAreCopiedWithAllLanguagesAndDeletedWithIt) {
    const std::string sample = Rows();
    // Each line is message/parameter=L1031|L1033. Pressure 0C 00 00 00 00 is 12 as a four-byte
    // little-endian number with a zero byte after it, and FF FF FF FF 00 is -1. Factor ends in F8
    // 3F 00: the double 1.5 and again a zero byte. Note is UTF-16 little-endian, so 4C 00 is "L".
    EXPECT_EQ(sample,
              "PlantStart/Manual=50 44 46 31|Null\n"
              "Pump1Fault/Pressure=0C 00 00 00 00|0C 00 00 00 00\n"
              "Pump1Fault/Factor=00 00 00 00 00 00 F8 3F 00|00 00 00 00 00 00 F8 3F 00\n"
              "Pump1Fault/Note=4C 00 61 00 67 00 65 00 72 00 20 00 70 00 72 00 FC 00 66 00 65 00 6E 00|43 00 68 00 65 "
              "00 63 00 6B 00 20 00 62 00 65 00 61 00 72 00 69 00 6E 00 67 00\n"
              "Pump2Fault/Pressure=FF FF FF FF 00|Null\n");
    ch.CopyMessage(std::vector<std::string>{"L1031", "L1033"}, Msg("Pump1Fault"), Msg("PlantStop"));
    EXPECT_EQ(ch.rsOutput(), nullptr);  // let go before the statement
    EXPECT_EQ(Stored("PlantStop", "Pressure", "L1033"), "0C 00 00 00 00");
    EXPECT_EQ(Stored("PlantStop", "Factor", "L1031"), "00 00 00 00 00 00 F8 3F 00");
    EXPECT_EQ(Stored("PlantStop", "Note", "L1033"), Stored("Pump1Fault", "Note", "L1033"));
    EXPECT_EQ(ch.ReadValue("Pressure", Msg("PlantStop"), "L1031"), core::Variant(12));  // opened again

    // A message without values copies nothing.
    std::string copied = Rows();
    // Neither message has value rows, so the copy must not add empty ones to the target.
    ch.CopyMessage(std::vector<std::string>{"L1031", "L1033"}, Msg("Valve1Open"), Msg("Valve1Closed"));
    EXPECT_EQ(Rows(), copied);

    ch.DeleteMessage(Msg("Pump1Fault"));
    EXPECT_EQ(ch.rsOutput(), nullptr);
    EXPECT_EQ(Stored("Pump1Fault", "Pressure", "L1031"), "none");
    EXPECT_EQ(Stored("Pump1Fault", "Note", "L1031"), "none");
    // The copies belong to PlantStop, so deleting the message they came from must leave them in
    // place.
    EXPECT_EQ(Stored("PlantStop", "Note", "L1031"), "4C 00 61 00 67 00 65 00 72 00 20 00 70 00 72 00 FC 00 66 00 65 00 6E 00");
    EXPECT_EQ(Stored("Pump2Fault", "Pressure", "L1031"), "FF FF FF FF 00");
}

TEST_F(ChannelRowsTest, ACopyNamingALanguageWithoutAColumnCopiesNothing) {
    const std::string before = Rows();
    // In the first list L1031 exists and L1036 does not: one unknown name stops the whole copy,
    // not just its own part. The second name carries a quote and SQL text and must be refused as a
    // column that does not exist.
    for (std::vector<std::string> columns : {std::vector<std::string>{"L1031", "L1036"},
                                             std::vector<std::string>{"L1031\" , ParentID) --"}}) {
        EXPECT_THROW(ch.CopyMessage(columns, Msg("Pump1Fault"), Msg("PlantStop")), core::Error) << columns.back();
        EXPECT_EQ(Rows(), before);
    }
    ch.CopyMessage(std::vector<std::string>{}, Msg("Pump1Fault"), Msg("PlantStop"));
    EXPECT_EQ(Rows(), before);  // no language: no rows without values
    // Only the language the project lacks is missing: L1033 alone copies that language.
    ch.CopyMessage(std::vector<std::string>{"L1033"}, Msg("Pump2Fault"), Msg("PlantStop"));
    // Pump2Fault has a German Pressure and no English one. "Null" rather than "none" shows that a
    // row was added and that the German value was not carried along.
    EXPECT_EQ(Stored("PlantStop", "Pressure", "L1031"), "Null");
}

// The dialog array as "name|stored|type|id" per row.
std::string DialogRows(const core::Variant& v) {
    // Empty and Null carry no array, so both are answered before ArrayRef is called.
    if (v.IsEmpty()) return "Empty";
    if (v.IsNull()) return "Null";
    const core::Array& a = v.ArrayRef();
    // The bounds are part of the text, so a changed array shape fails the comparison as well as
    // changed contents.
    std::string out = "rows " + std::to_string(a.LBound(1)) + ".." + std::to_string(a.UBound(1)) + ", cols " +
                      std::to_string(a.LBound(2)) + ".." + std::to_string(a.UBound(2)) + "\n";
    for (long i = a.LBound(1); i <= a.UBound(1); ++i) {
        const core::Variant& value = a.At(i, 1);
        out += core::CStr(a.At(i, 0)) + "|" + (value.IsNull() ? "Null" : Hex(value.BytesRef())) + "|" +
               core::CStr(a.At(i, 2)) + "|" + core::CStr(a.At(i, 3)) + "\n";
    }
    return out;
}

TEST_F(ChannelRowsTest, TheDialogArrayHoldsEveryDefinitionWithTheStoredValueOfTheEditedLanguage) {
    // There is a row for each of the five definitions, with or without a stored value. Pump2Fault
    // has just a German Pressure, so 1031 shows its bytes and 1033 shows Null in every row.
    EXPECT_EQ(DialogRows(ch.GetMsgDialogData(Msg("Pump2Fault"), 1031)),
              "rows 0..4, cols 0..3\n"
              "Pressure|FF FF FF FF 00|0|1\n"
              "Factor|Null|1|2\n"
              "Note|Null|2|3\n"
              "Manual|Null|3|4\n"
              "Symbol|Null|4|5\n");
    EXPECT_EQ(DialogRows(ch.GetMsgDialogData(Msg("Pump2Fault"), 1033)),
              "rows 0..4, cols 0..3\nPressure|Null|0|1\nFactor|Null|1|2\nNote|Null|2|3\nManual|Null|3|4\nSymbol|Null|4|5\n");
    EXPECT_EQ(DialogRows(ch.GetMsgDialogData(Msg("PlantStart"), 1031)),
              "rows 0..4, cols 0..3\nPressure|Null|0|1\nFactor|Null|1|2\nNote|Null|2|3\nManual|50 44 46 31|3|4\n"
              "Symbol|Null|4|5\n");
}

TEST_F(ChannelRowsTest, TheDialogArrayRoundTripsAndRowsFollowTheirValues) {
    const std::int32_t fault = Msg("Pump1Fault");
    core::Variant data = ch.GetMsgDialogData(fault, 1033);
    const core::Variant asRead = data;
    const std::string before = Rows();
    ch.SetMsgDialogData(data, asRead, fault, 1033);  // written back unchanged
    EXPECT_EQ(Rows(), before);

    core::Array& a = data.ArrayRef();
    a.At(0, 1) = core::Bytes{7, 0, 0, 0, 0};      // Pressure changed
    a.At(2, 1) = core::Variant::Null();           // Note cleared in English only
    a.At(4, 1) = core::Bytes{'P', 'B', 'a', 'g'}; // Symbol new
    ch.SetMsgDialogData(data, asRead, fault, 1033);
    EXPECT_EQ(DialogRows(ch.GetMsgDialogData(fault, 1033)), DialogRows(data));
    EXPECT_EQ(Stored("Pump1Fault", "Pressure", "L1031"), "0C 00 00 00 00");  // the other language stays
    EXPECT_EQ(Stored("Pump1Fault", "Note", "L1033"), "Null");
    EXPECT_NE(Stored("Pump1Fault", "Note", "L1031"), "Null");
    EXPECT_EQ(Stored("Pump1Fault", "Symbol", "L1033"), "50 42 61 67");
    EXPECT_EQ(Stored("Pump1Fault", "Manual", "L1033"), "none");

    // Clearing the only value of a row removes the row.
    core::Variant other = ch.GetMsgDialogData(Msg("Pump2Fault"), 1031);
    const core::Variant otherAsRead = other;
    other.ArrayRef().At(0, 1) = core::Variant::Null();
    ch.SetMsgDialogData(other, otherAsRead, Msg("Pump2Fault"), 1031);
    EXPECT_EQ(Stored("Pump2Fault", "Pressure", "L1031"), "none");
}

TEST_F(ChannelRowsTest, OnlyTheSecondOfThreeFreeParametersKeepsARow) {
    OpenOwn({{"A", 0}, {"B", 2}, {"C", 1}});
    cnn.Execute("INSERT INTO TalaMessages (Name) VALUES ('M')");
    core::Variant data = ch.GetMsgDialogData(Msg("M"), 1031);
    EXPECT_EQ(DialogRows(data), "rows 0..2, cols 0..3\nA|Null|0|1\nB|Null|2|2\nC|Null|1|3\n");
    core::Variant asRead = data;
    data.ArrayRef().At(1, 1) = core::Bytes{0x61, 0};
    ch.SetMsgDialogData(data, asRead, Msg("M"), 1031);
    EXPECT_EQ(Rows(), "M/B=61 00|Null\n");
    asRead = data;
    data.ArrayRef().At(1, 1) = core::Bytes{0x62, 0};
    ch.SetMsgDialogData(data, asRead, Msg("M"), 1031);
    EXPECT_EQ(Rows(), "M/B=62 00|Null\n");
}

TEST_F(ChannelRowsTest, AFailingWriteBackChangesNoRowAtAll) {
    const std::int32_t fault = Msg("Pump1Fault");
    core::Variant data = ch.GetMsgDialogData(fault, 1031);
    const core::Variant asRead = data;
    data.ArrayRef().At(0, 1) = core::Variant::Null();        // Pressure cleared
    data.ArrayRef().At(1, 1) = core::Bytes{1, 2, 3, 4, 5};  // Factor changed
    data.ArrayRef().At(3, 3) = core::Variant("not an id");  // then a broken row
    const std::string before = Rows();
    try {
        ch.SetMsgDialogData(data, asRead, fault, 1031);
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, core::err::TypeMismatch);
    }
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(cnn.TransactionLevel(), 0);
    EXPECT_EQ(ch.ReadValue("Pressure", fault, "L1031"), core::Variant(12));
    // A one-dimensional array is refused as a whole.
    EXPECT_THROW(ch.SetMsgDialogData(core::Variant(core::Array::FromList({1, 2})), asRead, fault, 1031), core::Error);
    EXPECT_EQ(Rows(), before);
}

TEST_F(ChannelRowsTest, WithoutFreeParametersTheArrayIsEmptyAndWritesNothing) {
    OpenOwn({});
    cnn.Execute("INSERT INTO TalaMessages (Name) VALUES ('M')");
    EXPECT_EQ(DialogRows(ch.GetMsgDialogData(Msg("M"), 1031)), "Empty");
    ch.SetMsgDialogData(core::Variant(), core::Variant(), Msg("M"), 1031);
    EXPECT_EQ(Rows(), "");
}

TEST_F(ChannelRowsTest, BeforeInitEveryValueOperationIsNeutral) {
    CMessageChannels fresh;
    EXPECT_TRUE(fresh.GetMsgDialogData(1, 1031).IsNull());
    EXPECT_TRUE(fresh.ReadValue("Pressure", 1, "L1031").IsNull());
    EXPECT_TRUE(fresh.ConvertFromViewToDBField("1", "Pressure", core::Variant::Null()).IsNull());
    EXPECT_TRUE(fresh.ConvertFromDBFieldToView(core::Bytes{1, 0, 0, 0, 0}, "Pressure").IsNull());
    const std::string before = Rows();
    fresh.WriteValue("Pressure", Msg("PlantStop"), "L1031", "1");
    fresh.DeleteMessage(Msg("Pump1Fault"));
    fresh.CopyMessage(std::vector<std::string>{"L1031", "L1033"}, Msg("Pump1Fault"), Msg("PlantStop"));
    fresh.SetMsgDialogData(ch.GetMsgDialogData(Msg("Pump1Fault"), 1031), core::Variant(), Msg("PlantStop"), 1031);
    EXPECT_EQ(Rows(), before);
}

}  // namespace
}  // namespace pnalarm::testing
