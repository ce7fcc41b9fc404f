// A generated project (groups in a tree, many messages, five free parameters) in the real window.
#include <QTest>

#include "LayoutCheck.h"
#include "RealStudio.h"
#include "qt/FormPeer.h"
#include "studio/project/ProjectGenerator.h"

namespace {

// Runs every test on a project written to disk just before: 40 groups, 2000 messages, 3 languages
// and 5 free parameters. The file has to be complete before Start gets its path.
class GeneratedProject : public RealStudio {
protected:
    void SetUp() override {
        RealStudio::SetUp();
        const std::string path = env->File("Generated.pns");
        studio::ProjectSize size;
        size.Groups = 40;
        size.Messages = 2000;
        size.Languages = 3;
        size.FreeParameters = 5;
        studio::GenerateProject(path, size);
        Start(path);
        OpenEditor();
    }
    // Passes no allowed overlaps to CheckLayout, so two controls of one container that lie over
    // each other count as a problem here.
    std::vector<std::string> Problems(const std::string& form) {
        return CheckLayout(*runtime->PeerOf(*FormNamed(form)));
    }
};

}  // namespace

TEST_F(GeneratedProject, ItsGroupsMessagesAndClassesOpenAndCloseInTheirDialogs) {
    // A group's node key is "ALAM" followed by its ID, so substr(4) gives the ID back: "ALAM7"
    // becomes "7". ParentID 0 marks a top-level group.
    const std::string group = "ALAM" + Query("SELECT MIN(ID) FROM TalaGroups WHERE ParentID = 0");
    const std::string child = "ALAM" + Query("SELECT MIN(ID) FROM TalaGroups WHERE ParentID = " + group.substr(4));
    ExpandNode(group);
    ClickNode(child);
    const long before = std::stol(Query("SELECT COUNT(*) FROM TalaMessages WHERE ParentID = " + child.substr(4)));
    EXPECT_GT(before, 0);
    QWidget* g = Widget("frmtabGrid", "tdbM");
    Click(g, CellPoint("frmtabGrid", "tdbM", -1, 0, 0));
    When("FMessage", [this](QWidget* dialog) {
        // Page 0 comes last so that it is in front for the edit of txtName below.
        for (int page : {1, 2, 0}) {
            ClickTab("FMessage", "tabMessage", page);
            const auto problems = Problems("FMessage");
            // The streamed front() is evaluated only when the check fails, so it is not called on
            // an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
        QWidget* name = Widget("FMessage", "txtName");
        Click(name);
        Key(name, Qt::Key_End);
        Type(name, "X");
        Key(dialog, Qt::Key_Return);  // OK is the default button
    });
    Key(g, Qt::Key_F9);
    WaitSteps();
    // The count of 1 shows that the edit reached the database and changed a single message; it
    // relies on no generated name in this group ending in X.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TalaMessages WHERE Name LIKE '%X' AND ParentID = " + child.substr(4)), "1");
    // Down the grid with the keys, then the group dialog of the child group from the tree.
    for (int i = 0; i < 30; ++i) Key(g, Qt::Key_Down);
    When("FGroup", [](QWidget* dialog) { CloseBox(dialog); });
    ClickNode(child);
    TreeKey(Qt::Key_F9);
    WaitSteps();
    bool shown = false;
    OpenClassDialog([&](QWidget* dialog) {
        shown = true;
        ClickTab("FClass", "tabClass", 1);
        Key(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(TakeReports().empty());
}
