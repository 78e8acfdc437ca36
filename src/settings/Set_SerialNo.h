#pragma once

#include "settings/Set_Base.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// "Set serial no": the technician types a new serial number, the form is checked for
// the mower type and the edition, and after a confirmation it is written into the
// mower; the main window then takes it for the session (SigSetNewSerialNumber).
//
// The customer edition types the lettered display form, which only the second family
// has; for any other type it refuses, rather than write a serial it cannot convert.
class Set_SerialNo : public Set_Base
{
    Q_OBJECT

public:
    Set_SerialNo(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Set_SerialNo() override;

    void BuildPage(ServiceReport *report) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The connected mower's type, told by the variant before every page: it sets the
    // field's input mask.
    void SetAlmType(int almType);

signals:
    void SigSetNewSerialNumber(QString newSerialNumber);

public slots:
    void handleButton_Set();

private:
    void refuse(const QString &boxText);

    QLineEdit *m_serialField = nullptr;
    QLabel *m_fieldLabel = nullptr;
    QPushButton *m_setButton = nullptr;
    QString m_typedSerial;
    int m_almType = ALM_NONE;
};
