/*
 * Checks the conversion of free parameter values between entered text, stored bytes and shown
 * form, and how WriteValue adds, updates and removes value rows. Tables of cases run through
 * ConvertFromViewToDBField, ConvertFromDBFieldToView and ReadValue, with small helpers turning
 * each result into text. The row tests write through ch and read the cell back with Stored, where
 * "none" means no row and "Null" an empty language column. File values come from a scripted dialog
 * that must be set up before the call that opens it. Tests that change the decimal separator reset
 * it at the end.
 */
#include <gtest/gtest.h>

#include "ValuesFixture.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Locale.h"
#include "data/Recordset.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"

namespace pnalarm::testing {
namespace {

// The stored form as hex, "Null", or "error <number>: <description>".
std::string Render(const core::Variant& v) {
    // Null and Empty are different results: Null means no value, while Empty comes back for a data
    // type the conversion does not know. Neither has bytes, so both are handled before BytesRef.
    if (v.IsNull()) return "Null";
    if (v.IsEmpty()) return "Empty";
    return Hex(v.BytesRef());
}

class ChannelValuesTest : public ValuesFixture {
protected:
    std::string ToDB(const std::string& caption, const core::Variant& entered) {
        // An error becomes text like any other result, so a test can compare its number and
        // description in one line.
        try {
            return Render(ch.ConvertFromViewToDBField(entered, caption, core::Variant::Null()));
        } catch (const core::Error& e) {
            return "error " + std::to_string(e.Number) + ": " + e.Description;
        }
    }
    // The shown form as text: "Null", "Empty", or the value in CStr form with its kind.
    static std::string Shown(const core::Variant& v) {
        if (v.IsNull()) return "Null";
        if (v.IsEmpty()) return "Empty";
        // The kind is put in front so that a Long 12 and the text "12" do not look the same; text
        // gets no prefix.
        std::string kind = v.Type() == core::VarType::Long ? "long " : v.Type() == core::VarType::Double ? "double " : "";
        return kind + "[" + core::CStr(v) + "]";
    }
};

TEST_F(ChannelValuesTest, EnteredNumbersAndTextsBecomeTheirStoredForms) {
    // Longs are stored as four little-endian bytes plus a zero byte, doubles as eight plus a zero
    // byte, text as UTF-16 without a terminator. "1D2" is 1 * 10^2 = 100 = 64 hex, and "&O17" is
    // octal for 15 = 0F. "-2E1" is -20, whose double ends in 34 C0. "1,5" gives 1 for Pressure but
    // 1.5 for Factor, where comma and point both count as the decimal mark.
    struct Case { const char* caption; core::Variant entered; const char* stored; } cases[] = {
        {"Pressure", "1", "01 00 00 00 00"},
        {"Pressure", "-1", "FF FF FF FF 00"},
        {"Pressure", "12abc", "0C 00 00 00 00"},
        {"Pressure", "1,5", "01 00 00 00 00"},  // a comma ends the number
        {"Pressure", "2.5", "02 00 00 00 00"},  // halves to the even neighbour
        {"Pressure", "3.5", "04 00 00 00 00"},
        {"Pressure", "&H10", "10 00 00 00 00"},
        {"Pressure", " 1 2 ", "0C 00 00 00 00"},  // blanks skipped wherever they stand
        {"Pressure", "abc", "00 00 00 00 00"},    // no number reads as 0
        {"Pressure", "2147483647", "FF FF FF 7F 00"},
        {"Pressure", "  ", "Null"},
        {"Pressure", "&O17", "0F 00 00 00 00"},
        {"Pressure", "1D2", "64 00 00 00 00"},
        {"Pressure", core::Variant(7), "07 00 00 00 00"},
        {"Pressure", core::Variant(2.5), "02 00 00 00 00"},
        {"Factor", core::Variant(0.5), "00 00 00 00 00 00 E0 3F 00"},
        {"pressure", "5", "05 00 00 00 00"},  // caption in other letter case
        {"Factor", "1,5", "00 00 00 00 00 00 F8 3F 00"},
        {"Factor", "1.5", "00 00 00 00 00 00 F8 3F 00"},
        {"Factor", "-2E1", "00 00 00 00 00 00 34 C0 00"},
        {"Factor", "", "Null"},
        {"Note", "abc", "61 00 62 00 63 00"},
        {"Note", "  ab", "20 00 20 00 61 00 62 00"},  // leading blanks kept
        {"Note", "\xC3\x96l \xE2\x82\xAC", "D6 00 6C 00 20 00 AC 20"},
        {"Note", "\xF0\x9F\x98\x80", "3D D8 00 DE"},  // a surrogate pair
        {"Note", " ", "Null"},
        {"Manual", "", "Null"},  // exactly empty clears, no dialog
        {"Symbol", "", "Null"},
        {"Name", "12", "Null"},  // no free parameter
    };
    for (const auto& c : cases) EXPECT_EQ(ToDB(c.caption, c.entered), c.stored) << c.caption << " " << core::CStr(c.entered);
}

TEST_F(ChannelValuesTest, ANumberBeyondItsTypeIsAnErrorNotAZero) {
    EXPECT_EQ(ToDB("Pressure", "3000000000"),
              "error 6: Overflow: \"3000000000\" is outside the range of a Long (-2147483648 to 2147483647); the value "
              "is unchanged");
    // One below the smallest Long. The first eight characters are compared, "error 6:", so the
    // description may change freely.
    EXPECT_EQ(ToDB("Pressure", "-2147483649").substr(0, 8), "error 6:");
    EXPECT_EQ(ToDB("Pressure", "&HFFFFFFFFF").substr(0, 8), "error 6:");
    // The largest double is about 1.8E308, so this exponent cannot be held.
    EXPECT_EQ(ToDB("Factor", "1e999").substr(0, 8), "error 6:");
}

TEST_F(ChannelValuesTest, ABadNumberKeepsTheOldValueAndAddsNoRow) {
    const std::string before = Rows();
    for (const char* msg : {"Pump1Fault", "PlantStop"}) {  // with a value row, and without one
        try {
            ch.WriteValue("Pressure", Msg(msg), "L1031", "3000000000");
            ADD_FAILURE() << msg;
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, core::err::Overflow);
        }
    }
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Shown(ch.ReadValue("Pressure", Msg("Pump1Fault"), "L1031")), "long [12]");
}

