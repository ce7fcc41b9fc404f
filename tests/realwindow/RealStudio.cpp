/*
 * Plays a person's clicks, keys and close boxes on one studio window per test, over an environment
 * built in SetUp and dropped in TearDown. A modal window holds the call that opened it in a nested
 * event loop, so its answer is queued first: When appends a step, a chain of 10 ms timers looks
 * for the popup or modal window on top and runs the first step that fits it, and WaitSteps waits
 * for the queue to empty. Start must precede the tree, form and grid helpers, since window and
 * runtime are null until then. Steps or reports left over at the end fail the test.
 */
#include "RealStudio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "forms/Menu.h"
#include "forms/TabbedDialog.h"
#include "grid/Constants.h"
#include "grid/DataGrid.h"
#include "qt/FormPeer.h"
#include "qt/PeerFactory.h"
#include "qt/QtConvert.h"
#include "studio/app/ColorSelectPeer.h"
#include "studio/project/SampleProject.h"
#include "win32/MessageQueue.h"

namespace {

// One application serves all tests of the process, made on the first call. argc and argv are
// static because QApplication keeps references to them for as long as it lives.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test_realwindow";
    static char* argv[] = {name, nullptr};
    // Qt reads the platform name while the application is constructed, so this has to come first.
    // A value already set in the environment wins, which lets the tests run on a visible screen.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: Qt's teardown at process exit would run after the statics it relies on.
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        // Registered together with the application, so it happens once per process and not once
        // per test.
        qtpeer::AddPeerMaker(&studio::ColorSelectPeer::Make);
        return a;
    }();
    return *app;
}

// What a person would do to get rid of a window nobody expected: Esc, then its close box.
void Dismiss(QWidget* w) {
    // A QMessageBox is also a QDialog, so it has to be tested before the general dialog case
    // below. Clicking its escape button gives the code that opened the box a regular answer;
    // reject is left for a box without such a button.
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        if (QAbstractButton* b = box->escapeButton()) b->click();
        else box->reject();
        return;
    }
    if (auto* menu = qobject_cast<QMenu*>(w)) {
        menu->close();
        return;
    }
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->reject();
        return;
    }
    // Escape may already have closed the window, so the close follows only if it is still visible.
    QTest::keyClick(w, Qt::Key_Escape);
    if (w->isVisible()) w->close();
}

}  // namespace

void RealStudio::SetUp() {
    App();
    // Calls left pending by an earlier test must not run inside this one.
    win32::ClearPendingCalls();
    env = std::make_unique<EditorEnvironment>();
    EditorEnvironment::RegisterLibrary(PN_ALARM_EDITOR);
    db = env->File("Plant.pns");
    // A timer never fires again while its own handler runs, and a step's handler may open the
    // next modal window: each poll is a timer of its own, set before the step runs.
    m_poller = std::make_unique<QObject>();
    // Polling starts before any window exists, so even a modal window that opens during Start is
    // noticed.
    SchedulePoll();
}

void RealStudio::TearDown() {
    // A test that leaves the studio open still goes through the full close, with its checks on the
    // project and on the reports.
    if (window) CloseStudio();
    // The message after a gtest check is built only when the check fails, so front() is not
    // reached on an empty queue.
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " step(s) never ran, the first for " << m_steps.front().name;
    m_steps.clear();
    // The poller is the context of the pending timer: deleting it cancels the next poll, so none
    // can run in the event processing below while the studio is being taken down.
    m_poller.reset();
    window.reset();
    runtime.reset();
    // processEvents alone does not carry out deleteLater requests, so they are sent explicitly
    // while env still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    win32::ClearPendingCalls();
    env.reset();
}

// The language is set before the project and the window are made. With an empty argument the
// sample project is created at the path chosen in SetUp; otherwise db is redirected to the given
// file, so Query and Count read the project that the window has open.
void RealStudio::Start(const std::string& project) {
    env->SetStudioLanguage(language);
    if (project.empty()) studio::CreateSampleProject(db);
    else db = project;
    // The runtime exists before the window is shown and the project is opened, and TearDown
    // releases the two in the opposite order.
    runtime = std::make_unique<qtpeer::QtRuntime>();
    window = std::make_unique<studio::StudioWindow>(false);
    window->show();
    window->OpenProject(db);
    Settle();
}

