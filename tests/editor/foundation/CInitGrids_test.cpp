/*
 * Checks that stored layout settings reach the live controls of a window and can be read back from
 * them. Open builds a window, binds its grids to the sample project and fills a CInit with
 * defaults, which change nothing until SetInitToControl pushes them to a named control.
 * GetInitFromControl goes the other way, and SaveInits and LoadInits carry the values through a
 * file to a second store and window. Settings are addressed by text paths such as
 * tdbM.Splits(1).Columns("Comment").Width, so the columns must exist before the settings are
 * applied.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "StudioFixture.h"
#include "core/Convert.h"
#include "core/Locale.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "forms/Form.h"
#include "forms/StatusBar.h"
#include "foundation/CInit.h"
#include "foundation/CInitItem.h"
#include "foundation/InitPath.h"
#include "foundation/StudioSettingsFile.h"
#include "grid/DataGrid.h"
#include "studio/project/ProjectDatabase.h"
#include "studio/project/SampleProject.h"

namespace pnalarm {
namespace {

using core::Variant;

constexpr const char* kSection = "FPNALARMDBSERVER";

// The main window's grids as the settings see them: messages, classes and value alarms, each with
// two splits over the rows of the sample project, and the status bar.
class GridWindow : public forms::Form {
public:
    GridWindow()
        : Form("frmtabGrid"),
          tdbM(Add<grid::DataGrid>("tdbM")),
          tdbK(Add<grid::DataGrid>("tdbK")),
          tdbW(Add<grid::DataGrid>("tdbW")),
          sb(Add<forms::StatusBar>("sb")) {
        // PosLeft and PosTop are registered by name, so that the settings can read and write the
        // window's position through a text path.
        AddProperty("PosLeft", [this] { return Variant(Left()); }, [this](const Variant& v) { SetLeft(core::CSng(v)); });
        AddProperty("PosTop", [this] { return Variant(Top()); }, [this](const Variant& v) { SetTop(core::CSng(v)); });
    }
    grid::DataGrid& tdbM;
    grid::DataGrid& tdbK;
    grid::DataGrid& tdbW;
    forms::StatusBar& sb;
};

// "Name 3000.19" per visible column of the split in display order; "fixed" where it cannot be sized.
std::string Shown(grid::DataGrid& g, int split) {
    // The stream prints six significant digits, so a width of 1995.024 would appear as 1995.02.
    // Where the exact value matters, the tests compare Width itself.
    std::ostringstream s;
    grid::Split& sp = g.Splits(split);
    bool first = true;
    for (int c : sp.DisplayOrder()) {
        grid::Column& col = sp.Columns(c);
        if (!col.Visible()) continue;
        // A column without a data field, such as one added by hand, is listed by its caption.
        s << (first ? "" : "|") << (col.DataField().empty() ? col.Caption() : col.DataField()) << " " << col.Width()
          << (col.AllowSizing() ? "" : " fixed");
        // Set only after a visible column, so hidden columns at the front leave no stray
        // separator.
        first = false;
    }
    return s.str();
}

std::string FontOf(const grid::DataGrid& g) {
    return g.Font()->Describe() + " charset " + std::to_string(g.Font()->Charset()) + " weight " +
           std::to_string(g.Font()->Weight());
}

class GridSettings : public testing::StudioFixture {
protected:
    void SetUp() override {
        // A decimal comma is in force for the whole test, so numbers in the saved file have to be
        // written and read with it: 4321.5 becomes 4321,5. The setting is global, hence the reset
        // in TearDown.
        core::Locale::SetDecimalSeparator(',');
        studio::CreateSampleProject(File("Plant.pns"));
        studio::OpenProjectDatabase(cnn, File("Plant.pns"));
        iniPath = StudioSettingsFile::PathBeside(File("Plant.pns"));
        window = Open(store);
    }
    void TearDown() override {
        // second is null unless a test opened it. The windows are unloaded before the connection
        // closes, because their grids show recordsets that use it.
        for (auto* w : {window.get(), second.get()})
            if (w) w->Unload();
        cnn.Close();
        core::Locale::Reset();
    }

    // A shown window whose grids show every column in both splits, 1000 twips wide, before the
    // settings come in; its store holds the defaults.
    std::shared_ptr<GridWindow> Open(CInit& s) {
        auto w = forms::New<GridWindow>();
        w->Show();
        Bind(w->tdbM, "SELECT * FROM TalaMessages WHERE ParentID = 2 ORDER BY ID");
        Bind(w->tdbK, "SELECT * FROM TalaMessageClasses ORDER BY ID");
        Bind(w->tdbW, "SELECT * FROM ALAVal ORDER BY ID");
        // The store gets a plain pointer, so the window must stay alive for as long as settings
        // are applied or read through this store.
        s.SetMotherobject(w.get());
        s.SetSettingsFile(&file);
        s.LoadDefaultInit(kSection);
        return w;
    }
    void Bind(grid::DataGrid& g, const std::string& sql) {
        auto rs = std::make_shared<data::Recordset>();
        rs->Open(sql, cnn, data::adOpenStatic, data::adLockOptimistic);
        recordsets.push_back(rs);
        // The grid has one split to begin with; this adds the second, and the loop below relies on
        // indexes 0 and 1.
        g.AddSplit(1);
        g.SetDataSource(rs);
        g.ReBind();
        for (int split = 0; split < 2; ++split)
            for (int c = 0; c < g.Columns().Count(); ++c) {
                // A uniform starting state makes the effect of the settings visible: a width other
                // than 1000 or a hidden column must come from them.
                g.Splits(split).Columns(c).SetVisible(true);
                g.Splits(split).Columns(c).SetWidth(1000);
            }
    }
    void ApplyAll(CInit& s) {
        // Me stands for the window itself, the other names for the controls added to it.
        for (const char* name : {"Me", "tdbM", "tdbK", "tdbW", "sb"}) s.SetInitToControl(name);
    }

    data::Connection cnn;
    std::vector<std::shared_ptr<data::Recordset>> recordsets;
    StudioSettingsFile file{Services()};
    std::string iniPath;
    CInit store;
    std::shared_ptr<GridWindow> window;
    CInit secondStore;
    std::shared_ptr<GridWindow> second;
};

TEST_F(GridSettings, DefaultsLayOutTheMessageAndClassGrids) {
    ApplyAll(store);
    grid::DataGrid& m = window->tdbM;
    // Only Name's Order is stored for split 0: it moves to the second place, the rest keep theirs.
    EXPECT_EQ(Shown(m, 0), "ID 1000|Name 3000.19|ParentID 1000|TextID 1000|ClassID 1000|VarEvent 1000|VarState 1000|"
                           "VarAck 1000|VarEventBitNo 1000|VarStateBitNo 1000|VarAckBitNo 1000|Priority 1000|"
                           "Parameter1 1000|Parameter2 1000|LowActive 1000|Enabled 1000|Comment 1000");
    EXPECT_EQ(Shown(m, 1), "ID 1000|ParentID 1000|Name 1000|TextID 1000|ClassID 1574.93|VarEvent 2264.88|"
                           "VarEventBitNo 374.74|Priority 780.094|Comment 2429.86");
    // LowActive is hidden in this split and therefore missing from the text above, so it is looked
    // up directly.
    grid::Column& lowActive = m.Splits(1).Columns("LowActive");
    EXPECT_EQ(lowActive.Width(), 1995.024f);
    EXPECT_FALSE(lowActive.AllowSizing());
    // It is hidden although the stored name differs in case, so column names are matched without
    // regard to case.
    EXPECT_FALSE(m.Splits(1).Columns("VarAckBitNo").Visible());  // stored as VarAckBitno
    EXPECT_EQ(Shown(window->tdbK, 1), "ID 1000|Name 1000|Acknowledge 2550|SingleQuit 1550|Save 850|Sign1 1000|"
                                      "Sign2 1000|Sign3 1000|Sign4 1000|Icon1 1000|Icon2 1000|Icon3 1000|Icon4 1000|"
                                      "Comment 3000");
    EXPECT_EQ(window->tdbK.Splits(0).Columns("Name").Width(), 3000.0f);
    for (const auto* g : {&window->tdbM, &window->tdbK, &window->tdbW})
        EXPECT_EQ(FontOf(*g), "Arial 8 charset 0 weight 400") << g->Name();
    // The value alarms have no column keys.
    EXPECT_EQ(Shown(window->tdbW, 1), "ID 1000|ParentID 1000|Name 1000|TextID 1000|VarValue 1000|LimitValue 1000|"
                                      "Comparison 1000|ClassID 1000|Enabled 1000|Comment 1000");
}

TEST_F(GridSettings, EveryDefaultKeyReachesItsMember) {
    // Each of the 126 leaves: applied when the window has its member, else one of the plain keys.
    std::vector<std::string> keys;
    // A std::function, because the lambda calls itself. It joins the names on the way down with
    // dots, so WindowState below Me becomes Me.WindowState, and collects just the items without
    // children.
    std::function<void(const CInitItems&, const std::string&)> walk = [&](const CInitItems& items,
                                                                          const std::string& prefix) {
        for (const auto& i : items) {
            const std::string key = prefix.empty() ? i->Name : prefix + "." + i->Name;
            if (i->itms.Count() == 0) keys.push_back(key);
            else walk(i->itms, key);
        }
    };
    walk(store.Items(), "");
    ASSERT_EQ(keys.size(), 126u);
    store.WriteAValueToCInits("Me.WindowState", 0.0);  // a maximised window reports its maximised size
    ApplyAll(store);
    std::string notReached;
    for (const auto& key : keys) {
        // Must be read before GetInitFromControl, which replaces the stored value with the one the
        // control reports.
        const Variant before = store.ReadAValueFromCInits(key, Variant());
        // A key that names no member of the window fails here and is collected instead of ending
        // the test.
        if (!core::Try([&] { store.GetInitFromControl(key); })) {
            notReached += key + " ";
            continue;
        }
        const Variant live = store.ReadAValueFromCInits(key, Variant());
        // Texts must match exactly. Numbers get a tolerance, since widths pass through single
        // precision on their way to the control and back.
        if (before.IsString()) EXPECT_EQ(core::CStr(live), before.StringRef()) << key;
        else EXPECT_NEAR(core::CDbl(live), core::CDbl(before), 0.001) << key;
    }
    // These six keys have no member in the window, which leaves 120 of the 126 that were compared
    // above. The text also fixes their order and the trailing space.
    EXPECT_EQ(notReached, "TDBMColOrders TDBKColOrders CurrentLCID SaveOnExit RequestOnDelete LoadOnForeGround ");
}

TEST_F(GridSettings, LayoutChangedByThePersonComesBackInTheNextWindow) {
    ApplyAll(store);
    window->tdbM.Splits(1).Columns("Comment").SetWidth(4321.5f);
    window->tdbM.Splits(1).Columns("Priority").SetVisible(false);
    window->tdbK.Splits(0).Columns("Name").SetWidth(2500);
    window->tdbW.Font()->SetSize(11);
    // The changes so far exist only in the controls; they have to be fetched into the store before
    // it is saved.
    for (const char* name : {"tdbM", "tdbK", "tdbW", "Me"}) store.GetInitFromControl(name);
    store.SaveInits(iniPath);
    const std::string saved = Read("PNEditors.ini");
    EXPECT_NE(saved.find("tdbM.Splits(1).Columns(\"Comment\").Width=4321,5\r\n"), std::string::npos);
    EXPECT_NE(saved.find("tdbM.Splits(1).Columns(\"Priority\").Visible=False\r\n"), std::string::npos);
    EXPECT_NE(saved.find("tdbW.Font.Size=11\r\n"), std::string::npos);

    second = Open(secondStore);
    // Open has already put the defaults into this store, so the file is loaded afterwards and its
    // values replace them.
    secondStore.LoadInits(iniPath);
    ApplyAll(secondStore);
    // Priority is gone because it was saved as hidden, and Comment has the changed width; the
    // other columns look as the defaults leave them.
    EXPECT_EQ(Shown(second->tdbM, 1), "ID 1000|ParentID 1000|Name 1000|TextID 1000|ClassID 1574.93|VarEvent 2264.88|"
                                      "VarEventBitNo 374.74|Comment 4321.5");
    EXPECT_EQ(second->tdbK.Splits(0).Columns("Name").Width(), 2500.0f);
    EXPECT_EQ(FontOf(second->tdbW), "Arial 11 charset 0 weight 400");
}

TEST_F(GridSettings, ColumnNamesWithDotsAndQuotesChangeOnlyTheirOwnColumn) {
    grid::DataGrid& m = window->tdbM;
    // Pasted into a path without quoting, the second caption would read as two Columns calls and
    // end at the column Name. QuoteInitName has to keep it a single name.
    for (const char* caption : {"a.b", "x\").Columns(\"Name"}) {
        grid::Column& c = m.Columns().Add(m.Columns().Count());
        c.SetCaption(caption);
        m.Splits(1).Columns(caption).SetVisible(true);
    }
    const std::string dotted = "tdbM.Splits(1).Columns(" + QuoteInitName("a.b") + ")";
    const std::string quoted = "tdbM.Splits(1).Columns(" + QuoteInitName("x\").Columns(\"Name") + ")";
    store.WriteAValueToCInits(dotted + ".Width", 1234.0);
    store.WriteAValueToCInits(quoted + ".Width", 777.0);
    // No column has this name. Applying the settings must pass over the key and still reach the
    // real columns.
    store.WriteAValueToCInits("tdbM.Splits(1).Columns(" + QuoteInitName("gone") + ").Width", 55.0);
    store.SetInitToControl("tdbM");
    EXPECT_EQ(m.Splits(1).Columns("a.b").Width(), 1234.0f);
    EXPECT_EQ(m.Splits(1).Columns("x\").Columns(\"Name").Width(), 777.0f);
    // Name keeps its starting width, so the 777 went to the column whose caption merely contains
    // that name.
    EXPECT_EQ(m.Splits(1).Columns("Name").Width(), 1000.0f);
    // Their keys survive the file and come back to the same columns.
    m.Splits(1).Columns("a.b").SetWidth(999);
    store.GetInitFromControl("tdbM");
    store.SaveInits(iniPath);
    second = Open(secondStore);
    for (const char* caption : {"a.b", "x\").Columns(\"Name"}) {
        // These columns do not come from the recordset, so the second window needs them added
        // before the settings can find them.
        grid::Column& c = second->tdbM.Columns().Add(second->tdbM.Columns().Count());
        c.SetCaption(caption);
    }
    // The value 1 is a marker: the 999 and 777 expected below can then come only from the file.
    secondStore.WriteAValueToCInits(dotted + ".Width", 1.0);
    secondStore.WriteAValueToCInits(quoted + ".Width", 1.0);
    secondStore.LoadInits(iniPath);
    secondStore.SetInitToControl("tdbM");
    EXPECT_EQ(second->tdbM.Splits(1).Columns("a.b").Width(), 999.0f);
    EXPECT_EQ(second->tdbM.Splits(1).Columns("x\").Columns(\"Name").Width(), 777.0f);
}

}  // namespace
}  // namespace pnalarm
