#include "ui/qt/grid_view.h"
#include "ui/qt/kept_text.h"
#include "ui/qt/key_filter.h"
#include "ui/qt/line_edit.h"
#include "ui/qt/push_button.h"
#include "ui/qt/qt_window.h"
#include "ui/qt/sjis_bridge.h"
#include "ui/qt/text_area.h"
#include "ui/qt/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QShortcut>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ui::qt {

namespace {

LineEdit::Mode line_mode(ControlKind kind) {
    switch (kind) {
    case ControlKind::PasswordBox:
        return LineEdit::Mode::Password;
    case ControlKind::KeyCapture:
        return LineEdit::Mode::Capture;
    default:
        return LineEdit::Mode::Plain;
    }
}

// Where key presses of a control arrive, and how a handler's answer gets into it.
struct KeyTarget {
    std::vector<QWidget*> widgets;
    KeyFilter::Insert insert;
};

KeyTarget key_target(ControlKind kind, QWidget* widget) {
    switch (kind) {
    case ControlKind::ComboBox: {
        // The window system gives keys and input method commits to the combo box, which keeps
        // the focus and hands them to its field by calling the field's event() directly, past
        // any filter there; what is sent to the field itself arrives at the field.
        LineEdit* field = &field_of(*static_cast<QComboBox*>(widget));
        return {{widget, field}, [field](const QString& text) { field->insertContent(text); }};
    }
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
    case ControlKind::KeyCapture: {
        auto* box = static_cast<LineEdit*>(widget);
        return {{box}, [box](const QString& text) { box->insertContent(text); }};
    }
    case ControlKind::TextArea: {
        auto* area = static_cast<TextArea*>(widget);
        return {{area}, [area](const QString& text) { area->insertContent(text); }};
    }
    default:
        // Nothing to put an answer into: a key the handler does not let through is gone.
        return {{widget}, [](const QString&) {}};
    }
}

} // namespace

void QtWindow::addControl(const ControlLayout& layout, QWidget* parent) {
    QWidget* widget = createControl(layout, parent);
    const QString name = QString::fromLatin1(layout.name);
    widget->setObjectName(name);
    const QString accessible =
        qstring_of(layout.accessibleName.isEmpty() ? layout.caption : layout.accessibleName);
    // Only the control takes the name: a combo box's field reports its text alone, so an
    // empty box sounds empty.
    widget->setAccessibleName(accessible);
    const Rect geometry{static_cast<double>(layout.left), static_cast<double>(layout.top),
                        static_cast<double>(layout.width), static_cast<double>(layout.height)};
    widget->setGeometry(to_pixels(geometry));
    m_controls.emplace(layout.name, Control{layout.kind, widget, geometry});
    // The key acts as a click and leaves the focus where it is, so one can go on typing a
    // keyword after switching what it is looked for in.
    if (layout.shortcut)
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            auto* key = new QShortcut(QKeySequence(QString::fromLatin1(layout.shortcut)), widget);
            key->setContext(Qt::WindowShortcut);
            QObject::connect(key, &QShortcut::activated, button, &QAbstractButton::click);
        }
    connectControl(layout.name, layout.kind, widget);
}

QWidget* QtWindow::createControl(const ControlLayout& layout, QWidget* parent) {
    const QString caption = qstring_of(layout.caption);
    auto complain = [this](char32_t refused) { this->complain(refused); };
    switch (layout.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(layout.wrapped);
        // Its colours are the desktop's (see WindowColours).
        label->setAutoFillBackground(layout.ownBackground);
        return label;
    }
    case ControlKind::Button:
        return new PushButton(caption, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        return list;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setLineEdit(new LineEdit(LineEdit::Mode::ComboField, complain, combo));
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->lineEdit()->setReadOnly(layout.readOnly);
        // Leaving the field with a text equal to an entry would pick that entry and run the
        // click handler, as if the user had chosen it from the list.
        QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
        return combo;
    }
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
    case ControlKind::KeyCapture: {
        auto* box = new LineEdit(line_mode(layout.kind), complain, parent);
        box->setReadOnly(layout.readOnly);
        return box;
    }
    case ControlKind::TextArea:
        return new TextArea(layout.readOnly, complain, parent);
    case ControlKind::Grid:
        return new GridView(parent);
    }
    throw std::invalid_argument("unknown control kind");
}

