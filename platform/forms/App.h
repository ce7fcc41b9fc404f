#pragma once
#include <string>

namespace forms {

// The component's identity: Title (its name without extension, the default message-box title),
// Path (its folder) and the help file that F1 opens.
class App {
public:
    static const std::string& Title();
    static void SetTitle(const std::string& v);
    static const std::string& Path();
    static void SetPath(const std::string& v);
    static const std::string& EXEName() { return Title(); }
    static const std::string& HelpFile();
    static void SetHelpFile(const std::string& v);
    // Takes Title and Path from a library's file name ("/opt/x/PNAlarmEditor.so").
    static void SetFromModuleFile(const std::string& fileName);
};

}  // namespace forms
