/*
 * Runs tables of criteria strings through Criteria::Parse and checks three things: the tree it
 * builds, the error it raises, and whether the tree matches one cell. Trees are compared as their
 * Debug() text, errors by number and by parts of the description. Matching needs a fixed order of
 * calls: Parse, then Resolve to tie field names to columns, then Matches on the cells.
 * SCOPED_TRACE adds the criteria text to a failure, so a broken row can be found in its table.
 */
#include "data/Criteria.h"

#include <gtest/gtest.h>

#include "core/Error.h"
#include "data/Types.h"

using data::Criteria;

// The expected text writes groups in prefix form and puts the type before each value, so "Type =
// -11" becomes "Type = Double:-11".
struct ParseCase {
    const char* text;
    const char* parsed;
};

// Number literals become Double whatever their spelling, so 2E1 gives 20. Dates turn into day
// numbers, with the time as a fraction: #1/2/2000 12:00:00# is read month first, as 2 January, and
// gives 36527.5. AND binds tighter than OR, so "ID = 1 OR ID = 2 AND Name = 'a'" puts the AND
// group inside the OR. Blank text parses to an empty tree and is not an error.
TEST(Criteria, ParsesTheFormsCallersUse) {
    const ParseCase cases[] = {
        {"ParentID =12", "ParentID = Double:12"},
        {"ParentID = 0", "ParentID = Double:0"},
        {"Type = -11", "Type = Double:-11"},
        {"Parameter= 0 AND Type = -11", "AND(Parameter = Double:0, Type = Double:-11)"},
        {"ParentID = 3 AND Type = -1 AND Name = 'it''s'", "AND(ParentID = Double:3, Type = Double:-1, Name = String:it's)"},
        {"Name=@New@", "Name = String:@New@"},
        {"Name= @New@", "Name = String:@New@"},
        {"ID=7", "ID = Double:7"},
        {"Weight >= 1.5", "Weight >= Double:1.5"},
        {"Weight<>2E1", "Weight <> Double:20"},
        {"Name <= 'b' OR Name > 'x'", "OR(Name <= String:b, Name > String:x)"},
        {"Name LIKE 'pu*'", "Name LIKE String:pu*"},
        {"Name like '%um%'", "Name LIKE String:%um%"},
        {"Icon = Null", "Icon = Null"},
        {"Icon <> NULL", "Icon <> Null"},
        {"Enabled = True", "Enabled = Boolean:True"},
        {"[My Field] = 'a'", "My Field = String:a"},
        {"TidxTexts.Name = 'x'", "TidxTexts.Name = String:x"},
        {"(ID = 1 AND Name = 'a') OR ID = 2", "OR(AND(ID = Double:1, Name = String:a), ID = Double:2)"},
        {"ID = 1 OR ID = 2 AND Name = 'a'", "OR(ID = Double:1, AND(ID = Double:2, Name = String:a))"},
        {"Stamp = #2024-02-29#", "Stamp = Double:45351"},
        {"Stamp > #1/2/2000 12:00:00#", "Stamp > Double:36527.5"},
        {"Name = 'Ä ö'", "Name = String:Ä ö"},
        {"  ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Criteria::Parse(c.text).Debug(), c.parsed);
    }
}

struct BadCase {
    const char* text;
    const char* says;  // part of the message
};

// An AND group inside an OR parses, but an OR group inside an AND is refused. A wildcard at the
// end, or at both ends, of a LIKE pattern is accepted, while one only at the start or in the
// middle raises.
TEST(Criteria, RefusesBadCriteriaWithAClearMessage) {
    const BadCase cases[] = {
        {"ParentID", "comparison operator"},
        {"ParentID =", "value expected"},
        {"= 3", "field name expected"},
        {"Name = 'open", "not closed"},
        {"(ID = 1", "parenthesis is not closed"},
        {"ID = 1)", "closing parenthesis"},
        {"ID = 1 Name = 2", "AND or OR expected"},
        {"Name = foo bar", "AND or OR expected"},
        {"(ID = 1 OR ID = 2) AND Name = 'a'", "OR group cannot be combined with AND"},
        {"Name LIKE '*um'", "wildcard"},
        {"Name LIKE 'p*m*'", "wildcard"},
        {"Name LIKE 3", "text pattern"},
        {"Icon > Null", "Null can only be compared"},
        {"Stamp = #31/31/2020#", "cannot be read"},
        {"ID = 1 AND", "comparison expected"},
        {"[Name = 'a'", "not closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Criteria::Parse(c.text);
            // Reached only when Parse did not throw. ADD_FAILURE records the failure without
            // leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, data::dataerr::ArgumentsWrong);
            EXPECT_NE(e.Description.find(c.says), std::string::npos) << e.Description;
            // The description has to quote the whole criteria text, not just the part that failed.
            EXPECT_NE(e.Description.find(c.text), std::string::npos) << e.Description;
        }
    }
}

struct MatchCase {
    const char* criteria;
    core::Variant cell;
    bool matches;
};

// A Null cell matches neither "ID = 12" nor "ID <> 12"; only a comparison with Null itself finds
// it. Text and numbers meet by value, so the cell "12" equals 12, and True equals -1.
TEST(Criteria, ComparesTextIgnoringCaseAndNumbersByValue) {
    const MatchCase cases[] = {
        {"Name = 'pumps'", core::Variant("PUMPS"), true},
        {"Name = 'ärger'", core::Variant("ÄRGER"), true},
        {"Name = 'straße'", core::Variant("STRASSE"), false},  // simple folding only, as elsewhere
        {"Name <> 'a'", core::Variant("A"), false},
        {"Name < 'b'", core::Variant("A"), true},
        {"Name LIKE 'pu*'", core::Variant("Pumps"), true},
        {"Name LIKE 'pu%'", core::Variant("Valves"), false},
        {"Name LIKE '*MP*'", core::Variant("Pumps"), true},
        {"Name LIKE 'pumps'", core::Variant("PUMPS"), true},
        {"Name = @New@", core::Variant("@new@"), true},
        {"ID = 12", core::Variant(12), true},
        {"ID = 12", core::Variant(12.0), true},
        {"ID = 12", core::Variant("12"), true},
        {"ID = '12'", core::Variant(12), true},
        {"ID > 12", core::Variant(12), false},
        {"ID >= 12", core::Variant(12), true},
        {"ID = 12", core::Variant::Null(), false},
        {"ID <> 12", core::Variant::Null(), false},
        {"ID = Null", core::Variant::Null(), true},
        {"ID <> Null", core::Variant(3), true},
        {"Enabled = True", core::Variant(true), true},
        {"Enabled = -1", core::Variant(true), true},
        {"Enabled = False", core::Variant(true), false},
        {"ID = 'abc'", core::Variant(3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria);
        Criteria crit = Criteria::Parse(c.criteria);
        // Each field name resolves to column 0, so the address of the single cell can stand in for
        // a whole row in Matches.
        crit.Resolve([](const std::string&) { return 0; });
        EXPECT_EQ(crit.Matches(&c.cell), c.matches);
    }
}
