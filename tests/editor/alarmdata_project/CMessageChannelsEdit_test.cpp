/*
 * Tests how the column of a free parameter is edited and deleted from the message grid. Both
 * actions have to keep several places in step: the definition row in the database, the stored
 * values, the column settings in the CInit object, the grid column and the lookup that ch answers
 * from. Dialogs and message boxes run from scripts queued in modal before the call that opens
 * them. The tests look at these places after success, cancel, refusal and a failed delete.
 */
#include <gtest/gtest.h>

#include "ValuesFixture.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "dialogs/FChannel.h"
#include "forms/ComboBox.h"
#include "forms/UserInput.h"
#include "foundation/CInit.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"

namespace pnalarm::testing {
namespace {

using forms::UserInput;

// The sample's free parameters on the message grid of a window, with their settings defaults.
class ChannelEditTest : public ValuesFixture {
protected:
    // ch comes from the base fixture. It puts its columns into the grid and their default settings
    // into inits, so each test starts with the two in agreement.
    ChannelEditTest() : frm(forms::New<FGrid>()) {
        ch.AddToGrid(frm->tdbM);
        ch.AddToCInit(inits);
    }
    // The three settings of a column as "Width/AllowSizing/Visible", "-" for a missing key.
    std::string Keys(const std::string& name) {
        std::string out;
        for (const char* ending : {"Width", "AllowSizing", "Visible"}) {
            // Default settings read as 3000/True/True, removed ones as -/-/-.
            std::string key = CMessageChannels::ColumnKey(name, ending);
            out += (out.empty() ? "" : "/") +
                   (inits.ParamExist(key) ? core::CStr(inits.ReadAValueFromCInits(key, 0)) : std::string("-"));
        }
        return out;
    }
    // Asks the database rather than ch, so it shows what was really stored; the form is name,
    // colon, type number, as in Pressure:0.
    std::string Definition(std::int32_t id) {
        auto rs = cnn.Execute("SELECT Description, DataType FROM TalaMessageChannels WHERE ID = ?", {core::Variant(id)});
        if (rs->EOF()) return "none";
        return core::CStr(rs->Fields("Description").Value()) + ":" + core::CStr(rs->Fields("DataType").Value());
    }
    // Runs EditCol for caption; script acts on the dialog.
    void Edit(const std::string& caption, std::function<void(FChannel&)> script) {
        // Queued first, because the dialog opens and closes inside EditCol. An empty queue
        // afterwards proves that the dialog did open.
        modal.ExpectForm("FChannel", [script](forms::Form& f) { script(dynamic_cast<FChannel&>(f)); });
        ch.EditCol(frm->tdbM, inits, caption);
        EXPECT_EQ(modal.Pending(), 0u);
    }

