#pragma once

#include <QString>

class QWidget;

// The modal boxes the measurement and motor tests ask the operator with. Each waits
// until the operator closes it; the callers give the keyboard up around them.
class Test_Message_Boxes
{
public:
    // A warning with an OK button and no parent.
    static void Warning(const QString &title, const QString &text);
    // A question with no parent and the buttons Yes and No in the current language;
    // true only when the operator answered No.
    static bool AnsweredNo(const QString &title, const QString &text);
    // Qt's standard Yes/No question over `parent`; true only when the answer was No.
    static bool StandardQuestionAnsweredNo(QWidget *parent, const QString &title, const QString &text);
};
