/*
 * Checks the studio host without any real window: which changes it makes to its tree, which error
 * numbers it raises and which events it passes to the add-ins, in what order. The fixture connects
 * two recording add-ins that write to one shared log, so a single text comparison shows both the
 * content and the order of the calls. Reading the log empties it, so each check covers what
 * happened since the previous one. Handlers set on an add-in let a test act, change arguments or
 * throw in the middle of an event.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "RecordingAddIn.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "forms/Clipboard.h"
#include "forms/Picture.h"
#include "studio/host/StudioHost.h"
#include "win32/Window.h"

using studio::StudioHost;

namespace {

// Ends every line with a newline, the last one too, so the expected texts end in one and an empty
// log gives "".
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Returns 0 when nothing is thrown, so a comparison with a number also fails if the call succeeds.
// Only core::Error is caught; any other exception leaves the function and fails the test. Each
// caught error must also carry a description.
long ErrorNumberOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const core::Error& e) {
        EXPECT_FALSE(e.Description.empty());
        return e.Number;
    }
    return 0;
}

// Two add-ins connected to one studio; A built the usual little tree.
class StudioHostTest : public ::testing::Test {
protected:
    // Leaves the tree ALA0(ALAK,ALAM0(ALAM1,ALAM2)) with nothing selected. The log is emptied
    // last, so the calls made while connecting do not show up in the tests.
    void SetUp() override {
        host = StudioHost::Create();
        log = std::make_shared<std::vector<std::string>>();
        a = std::make_shared<RecordingAddIn>("A", log);
        b = std::make_shared<RecordingAddIn>("B", log);
        host->Connect("A", a, "Demo");
        host->Connect("B", b, "Demo");
        host->AddNode("", "Messages", "ALA0", "0", "", -1, 0, -1, 0);
        host->AddNode("ALA0", "Message Classes", "ALAK", "", "", -1, 0, 0, 0);
        host->AddNode("ALA0", "Message Groups", "ALAM0", "", "", -1, -1, 0, 0);
        host->AddNode("ALAM0", "Pumps", "ALAM1", "", "", 0, -1, 0, 0);
        host->AddNode("ALAM0", "Valves", "ALAM2", "", "", 0, -1, 0, 0);
        log->clear();
    }
    // As the studio does when it closes: an add-in keeps the host until Terminate lets it go.
    void TearDown() override {
        for (const auto& name : host->AddInNames()) core::Try([&] { host->Disconnect(name); });
    }
    // Swaps the log for an empty one while reading it, so a second call returns only newer
    // entries.
    std::string Log() { return Join(std::exchange(*log, {})); }

    std::shared_ptr<StudioHost> host;
    std::shared_ptr<std::vector<std::string>> log;
    std::shared_ptr<RecordingAddIn> a, b;
};

// A 1x1 24-bit bitmap file.
forms::PicturePtr SmallBitmap() {
    core::Bytes b = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
    // 30 bytes are listed above; the resize fills up to 58 with zeros.
    b.resize(58, 0);
    return forms::Picture::FromBytes(b);
}

}  // namespace

TEST_F(StudioHostTest, ImagesComeFromTheClipboardAndNodesMustUseThem) {
    // The clipboard outlives a single test, so what an earlier one left there has to go before the
    // empty case is checked.
    forms::Clipboard::Clear();
    EXPECT_EQ(ErrorNumberOf([&] { host->AddImageFromClipboard("icoGrp"); }), 5);  // nothing on it
    auto picture = SmallBitmap();
    forms::Clipboard::SetData(picture);
    host->AddImageFromClipboard("icoGrp");
    EXPECT_EQ(ErrorNumberOf([&] { host->AddImageFromClipboard("ICOGRP"); }), 35602);  // keys ignore case
    // The refused second image leaves the first key in its original spelling.
    EXPECT_EQ(host->Images().Keys(), "icoGrp");
    EXPECT_TRUE(host->Images().Item(core::Variant("icoGrp")).Picture()->SameImage(*picture));
    host->AddNode("ALAM1", "North", "ALAM3", "", "icoGrp", 0, 0, 0, 0);
    EXPECT_EQ(host->Tree().Node("ALAM3").ImageKey, "icoGrp");
    // An image key that is not in the list is refused before the node is added, so ALAM4 must not
    // exist afterwards.
    EXPECT_EQ(ErrorNumberOf([&] { host->AddNode("ALAM1", "South", "ALAM4", "", "icoCls", 0, 0, 0, 0); }), 35601);
    EXPECT_FALSE(host->Tree().Exists("ALAM4"));
}

// Render puts children in parentheses after their parent and separates siblings with commas, in
// the order they were added. Given a key, it shows only what lies below that node, without the
// node itself.
TEST_F(StudioHostTest, NodesAreAddedBelowTheirParentInOrder) {
    EXPECT_EQ(host->Tree().Render(), "ALA0(ALAK,ALAM0(ALAM1,ALAM2))");
    EXPECT_EQ(host->Tree().Render(studio::StudioTree::Label::Text, "ALAM0"), "Pumps,Valves");
    host->AddNode("", "Other editor", "VAR0", "t", "", 0, 0, 0, 0);
    EXPECT_EQ(host->Tree().Render(), "ALA0(ALAK,ALAM0(ALAM1,ALAM2)),VAR0");
    const auto& n = host->Tree().Node("ALAM0");
    EXPECT_EQ(n.Text, "Message Groups");
    EXPECT_EQ(n.ParentKey, "ALA0");
    // Flags holds the last four arguments of AddNode in their order; the values are those the
    // fixture passed for ALAM0.
    EXPECT_EQ((std::array<long, 4>{-1, -1, 0, 0}), n.Flags);
    EXPECT_EQ(host->Tree().Node("ALA0").Tag, "0");
}

// A key already in use raises 35602, an unknown parent 35601. Rendering keys with texts also shows
// that the refused call did not rename ALAM1 to "Again".
TEST_F(StudioHostTest, DuplicateKeyOrMissingParentRaisesAndChangesNothing) {
    EXPECT_EQ(ErrorNumberOf([&] { host->AddNode("ALAM0", "Again", "ALAM1", "", "", 0, 0, 0, 0); }), 35602);
    EXPECT_EQ(ErrorNumberOf([&] { host->AddNode("ALAM9", "Lost", "ALAM10", "", "", 0, 0, 0, 0); }), 35601);
    EXPECT_EQ(host->Tree().Render(studio::StudioTree::Label::KeyAndText, "ALAM0"), "ALAM1=Pumps,ALAM2=Valves");
    EXPECT_FALSE(host->Tree().Exists("ALAM10"));
}

TEST_F(StudioHostTest, EveryCallOnAMissingKeyRaisesElementNotFound) {
    std::string t, k, g;
    // ALAM7 is not in the fixture's tree. The name beside each call is printed on failure, since
    // the loop would otherwise not tell which call went wrong.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"RemoveNode", [&] { host->RemoveNode("ALAM7"); }},
        {"SelectNode", [&] { host->SelectNode("ALAM7"); }},
        {"GetChildNodeKeys", [&] { host->GetChildNodeKeys("ALAM7", 1); }},
        {"GetParentNodeKey", [&] { host->GetParentNodeKey("ALAM7", 1); }},
        {"GetNodeProperty", [&] { host->GetNodeProperty("ALAM7", 2); }},
        {"SetNodeProperty", [&] { host->SetNodeProperty("ALAM7", 3, core::Variant("exp")); }},
        {"Click", [&] { host->Click("ALAM7"); }},
        {"Expand", [&] { host->Expand("ALAM7"); }},
    };
    for (const auto& [name, call] : calls) EXPECT_EQ(ErrorNumberOf(call), 35601) << name;
    // The failed Click and Expand must not have reached an add-in either.
    EXPECT_EQ(Log(), "");
}

// ALAM2 is selected inside the subtree that goes, so the selection moves to ALA0, the parent of
// the removed node. Removing ALAK afterwards leaves the selection alone, because ALA0 is not below
// it. The empty log shows that a selection moved in this way raises no NodeClick.
TEST_F(StudioHostTest, RemoveNodeTakesTheSubtreeAndMovesTheSelectionUp) {
    host->SelectNode("ALAM2");
    host->RemoveNode("ALAM0");
    EXPECT_EQ(host->Tree().Render(), "ALA0(ALAK)");
    EXPECT_FALSE(host->Tree().Exists("ALAM1"));
    EXPECT_EQ(host->SelectedKey(), "ALA0");
    host->AddNode("ALA0", "Message Groups", "ALAM0", "", "", 0, 0, 0, 0);  // the key is free again
    host->RemoveNode("ALAK");
    EXPECT_EQ(host->SelectedKey(), "ALA0");  // not below the removed node
    EXPECT_EQ(Log(), "");
}

// Property 2 is announced as "text" and property 3 as "tag". The second Collapse changes nothing
// and so is not announced. Removing ALAM1 gives one "remove" for the whole subtree, not one for
// ALAM3 as well, followed by a "select" because ALAM3 was the selected node.
TEST_F(StudioHostTest, AViewHearsEveryChangeOfTheTree) {
    std::vector<std::string> changes;
    host->TreeChanged.Subscribe(
        [&](const std::string& what, const std::string& key) { changes.push_back(what + ":" + key); });
    host->AddNode("ALAM1", "North", "ALAM3", "", "", 0, 0, 0, 0);
    host->SelectNode("ALAM3");
    host->SetNodeProperty("ALAM3", 2, core::Variant("Nord"));
    host->SetNodeProperty("ALAM3", 3, core::Variant("exp"));
    host->Expand("ALAM1");
    host->Collapse("ALAM1");
    host->Collapse("ALAM1");  // closed already
    host->RemoveNode("ALAM1");
    EXPECT_EQ(Join(changes),
              "add:ALAM3\nselect:ALAM3\ntext:ALAM3\ntag:ALAM3\nexpand:ALAM1\ncollapse:ALAM1\nremove:ALAM1\n"
              "select:ALAM0\n");
}

// The children come as an array starting at 0, so two children give the bounds 0 and 1. A leaf
// gives an empty Variant and no array, which a caller has to check before asking for bounds. A
// top-level node has the parent key "".
TEST_F(StudioHostTest, ChildAndParentKeys) {
    core::Variant keys = host->GetChildNodeKeys("ALAM0", 1);
    ASSERT_TRUE(keys.IsArray());
    EXPECT_EQ(keys.ArrayRef().LBound(), 0);
    EXPECT_EQ(keys.ArrayRef().UBound(), 1);
    EXPECT_EQ(keys.ArrayRef().At(0), core::Variant("ALAM1"));
    EXPECT_EQ(keys.ArrayRef().At(1), core::Variant("ALAM2"));
    EXPECT_TRUE(host->GetChildNodeKeys("ALAM1", 1).IsEmpty());  // no array for a leaf
    EXPECT_EQ(host->GetParentNodeKey("ALAM2", 1), "ALAM0");
    EXPECT_EQ(host->GetParentNodeKey("ALA0", 1), "");
    EXPECT_EQ(ErrorNumberOf([&] { host->GetChildNodeKeys("ALAM0", 2); }), 5);
}

TEST_F(StudioHostTest, NodeProperties) {
    EXPECT_EQ(host->GetNodeProperty("ALAM1", 2), core::Variant("Pumps"));
    // Property 7 is true for ALAM0, which has nodes below it, and false for the leaf ALAM1. It can
    // be read but not set: the last check expects error 5 for writing it, the same number as for
    // the unknown property 99.
    EXPECT_EQ(host->GetNodeProperty("ALAM0", 7), core::Variant(true));
    EXPECT_EQ(host->GetNodeProperty("ALAM1", 7), core::Variant(false));
    host->SetNodeProperty("ALAM1", 2, core::Variant("Pumps North"));
    host->SetNodeProperty("ALAM1", 3, core::Variant("exp"));
    EXPECT_EQ(host->Tree().Node("ALAM1").Text, "Pumps North");
    EXPECT_EQ(host->Tree().Node("ALAM1").Tag, "exp");
    EXPECT_EQ(ErrorNumberOf([&] { host->GetNodeProperty("ALAM1", 99); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { host->SetNodeProperty("ALAM1", 7, core::Variant(true)); }), 5);
}

TEST_F(StudioHostTest, SelectionFocusAndEditorWindow) {
    // The strings start as "x" to show that all three are overwritten with empty ones when nothing
    // is selected, and not left as they were.
    std::string text = "x", key = "x", tag = "x";
    host->GetSelectedNode(text, key, tag);
    EXPECT_EQ(text + "|" + key + "|" + tag, "||");
    host->SelectNode("ALA0");
    host->GetSelectedNode(text, key, tag);
    EXPECT_EQ(text + "|" + key + "|" + tag, "Messages|ALA0|0");
    EXPECT_TRUE(win32::IsWindow(host->GetEditorParentWindow()));
    EXPECT_EQ(win32::WindowClassName(host->GetEditorParentWindow()), "PNStudioEditorArea");
}

TEST_F(StudioHostTest, FocusEntersAndLeavesAnEditorWindowFromOutside) {
    const long area = host->GetEditorParentWindow();
    const long editor = win32::CreateWindow("EditorMain", area);
    std::vector<std::string> seen;
    // Records only activation messages, as "active" or "inactive", so the order of focus changes
    // can be compared as one list.
    long proc = win32::RegisterWindowProc([&](long, unsigned msg, long wParam, long) -> long {
        if (msg == win32::WM_ACTIVATE) seen.push_back(wParam == win32::WA_INACTIVE ? "inactive" : "active");
        return 0;
    });
    win32::SetWindowLong(editor, win32::GWL_WNDPROC, proc);
    host->FocusEditor(editor);
    EXPECT_EQ(host->FocusOwner(), StudioHost::Focus::Editor);
    host->FocusEditor(editor);  // within the same window: nothing new
    host->ReturnFocus();
    EXPECT_EQ(host->FocusOwner(), StudioHost::Focus::Tree);
    host->FocusEditor(editor);
    host->Click("ALAM1");  // the person goes back to the tree
    EXPECT_EQ(host->FocusOwner(), StudioHost::Focus::Tree);
    // Four entries for five calls: the first FocusEditor activates, the repeated one adds nothing,
    // ReturnFocus deactivates, the third FocusEditor activates again and the click in the tree
    // deactivates.
    EXPECT_EQ(seen, (std::vector<std::string>{"active", "inactive", "active", "inactive"}));
    win32::DestroyWindow(editor);
}

// The log line holds the node's text, key and tag; the tag of ALAM1 is empty, hence the comma
// before the closing parenthesis.
TEST_F(StudioHostTest, ClickSelectsAndRaisesNodeClickOnEveryAddIn) {
    host->Click("ALAM1");
    EXPECT_EQ(host->SelectedKey(), "ALAM1");
    EXPECT_EQ(Log(), "A:NodeClick(Pumps,ALAM1,)\nB:NodeClick(Pumps,ALAM1,)\n");
    host->Click("ALAM1");  // the selected node again: still an event
    EXPECT_EQ(Log(), "A:NodeClick(Pumps,ALAM1,)\nB:NodeClick(Pumps,ALAM1,)\n");
}

// A moves the selection from inside the event. B still hears of ALAM2, the node that was clicked,
// the final selection is A's choice, and the log has no third entry for ALA0. Were SelectNode to
// raise a click, such a handler would call itself again.
TEST_F(StudioHostTest, SelectNodeFromAnAddInRaisesNoNodeClick) {
    a->OnClick = [&](const std::string&) { a->Host->SelectNode("ALA0"); };
    host->Click("ALAM2");
    EXPECT_EQ(host->SelectedKey(), "ALA0");
    EXPECT_EQ(Log(), "A:NodeClick(Valves,ALAM2,)\nB:NodeClick(Valves,ALAM2,)\n");
}

// The node is added through B's own reference to the host, and A hears of it just as B does. A
// double click first raises NodeClick on both add-ins and only then NodeDblClick.
TEST_F(StudioHostTest, NodesOfOtherEditorsReachEveryAddIn) {
    b->Host->AddNode("", "Variables", "VAR0", "v", "", 0, 0, 0, 0);
    host->DoubleClick("VAR0");
    EXPECT_EQ(Log(),
              "A:NodeClick(Variables,VAR0,v)\nB:NodeClick(Variables,VAR0,v)\n"
              "A:NodeDblClick(Variables,VAR0,v)\nB:NodeDblClick(Variables,VAR0,v)\n");
}

// The result tells whether the node was opened by this call. After a Collapse the event is raised
// anew, now with the changed tag "exp" as its last value, and the collapse itself leaves no entry
// in the log.
TEST_F(StudioHostTest, ExpandRaisesNodeExpandForEveryExpansion) {
    EXPECT_TRUE(host->Expand("ALAM0"));
    EXPECT_TRUE(host->Tree().Node("ALAM0").Expanded);
    EXPECT_EQ(Log(), "A:NodeExpand(Message Groups,ALAM0,)\nB:NodeExpand(Message Groups,ALAM0,)\n");
    EXPECT_FALSE(host->Expand("ALAM0"));  // open already: nothing happens
    EXPECT_EQ(Log(), "");
    host->Collapse("ALAM0");
    host->SetNodeProperty("ALAM0", 3, core::Variant("exp"));
    EXPECT_TRUE(host->Expand("ALAM0"));
    EXPECT_EQ(Log(), "A:NodeExpand(Message Groups,ALAM0,exp)\nB:NodeExpand(Message Groups,ALAM0,exp)\n");
    EXPECT_EQ(ErrorNumberOf([&] { host->Expand("ALAM1"); }), 5);  // nothing below it
}

// The handler adds a node below each child of the one being expanded, while Expand is still
// running: ALAM1 gets ALAM10 and ALAM2 gets ALAM20. UBound is the last index, so the loop includes
// it.
TEST_F(StudioHostTest, AnAddInMayAddNodesWhileHandlingExpand) {
    a->OnExpand = [&](const std::string& key) {
        core::Variant keys = a->Host->GetChildNodeKeys(key, 1);
        for (long i = 0; i <= keys.ArrayRef().UBound(); ++i) {
            std::string child = core::CStr(keys.ArrayRef().At(i));
            a->Host->AddNode(child, "Sub of " + child, child + "0", "", "", 0, 0, 0, 0);
        }
    };
    host->Expand("ALAM0");
    EXPECT_EQ(host->Tree().Render(studio::StudioTree::Label::Key, "ALAM0"), "ALAM1(ALAM10),ALAM2(ALAM20)");
}

// Each event reaches both add-ins before the next one starts. The mouse entries end with button 2,
// shift 0 and the position; 12.5 shows that fractions are kept.
TEST_F(StudioHostTest, RightPressSelectsClicksThenMouseDownAndUp) {
    host->RightPress("ALAK", 12.5f, 40);
    EXPECT_EQ(host->SelectedKey(), "ALAK");
    EXPECT_EQ(Log(),
              "A:NodeClick(Message Classes,ALAK,)\nB:NodeClick(Message Classes,ALAK,)\n"
              "A:NodeMouseDown(Message Classes,ALAK,,2,0,12.5,40)\nB:NodeMouseDown(Message Classes,ALAK,,2,0,12.5,40)\n"
              "A:NodeMouseUp(Message Classes,ALAK,,2,0,12.5,40)\nB:NodeMouseUp(Message Classes,ALAK,,2,0,12.5,40)\n");
    // A move names the node under the pointer, ALAM1, although ALAK is the selected one, and it
    // carries no button.
    host->MouseMove("ALAM1", 3, 4);
    EXPECT_EQ(Log(), "A:NodeMouseMove(Pumps,ALAM1,,0,0,3,4)\nB:NodeMouseMove(Pumps,ALAM1,,0,0,3,4)\n");
}

TEST_F(StudioHostTest, KeysGoToTheSelectedNodeByReference) {
    EXPECT_EQ(ErrorNumberOf([&] { host->PressKey(119); }), 5);  // nothing selected yet
    host->SelectNode("ALAM1");
    // The key code is passed by reference, so the 0 that A writes is what B receives and what
    // PressKey returns. NodeKeyUp still carries the original 119 for both, and no NodeKeyPress is
    // raised.
    a->OnKeyDown = [](std::int16_t& keyCode, std::int16_t&) {
        if (keyCode == 119) keyCode = 0;
    };
    studio::KeyOutcome f8 = host->PressKey(119);
    EXPECT_EQ(f8.KeyCode, 0);
    EXPECT_FALSE(f8.HasChar);
    EXPECT_EQ(Log(),
              "A:NodeKeyDown(Pumps,ALAM1,,119,0)\nB:NodeKeyDown(Pumps,ALAM1,,0,0)\n"
              "A:NodeKeyUp(Pumps,ALAM1,,119,0)\nB:NodeKeyUp(Pumps,ALAM1,,119,0)\n");

    // Here B, the last to hear the event, swallows the character. A has already seen 3, HasChar
    // stays true and KeyAscii comes back as 0, so HasChar alone does not mean that a character is
    // left to handle.
    b->OnKeyPress = [](std::int16_t& keyAscii) {
        if (keyAscii == 3 || keyAscii == 13) keyAscii = 0;
    };
    studio::KeyOutcome ctrlC = host->PressKey('C', 2);
    EXPECT_EQ(ctrlC.KeyCode, 'C');
    EXPECT_TRUE(ctrlC.HasChar);
    EXPECT_EQ(ctrlC.KeyAscii, 0);
    EXPECT_EQ(Log(),
              "A:NodeKeyDown(Pumps,ALAM1,,67,2)\nB:NodeKeyDown(Pumps,ALAM1,,67,2)\n"
              "A:NodeKeyPress(Pumps,ALAM1,,3)\nB:NodeKeyPress(Pumps,ALAM1,,3)\n"
              "A:NodeKeyUp(Pumps,ALAM1,,67,2)\nB:NodeKeyUp(Pumps,ALAM1,,67,2)\n");
    // Neither handler touches this key, so the character arrives unchanged, in lower case because
    // no shift is given.
    EXPECT_EQ(host->PressKey('X').KeyAscii, 'x');
}

// Shift is a set of bits: 1 gives the capital letter, 2 the control character, which is the
// letter's place in the alphabet, so 'V' gives 22. With 3 the control character wins over the
// capital. A result of 0 means no character, as for 'C' with 4 or for 13 with 2.
TEST(StudioHostKeys, CharacterOfAKey) {
    struct Case {
        std::int16_t keyCode, shift, ascii;
    } cases[] = {
        {'A', 0, 'a'}, {'A', 1, 'A'}, {'C', 2, 3}, {'V', 2, 22}, {'C', 3, 3}, {'C', 4, 0}, {'5', 0, '5'},
        {13, 0, 13},   {27, 0, 27},   {32, 0, 32}, {46, 2, 0},  {112, 0, 0}, {119, 1, 0}, {13, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StudioHost::CharOfKey(c.keyCode, c.shift), c.ascii) << c.keyCode << " shift " << c.shift;
}

// An error in one add-in's handler stops neither the event nor the caller. It is kept with the
// add-in's name, the event and the error, and TakeFailures hands the list over once, so the second
// call finds it empty.
TEST_F(StudioHostTest, AFailingHandlerIsReportedAndTheNextAddInStillHearsIt) {
    a->OnClick = [](const std::string&) { throw core::Error(3021, "No current record"); };
    host->Click("ALAM2");
    EXPECT_EQ(Log(), "A:NodeClick(Valves,ALAM2,)\nB:NodeClick(Valves,ALAM2,)\n");
    auto failures = host->TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].AddIn + "/" + failures[0].Event + "/" + failures[0].Error.Description,
              "A/NodeClick/No current record");
    EXPECT_TRUE(host->TakeFailures().empty());
}

TEST_F(StudioHostTest, AnAddInLettingAnyOtherExceptionOutFailsTheCallAndTheStudioGoesOn) {
    // Throws a standard exception for one node and a plain int for the other. Both are recorded as
    // error 51; the text of the standard exception is appended, while the int has no text to add.
    a->OnClick = [](const std::string& key) {
        if (key == "ALAM2") throw std::out_of_range("map::at");
        throw 7;
    };
    host->Click("ALAM2");
    host->Click("ALAM1");
    EXPECT_EQ(Log(), "A:NodeClick(Valves,ALAM2,)\nB:NodeClick(Valves,ALAM2,)\n"
                     "A:NodeClick(Pumps,ALAM1,)\nB:NodeClick(Pumps,ALAM1,)\n");
    std::string out;
    for (const auto& f : host->TakeFailures())
        out += f.AddIn + "/" + f.Event + "/" + std::to_string(f.Error.Number) + "/" + f.Error.Description + "\n";
    EXPECT_EQ(out, "A/NodeClick/51/Internal error: map::at\nA/NodeClick/51/Internal error\n");
}

TEST(StudioHostAddIns, ConnectPassesTheHostAndDisconnectTerminates) {
    auto host = StudioHost::Create();
    auto log = std::make_shared<std::vector<std::string>>();
    auto a = std::make_shared<RecordingAddIn>("", log);
    host->Connect("Alarm", a, "C:/Projects/Demo.pns");
    EXPECT_EQ(a->Host.Object(), host);
    // A name already in use is refused before Initialize is called again, as the single Initialize
    // entry in the log below shows.
    EXPECT_EQ(ErrorNumberOf([&] { host->Connect("Alarm", a, "x"); }), 5);
    host->StartupComplete();
    // The results are looked up by position; the single add-in connected here answers with an
    // empty Variant.
    EXPECT_EQ(host->SendMessage("Studio", "Hello", core::Variant(7)).at(0), core::Variant());
    host->Disconnect("Alarm");
    EXPECT_TRUE(host->AddInNames().empty());
    EXPECT_EQ(Join(*log),
              "Initialize(C:/Projects/Demo.pns,,host,nothing)\nStartupComplete\nGetMessage(Studio,Hello,Long:7)\n"
              "Terminate\n");
    EXPECT_EQ(ErrorNumberOf([&] { host->Disconnect("Alarm"); }), 5);
}

TEST(StudioHostAddIns, AnAddInWhoseInitializeFailsIsNotConnected) {
    auto host = StudioHost::Create();
    auto log = std::make_shared<std::vector<std::string>>();
    auto a = std::make_shared<RecordingAddIn>("", log);
    // The error raised in Initialize reaches the caller of Connect with its own number, unlike
    // errors in event handlers, which are collected for TakeFailures. The add-in's name must not
    // stay in the list.
    a->OnInitialize = [] { throw core::Error(429, "Cannot create the project database object"); };
    EXPECT_EQ(ErrorNumberOf([&] { host->Connect("Alarm", a, "Demo"); }), 429);
    EXPECT_TRUE(host->AddInNames().empty());
}
