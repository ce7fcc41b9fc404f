// What the person does: keys, typed characters, the mouse, the cell buttons and lists.
#include <algorithm>
#include <cmath>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "forms/Clipboard.h"
#include "forms/Keys.h"
#include "grid/DataGrid.h"

namespace grid {

namespace {

// In twips, at 15 to the pixel. InputMouseMove compares it with the straight-line distance from
// the press, so a small tremor of the hand during a click starts no drag.
constexpr float dragDistance = 60;  // four pixels
}  // namespace

// True means the grid has used the key; false leaves it to the caller. While an entry is open the
// row keys still reach NavigationKey, but through EditingKey, which commits the entry first.
bool DataGrid::InputKey(int keyCode, int shift) { return m_edit ? EditingKey(keyCode, shift) : NavigationKey(keyCode, shift); }

// Anchor and caret may come in either order and may lie outside the text. With anchor 5 and caret
// 2 in a longer text, SelStart becomes 2, SelLength 3 and CaretAtStart true, so the moving end is
// not lost when the pair is stored as start and length.
void DataGrid::SelectEntry(const forms::LineSelection& sel) {
    EditState& e = *m_edit;
    const long len = core::Len(e.Text);
    const long anchor = std::clamp(sel.Anchor, 0L, len), caret = std::clamp(sel.Caret, 0L, len);
    e.SelStart = std::min(anchor, caret);
    e.SelLength = std::max(anchor, caret) - e.SelStart;
    e.CaretAtStart = caret < anchor;
    e.Undo.Typing = false;
    Changed("Edit");
}

void DataGrid::InputSelectEntry(long anchor, long caret) {
    if (m_edit) SelectEntry({anchor, caret});
}

void DataGrid::InputSelectEntryWord(long position) {
    if (m_edit) SelectEntry(forms::WordAt(m_edit->Text, position));
}

// The line editor gets the key first, working on a copy of the selection that SelectEntry then
// stores. Keys it answers with None fall through to the grid's own meanings in the second switch.
// A command that has nothing to do, such as Cut with no selection, still counts as handled.
bool DataGrid::EditingKey(int keyCode, int shift) {
    EditState& e = *m_edit;
    forms::LineSelection sel = forms::LineSelection::Of(e.SelStart, e.SelLength, e.CaretAtStart);
    switch (forms::LineEditKey(e.Text, sel, keyCode, shift)) {
        case forms::LineCommand::None: break;
        case forms::LineCommand::Moved: SelectEntry(sel); return true;
        case forms::LineCommand::SelectAll: SelectEntry({0, core::Len(e.Text)}); return true;
        case forms::LineCommand::Copy:
            // Mid counts characters from 1 while SelStart counts from 0, hence the + 1. An empty
            // selection leaves the clipboard as it was.
            if (e.SelLength) forms::Clipboard::SetText(core::Mid(e.Text, e.SelStart + 1, e.SelLength));
            return true;
        case forms::LineCommand::Cut:
            if (!e.SelLength) return true;
            // The text must be copied before ReplaceSelection takes it out of the entry.
            forms::Clipboard::SetText(core::Mid(e.Text, e.SelStart + 1, e.SelLength));
            ReplaceSelection("");
            return true;
        case forms::LineCommand::Paste: {
            // Each pasted character passes KeyPress, as a typed one does.
            auto self = weak_from_this().lock();
            const std::string typed = forms::PastedText(forms::Clipboard::GetText(), false, -1, [this](int ascii) { return InputKeyPress(ascii); });
            // The key handlers called for each character may have ended the edit, so m_edit is
            // tested again and the reference e is not used after the paste.
            if (m_edit && (!typed.empty() || m_edit->SelLength)) ReplaceSelection(typed);
            return true;
        }
        case forms::LineCommand::Undo: {
            if (!e.Undo.Before) return true;
            // Undo swaps the present state with the kept one, so a second undo brings the first
            // text back. From "abc" with "ab" kept, the entry becomes "ab" and "abc" is kept. The
            // copy is needed because the next line overwrites the step it came from.
            const forms::LineUndo::Step back = *e.Undo.Before;
            e.Undo.Before = forms::LineUndo::Step{e.Text, e.SelStart, e.SelLength};
            e.Undo.Typing = false;
            e.Text = back.Text;
            // The start is limited first because the limit on the length is worked out from it;
            // together they keep the selection inside the restored text.
            e.SelStart = std::min(back.SelStart, core::Len(e.Text));
            e.SelLength = std::min(back.SelLength, core::Len(e.Text) - e.SelStart);
            e.CaretAtStart = false;
            e.Modified = true;
            Changed("Edit");
            Fire(Change);
            return true;
        }
        case forms::LineCommand::Delete:
            // With no selection the character after the caret is selected and then removed like
            // any other selection. At the end of the text there is none, and the key is used up
            // without a change.
            if (e.SelLength == 0) {
                if (e.SelStart >= core::Len(e.Text)) return true;
                e.SelLength = 1;
            }
            ReplaceSelection("");
            return true;
    }
    switch (keyCode) {
        case forms::vbKeyReturn:
            // The key counts as used even when the commit is refused, so a refused Return does not
            // travel on to the caller.
            CommitCell(true);
            return true;
        case forms::vbKeyEscape:
            EndEdit();
            return true;
        case forms::vbKeyUp:
        case forms::vbKeyDown:
        case forms::vbKeyPageUp:
        case forms::vbKeyPageDown:
            // The row moves only after the entry has been committed. After a refused commit the
            // grid stays on the cell, and the key is still used up.
            if (CommitCell(true)) NavigationKey(keyCode, shift);
            return true;
        case forms::vbKeyTab:
            CommitCell(true);
            return false;  // the form moves the focus on
        // The entry is already open, so there is nothing to start; the key is only kept from going
        // further.
        case forms::vbKeyF2:
            return true;
        default:
            return false;
    }
}

// Works when no entry is open, or after EditingKey has closed one by a commit. Combinations with
// Alt are left to the caller.
bool DataGrid::NavigationKey(int keyCode, int shift) {
    if (shift & forms::vbAltMask) return false;
    bool ctrl = (shift & forms::vbCtrlMask) != 0;
    long rows = RowCount();
    switch (keyCode) {
        case forms::vbKeyUp:
            // The whole shift state goes along, so Ctrl with an arrow key moves the row without
            // clearing an extended selection.
            MoveRowBy(-1, shift);
            return true;
        case forms::vbKeyDown:
            MoveRowBy(1, shift);
            return true;
        case forms::vbKeyPageUp:
            // A step of all the rows goes past the first row from anywhere, and MoveRowBy limits
            // it: from row 30 of 50, 30 - 50 = -20 becomes row 0. Only the Shift bit is passed on,
            // so Ctrl, which here means the far end, does not also keep the old selection.
            MoveRowBy(ctrl ? -rows : -VisibleRows(), shift & forms::vbShiftMask);
            return true;
        case forms::vbKeyPageDown:
            MoveRowBy(ctrl ? rows : VisibleRows(), shift & forms::vbShiftMask);
            return true;
        case forms::vbKeyHome:
        case forms::vbKeyEnd: {
            if (ctrl) {
                // The shift state is passed as 0, so this jump does not extend the selection, even
                // with Shift held.
                MoveRowBy(keyCode == forms::vbKeyHome ? -rows : rows, 0);
                return true;
            }
            auto visible = CurrentSplitRef().VisibleColumns();
            // Without a visible column front and back would have no element to return, and without
            // a current row there is nothing to move along.
            if (!visible.empty() && m_row >= 0)
                MoveTo(m_row, keyCode == forms::vbKeyHome ? visible.front() : visible.back(), m_split, true);
            return true;
        }
        case forms::vbKeyLeft:
        case forms::vbKeyRight:
            StepColumn(keyCode == forms::vbKeyRight);
            return true;
        case forms::vbKeyF2:
            StartEdit(0, true);
            return true;
        case forms::vbKeyEscape:
            // With no changes to drop, Escape is reported as unused so that the caller can act on
            // it.
            if (!DataChanged()) return false;
            SetDataChanged(false);
            return true;
        default:
            return false;
    }
}

// Takes a character after the key itself has been dealt with. In an open entry it edits the text;
// otherwise it may toggle a check box or open an entry that starts with this character.
void DataGrid::InputChar(int keyAscii) {
    if (m_edit) {
        if (keyAscii == forms::vbKeyBack) {
            if (m_edit->SelLength == 0) {
                if (m_edit->SelStart == 0) return;
                // Backspace selects the character before the caret and then removes the selection.
                // With the caret at 3 and nothing selected, SelStart becomes 2 and SelLength 1.
                --m_edit->SelStart;
                m_edit->SelLength = 1;
            }
            ReplaceSelection("");
            return;
        }
        if (keyAscii < 32) return;
        // The second argument marks this as typing, unlike the deletion above.
        ReplaceSelection(core::CharFromCode(keyAscii), true);
        return;
    }
    // The column range is tested before ColumnAt is called, since there may be no current cell at
    // all.
    if (keyAscii < 32 || m_row < 0 || m_col < 0 || m_col >= Columns().Count()) return;
    Column& c = ColumnAt(m_col);
    if (c.Locked()) return;
    // A current column that its split hides takes no keys (see StartEdit).
    if (!CurrentSplitRef().Columns().Item(m_col).Visible()) return;
    if (c.IsCheckBox()) {
        // Space is the only character that changes a check box; the others are dropped here so
        // that they never open a text entry on it.
        if (keyAscii == forms::vbKeySpace) ToggleCell(keyAscii);
        return;
    }
    // The key starts the edit and replaces the whole text, unless BeforeColEdit cancels it.
    if (!StartEdit(keyAscii, true) || !m_edit) return;
    ReplaceSelection(core::CharFromCode(keyAscii));
}

// Moves the current row and keeps the extended selection in step. A plain move clears it, Ctrl
// leaves it alone and Shift adds to it. With no current row, the target is row 0 whatever the
// delta.
void DataGrid::MoveRowBy(long delta, int shift) {
    long rows = RowCount();
    if (rows == 0) return;
    long target = m_row < 0 ? 0 : std::clamp(m_row + delta, 0L, rows - 1);
    bool extend = (shift & forms::vbShiftMask) && m_multiSelect == multiSelectExtended;
    if (m_multiSelect == multiSelectExtended && !extend && !(shift & forms::vbCtrlMask)) m_selected.Clear();
    // Bookmark() speaks for the current row, so the row being left has to be added before MoveTo.
    // Shift+Down from row 3 adds row 3, moves, and then adds row 4.
    if (extend && m_row >= 0) m_selected.Add(Bookmark());
    // At the first or last row the target can equal the current row; the move is then skipped and
    // the selection is still updated. A refused move ends here.
    if (target != m_row && !MoveTo(target, m_col, m_split, true)) return;
    if (extend) m_selected.Add(Bookmark());
}

// Does not wrap at either end. If split 0 shows columns 0 and 2 and split 1 shows column 1, the
// list is (0,0), (0,2), (1,1), and a step right from (0,2) enters split 1.
void DataGrid::StepColumn(bool right) {
    if (m_row < 0) return;
    // Along the visible columns of the splits, in display order, split after split.
    std::vector<std::pair<int, int>> cells;
    for (int s = 0; s < SplitCount(); ++s)
        for (int c : Splits(s).VisibleColumns()) cells.emplace_back(s, c);
    auto it = std::find(cells.begin(), cells.end(), std::make_pair(m_split, m_col));
    // A current column that its split hides is not in the list, so it has no neighbour to step to.
    if (it == cells.end()) return;
    if (right) {
        if (++it == cells.end()) return;
    } else {
        if (it == cells.begin()) return;
        --it;
    }
    MoveTo(m_row, it->second, it->first, true);
}

// The old row and the clicked row's bookmark are both read before MoveTo, which changes m_row. An
// invalid row makes RowBookmark throw before anything has moved.
void DataGrid::SelectRecord(long row, int shift) {
    long from = m_row;
    core::Variant bm = RowBookmark(row);
    if (!MoveTo(row, m_col, m_split, true)) return;
    if (m_multiSelect == multiSelectSimple) {
        m_selected.Toggle(bm);
    } else if (m_multiSelect == multiSelectExtended) {
        if (shift & forms::vbCtrlMask) {
            m_selected.Toggle(bm);
        } else if ((shift & forms::vbShiftMask) && from >= 0) {
            // The loop includes both ends and runs either way. From row 5 to row 2 the step is -1
            // and it adds 5, 4, 3 and 2, stopping when r is 1. If both are the same row, it adds
            // that one. What was selected earlier stays.
            long step = row >= from ? 1 : -1;
            for (long r = from; r != row + step; r += step) m_selected.Add(RowBookmark(r));
        } else {
            m_selected.Clear();
            m_selected.Add(bm);
        }
    }
}

// The first click on a cell makes it current and a further click opens its entry, so whether it
// was current must be noted before MoveTo. Check boxes and cycling lists change on the first click
// too.
void DataGrid::PressCell(const GridHit& hit, int shift) {
    bool current = hit.Row == m_row && hit.Col == m_col && hit.SplitIndex == m_split;
    if (m_multiSelect == multiSelectExtended && !(shift & (forms::vbCtrlMask | forms::vbShiftMask))) m_selected.Clear();
    // A click on a cell gives up the selection of columns; the notice goes out only if there was
    // one.
    if (m_selStartCol >= 0 || m_selEndCol >= 0) {
        m_selStartCol = m_selEndCol = -1;
        NotifyDeferred("Selection");
    }
    if (!current) {
        if (!MoveTo(hit.Row, hit.Col, hit.SplitIndex, true)) return;
    }
    // Code run by the move may have left the grid on another cell, and then that cell must not be
    // toggled or edited.
    if (m_row != hit.Row || m_col != hit.Col) return;
    Column& c = ColumnAt(m_col);
    if (c.Locked()) return;
    // A check box, or a list that cycles on a click, changes with the click itself.
    if (c.IsCheckBox() || (c.Items().CycleOnClick() && c.Items().Count() > 0)) {
        ToggleCell(0);
        return;
    }
    if (current && !m_edit) StartEdit(0, true);
}

// The selection is kept as positions in display order, not as column indexes, so that a range
// covers columns that stand side by side.
void DataGrid::PressHeader(const GridHit& hit, int shift) {
    int pos = Splits(hit.SplitIndex).OrderOf(hit.Col);
    // Shift extends a selection of the same split only: positions of two splits do not mix.
    if ((shift & forms::vbShiftMask) && m_selStartCol >= 0 && SelSplit() == hit.SplitIndex) {
        // The low end of the old selection stays fixed. With 2 to 5 selected, Shift at position 3
        // gives 2 to 3, and Shift at position 0 gives 0 to 2.
        int anchor = m_selStartCol;
        m_selStartCol = std::min(anchor, pos);
        m_selEndCol = std::max(anchor, pos);
    } else {
        m_selStartCol = m_selEndCol = pos;
    }
    m_selSplit = hit.SplitIndex;
    NotifyDeferred("Selection");
}

// Raises the event alone, without touching the press, sizing or drag state. Kinds other than 0, 1
// and 2 raise nothing.
void DataGrid::RaiseMouse(int kind, int button, int shift, float x, float y) {
    if (kind == 0) Fire(MouseDown, button, shift, x, y);
    if (kind == 1) Fire(MouseMove, button, shift, x, y);
    if (kind == 2) Fire(MouseUp, button, shift, x, y);
}

// The event goes out first and for each button; the rest is for the left button only. Column edges
// are tried before HitTest because they lie over the headers, and a press there must not select a
// column.
void DataGrid::InputMouseDown(int button, int shift, float x, float y) {
    Fire(MouseDown, button, shift, x, y);
    if (button != forms::vbLeftButton) return;
    // On a header edge the press takes hold of the column's width.
    int sizingSplit = -1;
    const int sizingCol = SizingColumnAt(x, y, sizingSplit);
    if (sizingCol >= 0) {
        if (!CommitCell(true)) return;
        // Otherwise the moves that follow could be taken for a drag of the cell from an earlier
        // press.
        m_pressed = false;
        // Keeps where the column would have to start for the pointer to sit exactly on its edge. A
        // press at 2020 on a column 1500 wide gives 520, and a move to 2320 then sets 1800. The
        // width does not jump when the press is slightly off the edge.
        m_sizing = SizingState{sizingSplit, sizingCol, x - Splits(sizingSplit).Columns().Item(sizingCol).Width()};
        return;
    }
    GridHit hit = HitTest(x, y);
    m_pressed = true;
    m_dragRaised = false;
    m_pressHit = hit;
    m_pressX = x;
    m_pressY = y;
    if (hit.Area == pointAtDataArea) PressCell(hit, shift);
    else if (hit.Area == pointAtRecordSelector) {
        // Setting m_split directly changes the current split outside MoveTo, so an open entry must
        // be committed first. A refused commit leaves the split as it was.
        if (hit.SplitIndex != m_split && m_row >= 0 && !CommitCell(true)) return;
        m_split = hit.SplitIndex;
        SelectRecord(hit.Row, shift);
    } else if (hit.Area == pointAtColumnHeader) {
        if (CommitCell(true)) PressHeader(hit, shift);
    }
}

void DataGrid::InputMouseMove(int button, int shift, float x, float y) {
    Fire(MouseMove, button, shift, x, y);
    if (m_sizing) {
        // The button is up although the sizing was not ended by InputMouseUp, for instance because
        // the release went elsewhere.
        if (!(button & forms::vbLeftButton)) {
            m_sizing.reset();
            return;
        }
        // The width follows the pointer, as when code sets it.
        const SizingState s = *m_sizing;
        // The split or column may have been removed since the press. A pointer left of the
        // column's start gives width 0, not a negative one.
        if (s.Split < SplitCount() && s.Col < Splits(s.Split).Columns().Count())
            Splits(s.Split).Columns().Item(s.Col).SetWidth(std::max(0.0f, x - s.Origin));
        return;
    }
    // Only a left press on a data cell can become a drag, and m_dragRaised limits it to one per
    // press.
    if (!m_pressed || !(button & forms::vbLeftButton) || m_dragRaised || m_pressHit.Area != pointAtDataArea) return;
    // Moves of 36 across and 48 down make exactly 60, which is enough.
    if (std::hypot(x - m_pressX, y - m_pressY) < dragDistance) return;
    m_dragRaised = true;
    // Rows may have gone since the press, and RowBookmark would throw for one that no longer
    // exists.
    if (m_pressHit.Row >= RowCount()) return;
    Fire(DragCell, m_pressHit.SplitIndex, RowBookmark(m_pressHit.Row), m_pressHit.Col);
}

void DataGrid::InputMouseUp(int button, int shift, float x, float y) {
    Fire(MouseUp, button, shift, x, y);
    if (button == forms::vbLeftButton) {
        m_pressed = false;
        m_sizing.reset();
    }
    if (m_dragging) {
        m_dragging = false;  // the drop lies with whoever received it
        Changed("Drag");
    }
}

void DataGrid::InputScroll(long rows) { SetFirstRow(m_firstRow + rows); }

// Scroll steps count visible columns while LeftCol is a column index, so the step is made in the
// list of visible ones. With columns 0, 2 and 5 visible and 2 at the left, one step gives 5.
void DataGrid::InputScrollColumns(int splitIndex, int columns) {
    // By the columns the split shows, hidden ones stepped over.
    Split& s = Splits(splitIndex);
    const std::vector<int> visible = s.VisibleColumns();
    if (visible.empty()) return;
    const auto at = std::find(visible.begin(), visible.end(), s.LeftCol());
    // If the left column is itself hidden, counting starts at the first visible one.
    const long from = at == visible.end() ? 0 : at - visible.begin();
    const long to = std::clamp(from + columns, 0L, static_cast<long>(visible.size()) - 1);
    if (to != from) s.SetLeftCol(visible[static_cast<std::size_t>(to)]);
}

namespace {
// The preferred split is tried first so that the current split changes only when it has to. The
// column index must have been checked by the caller.
int SplitShowing(DataGrid& g, int col, int preferred) {
    if (g.Splits(preferred).Columns().Item(col).Visible()) return preferred;
    for (int s = 0; s < g.SplitCount(); ++s)
        if (g.Splits(s).Columns().Item(col).Visible()) return s;
    throw core::Error(core::err::InvalidProcedureCall, "The column " + std::to_string(col) + " is not shown in any split");
}
}  // namespace

void DataGrid::InputSelectCell(long row, int col) {
    CheckColumn(col);
    // Called only for its error on an invalid row; the result is not needed. All the checks come
    // before MoveTo, so a bad argument leaves the grid where it was.
    RowBookmark(row);
    MoveTo(row, col, SplitShowing(*this, col, m_split), true);
}

// Goes through the same steps as a person would: select the cell, open the entry, replace its
// text, commit. If the move or the start of the edit is refused it returns quietly, whereas a
// locked column is an error.
void DataGrid::InputEditCell(long row, int col, std::string_view text) {
    InputSelectCell(row, col);
    if (m_row != row || m_col != col) return;
    if (ColumnAt(col).Locked())
        throw core::Error(core::err::InvalidProcedureCall, "The column '" + ColumnAt(col).Caption() + "' is locked");
    if (!StartEdit(0, true) || !m_edit) return;
    // The whole text is selected so that ReplaceSelection overwrites it instead of inserting.
    m_edit->SelStart = 0;
    m_edit->SelLength = core::Len(m_edit->Text);
    ReplaceSelection(std::string(text));
    CommitCell(true);
}

// InputSelectCell does not report a refused move, so the current cell is compared with the one
// asked for before the button is raised.
void DataGrid::InputCellButton(long row, int col) {
    InputSelectCell(row, col);
    if (m_row != row || m_col != col) return;
    if (!ColumnAt(col).HasCellButton())
        throw core::Error(core::err::InvalidProcedureCall, "The column '" + ColumnAt(col).Caption() + "' shows no cell button");
    Fire(ButtonClick, col);
}

// Puts the chosen item into the entry and leaves the entry open; nothing is committed here.
void DataGrid::InputChooseItem(long row, int col, int itemIndex) {
    InputSelectCell(row, col);
    if (m_row != row || m_col != col) return;
    Column& c = ColumnAt(col);
    if (!c.HasDropDown())
        throw core::Error(core::err::InvalidProcedureCall, "The column '" + c.Caption() + "' shows no drop-down list");
    const ValueItem& item = c.Items().Item(itemIndex);
    if (!StartEdit(0, true) || !m_edit) return;
    // A translating list enters the text the person sees, and EntryValue later turns it back into
    // the value. For an item with value 2 shown as "Paid", the entry reads "Paid" and yields 2.
    const core::Variant& shown = c.Items().Translate() ? item.DisplayValue : item.Value;
    m_edit->SelStart = 0;
    m_edit->SelLength = core::Len(m_edit->Text);
    ReplaceSelection(shown.IsNull() || shown.IsEmpty() ? std::string() : core::CStr(shown));
}

}  // namespace grid