void QtWindow::connectControl(const std::string& name, ControlKind kind, QWidget* widget) {
    auto click = [this, name] { runNamed(m_onClick, name); };
    auto doubleClick = [this, name] { runNamed(m_onDoubleClick, name); };
    switch (kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
        QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, widget,
                         click);
        break;
    case ControlKind::ListBox: {
        auto* list = static_cast<QListWidget*>(widget);
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, click] {
            if (!m_selectingByProgram)
                click();
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, doubleClick);
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(widget);
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                         [this, name] { runNamed(m_onChange, name); });
        // A picked entry reads back as its own bytes, also to its click handler.
        QObject::connect(combo, &QComboBox::activated, combo, [combo](int index) {
            field_of(*combo).keep(combo->itemData(index, kBytesRole).toByteArray());
        });
        QObject::connect(combo, &QComboBox::activated, combo, click);
        break;
    }
    case ControlKind::TextBox:
        QObject::connect(static_cast<QLineEdit*>(widget), &QLineEdit::textEdited, widget,
                         [this, name] { runNamed(m_onChange, name); });
        break;
    case ControlKind::Grid: {
        auto* grid = static_cast<GridView*>(widget);
        QObject::connect(grid, &GridView::rowPicked, grid, click);
        QObject::connect(grid, &GridView::rowDoubleClicked, grid, doubleClick);
        break;
    }
    default:
        break;
    }
    if (kind == ControlKind::Label)
        return;
    const KeyTarget target = key_target(kind, widget);
    for (QWidget* receiver : target.widgets)
        new KeyFilter(
            receiver, [this, name](const QByteArray& typed) { return askKey(name, typed); },
            target.insert);
}

void QtWindow::orderTabs(const std::vector<ControlLayout>& layouts) {
    std::vector<const ControlLayout*> chain;
    for (const ControlLayout& layout : layouts) {
        if (layout.tabIndex >= 0) {
            chain.push_back(&layout);
            continue;
        }
        QWidget* widget = m_controls.at(layout.name).widget;
        if (widget->focusPolicy() & Qt::TabFocus)
            widget->setFocusPolicy(Qt::ClickFocus);
    }
    std::stable_sort(
        chain.begin(), chain.end(),
        [](const ControlLayout* a, const ControlLayout* b) { return a->tabIndex < b->tabIndex; });
    linkLabels(layouts);
    QWidget* previous = nullptr;
    for (const ControlLayout* layout : chain) {
        QWidget* widget = m_controls.at(layout->name).widget;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        // A label first in the order would hold the focus without taking a key.
        if (!m_firstFocus && (widget->focusPolicy() & Qt::TabFocus))
            m_firstFocus = widget;
        previous = widget;
    }
}

// A control named after a label's caption is the control that label stands beside; any
// other label explains the window, and screen readers read it as the window's description.
void QtWindow::linkLabels(const std::vector<ControlLayout>& layouts) {
    for (const ControlLayout& label : layouts) {
        if (label.kind != ControlKind::Label)
            continue;
        auto* widget = static_cast<QLabel*>(m_controls.at(label.name).widget);
        // A label the program fills later, such as a count, names no control.
        for (const ControlLayout& other : layouts)
            if (!label.caption.isEmpty() && other.kind != ControlKind::Label &&
                other.accessibleName == label.caption) {
                widget->setBuddy(m_controls.at(other.name).widget);
                break;
            }
        if (!widget->buddy())
            m_explanations.push_back(widget);
    }
    describe();
}

void QtWindow::describe() {
    QStringList texts;
    for (const QLabel* label : m_explanations)
        if (!label->text().isEmpty())
            texts << label->text();
    m_frame->setAccessibleDescription(texts.join(QLatin1Char('\n')));
}

const QtWindow::Control& QtWindow::control(const char* name) const {
    const auto found = m_controls.find(std::string_view(name));
    if (found == m_controls.end())
        throw std::invalid_argument(std::string("no control named ") + name);
    return found->second;
}

QtWindow::Control& QtWindow::control(const char* name) {
    return const_cast<Control&>(std::as_const(*this).control(name));
}

GridView& QtWindow::grid(const char* name) const {
    const Control& found = control(name);
    if (found.kind != ControlKind::Grid)
        throw std::invalid_argument(std::string(name) + " is no grid");
    return *static_cast<GridView*>(found.widget);
}

} // namespace ui::qt
