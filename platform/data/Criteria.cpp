/*
 * Turns a filter or Find text such as "Qty>=5 AND Name LIKE 'a*'" into a tree of comparisons and
 * tests rows against it. Parse and ParseComparison run the recursive Parser, which raises an error
 * with the position when the text is wrong. Resolve then stores a column index in each comparison,
 * and Matches walks the tree using those indexes, so Resolve must come before Matches. Texts are
 * folded and converted to numbers during parsing, which leaves less work per row. Dates are
 * handled as plain day numbers throughout.
 */
#include "data/Criteria.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Types.h"

namespace data {
namespace {

// Takes a 0-based byte offset and reports it 1-based. It does not return, and callers such as
// ParseOp rely on that to end without a return value.
[[noreturn]] void Bad(std::string_view text, std::size_t pos, const std::string& what) {
    throw core::Error(dataerr::ArgumentsWrong,
                      "The criteria \"" + std::string(text) + "\" are not valid: " + what + " at position " +
                          std::to_string(pos + 1) + ".",
                      "data");
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Days since 1899-12-30 for a civil date (the platform's date numbers).
double DateNumber(int y, int m, int d, int hh, int mm, int ss) {
    // Counts years from March, so that a leap day falls at the end of its year and January and
    // February belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306
    // and doe 135080, which makes days 0.
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long days = era * 146097 + doe - 719468;  // days since 1970-01-01
    // 25569 is the distance from 1899-12-30 to 1970-01-01. The time is added as a fraction of a
    // day, so 18:00 adds 0.75.
    return static_cast<double>(days + 25569) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

// The month must be 1 to 12, because it indexes the table directly. February has 28 days in 1900
// and 29 in 2000.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Reads a date literal (the text between the # marks) as the platform's date conversion reads one:
// month/day/year or year-month-day (year first when it has more than two digits), then an optional
// time h:mm[:ss] [AM|PM]; a time alone is a time on day 0. Years of one or two digits fall into
// 1930..2029; the platform's dates run from year 100 to 9999. On failure, why says what is wrong and
// at tells the offset in s.
class DateLiteral {
public:
    // Keeps only a view, so the text must outlive the reader. The read position is not reset, so
    // each object serves for one Read.
    explicit DateLiteral(std::string_view s) : m_s(s) {}

    // Writes out only on success. On failure, Why and At describe the first problem met.
    bool Read(double& out) {
        Blanks();
        std::size_t first = m_i;
        int a = 0, digitsA = 0;
        if (!Number(a, digitsA, 4)) return Fail("a date or a time expected");
        // 1899-12-30 is day 0, so a literal with only a time yields just its fraction: "18:00"
        // gives 0.75.
        int y = 1899, m = 12, d = 30, hh = 0, mi = 0, ss = 0;
        if (m_i < m_s.size() && m_s[m_i] == ':') {
            // The number before a colon was an hour, so Time reads it again from its first digit,
            // now with a limit of two digits.
            m_i = first;
            if (!Time(hh, mi, ss)) return false;
        } else {
            if (m_i >= m_s.size() || (m_s[m_i] != '/' && m_s[m_i] != '-')) return Fail("'/' or '-' expected in a date");
            // The second separator must be the same as the first: "1/2-2024" is refused.
            char sep = m_s[m_i++];
            int b = 0, c = 0, digitsB = 0, digitsC = 0;
            if (!Number(b, digitsB, 2)) return Fail("the second part of the date expected");
            if (m_i >= m_s.size() || m_s[m_i] != sep) return Fail(std::string("'") + sep + "' expected in a date");
            ++m_i;
            std::size_t third = m_i;
            if (!Number(c, digitsC, 4)) return Fail("the third part of the date expected");
            int yearDigits;
            std::size_t yearAt;
            // More than two digits in front mean year first, so "2024-02-29" gives year 2024,
            // month 2, day 29. "2/29/2024" takes the other branch and gives the same date.
            if (digitsA > 2) {
                y = a, m = b, d = c, yearDigits = digitsA, yearAt = first;
                if (digitsC > 2) return FailAt(third, "the day has more than two digits");
            } else {
                m = a, d = b, y = c, yearDigits = digitsC, yearAt = third;
            }
            // Decided by the digits written, not by the value: "29" becomes 2029 and "30" becomes
            // 1930, but "0099" stays 99 and is refused below.
            if (yearDigits <= 2) y += y < 30 ? 2000 : 1900;
            if (y < 100 || y > 9999) return FailAt(yearAt, "the year is outside 100 to 9999");
            // Must come before the day check, since DaysInMonth indexes its table with this month.
            if (m < 1 || m > 12) return FailAt(first, "there is no month " + std::to_string(m));
            if (d < 1 || d > DaysInMonth(y, m))
                return FailAt(first, "the month " + std::to_string(m) + " of " + std::to_string(y) + " has no day " +
                                         std::to_string(d));
            std::size_t beforeBlanks = m_i;
            Blanks();
            if (m_i < m_s.size()) {
                // A time has to be set off by a blank. Blanks alone after the date are accepted,
                // because the position is then at the end.
                if (m_i == beforeBlanks) return Fail("unexpected text after the date");
                if (!Time(hh, mi, ss)) return false;
            }
        }
        Blanks();
        if (m_i < m_s.size()) return Fail("unexpected text after the date");
        out = DateNumber(y, m, d, hh, mi, ss);
        return true;
    }

    const std::string& Why() const { return m_why; }
    std::size_t At() const { return m_at; }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    void Blanks() {
        while (m_i < m_s.size() && IsBlank(m_s[m_i])) ++m_i;
    }
    // Without any digit it returns false and records no reason, leaving the wording to the caller.
    // The digit limit, at most 4 here, also keeps out from overflowing.
    bool Number(int& out, int& digits, int maxDigits) {
        out = 0;
        digits = 0;
        while (m_i < m_s.size() && IsDigit(m_s[m_i])) {
            if (++digits > maxDigits) return Fail("a number with more than " + std::to_string(maxDigits) + " digits");
            out = out * 10 + (m_s[m_i++] - '0');
        }
        return digits > 0;
    }
    // Reads h:mm or hh:mm with optional seconds and AM or PM. The hour may have one digit, but
    // minutes and seconds need two: "9:05" is read and "9:5" is refused.
    bool Time(int& hh, int& mi, int& ss) {
        std::size_t at = m_i;
        int digits = 0;
        if (!Number(hh, digits, 2)) return Fail("a time expected");
        if (m_i >= m_s.size() || m_s[m_i] != ':') return Fail("':' expected in a time");
        ++m_i;
        if (!Number(mi, digits, 2) || digits != 2) return Fail("two digits of minutes expected");
        if (m_i < m_s.size() && m_s[m_i] == ':') {
            ++m_i;
            if (!Number(ss, digits, 2) || digits != 2) return Fail("two digits of seconds expected");
            if (m_i < m_s.size() && (m_s[m_i] == '.' || m_s[m_i] == ','))
                return Fail("a date holds whole seconds; fractions of a second cannot be compared");
        }
        Blanks();
        bool pm = false, half = false;
        // The length test comes first, so that a remainder of fewer than two characters is not
        // taken for a marker. Case is ignored.
        if (m_i + 2 <= m_s.size() && (core::TextEqual(m_s.substr(m_i, 2), "AM") || core::TextEqual(m_s.substr(m_i, 2), "PM"))) {
            pm = core::TextEqual(m_s.substr(m_i, 2), "PM");
            half = true;
            m_i += 2;
        }
        if (half) {
            if (hh < 1 || hh > 12) return FailAt(at, "an hour of 1 to 12 expected before AM or PM");
            // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM
            // gives 12 and 1 PM gives 13.
            hh = hh % 12 + (pm ? 12 : 0);
        }
        // Runs after the AM/PM step and so limits the 24-hour form: 23 is the last hour and
        // "24:00" is refused.
        if (hh > 23) return FailAt(at, "there is no hour " + std::to_string(hh));
        if (mi > 59) return FailAt(at, "there is no minute " + std::to_string(mi));
        if (ss > 59) return FailAt(at, "there is no second " + std::to_string(ss));
        return true;
    }
    bool Fail(const std::string& why) { return FailAt(m_i, why); }
    bool FailAt(std::size_t at, const std::string& why) {
        // The first reason wins. When Number has noted too many digits, the caller's more general
        // message, such as "the second part of the date expected", does not replace it.
        if (m_why.empty()) {
            m_why = why;
            m_at = at;
        }
        return false;
    }

    std::string_view m_s;
    std::size_t m_i = 0;
    std::string m_why;
    std::size_t m_at = 0;
};

// A plain decimal number: sign, a dollar sign, digits, point, exponent; nothing else.
bool ParseNumber(const std::string& s, double& out) {
    // Checks the form by hand before strtod, which would also take "inf", hexadecimal and a number
    // followed by other text. "-$1.5e3" is accepted, loses its dollar sign and gives -1500.
    if (s.empty()) return false;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    if (i < s.size() && s[i] == '$') ++i;
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, digits = true;
    }
    // At least one digit must stand before or after the point: "5." and ".5" pass, "." does not.
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool exp = false;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, exp = true;
        // An exponent mark without digits makes this no number, so ParseValue keeps "1e" as text.
        if (!exp) return false;
    }
    if (i != s.size()) return false;
    std::string plain = s;
    if (auto dollar = plain.find('$'); dollar != std::string::npos) plain.erase(dollar, 1);
    out = std::strtod(plain.c_str(), nullptr);
    return true;
}

// Parentheses nest at most this deep; deeper criteria are refused rather than read.
constexpr int kMaxDepth = 100;

// Recursive descent over one text: ParseOr calls ParseAnd, which calls ParsePrimary, which reads a
// comparison or starts over at ParseOr inside parentheses. AND therefore binds tighter: "a=1 OR
// b=2 AND c=3" becomes OR(a=1, AND(b=2, c=3)). The parser holds a view, so the text must outlive
// it, and m_pos is the position all methods share and move forward.
class Parser {
public:
    // single: one comparison only (Find), no AND or OR.
    Parser(std::string_view text, bool single) : m_text(text), m_single(single) {}

    CriteriaNode ParseAll() {
        CriteriaNode n = ParseOr();
        SkipBlanks();
        // Text left over after a complete expression is an error. Without this test "a=1 b=2"
        // would silently count as "a=1".
        if (m_pos < m_text.size()) {
            if (m_text[m_pos] == ')') Bad(m_text, m_pos, "a closing parenthesis without its opening one");
            Bad(m_text, m_pos, "AND or OR expected");
        }
        return n;
    }

private:
    void SkipBlanks() {
        while (m_pos < m_text.size() && IsBlank(m_text[m_pos])) ++m_pos;
    }

    // The keyword when it stands here as a word of its own.
    bool Keyword(std::string_view word) {
        // Blanks are skipped even when the word is not found, so a failed call can still move
        // m_pos.
        SkipBlanks();
        if (m_pos + word.size() > m_text.size()) return false;
        if (!core::TextEqual(m_text.substr(m_pos, word.size()), word)) return false;
        std::size_t end = m_pos + word.size();
        // Keeps "OR" from matching the start of "ORDER". A parenthesis, quote or # may follow
        // directly, as in "AND(b=2)" or "LIKE'a*'".
        if (end < m_text.size() && !IsBlank(m_text[end]) && m_text[end] != '(' && m_text[end] != '\'' &&
            m_text[end] != '#')
            return false;
        m_pos = end;
        return true;
    }

    CriteriaNode ParseOr() {
        CriteriaNode first = ParseAnd();
        // A lone operand is returned as it is, so an Or node is made only where OR really occurs
        // and has at least two children.
        if (!LooksAt("OR")) return first;
        RefuseCompound();
        CriteriaNode node;
        node.NodeKind = CriteriaNode::Kind::Or;
        node.Children.push_back(std::move(first));
        while (Keyword("OR")) node.Children.push_back(ParseAnd());
        return node;
    }

    bool LooksAt(std::string_view word) {
        // Restores the position after the test, so the keyword is still there for the loop or for
        // an error message that points to it.
        std::size_t save = m_pos;
        bool yes = Keyword(word);
        m_pos = save;
        return yes;
    }

    CriteriaNode ParseAnd() {
        std::size_t start = m_pos;
        CriteriaNode first = ParsePrimary();
        if (!LooksAt("AND")) return first;
        RefuseCompound();
        CriteriaNode node;
        node.NodeKind = CriteriaNode::Kind::And;
        node.Children.push_back(std::move(first));
        while (Keyword("AND")) node.Children.push_back(ParsePrimary());
        // Parentheses add no node of their own, so an OR group shows up here as a direct child:
        // "(a=1 OR b=2) AND c=3" is refused, while "(a=1 AND b=2) OR c=3" is accepted. Deeper AND
        // groups were checked when they were built.
        for (const auto& c : node.Children)
            if (c.NodeKind == CriteriaNode::Kind::Or)
                Bad(m_text, start, "an OR group cannot be combined with AND (write it as OR of AND groups)");
        return node;
    }

    // At an AND or OR: Find takes one comparison.
    void RefuseCompound() {
        if (!m_single) return;
        // Moves to the keyword itself, so the position reported is that of AND or OR and not of
        // the blanks before it.
        SkipBlanks();
        Bad(m_text, m_pos, "Find takes a single comparison (field, operator, value), not one joined with AND or OR");
    }

    CriteriaNode ParsePrimary() {
        SkipBlanks();
        if (m_pos >= m_text.size()) Bad(m_text, m_pos, "a comparison expected");
        if (m_text[m_pos] == '(') {
            // Remembered so that a missing closing parenthesis is reported where the group opens,
            // not at the end of the text.
            std::size_t open = m_pos++;
            // Every level recurses through ParseOr, so the limit bounds the use of the stack. The
            // count drops again at the closing parenthesis, so "(a=1) OR (b=2)" reaches depth 1
            // only.
            if (++m_depth > kMaxDepth)
                Bad(m_text, open, "parentheses nested deeper than " + std::to_string(kMaxDepth) + " levels");
            CriteriaNode inner = ParseOr();
            SkipBlanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != ')') Bad(m_text, open, "a parenthesis is not closed");
            ++m_pos;
            --m_depth;
            return inner;
        }
        CriteriaNode node;
        node.Term = ParseTerm();
        return node;
    }

    std::string ParseField() {
        SkipBlanks();
        std::size_t start = m_pos;
        if (m_pos < m_text.size() && (m_text[m_pos] == '[' || m_text[m_pos] == '`')) {
            // Between brackets or backquotes a name may hold blanks and operators, as in "[Unit
            // Price]>=5". The first closing mark ends it, as there is no way to write that mark
            // inside the name.
            char close = m_text[m_pos] == '[' ? ']' : '`';
            std::size_t end = m_text.find(close, m_pos + 1);
            if (end == std::string_view::npos) Bad(m_text, start, "a field name is not closed");
            std::string name(m_text.substr(m_pos + 1, end - m_pos - 1));
            m_pos = end + 1;
            if (core::Trim(name).empty()) Bad(m_text, start, "an empty field name");
            return name;
        }
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            // An operator ends an unquoted name, so "Qty>=5" needs no blanks and yields "Qty".
            if (IsBlank(c) || c == '=' || c == '<' || c == '>' || c == '(' || c == ')' || c == '\'' || c == '#')
                break;
            ++m_pos;
        }
        if (m_pos == start) Bad(m_text, start, "a field name expected");
        return std::string(m_text.substr(start, m_pos - start));
    }

