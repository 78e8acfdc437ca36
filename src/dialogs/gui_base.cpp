/*
 * Links catalogue records to the widgets of a window by id. registerWidgets runs the register
 * hooks, where a subclass fills one map per widget kind; applyWidgets runs the apply hooks, where
 * it passes catalogue lists to the set functions, which look up each id and write to the widget
 * found. Registration has to come first, since an id not yet in its map is only logged and
 * skipped. A language change enters through languageChanged, which applies again with textsOnly
 * set and then emits textsApplied.
 */
#include "dialogs/gui_base.h"

#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

template <typename T>
void insertOnce(QMap<int, T *> &map, int id, T *item, const char *operation, const char *idWord)
{
    // QMap::insert would replace the existing entry, so the check is what keeps the first
    // registration.
    if (map.contains(id)) {
        qDebug() << operation << ":" << idWord << id << "already registered!";
        return;
    }
    map.insert(id, item);
}

template <typename T>
T *lookup(const QMap<int, T *> &map, int id, const char *operation, const char *idWord)
{
    // Searching with constFind tells a missing id, which is logged, from an id registered with a
    // null pointer, which is returned as null without a log line.
    const auto it = map.constFind(id);
    if (it == map.constEnd()) {
        qDebug() << operation << ":" << idWord << id << "not registered!";
        return nullptr;
    }
    return it.value();
}

// Group boxes, labels and push buttons: state first (full apply only), then the
// text unless the catalogue leaves it empty.
template <typename Widget, typename Get, typename SetText>
void applyWidgetList(const QList<WidgetDescriptor> &list, bool textsOnly, Get get, SetText setText)
{
    for (const WidgetDescriptor &d : list) {
        // This test comes before the lookup, so records without an ID attribute do not produce a
        // "not registered" line.
        if (d.id == -1)
            continue;
        Widget *w = get(d.id);
        if (!w)
            continue;
        // Skipped on a language change, so visibility or enabling that the window has altered
        // since the full apply is kept.
        if (!textsOnly) {
            w->setVisible(d.visible);
            w->setEnabled(d.enabled);
        }
        // The translation starts from the catalogue text, not from what the widget shows, so it
        // can be repeated for one language after another. With a duplicate id the later record
        // wins.
        if (!d.text.isEmpty())
            setText(w, languages::translate(d.text));
    }
}

// Line edits and radio buttons: the text always (an empty one clears the widget),
// then the state, also on a language change.
template <typename Descriptor, typename Get>
void applyTextAndStateList(const QList<Descriptor> &list, Get get)
{
    for (const Descriptor &d : list) {
        if (d.id == -1)
            continue;
        auto *w = get(d.id);
        if (!w)
            continue;
        // There is no check for an empty text and no textsOnly flag: on a language change,
        // whatever was typed into a registered line edit is replaced by the catalogue text.
        w->setText(languages::translate(d.text));
        w->setVisible(d.visible);
        w->setEnabled(d.enabled);
    }
}

}  // namespace

gui_base::gui_base(QWidget *owner) : QObject(owner), m_owner(owner) {}

// Not called from the constructor, where a virtual call would not reach the subclass's hooks. A
// second call does not replace widgets; ids already present are refused.
void gui_base::registerWidgets()
{
    registerPushButtons();
    registerLineEdits();
    registerGroupBoxes();
    registerLabels();
    registerPalettes();
    registerRadioButtons();
}

// The hooks called without textsOnly do their full work on a language change as well, palettes
// included.
void gui_base::applyWidgets(bool textsOnly)
{
    applyWindowTitle(textsOnly);
    applyPushButtons(textsOnly);
    applyLineEdits();
    applyGroupBoxes(textsOnly);
    applyLabels(textsOnly);
    applyPalettes();
    applyRadioButtons();
}

// The hooks are empty rather than pure virtual, so a subclass overrides only those for the widget
// kinds its window has.
void gui_base::applyWindowTitle(bool) {}
void gui_base::registerPushButtons() {}
void gui_base::applyPushButtons(bool) {}
void gui_base::registerLineEdits() {}
void gui_base::applyLineEdits() {}
void gui_base::registerGroupBoxes() {}
void gui_base::applyGroupBoxes(bool) {}
void gui_base::registerLabels() {}
void gui_base::applyLabels(bool) {}
void gui_base::registerPalettes() {}
void gui_base::applyPalettes() {}
void gui_base::registerRadioButtons() {}
void gui_base::applyRadioButtons() {}

void gui_base::registerPushButton(int id, QPushButton *widget)
{
    insertOnce(m_pushButtons, id, widget, "gui_base::registerPushButton", "pushButton_ID");
}

void gui_base::registerLineEdit(int id, QLineEdit *widget)
{
    insertOnce(m_lineEdits, id, widget, "gui_base::registerLineEdit", "lineEdit_ID");
}

