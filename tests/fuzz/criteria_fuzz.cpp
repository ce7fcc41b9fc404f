// The criteria of Filter and Find: any text is read or refused with 3001 naming the position; Find
// never takes more than one comparison; matching never raises.
#include "FuzzTarget.h"
#include "core/Error.h"
#include "data/Criteria.h"
#include "data/Types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    constexpr std::size_t kCells = 6;
    const core::Variant cells[kCells] = {core::Variant(3), core::Variant("Pumps"), core::Variant(45292.5),
                                   core::Variant::Null(), core::Variant(true), core::Variant("12")};
    for (bool find : {false, true}) {
        data::Criteria c;
        try {
            c = find ? data::Criteria::ParseComparison(text) : data::Criteria::Parse(text);
        } catch (const core::Error& e) {
            fuzz::Check(e.Number == data::dataerr::ArgumentsWrong, "criteria refused with another error than 3001");
            fuzz::Check(e.Description.find(" at position ") != std::string::npos, "a refusal without its position");
            continue;
        }
        if (find) fuzz::Check(c.IsEmpty() || c.Root().NodeKind == data::CriteriaNode::Kind::Term,
                              "Find took more than one comparison");
        c.Resolve([](const std::string& name) { return static_cast<int>(name.size() % kCells); });
        c.Matches(cells);
        (void)c.Debug();
    }
    return 0;
}
