#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Object.h"

namespace core {

// The kinds a Variant can hold; the numbers are the platform's VarType codes.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,   // 16-bit signed
    Long = 3,      // 32-bit signed
    Single = 4,
    Double = 5,
    String = 8,    // UTF-8
    Object = 9,
    Boolean = 11,
    Bytes = 8209,  // byte array (vbArray | vbByte)
    Array = 8204,  // variant array (vbArray | vbVariant)
};

using Bytes = std::vector<std::uint8_t>;
class Array;

class Variant {
public:
    Variant() = default;  // Empty
    Variant(bool v) : m_value(v) {}
    Variant(std::int16_t v) : m_value(v) {}
    Variant(int v) : m_value(static_cast<std::int32_t>(v)) {}  // Long
    Variant(long v);                                            // Long; raises overflow beyond 32 bits
    Variant(long long v);                                       // Long; raises overflow beyond 32 bits
    Variant(float v) : m_value(v) {}
    Variant(double v) : m_value(v) {}
    Variant(const char* v) : m_value(std::string(v)) {}
    Variant(std::string v) : m_value(std::move(v)) {}
    Variant(std::string_view v) : m_value(std::string(v)) {}
    Variant(Bytes v) : m_value(std::move(v)) {}
    Variant(Array v);
    Variant(ObjectPtr v) : m_value(std::move(v)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Variant(std::shared_ptr<T> v) : m_value(ObjectPtr(std::move(v))) {}

    Variant(const Variant& other);
    Variant(Variant&&) noexcept = default;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&&) noexcept = default;
    ~Variant();

    static Variant Null();

    VarType Type() const;
    bool IsEmpty() const { return m_value.index() == 0; }
    bool IsNull() const { return m_value.index() == 1; }
    bool IsObject() const { return Type() == VarType::Object; }
    bool IsArray() const { return Type() == VarType::Array; }
    bool IsString() const { return Type() == VarType::String; }
    bool IsNumber() const;  // Integer, Long, Single, Double or Boolean

    // Direct access; each raises type mismatch (13) when the kind differs.
    const std::string& StringRef() const;
    const Bytes& BytesRef() const;
    const Array& ArrayRef() const;
    Array& ArrayRef();
    const ObjectPtr& ObjectRef() const;  // Empty/Nothing gives a null pointer, no error
    template <class T>
    std::shared_ptr<T> As() const { return std::dynamic_pointer_cast<T>(ObjectRef()); }

    // Exact equality of kind and value (arrays element by element, objects by identity).
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

    // For diagnostics and tests: "Empty", "Null", "Long:12", "String:abc".
    std::string Debug() const;

private:
    struct Nothing {};
    struct NullTag {
        bool operator==(const NullTag&) const { return true; }
    };
    struct ArrayBox {
        std::unique_ptr<Array> p;
    };
    std::variant<std::monostate, NullTag, bool, std::int16_t, std::int32_t, float, double, std::string,
                 Bytes, ArrayBox, ObjectPtr>
        m_value;

    friend double AsDoubleUnchecked(const Variant&);
};

// Lets test frameworks print a Variant as its Debug() text.
void PrintTo(const Variant& v, std::ostream* os);

// A 1- or 2-dimensional array of Variants with a lower bound per dimension (VB's ReDim a(lb To ub)).
class Array {
public:
    Array() = default;
    // One dimension: elements lower..upper.
    Array(long lower, long upper);
    // Two dimensions: (lower1..upper1, lower2..upper2).
    Array(long lower1, long upper1, long lower2, long upper2);
    static Array FromList(std::vector<Variant> items);  // 1-D, lower bound 0

    int Dimensions() const { return static_cast<int>(m_lower.size()); }
    long LBound(int dimension = 1) const;  // raises 9 for a dimension the array lacks
    long UBound(int dimension = 1) const;
    std::size_t Size() const { return m_items.size(); }

    // Raise 9 (subscript out of range) outside the bounds.
    Variant& At(long i);
    const Variant& At(long i) const;
    Variant& At(long i, long j);
    const Variant& At(long i, long j) const;

    // ReDim Preserve of the last (or only) dimension.
    void RedimPreserve(long upperLast);

    bool operator==(const Array& other) const;

private:
    std::size_t Offset(long i) const;
    std::size_t Offset(long i, long j) const;

    std::vector<long> m_lower;
    std::vector<long> m_count;
    std::vector<Variant> m_items;
};

}  // namespace core