// Does nothing without a window, so a test may call it itself and TearDown will not close a second
// time. Reports are read before the window is released because the window owns the list; those a
// test has already taken do not count here.
void RealStudio::CloseStudio() {
    if (!window) return;
    CloseBox(window.get());
    Settle();
    EXPECT_TRUE(window->Project().empty()) << "the studio did not close its project";
    const auto reports = TakeReports();
    EXPECT_TRUE(reports.empty()) << "the studio reported: " << reports.front();
    window.reset();
    Settle();
}

// Hands out each report once: m_reportsSeen remembers how far the list was read. With 3 reports of
// which 2 were seen, only the one at index 2 is returned and the mark moves to 3.
std::vector<std::string> RealStudio::TakeReports() {
    std::vector<std::string> out;
    if (!window) return out;
    const auto& all = window->Reports();
    for (std::size_t i = m_reportsSeen; i < all.size(); ++i) out.push_back(all[i]);
    m_reportsSeen = all.size();
    return out;
}

// ---------------------------------------------------------------- tree

QWidget* RealStudio::TreeViewport() { return window->Tree().viewport(); }

// Gives the middle of the node's row in viewport coordinates, which is why the clicks go to
// TreeViewport and not to the tree widget. For an unknown key the test fails and the point is a
// null QPoint.
QPoint RealStudio::NodePoint(const std::string& key) {
    window->Tree().Sync();
    QTreeWidgetItem* item = window->Tree().ItemOf(key);
    if (!item) {
        ADD_FAILURE() << "no tree node " << key;
        return {};
    }
    // Scrolling comes first because it moves the row; a rectangle taken before it would point to
    // the old place.
    window->Tree().scrollToItem(item);
    return window->Tree().visualItemRect(item).center();
}

void RealStudio::ClickNode(const std::string& key) { Click(TreeViewport(), NodePoint(key)); }

void RealStudio::DoubleClickNode(const std::string& key) { DoubleClick(TreeViewport(), NodePoint(key)); }

void RealStudio::RightClickNode(const std::string& key) {
    QTest::mouseClick(TreeViewport(), Qt::RightButton, {}, NodePoint(key));
}

// The click makes the node current, and the Right key then acts on the current node.
void RealStudio::ExpandNode(const std::string& key) {
    ClickNode(key);
    TreeKey(Qt::Key_Right);
}

void RealStudio::TreeKey(Qt::Key key, Qt::KeyboardModifiers mods) {
    window->Tree().setFocus();
    QTest::keyClick(&window->Tree(), key, mods);
    Settle();
}

// The assertions end only this function, not the test that called it; a caller that must stop has
// to check for itself.
void RealStudio::OpenEditor() {
    ClickNode("ALA0");
    DoubleClickNode("ALA0");
    Settle();
    ASSERT_NE(FormNamed("frmtabGrid"), nullptr) << "the editor window did not open";
    ASSERT_TRUE(EditorBody() && EditorBody()->isVisible()) << "the editor window is not shown";
}

// Searches depth first from each top-level node and returns the first key whose text is exactly
// equal. An empty key stands for not found, both inside the recursion and in the result.
std::string RealStudio::NodeKey(const std::string& text) {
    window->Tree().Sync();
    // A std::function held by name, because a lambda cannot otherwise call itself here.
    std::function<std::string(const std::string&)> find = [&](const std::string& key) -> std::string {
        const auto& node = window->Host()->Tree().Node(key);
        if (node.Text == text) return key;
        for (const auto& c : node.Children)
            if (auto k = find(c); !k.empty()) return k;
        return {};
    };
    for (const auto& top : window->Host()->Tree().TopLevel())
        if (auto k = find(top); !k.empty()) return k;
    ADD_FAILURE() << "no tree node with the text " << text;
    return {};
}

