/*
 * Paints a data grid onto one canvas widget and turns mouse, wheel and scroll bar input into
 * actions on the grid. No widget stands for a cell: Paint reads what it needs from the grid each
 * time, and Update just realigns the scroll bars and asks for a repaint. The bars are children of
 * the canvas; their handlers scroll the grid by a difference and then set the bar again from where
 * the grid stands. Painting, CurrentButton and EntryPosition rest on the same cell geometry and
 * have to change together. An action can take the control away, so m_control is tested again after
 * one.
 */
#include "qt/GridPeer.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWheelEvent>
#include <algorithm>
#include <map>

#include "core/Convert.h"
#include "grid/GridInput.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace qtpeer {

namespace {

class GridCanvas : public QWidget {
public:
    explicit GridCanvas(GridPeer& peer) : m_peer(peer) {
        // Without tracking, moves arrive only while a button is down, and the sizing cursor over a
        // column edge could not appear.
        setMouseTracking(true);
        // Tells Qt not to clear the canvas first; Paint therefore has to fill the whole rectangle,
        // also when the control is gone.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        m_peer.GuardPaint([this] { m_peer.Paint(*this); });
    }

private:
    GridPeer& m_peer;
};

// With the general setting a number goes right unless it is translated: 3 shown as 3 goes right, 3
// shown as a display text goes left.
Qt::Alignment CellAlignment(int alignment, const core::Variant& value, bool translated) {
    switch (alignment) {
        case 0: return Qt::AlignLeft | Qt::AlignVCenter;
        case 1: return Qt::AlignRight | Qt::AlignVCenter;
        case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
        default:  // general: numbers right, the rest left
            return (value.IsNumber() && !translated ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

}  // namespace

GridPeer::GridPeer(FormPeer& form, grid::DataGrid& grid)
    : WidgetPeer(form, grid), m_canvas(new GridCanvas(*this)), m_scroll(new QScrollBar(Qt::Vertical, m_canvas)) {
    m_scroll->setObjectName("rows");
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->hide();
    SetWidget(m_canvas);
    m_canvas->setFocusPolicy(Qt::ClickFocus);
    // The person drags or clicks the bar: the grid scrolls by the difference, then the bar shows
    // where the grid went.
    QObject::connect(m_scroll, &QScrollBar::actionTriggered, m_scroll, [this](int) {
        if (m_form.Updating() || !m_control) return;
        Guard([this] {
            // At this signal the slider has moved and the grid has not: the slider at 12 with
            // FirstRow 10 scrolls by 2.
            const long rows = m_scroll->sliderPosition() - Grid().FirstRow();
            if (rows) Act([rows](forms::Control& c) { grid::GridInput::Scroll(static_cast<grid::DataGrid&>(c), rows); });
            if (m_control) SyncScrollBar();
        });
    });
}

void GridPeer::Update(std::string_view) {
    // Every change of the grid shows in the painting; the grid sends its data changes deferred.
    SyncScrollBar();
    // Runs second, because the width of the last split's bar depends on whether m_scroll is
    // visible.
    SyncSplitBars();
    m_canvas->update();
}

// Finds the smallest left column, as a position among the visible ones, from which all columns to
// the end fit. It adds widths from the right: five columns of 1000 in a room of 2500 stop at the
// third sum, 3000, and give 3, so positions 3 and 4 are shown. If even the last column is too wide
// the result is that column, and without visible columns it is 0.
int GridPeer::LastScrollColumn(int split) const {
    const grid::DataGrid& g = Grid();
    const grid::Split& s = g.Splits(split);
    const std::vector<int> visible = s.VisibleColumns();
    float room = g.SplitWidth(split) - (s.RecordSelectors() ? grid::recordSelectorWidth : 0);
    if (split == g.SplitCount() - 1 && m_scroll->isVisible()) room -= Twips(m_scroll->width());
    int last = static_cast<int>(visible.size());
    float used = 0;
    while (last > 0) {
        used += s.Columns().Items()[static_cast<std::size_t>(visible[static_cast<std::size_t>(last - 1)])]->Width();
        if (used > room) break;
        --last;
    }
    return std::min(last, std::max(0, static_cast<int>(visible.size()) - 1));
}

void GridPeer::SyncSplitBars() {
    if (!m_control) return;
    grid::DataGrid& g = Grid();
    // Bars are created when a split first needs one and are kept, hidden, when the number of
    // splits falls. Index i therefore belongs to split i for good, which the captured split relies
    // on.
    while (static_cast<int>(m_splitBars.size()) < g.SplitCount()) {
        const int split = static_cast<int>(m_splitBars.size());
        auto* bar = new QScrollBar(Qt::Horizontal, m_canvas);
        bar->setObjectName(QString("split%1").arg(split));
        bar->setFocusPolicy(Qt::NoFocus);
        // The person moves the bar: the split scrolls to that shown column.
        QObject::connect(bar, &QScrollBar::actionTriggered, bar, [this, split, bar](int) {
            if (m_form.Updating() || !m_control) return;
            Guard([this, split, bar] {
                if (split >= Grid().SplitCount()) return;
                const grid::Split& s = Grid().Splits(split);
                const std::vector<int> visible = s.VisibleColumns();
                const int target = std::clamp(bar->sliderPosition(), 0, std::max(0, static_cast<int>(visible.size()) - 1));
                if (visible.empty()) return;
                // The bar counts visible columns, not column numbers. With columns 0, 2 and 5
                // visible, LeftCol 2 and the slider at 2, target is 2, the present position is 1,
                // and the split scrolls by 1.
                const auto at = std::find(visible.begin(), visible.end(), s.LeftCol());
                const int columns = target - static_cast<int>(at == visible.end() ? 0 : at - visible.begin());
                if (columns)
                    Act([split, columns](forms::Control& c) {
                        grid::GridInput::ScrollColumns(static_cast<grid::DataGrid&>(c), split, columns);
                    });
                if (m_control) SyncSplitBars();
            });
        });
        m_splitBars.push_back(bar);
    }
    const int h = Px(grid::rowHeight);
    for (std::size_t i = 0; i < m_splitBars.size(); ++i) {
        QScrollBar* bar = m_splitBars[i];
        const int split = static_cast<int>(i);
        const bool wanted = split < g.SplitCount() && (g.Splits(split).ScrollBars() & grid::scrollHorizontal);
        const QSignalBlocker block(bar);
        bar->setVisible(wanted);
        if (!wanted) continue;
        const grid::Split& s = g.Splits(split);
        int width = Px(g.SplitWidth(split));
        if (split == g.SplitCount() - 1 && m_scroll->isVisible()) width -= m_scroll->width();
        bar->setGeometry(Px(g.SplitLeft(split)), m_canvas->height() - h, std::max(0, width), h);
        const std::vector<int> visible = s.VisibleColumns();
        int at = 0;
        const int left = s.LeftCol();
        for (std::size_t k = 0; k < visible.size(); ++k)
            if (visible[k] == left) at = static_cast<int>(k);
        // The grid can stand further right than the last useful position. Taking the larger value
        // keeps setValue from clamping: last 3 and at 4 give a range of 0 to 4.
        const int last = std::max(LastScrollColumn(split), at);
        bar->setRange(0, last);
        bar->setPageStep(std::max(1, static_cast<int>(visible.size()) - last));
        bar->setValue(at);
    }
}

void GridPeer::SyncScrollBar() {
    if (!m_control) return;
    grid::DataGrid& g = Grid();
    // With 100 rows of which 20 fit, hidden is 80: the range is 0 to 80, so the bar's value is the
    // first row shown, and a page is 20.
    const long hidden = g.RowCount() - g.VisibleRows();
    const bool wanted = hidden > 0 && g.SplitCount() > 0 && (g.Splits(g.SplitCount() - 1).ScrollBars() & grid::scrollVertical);
    const QSignalBlocker block(m_scroll);
    m_scroll->setVisible(wanted);
    if (!wanted) return;
    const int w = m_scroll->sizeHint().width();
    const int top = Px(g.HeaderHeight());
    bool horizontal = false;
    for (int s = 0; s < g.SplitCount(); ++s)
        if (g.Splits(s).ScrollBars() & grid::scrollHorizontal) horizontal = true;
    const int bottom = horizontal ? Px(grid::rowHeight) : 0;
    m_scroll->setGeometry(m_canvas->width() - w, top, w, std::max(0, m_canvas->height() - top - bottom));
    m_scroll->setRange(0, static_cast<int>(hidden));
    m_scroll->setPageStep(static_cast<int>(g.VisibleRows()));
    m_scroll->setValue(static_cast<int>(g.FirstRow()));
}

// Gives the square button at the right end of the current cell, or an empty rectangle if there is
// no current cell, its column has no button, or CellPoint finds no place for it. dropDown may
// already be true when the rectangle is empty, so callers look at the rectangle first. Paint and
// Filter both use it, so the button is pressed where it is drawn.
QRect GridPeer::CurrentButton(bool& dropDown) const {
    grid::DataGrid& g = Grid();
    dropDown = false;
    if (g.Row() < 0 || g.Col() < 0 || g.Col() >= g.Columns().Count()) return {};
    const grid::Column& c = g.Columns().Item(g.Col());
    if (!c.HasCellButton() && !c.HasDropDown()) return {};
    dropDown = c.HasDropDown();
    float x, y;
    if (!g.CellPoint(g.SplitIndex(), g.Row(), g.Col(), x, y)) return {};
    // The cell's right edge: the middle plus half its shown width.
    const grid::Split& s = g.Splits(g.SplitIndex());
    float left = g.SplitLeft(g.SplitIndex()) + (s.RecordSelectors() ? grid::recordSelectorWidth : 0);
    for (int col : s.ShownColumns()) {
        if (col == g.Col()) break;
        left += s.Columns().Items()[static_cast<std::size_t>(col)]->Width();
    }
    // A column cut off by the split's edge has its button at that edge: left 1000 and width 2000
    // in a split ending at 2500 give 2500, not 3000.
    const float right = std::min(left + c.Width(), g.SplitLeft(g.SplitIndex()) + g.SplitWidth(g.SplitIndex()));
    const int h = Px(g.RowHeight());
    const int top = Px(y - g.RowHeight() / 2);
    return QRect(Px(right) - h, top, h, h);
}

// Draws split by split: record selectors, then each column with its header and rows, then the
// dividing line. The current cell's button comes last, so that no cell covers it.
void GridPeer::Paint(QWidget& w) {
    QPainter p(&w);
    const QPalette pal = w.palette();
    p.fillRect(w.rect(), pal.color(QPalette::Base));
    if (!m_control) return;
    grid::DataGrid& g = Grid();
    const int headerH = Px(g.HeaderHeight()), rowH = Px(g.RowHeight()), selW = Px(grid::recordSelectorWidth);
    const long first = g.FirstRow();
    // One past the last row drawn: 30 rows with first 25 and 10 visible stop at 30, so rows 25 to
    // 29 are painted.
    const long last = std::min(g.RowCount(), first + g.VisibleRows());
    const QColor lines = pal.color(QPalette::Mid);
    const QFont gridFont = QtFont(*g.Font());
    for (int s = 0; s < g.SplitCount(); ++s) {
        grid::Split& split = g.Splits(s);
        const int left = Px(g.SplitLeft(s)), width = Px(g.SplitWidth(s));
        p.save();
        // Keeps a column that is wider than the remaining room from spilling into the next split.
        p.setClipRect(left, 0, width, w.height());
        int x = left;
        if (split.RecordSelectors()) {
            p.fillRect(x, 0, selW, w.height(), pal.color(QPalette::Button));
            p.setPen(lines);
            p.drawRect(x, 0, selW - 1, headerH - 1);
            for (long r = first; r < last; ++r) {
                const int y = headerH + static_cast<int>(r - first) * rowH;
                QRect cell(x, y, selW, rowH);
                if (g.SelBookmarks().Contains(g.RowBookmark(r))) p.fillRect(cell, pal.color(QPalette::Highlight));
                p.setPen(lines);
                // drawRect draws one pixel beyond the rectangle's width and height, so the outline
                // is shrunk to stay in the cell.
                p.drawRect(cell.adjusted(0, 0, -1, -1));
                if (r == g.Row()) {
                    p.setPen(pal.color(QPalette::ButtonText));
                    p.drawText(cell, Qt::AlignCenter, g.EditActive() || g.DataChanged() ? QString::fromUtf8("\u270E") : QString::fromUtf8("\u25B6"));
                }
            }
            x += selW;
        }
        for (int c : split.ShownColumns()) {
            grid::Column& col = *split.Columns().Items()[static_cast<std::size_t>(c)];
            const int cw = Px(col.Width());
            if (x >= left + width) break;
            QRect head(x, 0, cw, headerH);
            p.fillRect(head, pal.color(QPalette::Button));
            p.setPen(lines);
            p.drawRect(head.adjusted(0, 0, -1, -1));
            p.setPen(pal.color(QPalette::ButtonText));
            p.setFont(gridFont);
            // The selected range counts positions in column order, so c goes through OrderOf
            // first. A negative SelStartCol means that no column is selected, and the marking
            // appears in the first split only.
            const bool colSelected = s == 0 && g.SelStartCol() >= 0 && split.OrderOf(c) >= g.SelStartCol() &&
                                     split.OrderOf(c) <= g.SelEndCol();
            if (colSelected) p.fillRect(head.adjusted(1, 1, -1, -1), pal.color(QPalette::Highlight));
            p.drawText(head.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, Q(col.Caption()));
            for (long r = first; r < last; ++r) {
                const int y = headerH + static_cast<int>(r - first) * rowH;
                QRect cell(x, y, cw, rowH);
                const core::Variant bm = g.RowBookmark(r);
                const grid::Style st = g.CellStyle(s, bm, c);
                const bool selectedRow = g.SelBookmarks().Contains(bm);
                p.fillRect(cell, selectedRow ? pal.color(QPalette::Highlight) : Color(st.BackColor()));
                p.setPen(lines);
                p.drawRect(cell.adjusted(0, 0, -1, -1));
                const bool current = r == g.Row() && c == g.Col() && s == g.SplitIndex();
                if (col.IsCheckBox()) {
                    QStyleOptionButton box;
                    box.rect = QRect(0, 0, rowH - 4, rowH - 4);
                    box.rect.moveCenter(cell.center());
                    // Stays false unless the conversion completes, and the box is then drawn
                    // unchecked.
                    bool on = false;
                    core::Try([&] { on = core::CBool(g.CellValue(bm, c)); });
                    box.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
                    w.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, &w);
                } else {
                    std::string text = current && g.EditActive() ? g.Text() : g.CellText(bm, c);
                    p.setFont(st.HasOwnFont() ? QtFont(*st.Font()) : gridFont);
                    p.setPen(selectedRow ? pal.color(QPalette::HighlightedText) : Color(st.ForeColor()));
                    core::Variant value;
                    core::Try([&] { value = g.CellValue(bm, c); });
                    p.drawText(cell.adjusted(3, 0, -3, 0), CellAlignment(col.Alignment(), value, col.Items().Translate()), Q(text));
                    if (current && g.EditActive()) {
                        // The caret after SelStart characters of the entry.
                        QString entry = Q(text);
                        const int caret = p.fontMetrics().horizontalAdvance(entry.left(static_cast<int>(g.SelStart())));
                        p.drawLine(cell.left() + 3 + caret, cell.top() + 2, cell.left() + 3 + caret, cell.bottom() - 2);
                    }
                }
                if (current) {
                    p.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
                    p.drawRect(cell.adjusted(1, 1, -2, -2));
                }
            }
            x += cw;
        }
        p.restore();
        if (s + 1 < g.SplitCount()) {
            p.setPen(QPen(pal.color(QPalette::Dark), 2));
            p.drawLine(left + width - 1, 0, left + width - 1, w.height());
        }
    }
    bool dropDown = false;
    QRect button = CurrentButton(dropDown);
    if (!button.isEmpty()) {
        QStyleOptionButton b;
        b.rect = button;
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        w.style()->drawControl(QStyle::CE_PushButton, &b, &p, &w);
        const grid::Column& c = g.Columns().Item(g.Col());
        if (dropDown) {
            w.style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &b, &p, &w);
        } else if (c.ButtonPicture() && !c.ButtonPicture()->IsEmpty()) {
            QPixmap pm = Pixmap(*c.ButtonPicture());
            p.drawPixmap(button.center() - QPoint(pm.width() / 2, pm.height() / 2), pm);
        } else {
            p.setPen(pal.color(QPalette::ButtonText));
            p.drawText(button, Qt::AlignCenter, "...");
        }
    }
}

// Turns a point into a character position in the entry being edited, or -1 if no entry is open or
// the point is not in its cell. A point counts for the position before a character up to that
// character's middle. With characters 8 pixels wide, 11 pixels into the text lies left of the
// second one's middle at 12 and gives 1; 13 gives 2. Beyond the last character it is the length.
long GridPeer::EntryPosition(QPoint at) const {
    grid::DataGrid& g = Grid();
    if (!g.EditActive()) return -1;
    const grid::GridHit hit = g.HitTest(Twips(at.x()), Twips(at.y()));
    if (hit.Area != grid::pointAtDataArea || hit.Row != g.Row() || hit.Col != g.Col() || hit.SplitIndex != g.SplitIndex())
        return -1;
    float x, y;
    if (!g.CellPoint(g.SplitIndex(), g.Row(), g.Col(), x, y)) return -1;
    // The entry is drawn from the cell's left edge plus the margin, in the cell's font.
    const grid::Column& c = g.Columns().Item(g.Col());
    // The 3 is the text margin Paint uses; the two have to stay equal.
    const int left = Px(x) - Px(c.Width()) / 2 + 3;
    const grid::Style st = g.CellStyle(g.SplitIndex(), g.Bookmark(), g.Col());
    const QFontMetrics fm(st.HasOwnFont() ? QtFont(*st.Font()) : QtFont(*g.Font()));
    const QString entry = Q(g.Text());
    const std::u32string cps = entry.toStdU32String();
    int units = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        // Positions count whole code points, while QString indexes UTF-16 units. One above 0xFFFF
        // takes two units, so after one such character i is 1 and units is 2.
        const int n = cps[i] > 0xFFFF ? 2 : 1;
        const int mid = fm.horizontalAdvance(entry.left(units)) + fm.horizontalAdvance(entry.mid(units, n)) / 2;
        if (at.x() - left < mid) return static_cast<long>(i);
        units += n;
    }
    return static_cast<long>(cps.size());
}

