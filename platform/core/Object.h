#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class Variant;

// Base of everything a Variant can refer to: controls, recordsets, component objects.
// Late-bound access by member name goes through these three calls; the default raises error 438.
// Args are 0-based, in call order; CallMember may write back into args (by-reference arguments).
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();

    virtual std::string TypeName() const;
    virtual Variant GetMember(std::string_view name, const std::vector<Variant>& args);
    virtual void SetMember(std::string_view name, const std::vector<Variant>& args, const Variant& value);
    virtual Variant CallMember(std::string_view name, std::vector<Variant>& args);

protected:
    [[noreturn]] void ThrowMemberNotSupported(std::string_view name) const;
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace core
