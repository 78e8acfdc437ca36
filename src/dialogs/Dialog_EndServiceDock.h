#pragma once

#include <QDialog>

#include "languages/languages.h"

namespace Ui { class Dialog_EndServiceDock; }
class gui_dialog_endservicedock;
class QPalette;

// Which dock was used during the service: 0 the service dock, 1 the customer
// dock. The chosen picture is framed in the Base colour of the given palette.
class Dialog_EndServiceDock : public QDialog, public languages
{
    Q_OBJECT

public:
    Dialog_EndServiceDock(QPalette *palette, QWidget *parent = nullptr);
    ~Dialog_EndServiceDock() override;

    int getChoice() const { return m_choice; }
    void setChoice(int choice);

    Ui::Dialog_EndServiceDock *form() const { return ui; }

private slots:
    void on_pushButton_ServiceDock_clicked();
    void on_pushButton_CustomerDock_clicked();
    void on_radioButton_ServiceDock_clicked();
    void on_radioButton_CustomerDock_clicked();

private:
    Ui::Dialog_EndServiceDock *ui;
    QPalette *m_palette;
    int m_choice = 1;
    gui_dialog_endservicedock *m_texts;
};
