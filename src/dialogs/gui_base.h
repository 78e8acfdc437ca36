#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include "dialogs/WidgetDescriptor.h"
#include "languages/languages.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPalette;
class QPushButton;
class QRadioButton;
class QWidget;

// Puts the catalogue's texts, visibility, enabled state and colours on the
// widgets of one window. The widgets are registered under small ids; a subclass
// per window says which widget has which id and which catalogue lists to apply.
// The registries never own what they point at. The QObject parent is the owner
// window, so the object goes with it.
class gui_base : public QObject, public languages
{
    Q_OBJECT

public:
    explicit gui_base(QWidget *owner);

    virtual void registerWidgets();
    // textsOnly: a language change; only texts are put back (line edits and radio
    // buttons, whose apply has no texts-only form, also get their state back).
    virtual void applyWidgets(bool textsOnly);
    virtual void applyWindowTitle(bool textsOnly);
    virtual void registerPushButtons();
    virtual void applyPushButtons(bool textsOnly);
    virtual void registerLineEdits();
    virtual void applyLineEdits();
    virtual void registerGroupBoxes();
    virtual void applyGroupBoxes(bool textsOnly);
    virtual void registerLabels();
    virtual void applyLabels(bool textsOnly);
    virtual void registerPalettes();
    virtual void applyPalettes();
    virtual void registerRadioButtons();
    virtual void applyRadioButtons();

    // A second registration of an id is refused with a log line; the first stays.
    void registerPushButton(int id, QPushButton *widget);
    void registerLineEdit(int id, QLineEdit *widget);
    void registerGroupBox(int id, QGroupBox *widget);
    void registerLabel(int id, QLabel *widget);
    void registerPalette(int id, QPalette *palette);
    void registerRadiobutton(int id, QRadioButton *widget);

    // Null, with a log line, for an id that is not registered.
    QPushButton *getPushButton(int id) const;
    QLineEdit *getLineEdit(int id) const;
    QGroupBox *getGroupBox(int id) const;
    QLabel *getLabel(int id) const;
    QPalette *getPalette(int id) const;
    QRadioButton *getRadioButton(int id) const;

    // An empty text keeps the widget's text.
    void setPushButtons(const QList<WidgetDescriptor> &list, bool textsOnly);
    void setGroupBoxes(const QList<WidgetDescriptor> &list, bool textsOnly);
    void setLabels(const QList<WidgetDescriptor> &list, bool textsOnly);
    // An empty text clears the widget; visibility and enabled state always apply.
    void setLineEdits(const QList<WidgetDescriptor> &list);
    void setRadioButtons(const QList<RadioButtonDescriptor> &list);
    // Changes the registered palette objects in place (all colour groups).
    void setPalettes(const QList<PaletteDescriptor> &list);
    // An empty title changes nothing.
    void setTitle(const QString &title);

    // Connects `sender`'s languageChanged() signal, when it has one, to this
    // object. The senders live in the main area, which builds on this one, so
    // the connection goes by signature.
    void followLanguageOf(QObject *sender);

    QWidget *owner() const { return m_owner; }

signals:
    // After a language change has been applied, for windows that fit their
    // layout to the new texts.
    void textsApplied();

public slots:
    void languageChanged();

private:
    QWidget *m_owner;
    QMap<int, QPushButton *> m_pushButtons;
    QMap<int, QLineEdit *> m_lineEdits;
    QMap<int, QGroupBox *> m_groupBoxes;
    QMap<int, QLabel *> m_labels;
    QMap<int, QPalette *> m_palettes;
    QMap<int, QRadioButton *> m_radioButtons;
};