void GridPeer::DropDown() {
    grid::DataGrid& g = Grid();
    // Copied before the menu opens: exec() runs an event loop, and the current cell may change
    // meanwhile.
    const long row = g.Row();
    const int col = g.Col();
    const grid::ValueItems& items = g.Columns().Item(col).Items();
    QMenu menu;
    std::map<QAction*, int> chosen;
    for (int i = 0; i < items.Count(); ++i) chosen[menu.addAction(Q(core::CStr(items.Item(i).DisplayValue)))] = i;
    bool dropDown = false;
    QRect button = CurrentButton(dropDown);
    QAction* a = menu.exec(m_canvas->mapToGlobal(QPoint(button.right(), button.bottom())));
    auto it = chosen.find(a);
    if (it == chosen.end()) return;
    const int index = it->second;
    Act([&](forms::Control& c) { grid::GridInput::ChooseItem(static_cast<grid::DataGrid&>(c), row, col, index); });
}

bool GridPeer::Filter(QObject* watched, QEvent* event) {
    // The scroll bars' own events pass on to Qt. Route calls this with a control still present, so
    // Grid() can be used until the first Act; after that m_control has to be tested.
    if (watched != m_canvas) return false;
    const auto type = event->type();
    if (type == QEvent::Resize) {
        SyncScrollBar();
        SyncSplitBars();
    }
    if (type == QEvent::Wheel) {
        auto* we = static_cast<QWheelEvent*>(event);
        // One notch is 120: a delta of 240 makes 2 steps and scrolls the rows by -6, towards the
        // top. Less than a notch gives 0 and is swallowed.
        const int steps = we->angleDelta().y() / 120;
        if (!steps) return true;
        if (we->modifiers() & Qt::ShiftModifier) {
            const grid::GridHit hit = Grid().HitTest(Twips(we->position().x()), Twips(we->position().y()));
            if (hit.SplitIndex >= 0)
                Act([&](forms::Control& c) { grid::GridInput::ScrollColumns(static_cast<grid::DataGrid&>(c), hit.SplitIndex, -steps); });
        } else {
            Act([&](forms::Control& c) { grid::GridInput::Scroll(static_cast<grid::DataGrid&>(c), -3L * steps); });
        }
        SyncScrollBar();
        return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint at = me->position().toPoint();
    const float x = Twips(at.x()), y = Twips(at.y());
    const int shift = ShiftState(me->modifiers());
    auto grid = [](forms::Control& c) -> grid::DataGrid& { return static_cast<grid::DataGrid&>(c); };
    if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
        bool dropDown = false;
        QRect button = CurrentButton(dropDown);
        // A press on the button ends here and is not passed on as MouseDown.
        if (!button.isEmpty() && button.contains(at)) {
            m_buttonPressed = true;
            if (dropDown) {
                DropDown();
            } else {
                const long row = Grid().Row();
                const int col = Grid().Col();
                Act([&](forms::Control& c) { grid::GridInput::ClickCellButton(grid(c), row, col); });
            }
            return true;
        }
    }
    // The release of a press on the cell's button belongs to the button.
    if (type == QEvent::MouseButtonRelease && m_buttonPressed) {
        m_buttonPressed = false;
        return true;
    }
    switch (type) {
        case QEvent::MouseButtonPress: {
            const int button = MouseButton(me->button());
            // In the cell being edited the press puts the caret (Shift: extends the selection to it).
            const long entry = me->button() == Qt::LeftButton ? EntryPosition(at) : -1;
            // Read before MouseDown, which may move the selection.
            const long anchor = Grid().SelStart();
            Act([&](forms::Control& c) { grid::GridInput::MouseDown(grid(c), button, shift, x, y); });
            // MouseDown can end the edit or remove the control, so the position is tested again.
            if (entry >= 0 && m_control && EntryPosition(at) >= 0) {
                const bool extend = me->modifiers() & Qt::ShiftModifier;
                // With SelStart 2 and a press at 6, Shift selects from 2 to 6; without it both
                // ends are 6, which leaves just the caret.
                m_entryAnchor = extend ? anchor : entry;
                Act([&](forms::Control& c) { static_cast<grid::DataGrid&>(c).InputSelectEntry(m_entryAnchor, entry); });
                m_selectingEntry = true;
            }
            break;
        }
        case QEvent::MouseMove: {
            const int buttons = MouseButtons(me->buttons());
            // The sizing cursor over an edge the person may drag, and while dragging it.
            int split = -1;
            // During a sizing drag Sizing() holds; otherwise an edge is looked for just when no
            // button is down, so selecting across an edge keeps the normal cursor.
            const bool edge = Grid().Sizing() || (!me->buttons() && Grid().SizingColumnAt(x, y, split) >= 0);
            if (edge) m_canvas->setCursor(Qt::SplitHCursor);
            else m_canvas->unsetCursor();
            Act([&](forms::Control& c) { grid::GridInput::MouseMove(grid(c), buttons, shift, x, y); }, false);
            // Dragging in the entry selects.
            if (m_selectingEntry && (me->buttons() & Qt::LeftButton) && m_control) {
                const long entry = EntryPosition(at);
                if (entry >= 0)
                    Act([&](forms::Control& c) { static_cast<grid::DataGrid&>(c).InputSelectEntry(m_entryAnchor, entry); }, false);
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const int button = MouseButton(me->button());
            m_selectingEntry = false;
            Act([&](forms::Control& c) { grid::GridInput::MouseUp(grid(c), button, shift, x, y); });
            break;
        }
        // Only the double click is left here. Qt sends it in place of the second press, so
        // MouseDown does not run for that press.
        default: {
            const long entry = EntryPosition(at);
            Act([&](forms::Control& c) { grid::GridInput::DoubleClick(grid(c), x, y); });
            // A double click in the entry selects the word under the pointer.
            if (entry >= 0 && m_control && EntryPosition(at) >= 0)
                Act([&](forms::Control& c) { static_cast<grid::DataGrid&>(c).InputSelectEntryWord(entry); });
            break;
        }
    }
    m_canvas->update();
    return true;
}

}  // namespace qtpeer