    CriteriaTerm::Op ParseOp() {
        SkipBlanks();
        std::size_t at = m_pos;
        auto rest = m_text.substr(m_pos);
        auto take = [&](std::string_view s, CriteriaTerm::Op op) {
            if (rest.substr(0, s.size()) == s) {
                m_pos += s.size();
                return true;
            }
            (void)op;
            return false;
        };
        // The two-character operators are tried before their first characters. Otherwise "<=5"
        // would be read as "<" with the value "=5".
        if (take("<>", CriteriaTerm::Op::Ne)) return CriteriaTerm::Op::Ne;
        if (take("<=", CriteriaTerm::Op::Le)) return CriteriaTerm::Op::Le;
        if (take(">=", CriteriaTerm::Op::Ge)) return CriteriaTerm::Op::Ge;
        if (take("=", CriteriaTerm::Op::Eq)) return CriteriaTerm::Op::Eq;
        if (take("<", CriteriaTerm::Op::Lt)) return CriteriaTerm::Op::Lt;
        if (take(">", CriteriaTerm::Op::Gt)) return CriteriaTerm::Op::Gt;
        if (Keyword("LIKE")) return CriteriaTerm::Op::Like;
        Bad(m_text, at, "a comparison operator (= <> < > <= >= LIKE) expected");
    }

