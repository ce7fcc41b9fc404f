#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data {

// "Key=Value;Key='quoted; value';" parsed properly: keys ignore case and blanks around them,
// values may be quoted with ' or " (a doubled quote stands for itself), so a path may hold ";".
class ConnectionString {
public:
    static ConnectionString Parse(std::string_view text);  // raises 3001 on an unclosed quote
    // Builds a string whose values read back exactly, quoting where needed.
    static std::string Build(const std::vector<std::pair<std::string, std::string>>& items);

    bool Has(std::string_view key) const;
    std::string Get(std::string_view key) const;  // "" when absent
    const std::vector<std::pair<std::string, std::string>>& Items() const { return m_items; }

private:
    std::vector<std::pair<std::string, std::string>> m_items;
};

}  // namespace data
