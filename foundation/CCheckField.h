#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace forms {
class TextBox;
}

namespace pnalarm {

// Keeps the text of a bound text box or grid column within a character class. Filter bit 8 keeps
// blanks; Filter And 7 selects the class: 1 letters, "_", "(", ")"; 3 the same and digits; 5 all
// but digits; 6 all but letters (letters and digits are the ASCII ones); 0, 2, 4 and 7 keep nothing.
class CCheckField {
public:
    CCheckField() = default;
    ~CCheckField();  // lets go of the bound text box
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

    // The text without the characters the filter does not allow; removed counts what was taken out.
    std::string FilterText(std::string_view text, long& removed) const;

private:
    void TextBoxChange();
    void Unbind();

    long m_filter = 0;
    long m_check = 0;
    std::weak_ptr<forms::TextBox> m_textBox;
    int m_textSubscription = 0;
};

}  // namespace pnalarm
