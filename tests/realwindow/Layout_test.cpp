// Every window of the editor in both languages of the user interface: nothing lies outside its
// container, over another control or is cut off. Each window and page is saved as a picture.
#include <QDir>
#include <QTest>
#include <map>

#include "LayoutCheck.h"
#include "RealStudio.h"
#include "forms/TabbedDialog.h"
#include "grid/DataGrid.h"
#include "qt/FormPeer.h"

namespace {

// Controls that lie over each other by design.
const std::map<std::string, std::vector<AllowedOverlap>>& Overlaps() {
    static const std::map<std::string, std::vector<AllowedOverlap>> table = {
        // The three grids are stacked in one area, each splitter bar lies on its grid, the language box
        // sits at the right end of the toolbar.
        {"frmtabGrid", {{"tdb*", "tdb*"}, {"pct*", "tdb*"}, {"pct*", "pct*"}, {"cmbLanguage", "tbrfunc"}}},
        // The preview cells lie on the rows of the list view; each reaches into its right neighbour.
        {"FClass", {{"txtTime*", "lvw"}, {"txtText*", "lvw"}, {"txtState*", "lvw"}, {"txtTime*", "txtText*"},
                    {"txtText*", "txtState*"}}},
    };
    return table;
}

class Layout : public RealStudio, public ::testing::WithParamInterface<long> {
protected:
    void SetUp() override {
        RealStudio::SetUp();
        language = GetParam();
        folder = std::string(PN_SCREENSHOTS) + "/" + std::to_string(language);
        QDir().mkpath(QString::fromStdString(folder));
    }
    // Checks the window of the form as it is now and saves its picture.
    void Inspect(const std::string& form, const std::string& page = {}) {
        forms::Form* f = FormNamed(form);
        ASSERT_NE(f, nullptr) << form;
        qtpeer::FormPeer* peer = runtime->PeerOf(*f);
        ASSERT_NE(peer, nullptr);
        Settle();
        auto it = Overlaps().find(form);
        const auto problems = CheckLayout(*peer, it == Overlaps().end() ? std::vector<AllowedOverlap>{} : it->second);
        std::string all;
        for (const auto& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << form << (page.empty() ? "" : " page " + page) << " in " << language << ":" << all;
        QWidget* shot = peer->Embedded() ? static_cast<QWidget*>(window.get()) : peer->Window();
        const std::string file = folder + "/" + form + (page.empty() ? "" : "-" + page) + ".png";
        EXPECT_TRUE(shot->grab().save(QString::fromStdString(file))) << file;
        shown.push_back(form + (page.empty() ? "" : "-" + page));
    }
    // Every page of the form's tab control, first to last, then back to the first.
    void InspectPages(const std::string& form, const std::string& tabs,
                      const std::function<void(int)>& onPage = {}) {
        auto* t = dynamic_cast<forms::TabbedDialog*>(FormNamed(form)->FindControl(tabs));
        ASSERT_NE(t, nullptr) << form << "." << tabs;
        for (int p = 0; p < t->Tabs(); ++p) {
            ClickTab(form, tabs, p);
            Inspect(form, std::to_string(p));
            if (onPage) onPage(p);
        }
        ClickTab(form, tabs, 0);
    }
    // A chooser opened from a dialog: inspected, then cancelled.
    void InspectChooser(const std::string& form, QWidget* opener) {
        When(form, [this, form](QWidget*) {
            Inspect(form);
            CancelDialog(form);
        });
        Click(opener);
        WaitSteps();
    }
    std::string folder;
    std::vector<std::string> shown;
};

}  // namespace

TEST_P(Layout, EveryWindowAndPageFitsItsControlsAndTexts) {
    ShowIconColumnInSettings();
    Start();
    OpenEditor();
    Inspect("frmtabGrid");
    ClickNode("ALAK");
    Inspect("frmtabGrid", "classes");

    OpenGroupDialog([this](QWidget*) {
        InspectPages("FGroup", "tabGroup");
        InspectChooser("FStudioIndexText", Widget("FGroup", "cmdEditText"));
        CancelDialog("FGroup");
    });
    OpenMessageDialog([this](QWidget*) {
        InspectPages("FMessage", "tabMessage", [this](int page) {
            if (page == 0) InspectChooser("FStudioVariableChooser", Widget("FMessage", "cmdBrowse", 0));
            if (page == 2) {
                // The picture chooser of the free parameter Symbol: its value cell, then Space.
                auto& grid = static_cast<grid::DataGrid&>(FormNamed("FMessage")->GetControl("tdb"));
                long row = 0;
                for (long r = 0; r < grid.RowCount(); ++r)
                    if (grid.CellText(grid.RowBookmark(r), 0) == "Symbol") row = r;
                When("FChannelPicture", [this](QWidget*) {
                    Inspect("FChannelPicture");
                    CancelDialog("FChannelPicture");
                });
                QWidget* g = Widget("FMessage", "tdb");
                Click(g, CellPoint("FMessage", "tdb", -1, row, 1));
                Key(g, Qt::Key_Space);
                WaitSteps();
            }
        });
        InspectChooser("FStudioIndexText", Widget("FMessage", "cmdBrowseText"));
        CancelDialog("FMessage");
    });
    OpenClassDialog([this](QWidget*) {
        InspectPages("FClass", "tabClass", [this](int page) {
            if (page == 1) InspectChooser("FStudioFileOpen", Widget("FClass", "cmdBrowseIcon", 0));
        });
        CancelDialog("FClass");
    });
    When("FIcon", [this](QWidget*) {
        Inspect("FIcon");
        CancelDialog("FIcon");
    });
    ChooseInClassCell(language == 1031 ? "Symbol 'gekommen'" : "Icon 'appeared'");
    WaitSteps();
    window->resize(1024, 700);
    Settle();
    OpenChannelDialog("Pressure", [this](QWidget*) {
        InspectPages("FChannel", "tabGroup");
        CancelDialog("FChannel");
    });
    OpenExtra(4, "FConfigEditor", [this](QWidget*) {
        InspectPages("FConfigEditor", "tabConfig");
        CancelDialog("FConfigEditor");
    });
    OpenExtra(5, "FStudioConfiguration", [this](QWidget*) {
        Inspect("FStudioConfiguration");
        CancelDialog("FStudioConfiguration");
    });
    OpenExtra(6, "FStudioProjectReport", [this](QWidget*) {
        Inspect("FStudioProjectReport");
        CancelDialog("FStudioProjectReport");
    });
    std::string list;
    for (const auto& s : shown) list += s + " ";
    std::printf("windows and pages checked in %ld: %s\n", language, list.c_str());
}

INSTANTIATE_TEST_SUITE_P(Languages, Layout, ::testing::Values(1031L, 1033L),
                         [](const auto& info) { return info.param == 1031 ? "German" : "English"; });