void gui_base::registerGroupBox(int id, QGroupBox *widget)
{
    insertOnce(m_groupBoxes, id, widget, "gui_base::registerGroupBox", "groupBox_ID");
}

void gui_base::registerLabel(int id, QLabel *widget)
{
    insertOnce(m_labels, id, widget, "gui_base::registerLabel", "label_ID");
}

void gui_base::registerPalette(int id, QPalette *palette)
{
    insertOnce(m_palettes, id, palette, "gui_base::registerPalette", "palette_ID");
}

void gui_base::registerRadiobutton(int id, QRadioButton *widget)
{
    insertOnce(m_radioButtons, id, widget, "gui_base::registerRadiobutton", "radiobutton_ID");
}

QPushButton *gui_base::getPushButton(int id) const
{
    return lookup(m_pushButtons, id, "gui_base::getPushButton", "pushButton_ID");
}

QLineEdit *gui_base::getLineEdit(int id) const
{
    return lookup(m_lineEdits, id, "gui_base::getLineEdit", "lineEdit_ID");
}

QGroupBox *gui_base::getGroupBox(int id) const
{
    return lookup(m_groupBoxes, id, "gui_base::getGroupBox", "groupBox_ID");
}

QLabel *gui_base::getLabel(int id) const
{
    return lookup(m_labels, id, "gui_base::getLabel", "label_ID");
}

QPalette *gui_base::getPalette(int id) const
{
    return lookup(m_palettes, id, "gui_base::getPalette", "palette_ID");
}

QRadioButton *gui_base::getRadioButton(int id) const
{
    return lookup(m_radioButtons, id, "gui_base::getRadioButton", "radioButton_ID");
}

// The set functions for push buttons, group boxes and labels share one template. They differ in
// the map searched and in the setter, which is setTitle for a group box and setText for the other
// two.
void gui_base::setPushButtons(const QList<WidgetDescriptor> &list, bool textsOnly)
{
    applyWidgetList<QPushButton>(list, textsOnly, [this](int id) { return getPushButton(id); },
                                 [](QPushButton *w, const QString &t) { w->setText(t); });
}

void gui_base::setGroupBoxes(const QList<WidgetDescriptor> &list, bool textsOnly)
{
    applyWidgetList<QGroupBox>(list, textsOnly, [this](int id) { return getGroupBox(id); },
                               [](QGroupBox *w, const QString &t) { w->setTitle(t); });
}

void gui_base::setLabels(const QList<WidgetDescriptor> &list, bool textsOnly)
{
    applyWidgetList<QLabel>(list, textsOnly, [this](int id) { return getLabel(id); },
                            [](QLabel *w, const QString &t) { w->setText(t); });
}

void gui_base::setLineEdits(const QList<WidgetDescriptor> &list)
{
    applyTextAndStateList(list, [this](int id) { return getLineEdit(id); });
}

void gui_base::setRadioButtons(const QList<RadioButtonDescriptor> &list)
{
    applyTextAndStateList(list, [this](int id) { return getRadioButton(id); });
}

void gui_base::setPalettes(const QList<PaletteDescriptor> &list)
{
    for (const PaletteDescriptor &d : list) {
        if (d.id == -1)
            continue;
        // This is a QPalette object, not a widget. QWidget::setPalette takes a copy, so a widget
        // shows the new colours only after the palette is handed to it again.
        QPalette *p = getPalette(d.id);
        if (!p)
            continue;
        // fromRgba keeps the alpha of the stored value, which the QColor constructor taking a QRgb
        // would ignore.
        p->setBrush(QPalette::All, QPalette::Base, QBrush(QColor::fromRgba(d.base), Qt::SolidPattern));
        p->setBrush(QPalette::All, QPalette::Window, QBrush(QColor::fromRgba(d.background), Qt::SolidPattern));
        p->setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor::fromRgba(d.windowText), Qt::SolidPattern));
    }
}

void gui_base::setTitle(const QString &title)
{
    // The owner may be null here, since the constructor accepts it unchecked.
    if (title.isEmpty() || !m_owner)
        return;
    m_owner->setWindowTitle(translate(title));
}

void gui_base::followLanguageOf(QObject *sender)
{
    // Checking for the signal first avoids the warning Qt prints when a connection by name fails;
    // a sender without it is ignored.
    if (!sender || sender->metaObject()->indexOfSignal("languageChanged()") < 0)
        return;
    // A second call with the same sender adds a second connection, and each change would then be
    // applied twice.
    connect(sender, SIGNAL(languageChanged()), this, SLOT(languageChanged()));
}

void gui_base::languageChanged()
{
    applyWidgets(true);
    // Emitted after the apply step, so that a window measuring its widgets in response sees the
    // new texts.
    emit textsApplied();
}
