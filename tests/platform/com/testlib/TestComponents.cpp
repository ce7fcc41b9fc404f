// A component library built only for the tests: one counter class, one class that cannot be created.
#include "ICounter.h"
#include "com/CreateObject.h"
#include "com/Module.h"
#include "core/Convert.h"
#include "core/Error.h"

namespace {

// One long value reachable two ways: directly through ICounter, and by name through GetMember,
// SetMember and CallMember. Names are compared exactly, case included, and together with the
// argument count.
class Counter : public com::Implements<ICounter> {
public:
    std::string TypeName() const override { return "Counter"; }
    void Add(long n) override { m_value += n; }
    long Value() const override { return m_value; }

    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override {
        if (name == "Value" && args.empty()) return core::Variant(static_cast<int>(m_value));
        // No return follows, so this call must leave by throwing.
        ThrowMemberNotSupported(name);
    }
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& v) override {
        if (name == "Value" && args.empty()) {
            // Converted before it is stored: a value CLng refuses raises and leaves the old count.
            // 2.5 is stored as 2, since CLng rounds half to even.
            m_value = core::CLng(v);
            return;
        }
        ThrowMemberNotSupported(name);
    }
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override {
        if (name == "Add" && args.size() == 1) {
            // Returns the new total, not the amount added: a counter at 3 given "4" answers 7.
            Add(core::CLng(args[0]));
            return core::Variant(static_cast<int>(m_value));
        }
        if (name == "TakeValue" && args.size() == 1) {  // writes back into its by-reference argument
            args[0] = core::Variant(static_cast<int>(m_value));
            return {};
        }
        ThrowMemberNotSupported(name);
    }

private:
    long m_value = 0;
};

class Failing : public com::Unknown {
public:
    // Throwing in the constructor means no instance ever exists; number, text and source are fixed
    // so that a test can recognise the error.
    Failing() { throw core::Error(5, "Failing cannot be created", "TestComponents.Failing"); }
};

// Creates a counter of its own while being created, as an add-in creates the services it needs.
class Pair : public com::Unknown {
public:
    // Runs while the creation of the Pair is still under way, so creating one object has to work
    // inside the creation of another.
    Pair() : m_inner(com::CreateObject("TestComponents.Counter")) {}
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override {
        if (name == "Inner" && args.empty()) return m_inner.ToVariant();
        ThrowMemberNotSupported(name);
    }

private:
    com::ComPtr<com::Unknown> m_inner;
};

}  // namespace

// The name listed for Counter is the one the Pair constructor asks for, so the two strings must
// change together.
PN_COM_MODULE("TestComponents", kTestLibId, "Test components",
              com::Module::Class<Counter>("TestComponents.Counter", kCounterClsid, "Test counter"),
              com::Module::Class<Failing>("TestComponents.Failing", kFailingClsid),
              com::Module::Class<Pair>("TestComponents.Pair", kPairClsid))
