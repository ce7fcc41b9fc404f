/*
 * Stores the nodes in a hash map by key and links them by key in both directions: ParentKey
 * upward, Children downward. The map has no order of its own, so display order lives in m_topLevel
 * and the Children lists. Add and Remove keep map, parent link and sibling list in step, and the
 * searches and Render rely on that.
 */
#include "studio/host/StudioTree.h"

#include <algorithm>

#include "core/Error.h"

namespace studio {

void StudioTree::Add(const std::string& parentKey, const std::string& text, const std::string& key,
                     const std::string& tag, const std::string& imageKey, const std::array<long, 4>& flags) {
    // All checks come before the first change, so a rejected node leaves no trace. The empty key
    // is reserved: as a parent it stands for the top level. Since the parent must exist already,
    // no node can become its own ancestor.
    if (key.empty())
        throw core::Error(core::err::InvalidProcedureCall, "A tree node needs a key", "StudioTree.Add");
    if (m_nodes.count(key))
        throw core::Error(ErrKeyNotUnique, "Key is not unique in the tree: \"" + key + "\"", "StudioTree.Add");
    if (!parentKey.empty() && !m_nodes.count(parentKey))
        throw core::Error(ErrElementNotFound, "Parent node not found: \"" + parentKey + "\"", "StudioTree.Add");
    StudioNode node;
    node.Key = key;
    node.Text = text;
    node.Tag = tag;
    node.ImageKey = imageKey;
    node.Flags = flags;
    node.ParentKey = parentKey;
    m_nodes.emplace(key, std::move(node));
    if (parentKey.empty())
        m_topLevel.push_back(key);
    else
        m_nodes.at(parentKey).Children.push_back(key);
}

// Unlinks the node from its siblings, collects the subtree, then erases it. The find relies on Add
// having put the key into exactly this list.
std::vector<std::string> StudioTree::Remove(const std::string& key) {
    const StudioNode& node = Node(key);
    auto& siblings = node.ParentKey.empty() ? m_topLevel : m_nodes.at(node.ParentKey).Children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), key));
    std::vector<std::string> removed{key};
    // The list grows while it is walked, hence the index and the size test on each pass.
    // ALA0(ALAK,ALAM0(ALAM1)) yields ALA0, ALAK, ALAM0, ALAM1. Erasing waits until the end because
    // the child lists are still needed here.
    for (std::size_t i = 0; i < removed.size(); ++i) {
        const StudioNode& n = m_nodes.at(removed[i]);
        removed.insert(removed.end(), n.Children.begin(), n.Children.end());
    }
    for (const auto& k : removed) m_nodes.erase(k);
    return removed;
}

void StudioTree::Clear() {
    m_nodes.clear();
    m_topLevel.clear();
}

bool StudioTree::Exists(const std::string& key) const { return m_nodes.count(key) != 0; }

const StudioNode& StudioTree::Node(const std::string& key) const {
    auto it = m_nodes.find(key);
    if (it == m_nodes.end()) ThrowMissing(key);
    return it->second;
}

// The reference stays valid while other nodes come and go, until this node is removed or the tree
// cleared.
StudioNode& StudioTree::Node(const std::string& key) {
    auto it = m_nodes.find(key);
    if (it == m_nodes.end()) ThrowMissing(key);
    return it->second;
}

// Climbs from key towards the top: for ALAM1 within ALA0 it compares ALAM1, ALAM0, then ALA0. An
// empty string on either side gives false.
bool StudioTree::IsWithin(const std::string& key, const std::string& ancestorKey) const {
    for (std::string k = key; !k.empty();) {
        if (k == ancestorKey) return true;
        auto it = m_nodes.find(k);
        if (it == m_nodes.end()) return false;
        k = it->second.ParentKey;
    }
    return false;
}

// The start node itself is not printed, and a childless one gives an empty string. An unknown
// startKey raises.
std::string StudioTree::Render(Label label, const std::string& startKey) const {
    std::string out;
    const auto& keys = startKey.empty() ? m_topLevel : Node(startKey).Children;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) out += ',';
        RenderNode(m_nodes.at(keys[i]), label, out);
    }
    return out;
}

void StudioTree::RenderNode(const StudioNode& node, Label label, std::string& out) const {
    switch (label) {
    case Label::Key: out += node.Key; break;
    case Label::Text: out += node.Text; break;
    case Label::KeyAndText: out += node.Key + "=" + node.Text; break;
    }
    if (node.Children.empty()) return;
    out += '(';
    for (std::size_t i = 0; i < node.Children.size(); ++i) {
        if (i) out += ',';
        RenderNode(m_nodes.at(node.Children[i]), label, out);
    }
    out += ')';
}

void StudioTree::ThrowMissing(const std::string& key) const {
    throw core::Error(ErrElementNotFound, "Tree node not found: \"" + key + "\"", "StudioTree");
}

}  // namespace studio
