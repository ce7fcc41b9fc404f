#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"
#include "core/Object.h"
#include "core/Variant.h"
#include "forms/ControlPeer.h"
#include "forms/Event.h"
#include "forms/Font.h"
#include "forms/Members.h"

namespace forms {

class Form;

// Mouse buttons and shift state as the events report them.
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

// Base of every control and of Form. Owns its state and raises its events; sizes are twips.
// Controls live in their form's control list (std::shared_ptr) so that a Variant can refer to them.
class Control : public core::Object {
public:
    Control();
    // A new element of a control array: the same property values, no subscribers, no peer,
    // not visible.
    Control(const Control& other);
    Control& operator=(const Control&) = delete;
    ~Control() override;

    std::string TypeName() const override { return "Control"; }
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) override;
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override;

    // The by-name members of this kind; kinds override and chain to their base's table.
    virtual const MemberTable& Members() const { return ClassMembers(); }
    static const MemberTable& ClassMembers();

    // A copy for a new control-array element; kinds that can form arrays override.
    virtual std::shared_ptr<Control> Clone() const;

    const std::string& Name() const { return m_name; }
    std::int16_t Index() const { return m_index; }  // -1 when not an element of a control array
    bool IsArrayElement() const { return m_index >= 0; }
    // "txtTime(2)" for an element, the plain name otherwise.
    std::string QualifiedName() const;

    Form* Parent() const { return m_form; }
    Control* Container() const { return m_container; }
    void SetContainer(Control* container);

    const std::string& Tag() const { return m_tag; }
    void SetTag(const std::string& v) { m_tag = v; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v);
    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool v);
    // Visible itself and every container up to the form shows it.
    bool Shown() const;

    float Left() const { return m_left; }
    float Top() const { return m_top; }
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    virtual void SetLeft(float v);
    virtual void SetTop(float v);
    virtual void SetWidth(float v);  // raises 380 for a negative size
    virtual void SetHeight(float v);
    void Move(float left, float top, float width, float height);
    void Move(float left, float top) { Move(left, top, m_width, m_height); }

    std::int16_t TabIndex() const { return m_tabIndex; }
    void SetTabIndex(std::int16_t v);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool v) { m_tabStop = v; }
    std::int32_t HelpContextID() const { return m_helpContextID; }
    void SetHelpContextID(std::int32_t v) { m_helpContextID = v; }
    const std::string& ToolTipText() const { return m_toolTipText; }
    void SetToolTipText(const std::string& v);
    // The control's own font object; setting copies the values of another font.
    const FontPtr& Font() const { return m_font; }
    void SetFont(const FontPtr& font);
    std::int32_t BackColor() const { return m_backColor; }
    void SetBackColor(std::int32_t v);
    std::int32_t ForeColor() const { return m_foreColor; }
    void SetForeColor(std::int32_t v);

    // 0 brings the control to the front of its siblings, 1 sends it to the back.
    void ZOrder(int position = 0);
    int ZIndex() const { return m_z; }

    // Gives the focus (raises LostFocus/GotFocus); error 5 when the control cannot take it.
    void SetFocus();
    bool HasFocus() const;
    virtual bool TakesFocus() const { return false; }
    bool CanFocus() const;
    void Refresh() { Changed("Refresh"); }

    // A page of a tabbed container that holds the control (-1: none).
    int ContainerPage() const { return m_page; }
    void SetContainerPage(int page) { m_page = page; }
    // Whether a child placed in this container is currently shown (tab pages hide theirs).
    virtual bool ShowsChild(const Control& child) const;

    void SetPeer(ControlPeer* peer) { m_peer = peer; }
    // For the parts of a control (panels, buttons, columns) whose change the peer must show.
    void NotifyChanged(std::string_view property) { Changed(property); }
    ControlPeer* Peer() const { return m_peer; }

    // The person's actions, called by UserInput after its checks. Kinds override what they react to.
    virtual void InputClick();
    virtual void InputDoubleClick();
    // Default processing of a key after KeyDown; true when the control used it.
    virtual bool InputKey(int keyCode, int shift);
    // A typed character after KeyPress (not called when KeyPress zeroed it).
    virtual void InputChar(int keyAscii);
    // A character the person puts in without typing it (a paste): KeyPress of the form (with
    // KeyPreview) and of the control, as for a typed one; the result is 0 when a handler refused it.
    int InputKeyPress(int keyAscii);
    // Choose an entry (lists, tabs). Error 5 for kinds without entries.
    virtual void InputChoose(int index);
    // Choose by an entry's text (lists: the entry, toolbars: the button key, tabs: the caption).
    virtual void InputChooseText(std::string_view text);
    // Grid cells: row is 0-based among the shown rows, col the column index.
    virtual void InputEditCell(long row, int col, std::string_view text);
    virtual void InputCellButton(long row, int col);
    virtual void InputSelectCell(long row, int col);

    Event<> Click;
    Event<> DblClick;
    Event<> GotFocus;
    Event<> LostFocus;
    Event<int&, int&> KeyDown;  // KeyCode, Shift
    Event<int&> KeyPress;       // KeyAscii
    Event<int&, int&> KeyUp;
    Event<int, int, float, float> MouseDown;  // Button, Shift, X, Y (twips, relative to the control)
    Event<int, int, float, float> MouseMove;
    Event<int, int, float, float> MouseUp;

protected:
    // Tells the peer; kinds call it from every setter.
    void Changed(std::string_view property);
    // Raises an event with the control and its form kept alive until every handler returned, so
    // that a handler may drop the last reference to its own form.
    // A fault of a handler (any exception but core::Error) goes to the form's fault report when it
    // has one, and the raiser goes on as if the handler had returned; core::Error always goes on
    // to the raiser.
    template <class... E, class... A>
    void Fire(const Event<E...>& event, A&&... args) {
        auto self = weak_from_this().lock();
        auto form = FormKeepAlive();
        std::exception_ptr fault;
        try {
            event.Raise(std::forward<A>(args)...);
        } catch (const core::Error&) {
            throw;
        } catch (...) {
            fault = std::current_exception();
        }
        if (fault && !ReportFault(fault)) std::rethrow_exception(fault);
    }
    // Hands a fault to the fault report of this control's form; false when it has none.
    bool ReportFault(const std::exception_ptr& fault) const;
    std::shared_ptr<core::Object> FormKeepAlive() const;
    // Loads the form when code first touches one of its controls (after the form was created).
    void Touch();

private:
    friend class Form;
    friend class UserInput;
    std::string m_name;
    std::int16_t m_index = -1;
    bool m_loadedAtRunTime = false;
    Form* m_form = nullptr;
    Control* m_container = nullptr;
    ControlPeer* m_peer = nullptr;
    std::string m_tag;
    bool m_enabled = true;
    bool m_visible = true;
    float m_left = 0, m_top = 0, m_width = 1215, m_height = 495;
    std::int16_t m_tabIndex = 0;
    bool m_tabStop = true;
    std::int32_t m_helpContextID = 0;
    std::string m_toolTipText;
    FontPtr m_font;
    int m_fontSubscription = 0;
    std::int32_t m_backColor = 0xFFFFFF;
    std::int32_t m_foreColor = 0;
    int m_z = 0;
    int m_page = -1;
};

using ControlPtr = std::shared_ptr<Control>;

}  // namespace forms
