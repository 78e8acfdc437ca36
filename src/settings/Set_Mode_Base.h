#pragma once

#include "config/ResourcePicture.h"
#include "settings/Set_Base.h"

#include <QPixmap>

class QPushButton;
class QRadioButton;

// What "Set Mode" of the Ostrel and Zarbe models (Set_Mode) and of the R model
// (Set_Mode_R) share: the mower's production or development mode is shown and the
// technician's choice written. The R model's page reads its own identity layout,
// keeps English texts whatever the language and keeps its first pictures.
class Set_Mode_Base : public Set_Base
{
    Q_OBJECT

public:
    ~Set_Mode_Base() override;

    void BuildPage(ServiceReport *report) override;

public slots:
    void handleButton_NormalMode();
    void handleButton_DevelopmentMode();
    void handleButton_SetMode();

protected:
    Set_Mode_Base(Ui::MainWindow *form, ALM_Commands *commands, OperationRecord record,
                  I_Test_Case_Required *operatorInterface, bool rModel);

private:
    void choose(int mode);
    // The text of `id`, or for the R model the English text given.
    QString text(int id, const char *rModelText) const;

    const bool m_rModel;
    QRadioButton *m_productionRadio = nullptr;
    QRadioButton *m_developmentRadio = nullptr;
    QPushButton *m_setButton = nullptr;
    ResourcePicture m_productionPicture;
    ResourcePicture m_developmentPicture;
    int m_choice = 0; // 0 production mode, 1 development mode
};
