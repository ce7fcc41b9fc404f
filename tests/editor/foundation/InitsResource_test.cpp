/*
 * Checks the default settings text that LoadInitsResource returns for a named section, first as
 * raw bytes and then as the tree that CInit builds from it. Leaves flattens that tree depth-first
 * into key=value strings, so a position in the list stands for a position in the tree. The value
 * test goes the other way and looks up single settings by their dotted key.
 */
#include "foundation/InitsResource.h"

#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/Locale.h"
#include "foundation/CInit.h"
#include "foundation/CInitItem.h"

namespace pnalarm {
namespace {

using core::Variant;

// Joins the names on the way down with dots, so Width inside Columns("Name") inside Splits(0) of
// tdbK becomes tdbK.Splits(0).Columns("Name").Width. An item without children counts as a leaf, so
// an empty group would be listed as well. Debug() puts the type before the value, which makes a
// changed type fail like a changed value.
void Leaves(const CInitItems& items, const std::string& prefix, std::vector<std::string>& out) {
    for (const auto& i : items) {
        std::string key = prefix.empty() ? i->Name : prefix + "." + i->Name;
        if (i->itms.Count() == 0) out.push_back(key + "=" + i->val.Debug());
        else Leaves(i->itms, key, out);
    }
}

TEST(DefaultSettingsText, IsAsciiWithCrLfLinesAndATrailingNul) {
    const std::string text = LoadInitsResource("FPNALARMDBSERVER");
    for (unsigned char c : text) EXPECT_LT(c, 128);
    // Must end the test: with fewer than three bytes, size() - 3 would wrap around and substr
    // would throw.
    ASSERT_GE(text.size(), 3u);
    // The explicit length of 3 keeps the NUL in the expected string; built from the plain literal
    // it would stop at the line feed.
    EXPECT_EQ(text.substr(text.size() - 3), std::string("\r\n\0", 3));
    EXPECT_EQ(text.find("\n\r\n\r\n"), std::string::npos);  // one blank line between groups
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            EXPECT_EQ(text[i - 1], '\r') << "at " << i;
        }
}

TEST(DefaultSettingsText, UnknownNameIsAResourceError) {
    try {
        LoadInitsResource("FPNOTHER");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 326);
        EXPECT_NE(e.Description.find("FPNOTHER"), std::string::npos);
    }
}

TEST(DefaultSettingsText, LoadsAs126LeavesInFileOrder) {
    CInit s;
    s.LoadDefaultInit("FPNALARMDBSERVER");
    EXPECT_EQ(s.Section(), "FPNALARMDBSERVER");
    std::vector<std::string> leaves;
    Leaves(s.Items(), "", leaves);
    // The fixed indexes below go up to 125, so a shorter list has to end the test here.
    ASSERT_EQ(leaves.size(), 126u);
    EXPECT_EQ(leaves[0], "Me.WindowState=Double:2");
    EXPECT_EQ(leaves[5], "Me.Font.Name=String:Arial");
    EXPECT_EQ(leaves[12], "tdbM.Font.Name=String:Arial");
    EXPECT_EQ(leaves[62], "TDBMColOrders=String:,12,13,10,3,14,23");
    EXPECT_EQ(leaves[121], "CurrentLCID=Double:1031");
    EXPECT_EQ(leaves[125], "sb.Visible=Boolean:True");
    EXPECT_EQ(leaves[113], "TDBKColOrders=String:,2,3,5,22,18,0,1,4,6,7,8,9,10,11,12,13,14,15,16,17,21,19,20");
    EXPECT_EQ(leaves[63], "tdbK.Font.Name=String:Arial");
    EXPECT_EQ(leaves[70], "tdbK.Splits(0).Columns(\"Name\").Width=Double:3000");
}

TEST(DefaultSettingsText, ValuesAsWritten) {
    CInit s;
    s.LoadDefaultInit("FPNALARMDBSERVER");
    struct Case { const char* key; Variant value; } cases[] = {
        {"Me.Font.Size", 8.25},
        {"tdbK.Font.Name", "Arial"},
        {"tdbW.Font.Size", 8.0},
        {"tdbW.Font.Italic", false},
        {"tdbM.Splits(0).Columns(\"Name\").Width", 3000.189},
        {"tdbM.Splits(0).Columns(\"Name\").Order", 1.0},
        {"tdbM.Splits(1).Columns(\"Priority\").Width", 780.0945},
        {"tdbM.Splits(1).Columns(\"VarEventBitNo\").Width", 374.7402},
        {"tdbM.Splits(1).Columns(\"VarAckBitno\").Visible", false},
        {"tdbM.Splits(1).Columns(\"Comment\").Width", 2429.858},
        {"tdbK.Splits(1).Columns(\"Acknowledge\").Width", 2550.0},
        {"tdbK.Splits(1).Columns(\"BackColor4\").AllowSizing", false},
        {"tdbK.Splits(1).Columns(\"SingleQuit\").Width", 1550.0},
        {"TDBKColOrders", ",2,3,5,22,18,0,1,4,6,7,8,9,10,11,12,13,14,15,16,17,21,19,20"},
        {"SaveOnExit", true},
        {"RequestOnDelete", true},
        {"LoadOnForeGround", true},
    };
    // None of the expected values equals "missing", so a key answered with that second argument
    // fails and is named in the message.
    for (const auto& c : cases) EXPECT_EQ(s.ReadAValueFromCInits(c.key, "missing"), c.value) << c.key;
    // Key spellings stay as written, the lookup ignores case.
    const auto& split1 = s.Items().ItemByKey("tdbM")->itms.ItemByKey("Splits(1)")->itms;
    EXPECT_NE(split1.ItemByKey("Columns(\"VarAckBitno\")"), nullptr);
    EXPECT_EQ(split1.ItemByKey("Columns(\"VarAckBitNo\")")->Name, "Columns(\"VarAckBitno\")");
}

}  // namespace
}  // namespace pnalarm
