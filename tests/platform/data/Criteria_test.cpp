/*
 * Pins down how filter and find texts are parsed, refused and matched against cells. Most tests
 * walk a table of cases: accepted texts are compared through the Debug() print of the parsed tree,
 * refused ones through parts of the error's description, often with a position counted from 1. The
 * matching tests go through Parse, then Resolve, then Matches on a single cell. Refusal() runs
 * either parser and turns the thrown error into text for the later tests. The last test drives the
 * same rules through a Recordset on the fixture's database.
 */
#include "data/Criteria.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "core/Error.h"
#include "data/Types.h"

using data::Criteria;

struct ParseCase {
    const char* text;
    const char* parsed;
};

TEST(Criteria, ParsesTheFormsCallersUse) {
    // Debug() prints a group before its members, which makes precedence visible: AND binds
    // tighter, so ID = 1 OR ID = 2 AND Name = 'a' prints as an OR whose second member is the AND.
    // Numbers and dates both become Double, a date being its count of days from 12/30/1899:
    // 1/2/2000 at noon gives 36527.5. A doubled quote inside a text stands for one quote.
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

// The expected text is only a fragment, so the rest of a message can be reworded without touching
// the cases.
struct BadCase {
    const char* text;
    const char* says;  // part of the message
};

TEST(Criteria, RefusesBadCriteriaWithAClearMessage) {
    // A pattern may end in a wildcard or have one at both ends; one only in front or in the middle
    // is refused. An OR group under AND is refused as well, while an AND group under OR is
    // accepted by the parsing test above.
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
            // Reached only when Parse did not throw; without it an accepted bad text would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, data::dataerr::ArgumentsWrong);
            EXPECT_NE(e.Description.find(c.says), std::string::npos) << e.Description;
            EXPECT_NE(e.Description.find(c.text), std::string::npos) << e.Description;
        }
    }
}

struct MatchCase {
    const char* criteria;
    core::Variant cell;
    bool matches;
};

TEST(Criteria, ComparesTextIgnoringCaseAndNumbersByValue) {
    // Null matches neither ID = 12 nor ID <> 12; only a comparison with Null itself finds or
    // excludes it. True counts as -1, and a number equals a text that reads as that number, in
    // either direction.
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
        // Resolve gives each field name its column index. Every name maps to 0 here, so the
        // address of the one cell can stand for a whole row.
        crit.Resolve([](const std::string&) { return 0; });
        EXPECT_EQ(crit.Matches(&c.cell), c.matches);
    }
}

namespace {

// The text and position of a refusal; "" when the criteria were accepted.
std::string Refusal(const std::string& text, bool find = false) {
    try {
        if (find) Criteria::ParseComparison(text);
        else Criteria::Parse(text);
        return "";
    } catch (const core::Error& e) {
        // A wrong error number is recorded as a failure but the description is still returned, so
        // the caller's own checks run too. Exceptions of other types pass through.
        EXPECT_EQ(e.Number, data::dataerr::ArgumentsWrong) << text;
        return e.Description;
    }
}

}  // namespace