    std::shared_ptr<FGrid> frm;
    CInit inits;
};

TEST_F(ChannelEditTest, FillDataTypeComboAppendsTheFiveTypesAndSelectsTheGivenOne) {
    // Square brackets mark the selected entry. Types outside 0 to 4, here 7 and -1, fall back to
    // the first one.
    struct Case { long type; const char* de; const char* en; } cases[] = {
        {0, "[Long]|Double|Text|Datei|Bild", "[Long]|Double|Text|File|Picture"},
        {3, "Long|Double|Text|[Datei]|Bild", "Long|Double|Text|[File]|Picture"},
        {4, "Long|Double|Text|Datei|[Bild]", "Long|Double|Text|File|[Picture]"},
        {7, "[Long]|Double|Text|Datei|Bild", "[Long]|Double|Text|File|Picture"},
        {-1, "[Long]|Double|Text|Datei|Bild", "[Long]|Double|Text|File|Picture"},
    };
    for (long lcid : {1031L, 1033L}) {
        InitResources(static_cast<std::int32_t>(lcid));
        for (const auto& c : cases) {
            // Adding one to the type keeps the control names distinct and free of a minus sign:
            // type -1 under 1031 gives cmb10310.
            forms::ComboBox& cmb = frm->Add<forms::ComboBox>("cmb" + std::to_string(lcid) + std::to_string(c.type + 1));
            CMessageChannels::FillDataTypeCombo(cmb, c.type);
            EXPECT_EQ(cmb.Describe(), lcid == 1031 ? c.de : c.en) << c.type;
            // The item data carries the type number, which stays the same in either language.
            for (int i = 0; i < 5; ++i) EXPECT_EQ(cmb.ItemData(i), i);
        }
    }
    // The box is not emptied first: the selection lands among the new entries.
    forms::ComboBox& cmb = frm->Add<forms::ComboBox>("cmbTwice");
    cmb.AddItem("old");
    CMessageChannels::FillDataTypeCombo(cmb, 9);
    EXPECT_EQ(cmb.Describe(), "old|[Long]|Double|Text|File|Picture");
}

TEST_F(ChannelEditTest, RenamingMovesTheSettingsTheCaptionAndTheLookup) {
    const std::int32_t id = Channel("Pressure");
    // A width other than the default shows below that a rename does not carry it over: the new
    // name starts with 3000.
    inits.WriteAValueToCInits(CMessageChannels::ColumnKey("Pressure", "Width"), 4500);
    bool paused = false;
    Edit("pressure", [&](FChannel& dlg) {
        // Read inside the script because the pause is over once EditCol has returned.
        paused = ActivationPaused();
        EXPECT_EQ(dlg.Owner(), frm.get());
        EXPECT_EQ(dlg.txtName.Text(), "Pressure");
        EXPECT_EQ(dlg.orgName, "Pressure");
        EXPECT_EQ(dlg.cmbDataType.Describe(), "[Long]|Double|Text|Datei|Bild");
        EXPECT_FALSE(dlg.cmbDataType.Enabled());  // Pressure has values: its type stays
        const core::Array& used = dlg.UsedNames.ArrayRef();
        EXPECT_EQ(used.LBound(), 0);
        EXPECT_EQ(used.UBound(), 14);  // seven columns, captions and data fields, one empty at the end
        // Caption and data field alternate, so index 4 is the third column's caption, Pressure,
        // and index 5 its data field, empty because the column is unbound. Seven columns fill 0 to
        // 13.
        EXPECT_EQ(core::CStr(used.At(0)) + "," + core::CStr(used.At(1)) + "," + core::CStr(used.At(4)) + "," +
                      core::CStr(used.At(5)) + "," + core::CStr(used.At(14)),
                  "Name,Name,Pressure,,");
        dlg.txtName.SetText("");
        UserInput::Type(dlg.txtName, "Druck");
        UserInput::Click(dlg.cmdOk);
    });
    EXPECT_TRUE(paused);
    EXPECT_FALSE(ActivationPaused());
    EXPECT_EQ(Definition(id), "Druck:0");
    EXPECT_EQ(Keys("Pressure"), "-/-/-");
    EXPECT_EQ(Keys("Druck"), "3000/True/True");
    EXPECT_EQ(frm->Columns(), "Name/Name Comment/Comment Druck/ Factor/ Note/ Manual/ Symbol/");
    EXPECT_FALSE(ch.IsChannelCol("Pressure"));
    EXPECT_TRUE(ch.IsChannelCol("druck"));
    EXPECT_EQ(ch.ColDataType("Druck"), 0);
    // The definition row keeps its ID, and the value 12 stored before is found under the new name.
    EXPECT_EQ(ch.ReadValue("Druck", Msg("Pump1Fault"), "L1031"), core::Variant(12));  // the values stay
}

TEST_F(ChannelEditTest, ATypeWithoutValuesCanChange) {
    const std::int32_t id = Channel("Symbol");
    Edit("Symbol", [&](FChannel& dlg) {
        EXPECT_TRUE(dlg.cmbDataType.Enabled());
        EXPECT_EQ(dlg.cmbDataType.Describe(), "Long|Double|Text|Datei|[Bild]");
        UserInput::Choose(dlg.cmbDataType, 2);
        UserInput::Click(dlg.cmdOk);
    });
    EXPECT_EQ(Definition(id), "Symbol:2");
    // The lookup in ch has to change along with the row, or it would go on reporting the old type.
    EXPECT_EQ(ch.ColDataType("Symbol"), 2);
}

TEST_F(ChannelEditTest, CancelChangesNothingAndAnUnchangedOkStillResetsTheSettings) {
    // Both settings differ from their defaults, so a reset after Cancel would be visible.
    inits.WriteAValueToCInits(CMessageChannels::ColumnKey("Note", "Width"), 4500);
    inits.WriteAValueToCInits(CMessageChannels::ColumnKey("Note", "Visible"), false);
    const std::string columns = frm->Columns();
    Edit("Note", [](FChannel& dlg) {
        dlg.txtName.SetText("Other");
        UserInput::Click(dlg.cmdCancel);
    });
    EXPECT_EQ(Definition(Channel("Note")), "Note:2");
    EXPECT_EQ(Keys("Note"), "4500/True/False");
    EXPECT_EQ(frm->Columns(), columns);

    Edit("Note", [](FChannel& dlg) { UserInput::Click(dlg.cmdOk); });
    EXPECT_EQ(Definition(Channel("Note")), "Note:2");
    EXPECT_EQ(Keys("Note"), "3000/True/True");
    EXPECT_EQ(frm->Columns(), columns);
    EXPECT_TRUE(ch.IsChannelCol("Note"));
}

TEST_F(ChannelEditTest, ACaptionThatIsNoFreeParameterOpensNoDialog) {
    ch.EditCol(frm->tdbM, inits, "Name");
    ch.EditCol(frm->tdbM, inits, "");
    EXPECT_EQ(modal.Log().size(), 0u);
    EXPECT_EQ(Definition(Channel("Pressure")), "Pressure:0");
}

TEST_F(ChannelEditTest, ARenameOntoAnotherFreeParametersNameIsRefused) {
    // The dialog refuses it (letter case ignored); it stays open until cancelled.
    Edit("Note", [&](FChannel& dlg) {
        dlg.txtName.SetText("factor");
        // The box appears during the click below, so its answer has to be queued first.
        modal.ExpectBox(forms::vbOK);
        UserInput::Click(dlg.cmdOk);
        EXPECT_EQ(modal.Boxes().back().prompt, GetResourceText(284));
        UserInput::Click(dlg.cmdCancel);
    });
    EXPECT_EQ(Definition(Channel("Note")), "Note:2");
    EXPECT_EQ(ch.ColDataType("Factor"), 1);
}

TEST_F(ChannelEditTest, DeleteAnsweredNoChangesNothing) {
    const std::string before = Rows();
    modal.ExpectBox([](const forms::MessageBoxRequest& box) {
        EXPECT_EQ(box.prompt, "Wollen Sie den selektierten freien Parameter wirklich l\xC3\xB6schen?");
        // No is the default button, so a hasty Enter deletes nothing.
        EXPECT_EQ(box.buttons, forms::vbYesNo | forms::vbDefaultButton2);
        EXPECT_TRUE(ActivationPaused());
        return forms::vbNo;
    });
    ch.DeleteCol(frm->tdbM, inits, "Pressure");
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Keys("Pressure"), "3000/True/True");
    EXPECT_TRUE(ch.IsChannelCol("Pressure"));
    EXPECT_EQ(Definition(Channel("Pressure")), "Pressure:0");
}

TEST_F(ChannelEditTest, DeleteAnsweredYesRemovesTheDefinitionItsValuesSettingsAndColumn) {
    const std::int32_t id = Channel("Pressure");
    modal.ExpectBox(forms::vbYes);
    ch.DeleteCol(frm->tdbM, inits, "PRESSURE");
    EXPECT_EQ(Definition(id), "none");
    // Pump1Fault keeps its values for the other parameters; only those of Pressure are gone.
    EXPECT_EQ(Rows(),
              "PlantStart/Manual=50 44 46 31|Null\n"
              "Pump1Fault/Factor=00 00 00 00 00 00 F8 3F 00|00 00 00 00 00 00 F8 3F 00\n"
              "Pump1Fault/Note=4C 00 61 00 67 00 65 00 72 00 20 00 70 00 72 00 FC 00 66 00 65 00 6E 00|43 00 68 00 65 "
              "00 63 00 6B 00 20 00 62 00 65 00 61 00 72 00 69 00 6E 00 67 00\n");
    EXPECT_EQ(Keys("Pressure"), "-/-/-");
    EXPECT_EQ(Keys("Factor"), "3000/True/True");
    EXPECT_EQ(frm->Columns(), "Name/Name Comment/Comment Factor/ Note/ Manual/ Symbol/");
    EXPECT_FALSE(ch.IsChannelCol("Pressure"));
    // Four free parameters are left, Factor, Note, Manual and Symbol, counted from zero.
    EXPECT_EQ(ch.GetMsgDialogData(Msg("Pump1Fault"), 1031).ArrayRef().UBound(1), 3);
}

TEST_F(ChannelEditTest, ADeleteWhoseValuesCannotGoKeepsTheDefinitionToo) {
    const std::int32_t id = Channel("Factor");
    // The recordset on the values is closed and its table then renamed away, so that deleting the
    // values fails after the answer Yes.
    ch.CloseOutputRecordset();
    cnn.Execute("ALTER TABLE TalaMessageOutput RENAME TO Elsewhere");
    modal.ExpectBox(forms::vbYes);
    EXPECT_THROW(ch.DeleteCol(frm->tdbM, inits, "Factor"), core::Error);
    // Level 0 shows that the failed delete left no transaction open. The definition, settings,
    // column and lookup must survive together, or the parameter would be half removed.
    EXPECT_EQ(cnn.TransactionLevel(), 0);
    EXPECT_EQ(Definition(id), "Factor:1");
    EXPECT_EQ(Keys("Factor"), "3000/True/True");
    EXPECT_TRUE(ch.IsChannelCol("Factor"));
    EXPECT_EQ(ch.ColDataType("Factor"), 1);
    EXPECT_EQ(frm->Columns(), "Name/Name Comment/Comment Pressure/ Factor/ Note/ Manual/ Symbol/");
}

TEST_F(ChannelEditTest, OnlyTheUnboundColumnOfTheFreeParameterIsRenamedOrRemoved) {
    // A second column with the same caption, but with a data field, which makes it a bound one. It
    // stands at the front, so matching by caption alone would hit it first; the edit and the
    // delete must pick the column whose data field is empty.
    grid::Column& bound = frm->tdbM.Splits(1).Columns().Add(0);
    bound.SetDataField("Note");
    bound.SetCaption("Note");
    Edit("Note", [](FChannel& dlg) {
        dlg.txtName.SetText("Remark");
        UserInput::Click(dlg.cmdOk);
    });
    EXPECT_EQ(frm->Columns(), "Note/Note Name/Name Comment/Comment Pressure/ Factor/ Remark/ Manual/ Symbol/");
    modal.ExpectBox(forms::vbYes);
    ch.DeleteCol(frm->tdbM, inits, "Remark");
    EXPECT_EQ(frm->Columns(), "Note/Note Name/Name Comment/Comment Pressure/ Factor/ Manual/ Symbol/");
}

}  // namespace
}  // namespace pnalarm::testing
