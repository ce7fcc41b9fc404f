#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pnalarm {

// Keeps the text of a bound text box or grid column within a character class. Filter bit 8 keeps
// blanks; Filter And 7 selects the class: 1 letters, "_", "(", ")"; 3 the same and digits; 5 all
// but digits; 6 all but letters (letters and digits are the ASCII ones); 0, 2, 4 and 7 keep nothing.
class CCheckField {
public:
    long Filter() const { return m_filter; }
    void SetFilter(long filter) { m_filter = filter; }
    long Check() const { return m_check; }
    void SetCheck(long check) { m_check = check; }

    // The text without the characters the filter does not allow; removed counts what was taken out.
    std::string FilterText(std::string_view text, long& removed) const;

private:
    long m_filter = 0;
    long m_check = 0;
};

}  // namespace pnalarm
