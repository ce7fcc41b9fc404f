/*
 * Implements a tagged value and the array type that nests inside it. Every read goes through the
 * index of the alternative held in m_value, and the Ref accessors raise error 13 on a wrong kind
 * instead of converting. An array sits behind a unique pointer, so copying a Variant clones the
 * array and its nested items, while a copied object reference shares the same object. Array keeps
 * its items in one flat vector with a lower bound and a count per dimension, and At reaches them
 * through Offset, which checks the bounds first.
 */
#include "core/Variant.h"

#include <limits>
#include <ostream>

#include "core/Convert.h"
#include "core/Error.h"

namespace core {

namespace {
[[noreturn]] void Mismatch(const char* wanted) {
    throw Error(err::TypeMismatch, std::string("Type mismatch: a ") + wanted + " was expected");
}
// Takes a long long so that the range test runs before the value is narrowed: 2147483647 passes,
// 2147483648 raises error 6.
std::int32_t CheckedLong(long long v) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw Error(err::Overflow, "Overflow: " + std::to_string(v) + " does not fit a Long");
    return static_cast<std::int32_t>(v);
}
}  // namespace

Variant::Variant(long v) : m_value(CheckedLong(v)) {}
Variant::Variant(long long v) : m_value(CheckedLong(v)) {}
Variant::Variant(Array v) : m_value(ArrayBox{std::make_unique<Array>(std::move(v))}) {}

// m_value starts out as Empty, and the assignment operator then does the copying, so the array
// rule lives in one place.
Variant::Variant(const Variant& other) { *this = other; }

Variant& Variant::operator=(const Variant& other) {
    if (this == &other) return *this;
    if (auto* box = std::get_if<ArrayBox>(&other.m_value))
        m_value = ArrayBox{std::make_unique<Array>(*box->p)};
    else
        std::visit(
            [this](const auto& v) {
                // ArrayBox cannot be copied, so this test keeps its assignment from being
                // compiled. Arrays were handled above and do not reach this visit.
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, ArrayBox>) m_value = v;
            },
            other.m_value);
    return *this;
}

Variant::~Variant() = default;

Variant Variant::Null() {
    Variant v;
    v.m_value = NullTag{};
    return v;
}

// The cases follow the order of the alternatives in m_value, not the numbers of VarType: a 16-bit
// integer has index 3 but VarType 2. Reordering the alternatives means changing this switch,
// IsEmpty, IsNull and AsDoubleUnchecked together.
VarType Variant::Type() const {
    switch (m_value.index()) {
        case 0: return VarType::Empty;
        case 1: return VarType::Null;
        case 2: return VarType::Boolean;
        case 3: return VarType::Integer;
        case 4: return VarType::Long;
        case 5: return VarType::Single;
        case 6: return VarType::Double;
        case 7: return VarType::String;
        case 8: return VarType::Bytes;
        case 9: return VarType::Array;
        default: return VarType::Object;
    }
}

bool Variant::IsNumber() const {
    auto t = Type();
    return t == VarType::Integer || t == VarType::Long || t == VarType::Single || t == VarType::Double ||
           t == VarType::Boolean;
}

const std::string& Variant::StringRef() const {
    if (auto* s = std::get_if<std::string>(&m_value)) return *s;
    Mismatch("String");
}

const Bytes& Variant::BytesRef() const {
    if (auto* b = std::get_if<Bytes>(&m_value)) return *b;
    Mismatch("byte array");
}

const Array& Variant::ArrayRef() const {
    if (auto* a = std::get_if<ArrayBox>(&m_value)) return *a->p;
    Mismatch("array");
}

Array& Variant::ArrayRef() {
    if (auto* a = std::get_if<ArrayBox>(&m_value)) return *a->p;
    Mismatch("array");
}

// Returns a reference, so the null pointer given for Empty has to be a static that outlives the
// call. Null is not treated like Empty here; it raises 13.
const ObjectPtr& Variant::ObjectRef() const {
    static const ObjectPtr nothing;
    if (auto* o = std::get_if<ObjectPtr>(&m_value)) return *o;
    if (IsEmpty()) return nothing;
    Mismatch("object");
}

// No conversion takes place: Integer 1 and Long 1 differ because their indexes differ. Arrays are
// compared through their boxes first, since the box itself has no equality; the ArrayBox branch
// below only lets the visitor compile.
bool Variant::operator==(const Variant& other) const {
    if (m_value.index() != other.m_value.index()) return false;
    if (auto* a = std::get_if<ArrayBox>(&m_value)) return *a->p == *std::get<ArrayBox>(other.m_value).p;
    return std::visit(
        [&other](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, ArrayBox>) {
                return false;
            } else {
                return v == std::get<T>(other.m_value);
            }
        },
        m_value);
}