// ---------------------------------------------------------------- forms

forms::Form* RealStudio::FormNamed(const std::string& name) const {
    for (qtpeer::FormPeer* p : runtime->FormPeers())
        if (p->Form() && p->Form()->Name() == name) return p->Form();
    return nullptr;
}

// Returns a reference and so has no way to say "not open"; the exception ends the test body
// instead, and gtest records it as a failure.
forms::Form& RealStudio::Editor() {
    forms::Form* f = FormNamed("frmtabGrid");
    if (!f) throw std::runtime_error("the editor window is not open");
    return *f;
}

// A missing form, control or widget fails the test with its name and yields null. Click, Key and
// Type check for null again, so the result can be passed straight on to them.
QWidget* RealStudio::Widget(const std::string& form, const std::string& control, int index) {
    forms::Form* f = FormNamed(form);
    if (!f) {
        ADD_FAILURE() << "no window of " << form;
        return nullptr;
    }
    forms::Control* c = f->FindControl(control, index);
    QWidget* w = c ? runtime->PeerOf(*f)->WidgetOf(*c) : nullptr;
    if (!w) ADD_FAILURE() << "no widget for " << form << "." << control << "(" << index << ")";
    return w;
}

QWidget* RealStudio::WindowOf(const std::string& form) {
    forms::Form* f = FormNamed(form);
    return f ? runtime->PeerOf(*f)->Window() : nullptr;
}

QWidget* RealStudio::EditorBody() {
    forms::Form* f = FormNamed("frmtabGrid");
    return f ? runtime->PeerOf(*f)->Body() : nullptr;
}

// Brings a menu control's caption and the text of a Qt action to a common form. "&Open   F5" first
// loses its ampersand and is then cut at the first double blank, leaving "Open"; single blanks
// inside a caption stay.
std::string RealStudio::PlainCaption(const std::string& caption) {
    std::string out;
    for (char c : caption)
        if (c != '&') out += c;
    // Menu captions carry their key names after a run of blanks.
    if (auto at = out.find("  "); at != std::string::npos) out.erase(at);
    return out;
}

std::string RealStudio::MenuCaption(const std::string& items, int index) {
    auto* m = dynamic_cast<forms::Menu*>(Editor().FindControl(items, index));
    if (!m) {
        ADD_FAILURE() << "no menu " << items << "(" << index << ")";
        return {};
    }
    return m->Caption();
}

// Takes the first visible item whose plain text begins with the wanted caption, so "Open" also
// fits "Open...". If none fits, the texts in the menu go into the failure message and the popup is
// closed, so that it does not keep the input.
void RealStudio::ChooseInPopup(QMenu* popup, const std::string& caption) {
    const std::string want = PlainCaption(caption);
    for (QAction* a : popup->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        if (PlainCaption(qtpeer::U(a->text())).rfind(want, 0) == 0) {
            ASSERT_TRUE(a->isEnabled()) << want << " is disabled";
            // If the item opens a modal window, this click returns only after that window is
            // closed, which is the work of a step queued beforehand.
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
            return;
        }
    }
    std::string shown;
    for (QAction* a : popup->actions()) shown += qtpeer::U(a->text()) + "|";
    ADD_FAILURE() << "no item " << want << " in the menu: " << shown;
    popup->close();
}

// The popup comes back through a parameter because ASSERT macros need a void function. It is set
// to null at the start and filled in only at the very end, so any failed check leaves it null for
// the caller.
void RealStudio::OpenTitleMenu(const std::string& title, QMenu*& popup) {
    popup = nullptr;
    QWidget* body = EditorBody();
    ASSERT_NE(body, nullptr);
    auto* bar = body->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    auto* titleMenu = dynamic_cast<forms::Menu*>(Editor().FindControl(title));
    ASSERT_NE(titleMenu, nullptr) << title;
    QAction* top = nullptr;
    for (QAction* a : bar->actions())
        if (a->isVisible() && PlainCaption(qtpeer::U(a->text())) == PlainCaption(titleMenu->Caption())) top = a;
    ASSERT_NE(top, nullptr) << "no menu " << titleMenu->Caption() << " in the menu bar";
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu* menu = top->menu();
    // Up to 100 rounds of 5 ms, so about half a second, for the menu to appear.
    for (int i = 0; i < 100 && !menu->isVisible(); ++i) QTest::qWait(5);
    ASSERT_TRUE(menu->isVisible()) << "the menu " << titleMenu->Caption() << " did not open";
    popup = menu;
}

