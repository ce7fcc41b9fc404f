#pragma once
#include <QPointer>
#include <QWidget>
#include <string_view>

#include "forms/Control.h"

class QEvent;

namespace qtpeer {

class FormPeer;

// Base of the peers that show a control as a widget: mirrors what every control has (place and size
// in twips, Visible, Enabled, font, colours, tool tip, z-order) and leaves the kind's own properties to
// Update. A peer lives as long as its form's peer; the widget belongs to the form's window.
class WidgetPeer : public forms::ControlPeer {
public:
    WidgetPeer(FormPeer& form, forms::Control& control);
    ~WidgetPeer() override;

    void PropertyChanged(forms::Control& control, std::string_view property) override;
    void ControlDestroyed(forms::Control& control) override;

    forms::Control* Control() const { return m_control; }
    QWidget* Widget() const { return m_widget.data(); }
    // Where the controls this one contains are placed.
    virtual QWidget* ChildArea() const { return Widget(); }
    // Shows every property again.
    void SyncAll();
    // Puts the widget into its container's area (or the form's client area).
    void Place();
    // What the person does with the mouse in the widget; true eats the event. Keys are the form's.
    virtual bool Filter(QObject* watched, QEvent* event);
    // Whether the Qt keyboard focus belongs in this widget when its control has the runtime's focus.
    virtual bool WantsQtFocus() const { return false; }
    // The widget that should get the Qt focus.
    virtual QWidget* FocusWidget() const { return Widget(); }
    // Runs the painting of the widget: what it throws is reported as Guard reports it, once until a
    // painting succeeds again (each box over the widget would paint it again).
    void GuardPaint(const std::function<void()>& paint);

protected:
    // Call once from the kind's constructor with the new widget.
    void SetWidget(QWidget* widget);
    // The kind's own properties; "" means all of them.
    virtual void Update(std::string_view property) = 0;
    // Runs a person's action through the runtime (errors reported, windows synced afterwards).
    void Act(const std::function<void(forms::Control&)>& action, bool sync = true);
    // Runs what a slot or a paint does outside an action: nothing it throws reaches Qt.
    void Guard(const std::function<void()>& code);
    // Colours the kind shows: false leaves the native look for the default colours.
    virtual bool ShowsColours() const { return true; }
    // The control's point in twips for a widget point.
    static float TwipsX(double px);
    // Mouse handling of controls a person only clicks: a left release is Click, a double click
    // DoubleClick, a right release RightClick at the point; presses are eaten.
    bool ClickFilter(QEvent* event);

    FormPeer& m_form;
    forms::Control* m_control;
    QPointer<QWidget> m_widget;

private:
    void UpdateCommon(std::string_view property);

    bool m_paintFailed = false;
};

}  // namespace qtpeer
