/*
 * Implements a form: a control that owns other controls, finds them by name and passes through
 * load, show, hide and unload. Callers reach members by name through GetMember, SetMember and
 * CallMember, which load the form first and try members added by the form class before the shared
 * member table. Adopt puts each new control into m_controls, which look-up, tab order, stacking
 * and the default and cancel buttons all search. Show loads the form before displaying it, and a
 * modal Show hands control to the current ModalDriver until the form is hidden. Sizes are kept in
 * twips and turned into pixels only for the win32 window, which hWnd makes on demand.
 */
#include "forms/Form.h"

#include <algorithm>
#include <cmath>

#include "core/Text.h"
#include "forms/CommandButton.h"
#include "forms/Menu.h"
#include "forms/ModalDriver.h"
#include "forms/Screen.h"
#include "win32/Window.h"

namespace forms {

namespace {
constexpr float BorderTwips = 60;    // each side
constexpr float CaptionTwips = 300;  // title bar
// One row, taken off once however many top-level menus the form has.
constexpr float MenuBarTwips = 300;

// Rounds to the nearest pixel: 4800 twips give 320, 110 twips (7.33 pixels) give 7.
long RoundPixels(float twips) { return std::lround(twips / TwipsPerPixel); }

// A function-local static is built on first use, so a factory can be installed even during static
// initialisation of another source file.
PeerFactory& Factory() {
    static PeerFactory f;
    return f;
}
}  // namespace

// Returns the previous factory so that a caller can put it back afterwards. With an empty factory,
// Show creates no peer.
PeerFactory SetPeerFactory(PeerFactory factory) {
    PeerFactory old = std::move(Factory());
    Factory() = std::move(factory);
    return old;
}

Form::Form(std::string name) {
    m_name = std::move(name);
    m_visible = false;
    m_width = 4800;
    m_height = 3600;
    m_backColor = 0x8000000F;
    // Copied from m_name, because the parameter has been moved from by now.
    m_caption = m_name;
}

Form::~Form() {
    Screen::FormGone(*this);
    // Controls are shared objects and can outlive the form, so their pointers back to it are
    // cleared before it goes.
    for (auto& c : m_controls) {
        c->m_form = nullptr;
        c->m_container = nullptr;
    }
    // The window may already have been destroyed from elsewhere, hence the IsWindow test.
    if (m_hwnd && win32::IsWindow(m_hwnd)) win32::DestroyWindow(m_hwnd);
}

const MemberTable& Form::FormMembers() {
    // Built once and shared by all forms; it is chained to the table of Control. Width and Height
    // read the current size, which differs from the stored restore size while the form is
    // maximised or minimised, but write the restore size.
    static const MemberTable table =
        MembersOf<Form>(&Control::ClassMembers())
            .Prop("Caption", &Form::Caption, &Form::SetCaption)
            .Prop("WindowState", [](Form& f) { return static_cast<std::int16_t>(f.WindowState()); },
                  [](Form& f, std::int16_t v) { f.SetWindowState(v); })
            .Prop("KeyPreview", &Form::KeyPreview, &Form::SetKeyPreview)
            .Prop("Width", &Form::CurrentWidth, &Form::SetWidth)
            .Prop("Height", &Form::CurrentHeight, &Form::SetHeight)
            .Prop("ScaleWidth", &Form::ScaleWidth)
            .Prop("ScaleHeight", &Form::ScaleHeight)
            .Prop("hWnd", [](Form& f) { return static_cast<std::int32_t>(f.hWnd()); })
            .Prop("ActiveControl", [](Form& f) -> core::ObjectPtr {
                return f.ActiveControl() ? f.ActiveControl()->shared_from_this() : nullptr;
            })
            .Indexed("Controls", [](Form& f, const core::Variant& key) -> core::ObjectPtr {
                // A string key finds only controls outside arrays, since GetControl then looks for
                // index -1; a missing name raises 730. A numeric key is a zero-based position in
                // creation order.
                if (key.IsString()) return f.GetControl(key.StringRef()).shared_from_this();
                auto all = f.Controls();
                long i = core::CLng(key);
                if (i < 0 || i >= static_cast<long>(all.size()))
                    throw core::Error(core::err::SubscriptOutOfRange, "Subscript out of range: Controls(" + std::to_string(i) + ")");
                return all[i]->shared_from_this();
            })
            .Call("Show",
                  [](Form& f, std::vector<core::Variant>& a) {
                      f.Show(a.empty() ? 0 : core::CInt(a[0]), a.size() > 1 ? a[1].As<Form>().get() : nullptr);
                  })
            .Call("Hide", [](Form& f, std::vector<core::Variant>&) { f.Hide(); })
            .Table();
    return table;
}

const MemberTable& Form::Members() const { return FormMembers(); }

// Tries the added property, the added method, the member table and last a control of that name. An
// added member therefore hides a built-in one or a control with the same name.
core::Variant Form::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    AutoLoad();
    auto it = m_extra.find(name);
    if (it != m_extra.end() && it->second.get) {
        if (!args.empty()) ThrowWrongArgumentCount(name);
        return it->second.get();
    }
    if (it != m_extra.end() && it->second.call) {
        // The method takes a modifiable argument list while args is const, so whatever it writes
        // into its arguments is lost here. CallMember passes the caller's own list instead.
        std::vector<core::Variant> copy = args;
        return it->second.call(copy);
    }
    core::Variant out;
    if (Members().Get(*this, name, args, out)) return out;
    // A control of the form by name (Me.txtName, Me.cmdBrowse(2)).
    if (args.size() <= 1) {
        // Index -1 means a control that is not an array element, so Me.txtName looks for -1 and
        // Me.cmdBrowse(2) for element 2.
        int index = args.empty() ? -1 : core::CInt(args[0]);
        if (Control* c = FindControl(name, index)) return core::Variant(c->shared_from_this());
    }
    ThrowMemberNotSupported(name);
}

