#pragma once

namespace studio {
class VariableBrowser;
}

namespace pnalarm {

// The studio's variable chooser and index-text editor: one instance for the editor, created by its
// ProgID on first use (the message grid's text editing uses the same one).
studio::VariableBrowser& SharedVariableBrowser();
// Lets the instance go (at shut-down, or when a test wants a fresh one).
void ReleaseSharedVariableBrowser();

}  // namespace pnalarm
