#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Control.h"

namespace forms {

class CommandButton;
class Menu;

// QueryUnload's UnloadMode.
constexpr int vbFormControlMenu = 0;  // the person closed the window (close box, system menu)
constexpr int vbFormCode = 1;         // Unload called in code
constexpr int vbAppWindows = 2;
constexpr int vbAppTaskManager = 3;
constexpr int vbFormOwner = 5;

// WindowState
constexpr int vbNormal = 0;
constexpr int vbMinimized = 1;
constexpr int vbMaximized = 2;

// ScaleX/ScaleY units
constexpr int vbTwips = 1;
constexpr int vbPoints = 2;
constexpr int vbPixels = 3;
constexpr int vbInches = 5;
constexpr int vbMillimeters = 6;
constexpr int vbCentimeters = 7;
constexpr int vbHimetric = 8;

constexpr float TwipsPerPixel = 15.0f;

// A window with its controls. Create a form with forms::New<T>() (a shared object, so that a
// Variant can refer to it and a handler may release it safely); the derived constructor creates
// the controls with Add<T>(...) and subscribes the handlers:
//
//   class FDemo : public forms::Form {
//   public:
//       FDemo() : Form("FDemo"), txtName(Add<TextBox>("txtName")), cmdOk(Add<CommandButton>("cmdOk")) {
//           Load.Subscribe([this] { Form_Load(); });
//           cmdOk.Click.Subscribe([this] { cmdOk_Click(); });
//           WireArray<CommandButton>("cmdBrowse", [this](CommandButton& b) {
//               b.Click.Subscribe([this, &b] { cmdBrowse_Click(b.Index()); });
//           });
//       }
//       TextBox& txtName;
//       CommandButton& cmdOk;
//   };
//
// The form is not loaded until Load(), Show(), or the first property set on one of its controls
// after New<T>() returned; Load raises the Load event (Form_Load).
class Form : public Control {
public:
    explicit Form(std::string name = "Form1");
    ~Form() override;

    std::string TypeName() const override { return "Form"; }
    const MemberTable& Members() const override;
    static const MemberTable& FormMembers();
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) override;
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override;

    // Members a form class adds for by-name access (PosLeft, FuncMove); they take precedence.
    void AddProperty(std::string name, std::function<core::Variant()> get,
                     std::function<void(const core::Variant&)> set = {});
    void AddMethod(std::string name, std::function<core::Variant(std::vector<core::Variant>&)> method);

    // --- controls
    // Creates a control owned by this form (index >= 0: an element of a control array).
    template <class T>
    T& Add(std::string name, Control* container = nullptr, int index = -1) {
        auto c = std::make_shared<T>();
        T& ref = *c;
        Adopt(c, std::move(name), container, index);
        return ref;
    }
    // Loads a new element of a control array at run time from its lowest element (VB's Load a(i)):
    // same properties, hidden, wired by WireArray. Error 360 when the element exists.
    Control& LoadElement(std::string_view name, int index);
    template <class T>
    T& LoadElementAs(std::string_view name, int index) {
        return static_cast<T&>(LoadElement(name, index));
    }
    // Removes an element loaded at run time (error 362 for a design-time element).
    void UnloadElement(std::string_view name, int index);
    // Runs wire on every element of the array, now and for every element loaded later.
    template <class T>
    void WireArray(std::string name, std::function<void(T&)> wire) {
        WireArrayErased(std::move(name), [wire](Control& c) { wire(static_cast<T&>(c)); });
    }
    std::vector<Control*> ArrayElements(std::string_view name) const;  // ordered by index

    // The flat Controls collection: every control and menu in creation order (nested ones too).
    std::vector<Control*> Controls() const;
    int ControlCount() const { return static_cast<int>(m_controls.size()); }
    // Look-up by name ignoring case; index for an element of an array. Error 730 when missing.
    Control& GetControl(std::string_view name, int index = -1) const;
    Control* FindControl(std::string_view name, int index = -1) const;
    template <class T>
    T& ControlAs(std::string_view name, int index = -1) const {
        auto* p = dynamic_cast<T*>(&GetControl(name, index));
        if (!p) throw core::Error(core::err::TypeMismatch, "Type mismatch: control " + std::string(name));
        return *p;
    }