    // Returns the value; quoted tells whether it was written as a quoted text.
    core::Variant ParseValue(bool& quoted) {
        SkipBlanks();
        quoted = false;
        std::size_t start = m_pos;
        if (m_pos >= m_text.size()) Bad(m_text, m_pos, "a value expected");
        char c = m_text[m_pos];
        // In a quoted text a doubled quote stands for one: 'it''s' gives it's. Blanks and
        // wildcards are kept, and an unclosed text is reported at its opening quote.
        if (c == '\'') {
            std::string s;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size()) Bad(m_text, start, "a quoted value is not closed");
                if (m_text[m_pos] == '\'') {
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\'') {
                        s += '\'';
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_text[m_pos++];
            }
            quoted = true;
            return core::Variant(std::move(s));
        }
        if (c == '#') {
            std::size_t end = m_text.find('#', m_pos + 1);
            if (end == std::string_view::npos) Bad(m_text, start, "a date is not closed with #");
            std::string s(m_text.substr(m_pos + 1, end - m_pos - 1));
            m_pos = end + 1;
            // #'1'# is the text '1' with its quotes.
            if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'') {
                quoted = true;
                return core::Variant(std::move(s));
            }
            DateLiteral date(s);
            double d = 0;
            // At counts within the literal, so the start of the value and one for the opening #
            // are added to point into the whole criteria.
            if (!date.Read(d))
                Bad(m_text, start + 1 + date.At(), "the date #" + s + "# cannot be read (" + date.Why() + ")");
            return core::Variant(d);
        }
        while (m_pos < m_text.size() && !IsBlank(m_text[m_pos]) && m_text[m_pos] != ')') ++m_pos;
        // An unquoted value runs to the next blank or closing parenthesis. Other characters belong
        // to it, so "a=b=c" compares field a with the text "b=c".
        std::string word(m_text.substr(start, m_pos - start));
        if (word.empty()) Bad(m_text, start, "a value expected");
        // Only the unquoted words have these meanings; 'Null' in quotes has already been returned
        // as plain text.
        if (core::TextEqual(word, "Null")) return core::Variant::Null();
        if (core::TextEqual(word, "True")) return core::Variant(true);
        if (core::TextEqual(word, "False")) return core::Variant(false);
        double d = 0;
        // Numbers become Double even when written without a point. A word that is no number falls
        // through and is kept as text.
        if (ParseNumber(word, d)) return core::Variant(d);
        return core::Variant(std::move(word));  // unquoted text, as in Name=@New@
    }

    // Reads field, operator and value, and prepares what CriteriaTerm::Matches needs, so that the
    // pattern and the text value are not processed again for each row.
    CriteriaTerm ParseTerm() {
        CriteriaTerm t;
        t.Field = ParseField();
        t.Operator = ParseOp();
        std::size_t valuePos = m_pos;
        bool quoted = false;
        t.Value = ParseValue(quoted);
        // Null has no order and no text, so only the tests for "is Null" and "is not Null" are
        // allowed.
        if (t.Value.IsNull() && t.Operator != CriteriaTerm::Op::Eq && t.Operator != CriteriaTerm::Op::Ne)
            Bad(m_text, valuePos, "Null can only be compared with = or <>");
        if (t.Operator == CriteriaTerm::Op::Like) {
            // An unquoted number has already become a Double and is refused here, while 12* is no
            // number and arrives as text.
            if (!t.Value.IsString()) Bad(m_text, valuePos, "LIKE needs a text pattern");
            std::string p = t.Value.StringRef();
            auto wild = [](char ch) { return ch == '*' || ch == '%'; };
            bool lead = !p.empty() && wild(p.front());
            // For a pattern of one character, front and back are the same, so the size test keeps
            // a single "*" from counting twice. Without it the length in the next step would go
            // below zero.
            bool trail = p.size() > (lead ? 1u : 0u) && wild(p.back());
            std::string inner = p.substr(lead ? 1 : 0, p.size() - (lead ? 1 : 0) - (trail ? 1 : 0));
            for (char ch : inner)
                if (wild(ch)) Bad(m_text, valuePos, "a wildcard may only stand at the end or at both ends");
            // "*abc" is refused, while "abc*" gives Prefix and "*abc*" gives Contains, both with
            // the inner text "abc".
            if (lead && !trail && p.size() > 1)
                Bad(m_text, valuePos, "a wildcard may only stand at the end or at both ends");
            t.Like = lead ? CriteriaTerm::LikeKind::Contains
                          : (trail ? CriteriaTerm::LikeKind::Prefix : CriteriaTerm::LikeKind::Exact);
            // The inner text is empty then, and every text starts with an empty prefix. Null cells
            // still do not match, as Matches rejects them earlier.
            if (p.size() == 1 && lead) t.Like = CriteriaTerm::LikeKind::Prefix;  // "*" alone matches all
            t.Folded = core::FoldCase(inner);
        } else if (t.Value.IsString()) {
            t.Folded = core::FoldCase(t.Value.StringRef());
            // Compared with a number or a date, a text counts as the number or the date it reads as.
            double d = 0;
            // A plain number is tried before a date: '12' counts as 12, and '1/2/2024' is read as
            // January 2 and counts as 45293. A text that is neither gets no number, and Matches
            // then treats it as different from any number.
            if (core::IsNumeric(t.Value)) {
                t.HasNumber = true;
                t.Number = core::CDbl(t.Value);
            } else if (DateLiteral(t.Value.StringRef()).Read(d)) {
                t.HasNumber = true;
                t.Number = d;
            }
        }
        (void)quoted;
        return t;
    }

    std::string_view m_text;
    bool m_single = false;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

