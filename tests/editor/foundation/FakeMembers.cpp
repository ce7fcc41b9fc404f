/*
 * Stands in for a window and a settings file so that the store can be tested in memory. Objects
 * are reached by member name and form a tree of properties, sub-objects and indexed members; the
 * tree shares one log, to which successful sets are appended in order. FakeWindow builds the tree
 * that the default settings address. FakeSettingsFile keeps sections and keys in a list and
 * records the calls made on it.
 */
#include "FakeMembers.h"

#include "core/Convert.h"
#include "core/Error.h"

namespace pnalarm::testing {

using core::Variant;

FakeObject::FakeObject(std::string path, std::shared_ptr<std::vector<std::string>> log)
    : m_path(std::move(path)), m_log(std::move(log)) {}

// Without arguments a property wins over a sub-object of the same name. With one argument the
// indexed members are searched, and two or more arguments are refused.
Variant FakeObject::GetMember(std::string_view name, const std::vector<Variant>& args) {
    std::string n(name);
    if (args.empty()) {
        if (auto p = m_props.find(n); p != m_props.end()) return p->second;
        if (auto c = m_children.find(n); c != m_children.end()) return core::ObjectPtr(c->second);
        ThrowMemberNotSupported(name);
    }
    auto coll = m_indexed.find(n);
    if (coll == m_indexed.end() || args.size() != 1) ThrowMemberNotSupported(name);
    for (const auto& [index, object] : coll->second) {
        // The type is compared before the value, so an index of the wrong type is an error, not a
        // miss: Splits is filled with Integer indexes, and a Long 1 throws here.
        if (index.Type() != args[0].Type())
            throw core::Error(core::err::TypeMismatch, "Type mismatch: " + m_path + "." + n + "(" + args[0].Debug() + ")");
        // Text indexes ignore case, so a column stored as Name is found by NAME.
        bool same = index.IsString() ? core::TextEqual(index.StringRef(), args[0].StringRef()) : index == args[0];
        if (same) return core::ObjectPtr(object);
    }
    throw core::Error(core::err::SubscriptOutOfRange, "Subscript out of range: " + m_path + "." + n + "(" +
                                                          args[0].Debug() + ")");
}

void FakeObject::SetMember(std::string_view name, const std::vector<Variant>& args, const Variant& value) {
    std::string n(name);
    auto p = m_props.find(n);
    // A set cannot create a property or reach an indexed member; it needs a name that Prop has
    // already declared.
    if (!args.empty() || p == m_props.end()) ThrowMemberNotSupported(name);
    // No conversion takes place. PosLeft starts as a Long, so the caller must bring a Long, and a
    // Double of the same value throws.
    if (p->second.Type() != value.Type())
        throw core::Error(core::err::TypeMismatch,
                          "Type mismatch: " + m_path + "." + n + " is " + p->second.Debug() + ", got " + value.Debug());
    // Runs after the type check, so the test function sees only values of the property's own type.
    if (auto a = m_accept.find(n); a != m_accept.end() && !a->second(value))
        throw core::Error(380, "Invalid property value: " + m_path + "." + n);
    // Stored and logged after the checks have passed, so a refused set changes neither the value
    // nor the log.
    p->second = value;
    // The root has an empty path and logs without a leading dot, such as "Width=Long:6000", while
    // a font logs as "tdbM.Font.Size=" and its value.
    m_log->push_back((m_path.empty() ? n : m_path + "." + n) + "=" + value.Debug());
}

// Declares a property and, through the initial value, the type that later sets must match. It
// overwrites an existing value and logs nothing.
FakeObject& FakeObject::Prop(const std::string& name, Variant initial) {
    m_props[name] = std::move(initial);
    return *this;
}

FakeObject& FakeObject::Refuse(const std::string& name, std::function<bool(const Variant&)> accept) {
    m_accept[name] = std::move(accept);
    return *this;
}

std::shared_ptr<FakeObject> FakeObject::Child(const std::string& name) {
    auto& c = m_children[name];
    // The map lookup has just inserted a null pointer for a new name. It is filled once, so later
    // calls return the same object.
    if (!c) c = std::make_shared<FakeObject>(m_path.empty() ? name : m_path + "." + name, m_log);
    return c;
}

std::shared_ptr<FakeObject> FakeObject::Indexed(const std::string& member, const Variant& index) {
    auto& coll = m_indexed[member];
    for (auto& [i, o] : coll)
        if (i == index) return o;
    // Names go into the path without quotes, as in tdbM.Splits(1).Columns(Name), which is how they
    // appear in the log.
    std::string label = index.IsString() ? index.StringRef() : core::CStr(index);
    auto o = std::make_shared<FakeObject>(m_path + "." + member + "(" + label + ")", m_log);
    coll.emplace_back(index, o);
    return o;
}

Variant FakeObject::Value(const std::string& name) const {
    auto p = m_props.find(name);
    // A missing property gives an empty value here, where GetMember would throw.
    return p == m_props.end() ? Variant() : p->second;
}

namespace {

void FontProps(FakeObject& font) {
    // The literal types matter: Size is a Single, Charset and Weight are Integers, and a set must
    // match them.
    font.Prop("Name", "").Prop("Size", 0.0f).Prop("Underline", true).Prop("Strikethrough", true)
        .Prop("Charset", std::int16_t{1}).Prop("Italic", true).Prop("Weight", std::int16_t{700});
}

void ColumnProps(FakeObject& column) {
    column.Prop("Width", 0.0f).Prop("AllowSizing", false).Prop("Visible", false).Prop("Order", std::int16_t{0});
}

}  // namespace

FakeWindow::FakeWindow() : log(std::make_shared<std::vector<std::string>>()) {
    me = std::make_shared<FakeObject>("", log);
    me->Prop("WindowState", std::int16_t{0}).Prop("PosLeft", 0).Prop("PosTop", 0).Prop("Width", 0).Prop("Height", 0);
    FontProps(*me->Child("Font"));
    const char* m[] = {"Name", "ClassID", "Priority", "LowActive", "VarEvent", "VarEventBitNo", "VarState",
                       "VarStateBitNo", "VarAck", "VarAckBitNo", "Parameter1", "Parameter2", "Enabled", "Comment"};
    const char* k[] = {"Name", "Acknowledge", "Print", "Save", "ForeColor1", "ForeColor2", "ForeColor3",
                       "ForeColor4", "BackColor1", "BackColor2", "BackColor3", "BackColor4", "SingleQuit", "Comment"};
    for (const char* grid : {"tdbM", "tdbK"}) {
        auto g = me->Child(grid);
        FontProps(*g->Child("Font"));
        // The index has to be a 16-bit Integer, the type the path parser gives the 1 in Splits(1).
        // A plain int would be stored as a Long and not match.
        for (std::int16_t split : {std::int16_t{0}, std::int16_t{1}}) {
            auto s = g->Indexed("Splits", split);
            // Wrapping grid in a string compares the text; comparing the two pointers would not.
            for (const char* col : std::string(grid) == "tdbM" ? std::vector<const char*>(std::begin(m), std::end(m))
                                                                : std::vector<const char*>(std::begin(k), std::end(k)))
                ColumnProps(*s->Indexed("Columns", std::string(col)));
        }
    }
    me->Child("sb")->Prop("Visible", false);
}

std::shared_ptr<FakeObject> FakeWindow::Column(const std::string& grid, int split, const std::string& name) {
    // Indexed creates what it does not find, so a misspelled column comes back as a new object
    // without properties, and its Value is empty.
    return me->Child(grid)->Indexed("Splits", static_cast<std::int16_t>(split))->Indexed("Columns", name);
}

std::vector<std::pair<std::string, std::string>>* FakeSettingsFile::Section(std::string_view name, bool create) {
    for (auto& [n, keys] : m_sections)
        if (core::TextEqual(n, name)) return &keys;
    if (!create) return nullptr;
    m_sections.emplace_back(std::string(name), std::vector<std::pair<std::string, std::string>>{});
    // Points into the section list, so it is good only until another section is added.
    return &m_sections.back().second;
}

std::string FakeSettingsFile::ReadValue(std::string_view section, std::string_view key,
                                        std::string_view defaultValue, std::string_view file) {
    // The file name is recorded but selects nothing: different file names see the same sections.
    files.emplace_back(file);
    if (auto* s = Section(section, false))
        for (auto& [k, v] : *s)
            if (core::TextEqual(k, key)) return v;
    return std::string(defaultValue);
}

void FakeSettingsFile::WriteValue(std::string_view section, std::string_view key, std::string_view value,
                                  std::string_view file) {
    files.emplace_back(file);
    ++writes;
    // Set by itself neither counts as a write nor records a file, so a test can fill in content
    // without disturbing the counters.
    Set(section, key, value);
}

void FakeSettingsFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    auto* s = Section(section, true);
    for (auto& [k, v] : *s)
        if (core::TextEqual(k, key)) {
            // Replacing in place keeps the key's position and its first spelling; a new key goes
            // to the end of its section.
            v = std::string(value);
            return;
        }
    s->emplace_back(std::string(key), std::string(value));
}

// An unknown section gives an empty text, the same as a section without keys.
std::string FakeSettingsFile::Dump(std::string_view section) const {
    std::string out;
    for (auto& [n, keys] : m_sections)
        if (core::TextEqual(n, section))
            for (auto& [k, v] : keys) out += k + "=" + v + "\n";
    return out;
}

}  // namespace pnalarm::testing