void Form::SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) {
    AutoLoad();
    auto it = m_extra.find(name);
    if (it != m_extra.end()) {
        // An added member without a setter, a method included, ends here with 383; the search does
        // not go on to a built-in member of the same name.
        if (!it->second.set) throw core::Error(383, "Property is read-only: " + std::string(name));
        if (!args.empty()) ThrowWrongArgumentCount(name);
        it->second.set(value);
        return;
    }
    if (!Members().Set(*this, name, args, value)) ThrowMemberNotSupported(name);
}

core::Variant Form::CallMember(std::string_view name, std::vector<core::Variant>& args) {
    AutoLoad();
    auto it = m_extra.find(name);
    if (it != m_extra.end()) {
        if (it->second.call) return it->second.call(args);
        // An added property can also be read by a call without arguments. With arguments it falls
        // through to the member table.
        if (it->second.get && args.empty()) return it->second.get();
    }
    core::Variant out;
    if (Members().Invoke(*this, name, args, out)) return out;
    ThrowMemberNotSupported(name);
}

void Form::AddProperty(std::string name, std::function<core::Variant()> get, std::function<void(const core::Variant&)> set) {
    // Property and method parts share one entry per name, so adding a property keeps a method
    // already stored under it. An empty set makes the property read-only.
    auto& e = m_extra[std::move(name)];
    e.get = std::move(get);
    e.set = std::move(set);
}

void Form::AddMethod(std::string name, std::function<core::Variant(std::vector<core::Variant>&)> method) {
    m_extra[std::move(name)].call = std::move(method);
}

// --- controls

void Form::Adopt(std::shared_ptr<Control> c, std::string name, Control* container, int index) {
    // All checks come before the first change, so a refused control leaves the form as it was.
    if (name.empty()) throw core::Error(core::err::InvalidProcedureCall, "A control needs a name");
    if (FindControl(name, index))
        throw core::Error(360, "Object already loaded: " + name + (index >= 0 ? "(" + std::to_string(index) + ")" : ""));
    // A control without an index can't take the name of an existing array, or the name alone would
    // be ambiguous.
    if (index < 0 && !ArrayElements(name).empty())
        throw core::Error(360, "Object already loaded: " + name + " is a control array");
    c->m_name = std::move(name);
    c->m_index = static_cast<std::int16_t>(index);
    c->m_form = this;
    c->m_container = container;
    c->m_z = ++m_nextZ;
    // The new control goes to the end of the tab order: after indexes 0, 1 and 2 it gets 3, and
    // the first control gets 0. Menus take no part in the numbering.
    std::int16_t tab = 0;
    for (auto& o : m_controls)
        if (!dynamic_cast<Menu*>(o.get())) tab = std::max<std::int16_t>(tab, static_cast<std::int16_t>(o->m_tabIndex + 1));
    if (!dynamic_cast<Menu*>(c.get())) c->m_tabIndex = tab;
    m_controls.push_back(std::move(c));
    Changed("Controls");
    // Wiring runs last, when the control has its name, index and form and can be found by look-up.
    // c has been moved from, so the control is reached through m_controls.
    auto it = m_wiring.find(m_controls.back()->m_name);
    if (it != m_wiring.end())
        for (auto& wire : it->second) wire(*m_controls.back());
}

