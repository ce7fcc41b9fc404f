#include "forms/PropertyBag.h"

#include <cstring>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "forms/Font.h"
#include "forms/Picture.h"

namespace forms {

namespace {
// The object types share the 16-bit type field with the plain types, so their numbers must stay
// clear of those and cannot change without making saved contents unreadable.
constexpr int TypePicture = 100;
constexpr int TypeFont = 101;
constexpr std::size_t HeaderSize = 33;

void Put16(core::Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(core::Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// GCC 12 at -O3 sees vector::insert of a few bytes write past a region of size 0, a false positive of that compiler.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
void PutBytes(core::Bytes& b, const void* p, std::size_t n) {
    auto* c = static_cast<const std::uint8_t*>(p);
    b.insert(b.end(), c, c + n);
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
void PutString(core::Bytes& b, const std::string& s) {
    Put32(b, static_cast<std::uint32_t>(s.size()));
    PutBytes(b, s.data(), s.size());
}

[[noreturn]] void Bad(const std::string& why) {
    throw core::Error(core::err::InvalidProcedureCall, "Invalid property bag contents: " + why);
}

// A cursor over bytes it does not own, so b must outlive it. Its reads check against end through
// Need before they touch b, then move at past what they read, so fields are read simply by calling
// in turn.
struct Reader {
    const core::Bytes& b;
    std::size_t at;
    std::size_t end;
    void Need(std::size_t n) const {
        if (at + n > end) Bad("value cut short");
    }
    std::uint32_t U16() {
        Need(2);
        std::uint32_t v = b[at] | (b[at + 1] << 8);
        at += 2;
        return v;
    }
    std::uint32_t U32() {
        Need(4);
        // The top byte is cast first: as a promoted int, a value of 0x80 or more shifted by 24
        // would reach the sign bit.
        std::uint32_t v = b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
        at += 4;
        return v;
    }
    core::Bytes Take(std::size_t n) {
        Need(n);
        core::Bytes out(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
        at += n;
        return out;
    }
};

// The encoded value's length, starting at r.at; advances r.
void SkipValue(Reader& r, int type) {
    switch (type) {
        case 0: case 1: return;
        case 2: case 11: r.Take(2); return;
        case 3: case 4: r.Take(4); return;
        case 5: r.Take(8); return;
        // The inner U32 runs first and moves r past the length, then Take skips that many bytes: a
        // length of 3 moves r by 4 + 3 = 7.
        case 8: case 8209: r.Take(r.U32()); return;
        case TypePicture: {
            core::Bytes magic = r.Take(4);
            // Just the stream's frame is checked here. Whether the bytes are an image shows when
            // Decode hands them to Picture::FromBytes, so loading can succeed and a later
            // ReadProperty still raise error 481.
            if (magic != core::Bytes{'l', 't', 0, 0}) Bad("picture stream without its header");
            r.Take(r.U32());
            return;
        }
        // After the name come 14 bytes: a 4-byte size and five 16-bit fields.
        case TypeFont: r.Take(r.U32()); r.Take(4 + 2 * 5); return;
        default: Bad("unknown value type " + std::to_string(type));
    }
}

// Returns the value's bytes alone; the number for the record's type field goes out through type.
core::Bytes Encode(const core::Variant& v, int& type) {
    core::Bytes b;
    switch (v.Type()) {
        case core::VarType::Empty: type = 0; break;
        case core::VarType::Null: type = 1; break;
        case core::VarType::Integer: type = 2; Put16(b, static_cast<std::uint16_t>(core::CInt(v))); break;
        case core::VarType::Long: type = 3; Put32(b, static_cast<std::uint32_t>(core::CLng(v))); break;
        case core::VarType::Single: { type = 4; float f = core::CSng(v); PutBytes(b, &f, 4); break; }
        case core::VarType::Double: { type = 5; double d = core::CDbl(v); PutBytes(b, &d, 8); break; }
        // True becomes 0xFFFF, which is -1 in 16 bits; Decode takes any non-zero value as true.
        case core::VarType::Boolean: type = 11; Put16(b, core::CBool(v) ? 0xFFFF : 0); break;
        case core::VarType::String: type = 8; PutString(b, v.StringRef()); break;
        case core::VarType::Bytes: type = 8209; Put32(b, static_cast<std::uint32_t>(v.BytesRef().size())); PutBytes(b, v.BytesRef().data(), v.BytesRef().size()); break;
        case core::VarType::Object: {
            if (auto p = v.As<Picture>()) {
                type = TypePicture;
                // The count is given explicitly because the text holds zero bytes, at which a C
                // string would end.
                PutBytes(b, "lt\0\0", 4);
                Put32(b, static_cast<std::uint32_t>(p->IsEmpty() ? 0 : p->Data().size()));
                if (!p->IsEmpty()) PutBytes(b, p->Data().data(), p->Data().size());
            } else if (auto f = v.As<Font>()) {
                type = TypeFont;
                PutString(b, f->Name());
                float size = f->Size();
                PutBytes(b, &size, 4);
                Put16(b, static_cast<std::uint16_t>(f->Weight()));
                Put16(b, static_cast<std::uint16_t>(f->Charset()));
                Put16(b, f->Italic());
                Put16(b, f->Underline());
                Put16(b, f->Strikethrough());
            } else if (!v.ObjectRef()) {
                throw core::Error(core::err::ObjectRequired, "WriteProperty: Nothing cannot be stored");
            } else {
                throw core::Error(core::err::TypeMismatch, "WriteProperty: a " + v.ObjectRef()->TypeName() + " cannot be stored");
            }
            break;
        }
        default: throw core::Error(core::err::TypeMismatch, "WriteProperty: arrays cannot be stored");
    }
    return b;
}

// Needs bytes that Encode made, or that SkipValue measured, for the same type. The Single and
// Double cases rely on this when they copy 4 or 8 bytes without asking the reader.
core::Variant Decode(const core::Bytes& b, int type) {
    Reader r{b, 0, b.size()};
    switch (type) {
        case 0: return {};
        case 1: return core::Variant::Null();
        // The cast to 16 bits brings back the sign: -2 is stored as FE FF, read as 65534 and
        // becomes -2 again.
        case 2: return core::Variant(static_cast<std::int16_t>(r.U16()));
        case 3: return core::Variant(static_cast<std::int32_t>(r.U32()));
        case 4: { float f; std::memcpy(&f, b.data(), 4); return core::Variant(f); }
        case 5: { double d; std::memcpy(&d, b.data(), 8); return core::Variant(d); }
        case 11: return core::Variant(r.U16() != 0);
        case 8: { core::Bytes s = r.Take(r.U32()); return core::Variant(std::string(s.begin(), s.end())); }
        case 8209: return core::Variant(r.Take(r.U32()));
        case TypePicture: {
            r.Take(4);
            core::Bytes data = r.Take(r.U32());
            // Length 0 means an empty picture and must not go to FromBytes, which raises an error
            // for bytes that are no image.
            if (data.empty()) return core::Variant(std::make_shared<Picture>());
            return core::Variant(Picture::FromBytes(std::move(data)));
        }
        case TypeFont: {
            core::Bytes name = r.Take(r.U32());
            float size;
            std::memcpy(&size, r.Take(4).data(), 4);
            auto f = Font::Make(std::string(name.begin(), name.end()), size);
            auto weight = static_cast<std::int16_t>(r.U16());
            f->SetCharset(static_cast<std::int16_t>(r.U16()));
            f->SetItalic(r.U16() != 0);
            f->SetUnderline(r.U16() != 0);
            f->SetStrikethrough(r.U16() != 0);
            f->SetWeight(weight);
            return core::Variant(f);
        }
        default: Bad("unknown value type");
    }
}
}  // namespace

void PropertyBag::WriteProperty(const std::string& name, const core::Variant& value) {
    // A record holds the name's length in 16 bits, hence the limit of 65535 bytes.
    if (name.empty() || name.size() > 0xFFFF) throw core::Error(core::err::InvalidProcedureCall, "WriteProperty: invalid property name");
    int type = 0;
    // Encoding comes before the search, so a value that cannot be stored throws while the bag is
    // still as it was.
    core::Bytes encoded = Encode(value, type);
    for (auto& e : m_entries)
        if (core::TextEqual(e.name, name)) {
            // The entry keeps its place and the spelling of the name from its first write.
            e.type = type;
            e.value = std::move(encoded);
            return;
        }
    m_entries.push_back({name, type, std::move(encoded)});
}

core::Variant PropertyBag::ReadProperty(std::string_view name, const core::Variant& defaultValue) const {
    for (const auto& e : m_entries)
        if (core::TextEqual(e.name, name)) return Decode(e.value, e.type);
    return defaultValue;
}

core::Bytes PropertyBag::Contents() const {
    core::Bytes b;
    PutBytes(b, "PBag", 4);
    // Holds the place of the total size, which is known once the records are appended and is then
    // written over bytes 4 to 7.
    Put32(b, 0);
    Put16(b, 1);
    Put16(b, static_cast<std::uint32_t>(m_entries.size()));
    // 12 bytes are written so far, so this adds 21 zeros. A single Integer named "p" then takes 2
    // + 2 + 1 + 2 = 7 bytes, which makes 40 in all.
    b.resize(HeaderSize, 0);
    for (const auto& e : m_entries) {
        Put16(b, static_cast<std::uint32_t>(e.type));
        Put16(b, static_cast<std::uint32_t>(e.name.size()));
        PutBytes(b, e.name.data(), e.name.size());
        PutBytes(b, e.value.data(), e.value.size());
    }
    auto size = static_cast<std::uint32_t>(b.size());
    for (int i = 0; i < 4; ++i) b[4 + i] = (size >> (8 * i)) & 0xFF;
    return b;
}

void PropertyBag::SetContents(const core::Bytes& bytes) {
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), "PBag", 4) != 0) Bad("no property bag header");
    Reader r{bytes, 4, bytes.size()};
    if (r.U32() != bytes.size()) Bad("the size field does not match the contents");
    if (r.U16() != 1) Bad("unknown version");
    std::uint32_t count = r.U16();
    // Jumps from offset 12, just after the count, over the reserved bytes to the first record.
    r.at = HeaderSize;
    // Records are gathered here and moved into the bag as the last step, so an error on the way
    // leaves the old entries in place.
    std::vector<Entry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        int type = static_cast<int>(r.U16());
        core::Bytes name = r.Take(r.U16());
        std::size_t start = r.at;
        // A record has no field for the length of its value, so the type decides where the next
        // record starts. The bytes from start to r.at are kept as they are.
        SkipValue(r, type);
        entries.push_back({std::string(name.begin(), name.end()), type,
                           core::Bytes(bytes.begin() + static_cast<long>(start), bytes.begin() + static_cast<long>(r.at))});
    }
    if (r.at != bytes.size()) Bad("bytes after the last property");
    m_entries = std::move(entries);
}

core::Variant PropertyBag::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    if (core::TextEqual(name, "Contents") && args.empty()) return core::Variant(Contents());
    // CallMember takes a vector it may change, so it gets a copy. ReadProperty also works when it
    // arrives as a member read, by this path.
    std::vector<core::Variant> a = args;
    return CallMember(name, a);
}

void PropertyBag::SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) {
    if (core::TextEqual(name, "Contents") && args.empty()) {
        if (value.Type() != core::VarType::Bytes) throw core::Error(core::err::TypeMismatch, "Contents takes a byte array");
        SetContents(value.BytesRef());
        return;
    }
    ThrowMemberNotSupported(name);
}

core::Variant PropertyBag::CallMember(std::string_view name, std::vector<core::Variant>& args) {
    if (core::TextEqual(name, "WriteProperty")) {
        if (args.size() < 2 || args.size() > 3) throw core::Error(450, "Wrong number of arguments: WriteProperty");
        WriteProperty(core::CStr(args[0]), args[1]);
        return {};
    }
    if (core::TextEqual(name, "ReadProperty")) {
        if (args.empty() || args.size() > 2) throw core::Error(450, "Wrong number of arguments: ReadProperty");
        // Without a second argument, a missing property reads as Empty.
        return ReadProperty(core::CStr(args[0]), args.size() > 1 ? args[1] : core::Variant());
    }
    ThrowMemberNotSupported(name);
}

}  // namespace forms
