#pragma once

class QGridLayout;
class QLabel;
class QPixmap;
class QTextEdit;
class QFont;

// The page frame the setting, update and repair-work operations share: title over
// the main picture, the step pane with its heading on the left, the results pane
// beside it, three icons under the picture and the Pass/Fail picture. The families
// differ only in the width of the gap column and the results pane, so each base
// fills this description and lays its page out with the one function below.
struct OperationPageFrame {
    QGridLayout *grid = nullptr;
    QGridLayout *iconGrid = nullptr;
    QLabel *title = nullptr;
    QLabel *picture = nullptr;
    QLabel *stepsHeading = nullptr;
    QTextEdit *steps = nullptr;
    QLabel *resultsHeading = nullptr;
    QTextEdit *results = nullptr;
    QLabel *icons[3] = {nullptr, nullptr, nullptr};
    const QPixmap *iconPictures[3] = {nullptr, nullptr, nullptr};
    QLabel *result = nullptr;
    const QPixmap *mainPicture = nullptr;
    const QFont *largeFont = nullptr;
    const QFont *smallFont = nullptr;
    int gapColumnWidth = 20;   // column 2
    int resultsWidth = 80;     // fixed width of the results pane
    bool stepsAlignTop = false;
};

// Places the frame's widgets in its grid (the same cells each time, so a page laid
// out twice holds each widget once). Texts: the title label gets `titleText`, the
// headings `stepsHeadingText` and `resultsHeadingText`.
void layOutOperationPage(const OperationPageFrame &frame, const class QString &titleText,
                         const class QString &stepsHeadingText, const class QString &resultsHeadingText);
