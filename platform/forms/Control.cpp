#include "forms/Control.h"

#include <cmath>

#include "core/Error.h"
#include "forms/Form.h"

namespace forms {

Control::Control() : m_font(Font::Make()) {
    // Edits made on the font object itself are thereby reported as a change of this control's
    // Font. The callback holds a bare this, so the destructor has to unsubscribe.
    m_fontSubscription = m_font->Changed.Subscribe([this] { Changed("Font"); });
}

// Used by Clone in derived classes. The copy points to the same form and container but does not
// register with them, starts hidden, is marked as loaded at run time, and gets its own font so
// that editing one control's font leaves the other's alone. The peer is not taken over.
Control::Control(const Control& other)
    : core::Object(),
      m_name(other.m_name),
      m_index(other.m_index),
      m_loadedAtRunTime(true),
      m_form(other.m_form),
      m_container(other.m_container),
      m_tag(other.m_tag),
      m_enabled(other.m_enabled),
      m_visible(false),
      m_left(other.m_left),
      m_top(other.m_top),
      m_width(other.m_width),
      m_height(other.m_height),
      m_tabIndex(other.m_tabIndex),
      m_tabStop(other.m_tabStop),
      m_helpContextID(other.m_helpContextID),
      m_toolTipText(other.m_toolTipText),
      m_font(std::make_shared<forms::Font>(*other.m_font)),
      m_backColor(other.m_backColor),
      m_foreColor(other.m_foreColor),
      m_z(other.m_z),
      m_page(other.m_page) {
    // The original's subscription reports to the original, so the copy needs one on its own font.
    m_fontSubscription = m_font->Changed.Subscribe([this] { Changed("Font"); });
}

Control::~Control() {
    // The font is shared and may outlive the control; a subscription left behind would call into a
    // destroyed object.
    m_font->Changed.Unsubscribe(m_fontSubscription);
    // The derived part is already destroyed at this point, so the peer may use the reference only
    // as a plain Control.
    if (m_peer) m_peer->ControlDestroyed(*this);
}

const MemberTable& Control::ClassMembers() {
    static const MemberTable table =
        MembersOf<Control>()
            .Prop("Name", &Control::Name)
            .Prop("Index", &Control::Index)
            .Prop("Tag", &Control::Tag, &Control::SetTag)
            .Prop("Enabled", &Control::Enabled, &Control::SetEnabled)
            .Prop("Visible", &Control::Visible, &Control::SetVisible)
            .Prop("Left", &Control::Left, &Control::SetLeft)
            .Prop("Top", &Control::Top, &Control::SetTop)
            .Prop("Width", &Control::Width, &Control::SetWidth)
            .Prop("Height", &Control::Height, &Control::SetHeight)
            .Prop("TabIndex", &Control::TabIndex, &Control::SetTabIndex)
            .Prop("TabStop", &Control::TabStop, &Control::SetTabStop)
            .Prop("HelpContextID", &Control::HelpContextID, &Control::SetHelpContextID)
            .Prop("ToolTipText", &Control::ToolTipText, &Control::SetToolTipText)
            .Prop("Font", [](Control& c) { return c.Font(); }, [](Control& c, const FontPtr& f) { c.SetFont(f); })
            .Prop("BackColor", &Control::BackColor, &Control::SetBackColor)
            .Prop("ForeColor", &Control::ForeColor, &Control::SetForeColor)
            .Call("SetFocus", [](Control& c, std::vector<core::Variant>&) { c.SetFocus(); })
            .Call("Refresh", [](Control& c, std::vector<core::Variant>&) { c.Refresh(); })
            .Call("ZOrder",
                  [](Control& c, std::vector<core::Variant>& a) { c.ZOrder(a.empty() ? 0 : core::CInt(a[0])); })
            .Call("Move",
                  [](Control& c, std::vector<core::Variant>& a) {
                      if (a.empty() || a.size() > 4) ThrowWrongArgumentCount("Move");
                      // Omitted arguments keep their current values: Move 100, 200 changes the
                      // position and leaves width and height as they are.
                      float l = core::CSng(a[0]);
                      float t = a.size() > 1 ? core::CSng(a[1]) : c.Top();
                      float w = a.size() > 2 ? core::CSng(a[2]) : c.Width();
                      float h = a.size() > 3 ? core::CSng(a[3]) : c.Height();
                      c.Move(l, t, w, h);
                  })
            .Table();
    return table;
}

core::Variant Control::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    // Comes before the lookup, so the form gets its chance to load even when the name turns out to
    // be unknown.
    Touch();
    core::Variant out;
    if (!Members().Get(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

void Control::SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) {
    Touch();
    if (!Members().Set(*this, name, args, value)) ThrowMemberNotSupported(name);
}

core::Variant Control::CallMember(std::string_view name, std::vector<core::Variant>& args) {
    Touch();
    core::Variant out;
    if (!Members().Invoke(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

std::shared_ptr<Control> Control::Clone() const {
    throw core::Error(core::err::InvalidProcedureCall, TypeName() + " '" + m_name + "' cannot form a control array");
}

std::string Control::QualifiedName() const {
    // A negative index means the control is not part of an array. "cmd" with index 3 becomes
    // "cmd(3)".
    if (m_index < 0) return m_name;
    return m_name + "(" + std::to_string(m_index) + ")";
}

void Control::SetContainer(Control* container) {
    m_container = container;
    Changed("Container");
}

void Control::SetEnabled(bool v) {
    Touch();
    if (m_enabled == v) return;
    m_enabled = v;
    Changed("Enabled");
    // Runs after m_enabled is stored, so CanFocus already answers false for this control while the
    // form deals with the lost focus.
    if (!v && m_form && HasFocus()) m_form->FocusLost(*this);
}

void Control::SetVisible(bool v) {
    Touch();
    if (m_visible == v) return;
    m_visible = v;
    Changed("Visible");
    if (!v && m_form && HasFocus()) m_form->FocusLost(*this);
}

bool Control::Shown() const {
    if (!m_visible) return false;
    // Climbs the container chain: each container must show this child and be shown itself, so one
    // hidden ancestor hides everything inside it.
    if (m_container) return m_container->ShowsChild(*this) && m_container->Shown();
    return true;
}

// A container that shows only some of its children at a time overrides this.
bool Control::ShowsChild(const Control&) const { return true; }

void Control::SetLeft(float v) {
    Touch();
    m_left = v;
    // Unlike Enabled and Visible, the position is reported even when the value is the same.
    Changed("Left");
}

void Control::SetTop(float v) {
    Touch();
    m_top = v;
    Changed("Top");
}

void Control::SetWidth(float v) {
    Touch();
    if (v < 0) throw core::Error(380, "Invalid property value: a width cannot be negative");
    m_width = v;
    Changed("Width");
}

void Control::SetHeight(float v) {
    Touch();
    if (v < 0) throw core::Error(380, "Invalid property value: a height cannot be negative");
    m_height = v;
    Changed("Height");
}

void Control::Move(float left, float top, float width, float height) {
    // Both sizes are checked before anything moves. Left to SetWidth, a negative width would throw
    // only after Left and Top had changed.
    if (width < 0 || height < 0) throw core::Error(380, "Invalid property value: a size cannot be negative");
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

void Control::SetTabIndex(std::int16_t v) {
    if (v < 0) throw core::Error(380, "Invalid property value: TabIndex");
    m_tabIndex = v;
    // The form is told after the new index is stored, so it can read it from the control.
    if (m_form) m_form->TabIndexChanged(*this);
}

void Control::SetToolTipText(const std::string& v) {
    m_toolTipText = v;
    Changed("ToolTipText");
}

void Control::SetFont(const FontPtr& font) {
    if (!font) throw core::Error(core::err::ObjectRequired, "Object required: a font");
    // Copies the settings into the control's own font and keeps the pointer, so the subscription
    // made in the constructor stays valid and two controls do not end up sharing one font.
    if (font != m_font) *m_font = *font;
}

void Control::SetBackColor(std::int32_t v) {
    Touch();
    m_backColor = v;
    Changed("BackColor");
}

void Control::SetForeColor(std::int32_t v) {
    Touch();
    m_foreColor = v;
    Changed("ForeColor");
}

void Control::ZOrder(int position) {
    if (m_form) m_form->Restack(*this, position);
    Changed("ZOrder");
}

void Control::SetFocus() {
    Touch();
    if (!m_form) throw core::Error(core::err::InvalidProcedureCall, "Invalid procedure call: " + m_name + " has no form");
    // Tested after Touch, so the answer reflects the state of the form once it has loaded.
    if (!CanFocus())
        throw core::Error(core::err::InvalidProcedureCall,
                          "Invalid procedure call: " + QualifiedName() + " cannot take the focus");
    m_form->SetActiveControl(this);
}

bool Control::HasFocus() const { return m_form && m_form->ActiveControl() == this; }

bool Control::CanFocus() const {
    if (!TakesFocus() || !Shown()) return false;
    // Starts at the control itself and goes outwards; a single disabled container is enough to
    // refuse the focus.
    for (const Control* c = this; c; c = c->m_container)
        if (!c->m_enabled) return false;
    // A control without a form passes this test, but SetFocus has already refused it by then.
    return !m_form || m_form->Enabled();
}

void Control::InputClick() { Fire(Click); }

void Control::InputDoubleClick() {
    Fire(Click);
    Fire(DblClick);
}

// False means the key was not used; overrides return true for keys they handle.
bool Control::InputKey(int, int) { return false; }

void Control::InputChar(int) {}

void Control::InputChoose(int) {
    throw core::Error(core::err::InvalidProcedureCall, TypeName() + " '" + QualifiedName() + "' has no entries to choose");
}

void Control::InputChooseText(std::string_view) {
    throw core::Error(core::err::InvalidProcedureCall, TypeName() + " '" + QualifiedName() + "' has no entries to choose");
}

void Control::InputEditCell(long, int, std::string_view) {
    throw core::Error(core::err::InvalidProcedureCall, TypeName() + " '" + QualifiedName() + "' has no cells");
}

void Control::InputCellButton(long, int) {
    throw core::Error(core::err::InvalidProcedureCall, TypeName() + " '" + QualifiedName() + "' has no cells");
}

void Control::InputSelectCell(long, int) {
    throw core::Error(core::err::InvalidProcedureCall, TypeName() + " '" + QualifiedName() + "' has no cells");
}

void Control::Changed(std::string_view property) {
    // Without a peer nothing is reported, and the properties still work as plain stored values.
    if (m_peer) m_peer->PropertyChanged(*this, property);
}

bool Control::ReportFault(const std::exception_ptr& fault) const {
    const Form* form = m_form ? m_form : dynamic_cast<const Form*>(this);
    const Form::FaultReport* report = form ? form->FindFaultReport() : nullptr;
    if (!report) return false;
    std::string source = form->Name();
    if (form != this) source += "." + QualifiedName();
    try {
        (*report)(fault, source);
    } catch (...) {
        // A report that fails has nothing left to tell; the fault still ends here.
    }
    return true;
}

std::shared_ptr<core::Object> Control::FormKeepAlive() const {
    if (!m_form) return nullptr;
    // The form stays alive as long as the caller holds the result. It is null when no shared_ptr
    // owns the form.
    return m_form->weak_from_this().lock();
}

int Control::InputKeyPress(int keyAscii) {
    Form* form = m_form;
    if (form && form->KeyPreview()) form->Fire(form->KeyPress, keyAscii);
    if (keyAscii) Fire(KeyPress, keyAscii);
    return keyAscii;
}

void Control::Touch() {
    // A control on a form loads that form. With no form set, the object may be a form itself and
    // then loads itself; otherwise nothing happens.
    if (m_form)
        m_form->AutoLoad();
    else if (auto* self = dynamic_cast<Form*>(this))
        self->AutoLoad();
}

}  // namespace forms
