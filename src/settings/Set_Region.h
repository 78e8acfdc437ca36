#pragma once

#include "config/ResourcePicture.h"
#include "settings/Set_Base.h"

#include <QPixmap>

class QPushButton;
class QRadioButton;

// "Set Region": shows whether the mower is set for Korea or for any other region and
// writes the technician's choice. Its texts are English whatever the language.
class Set_Region : public Set_Base
{
    Q_OBJECT

public:
    Set_Region(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Set_Region() override;

    void BuildPage(ServiceReport *report) override;

public slots:
    void handleButton_SetRegion();
    void handleButton_Korea();
    void handleButton_Other();

private:
    void choose(int region);

    QRadioButton *m_koreaRadio = nullptr;
    QRadioButton *m_otherRadio = nullptr;
    QPushButton *m_setButton = nullptr;
    ResourcePicture m_koreaPicture;
    ResourcePicture m_otherPicture;
    int m_choice = 0; // 1 Korea, 0 any other region
};
