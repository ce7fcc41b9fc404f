#pragma once
#include <functional>
#include <string>

namespace studio {

class StudioWindow;

// The scripted start for machines without a display: with the project open, click the first
// top-level node, open it, click its first child with children (a group node of the editor) and
// double-click it to open its editor window, let the editor settle, save the window as a picture
// and quit. Each step is printed. A modal box that comes up meanwhile is answered with its default
// button after a while, so that the run always ends.
class StartupScript {
public:
    StartupScript(StudioWindow& window, std::string screenshot);
    void Start();

private:
    void Step(int n);
    void Later(int ms, std::function<void()> next);
    void Save();

    StudioWindow& m_window;
    std::string m_screenshot;
};

}  // namespace studio
