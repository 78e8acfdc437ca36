/*
 * Owns the Authenticate button of the module swap works and keeps it disabled outside the swap: it
 * is made and placed disabled, the derived work enables it when the link is to drop, and
 * reconnected() disables it again.
 */
#include "work/Work_Module_Swap.h"

#include "dialogs/MouseOnlyButton.h"
#include "main/I_Test_Case_Required.h"

#include <QGridLayout>
#include <QPushButton>

Work_Module_Swap::Work_Module_Swap(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                                   OperationRecord record, I_Test_Case_Required *operatorInterface)
    : Work_Base(form, commands, backEnd, record, operatorInterface)
{
    addPageWidgets([this](QWidget *page) {
        m_authenticateButton = mouseOnly(new QPushButton(getString(STRINGID_AUTHENTICATE), page));
        m_authenticateButton->setObjectName(QStringLiteral("pushButtonAuthenticate"));
        m_authenticateButton->setEnabled(false);
        connect(m_authenticateButton, &QPushButton::released, this, &Work_Module_Swap::handleButton_Authenticate);
    });
}

Work_Module_Swap::~Work_Module_Swap() = default;

// Derived works call this from BuildPage, so a button left enabled by an abandoned swap starts
// disabled again.
void Work_Module_Swap::placeAuthenticateButton(int column)
{
    m_authenticateButton->setText(getString(STRINGID_AUTHENTICATE));
    m_grid->addWidget(m_authenticateButton, 7, column);
    m_authenticateButton->setEnabled(false);
}

// Polled from the derived Step. While the link is down nothing changes, so the button stays usable
// for another attempt.
bool Work_Module_Swap::reconnected()
{
    if (!m_operator->IsMowerConnected())
        return false;
    m_authenticateButton->setEnabled(false);
    return true;
}