// Date literals as the platform's date conversion reads them: month/day/year or year-month-day,
// an optional time, two-digit years in 1930..2029, years 100 to 9999, whole seconds.
TEST(Criteria, ReadsDateLiteralsByTheCalendar) {
    // The two-digit years show the pivot: 1/1/29 is 47119, in 2029, and 1/1/30 is 10959, in 1930.
    // A time alone is a fraction of a day, 18:00 giving 18 / 24 = 0.75. 12:00 am adds nothing to
    // the day, while 12:00 PM adds 0.5.
    const ParseCase cases[] = {
        {"D = #2/29/2024#", "D = Double:45351"},
        {"D = #2024-02-29#", "D = Double:45351"},
        {"D = #2024/2/29#", "D = Double:45351"},
        {"D = # 2/29/2024 #", "D = Double:45351"},
        {"D = #12/31/9999#", "D = Double:2958465"},
        {"D = #1/1/100#", "D = Double:-657434"},
        {"D = #1/2/2000 12:00:00#", "D = Double:36527.5"},
        {"D = #1/2/2000 12:00#", "D = Double:36527.5"},
        {"D = #1/2/2000 12:00 PM#", "D = Double:36527.5"},
        {"D = #1/2/2000 12:00 am#", "D = Double:36527"},
        {"D = #1/2/2000 6:00 pm#", "D = Double:36527.75"},
        {"D = #1/2/00#", "D = Double:36527"},
        {"D = #1/1/29#", "D = Double:47119"},
        {"D = #1/1/30#", "D = Double:10959"},
        {"D = #18:00#", "D = Double:0.75"},
        {"Name = #'1'#", "Name = String:'1'"},  // a text with its quotes
        {"Orders > $300.00", "Orders > Double:300"},
        {"Orders > -$5", "Orders > Double:-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Refusal(c.text), "");
        // HasFailure() covers the whole test so far, so after a first failure the remaining cases
        // are only checked for acceptance. Without the guard a refused text would throw here,
        // outside any try block, and end the test.
        if (!HasFailure()) {
            EXPECT_EQ(Criteria::Parse(c.text).Debug(), c.parsed);
        }
    }
}

TEST(Criteria, RefusesDatesThatAreNoDatesNamingThePosition) {
    // Positions count from 1 over the whole criteria. In D = #2/1/2024 junk# the date fills 6 to
    // 13 and the j stands at 15; for a day that does not exist the position is the start of the
    // date, 6. Years are limited by their number of digits, so 99999999999 is refused as too long.
    const BadCase cases[] = {
        {"D = #2/30/2024#", "has no day 30) at position 6"},
        {"D = #2/29/2023#", "has no day 29"},
        {"D = #4/31/2024#", "has no day 31"},
        {"D = #0/1/2024#", "no month 0"},
        {"D = #13/1/2024#", "no month 13"},
        {"D = #2024-13-01#", "no month 13"},
        {"D = #2/1/2024 junk#", "a time expected) at position 15"},
        {"D = #2/1/2024junk#", "unexpected text after the date) at position 14"},
        {"D = #2/1/2024 10:00 junk#", "unexpected text after the date"},
        {"D = #1/1/2024 10:00:00.5#", "fractions of a second cannot be compared) at position 23"},
        {"D = #1/1/2024 10:00:00,25#", "fractions of a second"},
        {"D = #1/1/99999999999#", "more than 4 digits"},
        {"D = #1/1/10000#", "more than 4 digits"},
        {"D = #1/1/050#", "outside 100 to 9999"},
        {"D = #99999999999-1-1#", "more than 4 digits"},
        {"D = #1/1/2024 24:00#", "no hour 24"},
        {"D = #1/1/2024 13:00 PM#", "1 to 12 expected before AM or PM"},
        {"D = #1/1/2024 0:30 AM#", "1 to 12 expected before AM or PM"},
        {"D = #1/1/2024 10:60#", "no minute 60"},
        {"D = #1/1/2024 10:00:60#", "no second 60"},
        {"D = #1/1/2024 10:5#", "two digits of minutes"},
        {"D = #1-1/2024#", "'-' expected"},
        {"D = #1/1#", "'/' expected"},
        {"D = ##", "a date or a time expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why = Refusal(c.text);
        EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

// Parentheses nest up to 100 deep; deeper criteria get a clear error instead of a crash.
TEST(Criteria, LimitsTheNestingOfParentheses) {
    auto nested = [](int depth) { return std::string(depth, '(') + "ID = 1" + std::string(depth, ')'); };
    EXPECT_EQ(Criteria::Parse(nested(100)).Debug(), "ID = Double:1");
    // The position is 101 for each depth: parsing stops at the first parenthesis over the limit,
    // so the size of the rest does not matter.
    for (int depth : {101, 1700, 200000}) {
        std::string why = Refusal(nested(depth));
        EXPECT_NE(why.find("nested deeper than 100 levels at position 101"), std::string::npos) << why.substr(0, 80);
    }
}

// Find takes one comparison; AND and OR are refused at the keyword.
TEST(Criteria, FindTakesASingleComparison) {
    for (const char* ok : {"ID=7", "ID = 7", "Name=@New@", "Name= @New@", "Name LIKE 'pu*'", "(ID = 7)", "D > #1/1/2024#"}) {
        SCOPED_TRACE(ok);
        EXPECT_EQ(Refusal(ok, true), "");
        if (!HasFailure()) {
            EXPECT_EQ(Criteria::ParseComparison(ok).Debug(), Criteria::Parse(ok).Debug());
        }
    }
    // The position is that of the joining keyword, also inside or after parentheses: in (ID = 1 OR
    // ID = 2) the O is character 9. Keywords count in lower case too.
    const BadCase cases[] = {
        {"ID = 1 AND Name = 'a'", "single comparison (field, operator, value), not one joined with AND or OR at position 8"},
        {"ID = 1 OR ID = 2", "single comparison (field, operator, value), not one joined with AND or OR at position 8"},
        {"(ID = 1 OR ID = 2)", "at position 9"},
        {"(ID = 1) and ID = 2", "at position 10"},
        {"ID = 1 ID = 2", "AND or OR expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why = Refusal(c.text, true);
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        // The first four cases are valid for Parse. Two comparisons without a keyword between them
        // are refused by both parsers.
        EXPECT_EQ(Refusal(c.text).empty(), std::string(c.text) != "ID = 1 ID = 2");  // Filter takes them
    }
}

// A text compared with a number or a date column counts as the number or date it reads as.
TEST(Criteria, ConvertsATextComparedWithANumberOrADate) {
    const double jan1 = 45292;  // 1/1/2024
    // ID < '12' with 3 shows the conversion: compared as texts, 3 would come after 12 and not
    // match. A text that reads as neither number nor date does not equal a number, so 'abc' fails
    // under = and matches under <>.
    const MatchCase cases[] = {
        {"Created < '1/1/2024'", core::Variant(jan1 - 1), true},
        {"Created < '1/1/2024'", core::Variant(jan1), false},
        {"Created = '1/1/2024'", core::Variant(jan1), true},
        {"Created <> '1/1/2024'", core::Variant(jan1), false},
        {"Created >= '2024-01-01 12:00'", core::Variant(jan1 + 0.5), true},
        {"Created > '2024-01-01 12:00'", core::Variant(jan1 + 0.5), false},
        {"Created < #1/1/2024#", core::Variant(jan1 - 1), true},
        {"ID < '12'", core::Variant(3), true},
        {"ID > '25'", core::Variant(30), true},
        {"ID = 'abc'", core::Variant(3), false},
        {"ID <> 'abc'", core::Variant(3), true},
        {"ID < '2/30/2024'", core::Variant(3), false},  // no date: no number either
        {"Orders > $300.00", core::Variant(301), true},
        {"Name = #'1'#", core::Variant("'1'"), true},
        {"Name = #'1'#", core::Variant("1"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria);
        Criteria crit = Criteria::Parse(c.criteria);
        crit.Resolve([](const std::string&) { return 0; });
        EXPECT_EQ(crit.Matches(&c.cell), c.matches);
    }
}

// The same through a recordset, as the editor drives it: a filter on a date column with a text
// literal, and a Find with two comparisons that is refused and leaves the row where it was.
TEST(Criteria, FilterAndFindOnARecordset) {
    DataFixture f;
    f.cnn.Execute("ALTER TABLE Groups ADD Created DOUBLE");
    // The rows get 45285, 45288, 45291, 45294 and 45297. 1/1/2024 is 45292, so rows 1 to 3 lie
    // before it, and row 4 is the only one from there up to 45296, which is 1/5/2024.
    f.cnn.Execute("UPDATE Groups SET Created = 45292 - 10 + ID * 3");  // 12/25/2023 + 3 days per row
    auto rs = f.Open("SELECT ID, Name, Created FROM Groups");
    rs->SetFilter("Created < '1/1/2024'");
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Valves,3:Motors");
    rs->SetFilter("Created >= #1/1/2024# AND Created < '2024-01-05'");
    EXPECT_EQ(DataFixture::Rows(*rs), "4:Ärger");
    // The refused filter must not replace the one in force, which the next line reads back.
    EXPECT_THROW(rs->SetFilter("Created < #2/30/2024#"), core::Error);
    EXPECT_EQ(rs->Filter().Debug(), "String:Created >= #1/1/2024# AND Created < '2024-01-05'");

    rs->SetFilter("");
    rs->MoveFirst();
    rs->Move(1);
    try {
        rs->Find("ID = 4 AND Name = 'Ärger'");
        ADD_FAILURE() << "Find took two comparisons";
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, data::dataerr::ArgumentsWrong);
        EXPECT_NE(e.Description.find("at position 8"), std::string::npos) << e.Description;
    }
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:2");
    // Row 2 holds 45288 and row 3 holds 45291, so the search forward stops at row 4 with 45294.
    rs->Find("Created > '1/1/2024'");
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:4");
}