std::string Variant::Debug() const {
    switch (Type()) {
        case VarType::Empty: return "Empty";
        case VarType::Null: return "Null";
        case VarType::Boolean: return std::string("Boolean:") + (std::get<bool>(m_value) ? "True" : "False");
        case VarType::Integer: return "Integer:" + std::to_string(std::get<std::int16_t>(m_value));
        case VarType::Long: return "Long:" + std::to_string(std::get<std::int32_t>(m_value));
        case VarType::Single: return "Single:" + CStr(*this);
        case VarType::Double: return "Double:" + CStr(*this);
        case VarType::String: return "String:" + std::get<std::string>(m_value);
        case VarType::Bytes: return "Bytes:" + std::to_string(std::get<Bytes>(m_value).size());
        case VarType::Array: return "Array:" + std::to_string(std::get<ArrayBox>(m_value).p->Size());
        case VarType::Object: {
            const auto& o = std::get<ObjectPtr>(m_value);
            return o ? "Object:" + o->TypeName() : "Nothing";
        }
    }
    return "?";
}

void PrintTo(const Variant& v, std::ostream* os) { *os << v.Debug(); }

// True counts as -1, as in VB. Kinds that are not numbers give 0.0 without an error, so a caller
// that must tell "abc" from 0 has to check the kind beforehand.
double AsDoubleUnchecked(const Variant& v) {
    switch (v.m_value.index()) {
        case 2: return std::get<bool>(v.m_value) ? -1.0 : 0.0;
        case 3: return std::get<std::int16_t>(v.m_value);
        case 4: return std::get<std::int32_t>(v.m_value);
        case 5: return std::get<float>(v.m_value);
        case 6: return std::get<double>(v.m_value);
        default: return 0.0;
    }
}

// ---- Array ----

Array::Array(long lower, long upper) : m_lower{lower}, m_count{upper >= lower ? upper - lower + 1 : 0} {
    // The new items are Empty. Array(1, 3) holds three; Array(1, 0) holds none but still has one
    // dimension, with bounds 1 and 0.
    m_items.resize(static_cast<std::size_t>(m_count[0]));
}

Array::Array(long lower1, long upper1, long lower2, long upper2)
    : m_lower{lower1, lower2},
      m_count{upper1 >= lower1 ? upper1 - lower1 + 1 : 0, upper2 >= lower2 ? upper2 - lower2 + 1 : 0} {
    m_items.resize(static_cast<std::size_t>(m_count[0] * m_count[1]));
}

// The count is taken before the vector is moved from. An empty list gives a one-dimensional array
// with UBound -1, whereas a default-constructed Array has no dimensions and UBound raises 9.
Array Array::FromList(std::vector<Variant> items) {
    Array a;
    a.m_lower = {0};
    a.m_count = {static_cast<long>(items.size())};
    a.m_items = std::move(items);
    return a;
}

long Array::LBound(int dimension) const {
    if (dimension < 1 || dimension > Dimensions()) throw Error(err::SubscriptOutOfRange, "Subscript out of range");
    return m_lower[dimension - 1];
}

long Array::UBound(int dimension) const {
    if (dimension < 1 || dimension > Dimensions()) throw Error(err::SubscriptOutOfRange, "Subscript out of range");
    return m_lower[dimension - 1] + m_count[dimension - 1] - 1;
}

std::size_t Array::Offset(long i) const {
    // The dimension test comes first because an array without dimensions has no m_lower[0] to
    // read.
    if (Dimensions() != 1 || i < m_lower[0] || i >= m_lower[0] + m_count[0])
        throw Error(err::SubscriptOutOfRange, "Subscript out of range: " + std::to_string(i));
    return static_cast<std::size_t>(i - m_lower[0]);
}

std::size_t Array::Offset(long i, long j) const {
    if (Dimensions() != 2 || i < m_lower[0] || i >= m_lower[0] + m_count[0] || j < m_lower[1] ||
        j >= m_lower[1] + m_count[1])
        throw Error(err::SubscriptOutOfRange,
                    "Subscript out of range: (" + std::to_string(i) + ", " + std::to_string(j) + ")");
    // Column-major like the platform: the first index varies fastest.
    return static_cast<std::size_t>((i - m_lower[0]) + (j - m_lower[1]) * m_count[0]);
}

// The reference points into m_items, so it must not be kept across a RedimPreserve, which may move
// the items.
Variant& Array::At(long i) { return m_items[Offset(i)]; }
const Variant& Array::At(long i) const { return m_items[Offset(i)]; }
Variant& Array::At(long i, long j) { return m_items[Offset(i, j)]; }
const Variant& Array::At(long i, long j) const { return m_items[Offset(i, j)]; }

// Only the last dimension can change without moving items to other offsets, because the first
// index varies fastest. Growing (1 To 2, 1 To 3) to (1 To 2, 1 To 4) keeps the six items in place
// and appends two Empty ones; shrinking drops items from the end. An upper bound below the lower
// one leaves no items.
void Array::RedimPreserve(long upperLast) {
    if (Dimensions() == 0) {
        *this = Array(0, upperLast);
        return;
    }
    long newCount = upperLast - m_lower.back() + 1;
    if (newCount < 0) newCount = 0;
    m_count.back() = newCount;
    std::size_t total = 1;
    for (long c : m_count) total *= static_cast<std::size_t>(c);
    m_items.resize(total);
}

// Bounds count too: the same items numbered from 0 and from 1 are not equal.
bool Array::operator==(const Array& other) const {
    return m_lower == other.m_lower && m_count == other.m_count && m_items == other.m_items;
}

}  // namespace core
