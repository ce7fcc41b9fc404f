// The main window's menu states: which commands the selected studio-tree node allows, and the
// items re-evaluated each time their menu opens.
#include "alarmdata/CMessageChannels.h"
#include "alarmdata/MSurfingTree.h"
#include "forms/Menu.h"
#include "forms/StatusBar.h"
#include "foundation/CDBLanguages.h"
#include "foundation/MAuthorization.h"
#include "grid/DataGrid.h"
#include "shell/frmtabGrid.h"

namespace pnalarm {

void frmtabGrid::SubscribeMenuOpeners() {
    mnuMeldungen.Click.Subscribe([this] { mnuMeldungen_Click(); });
    mnuMeldeklassen.Click.Subscribe([this] { mnuMeldeklassen_Click(); });
    mnuExtras.Click.Subscribe([this] { mnuExtras_Click(); });
}

bool frmtabGrid::MenuItemEnabled(const std::string& arrayName, int index) const {
    return MenuItem(arrayName, index).Enabled();
}

void frmtabGrid::MenuSwitcher(const std::string& ndkey, bool PopUp) {
    const std::string prefix = KeyPrefix(ndkey);
    const bool G = prefix == kPrefixGroup;
    const bool N = G && KeyToID(ndkey) != 0;
    const bool K = prefix == kKeyClassRoot;

    mnuAlarmgruppen.SetEnabled(G);
    MenuItem("mnuAlarmgruppe", 0).SetEnabled(G);
    for (int i : {1, 2, 4}) MenuItem("mnuAlarmgruppe", i).SetEnabled(N);
    MenuItem("mnuAlarmgruppe", 3).SetEnabled(G && m_Copied);
    for (int i : {5, 6}) MenuItem("mnuAlarmgruppe", i).SetVisible(PopUp);

    mnuMeldungen.SetEnabled(N);
    for (int i = 0; i <= 4; ++i) MenuItem("mnuMeldung", i).SetEnabled(N);

    mnuMeldeklassen.SetEnabled(K);
    for (int i = 0; i <= 2; ++i) MenuItem("mnuMeldeklasse", i).SetEnabled(K);

    mnuWertAlarme.SetEnabled(false);
}

void frmtabGrid::mnuMeldungen_Click() {
    // One column selected: edit and delete act on it when it is a free parameter.
    const bool channelColumn = tdbM.SelStartCol() == tdbM.SelEndCol() && !SelectedChannelCaption().empty();
    MenuItem("mnuChannel", 0).SetEnabled(true);
    MenuItem("mnuChannel", 1).SetEnabled(channelColumn);
    MenuItem("mnuChannel", 2).SetEnabled(channelColumn);
}

void frmtabGrid::mnuMeldeklassen_Click() {
    if (!mnuMeldeklassen.Enabled()) return;
    MenuItem("mnuMeldeklasse", 2).SetEnabled(tdbK.SelBookmarks().Count() == 1);
}

void frmtabGrid::mnuExtras_Click() {
    // The statistics are shown in the status bar.
    MenuItem("mnuExtra", 0).SetEnabled(sb.Visible());
}

void frmtabGrid::LockMessageTableFromAuthorization() {
    if (MayEdit()) return;
    for (const grid::ColumnPtr& col : tdbM.Columns().Items()) col->SetLocked(true);
    if (!MayEditTexts() || !dblangs) return;
    // The index texts are the language columns, bound to the text fields of the message view.
    for (long i = 1; i <= dblangs->Count(); ++i) {
        const std::string& field = dblangs->Item(core::Variant(i)).DBColName;
        for (const grid::ColumnPtr& col : tdbM.Columns().Items())
            if (core::TextEqual(col->DataField(), field)) col->SetLocked(false);
    }
}

void frmtabGrid::LockClassTableFromAuthorization() {
    if (MayEdit()) return;
    const auto& cols = tdbK.Columns().Items();
    for (const grid::ColumnPtr& col : cols) col->SetLocked(true);
    if (!MayEditTexts()) return;
    // The sign text columns.
    for (int i = 16; i < 20 && i < static_cast<int>(cols.size()); ++i) cols[i]->SetLocked(false);
}

}  // namespace pnalarm
