// Property bag contents other programs wrote: taken whole or refused with 5 (the bag unchanged);
// what was taken writes out again to contents that read back to the same bytes, and each property
// reads or raises a documented error.
#include "FuzzTarget.h"
#include "core/Error.h"
#include "forms/PropertyBag.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    core::Bytes bytes(data, data + size);
    forms::PropertyBag bag;
    bag.WriteProperty("kept", core::Variant(7));
    const core::Bytes empty = bag.Contents();
    try {
        bag.SetContents(bytes);
    } catch (const core::Error& e) {
        fuzz::Check(e.Number == 5, "contents refused with another error than 5");
        fuzz::Check(bag.Contents() == empty, "refused contents changed the bag");
        return 0;
    }
    const core::Bytes out = bag.Contents();
    forms::PropertyBag again;
    again.SetContents(out);
    fuzz::Check(again.Contents() == out, "contents do not read back to the same bytes");
    for (const char* name : {"p", "n", "s", "f", "b", "d", "kept", "Picture", "Font"}) {
        try {
            core::Variant v = bag.ReadProperty(name, core::Variant("<none>"));
            (void)v.Debug();
        } catch (const core::Error& e) {
            fuzz::Check(e.Number == 481 || e.Number == 380 || e.Number == 6,
                        "a property read with an undocumented error");
        }
    }
    return 0;
}