// The item is named by its control and its caption is looked up at run time, so the call does not
// depend on the language of the menu. The caption is read before the menu is opened.
void RealStudio::ChooseMenu(const std::string& title, const std::string& items, int index) {
    const std::string item = MenuCaption(items, index);
    QMenu* popup = nullptr;
    OpenTitleMenu(title, popup);
    if (!popup) return;
    ChooseInPopup(popup, item);
    Settle();
}

// Each entry is clicked in the popup that the previous one opened. With {mnuMeldung, 5} and
// {mnuChannel, 1}, the first click opens a submenu, which becomes the popup searched for the
// second.
void RealStudio::ChooseMenuPath(const std::string& title, const std::vector<std::pair<std::string, int>>& path) {
    QMenu* popup = nullptr;
    OpenTitleMenu(title, popup);
    if (!popup) return;
    for (const auto& [items, index] : path) {
        for (int i = 0; i < 100 && !popup->isVisible(); ++i) QTest::qWait(5);
        ASSERT_TRUE(popup->isVisible()) << "the menu " << qtpeer::U(popup->title()) << " did not open";
        const std::string want = PlainCaption(MenuCaption(items, index));
        QAction* item = nullptr;
        // There is no break, so the last fitting item is taken, while ChooseInPopup takes the
        // first.
        for (QAction* a : popup->actions())
            if (a->isVisible() && !a->isSeparator() && PlainCaption(qtpeer::U(a->text())).rfind(want, 0) == 0) item = a;
        ASSERT_NE(item, nullptr) << "no item " << want << " in " << qtpeer::U(popup->title());
        ASSERT_TRUE(item->isEnabled()) << want << " is disabled";
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
        // An item without a submenu is the end of the path; entries after it are not looked at.
        if (!item->menu()) break;
        popup = item->menu();
    }
    Settle();
}

// A group's tree key is "ALAM" followed by its ID in the database: ID 3 gives "ALAM3".
std::string RealStudio::GroupKey(const std::string& name) {
    return "ALAM" + Query("SELECT ID FROM TalaGroups WHERE Name = '" + name + "'");
}

// The step is queued before F9 is pressed, because the key press may not return until the dialog
// has closed. WaitSteps covers a dialog that only comes up later from the event loop.
void RealStudio::OpenGroupDialog(std::function<void(QWidget*)> inside) {
    When("FGroup", std::move(inside));
    ClickNode(GroupKey("Plant"));
    TreeKey(Qt::Key_F9);
    WaitSteps();
}

// The cell is clicked first so that the grid has a current row for F9. Split -1 lets CellPoint
// settle for any cell of row 0 that is on screen.
void RealStudio::OpenMessageDialog(std::function<void(QWidget*)> inside) {
    ClickNode(GroupKey("Plant"));
    QWidget* g = Widget("frmtabGrid", "tdbM");
    Click(g, CellPoint("frmtabGrid", "tdbM", -1, 0, 0));
    When("FMessage", std::move(inside));
    Key(g, Qt::Key_F9);
    WaitSteps();
}

void RealStudio::OpenClassDialog(std::function<void(QWidget*)> inside) {
    ClickNode("ALAK");
    QWidget* g = Widget("frmtabGrid", "tdbK");
    Click(g, CellPoint("frmtabGrid", "tdbK", -1, 0, 0));
    When("FClass", std::move(inside));
    Key(g, Qt::Key_F9);
    WaitSteps();
}