Control& Form::LoadElement(std::string_view name, int index) {
    auto elements = ArrayElements(name);
    if (elements.empty()) throw core::Error(343, "Object not an array: " + std::string(name));
    if (index < 0 || index > 32767) throw core::Error(core::err::SubscriptOutOfRange, "Subscript out of range");
    if (FindControl(name, index))
        throw core::Error(360, "Object already loaded: " + std::string(name) + "(" + std::to_string(index) + ")");
    // ArrayElements sorts by index, so front() is the lowest element and serves as the pattern for
    // the new one.
    auto c = elements.front()->Clone();
    // This mark is what lets UnloadElement remove the element later; both fields are set before
    // Adopt so that the wiring already sees them.
    c->m_loadedAtRunTime = true;
    c->m_visible = false;
    Control& ref = *c;
    // The name comes from the pattern element, so the spelling of the array stays the same even if
    // the caller used other letter case.
    Adopt(std::move(c), std::string(elements.front()->m_name), elements.front()->m_container, index);
    return ref;
}

void Form::UnloadElement(std::string_view name, int index) {
    Control* c = FindControl(name, index);
    if (!c) throw core::Error(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
    if (!c->m_loadedAtRunTime) throw core::Error(362, "Can't unload controls created at design time");
    // The focus is dropped directly, so no LostFocus is raised for an element that is going away.
    if (m_active == c) m_active = nullptr;
    // The element may live on for a while (a handler of its own is running); its peer goes now.
    if (ControlPeer* peer = c->m_peer) {
        // Cleared before the call, so that the control no longer refers to the peer while the peer
        // cleans up.
        c->m_peer = nullptr;
        peer->ControlDestroyed(*c);
    }
    // This may release the last reference. Neither c nor name, which can point into the element's
    // own string (Unload passes m_name), may be used after it.
    std::erase_if(m_controls, [c](const std::shared_ptr<Control>& p) { return p.get() == c; });
    Changed("Controls");
}

void Form::WireArrayErased(std::string name, std::function<void(Control&)> wire) {
    // Existing elements are wired now and later ones by Adopt, so each element gets a wire once.
    // The name is read here before it is moved below.
    for (Control* c : ArrayElements(name)) wire(*c);
    m_wiring[std::move(name)].push_back(std::move(wire));
}

std::vector<Control*> Form::ArrayElements(std::string_view name) const {
    std::vector<Control*> out;
    // Elements may have been created in any order, hence the sort below. Controls outside arrays
    // have index -1 and are left out, so a plain control's name gives an empty list.
    for (auto& c : m_controls)
        if (c->m_index >= 0 && core::TextEqual(c->m_name, name)) out.push_back(c.get());
    std::sort(out.begin(), out.end(), [](Control* a, Control* b) { return a->m_index < b->m_index; });
    return out;
}

std::vector<Control*> Form::Controls() const {
    std::vector<Control*> out;
    out.reserve(m_controls.size());
    for (auto& c : m_controls) out.push_back(c.get());
    return out;
}

Control* Form::FindControl(std::string_view name, int index) const {
    // The index must match exactly: looking for an array's name with -1 finds nothing.
    for (auto& c : m_controls)
        if (c->m_index == index && core::TextEqual(c->m_name, name)) return c.get();
    return nullptr;
}

Control& Form::GetControl(std::string_view name, int index) const {
    Control* c = FindControl(name, index);
    // The message names the element too, as in "Control 'cmdBrowse(2)' not found on FDemo".
    if (!c)
        throw core::Error(730, "Control '" + std::string(name) + (index >= 0 ? "(" + std::to_string(index) + ")" : "") +
                                   "' not found on " + m_name);
    return *c;
}

const Form::FaultReport* Form::FindFaultReport() const {
    // Walks up the owners only through modal forms; a modeless form without a report ends the
    // search. The result points into the form that holds the report, so it must not outlive that
    // form.
    for (const Form* f = this; f; f = f->m_modal ? f->m_owner : nullptr)
        if (f->m_faultReport) return &f->m_faultReport;
    return nullptr;
}

// --- life cycle

void Form::AutoLoad() {
    // m_autoLoad stays off until New has built the object, so setting properties in a constructor
    // doesn't raise Load too early.
    if (m_autoLoad && !m_loaded && !m_loading) Load();
}

void Form::Load() {
    if (m_loaded || m_loading) return;
    // Set before the event, so that a Load handler using the form's own members doesn't start a
    // second Load.
    m_loading = true;
    // Holds the form alive in case a handler releases the last reference. It is empty, and
    // harmless, for a form not owned by a shared_ptr.
    auto keep = weak_from_this().lock();
    try {
        // Whatever stops Form_Load (a fault too) stops the Load: the code that loads a form goes
        // on only with a form that loaded.
        LoadEvent.Raise();
    } catch (...) {
        m_loading = false;
        m_loaded = true;  // VB keeps a form whose Load failed loaded; Unload releases it
        throw;
    }
    m_loading = false;
    m_loaded = true;
}

void Form::Show(int modal, Form* owner) {
    auto keep = weak_from_this().lock();
    Load();
    // Reached when Show is called from within a Load handler: the nested Load returns at once and
    // the form is not loaded yet, so this Show does nothing.
    if (!m_loaded) return;
    if (!Peer() && Factory()) Factory()(*this);
    if (modal) {
        if (m_visible)
            throw core::Error(400, "Form already displayed; can't show modally: " + m_name);
        // Looked up before any state changes, so a missing driver leaves the form hidden and not
        // modal.
        ModalDriver* driver = CurrentModalDriver();
        if (!driver)
            throw core::Error(core::err::InvalidProcedureCall, "No modal driver: cannot show form " + m_name + " modally");
        // Both are valid only while the driver runs; FindFaultReport follows them to the owner.
        m_modal = true;
        m_owner = owner;
        m_visible = true;
        Changed("Visible");
        Screen::FormShown(*this);
        // Only a form without an active control gets the first one in tab order; a form hidden and
        // shown again keeps its focus.
        if (!m_active)
            if (Control* first = NextInTabOrder(nullptr, false)) SetActiveControl(first);
        try {
            driver->RunModal(*this);
        } catch (...) {
            // The modal state is undone before Hide, whose listeners then see an ordinary form,
            // and the fault goes on to the caller of Show.
            m_modal = false;
            m_owner = nullptr;
            if (m_visible) Hide();
            throw;
        }
        m_modal = false;
        m_owner = nullptr;
        // The driver should return only once the form is hidden or unloaded. Otherwise the form is
        // hidden first, so that the error doesn't leave it on display.
        if (m_visible) {
            Hide();
            throw core::Error(core::err::InvalidProcedureCall,
                              "The modal driver returned while form " + m_name + " was still shown");
        }
        return;
    }
    // Showing a visible form again raises no change, but Screen is still told.
    if (!m_visible) {
        m_visible = true;
        Changed("Visible");
    }
    Screen::FormShown(*this);
    if (!m_active)
        if (Control* first = NextInTabOrder(nullptr, false)) SetActiveControl(first);
}

void Form::Hide() {
    auto keep = weak_from_this().lock();
    if (m_visible) {
        m_visible = false;
        Changed("Visible");
    }
    Screen::FormHidden(*this);
}

bool Form::Unload(int unloadMode) {
    // A form that isn't loaded counts as unloaded, and no events are raised.
    if (!m_loaded) return true;
    auto keep = weak_from_this().lock();
    int cancel = 0;
    Fire(QueryUnload, cancel, unloadMode);
    if (cancel) return false;
    cancel = 0;
    Fire(UnloadEvent, cancel);
    if (cancel) return false;
    // Hidden while still marked loaded: a listener that reads a member by name would otherwise
    // load the form again through AutoLoad.
    Hide();
    m_loaded = false;
    m_active = nullptr;
    // Collected first, because UnloadElement erases from m_controls and would invalidate the loop
    // over it.
    std::vector<Control*> runtime;
    for (auto& c : m_controls)
        if (c->m_loadedAtRunTime) runtime.push_back(c.get());
    for (Control* c : runtime) UnloadElement(c->m_name, c->m_index);
    return true;
}

void Form::SetVisible(bool v) {
    // Show loads the form if needed, so setting Visible to True can run the Load handler.
    if (v)
        Show();
    else
        Hide();
}

void Form::SetCaption(const std::string& v) {
    Touch();
    m_caption = v;
    Changed("Caption");
}

void Form::SetWindowState(int v) {
    Touch();
    if (v < 0 || v > 2) throw core::Error(380, "Invalid property value: WindowState");
    if (v == m_windowState) return;
    m_windowState = v;
    Changed("WindowState");
    RaiseResize();
}

void Form::SetLeft(float v) {
    Control::SetLeft(v);
    // Each edge is rounded by itself, so the pixel width can depend on the position: Left 110 and
    // Width 4805 give edges 7 and 328, 321 pixels, though 4805 twips alone round to 320.
    if (m_hwnd) win32::SetWindowBounds(m_hwnd, {RoundPixels(m_left), RoundPixels(m_top), RoundPixels(m_left + m_width), RoundPixels(m_top + m_height)});
}

void Form::SetTop(float v) {
    Control::SetTop(v);
    if (m_hwnd) win32::SetWindowBounds(m_hwnd, {RoundPixels(m_left), RoundPixels(m_top), RoundPixels(m_left + m_width), RoundPixels(m_top + m_height)});
}

void Form::SetWidth(float v) {
    Control::SetWidth(v);
    if (m_hwnd) win32::SetWindowBounds(m_hwnd, {RoundPixels(m_left), RoundPixels(m_top), RoundPixels(m_left + m_width), RoundPixels(m_top + m_height)});
    // Maximised and minimised sizes don't come from m_width, so a new restore width changes
    // nothing on display and raises no Resize.
    if (m_windowState == vbNormal) RaiseResize();
}

void Form::SetHeight(float v) {
    Control::SetHeight(v);
    if (m_hwnd) win32::SetWindowBounds(m_hwnd, {RoundPixels(m_left), RoundPixels(m_top), RoundPixels(m_left + m_width), RoundPixels(m_top + m_height)});
    if (m_windowState == vbNormal) RaiseResize();
}

float Form::CurrentWidth() const {
    if (m_windowState == vbMaximized) {
        // A maximised child window fills its parent: a parent 640 pixels wide gives 9600 twips.
        // Without a parent the screen size applies.
        if (m_hwnd && win32::GetParent(m_hwnd)) {
            win32::RECT r = win32::WindowBoundsInParent(win32::GetParent(m_hwnd));
            return static_cast<float>(r.Right - r.Left) * TwipsPerPixel;
        }
        return Screen::Width();
    }
    if (m_windowState == vbMinimized) return 2400;
    return m_width;
}

float Form::CurrentHeight() const {
    if (m_windowState == vbMaximized) {
        if (m_hwnd && win32::GetParent(m_hwnd)) {
            win32::RECT r = win32::WindowBoundsInParent(win32::GetParent(m_hwnd));
            return static_cast<float>(r.Bottom - r.Top) * TwipsPerPixel;
        }
        return Screen::Height();
    }
    // Only the title bar and the two borders remain: 300 + 120 = 420 twips.
    if (m_windowState == vbMinimized) return CaptionTwips + 2 * BorderTwips;
    return m_height;
}

bool Form::Embedded() const { return m_hwnd && win32::IsWindow(m_hwnd) && win32::GetParent(m_hwnd) != 0; }

float Form::ScaleWidth() const {
    if (m_windowState == vbMinimized) return 0;
    // A window shown inside another one (SetParent) has neither borders nor a title bar.
    const float frame = Embedded() ? 0 : 2 * BorderTwips;
    // At the default width of 4800 this gives 4680; a window narrower than its borders gives 0,
    // not a negative size.
    return std::max(0.0f, CurrentWidth() - frame);
}

float Form::ScaleHeight() const {
    if (m_windowState == vbMinimized) return 0;
    bool menuBar = false;
    // Only a visible top-level menu makes a menu bar; submenus and hidden menus don't count.
    for (auto& c : m_controls)
        if (auto* m = dynamic_cast<Menu*>(c.get()); m && !m->ParentMenu() && m->Visible()) menuBar = true;
    const float frame = Embedded() ? 0 : 2 * BorderTwips + CaptionTwips;
    // At the default height of 3600 this gives 3180, or 2880 with a menu bar.
    return std::max(0.0f, CurrentHeight() - frame - (menuBar ? MenuBarTwips : 0));
}

namespace {
// Twips in one unit of the scale. Converting goes through twips, so each unit needs just one
// factor; 2540 himetric units, one inch, become 1440 twips.
double TwipsPer(int scale) {
    switch (scale) {
        case vbTwips: return 1.0;
        case vbPoints: return 20.0;
        case vbPixels: return TwipsPerPixel;
        case vbInches: return 1440.0;
        case vbMillimeters: return 1440.0 / 25.4;
        case vbCentimeters: return 1440.0 / 2.54;
        case vbHimetric: return 1440.0 / 2540.0;
        default: throw core::Error(380, "Invalid property value: scale mode " + std::to_string(scale));
    }
}
}  // namespace

double Form::ScaleX(double value, int fromScale, int toScale) { return value * TwipsPer(fromScale) / TwipsPer(toScale); }
// Same as ScaleX, since a pixel counts as 15 twips in both directions.
double Form::ScaleY(double value, int fromScale, int toScale) { return value * TwipsPer(fromScale) / TwipsPer(toScale); }

CommandButton* Form::DefaultButton() const {
    // If several buttons are marked as default, the one created first wins.
    for (auto& c : m_controls)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->Default()) return b;
    return nullptr;
}

