/*
 * Checks that a connection text is taken apart into keys and values and can be built again from
 * them. Quoting is the main concern: a value holding a semicolon, a quote or a leading space has
 * to come back unchanged from Build and Parse. Text whose structure is broken must raise an error
 * and not be read in part.
 */
#include "data/ConnectionString.h"

#include <gtest/gtest.h>

#include "core/Error.h"

using data::ConnectionString;

// Spaces around unquoted keys and values are dropped, and a doubled quote inside a quoted value
// stands for one. If a key occurs twice the later value wins, empty pieces are skipped, and a
// missing key gives an empty text.
TEST(ConnectionString, ReadsKeysIgnoringCaseAndQuotedValues) {
    struct Case {
        const char* text;
        const char* source;
        const char* mode;
    };
    const Case cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p/a.pns;Mode=Read|Write|Share Deny None;", "/p/a.pns",
         "Read|Write|Share Deny None"},
        {"data source = /p/b.pns ; MODE=Read", "/p/b.pns", "Read"},
        {"Data Source=\"/p/x;y.pns\";Mode=Read", "/p/x;y.pns", "Read"},
        {"Data Source='/p/it''s.pns'", "/p/it's.pns", ""},
        {"Data Source=\"/p/say \"\"hi\"\".pns\"", "/p/say \"hi\".pns", ""},
        {"Data Source=/p/a.pns;Data Source=/p/b.pns", "/p/b.pns", ""},
        {";;Data Source=/p/a.pns;;", "/p/a.pns", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto cs = ConnectionString::Parse(c.text);
        EXPECT_EQ(cs.Get("Data Source"), c.source);
        EXPECT_EQ(cs.Get("mode"), c.mode);
    }
}

TEST(ConnectionString, BuildReadsBackExactly) {
    for (std::string path : {"/p/a.pns", "/p/x;y.pns", "/p/it's \"q\".pns", " /lead.pns", "/p/Mode=Read.pns"}) {
        SCOPED_TRACE(path);
        auto text = ConnectionString::Build({{"Provider", "SQLite"}, {"Data Source", path}, {"Mode", "Read|Write"}});
        auto cs = ConnectionString::Parse(text);
        EXPECT_EQ(cs.Get("Data Source"), path);
        EXPECT_EQ(cs.Get("Mode"), "Read|Write");
        // Three keys went in, so a fourth would mean that part of the path was read as an option.
        EXPECT_EQ(cs.Items().size(), 3u);
    }
}

TEST(ConnectionString, RefusesBrokenText) {
    // A quote that is never closed, text after the closing quote, and a key without an equals
    // sign.
    for (const char* text : {"Data Source=\"/p/a.pns", "Data Source='a'b;", "Provider"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ConnectionString::Parse(text), core::Error);
    }
}
