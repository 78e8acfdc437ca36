/*
 * Takes a new serial number from a masked field, checks it against the mower type and writes it to
 * the mower. SetAlmType supplies the type that selects both the input mask and the format checks,
 * so it has to match the connected mower before Set is pressed. The event filter manages the
 * cursor and hands the keyboard between the main window and the field. In the Pelix edition the
 * typed text is in display format and is converted before writing; otherwise it is already in the
 * mower's format.
 */
#include "settings/Set_SerialNo.h"
#include "config/model_groups.h"

#include "comms/ALM_Commands.h"
#include "config/log_text.h"
#include "config/serialNumber.h"
#include "dialogs/MouseOnlyButton.h"
#include "main/I_Test_Case_Required.h"
#include "operations/variants/SettingRecords.h"
#include "settings/E_SettingObjectID.h"
#include "ui_mainwindow.h"
#include "yavo_build_settings.h"

#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {
// After the last character typed (or the fixed prefix). QLineEdit::end() would put the
// cursor behind the input mask's blanks, where nothing can be typed any more.
void cursorToEndOfText(QLineEdit *field)
{
    // text() leaves out the mask's blanks: with only a fixed prefix of two characters present, the
    // length is 2 and typing continues right behind the prefix.
    field->setCursorPosition(field->text().length());
}
}  // namespace

Set_SerialNo::Set_SerialNo(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Set_Base(form, commands, settingConstructorRecord(SETTINGID_SERIALNO), operatorInterface)
{
    addPageWidgets([this](QWidget *page) {
        m_serialField = new QLineEdit(page);
        m_fieldLabel = new QLabel(page);
        m_setButton = mouseOnly(new QPushButton(page));
        m_serialField->installEventFilter(this);
        serialNumber::setInputMask(static_cast<E_ALM_Type>(m_almType), m_serialField);
        connect(m_setButton, &QPushButton::released, this, &Set_SerialNo::handleButton_Set);
    });
}

Set_SerialNo::~Set_SerialNo() = default;

// The mask changes together with the type; otherwise the field would accept the form of one model
// while handleButton_Set checks that of another.
void Set_SerialNo::SetAlmType(int almType)
{
    m_almType = almType;
    serialNumber::setInputMask(static_cast<E_ALM_Type>(almType), m_serialField);
}

void Set_SerialNo::BuildPage(ServiceReport *report)
{
    Set_Base::BuildPage(report);
    m_serialField->clear();
    m_fieldLabel->setText(getString(STRINGID_SC_SERIALNO_NEWSERIALNO));
    m_setButton->setText(getString(STRINGID_SC_SERIALNO_SET));
    m_grid->addWidget(m_fieldLabel, 6, 4);
    m_grid->addWidget(m_serialField, 6, 5);
    m_grid->addWidget(m_setButton, 6, 6);
    m_serialField->clear();
    cursorToEndOfText(m_serialField);
    m_resultsPane->clear();
    appendSteps(2);
}

// Returning true keeps an event from the field, returning false lets the field handle it as usual.
// Only the mouse press is kept back.
bool Set_SerialNo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_serialField)
        return Set_Base::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Every click into the field starts a fresh entry.
        m_serialField->clear();
        QPointer<QLineEdit> field = m_serialField;
        // Puts the cursor in place once control is back in the event loop, after this press has
        // been dealt with. The QPointer turns null if the field is deleted before then.
        QTimer::singleShot(0, this, [field] {
            if (field)
                cursorToEndOfText(field);
        });
        return true;
    }
    case QEvent::FocusIn:
        // The main window's grab would take the keys typed into the field.
        if (m_operator)
            m_operator->ReleaseKeyboard();
        return false;
    // Counterpart of FocusIn: the main window gets the keyboard back as soon as the field loses
    // the focus.
    case QEvent::FocusOut:
        if (m_operator)
            m_operator->GrabKeyboard();
        return false;
    case QEvent::Show:
        m_serialField->setFocus(Qt::OtherFocusReason);
        return false;
    default:
        event->ignore();
        return false;
    }
}

// For input turned down before anything is sent. It shows Fail but writes no report line, since
// the mower was not asked to change.
void Set_SerialNo::refuse(const QString &boxText)
{
    ShowResult(false);
    qDebug() << "Serial no change fail.";
    showStatus(getString(STRINGID_SC_SERIALNO_CHANGEFAIL));
    showWarningBox(getString(STRINGID_SC_SERIALNO_CHANGE_TITLE), boxText);
}

void Set_SerialNo::handleButton_Set()
{
    m_typedSerial = m_serialField->text();
    const auto type = static_cast<E_ALM_Type>(m_almType);
    const bool customerEdition = build_settings::kIsPelix;
    // The Pelix edition handles only Zarbe models, so other types are turned down before a format
    // check or conversion is tried for them.
    if (customerEdition && !isZarbeModel(type)) {
        qDebug() << "(Set_SerialNo) no serial number form of this edition for type" << m_almType;
        refuse(translate(QStringLiteral("The serial number of this model cannot be set in this edition.")));
        return;
    }
    // The text is checked in the form the technician types, so the pattern named in the refusal
    // below is the one for this edition.
    const bool valid = customerEdition ? serialNumber::verifyDisplayFormat(type, m_typedSerial)
                                       : serialNumber::verifyMowerFormat(type, m_typedSerial);
    if (!valid) {
        qDebug() << "(Set_SerialNo) bad serial number for ." << m_almType;
        refuse(getString(STRINGID_SC_SERIALNO_CHANGE_CONTENT1).arg(serialNumber::formatPattern(type, customerEdition)));
        return;
    }
    const QString title = getString(STRINGID_SC_SERIALNO_CHANGE_TITLE);
    // Used only in the question. If the form or its field is missing, the current number is shown
    // as empty and the change can still go on.
    const QString current = m_form && m_form->m_lineEditSerialNumber ? m_form->m_lineEditSerialNumber->text() : QString();
    // Passing both values in one arg call replaces the two markers together, so a percent sign in
    // the current number is not taken for a marker.
    if (!askYesNo(title, getString(STRINGID_SC_SERIALNO_CHANGE_CONTENT2).arg(current, m_typedSerial)))
        return;
    // From here on toWrite is what the mower gets, while m_typedSerial stays as typed for the
    // signal. The format test comes first in the condition below, so a conversion that gives no
    // proper serial ends in the failure branch with nothing sent.
    const QString toWrite = customerEdition ? serialNumber::toMowerFormat(type, m_typedSerial) : m_typedSerial;
    qDebug().noquote() << QStringLiteral("(Set_SerialNo) writing serial no ") + escapeForLog(toWrite) + QStringLiteral(" to mower.");
    // The checks above make the text a serial of the type; this one guards what goes out.
    if (serialNumber::verifyMowerFormat(type, toWrite) && m_commands
        && m_commands->WriteSerialNumber(toWrite.toUtf8().constData())) {
        qDebug() << "Setting serial no.";
        showStatus(getString(STRINGID_SC_SERIALNO_CHANGESUCCESS));
        // Listeners get the number as typed, which in the Pelix edition is the display format and
        // not the text written to the mower.
        emit SigSetNewSerialNumber(m_typedSerial);
        ShowResult(true);
        WriteReportLine();
    } else {
        qDebug() << "Serial no change fail.";
        showRequestFailure(getString(STRINGID_SC_SERIALNO_CHANGEFAIL), title);
    }
}