// Looks from the last split to the first and skips a column whose header has no point on screen,
// so a caption present in several splits is found where it can be clicked.
QPoint RealStudio::HeaderPoint(const std::string& form, const std::string& gridName, const std::string& caption) {
    forms::Form* f = FormNamed(form);
    auto* g = f ? dynamic_cast<grid::DataGrid*>(f->FindControl(gridName)) : nullptr;
    if (!g) {
        ADD_FAILURE() << "no grid " << form << "." << gridName;
        return {};
    }
    for (int s = g->SplitCount() - 1; s >= 0; --s) {
        const auto& cols = g->Splits(s).Columns().Items();
        for (std::size_t c = 0; c < cols.size(); ++c) {
            float x = 0, y = 0;
            if (cols[c]->Caption() == caption && g->HeaderPoint(s, static_cast<int>(c), x, y))
                return QPoint(qtpeer::Px(x), qtpeer::Px(y));
        }
    }
    ADD_FAILURE() << "no header " << caption << " on screen in " << gridName;
    return {};
}

void RealStudio::OpenChannelDialog(const std::string& channel, std::function<void(QWidget*)> inside) {
    ClickNode(GroupKey("Plant"));
    // The free parameters are the message grid's last columns: the window is made wide enough.
    const QSize was = window->size();
    // Settle lets the new width reach the grid before HeaderPoint asks it for positions. The old
    // size is put back at the end, so later helpers see the window as it was.
    window->resize(4000, was.height());
    Settle();
    Click(Widget("frmtabGrid", "tdbM"), HeaderPoint("frmtabGrid", "tdbM", channel));
    When("FChannel", std::move(inside));
    ChooseMenuPath("mnuMeldungen", {{"mnuMeldung", 5}, {"mnuChannel", 1}});
    WaitSteps();
    window->resize(was);
    Settle();
}

void RealStudio::OpenExtra(int item, const std::string& form, std::function<void(QWidget*)> inside) {
    When(form, std::move(inside));
    ChooseMenu("mnuExtras", "mnuExtra", item);
    WaitSteps();
}

// Writes the German and the English caption, so the same file serves either studio language.
void RealStudio::ShowIconColumnInSettings() { ShowClassColumnsInSettings({"Symbol 'gekommen'", "Icon 'appeared'"}); }

void RealStudio::ShowClassColumnsInSettings(const std::vector<std::string>& captions) {
    // Opening the stream replaces a settings file that is already there. Binary mode keeps the
    // \r\n line ends exactly as written.
    std::ofstream ini(env->Dir() + "/PNEditors.ini", std::ios::binary);
    ini << "[FPNALARMDBSERVER]\r\n";
    for (const std::string& caption : captions)
        ini << "tdbK.Splits(1).Columns(\"" << caption << "\").Visible=True\r\ntdbK.Splits(1).Columns(\"" << caption
            << "\").Width=1200\r\n";
}

// Only sets the chooser off: it neither queues a step nor waits for one, so the caller calls When
// before it. The column is searched for in the last split, by data field or by caption, and with
// several matches the last one counts.
void RealStudio::ChooseInClassCell(const std::string& field, bool withButton) {
    ClickNode("ALAK");
    window->resize(4000, window->height());
    Settle();
    auto& g = static_cast<grid::DataGrid&>(Editor().GetControl("tdbK"));
    const auto& cols = g.Splits(g.SplitCount() - 1).Columns().Items();
    int col = -1;
    for (std::size_t c = 0; c < cols.size(); ++c)
        if (cols[c]->DataField() == field || cols[c]->Caption() == field) col = static_cast<int>(c);
    ASSERT_GE(col, 0) << "no column for " << field;
    QWidget* w = Widget("frmtabGrid", "tdbK");
    const QPoint middle = CellPoint("frmtabGrid", "tdbK", g.SplitCount() - 1, 0, col);
    Click(w, middle);
    if (!withButton) {
        Key(w, Qt::Key_Space);
        return;
    }
    // The current cell shows its button at its right edge, as wide as a row is high.
    const int right = middle.x() + qtpeer::Px(cols[static_cast<std::size_t>(col)]->Width()) / 2;
    // Half a row height in from the right edge is the middle of the button. With the cell's middle
    // at 200, a width of 80 and a row height of 20, the edge is at 240 and the click lands at 230.
    Click(w, QPoint(right - qtpeer::Px(grid::rowHeight) / 2, middle.y()));
}

