#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

#include "languages/languages.h"

namespace Ui { class Dialog_PopupPic; }

// One picture in a window of its own (the buttons to press during authentication).
class Dialog_PopupPic : public QDialog, public languages
{
    Q_OBJECT

public:
    explicit Dialog_PopupPic(QWidget *parent = nullptr);
    ~Dialog_PopupPic() override;

    void SetPicture(QPixmap picture);
    void SetTitle(QString title);

    Ui::Dialog_PopupPic *form() const { return ui; }

private:
    Ui::Dialog_PopupPic *ui;
};
