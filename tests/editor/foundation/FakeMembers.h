#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Text.h"
#include "core/Variant.h"
#include "foundation/SettingsFile.h"

namespace pnalarm::testing {

// An object reached by member name, as a window, its controls, fonts, grid splits and columns are:
// typed properties (a set must bring the property's own type), sub-objects, and members that take
// one argument (Splits(Integer), Columns(String)). Every set is logged into a shared log as
// "path.member=Type:value".
class FakeObject : public core::Object {
public:
    FakeObject(std::string path, std::shared_ptr<std::vector<std::string>> log);

    std::string TypeName() const override { return "Fake"; }
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) override;

    FakeObject& Prop(const std::string& name, core::Variant initial);
    // A property that refuses values for which accept is false (error 380).
    FakeObject& Refuse(const std::string& name, std::function<bool(const core::Variant&)> accept);
    std::shared_ptr<FakeObject> Child(const std::string& name);
    std::shared_ptr<FakeObject> Indexed(const std::string& member, const core::Variant& index);
    core::Variant Value(const std::string& name) const;

private:
    std::string m_path;
    std::shared_ptr<std::vector<std::string>> m_log;
    std::map<std::string, core::Variant, core::TextLessCmp> m_props;
    std::map<std::string, std::function<bool(const core::Variant&)>, core::TextLessCmp> m_accept;
    std::map<std::string, std::shared_ptr<FakeObject>, core::TextLessCmp> m_children;
    std::map<std::string, std::vector<std::pair<core::Variant, std::shared_ptr<FakeObject>>>, core::TextLessCmp>
        m_indexed;
};

// The main window as the settings store sees it: Me members and font, two grids tdbM and tdbK with
// their fonts and the columns of the default settings in splits 0 and 1, and the status bar sb.
struct FakeWindow {
    FakeWindow();
    std::shared_ptr<std::vector<std::string>> log;
    std::shared_ptr<FakeObject> me;
    std::shared_ptr<FakeObject> Column(const std::string& grid, int split, const std::string& name);
};

// A settings file held in memory: sections and keys ignore case, writes update in place.
class FakeSettingsFile : public SettingsFile {
public:
    std::string ReadValue(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::string_view file) override;
    void WriteValue(std::string_view section, std::string_view key, std::string_view value,
                    std::string_view file) override;
    // The keys of a section as "key=value" lines in file order.
    std::string Dump(std::string_view section) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);

    std::vector<std::string> files;  // the file named in each call
    int writes = 0;

private:
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> m_sections;
    std::vector<std::pair<std::string, std::string>>* Section(std::string_view name, bool create);
};

}  // namespace pnalarm::testing