TEST_F(ChannelValuesTest, StoredValuesShowPerTypeInBothLanguages) {
    // The same stored bytes are expected in German and English form: Factor shows as 1,5 and 1.5.
    // A file parameter without a value shows "(Leer)" or "(Empty)", while a number without one
    // stays Null. The literal for the umlaut is split because the letters "fe" after \xBC would be
    // read as more hex digits.
    struct Case { const char* msg; const char* caption; const char* column; const char* de; const char* en; } cases[] = {
        {"Pump1Fault", "Pressure", "L1031", "long [12]", "long [12]"},
        {"Pump2Fault", "Pressure", "L1031", "long [-1]", "long [-1]"},
        {"Pump2Fault", "Pressure", "L1033", "Null", "Null"},
        {"Pump1Fault", "Factor", "L1033", "double [1,5]", "double [1.5]"},
        {"Pump1Fault", "Note", "L1031", "[Lager pr\xC3\xBC" "fen]", "[Lager pr\xC3\xBC" "fen]"},
        {"Pump1Fault", "NOTE", "L1033", "[Check bearing]", "[Check bearing]"},
        {"PlantStart", "Manual", "L1031", "[(Datei)]", "[(File)]"},
        {"PlantStart", "Manual", "L1033", "[(Leer)]", "[(Empty)]"},
        {"PlantStart", "Pressure", "L1031", "Null", "Null"},  // no value row
        {"PlantStart", "Note", "L1031", "Null", "Null"},
        {"Pump1Fault", "Name", "L1031", "Null", "Null"},  // no free parameter
    };
    for (long lcid : {1031L, 1033L}) {
        InitResources(static_cast<std::int32_t>(lcid));
        // The separator is set apart from the resource language, so both must be switched
        // together.
        core::Locale::SetDecimalSeparator(lcid == 1031 ? ',' : '.');
        for (const auto& c : cases)
            EXPECT_EQ(Shown(ch.ReadValue(c.caption, Msg(c.msg), c.column)), lcid == 1031 ? c.de : c.en)
                << lcid << " " << c.msg << " " << c.caption << " " << c.column;
    }
    // The separator is shared by the whole process and would otherwise carry over into later
    // tests.
    core::Locale::Reset();
}

