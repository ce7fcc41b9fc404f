#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace forms {
class TextBox;
}
namespace grid {
class DataGrid;
}

namespace pnalarm {

// Keeps the text of a bound text box or grid column within a character class. Filter bit 8 keeps
// blanks; Filter And 7 selects the class: 1 letters, "_", "(", ")"; 3 the same and digits; 5 all
// but digits; 6 all but letters (letters and digits are the ASCII ones); 0, 2, 4 and 7 keep nothing.
class CCheckField {
public:
    CCheckField() = default;
    ~CCheckField();  // lets go of the bound text box and grid
    CCheckField(const CCheckField&) = delete;
    CCheckField& operator=(const CCheckField&) = delete;

    long Filter() const { return m_filter; }
    void SetFilter(long filter) { m_filter = filter; }
    long Check() const { return m_check; }
    void SetCheck(long check) { m_check = check; }

    // Binds the filter to txt in place of an earlier binding: after every change of its text (typing,
    // pasting, code) the characters the filter refuses are removed with a beep and the caret is put
    // back where it was (limited to the new length). Check 0 lets every text pass. txt must belong
    // to a form.
    void InitializeTextBox(forms::TextBox& txt, long Check, long Filter = 0);

    // Binds the filter to the column of tdb with that ColIndex, in place of an earlier grid binding:
    // while a cell of that column is edited, every change of the entry is filtered the same way.
    // Check 0 or below lets every entry pass. tdb must belong to a form.
    void InitializeGridColumn(grid::DataGrid& tdb, std::int16_t ColIndex, long Check, long Filter = 0);
    std::int16_t ColIndex() const { return m_colIndex; }

    // The text without the characters the filter does not allow; removed counts what was taken out.
    std::string FilterText(std::string_view text, long& removed) const;

private:
    void TextBoxChange();
    void GridChange();
    void UnbindTextBox();
    void UnbindGrid();

    long m_filter = 0;
    long m_check = 0;
    std::weak_ptr<forms::TextBox> m_textBox;
    int m_textSubscription = 0;
    std::int16_t m_colIndex = 0;
    std::weak_ptr<grid::DataGrid> m_grid;
    int m_gridSubscription = 0;
};

}  // namespace pnalarm
