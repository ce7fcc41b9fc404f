/*
 * Watches a text box or a grid column and takes refused characters out of the text as it changes.
 * Binding subscribes to the control's Change event; the handler reads the text, runs it through
 * FilterText and writes it back only when it differs, which ends the repeated Change. The control
 * is held weakly, so it may go before this object does. A text box and a grid bound to the same
 * object share one Check and one Filter, those of the latest binding.
 */
#include "foundation/CCheckField.h"

#include <algorithm>

#include "core/Error.h"
#include "forms/Runtime.h"
#include "forms/TextBox.h"
#include "grid/DataGrid.h"

namespace pnalarm {

namespace {

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Bytes of the UTF-8 character that starts with lead.
std::size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// The subscribed lambdas capture this, so both must be gone before the object is.
CCheckField::~CCheckField() {
    UnbindTextBox();
    UnbindGrid();
}

void CCheckField::InitializeTextBox(forms::TextBox& txt, long Check, long Filter) {
    auto shared = std::dynamic_pointer_cast<forms::TextBox>(txt.weak_from_this().lock());
    // Tested before the old binding is dropped: a refused text box leaves the previous one
    // working.
    if (!shared)
        throw core::Error(core::err::InvalidProcedureCall, "The text box " + txt.Name() + " belongs to no form");
    UnbindTextBox();
    m_check = Check;
    m_filter = Filter;
    m_textBox = shared;
    m_textSubscription = txt.Change.Subscribe([this] { TextBoxChange(); });
}

void CCheckField::UnbindTextBox() {
    if (auto txt = m_textBox.lock()) txt->Change.Unsubscribe(m_textSubscription);
    m_textBox.reset();
    m_textSubscription = 0;
}

void CCheckField::InitializeGridColumn(grid::DataGrid& tdb, std::int16_t ColIndex, long Check, long Filter) {
    auto shared = std::dynamic_pointer_cast<grid::DataGrid>(tdb.weak_from_this().lock());
    if (!shared)
        throw core::Error(core::err::InvalidProcedureCall, "The grid " + tdb.Name() + " belongs to no form");
    UnbindGrid();
    m_colIndex = ColIndex;
    m_check = Check;
    m_filter = Filter;
    m_grid = shared;
    m_gridSubscription = tdb.Change.Subscribe([this] { GridChange(); });
}

void CCheckField::UnbindGrid() {
    if (auto tdb = m_grid.lock()) tdb->Change.Unsubscribe(m_gridSubscription);
    m_grid.reset();
    m_gridSubscription = 0;
}

void CCheckField::GridChange() {
    auto tdb = m_grid.lock();
    if (!tdb || m_check <= 0) return;
    // Change is raised for edits in other columns too; the column is recognised by its ColIndex,
    // not by its current position.
    if (tdb->Columns(tdb->Col()).ColIndex() != m_colIndex) return;
    const std::string text = tdb->Text();
    long removed = 0;
    const std::string filtered = FilterText(text, removed);
    if (removed > 0) forms::Beep();
    if (filtered == text) return;
    const long caret = tdb->SelStart();
    tdb->SetText(filtered);
    tdb->SetSelStart(caret);
}

void CCheckField::TextBoxChange() {
    auto txt = m_textBox.lock();
    if (!txt || m_check == 0) return;
    const std::string text = txt->Text();
    long removed = 0;
    const std::string filtered = FilterText(text, removed);
    if (removed > 0) forms::Beep();
    if (filtered == text) return;
    // Setting the text raises Change once more; that pass finds nothing left to remove.
    const long caret = txt->SelStart();
    // The caret is read before this call because replacing the text can move it.
    txt->SetText(filtered);
    txt->SetSelStart(caret);
}

// Filter 5 turns "a 1" into "a" with removed = 2, the blank and the digit; Filter 3 turns "a-1"
// into "a1" with removed = 1.
std::string CCheckField::FilterText(std::string_view text, long& removed) const {
    removed = 0;
    const bool keepBlanks = (m_filter & 8) != 0;
    const long cls = m_filter & 7;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A character cut off at the end of the text is limited to the bytes left, so the step
        // never passes the end.
        const std::size_t n = std::min(CharLength(c), text.size() - i);
        // Characters beyond ASCII are neither letters nor digits here: classes 1 and 3 refuse
        // them, 5 and 6 keep them. A refused one counts once, whatever its byte length.
        const bool ascii = n == 1 && c < 0x80;
        if (c == ' ' && !keepBlanks) {
            ++removed;
            i += n;
            continue;
        }
        bool keep = false;
        switch (cls) {
            case 1: keep = ascii && (IsLetter(c) || c == '_' || c == '(' || c == ')'); break;
            case 3: keep = ascii && (IsLetter(c) || IsDigit(c) || c == '_' || c == '(' || c == ')'); break;
            case 5: keep = !(ascii && IsDigit(c)); break;
            case 6: keep = !(ascii && IsLetter(c)); break;
            case 0: keep = false; break;
            default:  // 2, 4, 7 keep nothing and count only the blanks
                i += n;
                continue;
        }
        if (keep) out.append(text.substr(i, n));
        else ++removed;
        i += n;
    }
    return out;
}

}  // namespace pnalarm
