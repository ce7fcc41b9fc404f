#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "com/HResult.h"
#include "com/Unknown.h"
#include "core/Error.h"
#include "core/Variant.h"

namespace com {

// A counted reference to a component object seen through interface T. It holds the object itself (so
// the object lives while any ComPtr to it does) and the interface pointer QueryInterface gave.
// Copying adds a reference, destruction or Reset releases it.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // From an object whose class is known to implement T (no QueryInterface needed).
    template <class U, class = std::enable_if_t<std::is_base_of_v<Unknown, U> && std::is_convertible_v<U*, T*>>>
    ComPtr(std::shared_ptr<U> object) : m_object(object), m_p(object.get()) {}

    // QueryInterface on an object: raises 91 for Nothing, 430 when the object lacks T.
    static ComPtr Query(const std::shared_ptr<Unknown>& object);
    // Empty when object is Nothing or lacks T.
    static ComPtr TryQuery(const std::shared_ptr<Unknown>& object);
    // From a Variant holding a component object: raises 424 when it holds no component, 430 without T.
    static ComPtr FromVariant(const core::Variant& v);

    template <class I>
    ComPtr<I> As() const { return ComPtr<I>::Query(m_object); }
    template <class I>
    ComPtr<I> TryAs() const { return ComPtr<I>::TryQuery(m_object); }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // The object itself, for identity, late-bound calls and storing in a core::Variant.
    const std::shared_ptr<Unknown>& Object() const { return m_object; }
    core::Variant ToVariant() const { return core::Variant(core::ObjectPtr(m_object)); }

    void Reset() {
        m_p = nullptr;
        m_object.reset();
    }

    // Same object (identity), whatever the interfaces.
    template <class U>
    bool operator==(const ComPtr<U>& other) const { return m_object == other.Object(); }

private:
    ComPtr(std::shared_ptr<Unknown> object, T* p) : m_object(std::move(object)), m_p(p) {}

    std::shared_ptr<Unknown> m_object;
    T* m_p = nullptr;
};

[[noreturn]] void ThrowNoInterface(const Unknown& object, const Guid& iid);
[[noreturn]] void ThrowNothing();

template <class T>
ComPtr<T> ComPtr<T>::TryQuery(const std::shared_ptr<Unknown>& object) {
    if (!object) return {};
    void* p = object->QueryInterface(T::IID);
    if (!p) return {};
    return ComPtr(object, static_cast<T*>(p));
}

template <class T>
ComPtr<T> ComPtr<T>::Query(const std::shared_ptr<Unknown>& object) {
    if (!object) ThrowNothing();
    ComPtr r = TryQuery(object);
    if (!r) ThrowNoInterface(*object, T::IID);
    return r;
}

template <class T>
ComPtr<T> ComPtr<T>::FromVariant(const core::Variant& v) {
    if (v.IsEmpty()) ThrowNothing();
    if (!v.IsObject()) throw core::Error(core::err::ObjectRequired, "Object required: " + v.Debug());
    if (!v.ObjectRef()) ThrowNothing();
    auto unk = std::dynamic_pointer_cast<Unknown>(v.ObjectRef());
    if (!unk)
        throw core::Error(core::err::ObjectRequired,
                          "Object required: " + v.ObjectRef()->TypeName() + " is not a component object");
    return Query(unk);
}

}  // namespace com
