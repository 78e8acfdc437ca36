#pragma once

#include "config/ResourcePicture.h"
#include <QDialog>
#include <QPixmap>

#include "config/E_ALM_Type.h"
#include "languages/languages.h"

namespace Ui { class Dialog_Start; }
class gui_dialog_start;
class QCloseEvent;

// The model choice at the start of every service session. Escape does nothing;
// closing the window asks whether to quit the program.
class Dialog_Start : public QDialog, public languages
{
    Q_OBJECT

public:
    explicit Dialog_Start(QWidget *parent = nullptr);
    ~Dialog_Start() override;

    E_ALM_Type getChosenType() const { return m_chosenType; }
    void ShowModelPicture();
    // The type of a combo entry; any unknown text gives the S model.
    static E_ALM_Type typeForEntry(const QString &entry);

    Ui::Dialog_Start *form() const { return ui; }

public slots:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

signals:
    void SigQuitYAVO();

private slots:
    void on_comboBox_MowerSelect_currentIndexChanged(const QString &entry);

private:
    Ui::Dialog_Start *ui;
    E_ALM_Type m_chosenType = ALM_OSTREL_S;
    ResourcePicture m_pictures[8];
    gui_dialog_start *m_texts;
};