TEST_F(ChannelValuesTest, ShownFormsOfNullShortAndUnknownValues) {
    // One parameter for each type from 0 to 4, and one of type 7 that no conversion knows.
    OpenOwn({{"Count", 0}, {"Ratio", 1}, {"Remark", 2}, {"Doc", 3}, {"Pic", 4}, {"Seven", 7}});
    // A Long needs at least four bytes and a double at least eight; shorter data counts as no
    // value. An empty text parameter shows as "" and not as Null. The unpaired surrogate D800
    // becomes the replacement character U+FFFD, in UTF-8 EF BF BD.
    struct Case { const char* caption; core::Variant stored; const char* shown; } cases[] = {
        {"Count", core::Variant::Null(), "Null"},
        {"Count", core::Bytes{0x0C, 0, 0, 0}, "long [12]"},  // four bytes read like five
        {"Count", core::Bytes{0x0C, 0, 0, 0, 0xFF, 0xFF}, "long [12]"},  // nothing past byte 3 is read
        {"Count", core::Bytes{0x0C, 0, 0}, "Null"},  // too short: no value
        {"Ratio", core::Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, "double [1.5]"},
        {"Ratio", core::Bytes{0, 0, 0, 0, 0, 0, 0xF8}, "Null"},
        {"Remark", core::Variant::Null(), "[]"},
        {"Remark", core::Bytes{0x61, 0, 0x62}, "[a]"},  // an odd last byte is no character
        {"Remark", core::Bytes{0x00, 0xD8, 0x61, 0}, "[\xEF\xBF\xBD" "a]"},  // a lone surrogate
        {"Doc", core::Variant::Null(), "[(Leer)]"},
        {"Pic", core::Bytes{1}, "[(Bild)]"},
        {"Seven", core::Bytes{1}, "Empty"},
        {"Nobody", core::Bytes{1}, "Null"},
    };
    // Ratio is expected as 1.5, so the decimal point is fixed here whatever the machine uses.
    core::Locale::SetDecimalSeparator('.');
    for (const auto& c : cases) EXPECT_EQ(Shown(ch.ConvertFromDBFieldToView(c.stored, c.caption)), c.shown) << c.caption;
    core::Locale::Reset();
    EXPECT_EQ(Render(ch.ConvertFromViewToDBField("1", "Seven", core::Variant::Null())), "Empty");
}

TEST_F(ChannelValuesTest, ARowComesWithTheFirstValueAndGoesWithTheLast) {
    const std::int32_t stop = Msg("PlantStop");
    // PlantStop has no Pressure row yet, so this write creates one with 42 = 2A hex in the German
    // column and nothing in the English one.
    ch.WriteValue("Pressure", stop, "L1031", "42");
    EXPECT_EQ(Stored("PlantStop", "Pressure", "L1031"), "2A 00 00 00 00");
    EXPECT_EQ(Stored("PlantStop", "Pressure", "L1033"), "Null");
    ch.WriteValue("Pressure", stop, "L1033", "43");
    ch.WriteValue("Pressure", stop, "L1031", "");
    EXPECT_EQ(Stored("PlantStop", "Pressure", "L1031"), "Null");  // another language still holds one
    EXPECT_EQ(Stored("PlantStop", "Pressure", "L1033"), "2B 00 00 00 00");
    // For a number a blank clears just as "" does. For file and picture parameters a blank opens
    // the dialog instead.
    ch.WriteValue("Pressure", stop, "L1033", " ");
    EXPECT_EQ(Stored("PlantStop", "Pressure", "L1033"), "none");
    // Clearing where there is nothing adds nothing.
    ch.WriteValue("Note", stop, "L1031", "");
    EXPECT_EQ(Stored("PlantStop", "Note", "L1031"), "none");
    // The only value of a row in the sample.
    ch.WriteValue("Pressure", Msg("Pump2Fault"), "L1031", "");
    EXPECT_EQ(Stored("Pump2Fault", "Pressure", "L1031"), "none");
    // A caption that is no free parameter writes nothing.
    const std::string before = Rows();
    ch.WriteValue("Name", stop, "L1031", "1");
    EXPECT_EQ(Rows(), before);
}