// Accepts either button name; on a form that has both, cmdClose is looked up last and is the one
// clicked.
void RealStudio::CancelDialog(const std::string& form) {
    forms::Form* f = FormNamed(form);
    ASSERT_NE(f, nullptr) << form;
    QWidget* cancel = nullptr;
    for (const char* name : {"cmdCancel", "cmdClose"})
        if (forms::Control* c = f->FindControl(name)) cancel = runtime->PeerOf(*f)->WidgetOf(*c);
    ASSERT_NE(cancel, nullptr) << form << " has no cancel button";
    Click(cancel);
}

QPoint RealStudio::CellPoint(const std::string& form, const std::string& gridName, int split, long row, int col) {
    forms::Form* f = FormNamed(form);
    auto* g = f ? dynamic_cast<grid::DataGrid*>(f->FindControl(gridName)) : nullptr;
    if (!g) {
        ADD_FAILURE() << "no grid " << form << "." << gridName;
        return {};
    }
    float x = 0, y = 0;
    if (split < 0) {
        // The column in whichever split shows it, else any cell of the row, from the last split.
        for (int s = g->SplitCount() - 1; s >= 0; --s)
            if (g->CellPoint(s, row, col, x, y)) return QPoint(qtpeer::Px(x), qtpeer::Px(y));
        for (int s = g->SplitCount() - 1; s >= 0; --s)
            for (int c : g->Splits(s).VisibleColumns())
                if (g->CellPoint(s, row, c, x, y)) return QPoint(qtpeer::Px(x), qtpeer::Px(y));
        ADD_FAILURE() << "no cell of row " << row << " is on screen";
        return {};
    }
    // A given split is taken strictly, without the search above: a cell that is not on screen
    // fails the test.
    if (!g->CellPoint(split, row, col, x, y)) ADD_FAILURE() << "cell " << row << "," << col << " is not on screen";
    return QPoint(qtpeer::Px(x), qtpeer::Px(y));
}

// Clicks the real tab bar and then asks the runtime control for its page, which shows that the
// change reached the form and not just the Qt widget.
void RealStudio::ClickTab(const std::string& form, const std::string& tabs, int page) {
    QWidget* w = Widget(form, tabs);
    auto* bar = w ? w->findChild<QTabBar*>() : nullptr;
    ASSERT_NE(bar, nullptr) << form << "." << tabs;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    Settle();
    auto* t = dynamic_cast<forms::TabbedDialog*>(FormNamed(form)->FindControl(tabs));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Tab(), page) << form << "." << tabs;
}

void RealStudio::Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void RealStudio::Click(QWidget* w, QPoint at) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

// A single click goes first, so the widget handles a plain click before the double one, as it
// would with a person.
void RealStudio::DoubleClick(QWidget* w, QPoint at) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

void RealStudio::MoveTo(QWidget* w, QPoint at) {
    ASSERT_NE(w, nullptr);
    // Not QTest::mouseMove: on a window system that moves the real pointer, and its event comes late.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the widget has handled the move when this returns.
    QApplication::sendEvent(w, &move);
}

void RealStudio::Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods) {
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, key, mods);
}

void RealStudio::Type(QWidget* w, const std::string& text) {
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w, qtpeer::Q(text));
}

// The event goes to the top-level window of w, so any widget inside the window may be passed.
void RealStudio::CloseBox(QWidget* w) {
    ASSERT_NE(w, nullptr);
    // What the window system sends when the person presses the close box.
    QCloseEvent close;
    QApplication::sendEvent(w->window(), &close);
}

// The buttons are found through the form's name, while Escape and the close box act on the dialog
// widget itself.
void RealStudio::LeaveDialog(const std::string& form, QWidget* dialog, DialogExit exit) {
    switch (exit) {
        case DialogExit::Ok: Click(Widget(form, "cmdOk")); break;
        case DialogExit::Cancel: Click(Widget(form, "cmdCancel")); break;
        case DialogExit::Esc: Key(dialog, Qt::Key_Escape); break;
        case DialogExit::CloseBox: CloseBox(dialog); break;
    }
}

