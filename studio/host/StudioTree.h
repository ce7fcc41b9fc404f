#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace studio {

struct StudioNode {
    std::string Key;
    std::string Text;
    std::string Tag;
    std::string ImageKey;
    std::array<long, 4> Flags{};
    std::string ParentKey;               // empty for a top-level node
    std::vector<std::string> Children;   // keys, in display order
    bool Expanded = false;
};

// The studio's project tree: keyed nodes in display order. Keys are exact (case-sensitive).
// Errors use the tree control's numbers: 35601 element not found, 35602 key not unique.
class StudioTree {
public:
    enum class Label { Key, Text, KeyAndText };

    static constexpr long ErrElementNotFound = 35601;
    static constexpr long ErrKeyNotUnique = 35602;

    void Add(const std::string& parentKey, const std::string& text, const std::string& key,
             const std::string& tag, const std::string& imageKey, const std::array<long, 4>& flags);
    // Removes the node and its subtree; answers the removed keys, the node first.
    std::vector<std::string> Remove(const std::string& key);
    void Clear();

    bool Exists(const std::string& key) const;
    const StudioNode& Node(const std::string& key) const;  // raises 35601 for a missing key
    StudioNode& Node(const std::string& key);
    const std::vector<std::string>& TopLevel() const { return m_topLevel; }
    std::size_t Count() const { return m_nodes.size(); }
    // True when ancestorKey is key itself or lies above it.
    bool IsWithin(const std::string& key, const std::string& ancestorKey) const;

    // "ALA0(ALAK,ALAM0(ALAM1,ALAM2))": the nodes below startKey (all top-level nodes when empty).
    std::string Render(Label label = Label::Key, const std::string& startKey = {}) const;

private:
    void RenderNode(const StudioNode& node, Label label, std::string& out) const;
    [[noreturn]] void ThrowMissing(const std::string& key) const;

    std::unordered_map<std::string, StudioNode> m_nodes;
    std::vector<std::string> m_topLevel;
};

}  // namespace studio