// Tests one row, with cells indexed by the column numbers ResolveNode stored. And stops at the
// first child that fails, Or at the first that matches.
bool MatchesNode(const CriteriaNode& n, const core::Variant* cells) {
    switch (n.NodeKind) {
    case CriteriaNode::Kind::Term:
        return n.Term.Matches(cells[n.Term.Column]);
    case CriteriaNode::Kind::And:
        for (const auto& c : n.Children)
            if (!MatchesNode(c, cells)) return false;
        return true;
    case CriteriaNode::Kind::Or:
        for (const auto& c : n.Children)
            if (MatchesNode(c, cells)) return true;
        return false;
    }
    return false;
}

void ResolveNode(CriteriaNode& n, const std::function<int(const std::string&)>& columnOf) {
    if (n.NodeKind == CriteriaNode::Kind::Term) {
        // The result is later used as an index into the row without a check, so columnOf must
        // return a valid position or raise for an unknown field.
        n.Term.Column = columnOf(n.Term.Field);
        return;
    }
    for (auto& c : n.Children) ResolveNode(c, columnOf);
}

const char* OpText(CriteriaTerm::Op op) {
    switch (op) {
    case CriteriaTerm::Op::Eq: return "=";
    case CriteriaTerm::Op::Ne: return "<>";
    case CriteriaTerm::Op::Lt: return "<";
    case CriteriaTerm::Op::Gt: return ">";
    case CriteriaTerm::Op::Le: return "<=";
    case CriteriaTerm::Op::Ge: return ">=";
    case CriteriaTerm::Op::Like: return "LIKE";
    }
    return "?";
}

