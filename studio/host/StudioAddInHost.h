#pragma once
#include <cstdint>
#include <string>

#include "com/Guid.h"
#include "core/Variant.h"

namespace studio {

// The studio's add-in object, handed to CPN4Extensibility::Initialize as PN4AddIn. An add-in takes
// it with com::ComPtr<StudioAddInHost>::Query. The slots are in their interface order; a failing call
// raises core::Error.
class StudioAddInHost {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{4802816B-29BD-4F42-A0A0-68B7C8AC76F3}");

    virtual ~StudioAddInHost() = default;

    // Node property codes.
    static constexpr long PropText = 2;
    static constexpr long PropTag = 3;
    static constexpr long PropHasChildren = 7;

    // The studio window that editor windows are placed in.
    virtual long GetEditorParentWindow() = 0;
    // The picture now on the clipboard joins the tree's image list under imageKey.
    virtual void AddImageFromClipboard(const std::string& imageKey) = 0;
    // parentKey empty: a top-level node. The node is added as the parent's last child.
    virtual void AddNode(const std::string& parentKey, const std::string& text, const std::string& key,
                         const std::string& tag, const std::string& imageKey, long flag1, long flag2,
                         long flag3, long flag4) = 0;
    // Removes the node and every node below it.
    virtual void RemoveNode(const std::string& key) = 0;
    // Selects the node; raises no NodeClick.
    virtual void SelectNode(const std::string& key) = 0;
    // Empty texts when nothing is selected.
    virtual void GetSelectedNode(std::string& text, std::string& key, std::string& tag) = 0;
    // An array (index from 0) of the keys of the direct children, or Empty when there are none.
    // relation must be 1 (direct children).
    virtual core::Variant GetChildNodeKeys(const std::string& key, long relation) = 0;
    // The parent's key; empty for a top-level node. relation must be 1.
    virtual std::string GetParentNodeKey(const std::string& key, long relation) = 0;
    // PropText: String; PropHasChildren: Boolean.
    virtual core::Variant GetNodeProperty(const std::string& key, long propertyCode) = 0;
    // PropText or PropTag.
    virtual void SetNodeProperty(const std::string& key, long propertyCode, const core::Variant& value) = 0;
    // The keyboard focus goes back to the tree.
    virtual void ReturnFocus() = 0;
};

}  // namespace studio
