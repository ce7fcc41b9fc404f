/*
 * Checks the option parser by calling it with argument lists, without starting the studio: good
 * lists must fill the matching fields, and bad ones must throw core::Error with number 5 and an
 * exact message.
 */
#include <gtest/gtest.h>

#include "core/Error.h"
#include "studio/app/StudioOptions.h"

using studio::ParseStudioOptions;

TEST(StudioOptions, TheStartOptionsAreRead) {
    // The space in "a b.pns" must survive, since each list element is one whole argument.
    auto o = ParseStudioOptions({"--project", "a b.pns", "--language", "1033", "--offscreen", "--screenshot", "s.png"});
    EXPECT_EQ(o.Project, "a b.pns");
    EXPECT_EQ(o.Language, 1033);
    EXPECT_TRUE(o.Offscreen);
    EXPECT_EQ(o.Screenshot, "s.png");
    EXPECT_EQ(ParseStudioOptions({"--new-project", "n.pns"}).NewProject, "n.pns");
    EXPECT_EQ(ParseStudioOptions({"--sample", "s.pns"}).Sample, "s.pns");
    EXPECT_EQ(ParseStudioOptions({}).Language, 0);  // the registry's language stays
}

TEST(StudioOptions, BadOptionsAreRefusedWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--projekt", "a.pns"}, "Unknown option --projekt"},
        {{"--project"}, "Option --project needs a value"},
        {{"--language", "1036"}, "Unknown language 1036: use 1031 (German) or 1033 (English)"},
        {{"--project", "a.pns", "--new-project", "b.pns"}, "Give one of --project, --new-project and --sample"},
        {{"--screenshot", ""}, "Option --screenshot needs a value"},
    };
    // A case that isn't refused records a failure without ending the loop, so the rest still run.
    // An empty value counts as a missing one, as the --screenshot case shows.
    for (const Case& c : cases) {
        try {
            ParseStudioOptions(c.args);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, 5);
            EXPECT_EQ(e.Description, c.message);
        }
    }
}