// Writes groups in prefix form, for example "OR(Name = String:abc, Name = Null)", so the nesting
// can be read without knowing the precedence.
std::string DebugNode(const CriteriaNode& n) {
    if (n.NodeKind == CriteriaNode::Kind::Term)
        return n.Term.Field + " " + OpText(n.Term.Operator) + " " + n.Term.Value.Debug();
    std::string s = n.NodeKind == CriteriaNode::Kind::And ? "AND(" : "OR(";
    for (std::size_t i = 0; i < n.Children.size(); ++i) s += (i ? ", " : "") + DebugNode(n.Children[i]);
    return s + ")";
}

// Turns a three-way result (below 0, 0, above 0) into the answer for the operator. LIKE has no
// order and gives false.
bool Ordered(int cmp, CriteriaTerm::Op op) {
    switch (op) {
    case CriteriaTerm::Op::Eq: return cmp == 0;
    case CriteriaTerm::Op::Ne: return cmp != 0;
    case CriteriaTerm::Op::Lt: return cmp < 0;
    case CriteriaTerm::Op::Gt: return cmp > 0;
    case CriteriaTerm::Op::Le: return cmp <= 0;
    case CriteriaTerm::Op::Ge: return cmp >= 0;
    default: return false;
    }
}

double NumberOf(const core::Variant& v) { return core::CDbl(v); }

}  // namespace

