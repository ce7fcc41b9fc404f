#pragma once
// The studio application's real window with the real add-in library loaded, driven through Qt
// events on its widgets as a person drives it. Modal windows (dialogs of the editor, message
// boxes, popup menus, Qt's colour and font dialogs) run nested event loops: a test says first what
// it will do once such a window is up (When...), then does what opens it.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorEnvironment.h"
#include "forms/Form.h"
#include "qt/QtRuntime.h"
#include "studio/app/StudioWindow.h"

// The ways a person leaves a dialog: its OK or Cancel button, the Escape key, its close box.
enum class DialogExit { Ok, Cancel, Esc, CloseBox };

class RealStudio : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The studio language before Start (1031 German, 1033 English).
    long language = 1031;
    // Opens the studio window on the project file (the sample project unless one is given).
    void Start(const std::string& project = {});
    // The person closes the studio with the close box of its window.
    void CloseStudio();

    // ---- the studio's tree
    QWidget* TreeViewport();
    QPoint NodePoint(const std::string& key);
    void ClickNode(const std::string& key);
    void DoubleClickNode(const std::string& key);
    void RightClickNode(const std::string& key);
    void ExpandNode(const std::string& key);
    void TreeKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Opens the editor window: the root node clicked, then double-clicked.
    void OpenEditor();
    // The key of the tree node whose text is text (fails the test when there is none).
    std::string NodeKey(const std::string& text);

    // ---- the editor's forms and their widgets
    forms::Form* FormNamed(const std::string& name) const;
    forms::Form& Editor();
    QWidget* Widget(const std::string& form, const std::string& control, int index = -1);
    QWidget* EditorBody();
    // Clicks the menu bar title of the editor window and then the item whose caption begins like the
    // runtime menu control's caption; what the item opens must be prepared with When first.
    void ChooseMenu(const std::string& title, const std::string& items, int index);
    // The same through a submenu: path names the menu controls from the title's item down.
    void ChooseMenuPath(const std::string& title, const std::vector<std::pair<std::string, int>>& path);
    // The item of a popup menu that is open whose text begins with caption.
    static void ChooseInPopup(QMenu* popup, const std::string& caption);
    static std::string PlainCaption(const std::string& caption);
    std::string MenuCaption(const std::string& items, int index);
    // Clicks a widget in its middle (or at a point).
    static void Click(QWidget* w);
    static void Click(QWidget* w, QPoint at);
    static void DoubleClick(QWidget* w, QPoint at);
    // The pointer moves over the widget to the point (a move event, as the window system sends one).
    static void MoveTo(QWidget* w, QPoint at);
    static void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    static void Type(QWidget* w, const std::string& text);
    // The person closes a window with its close box.
    static void CloseBox(QWidget* window);
    // Leaves the dialog window of the form named form (with buttons cmdOk and cmdCancel) that way.
    void LeaveDialog(const std::string& form, QWidget* dialog, DialogExit exit);
    // A grid's cell in the pixels of its widget (split, row among the rows shown, column index);
    // split -1: the column in any split that shows it, else any cell of the row that is on screen.
    QPoint CellPoint(const std::string& form, const std::string& grid, int split, long row, int col);
    // The middle of a column's header (the first on screen with that caption).
    QPoint HeaderPoint(const std::string& form, const std::string& grid, const std::string& caption);
    // Clicks a tab page of a tabbed dialog control by its caption index.
    void ClickTab(const std::string& form, const std::string& tabs, int page);

    // ---- the usual ways to the editor's windows; inside runs while the window is up and must close it
    std::string GroupKey(const std::string& name);
    void OpenGroupDialog(std::function<void(QWidget*)> inside);     // F9 on a group node
    void OpenMessageDialog(std::function<void(QWidget*)> inside);   // F9 in the message grid
    void OpenClassDialog(std::function<void(QWidget*)> inside);     // F9 in the class grid
    // The free-parameter menu's edit item with the channel's column selected.
    void OpenChannelDialog(const std::string& channel, std::function<void(QWidget*)> inside);
    void OpenExtra(int item, const std::string& form, std::function<void(QWidget*)> inside);
    // Before Start: a settings file that shows the class grid's icon column of state 1.
    void ShowIconColumnInSettings();
    // Before Start: a settings file that shows these columns of the class grid (named as the settings
    // name them: the field of a bound column, the caption of another).
    void ShowClassColumnsInSettings(const std::vector<std::string>& captions);
    // The class grid's cell of the first class in the column bound to field (or captioned so), made current; Space
    // then opens its chooser (the window is made wide enough to show it). withButton: the cell's button is
    // clicked in place of Space.
    void ChooseInClassCell(const std::string& field, bool withButton = false);
    // Leaves a dialog with its cancel button, as Esc would.
    void CancelDialog(const std::string& form);

    // ---- modal windows
    // Runs act once a modal window named name is up and waits for the person: a form's window by
    // the form's name, "QMessageBox", "QColorDialog", "QFontDialog", "QMenu" (a popup). A window
    // runs the first step asked for it.
    void When(const std::string& name, std::function<void(QWidget*)> act);
    // Waits until every step asked for ran (fails after a while).
    void Settle(int ms = 0);
    void WaitSteps(int ms = 5000);
    // The window of a form's peer.
    QWidget* WindowOf(const std::string& form);
    // Message boxes shown so far (their texts).
    std::vector<std::string> boxes;

    // ---- what the studio reported as failures (the test fails on them unless it takes them)
    std::vector<std::string> TakeReports();
    // The settings file and the project database after the editor wrote them.
    std::string SettingsFile() const;
    std::string Query(const std::string& sql) const;
    // The rows of a table of the project database, those where the condition holds.
    long Count(const std::string& table, const std::string& where = "1") const;

    std::unique_ptr<EditorEnvironment> env;
    std::unique_ptr<qtpeer::QtRuntime> runtime;
    std::unique_ptr<studio::StudioWindow> window;
    std::string db;

private:
    // Clicks the menu bar title of the editor window for the runtime menu control title and waits
    // for its menu to open; popup stays null when it does not (the test has failed then).
    void OpenTitleMenu(const std::string& title, QMenu*& popup);
    struct Step {
        std::string name;
        std::function<void(QWidget*)> act;
    };
    void Poll();
    void SchedulePoll();
    static bool Matches(QWidget* w, const std::string& name);
    std::deque<Step> m_steps;
    int m_idle = 0;
    std::unique_ptr<QObject> m_poller;
    std::size_t m_reportsSeen = 0;
};
