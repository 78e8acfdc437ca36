#pragma once

#include <QDialog>
#include <QString>

#include "languages/languages.h"

namespace Ui { class Dialog_loading; }
class QCloseEvent;
class QMovie;

// Progress of a manual download. The title bar's close button does nothing
// until the download has ended (CloseLoading); Cancel and Run in Background hide
// the dialog, which ends its modal exec while the download goes on.
class Dialog_loading : public QDialog, public languages
{
    Q_OBJECT

public:
    explicit Dialog_loading(QWidget *parent = nullptr);
    ~Dialog_loading() override;

    Dialog_loading *SetTitleAndMessage(QString title, QString text);
    void UpdateMessage(QString text);
    void CloseLoading();

    Ui::Dialog_loading *form() const { return ui; }
    QMovie *animation() const { return m_movie; }

public slots:
    void closeEvent(QCloseEvent *event) override;

signals:
    void cancelLoadingOperation();

private slots:
    void on_pushButton_Cancel_clicked();
    void on_pushButton_RunBackground_clicked();

private:
    Ui::Dialog_loading *ui;
    QMovie *m_movie;
    bool m_closeAllowed = false;
    QString m_prefix;
};