bool CriteriaTerm::Matches(const core::Variant& cell) const {
    // Empty counts as Null. Comparing the two truth values covers both operators: for a filled
    // cell "=" gives true == false, no match, and "<>" gives false == false, a match.
    if (Value.IsNull()) return (Operator == Op::Eq) == (cell.IsNull() || cell.IsEmpty());
    // A Null cell fails every other comparison, as in SQL, so "Qty <> 5" leaves out rows where Qty
    // is Null.
    if (cell.IsNull() || cell.IsEmpty()) return false;
    if (Operator == Op::Like) {
        if (cell.IsArray() || cell.IsObject() || cell.Type() == core::VarType::Bytes) return false;
        // Numbers are matched by their text, so LIKE '12*' also finds a cell holding 123.
        std::string f = core::FoldCase(core::CStr(cell));
        switch (Like) {
        case LikeKind::Exact: return f == Folded;
        // compare cuts the range to the length of f, so a cell shorter than the prefix comes out
        // unequal and raises nothing.
        case LikeKind::Prefix: return f.compare(0, Folded.size(), Folded) == 0;
        case LikeKind::Contains: return f.find(Folded) != std::string::npos;
        }
        return false;
    }
    if (cell.IsString()) {
        if (Value.IsString()) {
            std::string f = core::FoldCase(cell.StringRef());
            int cmp = f < Folded ? -1 : (f == Folded ? 0 : 1);
            // Equality needs only the folded text prepared by ParseTerm. For the ordering
            // operators core::StrCompText decides, so criteria rank texts as that function does.
            if (Operator == Op::Eq || Operator == Op::Ne) return Ordered(cmp, Operator);
            return Ordered(core::StrCompText(cell.StringRef(), Value.StringRef()), Operator);
        }
        // A text that is no number differs from any number, so only "<>" holds. A text cell "12"
        // does equal the value 12.
        if (!core::IsNumeric(cell)) return Operator == Op::Ne;
        double a = NumberOf(cell), b = NumberOf(Value);
        return Ordered(a < b ? -1 : (a == b ? 0 : 1), Operator);
    }
    if (cell.IsNumber()) {
        double a = NumberOf(cell);
        double b;
        if (Value.IsString()) {
            // The mirror case: a number or date cell against a text, using the number ParseTerm
            // read from it. Without one, only "<>" matches.
            if (!HasNumber) return Operator == Op::Ne;
            b = Number;
        } else {
            b = NumberOf(Value);
        }
        return Ordered(a < b ? -1 : (a == b ? 0 : 1), Operator);
    }
    // Cells of other kinds, such as bytes and arrays, match nothing here, not even with "<>".
    return false;
}

