/*
 * Reads a connection string into an ordered list of keys and values, and writes such a list back
 * as text. Parse handles one entry in each turn of its loop, and Has and Get search the result
 * ignoring case. Build doubles quotes in the way Parse undoes them.
 */
#include "data/ConnectionString.h"

#include "core/Error.h"
#include "core/Text.h"
#include "data/Types.h"

namespace data {

ConnectionString ConnectionString::Parse(std::string_view text) {
    ConnectionString cs;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t eq = text.find('=', i);
        std::size_t semi = text.find(';', i);
        // There is no "=" before the next ";". Blank entries are skipped, so "A=1;;B=2" is
        // accepted, while "A=1;junk;B=2" raises and names 'junk'.
        if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
            std::string rest = core::Trim(text.substr(i, semi == std::string_view::npos ? text.size() - i : semi - i));
            if (!rest.empty())
                throw core::Error(dataerr::ArgumentsWrong,
                                  "The connection string has an entry without a value: '" + rest + "'.", "data");
            if (semi == std::string_view::npos) break;
            i = semi + 1;
            continue;
        }
        std::string key = core::Trim(text.substr(i, eq - i));
        std::size_t j = eq + 1;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
        std::string value;
        // A quote counts only as the first character of the value; further on it is an ordinary
        // character, as in Path=it's.
        if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
            char q = text[j++];
            for (;;) {
                if (j >= text.size())
                    throw core::Error(dataerr::ArgumentsWrong,
                                      "The connection string has an unclosed quote in the value of '" + key + "'.",
                                      "data");
                if (text[j] == q) {
                    // Two quotes in a row stand for one, so 'it''s' gives it's. A quote of the
                    // other kind needs no doubling.
                    if (j + 1 < text.size() && text[j + 1] == q) {
                        value += q;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            while (j < text.size() && text[j] != ';') {
                if (text[j] != ' ' && text[j] != '\t')
                    throw core::Error(dataerr::ArgumentsWrong,
                                      "The connection string has text after the quoted value of '" + key + "'.",
                                      "data");
                ++j;
            }
        } else {
            std::size_t end = text.find(';', j);
            if (end == std::string_view::npos) end = text.size();
            value = core::Trim(text.substr(j, end - j));
            j = end;
        }
        // An entry such as "=x" has no key and is dropped without an error.
        if (!key.empty()) {
            bool replaced = false;
            // A repeated key takes the last value but keeps its first place and spelling:
            // "A=1;B=2;a=3" gives A=3, B=2.
            for (auto& [k, v] : cs.m_items)
                if (core::TextEqual(k, key)) v = value, replaced = true;
            if (!replaced) cs.m_items.emplace_back(key, value);
        }
        i = j < text.size() ? j + 1 : j;
    }
    return cs;
}

std::string ConnectionString::Build(const std::vector<std::pair<std::string, std::string>>& items) {
    std::string out;
    for (const auto& [k, v] : items) {
        // Written bare, such a value would not survive Parse: a;b would end after the a, and outer
        // blanks would be trimmed away.
        bool needsQuote = v.find_first_of(";'\"") != std::string::npos || (!v.empty() && (v.front() == ' ' || v.back() == ' '));
        out += k + "=";
        if (needsQuote) {
            out += '"';
            // Example: the value a;"b" is written as "a;""b""".
            for (char c : v) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        } else {
            out += v;
        }
        out += ';';
    }
    return out;
}

bool ConnectionString::Has(std::string_view key) const {
    for (const auto& [k, v] : m_items)
        if (core::TextEqual(k, key)) return true;
    return false;
}

// An absent key and an empty value both give ""; Has tells them apart.
std::string ConnectionString::Get(std::string_view key) const {
    for (const auto& [k, v] : m_items)
        if (core::TextEqual(k, key)) return v;
    return {};
}

}  // namespace data
