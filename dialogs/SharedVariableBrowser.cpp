#include "dialogs/SharedVariableBrowser.h"

#include "com/ComPtr.h"
#include "com/CreateObject.h"
#include "studio/services/VariableBrowser.h"

namespace pnalarm {

namespace {
// The editor runs on the studio's user-interface thread only.
com::ComPtr<studio::VariableBrowser> t_browser;
}  // namespace

studio::VariableBrowser& SharedVariableBrowser() {
    if (!t_browser) t_browser = com::CreateObjectAs<studio::VariableBrowser>(studio::VariableBrowser::ProgID);
    return *t_browser;
}

void ReleaseSharedVariableBrowser() { t_browser.Reset(); }

}  // namespace pnalarm