CommandButton* Form::CancelButton() const {
    for (auto& c : m_controls)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->Cancel()) return b;
    return nullptr;
}

long Form::hWnd() {
    // Also makes a new window when the old one was destroyed, so a handle kept by a caller can
    // become stale.
    if (!m_hwnd || !win32::IsWindow(m_hwnd)) {
        m_hwnd = win32::CreateWindow("Form:" + m_name, 0,
                                     {RoundPixels(m_left), RoundPixels(m_top), RoundPixels(m_left + m_width), RoundPixels(m_top + m_height)});
        win32::SetWindowOwner(m_hwnd, {[this](const win32::RECT& r) {
                                  // The Control setters are named explicitly: the form's own would
                                  // send the bounds back to the window that has just reported
                                  // them. Positions become whole pixels here, so a Left of 110
                                  // comes back as 105.
                                  Control::SetLeft(static_cast<float>(r.Left) * TwipsPerPixel);
                                  Control::SetTop(static_cast<float>(r.Top) * TwipsPerPixel);
                                  Control::SetWidth(static_cast<float>(r.Right - r.Left) * TwipsPerPixel);
                                  Control::SetHeight(static_cast<float>(r.Bottom - r.Top) * TwipsPerPixel);
                                  RaiseResize();
                              }});
    }
    return m_hwnd;
}