Criteria Criteria::Parse(std::string_view text) {
    Criteria c;
    // Blank criteria give an empty object that matches every row, so clearing a filter needs no
    // special case.
    if (core::Trim(text).empty()) return c;
    Parser p(text, false);
    c.m_root = p.ParseAll();
    // Cleared only after parsing succeeded; until then the root holds no usable tree.
    c.m_empty = false;
    return c;
}

Criteria Criteria::ParseComparison(std::string_view text) {
    Criteria c;
    if (core::Trim(text).empty()) return c;
    // The flag makes the parser refuse AND and OR. A single comparison in parentheses is still
    // accepted.
    Parser p(text, true);
    c.m_root = p.ParseAll();
    c.m_empty = false;
    return c;
}

// Must run before Matches, and again when the columns of the row change position, because the tree
// keeps plain indexes.
void Criteria::Resolve(const std::function<int(const std::string&)>& columnOf) {
    if (!m_empty) ResolveNode(m_root, columnOf);
}

// cells must point to a row long enough for every resolved column. Empty criteria do not touch it.
bool Criteria::Matches(const core::Variant* cells) const { return m_empty || MatchesNode(m_root, cells); }

std::string Criteria::Debug() const { return m_empty ? "" : DebugNode(m_root); }

}  // namespace data
