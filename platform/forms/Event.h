#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace forms {

// An event with any number of subscribers, called in subscription order. Arguments declared as
// references (Event<int&, int>) reach every handler as the same variable, so a handler may change
// them and later handlers and the raiser see the change (KeyAscii = 0 swallows a key).
// Copying a control must not copy who listens to it: a copied Event starts without subscribers.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Returns an id for Unsubscribe.
    int Subscribe(Handler handler) {
        m_handlers.push_back({++m_lastId, std::make_shared<Handler>(std::move(handler))});
        return m_lastId;
    }
    void Unsubscribe(int id) {
        std::erase_if(m_handlers, [id](const Slot& s) { return s.id == id; });
    }
    bool HasSubscribers() const { return !m_handlers.empty(); }

    // Re-entrant: a handler may raise the same event again or (un)subscribe while it runs.
    void Raise(Args... args) const {
        if (m_handlers.empty()) return;
        if (m_handlers.size() == 1) {
            auto handler = m_handlers.front().handler;
            (*handler)(args...);
            return;
        }
        auto slots = m_handlers;
        for (const auto& s : slots) (*s.handler)(args...);
    }

private:
    struct Slot {
        int id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Slot> m_handlers;
    int m_lastId = 0;
};

}  // namespace forms