void Form::PopupMenu(Menu& menu) {
    if (menu.Parent() != this) throw core::Error(core::err::InvalidProcedureCall, "PopupMenu: the menu belongs to another form");
    if (!menu.HasItems()) throw core::Error(core::err::InvalidProcedureCall, "PopupMenu: menu " + menu.Name() + " has no items");
    auto keep = weak_from_this().lock();
    auto keepMenu = menu.weak_from_this().lock();
    ModalDriver* driver = CurrentModalDriver();
    if (!driver) throw core::Error(core::err::InvalidProcedureCall, "No modal driver: cannot pop up menu " + menu.Name());
    // The menu's own Click runs before it is displayed, so its handler can still change the items.
    menu.RaiseClick();
    Menu* chosen = driver->RunPopup(*this, menu);
    if (!chosen) return;
    std::vector<Menu*> path;
    // Collects the chosen item and its parents up to, but not including, menu, innermost first.
    for (Menu* m = chosen; m && m != &menu; m = m->ParentMenu()) path.push_back(m);
    // The path is empty when the driver returned menu itself, and ends elsewhere when the item
    // belongs to another menu.
    if (path.empty() || path.back()->ParentMenu() != &menu)
        throw core::Error(core::err::InvalidProcedureCall, "PopupMenu: " + chosen->QualifiedName() + " is not an item of " + menu.Name());
    // Clicks run from the outermost submenu to the chosen item. Each is checked just before its
    // own click, because the handler before it may have disabled or hidden it.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (!(*it)->Enabled() || !(*it)->Visible() || (*it)->IsSeparator())
            throw core::Error(core::err::InvalidProcedureCall, "PopupMenu: " + (*it)->QualifiedName() + " cannot be chosen");
        (*it)->RaiseClick();
    }
}

