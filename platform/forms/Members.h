#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "core/Variant.h"

namespace forms {

// VB coercion of a value to a property's own type.
template <class T>
T FromVariant(const core::Variant& v) {
    if constexpr (std::is_same_v<T, core::Variant>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return core::CBool(v);
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        return core::CInt(v);
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, int> || std::is_same_v<T, long>) {
        return core::CLng(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return core::CSng(v);
    } else if constexpr (std::is_same_v<T, double>) {
        return core::CDbl(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return core::CStr(v);
    } else {
        // std::shared_ptr<X>
        using X = typename T::element_type;
        if (!v.IsObject() && !v.IsEmpty()) throw core::Error(core::err::TypeMismatch, "Type mismatch: an object is required");
        auto p = v.As<X>();
        if (!p && v.ObjectRef()) throw core::Error(core::err::TypeMismatch, "Type mismatch: object of the wrong kind");
        return p;
    }
}

template <class T>
core::Variant ToVariant(const T& v) {
    if constexpr (std::is_same_v<T, int>) {
        return core::Variant(static_cast<std::int32_t>(v));
    } else {
        return core::Variant(v);
    }
}

[[noreturn]] void ThrowWrongArgumentCount(std::string_view member);

// The by-name members of one class: properties with zero or one argument, and methods. A table
// chains to its base class's table; names ignore case. Build it with MembersOf<C>:
//   static const MemberTable t = MembersOf<TextBox>(&Control::ClassMembers())
//       .Prop("Text", &TextBox::Text, &TextBox::SetText).Table();
class MemberTable {
public:
    using Getter = std::function<core::Variant(core::Object&, const std::vector<core::Variant>&)>;
    using Setter = std::function<void(core::Object&, const std::vector<core::Variant>&, const core::Variant&)>;
    using Method = std::function<core::Variant(core::Object&, std::vector<core::Variant>&)>;

    explicit MemberTable(const MemberTable* base = nullptr) : m_base(base) {}

    void AddGetter(std::string name, Getter g) { m_entries[std::move(name)].get = std::move(g); }
    void AddSetter(std::string name, Setter s) { m_entries[std::move(name)].set = std::move(s); }
    void AddMethod(std::string name, Method m) { m_entries[std::move(name)].call = std::move(m); }

    // Each returns false when this table and its bases lack the member (or that use of it).
    // Set raises 383 for a property that can only be read.
    bool Get(core::Object& o, std::string_view name, const std::vector<core::Variant>& args, core::Variant& out) const;
    bool Set(core::Object& o, std::string_view name, const std::vector<core::Variant>& args,
             const core::Variant& value) const;
    bool Invoke(core::Object& o, std::string_view name, std::vector<core::Variant>& args, core::Variant& out) const;
    bool Has(std::string_view name) const;

private:
    struct Entry {
        Getter get;
        Setter set;
        Method call;
    };
    std::unordered_map<std::string, Entry, core::TextHash, core::TextEq> m_entries;
    const MemberTable* m_base = nullptr;
};

template <class C>
class MembersOf {
public:
    explicit MembersOf(const MemberTable* base = nullptr) : m_table(base) {}

    // A property without arguments; the setter receives the value coerced to the getter's type.
    template <class G, class S = std::nullptr_t>
    MembersOf& Prop(std::string name, G getter, S setter = nullptr) {
        using R = std::decay_t<std::invoke_result_t<G, C&>>;
        m_table.AddGetter(name, [getter, name](core::Object& o, const std::vector<core::Variant>& args) {
            if (!args.empty()) ThrowWrongArgumentCount(name);
            return ToVariant<R>(std::invoke(getter, static_cast<C&>(o)));
        });
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            m_table.AddSetter(name, [setter, name](core::Object& o, const std::vector<core::Variant>& args,
                                                   const core::Variant& v) {
                if (!args.empty()) ThrowWrongArgumentCount(name);
                std::invoke(setter, static_cast<C&>(o), FromVariant<R>(v));
            });
        }
        return *this;
    }

    // A property with one argument (an index or a key), such as List(i) or Panels(2).
    template <class G, class S = std::nullptr_t>
    MembersOf& Indexed(std::string name, G getter, S setter = nullptr) {
        using R = std::decay_t<std::invoke_result_t<G, C&, const core::Variant&>>;
        m_table.AddGetter(name, [getter, name](core::Object& o, const std::vector<core::Variant>& args) {
            if (args.size() != 1) ThrowWrongArgumentCount(name);
            return ToVariant<R>(std::invoke(getter, static_cast<C&>(o), args[0]));
        });
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            m_table.AddSetter(name, [setter, name](core::Object& o, const std::vector<core::Variant>& args,
                                                   const core::Variant& v) {
                if (args.size() != 1) ThrowWrongArgumentCount(name);
                std::invoke(setter, static_cast<C&>(o), args[0], FromVariant<R>(v));
            });
        }
        return *this;
    }

    // A method taking its arguments as given (by reference: it may write back into them).
    template <class F>
    MembersOf& Call(std::string name, F f) {
        m_table.AddMethod(name, [f](core::Object& o, std::vector<core::Variant>& args) -> core::Variant {
            using R = std::invoke_result_t<F, C&, std::vector<core::Variant>&>;
            if constexpr (std::is_void_v<R>) {
                std::invoke(f, static_cast<C&>(o), args);
                return {};
            } else {
                return std::invoke(f, static_cast<C&>(o), args);
            }
        });
        return *this;
    }

    MemberTable Table() { return std::move(m_table); }

private:
    MemberTable m_table;
};

}  // namespace forms