// ---------------------------------------------------------------- modal windows

bool RealStudio::Matches(QWidget* w, const std::string& name) {
    // A form's window is known by its object name, Qt's own windows by class. inherits also
    // accepts base classes, so a step for "QDialog" would fit every Qt dialog.
    return qtpeer::U(w->objectName()) == name || w->inherits(name.c_str());
}

// Steps with the same name run in the order they were queued. A step for another window does not
// hold them up, since Poll searches the whole queue.
void RealStudio::When(const std::string& name, std::function<void(QWidget*)> act) {
    m_steps.push_back({name, std::move(act)});
}

void RealStudio::SchedulePoll() {
    // The next timer is set before Poll runs, so polling goes on inside the nested loop of a
    // window that a step opens. With m_poller as context, the timer dies with it.
    QTimer::singleShot(10, m_poller.get(), [this] {
        SchedulePoll();
        Poll();
    });
}

void RealStudio::Poll() {
    // An open popup takes the input even above a modal dialog, so it is looked at first.
    QWidget* top = QApplication::activePopupWidget();
    if (!top) top = QApplication::activeModalWidget();
    if (!top || !top->isVisible()) {
        m_idle = 0;
        return;
    }
    auto it = std::find_if(m_steps.begin(), m_steps.end(), [&](const Step& s) { return Matches(top, s.name); });
    if (it != m_steps.end()) {
        // The step is moved out and erased before it runs: act may call When, which changes the
        // deque, and a nested Poll must not find the same step again.
        Step step = std::move(*it);
        m_steps.erase(it);
        m_idle = 0;
        // The text is kept before the step runs, because the step closes the box.
        if (auto* box = qobject_cast<QMessageBox*>(top)) boxes.push_back(qtpeer::U(box->text()));
        step.act(top);
        return;
    }
    // 300 polls at 10 ms give an unexpected window about 3 seconds. That is less than the 5
    // seconds WaitSteps allows by default, so the window is named and dismissed while the test is
    // still waiting.
    if (++m_idle < 300) return;
    m_idle = 0;
    std::string what = qtpeer::U(top->metaObject()->className()) + " " + qtpeer::U(top->objectName());
    if (auto* box = qobject_cast<QMessageBox*>(top)) what += " \"" + qtpeer::U(box->text()) + "\"";
    ADD_FAILURE() << "a modal window nobody expected: " << what
                  << (m_steps.empty() ? "" : " (waiting for " + m_steps.front().name + ")");
    // Closing the window ends its nested event loop; otherwise the call that opened it would not
    // return and the test would hang.
    Dismiss(top);
}

// Deferred deletions are sent first because processEvents leaves them alone. With ms at 0 only the
// events already waiting are handled.
void RealStudio::Settle(int ms) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (ms) QTest::qWait(ms);
}

void RealStudio::WaitSteps(int ms) {
    // The count goes up by 10 per round and does not measure the time a step takes, so a slow step
    // does not use up the limit. A step runs inside an event loop on this call stack, so it has
    // finished by the time the queue is checked again.
    for (int waited = 0; !m_steps.empty() && waited < ms; waited += 10) QTest::qWait(10);
    EXPECT_TRUE(m_steps.empty()) << "still waiting for " << (m_steps.empty() ? "" : m_steps.front().name);
}

// Returns the bytes unchanged, \r\n included, and an empty string if the file cannot be opened.
std::string RealStudio::SettingsFile() const {
    std::ifstream in(env->Dir() + "/PNEditors.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string RealStudio::Query(const std::string& sql) const { return QuerySql(db, sql); }

// The default condition "1" holds for every row. A result that is not a number makes stol throw,
// which fails the test.
long RealStudio::Count(const std::string& table, const std::string& where) const {
    return std::stol(Query("SELECT COUNT(*) FROM " + table + " WHERE " + where));
}
