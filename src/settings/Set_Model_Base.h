#pragma once

#include "config/ResourcePicture.h"
#include "config/E_ALM_Type.h"
#include "settings/Set_Base.h"

#include <QPixmap>

class QPushButton;
class QRadioButton;

// What the two "Set Model" settings share: a mower is switched between the two models
// of a pair, one of each family, by writing the chosen model's membrane type and
// identity strings from its mower configuration. Only a mower of the pair may be
// switched; for any other type the page is locked.
//
// The tool's own view changes only once the mower has taken the whole change: the
// mower configuration of the mower's own model is back in place after a failure, and
// sigModelChanged, which the main window follows, comes only after success.
class Set_Model_Base : public Set_Base
{
    Q_OBJECT

public:
    ~Set_Model_Base() override;

    void BuildPage(ServiceReport *report) override;
    // The connected mower's type, told by the variant before every page.
    void SetAlmType(int almType);

signals:
    void sigModelChanged(E_ALM_Type model);

public slots:
    void handleButton_FirstFamily();
    void handleButton_SecondFamily();
    void handleButton_SetModel();

protected:
    struct Pair {
        E_ALM_Type firstFamily;
        E_ALM_Type secondFamily;
        const char *firstFamilyName;
        const char *secondFamilyName;
    };
    Set_Model_Base(Ui::MainWindow *form, ALM_Commands *commands, OperationRecord record,
                   I_Test_Case_Required *operatorInterface, Pair pair);

private:
    void choose(E_ALM_Type model);
    bool writeModel();
    void failChange(bool writeLine);

    const Pair m_pair;
    QRadioButton *m_firstRadio = nullptr;
    QRadioButton *m_secondRadio = nullptr;
    QPushButton *m_setButton = nullptr;
    ResourcePicture m_firstPicture;
    ResourcePicture m_secondPicture;
    E_ALM_Type m_mowerType = ALM_NONE; // as the main window knows the mower
    E_ALM_Type m_choice = ALM_NONE;    // the model to write
};