TEST_F(ChannelValuesTest, ALanguageWithoutAColumnIsAClearErrorAndChangesNothing) {
    const std::string before = Rows();
    try {
        ch.WriteValue("Pressure", Msg("PlantStop"), "L1036", "1");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Description, "The value table TalaMessageOutput has no column L1036 for this language");
    }
    // Reading the dialog array fails for such a language as well, rather than returning rows full
    // of Null.
    EXPECT_THROW(ch.GetMsgDialogData(Msg("Pump1Fault"), 1036), core::Error);
    EXPECT_EQ(Rows(), before);
}

TEST_F(ChannelValuesTest, AFileValueIsChosenInTheStudioFileDialog) {
    // The contents include a zero byte and 0xFF, so reading the file as text or stopping at the
    // zero would change the stored bytes.
    WriteFile("manual.pdf", core::Bytes{'%', 'P', 'D', 'F', 0, 0xFF});
    WriteFile("empty.txt", core::Bytes{});
    std::string title, filter;
    bool paused = false;
    ExpectFileDialog(File("manual.pdf"), &title, &filter);
    ch.WriteValue("Manual", Msg("PlantStop"), "L1031", " ");
    EXPECT_EQ(title, "Freier Parameter");
    EXPECT_EQ(filter, "Alle Dateien (*.*)");
    EXPECT_EQ(Stored("PlantStop", "Manual", "L1031"), "25 50 44 46 00 FF");

    // Cancelled: the value stays, also where there was none.
    ExpectFileDialog("");
    ch.WriteValue("Manual", Msg("PlantStop"), "L1031", " ");
    EXPECT_EQ(Stored("PlantStop", "Manual", "L1031"), "25 50 44 46 00 FF");
    ExpectFileDialog("");
    // Any text other than "" opens the dialog for a file parameter; the "x" itself is not stored.
    ch.WriteValue("Manual", Msg("Valve1Open"), "L1031", "x");
    EXPECT_EQ(Stored("Valve1Open", "Manual", "L1031"), "none");

    // The activation pauses while the dialog is open.
    modal.ExpectForm("FStudioFileOpen", [&](forms::Form& f) {
        paused = ActivationPaused();
        f.Hide();
    });
    ch.ConvertFromViewToDBField(" ", "Manual", core::Variant::Null());
    EXPECT_TRUE(paused);
    EXPECT_FALSE(ActivationPaused());

    // An empty file holds no value: it clears the value.
    ExpectFileDialog(File("empty.txt"));
    // PlantStart has its Manual in German alone, so clearing that one removes the row: "none", not
    // "Null".
    ch.WriteValue("Manual", Msg("PlantStart"), "L1031", " ");
    EXPECT_EQ(Stored("PlantStart", "Manual", "L1031"), "none");

    // Exactly "" clears it without a dialog.
    ch.WriteValue("Manual", Msg("PlantStop"), "L1031", "");
    EXPECT_EQ(Stored("PlantStop", "Manual", "L1031"), "none");
    EXPECT_EQ(modal.Pending(), 0u);
}

TEST_F(ChannelValuesTest, AFileThatCannotBeReadIsAnErrorAndAddsNothing) {
    // No file of that name was written, so the failure comes after the choice, when the contents
    // are read.
    ExpectFileDialog(File("missing.pdf"));
    const std::string before = Rows();
    try {
        ch.WriteValue("Manual", Msg("PlantStop"), "L1031", " ");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 53);
    }
    EXPECT_EQ(Rows(), before);
}

}  // namespace
}  // namespace pnalarm::testing
