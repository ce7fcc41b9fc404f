// A small add-in for the studio tests, loaded through the registry like a real one. It keeps its
// nodes below "TST0", fills them on the first click and one level ahead on expand, takes F8 and Enter,
// on a double click reads the studio language through the studio's services, and answers
// GetMessage("Test", "Log") with what it received.
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/CreateObject.h"
#include "com/Module.h"
#include "core/Convert.h"
#include "studio/host/CPN4Extensibility.h"
#include "studio/host/StudioAddInHost.h"
#include "studio/services/StudioServices.h"
#include "win32/Registry.h"

namespace {

using studio::StudioAddInHost;

// Holds the host from Initialize until Terminate; the event methods use it without a check, so
// they must run between those two calls. Calls it makes on the host can throw, and the handlers
// let such errors travel back to the studio.
class TestTreeAddIn : public com::Implements<studio::CPN4Extensibility> {
public:
    long Initialize(const std::string& PN4ProjectName, const std::string&, const com::UnknownPtr& PN4AddIn,
                    const com::UnknownPtr&) override {
        m_host = com::ComPtr<StudioAddInHost>::Query(PN4AddIn);
        Log("Initialize(" + PN4ProjectName + ")");
        // With an empty project name there is no root, so later calls that need "TST0" raise an
        // error from the host.
        if (!PN4ProjectName.empty()) m_host->AddNode("", PN4ProjectName, "TST0", "0", "", -1, 0, -1, 0);
        return 0;
    }
    long StartupComplete() override { return 0; }
    long Terminate() override {
        Log("Terminate");
        // Removing the root takes all nodes below it along. It has to come before the reset, which
        // gives up the only reference to the host.
        m_host->RemoveNode("TST0");
        m_host.Reset();
        return 0;
    }
    long Deactivate() override { return 0; }
    // The first click on one of its own nodes adds the two groups. The flag is set last, so if the
    // host throws on the way, the next click tries again. Later clicks are only logged.
    long NodeClick(const std::string&, const std::string& key, const std::string&) override {
        Log("NodeClick(" + key + ")");
        if (!Mine(key) || m_started) return 0;
        m_host->AddNode("TST0", "Alpha", "TSTA", "", "", 0, -1, 0, 0);
        m_host->AddNode("TST0", "Beta", "TSTB", "", "", 0, -1, 0, 0);
        m_host->SelectNode("TST0");
        m_host->ReturnFocus();
        m_started = true;
        return 0;
    }
    long NodeDblClick(const std::string&, const std::string& key, const std::string&) override {
        auto services = com::CreateObjectAs<studio::StudioServices>(studio::StudioServices::CLSID);
        core::Variant lcid = services->GetRegistry()->ReadValue(
            win32::HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID", core::Variant(1031));
        Log("NodeDblClick(" + key + "," + core::CStr(lcid) + ")");
        return 0;
    }
    // Loads the level below the children of the expanded node, so that they can be opened in turn.
    // Expanding "TST0" gives "TSTA" the child "TSTA1" with the text "Alpha 1". The tag "exp" marks
    // a node as done, and a repeated expansion stops there.
    long NodeExpand(const std::string&, const std::string& key, const std::string& Tag) override {
        Log("NodeExpand(" + key + "," + Tag + ")");
        if (!Mine(key) || Tag == "exp") return 0;
        m_host->SetNodeProperty(key, StudioAddInHost::PropTag, core::Variant("exp"));
        core::Variant children = m_host->GetChildNodeKeys(key, 1);
        if (!children.IsArray()) return 0;
        for (long i = 0; i <= children.ArrayRef().UBound(); ++i) {
            std::string child = core::CStr(children.ArrayRef().At(i));
            // A child that already has nodes, for example one added with F8, is left alone.
            if (core::CBool(m_host->GetNodeProperty(child, StudioAddInHost::PropHasChildren))) continue;
            std::string text = core::CStr(m_host->GetNodeProperty(child, StudioAddInHost::PropText));
            m_host->AddNode(child, text + " 1", child + "1", "", "", 0, 0, 0, 0);
        }
        return 0;
    }
    long NodeMouseDown(const std::string&, const std::string& key, const std::string&, std::int16_t Button,
                       std::int16_t, float, float) override {
        Log("NodeMouseDown(" + key + "," + std::to_string(Button) + ")");
        return 0;
    }
    long NodeMouseMove(const std::string&, const std::string&, const std::string&, std::int16_t, std::int16_t, float,
                       float) override {
        return 0;
    }
    long NodeMouseUp(const std::string&, const std::string& key, const std::string&, std::int16_t Button,
                     std::int16_t, float, float) override {
        Log("NodeMouseUp(" + key + "," + std::to_string(Button) + ")");
        return 0;
    }
    long NodeKeyDown(const std::string&, const std::string& key, const std::string&, std::int16_t& KeyCode,
                     std::int16_t& Shift) override {
        Log("NodeKeyDown(" + key + "," + std::to_string(KeyCode) + "," + std::to_string(Shift) + ")");
        if (Mine(key) && KeyCode == 119 && Shift == 0) {  // F8: a new node below the selected one
            // The counter runs over all nodes and never goes back, so a key is not used twice: the
            // first F8 on "TSTB" gives "TSTBN1", and the next one ends in "N2".
            m_host->AddNode(key, "New", key + "N" + std::to_string(++m_added), "", "", 0, 0, 0, 0);
            // Zero tells the studio that the key has been used. It is set after AddNode, so a
            // failed add leaves the key code unchanged.
            KeyCode = 0;
        }
        return 0;
    }
    long NodeKeyPress(const std::string&, const std::string& key, const std::string&, std::int16_t& KeyAscii) override {
        Log("NodeKeyPress(" + key + "," + std::to_string(KeyAscii) + ")");
        // Enter is taken on every node, also on those of other editors, because this handler does
        // not ask Mine.
        if (KeyAscii == 13) KeyAscii = 0;
        return 0;
    }
    long NodeKeyUp(const std::string&, const std::string&, const std::string&, std::int16_t&, std::int16_t&) override {
        return 0;
    }
    core::Variant GetMessage(const std::string& Sender, const std::string& Message, const core::Variant&) override {
        // An empty Variant is the answer to any other sender or message.
        if (Sender != "Test" || Message != "Log") return {};
        std::string all;
        for (const auto& l : m_log) all += l + "\n";
        return core::Variant(all);
    }

private:
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // "TSTX" counts as its own even if someone else added it.
    static bool Mine(const std::string& key) { return key.rfind("TST", 0) == 0; }
    void Log(const std::string& line) { m_log.push_back(line); }

    // Empty before Initialize and again after Terminate.
    com::ComPtr<StudioAddInHost> m_host;
    bool m_started = false;
    int m_added = 0;
    std::vector<std::string> m_log;
};

com::Module& ThisModule() {
    // Made on the first call and then shared by every later one, so the exported functions all
    // work with the same module object.
    static com::Module m("PNStudioTest", "{725923E3-5538-41BB-893C-174DEF734F89}", "Studio test add-in",
                         {com::Module::Class<TestTreeAddIn>("PNStudioTest.TreeAddIn",
                                                            "{C1490378-C77E-4472-A4E0-BB6B4D224AE2}")});
    return m;
}

}  // namespace

PN_COM_EXPORTS(ThisModule())
