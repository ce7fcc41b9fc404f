// The main window's menu bar and toolbar: structure, names, help context ids and texts.
#include "forms/Form.h"
#include "forms/ImageList.h"
#include "forms/Keys.h"
#include "forms/Menu.h"
#include "forms/Toolbar.h"
#include "foundation/MResources.h"
#include "shell/Connect.h"
#include "shell/frmtabGrid.h"

namespace pnalarm {

namespace {

// One item of a menu array: its text id (0: a fixed caption) and its help context id.
struct ItemDef {
    // A value other than 0 makes SetMenuTexts replace the caption with that resource text; 0 keeps
    // the fixed one.
    std::int32_t text;
    const char* fixed;
    std::int32_t help;
};

// Describes one top-level menu. The title names a control that must already exist, while the items
// are created as a control array whose indexes are the positions in entries.
struct MenuDef {
    const char* title;
    std::int32_t titleText;
    std::int32_t titleHelp;
    const char* items;
    std::vector<ItemDef> entries;
};

const std::vector<MenuDef>& MenuBar() {
    // Order matters: the click handlers and MenuSwitcher address items by position. An entry
    // inserted before "Editor anzeigen" would move it from index 6 to 7, and the code that hides
    // and subscribes item 6 would then hit another item.
    static const std::vector<MenuDef> bar = {
        {"mnuAlarmgruppen", 150, 20006, "mnuAlarmgruppe",
         {{151, "", 20007}, {152, "", 20008}, {153, "", 20009}, {154, "", 20010}, {155, "", 20011},
          {0, "-", 0}, {0, "Editor anzeigen", 0}}},
        {"mnuMeldungen", 156, 20012, "mnuMeldung",
         {{157, "", 20013}, {158, "", 20014}, {159, "", 20015}, {160, "", 20016}, {161, "", 20017}, {1500, "", 0}}},
        {"mnuMeldeklassen", 162, 20018, "mnuMeldeklasse", {{163, "", 20019}, {164, "", 20020}, {165, "", 20021}}},
        {"mnuWertAlarme", 166, 0, "mnuWertAlarm", {{167, "", 0}, {168, "", 0}, {169, "", 0}}},
        {"mnuExtras", 170, 20023, "mnuExtra",
         {{171, "", 20024}, {172, "", 0}, {173, "", 20025}, {174, "", 0}, {175, "", 0}, {176, "", 0}, {177, "", 0}}},
    };
    return bar;
}

// The positions 0 to 2 are the indexes that mnuChannel_Click switches on.
constexpr const char* kChannelItems[] = {"&neu", "&bearbeiten", "&löschen"};

}  // namespace

forms::Menu& frmtabGrid::MenuItem(const std::string& arrayName, int index) const {
    return ControlAs<forms::Menu>(arrayName, index);
}

// Builds the items first, then their visibility and click handlers, since both look the items up
// by array name and index. SetMenuTexts likewise needs the finished items.
void frmtabGrid::CreateMenus() {
    for (const MenuDef& def : MenuBar()) {
        forms::Menu& title = ControlAs<forms::Menu>(def.title);
        title.SetHelpContextID(def.titleHelp);
        for (std::size_t i = 0; i < def.entries.size(); ++i) {
            auto& item = Add<forms::Menu>(def.items, nullptr, static_cast<int>(i));
            item.SetParentMenu(&title);
            // Items with a resource text have an empty fixed caption, so they stay blank until
            // SetMenuTexts has run.
            item.SetCaption(def.entries[i].fixed);
            item.SetHelpContextID(def.entries[i].help);
        }
    }
    // The free parameters: a submenu in item 5 of the message menu.
    forms::Menu& channels = MenuItem("mnuMeldung", 5);
    // Item 5 of the message menu must exist by now, because it becomes the parent of these three.
    for (int i = 0; i < 3; ++i) {
        auto& item = Add<forms::Menu>("mnuChannel", nullptr, i);
        item.SetParentMenu(&channels);
        item.SetCaption(kChannelItems[i]);
    }
    MenuItem("mnuExtra", 2).SetShortcut(forms::vbKeyF5);

    mnuHilfe.SetCaption("&?");
    mnuHilfe.SetHelpContextID(20002);
    mnuEditoranzeigen.SetCaption("EditoranzeigeAnzeige");
    mnuEditoranzeige.SetCaption("Editor anzeigen");
    mnuEditoranzeige.SetParentMenu(&mnuEditoranzeigen);

    // Popup menus only, never in the menu bar; the group menu's last two items only in its popup.
    mnuWertAlarme.SetVisible(false);
    mnuEditoranzeigen.SetVisible(false);
    // Only the starting state: MenuSwitcher shows or hides items 5 and 6 again on each call,
    // depending on whether the menu opens as a popup.
    MenuItem("mnuAlarmgruppe", 5).SetVisible(false);
    MenuItem("mnuAlarmgruppe", 6).SetVisible(false);

    mnuEditoranzeige.Click.Subscribe([this] { mnuEditoranzeige_Click(); });
    // Subscribes indexes 0 to 5 only. Item 6 gets its own handler below, so a click on it runs one
    // handler and not two.
    InitGroupCommands();
    MenuItem("mnuAlarmgruppe", 6).Click.Subscribe([this] {
        if (MenuItem("mnuAlarmgruppe", 6).Enabled()) mnuEditoranzeige_Click();
    });
}

// Touches nothing but captions, so it can run again to fetch the texts anew. In the group menu,
// item 0 takes text 151, while items 5 and 6 have text 0 and keep "-" and "Editor anzeigen".
void frmtabGrid::SetMenuTexts() {
    for (const MenuDef& def : MenuBar()) {
        ControlAs<forms::Menu>(def.title).SetCaption(GetResourceText(def.titleText));
        for (std::size_t i = 0; i < def.entries.size(); ++i)
            if (def.entries[i].text != 0)
                MenuItem(def.items, static_cast<int>(i)).SetCaption(GetResourceText(def.entries[i].text));
    }
}

// Does nothing while the window has no connection object.
void frmtabGrid::mnuEditoranzeige_Click() {
    if (mConnect) mConnect->ShowEditorWindow();
}

void frmtabGrid::CreateToolbar() {
    struct ButtonDef {
        const char* key;
        int style;
        const char* tip;
    };
    // The tips are fixed strings and are not covered by SetMenuTexts. The separator has an empty
    // key, so it cannot be told apart by key as the other buttons can.
    static constexpr ButtonDef buttons[] = {{"Copy", forms::tbrDefault, "Hirarchie kopieren"},
                                            {"Delete", forms::tbrDefault, "Hirarchie löschen"},
                                            {"Paste", forms::tbrDefault, "Hirarchie einfügen"},
                                            {"", forms::tbrSeparator, ""},
                                            {"Flat", forms::tbrDefault, "Flat View"}};
    tbrfunc.SetImageList(&imlfunc);
    for (const ButtonDef& b : buttons) tbrfunc.AddButton(b.key, {}, b.style, b.tip);
}

}  // namespace pnalarm