// --- focus and order

Control* Form::NextInTabOrder(Control* from, bool backwards) const {
    std::vector<Control*> order;
    for (auto& c : m_controls)
        if (c->TabStop() && c->CanFocus()) order.push_back(c.get());
    if (order.empty()) return nullptr;
    // A stable sort keeps creation order among equal tab indexes.
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->m_tabIndex < b->m_tabIndex; });
    auto it = std::find(order.begin(), order.end(), from);
    // Null, or a control that can't take the focus now, starts at the end of the order that suits
    // the direction.
    if (it == order.end()) return backwards ? order.back() : order.front();
    long i = it - order.begin();
    long n = static_cast<long>(order.size());
    // Adding n keeps the remainder from being negative: going back from 0 among three controls
    // gives (-1 + 3) % 3 = 2, the last one.
    return order[((backwards ? i - 1 : i + 1) % n + n) % n];
}

void Form::SetActiveControl(Control* c) {
    if (c == m_active) return;
    Control* old = m_active;
    // Set before LostFocus is raised, so its handler already sees the new active control.
    m_active = c;
    if (old) old->Fire(old->LostFocus);
    // A LostFocus handler may have moved the focus elsewhere; c then gets no GotFocus.
    if (c && m_active == c) c->Fire(c->GotFocus);
}

