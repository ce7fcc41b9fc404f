/*
 * Checks the services the editor needs before it opens anything: turning the studio's project
 * argument into a database path, finding the help file, the edit rights and the language of the
 * texts. Most tests build an EditorEnvironment first, which stands in for the studio's registry
 * and folders, and then call the free functions that read it. The language and the help file are
 * kept between calls, so a test sets them up again through InitResources or InitHelpFile before it
 * looks at the result.
 */
#include <gtest/gtest.h>

#include "EditorEnvironment.h"
#include "core/Error.h"
#include "forms/App.h"
#include "forms/ScriptedModal.h"
#include "foundation/MAuthorization.h"
#include "foundation/MHelp.h"
#include "foundation/MPNSGlobalEditors.h"
#include "foundation/MResources.h"
#include "help/Help.h"
#include "win32/Registry.h"

using namespace pnalarm;

// An argument ending in .pns, in either case and even with blanks behind it, is a path and comes
// back unchanged. Anything else is looked up as a name: Plant becomes its folder, a slash, the
// name as typed and .pns. On failure the argument keeps its value.
TEST(CurrentProject, ProjectArgumentBecomesTheDatabasePath) {
    EditorEnvironment env;
    env.RegisterProject("Plant", "/srv/projects");
    env.RegisterProject("Empty", "");
    struct Case {
        const char* argument;
        bool ok;
        const char* after;
    } cases[] = {
        {"/data/Plant.pns", true, "/data/Plant.pns"},
        {"/data/Plant.PNS", true, "/data/Plant.PNS"},
        {"/data/Plant.pns  ", true, "/data/Plant.pns  "},
        {"Plant", true, "/srv/projects/Plant.pns"},
        {"plant", true, "/srv/projects/plant.pns"},  // registry names ignore case
        {"Unknown", false, "Unknown"},               // no folder registered: no database
        {"Empty", false, "Empty"},
        {"", false, ""},
        {"Plant.pn", false, "Plant.pn"},
    };
    InitResources();
    forms::ScriptedModal modal{[](const std::string& m) { ADD_FAILURE() << m; }};
    for (const Case& c : cases) {
        std::string project = c.argument;
        // A name the studio has no folder for is told, by its name.
        const bool told = !c.ok && *c.argument;
        if (told) modal.ExpectBox(forms::vbOK);
        // The box list grows over all cases, so each case is measured against the count before its
        // own call.
        const std::size_t before = modal.Boxes().size();
        EXPECT_EQ(ReadCurrentProject(project), c.ok) << c.argument;
        EXPECT_EQ(project, c.after) << c.argument;
        ASSERT_EQ(modal.Boxes().size(), before + (told ? 1 : 0)) << c.argument;
        if (told) {
            EXPECT_EQ(modal.Boxes().back().prompt,
                      "Pelnova Datenbank oder Schnittstelle wurde nicht gefunden: \"" + std::string(c.argument) + "\"");
        }
    }
}

TEST(CurrentProject, ARegistryThatCannotBeReadIsShownAndGivesFalse) {
    EditorEnvironment env;
    forms::ScriptedModal modal{[](const std::string& m) { ADD_FAILURE() << m; }};
    modal.ExpectBox(forms::vbOK);
    // Break the store after the services are registered.
    {
        std::string text = "REGEDIT4\n\nthis is no registry line\n";
        FILE* f = std::fopen(env.RegistryPath().c_str(), "a");
        std::fputs(text.c_str(), f);
        // Closing flushes the broken line to disk, so it is there when ReadCurrentProject reads
        // the store.
        std::fclose(f);
    }
    std::string project = "Plant";
    EXPECT_FALSE(ReadCurrentProject(project));
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "MPNSGlobalEditors: ReadCurrentProject");
    // A failed read must not leave a half-built path in the caller's string.
    EXPECT_EQ(project, "Plant");
}

TEST(Help, TheHelpFileLivesInTheStudiosCommonFolder) {
    EditorEnvironment env;
    // The record of open help windows is static, so windows left by another test would upset the
    // count below.
    help::Help::Reset();
    InitHelpFile();
    EXPECT_EQ(forms::App::HelpFile(), env.Dir() + "/common/helpfiles/Alarmsystem.chm");
    ShowHelpContext(77, 20025);
    ASSERT_EQ(help::Help::Open().size(), 1u);
    EXPECT_EQ(help::Help::Open()[0].window, 77);
    EXPECT_EQ(help::Help::Open()[0].context, 20025);
    EXPECT_EQ(help::Help::Open()[0].file, forms::App::HelpFile());
    CloseAllHelp();
    EXPECT_TRUE(help::Help::Open().empty());
}

TEST(UserRights, EverythingIsEditable) {
    EXPECT_TRUE(MayEdit());
    EXPECT_TRUE(MayEditTexts());
}

TEST(StudioLanguage, TheTextTableFollowsTheStudiosRegistry) {
    EditorEnvironment env;
    InitResources();
    EXPECT_EQ(StudioLanguage(), 1031);
    EXPECT_EQ(GetResourceText(11), "Abbrechen");
    // 1033 is US English and 1031 German. InitResources runs again after each registry change,
    // before a text is read.
    env.SetStudioLanguage(1033);
    InitResources();
    EXPECT_EQ(GetResourceText(11), "Cancel");
    win32::Registry().DeleteValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID");
    InitResources();  // no value: German
    EXPECT_EQ(StudioLanguage(), 1031);
    EXPECT_EQ(GetResourceText(11), "Abbrechen");
}
