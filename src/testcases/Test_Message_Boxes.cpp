/*
 * Wraps three modal message boxes as static calls that return once the box is closed. The two
 * questions reduce the answer to whether it was No.
 */
#include "testcases/Test_Message_Boxes.h"

#include "languages/languages.h"

#include <QMessageBox>
#include <QPushButton>

void Test_Message_Boxes::Warning(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    box.exec();
}

bool Test_Message_Boxes::AnsweredNo(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text);
    box.addButton(languages::getString(STRINGID_YES), QMessageBox::YesRole);
    QPushButton *no = box.addButton(languages::getString(STRINGID_NO), QMessageBox::NoRole);
    box.exec();
    // Compares the button itself, because buttons added by text and role carry no standard button
    // value of their own.
    return box.clickedButton() == no;
}

bool Test_Message_Boxes::StandardQuestionAnsweredNo(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::No;
}