void Form::FocusLost(Control& c) {
    if (m_active != &c) return;
    Control* next = NextInTabOrder(&c, false);
    // Getting c back means no other control can take the focus, so none is active.
    SetActiveControl(next == &c ? nullptr : next);
}

void Form::TabIndexChanged(Control& moved) { RenumberTabs(moved); }

void Form::RenumberTabs(Control& moved) {
    // Keep tab indexes dense and unique: the moved control takes its place, the others shift.
    std::vector<Control*> order;
    for (auto& c : m_controls)
        if (c.get() != &moved && !dynamic_cast<Menu*>(c.get())) order.push_back(c.get());
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->m_tabIndex < b->m_tabIndex; });
    // The index is limited to the end of the list: 99 among three controls puts the moved one
    // last, with index 2. Moving C to 0 in A, B, C gives C 0, A 1, B 2.
    std::size_t pos = std::min<std::size_t>(static_cast<std::size_t>(moved.m_tabIndex), order.size());
    order.insert(order.begin() + static_cast<long>(pos), &moved);
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->m_tabIndex = static_cast<std::int16_t>(i);
}

void Form::Restack(Control& c, int position) {
    if (position == 0) {
        c.m_z = ++m_nextZ;
    } else {
        // Starts at 0 and newly added controls have positive values, so the result is negative: -1
        // the first time, then -2, below every other control.
        int lowest = 0;
        for (auto& o : m_controls) lowest = std::min(lowest, o->m_z);
        c.m_z = lowest - 1;
    }
}

void Form::RaiseActivate() { Fire(Activate); }
void Form::RaiseDeactivate() { Fire(Deactivate); }
void Form::RaiseResize() {
    // Size changes in a constructor or a Load handler raise no Resize, as the form isn't marked
    // loaded until Load has finished.
    if (m_loaded) Fire(Resize);
}

}  // namespace forms
