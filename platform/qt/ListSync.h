#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qtpeer {

// Brings a widget's entries (mirrored in shown) in line with the control's: one entry added or
// removed (the usual change, AddItem or RemoveItem) costs one insertion or removal in the widget,
// anything else a refill. Keeps a list filled entry by entry from growing quadratically in Qt.
inline void SyncEntries(std::vector<std::string>& shown, const std::vector<std::string>& now,
                        const std::function<void(int, const std::string&)>& insert, const std::function<void(int)>& remove,
                        const std::function<void()>& clear) {
    if (shown == now) return;
    std::size_t i = 0;
    while (i < shown.size() && i < now.size() && shown[i] == now[i]) ++i;
    auto tailEqual = [&](std::size_t a, std::size_t b) {
        return std::equal(shown.begin() + static_cast<std::ptrdiff_t>(a), shown.end(), now.begin() + static_cast<std::ptrdiff_t>(b),
                          now.end());
    };
    if (now.size() == shown.size() + 1 && tailEqual(i, i + 1)) {
        insert(static_cast<int>(i), now[i]);
    } else if (shown.size() == now.size() + 1 && tailEqual(i + 1, i)) {
        remove(static_cast<int>(i));
    } else {
        clear();
        for (std::size_t k = 0; k < now.size(); ++k) insert(static_cast<int>(k), now[k]);
    }
    shown = now;
}

}  // namespace qtpeer