    // --- life cycle
    void Load();
    bool Loaded() const { return m_loaded; }
    // modal 1 runs the form through the ModalDriver and returns when it was hidden or unloaded.
    void Show(int modal = 0, Form* owner = nullptr);
    void Hide();
    // QueryUnload(Cancel, unloadMode) and Unload(Cancel) may cancel: returns false then. Hides the
    // form and marks it unloaded; the controls keep their objects, elements loaded at run time go.
    bool Unload(int unloadMode = vbFormCode);
    bool IsModal() const { return m_modal; }
    Form* Owner() const { return m_owner; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& v);
    int WindowState() const { return m_windowState; }
    void SetWindowState(int v);
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool v) { m_keyPreview = v; }
    // Width/Height while maximised report the maximised size; setting them keeps the restore size.
    // Visible = True shows the form modeless, False hides it.
    void SetVisible(bool v) override;
    void SetLeft(float v) override;
    void SetTop(float v) override;
    void SetWidth(float v) override;
    void SetHeight(float v) override;
    float RestoreWidth() const { return Control::Width(); }
    float RestoreHeight() const { return Control::Height(); }
    float CurrentWidth() const;
    float CurrentHeight() const;
    // Inner size in twips: the window less borders, caption and menu bar (an embedded window has
    // only the menu bar to take off).
    float ScaleWidth() const;
    float ScaleHeight() const;
    // The window is a child of another window (SetParent): its client area is the whole window.
    bool Embedded() const;
    static double ScaleX(double value, int fromScale = vbHimetric, int toScale = vbTwips);
    static double ScaleY(double value, int fromScale = vbHimetric, int toScale = vbTwips);

    Control* ActiveControl() const { return m_active; }
    CommandButton* DefaultButton() const;
    CommandButton* CancelButton() const;

    // The window handle (win32); made on first use.
    long hWnd();

    // Shows menu as a popup; the chosen item's Click runs before PopupMenu returns.
    void PopupMenu(Menu& menu);

    // --- helpers for the runtime and UserInput
    // The next/previous control in tab order that can take the focus (nullptr when none).
    Control* NextInTabOrder(Control* from, bool backwards) const;
    void SetActiveControl(Control* c);
    void FocusLost(Control& c);  // c became disabled or hidden while it had the focus
    void TabIndexChanged(Control& c);
    void Restack(Control& c, int position);
    void AutoLoad();
    void ArmAutoLoad() { m_autoLoad = true; }
    void RaiseActivate();
    void RaiseDeactivate();
    void RaiseResize();

    // --- faults of handlers
    // Takes an exception other than core::Error that a handler of this form or of its controls
    // raised (source: "form.control"). It must not raise. A modal form without a report of its own
    // uses its owner's.
    using FaultReport = std::function<void(const std::exception_ptr& fault, const std::string& source)>;
    void SetFaultReport(FaultReport report) { m_faultReport = std::move(report); }
    const FaultReport* FindFaultReport() const;

    Event<> LoadEvent;             // Form_Load
    Event<int&, int> QueryUnload;  // Cancel, UnloadMode
    Event<int&> UnloadEvent;       // Cancel
    Event<> Activate;
    Event<> Deactivate;
    Event<> Resize;

private:
    void Adopt(std::shared_ptr<Control> c, std::string name, Control* container, int index);
    void WireArrayErased(std::string name, std::function<void(Control&)> wire);
    void RenumberTabs(Control& moved);
    friend class Control;

    std::vector<std::shared_ptr<Control>> m_controls;
    std::map<std::string, std::vector<std::function<void(Control&)>>, core::TextLessCmp> m_wiring;
    struct Extra {
        std::function<core::Variant()> get;
        std::function<void(const core::Variant&)> set;
        std::function<core::Variant(std::vector<core::Variant>&)> call;
    };
    std::map<std::string, Extra, core::TextLessCmp> m_extra;
    std::string m_caption;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_autoLoad = false;
    bool m_modal = false;
    Form* m_owner = nullptr;
    FaultReport m_faultReport;
    int m_windowState = vbNormal;
    bool m_keyPreview = false;
    Control* m_active = nullptr;
    long m_hwnd = 0;
    int m_nextZ = 0;
};

using FormPtr = std::shared_ptr<Form>;

// Creates a form: a shared object whose first control access loads it.
template <class T, class... A>
std::shared_ptr<T> New(A&&... args) {
    auto f = std::make_shared<T>(std::forward<A>(args)...);
    f->ArmAutoLoad();
    return f;
}

}  // namespace forms
