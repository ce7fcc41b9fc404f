#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace data {

// One comparison of a criteria string: Field op Value.
struct CriteriaTerm {
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };
    enum class LikeKind { Exact, Prefix, Contains };
    std::string Field;
    Op Operator = Op::Eq;
    core::Variant Value;     // Double, String, Boolean or Null
    std::string Folded;      // the text value folded, for compares that ignore case
    bool HasNumber = false;  // a text value that reads as a number or a date ...
    double Number = 0;       // ... and that number, for compares with numeric cells
    LikeKind Like = LikeKind::Exact;
    int Column = -1;         // filled in by the recordset that uses it

    bool Matches(const core::Variant& cell) const;
};

struct CriteriaNode {
    enum class Kind { Term, And, Or };
    Kind NodeKind = Kind::Term;
    CriteriaTerm Term;
    std::vector<CriteriaNode> Children;
};

// The criteria of Filter and Find: Field op Value joined by AND/OR with parentheses, as the client
// cursor accepts them. Values: 'text' (quotes doubled inside), numbers (a leading $ allowed), True,
// False, Null, #dates# (m/d/y or y-m-d, an optional time h:mm[:ss] [AM|PM], whole seconds only),
// #'text'# for a text with its quotes, and unquoted words as text. A text compared with a number or
// a date counts as the number or date it reads as. Parentheses nest at most 100 deep.
// Bad criteria raise 3001 with a description of what is wrong and at which position.
class Criteria {
public:
    static Criteria Parse(std::string_view text);
    // The criteria of Find: one comparison, no AND or OR.
    static Criteria ParseComparison(std::string_view text);

    bool IsEmpty() const { return m_empty; }
    const CriteriaNode& Root() const { return m_root; }
    // Resolves every field name to a column index; raises 3265 for a name the resolver does not know.
    void Resolve(const std::function<int(const std::string&)>& columnOf);
    // Evaluates against one row's cells (indexed by the resolved columns).
    bool Matches(const core::Variant* cells) const;
    // "AND(ParentID = Double:12, Name = String:x)" for tests and messages.
    std::string Debug() const;

private:
    CriteriaNode m_root;
    bool m_empty = true;
};

}  // namespace data
