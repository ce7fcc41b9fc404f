#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <map>
#include <sstream>

#include "forms/Form.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace {

std::string Describe(const QRect& r) {
    std::ostringstream s;
    s << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return s.str();
}

std::string Plain(QString text) {
    text.remove('&');
    return qtpeer::U(text);
}

bool NameMatches(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern.back() == '*') return name.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return pattern == name;
}

bool Allowed(const std::vector<AllowedOverlap>& allowed, const std::string& a, const std::string& b) {
    for (const AllowedOverlap& o : allowed)
        if ((NameMatches(o.a, a) && NameMatches(o.b, b)) || (NameMatches(o.a, b) && NameMatches(o.b, a))) return true;
    return false;
}

// Where the controls a widget contains may lie, in the widget's own coordinates.
QRect ClientRect(QWidget* area) {
    if (auto* box = qobject_cast<QGroupBox*>(area)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.lineWidth = 1;
        opt.features = QStyleOptionFrame::None;
        return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, box);
    }
    QRect r = area->rect();
    // A tab control: its pages begin below the row of tabs.
    for (QTabBar* bar : area->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        if (bar->isVisibleTo(area)) r.setTop(bar->geometry().bottom() + 1);
    return r;
}

struct Text {
    int width = 0;   // pixels the text needs
    int height = 0;
    int haveWidth = 0;
    int haveHeight = 0;
};

// The room a control's text needs against the room the control gives it; false: no text to fit.
bool TextRoom(QWidget* w, Text& t) {
    const QFontMetrics fm(w->font());
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QString text = label->text();
        if (text.isEmpty()) return false;
        const QRect cr = label->contentsRect();
        const QRect need = fm.boundingRect(QRect(0, 0, cr.width(), 100000),
                                           static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), text);
        t = {need.width(), need.height(), cr.width(), cr.height()};
        return true;
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        if (b->text().isEmpty()) return false;
        const QSize hint = b->sizeHint();
        t = {hint.width(), fm.height(), w->width(), w->height()};
        return true;
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (b->text().isEmpty()) return false;
        // The caption and a small margin on each side; the style's minimum width is no need of the text.
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2 + 2;
        t = {fm.horizontalAdvance(QString::fromStdString(Plain(b->text()))) + 2 * margin, fm.height() + 4, w->width(),
             w->height()};
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // A box the person types into scrolls its text; one that only shows a text must show it whole.
        if (!edit->isReadOnly() || edit->text().isEmpty()) return false;
        // The room the box paints its text in: inside its frame and text margins, less the two
        // pixels the box keeps free on each side.
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
        const QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).marginsRemoved(edit->textMargins());
        t = {fm.horizontalAdvance(edit->displayText()) + 2 * 2, fm.height(), r.width(), r.height()};
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A list the person chooses from shows the chosen entry in the closed box: each entry must fit.
        if (combo->isEditable() || combo->count() == 0) return false;
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        const QRect r = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        t = {widest + 2 * 2, fm.height(), r.width(), r.height()};
        return true;
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (box->title().isEmpty()) return false;
        t = {fm.horizontalAdvance(box->title()) + 16, fm.height(), w->width(), w->height()};
        return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> CheckLayout(const qtpeer::FormPeer& peer, const std::vector<AllowedOverlap>& allowed) {
    std::vector<std::string> problems;
    forms::Form* form = peer.Form();
    if (!form) return {"the form is gone"};
    const std::string where = form->Name() + ".";
    struct Shown {
        forms::Control* control;
        QWidget* widget;
    };
    std::vector<Shown> shown;
    for (forms::Control* c : form->Controls()) {
        QWidget* w = peer.WidgetOf(*c);
        if (!w || !w->isVisibleTo(peer.Body())) continue;
        shown.push_back({c, w});
    }
    for (const Shown& s : shown) {
        const std::string name = where + s.control->QualifiedName();
        QWidget* parent = s.widget->parentWidget();
        if (!parent) continue;
        const QRect area = ClientRect(parent);
        if (!area.contains(s.widget->geometry()))
            problems.push_back(name + " (" + Describe(s.widget->geometry()) + ") lies outside its container's client area (" +
                               Describe(area) + ")");
        Text t;
        if (TextRoom(s.widget, t) && (t.width > t.haveWidth || t.height > t.haveHeight)) {
            std::ostringstream msg;
            msg << name << ": its text needs " << t.width << "x" << t.height << " px, the control gives " << t.haveWidth
                << "x" << t.haveHeight;
            problems.push_back(msg.str());
        }
    }
    // Tabs: every tab's caption shows whole.
    for (const Shown& s : shown)
        for (QTabBar* bar : s.widget->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
            if (bar->sizeHint().width() > bar->width())
                problems.push_back(where + s.control->QualifiedName() + ": its tabs need " +
                                   std::to_string(bar->sizeHint().width()) + " px, the control gives " +
                                   std::to_string(bar->width()));
    // No control lies over another of the same container.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& a = shown[i];
            const Shown& b = shown[j];
            if (a.widget->parentWidget() != b.widget->parentWidget()) continue;
            if (!a.widget->geometry().intersects(b.widget->geometry())) continue;
            const std::string an = a.control->QualifiedName(), bn = b.control->QualifiedName();
            if (Allowed(allowed, an, bn)) continue;
            problems.push_back(where + an + " (" + Describe(a.widget->geometry()) + ") and " + bn + " (" +
                               Describe(b.widget->geometry()) + ") lie over each other");
        }
    return problems;
}
