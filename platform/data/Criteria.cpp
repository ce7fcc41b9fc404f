/*
 * Turns filter text such as Name LIKE 'ab*' AND Size > 3 into a tree and tests rows of cells
 * against it. The parser descends from OR groups through AND groups to single comparisons, and
 * reports bad text with its position through Bad. Resolve then gives each comparison its column
 * index, which has to happen before Matches reads cells by that index. Texts to compare with are
 * folded once while parsing, so equality and LIKE tests fold only the cell.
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

// pos counts from 0, while the message counts from 1.
[[noreturn]] void Bad(std::string_view text, std::size_t pos, const std::string& what) {
    throw core::Error(dataerr::ArgumentsWrong,
                      "The criteria \"" + std::string(text) + "\" are not valid: " + what + " at position " +
                          std::to_string(pos + 1) + ".",
                      "data");
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Days since 1899-12-30 for a civil date (the platform's date numbers).
double DateNumber(int y, int m, int d, int hh, int mm, int ss) {
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year.
    y -= m <= 2;
    // A period of 400 years has 146097 days. Subtracting 399 makes the division round down for
    // negative years: -1 gives era -1 instead of 0.
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    // Days since 1 March, with March as month 0: 1 March gives (0 + 2) / 5 = 0, and 1 April gives
    // (153 + 2) / 5 = 31.
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long days = era * 146097 + doe - 719468;  // days since 1970-01-01
    // 25569 days lie between 1899-12-30 and 1970-01-01. Noon on 1900-01-01 is day -25567 from
    // 1970, so the result is 2.5.
    return static_cast<double>(days + 25569) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

bool ParseDate(const std::string& s, double& out) {
    int a = 0, b = 0, c = 0, hh = 0, mi = 0, ss = 0;
    char sep1 = 0, sep2 = 0;
    // sscanf stops at the first part it cannot read and the rest stay 0. A date alone gives 5, and
    // "1/2/2024 10:30" gives 7 with 0 seconds.
    int n = std::sscanf(s.c_str(), "%d%c%d%c%d %d:%d:%d", &a, &sep1, &b, &sep2, &c, &hh, &mi, &ss);
    if (n < 5 || sep1 != sep2) return false;
    int y, m, d;
    // Dashes put the year first and slashes the month: 2024-03-04 and 3/4/2024 are both 4 March.
    if (sep1 == '-') {
        y = a, m = b, d = c;
    } else if (sep1 == '/') {
        m = a, d = b, y = c;
    } else {
        return false;
    }
    if (m < 1 || m > 12 || d < 1 || d > 31 || hh < 0 || hh > 23 || mi < 0 || mi > 59 || ss < 0 || ss > 59)
        return false;
    out = DateNumber(y, m, d, hh, mi, ss);
    return true;
}

// A plain decimal number: sign, digits, point, exponent; nothing else.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    // Shared by the digits before and after the point, so "5." and ".5" are numbers but "." is
    // not.
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, digits = true;
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool exp = false;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, exp = true;
        // "1e" has no digit in its exponent; it is no number, and ParseValue keeps it as text.
        if (!exp) return false;
    }
    if (i != s.size()) return false;
    // strtod alone would also accept "inf" and hexadecimal, which the scan above has turned away.
    out = std::strtod(s.c_str(), nullptr);
    return true;
}

// Recursive descent with m_pos as its only changing state: each method starts reading there and
// leaves it behind what it has taken. The parser holds just a view, so the text must outlive it.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    CriteriaNode ParseAll() {
        CriteriaNode n = ParseOr();
        SkipBlanks();
        // A complete expression has been read, so what is left is an error: "A=1 B=2" stops in
        // front of B.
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
        // The blanks stay skipped even when the word is not found; LooksAt is there for callers
        // that need the position back.
        SkipBlanks();
        if (m_pos + word.size() > m_text.size()) return false;
        if (!core::TextEqual(m_text.substr(m_pos, word.size()), word)) return false;
        std::size_t end = m_pos + word.size();
        // Without this test a word that merely begins with OR, such as "ORDER", would be taken for
        // the operator.
        if (end < m_text.size() && !IsBlank(m_text[end]) && m_text[end] != '(' && m_text[end] != '\'' &&
            m_text[end] != '#')
            return false;
        m_pos = end;
        return true;
    }

    // A lone AND group is returned as it is, so an Or node has at least two children. "A=1 OR B=2
    // OR C=3" gives one node with three, not a nested pair.
    CriteriaNode ParseOr() {
        CriteriaNode first = ParseAnd();
        if (!LooksAt("OR")) return first;
        CriteriaNode node;
        node.NodeKind = CriteriaNode::Kind::Or;
        node.Children.push_back(std::move(first));
        while (Keyword("OR")) node.Children.push_back(ParseAnd());
        return node;
    }

    bool LooksAt(std::string_view word) {
        std::size_t save = m_pos;
        bool yes = Keyword(word);
        m_pos = save;
        return yes;
    }

    CriteriaNode ParseAnd() {
        std::size_t start = m_pos;
        CriteriaNode first = ParsePrimary();
        if (!LooksAt("AND")) return first;
        CriteriaNode node;
        node.NodeKind = CriteriaNode::Kind::And;
        node.Children.push_back(std::move(first));
        while (Keyword("AND")) node.Children.push_back(ParsePrimary());
        // Parentheses can bring an Or node in here. (A=1 OR B=2) AND C=3 is refused, while (A=1
        // AND B=2) OR C=3 is accepted because its And node sits below the Or.
        for (const auto& c : node.Children)
            if (c.NodeKind == CriteriaNode::Kind::Or)
                Bad(m_text, start, "an OR group cannot be combined with AND (write it as OR of AND groups)");
        return node;
    }

    CriteriaNode ParsePrimary() {
        SkipBlanks();
        if (m_pos >= m_text.size()) Bad(m_text, m_pos, "a comparison expected");
        if (m_text[m_pos] == '(') {
            // Kept so that the message can point to the parenthesis left open and not to the end
            // of the text.
            std::size_t open = m_pos++;
            CriteriaNode inner = ParseOr();
            SkipBlanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != ')') Bad(m_text, open, "a parenthesis is not closed");
            ++m_pos;
            return inner;
        }
        CriteriaNode node;
        node.Term = ParseTerm();
        return node;
    }

    std::string ParseField() {
        SkipBlanks();
        std::size_t start = m_pos;
        // Inside [ ] or backquotes a name may hold blanks and operator signs, as in [Unit
        // Price]>5. It runs to the first closing sign and keeps its outer blanks, since Trim is
        // used only to test for an empty name.
        if (m_pos < m_text.size() && (m_text[m_pos] == '[' || m_text[m_pos] == '`')) {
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
            if (IsBlank(c) || c == '=' || c == '<' || c == '>' || c == '(' || c == ')' || c == '\'' || c == '#')
                break;
            ++m_pos;
        }
        // Nothing was read, as when the text begins with an operator: "=5".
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
        // The two-character operators go first; otherwise "<=5" would be read as "<" with the
        // value "=5".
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
        // A doubled quote stands for one. Quoted text is returned from this branch, so 'Null' and
        // '5' stay text and never reach the word and number tests below.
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
        // The date is turned into its day number and compared like other numbers from here on:
        // #1900-01-01# gives 2.
        if (c == '#') {
            std::size_t end = m_text.find('#', m_pos + 1);
            if (end == std::string_view::npos) Bad(m_text, start, "a date is not closed with #");
            std::string s(m_text.substr(m_pos + 1, end - m_pos - 1));
            double d = 0;
            if (!ParseDate(core::Trim(s), d)) Bad(m_text, start, "the date #" + s + "# cannot be read");
            m_pos = end + 1;
            return core::Variant(d);
        }
        while (m_pos < m_text.size() && !IsBlank(m_text[m_pos]) && m_text[m_pos] != ')') ++m_pos;
        // The word ends at a blank or ")", which leaves the parenthesis of "(A=1)" for
        // ParsePrimary to find.
        std::string word(m_text.substr(start, m_pos - start));
        if (word.empty()) Bad(m_text, start, "a value expected");
        if (core::TextEqual(word, "Null")) return core::Variant::Null();
        if (core::TextEqual(word, "True")) return core::Variant(true);
        if (core::TextEqual(word, "False")) return core::Variant(false);
        double d = 0;
        if (ParseNumber(word, d)) return core::Variant(d);
        return core::Variant(std::move(word));  // unquoted text, as in Name=@New@
    }

    CriteriaTerm ParseTerm() {
        CriteriaTerm t;
        t.Field = ParseField();
        t.Operator = ParseOp();
        std::size_t valuePos = m_pos;
        bool quoted = false;
        t.Value = ParseValue(quoted);
        // Matches reads = Null and <> Null as tests for a missing value; an order against Null has
        // no such reading.
        if (t.Value.IsNull() && t.Operator != CriteriaTerm::Op::Eq && t.Operator != CriteriaTerm::Op::Ne)
            Bad(m_text, valuePos, "Null can only be compared with = or <>");
        if (t.Operator == CriteriaTerm::Op::Like) {
            // A bare LIKE 5 has become a number by now and is refused, while LIKE '5' is accepted.
            if (!t.Value.IsString()) Bad(m_text, valuePos, "LIKE needs a text pattern");
            std::string p = t.Value.StringRef();
            auto wild = [](char ch) { return ch == '*' || ch == '%'; };
            bool lead = !p.empty() && wild(p.front());
            // For the pattern "*" the size 1 is not above 1, so the single sign counts as leading
            // only and is not cut off twice.
            bool trail = p.size() > (lead ? 1u : 0u) && wild(p.back());
            // '*ab*' leaves 4 - 1 - 1 = 2 characters, "ab", and becomes Contains; 'ab*' leaves the
            // same text as Prefix, and 'ab' is Exact.
            std::string inner = p.substr(lead ? 1 : 0, p.size() - (lead ? 1 : 0) - (trail ? 1 : 0));
            for (char ch : inner)
                if (wild(ch)) Bad(m_text, valuePos, "a wildcard may only stand at the end or at both ends");
            // Refuses '*ab', a test for the end of a text; "*" alone gets past because its size is
            // 1.
            if (lead && !trail && p.size() > 1)
                Bad(m_text, valuePos, "a wildcard may only stand at the end or at both ends");
            t.Like = lead ? CriteriaTerm::LikeKind::Contains
                          : (trail ? CriteriaTerm::LikeKind::Prefix : CriteriaTerm::LikeKind::Exact);
            if (p.size() == 1 && lead) t.Like = CriteriaTerm::LikeKind::Prefix;  // "*" alone matches all
            // Stored without wildcards. For "*" it is empty, and an empty prefix fits whatever
            // text the cell gives.
            t.Folded = core::FoldCase(inner);
        } else if (t.Value.IsString()) {
            t.Folded = core::FoldCase(t.Value.StringRef());
        }
        (void)quoted;
        return t;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Stops at the first child that settles the result. Column must already be an index that is valid
// for cells.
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

// The number from columnOf is later used as an index just as it is, so columnOf has to raise for
// an unknown name instead of returning a marker such as -1.
void ResolveNode(CriteriaNode& n, const std::function<int(const std::string&)>& columnOf) {
    if (n.NodeKind == CriteriaNode::Kind::Term) {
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

std::string DebugNode(const CriteriaNode& n) {
    if (n.NodeKind == CriteriaNode::Kind::Term)
        return n.Term.Field + " " + OpText(n.Term.Operator) + " " + n.Term.Value.Debug();
    std::string s = n.NodeKind == CriteriaNode::Kind::And ? "AND(" : "OR(";
    for (std::size_t i = 0; i < n.Children.size(); ++i) s += (i ? ", " : "") + DebugNode(n.Children[i]);
    return s + ")";
}

// cmp is a three-way result: negative, zero or positive for less, equal or greater. Like has no
// meaning here and gives false.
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
    // Two truth values are compared: = Null holds for a Null cell (true == true), and <> Null for
    // a filled one (false == false). Empty counts as Null.
    if (Value.IsNull()) return (Operator == Op::Eq) == (cell.IsNull() || cell.IsEmpty());
    // As in SQL, a missing value fails even <>: Size <> 3 does not find rows without a Size.
    if (cell.IsNull() || cell.IsEmpty()) return false;
    if (Operator == Op::Like) {
        if (cell.IsArray() || cell.IsObject() || cell.Type() == core::VarType::Bytes) return false;
        // Numbers take part through their text, so Size LIKE '12*' finds 12 as well as 120.
        std::string f = core::FoldCase(core::CStr(cell));
        switch (Like) {
        case LikeKind::Exact: return f == Folded;
        // compare looks at no more than the first Folded.size() bytes; a cell shorter than the
        // prefix gives a nonzero result and does not match.
        case LikeKind::Prefix: return f.compare(0, Folded.size(), Folded) == 0;
        case LikeKind::Contains: return f.find(Folded) != std::string::npos;
        }
        return false;
    }
    if (cell.IsString()) {
        if (Value.IsString()) {
            std::string f = core::FoldCase(cell.StringRef());
            int cmp = f < Folded ? -1 : (f == Folded ? 0 : 1);
            // The folded texts settle only = and <>; the other operators take their order from
            // StrCompText.
            if (Operator == Op::Eq || Operator == Op::Ne) return Ordered(cmp, Operator);
            return Ordered(core::StrCompText(cell.StringRef(), Value.StringRef()), Operator);
        }
        // Text that is no number differs from every number: for the cell "abc", <> 5 is true and
        // the other operators are false.
        if (!core::IsNumeric(cell)) return Operator == Op::Ne;
        // Compared as numbers, the text "10" is greater than 9; compared as text it would come
        // first.
        double a = NumberOf(cell), b = NumberOf(Value);
        return Ordered(a < b ? -1 : (a == b ? 0 : 1), Operator);
    }
    if (cell.IsNumber()) {
        double a = NumberOf(cell);
        double b;
        if (Value.IsString()) {
            // The same rule with the sides exchanged: a cell of 5 equals '5', and <> 'abc' is true
            // for it.
            if (!core::IsNumeric(Value)) return Operator == Op::Ne;
            b = NumberOf(Value);
        } else {
            b = NumberOf(Value);
        }
        return Ordered(a < b ? -1 : (a == b ? 0 : 1), Operator);
    }
    return false;
}

Criteria Criteria::Parse(std::string_view text) {
    Criteria c;
    // Blank text returns before m_empty is cleared, and such criteria match each row without
    // looking at a cell.
    if (core::Trim(text).empty()) return c;
    Parser p(text);
    c.m_root = p.ParseAll();
    c.m_empty = false;
    return c;
}

// Needed before Matches, and again when the columns move. The terms keep their field names, so it
// can be repeated.
void Criteria::Resolve(const std::function<int(const std::string&)>& columnOf) {
    if (!m_empty) ResolveNode(m_root, columnOf);
}

bool Criteria::Matches(const core::Variant* cells) const { return m_empty || MatchesNode(m_root, cells); }

std::string Criteria::Debug() const { return m_empty ? "" : DebugNode(m_root); }

}  // namespace data
